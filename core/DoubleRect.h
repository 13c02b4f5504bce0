// A rectangle in double precision. Width and height are signed: a mirrored rectangle has
// right < left or bottom < top.
#pragma once

#include "core/RectFunctions.h"

#include "core/DoublePoint.h"
#include "platform/base/Win32Types.h"

class CDoubleRect
{
public:
    CDoubleRect() {} // values unset
    explicit CDoubleRect(const RECT& r) : top(r.top), bottom(r.bottom), left(r.left), right(r.right) {}
    CDoubleRect(double l, double t, double r, double b) : top(t), bottom(b), left(l), right(r) {}
    CDoubleRect(const CDoubleRect&) = default;
    CDoubleRect& operator=(const CDoubleRect&) = default;
    virtual ~CDoubleRect() = default;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    CDoublePoint CenterPoint() const { return CDoublePoint((left + right) / 2, (top + bottom) / 2); }
    // Each edge truncated toward zero; values beyond the 32-bit range are clamped to it.
    RECT ToRect() const { return RECT{TruncToInt(left), TruncToInt(top), TruncToInt(right), TruncToInt(bottom)}; }

    double top;
    double bottom;
    double left;
    double right;
};
