// Windows bitmaps: every depth, RLE4/RLE8, bit fields, top-down and bottom-up, OS/2 core headers.
#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImagingInternal.h"

#include <bit>
#include <climits>

namespace imaging {

namespace {

// Scales one bit field of a pixel to 0..255. DecodeDib uses four of these, in the order red,
// green, blue, alpha, when the masks match none of the layouts it can copy as they are.
struct Channel
{
    DWORD mask = 0;
    int shift = 0;
    // Largest value the shifted field can hold; zero marks an absent channel, which Get reads as 0
    // and which keeps it from dividing by zero.
    DWORD max = 0;
    void Set(DWORD m)
    {
        mask = m;
        shift = m ? std::countr_zero(m) : 0;
        max = m ? m >> shift : 0;
    }
    // Adding max / 2 rounds to nearest. Mask 0x7C00 has shift 10 and max 31, so a pixel of 0x4000
    // gives 16, and (16 * 255 + 15) / 31 = 132.
    BYTE Get(DWORD v) const { return max ? (BYTE)((((v & mask) >> shift) * 255 + max / 2) / max) : 0; }
};

// An inch is 0.0254 m, hence 254 / 10000, with 5000 added to round: 2835 gives 725090 / 10000 =
// 72. The product is taken in 64 bits because a large ppm would overflow a LONG. Zero or negative
// input gives 0, meaning no resolution.
LONG DpiFromPpm(LONG ppm) { return ppm > 0 ? (LONG)(((int64_t)ppm * 254 + 5000) / 10000) : 0; }

// RLE8 / RLE4 into a zeroed bottom-up bitmap; false when the data end before the picture does.
bool DecodeRle(const BYTE* p, size_t n, ToolkitBitmap& b, bool rle4)
{
    size_t i = 0;
    LONG x = 0, y = 0;
    auto put = [&](LONG px, LONG py, BYTE v) {
        // Runs and jumps come from the data and may leave the picture, so pixels outside it are
        // dropped here. A run past the right edge does not wrap: x keeps growing until an
        // end-of-line code resets it.
        if (px < 0 || px >= b.width || py < 0 || py >= b.height) return;
        BYTE* row = b.Row(py);
        if (rle4)
            row[px >> 1] =
                (px & 1) ? (BYTE)((row[px >> 1] & 0xF0) | (v & 15)) : (BYTE)((row[px >> 1] & 0x0F) | (v << 4));
        else
            row[px] = v;
    };
    // Passing the top row ends the picture even without an end-of-bitmap code, so data that stop
    // right after the last end of line still decode.
    while (y < b.height) {
        if (i + 2 > n) return false;
        BYTE count = p[i], value = p[i + 1];
        i += 2;
        if (count) {
            // An RLE4 run alternates the two nibbles of its value, high one first: count 5 with
            // value 0xA3 paints A, 3, A, 3, A.
            for (int k = 0; k < count; ++k, ++x) put(x, y, rle4 ? ((k & 1) ? (value & 15) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            // An early end of bitmap is accepted; pixels not painted so far stay zero.
            return true;
        } else if (value == 2) {
            if (i + 2 > n) return false;
            // A jump moves right and up by unsigned bytes, so it never goes back. The pixels it
            // skips stay zero.
            x += p[i];
            y += p[i + 1];
            i += 2;
        } else {
            // Literal pixels are padded to an even byte count: 5 RLE4 pixels take 3 bytes and
            // occupy 4.
            size_t bytes = rle4 ? ((size_t)value + 1) / 2 : value;
            size_t padded = (bytes + 1) & ~(size_t)1;
            if (i + bytes > n) return false;
            for (int k = 0; k < value; ++k, ++x)
                put(x, y, rle4 ? ((k & 1) ? (p[i + k / 2] & 15) : (p[i + k / 2] >> 4)) : p[i + k]);
            // The pad byte may be missing at the very end of the data, so the step is capped at
            // what is left and i never passes n.
            i += padded < n - i ? padded : n - i;
        }
    }
    return true;
}

} // namespace

// Decodes from the info header on, with d at that header and bitsOffset counted from it. With
// infoOnly it stops before allocating. *out is assigned only on full success, whereas info is
// filled before the pixels are decoded and can be set even when an error follows.
int DecodeDib(const BYTE* d, size_t n, ToolkitBitmap* out, ImageFileInfo* info, const DecodeOptions& opt, bool iconMask,
              size_t bitsOffset)
{
    if (n < 12) return IMG_ERR_FILE_FORMAT;
    const DWORD hdr = Rd32(d);
    // The depth field ends at byte 16, so sizes 13 to 15 are refused. With hdr no larger than n,
    // each later header read needs only a test against hdr; fields that a short header lacks keep
    // their defaults.
    if (hdr < 12 || hdr > n || (hdr > 12 && hdr < 16)) return IMG_ERR_FILE_FORMAT;
    int64_t w, h;
    int bpp;
    DWORD comp = BI_RGB, clrUsed = 0;
    LONG xppm = 0, yppm = 0;
    const bool core = hdr == 12;
    if (core) {
        w = Rd16(d + 4);
        h = Rd16(d + 6);
        bpp = Rd16(d + 10);
    } else {
        w = (LONG)Rd32(d + 4);
        h = (LONG)Rd32(d + 8);
        bpp = Rd16(d + 14);
        if (hdr >= 20) comp = Rd32(d + 16);
        if (hdr >= 32) {
            xppm = (LONG)Rd32(d + 24);
            yppm = (LONG)Rd32(d + 28);
        }
        if (hdr >= 36) clrUsed = Rd32(d + 32);
        // OS/2 2.x uses 3 and 4 for Huffman and RLE24, which are not read.
        if (hdr == 64 && (comp == 3 || comp == 4)) return IMG_ERR_FORMAT_NOT_SUPPORTED;
    }
    const bool topDown = h < 0;
    // Height is held in 64 bits, so negating the most negative LONG cannot overflow.
    if (topDown) h = -h;
    // An icon's header counts the colour rows and the mask rows together: 64 means a picture 32
    // high.
    if (iconMask) h /= 2;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return IMG_ERR_FILE_FORMAT;
    const bool fields = comp == BI_BITFIELDS || comp == 6;
    if (!(comp == BI_RGB || (comp == BI_RLE8 && bpp == 8) || (comp == BI_RLE4 && bpp == 4) ||
          (fields && (bpp == 16 || bpp == 32))))
        return comp == BI_JPEG || comp == BI_PNG ? IMG_ERR_FORMAT_NOT_SUPPORTED : IMG_ERR_FILE_FORMAT;
    if ((comp == BI_RLE8 || comp == BI_RLE4) && topDown) return IMG_ERR_FILE_FORMAT;
    if (!SizeAllowed(w, h, bpp)) return w < 1 || h < 1 ? IMG_ERR_FILE_FORMAT : IMG_ERR_TOO_LARGE;

    // Masks: in the header from 52 bytes on, else right after a 40-byte header.
    size_t pos = hdr;
    DWORD masks[4] = {0, 0, 0, 0};
    if (fields) {
        int count = comp == 6 ? 4 : 3;
        if (hdr >= 52) {
            for (int k = 0; k < 3; ++k) masks[k] = Rd32(d + 40 + 4 * k);
            if (hdr >= 56) masks[3] = Rd32(d + 52);
        } else {
            if (pos + 4 * (size_t)count > n) return IMG_ERR_FILE_FORMAT;
            for (int k = 0; k < count; ++k) masks[k] = Rd32(d + pos + 4 * k);
            pos += 4 * (size_t)count;
        }
    } else if (hdr >= 56 && bpp == 32) {
        masks[3] = Rd32(d + 52);
    }

    ToolkitBitmap b;
    int entries = 0;
    if (bpp <= 8) {
        const size_t entrySize = core ? 3 : 4;
        // A count of zero means the full table, 256 entries at 8 bits. A count above what the
        // depth can address is read only up to that limit, but pos moves past all stored entries
        // so that the bits are still found: 300 entries at 8 bits load 256 and skip 1200 bytes.
        DWORD stored = clrUsed ? clrUsed : (DWORD)1 << bpp;
        if (stored > 65536) return IMG_ERR_FILE_FORMAT;
        entries = (int)std::min<DWORD>(stored, (DWORD)1 << bpp);
        if (pos + entrySize * (size_t)entries > n) return IMG_ERR_FILE_FORMAT;
        for (int k = 0; k < entries; ++k) {
            const BYTE* c = d + pos + entrySize * (size_t)k;
            b.palette[k] = {c[0], c[1], c[2], 0};
        }
        pos += entrySize * stored;
    }
    // An offset that falls inside the header or past the data is ignored, and the bits are taken
    // to follow the masks and palette.
    size_t offset = bitsOffset >= hdr && bitsOffset < n ? bitsOffset : pos;
    if (offset > n) return IMG_ERR_FILE_FORMAT;

    const size_t srcStride = (size_t)ToolkitBitmap::StrideFor((LONG)w, bpp);
    const bool rle = comp == BI_RLE8 || comp == BI_RLE4;
    // RLE data have no size known in advance, so DecodeRle does its own bounds checks. The test
    // above keeps n - offset from wrapping.
    if (!rle && srcStride * (size_t)h > n - offset) return IMG_ERR_FILE_FORMAT;
    const BYTE* bits = d + offset;

    // Layout the bits take in the bitmap.
    Channel ch[4];
    int outBpp = bpp;
    bool rgb565 = false, direct = true, alpha = false;
    if (bpp == 16 && fields) {
        // The 5-6-5 and 5-5-5 layouts are copied unchanged, with rgb565 telling them apart; other
        // 16-bit masks go through Channel into 24 or 32 bits.
        if (masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F)
            rgb565 = true;
        else if (!(masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F))
            direct = false;
    } else if (bpp == 32 && fields) {
        direct =
            masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF && (masks[3] == 0 || masks[3] == 0xFF000000);
    }
    if (!direct) {
        for (int k = 0; k < 4; ++k) ch[k].Set(masks[k]);
        outBpp = masks[3] ? 32 : 24;
    }
    // This runs before info is filled, so a caller asking for infoOnly also learns of the alpha.
    // It stops at the first non-zero byte.
    if (bpp == 32 && direct && (comp == BI_RGB || masks[3] == 0xFF000000)) {
        // Many writers leave the fourth byte zero; only a non-zero one means alpha.
        for (int64_t y = 0; y < h && !alpha; ++y) {
            const BYTE* s = bits + srcStride * (size_t)y;
            for (int64_t x = 0; x < w; ++x)
                if (s[4 * x + 3]) {
                    alpha = true;
                    break;
                }
        }
    }
    if (info) {
        info->width = (LONG)w;
        info->height = (LONG)h;
        info->bitsPerPixel = bpp;
        info->xResolution = DpiFromPpm(xppm);
        info->yResolution = DpiFromPpm(yppm);
        if (alpha || masks[3] || iconMask) info->flags |= IMG_INFO_ALPHA;
    }
    if (opt.infoOnly) return IMG_SUCCESS;

    int rc = Allocate(b, (LONG)w, (LONG)h, outBpp);
    if (rc != IMG_SUCCESS) return rc;
    if (bpp <= 8) b.colourCount = entries;
    b.rgb565 = rgb565;
    b.hasAlpha = alpha;
    if (xppm > 0 && yppm > 0) {
        b.xResolution = DpiFromPpm(xppm);
        b.yResolution = DpiFromPpm(yppm);
    }
    if (rle) {
        if (!DecodeRle(bits, n - offset, b, comp == BI_RLE4)) return IMG_ERR_FILE_FORMAT;
    } else if (direct) {
        const size_t copy = std::min(srcStride, (size_t)b.stride);
        for (LONG y = 0; y < b.height; ++y)
            std::memcpy(b.Row(topDown ? b.height - 1 - y : y), bits + srcStride * (size_t)y, copy);
        // Without alpha the fourth byte is set to 255, so the pixels read as opaque.
        if (bpp == 32 && !alpha)
            for (LONG y = 0; y < b.height; ++y) {
                BYTE* p = b.Row(y) + 3;
                for (LONG x = 0; x < b.width; ++x, p += 4) *p = 255;
            }
    } else {
        const int step = bpp / 8;
        for (LONG y = 0; y < b.height; ++y) {
            const BYTE* s = bits + srcStride * (size_t)y;
            BYTE* o = b.Row(topDown ? b.height - 1 - y : y);
            for (LONG x = 0; x < b.width; ++x, s += step) {
                DWORD v = step == 2 ? Rd16(s) : Rd32(s);
                o[0] = ch[2].Get(v);
                o[1] = ch[1].Get(v);
                o[2] = ch[0].Get(v);
                if (outBpp == 32) {
                    o[3] = ch[3].Get(v);
                    alpha = alpha || o[3];
                }
                o += outBpp / 8;
            }
        }
        // As with the plain 32-bit layout, an alpha channel that is zero throughout means none.
        if (outBpp == 32 && !alpha)
            for (LONG y = 0; y < b.height; ++y) {
                BYTE* p = b.Row(y) + 3;
                for (LONG x = 0; x < b.width; ++x, p += 4) *p = 255;
            }
        b.hasAlpha = alpha;
    }
    if (iconMask) {
        // The AND mask follows the colour bits: a set bit is a transparent pixel.
        const size_t maskStride = (size_t)ToolkitBitmap::StrideFor(b.width, 1);
        const size_t maskAt = offset + srcStride * (size_t)h;
        if (maskAt > n || maskStride * (size_t)h > n - maskAt) return IMG_ERR_FILE_FORMAT;
        // The mask needs an alpha byte per pixel to go into, so shallower pictures are widened
        // first.
        if (b.bitsPerPixel != 32) {
            rc = ImgChangeBitsPerPixel(&b, &b, 32, 0);
            if (rc != IMG_SUCCESS) return rc;
        }
        // Alpha found in the colour bits wins and the mask is then left unused. Mask bits run from
        // the high bit down: x = 10 is bit 5 of byte 1.
        if (!b.hasAlpha) {
            for (LONG y = 0; y < b.height; ++y) {
                const BYTE* m = d + maskAt + maskStride * (size_t)y;
                BYTE* p = b.Row(topDown ? b.height - 1 - y : y) + 3;
                for (LONG x = 0; x < b.width; ++x, p += 4) *p = ((m[x >> 3] >> (7 - (x & 7))) & 1) ? 0 : 255;
            }
        }
        b.hasAlpha = true;
    }
    CountDecoded((int64_t)b.width * b.height, false);
    *out = std::move(b);
    return IMG_SUCCESS;
}

int DecodeBmp(const BYTE* d, size_t n, ToolkitBitmap* b, ImageFileInfo* info, const DecodeOptions& opt)
{
    if (n < 14 + 12) return IMG_ERR_FILE_FORMAT;
    DWORD off = Rd32(d + 10);
    // The file counts its offset from the start of the 14-byte file header, DecodeDib from the
    // info header: 54 becomes 40. An offset below 14 becomes 0, which DecodeDib treats as not
    // given.
    return DecodeDib(d + 14, n - 14, b, info, opt, false, off >= 14 ? off - 14 : 0);
}

// Writes a 40-byte header, then palette or masks, then the rows bottom-up. The former content of
// out is replaced, but stays as it was when the size is refused.
int EncodeBmp(const ToolkitBitmap& b, std::vector<BYTE>& out, bool withFileHeader)
{
    const int bpp = b.bitsPerPixel;
    // Only 5-6-5 needs its three masks written, 12 bytes; plain 16-bit data is understood as
    // 5-5-5. A 256-colour file has 14 + 40 + 1024 = 1078 bytes before its bits.
    const size_t table = bpp <= 8 ? (size_t)b.colourCount * 4 : (bpp == 16 && b.rgb565 ? 12 : 0);
    const size_t bitsSize = (size_t)b.stride * (size_t)b.height;
    const size_t head = (withFileHeader ? 14 : 0) + 40 + table;
    // The sizes and the offset are stored as 32-bit fields, so a larger total could not be written
    // down.
    if (head + bitsSize > 0xFFFFFFFFu) return IMG_ERR_TOO_LARGE;
    out.clear();
    out.reserve(head + bitsSize);
    if (withFileHeader) {
        Put16(out, 0x4D42);
        Put32(out, (DWORD)(head + bitsSize));
        Put32(out, 0);
        Put32(out, (DWORD)head);
    }
    Put32(out, 40);
    Put32(out, (DWORD)b.width);
    Put32(out, (DWORD)b.height);
    Put16(out, 1);
    Put16(out, (unsigned)bpp);
    Put32(out, bpp == 16 && b.rgb565 ? BI_BITFIELDS : BI_RGB);
    Put32(out, (DWORD)bitsSize);
    Put32(out, (DWORD)PpmFromDpi(b.xResolution));
    Put32(out, (DWORD)PpmFromDpi(b.yResolution));
    Put32(out, bpp <= 8 ? (DWORD)b.colourCount : 0);
    Put32(out, 0);
    if (bpp <= 8) {
        for (int i = 0; i < b.colourCount; ++i) {
            out.push_back(b.palette[i].rgbBlue);
            out.push_back(b.palette[i].rgbGreen);
            out.push_back(b.palette[i].rgbRed);
            out.push_back(0);
        }
    } else if (table) {
        Put32(out, 0xF800);
        Put32(out, 0x07E0);
        Put32(out, 0x001F);
    }
    size_t at = out.size();
    out.resize(at + bitsSize);
    for (LONG y = 0; y < b.height; ++y) {
        BYTE* row = out.data() + at + (size_t)y * (size_t)b.stride;
        std::memcpy(row, b.LineFromTop(b.height - 1 - y), (size_t)b.stride);
        // Clearing the fourth byte marks the picture as having no alpha: DecodeDib finds only
        // zeros there and reads it back as opaque. Left at 255, it would come back flagged as
        // having alpha.
        if (bpp == 32 && !b.hasAlpha)
            for (LONG x = 0; x < b.width; ++x) row[4 * x + 3] = 0;
    }
    return IMG_SUCCESS;
}

} // namespace imaging
