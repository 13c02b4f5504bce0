// The picture effects: neutral values, regions, cancelling, and what each effect must do.
#include "ImagingTestSupport.h"

#include "platform/imaging/ImageEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

using namespace imaging_test;

namespace {

// An effect with its values: called with one bitmap it works in place, with two from the first
// into the second.
struct Op
{
    // The source is const and the destination is not. An in-place call passes the same bitmap for
    // both, so one table entry serves both forms.
    std::function<int(const ToolkitBitmap*, ToolkitBitmap*)> f;
    Op() = default;
    // Lets the table write nullptr for a missing effect. Being no template, it is preferred over
    // the constructor below, so f stays empty and the bool conversion gives false.
    Op(std::nullptr_t) {}
    // Not explicit, so the lambdas from EFFECT can stand directly in the braces of a table entry.
    template <class F> Op(F g) : f(g) {}
    int operator()(ToolkitBitmap* b) const { return f(b, b); }
    int operator()(const ToolkitBitmap* s, ToolkitBitmap* d) const { return f(s, d); }
    explicit operator bool() const { return (bool)f; }
};
// The effect call on source s and destination b.
#define EFFECT(call) [](const ToolkitBitmap* s, ToolkitBitmap* b) { return call; }

// The name appears in failure messages and also singles out one effect in the region test, so
// renaming an entry can change what is checked.
struct EffectCase
{
    const char* name;
    Op neutral; // a value that must change nothing (red eyes have none)
    Op active;  // a value that changes the test picture
};

// The table is built on the first call and shared by the tests after that. Tests that need more
// entries copy it and add to the copy.
const std::vector<EffectCase>& Effects()
{
    static const std::vector<EffectCase> cases = {
        {"mosaic", EFFECT(ImgMosaic(s, b, 1)), EFFECT(ImgMosaic(s, b, 5))},
        {"average", EFFECT(ImgAverage(s, b, 1)), EFFECT(ImgAverage(s, b, 4))},
        {"contrast", EFFECT(ImgContrast(s, b, 0)), EFFECT(ImgContrast(s, b, 400))},
        {"solarize", EFFECT(ImgSolarize(s, b, 255)), EFFECT(ImgSolarize(s, b, 100))},
        {"posterize", EFFECT(ImgPosterize(s, b, 256)), EFFECT(ImgPosterize(s, b, 3))},
        {"brightness", EFFECT(ImgBrightness(s, b, 0)), EFFECT(ImgBrightness(s, b, 200))},
        {"hue", EFFECT(ImgHueShift(s, b, 360)), EFFECT(ImgHueShift(s, b, 90))},
        {"saturation", EFFECT(ImgSaturation(s, b, 0)), EFFECT(ImgSaturation(s, b, -700))},
        {"histo-contrast", EFFECT(ImgHistoContrast(s, b, 0)), EFFECT(ImgHistoContrast(s, b, 800))},
        {"gamma", EFFECT(ImgGammaCorrect(s, b, 100)), EFFECT(ImgGammaCorrect(s, b, 250))},
        {"gaussian", EFFECT(ImgGaussianBlur(s, b, 0)), EFFECT(ImgGaussianBlur(s, b, 3))},
        {"sharpen", EFFECT(ImgSharpen(s, b, 0)), EFFECT(ImgSharpen(s, b, 800))},
        {"red-eye", nullptr, EFFECT(ImgRemoveRedEye(s, b, RGB(0, 0, 255), 110, 100))},
        {"anti-alias", EFFECT(ImgAntiAlias(s, b, 10, 1)), EFFECT(ImgAntiAlias(s, b, 10, 3))},
    };
    return cases;
}

// Gradients, hard edges and some strongly red pixels; 32 bits with a varying alpha.
ToolkitBitmap Picture(int bitsPerPixel, LONG w = 41, LONG h = 29)
{
    ToolkitBitmap g = Gradient(w, h);
    for (LONG y = 0; y < h; y += 3)
        for (LONG x = y % 7; x < w; x += 7) {
            BYTE* p = g.LineFromTop(y) + 3 * x;
            p[0] = 20;
            p[1] = 30;
            p[2] = 220;
        }
    // Any depth other than 24 gives the 32-bit form.
    if (bitsPerPixel == 24) return g;
    ToolkitBitmap b;
    ImgCreate(&b, w, h, 32);
    b.hasAlpha = true;
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const BYTE* s = g.Row(y) + 3 * x;
            BYTE* d = b.Row(y) + 4 * x;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // Alpha changes from pixel to pixel, so an effect that moves or averages it is
            // noticed. The sum may pass 255 and wrap: at x = 40, y = 28 it is 268, stored as 12.
            d[3] = (BYTE)(x * 6 + y);
        }
    return b;
}

