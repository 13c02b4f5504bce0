#include "platform/imaging/ImageEffects.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/RowPool.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImagingInternal.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace imaging;

namespace {

struct FreeDeleter
{
    void operator()(BYTE* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<BYTE, FreeDeleter>;

Buffer NewBuffer(size_t size)
{
    Buffer b(static_cast<BYTE*>(std::malloc(size ? size : 1)));
    AdviseLargeBlock(b.get(), size);
    return b;
}

int Check(const ToolkitBitmap* b)
{
    if (!b || !b->bits) return IMG_ERR_NO_BITMAP;
    if (b->bitsPerPixel != 24 && b->bitsPerPixel != 32) return IMG_ERR_BPP_NOT_SUPPORTED;
    return IMG_SUCCESS;
}

// A source and a destination: the same pixels (in place), or two bitmaps of one shape whose pixel
// memory does not overlap.
int Check(const ToolkitBitmap* s, const ToolkitBitmap* d)
{
    int rc = Check(d);
    if (rc != IMG_SUCCESS) return rc;
    if (!s || !s->bits) return IMG_ERR_NO_BITMAP;
    if (s->width != d->width || s->height != d->height || s->bitsPerPixel != d->bitsPerPixel ||
        s->stride != d->stride || s->order != d->order || s->bottomUp != d->bottomUp)
        return IMG_ERR_INVALID_PARAMETER;
    if (s->bits != d->bits && s->bits < d->bits + d->size && d->bits < s->bits + s->size)
        return IMG_ERR_INVALID_PARAMETER;
    return IMG_SUCCESS;
}

bool InPlace(const ToolkitBitmap& s, const ToolkitBitmap& d) { return s.bits == d.bits; }

// The effect changes nothing: a distinct destination becomes a copy of the source.
int Unchanged(const ToolkitBitmap& s, ToolkitBitmap& d)
{
    if (!InPlace(s, d)) ImgCopyBytes(d.bits, s.bits, d.size);
    return IMG_SUCCESS;
}

inline BYTE Clamp(int v) { return (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v); }

// Memory rows [first, last) that the region can touch.
struct Rows
{
    LONG first;
    LONG last;
};

Rows RegionRows(const ToolkitBitmap& b)
{
    if (b.regionKind == IMG_REGION_NONE) return {0, b.height};
    return {std::clamp(b.regionRect.top, (LONG)0, b.height), std::clamp(b.regionRect.bottom, (LONG)0, b.height)};
}

// Rows per band of the effects' row loops.
const LONG kGrain = 16;

// f(y) for every row of [first, last), in bands over the row pool; each row is written by one
// thread only. progress (calling thread) hears rows done counted from `already`. The row bodies
// copy what they read into locals first: their byte stores could otherwise alias it, and every
// pixel would load it again.
template <class F>
bool ForRows(LONG first, LONG last, LONG width, LONG grain, F f, Progress* progress = nullptr, int64_t already = 0)
{
    std::function<bool(LONG)> report;
    if (progress) report = [progress, already](LONG done) { return progress->Step(already + done); };
    return CRowPool::Shared().Run(
        first, last, width, grain,
        [&f](LONG y0, LONG y1) {
            for (LONG y = y0; y < y1; ++y) f(y);
        },
        report);
}

// The rows an in-place effect may change, kept while a status callback could cancel it. A
// distinct destination needs no copy: the source stays as it was.
class Backup
{
public:
    Backup(ToolkitBitmap& b, Rows rows, bool needed = true) : m_b(b), m_rows(rows)
    {
        if (needed && ImgGetStatusCallback() && rows.last > rows.first) {
            m_size = (size_t)(rows.last - rows.first) * (size_t)b.stride;
            m_copy = NewBuffer(m_size);
            m_failed = !m_copy;
            if (m_copy) std::memcpy(m_copy.get(), b.Row(rows.first), m_size);
        }
    }
    bool Failed() const { return m_failed; }
    int Restore()
    {
        if (m_copy) std::memcpy(m_b.Row(m_rows.first), m_copy.get(), m_size);
        return IMG_ERR_USER_ABORT;
    }

private:
    ToolkitBitmap& m_b;
    Rows m_rows;
    Buffer m_copy;
    size_t m_size = 0;
    bool m_failed = false;
};

// Copies the bytes of source row y that the run [x0, x1) leaves out (the row padding included)
// into the destination; the whole row when x0 == x1.
inline void CopyOutside(const ToolkitBitmap& s, ToolkitBitmap& d, LONG y, LONG x0, LONG x1)
{
    const size_t step = (size_t)d.bitsPerPixel / 8, stride = (size_t)d.stride;
    const BYTE* from = s.Row(y);
    BYTE* to = d.Row(y);
    if (x0 >= x1) {
        std::memcpy(to, from, stride);
        return;
    }
    std::memcpy(to, from, step * (size_t)x0);
    std::memcpy(to + step * (size_t)x1, from + step * (size_t)x1, stride - step * (size_t)x1);
}

// body(y, x0, x1) for the region's run of every row it touches, over the row pool, with progress.
// A distinct destination gets the rest of each row from the source in the same pass, so that it
// ends as a copy of the source changed by the effect.
template <class F> bool ForRegion(const ToolkitBitmap& s, ToolkitBitmap& d, F body, bool report = true)
{
    const bool copy = !InPlace(s, d);
    const Rows rows = copy ? Rows{0, d.height} : RegionRows(d);
    Progress progress(rows.last - rows.first);
    return ForRows(
        rows.first, rows.last, d.width, kGrain,
        [&](LONG y) {
            LONG x0 = 0, x1 = 0;
            const bool any = d.RegionSpan(y, x0, x1);
            if (copy) CopyOutside(s, d, y, any ? x0 : 0, any ? x1 : 0);
            if (any) body(y, x0, x1);
        },
        report ? &progress : nullptr);
}

// The same table for the three colour channels.
int ApplyLut(const ToolkitBitmap& s, ToolkitBitmap& d, const BYTE* lut)
{
    Backup backup(d, RegionRows(d), InPlace(s, d));
    if (backup.Failed()) return IMG_ERR_NO_MEMORY;
    const bool four = d.bitsPerPixel == 32;
    const bool done = ForRegion(s, d, [&](LONG y, LONG x0, LONG x1) {
        const BYTE* const t = lut;
        const BYTE* const from = s.Row(y);
        BYTE* const to = d.Row(y);
        if (four) {
            const BYTE* p = from + 4 * (size_t)x0;
            BYTE* q = to + 4 * (size_t)x0;
            for (LONG x = x0; x < x1; ++x, p += 4, q += 4) {
                const BYTE c0 = p[0], c1 = p[1], c2 = p[2], a = p[3];
                q[0] = t[c0];
                q[1] = t[c1];
                q[2] = t[c2];
                q[3] = a;
            }
        } else {
            const BYTE* p = from + 3 * (size_t)x0;
            BYTE* q = to + 3 * (size_t)x0;
            const size_t n = 3 * (size_t)(x1 - x0);
            for (size_t i = 0; i < n; ++i) q[i] = t[p[i]];
        }
    });
    return done ? IMG_SUCCESS : backup.Restore();
}

// f(red, green, blue) on every pixel of the region.
template <class F> int ApplyPixels(const ToolkitBitmap& s, ToolkitBitmap& d, F f)
{
    Backup backup(d, RegionRows(d), InPlace(s, d));
    if (backup.Failed()) return IMG_ERR_NO_MEMORY;
    const size_t step = (size_t)d.bitsPerPixel / 8;
    const int ri = d.order == IMG_ORDER_BGR ? 2 : 0, bi = 2 - ri;
    const bool done = ForRegion(s, d, [&](LONG y, LONG x0, LONG x1) {
        F g = f;
        const size_t n = step;
        const int r = ri, bl = bi;
        const BYTE* p = s.Row(y) + n * (size_t)x0;
        BYTE* q = d.Row(y) + n * (size_t)x0;
        for (LONG x = x0; x < x1; ++x, p += n, q += n) {
            BYTE cr = p[r], cg = p[1], cb = p[bl];
            const BYTE a = n == 4 ? p[3] : 0;
            g(cr, cg, cb);
            q[r] = cr;
            q[1] = cg;
            q[bl] = cb;
            if (n == 4) q[3] = a;
        }
    });
    return done ? IMG_SUCCESS : backup.Restore();
}

// ---- box averages ----------------------------------------------------------------------------
// Rounded sum / n for every sum of n bytes.
std::vector<BYTE> DivisionTable(int n)
{
    std::vector<BYTE> t((size_t)n * 255 + 1);
    for (size_t s = 0; s < t.size(); ++s) t[s] = (BYTE)((s + (size_t)n / 2) / (size_t)n);
    return t;
}

// The horizontal running sums of n bytes-per-channel boxes along one row of w pixels, edges
// repeated: s to d (packed).
template <int CH> inline void BoxRow(const BYTE* s, BYTE* d, LONG w, LONG left, LONG right, const BYTE* dv)
{
    const LONG cols = w, before = left, after = right;
    uint32_t sum[CH] = {};
    for (LONG k = -before; k <= after; ++k) {
        const BYTE* p = s + (size_t)std::clamp(k, (LONG)0, cols - 1) * CH;
        for (int c = 0; c < CH; ++c) sum[c] += p[c];
    }
    for (LONG x = 0; x < cols; ++x) {
        const BYTE* in = s + (size_t)std::min(x + after + 1, cols - 1) * CH;
        const BYTE* out = s + (size_t)std::max(x - before, (LONG)0) * CH;
        for (int c = 0; c < CH; ++c) {
            d[c] = dv[sum[c]];
            sum[c] += (uint32_t)in[c] - out[c];
        }
        d += CH;
    }
}

// The vertical running sums for rows [y0, y1) of dst from the packed rows of from, which hold
// the picture's rows [base, ...) (clamped to [0, rows)); each call starts its sums afresh (exact
// integers, so any split of the rows gives the bytes of one call over all of them).
inline void BoxColumns(const BYTE* from, LONG base, BYTE* to, size_t pitch, size_t bytes, LONG rows, LONG y0, LONG y1,
                       LONG left, LONG right, const BYTE* dv)
{
    const LONG before = left, after = right;
    std::vector<uint32_t> sums(bytes, 0);
    uint32_t* sm = sums.data();
    auto row = [&](LONG k) { return from + bytes * (size_t)(std::clamp(k, (LONG)0, rows - 1) - base); };
    for (LONG k = y0 - before; k <= y0 + after; ++k) {
        const BYTE* p = row(k);
        for (size_t i = 0; i < bytes; ++i) sm[i] += p[i];
    }
    for (LONG y = y0; y < y1; ++y) {
        BYTE* d = to + pitch * (size_t)y;
        const BYTE* in = row(y + after + 1);
        const BYTE* out = row(y - before);
        for (size_t i = 0; i < bytes; ++i) {
            d[i] = dv[sm[i]];
            sm[i] += (uint32_t)in[i] - out[i];
        }
    }
}

// Rows per band of the vertical sums: several times as tall as the box, so that starting the
// sums stays a small part; one band on one thread.
LONG BoxGrain(int n) { return -std::max<LONG>(64, 4 * (LONG)n); }

// One n x n box pass over every channel of a w x h picture with the given row stride, from src to
// dst (which may be src: every row is read before any is written), edges repeated. tmp holds h
// rows of w * ch bytes. False when cancelled.
template <int CH>
bool BoxPass(const BYTE* src, BYTE* dst, BYTE* tmp, LONG w, LONG h, size_t stride, int n, Progress& progress,
             int64_t& done)
{
    const std::vector<BYTE> div = DivisionTable(n);
    const LONG left = (n - 1) / 2, right = n - 1 - left;
    const size_t rowBytes = (size_t)w * CH;
    if (!ForRows(
            0, h, w, kGrain,
            [&](LONG y) {
                BoxRow<CH>(src + stride * (size_t)y, tmp + rowBytes * (size_t)y, w, left, right, div.data());
            },
            &progress, done))
        return false;
    done += h;
    const int64_t already = done;
    if (!CRowPool::Shared().Run(
            0, h, w, BoxGrain(n),
            [&](LONG y0, LONG y1) { BoxColumns(tmp, 0, dst, stride, rowBytes, h, y0, y1, left, right, div.data()); },
            [&progress, already](LONG rows) { return progress.Step(already + rows); }))
        return false;
    done += h;
    return true;
}

// The same pass from src into a distinct dst without a whole-picture buffer: each band sums the
// rows it needs along themselves first (the few rows it shares with its neighbours twice).
template <int CH>
int BoxPassBanded(const BYTE* src, BYTE* dst, LONG w, LONG h, size_t stride, int n, Progress& progress)
{
    const std::vector<BYTE> div = DivisionTable(n);
    const LONG left = (n - 1) / 2, right = n - 1 - left;
    const size_t rowBytes = (size_t)w * CH;
    std::atomic<bool> failed{false};
    const bool done = CRowPool::Shared().Run(
        0, h, w, BoxGrain(n),
        [&](LONG y0, LONG y1) {
            const LONG first = std::max(y0 - left, (LONG)0), last = std::min(y1 + right, h - 1);
            Buffer band = NewBuffer(rowBytes * (size_t)(last - first + 1));
            if (!band) {
                failed = true;
                return;
            }
            for (LONG y = first; y <= last; ++y)
                BoxRow<CH>(src + stride * (size_t)y, band.get() + rowBytes * (size_t)(y - first), w, left, right,
                           div.data());
            BoxColumns(band.get(), first, dst, stride, rowBytes, h, y0, y1, left, right, div.data());
        },
        [&progress](LONG rows) { return progress.Step(2 * (int64_t)rows); });
    return failed ? IMG_ERR_NO_MEMORY : done ? IMG_SUCCESS : IMG_ERR_USER_ABORT;
}

bool Box(const BYTE* src, BYTE* dst, BYTE* tmp, const ToolkitBitmap& b, int n, Progress& progress, int64_t& done)
{
    if (b.bitsPerPixel == 32) return BoxPass<4>(src, dst, tmp, b.width, b.height, (size_t)b.stride, n, progress, done);
    return BoxPass<3>(src, dst, tmp, b.width, b.height, (size_t)b.stride, n, progress, done);
}

// Writes the colour channels of the region from a filtered copy: out = f(original, filtered).
template <class F> void WriteRegion(ToolkitBitmap& b, const BYTE* filtered, F f)
{
    const Rows rows = RegionRows(b);
    const size_t step = (size_t)b.bitsPerPixel / 8;
    ForRows(rows.first, rows.last, b.width, kGrain, [&](LONG y) {
        LONG x0, x1;
        if (!b.RegionSpan(y, x0, x1)) return;
        F g = f;
        const size_t n = step;
        BYTE* p = b.Row(y) + n * (size_t)x0;
        const BYTE* q = filtered + (size_t)b.stride * (size_t)y + n * (size_t)x0;
        for (LONG x = x0; x < x1; ++x, p += n, q += n) {
            p[0] = g(p[0], q[0]);
            p[1] = g(p[1], q[1]);
            p[2] = g(p[2], q[2]);
        }
    });
}

struct Filtered
{
    Buffer out;
    Buffer tmp;
    int rc = IMG_SUCCESS;
};

// Box passes of the given sizes over the whole bitmap into a new buffer.
Filtered BoxPasses(const ToolkitBitmap& b, const int* sizes, int count)
{
    Filtered f;
    f.out = NewBuffer(b.size);
    f.tmp = NewBuffer((size_t)b.width * (size_t)(b.bitsPerPixel / 8) * (size_t)b.height);
    Buffer other = count > 1 ? NewBuffer(b.size) : Buffer();
    if (!f.out || !f.tmp || (count > 1 && !other)) {
        f.rc = IMG_ERR_NO_MEMORY;
        return f;
    }
    Progress progress((int64_t)2 * b.height * count);
    int64_t done = 0;
    // Alternate so that the last pass lands in f.out.
    const BYTE* src = b.bits;
    for (int i = 0; i < count; ++i) {
        BYTE* dst = ((count - 1 - i) % 2 == 0) ? f.out.get() : other.get();
        if (!Box(src, dst, f.tmp.get(), b, sizes[i], progress, done)) {
            f.rc = IMG_ERR_USER_ABORT;
            return f;
        }
        src = dst;
    }
    return f;
}

// Box passes of the given sizes from the source into a distinct destination: one pass in bands
// straight from the source, several each after the first over the destination itself.
int BoxInto(const ToolkitBitmap& s, ToolkitBitmap& d, const int* sizes, int count)
{
    Progress progress((int64_t)2 * d.height * count);
    if (count == 1) {
        if (d.bitsPerPixel == 32)
            return BoxPassBanded<4>(s.bits, d.bits, d.width, d.height, d.stride, sizes[0], progress);
        return BoxPassBanded<3>(s.bits, d.bits, d.width, d.height, d.stride, sizes[0], progress);
    }
    Buffer tmp = NewBuffer((size_t)d.width * (size_t)(d.bitsPerPixel / 8) * (size_t)d.height);
    if (!tmp) return IMG_ERR_NO_MEMORY;
    int64_t done = 0;
    for (int i = 0; i < count; ++i)
        if (!Box(i ? d.bits : s.bits, d.bits, tmp.get(), d, sizes[i], progress, done)) return IMG_ERR_USER_ABORT;
    return IMG_SUCCESS;
}

// After BoxInto: the region's colour channels become f(original, filtered), everything else (alpha,
// padding, the rest of the picture) the source's bytes again.
template <class F> void FinishRegion(const ToolkitBitmap& s, ToolkitBitmap& d, F f)
{
    const size_t step = (size_t)d.bitsPerPixel / 8;
    ForRegion(
        s, d,
        [&](LONG y, LONG x0, LONG x1) {
            F g = f;
            const size_t n = step;
            const BYTE* p = s.Row(y) + n * (size_t)x0;
            BYTE* q = d.Row(y) + n * (size_t)x0;
            for (LONG x = x0; x < x1; ++x, p += n, q += n) {
                q[0] = g(p[0], q[0]);
                q[1] = g(p[1], q[1]);
                q[2] = g(p[2], q[2]);
                if (n == 4) q[3] = p[3];
            }
        },
        false);
}

// Box passes from the source into a distinct destination, ending as WriteRegion would on a copy.
// A full 24-bit picture without row padding needs no second pass when f keeps the filtered value.
template <class F>
int FilterInto(const ToolkitBitmap& s, ToolkitBitmap& d, const int* sizes, int count, F f, bool keepsFiltered)
{
    const int rc = BoxInto(s, d, sizes, count);
    if (rc != IMG_SUCCESS) return rc;
    if (keepsFiltered && d.regionKind == IMG_REGION_NONE && d.bitsPerPixel == 24 &&
        (size_t)d.stride == 3 * (size_t)d.width)
        return IMG_SUCCESS;
    FinishRegion(s, d, f);
    return IMG_SUCCESS;
}

// The three box sizes whose combined variance matches a Gaussian of the radius.
void GaussianBoxes(int radius, int sizes[3])
{
    const double sigma = 0.6 * radius, v = 12.0 * sigma * sigma;
    int lower = (int)std::floor(std::sqrt(v / 3 + 1));
    if (lower % 2 == 0) --lower;
    const int m = (int)std::lround((v - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0));
    for (int i = 0; i < 3; ++i) // m of the lower size, the rest two wider
        sizes[i] = i < m ? lower : lower + 2;
}

} // namespace

int ImgMosaic(ToolkitBitmap* bitmap, int size) { return ImgMosaic(bitmap, bitmap, size); }

int ImgMosaic(const ToolkitBitmap* source, ToolkitBitmap* destination, int size)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (size < 1 || size > IMG_MAX_SIDE) return IMG_ERR_INVALID_PARAMETER;
    const ToolkitBitmap& s = *source;
    ToolkitBitmap& b = *destination;
    if (size == 1) return Unchanged(s, b);
    const bool copy = !InPlace(s, b);
    const Rows rows = RegionRows(b);
    Backup backup(b, rows, !copy);
    if (backup.Failed()) return IMG_ERR_NO_MEMORY;
    const int step = b.bitsPerPixel / 8;
    const LONG tilesAcross = (b.width + size - 1) / size;
    Progress progress(b.height);
    // Bands of lines from the top of the picture as it is seen.
    const LONG bandCount = (b.height + size - 1) / size;
    auto bands = [&](LONG t0, LONG t1) {
        const LONG n = size, across = tilesAcross, width = b.width, height = b.height;
        const int bytes = step;
        std::vector<uint64_t> sums((size_t)across * 3);
        std::vector<BYTE> colours((size_t)across * 3);
        for (LONG band = t0; band < t1; ++band) {
            const LONG top = band * n, bottom = std::min(top + n, height);
            // Memory rows of the band.
            const LONG r0 = b.bottomUp ? height - bottom : top, r1 = b.bottomUp ? height - top : bottom;
            if (r1 <= rows.first || r0 >= rows.last) {
                if (copy)
                    for (LONG y = r0; y < r1; ++y) CopyOutside(s, b, y, 0, 0);
                continue;
            }
            std::fill(sums.begin(), sums.end(), 0);
            for (LONG y = r0; y < r1; ++y) {
                const BYTE* p = s.Row(y);
                for (LONG t = 0; t < across; ++t) {
                    uint64_t* sm = &sums[(size_t)t * 3];
                    const LONG xe = std::min((t + 1) * n, width);
                    uint32_t s0 = 0, s1 = 0, s2 = 0;
                    for (LONG x = t * n; x < xe; ++x, p += bytes) {
                        s0 += p[0];
                        s1 += p[1];
                        s2 += p[2];
                    }
                    sm[0] += s0;
                    sm[1] += s1;
                    sm[2] += s2;
                }
            }
            for (LONG t = 0; t < across; ++t) {
                const uint64_t count = (uint64_t)(std::min((t + 1) * n, width) - t * n) * (uint64_t)(r1 - r0);
                for (int c = 0; c < 3; ++c)
                    colours[(size_t)t * 3 + c] = (BYTE)((sums[(size_t)t * 3 + c] + count / 2) / count);
            }
            const BYTE* const tile = colours.data();
            for (LONG y = r0; y < r1; ++y) {
                LONG x0 = 0, x1 = 0;
                const bool any = b.RegionSpan(y, x0, x1);
                if (copy) CopyOutside(s, b, y, any ? x0 : 0, any ? x1 : 0);
                if (!any) continue;
                BYTE* p = b.Row(y) + (size_t)x0 * bytes;
                if (bytes == 4) {
                    // Alpha stays the source's.
                    const BYTE* a = s.Row(y) + (size_t)x0 * 4 + 3;
                    for (LONG x = x0; x < x1; ++x, p += 4, a += 4) {
                        const BYTE* c = tile + (size_t)(x / n) * 3;
                        p[0] = c[0];
                        p[1] = c[1];
                        p[2] = c[2];
                        p[3] = *a;
                    }
                } else {
                    for (LONG x = x0; x < x1; ++x, p += 3) {
                        const BYTE* c = tile + (size_t)(x / n) * 3;
                        p[0] = c[0];
                        p[1] = c[1];
                        p[2] = c[2];
                    }
                }
            }
        }
    };
    const bool done = CRowPool::Shared().Run(
        0, bandCount, (int64_t)b.width * size, std::max(1, (int)kGrain / size), bands,
        [&](LONG finished) { return progress.Step(std::min((int64_t)finished * size, (int64_t)b.height)); });
    return done ? IMG_SUCCESS : backup.Restore();
}

int ImgAverage(ToolkitBitmap* bitmap, int dimension) { return ImgAverage(bitmap, bitmap, dimension); }

int ImgAverage(const ToolkitBitmap* source, ToolkitBitmap* destination, int dimension)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (dimension < 1 || dimension > 1000) return IMG_ERR_INVALID_PARAMETER;
    if (dimension == 1) return Unchanged(*source, *destination);
    auto filtered = [](BYTE, BYTE q) { return q; };
    if (!InPlace(*source, *destination)) return FilterInto(*source, *destination, &dimension, 1, filtered, true);
    Filtered f = BoxPasses(*destination, &dimension, 1);
    if (f.rc != IMG_SUCCESS) return f.rc;
    WriteRegion(*destination, f.out.get(), filtered);
    return IMG_SUCCESS;
}

