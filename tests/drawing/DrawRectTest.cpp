// Rectangle shapes: handles, the roundness handle, tracking, the archive record and the four
// renderers, probed pixel by pixel on memory and printer-band surfaces.
#include "DrawTestSupport.h"

#include "core/RotationGeometry.h"

#include "drawing/DrawRect.h"
#include "drawing/FillEffect.h"
#include "editor/TemplatesView.h"
#include "project/XmlPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// Returns a raw pointer because callers differ: some wrap it in a unique_ptr, others hand it to a
// page. The angle is in tenths of a degree, so 900 is a quarter turn.
CDrawRect* makeShape(int shape, CRect pos, int angle = 0)
{
    auto* r = new CDrawRect(pos);
    r->SetShape(shape);
    r->SetAngle(angle);
    r->SetFillColor(kRed);
    return r;
}

// The gradients in these tests run between red and blue and so have no green. Black and red have
// none either and are ruled out by name, since they are the border and the plain fill.
bool isGradientColour(COLORREF c) { return c != kWhite && c != kRed && c != kBlack && GetGValue(c) == 0; }

} // namespace

TEST(DrawRectHandles, LineAndRoundRectangle)
{
    std::unique_ptr<CDrawRect> line(makeShape(CDrawRect::line, CRect(0, 0, 100, 50)));
    line->SetRotatable(true);
    EXPECT_EQ(line->GetHandleCount(), 3);
    // A line maps its second handle to handle 5 of the base class, for the position and for the
    // cursor. The qualified call goes round the override to get the value to compare with.
    EXPECT_EQ(line->GetHandle(2), line->CDrawObj::GetHandle(5));
    EXPECT_EQ(line->GetHandleCursor(2), line->CDrawObj::GetHandleCursor(5));
    // SetRotatable(true) does not win over the shape: a line still says it cannot be turned.
    EXPECT_FALSE(line->IsRotatable());
    // The point is the exact middle of the line, and still a line does not count it as inside.
    EXPECT_FALSE(line->IsPointInShape(CPoint(50, 25)));

    std::unique_ptr<CDrawRect> rr(makeShape(CDrawRect::roundRectangle, CRect(0, 0, 200, 100)));
    rr->SetRoundness(20, 10);
    EXPECT_EQ(rr->GetHandleCount(), 10);
    // The roundness is the full width and height of the corner ellipse, so the handle sits at half
    // of it from the top-left corner: (20, 10) gives (10, 5).
    EXPECT_EQ(rr->GetHandle(10), CPoint(10, 5));
    rr->SetRotatable(false);
    EXPECT_EQ(rr->GetHandleCount(), 9);
    // The hit test is wider than the outline: a point 5 units outside the corner on both axes is
    // still taken.
    EXPECT_TRUE(rr->IsPointInShape(CPoint(-5, -5)));
    EXPECT_EQ(CDrawRect().GetShapeName(), CString("Rectangle"));
    // A shape number without a name gives an empty string.
    std::unique_ptr<CDrawRect> odd(makeShape(7, CRect(0, 0, 1, 1)));
    EXPECT_EQ(odd->GetShapeName(), CString());
}

TEST(DrawRectHandles, DraggingTheRoundnessHandle)
{
    struct Case
    {
        CPoint to, roundness;
    };
    // The new roundness is twice the distance from the corner, held between 0 and the size. (50,
    // 20) gives (100, 40); a point outside the corner gives 0; (150, 80) lies past the centre
    // (100, 50) and stops at (200, 100).
    const Case cases[] = {{{50, 20}, {100, 40}}, {{-30, -30}, {0, 0}}, {{150, 80}, {200, 100}}};
    for (const Case& c : cases) {
        std::unique_ptr<CDrawRect> rr(makeShape(CDrawRect::roundRectangle, CRect(0, 0, 200, 100)));
        rr->SetRoundness(20, 10);
        CTemplatesView view;
        view.ResetDragStart();
        rr->MoveHandleTo(10, c.to, &view, false);
        EXPECT_EQ(rr->GetTrackRoundness(), c.roundness) << c.to.x << "," << c.to.y;
        // The drag changes the tracked roundness alone; the stored one waits for the commit.
        EXPECT_EQ(rr->GetRoundness(), CPoint(20, 10));
    }
    // A rectangle stored reversed in both directions clamps into the other quarter.
    std::unique_ptr<CDrawRect> rev(makeShape(CDrawRect::roundRectangle, CRect(200, 100, 0, 0)));
    // The stored corner is (200, 100), and the distances 50 and 20 are measured back from it,
    // which gives (100, 40). The view may be null here.
    rev->MoveHandleTo(10, CPoint(150, 80), nullptr, false);
    EXPECT_EQ(rev->GetTrackRoundness(), CPoint(100, 40));
}

