// The imaging toolkit's bitmap: a record the caller owns and the toolkit fills. It owns its pixel
// memory; ImgFreeBitmap (or the destructor) releases it.
//
// Pixels: 1, 4 and 8 bits index the palette (packed from the high bit); 16 bits are 5-5-5 (or
// 5-6-5) with blue in the low bits; 24 bits are three bytes and 32 bits four, in the colour order
// (blue first for IMG_ORDER_BGR), the fourth byte holding alpha when hasAlpha is set. Rows are
// 4-byte aligned. The toolkit makes bitmaps bottom-up, as a DIB lies in memory; every rectangle
// passed to the toolkit (trim, combine, regions) counts rows in memory order, so for a bottom-up
// bitmap row 0 is the bottom line of the picture.
#pragma once

#include "platform/base/Win32Types.h"

#include <cstddef>

// Every operation returns IMG_SUCCESS or one of the negative codes.
#define IMG_SUCCESS 1
#define IMG_ERR_FAILURE (-1)
#define IMG_ERR_NO_MEMORY (-2)
#define IMG_ERR_NO_BITMAP (-3)
#define IMG_ERR_INVALID_PARAMETER (-4)
#define IMG_ERR_BPP_NOT_SUPPORTED (-5)
#define IMG_ERR_FILE_NOT_FOUND (-6)
#define IMG_ERR_FILE_READ (-7)
#define IMG_ERR_FILE_WRITE (-8)
#define IMG_ERR_FILE_FORMAT (-9)           // unknown, damaged or truncated file
#define IMG_ERR_FORMAT_NOT_SUPPORTED (-10) // known format this toolkit cannot read or write
#define IMG_ERR_TOO_LARGE (-11)
#define IMG_ERR_USER_ABORT (-12)
#define IMG_ERR_NO_ALPHA (-13)

#define IMG_ORDER_RGB 0
#define IMG_ORDER_BGR 1

// Largest picture any decoder or operation makes.
#define IMG_MAX_SIDE 30000
#define IMG_MAX_BYTES ((size_t)512 << 20)

#define IMG_REGION_NONE 0
#define IMG_REGION_RECT 1
#define IMG_REGION_ELLIPSE 2

struct ToolkitBitmap
{
    LONG width = 0;
    LONG height = 0;
    int bitsPerPixel = 0;
    int order = IMG_ORDER_BGR;
    bool bottomUp = true;
    bool hasAlpha = false; // 32 bits only
    bool rgb565 = false;   // 16 bits only
    LONG stride = 0;       // bytes per row
    int colourCount = 0;   // palette entries in use (1, 4, 8 bits)
    RGBQUAD palette[256] = {};
    BYTE* bits = nullptr;
    size_t size = 0; // bytes of pixel memory
    // The allocation that holds bits, with room for a packed DIB's header and colour table in
    // front of them; null when the bits belong to someone else (a view of a packed DIB).
    BYTE* block = nullptr;
    LONG xResolution = 96; // dots per inch
    LONG yResolution = 96;
    int regionKind = IMG_REGION_NONE;
    RECT regionRect = {}; // memory-order rows; may reach past the bitmap

    ToolkitBitmap() = default;
    ~ToolkitBitmap();
    ToolkitBitmap(const ToolkitBitmap&) = delete;
    ToolkitBitmap& operator=(const ToolkitBitmap&) = delete;
    ToolkitBitmap(ToolkitBitmap&& other) noexcept;
    ToolkitBitmap& operator=(ToolkitBitmap&& other) noexcept;

    bool IsAllocated() const { return bits != nullptr; }
    BYTE* Row(LONG y) { return bits + (size_t)y * (size_t)stride; }
    const BYTE* Row(LONG y) const { return bits + (size_t)y * (size_t)stride; }
    // Row y counted from the top of the picture as it is seen.
    BYTE* LineFromTop(LONG y) { return Row(bottomUp ? height - 1 - y : y); }
    const BYTE* LineFromTop(LONG y) const { return Row(bottomUp ? height - 1 - y : y); }

    // The run [x0, x1) of row y (memory order) that the region covers; the whole row without a
    // region. False when the region misses the row.
    bool RegionSpan(LONG y, LONG& x0, LONG& x1) const;

    void Release();
    static LONG StrideFor(LONG width, int bitsPerPixel)
    {
        return (LONG)((((int64_t)width * bitsPerPixel + 31) / 32) * 4);
    }
    // Bytes kept in front of the bits of a new bitmap of the depth: the 40-byte header and the
    // largest colour table (or the three masks at 16 bits).
    static size_t HeadroomFor(int bitsPerPixel)
    {
        return 40 + (bitsPerPixel <= 8 ? ((size_t)4 << bitsPerPixel) : bitsPerPixel == 16 ? 12 : 0);
    }
};
