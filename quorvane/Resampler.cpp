#include "quorvane/Resampler.h"

#include "platform/base/RowPool.h"
#include "platform/base/SimdLevel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace quorvane {
namespace {

// For each destination pixel along one axis: the first source pixel, how many follow, and
// their weights (summing to 1), kept flat.
struct Taps
{
    std::vector<int> start;
    std::vector<int> count;
    std::vector<size_t> offset;
    std::vector<float> weights;
    int maxCount = 0;
};

double catmullRom(double t)
{
    t = std::fabs(t);
    if (t < 1) return (1.5 * t - 2.5) * t * t + 1;
    if (t < 2) return ((-0.5 * t + 2.5) * t - 4) * t + 2;
    return 0;
}

void addTaps(Taps& taps, int first, std::vector<double>& w)
{
    // Leading and trailing taps without weight only cost time.
    size_t lo = 0, hi = w.size();
    while (lo + 1 < hi && w[lo] == 0) ++lo;
    while (hi - 1 > lo && w[hi - 1] == 0) --hi;
    double sum = 0;
    for (size_t k = lo; k < hi; ++k) sum += w[k];
    taps.start.push_back(first + static_cast<int>(lo));
    taps.count.push_back(static_cast<int>(hi - lo));
    taps.offset.push_back(taps.weights.size());
    for (size_t k = lo; k < hi; ++k) taps.weights.push_back(static_cast<float>(sum != 0 ? w[k] / sum : 0));
    taps.maxCount = std::max(taps.maxCount, static_cast<int>(hi - lo));
}

Taps makeTaps(int srcSize, int dstSize)
{
    Taps taps;
    taps.start.reserve(dstSize);
    taps.count.reserve(dstSize);
    taps.offset.reserve(dstSize);
    std::vector<double> w;
    if (dstSize <= srcSize) {
        // Area average: each destination pixel is the mean of the source span it covers.
        const double scale = static_cast<double>(srcSize) / dstSize;
        for (int i = 0; i < dstSize; ++i) {
            const double x0 = i * scale;
            const double x1 = std::min((i + 1) * scale, static_cast<double>(srcSize));
            const int j0 = std::min(static_cast<int>(x0), srcSize - 1);
            const int j1 = std::max(j0 + 1, std::min(static_cast<int>(std::ceil(x1)), srcSize));
            w.assign(j1 - j0, 0.0);
            for (int j = j0; j < j1; ++j) w[j - j0] = std::max(0.0, std::min(x1, j + 1.0) - std::max(x0, double(j)));
            addTaps(taps, j0, w);
        }
    } else {
        // Catmull-Rom on pixel centres; taps beyond the edge fall on the edge pixel.
        const double scale = static_cast<double>(dstSize) / srcSize;
        for (int i = 0; i < dstSize; ++i) {
            const double centre = (i + 0.5) / scale - 0.5;
            const int base = static_cast<int>(std::floor(centre));
            const int first = std::clamp(base - 1, 0, srcSize - 1);
            const int last = std::clamp(base + 2, 0, srcSize - 1);
            w.assign(last - first + 1, 0.0);
            for (int j = base - 1; j <= base + 2; ++j)
                w[std::clamp(j, 0, srcSize - 1) - first] += catmullRom(centre - j);
            addTaps(taps, first, w);
        }
    }
    return taps;
}

template <int C> void filterRow(const uint8_t* src, float* out, const Taps& taps, int dstWidth)
{
    for (int x = 0; x < dstWidth; ++x) {
        const float* w = taps.weights.data() + taps.offset[x];
        const uint8_t* p = src + static_cast<size_t>(taps.start[x]) * C;
        const int n = taps.count[x];
        float acc[C] = {};
        for (int k = 0; k < n; ++k, p += C)
            for (int c = 0; c < C; ++c) acc[c] += w[k] * p[c];
        for (int c = 0; c < C; ++c) out[static_cast<size_t>(x) * C + c] = acc[c];
    }
}

// a = wk * f (first) or a += wk * f, element by element.
template <bool First> inline __attribute__((always_inline)) void weighBody(float* a, const float* f, float wk, size_t n)
{
    float* __restrict to = a;
    const float* __restrict from = f;
    for (size_t i = 0; i < n; ++i) to[i] = First ? wk * from[i] : to[i] + wk * from[i];
}

#ifdef __SSE2__
// The same sums with the channels of a pixel side by side, four output pixels at a time: the source
// row first widened to floats (line), every output pixel stored as four floats (out, one float more
// than the row), the fourth overwritten by the next pixel. Each pixel takes `padded` taps, those
// past its own with weight zero (line holds that many zero floats after the row); a channel adds
// the same products in the same order, and adding zeros to a sum keeps it, so the sums are those of
// the scalar filter, bit for bit.
template <int C>
void filterRowSse(const uint8_t* src, float* line, float* out, const Taps& taps, const float* padded, int srcWidth,
                  int dstWidth)
{
    const size_t n = static_cast<size_t>(srcWidth) * C;
    const int t = taps.maxCount;
    for (size_t i = 0; i < n; ++i) line[i] = src[i];
    const int* start = taps.start.data();
    int x = 0;
    for (; x + 4 <= dstWidth; x += 4) {
        const float* w = padded + static_cast<size_t>(x) * t * 4;
        const float* p0 = line + static_cast<size_t>(start[x]) * C;
        const float* p1 = line + static_cast<size_t>(start[x + 1]) * C;
        const float* p2 = line + static_cast<size_t>(start[x + 2]) * C;
        const float* p3 = line + static_cast<size_t>(start[x + 3]) * C;
        __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
        for (int k = 0; k < t; ++k) {
            const size_t o = static_cast<size_t>(k) * C;
            const float* wk = w + 4 * size_t(k);
            a0 = _mm_add_ps(a0, _mm_mul_ps(_mm_load_ps(wk), _mm_loadu_ps(p0 + o)));
            a1 = _mm_add_ps(a1, _mm_mul_ps(_mm_load_ps(wk + 4 * size_t(t)), _mm_loadu_ps(p1 + o)));
            a2 = _mm_add_ps(a2, _mm_mul_ps(_mm_load_ps(wk + 8 * size_t(t)), _mm_loadu_ps(p2 + o)));
            a3 = _mm_add_ps(a3, _mm_mul_ps(_mm_load_ps(wk + 12 * size_t(t)), _mm_loadu_ps(p3 + o)));
        }
        float* q = out + static_cast<size_t>(x) * C;
        _mm_storeu_ps(q, a0);
        _mm_storeu_ps(q + C, a1);
        _mm_storeu_ps(q + 2 * C, a2);
        _mm_storeu_ps(q + 3 * C, a3);
    }
    for (; x < dstWidth; ++x) {
        const float* w = padded + static_cast<size_t>(x) * t * 4;
        const float* p = line + static_cast<size_t>(start[x]) * C;
        __m128 acc = _mm_setzero_ps();
        for (int k = 0; k < t; ++k) acc = _mm_add_ps(acc, _mm_mul_ps(_mm_load_ps(w + 4 * k), _mm_loadu_ps(p + k * C)));
        _mm_storeu_ps(out + static_cast<size_t>(x) * C, acc);
    }
}

// Each output pixel's weights padded with zeros to the longest count, every weight four times
// over (one for each lane): a block of taps a pixel, or, for AVX2, a block a pair of pixels with
// the two pixels' lanes side by side for each tap.
struct PaddedWeights
{
    struct alignas(32) Lanes
    {
        float v[8];
    };
    std::vector<Lanes> lanes;
    const float* data() const { return lanes.empty() ? nullptr : lanes.data()->v; }
};

PaddedWeights paddedWeights(const Taps& taps, bool pairs)
{
    const size_t t = static_cast<size_t>(taps.maxCount), n = taps.start.size();
    PaddedWeights w{std::vector<PaddedWeights::Lanes>(pairs ? (n + 1) / 2 * t : (n * t + 1) / 2)};
    float* f = w.lanes.data()->v;
    for (size_t x = 0; x < n; ++x)
        for (int k = 0; k < taps.count[x]; ++k) {
            const float v = taps.weights[taps.offset[x] + k];
            float* lane = pairs ? f + ((x / 2) * t + k) * 8 + (x % 2) * 4 : f + (x * t + k) * 4;
            lane[0] = lane[1] = lane[2] = lane[3] = v;
        }
    return w;
}

const bool g_avx2 = GetSimdLevel() == SimdLevel::Avx2;

// Four floats from a and four from b in one vector.
__attribute__((target("avx2"), always_inline)) inline __m256 both(const float* a, const float* b)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(a)), _mm_loadu_ps(b), 1);
}

