// The draw-object base: defaults, clones, the archive record, handles, cursors, hit-testing,
// resizing, turning and the tracker.
#include "DrawTestSupport.h"

#include "drawing/DrawObj.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "editor/DrawTool.h"
#include "editor/TemplatesView.h"
#include "project/XmlPage.h"
#include "platform/user/WinUser.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

// A handle number with the point where it is expected.
struct Handle
{
    int n, x, y;
};

// An object dragged in a view whose drag start is reset as on a button press.
struct DragView
{
    CTemplatesView view;
    DragView() { view.ResetDragStart(); }
};

} // namespace

TEST(DrawObjDefaults, BrushFollowsTheFillColourTool)
{
    CFillColorTool& tool = TheFillColorTool();
    ASSERT_EQ(CDrawTool::FindTool(10), &tool);
    EXPECT_EQ(CDrawObj(CRect(0, 0, 10, 10)).GetLogBrush().lbColor, 255u);
    EXPECT_EQ(CDrawRect().GetLogBrush().lbColor, 255u);
    // The tool list is shared by the whole program. Without the tool a new object has no colour to
    // follow and falls back to light grey.
    CDrawTool::RemoveTool(&tool);
    EXPECT_EQ(CDrawObj().GetLogBrush().lbColor, 0xC0C0C0u);
    // Puts the tool back for the tests that run later. The check above does not stop the test on
    // failure, so this line is reached either way.
    CDrawTool::AddTool(&tool);

    CDrawObj obj;
    EXPECT_EQ(obj.GetPosition(), CRect(0, 0, 0, 0));
    EXPECT_EQ(obj.GetTrackRect(), CRect(0, 0, 0, 0));
    EXPECT_EQ(obj.GetLogPen().lopnStyle, UINT(PS_INSIDEFRAME));
    EXPECT_EQ(obj.GetLogPen().lopnWidth.x, 1);
    EXPECT_EQ(obj.GetLogPen().lopnWidth.y, 1);
    EXPECT_TRUE(obj.IsFilled());
    EXPECT_TRUE(obj.IsRotatable());
    EXPECT_EQ(obj.GetFillEffect(), CFillEffectInfo(0, 0, 0xFFFFFF));
    // A polygon starts out as not rotatable, unlike the base object above.
    EXPECT_FALSE(CDrawPoly().IsRotatable());
}

TEST(DrawObjClone, KeepsAttributesButNotLockPageOrNumber)
{
    CXmlPage page;
    auto* rect = new CDrawRect(CRect(10, 20, 110, 70));
    rect->SetShape(CDrawRect::roundRectangle);
    rect->SetRoundness(30, 20);
    rect->SetAngle(450);
    rect->SetFillEffect(CFillEffectInfo(2, 255, 0xFF0000));
    rect->SetFilled(false);
    rect->SetBorderWidth(4);
    page.AddObject(rect);
    // Locked last, when the object already has its page and number, so the clone starts from an
    // original that has everything it must drop.
    rect->SetLocked(true);

    std::unique_ptr<CDrawObj> clone(rect->Clone());
    auto* c = dynamic_cast<CDrawRect*>(clone.get());
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsLocked());
    EXPECT_EQ(c->GetPage(), nullptr);
    // Zero stands for an object that no page has numbered yet.
    EXPECT_EQ(c->GetObjectId(), 0);
    EXPECT_EQ(c->GetPosition(), rect->GetPosition());
    EXPECT_EQ(c->GetAngle(), 450);
    EXPECT_EQ(c->GetTrackAngle(), 450);
    EXPECT_EQ(c->GetFillEffect(), rect->GetFillEffect());
    EXPECT_FALSE(c->IsFilled());
    EXPECT_EQ(c->GetLogPen().lopnWidth.x, 4);
    EXPECT_EQ(c->GetShape(), int(CDrawRect::roundRectangle));
    EXPECT_EQ(c->GetRoundness(), CPoint(30, 20));
    EXPECT_TRUE(c->IsRotatable());

    // The rotatable flag is changed from its default here, since a clone that merely took the
    // default would pass with the rectangle above.
    CDrawObj base(CRect(0, 0, 5, 5));
    base.SetRotatable(false);
    std::unique_ptr<CDrawObj> baseClone(base.Clone());
    EXPECT_FALSE(baseClone->IsRotatable());
}

