// Reading and writing pixel rows of every DIB layout as 32-bit BGRX, and packed-DIB views.
#include "platform/gdi/GdiInternal.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace gdi {

namespace {
// Copies the top bits into the low ones so the full range is reached: 31 gives 248 | 7 = 255, and
// 16 gives 128 | 4 = 132.
inline uint32_t expand5(uint32_t v) { return (v << 3) | (v >> 2); }
inline uint32_t expand6(uint32_t v) { return (v << 2) | (v >> 4); }

// One colour channel of a bit-field pixel, scaled to 8 bits. The set bits of the mask must be
// adjacent, since their count serves as the channel's width: 0x07E0 gives shift 5 and bits 6.
struct MaskField
{
    int shift = 0, bits = 0;
    explicit MaskField(uint32_t m)
    {
        // A zero mask would give a shift of 32, which is undefined on a 32-bit value; bits stays 0
        // instead and get returns 0.
        if (m) {
            shift = std::countr_zero(m);
            bits = std::popcount(m);
        }
    }
    uint32_t get(uint32_t v, uint32_t m) const
    {
        if (!bits) return 0;
        uint32_t x = (v & m) >> shift;
        // Wider channels keep their top 8 bits: a 10-bit 1023 becomes 255.
        if (bits >= 8) return x >> (bits - 8);
        // Replicate the high bits into the low ones.
        uint32_t r = x << (8 - bits);
        // For 3 bits, 101 starts as 10100000, becomes 10110100 and then 10110110; the loop ends
        // once 8 bits are filled.
        for (int have = bits; have < 8; have += bits) r |= r >> bits;
        return r & 0xFF;
    }
};

void readMasked(const Surface& s, const uint8_t* src, int n, uint32_t* out)
{
    MaskField r(s.masks[0]), g(s.masks[1]), b(s.masks[2]);
    for (int i = 0; i < n; ++i) {
        uint32_t v;
        if (s.bpp == 16) {
            uint16_t w;
            std::memcpy(&w, src + 2 * i, 2);
            v = w;
        } else {
            std::memcpy(&v, src + 4 * i, 4);
        }
        out[i] = (r.get(v, s.masks[0]) << 16) | (g.get(v, s.masks[1]) << 8) | b.get(v, s.masks[2]);
    }
}

// Nearest palette entry with a small cache; colours repeat heavily in real rows.
struct Matcher
{
    const uint32_t* pal;
    int count;
    uint32_t keys[64];
    uint8_t vals[64];
    // Fills the keys with 0xFFFFFFFF, which no 24-bit pixel equals, so an unused slot cannot be
    // taken for a hit.
    Matcher(const uint32_t* p, int c) : pal(p), count(c) { std::memset(keys, 0xFF, sizeof keys); }
    int operator()(uint32_t px)
    {
        px &= 0xFFFFFF;
        // The top 6 bits of the wrapped 32-bit product give a slot from 0 to 63, the size of both
        // arrays.
        unsigned slot = (px * 2654435761u) >> 26;
        if (keys[slot] == px) return vals[slot];
        int idx = nearestIndex(pal, count, px);
        keys[slot] = px;
        // Indices are cached as bytes, so the palette may hold at most 256 entries.
        vals[slot] = uint8_t(idx);
        return idx;
    }
};
} // namespace

// Compares squared RGB distances. On a tie the lowest index wins, and an empty palette gives 0.
// The largest distance, 3 * 255 * 255 = 195075, is below the starting value, so the first entry
// replaces it.
int nearestIndex(const uint32_t* pal, int count, uint32_t px)
{
    int best = 0, bestD = 1 << 30;
    int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    for (int i = 0; i < count; ++i) {
        uint32_t e = pal[i];
        int dr = int((e >> 16) & 0xFF) - r, dg = int((e >> 8) & 0xFF) - g, db = int(e & 0xFF) - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestD) {
            bestD = d;
            best = i;
            if (d == 0) break;
        }
    }
    return best;
}

