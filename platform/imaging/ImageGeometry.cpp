/*
 * Resizes, rotates, flips, mirrors, trims and combines bitmaps, leaving the result in the bitmap
 * passed in. Resize, rotate and trim build a new bitmap and move it over the old one once
 * complete, so errors and cancels leave the original intact; flip and mirror rearrange rows in
 * place. Averaging filters need real channel values, so other depths take a detour through 24 bits
 * in OnTrueColour. The long loops report to a Progress object and stop with IMG_ERR_USER_ABORT
 * when it says so.
 */
#include "platform/imaging/ImageGeometry.h"

#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImagingInternal.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

using namespace imaging;

namespace {

// Reads a palette index at 8, 4 or 1 bits; any other depth is treated as 1. The leftmost pixel
// sits in the highest bits: at 1 bit, pixel 10 is in byte 1, shifted down by 5.
inline int GetIndex(const BYTE* row, LONG x, int bpp)
{
    return bpp == 8   ? row[x]
           : bpp == 4 ? ((x & 1) ? row[x >> 1] & 15 : row[x >> 1] >> 4)
                      : (row[x >> 3] >> (7 - (x & 7))) & 1;
}

// Changes the bits of the one pixel and keeps its neighbours in the same byte. At 1 bit any
// nonzero value sets the pixel.
inline void SetIndex(BYTE* row, LONG x, int bpp, int v)
{
    if (bpp == 8)
        row[x] = (BYTE)v;
    else if (bpp == 4)
        row[x >> 1] = (x & 1) ? (BYTE)((row[x >> 1] & 0xF0) | (v & 15)) : (BYTE)((row[x >> 1] & 0x0F) | (v << 4));
    else if (v)
        row[x >> 3] |= (BYTE)(0x80 >> (x & 7));
    else
        row[x >> 3] &= (BYTE) ~(0x80 >> (x & 7));
}

// Copies pixel sx of a source row to pixel dx of a destination row of the same depth.
inline void CopyPixel(const BYTE* s, LONG sx, BYTE* d, LONG dx, int bpp)
{
    switch (bpp) {
    case 32: std::memcpy(d + 4 * dx, s + 4 * sx, 4); break;
    case 24:
        d[3 * dx] = s[3 * sx];
        d[3 * dx + 1] = s[3 * sx + 1];
        d[3 * dx + 2] = s[3 * sx + 2];
        break;
    case 16:
        d[2 * dx] = s[2 * sx];
        d[2 * dx + 1] = s[2 * sx + 1];
        break;
    default: SetIndex(d, dx, bpp, GetIndex(s, sx, bpp)); break;
    }
}

// Copies what gives the pixel bytes their meaning. Size, stride and depth belong to Allocate, and
// the region is left out, so a caller that wants to keep it must restore it.
void CopyLayout(ToolkitBitmap& to, const ToolkitBitmap& from)
{
    to.order = from.order;
    to.bottomUp = from.bottomUp;
    to.hasAlpha = from.hasAlpha;
    to.rgb565 = from.rgb565;
    to.colourCount = from.colourCount;
    std::copy(from.palette, from.palette + 256, to.palette);
    to.xResolution = from.xResolution;
    to.yResolution = from.yResolution;
}

// Channels a filter can work on directly: 24 and 32 bits, and grey 8 bits.
int FilterChannels(const ToolkitBitmap& b)
{
    if (b.bitsPerPixel == 24) return 3;
    if (b.bitsPerPixel == 32) return 4;
    if (IsGreyRamp(b)) return 1;
    return 0;
}

// Runs op on a copy at 24 (or 32) bits when the depth cannot be filtered directly, converting back.
template <class Op> int OnTrueColour(ToolkitBitmap& b, Op op)
{
    if (FilterChannels(b)) return op(b);
    const int bpp = b.bitsPerPixel;
    // Remembers the 16-bit layout, since the 24-bit copy no longer tells which one to go back to.
    const DWORD flags = bpp == 16 && b.rgb565 ? IMG_CRF_565 : 0;
    ToolkitBitmap work;
    int rc = ImgChangeBitsPerPixel(&work, &b, 24, 0);
    if (rc == IMG_SUCCESS) rc = op(work);
    if (rc == IMG_SUCCESS) rc = ImgChangeBitsPerPixel(&work, &work, bpp, flags);
    if (rc == IMG_SUCCESS) {
        // The working copy has no region of its own, so the original's is carried over before the
        // move.
        work.regionKind = b.regionKind;
        work.regionRect = b.regionRect;
        b = std::move(work);
    }
    return rc;
}

// Filter weights for one axis. Output pixel i is the weighted sum of count[i] source pixels from
// start[i] on; the weights of all pixels lie in one array, found through offset.
struct Taps
{
    std::vector<int> start, count;
    std::vector<int32_t> weights; // count[i] weights from offset[i], sum 1 << 14
    std::vector<size_t> offset;
};

// The weight at distance t from the centre. The linear kernel ends at 1, the cubic one at 2. The
// cubic dips below zero between 1 and 2, -0.0625 at 1.5 for instance, so filtered sums can leave
// the range 0 to 255.
double Kernel(double t, bool cubic)
{
    t = std::fabs(t);
    if (!cubic) return t < 1 ? 1 - t : 0;
    // Catmull-Rom.
    if (t < 1) return 1.5 * t * t * t - 2.5 * t * t + 1;
    if (t < 2) return -0.5 * t * t * t + 2.5 * t * t - 4 * t + 2;
    return 0;
}

// Works out the weights once per axis, so each row can reuse them. Halving 4 pixels to 2 with the
// linear kernel gives output pixel 0 the centre 1 and radius 2; its weights on source pixels 0 to
// 2 come out as 8192, 6144 and 2048.
Taps MakeTaps(LONG srcN, LONG dstN, bool cubic)
{
    Taps taps;
    // When shrinking, the kernel is widened by the scale so that every source pixel contributes;
    // when enlarging, fs stays 1 and the kernel keeps its natural width.
    const double scale = (double)srcN / dstN, fs = std::max(scale, 1.0);
    const double radius = (cubic ? 2.0 : 1.0) * fs;
    std::vector<double> w;
    for (LONG i = 0; i < dstN; ++i) {
        double centre = (i + 0.5) * scale;
        int left = (int)std::floor(centre - radius), right = (int)std::ceil(centre + radius);
        int lo = std::max(left, 0), hi = std::min(right, (int)srcN);
        // Guarantees at least one tap, the source pixel nearest to the centre.
        if (lo >= hi) {
            lo = std::clamp((int)centre, 0, (int)srcN - 1);
            hi = lo + 1;
        }
        w.assign((size_t)(hi - lo), 0.0);
        double sum = 0;
        for (int j = left; j < right; ++j) {
            double k = Kernel((j + 0.5 - centre) / fs, cubic);
            // Weight that falls outside the picture goes to the edge pixel, as if the border were
            // repeated. In the halving example position -1 adds its 0.25 to pixel 0.
            int jj = std::clamp(j, lo, hi - 1);
            w[(size_t)(jj - lo)] += k;
            sum += k;
        }
        // Avoids a division by zero below by putting the full weight on the first tap.
        if (sum == 0) {
            w.assign(w.size(), 0.0);
            w[0] = sum = 1;
        }
        taps.start.push_back(lo);
        taps.count.push_back(hi - lo);
        taps.offset.push_back(taps.weights.size());
        int32_t acc = 0;
        for (size_t k = 0; k < w.size(); ++k) {
            // Rounding may miss the exact total: three equal weights become 5461 each, 16383
            // together. Without the correction below, flat areas could change slightly in
            // brightness.
            int32_t v = (int32_t)std::lround(w[k] / sum * 16384);
            taps.weights.push_back(v);
            acc += v;
        }
        // Put the rounding remainder on the heaviest tap.
        size_t heaviest = taps.offset.back();
        for (size_t k = taps.offset.back(); k < taps.weights.size(); ++k)
            if (taps.weights[k] > taps.weights[heaviest]) heaviest = k;
        taps.weights[heaviest] += 16384 - acc;
    }
    return taps;
}

// Turns a sum with 14 fraction bits back into a byte. Adding 8192, one half, rounds to nearest,
// and the clamp catches the overshoot of the cubic kernel. A full-scale sum is 255 * 16384, about
// 4.2 million, far inside 32 bits.
inline BYTE Clip14(int32_t v)
{
    v = (v + 8192) >> 14;
    return (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Needs a bitmap for which FilterChannels is not 0. The filter is separable, so rows are resized
// first into an intermediate picture of the new width and old height, then columns. That costs the
// sum of the two tap counts per pixel instead of their product.
int ResizeFiltered(ToolkitBitmap& b, LONG width, LONG height, bool cubic)
{
    const int ch = FilterChannels(b);
    ToolkitBitmap out;
    int rc = Allocate(out, width, height, b.bitsPerPixel);
    if (rc != IMG_SUCCESS) return rc;
    CopyLayout(out, b);
    const Taps tx = MakeTaps(b.width, width, cubic), ty = MakeTaps(b.height, height, cubic);
    // Horizontal pass over the source rows that the vertical pass reads, then the vertical pass.
    const size_t rowBytes = (size_t)width * (size_t)ch;
    std::vector<BYTE> mid(rowBytes * (size_t)b.height);
    // Both passes share one scale: source rows first, then destination rows, which is why the
    // second pass adds b.height to its steps.
    Progress progress((int64_t)b.height + height);
    for (LONG y = 0; y < b.height; ++y) {
        const BYTE* s = b.Row(y);
        BYTE* d = mid.data() + rowBytes * (size_t)y;
        for (LONG x = 0; x < width; ++x) {
            const int32_t* w = tx.weights.data() + tx.offset[(size_t)x];
            const BYTE* p = s + (size_t)tx.start[(size_t)x] * (size_t)ch;
            const int n = tx.count[(size_t)x];
            if (ch == 3) {
                int32_t a0 = 0, a1 = 0, a2 = 0;
                for (int k = 0; k < n; ++k, p += 3) {
                    a0 += w[k] * p[0];
                    a1 += w[k] * p[1];
                    a2 += w[k] * p[2];
                }
                d[0] = Clip14(a0);
                d[1] = Clip14(a1);
                d[2] = Clip14(a2);
                d += 3;
            } else if (ch == 4) {
                int32_t a0 = 0, a1 = 0, a2 = 0, a3 = 0;
                for (int k = 0; k < n; ++k, p += 4) {
                    a0 += w[k] * p[0];
                    a1 += w[k] * p[1];
                    a2 += w[k] * p[2];
                    a3 += w[k] * p[3];
                }
                d[0] = Clip14(a0);
                d[1] = Clip14(a1);
                d[2] = Clip14(a2);
                d[3] = Clip14(a3);
                d += 4;
            } else {
                int32_t a0 = 0;
                for (int k = 0; k < n; ++k) a0 += w[k] * p[k];
                *d++ = Clip14(a0);
            }
        }
        // Leaves before b is replaced, so a cancel keeps the original picture.
        if (!progress.Step(y + 1)) return IMG_ERR_USER_ABORT;
    }
    // The vertical pass adds up whole rows, one weight at a time, instead of walking down columns.
    // All bytes of a row get the same weight, so the channel count plays no part here.
    std::vector<int32_t> acc(rowBytes);
    for (LONG y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        const int32_t* w = ty.weights.data() + ty.offset[(size_t)y];
        for (int k = 0; k < ty.count[(size_t)y]; ++k) {
            const BYTE* s = mid.data() + rowBytes * (size_t)(ty.start[(size_t)y] + k);
            const int32_t wk = w[k];
            for (size_t i = 0; i < rowBytes; ++i) acc[i] += wk * s[i];
        }
        BYTE* d = out.Row(y);
        for (size_t i = 0; i < rowBytes; ++i) d[i] = Clip14(acc[i]);
        if (!progress.Step((int64_t)b.height + y + 1)) return IMG_ERR_USER_ABORT;
    }
    b = std::move(out);
    return IMG_SUCCESS;
}

// Copies pixels without mixing them, so it works at every depth, and a palette picture keeps its
// palette.
int ResizeNearest(ToolkitBitmap& b, LONG width, LONG height)
{
    ToolkitBitmap out;
    int rc = Allocate(out, width, height, b.bitsPerPixel);
    if (rc != IMG_SUCCESS) return rc;
    CopyLayout(out, b);
    std::vector<LONG> xs((size_t)width);
    // Takes the source pixel under the centre of each output pixel: going from 4 to 2 picks 1 and
    // 3, from 2 to 4 picks 0, 0, 1, 1. The quotient stays below the source width, so no clamp is
    // needed, and 64 bits keep the product from overflowing.
    for (LONG x = 0; x < width; ++x) xs[(size_t)x] = (LONG)(((int64_t)2 * x + 1) * b.width / (2 * (int64_t)width));
    const int bpp = b.bitsPerPixel;
    Progress progress(height);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* s = b.Row((LONG)(((int64_t)2 * y + 1) * b.height / (2 * (int64_t)height)));
        BYTE* d = out.Row(y);
        if (bpp == 24) {
            for (LONG x = 0; x < width; ++x, d += 3) {
                const BYTE* p = s + 3 * xs[(size_t)x];
                d[0] = p[0];
                d[1] = p[1];
                d[2] = p[2];
            }
        } else if (bpp == 32) {
            for (LONG x = 0; x < width; ++x) std::memcpy(d + 4 * x, s + 4 * xs[(size_t)x], 4);
        } else if (bpp == 8) {
            for (LONG x = 0; x < width; ++x) d[x] = s[xs[(size_t)x]];
        } else {
            for (LONG x = 0; x < width; ++x) CopyPixel(s, xs[(size_t)x], d, x, bpp);
        }
        if (!progress.Step(y + 1)) return IMG_ERR_USER_ABORT;
    }
    b = std::move(out);
    return IMG_SUCCESS;
}

// Sample value of the fill colour in a bitmap's own pixel format.
void FillPixel(const ToolkitBitmap& b, COLORREF colour, BYTE* px)
{
    ToolkitBitmap one;
    if (ImgCreate(&one, 1, 1, b.bitsPerPixel, b.order, b.palette, b.colourCount) != IMG_SUCCESS) return;
    one.rgb565 = b.rgb565;
    ImgFill(&one, colour);
    std::memcpy(px, one.bits, 4);
}

// Walks over the output and looks up where each pixel comes from, so no holes appear. Positive
// angles turn clockwise as seen: turning a 4 x 2 picture by 90 degrees with grow gives 2 x 4, and
// output pixel (0, 0) maps to source position (0.5, 1.5), the bottom left pixel.
int RotateInto(ToolkitBitmap& b, double angleDeg, bool grow, bool resample, COLORREF fill)
{
    const double a = angleDeg * std::numbers::pi / 180.0;
    double c = std::cos(a), s = std::sin(a);
    // Exact values at right angles keep those turns lossless.
    if (std::fabs(c) < 1e-12) c = 0;
    if (std::fabs(s) < 1e-12) s = 0;
    if (std::fabs(std::fabs(c) - 1) < 1e-12) c = c > 0 ? 1 : -1;
    if (std::fabs(std::fabs(s) - 1) < 1e-12) s = s > 0 ? 1 : -1;
    LONG W = b.width, H = b.height;
    if (grow) {
        double nw = std::fabs(b.width * c) + std::fabs(b.height * s);
        double nh = std::fabs(b.width * s) + std::fabs(b.height * c);
        // The small deduction absorbs rounding noise; otherwise a width of 2.0000000001 would
        // become 3 and add an empty column.
        W = (LONG)std::ceil(nw - 1e-6);
        H = (LONG)std::ceil(nh - 1e-6);
    }
    const int bpp = b.bitsPerPixel;
    ToolkitBitmap out;
    int rc = Allocate(out, std::max<LONG>(W, 1), std::max<LONG>(H, 1), bpp);
    if (rc != IMG_SUCCESS) return rc;
    CopyLayout(out, b);
    BYTE fillPx[4] = {0, 0, 0, 0};
    FillPixel(b, fill, fillPx);
    // The output starts out completely in the fill colour, so the loops may simply skip pixels
    // that fall outside the source.
    if (ImgFill(&out, fill) != IMG_SUCCESS) return IMG_ERR_FAILURE;
    const double scx = b.width / 2.0, scy = b.height / 2.0, dcx = W / 2.0, dcy = H / 2.0;
    // Zero channels selects the nearest-pixel branch, which copies raw pixels and so works at
    // every depth.
    const int ch = resample ? FilterChannels(b) : 0;
    Progress progress(H);
    for (LONG y = 0; y < H; ++y) {
        BYTE* d = out.LineFromTop(y);
        const double dy = y + 0.5 - dcy;
        // Source position of the pixel centre, in the source's seen coordinates.
        double sx = scx + (0.5 - dcx) * c + dy * s;
        double sy = scy - (0.5 - dcx) * s + dy * c;
        // One step to the right in the output moves the source position by (c, -s), which saves
        // two multiplications per pixel.
        for (LONG x = 0; x < W; ++x, sx += c, sy -= s) {
            if (ch) {
                // Pixel centres lie at half positions, so a source position of 0.5 means exactly
                // sample 0. Positions up to one pixel outside still count, because there the edge
                // is blended with the fill colour.
                double fx = sx - 0.5, fy = sy - 0.5;
                if (fx <= -1 || fy <= -1 || fx >= b.width || fy >= b.height) continue;
                int x0 = (int)std::floor(fx), y0 = (int)std::floor(fy);
                double ax = fx - x0, ay = fy - y0;
                BYTE* o = d + (size_t)x * (size_t)ch;
                for (int k = 0; k < ch; ++k) {
                    double v = 0;
                    for (int j = 0; j < 2; ++j)
                        for (int i = 0; i < 2; ++i) {
                            int xx = x0 + i, yy = y0 + j;
                            // Weights of the four neighbours. With fx at -0.75 and fy whole, the
                            // outside neighbour weighs 0.75 and the edge pixel 0.25, so a sample
                            // of 200 on fill 0 gives 50.
                            double wgt = (i ? ax : 1 - ax) * (j ? ay : 1 - ay);
                            if (wgt == 0) continue;
                            int sample = (xx < 0 || yy < 0 || xx >= b.width || yy >= b.height)
                                             ? fillPx[k]
                                             : b.LineFromTop(yy)[(size_t)xx * (size_t)ch + (size_t)k];
                            v += wgt * sample;
                        }
                    o[k] = (BYTE)std::clamp((int)std::lround(v), 0, 255);
                }
            } else {
                // floor and not a plain cast: a cast would turn -0.3 into 0 and smear the edge
                // pixel outward.
                LONG ix = (LONG)std::floor(sx), iy = (LONG)std::floor(sy);
                if (ix < 0 || iy < 0 || ix >= b.width || iy >= b.height) continue;
                CopyPixel(b.LineFromTop(iy), ix, d, x, bpp);
            }
        }
        if (!progress.Step(y + 1)) return IMG_ERR_USER_ABORT;
    }
    b = std::move(out);
    return IMG_SUCCESS;
}

} // namespace

// Without a filter flag the nearest pixel is taken; bicubic wins when both filter flags are set.
// An unchanged size returns early and leaves the pixels exactly as they were.
int ImgResize(ToolkitBitmap* bitmap, LONG width, LONG height, DWORD flags)
{
    if (!bitmap || !bitmap->bits) return IMG_ERR_NO_BITMAP;
    if (!SizeAllowed(width, height, bitmap->bitsPerPixel))
        return width < 1 || height < 1 ? IMG_ERR_INVALID_PARAMETER : IMG_ERR_TOO_LARGE;
    if (width == bitmap->width && height == bitmap->height) return IMG_SUCCESS;
    const bool cubic = (flags & IMG_RESIZE_BICUBIC) != 0;
    const bool filtered = cubic || (flags & IMG_RESIZE_BILINEAR);
    ToolkitBitmap& b = *bitmap;
    // The resize functions replace the whole bitmap, region included, so the region is saved here
    // and put back afterwards with its coordinates unscaled.
    const int kind = b.regionKind;
    const RECT region = b.regionRect;
    int rc = filtered ? OnTrueColour(b, [&](ToolkitBitmap& t) { return ResizeFiltered(t, width, height, cubic); })
                      : ResizeNearest(b, width, height);
    if (rc == IMG_SUCCESS) {
        b.regionKind = kind;
        b.regionRect = region;
    }
    return rc;
}

// The angle is in hundredths of a degree.
int ImgRotate(ToolkitBitmap* bitmap, LONG angle, DWORD flags, COLORREF fill)
{
    if (!bitmap || !bitmap->bits) return IMG_ERR_NO_BITMAP;
    angle %= 36000;
    // The remainder keeps the sign of the angle, so -9000 stays -9000 and becomes 27000, a turn of
    // 270 degrees. A full turn reduces to 0 and changes nothing.
    if (angle < 0) angle += 36000;
    if (angle == 0) return IMG_SUCCESS;
    const bool grow = flags & IMG_ROTATE_RESIZE, resample = flags & IMG_ROTATE_RESAMPLE;
    const double deg = angle / 100.0;
    if (resample) return OnTrueColour(*bitmap, [&](ToolkitBitmap& t) { return RotateInto(t, deg, grow, true, fill); });
    return RotateInto(*bitmap, deg, grow, false, fill);
}

int ImgFlip(ToolkitBitmap* bitmap)
{
    if (!bitmap || !bitmap->bits) return IMG_ERR_NO_BITMAP;
    ToolkitBitmap& b = *bitmap;
    std::vector<BYTE> tmp((size_t)b.stride);
    // Swaps rows from both ends toward the middle; with an odd height the middle row stays where
    // it is.
    for (LONG y = 0, z = b.height - 1; y < z; ++y, --z) {
        std::memcpy(tmp.data(), b.Row(y), (size_t)b.stride);
        std::memcpy(b.Row(y), b.Row(z), (size_t)b.stride);
        std::memcpy(b.Row(z), tmp.data(), (size_t)b.stride);
    }
    return IMG_SUCCESS;
}

// Reverses each row pixel by pixel from a copy, since the row is overwritten as it is read.
// Reversing the bytes would not do: it would turn the channels round and bring the padding to the
// front.
int ImgMirror(ToolkitBitmap* bitmap)
{
    if (!bitmap || !bitmap->bits) return IMG_ERR_NO_BITMAP;
    ToolkitBitmap& b = *bitmap;
    const int bpp = b.bitsPerPixel;
    std::vector<BYTE> tmp((size_t)b.stride);
    for (LONG y = 0; y < b.height; ++y) {
        BYTE* row = b.Row(y);
        std::memcpy(tmp.data(), row, (size_t)b.stride);
        // Clears the unused bits behind the last pixel too, which SetIndex would leave as they
        // were.
        if (bpp < 8) std::memset(row, 0, (size_t)b.stride);
        for (LONG x = 0; x < b.width; ++x) CopyPixel(tmp.data(), b.width - 1 - x, row, x, bpp);
    }
    return IMG_SUCCESS;
}

// Cuts the rectangle down to the part inside the bitmap: left -10 with width 50 leaves columns 0
// to 39. A rectangle with nothing inside is an error, unlike in ImgCombine.
int ImgTrim(ToolkitBitmap* bitmap, LONG left, LONG top, LONG width, LONG height)
{
    if (!bitmap || !bitmap->bits) return IMG_ERR_NO_BITMAP;
    ToolkitBitmap& b = *bitmap;
    // 64 bits, because left + width can exceed the range of LONG.
    int64_t l = std::max<int64_t>(left, 0), t = std::max<int64_t>(top, 0);
    int64_t r = std::min<int64_t>((int64_t)left + width, b.width),
            bt = std::min<int64_t>((int64_t)top + height, b.height);
    if (width < 1 || height < 1 || l >= r || t >= bt) return IMG_ERR_INVALID_PARAMETER;
    ToolkitBitmap out;
    int rc = Allocate(out, (LONG)(r - l), (LONG)(bt - t), b.bitsPerPixel);
    if (rc != IMG_SUCCESS) return rc;
    CopyLayout(out, b);
    const int bpp = b.bitsPerPixel;
    for (LONG y = 0; y < out.height; ++y) {
        const BYTE* s = b.Row((LONG)t + y);
        BYTE* d = out.Row(y);
        // Below 8 bits the left edge may fall inside a byte, so the pixels are moved one at a
        // time.
        if (bpp >= 8)
            std::memcpy(d, s + (size_t)l * (size_t)(bpp / 8), (size_t)out.width * (size_t)(bpp / 8));
        else
            for (LONG x = 0; x < out.width; ++x) SetIndex(d, x, bpp, GetIndex(s, (LONG)l + x, bpp));
    }
    b = std::move(out);
    return IMG_SUCCESS;
}

// Clips the rectangle, then takes one of two ways: a direct copy when both bitmaps store pixels
// alike, or a table lookup on rows expanded to 4 bytes per pixel. The low byte of the flags
// selects the operation, the higher bits its variations.
int ImgCombine(ToolkitBitmap* destination, LONG dstLeft, LONG dstTop, LONG width, LONG height,
               const ToolkitBitmap* source, LONG srcLeft, LONG srcTop, DWORD flags)
{
    if (!destination || !destination->bits || !source || !source->bits) return IMG_ERR_NO_BITMAP;
    const int op = (int)(flags & 0xFF);
    if (op > IMG_COMBINE_AVERAGE || width < 0 || height < 0) return IMG_ERR_INVALID_PARAMETER;
    ToolkitBitmap& d = *destination;
    const ToolkitBitmap& s = *source;
    // Clip the rectangle to both bitmaps.
    int64_t dx = dstLeft, dy = dstTop, sx = srcLeft, sy = srcTop, w = width, h = height;
    // Cutting one side must shift the other equally. Destination -5 with width 20 and source 0
    // becomes destination 0, width 15, source 5. The adjustments use dx, so it is zeroed last.
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    if (sx < 0) {
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    w = std::min({w, (int64_t)d.width - dx, (int64_t)s.width - sx});
    h = std::min({h, (int64_t)d.height - dy, (int64_t)s.height - sy});
    // No overlap means there is nothing to draw, which counts as success.
    if (w <= 0 || h <= 0) return IMG_SUCCESS;

    const bool plain = op == IMG_COMBINE_COPY && !(flags & 0xFF00);
    // Equal indices mean equal colours only when the palettes match.
    const bool samePalette =
        d.bitsPerPixel > 8 || (d.colourCount == s.colourCount &&
                               std::memcmp(d.palette, s.palette, sizeof(RGBQUAD) * (size_t)d.colourCount) == 0);
    if (plain && d.bitsPerPixel == s.bitsPerPixel && d.order == s.order && d.rgb565 == s.rgb565 && samePalette &&
        (d.bitsPerPixel != 32 || d.hasAlpha == s.hasAlpha || !d.hasAlpha)) {
        const int bpp = d.bitsPerPixel;
        for (int64_t y = 0; y < h; ++y) {
            const BYTE* sr = s.Row((LONG)(sy + y));
            BYTE* dr = d.Row((LONG)(dy + y));
            if (bpp >= 8)
                std::memcpy(dr + dx * (bpp / 8), sr + sx * (bpp / 8), (size_t)w * (size_t)(bpp / 8));
            else
                for (int64_t x = 0; x < w; ++x) SetIndex(dr, (LONG)(dx + x), bpp, GetIndex(sr, (LONG)(sx + x), bpp));
        }
        return IMG_SUCCESS;
    }

    // One table gives the result for every source and destination value.
    std::vector<BYTE> table(65536);
    for (int a = 0; a < 256; ++a)
        for (int b2 = 0; b2 < 256; ++b2) {
            // Inversion of the operands comes before the operation, inversion of the result after
            // it.
            int sv = (flags & IMG_COMBINE_SRC_INVERT) ? 255 - a : a;
            int dv = (flags & IMG_COMBINE_DST_INVERT) ? 255 - b2 : b2;
            int r;
            switch (op) {
            case IMG_COMBINE_OR: r = sv | dv; break;
            case IMG_COMBINE_AND: r = sv & dv; break;
            case IMG_COMBINE_XOR: r = sv ^ dv; break;
            case IMG_COMBINE_ADD: r = std::min(255, sv + dv); break;
            // Subtracts the source from the destination, so 100 in the destination less 200 in the
            // source is held at 0. Adding the two stops at 255.
            case IMG_COMBINE_SUBTRACT: r = std::max(0, dv - sv); break;
            case IMG_COMBINE_MULTIPLY: r = (sv * dv + 127) / 255; break;
            case IMG_COMBINE_AVERAGE: r = (sv + dv + 1) / 2; break;
            default: r = sv; break;
            }
            if (flags & IMG_COMBINE_RES_INVERT) r = 255 - r;
            table[(size_t)a << 8 | (size_t)b2] = (BYTE)r;
        }
    // With a callback that may cancel, work on a copy so that a cancel leaves no half picture.
    ToolkitBitmap copy;
    ToolkitBitmap* target = destination;
    if (ImgGetStatusCallback()) {
        int rc = ImgCopyBitmap(&copy, destination);
        if (rc != IMG_SUCCESS) return rc;
        target = &copy;
    }
    std::vector<BYTE> srow((size_t)s.width * 4), drow((size_t)d.width * 4);
    std::unique_ptr<PaletteMapper> mapper;
    // Only palette destinations need to find the closest entry. The mapper is built once for all
    // rows, and PackRow gets a null pointer at other depths.
    if (d.bitsPerPixel <= 8) mapper = std::make_unique<PaletteMapper>(d.palette, d.colourCount);
    // Alpha is taken over by a copy alone; the other operations keep the destination's.
    const bool copyAlpha = op == IMG_COMBINE_COPY && d.bitsPerPixel == 32 && d.hasAlpha;
    Progress progress(h);
    for (int64_t y = 0; y < h; ++y) {
        ExpandRow(s, (LONG)(sy + y), srow.data());
        // The complete destination row is expanded, changed between dx and dx + w, and packed
        // again, because PackRow takes no column range. The lookup relies on ExpandRow giving both
        // rows the same channel order.
        ExpandRow(*target, (LONG)(dy + y), drow.data());
        const BYTE* sp = srow.data() + sx * 4;
        BYTE* dp = drow.data() + dx * 4;
        for (int64_t x = 0; x < w; ++x, sp += 4, dp += 4) {
            dp[0] = table[(size_t)sp[0] << 8 | dp[0]];
            dp[1] = table[(size_t)sp[1] << 8 | dp[1]];
            dp[2] = table[(size_t)sp[2] << 8 | dp[2]];
            if (copyAlpha) dp[3] = sp[3];
        }
        PackRow(*target, (LONG)(dy + y), drow.data(), mapper.get());
        if (!progress.Step(y + 1)) return IMG_ERR_USER_ABORT;
    }
    // The finished copy replaces the destination only now, after the last row.
    if (target != destination) *destination = std::move(copy);
    return IMG_SUCCESS;
}
