// CSize, CPoint and CRect: the class library's geometry over SIZE, POINT and RECT.
#pragma once

#include "platform/base/RectApi.h"
#include "platform/base/Win32Types.h"

#include <utility>

// Declared ahead because CSize's operators return a CPoint and CPoint's operators return a CRect,
// which are defined further down.
class CPoint;
class CRect;

// Adds no data and no virtual functions to SIZE, so a CSize keeps the same layout and can be
// passed where a SIZE is taken; CPoint over POINT and CRect over RECT work the same way. The
// non-explicit constructors let sizes and points turn into each other.
class CSize : public SIZE
{
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE initSize) : SIZE(initSize) {}
    CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}
    // Each half goes through SHORT so that its sign survives: 0xFFFE0005 gives cx 5 and cy -2, not
    // 65534. Being explicit, it keeps a plain number from turning into a size unnoticed.
    explicit CSize(DWORD dwSize) : SIZE{(SHORT)LOWORD(dwSize), (SHORT)HIWORD(dwSize)} {}

    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator==(const CSize& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    // Returns nothing, as do the other compound operators in these classes, so they cannot be
    // chained inside a larger expression.
    void operator+=(SIZE s)
    {
        cx += s.cx;
        cy += s.cy;
    }
    void operator-=(SIZE s)
    {
        cx -= s.cx;
        cy -= s.cy;
    }
    void SetSize(int CX, int CY)
    {
        cx = CX;
        cy = CY;
    }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    // Only declared at this point, since CPoint is still an incomplete type; the body has to come
    // after CPoint's definition.
    inline CPoint operator+(POINT pt) const;
    inline CPoint operator-(POINT pt) const;
};

// may_alias: CRect hands out its corners as CPoint references.
class __attribute__((may_alias)) CPoint : public POINT
{
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT initPt) : POINT(initPt) {}
    CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
    // From a message's lParam: signed x in the low word, y in the high word.
    explicit CPoint(LPARAM dwPoint) : POINT{(SHORT)LOWORD(dwPoint), (SHORT)HIWORD(dwPoint)} {}

    void Offset(int xOffset, int yOffset)
    {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT pt) { Offset(pt.x, pt.y); }
    void Offset(SIZE s) { Offset(s.cx, s.cy); }
    void SetPoint(int X, int Y)
    {
        x = X;
        y = Y;
    }

    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator==(const CPoint& pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
    void operator+=(SIZE s)
    {
        x += s.cx;
        y += s.cy;
    }
    void operator-=(SIZE s)
    {
        x -= s.cx;
        y -= s.cy;
    }
    void operator+=(POINT pt)
    {
        x += pt.x;
        y += pt.y;
    }
    void operator-=(POINT pt)
    {
        x -= pt.x;
        y -= pt.y;
    }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    // The difference of two points is a distance and so a CSize: (7, 9) - (2, 3) gives 5 by 6.
    // Subtracting a SIZE instead gives another point.
    CSize operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
    inline CRect operator+(const RECT* lpRect) const;
    inline CRect operator-(const RECT* lpRect) const;
};

inline CPoint CSize::operator+(POINT pt) const { return CPoint(cx + pt.x, cy + pt.y); }
inline CPoint CSize::operator-(POINT pt) const { return CPoint(cx - pt.x, cy - pt.y); }

