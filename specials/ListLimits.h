// Limits of what the table-like lists take from files and pastes.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Rect.h"

#include <algorithm>

#include <cstdlib>

// Far beyond any paper (10 km), yet far from the limits of 32-bit sums: a damaged paste with a
// position outside is not laid out.
inline bool IsPlausiblePosition(const CRect& r)
{
    constexpr long long kLimit = 100000000;
    return std::llabs((long long)r.left) <= kLimit && std::llabs((long long)r.right) <= kLimit &&
           std::llabs((long long)r.top) <= kLimit && std::llabs((long long)r.bottom) <= kLimit;
}

// A font height or width beyond 10 m is damage: it is cut to that, so that no measure overflows.
inline void ClampFontSize(LOGFONT& lf)
{
    constexpr LONG kLimit = 100000;
    lf.lfHeight = std::clamp<LONG>(lf.lfHeight, -kLimit, kLimit);
    lf.lfWidth = std::clamp<LONG>(lf.lfWidth, -kLimit, kLimit);
}
