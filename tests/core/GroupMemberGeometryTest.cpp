#include "core/GroupMemberGeometry.h"

#include "core/RotationGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct Box
{
    double left, top, right, bottom;
};

// The axis-parallel box of a rectangle turned by angle, from its four corners.
Box turnedBounds(const CDoubleRect& rect, double angle)
{
    Box b{1e300, 1e300, -1e300, -1e300};
    for (int handle : {1, 3, 5, 7}) {
        CDoublePoint p;
        RotatedHandlePoint(p, handle, static_cast<int>(angle), rect);
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

bool finite(const CDoubleRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// The result must be finite, its angle within one turn, and its turned bounds must fill the box.
void expectFillsBox(const CDoubleRect& oldRect, double angle, RECT box, double tolerance)
{
    CDoubleRect out;
    double outAngle = -1;
    ComputeRotatedMemberRect(oldRect, angle, box, out, outAngle);
    SCOPED_TRACE("angle " + std::to_string(angle) + " box " + std::to_string(box.left) + "," + std::to_string(box.top) +
                 "," + std::to_string(box.right) + "," + std::to_string(box.bottom));
    ASSERT_TRUE(finite(out));
    ASSERT_TRUE(std::isfinite(outAngle));
    EXPECT_GE(outAngle, 0);
    EXPECT_LT(outAngle, 3600);
    const Box b = turnedBounds(out, outAngle);
    EXPECT_NEAR(b.left, std::min(box.left, box.right), tolerance);
    EXPECT_NEAR(b.right, std::max(box.left, box.right), tolerance);
    EXPECT_NEAR(b.top, std::min(box.top, box.bottom), tolerance);
    EXPECT_NEAR(b.bottom, std::max(box.top, box.bottom), tolerance);
}

RECT doubled(const RECT& r) { return RECT{r.left * 2, r.top * 2, r.right * 2, r.bottom * 2}; }

} // namespace

TEST(RotatedHandlePoint, HandlesOfTurnedAndMirroredRectangles)
{
    const struct
    {
        CDoubleRect rect;
        int angle;
        int handle;
        double x, y;
    } cases[] = {
        {{0, 0, 200, 100}, 0, 1, 0, 0},
        {{0, 0, 200, 100}, 0, 2, 100, 0},
        {{0, 0, 200, 100}, 0, 3, 200, 0},
        {{0, 0, 200, 100}, 0, 4, 200, 50},
        {{0, 0, 200, 100}, 0, 5, 200, 100},
        {{0, 0, 200, 100}, 0, 6, 100, 100},
        {{0, 0, 200, 100}, 0, 7, 0, 100},
        {{0, 0, 200, 100}, 0, 8, 0, 50},
        {{0, 0, 200, 100}, 0, 9, -17.89, -9.02}, // 20 beyond corner 1
        {{0, 0, 200, 100}, 900, 1, 50, 150},     // top-left turns down to the bottom-left
        {{0, 0, 200, 100}, 900, 3, 50, -50},
        {{0, 0, 200, 100}, 2700, 1, 150, -50},
        {{200, 0, 0, 100}, 0, 1, 200, 0}, // mirrored: handle 1 sits on its own left edge
        {{200, 0, 0, 100}, 0, 5, 0, 100},
        {{30, 40, 30, 40}, 450, 1, 30, 40},       // a point: every handle is the point
        {{30, 40, 30, 40}, 450, 9, 15.86, 54.14}, // the rotation handle still stands off
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        CDoublePoint p(-1, -1);
        RotatedHandlePoint(p, c.handle, c.angle, c.rect);
        // Corner angles are whole tenths, so corners sit up to a tenth of a degree off.
        EXPECT_NEAR(p.x, c.x, 0.2) << "case " << i;
        EXPECT_NEAR(p.y, c.y, 0.2) << "case " << i;
    }
}

TEST(RotatedHandlePoint, UnknownHandleLeavesPointAlone)
{
    for (int handle : {0, 10, -1}) {
        CDoublePoint p(7, 8);
        RotatedHandlePoint(p, handle, 300, CDoubleRect(0, 0, 200, 100));
        EXPECT_EQ(p.x, 7);
        EXPECT_EQ(p.y, 8);
    }
}

TEST(ComputeRotatedMemberRect, QuarterTurnsTakeTheBoxAndKeepMirrors)
{
    const RECT box{10, 20, 210, 120}; // 200 wide, 100 high, centre (110, 70)
    const struct
    {
        CDoubleRect old;
        double angle;
        CDoubleRect out;
    } cases[] = {
        {{0, 0, 50, 30}, 0, {10, 20, 210, 120}},     {{50, 0, 0, 30}, 0, {210, 20, 10, 120}}, // mirrored left to right
        {{0, 30, 50, 0}, 0, {10, 120, 210, 20}},                                              // mirrored top to bottom
        {{0, 0, 50, 30}, 900, {60, -30, 160, 170}}, // 100 wide, 200 high around the centre
        {{0, 0, 50, 30}, 2700, {60, -30, 160, 170}}, {{50, 30, 0, 0}, 900, {160, 170, 60, -30}},
        {{0, 0, 50, 30}, 1800, {10, 20, 210, 120}},  {{50, 0, 0, 30}, 1800, {210, 20, 10, 120}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        CDoubleRect out;
        double angle = -1;
        ComputeRotatedMemberRect(c.old, c.angle, box, out, angle);
        EXPECT_EQ(angle, c.angle) << "case " << i;
        EXPECT_DOUBLE_EQ(out.left, c.out.left) << "case " << i;
        EXPECT_DOUBLE_EQ(out.top, c.out.top) << "case " << i;
        EXPECT_DOUBLE_EQ(out.right, c.out.right) << "case " << i;
        EXPECT_DOUBLE_EQ(out.bottom, c.out.bottom) << "case " << i;
    }
}

TEST(ComputeRotatedMemberRect, DoubledBoxDoublesTheMemberAndKeepsItsTurn)
{
    const CDoubleRect member(0, 0, 200, 100);
    for (double a : {300.0, 1200.0, 2000.0, 3300.0, 450.0, 1.0, 3599.0}) {
        const RECT box = doubled(RotatedBoundingRect(RECT{0, 0, 200, 100}, static_cast<int>(a)));
        CDoubleRect out;
        double angle = -1;
        ComputeRotatedMemberRect(member, a, box, out, angle);
        SCOPED_TRACE(a);
        EXPECT_NEAR(angle, a, 2.0);
        EXPECT_NEAR(std::fabs(out.Width()), 401, 1.0);
        EXPECT_NEAR(std::fabs(out.Height()), 201, 1.0);
        expectFillsBox(member, a, box, 1.0);
    }
}

TEST(ComputeRotatedMemberRect, AngleStaysInItsHalfTurn)
{
    // 2000 and its counterpart 200 look alike; the member must keep the turn it had.
    const RECT box = doubled(RotatedBoundingRect(RECT{0, 0, 200, 100}, 2000));
    CDoubleRect out;
    double angle = -1;
    ComputeRotatedMemberRect(CDoubleRect(0, 0, 200, 100), 2000, box, out, angle);
    EXPECT_GE(angle, 1800);
    EXPECT_LT(angle, 2700);
}

TEST(ComputeRotatedMemberRect, BoxDraggedPastItsOppositeSideMirrorsTheMember)
{
    const CDoubleRect member(0, 0, 200, 100);
    for (int angle : {300, 1200, 2000, 3300}) {
        const RECT box = doubled(RotatedBoundingRect(RECT{0, 0, 200, 100}, angle));
        const RECT flippedX{box.right, box.top, box.left, box.bottom};
        const RECT flippedY{box.left, box.bottom, box.right, box.top};
        const RECT flippedBoth{box.right, box.bottom, box.left, box.top};
        for (const RECT& b : {flippedX, flippedY, flippedBoth}) expectFillsBox(member, angle, b, 1.0);

        // One reversed side mirrors the member once; both reversed is a half turn, no mirror.
        CDoubleRect out;
        double outAngle;
        ComputeRotatedMemberRect(member, angle, flippedX, out, outAngle);
        EXPECT_LT(out.Width() * out.Height(), 0) << angle;
        ComputeRotatedMemberRect(member, angle, flippedBoth, out, outAngle);
        EXPECT_GT(out.Width() * out.Height(), 0) << angle;
    }
}

TEST(ComputeRotatedMemberRect, RoundingBelowZeroDiscriminantGivesFiniteFit)
{
    // Nearly square boxes where rounding drives the discriminant just below zero, for the
    // wide-box case with the touch point right of the middle and left of it.
    const struct
    {
        CDoubleRect old;
        double angle;
        RECT box;
    } cases[] = {
        {{0, 0, 141, 100}, 353, {0, 0, 100, 100}},
        {{0, 0, 133, 100}, 1431, {0, 0, 100, 100}},
        {{0, 0, 101, 100}, 1347, {0, 0, 100, 100}},
    };
    for (const auto& c : cases) expectFillsBox(c.old, c.angle, c.box, 1.0);
}

TEST(ComputeRotatedMemberRect, BoxWithoutWidthOrHeightStaysFinite)
{
    const CDoubleRect member(0, 0, 200, 100);
    for (const RECT& box : {RECT{50, 0, 50, 100}, RECT{0, 40, 200, 40}, RECT{5, 5, 5, 5}}) {
        CDoubleRect out;
        double angle = -1;
        ComputeRotatedMemberRect(member, 300, box, out, angle);
        EXPECT_TRUE(finite(out));
        EXPECT_EQ(angle, 300);
    }
    // A member shrunk to a point still gets a finite place.
    CDoubleRect out;
    double angle = -1;
    ComputeRotatedMemberRect(CDoubleRect(10, 10, 10, 10), 300, RECT{0, 0, 100, 50}, out, angle);
    EXPECT_TRUE(finite(out));
    EXPECT_TRUE(std::isfinite(angle));
}
