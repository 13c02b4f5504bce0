// The page's state, its object list, its shared gradients, its queries and its four drawings, on a
// project whose category is 200 x 100 page units.
#include "drawing/DrawTestSupport.h"

#include "drawing/DrawBackground.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "drawing/FillEffect.h"
#include "project/Category.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/BCFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class PageTest : public ::testing::Test
{
protected:
    // Declared in the order of use, since the project keeps the category's address and the page
    // the project's. Destruction runs the other way round, so the page goes first.
    CCategory category;
    CXmlProject project;
    CXmlPage page{&project};

    void SetUp() override
    {
        category.SetSize(CSize(200, 100));
        project.SetCategory(&category);
    }

    // A filled rectangle without border; its left edge tells it apart in the list.
    static CDrawRect* Box(int left, int top, int right, int bottom, COLORREF color = kBlue)
    {
        // Line and fill get the same colour, so an outline can't be told from the inside and pixel
        // checks near the edge stay simple. The caller owns the box until a page takes it.
        auto* r = new CDrawRect(CRect(left, top, right, bottom));
        r->SetFillColor(color);
        r->SetLineColor(color);
        return r;
    }

    // Gives the list order as a plain vector, bottom object first, so a whole order can be
    // compared in one expectation.
    std::vector<int> Lefts()
    {
        std::vector<int> v;
        for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;)
            v.push_back(page.GetObjectList().GetNext(pos)->GetPosition().left);
        return v;
    }
};

} // namespace

