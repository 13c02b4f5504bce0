/*
 * Creates, fills, copies and releases bitmaps, converts rows between pixel formats, and moves
 * bitmaps into and out of packed DIBs. Rows of different depths meet in one common form, four
 * bytes per pixel in blue, green, red, alpha order: ExpandRow produces it and PackRow consumes it.
 * Pixel memory is allocated with room in front of the rows, so that a DIB header can later be
 * written there without copying the picture. Functions that build a new bitmap finish it in a
 * local one and move it out on success, which leaves the caller's bitmap untouched on failure. The
 * progress callback is kept per thread.
 */
#include "platform/imaging/ImageBasics.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/RowPool.h"
#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImagingInternal.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace {

// Each thread has its own callback and user data. A Progress takes them over when it is
// constructed, so it must be created on the thread that set the callback, and a later change does
// not reach one already running.
thread_local ImgStatusCallback t_callback = nullptr;
thread_local void* t_userData = nullptr;

// RGBQUAD lists blue first, so entry 1 is dark red and entry 9 full red. Light grey (192) stands
// at 7, before mid grey (128) at 8.
const RGBQUAD kStandard16[16] = {
    {0, 0, 0, 0},     {0, 0, 128, 0},     {0, 128, 0, 0},     {0, 128, 128, 0},   {128, 0, 0, 0}, {128, 0, 128, 0},
    {128, 128, 0, 0}, {192, 192, 192, 0}, {128, 128, 128, 0}, {0, 0, 255, 0},     {0, 255, 0, 0}, {0, 255, 255, 0},
    {255, 0, 0, 0},   {255, 0, 255, 0},   {255, 255, 0, 0},   {255, 255, 255, 0},
};

// For 8 bits the first 216 entries are a 6x6x6 cube in steps of 51, where a colour sits at 36 *
// red + 6 * green + blue. The remaining 40 are greys from 6 to 248; black and white are left out
// of them because the cube already has both. Depths above 8 are left alone.
void SetDefaultPalette(ToolkitBitmap& b)
{
    if (b.bitsPerPixel == 1) {
        b.colourCount = 2;
        b.palette[0] = {0, 0, 0, 0};
        b.palette[1] = {255, 255, 255, 0};
    } else if (b.bitsPerPixel == 4) {
        b.colourCount = 16;
        std::copy(kStandard16, kStandard16 + 16, b.palette);
    } else if (b.bitsPerPixel == 8) {
        b.colourCount = 256;
        int i = 0;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int bl = 0; bl < 6; ++bl) b.palette[i++] = {(BYTE)(bl * 51), (BYTE)(g * 51), (BYTE)(r * 51), 0};
        for (int k = 0; i < 256; ++i, ++k) {
            BYTE v = (BYTE)((k + 1) * 255 / 41);
            b.palette[i] = {v, v, v, 0};
        }
    }
}

bool ValidDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32; }

} // namespace

