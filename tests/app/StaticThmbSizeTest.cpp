// The thumbnail size preview: where it draws its samples, read back from its pixels.
#include "support/WindowTestKit.h"
#include "ui/UiTestSupport.h"

#include "ui/StaticThmbSize.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Width and height differ, so exchanged axes would show in the result.
constexpr int kW = 120, kH = 100;
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// Mode 1 previews the size of one thumbnail, mode 2 the spacing between four; another mode draws
// nothing. Each position is taken as a share of its range.
struct Preview
{
    int mode;
    int rangeX, posX, rangeY, posY;
};

// What the control shows, one character a pixel: '.' white, '#' black, 's' any other colour.
std::vector<std::string> Shown(const Preview& p, bool sample)
{
    RecordingOwner parent;
    CStaticThmbSize ctl;
    // An expectation, because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(ctl.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kW, 10 + kH), &parent, 1200));
    if (sample) {
        EXPECT_TRUE(ctl.LoadSample());
    }
    ctl.SetMode(p.mode);
    ctl.SetRangeX(p.rangeX);
    ctl.SetPosX(p.posX);
    ctl.SetRangeY(p.rangeY);
    ctl.SetPosY(p.posY);
    ctl.Invalidate();
    // Paints at once; the pixels are read directly afterwards, with no message loop in between.
    ctl.UpdateWindow();
    std::vector<std::string> rows(kH, std::string(kW, '?'));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            COLORREF c = WindowPixel(ctl.m_hWnd, x, y);
            // The sample cases match only if no drawn sample pixel is pure white or black.
            rows[y][x] = c == kWhite ? '.' : c == kBlack ? '#' : 's';
        }
    ctl.DestroyWindow();
    EXPECT_FALSE(ctl.HasSample()); // freed with the window
    return rows;
}

// The same picture drawn from rectangles of the given character on white.
std::vector<std::string> Expected(const std::vector<CRect>& rects, char fill)
{
    std::vector<std::string> rows(kH, std::string(kW, '.'));
    for (const CRect& r : rects)
        for (int y = std::max(0, int(r.top)); y < std::min(kH, int(r.bottom)); ++y)
            for (int x = std::max(0, int(r.left)); x < std::min(kW, int(r.right)); ++x) rows[y][x] = fill;
    return rows;
}

TEST(StaticThmbSize, SamplesSitWhereTheValuesPutThem)
{
    // In mode 1 each side grows from 32 to the control's full side. Half way, the width is 32 + 88
    // / 2 = 76, centred from 22 to 98. In mode 2 the gap grows from 0 to the side less 84: 4 of 30
    // gives 36 * 4 / 30 = 4.8, so 5, between 57 and 62. A range of 0 or less draws nothing, and a
    // negative size counts as 0.
    const struct
    {
        const char* what;
        Preview preview;
        std::vector<CRect> rects;
    } cases[] = {
        {"range 0", {1, 0, 5, 68, 5}, {}},
        {"negative range", {1, -68, 5, 68, 5}, {}},
        {"size 0", {1, 68, 0, 68, 0}, {CRect(44, 34, 76, 66)}},
        {"negative size", {1, 68, -10, 68, -3}, {CRect(44, 34, 76, 66)}},
        {"size at its range", {1, 68, 68, 68, 68}, {CRect(0, 0, kW, kH)}},
        {"half size", {1, 68, 34, 68, 34}, {CRect(22, 17, 98, 83)}},
        {"sizes rounded", {1, 68, 23, 30, 7}, {CRect(29, 26, 91, 74)}}, // 29.76 -> 30 and 15.87 -> 16
        {"spacing 0", {2, 30, 0, 30, 0}, {CRect(28, 18, 92, 82)}},
        {"spacing",
         {2, 30, 30, 30, 15},
         {CRect(10, 14, 42, 46), CRect(78, 14, 110, 46), CRect(10, 54, 42, 86), CRect(78, 54, 110, 86)}},
        {"spacing rounded",
         {2, 30, 4, 30, 1}, // 4.8 -> 5 and 0.53 -> 1
         {CRect(25, 17, 57, 49), CRect(62, 17, 94, 49), CRect(25, 50, 57, 82), CRect(62, 50, 94, 82)}},
        {"spacing range 0", {2, 30, 10, 0, 10}, {}},
        {"other mode", {3, 30, 10, 30, 10}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.preview, true), Expected(c.rects, 's')) << c.what;
}

TEST(StaticThmbSize, WithoutSampleTheThumbnailsAreBlack)
{
    // Four touching squares of 32 form one block of 64 by 64, so a single rectangle describes
    // them.
    EXPECT_EQ(Shown({2, 30, 0, 30, 0}, false), Expected({CRect(28, 18, 92, 82)}, '#'));
    EXPECT_EQ(Shown({1, 68, 0, 68, 0}, false), Expected({CRect(44, 34, 76, 66)}, '#'));
}

TEST(StaticThmbSize, FullSizeShowsTheSamplePixelForPixel)
{
    RecordingOwner parent;
    CStaticThmbSize ctl;
    ASSERT_TRUE(ctl.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 1200));
    ASSERT_TRUE(ctl.LoadSample());
    // No mode is set here, so the test also relies on a new control starting with the size
    // preview.
    ctl.SetRangeX(68);
    ctl.SetPosX(68);
    ctl.SetRangeY(68);
    ctl.SetPosY(68);
    ctl.UpdateWindow();
    CBitmap sample;
    ASSERT_TRUE(sample.LoadBitmap(IDB_THUMB_SAMPLE));
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* old = mem.SelectObject(&sample);
    int differ = 0;
    // Every third pixel in both directions, 34 by 34 points, is compared with the bitmap itself.
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 100; x += 3) differ += WindowPixel(ctl.m_hWnd, x, y) != mem.GetPixel(x, y);
    // GDI does not delete a bitmap that is still selected into a device context.
    mem.SelectObject(old);
    EXPECT_EQ(differ, 0);
    ctl.DestroyWindow();
}

} // namespace
