// Turning packed DIBs by tenths of a degree: CPictureInfo::Rotate and CPictureInfo::RotateWithMask.
//
// Every destination pixel centre is mapped back into the source about the centres of both
// pictures, so quarter turns are exact and no source row or column is lost; the new size is the
// turned picture's extent rounded to whole pixels.
#include "plugins/common/PictureInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Cosine and sine of the turn. Source coordinates come out as (u * c + v * s, v * c - u * s) from
// the destination offsets u and v from the centre.
struct Turn
{
    double c, s;
};

// Brings any angle into 0..3599 first, so -900 is handled as 2700. The quarter turns return
// literal zeros and ones because std::cos of a rounded pi/2 is not exactly 0, and span relies on a
// true zero for its parallel case.
Turn turnOf(int nAngle)
{
    int a = nAngle % 3600;
    if (a < 0) a += 3600;
    switch (a) {
    case 0: return {1, 0};
    case 900: return {0, 1};
    case 1800: return {-1, 0};
    case 2700: return {0, -1};
    }
    double r = a * 3.14159265358979323846 / 1800.0;
    return {std::cos(r), std::sin(r)};
}

bool isWhite(COLORREF cr) { return GetRValue(cr) == 255 && GetGValue(cr) == 255 && GetBValue(cr) == 255; }

// One destination row filled with the background, as every depth stores it.
void backgroundRow(const BITMAPINFOHEADER* pbi, COLORREF cr, BYTE* row, DWORD stride, LONG width)
{
    // Also the result for an indexed picture whose table lacks the colour: the row stays at index
    // 0.
    std::memset(row, 0, stride);
    BYTE b = GetBValue(cr), g = GetGValue(cr), r = GetRValue(cr);
    switch (pbi->biBitCount) {
    case 1:
        if (isWhite(cr)) std::memset(row, 0xFF, stride);
        break;
    case 4:
    case 8: {
        const auto* table = (const RGBQUAD*)((const BYTE*)pbi + pbi->biSize);
        DWORD n = DibColorCount(pbi);
        for (DWORD i = 0; i < n; ++i) {
            if (table[i].rgbBlue == b && table[i].rgbGreen == g && table[i].rgbRed == r) {
                // Two pixels share a byte at 4 bits, so the index is repeated in both halves:
                // index 3 gives 3 * 17 = 0x33.
                std::memset(row, pbi->biBitCount == 4 ? (int)(i * 17) : (int)i, stride);
                break;
            }
        }
        break;
    }
    case 16: {
        // 5-5-5 unless bit-field masks say otherwise.
        bool five55 = true;
        if (pbi->biCompression == BI_BITFIELDS) {
            DWORD redMask;
            std::memcpy(&redMask, (const BYTE*)pbi + sizeof(BITMAPINFOHEADER), sizeof redMask);
            five55 = redMask == 0x7C00;
        }
        // Pure red becomes 31 << 10 = 0x7C00 in the first layout and 31 << 11 = 0xF800 in the
        // second, where green has six bits.
        WORD v = five55 ? (WORD)(((r >> 3) << 10) + ((g >> 3) << 5) + (b >> 3))
                        : (WORD)(((r >> 3) << 11) + ((g >> 2) << 5) + (b >> 3));
        for (LONG x = 0; x < width; ++x) std::memcpy(row + 2 * x, &v, 2);
        break;
    }
    case 24:
    case 32: {
        int n = pbi->biBitCount / 8;
        for (LONG x = 0; x < width; ++x) {
            row[n * x] = b;
            row[n * x + 1] = g;
            row[n * x + 2] = r;
        }
        break;
    }
    }
}

