/*
 * Builds small pictures in memory at depths from 1 to 32 bits, turns them with Rotate or
 * RotateWithMask, and compares the results pixel by pixel or byte by byte. Pixels are written and
 * read as raw stored values, either palette indices or packed colours, with y counting memory
 * rows, so no colour conversion can hide a wrong mapping. Angles are tenths of a degree, and
 * positive ones turn counterclockwise. A successful turn hands back a new picture that the caller
 * owns, and RotateWithMask also puts a new mask into the caller's slot, so both go straight into a
 * Pic.
 */
#include "plugins/common/PictureInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using Pic = std::unique_ptr<CPictureInfo>;

// A bottom-up picture whose pixel (x, memory row y) holds value(x, y); 4 and 8 bits get a grey
// table, 16 bits optionally the 5-6-5 masks.
Pic makePicture(LONG w, LONG h, int bpp, const std::function<DWORD(LONG, LONG)>& value, bool masks565 = false)
{
    DWORD colours = bpp <= 8 ? 1u << bpp : 0;
    DWORD extra = masks565 ? 12 : 0;
    DWORD stride = DibStride((DWORD)w, (DWORD)bpp);
    auto pic = std::make_unique<CPictureInfo>();
    BYTE* p = pic->Alloc(40 + colours * 4 + extra + stride * (DWORD)h);
    // The zero fill matters: 1- and 4-bit pixels are ORed into the rows below, and header fields
    // that are not set here have to read as 0.
    std::memset(p, 0, pic->GetSize());
    auto* bi = (BITMAPINFOHEADER*)p;
    bi->biSize = 40;
    bi->biWidth = w;
    bi->biHeight = h;
    bi->biPlanes = 1;
    bi->biBitCount = (WORD)bpp;
    bi->biCompression = masks565 ? BI_BITFIELDS : BI_RGB;
    auto* table = (RGBQUAD*)(p + 40);
    for (DWORD i = 0; i < colours; ++i) {
        // At 4 bits the step is 255 / 15 = 17, so index 5 is grey 85; at 1 bit the two entries are
        // black and white.
        BYTE g = (BYTE)(i * 255 / (colours - 1));
        table[i] = {g, g, g, 0};
    }
    if (masks565) {
        const DWORD m[3] = {0xF800, 0x07E0, 0x001F};
        std::memcpy(p + 40, m, 12);
    }
    // The rows start behind the table or masks, whose size follows from the header, so the header
    // has to be filled in first.
    BYTE* bits = pic->GetBits();
    for (LONG y = 0; y < h; ++y) {
        BYTE* row = bits + y * stride;
        for (LONG x = 0; x < w; ++x) {
            DWORD v = value(x, y);
            switch (bpp) {
            // The leftmost pixel sits in the highest bit: x = 9 goes to byte 1, bit 6.
            case 1: row[x / 8] |= (BYTE)((v & 1) << (7 - x % 8)); break;
            case 4: row[x / 2] |= (BYTE)((v & 15) << (x % 2 ? 0 : 4)); break;
            // Copies the low bytes of the value, lowest first, so at 24 bits 0x010203 is stored as
            // blue 3, green 2, red 1.
            default: std::memcpy(row + x * bpp / 8, &v, bpp / 8); break;
            }
        }
    }
    return pic;
}

// Inverse of the writing in makePicture: returns the stored value, with y as the memory row. x and
// y are not checked against the picture.
DWORD pixel(const CPictureInfo& pic, LONG x, LONG y)
{
    const BITMAPINFOHEADER* bi = pic.GetHeader();
    const BYTE* row = pic.GetBits() + y * DibStride((DWORD)bi->biWidth, bi->biBitCount);
    DWORD v = 0;
    switch (bi->biBitCount) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    default: std::memcpy(&v, row + x * bi->biBitCount / 8, bi->biBitCount / 8); return v;
    }
}

