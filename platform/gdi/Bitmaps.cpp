// Device bitmaps (32-bit, or 1-bit monochrome), DIB sections sharing their bits, DIB transfers.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace gdi {
namespace {
// Ceiling of 4 GiB for one bitmap's pixels; the shift needs a 64-bit size_t. Only more than this
// is refused, so 32768 by 32768 at 32 bits, exactly 2^32 bytes, still passes.
constexpr size_t kMaxBitmapBytes = size_t(1) << 32;

BitmapObj* newDeviceBitmap(int w, int h, bool mono)
{
    // An empty size gives a 1 by 1 monochrome bitmap, so a request for 0 by 10 still yields an
    // object with a pixel.
    if (w <= 0 || h <= 0) {
        w = h = 1;
        mono = true;
    }
    // Monochrome rows are padded to 16 bits: width 17 gives (32 / 16) * 2 = 4 bytes. Colour rows
    // take 4 bytes a pixel and need no padding.
    ptrdiff_t stride = mono ? ((w + 15) / 16) * 2 : ptrdiff_t(w) * 4;
    if (size_t(stride) * size_t(h) > kMaxBitmapBytes) return nullptr;
    auto* b = new (std::nothrow) BitmapObj;
    if (!b) return nullptr;
    try {
        b->storage.assign(size_t(stride) * size_t(h), 0);
    } catch (const std::bad_alloc&) {
        delete b;
        return nullptr;
    }
    b->mono = mono;
    b->s.width = w;
    b->s.height = h;
    b->s.stride = stride;
    // The surface points into storage and, for monochrome, into colors, so neither vector may be
    // resized once these pointers are set.
    b->s.row0 = b->storage.data();
    b->s.bpp = mono ? 1 : 32;
    if (mono) {
        b->colors = {0x000000, 0xFFFFFF};
        b->s.palette = b->colors.data();
        b->s.paletteSize = 2;
    }
    return b;
}

// A packed-DIB view with only `lines` rows present in `bits` (SetDIBits, SetDIBitsToDevice).
bool dibViewLines(const BITMAPINFO* bmi, const void* bits, UINT usage, DcObj* d, int lines, Surface& s,
                  std::vector<uint32_t>& colors, std::vector<uint8_t>& scratch, bool& bottomUp)
{
    // dibView takes the row count from the header, but the caller may hold only part of the
    // picture. So a copy of the header gets `lines` as its height, with the sign kept because it
    // tells bottom-up from top-down.
    if (!bmi) return false;
    DWORD hsize;
    std::memcpy(&hsize, bmi, 4);
    if (hsize < sizeof(BITMAPINFOHEADER) || hsize > sizeof(BITMAPV5HEADER) || lines <= 0)
        return dibView(bmi, bits, usage, d, s, colors, scratch, bottomUp);
    const auto& h = bmi->bmiHeader;
    // Run-length rows have no fixed size, so RLE data goes to dibView with the header's own
    // height.
    if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4)
        return dibView(bmi, bits, usage, d, s, colors, scratch, bottomUp);
    size_t extra = 12 + 256 * 4;
    std::vector<uint8_t> copy(hsize + extra);
    std::memcpy(copy.data(), bmi, hsize);
    size_t tableBytes = 0;
    // Copies no more table than the header announces, since the caller's memory may end there. At
    // 4 bits with biClrUsed 0 that is 16 entries: 64 bytes as RGBQUADs, 32 as 2-byte palette
    // indices.
    if (h.biBitCount <= 8)
        tableBytes =
            std::min<size_t>(h.biClrUsed ? h.biClrUsed : (1u << h.biBitCount), 256) * (usage == DIB_PAL_COLORS ? 2 : 4);
    else if (h.biCompression == BI_BITFIELDS && hsize < 52)
        tableBytes = 12;
    std::memcpy(copy.data() + hsize, reinterpret_cast<const uint8_t*>(bmi) + hsize, tableBytes);
    auto* ch = reinterpret_cast<BITMAPINFOHEADER*>(copy.data());
    ch->biHeight = h.biHeight < 0 ? -lines : lines;
    return dibView(reinterpret_cast<const BITMAPINFO*>(copy.data()), bits, usage, d, s, colors, scratch, bottomUp);
}
} // namespace
} // namespace gdi

using namespace gdi;

