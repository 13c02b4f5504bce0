// Groups: building, bounds, copies, archives and the transformations of their members.
#include "DrawTestSupport.h"

#include "core/Dib.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "project/XmlPage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns a raw pointer that must be handed to a list or a group; the tests never delete these
// rectangles themselves. Angles are in tenths of a degree, so 900 is a quarter turn.
CDrawRect* rect(CRect r, int angle = 0, int shape = CDrawRect::rectangle)
{
    auto* o = new CDrawRect(r);
    o->SetShape(shape);
    o->SetAngle(angle);
    return o;
}

// The list holds only pointers and dies here, so the group built from it has to keep the members.
// The order of the arguments is the index that member() takes.
std::unique_ptr<CDrawGroup> groupOf(std::initializer_list<CDrawObj*> members)
{
    CDrawObjList list;
    for (CDrawObj* m : members) list.AddTail(m);
    return std::make_unique<CDrawGroup>(list);
}

// The index counts from zero and must be below the member count, because the position found is
// used without a check.
CDrawObj* member(CDrawGroup& g, int i) { return g.GetObjects().GetAt(g.GetObjects().FindIndex(i)); }

// Archive bytes of a chain of groups nested depth deep around one rectangle.
std::vector<BYTE> nestedGroupBytes(int depth)
{
    CDrawGroup* inner = new CDrawGroup(CRect(0, 0, 10, 10));
    inner->GetObjects().AddTail(rect(CRect(0, 0, 10, 10)));
    // Starts at 1 because the innermost group already counts as one level: depth 3 wraps twice and
    // gives three groups around the rectangle.
    for (int i = 1; i < depth; ++i) {
        auto* outer = new CDrawGroup(CRect(0, 0, 10, 10));
        outer->GetObjects().AddTail(inner);
        inner = outer;
    }
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // WriteObject stores the class along with the data, which lets readObject create the right
        // type without being told it.
        ar.WriteObject(inner);
        // Closing flushes the archive's buffer into the file; the length taken below would
        // otherwise miss bytes.
        ar.Close();
    }
    // Only the outermost group is deleted by hand, since every inner group and the rectangle
    // belong to the one around them.
    delete inner;
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    // Writing left the file position at the end, so a read without this rewind would return
    // nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// The memory file works directly on the vector's buffer, so the by-value parameter has to live as
// long as the file and the archive. The flag tells a refused archive from a null object. The
// caller owns the result.
CObject* readObject(std::vector<BYTE> bytes, bool& threw)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    threw = false;
    try {
        // The class argument makes the archive throw when the stored object is not a CDrawObj.
        CObject* o = ar.ReadObject(RUNTIME_CLASS(CDrawObj));
        ar.Close();
        return o;
    } catch (CException* e) {
        // MFC exceptions are thrown as pointers and must be released by whoever catches them.
        e->Delete();
        threw = true;
        // Abort closes the archive without throwing again, which Close could do after a failed
        // read.
        ar.Abort();
        return nullptr;
    }
}

} // namespace

TEST(DrawGroup, BuiltFromObjects)
{
    auto g = groupOf({rect(CRect(0, 0, 10, 10)), rect(CRect(20, 5, 30, 40))});
    // The box is the union of both members: the right edge 30 and the bottom 40 come from the
    // second, the left and top from the first.
    EXPECT_EQ(g->GetPosition(), CRect(0, 0, 30, 40));
    EXPECT_EQ(g->GetTrackRect(), CRect(0, 0, 30, 40));
    EXPECT_EQ(g->GetLogBrush().lbColor, 0xC0C0C0u);
    EXPECT_EQ(g->GetBorderWidth(), 1);
    EXPECT_EQ(g->GetMinWidth(), 10);
    // The right edge itself counts as a hit: an area starting at 30 touches the group, one
    // starting at 31 does not.
    EXPECT_FALSE(g->Intersects(CRect(31, 0, 40, 10)));
    EXPECT_TRUE(g->Intersects(CRect(30, 0, 40, 10)));

    // With no members to ask, each getter has to fall back to a fixed value, such as 20 for the
    // minimum sizes, and must not look for a first member.
    CDrawGroup empty;
    EXPECT_EQ(empty.GetRotatedPositionRect(), CRect(0, 0, 0, 0));
    EXPECT_EQ(empty.GetBorderWidth(), 0);
    EXPECT_EQ(empty.GetMinWidth(), 20);
    EXPECT_EQ(empty.GetMinHeight(), 20);
    EXPECT_TRUE(empty.LoadResources());
    LOGFONT lf = empty.GetFirstMemberFont();
    EXPECT_EQ(lf.lfHeight, 0);
    EXPECT_EQ(lf.lfFaceName[0], 0);

    // Turned members count with their turned bounds.
    auto turned = groupOf({rect(CRect(40, 20, 60, 80), 900)});
    EXPECT_NEAR(turned->GetPosition().Width(), 60, 1);
    EXPECT_NEAR(turned->GetPosition().Height(), 20, 1);
}

