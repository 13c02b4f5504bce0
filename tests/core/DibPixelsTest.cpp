#include "core/DibPixels.h"
#include "plugins/common/PictureInfo.h"

#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Pic = std::unique_ptr<CPictureInfo>;

// 24 bits, colour(x, y) with y from the top, filler bytes set to 0xEE so that writes to them show.
Pic make24(LONG w, LONG h, const std::function<COLORREF(LONG, LONG)>& colour)
{
    const DWORD stride = DibStride((DWORD)w, 24);
    auto pic = std::make_unique<CPictureInfo>();
    BYTE* p = pic->Alloc(40 + stride * (DWORD)h);
    std::memset(p, 0xEE, pic->GetSize());
    BITMAPINFOHEADER bi{40, w, h, 1, 24, BI_RGB, stride * (DWORD)h, 0, 0, 0, 0};
    std::memcpy(p, &bi, 40);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            BYTE* q = p + 40 + (size_t)(h - 1 - y) * stride + 3 * x;
            COLORREF c = colour(x, y);
            q[0] = GetBValue(c);
            q[1] = GetGValue(c);
            q[2] = GetRValue(c);
        }
    return pic;
}

// An 8-bit mask drawn as text, the first line being the top row.
Pic mask8(const std::vector<std::string>& rows)
{
    const LONG h = (LONG)rows.size(), w = (LONG)rows[0].size();
    const DWORD stride = DibStride((DWORD)w, 8);
    auto pic = std::make_unique<CPictureInfo>();
    BYTE* p = pic->Alloc(40 + 1024 + stride * (DWORD)h);
    std::memset(p, 0, pic->GetSize());
    BITMAPINFOHEADER bi{40, w, h, 1, 8, BI_RGB, stride * (DWORD)h, 0, 0, 0, 0};
    std::memcpy(p, &bi, 40);
    for (int i = 0; i < 256; ++i) p[40 + 4 * i] = p[41 + 4 * i] = p[42 + 4 * i] = (BYTE)i;
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            p[40 + 1024 + (h - 1 - y) * stride + x] = rows[(size_t)y][(size_t)x] == '#' ? 255 : 0;
    return pic;
}

// Labels per pixel (y from the top) read back from the table's runs.
std::vector<std::vector<int>> labelsOf(MaskRun** table, int n, LONG w, LONG h)
{
    std::vector<std::vector<int>> out((size_t)h, std::vector<int>((size_t)w, 0));
    for (int label = 0; label < n; ++label)
        for (MaskRun* r = table[label]; r; r = r->pNext) {
            EXPECT_EQ(r->rc.bottom, r->rc.top - 1);
            for (LONG x = r->rc.left; x < r->rc.right; ++x) {
                int& cell = out[(size_t)(h - 1 - r->rc.top)][(size_t)x];
                EXPECT_EQ(cell, 0) << "pixel in two runs";
                cell = label;
            }
        }
    return out;
}

struct Table
{
    std::vector<MaskRun*> slots;
    explicit Table(int n) : slots((size_t)n, nullptr) {}
    ~Table() { DeleteMaskRuns(slots.data(), (int)slots.size()); }
    MaskRun** data() { return slots.data(); }
    int size() const { return (int)slots.size(); }
};

} // namespace

TEST(DibPixels, GetPixelCountsRowsFromTheTop)
{
    Pic pic = make24(3, 2, [](LONG x, LONG y) { return RGB(x, y, 9); });
    EXPECT_EQ(pic->GetPixel(POINT{0, 0}), RGB(0, 0, 9));
    // (0, 0) lies in the last memory row.
    const BYTE* last = pic->GetBits() + DibStride(3, 24);
    EXPECT_EQ(RGB(last[2], last[1], last[0]), RGB(0, 0, 9));
    EXPECT_EQ(pic->GetPixel(POINT{2, 1}), RGB(2, 1, 9));
    for (POINT out : {POINT{-1, 0}, POINT{3, 0}, POINT{0, 2}, POINT{0, -1}}) EXPECT_EQ(pic->GetPixel(out), 0u);
    Pic eight = mask8({"#."});
    EXPECT_EQ(eight->GetPixel(POINT{0, 0}), 0u);
    EXPECT_EQ(CPictureInfo().GetPixel(POINT{0, 0}), 0u);
}