// Scrambled values, so that any wrong mapping shows at every depth.
DWORD scrambled(LONG x, LONG y) { return ((DWORD)(x * 73856093) ^ (DWORD)(y * 19349663) ^ 0x5bd1e995u) >> 3; }

std::vector<BYTE> bytesOf(const CPictureInfo& p) { return std::vector<BYTE>(p.GetData(), p.GetData() + p.GetSize()); }

} // namespace

// The sides 5 and 3 differ and are odd, so swapped sides, shifts by one and wrong row padding all
// show.
TEST(DibRotate, QuarterTurnsArePixelExactAtEveryDepth)
{
    const LONG w = 5, h = 3;
    struct Turn
    {
        int angle;
        LONG W, H;
        // Both pairs count y from the lowest row, as pixel() does.
        std::function<std::pair<LONG, LONG>(LONG, LONG)> from; // destination (x, y) -> source
    } turns[] = {
        {900, h, w,
         [](LONG x, LONG y) {
             // Destination (0, 0), the lowest-left pixel, comes from source (0, 2), the top-left
             // one: a counterclockwise quarter turn.
             return std::pair{y, h - 1 - x};
         }},
        {-2700, h, w,
         [](LONG x, LONG y) {
             return std::pair{y, h - 1 - x};
         }},
        {1800, w, h,
         [](LONG x, LONG y) {
             return std::pair{w - 1 - x, h - 1 - y};
         }},
        {2700, h, w,
         [](LONG x, LONG y) {
             // Destination (0, 0) comes from source (4, 0), the lowest-right pixel: a clockwise
             // quarter turn.
             return std::pair{w - 1 - y, x};
         }},
        {-900, h, w,
         [](LONG x, LONG y) {
             return std::pair{w - 1 - y, x};
         }},
    };
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        // Shifting a 32-bit 1 by 32 is undefined, hence the separate case for 32 bits.
        DWORD mask = bpp == 32 ? 0xFFFFFFFFu : (1u << bpp) - 1;
        Pic src = makePicture(w, h, bpp, [&](LONG x, LONG y) { return scrambled(x, y) & mask; });
        for (const Turn& t : turns) {
            SCOPED_TRACE(testing::Message() << bpp << " bpp, angle " << t.angle);
            Pic out(src->Rotate(t.angle, RGB(255, 0, 0)));
            ASSERT_TRUE(out);
            ASSERT_EQ(out->GetWidth(), t.W);
            ASSERT_EQ(out->GetHeight(), t.H);
            EXPECT_EQ(out->GetHeader()->biSizeImage, DibStride((DWORD)t.W, (DWORD)bpp) * (DWORD)t.H);
            EXPECT_TRUE(out->IsSound());
            EXPECT_EQ(std::memcmp(out->GetData() + 40, src->GetData() + 40, DibColorTableSize(src->GetHeader())), 0);
            for (LONG y = 0; y < t.H; ++y)
                for (LONG x = 0; x < t.W; ++x) {
                    auto [sx, sy] = t.from(x, y);
                    ASSERT_EQ(pixel(*out, x, y), pixel(*src, sx, sy)) << "at " << x << "," << y;
                }
        }
    }
}

// Multiples of 3600 have to give a byte-for-byte copy, header included, even of a top-down
// picture, which a quarter turn refuses.
TEST(DibRotate, WholeTurnsGiveThePictureItself)
{
    Pic src = makePicture(4, 2, 24, scrambled);
    Pic topDown = makePicture(4, 2, 8, scrambled);
    topDown->GetHeader()->biHeight = -2;
    for (int angle : {0, 3600, -3600, 7200}) {
        Pic out(src->Rotate(angle, 0));
        ASSERT_TRUE(out);
        EXPECT_EQ(bytesOf(*out), bytesOf(*src));
        Pic same(topDown->Rotate(angle, 0));
        ASSERT_TRUE(same);
        EXPECT_EQ(bytesOf(*same), bytesOf(*topDown));

        // RotateWithMask deletes a picture it finds in the slot, so the slot has to start out null
        // or hold one made with new.
        CPictureInfo* mask = nullptr;
        Pic withMask(src->RotateWithMask(angle, &mask));
        Pic maskOwner(mask);
        ASSERT_TRUE(withMask && mask);
        EXPECT_EQ(bytesOf(*withMask), bytesOf(*src));
        EXPECT_EQ(mask->GetWidth(), 4);
        EXPECT_EQ(mask->GetHeight(), 2);
        for (LONG y = 0; y < 2; ++y)
            for (LONG x = 0; x < 4; ++x) EXPECT_EQ(pixel(*mask, x, y), 0u); // white: covered
    }
}