// filterRowSse on 32-byte vectors: the row widened eight bytes a step, two output pixels a
// vector (the weights `padded` in pairs). Each lane adds the same products in the same order, a
// multiplication and then an addition as before (no fused multiply-add), so the sums are the same
// bit for bit.
template <int C>
__attribute__((target("avx2"))) void filterRowAvx2(const uint8_t* src, float* line, float* out, const Taps& taps,
                                                   const float* padded, int srcWidth, int dstWidth)
{
    const size_t n = static_cast<size_t>(srcWidth) * C;
    const int t = taps.maxCount;
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(line + i, _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i)))));
    for (; i < n; ++i) line[i] = src[i];
    const int* start = taps.start.data();
    int x = 0;
    for (; x + 4 <= dstWidth; x += 4) {
        const float* wa = padded + static_cast<size_t>(x / 2) * t * 8;
        const float* wb = wa + static_cast<size_t>(t) * 8;
        const float* p0 = line + static_cast<size_t>(start[x]) * C;
        const float* p1 = line + static_cast<size_t>(start[x + 1]) * C;
        const float* p2 = line + static_cast<size_t>(start[x + 2]) * C;
        const float* p3 = line + static_cast<size_t>(start[x + 3]) * C;
        __m256 a01 = _mm256_setzero_ps(), a23 = a01;
        for (int k = 0; k < t; ++k) {
            const size_t o = static_cast<size_t>(k) * C;
            a01 = _mm256_add_ps(a01, _mm256_mul_ps(_mm256_load_ps(wa + 8 * size_t(k)), both(p0 + o, p1 + o)));
            a23 = _mm256_add_ps(a23, _mm256_mul_ps(_mm256_load_ps(wb + 8 * size_t(k)), both(p2 + o, p3 + o)));
        }
        float* q = out + static_cast<size_t>(x) * C;
        _mm_storeu_ps(q, _mm256_castps256_ps128(a01));
        _mm_storeu_ps(q + C, _mm256_extractf128_ps(a01, 1));
        _mm_storeu_ps(q + 2 * C, _mm256_castps256_ps128(a23));
        _mm_storeu_ps(q + 3 * C, _mm256_extractf128_ps(a23, 1));
    }
    for (; x < dstWidth; ++x) {
        const float* w = padded + static_cast<size_t>(x / 2) * t * 8 + (x % 2) * 4;
        const float* p = line + static_cast<size_t>(start[x]) * C;
        __m128 acc = _mm_setzero_ps();
        for (int k = 0; k < t; ++k) acc = _mm_add_ps(acc, _mm_mul_ps(_mm_load_ps(w + 8 * k), _mm_loadu_ps(p + k * C)));
        _mm_storeu_ps(out + static_cast<size_t>(x) * C, acc);
    }
}