TEST(DibPixels, BrushesTouchOnlyTheirBlockInsideThePicture)
{
    auto grey = [](LONG, LONG) { return RGB(100, 100, 100); };
    Pic src = make24(12, 12, [](LONG x, LONG y) { return RGB(x * 10, y * 10, 200); });
    {
        Pic pic = make24(12, 12, grey);
        pic->ColorBrush(src.get(), POINT{0, 0}, RGB(0, 0, 0), 50);
        for (LONG y = 0; y < 12; ++y)
            for (LONG x = 0; x < 12; ++x) {
                COLORREF expect = x <= 4 && y <= 4 ? RGB(x * 5, y * 5, 100) : RGB(100, 100, 100);
                ASSERT_EQ(pic->GetPixel(POINT{x, y}), expect) << x << "," << y;
            }
    }
    {
        // Full strength copies the pixels at the offset; partners outside are skipped.
        Pic pic = make24(12, 12, grey);
        pic->CloneStamp(src.get(), SIZE{3, 0}, POINT{5, 5}, 100);
        EXPECT_EQ(pic->GetPixel(POINT{0, 0}), RGB(30, 0, 200));
        EXPECT_EQ(pic->GetPixel(POINT{8, 9}), RGB(110, 90, 200));
        EXPECT_EQ(pic->GetPixel(POINT{9, 5}), RGB(100, 100, 100));  // partner (12, 5) is outside
        EXPECT_EQ(pic->GetPixel(POINT{10, 5}), RGB(100, 100, 100)); // outside the block
        // A point whose partner lies outside changes nothing.
        Pic same = make24(12, 12, grey);
        same->CloneStamp(src.get(), SIZE{20, 0}, POINT{5, 5}, 100);
        EXPECT_EQ(same->GetPixel(POINT{5, 5}), RGB(100, 100, 100));
    }
}

TEST(DibPixels, BrightnessClampsAndLeavesTheFillerAlone)
{
    struct Case
    {
        int amount;
        BYTE expect;
    } cases[] = {{-300, 0}, {300, 255}, {-50, 50}, {27, 127}};
    for (const Case& k : cases) {
        Pic pic = make24(5, 2, [](LONG, LONG) { return RGB(100, 100, 100); });
        pic->AddBrightness(k.amount);
        const BYTE* bits = pic->GetBits();
        for (LONG y = 0; y < 2; ++y) {
            const BYTE* row = bits + y * 16;
            for (int i = 0; i < 15; ++i) ASSERT_EQ(row[i], k.expect) << k.amount;
            EXPECT_EQ(row[15], 0xEE);
        }
    }
}

TEST(DibPixels, LabellingGivesTheBackgroundLabelToTheSecondValueWhateverItIs)
{
    // The lowest-left pixel is one value; the first other value found is the background.
    struct Case
    {
        std::vector<std::string> rows;
        char background;
    } cases[] = {
        {{"..##", "#...", "##.."}, '.'}, // lowest-left 255, background 0
        {{"##..", ".###", "..##"}, '#'}, // lowest-left 0, background 255
    };
    for (const Case& k : cases) {
        Pic m = mask8(k.rows);
        Table t(100);
        int first = -1;
        ASSERT_TRUE(m->LabelMaskAreas(t.data(), t.size(), 1, first));
        auto labels = labelsOf(t.data(), t.size(), 4, 3);
        std::set<int> others;
        for (size_t y = 0; y < 3; ++y)
            for (size_t x = 0; x < 4; ++x) {
                if (k.rows[y][x] == k.background)
                    EXPECT_EQ(labels[y][x], 1) << x << "," << y;
                else
                    others.insert(labels[y][x]);
            }
        EXPECT_EQ(others.count(1), 0u);
        EXPECT_EQ(first, labels[2][0]);
    }
}

TEST(DibPixels, LabellingMergesTheArmsOfAU)
{
    // Scanned from the lowest row up: the first area (the bottom row and the right arm) and a
    // second one (the middle column) meet in the top row, where the first label is merged away.
    Pic m = mask8({"..###", "..#.#", "..#.#", "....#", "#####"});
    Table t(100);
    int first = -1;
    ASSERT_TRUE(m->LabelMaskAreas(t.data(), t.size(), 1, first));
    auto labels = labelsOf(t.data(), t.size(), 5, 5);
    const int u = labels[4][0];
    EXPECT_NE(u, 1);
    for (auto [x, y] : {std::pair{2, 0}, {4, 0}, {2, 2}, {4, 3}, {2, 4}}) EXPECT_EQ(labels[(size_t)y][(size_t)x], u);
    EXPECT_EQ(labels[1][3], 1);
    EXPECT_EQ(first, u);
    int lists = 0;
    for (int i = 2; i < t.size(); ++i) lists += t.data()[i] != nullptr;
    EXPECT_EQ(lists, 1);
}