// Copies the rows in memory order without their padding, so padding bytes cannot cause a
// difference and a pixel's index follows from the width alone. It suits only depths of whole
// bytes.
std::vector<BYTE> Pixels(const ToolkitBitmap& b)
{
    std::vector<BYTE> out;
    const size_t row = (size_t)b.width * (size_t)(b.bitsPerPixel / 8);
    for (LONG y = 0; y < b.height; ++y) out.insert(out.end(), b.Row(y), b.Row(y) + row);
    return out;
}

// Shared by the callback and the cancel test, which must set it to zero before each effect.
int g_calls = 0;
// Lets the first call pass and refuses each later one, so an effect is stopped after it has
// started.
int CancelAtSecondCall(int, void*) { return ++g_calls >= 2 ? -100 : 1; }

// Installs a callback for the length of a scope and puts the previous one back at its end, even
// when a failed ASSERT leaves the test early. Later tests thus do not meet the cancelling
// callback.
class CallbackScope
{
public:
    // The previous user pointer is written straight into m_user. The member's initialiser has run
    // before this body, so it does not overwrite the value.
    explicit CallbackScope(ImgStatusCallback cb) { m_previous = ImgSetStatusCallback(cb, nullptr, &m_user); }
    ~CallbackScope() { ImgSetStatusCallback(m_previous, m_user); }

private:
    ImgStatusCallback m_previous;
    void* m_user = nullptr;
};

TEST(Effects, NeutralValuesChangeNothingAndActiveOnesDo)
{
    for (int bpp : {24, 32})
        for (const EffectCase& e : Effects()) {
            ToolkitBitmap b = Picture(bpp);
            const std::vector<BYTE> before = Pixels(b);
            // The neutral call comes first on the same bitmap. It must change nothing, so the
            // saved pixels also serve as the starting point for the active call.
            if (e.neutral) {
                ASSERT_EQ(e.neutral(&b), IMG_SUCCESS) << e.name;
                EXPECT_EQ(Pixels(b), before) << e.name << " " << bpp;
            }
            ASSERT_EQ(e.active(&b), IMG_SUCCESS) << e.name;
            const std::vector<BYTE> after = Pixels(b);
            EXPECT_NE(after, before) << e.name << " " << bpp;
            if (bpp == 32) {
                // Alpha is each fourth byte, starting at 3. This holds across rows because Pixels
                // drops the padding.
                for (size_t i = 3; i < after.size(); i += 4)
                    ASSERT_EQ(after[i], before[i]) << e.name << ": alpha changed";
            }
        }
}

