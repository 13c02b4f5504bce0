// Raster operations over rows: BitBlt, StretchBlt, PatBlt, StretchDIBits, SetDIBitsToDevice, pixels.
#include "platform/gdi/GdiInternal.h"
#include "platform/base/RowPool.h"
#include "platform/base/SimdLevel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace gdi {

namespace {
inline bool ropUsesSrc(uint8_t r) { return ((r >> 2) ^ r) & 0x33; }
inline bool ropUsesPat(uint8_t r) { return ((r >> 4) ^ r) & 0x0F; }
inline bool ropUsesDst(uint8_t r) { return ((r >> 1) ^ r) & 0x55; }

// Every ternary operation from the bits of its code: bit (P<<2 | S<<1 | D) is the result.
inline uint32_t ropGeneric(uint8_t r, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t out = 0;
    if (r & 0x01) out |= ~p & ~s & ~d;
    if (r & 0x02) out |= ~p & ~s & d;
    if (r & 0x04) out |= ~p & s & ~d;
    if (r & 0x08) out |= ~p & s & d;
    if (r & 0x10) out |= p & ~s & ~d;
    if (r & 0x20) out |= p & ~s & d;
    if (r & 0x40) out |= p & s & ~d;
    if (r & 0x80) out |= p & s & d;
    return out;
}

template <class F> inline void loopSD(uint32_t* d, const uint32_t* s, int n, F f)
{
    for (int i = 0; i < n; ++i) d[i] = f(s[i], d[i]);
}

#if defined(__SSE2__)
// The transparent pair and the other two-operand blits, four pixels at a time.
template <class V, class F> inline void loopSD4(uint32_t* d, const uint32_t* s, int n, V v, F f)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v(a, b));
    }
    for (; i < n; ++i) d[i] = f(s[i], d[i]);
}
#define LOOP_SD(d, s, n, vexpr, sexpr)                                                                                 \
    loopSD4(                                                                                                           \
        d, s, n, [](__m128i a, __m128i b) { return vexpr; }, [](uint32_t a, uint32_t b) { return sexpr; })
#else
#define LOOP_SD(d, s, n, vexpr, sexpr) loopSD(d, s, n, [](uint32_t a, uint32_t b) { return sexpr; })
#endif

// d = rop(p, s, d) over n pixels; p is a row or, when null, the constant pc.
void ropRow(uint8_t rop, uint32_t* d, const uint32_t* s, const uint32_t* p, uint32_t pc, int n)
{
    switch (rop) {
    case 0xCC: std::memcpy(d, s, size_t(n) * 4); return;                                 // SRCCOPY
    case 0x88: LOOP_SD(d, s, n, _mm_and_si128(a, b), a & b); return;                     // SRCAND
    case 0xEE: LOOP_SD(d, s, n, _mm_or_si128(a, b), a | b); return;                      // SRCPAINT
    case 0x66: LOOP_SD(d, s, n, _mm_xor_si128(a, b), a ^ b); return;                     // SRCINVERT
    case 0x44: LOOP_SD(d, s, n, _mm_andnot_si128(b, a), a & ~b); return;                 // SRCERASE
    case 0x33: loopSD(d, s, n, [](uint32_t a, uint32_t) { return ~a; }); return;         // NOTSRCCOPY
    case 0x11: loopSD(d, s, n, [](uint32_t a, uint32_t b) { return ~(a | b); }); return; // NOTSRCERASE
    case 0xBB: loopSD(d, s, n, [](uint32_t a, uint32_t b) { return ~a | b; }); return;   // MERGEPAINT
    case 0x00: std::fill(d, d + n, 0u); return;                                          // BLACKNESS
    case 0xFF: std::fill(d, d + n, 0xFFFFFFu); return;                                   // WHITENESS
    case 0x55:
        for (int i = 0; i < n; ++i) d[i] = ~d[i];
        return;        // DSTINVERT
    case 0xAA: return; // D
    case 0xF0:         // PATCOPY
        if (p)
            std::memcpy(d, p, size_t(n) * 4);
        else
            std::fill(d, d + n, pc);
        return;
    case 0x5A: // PATINVERT
        if (p)
            for (int i = 0; i < n; ++i) d[i] ^= p[i];
        else
            for (int i = 0; i < n; ++i) d[i] ^= pc;
        return;
    case 0xC0: // MERGECOPY
        if (p)
            for (int i = 0; i < n; ++i) d[i] = s[i] & p[i];
        else
            for (int i = 0; i < n; ++i) d[i] = s[i] & pc;
        return;
    default: {
        static const uint32_t zero = 0;
        for (int i = 0; i < n; ++i) d[i] = ropGeneric(rop, p ? p[i] : pc, s ? s[i] : zero, d[i]);
        return;
    }
    }
}

// Hatch tiles, 8 x 8, one bit per pixel (1 = line).
const uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // \ diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // / diagonal
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08}, // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagonal cross
};

inline int wrap(int v, int m)
{
    int r = v % m;
    return r < 0 ? r + m : r;
}

void patternRow(const Pattern& p, int y, int x0, int n, uint32_t* out, uint8_t* mask)
{
    const uint32_t* row = p.tile + size_t(wrap(y - p.oy, p.th)) * p.tw;
    const uint8_t* mrow = p.hasMask ? p.opaque.data() + size_t(wrap(y - p.oy, p.th)) * p.tw : nullptr;
    int tx = wrap(x0 - p.ox, p.tw);
    for (int i = 0; i < n; ++i) {
        out[i] = row[tx];
        if (mask) mask[i] = mrow ? mrow[tx] : 1;
        if (++tx == p.tw) tx = 0;
    }
}

__attribute__((tls_model("initial-exec"))) thread_local std::vector<uint32_t> t_buf[4];
uint32_t* scratch(int which, size_t n)
{
    auto& v = t_buf[which];
    if (v.size() < n) v.resize(n);
    return v.data();
}

struct Span
{
    int x0, x1;
};

// Applies rop over the spans of one destination row. `src` holds the source pixels for the
// whole row range [rowX0, ...) (null when the operation has no source).
void applyRow(const Surface& dst, int y, const std::vector<QRect>& rects, int rowX0, int rowX1, const uint32_t* src,
              const Pattern* pat, uint8_t rop)
{
    bool usesD = ropUsesDst(rop) || (pat && pat->hasMask);
    bool usesP = pat && ropUsesPat(rop);
    for (const QRect& r : rects) {
        if (y < r.top() || y > r.bottom()) continue;
        int a = std::max(rowX0, r.left()), b = std::min(rowX1, r.right() + 1);
        if (a >= b) continue;
        int n = b - a;
        const uint32_t* s = src ? src + (a - rowX0) : nullptr;
        const uint32_t* prow = nullptr;
        uint32_t pc = pat ? pat->solid : 0;
        uint8_t* mask = nullptr;
        if (usesP && pat->tile) {
            uint32_t* pb = scratch(2, size_t(n));
            if (pat->hasMask) mask = reinterpret_cast<uint8_t*>(scratch(3, size_t(n) / 4 + 1));
            patternRow(*pat, y, a, n, pb, mask);
            prow = pb;
        }
        if (dst.direct32()) {
            uint32_t* d = reinterpret_cast<uint32_t*>(dst.row(y)) + a;
            if (mask) {
                uint32_t* keep = scratch(1, size_t(n));
                std::memcpy(keep, d, size_t(n) * 4);
                ropRow(rop, d, s, prow, pc, n);
                for (int i = 0; i < n; ++i)
                    if (!mask[i]) d[i] = keep[i];
            } else {
                ropRow(rop, d, s, prow, pc, n);
            }
            continue;
        }
        if (rop == 0xCC && s && dst.bpp > 8) {
            writeRow(dst, y, a, n, s);
            continue;
        }
        uint32_t* d = scratch(0, size_t(n) * 2);
        uint32_t* orig = d + n;
        if (usesD || dst.bpp <= 8) {
            readRow(dst, y, a, n, d);
            std::memcpy(orig, d, size_t(n) * 4);
        }
        ropRow(rop, d, s, prow, pc, n);
        if (mask)
            for (int i = 0; i < n; ++i)
                if (!mask[i]) d[i] = orig[i];
        writeRow(dst, y, a, n, d, dst.bpp <= 8 ? orig : nullptr);
    }
}