int ImgGaussianBlur(ToolkitBitmap* bitmap, int radius) { return ImgGaussianBlur(bitmap, bitmap, radius); }

int ImgGaussianBlur(const ToolkitBitmap* source, ToolkitBitmap* destination, int radius)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (radius < 0 || radius > 100) return IMG_ERR_INVALID_PARAMETER;
    if (radius == 0) return Unchanged(*source, *destination);
    int sizes[3];
    GaussianBoxes(radius, sizes);
    auto filtered = [](BYTE, BYTE q) { return q; };
    if (!InPlace(*source, *destination)) return FilterInto(*source, *destination, sizes, 3, filtered, true);
    Filtered f = BoxPasses(*destination, sizes, 3);
    if (f.rc != IMG_SUCCESS) return f.rc;
    WriteRegion(*destination, f.out.get(), filtered);
    return IMG_SUCCESS;
}

int ImgSharpen(ToolkitBitmap* bitmap, int change) { return ImgSharpen(bitmap, bitmap, change); }

int ImgSharpen(const ToolkitBitmap* source, ToolkitBitmap* destination, int change)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (change < -1000 || change > 1000) return IMG_ERR_INVALID_PARAMETER;
    if (change == 0) return Unchanged(*source, *destination);
    const int three = 3;
    const bool into = !InPlace(*source, *destination);
    Filtered f;
    if (!into) {
        f = BoxPasses(*destination, &three, 1);
        if (f.rc != IMG_SUCCESS) return f.rc;
    }
    auto apply = [&](auto g) {
        if (into) return FilterInto(*source, *destination, &three, 1, g, false);
        WriteRegion(*destination, f.out.get(), g);
        return IMG_SUCCESS;
    };
    if (change > 0) {
        const int k = change * 2 * 256 / 1000; // 8.8 fixed point
        return apply([k](BYTE p, BYTE q) { return Clamp(p + (((p - q) * k + 128) >> 8)); });
    }
    const int k = -change * 256 / 1000;
    return apply([k](BYTE p, BYTE q) { return (BYTE)(p + (((q - p) * k + 128) >> 8)); });
}