TEST(DrawGroup, DeepCloneAndPage)
{
    auto inner = new CDrawGroup(CRect(0, 0, 5, 5));
    inner->GetObjects().AddTail(rect(CRect(0, 0, 5, 5)));
    auto g = groupOf({rect(CRect(0, 0, 10, 10)), inner});
    std::unique_ptr<CDrawObj> clone(g->Clone());
    // The original goes away before the copy is examined, so a clone that shared member pointers
    // would now be reading freed objects.
    g.reset();
    auto* c = dynamic_cast<CDrawGroup*>(clone.get());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->GetObjects().GetCount(), 2);
    auto* cInner = dynamic_cast<CDrawGroup*>(member(*c, 1));
    ASSERT_NE(cInner, nullptr);
    EXPECT_EQ(member(*cInner, 0)->GetPosition(), CRect(0, 0, 5, 5));

    CXmlPage page;
    c->SetPage(&page);
    // The page is set on the outer group only; finding it on a member two levels down shows that
    // it is passed on through nested groups.
    EXPECT_EQ(member(*cInner, 0)->GetPage(), &page);
}

TEST(DrawGroup, ArchiveKeepsMembersAndRefusesStrangers)
{
    auto poly = new CDrawPoly(CRect(0, 0, 0, 0));
    poly->AddPoint(CPoint(1, 1));
    poly->AddPoint(CPoint(50, 9));
    auto inner = new CDrawGroup(CRect(0, 0, 5, 5));
    auto g = groupOf({rect(CRect(0, 0, 10, 10), 0, CDrawRect::ellipse), poly, inner});
    // Writing and reading use the same version string, because the record layout depends on it.
    std::vector<BYTE> bytes = ArchiveBytes(*g, "4.0");
    CDrawGroup back;
    LoadFromBytes(back, bytes, "4.0");
    ASSERT_EQ(back.GetObjects().GetCount(), 3);
    EXPECT_TRUE(dynamic_cast<CDrawRect*>(member(back, 0))->IsEllipse());
    EXPECT_EQ(dynamic_cast<CDrawPoly*>(member(back, 1))->GetPointCount(), 2);
    EXPECT_NE(dynamic_cast<CDrawGroup*>(member(back, 2)), nullptr);
    EXPECT_EQ(member(back, 0)->GetPage(), nullptr);

    // A member of another serial class is not created.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CDrawGroup shell(CRect(0, 0, 1, 1));
        // Builds a group record by hand in the order it is read back: the class, the base fields,
        // the member count, then the members.
        ar.WriteClass(RUNTIME_CLASS(CDrawGroup));
        // The qualified call bypasses the virtual one, so only the base part is written and the
        // count and member can be supplied below.
        shell.CDrawObj::Serialize(ar);
        ar.WriteCount(1);
        CDib dib;
        ar.WriteObject(&dib);
        ar.Close();
    }
    std::vector<BYTE> stranger(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(stranger.data(), UINT(stranger.size()));
    bool threw = false;
    std::unique_ptr<CObject> none(readObject(stranger, threw));
    EXPECT_TRUE(threw);

    // Nesting within the limit is read, deeper nesting is refused without a crash.
    std::unique_ptr<CObject> ok(readObject(nestedGroupBytes(CDrawGroup::kMaxNesting), threw));
    EXPECT_FALSE(threw);
    EXPECT_NE(ok, nullptr);
    std::unique_ptr<CObject> deep(readObject(nestedGroupBytes(1000), threw));
    EXPECT_TRUE(threw);
}