// Signed device extent -> covered pixel range; a negative extent covers (x + w, x].
inline void normalize(int x, int w, int& lo, int& hi)
{
    if (w >= 0) {
        lo = x;
        hi = x + w;
    } else {
        lo = x + w + 1;
        hi = x + 1;
    }
}

struct SourceSpec
{
    const Surface* s = nullptr;
    int x0 = 0, y0 = 0, w = 0, h = 0; // normalised source rectangle (top-down rows)
    bool mirrorX = false, mirrorY = false;
    // Colour conversion between monochrome and colour.
    bool monoToColor = false;
    uint32_t fg = 0, bg = 0xFFFFFF;
    bool colorToMono = false;
    uint32_t srcBk = 0xFFFFFF;
};

void convertMono(const SourceSpec& sp, uint32_t* row, int n)
{
    if (sp.monoToColor) {
        for (int i = 0; i < n; ++i) row[i] = (row[i] & 0xFFFFFF) ? sp.bg : sp.fg;
    } else if (sp.colorToMono) {
        for (int i = 0; i < n; ++i) row[i] = ((row[i] & 0xFFFFFF) == sp.srcBk) ? 0xFFFFFF : 0;
    }
}

// Horizontal weights of the area-average filter: for destination pixel i, source pixels
// first..first+count-1 with weights summing to 256.
struct Contrib
{
    int first, count, wofs;
};

void areaWeights(int srcStart, int srcLen, int srcLimit, int dstLen, std::vector<Contrib>& c, std::vector<uint16_t>& w)
{
    c.resize(size_t(dstLen));
    w.clear();
    double scale = double(srcLen) / dstLen;
    std::vector<double> cov;
    for (int i = 0; i < dstLen; ++i) {
        double u0 = srcStart + i * scale, u1 = srcStart + (i + 1) * scale;
        int k0 = int(std::floor(u0)), k1 = int(std::ceil(u1));
        k0 = std::max(k0, 0);
        k1 = std::min(k1, srcLimit);
        if (k1 <= k0) { // outside the source: nearest edge pixel
            k0 = std::clamp(int(std::floor(u0)), 0, srcLimit - 1);
            k1 = k0 + 1;
        }
        Contrib ct{k0, k1 - k0, int(w.size())};
        double total = 0;
        cov.assign(size_t(ct.count), 0.0);
        for (int k = k0; k < k1; ++k) {
            double o = std::min<double>(u1, k + 1) - std::max<double>(u0, k);
            cov[size_t(k - k0)] = std::max(o, 0.0);
            total += cov[size_t(k - k0)];
        }
        int sum = 0, best = 0;
        for (int k = 0; k < ct.count; ++k) {
            int v = total > 0 ? int(std::lround(cov[size_t(k)] * 256.0 / total)) : (k == 0 ? 256 : 0);
            w.push_back(uint16_t(v));
            sum += v;
            if (cov[size_t(k)] > cov[size_t(best)]) best = k;
        }
        const int adjusted = int(w[size_t(ct.wofs + best)]) + 256 - sum;
        if (adjusted >= 0) {
            w[size_t(ct.wofs + best)] = uint16_t(adjusted);
        } else {
            // Many small weights rounded up overshoot more than the largest holds: round the running
            // sum instead, which keeps every weight whole and the total at 256.
            double run = 0;
            int done = 0;
            for (int k = 0; k < ct.count; ++k) {
                run += cov[size_t(k)];
                const int upto = k + 1 == ct.count ? 256 : int(std::lround(run * 256.0 / total));
                w[size_t(ct.wofs + k)] = uint16_t(upto - done);
                done = upto;
            }
        }
        c[size_t(i)] = ct;
    }
}

// The vertical pass of the area average over 8-bit channels: v[i] = (add ? v[i] : 0) plus the
// rows' bytes at i times their weights, up to four source rows a pass over the sums. The sums are
// whole numbers, so any vector width gives the same bytes; processors with AVX2 take 32 bytes a step.
constexpr int kMaxAreaRows = 64;

template <int Rows, bool Add>
inline __attribute__((always_inline)) void sumRowsStep(uint16_t* __restrict v, const uint8_t* const* rows,
                                                       const uint16_t* w, size_t e)
{
    const uint8_t* __restrict p0 = rows[0];
    const uint8_t* __restrict p1 = rows[Rows > 1 ? 1 : 0];
    const uint8_t* __restrict p2 = rows[Rows > 2 ? 2 : 0];
    const uint8_t* __restrict p3 = rows[Rows > 3 ? 3 : 0];
    const uint16_t a0 = w[0], a1 = Rows > 1 ? w[1] : 0, a2 = Rows > 2 ? w[2] : 0, a3 = Rows > 3 ? w[3] : 0;
    for (size_t i = 0; i < e; ++i) {
        uint16_t t = Add ? v[i] : 0;
        t = uint16_t(t + p0[i] * a0);
        if (Rows > 1) t = uint16_t(t + p1[i] * a1);
        if (Rows > 2) t = uint16_t(t + p2[i] * a2);
        if (Rows > 3) t = uint16_t(t + p3[i] * a3);
        v[i] = t;
    }
}

inline __attribute__((always_inline)) void sumAreaRowsBody(uint16_t* __restrict v, const uint8_t* const* rows,
                                                           const uint16_t* w, int n, bool add, size_t e)
{
    int k = 0;
    if (!add) {
        if (n >= 4)
            sumRowsStep<4, false>(v, rows, w, e), k = 4;
        else if (n >= 2)
            sumRowsStep<2, false>(v, rows, w, e), k = 2;
        else
            sumRowsStep<1, false>(v, rows, w, e), k = 1;
    }
    for (; k + 4 <= n; k += 4) sumRowsStep<4, true>(v, rows + k, w + k, e);
    if (k + 2 <= n) sumRowsStep<2, true>(v, rows + k, w + k, e), k += 2;
    if (k < n) sumRowsStep<1, true>(v, rows + k, w + k, e);
}

#ifdef __SSE2__
__attribute__((target("avx2"))) void sumAreaRowsAvx2(uint16_t* v, const uint8_t* const* rows, const uint16_t* w, int n,
                                                     bool add, size_t e)
{
    sumAreaRowsBody(v, rows, w, n, add, e);
}

const bool g_avx2 = GetSimdLevel() >= SimdLevel::Avx2;
#endif

void sumAreaRowsBase(uint16_t* v, const uint8_t* const* rows, const uint16_t* w, int n, bool add, size_t e)
{
    sumAreaRowsBody(v, rows, w, n, add, e);
}

void sumAreaRows(uint16_t* v, const uint8_t* const* rows, const uint16_t* w, int n, bool add, size_t e)
{
#ifdef __SSE2__
    if (g_avx2) return sumAreaRowsAvx2(v, rows, w, n, add, e);
#endif
    sumAreaRowsBase(v, rows, w, n, add, e);
}

// The horizontal pass of the area average with SSSE3: a destination pixel's column sums two taps
// at a time, the channels of both taps paired by one shuffle and multiplied by pmaddwd. The sums
// are taken as signed (each less 32768) and the weights' total (256) times 32768 added back, so
// every sum is the exact whole number of the scalar loop.
struct alignas(16) TapPair
{
    int16_t w[8]; // w0 w1 w0 w1 w0 w1 0 0: the weights of taps 2p and 2p + 1 for blue, green, red
};

#ifdef __SSE2__
const bool g_ssse3 = GetSimdLevel() >= SimdLevel::Ssse3;
#else
const bool g_ssse3 = false, g_avx2 = false;
#endif

#ifdef __SSE2__
// Bytes of two taps' sums (C = 3 or 4 sums a pixel) that pair each channel of the first tap with the
// same channel of the second; the fourth pair stays zero.
template <int C> __attribute__((target("ssse3"))) inline __m128i tapPairShuffle()
{
    return C == 3 ? _mm_setr_epi8(0, 1, 6, 7, 2, 3, 8, 9, 4, 5, 10, 11, -128, -128, -128, -128)
                  : _mm_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, -128, -128, -128, -128);
}