int ImgAntiAlias(ToolkitBitmap* bitmap, int threshold, int dimension)
{
    return ImgAntiAlias(bitmap, bitmap, threshold, dimension);
}

int ImgAntiAlias(const ToolkitBitmap* source, ToolkitBitmap* destination, int threshold, int dimension)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (threshold < 0 || threshold > 255 || dimension < 1 || dimension > 1000) return IMG_ERR_INVALID_PARAMETER;
    if (dimension == 1 || threshold == 255) return Unchanged(*source, *destination);
    const ToolkitBitmap& s = *source;
    ToolkitBitmap& b = *destination;
    const bool into = !InPlace(s, b);
    // In place the box average goes to a buffer; into a distinct destination it goes there, and the
    // pixels off an edge get the source's bytes again.
    Filtered f;
    if (into) {
        rc = BoxInto(s, b, &dimension, 1);
        if (rc != IMG_SUCCESS) return rc;
    } else {
        f = BoxPasses(b, &dimension, 1);
        if (f.rc != IMG_SUCCESS) return f.rc;
    }
    // Grey of every pixel, then the edge test against the four neighbours.
    const size_t step = (size_t)b.bitsPerPixel / 8;
    const int ri = b.order == IMG_ORDER_BGR ? 2 : 0, bi = 2 - ri;
    const LONG w = b.width, h = b.height;
    std::vector<BYTE> grey((size_t)w * (size_t)h);
    ForRows(0, h, w, kGrain, [&](LONG y) {
        const size_t n = step;
        const int r = ri, bl = bi;
        const LONG cols = w;
        const BYTE* p = s.Row(y);
        BYTE* g = &grey[(size_t)y * (size_t)cols];
        for (LONG x = 0; x < cols; ++x, p += n) g[x] = (BYTE)Luma(p[bl], p[1], p[r]);
    });
    ForRegion(
        s, b,
        [&](LONG y, LONG x0, LONG x1) {
            const size_t n = step;
            const LONG cols = w;
            const int limit = threshold;
            const BYTE* g = &grey[(size_t)y * (size_t)cols];
            const BYTE* up = y > 0 ? g - cols : g;
            const BYTE* down = y + 1 < h ? g + cols : g;
            const BYTE* o = s.Row(y) + n * (size_t)x0;
            BYTE* p = b.Row(y) + n * (size_t)x0;
            const BYTE* q = into ? p : f.out.get() + (size_t)b.stride * (size_t)y + n * (size_t)x0;
            for (LONG x = x0; x < x1; ++x, p += n, q += n, o += n) {
                const int c = g[x];
                const int left = g[x > 0 ? x - 1 : x], right = g[x + 1 < cols ? x + 1 : x];
                const int edge =
                    std::max({std::abs(c - left), std::abs(c - right), std::abs(c - up[x]), std::abs(c - down[x])});
                const BYTE* from = edge > limit ? q : o;
                p[0] = from[0];
                p[1] = from[1];
                p[2] = from[2];
                if (n == 4) p[3] = o[3];
            }
        },
        false);
    return IMG_SUCCESS;
}

