// New pictures made by drawing (scaling, converting, cutting, mirroring, thumbnails, masks) and
// through the imaging toolkit.
#include "core/DibDraw.h"
#include "plugins/common/PictureInfo.h"

#include "platform/base/RowPool.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Pic = std::unique_ptr<CPictureInfo>;

// 24 or 8 bits (a grey table, colour(x, y) giving the grey in its red byte); y from the top.
Pic makePicture(LONG w, LONG h, int bpp, const std::function<COLORREF(LONG, LONG)>& colour, bool topDown = false)
{
    // 1024 bytes hold 256 entries of four bytes. Strides round up to four bytes, so 5 pixels of 24
    // bits take 16 bytes, not 15.
    const DWORD table = bpp == 8 ? 1024 : 0, stride = DibStride((DWORD)w, (DWORD)bpp);
    auto pic = std::make_unique<CPictureInfo>();
    BYTE* p = pic->Alloc(40 + table + stride * (DWORD)h);
    // Clears the row padding too, which the byte comparisons of whole pictures below take in.
    std::memset(p, 0, pic->GetSize());
    // A negative height marks the rows as stored from the top down.
    BITMAPINFOHEADER bi{40, w, topDown ? -h : h, 1, (WORD)bpp, BI_RGB, stride * (DWORD)h, 0, 0, 0, 0};
    std::memcpy(p, &bi, 40);
    for (DWORD i = 0; i < table / 4; ++i) p[40 + 4 * i] = p[41 + 4 * i] = p[42 + 4 * i] = (BYTE)i;
    for (LONG y = 0; y < h; ++y) {
        // Bottom-up pictures keep the top row last: with h = 3, y = 0 goes to memory row 2.
        BYTE* row = p + 40 + table + (size_t)(topDown ? y : h - 1 - y) * stride;
        for (LONG x = 0; x < w; ++x) {
            COLORREF c = colour(x, y);
            if (bpp == 8) {
                // The red byte becomes the index into the grey table, so RGB(60, 0, 0) shows as
                // RGB(60, 60, 60).
                row[x] = GetRValue(c);
            } else {
                row[3 * x] = GetBValue(c);
                row[3 * x + 1] = GetGValue(c);
                row[3 * x + 2] = GetRValue(c);
            }
        }
    }
    return pic;
}

// Counts y from the top for both row orders. GetPixel answers 0 for 8-bit pictures, so only 24-bit
// results can be checked through it.
COLORREF at(const CPictureInfo& pic, LONG x, LONG y) { return pic.GetPixel(POINT{x, y}); }

// Distinct colour per pixel.
COLORREF ramp(LONG x, LONG y) { return RGB(x * 20, y * 30, 100); }

// Requires the one layout the drawing operations deliver: a 40-byte header, no colour table, rows
// from the bottom up and an explicit image size. A failed ASSERT leaves only this helper, not the
// test that called it.
void expectPlain24(const CPictureInfo& pic, LONG w, LONG h)
{
    const BITMAPINFOHEADER* bi = pic.GetHeader();
    ASSERT_NE(bi, nullptr);
    EXPECT_EQ(bi->biSize, 40u);
    EXPECT_EQ(bi->biWidth, w);
    EXPECT_EQ(bi->biHeight, h);
    EXPECT_EQ(bi->biBitCount, 24);
    EXPECT_EQ(bi->biClrUsed, 0u);
    EXPECT_EQ(bi->biSizeImage, DibStride((DWORD)w, 24) * (DWORD)h);
    EXPECT_EQ(pic.GetSize(), 40 + bi->biSizeImage);
}

// Has the parameters of StretchDIBits and reports failure without drawing, which lets a test make
// the stretches fail at will.
int refuseAll(HDC, int, int, int, int, int, int, int, int, const void*, const BITMAPINFO*, UINT, DWORD)
{
    return (int)GDI_ERROR;
}