namespace imaging {

// The sides are checked first, which keeps the 64-bit products below from overflowing. Rows are
// rounded up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, which take 4 words or 16
// bytes.
bool SizeAllowed(int64_t width, int64_t height, int bitsPerPixel)
{
    if (width < 1 || height < 1 || width > IMG_MAX_SIDE || height > IMG_MAX_SIDE) return false;
    int64_t stride = ((width * bitsPerPixel + 31) / 32) * 4;
    return (uint64_t)(stride * height) <= IMG_MAX_BYTES;
}

// Gives b a zeroed, bottom-up pixel block of the wanted size. The old content is released only
// once the new block exists, so b keeps its picture on any error. For paletted depths colourCount
// is set to the full 2, 16 or 256, but the palette entries are not written; callers fill them
// afterwards. The headroom before bits is what lets ImgDetachPackedDib reuse the block, and it
// means that block, not bits, is the address to free.
int Allocate(ToolkitBitmap& b, LONG width, LONG height, int bitsPerPixel)
{
    if (!ValidDepth(bitsPerPixel)) return IMG_ERR_BPP_NOT_SUPPORTED;
    if (!SizeAllowed(width, height, bitsPerPixel)) return IMG_ERR_TOO_LARGE;
    LONG stride = ToolkitBitmap::StrideFor(width, bitsPerPixel);
    size_t size = (size_t)stride * (size_t)height;
    const size_t headroom = ToolkitBitmap::HeadroomFor(bitsPerPixel);
    BYTE* block = static_cast<BYTE*>(std::calloc(1, headroom + size));
    if (!block) return IMG_ERR_NO_MEMORY;
    AdviseLargeBlock(block, headroom + size);
    b.Release();
    b.block = block;
    b.bits = block + headroom;
    b.size = size;
    b.width = width;
    b.height = height;
    b.bitsPerPixel = bitsPerPixel;
    b.stride = stride;
    b.bottomUp = true;
    b.colourCount = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    return IMG_SUCCESS;
}

// Spreads the entries evenly from black to white: with 16 entries the step is 17, so entry 15 is
// 255. A single entry is black, which also avoids dividing by zero.
void SetGreyPalette(ToolkitBitmap& b, int entries)
{
    b.colourCount = entries;
    for (int i = 0; i < entries; ++i) {
        BYTE v = (BYTE)(entries > 1 ? i * 255 / (entries - 1) : 0);
        b.palette[i] = {v, v, v, 0};
    }
}

// True only when each index equals its own grey level, so that pixel bytes can be read directly as
// grey values.
bool IsGreyRamp(const ToolkitBitmap& b)
{
    if (b.bitsPerPixel != 8 || b.colourCount != 256) return false;
    for (int i = 0; i < 256; ++i)
        if (b.palette[i].rgbBlue != i || b.palette[i].rgbGreen != i || b.palette[i].rgbRed != i) return false;
    return true;
}

// A total of zero or less becomes 1, since Step divides by it.
Progress::Progress(int64_t total) : m_callback(t_callback), m_user(t_userData), m_total(total > 0 ? total : 1) {}

// Calls back only when the whole percentage changes: with a total of 2000, the steps 20 to 39 are
// all 1 percent and cause one call at most. A negative answer cancels for good; later steps return
// false without calling again. The caller has to stop its work on false.
bool Progress::Step(int64_t done)
{
    if (m_cancelled) return false;
    if (!m_callback) return true;
    int percent = (int)(done * 100 / m_total);
    if (percent == m_lastPercent) return true;
    m_lastPercent = percent;
    if (m_callback(percent, m_user) < 0) m_cancelled = true;
    return !m_cancelled;
}

// Keeps the pointer and not a copy, so the palette must outlive the mapper and stay unchanged. It
// needs at least one entry, because a count below 1 is raised to 1.
PaletteMapper::PaletteMapper(const RGBQUAD* palette, int count)
    : m_palette(palette), m_count(count < 1 ? 1 : count), m_table(32768, -1)
{}

// Finds the entry with the smallest weighted squared distance, green counting most and blue least.
// The largest possible distance is 9 * 255 * 255 = 585225, well under the starting value. On equal
// distances the lower index wins, and an exact match ends the search early. The index is returned
// in a byte, so the palette may not exceed 256 entries.
BYTE PaletteMapper::Search(int b, int g, int r) const
{
    int best = 0, bestDist = 1 << 30;
    for (int i = 0; i < m_count; ++i) {
        int db = b - m_palette[i].rgbBlue, dg = g - m_palette[i].rgbGreen, dr = r - m_palette[i].rgbRed;
        int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (d < bestDist) {
            bestDist = d;
            best = i;
            if (d == 0) break;
        }
    }
    return (BYTE)best;
}

// Writes width * 4 bytes to out. The row y is counted as stored, not from the top, so callers that
// pair two bitmaps must allow for bottomUp themselves. Alpha is 255 unless the bitmap has 32 bits
// and hasAlpha set; a fourth byte without that flag is ignored. Palette indices are not compared
// with colourCount. An unknown depth leaves out untouched.
void ExpandRow(const ToolkitBitmap& b, LONG y, BYTE* out)
{
    const BYTE* s = b.Row(y);
    const LONG w = b.width;
    const RGBQUAD* pal = b.palette;
    switch (b.bitsPerPixel) {
    case 1:
        for (LONG x = 0; x < w; ++x, out += 4) {
            // The leftmost pixel is the highest bit: pixel 10 is bit 5 of byte 1.
            const RGBQUAD& c = pal[(s[x >> 3] >> (7 - (x & 7))) & 1];
            out[0] = c.rgbBlue;
            out[1] = c.rgbGreen;
            out[2] = c.rgbRed;
            out[3] = 255;
        }
        return;
    case 4:
        for (LONG x = 0; x < w; ++x, out += 4) {
            const RGBQUAD& c = pal[(x & 1) ? (s[x >> 1] & 15) : (s[x >> 1] >> 4)];
            out[0] = c.rgbBlue;
            out[1] = c.rgbGreen;
            out[2] = c.rgbRed;
            out[3] = 255;
        }
        return;
    case 8:
        for (LONG x = 0; x < w; ++x, out += 4) {
            const RGBQUAD& c = pal[s[x]];
            out[0] = c.rgbBlue;
            out[1] = c.rgbGreen;
            out[2] = c.rgbRed;
            out[3] = 255;
        }
        return;
    case 16:
        if (b.rgb565) {
            for (LONG x = 0; x < w; ++x, out += 4, s += 2) {
                unsigned v = s[0] | (s[1] << 8);
                unsigned bl = v & 31, g = (v >> 5) & 63, r = v >> 11;
                // The top bits are repeated in the low ones so that the full range is reached: 31
                // becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132. A plain shift would leave
                // white at 248.
                out[0] = (BYTE)((bl << 3) | (bl >> 2));
                out[1] = (BYTE)((g << 2) | (g >> 4));
                out[2] = (BYTE)((r << 3) | (r >> 2));
                out[3] = 255;
            }
        } else {
            for (LONG x = 0; x < w; ++x, out += 4, s += 2) {
                unsigned v = s[0] | (s[1] << 8);
                unsigned bl = v & 31, g = (v >> 5) & 31, r = (v >> 10) & 31;
                out[0] = (BYTE)((bl << 3) | (bl >> 2));
                out[1] = (BYTE)((g << 3) | (g >> 2));
                out[2] = (BYTE)((r << 3) | (r >> 2));
                out[3] = 255;
            }
        }
        return;
    case 24:
        if (b.order == IMG_ORDER_BGR) {
            for (LONG x = 0; x < w; ++x, out += 4, s += 3) {
                out[0] = s[0];
                out[1] = s[1];
                out[2] = s[2];
                out[3] = 255;
            }
        } else {
            for (LONG x = 0; x < w; ++x, out += 4, s += 3) {
                out[0] = s[2];
                out[1] = s[1];
                out[2] = s[0];
                out[3] = 255;
            }
        }
        return;
    case 32: {
        const bool bgr = b.order == IMG_ORDER_BGR, alpha = b.hasAlpha;
        for (LONG x = 0; x < w; ++x, out += 4, s += 4) {
            out[0] = bgr ? s[0] : s[2];
            out[1] = s[1];
            out[2] = bgr ? s[2] : s[0];
            out[3] = alpha ? s[3] : 255;
        }
        return;
    }
    default: return;
    }
}

// The reverse of ExpandRow: takes width * 4 bytes and writes stored row y. Depths up to 8 need a
// mapper built on the bitmap's own palette; for the deeper ones it is not used and may be null.
// Alpha is stored only at 32 bits and dropped elsewhere.
void PackRow(ToolkitBitmap& b, LONG y, const BYTE* in, PaletteMapper* mapper)
{
    BYTE* d = b.Row(y);
    const LONG w = b.width;
    switch (b.bitsPerPixel) {
    case 1:
        // Pixels are ORed in below, so bits of the old row have to go first.
        std::memset(d, 0, (size_t)b.stride);
        for (LONG x = 0; x < w; ++x, in += 4)
            if (mapper->Map(in[0], in[1], in[2])) d[x >> 3] |= (BYTE)(0x80 >> (x & 7));
        return;
    case 4:
        std::memset(d, 0, (size_t)b.stride);
        for (LONG x = 0; x < w; ++x, in += 4) {
            BYTE v = mapper->Map(in[0], in[1], in[2]);
            d[x >> 1] |= (x & 1) ? v : (BYTE)(v << 4);
        }
        return;
    case 8:
        for (LONG x = 0; x < w; ++x, in += 4) d[x] = mapper->Map(in[0], in[1], in[2]);
        return;
    case 16:
        if (b.rgb565) {
            for (LONG x = 0; x < w; ++x, in += 4, d += 2) {
                // The low bits are cut off, not rounded. Values that ExpandRow widened come back
                // exactly: 132 >> 3 is 16 again.
                unsigned v = ((unsigned)(in[2] >> 3) << 11) | ((unsigned)(in[1] >> 2) << 5) | (in[0] >> 3);
                d[0] = (BYTE)v;
                d[1] = (BYTE)(v >> 8);
            }
        } else {
            for (LONG x = 0; x < w; ++x, in += 4, d += 2) {
                unsigned v = ((unsigned)(in[2] >> 3) << 10) | ((unsigned)(in[1] >> 3) << 5) | (in[0] >> 3);
                d[0] = (BYTE)v;
                d[1] = (BYTE)(v >> 8);
            }
        }
        return;
    case 24: {
        const bool bgr = b.order == IMG_ORDER_BGR;
        for (LONG x = 0; x < w; ++x, in += 4, d += 3) {
            d[0] = bgr ? in[0] : in[2];
            d[1] = in[1];
            d[2] = bgr ? in[2] : in[0];
        }
        return;
    }
    case 32: {
        const bool bgr = b.order == IMG_ORDER_BGR;
        for (LONG x = 0; x < w; ++x, in += 4, d += 4) {
            d[0] = bgr ? in[0] : in[2];
            d[1] = in[1];
            d[2] = bgr ? in[2] : in[0];
            d[3] = in[3];
        }
        return;
    }
    default: return;
    }
}

// Exchanges the bytes only and leaves b.order as it is, so the caller has to set the field if the
// bitmap lives on. Other depths than 24 and 32 are left alone.
void SwapRedBlue(ToolkitBitmap& b)
{
    if (b.bitsPerPixel != 24 && b.bitsPerPixel != 32) return;
    const int step = b.bitsPerPixel / 8;
    for (LONG y = 0; y < b.height; ++y) {
        BYTE* p = b.Row(y);
        for (LONG x = 0; x < b.width; ++x, p += step) std::swap(p[0], p[2]);
    }
}

// Reverses the stored rows in place, holding one row aside. With 5 rows it swaps 0 with 4 and 1
// with 3, and the middle one stays.
void MakeBottomUp(ToolkitBitmap& b)
{
    if (b.bottomUp || !b.bits) return;
    std::vector<BYTE> tmp((size_t)b.stride);
    for (LONG y = 0, z = b.height - 1; y < z; ++y, --z) {
        std::memcpy(tmp.data(), b.Row(y), (size_t)b.stride);
        std::memcpy(b.Row(y), b.Row(z), (size_t)b.stride);
        std::memcpy(b.Row(z), tmp.data(), (size_t)b.stride);
    }
    b.bottomUp = true;
}

} // namespace imaging