__attribute__((target("avx2"))) void weighAvx2(float* a, const float* f, float wk, size_t n, bool first)
{
    first ? weighBody<true>(a, f, wk, n) : weighBody<false>(a, f, wk, n);
}
#endif

// Filters one source row into out, which holds at least one float more than the row.
void filterRow(const uint8_t* src, float* line, float* out, const Taps& taps, const float* padded, int srcWidth,
               int dstWidth, int channels)
{
    switch (channels) {
    case 1: filterRow<1>(src, out, taps, dstWidth); break;
#ifdef __SSE2__
    case 3: (g_avx2 ? filterRowAvx2<3> : filterRowSse<3>)(src, line, out, taps, padded, srcWidth, dstWidth); break;
    default: (g_avx2 ? filterRowAvx2<4> : filterRowSse<4>)(src, line, out, taps, padded, srcWidth, dstWidth); break;
#else
    case 3: filterRow<3>(src, out, taps, dstWidth); break;
    default: filterRow<4>(src, out, taps, dstWidth); break;
#endif
    }
    (void)line;
    (void)padded;
    (void)srcWidth;
}

void weigh(float* a, const float* f, float wk, size_t n, bool first)
{
#ifdef __SSE2__
    if (g_avx2) return weighAvx2(a, f, wk, n, first);
#endif
    first ? weighBody<true>(a, f, wk, n) : weighBody<false>(a, f, wk, n);
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::min(std::max(v, 0.0f), 255.0f) + 0.5f); }