// Checks a new page first, then runs one operation per row on a prepared page and looks only at
// the modified mark.
TEST_F(PageTest, StateAndModifiedMarks)
{
    EXPECT_EQ(page.GetColor(), kWhite);
    EXPECT_FALSE(page.IsModified());
    EXPECT_TRUE(page.IsEmpty());
    EXPECT_EQ(page.GetPageSize(), CSize(200, 100));
    page.SetColor(RGB(1, 2, 3));
    // A colour other than white is enough to make the page count as not empty, even with no object
    // on it.
    EXPECT_FALSE(page.IsEmpty());
    EXPECT_FALSE(page.IsModified());
    // Without a project there is no category to ask, and the size is reported as -1 by -1.
    EXPECT_EQ(CXmlPage().GetPageSize(), CSize(-1, -1));
    // A copy needs a project to take its object numbers from, so a null project gives no copy.
    EXPECT_EQ(page.Clone(nullptr), nullptr);
    // Creation by class name returns the base class, so the cast shows that the name is registered
    // for the right type.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CXmlPage"));
    EXPECT_NE(dynamic_cast<CXmlPage*>(made.get()), nullptr);

    struct Case
    {
        const char* what;
        std::function<void(CXmlPage&)> op;
        bool marks;
    };
    // The mark follows the call, not its success: removing an object that is not on the page
    // returns false and still marks, and so does setting a null background. Colour, swapping,
    // detaching and gradients leave the mark alone, so a caller who needs it there has to set it.
    const Case cases[] = {
        {"AddObject", [](CXmlPage& p) { p.AddObject(Box(1, 1, 5, 5)); }, true},
        {"InsertObjectBefore", [](CXmlPage& p) { p.InsertObjectBefore(Box(1, 1, 5, 5), 0); }, true},
        {"InsertObjectAfter", [](CXmlPage& p) { p.InsertObjectAfter(Box(1, 1, 5, 5), 0); }, true},
        {"RemoveObject of an object on another page",
         [](CXmlPage& p) {
             // It can live on the stack because the page refuses it and never becomes its owner.
             CDrawRect stranger;
             EXPECT_FALSE(p.RemoveObject(&stranger));
         },
         true},
        {"SetBackground", [](CXmlPage& p) { p.SetBackground(new CDrawBackground); }, true},
        {"SetBackground without one", [](CXmlPage& p) { p.SetBackground(nullptr); }, true},
        {"SetFrame", [](CXmlPage& p) { p.SetFrame(new CBCFrame); }, true},
        {"SetColor", [](CXmlPage& p) { p.SetColor(kRed); }, false},
        {"SwapObjects", [](CXmlPage& p) { p.SwapObjects(0, 1); }, false},
        {"DetachBackground", [](CXmlPage& p) { delete p.DetachBackground(); }, false},
        {"DetachFrame", [](CXmlPage& p) { delete p.DetachFrame(); }, false},
        {"SetObjectFillEffect",
         [](CXmlPage& p) { p.SetObjectFillEffect(p.GetObjectList().GetHead(), CFillEffectInfo(1, 0, kWhite)); }, false},
        {"drawing and hit tests",
         [](CXmlPage& p) {
             // All four drawings, the hit test and loading run in one row, because none of them
             // may count as a change.
             TestSurface s(200, 100);
             p.Draw(CRect(0, 0, 200, 100), &s.dc, false);
             p.DrawClipped(&s.dc, CRect(0, 0, 200, 100));
             p.DrawUserFields(CRect(0, 0, 200, 100), &s.dc);
             p.DrawScaled(&s.dc, CRect(10, 10, 110, 60));
             p.HitTest(CPoint(3, 3));
             p.LoadResources();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new page with two objects, so that index 1 exists for the swap, and with
        // a background and a frame that can be detached.
        CXmlPage p(&project);
        p.AddObject(Box(0, 0, 10, 10));
        p.AddObject(Box(20, 0, 30, 10));
        p.SetBackground(new CDrawBackground);
        p.SetFrame(new CBCFrame);
        // The preparation above has already marked the page, so without this reset the rows
        // expecting false would fail.
        p.SetModified(false);
        c.op(p);
        EXPECT_EQ(p.IsModified(), c.marks);
    }
}

TEST_F(PageTest, ObjectOrderNumbersAndHits)
{
    struct Case
    {
        const char* what;
        bool before;
        int index;
        std::vector<int> order; // lefts after inserting the object at 50
    };
    // An index outside the list is not an error. InsertObjectBefore then puts the object at the
    // front and InsertObjectAfter at the end, so with two objects index 2 gives 50, 0, 20 in the
    // first case and index 7 gives 0, 20, 50 in the second.
    const Case cases[] = {
        {"before the first", true, 0, {50, 0, 20}},    {"before the second", true, 1, {0, 50, 20}},
        {"before past the end", true, 2, {50, 0, 20}}, {"before a negative index", true, -1, {50, 0, 20}},
        {"after the first", false, 0, {0, 50, 20}},    {"after the last", false, 1, {0, 20, 50}},
        {"after past the end", false, 7, {0, 20, 50}}, {"after a negative index", false, -1, {0, 20, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The page is shared by all rows, so it is emptied before each one.
        page.DeleteAllObjects();
        page.AddObject(Box(0, 0, 10, 10));
        page.AddObject(Box(20, 0, 30, 10));
        CDrawObj* obj = Box(50, 0, 60, 10);
        if (c.before)
            page.InsertObjectBefore(obj, c.index);
        else
            page.InsertObjectAfter(obj, c.index);
        EXPECT_EQ(Lefts(), c.order);
        EXPECT_EQ(obj->GetPage(), &page);
    }
    // Numbers come from the project, one after the other, also for inserted objects.
    CXmlProject other;
    other.SetCategory(&category);
    CXmlPage numbered(&other);
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) {
        CDrawObj* obj = Box(i, 0, 10, 10);
        // The second box goes to the front of the list but still gets number 1: numbers follow the
        // order of the calls, not the position.
        i == 1 ? numbered.InsertObjectBefore(obj, 0) : numbered.AddObject(obj);
        ids.push_back(obj->GetObjectId());
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    // Getting 3 here shows that no number was skipped or used up unseen. The call itself takes
    // that number.
    EXPECT_EQ(other.NextObjectId(), 3);

    // Positions, swaps and hits over the objects at 0, 20 and 50; the one at 50 covers the one at 20.
    page.DeleteAllObjects();
    CDrawObj* a = Box(0, 0, 10, 10);
    CDrawObj* b = Box(20, 0, 60, 40);
    CDrawObj* c = Box(50, 0, 90, 40);
    for (CDrawObj* o : {a, b, c}) page.AddObject(o);
    CDrawRect stranger;
    EXPECT_EQ(page.IndexOfObject(c), 2);
    EXPECT_EQ(page.IndexOfObject(&stranger), -1);
    CDrawObjList some;
    some.AddTail(&stranger);
    EXPECT_EQ(page.HighestIndexOf(some), -1);
    some.AddTail(b);
    some.AddTail(a);
    // b is at index 1 and a at 0, so the answer is 1 whatever their order in the given list. The
    // stranger is passed over.
    EXPECT_EQ(page.HighestIndexOf(some), 1);
    // The point lies in b, which reaches from 20 to 60, and in c, from 50 to 90. The later object
    // in the list is painted on top and wins.
    EXPECT_EQ(page.HitTest(CPoint(55, 20)), c);
    EXPECT_EQ(page.HitTest(CPoint(25, 20)), b);
    EXPECT_EQ(page.HitTest(CPoint(150, 80)), nullptr);
    // An index below 0 or past the last object makes the swap do nothing, also when the other
    // index is valid. Swapping an object with itself changes nothing either.
    for (auto [i, j] : {std::pair{-1, 0}, {0, 3}, {3, 0}, {1, 1}}) {
        page.SwapObjects(i, j);
        EXPECT_EQ(Lefts(), (std::vector<int>{0, 20, 50})) << i << ", " << j;
    }
    page.SwapObjects(1, 2);
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 50, 20}));
    // The same point as before now finds b, because the swap moved it to the end of the list and
    // so to the top.
    EXPECT_EQ(page.HitTest(CPoint(55, 20)), b);
    EXPECT_TRUE(page.RemoveObject(b));
    EXPECT_EQ(b->GetPage(), &page) << "the caller owns it now, as it was";
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 50}));
    // RemoveObject does not delete, so the test has to. The page pointer that b still carries does
    // not mean the page owns it.
    delete b;
}