template <int C>
__attribute__((target("ssse3"))) void areaColumnsSsse3(const uint16_t* v, const TapPair* w, const int* first,
                                                       uint32_t* o, int dw, int pairs, bool mirror)
{
    const __m128i flip = _mm_set1_epi16(int16_t(0x8000));
    const __m128i pair = tapPairShuffle<C>();
    const __m128i bias = _mm_setr_epi32(256 * 32768 + 32768, 256 * 32768 + 32768, 256 * 32768 + 32768, 0);
    for (int i = 0; i < dw; ++i, w += pairs) {
        const uint16_t* q = v + first[i];
        __m128i acc = bias;
        for (int p = 0; p < pairs; ++p, q += 2 * C) {
            const __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), flip);
            acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_shuffle_epi8(x, pair),
                                                    _mm_load_si128(reinterpret_cast<const __m128i*>(w + p))));
        }
        acc = _mm_srli_epi32(acc, 16);
        acc = _mm_packus_epi16(_mm_packs_epi32(acc, acc), acc);
        o[mirror ? dw - 1 - i : i] = uint32_t(_mm_cvtsi128_si32(acc));
    }
}

// The same two pixels at a time on 32-byte vectors, each pixel in one half; the weights of a pair
// of pixels lie side by side for each pair of taps.
template <int C>
__attribute__((target("avx2"))) void areaColumnsAvx2(const uint16_t* v, const TapPair* w, const int* first, uint32_t* o,
                                                     int dw, int pairs, bool mirror)
{
    const __m256i flip = _mm256_set1_epi16(int16_t(0x8000));
    const __m128i half = tapPairShuffle<C>();
    const __m256i pair = _mm256_inserti128_si256(_mm256_castsi128_si256(half), half, 1);
    const int b = 256 * 32768 + 32768;
    const __m256i bias = _mm256_setr_epi32(b, b, b, 0, b, b, b, 0);
    for (int i = 0; i < dw; i += 2, w += 2 * pairs) {
        const uint16_t* qa = v + first[i];
        const uint16_t* qb = i + 1 < dw ? v + first[i + 1] : qa;
        __m256i acc = bias;
        for (int p = 0; p < pairs; ++p) {
            const __m128i xa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(qa + 2 * C * p));
            const __m128i xb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(qb + 2 * C * p));
            const __m256i x = _mm256_xor_si256(_mm256_inserti128_si256(_mm256_castsi128_si256(xa), xb, 1), flip);
            acc = _mm256_add_epi32(acc,
                                   _mm256_madd_epi16(_mm256_shuffle_epi8(x, pair),
                                                     _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + 2 * p))));
        }
        acc = _mm256_srli_epi32(acc, 16);
        acc = _mm256_packus_epi16(_mm256_packs_epi32(acc, acc), acc);
        o[mirror ? dw - 1 - i : i] = uint32_t(_mm256_cvtsi256_si32(acc));
        if (i + 1 < dw) o[mirror ? dw - 2 - i : i + 1] = uint32_t(_mm_cvtsi128_si32(_mm256_extracti128_si256(acc, 1)));
    }
}
#endif

// Source rows for the destination, by nearest pixel or by area average.
class RowSource
{
public:
    RowSource(const SourceSpec& sp, int dstW, int dstH, bool halftone) : sp_(sp), dw_(dstW), dh_(dstH)
    {
        identity_ = sp.w == dstW && sp.h == dstH && !sp.mirrorX && !sp.mirrorY;
        halftone_ = halftone && !identity_;
        out_.resize(size_t(dstW));
        if (halftone_) {
            areaWeights(sp.x0, sp.w, sp.s->width, dstW, cx_, wx_);
            areaWeights(sp.y0, sp.h, sp.s->height, dstH, cy_, wy_);
            int minx = sp.s->width, maxx = 0;
            for (auto& c : cx_) {
                minx = std::min(minx, c.first);
                maxx = std::max(maxx, c.first + c.count);
            }
            sx0_ = minx;
            sx1_ = maxx;
            line_.resize(size_t(sx1_ - sx0_));
            // 24-bit rows are summed as they lie, three sums a pixel; other rows as 32-bit pixels, four.
            cs_ = sp.s->bpp == 24 && !sp.monoToColor && !sp.colorToMono ? 3 : 4;
            // The columns as spans of one length (the longest), short ones padded with zero weights
            // over accumulator entries that stay zero.
            for (auto& c : cx_) taps_ = std::max(taps_, c.count);
            first_.resize(size_t(dstW));
            wpad_.assign(size_t(dstW) * size_t(taps_), 0);
            for (int i = 0; i < dstW; ++i) {
                const Contrib& c = cx_[size_t(i)];
                first_[size_t(i)] = cs_ * (c.first - sx0_);
                std::copy_n(&wx_[size_t(c.wofs)], c.count, &wpad_[size_t(i) * size_t(taps_)]);
            }
            // Two taps a step read up to one tap and two sums past a pixel's last.
            vacc_.assign(size_t(sx1_ - sx0_ + taps_ + 2) * size_t(cs_), 0);
            if (g_ssse3) {
                wide_ = g_avx2;
                pairs_ = (taps_ + 1) / 2;
                // A block a pixel, or with AVX2 the blocks of two pixels side by side.
                auto pairs = std::make_shared<std::vector<TapPair>>(size_t(dstW + 1) * size_t(pairs_), TapPair{});
                for (int i = 0; i < dstW; ++i)
                    for (int k = 0; k < taps_; ++k) {
                        const size_t p = size_t(k / 2),
                                     at = wide_ ? (size_t(i / 2) * size_t(pairs_) + p) * 2 + size_t(i % 2)
                                                : size_t(i) * size_t(pairs_) + p;
                        TapPair& t = (*pairs)[at];
                        const int16_t wk = int16_t(wpad_[size_t(i) * size_t(taps_) + size_t(k)]);
                        t.w[k % 2] = t.w[2 + k % 2] = t.w[4 + k % 2] = wk;
                    }
                tapPairs_ = std::move(pairs);
            }
        } else if (!identity_) {
            xmap_.resize(size_t(dstW));
            for (int i = 0; i < dstW; ++i) {
                int k = int(std::floor((i + 0.5) * sp.w / dstW));
                xmap_[size_t(i)] = sp.x0 + (sp.mirrorX ? sp.w - 1 - k : k);
            }
            sx0_ = sp.x0;
            sx1_ = sp.x0 + sp.w;
            line_.resize(size_t(sp.w));
            if (sp.s->bpp == 24) {
                offs_.resize(size_t(dstW));
                for (int i = 0; i < dstW; ++i) offs_[size_t(i)] = 3 * xmap_[size_t(i)];
                // A pixel read as four bytes needs one byte after it in the row: without padding,
                // the columns showing the last source pixel (one run at either end) read three.
                if (std::abs(sp.s->stride) < 3 * ptrdiff_t(sp.s->width) + 1) {
                    edgeLo_ = dstW;
                    edgeHi_ = dstW;
                    for (int i = 0; i < dstW; ++i)
                        if (xmap_[size_t(i)] == sp.s->width - 1) {
                            edgeLo_ = std::min(edgeLo_, i);
                            edgeHi_ = i + 1;
                        }
                    if (edgeLo_ == dstW) edgeLo_ = edgeHi_ = 0;
                }
            }
        }
    }

