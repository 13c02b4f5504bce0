/*
 * Checks the integer geometry used for turning shapes: angle normalisation, bounding boxes, point
 * rotation, Bezier outlines and the angle of a mouse drag. Angles are tenths of a degree and count
 * counterclockwise on a screen whose y axis points down. Most expected values sit where truncation
 * and rounding differ, so a change of one unit there is a change of behaviour.
 */
#include "core/RotationGeometry.h"

#include <gtest/gtest.h>

namespace {

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string show(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

} // namespace

// Negative angles need care because the C++ remainder keeps the sign: -1 % 3600 is -1, while 3599
// is wanted. Likewise -7201 plus three turns is 3599.
TEST(RotationGeometry, NormalizeAngleKeepsTenthsInOneTurn)
{
    const struct
    {
        int in, out;
    } cases[] = {
        {0, 0}, {3599, 3599}, {3600, 0}, {7250, 50}, {-1, 3599}, {-900, 2700}, {-3600, 0}, {-7201, 3599},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeAngle(c.in), c.out) << c.in;
}

TEST(RotationGeometry, BoundingRectOfTurnedRectangle)
{
    // The 200 x 100 rectangle has its centre at (200, 150). A quarter turn swaps its sides, giving
    // x 150 to 250 and y 50 to 250, and -900 and 4500 give the same box. At 45 degrees the half
    // extent is (100 + 50) * 0.7071 = 106 both ways, so x runs from 94 to 306 and y from 44 to
    // 256.
    const struct
    {
        RECT in;
        int angle;
        RECT out;
    } cases[] = {
        {{100, 100, 300, 200}, 900, {150, 50, 250, 250}},
        {{100, 100, 300, 200}, -900, {150, 50, 250, 250}},
        {{100, 100, 300, 200}, 4500, {150, 50, 250, 250}},
        {{100, 100, 300, 200}, 1800, {100, 100, 300, 200}},
        {{100, 100, 300, 200}, 450, {94, 44, 306, 256}},
        {{100, 100, 300, 200}, 3600, {100, 100, 300, 200}},
        {{100, 100, 300, 200}, -7200, {100, 100, 300, 200}},
        // The negative half size is truncated toward zero.
        {{0, 0, 200, 100}, 900, {50, -49, 150, 151}},
        // No height: the corner angle is a quarter turn and the rule still holds.
        {{100, 100, 300, 100}, 900, {200, 0, 200, 200}},
        // A point has no corner angle: it stays where it is.
        {{40, 30, 40, 30}, 450, {40, 30, 40, 30}},
    };
    for (const auto& c : cases) {
        const RECT r = RotatedBoundingRect(c.in, c.angle);
        EXPECT_TRUE(sameRect(r, c.out)) << show(c.in) << " by " << c.angle << " gave " << show(r);
    }
}

TEST(RotationGeometry, RotatePointsTurnsCounterclockwiseOnScreenAndTruncates)
{
    POINT pts[] = {{10, 0}, {100, 50}};
    // A quarter turn takes (10, 0) to (0, -10), which is upwards on the screen. The points are
    // replaced in place.
    RotatePoints(900.0, POINT{0, 0}, pts, 2);
    EXPECT_EQ(pts[0].x, 0);
    EXPECT_EQ(pts[0].y, -10);
    EXPECT_EQ(pts[1].x, 50);
    EXPECT_EQ(pts[1].y, -99); // just above -100 before truncation

    // About another centre; the negative result truncates toward zero.
    POINT about[] = {{150, 40}};
    // The point is 100 to the right of the centre. At 45 degrees both offsets become 70.71, so x
    // is 50 + 70.71 and y is 40 - 70.71.
    RotatePoints(450.0, POINT{50, 40}, about, 1);
    EXPECT_EQ(about[0].x, 120); // 120.71
    EXPECT_EQ(about[0].y, -30); // -30.71
}

TEST(RotationGeometry, EllipseOutline)
{
    // Four cubic curves share their end points, so 4 * 3 + 1 = 13 points are needed and the last
    // repeats the first. Control points lie 27 across or 13 down from the middle of a side, as in
    // 50 - 27 = 23 and 25 - 13 = 12.
    POINT p[13];
    EllipseToBezier(RECT{0, 0, 100, 50}, p);
    const POINT expected[13] = {{0, 25},   {0, 12},  {23, 0},  {50, 0},  {77, 0}, {100, 12}, {100, 25},
                                {100, 38}, {77, 50}, {50, 50}, {23, 50}, {0, 38}, {0, 25}};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(p[i].x, expected[i].x) << i;
        EXPECT_EQ(p[i].y, expected[i].y) << i;
    }
}

TEST(RotationGeometry, RoundRectOutlineNormalisesAndRoundsOnlyWhereMeant)
{
    RECT r{100, 50, 0, 0}; // reversed both ways
    // Four sides and four corners make eight curves, 8 * 3 + 1 = 25 points. A straight side uses
    // its midpoint for both control points.
    POINT p[25];
    // The rectangle is put in order in place. For corners of 10 x 6, the left quarter point 2.5
    // truncates to 2, while 1.5 at the top rounds to 2 and 97.5 at the right to 98.
    RoundRectToBezier(r, p, 10, 6);
    EXPECT_TRUE(sameRect(r, RECT{0, 0, 100, 50})) << show(r);
    // Quarter and half corner sizes: l + w/4 and l + w/2 truncate, the others round.
    const POINT expected[25] = {
        {0, 47},  {0, 25},  {0, 25},  {0, 3},   {0, 2},    {2, 0},    {5, 0},    {50, 0},   {50, 0},
        {95, 0},  {98, 0},  {100, 2}, {100, 3}, {100, 25}, {100, 25}, {100, 47}, {100, 49}, {98, 50},
        {95, 50}, {50, 50}, {50, 50}, {5, 50},  {2, 50},   {0, 49},   {0, 47},
    };
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(p[i].x, expected[i].x) << i;
        EXPECT_EQ(p[i].y, expected[i].y) << i;
    }
}

TEST(RotationGeometry, AngleFromDragIsNotNormalised)
{
    const RECT aroundOrigin{-10, -10, 10, 10};
    // The result is the old angle plus the counterclockwise drag around the centre (0, 0).
    // Starting at 450, a quarter turn gives 450 + 900 = 1350.
    const struct
    {
        int angle;
        POINT start, current;
        int out;
    } cases[] = {
        {0, {10, 0}, {0, -10}, 900}, // right to above: a quarter turn counterclockwise
        {450, {10, 0}, {0, -10}, 1350}, {0, {0, -10}, {-10, 0}, 900},
        {0, {10, 0}, {-10, 0}, 1800},   {0, {10, 0}, {0, 10}, 2700}, // the short turn would be -900
        {0, {10, 0}, {10, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RotationAngleFromDrag(c.angle, c.start, c.current, aroundOrigin), c.out)
            << c.start.x << "," << c.start.y << " -> " << c.current.x << "," << c.current.y;
}