// The resampler and the stretch procedure are settings shared by the whole process, so the fixture
// puts them into a known state around each test.
class DibScale : public testing::Test
{
protected:
    void SetUp() override
    {
        SetResampleModule(nullptr);
        SetResampleProc(nullptr);
    }
    // Takes refuseAll out again even when a test ends early; otherwise later tests would fail to
    // draw.
    void TearDown() override { SetDibStretchProc(nullptr); }
};

} // namespace

TEST_F(DibScale, TrueColorKeepsEveryPixelOfEveryLayout)
{
    for (int bpp : {8, 24})
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << bpp << " " << topDown);
            // Equal channels let one formula serve both depths, as the 8-bit picture keeps only
            // the red byte. The largest value is 4 * 40 + 2 = 162, and no two pixels share one.
            auto grey = [](LONG x, LONG y) { return RGB(x * 40 + y, x * 40 + y, x * 40 + y); };
            Pic pic = makePicture(5, 3, bpp, grey, topDown);
            Pic tc(pic->ToTrueColor());
            ASSERT_TRUE(tc);
            expectPlain24(*tc, 5, 3);
            for (LONG y = 0; y < 3; ++y)
                for (LONG x = 0; x < 5; ++x) EXPECT_EQ(at(*tc, x, y), grey(x, y));
        }
}

// At the picture's own size the copy keeps the 8-bit depth and its table; at another size the
// result is 24 bits.
TEST_F(DibScale, ScaleGivesACloneAtItsOwnSizeElseTrueColor)
{
    Pic eight = makePicture(4, 4, 8, [](LONG x, LONG) { return RGB(x * 60, 0, 0); });
    Pic same(eight->Scale(SIZE{4, 4}, FALSE));
    ASSERT_TRUE(same);
    ASSERT_EQ(same->GetSize(), eight->GetSize());
    EXPECT_EQ(std::memcmp(same->GetData(), eight->GetData(), eight->GetSize()), 0);
    Pic bigger(eight->Scale(SIZE{8, 2}, FALSE));
    ASSERT_TRUE(bigger);
    expectPlain24(*bigger, 8, 2);
    // Column 7 of 8 falls on source column 7 * 4 / 8 = 3, whose grey is 3 * 60 = 180.
    EXPECT_EQ(at(*bigger, 7, 1), RGB(180, 180, 180));
    EXPECT_EQ(CPictureInfo().Scale(SIZE{4, 4}, FALSE), nullptr);
}

TEST_F(DibScale, StretchToTiledOrNot)
{
    Pic pic = makePicture(3, 2, 24, ramp);
    for (BOOL tiled : {FALSE, TRUE}) {
        Pic s(pic->StretchTo(6, 4, tiled));
        ASSERT_TRUE(s);
        expectPlain24(*s, 6, 4);
        EXPECT_EQ(at(*s, 0, 0), ramp(0, 0));
        // Both sides double, so (5, 3) falls on source pixel (2, 1).
        EXPECT_EQ(at(*s, 5, 3), ramp(2, 1));
    }
    // Uneven ratios pick the same pixels with and without the system's stretching, from rows with
    // and without padding.
    for (bool topDown : {false, true})
        for (SIZE size : {SIZE{3, 4}, SIZE{11, 3}, SIZE{7, 9}, SIZE{17, 6}})
            for (LONG width : {7, 8}) {
                // Seven pixels take 21 bytes and 3 of padding; eight fill 24 bytes exactly.
                Pic src = makePicture(width, 5, 24, ramp, topDown);
                Pic direct(src->StretchTo(size.cx, size.cy, FALSE)), drawn(src->StretchTo(size.cx, size.cy, TRUE));
                ASSERT_TRUE(direct && drawn);
                ASSERT_EQ(direct->GetSize(), drawn->GetSize());
                // Compares headers and row padding as well as pixels, so both ways have to fill
                // the padding alike.
                EXPECT_EQ(std::memcmp(direct->GetData(), drawn->GetData(), drawn->GetSize()), 0)
                    << width << " -> " << size.cx << "x" << size.cy;
            }
}