TEST(Effects, RegionRestrictsTheChange)
{
    for (int kind : {IMG_REGION_RECT, IMG_REGION_ELLIPSE})
        for (const EffectCase& e : Effects()) {
            // One picture gets the effect without a region and the other with it, so the first
            // tells what the pixels inside the region should become.
            ToolkitBitmap whole = Picture(24), b = Picture(24);
            const std::vector<BYTE> original = Pixels(b);
            const RECT r = {6, 4, 30, 21}; // memory-order rows
            ASSERT_EQ(kind == IMG_REGION_RECT ? ImgSetRectRegion(&b, &r) : ImgSetEllipseRegion(&b, &r), IMG_SUCCESS);
            ASSERT_EQ(e.active(&b), IMG_SUCCESS) << e.name;
            ASSERT_EQ(e.active(&whole), IMG_SUCCESS) << e.name;
            int changedInside = 0;
            for (LONG y = 0; y < b.height; ++y) {
                LONG x0 = 0, x1 = 0;
                // False means the region misses this row altogether, so no pixel of it may change.
                const bool any = b.RegionSpan(y, x0, x1);
                for (LONG x = 0; x < b.width; ++x) {
                    const bool inside = any && x >= x0 && x < x1;
                    for (int c = 0; c < 3; ++c) {
                        // The saved copy has no row padding, so its index is worked out from the
                        // width, while Row finds the padded row in the bitmap.
                        const size_t i = (size_t)y * b.width * 3 + (size_t)x * 3 + c;
                        const BYTE got = b.Row(y)[3 * x + c];
                        // Outside the region each effect must leave the pixel alone. Inside,
                        // histo-contrast is not compared with the whole picture, as a stretch
                        // fitted to the region's values need not match one fitted to all of them.
                        if (!inside) {
                            ASSERT_EQ(got, original[i]) << e.name << " kind " << kind << " at " << x << "," << y;
                        } else if (e.name != std::string("histo-contrast")) {
                            // Inside, the result is the whole picture's (neighbours outside are read).
                            ASSERT_EQ(got, whole.Row(y)[3 * x + c]) << e.name << " at " << x << "," << y;
                        }
                        // Counts changed channels inside the region, so an effect that does
                        // nothing at all cannot pass.
                        changedInside += inside && got != original[i];
                    }
                }
            }
            EXPECT_GT(changedInside, 0) << e.name;
        }
}

TEST(Effects, CancellingFailsAndLeavesThePictureAsItWas)
{
    CallbackScope scope(CancelAtSecondCall);
    for (bool withRegion : {false, true})
        for (const EffectCase& e : Effects()) {
            // The picture has to be large enough for each effect to call back at least twice, or
            // the cancel would never come.
            ToolkitBitmap b = Picture(24, 300, 200);
            if (withRegion) {
                const RECT r = {10, 20, 250, 180};
                ImgSetEllipseRegion(&b, &r);
            }
            const std::vector<BYTE> before = Pixels(b);
            g_calls = 0;
            EXPECT_EQ(e.active(&b), IMG_ERR_USER_ABORT) << e.name;
            EXPECT_GE(g_calls, 2) << e.name;
            // An effect has asked for leave to go on at least once by then, so it must keep or
            // restore the old pixels until it can no longer be cancelled.
            EXPECT_EQ(Pixels(b), before) << e.name;
        }
}

