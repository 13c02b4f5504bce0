// Depth changes, the quantiser, packed DIBs, alpha planes and colour counts.
#include "ImagingTestSupport.h"

#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageColour.h"

#include <gtest/gtest.h>

using namespace imaging_test;

namespace {

// A photo-like picture: smooth gradients in all three channels.
ToolkitBitmap Smooth(LONG w, LONG h)
{
    ToolkitBitmap b;
    ImgCreate(&b, w, h, 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            BYTE* p = b.LineFromTop(y) + 3 * x;
            // The first byte is blue and the third red. The width must be at least 2, or this line
            // divides by zero; only the height has a guard, so a picture one row high works.
            p[0] = (BYTE)(x * 255 / (w - 1));
            p[1] = (BYTE)(h > 1 ? y * 255 / (h - 1) : 0);
            p[2] = (BYTE)((x + y) * 255 / (w + h - 2));
        }
    return b;
}

// Mean difference of 4 x 4 block averages: what the eye sees of a dithered picture.
double BlockError(const ToolkitBitmap& a, const ToolkitBitmap& b)
{
    // Both pictures are expanded to four bytes a pixel, so bitmaps of different depths can be
    // compared. They must have the same size, because the index below uses the width of a for
    // both.
    std::vector<BYTE> pa = Rgba(a), pb = Rgba(b);
    double sum = 0;
    int n = 0;
    // Only whole blocks count; leftover columns and rows at the right and bottom are skipped. A
    // picture smaller than 4 x 4 would leave n at 0.
    for (LONG by = 0; by + 4 <= a.height; by += 4)
        for (LONG bx = 0; bx + 4 <= a.width; bx += 4)
            for (int k = 0; k < 3; ++k) {
                int sa = 0, sb = 0;
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x) {
                        // k stops at 2, so the fourth byte, alpha, stays out of the sum.
                        size_t i = ((size_t)(by + y) * a.width + bx + x) * 4 + k;
                        sa += pa[i];
                        sb += pb[i];
                    }
                // The difference is taken after summing, so errors that cancel within a block
                // vanish: 96 and 104 against 100 and 100 add nothing.
                sum += std::abs(sa - sb) / 16.0;
                ++n;
            }
    return sum / n;
}

TEST(Quantiser, PaletteDepthsStayWithinTheirColoursAndCloseToThePicture)
{
    ToolkitBitmap pic = Smooth(160, 120);
    // Dithered results are judged by block averages, plain nearest colours pixel by pixel.
    struct
    {
        int bits;
        DWORD flags;
        // The largest error accepted, in levels of 0 to 255 averaged over the three channels.
        double error;
    } cases[] = {
        {8, 0, 1.5},
        {8, IMG_CRF_NODITHER, 5.0},
        {8, IMG_CRF_FIXEDPALETTE, 3.0},
        {4, 0, 7.0},
    };
    for (auto& c : cases) {
        ToolkitBitmap out;
        ASSERT_EQ(ImgChangeBitsPerPixel(&out, &pic, c.bits, c.flags), IMG_SUCCESS);
        EXPECT_EQ(out.bitsPerPixel, c.bits);
        EXPECT_LE(out.colourCount, 1 << c.bits);
        DWORD count = 0;
        ASSERT_EQ(ImgCountColours(&out, &count), IMG_SUCCESS);
        EXPECT_LE(count, 1u << c.bits);
        double error = (c.flags & IMG_CRF_NODITHER) ? MeanDifference(Rgba(out), Rgba(pic)) : BlockError(out, pic);
        EXPECT_LE(error, c.error) << c.bits << " bits, flags " << c.flags;
    }
}