struct Geometry
{
    LONG w, h, W, H;
    Turn t;
    // Source position of destination pixel x in the row: (ax + x * c, ay - x * s).
    bool covered(double ax, double ay, LONG x) const
    {
        // Tested on the doubles, before any truncation: -0.3 would truncate to column 0 and
        // wrongly count as inside. The upper ends are exclusive.
        double fx = ax + x * t.c, fy = ay - x * t.s;
        return fx >= 0 && fx < w && fy >= 0 && fy < h;
    }
    // Source pixel of a covered destination pixel. The clamp only guards against the two
    // evaluations of the same position rounding differently (contracted multiply-adds).
    void source(double ax, double ay, LONG x, int& sx, int& sy) const
    {
        sx = std::min((int)(ax + x * t.c), (int)w - 1);
        sy = std::min((int)(ay - x * t.s), (int)h - 1);
        sx = std::max(sx, 0);
        sy = std::max(sy, 0);
    }
    // The covered pixels of a row, [lo, hi]; empty when lo > hi. Estimated from the row's line,
    // then settled with the exact test, which the copy loop repeats.
    void span(double ax, double ay, LONG& lo, LONG& hi) const
    {
        // Each limit call narrows this range to the x for which one source coordinate, a + k * x,
        // lies within 0..len.
        double xmin = 0, xmax = W - 1;
        auto limit = [&](double a, double k, double len) {
            if (k == 0) {
                // The coordinate is constant along the row, so either the whole row passes or none
                // of it does; xmin above xmax marks the latter.
                if (!(a >= 0 && a < len)) xmin = W, xmax = -1;
                return;
            }
            double x0 = -a / k, x1 = (len - a) / k;
            // A negative k makes the coordinate fall as x grows, which swaps the entry and exit
            // points.
            if (x0 > x1) std::swap(x0, x1);
            xmin = std::max(xmin, x0);
            xmax = std::min(xmax, x1);
        };
        limit(ax, t.c, w);
        limit(ay, -t.s, h);
        // The estimate is widened by a pixel or more at each end, so rounding cannot drop a
        // covered pixel; the loops below only ever shrink it. Clamping also keeps lo and hi inside
        // the row before covered is asked.
        xmin = std::clamp(std::floor(xmin) - 1, 0.0, (double)W);
        xmax = std::clamp(std::ceil(xmax) + 1, -1.0, (double)W - 1);
        lo = (LONG)xmin;
        hi = (LONG)xmax;
        while (lo <= hi && !covered(ax, ay, lo)) ++lo;
        while (hi >= lo && !covered(ax, ay, hi)) --hi;
    }
};

// Moves whole pixels of N bytes unconverted, which works because the new picture keeps the
// source's header format and colour table.
template <int N>
void copyBytes(const BYTE* src, DWORD srcStride, BYTE* dst, const Geometry& g, double ax, double ay, LONG lo, LONG hi)
{
    for (LONG x = lo; x <= hi; ++x) {
        int sx, sy;
        g.source(ax, ay, x, sx, sy);
        std::memcpy(dst + (size_t)x * N, src + (size_t)sy * srcStride + (size_t)sx * N, N);
    }
}

void copyBits1(const BYTE* src, DWORD srcStride, BYTE* dst, const Geometry& g, double ax, double ay, LONG lo, LONG hi)
{
    for (LONG x = lo; x <= hi; ++x) {
        int sx, sy;
        g.source(ax, ay, x, sx, sy);
        // The leftmost pixel is the highest bit: column 10 is bit 5 of byte 1.
        bool on = (src[(size_t)sy * srcStride + (sx >> 3)] >> (7 - (sx & 7))) & 1;
        BYTE bit = (BYTE)(0x80 >> (x & 7));
        if (on)
            dst[x >> 3] |= bit;
        else
            dst[x >> 3] &= (BYTE)~bit;
    }
}

// Even columns sit in the high half of a byte. Only one half of the destination byte is replaced,
// as the other may hold a neighbour already copied or the background.
void copyBits4(const BYTE* src, DWORD srcStride, BYTE* dst, const Geometry& g, double ax, double ay, LONG lo, LONG hi)
{
    for (LONG x = lo; x <= hi; ++x) {
        int sx, sy;
        g.source(ax, ay, x, sx, sy);
        BYTE s = src[(size_t)sy * srcStride + (sx >> 1)];
        BYTE v = (sx & 1) ? (s & 0x0F) : (BYTE)(s >> 4);
        BYTE& d = dst[x >> 1];
        d = (x & 1) ? (BYTE)((d & 0xF0) | v) : (BYTE)((d & 0x0F) | (v << 4));
    }
}