TEST(Effects, BadInput)
{
    ToolkitBitmap empty, grey;
    ImgCreate(&grey, 4, 4, 8);
    // A missing or unallocated bitmap is one error and an unsupported depth another, and each
    // effect must keep them apart.
    for (const EffectCase& e : Effects()) {
        EXPECT_EQ(e.active(nullptr), IMG_ERR_NO_BITMAP) << e.name;
        EXPECT_EQ(e.active(&empty), IMG_ERR_NO_BITMAP) << e.name;
        EXPECT_EQ(e.active(&grey), IMG_ERR_BPP_NOT_SUPPORTED) << e.name;
    }
    ToolkitBitmap b = Picture(24);
    EXPECT_EQ(ImgMosaic(&b, 0), IMG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(ImgAverage(&b, 100000), IMG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(ImgPosterize(&b, 1), IMG_ERR_INVALID_PARAMETER);
    // The range ends at 1000; the brightness test below uses -1000 at the other end with success.
    EXPECT_EQ(ImgBrightness(&b, 1001), IMG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(ImgGammaCorrect(&b, 0), IMG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(ImgGaussianBlur(&b, -1), IMG_ERR_INVALID_PARAMETER);
}

TEST(Effects, BrightnessRaisesEveryChannel)
{
    ToolkitBitmap b = Picture(24);
    const std::vector<BYTE> before = Pixels(b);
    ASSERT_EQ(ImgBrightness(&b, 100), IMG_SUCCESS);
    const std::vector<BYTE> after = Pixels(b);
    // A value of 100 out of 1000 adds a tenth of the full range, 25.5 rounded to 26. A channel of
    // 20 becomes 46, and one of 240 stops at 255.
    for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], std::min(255, before[i] + 26)) << i;
    ASSERT_EQ(ImgBrightness(&b, -1000), IMG_SUCCESS);
    for (BYTE v : Pixels(b)) ASSERT_EQ(v, 0);
}

TEST(Effects, MosaicGivesUniformBlocksFromTheTopLeft)
{
    // 23 rows, bottom-up: the tiles start at the top line as seen, the last band is short.
    ToolkitBitmap b = Picture(24, 23, 23);
    ASSERT_EQ(ImgMosaic(&b, 5), IMG_SUCCESS);
    for (LONG y = 0; y < 23; ++y)
        for (LONG x = 0; x < 23; ++x) {
            const BYTE* p = b.LineFromTop(y) + 3 * x;
            // Integer division finds the tile's first line and column: the pixel at (22, 13)
            // belongs to the tile starting at (20, 10). The last tiles start at 20 and are 3
            // pixels wide or high.
            const BYTE* corner = b.LineFromTop(y / 5 * 5) + 3 * (x / 5 * 5);
            ASSERT_TRUE(p[0] == corner[0] && p[1] == corner[1] && p[2] == corner[2]) << x << "," << y;
        }
    // A flat tile keeps its colour.
    ToolkitBitmap flat;
    // With 9 pixels and tiles of 4, the last tile is a single pixel wide, and its mean must still
    // be the same colour.
    ImgCreate(&flat, 9, 9, 32);
    ImgFill(&flat, RGB(10, 200, 77));
    ASSERT_EQ(ImgMosaic(&flat, 4), IMG_SUCCESS);
    EXPECT_EQ(Rgba(flat)[0], 10);
    EXPECT_EQ(Rgba(flat)[1], 200);
    EXPECT_EQ(Rgba(flat)[2], 77);
}

TEST(Effects, PosterizeGivesAtMostTheAskedLevels)
{
    for (int levels : {2, 3, 7, 20}) {
        ToolkitBitmap b = Gradient(256, 64);
        ASSERT_EQ(ImgPosterize(&b, levels), IMG_SUCCESS);
        std::set<BYTE> seen[3];
        const std::vector<BYTE> px = Pixels(b);
        // The remainder by 3 gives the channel, which works because Pixels leaves no padding
        // between rows.
        for (size_t i = 0; i < px.size(); ++i) seen[i % 3].insert(px[i]);
        EXPECT_EQ(seen[0].size(), (size_t)levels); // the gradient reaches every level
        std::set<BYTE> allowed;
        // The levels are spread evenly from 0 to 255. For 3 levels they are 0, 127.5 rounded to
        // 128, and 255.
        for (int k = 0; k < levels; ++k) allowed.insert((BYTE)std::lround(k * 255.0 / (levels - 1)));
        for (auto& s : seen)
            for (BYTE v : s) EXPECT_TRUE(allowed.count(v)) << levels << " levels: " << (int)v;
    }
}

TEST(Effects, ColourEffectsMeetTheirDefinitions)
{
    struct Case
    {
        const char* name;
        Op op;
        COLORREF in, out;
    };
    // Each entry fills a picture with one colour and names the colour expected back. Solarize at
    // 128 turns 200 into 255 - 200 = 55 but keeps 128, so the threshold itself is not inverted.
    // Gamma 200 takes the square root: 255 x sqrt(64 / 255) is about 127.7, hence 128.
    const Case cases[] = {
        {"hue +120 turns red into green", EFFECT(ImgHueShift(s, b, 120)), RGB(200, 50, 50), RGB(50, 200, 50)},
        {"hue -120 turns red into blue", EFFECT(ImgHueShift(s, b, -120)), RGB(200, 50, 50), RGB(50, 50, 200)},
        {"hue keeps grey", EFFECT(ImgHueShift(s, b, 77)), RGB(90, 90, 90), RGB(90, 90, 90)},
        {"saturation -1000 gives grey", EFFECT(ImgSaturation(s, b, -1000)), RGB(255, 0, 0), RGB(77, 77, 77)},
        {"contrast -1000 gives mid grey", EFFECT(ImgContrast(s, b, -1000)), RGB(250, 3, 90), RGB(128, 128, 128)},
        {"contrast 1000 thresholds", EFFECT(ImgContrast(s, b, 1000)), RGB(129, 127, 200), RGB(255, 0, 255)},
        {"solarize inverts above the threshold", EFFECT(ImgSolarize(s, b, 128)), RGB(200, 128, 10), RGB(55, 128, 10)},
        {"gamma 200 brightens", EFFECT(ImgGammaCorrect(s, b, 200)), RGB(64, 0, 255), RGB(128, 0, 255)},
        {"red eye becomes the colour", EFFECT(ImgRemoveRedEye(s, b, RGB(0, 0, 200), 150, 100)), RGB(255, 40, 40),
         RGB(0, 0, 200)},
        {"red eye keeps skin", EFFECT(ImgRemoveRedEye(s, b, RGB(0, 0, 200), 150, 100)), RGB(220, 170, 140),
         RGB(220, 170, 140)},
        {"average of a flat picture is flat", EFFECT(ImgAverage(s, b, 7)), RGB(33, 66, 99), RGB(33, 66, 99)},
        {"gaussian of a flat picture is flat", EFFECT(ImgGaussianBlur(s, b, 30)), RGB(33, 66, 99), RGB(33, 66, 99)},
        {"sharpen of a flat picture is flat", EFFECT(ImgSharpen(s, b, 1000)), RGB(33, 66, 99), RGB(33, 66, 99)},
    };
    for (const Case& c : cases)
        for (int order : {IMG_ORDER_BGR, IMG_ORDER_RGB}) {
            ToolkitBitmap b;
            ImgCreate(&b, 12, 9, 24, order);
            ImgFill(&b, c.in);
            ASSERT_EQ(c.op(&b), IMG_SUCCESS) << c.name;
            const std::vector<BYTE> px = Rgba(b);
            const BYTE* p = &px[4 * (4 * 12 + 5)];
            EXPECT_EQ(RGB(p[0], p[1], p[2]), c.out)
                << c.name << " order " << order << ": " << (int)p[0] << "," << (int)p[1] << "," << (int)p[2];
        }
}

TEST(Effects, BlursAverageAndSharpenSteepens)
{
    // A vertical edge: dark left half, light right half.
    ToolkitBitmap edge;
    ImgCreate(&edge, 20, 6, 24);
    ImgFill(&edge, RGB(200, 200, 200));
    // Right is exclusive, so columns 0 to 9 become dark and column 10 is the first light one.
    const RECT left = {0, 0, 10, 6};
    ImgSetRectRegion(&edge, &left);
    ImgFill(&edge, RGB(40, 40, 40));
    // Without this the region would still mark the left half only, while the checks below look at
    // both sides of the edge.
    ImgFreeRegion(&edge);

    ToolkitBitmap avg, gauss, sharp, aa;
    ImgCopyBitmap(&avg, &edge);
    ImgCopyBitmap(&gauss, &edge);
    ImgCopyBitmap(&sharp, &edge);
    ImgCopyBitmap(&aa, &edge);
    ASSERT_EQ(ImgAverage(&avg, 3), IMG_SUCCESS);
    // The box of 3 around column 9 covers columns 8 to 10, and the rows above and below are the
    // same. That gives (40 + 40 + 200 + 1) / 3 = 93, where the 1 rounds to nearest; column 10
    // gives 147.
    EXPECT_EQ(avg.Row(3)[3 * 9], (40 * 2 + 200 + 1) / 3);
    EXPECT_EQ(avg.Row(3)[3 * 10], (40 + 200 * 2 + 1) / 3);
    EXPECT_EQ(avg.Row(3)[3 * 5], 40);
    ASSERT_EQ(ImgGaussianBlur(&gauss, 2), IMG_SUCCESS);
    EXPECT_GT(gauss.Row(3)[3 * 9], 40);
    EXPECT_LT(gauss.Row(3)[3 * 10], 200);
    // The blur must rise steadily towards the edge, not just change the pixels next to it.
    EXPECT_LT(gauss.Row(3)[3 * 8], gauss.Row(3)[3 * 9]);
    ASSERT_EQ(ImgSharpen(&sharp, 500), IMG_SUCCESS);
    // Sharpening overshoots on both sides of the edge: the dark side gets darker than 40 and the
    // light side lighter than 200. Column 2 has only equal neighbours and stays.
    EXPECT_LT(sharp.Row(3)[3 * 9], 40);
    EXPECT_GT(sharp.Row(3)[3 * 10], 200);
    EXPECT_EQ(sharp.Row(3)[3 * 2], 40);
    ASSERT_EQ(ImgAntiAlias(&aa, 50, 3), IMG_SUCCESS);
    // The step of 160 at the edge is over the threshold of 50, so column 9 gets the same box
    // average as above. Column 8 has 40 on both sides and is left as it was.
    EXPECT_EQ(aa.Row(3)[3 * 9], avg.Row(3)[3 * 9]); // on the edge
    EXPECT_EQ(aa.Row(3)[3 * 8], 40);                // off it
}

TEST(Effects, HistoContrastStretchesANarrowRange)
{
    ToolkitBitmap b;
    ImgCreate(&b, 64, 4, 24);
    // The values run from 100 in the first column to 131 in the last, two columns to each value.
    for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < 64; ++x) std::memset(b.Row(y) + 3 * x, 100 + x / 2, 3);
    ASSERT_EQ(ImgHistoContrast(&b, 1000), IMG_SUCCESS);
    EXPECT_EQ(b.Row(0)[0], 0);
    EXPECT_EQ(b.Row(0)[3 * 63], 255);
    // Runs on the stretched picture, so the first and last columns go from 0 and 255 to one common
    // value.
    ASSERT_EQ(ImgHistoContrast(&b, -1000), IMG_SUCCESS);
    EXPECT_EQ(b.Row(0)[0], b.Row(0)[3 * 63]);
}

} // namespace