using namespace imaging;

// Replaces callback and user data together for the calling thread. The old pair is handed back so
// that a caller can put both back afterwards; passing null turns reporting off.
ImgStatusCallback ImgSetStatusCallback(ImgStatusCallback callback, void* userData, void** previousUserData)
{
    ImgStatusCallback previous = t_callback;
    if (previousUserData) *previousUserData = t_userData;
    t_callback = callback;
    t_userData = userData;
    return previous;
}

ImgStatusCallback ImgGetStatusCallback(void** userData)
{
    if (userData) *userData = t_userData;
    return t_callback;
}

// Creates a bitmap with zeroed pixels. A given palette is cut to what the depth can index, and a
// shorter one lowers colourCount; without one, depths up to 8 get the default palette. For deeper
// bitmaps the palette arguments are ignored.
int ImgCreate(ToolkitBitmap* bitmap, LONG width, LONG height, int bitsPerPixel, int order, const RGBQUAD* palette,
              int paletteCount)
{
    if (!bitmap) return IMG_ERR_NO_BITMAP;
    if (order != IMG_ORDER_BGR && order != IMG_ORDER_RGB) return IMG_ERR_INVALID_PARAMETER;
    ToolkitBitmap b;
    int rc = Allocate(b, width, height, bitsPerPixel);
    if (rc != IMG_SUCCESS) return rc;
    b.order = order;
    if (bitsPerPixel <= 8) {
        if (palette && paletteCount > 0) {
            b.colourCount = std::min(paletteCount, 1 << bitsPerPixel);
            std::copy(palette, palette + b.colourCount, b.palette);
        } else {
            SetDefaultPalette(b);
        }
    }
    *bitmap = std::move(b);
    return IMG_SUCCESS;
}

