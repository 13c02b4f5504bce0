#include "UiTestSupport.h"

#include "ui/XMLRulerWnd.h"

#include <gtest/gtest.h>

namespace {

using Ticks = std::vector<CXMLRulerWnd::Tick>;

std::vector<int> positions(const Ticks& t)
{
    std::vector<int> p;
    for (auto& k : t) p.push_back(k.pos);
    return p;
}

std::vector<int> labels(const Ticks& t)
{
    std::vector<int> v;
    for (auto& k : t)
        if (k.label) v.push_back(k.value);
    return v;
}

} // namespace

TEST(XMLRulerWnd, TicksAndLabelsFollowStepScaleAndOffset)
{
    struct Case
    {
        const char* name;
        int origin, offset, step;
        double scale;
        bool vertical;
        int length;
        std::vector<int> pos, label;
    };
    const Case cases[] = {
        // 100 %: every 100 pixels, a number every fourth tick; leftward ticks repeat the origin
        {"100%", 0, 0, 100, 1.0, false, 450, {0, 100, 200, 300, 400}, {0, 400}},
        // 50 %: twice as dense; the numbers stay in step units
        {"50%", 0, 0, 100, 0.5, false, 220, {0, 50, 100, 150, 200}, {0, 400}},
        // 33 %: the position is truncated after every step, so the error adds up
        {"33%", 0, 0, 100, 0.333, false, 140, {0, 33, 66, 99, 132}, {0, 400}},
        // origin in the window: leftward ticks stop 30 pixels short of the left edge
        {"leftward", 130, 0, 50, 1.0, false, 200, {130, 180, 130, 80, 30}, {0, 0}},
        // scrolled so far that the origin lies left of the window
        {"scrolled", 100, 250, 100, 1.0, false, 120, {-150, -50, 50}, {0}},
        // vertical: downward only
        {"vertical", 40, 0, 25, 2.0, true, 160, {40, 90, 140}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXMLRulerWnd r;
        r.SetVertical(c.vertical);
        r.SetOrigin(c.origin);
        r.SetOffset(c.offset);
        r.SetStep(c.step);
        r.SetScale(c.scale);
        Ticks t = r.Ticks(c.length, 1);
        EXPECT_EQ(positions(t), c.pos);
        EXPECT_EQ(labels(t), c.label);
    }
}

TEST(XMLRulerWnd, TickLengthsCycleAndLabelsUseTheDivisor)
{
    CXMLRulerWnd r;
    r.SetStep(25);
    Ticks t = r.Ticks(200, 10); // the preview ruler's divisor
    ASSERT_GE(t.size(), 9u);
    std::vector<int> lengths;
    for (int i = 0; i < 5; ++i) lengths.push_back(t[i].length);
    EXPECT_EQ(lengths, (std::vector<int>{15, 5, 10, 5, 15}));
    EXPECT_EQ(t[4].value, 10);
    EXPECT_EQ(t[8].value, 20);
}

TEST(XMLRulerWnd, ATickDistanceBelowOnePixelDrawsNoTicks)
{
    CXMLRulerWnd r;
    r.SetStep(1);
    r.SetScale(0.5);
    EXPECT_TRUE(r.Ticks(500, 1).empty());
    r.SetStep(0);
    r.SetScale(1.0);
    EXPECT_TRUE(r.Ticks(500, 1).empty());
}

TEST(XMLRulerWnd, MarkerLineIsDrawnAndRemovedByInversion)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40, nullptr, nullptr));
    auto* r = new CXMLRulerWnd;
    ASSERT_TRUE(r->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 20}, &parent, 5));
    r->SetOrigin(500); // no ticks inside the window
    PumpFor(20);
    COLORREF before = WindowPixel(*r, 60, 2);
    r->SetMarker(60, false);
    COLORREF drawn = WindowPixel(*r, 60, 2);
    EXPECT_NE(drawn, before);
    r->SetMarker(60, false); // same place: nothing happens
    EXPECT_EQ(WindowPixel(*r, 60, 2), drawn);
    r->SetMarker(80, false); // moves: the old line goes
    EXPECT_EQ(WindowPixel(*r, 60, 2), before);
    EXPECT_EQ(WindowPixel(*r, 80, 2), drawn);
    EXPECT_EQ(WindowPixel(*r, 80, 17), before); // the line covers four fifths of the height
    parent.DestroyWindow();
}