TEST(DrawRectTracking, RoundnessFollowsTheSize)
{
    std::unique_ptr<CDrawRect> rr(makeShape(CDrawRect::roundRectangle, CRect(0, 0, 200, 100)));
    rr->SetRoundness(20, 10);
    // The roundness keeps its share of the size: 20 of 200 and 10 of 100 are both a tenth, so a
    // size of 400 by 50 gives (40, 5).
    rr->SetTrackRect(CRect(0, 0, 400, 50));
    EXPECT_EQ(rr->GetTrackRoundness(), CPoint(40, 5));
    rr->CommitTrackRect();
    EXPECT_EQ(rr->GetRoundness(), CPoint(40, 5));
    EXPECT_EQ(rr->GetPosition(), CRect(0, 0, 400, 50));

    // Zero width takes the ratio 0.2; a locked round rectangle still follows.
    std::unique_ptr<CDrawRect> flat(makeShape(CDrawRect::roundRectangle, CRect(0, 0, 0, 100)));
    flat->SetLocked(true);
    flat->SetTrackRect(CRect(0, 0, 50, 100));
    EXPECT_EQ(flat->GetTrackRect(), CRect(0, 0, 50, 100));
    // There is no share to take from a width of 0, so the fixed ratio steps in: 0.2 of the new
    // width 50 is 10.
    EXPECT_EQ(flat->GetTrackRoundness().x, 10);

    // TrackTo keeps the ratios of the drag's first step.
    CTemplatesView view;
    // The reset marks the next TrackTo as the first step of a drag, which is when the ratios are
    // taken: 50 of 100 is a half.
    view.ResetDragStart();
    std::unique_ptr<CDrawRect> drag(makeShape(CDrawRect::roundRectangle, CRect(0, 0, 100, 100)));
    drag->SetRoundness(50, 50);
    drag->TrackTo(CRect(0, 0, 200, 200), &view);
    EXPECT_EQ(drag->GetTrackRoundness(), CPoint(100, 100));
    // A drag start off its reset value makes the next call a later step. The new roundness of 10
    // is then ignored: the kept half of 300 gives 150, where fresh ratios would give 30.
    view.DragStart().y = 5;
    drag->SetRoundness(10, 10);
    drag->TrackTo(CRect(0, 0, 300, 300), &view);
    EXPECT_EQ(drag->GetTrackRoundness(), CPoint(150, 150));
}

TEST(DrawRectArchive, ShapeAndRoundness)
{
    std::unique_ptr<CDrawRect> rr(makeShape(CDrawRect::roundRectangle, CRect(1, 2, 300, 400), 450));
    rr->SetRoundness(33, 44);
    std::vector<BYTE> bytes = ArchiveBytes(*rr, "4.0");
    // The shape adds ten bytes to the common 64: its number in two bytes, low byte first, and
    // eight more.
    ASSERT_EQ(bytes.size(), 64u + 10u);
    EXPECT_EQ(bytes[64], 1);
    EXPECT_EQ(bytes[65], 0);
    // The target starts as a plain rectangle, so its shape, roundness and angle below must come
    // from the record.
    CDrawRect back;
    LoadFromBytes(back, bytes, "4.0");
    EXPECT_TRUE(back.IsRoundRectangle());
    EXPECT_EQ(back.GetRoundness(), CPoint(33, 44));
    EXPECT_EQ(back.GetTrackRoundness(), CPoint(33, 44));
    EXPECT_EQ(back.GetAngle(), 450);
}