// The angles lie just beside quarter turns, at odd multiples of 45 degrees, below zero and beyond
// ten whole turns.
TEST(DibRotate, AnyAngleKeepsTheWholePictureWithinBounds)
{
    struct Size
    {
        LONG w, h;
    } sizes[] = {{4, 2}, {1, 1}, {37, 11}, {64, 100}};
    for (const Size& sz : sizes)
        for (int angle : {1, 7, 450, 899, 901, 1234, 1799, 2250, 3599, -1, -450, 36001}) {
            SCOPED_TRACE(testing::Message() << sz.w << "x" << sz.h << " by " << angle);
            Pic src = makePicture(sz.w, sz.h, 24, [](LONG, LONG) { return 0x00FF00u; });
            CPictureInfo* mask = nullptr;
            Pic out(src->RotateWithMask(angle, &mask));
            Pic maskOwner(mask);
            ASSERT_TRUE(out && mask);
            double r = angle * 3.14159265358979 / 1800;
            // Sides of the box around the turned picture: 4 x 2 at 45 degrees gives 4.24 each way,
            // so the result has to be 4 x 4.
            double W = sz.w * std::fabs(std::cos(r)) + sz.h * std::fabs(std::sin(r));
            double H = sz.w * std::fabs(std::sin(r)) + sz.h * std::fabs(std::cos(r));
            // Half a pixel allows for rounding to the nearest whole size, the tiny rest for
            // floating-point error.
            EXPECT_NEAR(out->GetWidth(), W, 0.5 + 1e-9);
            EXPECT_NEAR(out->GetHeight(), H, 0.5 + 1e-9);
            ASSERT_EQ(mask->GetWidth(), out->GetWidth());
            ASSERT_EQ(mask->GetHeight(), out->GetHeight());
            EXPECT_TRUE(mask->IsSound());
            EXPECT_EQ(mask->GetHeader()->biCompression, (DWORD)BI_RGB);

            // Covered pixels carry the picture, the rest white, and the mask agrees; the covered
            // area is the picture's area up to its rim.
            long covered = 0;
            for (LONG y = 0; y < out->GetHeight(); ++y)
                for (LONG x = 0; x < out->GetWidth(); ++x) {
                    DWORD v = pixel(*out, x, y), m = pixel(*mask, x, y);
                    // Only the two pure colours may occur, so the turn must pick pixels and not
                    // blend them at the rim.
                    ASSERT_TRUE(v == 0x00FF00u || v == 0xFFFFFFu) << x << "," << y;
                    ASSERT_EQ(m, v == 0x00FF00u ? 0u : 1u) << x << "," << y;
                    covered += v == 0x00FF00u;
                }
            // The slack grows with the rim and not with the area: 64 x 100 has to cover 6400
            // pixels, give or take 329.
            EXPECT_NEAR((double)covered, (double)sz.w * sz.h, 2.0 * (sz.w + sz.h) + 1);
        }
}