    // Destination column range [lo, hi) whose nearest source pixel lies inside the source.
    void validRange(int& lo, int& hi) const
    {
        lo = 0;
        hi = dw_;
        if (halftone_) return;
        auto valid = [&](int i) {
            int sx = identity_ ? sp_.x0 + i : xmap_[size_t(i)];
            return sx >= 0 && sx < sp_.s->width;
        };
        while (lo < hi && !valid(lo)) ++lo;
        while (hi > lo && !valid(hi - 1)) --hi;
    }
    // Nearest-pixel column map (null for identity and area averaging).
    const int* columns() const { return xmap_.empty() ? nullptr : xmap_.data(); }
    // For 24-bit sources: the map as byte offsets, and the columns [lo, hi) to be read as three bytes.
    const int* byteColumns() const { return offs_.empty() ? nullptr : offs_.data(); }
    void shortColumns(int& lo, int& hi) const
    {
        lo = edgeLo_;
        hi = edgeHi_;
    }
    // Source columns [ca, cb) shown by destination columns [lo, hi), lo < hi.
    void usedColumns(int lo, int hi, int& ca, int& cb) const
    {
        if (identity_) {
            ca = sp_.x0 + lo;
            cb = sp_.x0 + hi;
            return;
        }
        ca = std::min(xmap_[size_t(lo)], xmap_[size_t(hi - 1)]);
        cb = std::max(xmap_[size_t(lo)], xmap_[size_t(hi - 1)]) + 1;
    }
    // Identity rows: destination column i shows source column firstColumn() + i.
    bool identity() const { return identity_; }
    int firstColumn() const { return sp_.x0; }
    int srcRowFor(int j) const
    {
        int k = identity_ ? j : int(std::floor((j + 0.5) * sp_.h / dh_));
        return sp_.y0 + (sp_.mirrorY ? sp_.h - 1 - k : k);
    }
    // srcRowFor of the rows from j on, one after the other, stepped instead of divided: k is
    // floor((2j + 1) h / 2dh), which the division gives exactly while h and dh stay below 2^24.
    struct RowWalk
    {
        int j = 0, k = 0;
        long long rest = 0, step = 0, den = 0; // step 0: srcRowFor each row
    };
    RowWalk walkFrom(int j) const
    {
        RowWalk w;
        w.j = j;
        if (identity_ || j < 0 || sp_.h >= (1 << 24) || dh_ >= (1 << 24)) return w;
        w.den = 2LL * dh_;
        w.step = 2LL * sp_.h;
        const long long num = (2LL * j + 1) * sp_.h;
        w.k = int(num / w.den);
        w.rest = num - w.k * w.den;
        return w;
    }
    int walkRow(const RowWalk& w) const
    {
        if (!w.step) return srcRowFor(w.j);
        return sp_.y0 + (sp_.mirrorY ? sp_.h - 1 - w.k : w.k);
    }
    static void walkNext(RowWalk& w)
    {
        ++w.j;
        if (!w.step) return;
        w.rest += w.step;
        while (w.rest >= w.den) {
            w.rest -= w.den;
            ++w.k;
        }
    }

    // The source pixels for destination row j: element i is column i of the destination rectangle,
    // valid for [lo, hi). Identity rows of a direct 32-bit source point into the source itself.
    const uint32_t* row(int j, int lo, int hi)
    {
        const Surface& s = *sp_.s;
        if (halftone_) return areaRow(j, lo, hi);
        int sy = srcRowFor(j);
        if (identity_) {
            if (s.direct32() && !sp_.monoToColor && !sp_.colorToMono)
                return reinterpret_cast<const uint32_t*>(s.row(sy)) + sp_.x0;
            readRow(s, sy, sp_.x0 + lo, hi - lo, out_.data() + lo);
            convertMono(sp_, out_.data() + lo, hi - lo);
            return out_.data();
        }
        if (sy != cachedRow_) {
            cachedRow_ = sy;
            uint32_t* o = out_.data();
            if (s.direct32() && !sp_.monoToColor && !sp_.colorToMono) {
                const uint32_t* r = reinterpret_cast<const uint32_t*>(s.row(sy));
                for (int i = lo; i < hi; ++i) o[i] = r[xmap_[size_t(i)]];
            } else if (s.bpp == 24 && !sp_.colorToMono) {
                const uint8_t* r = s.row(sy);
                const int* off = offs_.data();
                for (int i = lo; i < hi; ++i) {
                    const uint8_t* p = r + off[i];
                    o[i] = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
                }
            } else {
                int a = std::max(0, sx0_), b = std::min(s.width, sx1_);
                readRow(s, sy, a, b - a, line_.data());
                convertMono(sp_, line_.data(), b - a);
                for (int i = lo; i < hi; ++i) o[i] = line_[size_t(xmap_[size_t(i)] - a)];
            }
            cachedLo_ = lo;
            cachedHi_ = hi;
        } else if (lo < cachedLo_ || hi > cachedHi_) {
            cachedRow_ = -1;
            return row(j, lo, hi);
        }
        return out_.data();
    }

private:
    // Area average of destination row j. The source rows are weighted and summed first (straight
    // down the bytes, which vectorises), then each destination pixel sums its columns: the same
    // exact integer sums as columns first, with a quarter of the scalar work on a reduction. The
    // weights of a row or column are whole and add up to 256, so a column's sum fits 16 bits.
    const uint32_t* areaRow(int j, int, int)
    {
        const Surface& s = *sp_.s;
        const int jj = sp_.mirrorY ? dh_ - 1 - j : j;
        const Contrib& c = cy_[size_t(jj)];
        const int n = sx1_ - sx0_;
        const size_t e = size_t(n) * 3;
        uint16_t* __restrict v = vacc_.data();
        const uint16_t* wy = &wy_[size_t(c.wofs)];
        if (s.bpp == 24 && !sp_.monoToColor && !sp_.colorToMono) {
            const uint8_t* rows[kMaxAreaRows];
            for (int k = 0; k < c.count; k += kMaxAreaRows) {
                const int m = std::min(kMaxAreaRows, c.count - k);
                for (int r = 0; r < m; ++r) rows[r] = s.row(c.first + k + r) + 3 * size_t(sx0_);
                sumAreaRows(v, rows, wy + k, m, k > 0, e);
            }
            return horizontal();
        }
        // Other rows as 32-bit pixels, their bytes summed as they lie (the fourth sum unused).
        const size_t e4 = size_t(n) * 4;
        if (s.direct32() && !sp_.monoToColor && !sp_.colorToMono) {
            const uint8_t* rows[kMaxAreaRows];
            for (int k = 0; k < c.count; k += kMaxAreaRows) {
                const int m = std::min(kMaxAreaRows, c.count - k);
                for (int r = 0; r < m; ++r) rows[r] = s.row(c.first + k + r) + 4 * size_t(sx0_);
                sumAreaRows(v, rows, wy + k, m, k > 0, e4);
            }
            return horizontal();
        }
        bool summed = false;
        for (int k = 0; k < c.count; ++k) {
            if (wy[k] == 0) continue;
            readRow(s, c.first + k, sx0_, n, line_.data());
            convertMono(sp_, line_.data(), n);
            const uint8_t* row = reinterpret_cast<const uint8_t*>(line_.data());
            sumAreaRows(v, &row, wy + k, 1, summed, e4);
            summed = true;
        }
        if (!summed) std::fill(v, v + e4, uint16_t(0));
        return horizontal();
    }

    const uint32_t* horizontal()
    {
#ifdef __SSE2__
        if (tapPairs_) {
            auto columns = cs_ == 3 ? (wide_ ? areaColumnsAvx2<3> : areaColumnsSsse3<3>)
                                    : (wide_ ? areaColumnsAvx2<4> : areaColumnsSsse3<4>);
            columns(vacc_.data(), tapPairs_->data(), first_.data(), out_.data(), dw_, pairs_, sp_.mirrorX);
            return out_.data();
        }
#endif
        switch (taps_) {
        case 1: return columnSums<1>();
        case 2: return columnSums<2>();
        case 3: return columnSums<3>();
        case 4: return columnSums<4>();
        case 5: return columnSums<5>();
        case 6: return columnSums<6>();
        case 7: return columnSums<7>();
        case 8: return columnSums<8>();
        default: return columnSums<0>();
        }
    }

