// Polygons: growth of the point arrays, tracking, the archive record and the renderers.
#include "DrawTestSupport.h"

#include "drawing/DrawPoly.h"
#include "drawing/FillEffect.h"
#include "project/XmlPage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// Builds the figure the way a user would, one AddPoint at a time from an empty rectangle, so each
// test also exercises the growth of the arrays and of the position. A point equal to the one
// before it is dropped.
std::unique_ptr<CDrawPoly> polyOf(std::initializer_list<CPoint> pts)
{
    auto p = std::make_unique<CDrawPoly>(CRect(0, 0, 0, 0));
    for (CPoint q : pts) p->AddPoint(q);
    p->SetFillColor(kRed);
    return p;
}

} // namespace

TEST(DrawPoly, PointsGrowInStepsOfTen)
{
    auto p = polyOf({{5, 7}});
    // The first point replaces the empty start rectangle instead of being joined to it; a union
    // with (0, 0, 0, 0) would give (0, 0, 5, 7).
    EXPECT_EQ(p->GetPosition(), CRect(5, 7, 5, 7));
    EXPECT_EQ(p->GetAllocCount(), 10);
    p->AddPoint(CPoint(5, 7));
    EXPECT_EQ(p->GetPointCount(), 1);
    // Nine more points bring the count to exactly 10, which fills the first block without growing
    // it.
    for (int i = 1; i < 10; ++i) p->AddPoint(CPoint(i * 10, i));
    EXPECT_EQ(p->GetPointCount(), 10);
    EXPECT_EQ(p->GetAllocCount(), 10);
    // The eleventh point needs a second block of ten, and its negative x pulls the left edge of
    // the position below zero.
    p->AddPoint(CPoint(-5, 200));
    EXPECT_EQ(p->GetAllocCount(), 20);
    EXPECT_EQ(p->GetPointCount(), 11);
    // Index 9 was written just before the growth (i = 9 gives 90, 9), so it shows that the old
    // points survive the move to larger arrays.
    EXPECT_EQ(CPoint(p->GetPoints()[9]), CPoint(90, 9));
    // The top is 1, from the point (10, 1); the right edge 90 comes from the tenth point, and the
    // left and bottom from the eleventh.
    EXPECT_EQ(p->GetPosition(), CRect(-5, 1, 90, 200));
    // There is one handle for each point, numbered from 1, so handle 1 is GetPoints()[0].
    EXPECT_EQ(p->GetHandleCount(), 11);
    EXPECT_EQ(p->GetHandle(1), CPoint(5, 7));
    EXPECT_FALSE(p->IsRotatable());
    // A repeat of the last point after the arrays are full still grows them.
    auto full = polyOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}});
    // The check for room comes before the check for a repeat: the count stays at 10 while the
    // capacity goes from 10 to 20.
    full->AddPoint(CPoint(9, 0));
    EXPECT_EQ(full->GetPointCount(), 10);
    EXPECT_EQ(full->GetAllocCount(), 20);
}

TEST(DrawPoly, DraggingMovesButNeverScales)
{
    auto p = polyOf({{10, 10}, {110, 10}, {60, 90}});
    // The box starts as (10, 10, 110, 90). Just the top-left corner of the track rectangle counts,
    // a shift of (20, 30), so point 1 goes from (110, 10) to (130, 40) and the larger size is
    // ignored.
    p->SetTrackRect(CRect(30, 40, 500, 500));
    EXPECT_EQ(CPoint(p->GetTrackPoints()[1]), CPoint(130, 40));
    // Tracking works on a second set of points; the real ones keep their values until
    // CommitTrackRect.
    EXPECT_EQ(CPoint(p->GetPoints()[1]), CPoint(110, 10));
    p->CommitTrackRect();
    EXPECT_EQ(p->GetPosition(), CRect(30, 40, 130, 120));
    // Handle 3 is index 2. Moving a handle shifts that one corner, and the commit then takes the
    // box anew from (30, 40), (130, 40) and (0, 300).
    p->MoveHandleTo(3, CPoint(0, 300), nullptr, false);
    EXPECT_EQ(CPoint(p->GetTrackPoints()[2]), CPoint(0, 300));
    p->CommitTrackRect();
    EXPECT_EQ(p->GetPosition(), CRect(0, 40, 130, 300));
    // MoveTo changes the real points at once, with no commit: the box moves by (10, 10), so point
    // 0 goes from (30, 40) to (40, 50).
    p->MoveTo(CRect(10, 50, 140, 310), nullptr);
    EXPECT_EQ(CPoint(p->GetPoints()[0]), CPoint(40, 50));

    std::unique_ptr<CDrawObj> clone(p->Clone());
    auto* c = static_cast<CDrawPoly*>(clone.get());
    EXPECT_EQ(c->GetPointCount(), 3);
    EXPECT_EQ(c->GetAllocCount(), p->GetAllocCount());
    EXPECT_EQ(CPoint(c->GetPoints()[2]), CPoint(p->GetPoints()[2]));
}