TEST(Quantiser, DitheringKeepsTheAverageColourOfAnArea)
{
    // A flat colour between palette entries: without dithering it shifts, with dithering the
    // area keeps its mean.
    ToolkitBitmap flat;
    ImgCreate(&flat, 64, 64, 24);
    ImgFill(&flat, RGB(100, 100, 100));
    ToolkitBitmap out;
    // At one bit a pixel has at most two colours to choose from, so a mean near 100 has to come
    // from a mix of both.
    ASSERT_EQ(ImgChangeBitsPerPixel(&out, &flat, 1, 0), IMG_SUCCESS);
    std::vector<BYTE> px = Rgba(out);
    double mean = 0;
    // One channel is enough here, as the fill has the same value in all three.
    for (size_t i = 0; i < px.size(); i += 4) mean += px[i];
    mean /= px.size() / 4.0;
    EXPECT_NEAR(mean, 100, 4);
}

TEST(Quantiser, FewColoursAreKeptExactly)
{
    ToolkitBitmap pic;
    ImgCreate(&pic, 30, 10, 24);
    const COLORREF colours[] = {RGB(1, 2, 3), RGB(250, 0, 7), RGB(9, 200, 9), RGB(0, 0, 0), RGB(255, 255, 254)};
    for (int i = 0; i < 5; ++i) {
        // The right edge is exclusive: strip 1 covers columns 6 to 11, and five strips fill the
        // width of 30.
        RECT r = {i * 6, 0, i * 6 + 6, 10};
        ImgSetRectRegion(&pic, &r);
        ImgFill(&pic, colours[i]);
    }
    ImgFreeRegion(&pic);
    for (int bits : {4, 8}) {
        ToolkitBitmap out;
        ASSERT_EQ(ImgChangeBitsPerPixel(&out, &pic, bits, 0), IMG_SUCCESS);
        // Dithering is on, yet the result must be exact: five colours fit even into 16 entries,
        // which leaves no error to spread.
        EXPECT_EQ(Rgba(out), Rgba(pic)) << bits;
    }
    ToolkitBitmap grey;
    ASSERT_EQ(ImgChangeBitsPerPixel(&grey, &pic, 8, IMG_CRF_GREY), IMG_SUCCESS);
    EXPECT_TRUE(imaging::IsGreyRamp(grey));
    // Column 6 is the first pixel of the second strip, RGB(250, 0, 7). Luma takes its arguments
    // blue first.
    EXPECT_EQ(grey.LineFromTop(0)[6], imaging::Luma(7, 0, 250));
}

TEST(DepthChange, SixteenBitsKeepTheirTopBits)
{
    ToolkitBitmap pic = Smooth(64, 8);
    for (DWORD flags : {0u, (DWORD)IMG_CRF_565}) {
        ToolkitBitmap out;
        ASSERT_EQ(ImgChangeBitsPerPixel(&out, &pic, 16, flags), IMG_SUCCESS);
        EXPECT_EQ(out.rgb565, flags != 0);
        // Five bits a channel lose the three low bits, which are worth 7 at most.
        EXPECT_LE(MaxDifference(Rgba(out), Rgba(pic)), 7);
        ToolkitBitmap back;
        ASSERT_EQ(ImgChangeBitsPerPixel(&back, &out, 24, 0), IMG_SUCCESS);
        // The comparison is with the 16-bit picture, not the source: widening must add no change
        // of its own.
        EXPECT_EQ(Rgba(back), Rgba(out));
    }
}

