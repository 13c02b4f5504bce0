#include "core/RectFunctions.h"

#include <utility>

#include <algorithm>

bool RectsIntersect(const RECT& a, const RECT& b, RECT& result)
{
    LONG top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
    if (top > bottom) return false;
    LONG left = std::max(a.left, b.left), right = std::min(a.right, b.right);
    if (left > right) return false;
    result = RECT{left, top, right, bottom};
    return true;
}

bool RectsUnion(int aLeft, int aTop, int aRight, int aBottom, int bLeft, int bTop, int bRight, int bBottom,
                RECT& result)
{
    result = RECT{std::min(aLeft, bLeft), std::min(aTop, bTop), std::max(aRight, bRight), std::max(aBottom, bBottom)};
    return true;
}

CRect NormalizedRect(CRect r)
{
    r.NormalizeRect();
    return r;
}

CPoint ShownMiddle(const CRect& r, const CRect& area)
{
    CRect shown;
    if (!shown.IntersectRect(r, area)) shown = area;
    return shown.CenterPoint();
}