int ImgContrast(ToolkitBitmap* bitmap, int change) { return ImgContrast(bitmap, bitmap, change); }

int ImgContrast(const ToolkitBitmap* source, ToolkitBitmap* destination, int change)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (change < -1000 || change > 1000) return IMG_ERR_INVALID_PARAMETER;
    if (change == 0) return Unchanged(*source, *destination);
    BYTE lut[256];
    const double k = change >= 0 ? 1000.0 / (1000 - std::min(change, 999)) : (1000.0 + change) / 1000.0;
    for (int v = 0; v < 256; ++v) {
        if (change == 1000)
            lut[v] = v > 127 ? 255 : 0;
        else
            lut[v] = Clamp((int)std::lround(127.5 + (v - 127.5) * k));
    }
    return ApplyLut(*source, *destination, lut);
}

int ImgSolarize(ToolkitBitmap* bitmap, int threshold) { return ImgSolarize(bitmap, bitmap, threshold); }

int ImgSolarize(const ToolkitBitmap* source, ToolkitBitmap* destination, int threshold)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (threshold < 0 || threshold > 255) return IMG_ERR_INVALID_PARAMETER;
    if (threshold == 255) return Unchanged(*source, *destination);
    BYTE lut[256];
    for (int v = 0; v < 256; ++v) lut[v] = (BYTE)(v > threshold ? 255 - v : v);
    return ApplyLut(*source, *destination, lut);
}

