// The positions the table-like lists lay themselves out in.
#pragma once

#include "platform/mfc/Rect.h"

#include <cstdlib>

// Far beyond any paper (10 km), yet far from the limits of 32-bit sums: a damaged paste with a
// position outside is not laid out.
inline bool IsPlausiblePosition(const CRect& r)
{
    constexpr long long kLimit = 100000000;
    return std::llabs((long long)r.left) <= kLimit && std::llabs((long long)r.right) <= kLimit &&
           std::llabs((long long)r.top) <= kLimit && std::llabs((long long)r.bottom) <= kLimit;
}
