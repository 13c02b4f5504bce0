/*
 * Builds small uncompressed DIBs in memory, sends them through the exported Resample and
 * ResampleInto, and checks the pixels and headers that come back. A test fills a Dib from a pixel
 * function, resample() takes ownership of the returned global block, and at() reads single
 * channels out of it. Some tests compare against values worked out by hand, others against a
 * second run that must give equal bytes, and one against stored digests. The thread test changes
 * the limit of the shared row pool and so touches state outside its own pictures.
 */
#include "quorvane/Quorvane.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/RowPool.h"
#include "tests/support/NarrowerVectors.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

namespace {

// Callers that look the exports up by name have to cast to these pointer types. If a signature
// drifts from its typedef, the build stops here instead of a call going wrong at run time.
static_assert(std::is_same_v<decltype(&Resample), ResampleProc>);
static_assert(std::is_same_v<decltype(&ResampleInto), ResampleIntoProc>);

// Rows are rounded up to whole 32-bit words. Three pixels of 24 bits are 72 bits, (72 + 31) / 32 =
// 3 words, so 12 bytes with 3 of padding; a width of 0 gives 0.
int strideOf(int width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

// A packed DIB in plain memory; row padding is filled with junk that must never reach a pixel.
struct Dib
{
    std::vector<uint8_t> bytes;

    // Calls pixel once per channel, with c running fastest, then x, then y. Callbacks that keep
    // state depend on that order. y counts rows in memory, so topDown changes just the sign of
    // biHeight and leaves the stored bytes alone.
    Dib(int width, int height, int bitCount, const std::function<uint8_t(int x, int y, int c)>& pixel,
        bool topDown = false)
    {
        const int stride = strideOf(width, bitCount);
        const int channels = bitCount / 8;
        // The cast widens before the multiplication, so the size is not computed in int. The junk
        // value is 171, which differs from the levels used by the constant-picture test.
        bytes.assign(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * height, 0xAB);
        BITMAPINFOHEADER h = {};
        h.biSize = sizeof h;
        h.biWidth = width;
        h.biHeight = topDown ? -height : height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bitCount);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(stride) * height;
        std::memcpy(bytes.data(), &h, sizeof h);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c)
                    bytes[sizeof h + static_cast<size_t>(y) * stride + x * channels + c] = pixel(x, y, c);
    }
    // Points into the vector, so it is valid while the Dib lives and bytes is not resized. It is
    // writable on purpose: tests patch single header fields through it after the pixels are in
    // place.
    BITMAPINFOHEADER* header() { return reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()); }
};

// Frees a block that Resample returned. The result is a pointer into locked global memory, so the
// handle has to be recovered from it first, then unlocked, then freed. unique_ptr skips the
// deleter for null, so a refused picture needs no special case.
struct FreeBlock
{
    void operator()(BITMAPINFOHEADER* p) const
    {
        HGLOBAL h = GlobalHandle(p);
        GlobalUnlock(h);
        GlobalFree(h);
    }
};
using Result = std::unique_ptr<BITMAPINFOHEADER, FreeBlock>;

// Wraps the raw pointer at once, so that a failing ASSERT further on still releases the block. The
// last argument is false for all pictures made here.
Result resample(Dib& src, UINT width, UINT height) { return Result(Resample(src.header(), width, height, false)); }

// Pixel channel of a result, in memory row order.
int at(const BITMAPINFOHEADER* h, int x, int y, int c)
{
    // Pixels are taken to start right after the header, which holds because these depths carry no
    // colour table. At 24 bits and width 4 the stride is 12, so x 1, y 2, c 1 reads offset 2 * 12
    // + 3 + 1 = 28. Nothing is range checked. The int result makes failures print as numbers, not
    // characters.
    const auto* bits = reinterpret_cast<const uint8_t*>(h) + h->biSize;
    return bits[static_cast<size_t>(y) * strideOf(h->biWidth, h->biBitCount) + x * (h->biBitCount / 8) + c];
}

} // namespace

