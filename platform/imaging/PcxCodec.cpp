// PCX: 1 bit, 1-bit planes (up to 16 colours), 4 bits packed, 8 bits with palette, 24/32 bits planar.
#include "platform/imaging/ImagingInternal.h"

namespace imaging {

namespace {

// Run-length decoder over the whole picture; runs may cross lines.
class RleReader
{
public:
    // Reads start at byte 128, just past the header. With encoded false each byte is taken as a
    // plain pixel byte.
    RleReader(const BYTE* d, size_t n, bool encoded) : m_d(d), m_n(n), m_encoded(encoded) {}
    // Fills exactly count bytes, or returns false when the data ends first. What is left of a run
    // stays in m_pending and m_value for the next call: with 3 bytes still wanted, the pair C5 07
    // gives 07 07 07 now and 07 07 at the start of the next line.
    bool Line(BYTE* out, size_t count)
    {
        size_t i = 0;
        while (i < count) {
            if (m_pending) {
                size_t k = std::min(m_pending, count - i);
                std::memset(out + i, m_value, k);
                i += k;
                m_pending -= k;
                continue;
            }
            if (m_pos >= m_n) return false;
            BYTE c = m_d[m_pos++];
            // Both top bits set mark a count in the low six bits, with the value in the byte after
            // it. A count of zero (C0) uses up its two bytes and puts out nothing.
            if (m_encoded && (c & 0xC0) == 0xC0) {
                if (m_pos >= m_n) return false;
                m_pending = c & 0x3F;
                m_value = m_d[m_pos++];
            } else {
                out[i++] = c;
            }
        }
        return true;
    }
    // The first byte not read yet; DecodePcx uses it to keep the palette apart from the pixel
    // data.
    size_t Position() const { return m_pos; }

private:
    const BYTE* m_d;
    size_t m_n;
    bool m_encoded;
    size_t m_pos = 128;
    size_t m_pending = 0;
    BYTE m_value = 0;
};

// Appends the n bytes of one plane line in run-length form. A run stops at 63, the most that six
// bits hold. A single byte with both top bits set must also be written as a run, or it would be
// read back as a count: 05 05 05 becomes C3 05, C8 becomes C1 C8, and a lone 12 stays 12.
void PutRun(std::vector<BYTE>& out, const BYTE* s, size_t n)
{
    size_t i = 0;
    while (i < n) {
        BYTE v = s[i];
        size_t run = 1;
        while (i + run < n && run < 63 && s[i + run] == v) ++run;
        if (run > 1 || (v & 0xC0) == 0xC0) out.push_back((BYTE)(0xC0 | run));
        out.push_back(v);
        i += run;
    }
}

} // namespace

int DecodePcx(const BYTE* d, size_t n, ToolkitBitmap* out, ImageFileInfo* info, const DecodeOptions& opt)
{
    if (n < 128) return IMG_ERR_FILE_FORMAT;
    const int bitsPerPlane = d[3], planes = d[65];
    // The corners are inclusive, so 0 to 639 gives a width of 640. Reversed corners come out below
    // 1 and are refused further down.
    const int64_t w = (int64_t)Rd16(d + 8) - Rd16(d + 4) + 1, h = (int64_t)Rd16(d + 10) - Rd16(d + 6) + 1;
    const size_t bpl = Rd16(d + 66);
    int bpp;
    if (bitsPerPlane == 1 && planes >= 1 && planes <= 4)
        bpp = planes == 1 ? 1 : 4;
    else if (bitsPerPlane == 4 && planes == 1)
        bpp = 4;
    else if (bitsPerPlane == 8 && planes == 1)
        bpp = 8;
    else if (bitsPerPlane == 8 && (planes == 3 || planes == 4))
        bpp = planes * 8;
    else
        return IMG_ERR_FORMAT_NOT_SUPPORTED;
    if (w < 1 || h < 1) return IMG_ERR_FILE_FORMAT;
    // Each plane line must hold w pixels, since the loops below index it by x without further
    // checks. Ten pixels at 1 bit need bpl of at least 2.
    if (bpl * 8 < (size_t)w * (size_t)bitsPerPlane) return IMG_ERR_FILE_FORMAT;
    // Filled before the size check, so a caller learns the dimensions even of a picture refused as
    // too large.
    if (info) {
        info->width = (LONG)w;
        info->height = (LONG)h;
        info->bitsPerPixel = bitsPerPlane * planes;
        info->xResolution = Rd16(d + 12);
        info->yResolution = Rd16(d + 14);
        if (planes == 4 && bitsPerPlane == 8) info->flags |= IMG_INFO_ALPHA;
    }
    if (!SizeAllowed(w, h, 32)) return IMG_ERR_TOO_LARGE;
    if (opt.infoOnly) return IMG_SUCCESS;
    ToolkitBitmap b;
    int rc = Allocate(b, (LONG)w, (LONG)h, bpp);
    if (rc != IMG_SUCCESS) return rc;
    if (Rd16(d + 12) > 0 && Rd16(d + 14) > 0) {
        b.xResolution = Rd16(d + 12);
        b.yResolution = Rd16(d + 14);
    }
    // Two-colour pictures get a fixed black and white; the header's palette is not read for them.
    if (bpp == 1) {
        b.colourCount = 2;
        b.palette[0] = {0, 0, 0, 0};
        b.palette[1] = {255, 255, 255, 0};
    } else if (bpp == 4) {
        b.colourCount = 16;
        // The header holds red, green, blue triples from byte 16 on; the bitmap's entries start
        // with blue.
        for (int i = 0; i < 16; ++i) b.palette[i] = {d[16 + 3 * i + 2], d[16 + 3 * i + 1], d[16 + 3 * i], 0};
    }
    // One line holds its planes one after another, plane p starting at p * bpl.
    std::vector<BYTE> line(bpl * (size_t)planes);
    RleReader rle(d, n, d[2] == 1);
    for (LONG y = 0; y < b.height; ++y) {
        if (!rle.Line(line.data(), line.size())) return IMG_ERR_FILE_FORMAT;
        // The file runs from the top down while the bitmap's rows count from the bottom, so the
        // first line goes to the highest row.
        BYTE* o = b.Row(b.height - 1 - y);
        if (bpp == 32 || bpp == 24) {
            const int step = bpp / 8;
            for (LONG x = 0; x < b.width; ++x, o += step) {
                // The planes come as red, green, blue and perhaps alpha; the pixel is stored as
                // blue, green, red, alpha.
                o[0] = line[2 * bpl + (size_t)x];
                o[1] = line[bpl + (size_t)x];
                o[2] = line[(size_t)x];
                if (step == 4) o[3] = line[3 * bpl + (size_t)x];
            }
        } else if (bitsPerPlane == 1 && planes > 1) {
            for (LONG x = 0; x < b.width; ++x) {
                // Plane p gives bit p of the colour index, leftmost pixel in the top bit: x = 10
                // reads bit 5 of byte 1 in each plane.
                int v = 0;
                for (int p = 0; p < planes; ++p)
                    v |= ((line[(size_t)p * bpl + (size_t)(x >> 3)] >> (7 - (x & 7))) & 1) << p;
                // Even pixels take the high half of the byte. The OR counts on the row being zero
                // beforehand.
                o[x >> 1] |= (x & 1) ? (BYTE)v : (BYTE)(v << 4);
            }
        } else {
            // The file's line and the bitmap's row may be padded differently, so only the shorter
            // length is copied.
            std::memcpy(o, line.data(), std::min(bpl, (size_t)b.stride));
        }
    }
    if (bpp == 32) b.hasAlpha = true;
    // The palette is looked for from the end of the file: 768 bytes of colours with the marker
    // just before, 769 in all. The marker may not lie before the place where the pixel data
    // stopped, or a pixel byte of 12 could pass for it.
    if (bpp == 8) {
        // The palette follows the picture, after a 12.
        if (n >= 769 && d[n - 769] == 0x0C && n - 769 >= rle.Position()) {
            const BYTE* p = d + n - 768;
            b.colourCount = 256;
            for (int i = 0; i < 256; ++i) b.palette[i] = {p[3 * i + 2], p[3 * i + 1], p[3 * i], 0};
        } else {
            return IMG_ERR_FILE_FORMAT; // a 256-colour PCX without its palette is cut short
        }
    }
    CountDecoded((int64_t)b.width * b.height, false);
    *out = std::move(b);
    return IMG_SUCCESS;
}

int EncodePcx(const ToolkitBitmap& b, std::vector<BYTE>& out)
{
    const int bpp = b.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return IMG_ERR_BPP_NOT_SUPPORTED;
    // The header keeps the last column and row in 16 bits, so 65536 would still fit, but the limit
    // here is 65535.
    if (b.width > 65535 || b.height > 65535) return IMG_ERR_TOO_LARGE;
    // 4-bit pictures are written as four 1-bit planes, 24-bit ones as three 8-bit planes.
    const int planes = bpp == 24 ? 3 : bpp == 4 ? 4 : 1;
    const int bitsPerPlane = bpp == 1 || bpp == 4 ? 1 : 8;
    // Rounded up to whole bytes, then to an even number: 17 pixels at 1 bit take 3 bytes, written
    // as 4.
    size_t bpl = ((size_t)b.width * (size_t)bitsPerPlane + 7) / 8;
    bpl += bpl & 1;
    out.assign(128, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = (BYTE)bitsPerPlane;
    // Low byte first, as Rd16 is used to read these fields back.
    auto put16 = [&](size_t at, unsigned v) {
        out[at] = (BYTE)v;
        out[at + 1] = (BYTE)(v >> 8);
    };
    put16(8, (unsigned)b.width - 1);
    put16(10, (unsigned)b.height - 1);
    put16(12, (unsigned)b.xResolution);
    put16(14, (unsigned)b.yResolution);
    if (bpp <= 4)
        for (int i = 0; i < b.colourCount && i < 16; ++i) {
            out[16 + 3 * i] = b.palette[i].rgbRed;
            out[16 + 3 * i + 1] = b.palette[i].rgbGreen;
            out[16 + 3 * i + 2] = b.palette[i].rgbBlue;
        }
    out[65] = (BYTE)planes;
    put16(66, (unsigned)bpl);
    put16(68, 1);
    std::vector<BYTE> plane(bpl);
    Progress progress(b.height);
    for (LONG y = 0; y < b.height; ++y) {
        const BYTE* s = b.LineFromTop(y);
        for (int p = 0; p < planes; ++p) {
            // Clears the last plane's bits, which the 4-bit case would otherwise OR into, and
            // leaves the padding at zero.
            std::fill(plane.begin(), plane.end(), 0);
            if (bpp == 24) {
                // Pixels are stored blue first, so p = 0 picks red at offset 2, p = 1 green and p
                // = 2 blue.
                for (LONG x = 0; x < b.width; ++x) plane[(size_t)x] = s[3 * x + 2 - p];
            } else if (bpp == 4) {
                for (LONG x = 0; x < b.width; ++x) {
                    int v = (x & 1) ? s[x >> 1] & 15 : s[x >> 1] >> 4;
                    if ((v >> p) & 1) plane[(size_t)(x >> 3)] |= (BYTE)(0x80 >> (x & 7));
                }
            } else {
                std::memcpy(plane.data(), s, std::min(bpl, (size_t)b.stride));
            }
            PutRun(out, plane.data(), bpl);
        }
        // On a cancel, out keeps the lines written so far; the caller must not take it for a whole
        // picture.
        if (!progress.Step(y + 1)) return IMG_ERR_USER_ABORT;
    }
    if (bpp == 8) {
        out.push_back(0x0C);
        // All 256 entries are written, unused ones as copies of entry 0, because DecodePcx expects
        // the marker exactly 769 bytes from the end.
        for (int i = 0; i < 256; ++i) {
            const RGBQUAD& c = b.palette[i < b.colourCount ? i : 0];
            out.push_back(c.rgbRed);
            out.push_back(c.rgbGreen);
            out.push_back(c.rgbBlue);
        }
    }
    return IMG_SUCCESS;
}

} // namespace imaging