TEST(DrawGroupTransform, MembersFollowTheRectangle)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<CRect, int>> members; // position, angle
        CRect to;
        int probe; // member checked
        CRect expected;
        int expectedAngle;
    };
    // The first member spans the whole box, so the mapping can be read off directly. Doubling the
    // width turns 10 to 30 into 20 to 60, and flipping maps x to 100 - x, leaving left 90 greater
    // than right 70. The turned member covers 20 to 80 across; doubled to 40 to 160, its unturned
    // height becomes 120 around (100, 50), so it runs from -10 to 110.
    const Case cases[] = {
        {"pure move", {{CRect(0, 0, 11, 11), 0}, {CRect(2, 2, 5, 5), 0}}, CRect(1, 0, 12, 11), 1, CRect(3, 2, 6, 5), 0},
        {"doubled width",
         {{CRect(0, 0, 100, 100), 0}, {CRect(10, 10, 30, 30), 0}},
         CRect(0, 0, 200, 100),
         1,
         CRect(20, 10, 60, 30),
         0},
        {"flipped",
         {{CRect(0, 0, 100, 100), 0}, {CRect(10, 10, 30, 30), 0}},
         CRect(100, 0, 0, 100),
         1,
         CRect(90, 10, 70, 30),
         0},
        {"quarter-turned member",
         {{CRect(0, 0, 100, 100), 0}, {CRect(40, 20, 60, 80), 900}},
         CRect(0, 0, 200, 100),
         1,
         CRect(90, -10, 110, 110),
         900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawObjList list;
        for (auto& [r, a] : c.members) list.AddTail(rect(r, a));
        CDrawGroup g(list);
        g.SetTrackRect(c.to);
        CDrawObj* m = member(g, c.probe);
        const CRect t = m->GetTrackRect();
        EXPECT_NEAR(t.left, c.expected.left, 1);
        EXPECT_NEAR(t.top, c.expected.top, 1);
        EXPECT_NEAR(t.right, c.expected.right, 1);
        EXPECT_NEAR(t.bottom, c.expected.bottom, 1);
        EXPECT_EQ(m->GetTrackAngle(), c.expectedAngle);
        // Tracking moves only the outline; the stored position stays as it was until the commit
        // below.
        EXPECT_EQ(m->GetPosition(), c.members[size_t(c.probe)].first);
        EXPECT_EQ(g.GetTrackRect(), c.to);
        // Repeated steps of one drag start from the committed positions.
        g.SetTrackRect(c.to);
        // Scaling from the previous outline instead would double the width again and put the
        // second member at 40 to 120.
        EXPECT_EQ(m->GetTrackRect(), t);
        g.CommitTrackRect();
        EXPECT_EQ(g.GetPosition(), c.to);
        EXPECT_EQ(m->GetPosition(), t);
        EXPECT_EQ(m->GetAngle(), c.expectedAngle);
    }
}

TEST(DrawGroupTransform, ClampingAndZeroExtent)
{
    auto g = groupOf({rect(CRect(0, 0, 100, 100)), rect(CRect(10, 10, 30, 30))});
    // Pushes the member past the box worked out when the group was built. Plain doubling would now
    // carry its right edge to 260 and its bottom to 130, so the limits below hold only if the
    // result is clamped.
    member(*g, 1)->SetPosition(CRect(90, 90, 130, 130));
    g->SetTrackRect(CRect(0, 0, 200, 100));
    const CRect t = member(*g, 1)->GetTrackRect();
    EXPECT_LE(t.right, 200);
    EXPECT_LE(t.bottom, 100);

    // Members on one horizontal line: no extent to divide by; they keep their offsets.
    auto flat =
        groupOf({rect(CRect(0, 50, 100, 50), 0, CDrawRect::line), rect(CRect(20, 50, 60, 50), 0, CDrawRect::line)});
    ASSERT_EQ(flat->GetPosition().Height(), 0);
    flat->SetTrackRect(CRect(0, 0, 200, 100));
    // Across, 20 and 60 double to 40 and 120. Down, the offset from the old top is 0, so the line
    // lands on the new top.
    EXPECT_EQ(member(*flat, 1)->GetTrackRect(), CRect(40, 0, 120, 0));
    flat->SetPosition(CRect(0, 10, 50, 60));
    // The earlier drag was never committed, so this maps from the original positions: 20 and 60
    // halve to 10 and 30, and the line sits on the new top at 10.
    EXPECT_EQ(member(*flat, 1)->GetPosition(), CRect(10, 10, 30, 10));
    EXPECT_TRUE(flat->ResizeContent(CRect(0, 0, 10, 300)));
}

TEST(DrawGroupTransform, IntegerMappingAndLockedMembers)
{
    auto g = groupOf({rect(CRect(0, 0, 100, 100)), rect(CRect(10, 10, 30, 30)), rect(CRect(50, 50, 60, 60))});
    member(*g, 2)->SetLocked(true);
    g->SetPosition(CRect(0, 0, 50, 200));
    // The width halves and the height doubles: 10 and 30 become 5 and 15 across, 20 and 60 down.
    // Setting the position also brings the outline along, with no commit.
    EXPECT_EQ(member(*g, 1)->GetPosition(), CRect(5, 20, 15, 60));
    EXPECT_EQ(member(*g, 1)->GetTrackRect(), CRect(5, 20, 15, 60));
    // The locked member stays where it is, while the group still takes the full new rectangle.
    EXPECT_EQ(member(*g, 2)->GetPosition(), CRect(50, 50, 60, 60));
    EXPECT_EQ(g->GetPosition(), CRect(0, 0, 50, 200));
    // A locked rectangle shape follows a drag all the same.
    g->SetTrackRect(CRect(0, 0, 100, 200));
    EXPECT_NE(member(*g, 2)->GetTrackRect(), CRect(50, 50, 60, 60));
}

