// Rectangle functions and the double-precision rectangle and point.
#include "core/DoubleRect.h"
#include "core/RectFunctions.h"
#include "platform/base/RectApi.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks rectangle intersection and union on integer rectangles, then the conversion and
// arithmetic of the double-precision types. The intersection cases run from a table with edges
// that touch, miss by one and nest, and the second test feeds fractions, out-of-range numbers and
// NaN.
TEST(RectFunctions, IntersectAndUnion)
{
    struct Case
    {
        RECT a, b;
        bool meets;
        RECT result;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, true, {10, 0, 10, 10}},
        {{0, 0, 10, 10}, {11, 0, 20, 10}, false, {-1, -1, -1, -1}},
        {{0, 0, 10, 10}, {10, 10, 20, 20}, true, {10, 10, 10, 10}},
        {{0, 0, 10, 10}, {0, 11, 10, 20}, false, {-1, -1, -1, -1}},
        {{0, 0, 10, 10}, {2, 3, 5, 7}, true, {2, 3, 5, 7}},
    };
    for (const Case& c : cases) {
        // The -1 values are a marker: when the rectangles miss each other, RectsIntersect must
        // leave r as it was. Touching counts as meeting, so a shared edge at x = 10 gives the
        // zero-width result 10..10.
        RECT r{-1, -1, -1, -1};
        EXPECT_EQ(RectsIntersect(c.a, c.b, r), c.meets);
        EXPECT_TRUE(EqualRect(&r, &c.result));
    }
    RECT u;
    EXPECT_TRUE(RectsUnion(0, 5, 10, 10, -3, 7, 4, 20, u));
    EXPECT_EQ(u.left, -3);
    EXPECT_EQ(u.top, 5);
    EXPECT_EQ(u.right, 10);
    EXPECT_EQ(u.bottom, 20);
}

TEST(DoubleRect, ToRectAndPoints)
{
    // Fractions are cut towards zero, not rounded or floored: -0.7 becomes 0 and -3.99 becomes -3.
    RECT r = CDoubleRect(-0.7, 1.9, 10.9, -3.99).ToRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 10);
    EXPECT_EQ(r.bottom, -3);
    // Values beyond the LONG range stop at its limits, and NaN becomes 0.
    RECT huge = CDoubleRect(-1e30, NAN, 1e30, 0).ToRect();
    EXPECT_EQ(huge.left, -2147483647 - 1);
    EXPECT_EQ(huge.top, 0);
    EXPECT_EQ(huge.right, 2147483647);

    CDoubleRect d(RECT{1, 2, 3, 4});
    EXPECT_EQ(d.Width(), 2);
    EXPECT_EQ(d.Height(), 2);
    EXPECT_EQ(d.CenterPoint(), CDoublePoint(2, 3));

    const CDoublePoint a(1, 2), b(0.5, -1);
    EXPECT_EQ(a + b, CDoublePoint(1.5, 1));
    EXPECT_EQ(a - b, CDoublePoint(0.5, 3));
    EXPECT_EQ(a * 2, CDoublePoint(2, 4));
    EXPECT_EQ(a / 4, CDoublePoint(0.25, 0.5));
    EXPECT_FALSE(CDoublePoint(NAN, 0) == CDoublePoint(NAN, 0));
}