// Any depth other than 1 is stored as 32-bit, so source rows of 16, 24 or 32 bits are converted on
// the way in. For other depths the bits are ignored.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits)
{
    if (planes != 1 || width < 0 || height < 0) return nullptr;
    BitmapObj* b = newDeviceBitmap(width, height, bpp == 1);
    if (!b) return nullptr;
    if (bits && width > 0 && height > 0) {
        const auto* src = static_cast<const uint8_t*>(bits);
        size_t srcStride = ((size_t(width) * bpp + 15) / 16) * 2;
        if (bpp == 1) {
            for (int y = 0; y < height; ++y) std::memcpy(b->s.row(y), src + y * srcStride, srcStride);
        } else if (bpp == 32 || bpp == 24 || bpp == 16) {
            Surface view;
            view.width = width;
            view.height = height;
            view.bpp = int(bpp);
            view.rgb565 = true;
            view.stride = ptrdiff_t(srcStride);
            view.row0 = const_cast<uint8_t*>(src);
            for (int y = 0; y < height; ++y) readRow(view, y, 0, width, reinterpret_cast<uint32_t*>(b->s.row(y)));
        }
    }
    return HBITMAP(enroll(b));
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm)
{
    return bm ? CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits) : nullptr;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    // The DC is only checked for validity: a non-empty size gives a 32-bit bitmap even when the DC
    // holds a monochrome one.
    if (!dc(hdc) || width < 0 || height < 0) return nullptr;
    BitmapObj* b = newDeviceBitmap(width, height, false);
    return b ? HBITMAP(enroll(b)) : nullptr;
}