    // Each destination pixel of the row from the column sums: Taps weights a pixel (0: taps_).
    template <int Taps> const uint32_t* columnSums()
    {
        const int taps = Taps ? Taps : taps_;
        const uint16_t* __restrict v = vacc_.data();
        const uint16_t* __restrict w = wpad_.data();
        const int* __restrict first = first_.data();
        uint32_t* __restrict o = out_.data();
        const int dw = dw_; // the stores could alias a member read in the loop
        const bool mirror = sp_.mirrorX;
        const int cs = cs_;
        for (int i = 0; i < dw; ++i, w += taps) {
            const uint16_t* q = v + first[i];
            uint32_t b = 0, g = 0, r = 0;
            for (int k = 0; k < taps; ++k, q += cs) {
                const uint32_t wk = w[k];
                b += q[0] * wk;
                g += q[1] * wk;
                r += q[2] * wk;
            }
            o[mirror ? dw - 1 - i : i] = ((b + 32768) >> 16) | (((g + 32768) >> 16) << 8) | (((r + 32768) >> 16) << 16);
        }
        return o;
    }

    SourceSpec sp_;
    int dw_, dh_;
    bool identity_ = false, halftone_ = false;
    std::vector<int> xmap_, offs_;
    int edgeLo_ = 0, edgeHi_ = 0;
    std::vector<uint32_t> out_, line_;
    int sx0_ = 0, sx1_ = 0;
    int cachedRow_ = -1, cachedLo_ = 0, cachedHi_ = 0;
    std::vector<Contrib> cx_, cy_;
    std::vector<uint16_t> wx_, wy_;
    int taps_ = 1;
    std::vector<int> first_;
    std::vector<uint16_t> wpad_, vacc_;
    int pairs_ = 0;
    int cs_ = 3;                                           // sums a pixel in vacc_
    bool wide_ = false;                                    // the pairs laid out for AVX2
    std::shared_ptr<const std::vector<TapPair>> tapPairs_; // shared by the bands' copies
};

// Nearest-pixel rows straight from the source bytes: d = op(s, d) with the source pixel picked by
// the column map. 24-bit pixels load as four bytes (the fourth masked off) where the row holds
// one more byte; the columns showing its last pixel read three.
template <uint8_t Rop> inline uint32_t combine(uint32_t s, uint32_t d)
{
    if constexpr (Rop == 0xCC) return s;
    if constexpr (Rop == 0x88) return s & d;
    if constexpr (Rop == 0xEE) return s | d;
    return s ^ d; // 0x66
}

template <uint8_t Rop>
void nearest32(uint32_t* __restrict d, const uint32_t* __restrict s, const int* __restrict xm, int a, int b)
{
    for (int i = a; i < b; ++i) d[i - a] = combine<Rop>(s[xm[i]], d[i - a]);
}

template <uint8_t Rop>
void nearest24(uint32_t* __restrict d, const uint8_t* __restrict s, const int* __restrict off, int a, int b)
{
    for (int i = a; i < b; ++i) {
        uint32_t v;
        std::memcpy(&v, s + off[i], 4);
        d[i - a] = combine<Rop>(v & 0xFFFFFF, d[i - a]);
    }
}

template <uint8_t Rop>
void nearest24Short(uint32_t* __restrict d, const uint8_t* __restrict s, const int* __restrict off, int a, int b)
{
    for (int i = a; i < b; ++i) {
        const uint8_t* p = s + off[i];
        d[i - a] = combine<Rop>(p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16), d[i - a]);
    }
}

// Unstretched rows: the source pixels in order from s.
template <uint8_t Rop> void straight24(uint32_t* __restrict d, const uint8_t* __restrict s, int n)
{
    for (int i = 0; i < n; ++i) {
        uint32_t v;
        std::memcpy(&v, s + 3 * i, 4);
        d[i] = combine<Rop>(v & 0xFFFFFF, d[i]);
    }
}

template <uint8_t Rop>
void straightSpan(uint32_t* d, const Surface& src, const uint8_t* sr, const RowSource& rs, int a, int b)
{
    const int sx = rs.firstColumn() + a, n = b - a;
    if (src.bpp == 32) {
        const auto* s = reinterpret_cast<const uint32_t*>(sr) + sx;
        if constexpr (Rop == 0xCC)
            std::memcpy(d, s, size_t(n) * 4);
        else
            ropRow(Rop, d, s, nullptr, 0, n);
        return;
    }
    // The last pixel of a row without padding reads three bytes.
    const bool tight = std::abs(src.stride) < 3 * ptrdiff_t(src.width) + 1 && sx + n == src.width;
    const uint8_t* s = sr + 3 * size_t(sx);
    straight24<Rop>(d, s, tight ? n - 1 : n);
    if (tight) {
        const uint8_t* p = s + 3 * size_t(n - 1);
        d[n - 1] = combine<Rop>(p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16), d[n - 1]);
    }
}

template <uint8_t Rop>
void nearestSpan(uint32_t* d, const Surface& src, const uint8_t* sr, const RowSource& rs, int a, int b)
{
    if (rs.identity()) {
        straightSpan<Rop>(d, src, sr, rs, a, b);
        return;
    }
    if (src.bpp == 32) {
        nearest32<Rop>(d, reinterpret_cast<const uint32_t*>(sr), rs.columns(), a, b);
        return;
    }
    const int* off = rs.byteColumns();
    int ea, eb;
    rs.shortColumns(ea, eb);
    ea = std::clamp(ea, a, b);
    eb = std::clamp(eb, ea, b);
    nearest24<Rop>(d, sr, off, a, ea);
    nearest24Short<Rop>(d + (ea - a), sr, off, ea, eb);
    nearest24<Rop>(d + (eb - a), sr, off, eb, b);
}

// Nearest 24-bit pixels into a 24-bit row: four bytes loaded and stored a pixel (the fourth is the
// next pixel's, written after), three for the span's last pixel and the row's last source pixel.
void copy24(uint8_t* __restrict d, const uint8_t* __restrict s, const RowSource& rs, int a, int b)
{
    const int* off = rs.byteColumns();
    int ea, eb;
    rs.shortColumns(ea, eb);
    const int last = b - 1;
    ea = std::clamp(ea, a, last);
    eb = std::clamp(eb, ea, last);
    auto wide = [&](int from, int to) {
        for (int i = from; i < to; ++i) std::memcpy(d + 3 * (i - a), s + off[i], 4);
    };
    wide(a, ea);
    for (int i = ea; i < eb; ++i) std::memcpy(d + 3 * (i - a), s + off[i], 3);
    wide(eb, last);
    std::memcpy(d + 3 * (last - a), s + off[last], 3);
}

__attribute__((tls_model("initial-exec"))) thread_local std::vector<uint32_t> t_repeatedLine;