// Fills the region of the bitmap, row by row, with one colour. The colour is prepared once in the
// forms the depths need: a palette index, the bytes in the bitmap's channel order, and a 16-bit
// value. The alpha byte of 32-bit pixels is set to 255.
int ImgFill(ToolkitBitmap* bitmap, COLORREF colour)
{
    if (!bitmap || !bitmap->bits) return IMG_ERR_NO_BITMAP;
    ToolkitBitmap& b = *bitmap;
    const BYTE r = GetRValue(colour), g = GetGValue(colour), bl = GetBValue(colour);
    unsigned index = 0;
    if (b.bitsPerPixel <= 8) {
        PaletteMapper m(b.palette, b.colourCount);
        index = m.Exact(bl, g, r);
    }
    BYTE px[4] = {b.order == IMG_ORDER_BGR ? bl : r, g, b.order == IMG_ORDER_BGR ? r : bl, 255};
    // Full red becomes 0xF800 with six bits of green and 0x7C00 with five.
    unsigned v16 = b.rgb565 ? (((unsigned)r >> 3) << 11) | (((unsigned)g >> 2) << 5) | (bl >> 3)
                            : (((unsigned)r >> 3) << 10) | (((unsigned)g >> 3) << 5) | (bl >> 3);
    for (LONG y = 0; y < b.height; ++y) {
        LONG x0, x1;
        // The span is half open, x0 to x1 - 1; rows without one are skipped.
        if (!b.RegionSpan(y, x0, x1)) continue;
        BYTE* d = b.Row(y);
        switch (b.bitsPerPixel) {
        case 1:
            for (LONG x = x0; x < x1; ++x) {
                BYTE mask = (BYTE)(0x80 >> (x & 7));
                // A span may begin or end inside a byte, so the neighbouring pixels' bits must be
                // kept. The 4-bit case does the same with half bytes, even pixels in the upper
                // half.
                d[x >> 3] = index ? (BYTE)(d[x >> 3] | mask) : (BYTE)(d[x >> 3] & ~mask);
            }
            break;
        case 4:
            for (LONG x = x0; x < x1; ++x)
                d[x >> 1] = (x & 1) ? (BYTE)((d[x >> 1] & 0xF0) | index) : (BYTE)((d[x >> 1] & 0x0F) | (index << 4));
            break;
        case 8: std::memset(d + x0, (int)index, (size_t)(x1 - x0)); break;
        case 16:
            for (LONG x = x0; x < x1; ++x) {
                d[2 * x] = (BYTE)v16;
                d[2 * x + 1] = (BYTE)(v16 >> 8);
            }
            break;
        case 24:
            for (LONG x = x0; x < x1; ++x) {
                BYTE* p = d + 3 * x;
                p[0] = px[0];
                p[1] = px[1];
                p[2] = px[2];
            }
            break;
        case 32:
            for (LONG x = x0; x < x1; ++x) std::memcpy(d + 4 * x, px, 4);
            break;
        }
    }
    return IMG_SUCCESS;
}