// Stores the four edges, so width and height are derived from them. Nothing keeps left <= right or
// top <= bottom; code that needs this order calls NormalizeRect first.
class CRect : public RECT
{
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& srcRect) : RECT(srcRect) {}
    // A null pointer gives the zero rectangle; CPoint's operators on a const RECT* build their
    // result through this constructor and so accept null as well.
    CRect(const RECT* lpSrcRect) : RECT(lpSrcRect ? *lpSrcRect : RECT{0, 0, 0, 0}) {}
    // The far corner is computed: (10, 20) with a size of 30 by 40 gives (10, 20, 40, 60). The
    // overload for two points takes both corners as given and does not sort them.
    CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative when the edges are crossed: left 30 and right 10 give -20.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // Views left and top as the x and y of a CPoint, which relies on the two lying next to each
    // other in that order in RECT; BottomRight does the same with right and bottom. The reference
    // points into the rectangle, so offsetting it moves that corner alone and changes the size.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division rounds towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    void SwapLeftRight() { std::swap(left, right); }

    // Both conversions yield the address of this object, so a function that fills an LPRECT writes
    // straight into it.
    operator LPRECT() { return this; }
    operator const RECT*() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Asks for four zero coordinates, not for a missing area: (5, 5, 5, 5) encloses nothing but is
    // not null.
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }

    void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(const RECT* lpSrcRect) { ::CopyRect(this, lpSrcRect); }
    BOOL EqualRect(const RECT* lpRect) const { return ::EqualRect(this, lpRect); }

    void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The RECT serves as four margins here, one for each side, and not as a position.
    void InflateRect(const RECT* lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // Positive values push each edge outwards: (10, 10, 20, 20) with 1, 2, 3, 4 becomes (9, 8, 23,
    // 24).
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
    void DeflateRect(const RECT* lpRect) { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // Edges may cross when the margins exceed the size: (0, 0, 4, 4) deflated by 3 on each side
    // becomes (3, 3, 1, 1), with a width of -2.
    void DeflateRect(int l, int t, int r, int b)
    {
        left += l;
        top += t;
        right -= r;
        bottom -= b;
    }

    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    void MoveToX(int x)
    {
        // Must come before left changes, because Width() reads both edges. Moving 10..30 to 50
        // sets right to 70 and then left to 50; in the other order right would come out as 30.
        // MoveToY depends on the same order.
        right = x + Width();
        left = x;
    }
    void MoveToY(int y)
    {
        bottom = y + Height();
        top = y;
    }
    void MoveToXY(int x, int y)
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
    // Sorts each axis on its own: (30, 5, 10, 20) becomes (10, 5, 30, 20).
    void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    BOOL IntersectRect(const RECT* lpRect1, const RECT* lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
    BOOL UnionRect(const RECT* lpRect1, const RECT* lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }
    // Under the Win32 rule a part is cut off only where the second rectangle spans the first
    // completely in one direction: (0, 0, 10, 10) less (5, 0, 20, 10) leaves (0, 0, 5, 10).
    BOOL SubtractRect(const RECT* lpRectSrc1, const RECT* lpRectSrc2)
    {
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    // Serves plain RECT values; assigning one CRect to another picks the implicit copy assignment
    // instead.
    CRect& operator=(const RECT& srcRect)
    {
        ::CopyRect(this, &srcRect);
        return *this;
    }
    bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect); }
    bool operator==(const CRect& rect) const { return ::EqualRect(this, &rect); }
    bool operator!=(const RECT& rect) const { return !::EqualRect(this, &rect); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // With a pointer the operand means margins, so this grows the rectangle and does not form a
    // union; operator|= does that.
    void operator+=(const RECT* lpRect) { InflateRect(lpRect); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(const RECT* lpRect) { DeflateRect(lpRect); }
    void operator&=(const RECT& rect)
    {
        // The call writes its result into this object, so the old value is copied to keep source
        // and destination apart.
        CRect a(*this);
        ::IntersectRect(this, &a, &rect);
    }
    void operator|=(const RECT& rect)
    {
        // Copied for the same reason as in operator&=. The result encloses both operands: (0, 0,
        // 5, 5) and (10, 10, 20, 20) give (0, 0, 20, 20).
        CRect a(*this);
        ::UnionRect(this, &a, &rect);
    }

    CRect operator+(POINT pt) const
    {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    CRect operator-(POINT pt) const
    {
        CRect r(*this);
        r.OffsetRect(-pt.x, -pt.y);
        return r;
    }
    CRect operator+(SIZE size) const
    {
        CRect r(*this);
        r.OffsetRect(size);
        return r;
    }
    CRect operator-(SIZE size) const
    {
        CRect r(*this);
        r.OffsetRect(-size.cx, -size.cy);
        return r;
    }
    CRect operator+(const RECT* lpRect) const
    {
        CRect r(*this);
        r.InflateRect(lpRect);
        return r;
    }
    CRect operator-(const RECT* lpRect) const
    {
        CRect r(*this);
        r.DeflateRect(lpRect);
        return r;
    }
    CRect operator&(const RECT& rect2) const
    {
        CRect r;
        ::IntersectRect(&r, this, &rect2);
        return r;
    }
    CRect operator|(const RECT& rect2) const
    {
        CRect r;
        ::UnionRect(&r, this, &rect2);
        return r;
    }
};

// Uses the point as an offset for a copy of the rectangle; a null lpRect yields the empty
// rectangle (x, y, x, y).
inline CRect CPoint::operator+(const RECT* lpRect) const
{
    CRect r(lpRect);
    r.OffsetRect(x, y);
    return r;
}
inline CRect CPoint::operator-(const RECT* lpRect) const
{
    CRect r(lpRect);
    r.OffsetRect(-x, -y);
    return r;
}