HBITMAP CreateDiscardableBitmap(HDC hdc, int width, int height) { return CreateCompatibleBitmap(hdc, width, height); }

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bitsOut, HANDLE, DWORD)
{
    if (bitsOut) *bitsOut = nullptr;
    if (!bmi) return nullptr;
    DWORD hsize;
    std::memcpy(&hsize, bmi, 4);
    if (hsize < sizeof(BITMAPINFOHEADER) || hsize > sizeof(BITMAPV5HEADER)) return nullptr;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return nullptr;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 65536 || h.biHeight > 65536 || h.biHeight < -65536)
        return nullptr;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // DIB rows are padded to 32 bits: width 33 at 1 bit gives (33 + 31) / 32 * 4 = 8 bytes.
    size_t stride = ((size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    if (stride * height > kMaxBitmapBytes) return nullptr;
    // The view decides the layout; then the bits are ours.
    static const uint8_t probe[4] = {0, 0, 0, 0};
    Surface view;
    std::vector<uint32_t> colors;
    std::vector<uint8_t> scratch;
    bool bottomUp = false;
    // Only the format and colours are wanted from this view; its row pointer into the probe is
    // replaced further down, before the bitmap gets a handle.
    if (!dibView(bmi, probe, usage, dc(hdc), view, colors, scratch, bottomUp)) return nullptr;
    auto* b = new (std::nothrow) BitmapObj;
    if (!b) return nullptr;
    try {
        b->storage.assign(stride * height, 0);
    } catch (const std::bad_alloc&) {
        delete b;
        return nullptr;
    }
    b->dibSection = true;
    b->colors = std::move(colors);
    b->s = view;
    // The palette pointer must refer to the section's own table, as the local vectors end with
    // this call.
    b->s.palette = b->colors.empty() ? nullptr : b->colors.data();
    b->s.paletteSize = int(b->colors.size());
    b->dibStride = int(stride);
    // Memory starts with the picture's bottom line here. Height 4 and stride 8 put row0 at offset
    // 24 with stride -8, so row 0 is the top line in either layout.
    if (bottomUp) {
        b->s.row0 = b->storage.data() + stride * (height - 1);
        b->s.stride = -ptrdiff_t(stride);
    } else {
        b->s.row0 = b->storage.data();
        b->s.stride = ptrdiff_t(stride);
    }
    b->bih = h;
    b->bih.biSize = sizeof(BITMAPINFOHEADER);
    b->bih.biClrUsed = DWORD(b->colors.size());
    // The masks lie at offset 40 in both cases: as fields of a longer header, or right behind a
    // plain one.
    if (h.biCompression == BI_BITFIELDS) {
        if (hsize >= 52)
            std::memcpy(b->bitfields, reinterpret_cast<const uint8_t*>(bmi) + 40, 12);
        else
            std::memcpy(b->bitfields, bmi->bmiColors, 12);
    }
    // The application gets the lowest address whatever the row order, and shares this memory with
    // the bitmap; storage must therefore keep its buffer as long as the bitmap lives.
    if (bitsOut) *bitsOut = b->storage.data();
    return HBITMAP(enroll(b));
}

int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage)
{
    BitmapObj* b = bitmap(hbm);
    if (!b || !bits || !bmi || lines == 0) return 0;
    Surface src;
    std::vector<uint32_t> colors;
    std::vector<uint8_t> scratch;
    bool bottomUp = false;
    if (!dibViewLines(bmi, bits, usage, dc(hdc), int(lines), src, colors, scratch, bottomUp)) return 0;
    int n = std::min(src.height, int(lines));
    int w = std::min(src.width, b->s.width);
    std::vector<uint32_t> row(static_cast<size_t>(w)), orig(static_cast<size_t>(w));
    int done = 0;
    for (int i = 0; i < n; ++i) {
        // Row 0 of the view is the top one. With bitmap height 10, start 2 and three bottom-up
        // lines, i = 0 is scan 4 and goes to y = 5, i = 2 is scan 2 and goes to y = 7.
        int scan = bottomUp ? int(start) + (src.height - 1 - i) : int(start) + i; // from the bottom when bottom-up
        int y = bottomUp ? b->s.height - 1 - scan : scan;
        if (y < 0 || y >= b->s.height) continue;
        readRow(src, i, 0, w, row.data());
        if (b->s.bpp <= 8) readRow(b->s, y, 0, w, orig.data());
        writeRow(b->s, y, 0, w, row.data(), b->s.bpp <= 8 ? orig.data() : nullptr);
        ++done;
    }
    return done;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* bih, DWORD init, const void* bits, const BITMAPINFO* bmi,
                       UINT usage)
{
    if (!bih) return nullptr;
    int w = bih->biWidth, h = bih->biHeight < 0 ? -bih->biHeight : bih->biHeight;
    if (w <= 0 || h <= 0) return nullptr;
    HBITMAP hb = hdc ? CreateCompatibleBitmap(hdc, w, h) : CreateBitmap(w, h, 1, 32, nullptr);
    // The size came from bih, the pixel layout comes from bmi. The bitmap is returned even if no
    // row could be copied.
    if (hb && (init & CBM_INIT) && bits && bmi) SetDIBits(hdc, hb, 0, UINT(h), bits, bmi, usage);
    return hb;
}

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, void* bits, BITMAPINFO* bmi, UINT usage)
{
    BitmapObj* b = bitmap(hbm);
    if (!b || !bmi || !dc(hdc) || bmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    BITMAPINFOHEADER& h = bmi->bmiHeader;
    // A header with biBitCount 0 asks for the bitmap's format, and null bits asks for the image
    // size alone. With a zero depth and a buffer, the header filled in here then steers the copy.
    if (h.biBitCount == 0 || !bits) {
        if (h.biBitCount == 0) {
            h.biWidth = b->s.width;
            h.biHeight = b->s.height;
            h.biPlanes = 1;
            h.biBitCount = WORD(b->s.bpp);
            h.biCompression = BI_RGB;
            if (b->s.bpp == 16 && b->s.rgb565) h.biCompression = BI_BITFIELDS;
            h.biClrUsed = 0;
        }
        h.biSizeImage = DWORD(((size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4 * size_t(std::abs(h.biHeight)));
        if (!bits) return b->s.height;
    }
    int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return 0;
    bool bottomUp = h.biHeight > 0;
    int w = std::min<int>(h.biWidth, b->s.width);
    if (w <= 0) return 0;
    Surface dst;
    dst.width = h.biWidth;
    dst.bpp = bpp;
    dst.stride = ((ptrdiff_t(h.biWidth) * bpp + 31) / 32) * 4;
    dst.row0 = static_cast<uint8_t*>(bits);
    dst.height = int(lines);
    std::vector<uint32_t> table;
    if (bpp == 16 && h.biCompression == BI_BITFIELDS) {
        DWORD* m = reinterpret_cast<DWORD*>(bmi->bmiColors);
        dst.rgb565 = m[0] == 0xF800;
    }
    if (bpp <= 8) {
        size_t n = size_t(1) << bpp;
        if (b->s.palette && size_t(b->s.paletteSize) <= n) {
            table.assign(b->s.palette, b->s.palette + b->s.paletteSize);
        } else if (bpp == 1) {
            table = {0x000000, 0xFFFFFF};
        } else if (bpp == 4) {
            PaletteObj* p = palette(GetStockObject(DEFAULT_PALETTE));
            // Of entries 0 to 19 the middle four, 8 to 11, are left out so that 16 remain for 4
            // bits.
            for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19})
                table.push_back((uint32_t(p->entries[i].peRed) << 16) | (uint32_t(p->entries[i].peGreen) << 8) |
                                p->entries[i].peBlue);
        } else {
            // A 6 by 6 by 6 colour cube in steps of 51. For i = 100: red 2 * 51 = 102, green (16 %
            // 6) * 51 = 204, blue 4 * 51 = 204.
            for (int i = 0; i < 216; ++i)
                table.push_back(uint32_t(((i / 36) * 51) << 16) | uint32_t((((i / 6) % 6) * 51) << 8) |
                                uint32_t((i % 6) * 51));
        }
        // The caller's bmi needs room behind the header for the whole table, up to 2^bpp entries.
        // With palette-index usage nothing is written there.
        for (size_t i = 0; i < table.size() && usage == DIB_RGB_COLORS; ++i) {
            bmi->bmiColors[i] = RGBQUAD{BYTE(table[i]), BYTE(table[i] >> 8), BYTE(table[i] >> 16), 0};
        }
        h.biClrUsed = DWORD(table.size());
        dst.palette = table.data();
        dst.paletteSize = int(table.size());
    }
    std::vector<uint32_t> row(static_cast<size_t>(w));
    int total = std::abs(h.biHeight);
    int done = 0;
    for (UINT i = 0; i < lines; ++i) {
        int scan = int(start + i);
        if (scan >= total) break;
        int y = bottomUp ? b->s.height - 1 - scan : scan; // scan lines of a bottom-up DIB count from the bottom
        // A scan outside the bitmap is not counted, but it keeps its place in the buffer, since
        // rows are written at i.
        if (y < 0 || y >= b->s.height) continue;
        readRow(b->s, y, 0, w, row.data());
        // The row's padding and what lies past the bitmap's width come out zero, so that the
        // same picture always gives the same bytes.
        std::memset(dst.row(int(i)), 0, size_t(dst.stride));
        writeRow(dst, int(i), 0, w, row.data());
        ++done;
    }
    return done;
}

LONG GetBitmapBits(HBITMAP hbm, LONG cb, void* out)
{
    BitmapObj* b = bitmap(hbm);
    if (!b || !out || cb <= 0) return 0;
    size_t rowBytes = b->mono ? ((b->s.width + 15) / 16) * 2 : size_t(b->s.width) * (b->s.bpp / 8 ? b->s.bpp / 8 : 1);
    if (b->dibSection) rowBytes = size_t(b->dibStride);
    size_t done = 0;
    auto* dst = static_cast<uint8_t*>(out);
    // Only whole rows are copied: cb = 100 with 40-byte rows gives two rows and returns 80. Rows
    // go from top to bottom, also for a bottom-up section.
    for (int y = 0; y < b->s.height && done + rowBytes <= size_t(cb); ++y, done += rowBytes)
        std::memcpy(dst + done, b->s.row(y), rowBytes);
    return LONG(done);
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* in)
{
    BitmapObj* b = bitmap(hbm);
    if (!b || !in) return 0;
    // The row sizes match those in GetBitmapBits, so bits read there can be written back here.
    size_t rowBytes = b->mono ? ((b->s.width + 15) / 16) * 2 : size_t(b->s.width) * 4;
    if (b->dibSection) rowBytes = size_t(b->dibStride);
    size_t done = 0;
    auto* src = static_cast<const uint8_t*>(in);
    for (int y = 0; y < b->s.height && done + rowBytes <= cb; ++y, done += rowBytes)
        std::memcpy(b->s.row(y), src + done, rowBytes);
    return LONG(done);
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* out)
{
    DcObj* d = dc(hdc);
    // The table is reached through the DC: the section must be selected into it, and a device
    // bitmap yields 0.
    BitmapObj* b = d ? bitmap(d->st.bitmap) : nullptr;
    if (!b || !b->dibSection || !out) return 0;
    UINT n = 0;
    // Stops at the end of the table: start 250, count 10 and 256 colours give 6.
    for (UINT i = start; i < b->colors.size() && n < count; ++i, ++n)
        out[n] = RGBQUAD{BYTE(b->colors[i]), BYTE(b->colors[i] >> 8), BYTE(b->colors[i] >> 16), 0};
    return n;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* in)
{
    DcObj* d = dc(hdc);
    BitmapObj* b = d ? bitmap(d->st.bitmap) : nullptr;
    if (!b || !b->dibSection || !in) return 0;
    UINT n = 0;
    // Entries are overwritten in place, never added, so s.palette keeps pointing at the live table
    // and the stored pixel indices take on the new colours.
    for (UINT i = start; i < b->colors.size() && n < count; ++i, ++n)
        b->colors[i] = in[n].rgbBlue | (uint32_t(in[n].rgbGreen) << 8) | (uint32_t(in[n].rgbRed) << 16);
    return n;
}

// The dimension is a value kept for the application; it is independent of the size in pixels.
BOOL GetBitmapDimensionEx(HBITMAP hbm, LPSIZE out)
{
    BitmapObj* b = bitmap(hbm);
    if (!b || !out) return FALSE;
    *out = b->dimension;
    return TRUE;
}

BOOL SetBitmapDimensionEx(HBITMAP hbm, int w, int h, LPSIZE old)
{
    BitmapObj* b = bitmap(hbm);
    if (!b) return FALSE;
    if (old) *old = b->dimension;
    b->dimension = {w, h};
    return TRUE;
}