int ImgFreeBitmap(ToolkitBitmap* bitmap)
{
    if (!bitmap) return IMG_ERR_NO_BITMAP;
    bitmap->Release();
    return IMG_SUCCESS;
}

// Copies large blocks in pieces of one megabyte spread over the shared row pool. Source and
// destination must not overlap, as memcpy is used and the pieces run in no fixed order.
void ImgCopyBytes(void* destination, const void* source, size_t bytes)
{
    constexpr size_t kPiece = 1 << 20;
    const LONG pieces = (LONG)std::min<size_t>((bytes + kPiece - 1) / kPiece, 1 << 20);
    // Sizes are rounded up to pieces: 3 MB is 3 pieces and is copied directly, one byte more makes
    // 4 and goes to the pool.
    if (pieces < 4) {
        std::memcpy(destination, source, bytes);
        return;
    }
    auto* d = static_cast<BYTE*>(destination);
    const auto* s = static_cast<const BYTE*>(source);
    // A piece of a megabyte is worth about as much as a quarter of the pool's threshold in pixels.
    CRowPool::Shared().Run(0, pieces, CRowPool::kSplitThreshold / 4, 0, [&](LONG first, LONG last) {
        // The last piece is usually partial, so its end is held to the real byte count.
        const size_t from = (size_t)first * kPiece, to = std::min(bytes, (size_t)last * kPiece);
        std::memcpy(d + from, s + from, to - from);
    });
}

// Makes an independent copy that owns its memory, even when the source is only a view on a DIB.
// The new block is filled before the destination is released, so a failed allocation leaves the
// destination as it was. Resolution, region and all 256 palette entries come along, whatever
// colourCount says.
int ImgCopyBitmap(ToolkitBitmap* destination, const ToolkitBitmap* source)
{
    if (!destination || !source || !source->bits) return IMG_ERR_NO_BITMAP;
    // Without this a bitmap copied to itself would release its own pixels and then read them.
    if (destination == source) return IMG_SUCCESS;
    const size_t headroom = ToolkitBitmap::HeadroomFor(source->bitsPerPixel);
    BYTE* block = static_cast<BYTE*>(std::malloc(headroom + source->size));
    if (!block) return IMG_ERR_NO_MEMORY;
    AdviseLargeBlock(block, headroom + source->size);
    BYTE* bits = block + headroom;
    ImgCopyBytes(bits, source->bits, source->size);
    destination->Release();
    ToolkitBitmap& d = *destination;
    d.width = source->width;
    d.height = source->height;
    d.bitsPerPixel = source->bitsPerPixel;
    d.order = source->order;
    d.bottomUp = source->bottomUp;
    d.hasAlpha = source->hasAlpha;
    d.rgb565 = source->rgb565;
    d.stride = source->stride;
    d.colourCount = source->colourCount;
    std::copy(source->palette, source->palette + 256, d.palette);
    d.bits = bits;
    d.block = block;
    d.size = source->size;
    d.xResolution = source->xResolution;
    d.yResolution = source->yResolution;
    d.regionKind = source->regionKind;
    d.regionRect = source->regionRect;
    return IMG_SUCCESS;
}

namespace {

// Bytes between the header and the rows: 4 per palette entry, or 12 for the three masks of a 5-6-5
// bitmap. Five bits per channel is what BI_RGB means at 16 bits, so that layout needs no masks.
// The functions that place rows rely on this matching what WritePackedHeader writes.
size_t PackedTableBytes(const ToolkitBitmap& b)
{
    return b.bitsPerPixel <= 8 ? (size_t)b.colourCount * 4 : (b.bitsPerPixel == 16 && b.rgb565 ? 12 : 0);
}

// Header and colour table (or masks) of the packed DIB of b, at p.
void WritePackedHeader(const ToolkitBitmap& b, BYTE* p)
{
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(BITMAPINFOHEADER);
    bih.biWidth = b.width;
    // A positive height declares the rows bottom-up, so they have to be stored that way whatever
    // b.bottomUp says.
    bih.biHeight = b.height;
    bih.biPlanes = 1;
    bih.biBitCount = (WORD)b.bitsPerPixel;
    bih.biCompression = (b.bitsPerPixel == 16 && b.rgb565) ? BI_BITFIELDS : BI_RGB;
    bih.biSizeImage = (DWORD)b.size;
    bih.biXPelsPerMeter = PpmFromDpi(b.xResolution);
    bih.biYPelsPerMeter = PpmFromDpi(b.yResolution);
    bih.biClrUsed = b.bitsPerPixel <= 8 ? (DWORD)b.colourCount : 0;
    std::memcpy(p, &bih, sizeof bih);
    BYTE* q = p + sizeof bih;
    if (b.bitsPerPixel <= 8) {
        for (int i = 0; i < b.colourCount; ++i) {
            RGBQUAD c = b.palette[i];
            // The reserved byte is cleared in the copy; the bitmap's own palette is not altered.
            c.rgbReserved = 0;
            std::memcpy(q + 4 * i, &c, 4);
        }
    } else if (PackedTableBytes(b) == 12) {
        const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
        std::memcpy(q, masks, 12);
    }
}

// The rows of b bottom-up in blue-green-red order at q.
void WritePackedRows(const ToolkitBitmap& b, BYTE* q)
{
    // The header cannot express red-first pixels, so they are exchanged on the way out. The bitmap
    // itself is not changed.
    const bool swap = b.order == IMG_ORDER_RGB && (b.bitsPerPixel == 24 || b.bitsPerPixel == 32);
    const int step = b.bitsPerPixel / 8;
    for (LONG y = 0; y < b.height; ++y) {
        BYTE* d = q + (size_t)y * (size_t)b.stride;
        std::memcpy(d, b.bottomUp ? b.Row(y) : b.Row(b.height - 1 - y), (size_t)b.stride);
        if (swap)
            for (LONG x = 0; x < b.width; ++x) std::swap(d[x * step], d[x * step + 2]);
    }
}

} // namespace

