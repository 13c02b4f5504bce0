/*
 * Tests rectangles, points and sizes, largely through tables of inputs and expected results. The
 * right and bottom edges lie outside a rectangle, and this one rule decides its width, the point
 * test and whether rectangles that touch intersect. The combining table checks the member
 * functions and the operators against the same expected values.
 */
#include "platform/mfc/Rect.h"

#include <gtest/gtest.h>

namespace {

// Keeps the tables below short enough to read as rows of numbers.
CRect R(int l, int t, int r, int b) { return CRect(l, t, r, b); }

TEST(Rect, Measures)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.Size(), CSize(100, 50));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(110, 70));
    // (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    EXPECT_EQ(CRect(-3, -3, 0, 0).CenterPoint(), CPoint(-1, -1)); // truncates toward zero

    // The corners are the rectangle's own fields.
    r.TopLeft() = CPoint(0, 0);
    r.BottomRight().x = 5;
    EXPECT_EQ(r, R(0, 0, 5, 70));
    // The pointer leads to r itself and not to a copy, so writing through it changes r.
    LPRECT p = r;
    p->left = 1;
    EXPECT_EQ(r.left, 1);
}

TEST(Rect, EmptyNullAndPointTests)
{
    // Empty means no width or no height, which includes edges in the wrong order such as 9 to 5.
    // Null asks for four zeros, so an empty rectangle at 5,5 is not null.
    struct
    {
        CRect r;
        bool empty, null;
    } const cases[] = {
        {R(0, 0, 0, 0), true, true},  {R(0, 0, 1, 1), false, false}, {R(5, 5, 5, 9), true, false},
        {R(5, 5, 9, 5), true, false}, {R(9, 0, 5, 3), true, false},  {R(-4, -4, -2, -2), false, false},
    };
    for (const auto& c : cases) {
        // The double negation turns BOOL into bool, since a BOOL may be true with a value other
        // than 1.
        EXPECT_EQ(!!c.r.IsRectEmpty(), c.empty) << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
        EXPECT_EQ(!!c.r.IsRectNull(), c.null);
    }

    const CRect r(0, 0, 10, 5);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(r.PtInRect(CPoint(9, 4)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 4))); // right and bottom edges are outside
    EXPECT_FALSE(r.PtInRect(CPoint(9, 5)));
    EXPECT_FALSE(r.PtInRect(CPoint(-1, 0)));
}

