// The arithmetic behind the selection commands: edges, centring, aspect ratio, mirrored typed
// positions and the stacking places, as tables of the cases that matter.
#include "editor/AlignGeometry.h"

#include <gtest/gtest.h>

namespace {

// Prints the edges as they are, without normalizing, so a mirrored rectangle keeps left greater
// than right and can be told apart in the expected strings.
std::string Str(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

} // namespace

// The shift is measured between the turned bounds and the reference, then applied to the unturned
// position. Left: 1000 - 50 = 950, so 100 becomes 1050. Right: 1200 - 350 = 850, so 300 becomes
// 1150. The size stays the same.
TEST(AlignGeometry, EdgesMoveThePositionByTheDistanceOfTheTurnedBounds)
{
    // A position whose turned bounds stick out 50 units on each side of it.
    const CRect position(100, 100, 300, 200), bounds(50, 50, 350, 250), reference(1000, 400, 1200, 900);
    struct
    {
        AlignEdge edge;
        const char* expected;
    } cases[] = {
        {AlignEdge::left, "1050,100,1250,200"},
        {AlignEdge::right, "950,100,1150,200"},
        {AlignEdge::top, "100,450,300,550"},
        {AlignEdge::bottom, "100,750,300,850"},
    };
    for (const auto& c : cases) EXPECT_EQ(Str(AlignedToEdge(position, bounds, reference, c.edge)), c.expected);
    // The reference object itself keeps its place.
    EXPECT_EQ(Str(AlignedToEdge(reference, reference, reference, AlignEdge::left)), Str(reference));
}

TEST(AlignGeometry, CentringUsesTheUnturnedPositionAndWholeHalves)
{
    // Odd sizes are halved downwards: 2101 gives 1050 and 1485 gives 742.
    EXPECT_EQ(PageCentre(CSize(2101, 1485)), CPoint(1050, 742));
    struct
    {
        CRect position;
        bool horz, vert;
        const char* expected;
    } cases[] = {
        {CRect(100, 50, 501, 150), true, false, "850,50,1251,150"}, // centre 300 goes to 1050
        {CRect(100, 50, 501, 150), false, true, "100,692,501,792"},
        {CRect(100, 50, 501, 150), true, true, "850,692,1251,792"},
        {CRect(501, 150, 100, 50), true, false, "1251,150,850,50"}, // mirrored stays mirrored
    };
    // The centre of 100 and 501 is 300, rounded down, so the shift is 750 and the edges land on
    // 850 and 1251. Both edges get the same shift, which preserves the width and any mirroring.
    // Vertically the centre 100 goes to 742, a shift of 642.
    for (const auto& c : cases)
        EXPECT_EQ(Str(CentredOn(c.position, CPoint(1050, 742), c.horz, c.vert)), c.expected) << Str(c.position);
}

TEST(AlignGeometry, KeepingTheAspectRatioNeedsAPictureOfPositiveSize)
{
    struct
    {
        int w, h;
        // True keeps the width and computes the height; false keeps the height: 100 * 400 / 300
        // gives 133, rounded down. The top left corner stays put either way.
        bool keepWidth;
        bool done;
        const char* expected;
    } cases[] = {
        {400, 300, true, true, "0,50,300,275"}, // 300 wide, photo 400 x 300: 225 high
        {400, 300, false, true, "0,50,133,150"},
        {100, 100, true, true, "0,50,300,350"},
        {-1, -1, true, false, ""}, // not loaded
        {400, 0, true, false, ""},
        {0, 300, false, false, ""},
    };
    CRect mirrored;
    // The width here is -300. The new height is computed from its amount, so the bottom becomes 50
    // + 225 = 275 and left and right stay swapped.
    ASSERT_TRUE(KeptAspect(CRect(300, 50, 0, 150), 400, 300, true, mirrored));
    EXPECT_EQ(Str(mirrored), "300,50,0,275");
    for (const auto& c : cases) {
        CRect out(-7, -7, -7, -7);
        EXPECT_EQ(KeptAspect(CRect(0, 50, 300, 150), c.w, c.h, c.keepWidth, out), c.done) << c.w << "x" << c.h;
        // After a refusal the test does not look at the output rectangle, just at the return
        // value.
        if (c.done) {
            EXPECT_EQ(Str(out), c.expected) << c.w << "x" << c.h;
        }
    }
}

TEST(AlignGeometry, TypedPositionKeepsTheMirroring)
{
    struct
    {
        CRect current;
        const char* expected;
    } cases[] = {
        {CRect(10, 20, 30, 40), "100,50,400,250"},
        {CRect(30, 20, 10, 40), "400,50,100,250"}, // mirrored horizontally stays so
        {CRect(10, 40, 30, 20), "100,250,400,50"},
        {CRect(30, 40, 10, 20), "400,250,100,50"},
    };
    // Left 100 and width 300 give the edges 100 and 400, top 50 and height 200 give 50 and 250.
    // The current rectangle contributes its orientation alone; none of its coordinates reach the
    // result.
    for (const auto& c : cases) EXPECT_EQ(Str(TypedPosition(100, 50, 300, 200, c.current)), c.expected);
}

TEST(AlignGeometry, StackingTargetsStopAtTheEnds)
{
    struct
    {
        StackMove move;
        // Index 0 is the back and count - 1 the front. The result is the new index, or -1 when
        // there is nothing to do: the object is already at that end, it is the only one, or the
        // index lies outside 0 to count - 1.
        int index, count, expected;
    } cases[] = {
        {StackMove::backOne, 2, 5, 1},     {StackMove::forwardOne, 2, 5, 3}, {StackMove::toBack, 2, 5, 0},
        {StackMove::toFront, 1, 5, 4},     {StackMove::backOne, 0, 5, -1},   {StackMove::toBack, 0, 5, -1},
        {StackMove::forwardOne, 4, 5, -1}, {StackMove::toFront, 4, 5, -1},   {StackMove::toFront, 0, 1, -1},
        {StackMove::backOne, 0, 1, -1},    {StackMove::toFront, -1, 5, -1},  {StackMove::toBack, 5, 5, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StackingTarget(c.move, c.index, c.count), c.expected) << int(c.move) << " " << c.index;
}