// Objects sharing a gradient share one record; an inserted object paints its gradient like an
// added one, and taking it off leaves the records of the others.
TEST_F(PageTest, SharedGradientRecords)
{
    // Two gradients that differ in kind and colours, so they can't be merged into one record.
    const CFillEffectInfo green(2, RGB(0, 255, 0), kWhite), red(1, kRed, RGB(0, 0, 0));
    auto gradientBox = [&](int left, const CFillEffectInfo& info) {
        CDrawRect* r = Box(left, 10, left + 40, 90);
        r->SetFillEffect(info);
        return r;
    };
    CDrawRect* a = gradientBox(0, green);
    CDrawRect* b = gradientBox(50, green);
    page.AddObject(a);
    page.AddObject(b);
    page.AddObject(Box(150, 10, 190, 90));
    // The third box has a plain fill and adds no record; the two green ones share the single one.
    ASSERT_EQ(page.GetFillEffectCount(), 1);
    EXPECT_EQ(page.FindFillEffect(green)->GetRefCount(), 2);

    CDrawRect* inserted = gradientBox(100, red);
    page.InsertObjectBefore(inserted, 0);
    ASSERT_EQ(page.GetFillEffectCount(), 2);
    // Holds the same box put on by AddObject. It serves as the model for how the inserted one has
    // to look.
    CXmlPage reference(&project);
    reference.AddObject(gradientBox(100, red));
    TestSurface s(200, 100), t(200, 100);
    page.DrawClipped(&s.dc, CRect(0, 0, 200, 100));
    reference.DrawClipped(&t.dc, CRect(0, 0, 200, 100));
    // Column 120 is the middle of the inserted box, which reaches from 100 to 140, and no other
    // object touches it. The rows go from 10 to 87 in steps of 7.
    for (int y = 10; y < 90; y += 7) EXPECT_EQ(s.At(120, y), t.At(120, y)) << y;
    // The two points lie near opposite corners of the box. Had both pages lost the gradient, the
    // comparison above would still pass, but these two would be equal.
    EXPECT_NE(s.At(102, 12), s.At(138, 88)) << "a gradient, not a plain fill";

    page.RemoveObject(inserted);
    delete inserted;
    // The inserted box was the only user of the red gradient, so its record goes with it, while
    // the green one stays.
    ASSERT_EQ(page.GetFillEffectCount(), 1);
    page.RemoveObject(a);
    delete a;
    ASSERT_NE(page.FindFillEffect(green), nullptr);
    // One of the two users is gone. The record must remain, because b still paints with it.
    EXPECT_EQ(page.FindFillEffect(green)->GetRefCount(), 1);
    page.RemoveObject(b);
    delete b;
    // The record disappears with its last user, so the page keeps no gradients that nothing refers
    // to.
    EXPECT_EQ(page.GetFillEffectCount(), 0);
}