int ImgPosterize(ToolkitBitmap* bitmap, int levels) { return ImgPosterize(bitmap, bitmap, levels); }

int ImgPosterize(const ToolkitBitmap* source, ToolkitBitmap* destination, int levels)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (levels < 2 || levels > 256) return IMG_ERR_INVALID_PARAMETER;
    if (levels == 256) return Unchanged(*source, *destination);
    BYTE lut[256];
    const int n = levels - 1;
    for (int v = 0; v < 256; ++v) {
        const int q = (v * n + 127) / 255;
        lut[v] = (BYTE)((q * 255 + n / 2) / n);
    }
    return ApplyLut(*source, *destination, lut);
}

int ImgBrightness(ToolkitBitmap* bitmap, int change) { return ImgBrightness(bitmap, bitmap, change); }

int ImgBrightness(const ToolkitBitmap* source, ToolkitBitmap* destination, int change)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (change < -1000 || change > 1000) return IMG_ERR_INVALID_PARAMETER;
    const int add = (int)std::lround(change * 255 / 1000.0);
    if (add == 0) return Unchanged(*source, *destination);
    BYTE lut[256];
    for (int v = 0; v < 256; ++v) lut[v] = Clamp(v + add);
    return ApplyLut(*source, *destination, lut);
}

int ImgGammaCorrect(ToolkitBitmap* bitmap, int gamma) { return ImgGammaCorrect(bitmap, bitmap, gamma); }