TEST(DibRotate, UncoveredCornersTakeTheBackgroundAsEachDepthStoresIt)
{
    // An 8 x 8 picture turned by 45 degrees becomes 11 x 11, and its corner pixel lies outside the
    // turned square. 0xDEAD stands for a failed turn and equals none of the expected values.
    auto corner = [](const Pic& src, COLORREF cr) {
        Pic out(src->Rotate(450, cr));
        return out ? pixel(*out, 0, 0) : 0xDEADu;
    };
    auto fillByte = [](const Pic& src, COLORREF cr) {
        Pic out(src->Rotate(450, cr));
        return out->GetBits()[0];
    };
    auto value = [](LONG, LONG) { return 1u; };
    // 8 bits, grey table: red is no entry, white the last one.
    Pic p8 = makePicture(8, 8, 8, value);
    EXPECT_EQ(corner(p8, RGB(255, 255, 255)), 255u);
    // A colour without an entry in the table falls to index 0, which differs from the picture's
    // own value 1.
    EXPECT_EQ(corner(p8, RGB(128, 0, 0)), 0u);
    // 4 bits, grey table in steps of 17: index 5 fills with 0x55.
    Pic p4 = makePicture(8, 8, 4, value);
    EXPECT_EQ(fillByte(p4, RGB(85, 85, 85)), 0x55);
    // 1 bit: set only for exact white.
    Pic p1 = makePicture(8, 8, 1, [](LONG, LONG) { return 0u; });
    EXPECT_EQ(corner(p1, RGB(255, 255, 255)), 1u);
    EXPECT_EQ(corner(p1, RGB(255, 255, 254)), 0u);
    // 16 bits: uncompressed is always 5-5-5, whatever the first pixels hold; masks may say 5-6-5.
    Pic p16 = makePicture(8, 8, 16, [](LONG, LONG) { return 0x1234u; });
    // Red 255 >> 3 = 31 goes to bit 10 and blue 8 >> 3 = 1 to bit 0.
    EXPECT_EQ(corner(p16, RGB(255, 0, 8)), (31u << 10) | 1u);
    Pic p565 = makePicture(
        8, 8, 16, [](LONG, LONG) { return 0x1234u; }, true);
    // Green has six bits here, so 4 >> 2 = 1 lands at bit 5, and red moves up to bit 11.
    EXPECT_EQ(corner(p565, RGB(255, 4, 8)), (31u << 11) | (1u << 5) | 1u);
    Pic r565(p565->Rotate(450, 0));
    EXPECT_EQ(std::memcmp(r565->GetData() + 40, p565->GetData() + 40, 12), 0); // masks kept
    // 24 and 32 bits: blue, green, red (and 0).
    Pic p24 = makePicture(8, 8, 24, value);
    // A COLORREF keeps red in its lowest byte while the rows keep blue there, so the order comes
    // out reversed.
    EXPECT_EQ(corner(p24, RGB(1, 2, 3)), 0x010203u);
    Pic p32 = makePicture(8, 8, 32, value);
    // The set top byte of the colour must not reach the fourth byte of the pixel.
    EXPECT_EQ(corner(p32, RGB(1, 2, 3) | 0xFF000000u), 0x00010203u);
}

TEST(DibRotate, PicturesThatCannotBeTurnedGiveNull)
{
    Pic topDown = makePicture(4, 2, 24, scrambled);
    topDown->GetHeader()->biHeight = -2;
    Pic rle = makePicture(4, 2, 8, scrambled);
    // Only the header changes while the rows stay as they were, so the refusal has to come from
    // the header.
    rle->GetHeader()->biCompression = BI_RLE8;
    for (CPictureInfo* p : {topDown.get(), rle.get()}) {
        EXPECT_EQ(p->Rotate(900, 0), nullptr);
        auto* old = new CPictureInfo; // an old mask is deleted, the slot cleared
        CPictureInfo* mask = old;
        EXPECT_EQ(p->RotateWithMask(900, &mask), nullptr);
        EXPECT_EQ(mask, nullptr);
    }
    // Unlike the top-down picture, the compressed one is refused even when there is nothing to
    // turn.
    EXPECT_EQ(rle->Rotate(0, 0), nullptr);
}