// Clears the mask bits lo..hi (white) of one mask row.
void clearMaskBits(BYTE* row, LONG lo, LONG hi)
{
    for (LONG x = lo; x <= hi;) {
        // Whole bytes are cleared in one go. For 5..20, bits 5 to 7 go singly, byte 1 at once,
        // then 16 to 20 singly.
        if ((x & 7) == 0 && x + 7 <= hi) {
            LONG n = (hi - x + 1) / 8;
            std::memset(row + (x >> 3), 0, n);
            x += n * 8;
        } else {
            row[x >> 3] &= (BYTE) ~(0x80 >> (x & 7));
            ++x;
        }
    }
}

// A 1-bit mask of W x H, white (index 0) where covered; all black to begin with.
CPictureInfo* newMask(const BITMAPINFOHEADER* pbi, LONG W, LONG H, BYTE*& bits, DWORD& stride)
{
    stride = DibStride((DWORD)W, 1);
    DWORD image = stride * (DWORD)H;
    auto* mask = new CPictureInfo;
    // 40 bytes of header and two 4-byte colour entries come before the bits.
    BYTE* p = mask->Alloc(48 + image);
    BITMAPINFOHEADER mh;
    std::memcpy(&mh, pbi, sizeof mh);
    mh.biSize = sizeof(BITMAPINFOHEADER);
    mh.biWidth = W;
    mh.biHeight = H;
    mh.biPlanes = 1;
    mh.biBitCount = 1;
    mh.biCompression = BI_RGB;
    mh.biSizeImage = image;
    mh.biClrUsed = 0;
    mh.biClrImportant = 0;
    std::memcpy(p, &mh, sizeof mh);
    const BYTE table[8] = {255, 255, 255, 0, 0, 0, 0, 0};
    std::memcpy(p + 40, table, sizeof table);
    bits = p + 48;
    std::memset(bits, 0xFF, image);
    return mask;
}