TEST_F(PageTest, QueriesOverTheObjects)
{
    CUserDataStore store;
    store.Load();
    auto* user = new CUser;
    user->SetFieldValue(0, "Mustermann");
    user->SetFieldValue(1, "Erika");
    project.SetUser(user);

    auto* text = new CDrawText(CRect(0, 0, 100, 30));
    text->SetText("Hallo");
    auto* round = new CDrawRoundText(CRect(0, 40, 100, 90));
    round->SetText("Rund");
    // Placed with a box of only 5 by 5, far too small for its text, so that the refresh further
    // down has a visible effect.
    auto* field = new CDrawUserData(CRect(0, 0, 5, 5), 1);
    CDrawObjList members;
    // The pointer is kept because the group takes the member over and the test still wants to look
    // at it.
    auto* member = new CDrawUserData(CRect(0, 0, 5, 5), 1);
    members.AddTail(member);
    auto* group = new CDrawGroup(members);
    EXPECT_FALSE(page.HasGroup());
    for (CDrawObj* o : std::initializer_list<CDrawObj*>{text, round, field, group}) page.AddObject(o);
    EXPECT_TRUE(page.HasGroup());
    EXPECT_FALSE(page.HasCounter());

    CStringList search, found;
    search.AddTail("Rund");
    EXPECT_TRUE(page.ContainsText(search));
    EXPECT_TRUE(page.CollectTexts(found));
    // Text and round text count, but neither user field does: their content comes from the user
    // and is not text of the page.
    EXPECT_EQ(found.GetCount(), 2);
    CStringList from, to;
    // Entries of both lists belong together by position, so "Hallo" becomes "Servus" and "Rund"
    // becomes "Kreis".
    from.AddTail("Hallo");
    from.AddTail("Rund");
    to.AddTail("Servus");
    to.AddTail("Kreis");
    EXPECT_TRUE(page.ReplaceText(from, to));
    EXPECT_EQ(text->GetText(), "Servus");
    EXPECT_EQ(round->GetText(), "Kreis");
    // Both words are already replaced, so nothing matches and the result is false.
    EXPECT_FALSE(page.ReplaceText(from, to));

    // Only the field on the page itself: the group's member keeps its id and its place.
    CArray<int, int> oldIds, newIds;
    oldIds.Add(1);
    newIds.Add(0);
    EXPECT_TRUE(page.ReplaceUserFieldId(oldIds, newIds));
    EXPECT_EQ(field->GetFieldId(), 0);
    EXPECT_EQ(member->GetFieldId(), 1);
    // The member in the group still has id 1, so false shows that the search does not go into
    // groups.
    EXPECT_FALSE(page.ReplaceUserFieldId(oldIds, newIds));
    page.RefreshUserDataObjects();
    // The refresh fits the field's box to its current text, so the width grows beyond the 5 units
    // it was created with.
    EXPECT_EQ(field->GetPosition(), field->CalcTextRect());
    EXPECT_GT(field->GetPosition().Width(), 5);
    EXPECT_EQ(member->GetPosition(), CRect(0, 0, 5, 5));
}