// Rows [ya, yb) of a nearest transfer onto a 32-bit destination (copy, and, or, xor) or a 24-bit
// copy between 24-bit pixels. Copies repeat a destination row whose source row was just drawn or
// holds the same pixels, and fill the spans of a source row of one colour (gradients are made
// of such rows).
void directRows(const Surface& dst, const Surface& src, const RowSource& rs, const std::vector<QRect>& rects, int ya,
                int yb, int x0, int y0, int lo, int hi, uint8_t rop)
{
    const int bytes = dst.bpp / 8;
    const int sb = src.bpp / 8;
    size_t first = 0;
    int prevY = ya - 2, prevSy = -1;
    // The source bytes shown by the destination columns [lo, hi).
    int ca = 0, cb = 0;
    if (rop == 0xCC && lo < hi) rs.usedColumns(lo, hi, ca, cb);
    const size_t usedBytes = size_t(cb - ca) * size_t(sb);
    // A repeated source row's pixels over [lo, hi), made once for spans that have no row above
    // them to copy (a clip region of one rectangle per row, as an ellipse's).
    std::vector<uint32_t>& line = t_repeatedLine;
    bool lineMade = false;
    RowSource::RowWalk walk = rs.walkFrom(ya - y0);
    for (int y = ya; y < yb; ++y, RowSource::walkNext(walk)) {
        // The clip's rectangles come in bands from the top: skip those above the row.
        while (first < rects.size() && rects[first].bottom() < y) ++first;
        const int sy = rs.walkRow(walk);
        if (sy < 0 || sy >= src.height) continue;
        const uint8_t* sr = src.row(sy);
        uint8_t* dr = dst.row(y);
        bool again = rop == 0xCC && prevY == y - 1 && prevSy == sy;
        bool flat = false;
        if (rop == 0xCC && usedBytes && !again) {
            const uint8_t* used = sr + size_t(ca) * size_t(sb);
            again = prevY == y - 1 && std::memcmp(used, src.row(prevSy) + size_t(ca) * size_t(sb), usedBytes) == 0;
            flat = bytes == 4 && std::memcmp(used, used + sb, usedBytes - size_t(sb)) == 0;
        }
        if (!again) lineMade = false;
        for (size_t k = first; k < rects.size(); ++k) {
            const QRect& r = rects[k];
            if (r.top() > y) break;
            if (r.bottom() < y) continue;
            const int a = std::max(x0 + lo, r.left()) - x0, b = std::min(x0 + hi, r.right() + 1) - x0;
            if (a >= b) continue;
            // From the first pixel written on: the destination's left edge may lie left of the surface.
            uint8_t* dp = dr + size_t(x0 + a) * size_t(bytes);
            if (again && r.top() < y) {
                std::memcpy(dp, dp - dst.stride, size_t(b - a) * size_t(bytes));
                continue;
            }
            if (bytes == 3 && rs.identity()) {
                std::memcpy(dp, sr + 3 * size_t(rs.firstColumn() + a), size_t(b - a) * 3);
                continue;
            }
            if (bytes == 3) {
                copy24(dp, sr, rs, a, b);
                continue;
            }
            auto* d = reinterpret_cast<uint32_t*>(dp);
            if (again && !flat) {
                if (!lineMade) {
                    line.resize(size_t(hi - lo));
                    nearestSpan<0xCC>(line.data(), src, sr, rs, lo, hi);
                    lineMade = true;
                }
                std::memcpy(d, line.data() + (a - lo), size_t(b - a) * 4);
                continue;
            }
            if (flat) {
                nearestSpan<0xCC>(d, src, sr, rs, a, a + 1);
                std::fill(d + 1, d + (b - a), d[0]);
                continue;
            }
            switch (rop) {
            case 0xCC: nearestSpan<0xCC>(d, src, sr, rs, a, b); break;
            case 0x88: nearestSpan<0x88>(d, src, sr, rs, a, b); break;
            case 0xEE: nearestSpan<0xEE>(d, src, sr, rs, a, b); break;
            default: nearestSpan<0x66>(d, src, sr, rs, a, b); break;
            }
        }
        prevY = y;
        prevSy = sy;
    }
}

// The core: destination rectangle (surface pixels, signed extents), optional source, pattern, rop.
bool transfer(DcObj* d, int dx, int dy, int dw, int dh, SourceSpec* src, int srcW, int srcH, uint8_t rop, bool halftone)
{
    Surface* dst = d->target();
    if (!dst) return true; // nothing to draw on (a screen DC): nothing lost
    int x0, x1, y0, y1;
    normalize(dx, dw, x0, x1);
    normalize(dy, dh, y0, y1);
    if (x0 >= x1 || y0 >= y1) return true;
    QRegion clip = effectiveClip(d) & QRect(x0, y0, x1 - x0, y1 - y0);
    if (clip.isEmpty()) return true;
    std::vector<QRect> rects(clip.begin(), clip.end());
    QRect box = clip.boundingRect();

    Pattern pat;
    bool usesP = ropUsesPat(rop);
    if (usesP) {
        if (!realizeBrush(d, d->st.brush, pat)) return false;
        if (pat.none) { // a null brush leaves the pattern out: treat it as the destination (no change) for PATCOPY
            if (!src) return true;
        }
    }
    if (src) {
        src->mirrorX = (dw < 0) != (srcW < 0);
        src->mirrorY = (dh < 0) != (srcH < 0);
    }
    int lo = box.left() - x0, hi = box.right() + 1 - x0;
    // The column maps and filter weights are made once; the first band takes them, each further
    // band copies them with its own state.
    std::optional<RowSource> proto;
    if (src) {
        proto.emplace(*src, x1 - x0, y1 - y0, halftone);
        if (!halftone) {
            int vlo, vhi;
            proto->validRange(vlo, vhi);
            lo = std::max(lo, vlo);
            hi = std::min(hi, vhi);
        }
        if (lo >= hi) return true;
    }
    const Pattern* pp = usesP && !pat.none ? &pat : nullptr;
    // Nearest copies and the mask operations from 24- and 32-bit sources go straight from the
    // source bytes to the destination's, one pass per span; so do same-layout 24-bit copies.
    const bool plain = src && !halftone && !src->monoToColor && !src->colorToMono && src->s->masks[0] == 0 &&
                       (src->s->bpp == 24 || src->s->bpp == 32) &&
                       src->s->row0 != dst->row0; // a surface onto itself reads rows before writing them
    const bool direct = plain && ((dst->direct32() && (rop == 0xCC || rop == 0x88 || rop == 0xEE || rop == 0x66)) ||
                                  (rop == 0xCC && dst->bpp == 24 && src->s->bpp == 24));
    std::atomic<bool> protoTaken{false};
    // Rows [ya, yb) of the box.
    auto band = [&](LONG ya, LONG yb) {
        std::optional<RowSource> copy;
        RowSource* rs = nullptr;
        if (proto) rs = protoTaken.exchange(true) ? &copy.emplace(*proto) : &*proto;
        if (direct) {
            directRows(*dst, *src->s, *rs, rects, ya, yb, x0, y0, lo, hi, rop);
            return;
        }
        for (int y = ya; y < yb; ++y) {
            const uint32_t* s = nullptr;
            int j = y - y0;
            if (rs) {
                int sy = rs->srcRowFor(j);
                if (!src->s || (!halftone && (sy < 0 || sy >= src->s->height))) continue;
                s = rs->row(j, lo, hi) + lo;
            }
            applyRow(*dst, y, rects, x0 + lo, x0 + hi, s, pp, rop);
        }
    };
    // Large transfers run in row bands on the row pool.
    const long long work = (long long)(hi - lo) * box.height() + (src && halftone ? (long long)src->w * src->h : 0);
    const int rowsTotal = box.height();
    CRowPool::Shared().Run(box.top(), box.bottom() + 1, work / rowsTotal, 0, band);
    notifyChanged(d, box);
    return true;
}

// Signed surface rectangle of a logical rectangle (x, y, w, h) with its orientation kept.
void logicalToSigned(DcObj* d, int x, int y, int w, int h, int& sx, int& sy, int& sw, int& sh)
{
    POINT a = lpToSurfacePt(d, x, y), b = lpToSurfacePt(d, x + w, y + h);
    sx = a.x;
    sy = a.y;
    sw = b.x - a.x;
    sh = b.y - a.y;
    // A negative extent covers (x + w, x]; keep the anchor on the covered pixel.
    if (sw < 0 && w >= 0) sx -= 1;
    if (sh < 0 && h >= 0) sy -= 1;
}

uint8_t ropIndex(DWORD rop) { return uint8_t((rop >> 16) & 0xFF); }

bool setupDcSource(DcObj* dd, DcObj* sd, SourceSpec& sp, int sx, int sy, int sw, int sh)
{
    Surface* s = sd->target();
    if (!s) return false;
    sp.s = s;
    int lo, hi;
    normalize(sx, sw, lo, hi);
    sp.x0 = lo;
    sp.w = hi - lo;
    normalize(sy, sh, lo, hi);
    sp.y0 = lo;
    sp.h = hi - lo;
    BitmapObj* sb = sd->kind == Kind::MemDC ? bitmap(sd->st.bitmap) : nullptr;
    Surface* ds = dd->target();
    bool dstMono = ds && ds->bpp == 1;
    if (sb && sb->mono && !dstMono) {
        sp.monoToColor = true;
        sp.fg = colorToPixel(dd->st.textColor);
        sp.bg = colorToPixel(dd->st.bkColor);
    } else if (dstMono && s->bpp != 1) {
        sp.colorToMono = true;
        sp.srcBk = colorToPixel(sd->st.bkColor);
    }
    return true;
}
} // namespace

uint8_t rop2ToRop3(int rop2)
{
    // R2 codes 1..16 are the 4-bit function of (P, D); spread over S.
    int f = rop2 - 1; // bit (P<<1 | D) of f gives the result
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i) {
        int p = (i >> 2) & 1, dd = i & 1;
        if ((f >> (p * 2 + dd)) & 1) r |= uint8_t(1 << i);
    }
    return r;
}