// A tiled stretch drawn the long way: DrawDibTiled onto a 24-bit section, COLORONCOLOR.
std::vector<BYTE> drawnTiled(const CPictureInfo& pic, LONG w, LONG h)
{
    // The positive height makes the section bottom-up like the pictures of StretchTo, so the rows
    // can be compared without reordering.
    BITMAPINFOHEADER bi{40, w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(dc, (const BITMAPINFO*)&bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bm);
    // This mode drops or repeats pixels without mixing them. It has to be set before the drawing,
    // since it is the device context that carries it.
    SetStretchBltMode(dc, COLORONCOLOR);
    EXPECT_NE(DrawDibTiled(&dc, 0, 0, w, h, pic.GetHeader(), SRCCOPY, FALSE), 0);
    // The rows belong to the section and go away with the bitmap, so they are copied out before it
    // is deleted.
    std::vector<BYTE> out((const BYTE*)bits, (const BYTE*)bits + DibStride((DWORD)w, 24) * (size_t)h);
    // A bitmap cannot be deleted properly while it is selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bm);
    return out;
}

// RGB keeps the low byte of each channel, so large and negative values wrap: (0, 1) gives red 13,
// green 1 and blue 251. Neighbours differ, so a source pixel that is off by one shows.
COLORREF noise(LONG x, LONG y) { return RGB(x * 7 + y * 13, x ^ y, x * 3 - y * 5); }

TEST_F(DibScale, TiledStretchIsTheTiledDrawingPixelForPixel)
{
    // Several tiles each way, tiles whose rounding differs from the whole picture's, odd sizes,
    // enlargements, rows with and without padding, both row orders.
    struct Case
    {
        // Source width and height, then the size to stretch to.
        LONG sw, sh, w, h;
        bool topDown;
    };
    for (const Case& c :
         {Case{1000, 751, 1207, 1333, false}, Case{37, 29, 1801, 1250, false}, Case{4001, 3, 601, 2, true},
          Case{1203, 1201, 1201, 1203, true}, Case{640, 480, 1300, 605, false}, Case{5, 4, 1199, 599, true}}) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h);
        Pic src = makePicture(c.sw, c.sh, 24, noise, c.topDown);
        Pic s(src->StretchTo(c.w, c.h, TRUE));
        ASSERT_TRUE(s);
        expectPlain24(*s, c.w, c.h);
        const std::vector<BYTE> want = drawnTiled(*src, c.w, c.h);
        ASSERT_EQ(want.size(), s->GetHeader()->biSizeImage);
        // Only the rows are compared, since the drawn copy has no header; the check before it
        // keeps the lengths equal.
        EXPECT_EQ(std::memcmp(s->GetBits(), want.data(), want.size()), 0);
    }
}

TEST_F(DibScale, NearestStretchesGiveOneThreadsBytesOnSeveralThreads)
{
    // Around the size where the rows are split, and odd widths.
    CRowPool& pool = CRowPool::Shared();
    // The pool is shared by the process, so its limit is remembered here and put back at the end.
    const int previous = pool.GetThreadLimit();
    Pic src = makePicture(1501, 999, 24, noise);
    // The first two sizes differ by a single row: 261632 and 262144 pixels.
    for (SIZE size : {SIZE{512, 511}, SIZE{512, 512}, SIZE{513, 513}, SIZE{1207, 221}, SIZE{3001, 2003}})
        for (BOOL tiled : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy << " tiled " << tiled);
            // The run on one thread is the reference. The limit has to be set before each stretch,
            // as the one below raises it again.
            pool.SetThreadLimit(1);
            Pic one(src->StretchTo(size.cx, size.cy, tiled));
            pool.SetThreadLimit(4);
            Pic several(src->StretchTo(size.cx, size.cy, tiled));
            ASSERT_TRUE(one && several);
            ASSERT_EQ(one->GetSize(), several->GetSize());
            EXPECT_EQ(std::memcmp(one->GetData(), several->GetData(), one->GetSize()), 0);
        }
    pool.SetThreadLimit(previous);
}