TEST(DrawRectRender, PlainShapes)
{
    struct Case
    {
        const char* what;
        std::function<void(CDrawRect&)> setup;
        CPoint inside;
        COLORREF insideColour;
        CPoint border;
        COLORREF borderColour;
    };
    // Each row changes one setting and names two pixels to probe. The "corner" row shows that the
    // default border is one pixel wide: (100, 100) is black and (101, 101) is already fill.
    const Case cases[] = {
        {"filled", [](CDrawRect&) {}, {200, 150}, kRed, {100, 150}, kBlack},
        {"corner", [](CDrawRect&) {}, {101, 101}, kRed, {100, 100}, kBlack},
        {"fill off", [](CDrawRect& r) { r.SetFilled(false); }, {200, 150}, kWhite, {300, 150}, kBlack},
        {"pen 0", [](CDrawRect& r) { r.SetBorderWidth(0); }, {200, 150}, kRed, {101, 150}, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CDrawRect> r(makeShape(CDrawRect::rectangle, CRect(100, 100, 300, 200)));
        c.setup(*r);
        TestSurface s(400, 300);
        EXPECT_TRUE(r->Draw(CRect(0, 0, 400, 300), &s.dc));
        EXPECT_EQ(s.At(c.inside.x, c.inside.y), c.insideColour);
        EXPECT_EQ(s.At(c.border.x, c.border.y), c.borderColour);
        // These two pixels lie one step outside the left and bottom edges, so the border must not
        // spill over the rectangle.
        EXPECT_EQ(s.At(99, 150), kWhite);
        EXPECT_EQ(s.At(200, 201), kWhite);
        // Without a border no black may appear anywhere, not even the one-pixel line that GDI
        // draws for a pen of width 0.
        if (r->GetLogPen().lopnWidth.x == 0) {
            EXPECT_EQ(s.CountOf(kBlack), 0);
        }
    }
    // Outside the clip rectangle nothing is painted; a horizontal line inside it is.
    std::unique_ptr<CDrawRect> r(makeShape(CDrawRect::rectangle, CRect(100, 100, 300, 200)));
    TestSurface s(400, 300);
    r->Draw(CRect(0, 0, 50, 50), &s.dc);
    EXPECT_TRUE(s.IsAllWhite());
    // This line has a bounding box of height 0, which a plain test for an overlap with the clip
    // rectangle would take as empty and skip.
    std::unique_ptr<CDrawRect> line(makeShape(CDrawRect::line, CRect(10, 50, 300, 50)));
    line->Draw(CRect(0, 0, 400, 300), &s.dc);
    EXPECT_EQ(s.At(150, 50), kBlack);
}

TEST(DrawRectRender, TurnedShapes)
{
    // A tall narrow rectangle turned by a quarter lies flat.
    std::unique_ptr<CDrawRect> r(makeShape(CDrawRect::rectangle, CRect(180, 50, 220, 250), 900));
    TestSurface s(400, 300);
    r->DrawContent(&s.dc, CRect(0, 0, 400, 300), 0);
    // The centre (200, 150) stays put, so the turned shape covers about 100..300 across and
    // 130..170 down. (120, 150) is newly covered, while (200, 80) was inside the upright shape and
    // is now free.
    EXPECT_EQ(s.At(120, 150), kRed);
    EXPECT_EQ(s.At(200, 80), kWhite);
    std::unique_ptr<CDrawRect> e(makeShape(CDrawRect::ellipse, CRect(180, 50, 220, 250), 900));
    TestSurface s2(400, 300);
    e->DrawContent(&s2.dc, CRect(0, 0, 400, 300), 0);
    EXPECT_EQ(s2.At(120, 150), kRed);
    EXPECT_EQ(s2.At(200, 80), kWhite);
}

TEST(DrawRectRender, RoundRectangleSidesAsLinesGiveTheCurvesPixels)
{
    // The sides go to the drawing layer as lines; the pixels are those of the whole outline as
    // Bezier curves, turned or not, thin or wide, with corners wider than the shape.
    struct Case
    {
        CRect pos;
        CPoint roundness;
        int angle, pen;
        bool filled;
    };
    // The rows cover odd and even sizes, quarter, half and oblique turns, no rounding at all, and
    // corners larger than the shape, such as 60 by 60 on a box of 20 by 10.
    const Case cases[] = {
        {{100, 100, 260, 210}, {10, 10}, 0, 3, true},   {{100, 100, 261, 211}, {40, 20}, 0, 1, true},
        {{100, 100, 260, 210}, {10, 10}, 900, 3, true}, {{100, 100, 260, 210}, {30, 30}, 1800, 8, false},
        {{100, 100, 260, 210}, {10, 10}, 300, 3, true}, {{100, 100, 240, 180}, {0, 0}, 450, 3, true},
        {{120, 120, 140, 130}, {60, 60}, 0, 3, true},   {{100, 100, 101, 300}, {10, 10}, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        SCOPED_TRACE(c.pos.right);
        std::unique_ptr<CDrawRect> r(makeShape(CDrawRect::roundRectangle, c.pos, c.angle));
        r->SetRoundness(c.roundness.x, c.roundness.y);
        r->SetBorderWidth(c.pen);
        r->SetFilled(c.filled);
        TestSurface ours(400, 350);
        r->DrawContent(&ours.dc, CRect(0, 0, 400, 350), 0);

        TestSurface curves(400, 350);
        HDC hdc = curves.dc.m_hDC;
        // The reference takes its pen from the object itself, so both pictures use the same border
        // description and just the outline is built differently.
        LOGPEN lp = r->GetLogPen();
        HPEN pen = ::CreatePenIndirect(&lp);
        HBRUSH brush = ::CreateSolidBrush(kRed);
        HGDIOBJ oldPen = ::SelectObject(hdc, pen);
        // StrokeAndFillPath always fills with the selected brush; the null brush is what leaves
        // the inside open for the unfilled row.
        HGDIOBJ oldBrush = ::SelectObject(hdc, c.filled ? HGDIOBJ(brush) : ::GetStockObject(NULL_BRUSH));
        RECT box = c.pos;
        // One start point plus 24 more make eight Bezier curves of three points each: four corners
        // and four sides.
        POINT pts[25];
        RoundRectToBezier(box, pts, c.roundness.x, c.roundness.y);
        if (c.angle)
            RotatePoints(c.angle, POINT{(c.pos.left + c.pos.right + 1) / 2, (c.pos.top + c.pos.bottom + 1) / 2}, pts,
                         25);
        ::BeginPath(hdc);
        ::MoveToEx(hdc, pts[0].x, pts[0].y, nullptr);
        ::PolyBezierTo(hdc, pts + 1, 24);
        ::CloseFigure(hdc);
        ::EndPath(hdc);
        ::StrokeAndFillPath(hdc);
        ::SelectObject(hdc, oldPen);
        ::SelectObject(hdc, oldBrush);
        ::DeleteObject(pen);
        ::DeleteObject(brush);

        // Two blank surfaces would compare equal as well, so the drawing must first be shown to
        // have left a border.
        EXPECT_GT(ours.CountOf(kBlack), 0);
        EXPECT_TRUE(ColoursOf(ours) == ColoursOf(curves));
    }
}

TEST(DrawRectRender, GradientStaysInsideTheTurnedShape)
{
    for (int shape : {int(CDrawRect::rectangle), int(CDrawRect::ellipse), int(CDrawRect::roundRectangle)}) {
        SCOPED_TRACE(shape);
        CXmlPage page;
        CDrawRect* r = makeShape(shape, CRect(100, 100, 300, 200), 300);
        r->SetRoundness(40, 40);
        r->SetFillEffect(CFillEffectInfo(1, kRed, RGB(0, 0, 255)));
        page.AddObject(r);
        // Joining the page with an effect already set enters that effect in the page's own list.
        ASSERT_EQ(page.GetFillEffectCount(), 1);
        TestSurface s(400, 300);
        r->DrawContent(&s.dc, CRect(0, 0, 400, 300), 0);
        // The turn is about the centre (200, 150), so this point is inside at any angle.
        EXPECT_TRUE(isGradientColour(s.At(200, 150)));
        // Inside the bounds but outside the turned shape.
        const CRect b = r->GetBoundingRect();
        // At 30 degrees the corners of the bounding box are empty. The probes sit two pixels in
        // from each corner; the right and bottom edges are exclusive, hence the 3 on the next
        // line.
        EXPECT_EQ(s.At(b.left + 2, b.top + 2), kWhite);
        EXPECT_EQ(s.At(b.right - 3, b.bottom - 3), kWhite);
        // The border lies over the gradient for every closed shape.
        bool borderSeen = s.CountOf(kBlack) > 100;
        // The outline of a 200 by 100 shape has several hundred pixels, so a count above 100
        // cannot come from a few stray ones.
        EXPECT_TRUE(borderSeen);

        TestSurface s2(400, 300);
        r->Draw(CRect(0, 0, 400, 300), &s2.dc);
        EXPECT_TRUE(isGradientColour(s2.At(200, 150)));
        EXPECT_GT(s2.CountOf(kBlack), 100);
    }
}

TEST(DrawRectRender, KeptGradientFollowsEveryChange)
{
    // Each shape, with and without gradient, upright and turned, drawn by the editing view, the
    // screen and the scaled painter, then changed and drawn again: the pixels are those of a
    // fresh object made as the changed one is.
    struct Look
    {
        // A plain description of an object. The changes edit this value, and the same value is
        // then applied to a used object and to a new one, so both end up with equal settings.
        int shape;
        CRect pos;
        int angle;
        CFillEffectInfo fill;
        COLORREF line = RGB(0, 0, 0), brush = kRed;
        int width = 3;
        bool filled = true;
    };
    const CFillEffectInfo none, down(2, RGB(0, 0, 255), kRed);
    // Some changes depend on the start: "colours" turns a fill of type 0 into type 1, so an object
    // without a gradient gains one, and "direction" swaps types 1 and 2. "angle" adds 45 degrees
    // to the current turn.
    const struct Change
    {
        const char* what;
        std::function<void(Look&)> apply;
    } changes[] = {
        {"size", [](Look& l) { l.pos.right += 37; }},
        {"move", [](Look& l) { l.pos.OffsetRect(13, 9); }},
        {"angle", [](Look& l) { l.angle += 450; }},
        {"upright", [](Look& l) { l.angle = 0; }},
        {"colours",
         [&](Look& l) { l.fill = CFillEffectInfo(l.fill.m_nType ? l.fill.m_nType : 1, RGB(0, 255, 0), kRed); }},
        {"direction", [&](Look& l) { l.fill.m_nType = l.fill.m_nType == 1 ? 2 : 1; }},
        {"no gradient", [&](Look& l) { l.fill = none; }},
        {"shape",
         [](Look& l) {
             l.shape = l.shape == CDrawRect::roundRectangle ? CDrawRect::rectangle : CDrawRect::roundRectangle;
         }},
        // The kept pen and brush follow their descriptions.
        {"border colour", [](Look& l) { l.line = RGB(0, 160, 40); }},
        {"border width", [](Look& l) { l.width = 7; }},
        {"no border", [](Look& l) { l.width = 0; }},
        {"fill colour", [](Look& l) { l.brush = RGB(250, 220, 0); }},
        {"fill off", [](Look& l) { l.filled = false; }},
    };
    enum { content, screen, scaled };
    // Each call paints a new surface and returns its pixels, so nothing from an earlier picture
    // can show through.
    auto draw = [](CDrawRect& r, int how) {
        auto s = std::make_unique<TestSurface>(240, 180);
        if (how == content)
            r.DrawContent(&s->dc, CRect(0, 0, 240, 180), 0);
        else if (how == screen)
            r.Draw(CRect(0, 0, 240, 180), &s->dc);
        else
            r.DrawScaled(&s->dc, 0.75f, 0.75f);
        return ColoursOf(*s);
    };
    // Sets everything in the description, changed or not, so the same call also brings an object
    // back to its start. The object must be on the page already, as the effect is set through the
    // page. Roundness is not part of it.
    auto apply = [](CXmlPage& page, CDrawRect& r, const Look& l) {
        r.SetShape(l.shape);
        r.SetPosition(l.pos);
        r.SetAngle(l.angle);
        page.SetObjectFillEffect(&r, l.fill);
        r.SetLineColor(l.line);
        r.SetFillColor(l.brush);
        r.SetBorderWidth(l.width);
        r.SetFilled(l.filled);
    };
    // Three shapes, two fills and two angles give 12 starts; with 13 changes that makes 156 cases,
    // each compared for all three ways of drawing.
    for (int shape : {int(CDrawRect::rectangle), int(CDrawRect::roundRectangle), int(CDrawRect::ellipse)})
        for (const CFillEffectInfo& fill : {none, down})
            for (int angle : {0, 300}) {
                const Look start{shape, CRect(50, 40, 170, 120), angle, fill};
                for (const Change& c : changes) {
                    SCOPED_TRACE(testing::Message() << "shape " << shape << " fill " << fill.m_nType << " angle "
                                                    << angle << " change " << c.what);
                    Look changed = start;
                    c.apply(changed);
                    CXmlPage page;
                    CDrawRect* r = makeShape(shape, start.pos, angle);
                    // Both objects get the same roundness by hand, because the description leaves
                    // it out and the "shape" change can bring it into play.
                    r->SetRoundness(30, 20);
                    page.AddObject(r);
                    apply(page, *r, start);
                    CDrawRect* fresh = makeShape(changed.shape, changed.pos, changed.angle);
                    fresh->SetRoundness(30, 20);
                    page.AddObject(fresh);
                    apply(page, *fresh, changed);
                    for (int how : {content, screen, scaled}) {
                        SCOPED_TRACE(how);
                        // The result is dropped on purpose: this draw lets the object build
                        // whatever it keeps between draws, so that the change below has something
                        // old to get past.
                        draw(*r, how);
                        apply(page, *r, changed);
                        // The first draw follows the change and the second has nothing new to
                        // follow; they must match each other as well as the new object.
                        const std::vector<uint32_t> after = draw(*r, how), again = draw(*r, how);
                        EXPECT_TRUE(after == draw(*fresh, how));
                        EXPECT_TRUE(again == after);
                        // Back to the start, so that the next way of drawing meets the same change
                        // again.
                        apply(page, *r, start);
                    }
                    // A clone draws as its original.
                    std::unique_ptr<CDrawObj> clone(r->Clone());
                    // The clone needs the page for its effect, but the unique_ptr still owns it.
                    page.AddObject(clone.get());
                    EXPECT_TRUE(draw(*static_cast<CDrawRect*>(clone.get()), content) == draw(*r, content));
                    // The clone must leave the page before the unique_ptr deletes it at the end of
                    // this block, or the page would keep a dangling pointer.
                    page.RemoveObject(clone.get());
                }
            }
}

TEST(DrawRectRender, DrawContentKeepsTheCallersClipRegion)
{
    CXmlPage page;
    CDrawRect* r = makeShape(CDrawRect::rectangle, CRect(100, 100, 300, 200));
    r->SetFillEffect(CFillEffectInfo(2, kRed, RGB(0, 0, 255)));
    page.AddObject(r);
    TestSurface s(400, 300);
    // The clip ends at x = 200 and so cuts the shape in half: (150, 150) is painted, while (250,
    // 150) is inside the shape but clipped away.
    HRGN clip = ::CreateRectRgn(0, 0, 200, 300);
    ::SelectClipRgn(s.dc.m_hDC, clip);
    r->DrawContent(&s.dc, CRect(0, 0, 400, 300), 0);
    EXPECT_TRUE(isGradientColour(s.At(150, 150)));
    EXPECT_EQ(s.At(250, 150), kWhite);
    HRGN after = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(::GetClipRgn(s.dc.m_hDC, after), 1);
    EXPECT_TRUE(::EqualRgn(after, clip));
    ::DeleteObject(after);
    ::DeleteObject(clip);

    // Render and DrawScaled leave no clip region behind.
    r->Draw(CRect(0, 0, 400, 300), &s.dc);
    HRGN none = ::CreateRectRgn(0, 0, 0, 0);
    // The result 0 means that the DC has no clip region. The caller's region was still selected
    // when Draw ran, so Draw drops it where DrawContent keeps it; a caller that needs its clip
    // after Draw must select it again.
    EXPECT_EQ(::GetClipRgn(s.dc.m_hDC, none), 0);
    ::DeleteObject(none);
}

TEST(DrawRectRender, ScaledAtHalf)
{
    std::unique_ptr<CDrawRect> r(makeShape(CDrawRect::rectangle, CRect(100, 100, 300, 200)));
    // The scale applies to the pen too: at one half the box is (50, 50, 150, 100) and the width 4
    // becomes 2. The border then fills columns 50 and 51, inside the edge, and the fill starts at
    // 52.
    r->SetBorderWidth(4);
    TestSurface s(400, 300);
    r->DrawScaled(&s.dc, 0.5f, 0.5f);
    EXPECT_EQ(s.At(100, 75), kRed);
    EXPECT_EQ(s.At(50, 75), kBlack);
    EXPECT_EQ(s.At(51, 75), kBlack);
    EXPECT_EQ(s.At(52, 75), kRed);
    EXPECT_EQ(s.At(160, 75), kWhite);
    EXPECT_EQ(s.At(100, 103), kWhite);
}

TEST(DrawRectRender, FilledLineWithAGradientRecordIsALine)
{
    CXmlPage page;
    CDrawRect* line = makeShape(CDrawRect::line, CRect(10, 10, 200, 10));
    // The line is both filled and carries a gradient, yet it has no area to paint; the effect must
    // not take the place of the stroke.
    line->SetFillEffect(CFillEffectInfo(1, kRed, RGB(0, 0, 255)));
    page.AddObject(line);
    TestSurface s(300, 100);
    line->DrawContent(&s.dc, CRect(0, 0, 300, 100), 0);
    EXPECT_EQ(s.At(100, 10), kBlack);
}

TEST(DrawRectPrint, PrinterRenderersTurnAsTheScreenDoes)
{
    struct Case
    {
        int shape, angle;
        CPoint in, out;
    };
    // Device rectangle (100, 100, 500, 200) at 300 dpi; a quarter turn makes it tall.
    const Case cases[] = {
        {CDrawRect::rectangle, 0, {300, 150}, {300, 250}},
        {CDrawRect::rectangle, 900, {300, 250}, {130, 150}},
        {CDrawRect::ellipse, 900, {300, 250}, {130, 150}},
        {CDrawRect::roundRectangle, 900, {300, 250}, {130, 150}},
        {CDrawRect::roundRectangle, 0, {300, 150}, {300, 250}},
    };
    for (const Case& c : cases) {
        // Packs both numbers into one for the message: shape 1 at 900 reads as 10900.
        SCOPED_TRACE(c.shape * 10000 + c.angle);
        std::unique_ptr<CDrawRect> r(makeShape(c.shape, CRect(0, 0, 400, 100), c.angle));
        TestSurface band(600, 500, DT_RASPRINTER, 300);
        ASSERT_EQ(::GetDeviceCaps(band.dc.m_hDC, LOGPIXELSX), 300);
        // The target is given in device pixels, centred on (300, 150). A quarter turn makes it
        // 250..350 across, so (130, 150) falls outside while (300, 250) comes inside.
        CRect device(100, 100, 500, 200);
        r->DrawForPrint(&band.dc, &device);
        EXPECT_EQ(band.At(c.in.x, c.in.y), kRed);
        EXPECT_EQ(band.At(c.out.x, c.out.y), kWhite);
    }
    // A line stored from bottom-right to top-left keeps its direction and its pen inset.
    std::unique_ptr<CDrawRect> line(makeShape(CDrawRect::line, CRect(400, 100, 0, 100)));
    line->SetBorderWidth(4);
    TestSurface band(600, 500, DT_RASPRINTER, 300);
    CRect device(100, 300, 500, 300);
    line->DrawForPrint(&band.dc, &device);
    EXPECT_EQ(band.At(300, 300), kBlack);
    // The pen inset leaves the end of the device rectangle at x = 100 unpainted, while the middle
    // is black.
    EXPECT_EQ(band.At(100, 300), kWhite);
}

TEST(DrawRectPath, MirroredAndHalfTurned)
{
    struct Case
    {
        DWORD options;
        CPoint in, out;
    };
    // Option 1 mirrors left to right within the destination, so x = 150 becomes 850. Option 4 is a
    // half turn and flips both axes. With 5 the two flips of x cancel out, which leaves (150,
    // 850).
    const Case cases[] = {{0, {150, 150}, {850, 850}},
                          {1, {850, 150}, {150, 150}},
                          {4, {850, 850}, {150, 150}},
                          {5, {150, 850}, {850, 850}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        std::unique_ptr<CDrawRect> r(makeShape(CDrawRect::rectangle, CRect(100, 100, 200, 200)));
        TestSurface s(1000, 1000);
        const CRect dest(0, 0, 1000, 1000);
        r->DrawAsPath(&s.dc, &dest, 1.0, 1.0, c.options);
        EXPECT_EQ(s.At(c.in.x, c.in.y), kRed);
        EXPECT_EQ(s.At(c.out.x, c.out.y), kWhite);
    }
    std::unique_ptr<CDrawRect> r(makeShape(CDrawRect::ellipse, CRect(100, 100, 200, 200)));
    const CRect dest(0, 0, 1000, 1000);
    // A null DC must be accepted and must not stop the same object from drawing afterwards.
    r->DrawAsPath(nullptr, &dest, 1.0, 1.0, 0);
    TestSurface s(1000, 1000);
    // The scale 2.0 turns 100..200 into 200..400, so the centre of the ellipse moves from 150 to
    // 300.
    r->DrawAsPath(&s.dc, &dest, 2.0, 2.0, 0);
    EXPECT_EQ(s.At(300, 300), kRed);
}