bool realizeBrush(DcObj* d, HBRUSH h, Pattern& p)
{
    BrushObj* b = brush(h);
    if (!b) return false;
    p = Pattern{};
    p.ox = d->st.brushOrg.x - d->offX();
    p.oy = d->st.brushOrg.y - d->offY();
    COLORREF c = b->dcBrush ? d->st.dcBrushColor : b->color;
    if ((c >> 24) == 1) // PALETTEINDEX
        c = GetNearestColor(HDC(static_cast<Object*>(d)), c);
    switch (b->style) {
    case BS_NULL: p.none = true; return true;
    case BS_SOLID: p.solid = colorToPixel(c); return true;
    case BS_HATCHED: {
        p.tw = p.th = 8;
        p.tileStore.resize(64);
        bool transparent = d->st.bkMode == TRANSPARENT;
        if (transparent) {
            p.opaque.resize(64);
            p.hasMask = true;
        }
        uint32_t fg = colorToPixel(c), bg = colorToPixel(d->st.bkColor);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                bool on = (kHatch[b->hatch][y] >> (7 - x)) & 1;
                p.tileStore[size_t(y * 8 + x)] = on ? fg : bg;
                if (transparent) p.opaque[size_t(y * 8 + x)] = on;
            }
        p.tile = p.tileStore.data();
        return true;
    }
    default: {
        if (b->tile.empty()) return false;
        p.tw = b->tileW;
        p.th = b->tileH;
        if (b->monoTile) {
            uint32_t fg = colorToPixel(d->st.textColor), bg = colorToPixel(d->st.bkColor);
            p.tileStore.resize(b->tile.size());
            for (size_t i = 0; i < b->tile.size(); ++i) p.tileStore[i] = b->tile[i] ? bg : fg;
            p.tile = p.tileStore.data();
        } else {
            p.tile = b->tile.data();
        }
        return true;
    }
    }
}

void fillRegionRop(DcObj* d, const QRegion& area, const Pattern& p, uint8_t rop3)
{
    Surface* dst = d->target();
    if (!dst || p.none) return;
    QRegion clip = effectiveClip(d) & area;
    if (clip.isEmpty()) return;
    if (rop3 == 0xF0 && !p.tile && dst->direct32()) {
        // A solid colour: rectangle by rectangle, without the row machinery (borders are thin);
        // a large area, such as a page's ground, in row bands on the row pool.
        const QRect box = clip.boundingRect();
        const auto fillRows = [&](LONG first, LONG last) {
            for (const QRect& r : clip)
                for (int y = std::max<int>(first, r.top()), end = std::min<int>(last, r.bottom() + 1); y < end; ++y) {
                    uint32_t* row = reinterpret_cast<uint32_t*>(dst->row(y)) + r.left();
                    std::fill(row, row + r.width(), p.solid);
                }
        };
        if ((long long)box.width() * box.height() < CRowPool::kSplitThreshold)
            fillRows(box.top(), box.bottom() + 1);
        else
            CRowPool::Shared().Run(box.top(), box.bottom() + 1, box.width(), 0, fillRows);
        notifyChanged(d, box);
        return;
    }
    std::vector<QRect> rects(clip.begin(), clip.end());
    QRect box = clip.boundingRect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        applyRow(*dst, y, rects, box.left(), box.right() + 1, nullptr, &p, rop3);
    notifyChanged(d, box);
}

} // namespace gdi

using namespace gdi;

BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        rec_.keep([=](HDC t) { PatBlt(t, x, y, cx, cy, rop); });
    }

    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    uint8_t r = ropIndex(rop);
    if (ropUsesSrc(r)) return FALSE;
    int sx, sy, sw, sh;
    logicalToSigned(d, x, y, cx, cy, sx, sy, sw, sh);
    return transfer(d, sx, sy, sw, sh, nullptr, 0, 0, r, false);
}

BOOL StretchBlt(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int xs, int ys, int cxs, int cys, DWORD rop)
{
    gdi::RecordScope rec_(hdst);
    if (rec_.active()) {
        const int lx = std::min(xs, xs + cxs), ly = std::min(ys, ys + cys);
        HDC copy = hsrc ? rec_.copySource(hsrc, lx, ly, std::abs(cxs), std::abs(cys)) : nullptr;
        rec_.keep([=](HDC t) { StretchBlt(t, x, y, cx, cy, copy, xs - lx, ys - ly, cxs, cys, rop); });
    }

    DcObj* d = dc(hdst);
    if (!d) return FALSE;
    uint8_t r = ropIndex(rop);
    int dx, dy, dw, dh;
    logicalToSigned(d, x, y, cx, cy, dx, dy, dw, dh);
    if (!ropUsesSrc(r)) return transfer(d, dx, dy, dw, dh, nullptr, 0, 0, r, false);
    DcObj* s = dc(hsrc);
    if (!s) return FALSE;
    int sx, sy, sw, sh;
    logicalToSigned(s, xs, ys, cxs, cys, sx, sy, sw, sh);
    if (sw == 0 || sh == 0) return FALSE;
    SourceSpec sp;
    if (!setupDcSource(d, s, sp, sx, sy, sw, sh)) return s->screenOnly ? TRUE : FALSE;
    bool halftone = d->st.stretchMode == HALFTONE;
    return transfer(d, dx, dy, dw, dh, &sp, sw, sh, r, halftone);
}

BOOL BitBlt(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int xs, int ys, DWORD rop)
{
    gdi::RecordScope rec_(hdst);
    if (rec_.active()) {
        HDC copy = hsrc ? rec_.copySource(hsrc, xs, ys, std::abs(cx), std::abs(cy)) : nullptr;
        rec_.keep([=](HDC t) { BitBlt(t, x, y, cx, cy, copy, 0, 0, rop); });
    }

    DcObj* d = dc(hdst);
    if (!d) return FALSE;
    uint8_t r = ropIndex(rop);
    if (!ropUsesSrc(r)) return PatBlt(hdst, x, y, cx, cy, rop);
    DcObj* s = dc(hsrc);
    if (!s) return FALSE;
    int dx, dy, dw, dh;
    logicalToSigned(d, x, y, cx, cy, dx, dy, dw, dh);
    int sx, sy, sw, sh;
    logicalToSigned(s, xs, ys, cx, cy, sx, sy, sw, sh);
    if (sw == 0 || sh == 0) return TRUE;
    SourceSpec sp;
    if (!setupDcSource(d, s, sp, sx, sy, sw, sh)) return s->screenOnly ? TRUE : FALSE;
    return transfer(d, dx, dy, dw, dh, &sp, sw, sh, r, d->st.stretchMode == HALFTONE);
}