TEST_F(DibScale, CropCopiesRowsAndRefusesWhatItCannotHold)
{
    Pic pic = makePicture(6, 5, 24, ramp);
    Pic whole(pic->Crop(RECT{0, 0, 6, 5}));
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->GetSize(), pic->GetSize());
    EXPECT_EQ(std::memcmp(whole->GetData(), pic->GetData(), pic->GetSize()), 0);
    // Right and bottom are exclusive, so this is 3 x 3 and its last pixel is source (3, 4).
    Pic part(pic->Crop(RECT{1, 2, 4, 5}));
    ASSERT_TRUE(part);
    expectPlain24(*part, 3, 3);
    EXPECT_EQ(at(*part, 0, 0), ramp(1, 2));
    EXPECT_EQ(at(*part, 2, 2), ramp(3, 4));
    // Other depths and orientations are converted first.
    for (bool topDown : {false, true}) {
        Pic eight = makePicture(
            6, 5, 8, [](LONG x, LONG y) { return RGB(x * 10 + y, 0, 0); }, topDown);
        Pic c(eight->Crop(RECT{2, 1, 5, 3}));
        ASSERT_TRUE(c);
        expectPlain24(*c, 3, 2);
        // Source pixel (2, 1) holds 2 * 10 + 1 = 21; the far corner is (4, 2) with 42.
        EXPECT_EQ(at(*c, 0, 0), RGB(21, 21, 21));
        EXPECT_EQ(at(*c, 2, 1), RGB(42, 42, 42));
    }
    // In order: starts left of the picture, ends beyond its width, ends beyond its height, has no
    // width, and has left and right swapped. Crop refuses them and does not clip.
    for (RECT bad : {RECT{-1, 0, 3, 3}, RECT{0, 0, 7, 5}, RECT{0, 3, 6, 6}, RECT{2, 2, 2, 4}, RECT{3, 1, 1, 4}})
        EXPECT_EQ(pic->Crop(bad), nullptr) << bad.left << "," << bad.top << "," << bad.right << "," << bad.bottom;
}

// Mode 1 swaps left and right; mode 2 swaps top and bottom as well, which amounts to a half turn.
TEST_F(DibScale, MirrorModes)
{
    Pic pic = makePicture(4, 3, 24, ramp);
    Pic lr(pic->Mirror(1));
    Pic both(pic->Mirror(2));
    ASSERT_TRUE(lr && both);
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 4; ++x) {
            EXPECT_EQ(at(*lr, 3 - x, y), ramp(x, y));
            EXPECT_EQ(at(*both, 3 - x, 2 - y), ramp(x, y));
        }
}