// Reads n pixels from column x of row y. Nothing is clipped here, so the caller keeps the range
// inside the surface. Unmasked 32-bit pixels keep their fourth byte as stored, while the other
// layouts return it as zero; compare colours through 0xFFFFFF.
void readRow(const Surface& s, int y, int x, int n, uint32_t* out)
{
    const uint8_t* r = s.row(y);
    switch (s.bpp) {
    case 32:
        // A zero red mask stands for the standard layout; dibView fills the masks only for unusual
        // ones.
        if (s.masks[0])
            readMasked(s, r + 4 * x, n, out);
        else
            std::memcpy(out, r + 4 * x, size_t(n) * 4);
        return;
    case 24: {
        // Four bytes a pixel, the fourth masked off, but the last: it may end the row.
        const uint8_t* p = r + 3 * x;
        int i = 0;
        for (; i + 1 < n; ++i, p += 3) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            out[i] = v & 0xFFFFFF;
        }
        // Also keeps n = 0 from reading a pixel.
        if (i < n) out[i] = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
        return;
    }
    case 16: {
        if (s.masks[0]) {
            readMasked(s, r + 2 * x, n, out);
            return;
        }
        const uint8_t* p = r + 2 * x;
        if (s.rgb565) {
            for (int i = 0; i < n; ++i) {
                uint32_t v = p[2 * i] | (uint32_t(p[2 * i + 1]) << 8);
                out[i] = (expand5(v >> 11) << 16) | (expand6((v >> 5) & 63) << 8) | expand5(v & 31);
            }
        } else {
            // 5-5-5 pixels: the top bit is masked away and has no effect on the colour.
            for (int i = 0; i < n; ++i) {
                uint32_t v = p[2 * i] | (uint32_t(p[2 * i + 1]) << 8);
                out[i] = (expand5((v >> 10) & 31) << 16) | (expand5((v >> 5) & 31) << 8) | expand5(v & 31);
            }
        }
        return;
    }
    default: {
        const int bpp = s.bpp;
        const uint32_t* pal = s.palette;
        const int pn = s.paletteSize;
        for (int i = 0; i < n; ++i) {
            int px = x + i;
            unsigned idx;
            // The leftmost pixel sits in the highest bits of a byte. At 4 bits, pixel 5 is the low
            // half of byte 2; at 1 bit, pixel 10 is bit 5 of byte 1.
            if (bpp == 8)
                idx = r[px];
            else if (bpp == 4)
                idx = (r[px >> 1] >> ((px & 1) ? 0 : 4)) & 15;
            else
                idx = (r[px >> 3] >> (7 - (px & 7))) & 1;
            // A palette may be shorter than the pixel depth allows; indices past its end read as
            // black.
            out[i] = int(idx) < pn ? pal[idx] & 0xFFFFFF : 0;
        }
        return;
    }
    }
}

// Writes BGRX pixels in the surface's own layout. orig, which may be null, holds the row's earlier
// pixels and matters only for palette surfaces, where unchanged pixels are left alone.
void writeRow(const Surface& s, int y, int x, int n, const uint32_t* in, const uint32_t* orig)
{
    uint8_t* r = s.row(y);
    switch (s.bpp) {
    case 32: std::memcpy(r + 4 * x, in, size_t(n) * 4); return;
    case 24: {
        // Four bytes a pixel, the fourth overwritten by the next pixel, but the last.
        uint8_t* p = r + 3 * x;
        int i = 0;
        for (; i + 1 < n; ++i, p += 3) std::memcpy(p, &in[i], 4);
        // The last pixel stores exactly three bytes, so the pixel to the right of the span is
        // untouched.
        if (i < n) {
            const uint32_t v = in[i];
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
            p[2] = uint8_t(v >> 16);
        }
        return;
    }
    case 16: {
        uint8_t* p = r + 2 * x;
        for (int i = 0; i < n; ++i) {
            uint32_t v = in[i];
            // Keeps the top bits of each channel. This undoes expand5 and expand6 exactly, so a
            // pixel read and written back keeps its colour bits.
            uint32_t w = s.rgb565 ? (((v >> 19) & 31) << 11) | (((v >> 10) & 63) << 5) | ((v >> 3) & 31)
                                  : (((v >> 19) & 31) << 10) | (((v >> 11) & 31) << 5) | ((v >> 3) & 31);
            p[2 * i] = uint8_t(w);
            p[2 * i + 1] = uint8_t(w >> 8);
        }
        return;
    }
    default: {
        Matcher match(s.palette, s.paletteSize);
        for (int i = 0; i < n; ++i) {
            // Skipping keeps the stored index. With duplicate palette colours a fresh match would
            // return the lowest one and change the index.
            if (orig && ((orig[i] ^ in[i]) & 0xFFFFFF) == 0) continue;
            int px = x + i;
            unsigned idx = unsigned(match(in[i]));
            if (s.bpp == 8) {
                r[px] = uint8_t(idx);
            } else if (s.bpp == 4) {
                int sh = (px & 1) ? 0 : 4;
                // Two pixels share the byte, so the other half is read and put back.
                r[px >> 1] = uint8_t((r[px >> 1] & ~(15 << sh)) | ((idx & 15) << sh));
            } else {
                int sh = 7 - (px & 7);
                r[px >> 3] = uint8_t((r[px >> 3] & ~(1 << sh)) | ((idx & 1) << sh));
            }
        }
        return;
    }
    }
}

