// Resize, rotate, flip, mirror, trim, combine, fill with regions, and cancelling through the callback.
#include "ImagingTestSupport.h"

#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace imaging_test;

namespace {

// w x h, 24 bits, pixel (x, y) from the top = (x, y, 7) as blue, green, red.
ToolkitBitmap Numbered(LONG w, LONG h)
{
    ToolkitBitmap b;
    ImgCreate(&b, w, h, 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            BYTE* p = b.LineFromTop(y) + 3 * x;
            // The cast keeps coordinates distinct only below 256, which is enough for the small
            // pictures here.
            p[0] = (BYTE)x;
            p[1] = (BYTE)y;
            p[2] = 7;
        }
    return b;
}

// Gives back the original column and row of a pixel made by Numbered, so a test can tell where it
// came from. It works only on 24-bit pictures in blue, green, red order.
std::pair<int, int> At(const ToolkitBitmap& b, LONG x, LONG y)
{
    const BYTE* p = b.LineFromTop(y) + 3 * x;
    return {p[0], p[1]};
}

TEST(Resize, NearestBilinearBicubic)
{
    ToolkitBitmap b = Numbered(2, 2);
    ASSERT_EQ(ImgResize(&b, 4, 6, IMG_RESIZE_NEAREST), IMG_SUCCESS);
    // Columns are doubled and rows tripled, so (1, 2) comes from (1 / 2, 2 / 3) = (0, 0) and (2,
    // 3) from (1, 1).
    EXPECT_EQ(At(b, 1, 2), std::make_pair(0, 0));
    EXPECT_EQ(At(b, 2, 3), std::make_pair(1, 1));

    for (DWORD flags : {(DWORD)IMG_RESIZE_BILINEAR, (DWORD)IMG_RESIZE_BICUBIC}) {
        ToolkitBitmap flat;
        ImgCreate(&flat, 37, 23, 24);
        ImgFill(&flat, RGB(90, 140, 210));
        ASSERT_EQ(ImgResize(&flat, 101, 7, flags), IMG_SUCCESS);
        DWORD count = 0;
        ImgCountColours(&flat, &count);
        EXPECT_EQ(count, 1u) << flags; // a flat picture stays flat, no ringing at the borders

        // A fine checker shrinks to its average.
        ToolkitBitmap checker;
        ImgCreate(&checker, 64, 64, 8);
        imaging::SetGreyPalette(checker, 256);
        for (LONG y = 0; y < 64; ++y)
            for (LONG x = 0; x < 64; ++x) checker.Row(y)[x] = ((x + y) & 1) ? 255 : 0;
        ASSERT_EQ(ImgResize(&checker, 8, 8, flags), IMG_SUCCESS);
        EXPECT_EQ(checker.bitsPerPixel, 8);
        // Each result pixel stands for an 8 x 8 block with as many 0s as 255s, so the mean is
        // 127.5. The margin leaves room for filter weights and rounding.
        EXPECT_NEAR(checker.Row(4)[4], 128, 3);
    }
    ToolkitBitmap pal;
    // By now b is 4 x 6, the result of the first resize.
    ImgChangeBitsPerPixel(&pal, &b, 4, 0);
    ASSERT_EQ(ImgResize(&pal, 9, 9, IMG_RESIZE_BILINEAR), IMG_SUCCESS);
    EXPECT_EQ(pal.bitsPerPixel, 4); // filtered in colour, back at its depth
    EXPECT_EQ(ImgResize(&b, 0, 5, 0), IMG_ERR_INVALID_PARAMETER);
    // The height is fine here; the width alone is over the limit for a side.
    EXPECT_EQ(ImgResize(&b, 40000, 5, 0), IMG_ERR_TOO_LARGE);
}

TEST(Rotate, RightAnglesAreExactAndTheCanvasGrows)
{
    ToolkitBitmap b = Numbered(3, 2);
    // Angles are in hundredths of a degree and positive ones turn clockwise, so 9000 is a quarter
    // turn.
    ASSERT_EQ(ImgRotate(&b, 9000, IMG_ROTATE_RESIZE, RGB(255, 255, 255)), IMG_SUCCESS);
    ASSERT_EQ(b.width, 2);
    ASSERT_EQ(b.height, 3);
    // Clockwise: the old bottom-left pixel is now top-left, the old top-left top-right.
    EXPECT_EQ(At(b, 0, 0), std::make_pair(0, 1));
    EXPECT_EQ(At(b, 1, 0), std::make_pair(0, 0));
    EXPECT_EQ(At(b, 1, 2), std::make_pair(2, 0));

    ToolkitBitmap c = Numbered(3, 2), d = Numbered(3, 2);
    ASSERT_EQ(ImgRotate(&c, -9000, IMG_ROTATE_RESIZE, 0), IMG_SUCCESS);
    ASSERT_EQ(ImgRotate(&d, 27000, IMG_ROTATE_RESIZE, 0), IMG_SUCCESS);
    // A quarter turn to the left and three quarters to the right must give the same picture.
    EXPECT_EQ(Rgba(c), Rgba(d));

    for (DWORD flags : {(DWORD)IMG_ROTATE_RESIZE, (DWORD)(IMG_ROTATE_RESIZE | IMG_ROTATE_RESAMPLE)}) {
        ToolkitBitmap e;
        ImgCreate(&e, 40, 20, 24);
        // A black picture on a red fill lets the red channel alone tell the two apart.
        ImgFill(&e, RGB(0, 0, 0));
        ASSERT_EQ(ImgRotate(&e, 4500, flags, RGB(255, 0, 0)), IMG_SUCCESS);
        // At 45 degrees both sides of the bounding box are (40 + 20) / sqrt(2), about 42.4. The
        // margin allows rounding to a whole pixel either way.
        EXPECT_NEAR(e.width, 60 / std::sqrt(2.0), 1.01);
        EXPECT_NEAR(e.height, 60 / std::sqrt(2.0), 1.01);
        EXPECT_EQ(e.LineFromTop(0)[2], 255);                              // corner: fill colour
        EXPECT_EQ(e.LineFromTop(e.height / 2)[3 * (e.width / 2) + 2], 0); // centre: picture
    }
    ToolkitBitmap same = Numbered(10, 4);
    // Without the resize flag the canvas keeps its size, whatever the angle.
    ASSERT_EQ(ImgRotate(&same, 3000, 0, 0), IMG_SUCCESS);
    EXPECT_EQ(same.width, 10);
    EXPECT_EQ(same.height, 4);
}

TEST(FlipMirrorTrim, KnownPixelsAtEveryDepth)
{
    for (int bits : {1, 4, 8, 24}) {
        ToolkitBitmap b = Numbered(5, 3);
        if (bits != 24) {
            // Two colours: column 1 white.
            ImgCreate(&b, 5, 3, bits);
            ImgFill(&b, RGB(0, 0, 0));
            // Right and bottom are exclusive, so this covers column 1 alone. With a width of 5,
            // rows at 1 and 4 bits end inside a byte, so mirroring cannot simply reverse whole
            // bytes.
            RECT col = {1, 0, 2, 3};
            ImgSetRectRegion(&b, &col);
            ImgFill(&b, RGB(255, 255, 255));
            // The region has to go, so that it plays no part in the mirror and flip below.
            ImgFreeRegion(&b);
        }
        std::vector<BYTE> before = Rgba(b);
        ASSERT_EQ(ImgMirror(&b), IMG_SUCCESS);
        std::vector<BYTE> after = Rgba(b);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(after[(size_t)(y * 5 + x) * 4], before[(size_t)(y * 5 + 4 - x) * 4]) << bits;
        ASSERT_EQ(ImgFlip(&b), IMG_SUCCESS);
        after = Rgba(b);
        // Mirror and flip together are a half turn, so the first pixel is the old last one, at row
        // 2, column 4.
        EXPECT_EQ(after[0], before[(size_t)(2 * 5 + 4) * 4]);
    }
    // Rows count in memory order: on a bottom-up bitmap of 10 rows, rows 7 and 8 are the
    // second and third line from the top.
    ToolkitBitmap t = Numbered(6, 10);
    ASSERT_EQ(ImgTrim(&t, 2, 7, 3, 2), IMG_SUCCESS);
    ASSERT_EQ(t.width, 3);
    ASSERT_EQ(t.height, 2);
    EXPECT_EQ(At(t, 0, 0), std::make_pair(2, 1));
    EXPECT_EQ(At(t, 2, 1), std::make_pair(4, 2));
    ToolkitBitmap u = Numbered(6, 10);
    EXPECT_EQ(ImgTrim(&u, 4, 8, 10, 10), IMG_SUCCESS); // clipped to the bitmap
    EXPECT_EQ(u.width, 2);
    // A start beyond the right edge leaves nothing to clip to, which is an error rather than an
    // empty bitmap.
    EXPECT_EQ(ImgTrim(&u, 50, 0, 2, 2), IMG_ERR_INVALID_PARAMETER);
}

TEST(Combine, CopyClipsAndInvertedOrWhitensTransparentPixels)
{
    ToolkitBitmap dst = Numbered(6, 4), src;
    ImgCreate(&src, 3, 3, 24);
    ImgFill(&src, RGB(200, 201, 202));
    // Only columns 4 and 5 and memory rows 2 and 3 exist in the target, so a 2 x 2 part of the
    // source is copied.
    ASSERT_EQ(ImgCombine(&dst, 4, 2, 3, 3, &src, 0, 0, IMG_COMBINE_COPY), IMG_SUCCESS);
    std::vector<BYTE> px = Rgba(dst);
    auto red = [&](int x, int yTop) { return px[(size_t)(yTop * 6 + x) * 4]; };
    EXPECT_EQ(red(4, 0), 200); // memory rows 2..3 are the top two lines
    EXPECT_EQ(red(5, 1), 200);
    EXPECT_EQ(red(3, 0), 7);
    EXPECT_EQ(red(4, 2), 7);

    // An alpha plane taken to the picture's depth and combined as inverted source by OR.
    ToolkitBitmap pic = Numbered(4, 1), alpha;
    ImgCreate(&alpha, 4, 1, 8);
    imaging::SetGreyPalette(alpha, 256);
    const BYTE a[4] = {0, 255, 128, 255};
    std::memcpy(alpha.Row(0), a, 4);
    ASSERT_EQ(ImgChangeBitsPerPixel(&alpha, &alpha, 24, 4), IMG_SUCCESS);
    // Alpha 0 inverts to 255 and turns the pixel white; alpha 255 inverts to 0 and leaves it
    // alone. Alpha 128 becomes 127, so the blue value 2 turns into 2 | 127 = 127.
    ASSERT_EQ(ImgCombine(&pic, 0, 0, 4, 1, &alpha, 0, 0, IMG_COMBINE_OR | IMG_COMBINE_SRC_INVERT), IMG_SUCCESS);
    EXPECT_EQ(pic.Row(0)[0], 255);
    EXPECT_EQ(pic.Row(0)[3], 1);
    EXPECT_EQ(pic.Row(0)[6], (2 | 127));
    ASSERT_EQ(ImgChangeBitsPerPixel(&alpha, &alpha, 8, 4), IMG_SUCCESS);
    EXPECT_EQ(Rgba(alpha)[8], 128); // back at 8 bits with its grey values
}

TEST(Regions, EllipseLimitsFill)
{
    ToolkitBitmap b;
    ImgCreate(&b, 20, 10, 24);
    RECT r = {0, 0, 20, 10};
    ASSERT_EQ(ImgSetEllipseRegion(&b, &r), IMG_SUCCESS);
    ASSERT_EQ(ImgFill(&b, RGB(255, 255, 255)), IMG_SUCCESS);
    EXPECT_EQ(b.Row(0)[0], 0);        // corner outside
    EXPECT_EQ(b.Row(5)[3 * 10], 255); // centre inside
    EXPECT_EQ(b.Row(5)[0], 255);      // middle of the left edge
    LONG x0, x1;
    EXPECT_TRUE(b.RegionSpan(0, x0, x1));
    EXPECT_GT(x0, 3);
    // The span includes x0 and excludes x1, so a centred span such as 7 to 13 adds up to the width
    // of 20.
    EXPECT_EQ(x0 + x1, 20); // symmetric
    // Left equals right, so the rectangle is empty and must be refused.
    RECT bad = {5, 5, 5, 9};
    EXPECT_EQ(ImgSetRectRegion(&b, &bad), IMG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(ImgSetRectRegion(&b, &r, 2), IMG_ERR_INVALID_PARAMETER);
    ImgFreeRegion(&b);
    // Without a region the span is the whole row.
    EXPECT_TRUE(b.RegionSpan(0, x0, x1));
    EXPECT_EQ(x1 - x0, 20);
}

// Passed to the callback as its user pointer; it counts the calls and says how many to let
// through.
struct CallRecord
{
    int calls = 0;
    int cancelAfter = 1000;
};

// Goes on for the first cancelAfter calls and answers the next one with -1. With cancelAfter at 2
// the third call cancels.
int Status(int, void* user)
{
    auto* r = static_cast<CallRecord*>(user);
    return ++r->calls > r->cancelAfter ? -1 : IMG_SUCCESS;
}

TEST(StatusCallback, CancelFailsAndLeavesThePictureAlone)
{
    void* previousUser = nullptr;
    CallRecord record;
    record.cancelAfter = 2;
    // Setting a callback returns the previous one, none here. The setting outlasts this call and
    // points at a local record, so it has to be cleared before the test ends.
    EXPECT_EQ(ImgSetStatusCallback(Status, &record, &previousUser), nullptr);
    ToolkitBitmap pic = Gradient(64, 48);
    const std::vector<BYTE> before = Rgba(pic);
    struct
    {
        const char* what;
        int (*run)(ToolkitBitmap&);
    } ops[] = {
        {"resize", [](ToolkitBitmap& b) { return ImgResize(&b, 100, 90, IMG_RESIZE_BICUBIC); }},
        {"rotate", [](ToolkitBitmap& b) { return ImgRotate(&b, 1234, IMG_ROTATE_RESIZE, 0); }},
        {"depth", [](ToolkitBitmap& b) { return ImgChangeBitsPerPixel(&b, &b, 8, 0); }},
        {"combine",
         [](ToolkitBitmap& b) {
             ToolkitBitmap other = Gradient(64, 48);
             ImgMirror(&other);
             return ImgCombine(&b, 0, 0, 64, 48, &other, 0, 0, IMG_COMBINE_XOR);
         }},
    };
    for (auto& op : ops) {
        record.calls = 0;
        EXPECT_EQ(op.run(pic), IMG_ERR_USER_ABORT) << op.what;
        EXPECT_EQ(Rgba(pic), before) << op.what;
        // Two calls pass and the third cancels; a higher count would mean the operation went on
        // asking after the refusal.
        EXPECT_EQ(record.calls, 3) << op.what; // stopped at the first negative answer
    }
    TempDir dir;
    std::string path = dir.File("a.jpg");
    record.cancelAfter = 1000;
    ASSERT_EQ(ImgSaveFile(path.c_str(), &pic, IMG_FILE_JPEG, 24, 0), IMG_SUCCESS);
    EXPECT_GT(record.calls, 0);
    record.calls = 0;
    // The load is let past its first call and cancelled at the second, so it has already begun
    // when it must give up without leaving a bitmap.
    record.cancelAfter = 1;
    ToolkitBitmap loaded;
    EXPECT_EQ(ImgLoadFile(path.c_str(), &loaded, 0), IMG_ERR_USER_ABORT);
    EXPECT_FALSE(loaded.IsAllocated());

    void* user = nullptr;
    // Clearing hands back both the function and its user pointer, which lets a caller restore the
    // pair later.
    EXPECT_EQ(ImgSetStatusCallback(nullptr, nullptr, &user), &Status);
    EXPECT_EQ(user, &record);
    record.calls = 0;
    EXPECT_EQ(ImgResize(&pic, 10, 10, IMG_RESIZE_BILINEAR), IMG_SUCCESS);
    EXPECT_EQ(record.calls, 0);
}

} // namespace