TEST_F(DibScale, ThumbnailFitsTheSourceInTheMiddle)
{
    const COLORREF bg = RGB(0, 0, 255), fg = RGB(255, 128, 0);
    struct Case
    {
        LONG sw, sh;
        // 200 x 100 shrinks by half to 100 x 50, which leaves (100 - 50) / 2 = 25 rows above and
        // below. Right and bottom are exclusive.
        RECT inside; // where the source lands in a 100 x 100 thumbnail
    } cases[] = {{200, 100, {0, 25, 100, 75}}, {100, 200, {25, 0, 75, 100}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sw);
        Pic src = makePicture(k.sw, k.sh, 24, [&](LONG, LONG) { return fg; });
        CPictureInfo thumb;
        ASSERT_TRUE(thumb.CreateThumbnail(SIZE{100, 100}, bg, src.get()));
        expectPlain24(thumb, 100, 100);
        const RECT& r = k.inside;
        EXPECT_EQ(at(thumb, r.left, r.top), fg);
        EXPECT_EQ(at(thumb, r.right - 1, r.bottom - 1), fg);
        // A side without a margin has no background pixel next to it to look at.
        if (r.top) {
            EXPECT_EQ(at(thumb, 50, r.top - 1), bg);
        }
        if (r.left) {
            EXPECT_EQ(at(thumb, r.left - 1, 50), bg);
        }
        // The remainder turns the side that reaches 100 into 0, so this is the first background
        // pixel past the source: (0, 75) for the wide picture, (75, 0) for the tall one.
        EXPECT_EQ(at(thumb, r.right % 100, r.bottom % 100), bg);
    }
    CPictureInfo plain;
    // Without a source the thumbnail still succeeds and is background throughout.
    ASSERT_TRUE(plain.CreateThumbnail(SIZE{8, 8}, bg, nullptr));
    EXPECT_EQ(at(plain, 4, 4), bg);
}

TEST_F(DibScale, EllipseMaskHasOutsideCornersAndInsideCentre)
{
    CPictureInfo mask;
    // The first colour fills the outside, the second the ellipse.
    ASSERT_TRUE(mask.CreateEllipseMask(10, 10, RGB(0, 0, 0), RGB(255, 255, 255)));
    expectPlain24(mask, 10, 10);
    for (POINT p : {POINT{0, 0}, POINT{9, 0}, POINT{0, 9}, POINT{9, 9}}) EXPECT_EQ(mask.GetPixel(p), RGB(0, 0, 0));
    EXPECT_EQ(mask.GetPixel(POINT{5, 5}), RGB(255, 255, 255));
    // The ellipse has to reach the edge of the picture: column 0 is already inside at half height.
    EXPECT_EQ(mask.GetPixel(POINT{0, 5}), RGB(255, 255, 255));
}

TEST_F(DibScale, FailedStretchesGiveNoPicture)
{
    // Eight bits matter here: Crop copies the rows of a 24-bit picture, but has to convert this
    // one first and so meets the failing stretch.
    Pic eight = makePicture(4, 4, 8, [](LONG, LONG) { return RGB(9, 9, 9); });
    SetDibStretchProc(&refuseAll);
    EXPECT_EQ(eight->ToTrueColor(), nullptr);
    EXPECT_EQ(eight->StretchTo(8, 8, FALSE), nullptr);
    EXPECT_EQ(eight->StretchTo(8, 8, TRUE), nullptr);
    // A new size is needed, as the picture's own size would only be cloned.
    EXPECT_EQ(eight->Scale(SIZE{8, 8}, FALSE), nullptr);
    EXPECT_EQ(eight->Mirror(1), nullptr);
    EXPECT_EQ(eight->Crop(RECT{0, 0, 2, 2}), nullptr);
    CPictureInfo thumb;
    EXPECT_FALSE(thumb.CreateThumbnail(SIZE{8, 8}, 0, eight.get()));
    // A failed thumbnail must not leave a half-made picture in the object.
    EXPECT_FALSE(thumb.IsValid());
}

TEST(DibToolkitOps, ResizeMirrorsForNegativeWidths)
{
    Pic pic = makePicture(4, 2, 24, ramp);
    // The sign asks for mirroring and the absolute value gives the size, so the left column shows
    // source column 3.
    Pic r(pic->ResizeLead(SIZE{-8, 4}, 0, 0));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetWidth(), 8);
    // The toolkit's pictures may store their rows in either order, so only the size of the height
    // is checked; at() counts from the top for both.
    EXPECT_EQ(std::abs(r->GetHeight()), 4);
    EXPECT_EQ(at(*r, 0, 0), ramp(3, 0));
    EXPECT_EQ(at(*r, 7, 3), ramp(0, 1));
    Pic f(pic->ResizeLead(SIZE{4, -2}, 0, 0));
    ASSERT_TRUE(f);
    EXPECT_EQ(at(*f, 0, 0), ramp(0, 1));
    EXPECT_EQ(pic->ResizeLead(SIZE{0, 4}, 0, 0), nullptr);
    EXPECT_EQ(CPictureInfo().ResizeLead(SIZE{4, 4}, 0, 0), nullptr);
}