namespace {
// Decodes RLE8/RLE4 into 8-bit indices, top-down. Stops quietly at the end of the data.
void decodeRle(const uint8_t* p, size_t avail, bool rle4, int w, int h, std::vector<uint8_t>& out)
{
    // Starting from zero gives index 0 to pixels passed over by a delta, a short line or an early
    // end.
    out.assign(size_t(w) * h, 0);
    int x = 0, y = 0; // y counted from the bottom
    const uint8_t* end = p + avail;
    auto put = [&](unsigned idx) {
        // Pixels outside the bitmap are dropped but still advance x, so an overlong run does not
        // wrap into the next line. The row is flipped: with h = 10, y = 0 lands in output row 9.
        if (x < w && y < h) out[size_t(h - 1 - y) * w + x] = uint8_t(idx);
        ++x;
    };
    while (p + 1 < end && y < h) {
        unsigned count = p[0], val = p[1];
        p += 2;
        if (count) {
            // An RLE4 run alternates the two halves of its byte: count 5 with 0x12 gives 1 2 1 2
            // 1.
            for (unsigned i = 0; i < count; ++i) put(rle4 ? ((i & 1) ? (val & 15) : (val >> 4)) : val);
            continue;
        }
        if (val == 0) { // end of line
            x = 0;
            ++y;
        } else if (val == 1) { // end of bitmap
            break;
        } else if (val == 2) { // delta
            if (p + 1 >= end) break;
            x += p[0];
            y += p[1];
            p += 2;
        } else { // absolute run
            unsigned bytes = rle4 ? (val + 1) / 2 : val;
            // An absolute run that is cut short is dropped whole.
            if (p + bytes > end) break;
            for (unsigned i = 0; i < val; ++i) put(rle4 ? ((i & 1) ? (p[i / 2] & 15) : (p[i / 2] >> 4)) : p[i]);
            // Absolute runs are padded to an even length: 5 RLE4 pixels take 3 bytes and p moves
            // on by 4.
            p += (bytes + 1) & ~1u;
        }
    }
}
} // namespace