TEST(DrawGroupTransform, SizeCheck)
{
    struct Case
    {
        CRect track;
        int shape;
        bool valid;
    };
    // Both sides need at least 20, measured by size and not by sign, so the reversed width of -25
    // passes. Lines are exempt, as one of their sides may well be 0.
    const Case cases[] = {
        {CRect(0, 0, 20, 20), CDrawRect::rectangle, true}, {CRect(0, 0, 19, 40), CDrawRect::rectangle, false},
        {CRect(0, 0, 40, 19), CDrawRect::ellipse, false},  {CRect(25, 0, 0, 30), CDrawRect::rectangle, true},
        {CRect(0, 10, 100, 10), CDrawRect::line, true},    {CRect(0, 0, 5, 5), CDrawRect::roundRectangle, false},
    };
    for (const Case& c : cases) {
        // The large first member always passes, which leaves the verdict to the second.
        auto g = groupOf({rect(CRect(0, 0, 100, 100)), rect(c.track, 0, c.shape)});
        EXPECT_EQ(g->IsTrackSizeValid(), c.valid) << c.track.Width() << "x" << c.track.Height();
    }
    auto inner = new CDrawGroup(CRect(0, 0, 1, 1));
    inner->GetObjects().AddTail(rect(CRect(0, 0, 19, 19)));
    auto outer = groupOf({inner});
    EXPECT_FALSE(outer->IsTrackSizeValid());
    EXPECT_TRUE(CDrawGroup().IsTrackSizeValid());
}

TEST(DrawGroupTransform, CopyTrackStateFromADraggedCopy)
{
    auto rr = rect(CRect(10, 10, 30, 30), 0, CDrawRect::roundRectangle);
    rr->SetRoundness(8, 8);
    auto inner = new CDrawGroup(CRect(0, 0, 100, 100));
    inner->GetObjects().AddTail(rect(CRect(50, 50, 100, 100)));
    auto g = groupOf({rect(CRect(0, 0, 100, 100)), rr, inner});
    std::unique_ptr<CDrawGroup> copy(static_cast<CDrawGroup*>(g->Clone()));
    copy->SetTrackRect(CRect(0, 0, 200, 200));
    auto* copyRR = static_cast<CDrawRect*>(member(*copy, 1));
    // Given by hand on the copy, so that a roundness of 16 in the original can only have come from
    // the copying.
    copyRR->SetRoundness(16, 16);
    g->CopyTrackStateFrom(copy.get());
    EXPECT_EQ(g->GetTrackRect(), CRect(0, 0, 200, 200));
    EXPECT_EQ(member(*g, 1)->GetTrackRect(), copyRR->GetTrackRect());
    // The roundness itself has changed already, before CommitMemberRoundness is called.
    EXPECT_EQ(rr->GetRoundness(), CPoint(16, 16));
    auto* gInner = static_cast<CDrawGroup*>(member(*g, 2));
    auto* cInner = static_cast<CDrawGroup*>(member(*copy, 2));
    EXPECT_EQ(member(*gInner, 0)->GetTrackRect(), member(*cInner, 0)->GetTrackRect());

    g->CommitMemberRoundness();
    EXPECT_EQ(rr->GetRoundness(), rr->GetTrackRoundness());

    // Another shape is ignored.
    auto other = groupOf({rect(CRect(0, 0, 1, 1))});
    const CRect before = g->GetTrackRect();
    g->CopyTrackStateFrom(other.get());
    g->CopyTrackStateFrom(nullptr);
    EXPECT_EQ(g->GetTrackRect(), before);
}

TEST(DrawGroup, PathDrawingReachesTheShapes)
{
    auto g = groupOf({rect(CRect(100, 100, 200, 200))});
    static_cast<CDrawRect*>(member(*g, 0))->SetFillColor(RGB(255, 0, 0));
    TestSurface s(1000, 1000);
    const CRect dest(0, 0, 1000, 1000);
    g->DrawAsPath(&s.dc, &dest, 1.0, 1.0, 1);
    // The path comes out mirrored across the destination: x becomes 1000 - x, so the shape at 100
    // to 200 is found at 800 to 900, while y is unchanged.
    EXPECT_EQ(s.At(850, 150), RGB(255, 0, 0));
    EXPECT_EQ(s.At(150, 150), RGB(255, 255, 255));
}