// Sizes just below and above the split threshold, odd widths, a region and a large box: the bands
// the pool hands out give the bytes of one thread.
TEST(Effects, SplitOverThreadsGivesTheBytesOfOneThread)
{
    // The first size has 523775 pixels and the second 524799, on either side of 512 x 1024 =
    // 524288. The third is well above with 793317.
    const struct
    {
        LONG w, h;
    } sizes[] = {{511, 1025}, {513, 1023}, {1021, 777}};
    // A copy, so the large boxes added here do not reach the table the other tests share.
    std::vector<EffectCase> cases = Effects();
    cases.push_back({"mosaic 37", nullptr, EFFECT(ImgMosaic(s, b, 37))});
    cases.push_back({"average 101", nullptr, EFFECT(ImgAverage(s, b, 101))});
    for (const auto& s : sizes)
        for (int bpp : {24, 32})
            for (bool region : {false, true})
                for (const EffectCase& e : cases) {
                    // At 32 bits the region is tried on the widest size only.
                    if (bpp == 32 && region && s.w != 1021) continue;
                    // The comparison relies on Noisy giving the same pixels each time for the same
                    // arguments.
                    ToolkitBitmap one = Noisy(bpp, s.w, s.h), many = Noisy(bpp, s.w, s.h);
                    if (region) {
                        const RECT r = {13, 100, s.w - 40, s.h - 3};
                        ImgSetEllipseRegion(&one, &r);
                        ImgSetEllipseRegion(&many, &r);
                    }
                    {
                        // The inner blocks end one limit object before the next is made, so the
                        // two runs do not overlap in their settings.
                        ThreadLimit limit(1);
                        ASSERT_EQ(e.active(&one), IMG_SUCCESS) << e.name;
                    }
                    {
                        ThreadLimit limit(4);
                        ASSERT_EQ(e.active(&many), IMG_SUCCESS) << e.name;
                    }
                    ASSERT_EQ(Pixels(many), Pixels(one))
                        << e.name << " " << s.w << "x" << s.h << " " << bpp << " region " << region;
                }
}