// Describes a DIB as a Surface whose row 0 is the top line, whatever the stored order; bottomUp
// reports that order. The view borrows its memory: the palette lies in colors, and the rows in
// bits or, for RLE, in scratch. All must outlive s and keep their size. After a false return the
// outputs may be partly filled.
bool dibView(const BITMAPINFO* bmi, const void* bits, UINT usage, DcObj* d, Surface& s, std::vector<uint32_t>& colors,
             std::vector<uint8_t>& scratch, bool& bottomUp)
{
    if (!bmi || !bits) return false;
    const auto* raw = reinterpret_cast<const uint8_t*>(bmi);
    DWORD hsize;
    std::memcpy(&hsize, raw, 4);
    LONG w, h;
    WORD bpp;
    DWORD comp = BI_RGB, clrUsed = 0;
    const uint8_t* table;
    // The core header has no compression or colour count fields, and its colour table uses 3-byte
    // entries instead of 4.
    bool core = hsize == sizeof(BITMAPCOREHEADER);
    if (core) {
        const auto* c = reinterpret_cast<const BITMAPCOREHEADER*>(bmi);
        w = c->bcWidth;
        h = c->bcHeight;
        bpp = c->bcBitCount;
    } else if (hsize >= sizeof(BITMAPINFOHEADER) && hsize <= sizeof(BITMAPV5HEADER)) {
        const auto& ih = bmi->bmiHeader;
        w = ih.biWidth;
        h = ih.biHeight;
        bpp = ih.biBitCount;
        comp = ih.biCompression;
        clrUsed = ih.biClrUsed;
    } else {
        return false;
    }
    table = raw + hsize;
    // The smallest LONG is refused before std::abs, because its negation does not fit.
    if (w <= 0 || h == 0 || h == LONG(0x80000000) || w > 65536 || std::abs(h) > 65536) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    bottomUp = h > 0;
    int height = bottomUp ? h : -h;
    s = Surface{};
    s.width = w;
    s.height = height;
    s.bpp = bpp;
    uint32_t m[3] = {0, 0, 0};
    if (comp == BI_BITFIELDS) {
        if (bpp != 16 && bpp != 32) return false;
        // Headers of 52 bytes or more contain the masks at offset 40. With a shorter one they
        // follow the header, and the colour table starts 12 bytes later.
        if (hsize >= 52)
            std::memcpy(m, raw + 40, 12);
        else
            std::memcpy(m, table, 12), table += 12;
        // Standard masks leave s.masks zero so that readRow takes its direct paths. 5-5-5 needs no
        // flag, being the 16-bit default.
        if (bpp == 16 && m[0] == 0xF800 && m[1] == 0x07E0 && m[2] == 0x001F)
            s.rgb565 = true;
        else if (bpp == 16 && m[0] == 0x7C00 && m[1] == 0x03E0 && m[2] == 0x001F)
            ;
        else if (bpp == 32 && m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF)
            ;
        else
            std::memcpy(s.masks, m, sizeof m);
    } else if (comp == BI_RLE8 || comp == BI_RLE4) {
        if ((comp == BI_RLE8 && bpp != 8) || (comp == BI_RLE4 && bpp != 4) || !bottomUp) return false;
    } else if (comp != BI_RGB) {
        return false;
    }
    if (bpp <= 8) {
        // A count of 0 means a full table, and larger counts are cut to it: at 4 bits both 0 and
        // 300 give 16.
        size_t n = clrUsed ? clrUsed : (1u << bpp);
        if (n > (1u << bpp)) n = 1u << bpp;
        colors.resize(n);
        // Here the table holds 16-bit indices into the DC's palette, or the default palette when
        // there is none. Indices past its end become black.
        if (usage == DIB_PAL_COLORS) {
            PaletteObj* pal = d ? palette(d->st.palette) : nullptr;
            if (!pal) pal = palette(GetStockObject(DEFAULT_PALETTE));
            for (size_t i = 0; i < n; ++i) {
                WORD k;
                std::memcpy(&k, table + 2 * i, 2);
                const PALETTEENTRY e = k < pal->entries.size() ? pal->entries[k] : PALETTEENTRY{0, 0, 0, 0};
                colors[i] = (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
            }
        } else {
            for (size_t i = 0; i < n; ++i) {
                const uint8_t* q = table + i * (core ? 3 : 4);
                colors[i] = q[0] | (uint32_t(q[1]) << 8) | (uint32_t(q[2]) << 16);
            }
        }
        s.palette = colors.data();
        s.paletteSize = int(n);
    }
    if (comp == BI_RLE8 || comp == BI_RLE4) {
        DWORD sizeImage = core ? 0 : bmi->bmiHeader.biSizeImage;
        // Without a declared size the data can only be trusted up to its end-of-bitmap code.
        size_t avail = sizeImage ? sizeImage : size_t(w) * height * 2 + 2 * size_t(height) + 2;
        decodeRle(static_cast<const uint8_t*>(bits), avail, comp == BI_RLE4, w, height, scratch);
        // decodeRle writes one byte a pixel, top-down and without padding, even for RLE4; depth
        // and stride describe that buffer, not the original bits.
        s.bpp = 8;
        s.row0 = scratch.data();
        s.stride = w;
        return true;
    }
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, giving a stride of 16.
    ptrdiff_t stride = ((ptrdiff_t(w) * bpp + 31) / 32) * 4;
    auto* base = static_cast<uint8_t*>(const_cast<void*>(bits));
    if (bottomUp) {
        // Starts at the last stored row and steps backwards: with height 3 and stride 16, row 0 is
        // at base + 32 and row 2 at base.
        s.row0 = base + stride * (height - 1);
        s.stride = -stride;
    } else {
        s.row0 = base;
        s.stride = stride;
    }
    return true;
}

} // namespace gdi