int StretchDIBits(HDC hdc, int x, int y, int cx, int cy, int xs, int ys, int cxs, int cys, const void* bits,
                  const BITMAPINFO* bmi, UINT usage, DWORD rop)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        auto dib = gdi::copyDib(bmi, usage, bits, 0);
        if (dib)
            rec_.keep(
                [=](HDC t) { StretchDIBits(t, x, y, cx, cy, xs, ys, cxs, cys, dib->bits(), dib->info(), usage, rop); });
    }

    DcObj* d = dc(hdc);
    if (!d) return 0;
    uint8_t r = ropIndex(rop);
    int dx, dy, dw, dh;
    logicalToSigned(d, x, y, cx, cy, dx, dy, dw, dh);
    if (!ropUsesSrc(r)) return transfer(d, dx, dy, dw, dh, nullptr, 0, 0, r, false) ? std::abs(cys) : int(GDI_ERROR);
    Surface s;
    std::vector<uint32_t> colors;
    std::vector<uint8_t> rle;
    bool bottomUp = false;
    if (!dibView(bmi, bits, usage, d, s, colors, rle, bottomUp) || cxs == 0 || cys == 0) return int(GDI_ERROR);
    SourceSpec sp;
    sp.s = &s;
    int lo, hi;
    normalize(xs, cxs, lo, hi);
    sp.x0 = lo;
    sp.w = hi - lo;
    normalize(ys, cys, lo, hi);
    if (bottomUp) { // source rows are counted from the bottom line
        int tlo = s.height - hi, thi = s.height - lo;
        lo = tlo;
        hi = thi;
    }
    sp.y0 = lo;
    sp.h = hi - lo;
    Surface* ds = d->target();
    if (ds && ds->bpp == 1 && s.bpp != 1) {
        sp.colorToMono = true;
        sp.srcBk = colorToPixel(d->st.bkColor);
    }
    if (!transfer(d, dx, dy, dw, dh, &sp, cxs, cys, r, d->st.stretchMode == HALFTONE)) return int(GDI_ERROR);
    return std::abs(cys);
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD cx, DWORD cy, int xs, int ys, UINT startScan, UINT scanLines,
                      const void* bits, const BITMAPINFO* bmi, UINT usage)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        auto dib = gdi::copyDib(bmi, usage, bits, scanLines);
        if (dib)
            rec_.keep([=](HDC t) {
                SetDIBitsToDevice(t, x, y, cx, cy, xs, ys, startScan, scanLines, dib->bits(), dib->info(), usage);
            });
    }

    DcObj* d = dc(hdc);
    if (!d || !bmi || !bits || scanLines == 0) return 0;
    Surface s;
    std::vector<uint32_t> colors;
    std::vector<uint8_t> rle;
    bool bottomUp = false;
    if (!dibView(bmi, bits, usage, d, s, colors, rle, bottomUp)) return 0;
    int fullH = s.height;
    // The buffer holds scan lines startScan .. startScan + scanLines - 1 (counted from the bottom
    // when bottom-up); build a view over exactly those.
    int lines = std::min<int>(int(scanLines), fullH);
    ptrdiff_t stride = std::abs(s.stride);
    Surface part = s;
    part.height = lines;
    bool rleDecoded = !rle.empty();
    if (!rleDecoded) {
        auto* base = static_cast<uint8_t*>(const_cast<void*>(bits));
        part.row0 = bottomUp ? base + stride * (lines - 1) : base;
        part.stride = bottomUp ? -stride : stride;
    }
    // Source rectangle in the DIB's own coordinates -> rows of `part` (top-down).
    int srcTopFromTop; // row of `part` for the top of the source rectangle
    if (bottomUp) {
        int topScan = ys + int(cy) - 1; // scan line (from bottom) at the top of the rectangle
        srcTopFromTop = rleDecoded ? fullH - 1 - topScan : (int(startScan) + lines - 1) - topScan;
    } else {
        srcTopFromTop = ys - (rleDecoded ? 0 : int(startScan));
    }
    int dx, dy, dw, dh;
    logicalToSigned(d, x, y, int(cx), int(cy), dx, dy, dw, dh);
    // Clip the rectangle to the rows present.
    int top = srcTopFromTop, rows = int(cy);
    int skip = 0;
    if (top < 0) {
        skip = -top;
        rows -= skip;
        top = 0;
    }
    rows = std::min(rows, part.height - top);
    if (rows <= 0) return lines;
    SourceSpec sp;
    sp.s = &part;
    sp.x0 = xs;
    sp.w = int(cx);
    sp.y0 = top;
    sp.h = rows;
    // 1:1 copy: shift the destination for skipped rows.
    int ddy = dh >= 0 ? dy + skip : dy - skip;
    int ddh = dh >= 0 ? rows : -rows;
    transfer(d, dx, ddy, dw, ddh, &sp, int(cx), rows, 0xCC, false);
    return lines;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DcObj* d = dc(hdc);
    if (!d) return CLR_INVALID;
    Surface* s = d->target();
    POINT p = lpToSurfacePt(d, x, y);
    if (!s || !effectiveClip(d).contains(QPoint(p.x, p.y))) return CLR_INVALID;
    uint32_t v;
    readRow(*s, p.y, p.x, 1, &v);
    return pixelToColor(v & 0xFFFFFF);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        rec_.keep([=](HDC t) { SetPixel(t, x, y, c); });
    }

    DcObj* d = dc(hdc);
    if (!d) return CLR_INVALID;
    Surface* s = d->target();
    POINT p = lpToSurfacePt(d, x, y);
    if (!s || !effectiveClip(d).contains(QPoint(p.x, p.y))) return CLR_INVALID;
    uint32_t v = colorToPixel(GetNearestColor(hdc, c)), orig;
    readRow(*s, p.y, p.x, 1, &orig);
    writeRow(*s, p.y, p.x, 1, &v, s->bpp <= 8 ? &orig : nullptr);
    readRow(*s, p.y, p.x, 1, &v);
    notifyChanged(d, QRect(p.x, p.y, 1, 1));
    return pixelToColor(v & 0xFFFFFF);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF c) { return SetPixel(hdc, x, y, c) != CLR_INVALID; }

BOOL FillRect(HDC hdc, const RECT* rc, HBRUSH br)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        if (!rc) return FALSE;
        const RECT r = *rc;
        rec_.hold(br);
        rec_.keep([=](HDC t) { FillRect(t, &r, br); });
    }

    DcObj* d = dc(hdc);
    if (!d || !rc) return FALSE;
    if (uintptr_t(br) > 0 && uintptr_t(br) <= 31) // COLOR_xxx + 1
        br = GetSysColorBrush(int(uintptr_t(br)) - 1);
    Pattern p;
    if (!realizeBrush(d, br, p)) return FALSE;
    RECT s = lpToSurfaceRect(d, rc->left, rc->top, rc->right, rc->bottom);
    fillRegionRop(d, QRegion(s.left, s.top, s.right - s.left, s.bottom - s.top), p, 0xF0);
    return TRUE;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH br)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        if (!rc) return FALSE;
        const RECT r = *rc;
        rec_.hold(br);
        rec_.keep([=](HDC t) { FrameRect(t, &r, br); });
    }

    DcObj* d = dc(hdc);
    if (!d || !rc) return FALSE;
    Pattern p;
    if (!realizeBrush(d, br, p)) return FALSE;
    RECT s = lpToSurfaceRect(d, rc->left, rc->top, rc->right, rc->bottom);
    if (s.right <= s.left || s.bottom <= s.top) return TRUE;
    QRegion outer(s.left, s.top, s.right - s.left, s.bottom - s.top);
    QRegion inner(s.left + 1, s.top + 1, s.right - s.left - 2, s.bottom - s.top - 2);
    fillRegionRop(d, outer - inner, p, 0xF0);
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rc)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        if (!rc) return FALSE;
        const RECT r = *rc;
        rec_.keep([=](HDC t) { InvertRect(t, &r); });
    }

    DcObj* d = dc(hdc);
    if (!d || !rc) return FALSE;
    RECT s = lpToSurfaceRect(d, rc->left, rc->top, rc->right, rc->bottom);
    Pattern p;
    fillRegionRop(d, QRegion(s.left, s.top, s.right - s.left, s.bottom - s.top), p, 0x55);
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rc)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        if (!rc) return FALSE;
        const RECT r = *rc;
        rec_.keep([=](HDC t) { DrawFocusRect(t, &r); });
    }

    DcObj* d = dc(hdc);
    if (!d || !rc) return FALSE;
    RECT s = lpToSurfaceRect(d, rc->left, rc->top, rc->right, rc->bottom);
    if (s.right <= s.left || s.bottom <= s.top) return TRUE;
    // A dotted frame XORed onto the pixels: every other pixel, starting at the top-left corner.
    QRegion dots;
    for (int x = s.left; x < s.right; x += 2) {
        dots += QRect(x, s.top, 1, 1);
        if (((x - s.left) + (s.bottom - 1 - s.top)) % 2 == 0) dots += QRect(x, s.bottom - 1, 1, 1);
    }
    for (int y = s.top + 1; y < s.bottom - 1; ++y) {
        if ((y - s.top) % 2 == 0) dots += QRect(s.left, y, 1, 1);
        if (((s.right - 1 - s.left) + (y - s.top)) % 2 == 0) dots += QRect(s.right - 1, y, 1, 1);
    }
    Pattern p;
    p.solid = 0xFFFFFF;
    fillRegionRop(d, dots, p, 0x5A);
    return TRUE;
}