int ImgGammaCorrect(const ToolkitBitmap* source, ToolkitBitmap* destination, int gamma)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (gamma < 1 || gamma > 1000) return IMG_ERR_INVALID_PARAMETER;
    if (gamma == 100) return Unchanged(*source, *destination);
    BYTE lut[256];
    const double e = 100.0 / gamma;
    for (int v = 0; v < 256; ++v) lut[v] = Clamp((int)std::lround(255.0 * std::pow(v / 255.0, e)));
    return ApplyLut(*source, *destination, lut);
}

int ImgHistoContrast(ToolkitBitmap* bitmap, int change) { return ImgHistoContrast(bitmap, bitmap, change); }

int ImgHistoContrast(const ToolkitBitmap* source, ToolkitBitmap* destination, int change)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (change < -1000 || change > 1000) return IMG_ERR_INVALID_PARAMETER;
    if (change == 0) return Unchanged(*source, *destination);
    // The destination's region over the source's pixels.
    const ToolkitBitmap& b = *destination;
    const ToolkitBitmap& s = *source;
    // One histogram of the three colour channels over the region.
    uint64_t hist[256] = {};
    const Rows rows = RegionRows(b);
    const size_t step = (size_t)b.bitsPerPixel / 8;
    // One histogram per band, added up afterwards.
    const LONG grain = 64;
    std::vector<uint64_t> bands((size_t)((rows.last - rows.first + grain - 1) / grain) * 256);
    CRowPool::Shared().Run(rows.first, rows.last, b.width, grain, [&](LONG y0, LONG y1) {
        uint64_t* const hb = &bands[(size_t)((y0 - rows.first) / grain) * 256];
        const size_t n = step;
        for (LONG y = y0; y < y1; ++y) {
            LONG x0, x1;
            if (!b.RegionSpan(y, x0, x1)) continue;
            const BYTE* p = s.Row(y) + n * (size_t)x0;
            for (LONG x = x0; x < x1; ++x, p += n) {
                ++hb[p[0]];
                ++hb[p[1]];
                ++hb[p[2]];
            }
        }
    });
    for (size_t i = 0; i < bands.size(); ++i) hist[i & 255] += bands[i];
    uint64_t total = 0, weighted = 0;
    for (int v = 0; v < 256; ++v) {
        total += hist[v];
        weighted += hist[v] * (uint64_t)v;
    }
    if (total == 0) return Unchanged(*source, *destination);
    BYTE lut[256];
    if (change > 0) {
        uint64_t below = 0, first = 0;
        for (int v = 0; v < 256 && !first; ++v) first = hist[v];
        for (int v = 0; v < 256; ++v) {
            below += hist[v];
            const int eq = below < first ? 0 : total > first ? (int)((below - first) * 255 / (total - first)) : v;
            lut[v] = Clamp(v + (int)std::lround((eq - v) * change / 1000.0));
        }
    } else {
        const double mean = (double)weighted / (double)total;
        for (int v = 0; v < 256; ++v) lut[v] = Clamp((int)std::lround(v + (mean - v) * -change / 1000.0));
    }
    return ApplyLut(s, *destination, lut);
}