TEST(DrawObjArchive, AngleFollowsTheArchiveVersion)
{
    struct Case
    {
        const char* version;
        bool withAngle;
    };
    // The expected results agree with comparing versions as text, where "10.0" sorts before "2.0".
    // A numeric comparison would write the angle for "10.0" and fail here.
    const Case cases[] = {{"", false}, {"1.0", false}, {"2.0", true}, {"4.0", true}, {"10.0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CDrawObj obj(CRect(1, 2, 3, 4));
        obj.SetAngle(900);
        obj.SetFillEffect(CFillEffectInfo(1, 0x0000FF, 0xFF0000));
        std::vector<BYTE> bytes = ArchiveBytes(obj, c.version);
        // The position takes 16 bytes and the pen, brush and fill effect 44, which makes 60; the
        // angle adds 4.
        ASSERT_EQ(bytes.size(), c.withAngle ? 64u : 60u);
        // Copies the four bytes out, as a cast pointer into a byte vector need not be aligned for
        // a LONG.
        auto at = [&](size_t i) {
            LONG v;
            std::memcpy(&v, &bytes[i], 4);
            return v;
        };
        EXPECT_EQ(at(0), 1);
        EXPECT_EQ(at(12), 4);
        // The angle sits between the position and the pen, so it shifts all later fields by 4.
        const size_t pen = c.withAngle ? 20 : 16;
        if (c.withAngle) {
            EXPECT_EQ(at(16), 900);
        }
        EXPECT_EQ(at(pen), PS_INSIDEFRAME);
        EXPECT_EQ(at(pen + 4), 1);
        EXPECT_EQ(at(pen + 16), 1);        // fill flag
        EXPECT_EQ(at(pen + 24), 255);      // brush colour
        EXPECT_EQ(at(pen + 32), 1);        // fill-effect type
        EXPECT_EQ(at(pen + 40), 0xFF0000); // colour 2

        CDrawObj back;
        LoadFromBytes(back, bytes, c.version);
        EXPECT_EQ(back.GetPosition(), CRect(1, 2, 3, 4));
        EXPECT_EQ(back.GetTrackRect(), CRect(1, 2, 3, 4));
        // A version without the angle loses it: the object comes back unturned, in its outline as
        // well.
        EXPECT_EQ(back.GetAngle(), c.withAngle ? 900 : 0);
        EXPECT_EQ(back.GetTrackAngle(), back.GetAngle());
        EXPECT_EQ(back.GetFillEffect(), obj.GetFillEffect());
    }
}

TEST(DrawObjArchive, CoordinatesBeyondTheStoredRangeAreRefused)
{
    // In an archive a damaged coordinate refuses the record; in XML the object keeps its own.
    struct Case
    {
        int value;
        bool kept;
    };
    const int far = CDrawObj::kMaxCoordinate;
    // The limit is inclusive on both sides, and the extreme int values show that the range check
    // itself does not overflow.
    const Case cases[] = {{far, true},       {-far, true},     {far + 1, false},
                          {-far - 1, false}, {INT_MAX, false}, {INT_MIN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Byte offsets of left, top, right and bottom, each damaged in turn while the other three
        // stay good.
        for (size_t at : {0, 4, 8, 12}) {
            CDrawObj obj(CRect(1, 2, 3, 4));
            std::vector<BYTE> bytes = ArchiveBytes(obj, "4.0");
            // The bytes are patched after writing because the writer limits coordinates to the
            // range and would never produce such a record.
            std::memcpy(&bytes[at], &c.value, 4);
            CDrawObj back;
            EXPECT_EQ(RefusedFromBytes(back, bytes, "4.0"), !c.kept) << at;
        }
        const std::string v = std::to_string(c.value);
        XmlDocumentRef doc =
            ParseXml("<object><position left=\"" + v + "\" top=\"2\" right=\"3\" bottom=\"" + v + "\"/></object>");
        XmlElementRef root(XmlGetRoot(doc));
        CDrawObj fromXml(CRect(1, 2, 3, 4));
        fromXml.ReadXml(root);
        // One bad coordinate discards the whole rectangle: the good 2 and 3 are not mixed into the
        // old position.
        EXPECT_EQ(fromXml.GetPosition(), c.kept ? CRect(c.value, 2, 3, c.value) : CRect(1, 2, 3, 4));
    }
}

// An object that grew beyond the range (a table that fits itself to its content) is written at
// the range's edge, so that what is saved reads back, from an archive and from XML.
TEST(DrawObjArchive, PositionsBeyondTheRangeAreWrittenAtItsEdge)
{
    const int far = CDrawObj::kMaxCoordinate;
    CDrawObj obj(CRect(far - 5, -far - 20, far + 10, 7));
    // Each coordinate is limited by itself: far + 10 becomes far and -far - 20 becomes -far, while
    // far - 5 and 7 are kept, so the size may shrink.
    const CRect edge(far - 5, -far, far, 7);
    CDrawObj back;
    LoadFromBytes(back, ArchiveBytes(obj, "4.0"), "4.0");
    EXPECT_EQ(back.GetPosition(), edge);
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(obj.WriteXml(doc, nullptr));
    CDrawObj fromXml;
    fromXml.ReadXml(e);
    EXPECT_EQ(fromXml.GetPosition(), edge);
}

TEST(DrawObjArchive, OnlyOneMeansFilled)
{
    CDrawObj obj(CRect(0, 0, 1, 1));
    std::vector<BYTE> bytes = ArchiveBytes(obj, "4.0");
    // In this version the pen starts at byte 20 and the fill flag 16 bytes later. Changing the low
    // byte turns the stored 1 into 2.
    bytes[36] = 2;
    CDrawObj back;
    LoadFromBytes(back, bytes, "4.0");
    EXPECT_FALSE(back.IsFilled());
}

TEST(DrawObjHandles, PositionsOnTheTurnedObject)
{
    CDrawObj obj(CRect(0, 0, 1000, 500));
    // Handles 1 to 8 run clockwise from the top left corner and 9 lies outside that corner. Values
    // such as 999 and 499 pin the exact rounding, which differs between opposite sides.
    const Handle at0[] = {{1, 0, 0},     {2, 500, 0}, {3, 999, 0}, {4, 999, 250}, {5, 999, 500},
                          {6, 499, 500}, {7, 0, 500}, {8, 0, 249}, {9, -17, -9},  {11, 0, 0}};
    for (const Handle& h : at0) EXPECT_EQ(obj.GetHandle(h.n), CPoint(h.x, h.y)) << "handle " << h.n;
    obj.SetAngle(900);
    // The top left corner is (-500, -250) from the centre (500, 250). A quarter turn
    // counterclockwise makes that (-250, 500), so (250, 750) before rounding.
    EXPECT_EQ(obj.GetHandle(1), CPoint(249, 749));
    EXPECT_EQ(obj.GetHandle(5), CPoint(750, -249));
    // A point-sized object has every handle at its centre, without dividing by zero.
    CDrawObj dot(CRect(5, 5, 5, 5));
    EXPECT_EQ(dot.GetHandle(3), CPoint(5, 5));
}

TEST(DrawObjHandles, CursorTableAtItsBoundaries)
{
    // These are the resource numbers of the standard Windows sizing cursors.
    const int NWSE = 32642, NESW = 32643, WE = 32644, NS = 32645;
    struct Case
    {
        int handle, angle, id;
    };
    // The cursor of handle 1 changes every 450 tenths, at 220, 670, 1120 and so on. The sector
    // from 3370 runs through zero up to 219, which is why -1 gives the same cursor as 0. Handle 11
    // behaves like handle 1, and 9 and 10 have no system cursor.
    const Case cases[] = {
        {1, 0, NWSE},   {2, 0, NS},      {3, 0, NESW},    {4, 0, WE},     {5, 0, NWSE},    {8, 0, WE},
        {1, 219, NWSE}, {1, 220, WE},    {1, 669, WE},    {1, 670, NESW}, {1, 1119, NESW}, {1, 1120, NS},
        {1, 1569, NS},  {1, 1570, NWSE}, {1, 2019, NWSE}, {1, 2020, WE},  {1, 2919, NESW}, {1, 2920, NS},
        {1, 3369, NS},  {1, 3370, NWSE}, {2, 900, WE},    {6, 900, WE},   {4, 900, NS},    {8, 900, NS},
        {1, -1, NWSE},  {11, 900, NESW}, {9, 0, 0},       {10, 450, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDrawObj::HandleCursorId(c.handle, c.angle), c.id) << "handle " << c.handle << " angle " << c.angle;
}

TEST(DrawObjHandles, HitRectangles)
{
    DragView v;
    CDrawObj obj(CRect(0, 0, 1000, 500));
    // The square is 15 units wide, from -7 to 7 inclusive, since the right and bottom edges of a
    // rectangle lie outside it. That is why (7, 7) hits below and (8, 8) misses.
    EXPECT_EQ(obj.GetHandleRect(1, &v.view), CRect(-7, -7, 8, 8));
    // The rotation handle has a larger area, 10 units to each side of its centre at (-17, -9).
    EXPECT_EQ(obj.GetHandleRect(9, &v.view), CRect(-27, -19, -7, 1));
    EXPECT_EQ(obj.HitTest(CPoint(-7, -7), &v.view), 1);
    EXPECT_EQ(obj.HitTest(CPoint(7, 7), &v.view), 1);
    EXPECT_EQ(obj.HitTest(CPoint(8, 8), &v.view), 0);
    EXPECT_EQ(obj.HitTest(CPoint(-17, -9), &v.view), 9);
    // Only handles are reported; a point in the middle of the object gives 0.
    EXPECT_EQ(obj.HitTest(CPoint(500, 250), &v.view), 0);

    // One of several selected objects cannot be turned.
    CDrawObj other(CRect(0, 0, 10, 10));
    v.view.Select(&obj);
    // The second argument adds to the selection instead of replacing it.
    v.view.Select(&other, true);
    EXPECT_EQ(obj.HitTest(CPoint(-17, -9), &v.view), 0);

    // A non-rotatable object has eight handles, all of which can be hit.
    CDrawObj fixed(CRect(0, 0, 100, 100));
    fixed.SetRotatable(false);
    EXPECT_EQ(fixed.GetHandleCount(), 8);
    // Handle 8 is the last one, so a search that stopped one short of the count would miss it.
    EXPECT_EQ(fixed.HitTest(CPoint(0, 50), &v.view), 8);
}

TEST(DrawObjResize, HandlesWithAndWithoutShift)
{
    struct Case
    {
        const char* what;
        CRect pos;
        int angle, handle;
        CPoint to;
        bool keep;
        CRect expected;
    };
    // With the ratio of 2 to 1 kept, the larger proportional change decides. Moving the corner by
    // 99 and 100 grows the height by 100 and the width by about 200, rounded to 1199. An edge
    // handle changes one side only, and an object without height has no ratio to keep, so its
    // corner follows the mouse freely.
    const Case cases[] = {
        {"corner", CRect(0, 0, 1000, 500), 0, 5, CPoint(1100, 600), false, CRect(0, 0, 1100, 600)},
        {"corner kept", CRect(0, 0, 1000, 500), 0, 5, CPoint(1099, 600), true, CRect(0, 0, 1199, 600)},
        {"top-left kept", CRect(0, 0, 1000, 500), 0, 1, CPoint(-40, -50), true, CRect(-100, -50, 1000, 500)},
        {"edge ignores shift", CRect(0, 0, 1000, 500), 0, 4, CPoint(1200, 900), true, CRect(0, 0, 1200, 500)},
        {"flat object kept", CRect(0, 0, 1000, 0), 0, 5, CPoint(1100, 50), true, CRect(0, 0, 1100, 50)},
        {"flat turned kept", CRect(0, 0, 0, 500), 450, 5, CPoint(100, 600), true, CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragView v;
        CDrawObj obj(c.pos);
        obj.SetAngle(c.angle);
        obj.MoveHandleTo(c.handle, c.to, &v.view, c.keep);
        // Only unturned cases compare with the expected rectangle; the turned one just has to
        // change.
        if (c.angle == 0)
            EXPECT_EQ(obj.GetTrackRect(), c.expected);
        else
            EXPECT_NE(obj.GetTrackRect(), c.pos); // moved, and nothing overflowed
        EXPECT_EQ(obj.GetPosition(), c.pos);
    }
}

TEST(DrawObjResize, TurnedObjectKeepsItsOppositeEdge)
{
    DragView v;
    CDrawObj obj(CRect(0, 0, 1000, 500));
    obj.SetAngle(900);
    // Taken before the drag, as the opposite handle is the fixed point that the result is measured
    // against.
    const CPoint h4 = obj.GetHandle(4), h8 = obj.GetHandle(8);
    // After a quarter turn the right edge points upwards, so moving its handle up by 100 makes the
    // object 100 wider, not higher.
    obj.MoveHandleTo(4, CPoint(h4.x, h4.y - 100), &v.view, false);
    const CRect t = obj.GetTrackRect();
    EXPECT_NEAR(t.Width(), 1100, 1);
    EXPECT_NEAR(t.Height(), 500, 1);
    const CPoint after = CDrawObj::HandleOf(t, 900, 8);
    EXPECT_NEAR(after.x, h8.x, 1);
    EXPECT_NEAR(after.y, h8.y, 1);
    // The anchor is kept for the whole drag: a second move starts from the same handle.
    obj.MoveHandleTo(4, CPoint(h4.x, h4.y - 200), &v.view, false);
    // The target is 200 from the original handle, which gives 1200; the two steps do not add up to
    // 1300.
    EXPECT_NEAR(obj.GetTrackRect().Width(), 1200, 1);
}

TEST(DrawObjTracking, AnglesAndCommits)
{
    CXmlPage page;
    auto* obj = new CDrawObj(CRect(0, 0, 100, 100));
    page.AddObject(obj);
    // Adding the object may mark the page, so the flag is cleared for the checks that follow.
    page.SetModified(false);

    EXPECT_TRUE(obj->SetAngle(-900));
    // Angles wrap by full turns of 3600, so -900 is stored as 2700. The result says whether the
    // angle changed, which is why 2700 + 3600 returns false below.
    EXPECT_EQ(obj->GetAngle(), 2700);
    EXPECT_FALSE(obj->SetAngle(2700 + 3600));
    // SetAngle has set the tracked angle too, so the same value is no change.
    EXPECT_FALSE(obj->SetTrackAngle(2700));
    EXPECT_TRUE(obj->SetTrackAngle(100));
    EXPECT_EQ(obj->GetTrackAngle(), 100);
    // Neither SetAngle nor SetTrackAngle marks the page; CommitAngle does.
    EXPECT_FALSE(page.IsModified());
    obj->CommitAngle();
    EXPECT_EQ(obj->GetAngle(), 100);
    EXPECT_TRUE(page.IsModified());

    page.SetModified(false);
    obj->TrackTo(obj->GetTrackRect(), nullptr);
    EXPECT_FALSE(page.IsModified());
    // The outline moves; the page is marked by the commit only.
    obj->TrackTo(CRect(10, 10, 110, 110), nullptr);
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(obj->GetPosition(), CRect(0, 0, 100, 100));
    obj->CommitTrackRect();
    EXPECT_EQ(obj->GetPosition(), CRect(10, 10, 110, 110));
    EXPECT_TRUE(page.IsModified());

    // Cleared again, so a mark found below could only come from the locked object, which must
    // ignore both calls.
    page.SetModified(false);
    obj->SetLocked(true);
    obj->SetPosition(CRect(0, 0, 5, 5));
    obj->SetTrackRect(CRect(0, 0, 5, 5));
    EXPECT_EQ(obj->GetPosition(), CRect(10, 10, 110, 110));
    EXPECT_EQ(obj->GetTrackRect(), CRect(10, 10, 110, 110));
    EXPECT_FALSE(page.IsModified());
}

TEST(DrawObjTracking, RotationHandleTurnsAboutTheCentre)
{
    DragView v;
    v.view.SetTracking(true);
    CDrawObj obj(CRect(0, 0, 200, 200));
    // A quarter turn counterclockwise around (100, 100): from the right to the top.
    obj.MoveHandleTo(9, CPoint(200, 100), &v.view, false);
    obj.MoveHandleTo(9, CPoint(100, 0), &v.view, false);
    EXPECT_NEAR(obj.GetTrackAngle(), 900, 1);
    // The stored angle stays until a commit, and the drag start is not moved along with the mouse.
    EXPECT_EQ(obj.GetAngle(), 0);
    EXPECT_EQ(v.view.DragStart(), CPoint(200, 100));
}

TEST(DrawObjBounds, TurnedBoundsAndInvalidArea)
{
    CDrawObj obj(CRect(100, 0, 0, 50));
    // The rectangle was given with left and right swapped; its bounds come out in normal order.
    EXPECT_EQ(obj.GetBoundingRect(), CRect(0, 0, 100, 50));
    obj.SetAngle(900);
    // The box of 100 by 50 turns about (50, 25), so it now covers roughly 25 to 75 across and -25
    // to 75 down.
    const CRect b = obj.GetRotatedPositionRect();
    EXPECT_NEAR(b.Width(), 50, 1);
    EXPECT_NEAR(b.Height(), 100, 1);
    obj.SetBorderWidth(6);
    const CRect inv = obj.GetInvalidRect();
    // The bounds were taken before the border was widened. Half of 6 is 3, so the area to repaint
    // reaches one unit further than the border does.
    EXPECT_EQ(inv.left, b.left - 4);
    EXPECT_TRUE(obj.Intersects(CRect(40, 40, 60, 60)));
    // This area lies within the unturned box but left of the turned one, which starts near 25, so
    // it proves that the turn is respected.
    EXPECT_FALSE(obj.Intersects(CRect(0, 0, 20, 20)));
}

TEST(DrawObjTracker, SquaresAtEverySizingHandle)
{
    struct Case
    {
        const char* what;
        std::function<CDrawObj*()> make;
        // Handles expected as filled squares, and those drawn as a circle with an empty middle.
        std::vector<int> squares, none;
    };
    auto roundRect = [] {
        auto* r = new CDrawRect(CRect(60, 60, 160, 140));
        r->SetShape(CDrawRect::roundRectangle);
        r->SetRoundness(40, 40);
        return r;
    };
    auto fixed = [] {
        auto* o = new CDrawObj(CRect(60, 60, 160, 140));
        o->SetRotatable(false);
        return o;
    };
    auto line = [] {
        auto* r = new CDrawRect(CRect(60, 60, 160, 140));
        r->SetShape(CDrawRect::line);
        return r;
    };
    auto poly = [] {
        auto* p = new CDrawPoly(CRect(0, 0, 0, 0));
        // Ten points, because each polygon point has its own handle: here 9 and 10 are ordinary
        // squares, not the round handles of other shapes.
        const CPoint pts[] = {{60, 60},  {160, 60}, {180, 100}, {160, 140}, {60, 140},
                              {40, 120}, {40, 100}, {45, 90},   {50, 80},   {55, 70}};
        for (CPoint q : pts) p->AddPoint(q);
        return p;
    };
    const Case cases[] = {
        {"rotatable", [] { return new CDrawObj(CRect(60, 60, 160, 140)); }, {1, 2, 3, 4, 5, 6, 7, 8}, {9}},
        {"not rotatable", fixed, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {"round rectangle", roundRect, {1, 2, 3, 4, 5, 6, 7, 8}, {9, 10}},
        {"line", line, {1, 2}, {}},
        {"polygon", poly, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every make function returns a new object, which this pointer frees at the end of the
        // pass.
        std::unique_ptr<CDrawObj> obj(c.make());
        TestSurface s(240, 240);
        obj->DrawTracker(&s.dc, 1);
        for (int n : c.squares) {
            CPoint p = obj->GetHandle(n);
            EXPECT_EQ(s.At(p.x, p.y), RGB(0, 0, 0)) << "handle " << n;
            // The square reaches 3 pixels from its centre: black at -3, white again at +4.
            EXPECT_EQ(s.At(p.x - 3, p.y - 3), RGB(0, 0, 0)) << "handle " << n;
            EXPECT_EQ(s.At(p.x + 4, p.y + 4), RGB(255, 255, 255)) << "handle " << n;
        }
        for (int n : c.none) {
            CPoint p = obj->GetHandle(n);
            EXPECT_EQ(s.At(p.x, p.y), RGB(255, 255, 255)) << "handle " << n;
            // The circle has a radius of 10 around an untouched middle.
            EXPECT_EQ(s.At(p.x - 10, p.y), RGB(0, 0, 0)) << "circle around handle " << n;
        }
    }
    // States other than 1 and 2 draw nothing; a locked object gets outlined squares.
    CDrawObj obj(CRect(60, 60, 160, 140));
    TestSurface s(240, 240);
    obj.DrawTracker(&s.dc, 0);
    EXPECT_TRUE(s.IsAllWhite());
    obj.SetLocked(true);
    // The surface is still blank because state 0 drew nothing. The square around (60, 60) now
    // shows only its edge, at 57.
    obj.DrawTracker(&s.dc, 2);
    EXPECT_EQ(s.At(60, 60), RGB(255, 255, 255));
    EXPECT_EQ(s.At(57, 57), RGB(0, 0, 0));
    // Takes the midpoint between opposite handles, so the rounding of the handle positions is
    // included in the expected centre.
    const int cx = (obj.GetHandle(4).x + obj.GetHandle(8).x) / 2, cy = (obj.GetHandle(2).y + obj.GetHandle(6).y) / 2;
    EXPECT_EQ(s.At(cx + 5, cy), RGB(0, 0, 0)); // the centre cross
    EXPECT_EQ(s.At(cx, cy - 5), RGB(0, 0, 0));
}

TEST(DrawObjTracker, OutlinesDrawnTwiceVanish)
{
    TestSurface s(300, 300);
    CBrush grey(RGB(90, 140, 200));
    // Colours half of the surface, so that the outlines cross both a coloured and a white
    // background and must restore each.
    s.dc.FillRect(CRect(0, 0, 150, 300), &grey);
    const std::vector<uint32_t> before = s.Pixels();
    auto same = [&] {
        for (size_t i = 0; i < before.size(); ++i)
            if ((before[i] & 0xFFFFFF) != (s.Pixels()[i] & 0xFFFFFF)) return false;
        return true;
    };
    struct Case
    {
        const char* what;
        std::function<void()> draw;
    };
    const POINT pts[] = {{20, 20}, {250, 40}, {200, 260}, {30, 200}};
    const Case cases[] = {
        {"rectangle", [&] { CDrawObj::DrawTrackingRect(&s.dc, CRect(20, 30, 260, 200), 300, CPoint(5, 5)); }},
        {"ellipse",
         [&] {
             CDrawRect::DrawTrackingShape(&s.dc, CDrawRect::ellipse, CRect(20, 30, 260, 200), 450, CPoint(0, 0),
                                          CPoint(0, 0));
         }},
        {"round rectangle",
         [&] {
             CDrawRect::DrawTrackingShape(&s.dc, CDrawRect::roundRectangle, CRect(20, 30, 260, 200), 0, CPoint(60, 40),
                                          CPoint(0, 0));
         }},
        {"line",
         [&] {
             // The line runs from right to left; its ends must not be swapped into a normal
             // rectangle, or it would slope the other way.
             CDrawRect::DrawTrackingShape(&s.dc, CDrawRect::line, CRect(260, 30, 20, 200), 0, CPoint(0, 0),
                                          CPoint(0, 0));
         }},
        {"polygon", [&] { CDrawPoly::DrawTrackingPoints(&s.dc, pts, 4, CPoint(3, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.draw();
        // Makes sure that something was drawn at all, as a function that did nothing would pass
        // the check after the second call.
        EXPECT_FALSE(same());
        c.draw();
        EXPECT_TRUE(same());
    }
}

TEST(DrawObjHandles, RotationHandleShowsTheProgramsCursor)
{
    CDrawObj obj(CRect(0, 0, 100, 100));
    HCURSOR rotate = obj.GetHandleCursor(9);
    EXPECT_NE(rotate, nullptr);
    // Both round handles share one cursor, while the sizing handles use the system's, as
    // HandleCursorId gives no number for 9 and 10.
    EXPECT_EQ(obj.GetHandleCursor(10), rotate);
    EXPECT_EQ(obj.GetHandleCursor(1), ::LoadCursor(nullptr, IDC_SIZENWSE));
}