// Returns a movable global memory block that the caller must lock to read and owns from then on.
// The result is null for an empty bitmap or when memory runs out.
HGLOBAL ImgToPackedDib(const ToolkitBitmap* bitmap)
{
    if (!bitmap || !bitmap->bits) return nullptr;
    const ToolkitBitmap& b = *bitmap;
    const size_t table = PackedTableBytes(b);
    const size_t bytes = sizeof(BITMAPINFOHEADER) + table + b.size;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!h) return nullptr;
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    WritePackedHeader(b, p);
    WritePackedRows(b, p + sizeof(BITMAPINFOHEADER) + table);
    GlobalUnlock(h);
    return h;
}

// Turns the bitmap into a packed DIB and leaves the bitmap empty. The caller owns the returned
// block; Allocate, ImgCopyBitmap and the fallback below take theirs from calloc or malloc, so
// free() is its counterpart. If the fallback allocation fails, null is returned and the bitmap is
// kept, though *bytes has been set already.
BYTE* ImgDetachPackedDib(ToolkitBitmap* bitmap, size_t* bytes)
{
    if (!bitmap || !bitmap->bits || !bytes) return nullptr;
    ToolkitBitmap& b = *bitmap;
    const size_t front = sizeof(BITMAPINFOHEADER) + PackedTableBytes(b);
    *bytes = front + b.size;
    BYTE* block;
    // Needs an owned block with room for header and table before the rows. A view has no block and
    // takes the copying path, which leaves the viewed memory alone.
    if (b.block && (size_t)(b.bits - b.block) >= front) {
        // The rows become the DIB's where they lie: turned bottom-up and to blue first in place.
        block = b.block;
        if (!b.bottomUp) {
            std::vector<BYTE> line((size_t)b.stride);
            for (LONG y = 0, z = b.height - 1; y < z; ++y, --z) {
                std::memcpy(line.data(), b.Row(y), line.size());
                std::memcpy(b.Row(y), b.Row(z), line.size());
                std::memcpy(b.Row(z), line.data(), line.size());
            }
            b.bottomUp = true;
        }
        if (b.order == IMG_ORDER_RGB) SwapRedBlue(b);
        // The room in front can be larger than this DIB needs: an 8-bit table takes 1024 bytes
        // with 256 colours but 64 with 16. The rows then slide down to follow the table directly.
        // Old and new place may overlap, hence memmove.
        if ((size_t)(b.bits - b.block) != front) std::memmove(block + front, b.bits, b.size);
    } else {
        block = static_cast<BYTE*>(std::malloc(*bytes));
        if (!block) return nullptr;
        WritePackedRows(b, block + front);
    }
    // Has to come before Release, as it reads sizes, resolution and palette from b.
    WritePackedHeader(b, block);
    // The memory is the caller's now.
    b.block = nullptr;
    b.Release();
    return block;
}