// The form with a source and a destination gives every byte (alpha and row padding included) that
// the in-place form gives on a copy, on one thread and on several, whatever the destination held
// before; the source stays as it was. Odd widths, sizes around the split threshold, regions of
// both kinds, neutral values and large boxes.
TEST(Effects, IntoADestinationGivesTheBytesOfInPlace)
{
    // 511 x 513 is 262143 pixels, one less than 512 x 512, and 515 x 513 is 264195, so these two
    // differ little in size but fall on either side of that number.
    const struct
    {
        LONG w, h;
    } sizes[] = {{41, 29}, {511, 513}, {515, 513}};
    std::vector<EffectCase> cases = Effects();
    cases.push_back({"mosaic 37", nullptr, EFFECT(ImgMosaic(s, b, 37))});
    cases.push_back({"average 101", nullptr, EFFECT(ImgAverage(s, b, 101))});
    cases.push_back({"sharpen -600", nullptr, EFFECT(ImgSharpen(s, b, -600))});
    cases.push_back({"histo-contrast -500", nullptr, EFFECT(ImgHistoContrast(s, b, -500))});
    // Takes the whole buffer with the row padding, unlike Pixels, since the padding must match
    // here too.
    auto bytes = [](const ToolkitBitmap& b) { return std::vector<BYTE>(b.bits, b.bits + b.size); };
    for (const auto& sz : sizes)
        for (int bpp : {24, 32})
            for (int region : {IMG_REGION_NONE, IMG_REGION_RECT, IMG_REGION_ELLIPSE})
                for (const EffectCase& e : cases)
                    for (const Op& op : {e.neutral, e.active}) {
                        // Red eyes and the entries added above have no neutral value.
                        if (!op) continue;
                        const ToolkitBitmap source = Noisy(bpp, sz.w, sz.h);
                        ToolkitBitmap expected;
                        ASSERT_EQ(ImgCopyBitmap(&expected, &source), IMG_SUCCESS);
                        const RECT r = {7, 5, sz.w - 9, sz.h - 11};
                        // The region is set on the destination, never on the source. Outside it,
                        // this in-place result still has the source's pixels, and the two-bitmap
                        // form must deliver those as well.
                        if (region == IMG_REGION_RECT) ImgSetRectRegion(&expected, &r);
                        if (region == IMG_REGION_ELLIPSE) ImgSetEllipseRegion(&expected, &r);
                        ASSERT_EQ(op(&expected), IMG_SUCCESS) << e.name;
                        const std::vector<BYTE> before = bytes(source);
                        for (int threads : {1, 4}) {
                            ThreadLimit limit(threads);
                            ToolkitBitmap into;
                            // The copy only provides the right shape; its pixels are overwritten
                            // next.
                            ASSERT_EQ(ImgCopyBitmap(&into, &source), IMG_SUCCESS);
                            // Any byte the effect fails to write keeps this value and shows up in
                            // the comparison, including pixels outside the region and row padding.
                            std::memset(into.bits, 0xA5, into.size);
                            if (region == IMG_REGION_RECT) ImgSetRectRegion(&into, &r);
                            if (region == IMG_REGION_ELLIPSE) ImgSetEllipseRegion(&into, &r);
                            ASSERT_EQ(op(&source, &into), IMG_SUCCESS) << e.name;
                            ASSERT_EQ(bytes(into), bytes(expected))
                                << e.name << " " << sz.w << "x" << sz.h << " " << bpp << " region " << region
                                << " threads " << threads;
                            ASSERT_EQ(bytes(source), before) << e.name;
                        }
                    }
}

