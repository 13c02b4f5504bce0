// Combining integer rectangles: where two meet, and what holds both.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Rect.h"

// For normalised rectangles: the common part (edges that only touch count, giving a zero width or
// height). False, with result left as it was, when they do not meet.
bool RectsIntersect(const RECT& a, const RECT& b, RECT& result);
// Smallest left and top, largest right and bottom of the two rectangles, given edge by edge.
bool RectsUnion(int aLeft, int aTop, int aRight, int aBottom, int bLeft, int bTop, int bRight, int bBottom,
                RECT& result);
// The rectangle with left <= right and top <= bottom.
CRect NormalizedRect(CRect r);
// The middle of the part of r inside the area, or of the area when r lies outside it: where a menu
// asked for from the keyboard opens for r.
CPoint ShownMiddle(const CRect& r, const CRect& area);
// Truncated toward zero; NaN gives 0, values beyond the 32-bit range are clamped to it.
inline int TruncToInt(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return int(v);
}