TEST(DibPixels, LabellingStopsBeforeTheTableEnds)
{
    // A checkerboard makes one label per '#' pixel.
    Pic m = mask8({"#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#"});
    std::vector<MaskRun*> slots(6 + 1, nullptr);
    MaskRun guard;
    slots[6] = &guard; // one entry past what the labelling is given
    int first = -1;
    EXPECT_FALSE(m->LabelMaskAreas(slots.data(), 6, 1, first));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(slots[(size_t)i], nullptr);
    EXPECT_EQ(slots[6], &guard);
    // Enough room: every '#' its own label.
    Table t(2 + 12);
    EXPECT_TRUE(m->LabelMaskAreas(t.data(), t.size(), 1, first));
    // Not a mask, or a background label outside the table.
    Pic rgb = make24(2, 2, [](LONG, LONG) { return 0; });
    EXPECT_FALSE(rgb->LabelMaskAreas(t.data(), t.size(), 1, first));
    Table small(4);
    EXPECT_FALSE(m->LabelMaskAreas(small.data(), small.size(), 4, first));
}

TEST(DibPixels, RegionLeavesOutColoursInsideTheRangeOfEachChannel)
{
    struct Case
    {
        const char* what;
        COLORREF base, tolerance;
        COLORREF pixel;
        bool inRegion;
    } cases[] = {
        {"pure red against red", RGB(255, 0, 0), RGB(0, 0, 0), RGB(255, 0, 0), false},
        {"pure blue against red", RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 0, 255), true},
        {"within 16 in green", RGB(0, 100, 200), RGB(16, 16, 16), RGB(10, 116, 216), false},
        {"17 beyond in green", RGB(0, 100, 200), RGB(16, 16, 16), RGB(0, 117, 200), true},
        {"below the base", RGB(0, 100, 200), RGB(16, 16, 16), RGB(0, 99, 200), true},
        {"range capped at 255", RGB(250, 250, 250), RGB(16, 16, 16), RGB(255, 255, 255), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The pixel under test in the middle of a base-coloured picture.
        Pic pic = make24(5, 5, [&](LONG x, LONG y) { return x == 2 && y == 3 ? k.pixel : k.base; });
        HRGN rgn = pic->CreateRegion(k.base, k.tolerance);
        ASSERT_NE(rgn, nullptr);
        EXPECT_EQ(PtInRegion(rgn, 2, 3) != FALSE, k.inRegion);
        EXPECT_FALSE(PtInRegion(rgn, 1, 3));
        RECT box;
        EXPECT_EQ(GetRgnBox(rgn, &box), k.inRegion ? SIMPLEREGION : NULLREGION);
        DeleteObject(rgn);
    }
}

TEST(DibPixels, RegionOfManyRunsMatchesEveryPixel)
{
    // More than 2000 rectangles, rows that repeat and rows that do not.
    auto covered = [](LONG x, LONG y) { return y < 40 ? (x / 3 + y / 7) % 2 == 0 : (x + y) % 2 == 0; };
    const LONG w = 150, h = 90;
    Pic pic = make24(w, h, [&](LONG x, LONG y) { return covered(x, y) ? RGB(1, 2, 3) : RGB(255, 255, 255); });
    HRGN rgn = pic->CreateRegion(RGB(255, 255, 255), RGB(0, 0, 0));
    ASSERT_NE(rgn, nullptr);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) ASSERT_EQ(PtInRegion(rgn, x, y) != FALSE, covered(x, y)) << x << "," << y;
    DeleteObject(rgn);
    // Other depths go through a drawn copy.
    Pic m = mask8({"#..", "..#"});
    HRGN r8 = m->CreateRegion(RGB(0, 0, 0), RGB(0, 0, 0));
    ASSERT_NE(r8, nullptr);
    EXPECT_TRUE(PtInRegion(r8, 0, 0));
    EXPECT_FALSE(PtInRegion(r8, 1, 0));
    EXPECT_TRUE(PtInRegion(r8, 2, 1));
    DeleteObject(r8);
}

TEST(DibPixels, BlendThroughMask)
{
    // Two rows of two pixels: stride 8, filler untouched.
    struct Case
    {
        BYTE m, d, s, expect;
    } cases[] = {{255, 10, 200, 10}, {0, 10, 200, 200}, {128, 0, 255, 127}, {128, 255, 0, 128}};
    for (const Case& k : cases) {
        std::vector<BYTE> dst(16, k.d), src(16, k.s), mask(16, k.m);
        dst[6] = dst[7] = dst[14] = dst[15] = 0xEE;
        BlendRowsThroughMask(2, 2, dst.data(), src.data(), mask.data());
        for (int i : {0, 1, 2, 3, 4, 5, 8, 13}) EXPECT_EQ(dst[(size_t)i], k.expect) << int(k.m);
        EXPECT_EQ(dst[7], 0xEE);
        EXPECT_EQ(dst[15], 0xEE);
    }
}