// Shared worker of both public methods. Rows count upwards from the lowest, so positive angles
// turn counter-clockwise. Returns a new picture the caller owns, or null for an unsupported format
// or an oversized result; the refusals come before any mask is made.
CPictureInfo* rotate(const CPictureInfo& pic, int nAngle, COLORREF crBackground, CPictureInfo** ppMask)
{
    if (!pic.IsValid()) return nullptr;
    const BITMAPINFOHEADER* pbi = pic.GetHeader();
    if (pbi->biCompression != BI_RGB && pbi->biCompression != BI_BITFIELDS) return nullptr;
    int bpp = pbi->biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;

    if (nAngle % 3600 == 0) {
        if (ppMask) {
            BYTE* bits;
            DWORD stride;
            LONG h = pbi->biHeight < 0 ? -pbi->biHeight : pbi->biHeight;
            *ppMask = newMask(pbi, pbi->biWidth, h, bits, stride);
            // Nothing is uncovered after a whole turn, so the mask is white throughout.
            std::memset(bits, 0, stride * (DWORD)h);
        }
        return pic.Clone();
    }
    // The mapping below takes memory row 0 as the lowest; top-down pictures pass only through the
    // whole-turn copy above.
    if (pbi->biHeight < 0) return nullptr;

    Geometry g;
    g.w = pbi->biWidth;
    g.h = pbi->biHeight;
    g.t = turnOf(nAngle);
    double ac = std::fabs(g.t.c), as = std::fabs(g.t.s);
    // A 100 x 50 picture turned by 900 becomes 50 x 100; by 450 both sides are 150 * 0.7071 =
    // 106.07, rounded to 106.
    g.W = std::max<LONG>(1, (LONG)std::floor(g.w * ac + g.h * as + 0.5));
    g.H = std::max<LONG>(1, (LONG)std::floor(g.w * as + g.h * ac + 0.5));

    DWORD prefix = DibHeaderTableSize(pbi);
    DWORD srcStride = DibStride((DWORD)g.w, (DWORD)bpp);
    // Computed in 64 bits so that a huge result is caught by the check below instead of wrapping
    // to a small allocation.
    ULONGLONG dstStride = ((ULONGLONG)g.W * bpp + 31) / 32 * 4;
    ULONGLONG image = dstStride * (ULONGLONG)g.H;
    if (image > (ULONGLONG)INT_MAX - prefix || (ULONGLONG)g.W * g.H > (ULONGLONG)INT_MAX) return nullptr;

    auto* out = new CPictureInfo;
    BYTE* p = out->Alloc(prefix + (DWORD)image);
    // Header, any masks and colour table are taken over as they are, so copied pixel values keep
    // their meaning; only the size fields change.
    std::memcpy(p, pic.GetData(), prefix);
    auto* oh = (BITMAPINFOHEADER*)p;
    oh->biWidth = g.W;
    oh->biHeight = g.H;
    oh->biSizeImage = (DWORD)image;

    BYTE* maskBits = nullptr;
    DWORD maskStride = 0;
    if (ppMask) *ppMask = newMask(pbi, g.W, g.H, maskBits, maskStride);

    BYTE* dst = p + prefix;
    std::vector<BYTE> fill(dstStride);
    backgroundRow(pbi, crBackground, fill.data(), (DWORD)dstStride, g.W);
    const BYTE* src = pic.GetBits();
    double u0 = 0.5 - g.W / 2.0;
    for (LONG y = 0; y < g.H; ++y) {
        BYTE* row = dst + (size_t)y * dstStride;
        std::memcpy(row, fill.data(), dstStride);
        double v = y + 0.5 - g.H / 2.0;
        // Source position of the row's first pixel centre. For 100 x 50 turned by 900, row 0 has
        // u0 = -24.5 and v = -49.5, giving (0.5, 49.5): the source's top left pixel lands at the
        // bottom left.
        double ax = u0 * g.t.c + v * g.t.s + g.w / 2.0;
        double ay = v * g.t.c - u0 * g.t.s + g.h / 2.0;
        LONG lo, hi;
        g.span(ax, ay, lo, hi);
        // The row misses the picture and stays background, with its mask row black.
        if (lo > hi) continue;
        switch (bpp) {
        case 1: copyBits1(src, srcStride, row, g, ax, ay, lo, hi); break;
        case 4: copyBits4(src, srcStride, row, g, ax, ay, lo, hi); break;
        case 8: copyBytes<1>(src, srcStride, row, g, ax, ay, lo, hi); break;
        case 16: copyBytes<2>(src, srcStride, row, g, ax, ay, lo, hi); break;
        case 24: copyBytes<3>(src, srcStride, row, g, ax, ay, lo, hi); break;
        case 32: copyBytes<4>(src, srcStride, row, g, ax, ay, lo, hi); break;
        }
        // Uses the same lo..hi as the copy, so mask and picture agree pixel for pixel.
        if (maskBits) clearMaskBits(maskBits + (size_t)y * maskStride, lo, hi);
    }
    return out;
}

} // namespace

CPictureInfo* CPictureInfo::Rotate(int nAngle, COLORREF crBackground) const
{
    return rotate(*this, nAngle, crBackground, nullptr);
}

// *ppMask must be null or a picture this call may delete, and not the one being turned. It stays
// null when the rotation is refused; otherwise the caller owns both pictures.
CPictureInfo* CPictureInfo::RotateWithMask(int nAngle, CPictureInfo** ppMask) const
{
    delete *ppMask;
    *ppMask = nullptr;
    return rotate(*this, nAngle, RGB(255, 255, 255), ppMask);
}