TEST(Resample, ExportIsFoundByItsAbiName)
{
    void* module = dlopen(kQuorvaneFileName, RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    void* symbol = dlsym(module, kResampleExportName);
    // Equal addresses mean two things: the name is exported exactly as spelled, and dlopen
    // returned the library already loaded for this program instead of a second copy.
    EXPECT_EQ(symbol, reinterpret_cast<void*>(&Resample));
    EXPECT_EQ(dlsym(module, kResampleIntoExportName), reinterpret_cast<void*>(&ResampleInto));
    dlclose(module);
}

TEST(Resample, ConstantPictureStaysConstantAtEverySizeAndDepth)
{
    // The pairs cover both directions on both axes, single pixels at either end and the unscaled
    // case, since a filter can take a different path for each.
    const struct
    {
        int sw, sh, dw, dh;
        bool topDown;
    } sizes[] = {
        {40, 30, 10, 7, false},                     // shrink by uneven factors
        {7, 5, 23, 19, false},                      // enlarge
        {9, 3, 4, 11, true},                        // shrink one way, enlarge the other, top-down
        {1, 1, 7, 5, false},                        // one pixel blown up
        {13, 11, 1, 1, false},                      // down to one pixel
        {1, 9, 3, 2, false},    {5, 5, 5, 5, true}, // same size
    };
    for (int bitCount : {24, 32}) {
        for (const auto& s : sizes) {
            // Channels hold 40, 90, 140 and, at 32 bits, 190. Distinct levels expose swapped
            // channels, and a flat picture exposes weights that do not add up to one, above all at
            // the borders.
            Dib src(
                s.sw, s.sh, bitCount, [](int, int, int c) { return static_cast<uint8_t>(40 + 50 * c); }, s.topDown);
            Result r = resample(src, s.dw, s.dh);
            SCOPED_TRACE(testing::Message()
                         << bitCount << " bit " << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->biSize, sizeof(BITMAPINFOHEADER));
            EXPECT_EQ(r->biWidth, s.dw);
            // The height is passed in as a positive number; the row order of the result has to
            // come from the sign in the source header.
            EXPECT_EQ(r->biHeight, s.topDown ? -s.dh : s.dh);
            EXPECT_EQ(r->biBitCount, bitCount);
            EXPECT_EQ(r->biCompression, static_cast<DWORD>(BI_RGB));
            EXPECT_EQ(r->biSizeImage, static_cast<DWORD>(strideOf(s.dw, bitCount) * s.dh));
            EXPECT_GE(GlobalSize(GlobalHandle(r.get())), sizeof(BITMAPINFOHEADER) + r->biSizeImage);
            // Mismatches are counted and reported once, so a broken size gives one message rather
            // than one per channel.
            int wrong = 0;
            for (int y = 0; y < s.dh; ++y)
                for (int x = 0; x < s.dw; ++x)
                    for (int c = 0; c < bitCount / 8; ++c) wrong += at(r.get(), x, y, c) != 40 + 50 * c;
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(Resample, ShrinkingAveragesTheCoveredArea)
{
    // A 2x2 checker of distinct colours becomes their mean.
    const uint8_t quad[2][2][4] = {{{0, 10, 200, 255}, {255, 30, 100, 0}}, {{255, 50, 0, 0}, {0, 70, 20, 255}}};
    for (int bitCount : {24, 32}) {
        Dib src(2, 2, bitCount, [&](int x, int y, int c) { return quad[y][x][c]; });
        Result r = resample(src, 1, 1);
        ASSERT_TRUE(r);
        for (int c = 0; c < bitCount / 8; ++c) {
            const int sum = quad[0][0][c] + quad[0][1][c] + quad[1][0][c] + quad[1][1][c];
            EXPECT_NEAR(at(r.get(), 0, 0, c), sum / 4.0, 0.5) << bitCount << " channel " << c;
        }
    }

    // Uneven spans: 3 -> 2 gives each output one and a half source pixels, along either axis.
    const uint8_t line[3] = {0, 90, 180};
    Dib row(3, 1, 24, [&](int x, int, int) { return line[x]; });
    Dib column(1, 3, 24, [&](int, int y, int) { return line[y]; });
    Result wide = resample(row, 2, 1);
    Result tall = resample(column, 1, 2);
    ASSERT_TRUE(wide && tall);
    EXPECT_EQ(at(wide.get(), 0, 0, 0), 30);
    EXPECT_EQ(at(wide.get(), 1, 0, 0), 150);
    EXPECT_EQ(at(tall.get(), 0, 0, 0), 30);
    EXPECT_EQ(at(tall.get(), 0, 1, 0), 150);
}

TEST(Resample, EnlargingFollowsRampsAndKeepsEdgesNearlyMonotone)
{
    // Along x and along y: a ramp stays a ramp inside the picture, a step rises without ringing
    // beyond a small overshoot.
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        // Eight pixels to 37 is a factor of 4.625, so output centres fall at many different
        // fractions of a source pixel.
        const int n = 8, big = 37;
        auto axis = [&](int x, int y) { return vertical ? y : x; };
        // The ramp runs from 20 to 230 and so stays within a byte. The other axis keeps its 2
        // pixels, which leaves one direction of scaling to look at.
        Dib ramp(vertical ? 2 : n, vertical ? n : 2, 24,
                 [&](int x, int y, int) { return uint8_t(20 + 30 * axis(x, y)); });
        Dib step(vertical ? 2 : n, vertical ? n : 2, 32,
                 [&](int x, int y, int) { return uint8_t(axis(x, y) < n / 2 ? 64 : 192); });
        Result r = resample(ramp, vertical ? 2 : big, vertical ? big : 2);
        Result s = resample(step, vertical ? 2 : big, vertical ? big : 2);
        ASSERT_TRUE(r && s);
        const double scale = double(big) / n;
        int previous = 0;
        for (int i = 0; i < big; ++i) {
            const int x = vertical ? 0 : i, y = vertical ? i : 0;
            // Maps the centre of an output pixel back to source coordinates. For i = 18 that is
            // 18.5 / 4.625 - 0.5 = 3.5, where the ramp stands at 20 + 30 * 3.5 = 125. Leaving out
            // either half would shift the expected values.
            const double source = (i + 0.5) / scale - 0.5;
            // Only positions from 1 to 6 are held to the ramp. Closer to the border a filter may
            // reach past the picture, where no further ramp values exist.
            if (source >= 1 && source <= n - 2) {
                EXPECT_NEAR(at(r.get(), x, y, 1), 20 + 30 * source, 1.0) << i;
            }
            // The step is read in the fourth channel here and in the first one below, so the extra
            // channel of a 32-bit picture is held to the same rules as colour.
            const int v = at(s.get(), x, y, 3);
            // The step is 128 levels high and may overshoot by 12, a little over 9 percent, so
            // values from 52 to 204 pass. The same margin bounds how far a pixel may fall below
            // its predecessor.
            EXPECT_GE(v, 64 - 12) << i;
            EXPECT_LE(v, 192 + 12) << i;
            if (i > 0) {
                EXPECT_GE(v, previous - 12) << i;
            }
            previous = v;
        }
        EXPECT_EQ(at(s.get(), 0, 0, 0), 64); // far from the step the levels are exact
        EXPECT_EQ(at(s.get(), vertical ? 0 : big - 1, vertical ? big - 1 : 0, 0), 192);
    }
}

TEST(Resample, RefusesWhatItCannotScale)
{
    EXPECT_EQ(Resample(nullptr, 2, 2, false), nullptr);

    Dib paletted(4, 4, 24, [](int, int, int) { return uint8_t(1); });
    // Patching the header after construction leaves the pixel data at 24 bits, so the refusal has
    // to come from the header field alone. The two pictures below are altered in the same manner.
    paletted.header()->biBitCount = 8;
    EXPECT_EQ(Resample(paletted.header(), 2, 2, false), nullptr);

    Dib compressed(4, 4, 32, [](int, int, int) { return uint8_t(1); });
    compressed.header()->biCompression = BI_RLE8;
    EXPECT_EQ(Resample(compressed.header(), 2, 2, false), nullptr);

    Dib empty(4, 4, 24, [](int, int, int) { return uint8_t(1); });
    // An empty source is refused, whereas an empty destination is a valid request that yields a
    // picture without pixels.
    empty.header()->biWidth = 0;
    EXPECT_EQ(Resample(empty.header(), 2, 2, false), nullptr);

    Dib good(4, 4, 24, [](int, int, int) { return uint8_t(1); });
    // A mirrored destination's negative width arrives as a huge unsigned number.
    const int mirroredWidth = -100;
    // As an unsigned number -100 becomes 4294967196, more than the signed biWidth can hold.
    EXPECT_EQ(Resample(good.header(), static_cast<UINT>(mirroredWidth), 10, false), nullptr);
    // The height itself still fits a LONG, but ten 24-bit pixels take 32 bytes a row, and 32 *
    // 2147483647 is far beyond the 32-bit biSizeImage.
    EXPECT_EQ(Resample(good.header(), 10, 0x7FFFFFFF, false), nullptr); // beyond what a DIB can state
}

// Into a caller's block: the size first, then the bytes of Resample's block over junk, row padding
// included; a block one byte short and what Resample refuses give 0.
TEST(Resample, IntoACallersBlockGivesResamplesBytes)
{
    // The first case has padding to compare: 33 pixels are 99 bytes in a stride of 100. The second
    // is top-down without padding, and the third has no pixels at all.
    const struct
    {
        int sw, sh, dw, dh, bits;
        bool topDown;
    } cases[] = {{101, 77, 33, 51, 24, false}, {101, 77, 203, 19, 32, true}, {9, 9, 0, 4, 24, false}};
    for (const auto& c : cases) {
        Dib src(
            c.sw, c.sh, c.bits, [](int x, int y, int ch) { return uint8_t(x * 5 + y * 11 + ch * 70); }, c.topDown);
        Result r = resample(src, c.dw, c.dh);
        ASSERT_TRUE(r);
        const SIZE_T bytes = GlobalSize(GlobalHandle(r.get()));
        // A null block of size 0 asks for the size needed. The answer must match the size of
        // Resample's own block exactly, as a caller allocates by it.
        ASSERT_EQ(ResampleInto(src.header(), c.dw, c.dh, nullptr, 0), bytes);
        // The block starts out as junk, so a byte that ResampleInto leaves unwritten, padding
        // included, shows up in the comparison.
        std::vector<uint8_t> block(bytes, 0xCD);
        EXPECT_EQ(ResampleInto(src.header(), c.dw, c.dh, block.data(), bytes - 1), 0u);
        ASSERT_EQ(ResampleInto(src.header(), c.dw, c.dh, block.data(), bytes), bytes);
        EXPECT_EQ(std::memcmp(block.data(), r.get(), bytes), 0) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
    }
    Dib paletted(4, 4, 24, [](int, int, int) { return uint8_t(1); });
    paletted.header()->biBitCount = 8;
    EXPECT_EQ(ResampleInto(paletted.header(), 2, 2, nullptr, 0), 0u);
    EXPECT_EQ(ResampleInto(nullptr, 2, 2, nullptr, 0), 0u);
}

TEST(Resample, ZeroSizeGivesAnEmptyPicture)
{
    Dib src(4, 4, 24, [](int, int, int) { return uint8_t(1); });
    for (auto [w, h] : {std::pair<UINT, UINT>{0, 5}, {5, 0}, {0, 0}}) {
        Result r = resample(src, w, h);
        ASSERT_TRUE(r);
        // The side that is not zero is kept: a request of 0 x 5 has to state width 0 and height 5,
        // not 0 x 0.
        EXPECT_EQ(r->biWidth, static_cast<LONG>(w));
        EXPECT_EQ(r->biHeight, static_cast<LONG>(h));
        EXPECT_EQ(r->biSizeImage, 0u);
    }
}

// Every channel is filtered on its own with the same weights: a 32-bit picture gives the bytes of
// the 24-bit one in its first three channels, and channels that are equal stay equal, for widths
// that do and do not fill whole groups of output pixels, shrinking and enlarging.
TEST(Resample, ChannelsAreFilteredAloneAtEveryDepth)
{
    const struct
    {
        int sw, sh, dw, dh;
    } cases[] = {{103, 37, 29, 11}, {29, 11, 103, 37}, {64, 9, 31, 4}, {7, 5, 6, 9}, {1, 1, 3, 2}, {301, 3, 2, 1}};
    // The xor term depends on the channel, so channels are not shifted copies of one another. For
    // x 2, y 3, c 1 the sum is 74 + 33 + 85 = 192, and 192 ^ 12 = 204.
    auto value = [](int x, int y, int c) { return uint8_t((x * 37 + y * 11 + c * 85) ^ (x * y * (c + 1))); };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        Dib three(c.sw, c.sh, 24, value), four(c.sw, c.sh, 32, value);
        // All three channels carry what the colour picture has in channel 1. The results must
        // therefore agree among themselves and with that channel, whatever its neighbours hold.
        Dib grey(c.sw, c.sh, 24, [&](int x, int y, int) { return value(x, y, 1); });
        Result a = resample(three, c.dw, c.dh), b = resample(four, c.dw, c.dh), g = resample(grey, c.dw, c.dh);
        ASSERT_TRUE(a && b && g);
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x) {
                for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(at(a.get(), x, y, ch), at(b.get(), x, y, ch)) << x << "," << y;
                ASSERT_EQ(at(g.get(), x, y, 0), at(g.get(), x, y, 1)) << x << "," << y;
                ASSERT_EQ(at(g.get(), x, y, 2), at(g.get(), x, y, 1)) << x << "," << y;
                ASSERT_EQ(at(g.get(), x, y, 1), at(a.get(), x, y, 1)) << x << "," << y;
            }
    }
}

// Large pictures are resampled in bands of output rows on the row pool: reductions and
// enlargements of odd sizes at every depth give the bytes of one thread.
TEST(Resample, BandsOnSeveralThreadsGiveTheBytesOfOneThread)
{
    const struct
    {
        int sw, sh, dw, dh, bits;
    } cases[] = {
        {1001, 733, 511, 1025, 24},
        {1001, 733, 513, 1023, 32},
        {397, 301, 1279, 997, 24},
        {1203, 907, 301, 229, 24},
    };
    // The pool is shared, so its thread limit is noted here and put back after the last case.
    CRowPool& pool = CRowPool::Shared();
    const int previous = pool.GetThreadLimit();
    for (const auto& c : cases) {
        Dib src(c.sw, c.sh, c.bits, [](int x, int y, int ch) { return uint8_t((x * 7 + y * 13 + ch * 50) ^ (x * y)); });
        pool.SetThreadLimit(1);
        Result one = resample(src, c.dw, c.dh);
        pool.SetThreadLimit(4);
        Result many = resample(src, c.dw, c.dh);
        ASSERT_TRUE(one && many);
        // The length comes from the picture's measures, not from GlobalSize. Padding is part of
        // it: 511 pixels are 1533 bytes in a stride of 1536, and those 3 bytes must not depend on
        // the thread count either.
        const size_t bytes = sizeof(BITMAPINFOHEADER) + static_cast<size_t>(strideOf(c.dw, one->biBitCount)) * c.dh;
        EXPECT_EQ(std::memcmp(one.get(), many.get(), bytes), 0) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
    }
    pool.SetThreadLimit(previous);
}

// The filter's bytes are pinned: reductions even and uneven, enlargements and mixed sizes of odd
// widths at both depths give the digests they had before the passes were reworked.
TEST(Resample, BytesStayAsTheyWere)
{
    const struct
    {
        int sw, sh, dw, dh, bits;
        uint64_t digest;
    } cases[] = {
        {1001, 733, 250, 183, 24, 0x1abd00bc999a9bb6ull}, {1001, 733, 333, 201, 32, 0x76325f6cb1057d17ull},
        {1001, 733, 997, 500, 24, 0x89c8affa7d2dad9eull}, {397, 301, 1279, 997, 24, 0x7fa6f2f333505749ull},
        {397, 301, 1279, 997, 32, 0x13335ef48492b493ull}, {1203, 907, 151, 1100, 24, 0x8710a7137713bcafull},
        {64, 48, 7, 5, 24, 0xf9ada442ac35c252ull},
    };
    for (const auto& c : cases) {
        // Seeded anew for each case, so a case gives the same picture when the table is reordered
        // or extended.
        uint32_t seed = 5;
        // The generator advances once per call, so the loop order in Dib's constructor is part of
        // the digests. The top byte is used because the low bits of such a generator repeat after
        // short periods.
        Dib src(c.sw, c.sh, c.bits, [&](int, int, int) {
            seed = seed * 1664525u + 1013904223u;
            return uint8_t(seed >> 24);
        });
        Result r = resample(src, c.dw, c.dh);
        ASSERT_TRUE(r);
        const auto* p = reinterpret_cast<const uint8_t*>(r.get());
        const size_t bytes = sizeof(BITMAPINFOHEADER) + static_cast<size_t>(strideOf(c.dw, c.bits)) * c.dh;
        uint64_t h = 1469598103934665603ull;
        // Each byte is mixed in by xor and then a multiplication that wraps at 64 bits, so order
        // counts as well as content. The header and the row padding are included, and a change in
        // either alters the digest too.
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
        // Prints the digest in the notation of the table, then returns to decimal for the sizes.
        EXPECT_EQ(h, c.digest) << std::hex << "0x" << h << " for " << std::dec << c.sw << "x" << c.sh << " -> " << c.dw
                               << "x" << c.dh << "/" << c.bits;
    }
    // The argument lists two tests of this suite by name, joined with a colon as in a gtest
    // filter. Renaming either test means changing the string as well.
    ExpectOnNarrowerVectors("Resample.BytesStayAsTheyWere:Resample.ChannelsAreFilteredAloneAtEveryDepth");
}