// Lets view work on the rows inside dib without copying them. The view has no block of its own, so
// dib must outlive it and stays the caller's to free. Changes to the pixels go straight into the
// DIB. Only 24-bit, uncompressed, bottom-up DIBs with the plain header and no colour table
// qualify, because then the rows start directly behind the header.
int ImgViewPackedDib(ToolkitBitmap* view, BYTE* dib, size_t size)
{
    if (!view || !dib) return IMG_ERR_NO_BITMAP;
    if (size < sizeof(BITMAPINFOHEADER)) return IMG_ERR_FILE_FORMAT;
    BITMAPINFOHEADER bih;
    // Copied out because dib need not be aligned for the structure.
    std::memcpy(&bih, dib, sizeof bih);
    if (bih.biSize != sizeof bih || bih.biBitCount != 24 || bih.biCompression != BI_RGB || bih.biClrUsed != 0 ||
        bih.biHeight <= 0 || !SizeAllowed(bih.biWidth, bih.biHeight, 24))
        return IMG_ERR_FORMAT_NOT_SUPPORTED;
    const LONG stride = ToolkitBitmap::StrideFor(bih.biWidth, 24);
    const size_t pixels = (size_t)stride * (size_t)bih.biHeight;
    // The size was checked against the header above, so the subtraction cannot wrap.
    if (pixels > size - sizeof bih) return IMG_ERR_FILE_FORMAT;
    view->Release();
    ToolkitBitmap& b = *view;
    b.width = bih.biWidth;
    b.height = bih.biHeight;
    b.bitsPerPixel = 24;
    b.order = IMG_ORDER_BGR;
    b.bottomUp = true;
    b.stride = stride;
    b.bits = dib + sizeof bih;
    b.size = pixels;
    b.xResolution = b.yResolution = 96;
    if (bih.biXPelsPerMeter > 0 && bih.biYPelsPerMeter > 0) {
        // Dots per metre to dots per inch, rounded: 2835 * 254 + 5000 = 725090, which gives 72. If
        // either value is missing, both stay at 96.
        b.xResolution = (LONG)(((int64_t)bih.biXPelsPerMeter * 254 + 5000) / 10000);
        b.yResolution = (LONG)(((int64_t)bih.biYPelsPerMeter * 254 + 5000) / 10000);
    }
    return IMG_SUCCESS;
}

// Writes the view's header fields, such as a changed resolution, back into the DIB. The checks
// make sure that view was set on this very dib and does not own other memory, or the header would
// describe the wrong rows.
int ImgUpdateViewHeader(const ToolkitBitmap* view, BYTE* dib)
{
    if (!view || !dib || view->block || view->bits != dib + sizeof(BITMAPINFOHEADER) || view->bitsPerPixel != 24)
        return IMG_ERR_INVALID_PARAMETER;
    WritePackedHeader(*view, dib);
    return IMG_SUCCESS;
}

// Decodes into a bitmap of its own, so dib may be freed afterwards. A depth of 0 keeps the one
// stored in the DIB. The exchange of red and blue comes after the depth change, since only 24 and
// 32 bits are affected by it.
int ImgFromPackedDib(ToolkitBitmap* bitmap, const void* dib, size_t size, int bitsPerPixel, int order)
{
    if (!bitmap) return IMG_ERR_NO_BITMAP;
    if (!dib) return IMG_ERR_INVALID_PARAMETER;
    ToolkitBitmap b;
    int rc = DecodeDib(static_cast<const BYTE*>(dib), size, &b, nullptr, DecodeOptions(), false);
    if (rc != IMG_SUCCESS) return rc;
    if (bitsPerPixel && bitsPerPixel != b.bitsPerPixel) {
        rc = ImgChangeBitsPerPixel(&b, &b, bitsPerPixel, 0);
        if (rc != IMG_SUCCESS) return rc;
    }
    if (order == IMG_ORDER_RGB) {
        SwapRedBlue(b);
        b.order = IMG_ORDER_RGB;
    }
    *bitmap = std::move(b);
    return IMG_SUCCESS;
}

// Extracts the fourth byte of each pixel as an 8-bit grey picture. It keeps the source's row
// order, so stored rows correspond one to one and need no turning.
int ImgGetAlpha(const ToolkitBitmap* bitmap, ToolkitBitmap* alpha)
{
    if (!bitmap || !bitmap->bits || !alpha) return IMG_ERR_NO_BITMAP;
    if (bitmap->bitsPerPixel != 32 || !bitmap->hasAlpha) return IMG_ERR_NO_ALPHA;
    ToolkitBitmap a;
    int rc = Allocate(a, bitmap->width, bitmap->height, 8);
    if (rc != IMG_SUCCESS) return rc;
    SetGreyPalette(a, 256);
    a.bottomUp = bitmap->bottomUp;
    a.xResolution = bitmap->xResolution;
    a.yResolution = bitmap->yResolution;
    for (LONG y = 0; y < a.height; ++y) {
        const BYTE* s = bitmap->Row(y) + 3;
        BYTE* d = a.Row(y);
        for (LONG x = 0; x < a.width; ++x, s += 4) d[x] = *s;
    }
    *alpha = std::move(a);
    return IMG_SUCCESS;
}

// Takes a picture of the same size and any depth as the new alpha: each row is expanded and its
// brightness used. The colours of the bitmap stay, and any alpha it had is overwritten.
int ImgSetAlpha(ToolkitBitmap* bitmap, const ToolkitBitmap* alpha)
{
    if (!bitmap || !bitmap->bits || !alpha || !alpha->bits) return IMG_ERR_NO_BITMAP;
    if (bitmap->bitsPerPixel != 32 || alpha->width != bitmap->width || alpha->height != bitmap->height)
        return IMG_ERR_INVALID_PARAMETER;
    std::vector<BYTE> row((size_t)alpha->width * 4);
    for (LONG y = 0; y < bitmap->height; ++y) {
        // If one picture is stored bottom-up and the other is not, the row is taken from the
        // opposite end: with 10 rows, row 0 pairs with row 9.
        LONG ay = alpha->bottomUp == bitmap->bottomUp ? y : alpha->height - 1 - y;
        ExpandRow(*alpha, ay, row.data());
        BYTE* d = bitmap->Row(y) + 3;
        for (LONG x = 0; x < bitmap->width; ++x, d += 4) *d = (BYTE)Luma(row[4 * x], row[4 * x + 1], row[4 * x + 2]);
    }
    bitmap->hasAlpha = true;
    return IMG_SUCCESS;
}