TEST(Rect, CombiningTable)
{
    struct
    {
        const char* what;
        CRect a, b;
        CRect intersection;
        BOOL intersects;
        // The smallest rectangle around both, so for the disjoint pair it also covers the gap from
        // 10 to 20. An empty operand adds nothing.
        CRect unionRect;
        // What is left of a after taking b away, provided it is still one rectangle. That needs b
        // to span a fully in one direction: "cuts top" leaves rows 4 to 10. In "overlap" b takes
        // just a corner, the rest would be L-shaped, and a stays whole.
        CRect difference;
    } const cases[] = {
        {"overlap", R(0, 0, 10, 10), R(5, 5, 15, 15), R(5, 5, 10, 10), TRUE, R(0, 0, 15, 15), R(0, 0, 10, 10)},
        {"disjoint", R(0, 0, 10, 10), R(20, 0, 30, 10), R(0, 0, 0, 0), FALSE, R(0, 0, 30, 10), R(0, 0, 10, 10)},
        {"touching edges", R(0, 0, 10, 10), R(10, 0, 20, 10), R(0, 0, 0, 0), FALSE, R(0, 0, 20, 10), R(0, 0, 10, 10)},
        {"inside", R(0, 0, 10, 10), R(2, 2, 4, 4), R(2, 2, 4, 4), TRUE, R(0, 0, 10, 10), R(0, 0, 10, 10)},
        {"covers", R(2, 2, 4, 4), R(0, 0, 10, 10), R(2, 2, 4, 4), TRUE, R(0, 0, 10, 10), R(0, 0, 0, 0)},
        {"cuts top", R(0, 0, 10, 10), R(-1, -1, 11, 4), R(0, 0, 10, 4), TRUE, R(-1, -1, 11, 10), R(0, 4, 10, 10)},
        {"cuts bottom", R(0, 0, 10, 10), R(0, 6, 10, 20), R(0, 6, 10, 10), TRUE, R(0, 0, 10, 20), R(0, 0, 10, 6)},
        {"cuts left", R(0, 0, 10, 10), R(-5, 0, 3, 10), R(0, 0, 3, 10), TRUE, R(-5, 0, 10, 10), R(3, 0, 10, 10)},
        {"cuts right", R(0, 0, 10, 10), R(7, -2, 12, 12), R(7, 0, 10, 10), TRUE, R(0, -2, 12, 12), R(0, 0, 7, 10)},
        {"empty operand", R(0, 0, 10, 10), R(3, 3, 3, 8), R(0, 0, 0, 0), FALSE, R(0, 0, 10, 10), R(0, 0, 10, 10)},
    };
    for (const auto& c : cases) {
        CRect i, u, d;
        // Without a common area the call returns FALSE and sets the result to four zeros.
        EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.intersects) << c.what;
        EXPECT_EQ(i, c.intersection) << c.what;
        EXPECT_EQ(c.a & c.b, c.intersection) << c.what;
        u.UnionRect(&c.a, &c.b);
        EXPECT_EQ(u, c.unionRect) << c.what;
        EXPECT_EQ(c.a | c.b, c.unionRect) << c.what;
        bool nonEmpty = d.SubtractRect(&c.a, &c.b);
        EXPECT_EQ(nonEmpty, !d.IsRectEmpty()) << c.what;
        EXPECT_EQ(d, c.difference) << c.what;
    }

    // e2 has its edges in the wrong order and so counts as empty. With two empty operands the
    // union is empty as well.
    RECT both{0, 0, 0, 0}, e1{1, 1, 1, 1}, e2{5, 5, 2, 2};
    EXPECT_FALSE(UnionRect(&both, &e1, &e2));
    EXPECT_TRUE(IsRectEmpty(&both));
}

TEST(Rect, MovingAndResizing)
{
    CRect r(10, 10, 20, 30);
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, R(15, 5, 25, 25));
    // Each side moves outwards by the amount: 15 - 2 = 13 on the left and 25 + 2 = 27 on the
    // right, so the width grows by 4.
    r.InflateRect(2, 3);
    EXPECT_EQ(r, R(13, 2, 27, 28));
    r.DeflateRect(2, 3);
    EXPECT_EQ(r, R(15, 5, 25, 25));
    // Four values stand for left, top, right and bottom, each moving its own side outwards.
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, R(14, 3, 28, 29));
    r.DeflateRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(r, R(15, 5, 25, 25));
    // Moving keeps the size of 10 by 20, so the bottom lands at 120.
    r.MoveToXY(0, 100);
    EXPECT_EQ(r, R(0, 100, 10, 120));
    r.MoveToX(-4);
    EXPECT_EQ(r, R(-4, 100, 6, 120));

    CRect n(30, 40, 10, 20);
    // Swaps the edges that are in the wrong order, here both pairs.
    n.NormalizeRect();
    EXPECT_EQ(n, R(10, 20, 30, 40));

    EXPECT_EQ(R(0, 0, 4, 4) + CPoint(1, 2), R(1, 2, 5, 6));
    EXPECT_EQ(R(0, 0, 4, 4) - CSize(1, 2), R(-1, -2, 3, 2));
    CRect m(0, 0, 4, 4);
    m += CPoint(1, 1);
    m -= CSize(2, 2);
    EXPECT_EQ(m, R(-1, -1, 3, 3));
    m &= R(0, 0, 2, 2);
    EXPECT_EQ(m, R(0, 0, 2, 2));
    m |= R(5, 5, 6, 6);
    EXPECT_EQ(m, R(0, 0, 6, 6));
    EXPECT_NE(m, R(0, 0, 6, 7));

    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), R(1, 2, 4, 6));
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
    // The two numbers are packed as 16-bit halves. They must be read back with their sign, or -3
    // would become 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(-3, 7)), CPoint(-3, 7));
}

} // namespace