TEST(DibToolkitOps, TrimCountsRowsFromTheTop)
{
    Pic pic = makePicture(30, 100, 24, [](LONG x, LONG y) { return RGB(x, y, 7); });
    // Each pixel carries its own coordinates, so a wrong offset can be read off the colour.
    Pic t(pic->TrimLead(RECT{10, 0, 20, 5}, 0));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetWidth(), 10);
    EXPECT_EQ(std::abs(t->GetHeight()), 5);
    // Counting rows from the bottom would give a green value near 95 here instead of 0.
    EXPECT_EQ(at(*t, 0, 0), RGB(10, 0, 7));
    EXPECT_EQ(at(*t, 9, 4), RGB(19, 4, 7));
    // The size is the picture's own, so only the cut shows: the last five rows, with row 4 of the
    // result being source row 99.
    Pic rt(pic->ResizeTrimLead(SIZE{30, 100}, RECT{0, 95, 3, 100}, 0, 0));
    ASSERT_TRUE(rt);
    EXPECT_EQ(at(*rt, 2, 4), RGB(2, 99, 7));
}

TEST(DibToolkitOps, RotateTurnsCounterclockwise)
{
    // Red top-left pixel of a 4 x 2 picture turned by 90 degrees lands bottom-left.
    Pic pic = makePicture(4, 2, 24, [](LONG x, LONG y) { return x == 0 && y == 0 ? RGB(255, 0, 0) : RGB(0, 0, 0); });
    Pic r(pic->RotateLead(900, RGB(255, 255, 255), 0, 1));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetWidth(), 2);
    EXPECT_EQ(std::abs(r->GetHeight()), 4);
    // A clockwise turn would put the red pixel at (1, 0) instead.
    EXPECT_EQ(at(*r, 0, 3), RGB(255, 0, 0));
    EXPECT_EQ(at(*r, 0, 0), RGB(0, 0, 0));
}

TEST(DibToolkitOps, FilledAndCombined)
{
    // An empty holder is enough to call on, since the filled picture is built from the arguments
    // alone.
    CPictureInfo any;
    Pic filled(any.CreateFilledLead(SIZE{5, 3}, RGB(1, 2, 3), 24));
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->GetWidth(), 5);
    EXPECT_EQ(at(*filled, 4, 2), RGB(1, 2, 3));
    Pic small = makePicture(2, 2, 24, [](LONG, LONG) { return RGB(200, 100, 50); });
    Pic combined(filled->CombineLead(small.get(), 0));
    ASSERT_TRUE(combined);
    // The result keeps the size of the picture the method is called on, not that of the smaller
    // one.
    EXPECT_EQ(combined->GetWidth(), 5);
    // With three rows the lowest is y = 2, so the small picture covers rows 1 and 2 and leaves the
    // top row as it was.
    EXPECT_EQ(at(*combined, 0, 2), RGB(200, 100, 50)); // (0, 0) is the lowest-left corner
    EXPECT_EQ(at(*combined, 0, 0), RGB(1, 2, 3));
    // Combining with nothing is a clone, also of an empty holder.
    Pic clone(filled->CombineLead(nullptr, 0));
    ASSERT_TRUE(clone);
    EXPECT_EQ(std::memcmp(clone->GetData(), filled->GetData(), filled->GetSize()), 0);
    Pic emptyClone(any.CombineLead(nullptr, 0));
    ASSERT_TRUE(emptyClone);
    // Cloning an empty holder gives an object and not null, so callers have to ask IsValid as
    // well.
    EXPECT_FALSE(emptyClone->IsValid());
}