TEST(DrawPoly, ArchiveHoldsItsPoints)
{
    auto p = polyOf({{1, 2}, {30, 4}, {5, 60}});
    std::vector<BYTE> bytes = ArchiveBytes(*p, "4.0");
    // The common part takes 64 bytes, the two 16-bit counts 4, and three points of two 32-bit
    // numbers 24.
    ASSERT_EQ(bytes.size(), 64u + 4u + 24u);
    CDrawPoly back;
    LoadFromBytes(back, bytes, "4.0");
    EXPECT_EQ(back.GetPointCount(), 3);
    EXPECT_EQ(back.GetAllocCount(), 10);
    // Loading fills the tracking points as well, so a drag can start on a freshly loaded figure.
    EXPECT_EQ(CPoint(back.GetTrackPoints()[2]), CPoint(5, 60));

    // A record whose capacity is below its count still gets room for every point.
    bytes[66] = 1;
    bytes[67] = 0;
    CDrawPoly small;
    LoadFromBytes(small, bytes, "4.0");
    EXPECT_EQ(small.GetPointCount(), 3);
    EXPECT_GE(small.GetAllocCount(), 3);
    EXPECT_EQ(CPoint(small.GetPoints()[2]), CPoint(5, 60));
}

TEST(DrawPoly, RenderersFillInsideAndStrokeOnTop)
{
    auto p = polyOf({{50, 50}, {250, 50}, {250, 150}, {50, 150}});
    TestSurface s(300, 200);
    p->Draw(CRect(0, 0, 300, 200), &s.dc);
    EXPECT_EQ(s.At(150, 100), kRed);
    EXPECT_EQ(s.At(50, 100), kBlack);

    p->SetFilled(false);
    TestSurface hollow(300, 200);
    p->DrawContent(&hollow.dc, CRect(0, 0, 300, 200), 0);
    EXPECT_EQ(hollow.At(150, 100), kWhite);
    EXPECT_EQ(hollow.At(50, 100), kBlack);
    // The pen and brush kept between draws follow each change.
    p->SetFilled(true);
    p->SetFillColor(RGB(0, 200, 0));
    p->SetLineColor(RGB(0, 0, 200));
    TestSurface changed(300, 200);
    p->DrawContent(&changed.dc, CRect(0, 0, 300, 200), 0);
    EXPECT_EQ(changed.At(150, 100), RGB(0, 200, 0));
    EXPECT_EQ(changed.At(50, 100), RGB(0, 0, 200));
    // Width 0 means no border at all, although a plain GDI pen of width 0 would still draw a line
    // one pixel wide. The edge pixel therefore shows the fill.
    p->SetBorderWidth(0);
    TestSurface borderless(300, 200);
    p->DrawContent(&borderless.dc, CRect(0, 0, 300, 200), 0);
    EXPECT_EQ(borderless.At(50, 100), RGB(0, 200, 0));

    CXmlPage page;
    // The page gets a raw pointer, so the figure must be released from its unique_ptr first. The
    // effect is set before the figure joins the page.
    CDrawPoly* g = polyOf({{50, 50}, {250, 50}, {150, 150}}).release();
    g->SetFillEffect(CFillEffectInfo(1, kRed, RGB(0, 0, 255)));
    page.AddObject(g);
    TestSurface grad(300, 200);
    HRGN clip = ::CreateRectRgn(0, 0, 300, 120);
    ::SelectClipRgn(grad.dc.m_hDC, clip);
    g->DrawContent(&grad.dc, CRect(0, 0, 300, 200), 0);
    const COLORREF mid = grad.At(150, 80);
    // A mix of red and blue has no green, so a green part of 0 that is not pure red marks the
    // gradient.
    EXPECT_TRUE(mid != kWhite && mid != kRed && GetGValue(mid) == 0);
    EXPECT_EQ(grad.At(60, 140), kWhite);  // inside the box, outside the figure
    EXPECT_EQ(grad.At(150, 130), kWhite); // outside the caller's clip
    EXPECT_EQ(grad.At(150, 50), kBlack);  // the border on top
    // GetClipRgn copies into a region that must already exist, hence the empty one; it returns 1
    // when the DC has a clip region.
    HRGN after = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(grad.dc.m_hDC, after), 1);
    EXPECT_TRUE(::EqualRgn(after, clip));
    ::DeleteObject(after);
    ::DeleteObject(clip);

    TestSurface half(300, 200);
    auto q = polyOf({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    // At half scale the square covers 50 to 150, so x = 160 lies just beyond its right edge.
    q->DrawScaled(&half.dc, 0.5f, 0.5f);
    EXPECT_EQ(half.At(100, 100), kRed);
    EXPECT_EQ(half.At(160, 100), kWhite);
}

TEST(DrawPoly, PrintGrowsOutwards)
{
    auto p = polyOf({{0, 0}, {254, 0}, {254, 254}, {0, 254}});
    p->SetBorderWidth(0);
    // At 300 dpi, 254 units become 300 pixels. From the offset 10 the square spans 10 to 310, and
    // the growth of 3 and 2 widens it to 7..313 across and 8..312 down.
    TestSurface band(400, 400, DT_RASPRINTER, 300);
    p->DrawForPrint(&band.dc, nullptr, 10, 10, 3, 2);
    EXPECT_EQ(band.At(7, 100), kRed);
    EXPECT_EQ(band.At(6, 100), kWhite);
    EXPECT_EQ(band.At(100, 8), kRed);
    EXPECT_EQ(band.At(100, 7), kWhite);
    EXPECT_EQ(band.At(312, 100), kRed);
    EXPECT_EQ(band.At(100, 311), kRed);
    EXPECT_EQ(band.At(314, 100), kWhite);
}

TEST(DrawPoly, PrintAndPathDrawingShareBrushAndPenButScaleThePenApart)
{
    // The printer keeps the pen's width in device pixels; the drawing with offset and scale
    // scales it. Both fill with the brush only when filled and give the DC its own tools back.
    for (bool filled : {true, false}) {
        SCOPED_TRACE(filled);
        auto p = polyOf({{0, 0}, {254, 0}, {254, 254}, {0, 254}});
        p->SetBorderWidth(6);
        p->SetFilled(filled);
        // Columns 0 to 59 hold just the left border, since both squares start at x = 20 and end
        // far to the right; the count is thus the width of the pen as drawn.
        auto blackRun = [](const TestSurface& s) {
            int n = 0;
            for (int x = 0; x < 60; ++x) n += s.At(x, 150) == kBlack;
            return n;
        };
        TestSurface band(400, 400, DT_RASPRINTER, 300);
        // The tools are noted before the drawing, so that the same handles can be expected in the
        // DC afterwards.
        const HGDIOBJ pen = ::GetCurrentObject(band.dc.m_hDC, OBJ_PEN);
        const HGDIOBJ brush = ::GetCurrentObject(band.dc.m_hDC, OBJ_BRUSH);
        p->DrawForPrint(&band.dc, nullptr, 20, 20, 0, 0);
        EXPECT_EQ(band.At(170, 170), filled ? kRed : kWhite);
        EXPECT_EQ(::GetCurrentObject(band.dc.m_hDC, OBJ_PEN), pen);
        EXPECT_EQ(::GetCurrentObject(band.dc.m_hDC, OBJ_BRUSH), brush);

        TestSurface path(600, 600);
        // The destination is 508 wide, which is 254 at the scale 2.0 used below.
        const CRect dest(20, 20, 528, 528);
        p->DrawAsPath(&path.dc, &dest, 2.0, 2.0, 0);
        EXPECT_EQ(path.At(270, 270), filled ? kRed : kWhite);
        EXPECT_EQ(::GetCurrentObject(path.dc.m_hDC, OBJ_PEN), ::GetStockObject(BLACK_PEN));

        const int printed = blackRun(band), scaled = blackRun(path);
        EXPECT_GE(printed, 5);
        // The scale 2.0 doubles the pen on the path drawing alone: a printed run of 6 allows 10 to
        // 14 here, the slack covering rounding at the edges.
        EXPECT_NEAR(scaled, 2 * printed, 2);
    }
}