// Clamps, rounds and narrows a row of sums to bytes; the compiler does not vectorise this itself.
void storeRow(const float* a, uint8_t* out, size_t n)
{
    size_t i = 0;
#ifdef __SSE2__
    const __m128 lo = _mm_setzero_ps(), hi = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    for (; i + 16 <= n; i += 16) {
        __m128i q[4];
        for (int j = 0; j < 4; ++j) {
            const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(a + i + 4 * j), lo), hi);
            q[j] = _mm_cvttps_epi32(_mm_add_ps(v, half));
        }
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), bytes);
    }
#endif
    for (; i < n; ++i) out[i] = toByte(a[i]);
}

} // namespace

void ResamplePixels(const uint8_t* src, int srcWidth, int srcHeight, size_t srcStride, uint8_t* dst, int dstWidth,
                    int dstHeight, size_t dstStride, int channels)
{
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    const Taps tx = makeTaps(srcWidth, dstWidth);
    const Taps ty = makeTaps(srcHeight, dstHeight);
    const size_t rowLen = static_cast<size_t>(dstWidth) * channels;

    // Horizontally filtered source rows, kept in a ring just large enough for one output row's
    // window; windows only move down, so each source row is filtered once per band. Bands of
    // output rows run on the row pool, each with its own ring: a row's sums are the same in any band.
    const int ringRows = ty.maxCount;
    const size_t slotLen = rowLen + 1;
#ifdef __SSE2__
    const PaddedWeights padded = channels == 1 ? PaddedWeights() : paddedWeights(tx, g_avx2);
#else
    const std::vector<float> padded;
#endif
    auto band = [&](LONG y0, LONG y1) {
        std::vector<float> ring(slotLen * ringRows);
        std::vector<int> ringSource(ringRows, -1);
        std::vector<float> acc(rowLen);
        // The widened source row and the zeros its padded taps read past it.
        std::vector<float> line(channels == 1 ? 0 : static_cast<size_t>(srcWidth + tx.maxCount) * channels + 1, 0.0f);
        for (int y = y0; y < y1; ++y) {
            const int first = ty.start[y];
            const int n = ty.count[y];
            const float* w = ty.weights.data() + ty.offset[y];
            float* __restrict a = acc.data();
            for (int k = 0; k < n; ++k) {
                const int row = first + k;
                const int slot = row % ringRows;
                float* filtered = ring.data() + slotLen * slot;
                if (ringSource[slot] != row) {
                    filterRow(src + srcStride * row, line.data(), filtered, tx, padded.data(), srcWidth, dstWidth,
                              channels);
                    ringSource[slot] = row;
                }
                weigh(a, filtered, w[k], rowLen, k == 0);
            }
            uint8_t* out = dst + dstStride * y;
            storeRow(a, out, rowLen);
            std::memset(out + rowLen, 0, dstStride - rowLen);
        }
    };
    // The work of an output row is about the source it reads.
    const int64_t perRow = std::max<int64_t>((int64_t)dstWidth, (int64_t)srcWidth * srcHeight / dstHeight);
    CRowPool::Shared().Run(0, dstHeight, perRow, 0, band);
}

} // namespace quorvane