// Which objects a drawing paints, where the fitted page lands, and the user fields' own pass.
TEST_F(PageTest, WhatTheDrawingsPaint)
{
    CUserDataStore store;
    store.Load();
    auto* user = new CUser;
    // Wide letters, so the field leaves enough ink for the pixel counts below.
    user->SetFieldValue(0, "MMMMMMMM");
    project.SetUser(user);

    // A horizontal line and a flat polygon both have empty bounds: only the line is a shape.
    auto* line = new CDrawRect(CRect(10, 20, 190, 20));
    line->SetShape(CDrawRect::line);
    line->SetLineColor(kRed);
    line->SetBorderWidth(3);
    auto* flat = new CDrawPoly(CRect(0, 0, 0, 0));
    flat->AddPoint(CPoint(10, 40));
    flat->AddPoint(CPoint(190, 40));
    flat->SetLineColor(kRed);
    flat->SetBorderWidth(3);
    // Must come after the points, as the bounds are taken from them. With both points at y 40 the
    // height comes out as 0.
    flat->RecalcBounds();
    page.AddObject(line);
    page.AddObject(flat);
    page.AddObject(Box(0, 50, 100, 100));
    auto* field = new CDrawUserData(CRect(110, 55, 195, 95), 0);
    field->SetFillColor(kRed);
    page.AddObject(field);
    page.SetColor(RGB(255, 255, 0));

    // Pixels of another colour than the ground.
    auto inkIn = [](const TestSurface& s, CRect r, COLORREF ground) {
        // Right and bottom are exclusive, as usual for a CRect, and each differing pixel adds one.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += s.At(x, y) != ground;
        return n;
    };
    const COLORREF yellow = RGB(255, 255, 0);
    {
        TestSurface s(200, 100);
        page.DrawClipped(&s.dc, CRect(0, 0, 200, 100));
        // The strip is 160 wide and the pen 3 thick, so a full line gives about 480 pixels; 300
        // leaves room for the rasteriser.
        EXPECT_GT(inkIn(s, CRect(20, 18, 180, 23), yellow), 300) << "the line";
        EXPECT_EQ(inkIn(s, CRect(20, 30, 180, 48), yellow), 0) << "the flat polygon";
        EXPECT_EQ(s.At(150, 10), yellow);
        EXPECT_GT(inkIn(s, CRect(110, 55, 195, 95), yellow), 20) << "the user field";
    }
    {
        // Fitted into twice the size, user fields left out.
        TestSurface s(400, 200);
        // The page is 200 x 100, so everything is drawn at twice its size: the blue box from (0,
        // 50) to (100, 100) lands between (0, 100) and (200, 200).
        page.Draw(CRect(0, 0, 400, 200), &s.dc, true);
        EXPECT_EQ(s.At(100, 150), kBlue);
        // Ten pixels right of the blue box's scaled edge at 200, so the box must not have grown
        // too wide.
        EXPECT_EQ(s.At(210, 150), yellow);
        EXPECT_EQ(s.At(300, 10), yellow);
        // The field's box from (110, 55) to (195, 95), doubled. It holds only ground because the
        // last argument of Draw is true.
        EXPECT_EQ(inkIn(s, CRect(220, 110, 390, 190), yellow), 0);
        EXPECT_GT(inkIn(s, CRect(40, 36, 360, 46), yellow), 600) << "the line at twice the size";
        // Fitting the page needs another mapping; the device context must come back in the default
        // mode for whoever draws next.
        EXPECT_EQ(::GetMapMode(s.dc.m_hDC), MM_TEXT);
    }
    {
        // The fields alone, the group's field too.
        CDrawObjList members;
        // Lies over the blue box, so ink found there without any blue can only come from the
        // group's field.
        members.AddTail(new CDrawUserData(CRect(10, 55, 95, 95), 0));
        static_cast<CDrawUserData*>(members.GetHead())->SetFillColor(kRed);
        page.AddObject(new CDrawGroup(members));
        TestSurface s(200, 100);
        page.DrawUserFields(CRect(0, 0, 200, 100), &s.dc);
        // Neither the box nor the yellow page colour may appear: this pass paints on top of what
        // is already there and must not cover it.
        EXPECT_EQ(s.CountOf(kBlue), 0);
        EXPECT_EQ(s.CountOf(yellow), 0);
        // The line at y 20 would show in this upper half.
        EXPECT_EQ(inkIn(s, CRect(0, 0, 200, 50), kWhite), 0);
        EXPECT_GT(inkIn(s, CRect(110, 55, 195, 95), kWhite), 20);
        EXPECT_GT(inkIn(s, CRect(10, 55, 95, 95), kWhite), 20);
    }
    // A page of no project draws nothing in any of the four ways.
    const std::function<void(CXmlPage&, CDC*)> drawings[] = {
        [](CXmlPage& p, CDC* dc) { p.Draw(CRect(0, 0, 200, 100), dc, false); },
        [](CXmlPage& p, CDC* dc) { p.DrawClipped(dc, CRect(0, 0, 200, 100)); },
        [](CXmlPage& p, CDC* dc) { p.DrawUserFields(CRect(0, 0, 200, 100), dc); },
        [](CXmlPage& p, CDC* dc) { p.DrawScaled(dc, CRect(0, 0, 200, 100)); },
    };
    for (const auto& draw : drawings) {
        CXmlPage orphan;
        orphan.SetColor(kRed);
        // The box covers the whole surface and the page colour is red, so anything painted at all
        // would leave a pixel that is not white.
        orphan.AddObject(Box(0, 0, 200, 100));
        TestSurface s(200, 100);
        draw(orphan, &s.dc);
        EXPECT_TRUE(s.IsAllWhite());
    }
}