int ImgHueShift(ToolkitBitmap* bitmap, int degrees) { return ImgHueShift(bitmap, bitmap, degrees); }

int ImgHueShift(const ToolkitBitmap* source, ToolkitBitmap* destination, int degrees)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    const int shift = ((degrees % 360) + 360) % 360;
    if (shift == 0) return Unchanged(*source, *destination);
    // The hue runs over 6 * d units for a pixel whose channels span d = max - min, 60 degrees a
    // sector of d units; the shift in those units for every d.
    int offset[256];
    for (int d = 0; d < 256; ++d) offset[d] = d ? (int)std::lround(shift * d / 60.0) % (6 * d) : 0;
    return ApplyPixels(*source, *destination, [&offset](BYTE& r, BYTE& g, BYTE& b) {
        const int mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        if (d == 0) return;
        int h;
        if (mx == r)
            h = g >= b ? g - b : 6 * d + g - b;
        else if (mx == g)
            h = 2 * d + b - r;
        else
            h = 4 * d + r - g;
        h += offset[d];
        if (h >= 6 * d) h -= 6 * d;
        const int sector = h / d, f = h - sector * d;
        switch (sector) {
        case 0:
            r = (BYTE)mx;
            g = (BYTE)(mn + f);
            b = (BYTE)mn;
            break;
        case 1:
            r = (BYTE)(mx - f);
            g = (BYTE)mx;
            b = (BYTE)mn;
            break;
        case 2:
            r = (BYTE)mn;
            g = (BYTE)mx;
            b = (BYTE)(mn + f);
            break;
        case 3:
            r = (BYTE)mn;
            g = (BYTE)(mx - f);
            b = (BYTE)mx;
            break;
        case 4:
            r = (BYTE)(mn + f);
            g = (BYTE)mn;
            b = (BYTE)mx;
            break;
        default:
            r = (BYTE)mx;
            g = (BYTE)mn;
            b = (BYTE)(mx - f);
            break;
        }
    });
}

