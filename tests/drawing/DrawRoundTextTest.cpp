// Round texts: letters on the circle above or below the centre, the underline arc, the size
// limit, copies, archive records and printing on the circle.
#include "DrawTestSupport.h"

#include "drawing/DrawRoundText.h"
#include "drawing/DrawTextRendering.h"
#include "resources/Mat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const COLORREF kRed = RGB(255, 0, 0);

// Ink (not white) rows and columns on the surface.
struct Ink
{
    int top = 100000, bottom = -1, left = 100000, right = -1, count = 0;
};

Ink inkOf(const TestSurface& s)
{
    Ink k;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) != RGB(255, 255, 255)) {
                k.top = std::min(k.top, y);
                k.bottom = std::max(k.bottom, y);
                k.left = std::min(k.left, x);
                k.right = std::max(k.right, x);
                ++k.count;
            }
    return k;
}

int cellHeight(int lfHeight)
{
    CTextObject t;
    LOGFONT lf = *t.GetLogFont();
    lf.lfHeight = lfHeight;
    TextRendering::DesktopDC desk;
    return TextRendering::MeasureFont(desk, lf).tmHeight;
}

TEST(RoundText, LetterHeightAgainstTheRing)
{
    // 400 x 200: d = 200, r = 100; drawn while the letter height stays at most r - h.
    for (int h : {40, 60}) {
        TestSurface s(400, 200);
        CDrawRoundText t(CRect(0, 0, 400, 200), "Rund");
        t.SetFontHeight(h);
        t.DrawContent(&s.dc, t.GetPosition(), 0);
        const int cell = cellHeight(h);
        EXPECT_EQ(inkOf(s).count > 0, cell <= 100 - cell) << h << " cell " << cell;
    }
    TestSurface s(400, 200);
    CDrawRoundText empty(CRect(0, 0, 400, 200), "");
    empty.SetUnderline(true);
    empty.DrawContent(&s.dc, empty.GetPosition(), 0);
    EXPECT_TRUE(s.IsAllWhite());
}

TEST(RoundText, OrientationPutsTheTextOnTopOrAtTheBottom)
{
    for (bool top : {true, false}) {
        TestSurface s(400, 400);
        CDrawRoundText t(CRect(0, 0, 400, 400), "Hier bitte");
        t.SetTextColor(kRed);
        t.SetOrientation(top);
        t.DrawContent(&s.dc, t.GetPosition(), 0);
        const Ink k = inkOf(s);
        ASSERT_GT(k.count, 0);
        if (top) {
            EXPECT_LT(k.bottom, 200);
            EXPECT_LT(k.top, 30);
        } else {
            EXPECT_GT(k.top, 200);
            EXPECT_GT(k.bottom, 370);
        }
        // Centred left and right of the vertical through the centre.
        EXPECT_NEAR((k.left + k.right) / 2, 200, 25);
    }
}

TEST(RoundText, TheUnderlineIsAnArcFollowingTheOrientation)
{
    const int h = cellHeight(-67);
    for (bool top : {false, true}) {
        TestSurface plain(400, 400), lined(400, 400);
        CDrawRoundText a(CRect(0, 0, 400, 400), "Hier bitte"), b(CRect(0, 0, 400, 400), "Hier bitte");
        a.SetOrientation(top);
        b.SetOrientation(top);
        b.SetUnderline(true);
        a.DrawContent(&plain.dc, a.GetPosition(), 0);
        b.DrawContent(&lined.dc, b.GetPosition(), 0);
        // Pixels the underline adds lie on the arc's radius: r below, r - h above.
        const double radius = top ? 200 - h : 200;
        int added = 0, onArc = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if (plain.At(x, y) == RGB(255, 255, 255) && lined.At(x, y) != RGB(255, 255, 255)) {
                    ++added;
                    const double d = std::hypot(x - 200.0, y - 200.0);
                    onArc += std::fabs(d - radius) <= 4;
                }
        ASSERT_GT(added, 20) << top;
        // Letters carry no underline of their own: nearly everything added is on the arc.
        EXPECT_GT(onArc, added * 9 / 10) << top;
    }
}

TEST(RoundText, ALineBreakKeepsItsGap)
{
    TestSurface joined(400, 400), broken(400, 400);
    CDrawRoundText a(CRect(0, 0, 400, 400), "ABAB"), b(CRect(0, 0, 400, 400), "AB\nAB");
    a.DrawContent(&joined.dc, a.GetPosition(), 0);
    b.DrawContent(&broken.dc, b.GetPosition(), 0);
    const Ink ja = inkOf(joined), jb = inkOf(broken);
    EXPECT_GT(jb.count, 0);
    EXPECT_GE(jb.right - jb.left, ja.right - ja.left);
}

TEST(RoundText, CopiesArchiveAndFrames)
{
    CDrawRoundText t(CRect(0, 0, 400, 400), "Rund");
    t.SetOrientation(false);
    t.SetFrame(new CMat);
    t.SetAngle(450);
    std::unique_ptr<CDrawObj> c(t.Clone());
    auto* copy = dynamic_cast<CDrawRoundText*>(c.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetOrientation());
    EXPECT_TRUE(copy->HasFrame());
    EXPECT_NE(copy->GetFrame(), t.GetFrame());
    EXPECT_EQ(copy->GetAngle(), 450);

    CDrawRoundText other(CRect(0, 0, 10, 10), "x");
    other.SetFrame(new CMat);
    CDrawRoundText plain(CRect(0, 0, 10, 10), "ohne");
    other.CopyFrom(&plain);
    EXPECT_FALSE(other.HasFrame());
    EXPECT_TRUE(other.GetOrientation());
    EXPECT_EQ(other.GetText().str(), "ohne");
    EXPECT_EQ(other.GetPosition(), CRect(0, 0, 10, 10));
    other.CopyFrom(&t);
    EXPECT_TRUE(other.HasFrame());
    EXPECT_NE(other.GetFrame(), t.GetFrame());

    // The record stores no angle: it comes from the loaded font's escapement.
    CDrawRoundText src(CRect(0, 0, 300, 300), "Rund");
    src.SetAngle(100);
    src.GetLogFont()->lfEscapement = 900;
    CDrawRoundText back;
    LoadFromBytes(back, ArchiveBytes(src, "4.0"), "4.0");
    EXPECT_EQ(back.GetAngle(), 900);
    EXPECT_EQ(back.GetTrackAngle(), 900);
    EXPECT_TRUE(back.GetOrientation());
    EXPECT_FALSE(back.HasFrame());
    EXPECT_EQ(back.GetText().str(), "Rund");
}

TEST(RoundText, PrintsOnItsCircle)
{
    TestSurface band(1000, 1000, DT_RASPRINTER, 600);
    CDrawRoundText t(CRect(0, 0, 400, 400), "Hier bitte");
    t.SetTextColor(kRed);
    const CRect device(0, 0, 945, 945);
    t.DrawForPrint(&band.dc, &device, 0, 0, 1.0, 1.0, CRect(0, 0, 1000, 1000), 0);
    const Ink k = inkOf(band);
    ASSERT_GT(k.count, 0);
    // On the upper arc: the ink hugs the top of the circle, not a straight line through its middle.
    EXPECT_LT(k.top, 40);
    EXPECT_LT(k.bottom, 472);
    // The corners of the ink's box stay white on an arc.
    EXPECT_EQ(band.At(k.left, k.top), RGB(255, 255, 255));
    EXPECT_EQ(band.At(k.right, k.top), RGB(255, 255, 255));
}

} // namespace