TEST(PackedDib, RoundTripAtEveryDepth)
{
    ToolkitBitmap pic = Smooth(21, 9);
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        for (bool rgb565 : {false, true}) {
            if (rgb565 && bits != 16) continue;
            ToolkitBitmap b;
            ASSERT_EQ(ImgChangeBitsPerPixel(&b, &pic, bits, rgb565 ? IMG_CRF_565 : 0), IMG_SUCCESS);
            HGLOBAL h = ImgToPackedDib(&b);
            ASSERT_NE(h, nullptr);
            const auto* bih = static_cast<const BITMAPINFOHEADER*>(GlobalLock(h));
            EXPECT_EQ(bih->biSize, 40u);
            EXPECT_EQ(bih->biHeight, 9); // bottom-up
            EXPECT_EQ(bih->biBitCount, bits);
            EXPECT_EQ(bih->biCompression, rgb565 ? (DWORD)BI_BITFIELDS : (DWORD)BI_RGB);
            // Palette entries take 4 bytes each; 5-6-5 needs three colour masks of 4 bytes
            // instead.
            const size_t table = bits <= 8 ? (size_t)b.colourCount * 4 : rgb565 ? 12 : 0;
            // Rows are padded to a multiple of 4 bytes: 21 pixels of 24 bits are 63 bytes, stored
            // as 64.
            const size_t stride = (size_t)((21 * bits + 31) / 32 * 4);
            EXPECT_EQ(GlobalSize(h), 40 + table + stride * 9);
            ToolkitBitmap back;
            ASSERT_EQ(ImgFromPackedDib(&back, bih, GlobalSize(h)), IMG_SUCCESS);
            // The unlock waits until here because bih points into the block and is read by the
            // conversion above.
            GlobalUnlock(h);
            GlobalFree(h);
            EXPECT_EQ(back.bitsPerPixel, bits);
            EXPECT_EQ(Rgba(back), Rgba(b)) << bits;
        }
    }
    // An RGB-ordered bitmap still gives a blue-first DIB.
    ToolkitBitmap rgb;
    ImgCreate(&rgb, 1, 1, 24, IMG_ORDER_RGB);
    ImgFill(&rgb, RGB(200, 100, 50));
    HGLOBAL h = ImgToPackedDib(&rgb);
    // A 24-bit DIB has no colour table, so the pixels follow the 40-byte header directly.
    const BYTE* px = static_cast<const BYTE*>(GlobalLock(h)) + 40;
    EXPECT_EQ(px[0], 50);
    EXPECT_EQ(px[2], 200);
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST(Alpha, PlaneOfItsOwnAndBack)
{
    ToolkitBitmap pic;
    ImgCreate(&pic, 4, 2, 32);
    pic.hasAlpha = true;
    // Each pixel gets a different alpha, up to 3 * 80 + 1 = 241, so mixed-up rows or columns would
    // show.
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 4; ++x) pic.Row(y)[4 * x + 3] = (BYTE)(x * 80 + y);
    ToolkitBitmap alpha;
    ASSERT_EQ(ImgGetAlpha(&pic, &alpha), IMG_SUCCESS);
    EXPECT_EQ(alpha.bitsPerPixel, 8);
    EXPECT_TRUE(imaging::IsGreyRamp(alpha));
    EXPECT_EQ(alpha.Row(1)[3], 241);
    ImgFill(&alpha, RGB(9, 9, 9));
    ASSERT_EQ(ImgSetAlpha(&pic, &alpha), IMG_SUCCESS);
    EXPECT_EQ(pic.Row(0)[3], 9);

    ToolkitBitmap opaque = Gradient(4, 4), none;
    EXPECT_EQ(ImgGetAlpha(&opaque, &none), IMG_ERR_NO_ALPHA);
}

TEST(ColourCount, CountsDistinctColours)
{
    ToolkitBitmap pic = Smooth(256, 1); // 256 blues, reds rising too: 256 colours
    DWORD count = 0;
    ASSERT_EQ(ImgCountColours(&pic, &count), IMG_SUCCESS);
    // With a width of 256 the blue value is x * 255 / 255 = x, so no two pixels share a colour.
    EXPECT_EQ(count, 256u);
    ToolkitBitmap two;
    ImgCreate(&two, 9, 3, 4); // all index 0, one pixel index 5 of a palette holding black twice
    two.palette[5] = two.palette[0];
    // Byte 2 holds pixels 4 and 5, the left one in the high half, so only pixel 5 gets index 5.
    two.Row(1)[2] = 0x05;
    ASSERT_EQ(ImgCountColours(&two, &count), IMG_SUCCESS);
    // Two indices are in use but both are black: colours are counted, not palette entries.
    EXPECT_EQ(count, 1u);
    ImgFill(&two, RGB(255, 255, 255));
    ASSERT_EQ(ImgCountColours(&two, &count), IMG_SUCCESS);
    EXPECT_EQ(count, 1u);
}

} // namespace