// Counts the distinct colours in use. Up to 8 bits it collects the palette indices that occur and
// counts their different colours, so two entries of the same colour count once. Deeper bitmaps
// mark each value in a bit table, and the set bits are the answer. Alpha does not count, and the
// channel order makes no difference to the number.
int ImgCountColours(const ToolkitBitmap* bitmap, DWORD* count)
{
    if (!bitmap || !bitmap->bits) return IMG_ERR_NO_BITMAP;
    if (!count) return IMG_ERR_INVALID_PARAMETER;
    const ToolkitBitmap& b = *bitmap;
    if (b.bitsPerPixel <= 8) {
        bool used[256] = {};
        std::vector<BYTE> row((size_t)b.width);
        for (LONG y = 0; y < b.height; ++y) {
            const BYTE* s = b.Row(y);
            for (LONG x = 0; x < b.width; ++x) {
                int i = b.bitsPerPixel == 8   ? s[x]
                        : b.bitsPerPixel == 4 ? ((x & 1) ? s[x >> 1] & 15 : s[x >> 1] >> 4)
                                              : (s[x >> 3] >> (7 - (x & 7))) & 1;
                used[i] = true;
            }
        }
        std::vector<DWORD> colours;
        for (int i = 0; i < 256; ++i)
            if (used[i]) {
                // Indices beyond the palette are counted as the colour of entry 0.
                const RGBQUAD& c = b.palette[i < b.colourCount ? i : 0];
                colours.push_back((DWORD)c.rgbBlue | ((DWORD)c.rgbGreen << 8) | ((DWORD)c.rgbRed << 16));
            }
        std::sort(colours.begin(), colours.end());
        *count = (DWORD)(std::unique(colours.begin(), colours.end()) - colours.begin());
        return IMG_SUCCESS;
    }
    // One bit per possible value: 65536 / 64 = 1024 words for 16 bits, and 262144 words, or 2 MB,
    // for 24-bit colours.
    std::vector<uint64_t> seen(b.bitsPerPixel == 16 ? 1024 : 262144, 0);
    for (LONG y = 0; y < b.height; ++y) {
        const BYTE* s = b.Row(y);
        if (b.bitsPerPixel == 16) {
            // With five bits per channel the top bit carries no colour and must not make two equal
            // pixels differ.
            const unsigned mask = b.rgb565 ? 0xFFFF : 0x7FFF;
            for (LONG x = 0; x < b.width; ++x, s += 2) {
                unsigned v = (s[0] | (s[1] << 8)) & mask;
                seen[v >> 6] |= (uint64_t)1 << (v & 63);
            }
        } else {
            const int step = b.bitsPerPixel / 8;
            for (LONG x = 0; x < b.width; ++x, s += step) {
                unsigned v = s[0] | (s[1] << 8) | ((unsigned)s[2] << 16);
                // Value 130 sets bit 2 of word 2.
                seen[v >> 6] |= (uint64_t)1 << (v & 63);
            }
        }
    }
    DWORD n = 0;
    for (uint64_t w : seen) n += (DWORD)std::popcount(w);
    *count = n;
    return IMG_SUCCESS;
}

// Replaces any earlier region; other modes than setting are refused, as are empty or reversed
// rectangles. The rectangle is stored as given, without clipping it to the bitmap.
static int SetRegion(ToolkitBitmap* bitmap, const RECT* rect, int mode, int kind)
{
    if (!bitmap || !bitmap->bits) return IMG_ERR_NO_BITMAP;
    if (!rect || mode != IMG_REGION_SET || rect->left >= rect->right || rect->top >= rect->bottom)
        return IMG_ERR_INVALID_PARAMETER;
    bitmap->regionKind = kind;
    bitmap->regionRect = *rect;
    return IMG_SUCCESS;
}

int ImgSetRectRegion(ToolkitBitmap* bitmap, const RECT* rect, int mode)
{
    return SetRegion(bitmap, rect, mode, IMG_REGION_RECT);
}

// The rectangle is stored just as for a rectangular region; only the kind tells the two apart.
int ImgSetEllipseRegion(ToolkitBitmap* bitmap, const RECT* rect, int mode)
{
    return SetRegion(bitmap, rect, mode, IMG_REGION_ELLIPSE);
}

int ImgFreeRegion(ToolkitBitmap* bitmap)
{
    if (!bitmap) return IMG_ERR_NO_BITMAP;
    bitmap->regionKind = IMG_REGION_NONE;
    bitmap->regionRect = {};
    return IMG_SUCCESS;
}