// A destination of another shape, or over the source's pixels, is refused.
TEST(Effects, IntoADestinationOfAnotherShapeIsRefused)
{
    const ToolkitBitmap source = Noisy(24, 40, 30);
    // Each differs from the source in a single property: width, depth or, once changed below, byte
    // order.
    ToolkitBitmap narrower = Noisy(24, 39, 30), deeper = Noisy(32, 40, 30), rgb = Noisy(24, 40, 30);
    rgb.order = IMG_ORDER_RGB;
    // Built by hand over the source's memory, one row further on. Its shape matches, so only the
    // shared memory can be the reason to refuse it. The refusal must come before any pixel is
    // written.
    ToolkitBitmap overlapping;
    overlapping.width = 40;
    overlapping.height = 30;
    overlapping.bitsPerPixel = 24;
    overlapping.stride = source.stride;
    overlapping.bits = source.bits + source.stride;
    overlapping.size = source.size;
    for (ToolkitBitmap* d : {&narrower, &deeper, &rgb, &overlapping})
        for (const EffectCase& e : Effects()) EXPECT_EQ(e.active(&source, d), IMG_ERR_INVALID_PARAMETER) << e.name;
    // The memory belongs to source, so the pointer is cleared before this bitmap is destroyed.
    overlapping.bits = nullptr;
    for (const EffectCase& e : Effects()) EXPECT_EQ(e.active(nullptr, &narrower), IMG_ERR_NO_BITMAP) << e.name;
}
