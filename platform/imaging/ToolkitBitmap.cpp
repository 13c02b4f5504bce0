/*
 * Handles the ownership of a bitmap's pixel memory and works out which pixels of a row its region
 * covers. Only block is freed; bits may point into memory held elsewhere and is merely forgotten.
 */
#include "platform/imaging/ToolkitBitmap.h"

#include <cmath>
#include <cstdlib>
#include <utility>

ToolkitBitmap::~ToolkitBitmap() { Release(); }

// The default member initialisers run first, so the assignment's Release finds a null block to
// free.
ToolkitBitmap::ToolkitBitmap(ToolkitBitmap&& other) noexcept { *this = std::move(other); }

ToolkitBitmap& ToolkitBitmap::operator=(ToolkitBitmap&& other) noexcept
{
    if (this == &other) return *this;
    Release();
    width = other.width;
    height = other.height;
    bitsPerPixel = other.bitsPerPixel;
    order = other.order;
    bottomUp = other.bottomUp;
    hasAlpha = other.hasAlpha;
    rgb565 = other.rgb565;
    stride = other.stride;
    colourCount = other.colourCount;
    for (int i = 0; i < 256; ++i) palette[i] = other.palette[i];
    bits = other.bits;
    size = other.size;
    block = other.block;
    xResolution = other.xResolution;
    yResolution = other.yResolution;
    regionKind = other.regionKind;
    regionRect = other.regionRect;
    // The source must let go of block, or both destructors would free it.
    other.bits = nullptr;
    other.block = nullptr;
    other.size = 0;
    other.width = other.height = 0;
    other.regionKind = IMG_REGION_NONE;
    return *this;
}

void ToolkitBitmap::Release()
{
    std::free(block);
    block = nullptr;
    bits = nullptr;
    size = 0;
    width = height = 0;
    stride = 0;
    bitsPerPixel = 0;
    colourCount = 0;
    hasAlpha = rgb565 = false;
    regionKind = IMG_REGION_NONE;
}

bool ToolkitBitmap::RegionSpan(LONG y, LONG& x0, LONG& x1) const
{
    if (y < 0 || y >= height) return false;
    if (regionKind == IMG_REGION_NONE) {
        x0 = 0;
        x1 = width;
        return true;
    }
    const RECT& r = regionRect;
    if (y < r.top || y >= r.bottom) return false;
    LONG a = r.left, b = r.right;
    if (regionKind == IMG_REGION_ELLIPSE) {
        // Pixels whose centres lie inside the ellipse inscribed in the rectangle.
        double cx = (r.left + r.right) * 0.5, cy = (r.top + r.bottom) * 0.5;
        double rx = (r.right - r.left) * 0.5, ry = (r.bottom - r.top) * 0.5;
        if (rx <= 0 || ry <= 0) return false;
        // Rows are tested at their centre. For a rectangle 0..4 by 0..4, row 0 gives dy = -0.75
        // and half = 1.32, hence a = 1, b = 3: pixels 1 and 2.
        double dy = (y + 0.5 - cy) / ry;
        if (dy * dy >= 1.0) return false;
        double half = rx * std::sqrt(1.0 - dy * dy);
        a = (LONG)std::ceil(cx - half - 0.5);
        b = (LONG)std::floor(cx + half - 0.5) + 1;
    }
    // The region may reach past the bitmap, so the run is clipped; an empty run counts as a miss.
    x0 = a < 0 ? 0 : a;
    x1 = b > width ? width : b;
    return x0 < x1;
}