int ImgSaturation(ToolkitBitmap* bitmap, int change) { return ImgSaturation(bitmap, bitmap, change); }

int ImgSaturation(const ToolkitBitmap* source, ToolkitBitmap* destination, int change)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (change < -1000 || change > 1000) return IMG_ERR_INVALID_PARAMETER;
    if (change == 0) return Unchanged(*source, *destination);
    const int k = (int)(((int64_t)(1000 + change) << 16) / 1000); // 16.16 fixed point
    return ApplyPixels(*source, *destination, [k](BYTE& r, BYTE& g, BYTE& b) {
        const int l = Luma(b, g, r);
        r = Clamp(l + (((r - l) * k + 32768) >> 16));
        g = Clamp(l + (((g - l) * k + 32768) >> 16));
        b = Clamp(l + (((b - l) * k + 32768) >> 16));
    });
}

int ImgRemoveRedEye(ToolkitBitmap* bitmap, COLORREF colour, int threshold, int lightness)
{
    return ImgRemoveRedEye(bitmap, bitmap, colour, threshold, lightness);
}

int ImgRemoveRedEye(const ToolkitBitmap* source, ToolkitBitmap* destination, COLORREF colour, int threshold,
                    int lightness)
{
    int rc = Check(source, destination);
    if (rc != IMG_SUCCESS) return rc;
    if (threshold < 100 || threshold > 1000 || lightness < 0 || lightness > 200) return IMG_ERR_INVALID_PARAMETER;
    const int nr = GetRValue(colour), ng = GetGValue(colour), nb = GetBValue(colour);
    return ApplyPixels(*source, *destination, [=](BYTE& r, BYTE& g, BYTE& b) {
        const int rest = (g + b + 1) / 2;
        if (r * 100 < threshold * std::max(rest, 1)) return;
        const int shade = r * lightness; // /(255 * 100)
        r = Clamp(nr * shade / 25500);
        g = Clamp(ng * shade / 25500);
        b = Clamp(nb * shade / 25500);
    });
}