// Printing and pictures draw the page at the destination: the same pixels wherever it lies,
// locked objects like the others, and no position or mark changed.
TEST_F(PageTest, DrawScaledPlacesEveryObjectAtTheDestination)
{
    CUserDataStore store;
    store.Load();
    auto* user = new CUser;
    user->SetFieldValue(0, "Mustermann");
    project.SetUser(user);
    page.AddObject(Box(10, 10, 60, 40));
    CDrawRect* locked = Box(70, 10, 120, 40, kRed);
    locked->SetLocked(true);
    page.AddObject(locked);
    auto* text = new CDrawText(CRect(10, 50, 190, 90));
    text->SetText("Gruß");
    text->SetAngle(150);
    page.AddObject(text);
    auto* poly = new CDrawPoly(CRect(0, 0, 0, 0));
    for (CPoint p : {CPoint(130, 10), CPoint(190, 40), CPoint(140, 45)}) poly->AddPoint(p);
    // The polygon starts with an empty rectangle and would be skipped in drawing if its bounds
    // were not taken from the points.
    poly->RecalcBounds();
    page.AddObject(poly);
    page.AddObject(new CDrawUserData(CRect(120, 60, 200, 100), 0));
    std::vector<CRect> before;
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;)
        before.push_back(page.GetObjectList().GetNext(pos)->GetPosition());
    // Adding the objects has marked the page, and the check at the end is about the drawing only.
    page.SetModified(false);

    TestSurface home(400, 200), away(500, 300);
    // Both destinations are 400 x 200, twice the page, but this one starts at (70, 50). The larger
    // surface leaves a margin that has to stay white.
    page.DrawScaled(&away.dc, CRect(70, 50, 470, 250));
    page.DrawScaled(&home.dc, CRect(0, 0, 400, 200));
    // Compares each pixel of the first picture with the one 70 further right and 50 further down
    // in the other.
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) differing += home.At(x, y) != away.At(x + 70, y + 50);
    // The rasteriser may set a wide pen's last corner pixel by the device position.
    EXPECT_LE(differing, 4);
    // The regions follow from scale and offset. The text's left edge is 10 * 2 + 70 = 90 and its
    // top 50 * 2 + 50 = 150; the field starts at 120 * 2 + 70 = 310 and 60 * 2 + 50 = 170.
    int textInk = 0, fieldInk = 0;
    for (int y = 150; y < 230; ++y)
        for (int x = 90; x < 300; ++x) textInk += away.At(x, y) != kWhite;
    for (int y = 170; y < 250; ++y)
        for (int x = 310; x < 470; ++x) fieldInk += away.At(x, y) != kWhite;
    // Two equally blank pictures would pass the comparison above, so text and field must each have
    // left ink.
    EXPECT_GT(textInk, 50);
    EXPECT_GT(fieldInk, 50);
    // Undoing offset and scale gives the page point (95, 25), which is inside the locked box from
    // 70 to 120.
    EXPECT_EQ(away.At(70 + 190, 50 + 50), kRed) << "the locked box";
    EXPECT_EQ(away.At(70 + 60, 50 + 50), kBlue);
    EXPECT_EQ(away.At(60, 50), kWhite) << "nothing outside the destination";
    std::vector<CRect> after;
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;)
        after.push_back(page.GetObjectList().GetNext(pos)->GetPosition());
    // Drawing at another place must not leave the objects moved, since the same objects are edited
    // and saved afterwards.
    EXPECT_EQ(after, before);
    EXPECT_FALSE(page.IsModified());
    POINT org;
    ::GetWindowOrgEx(away.dc.m_hDC, &org);
    // The window origin is back at zero, so later drawing on this device context is not shifted.
    EXPECT_EQ(CPoint(org), CPoint(0, 0));

    // A category without size draws nothing, and divides by nothing.
    category.SetSize(CSize(0, 100));
    TestSurface none(100, 100);
    page.DrawScaled(&none.dc, CRect(0, 0, 100, 100));
    page.Draw(CRect(0, 0, 100, 100), &none.dc, false);
    EXPECT_TRUE(none.IsAllWhite());
}
