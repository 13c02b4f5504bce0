#include "core/DibDraw.h"
#include "core/DibDrawInternal.h"
#include "plugins/common/PictureInfo.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/Module.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiSurface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Pic = std::unique_ptr<CPictureInfo>;
using ColourAt = std::function<COLORREF(LONG x, LONG y)>; // picture coordinates, top row 0

// A picture of any depth whose pixel (x, y), y counted from the top, is colour(x, y). 8 bits get
// a table of the colours used (at most 256); 16 bits are 5-5-5.
Pic makePicture(LONG w, LONG h, int bpp, const ColourAt& colour, bool topDown = false)
{
    std::vector<COLORREF> table;
    auto index = [&](COLORREF c) {
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i] == c) return (BYTE)i;
        table.push_back(c);
        return (BYTE)(table.size() - 1);
    };
    const DWORD stride = DibStride((DWORD)w, (DWORD)bpp);
    std::vector<BYTE> bits(stride * (size_t)h);
    for (LONG y = 0; y < h; ++y) {
        BYTE* row = bits.data() + (size_t)(topDown ? y : h - 1 - y) * stride;
        for (LONG x = 0; x < w; ++x) {
            COLORREF c = colour(x, y);
            BYTE r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            switch (bpp) {
            case 8: row[x] = index(c); break;
            case 16: {
                WORD v = (WORD)(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
                std::memcpy(row + 2 * x, &v, 2);
                break;
            }
            default:
                row[x * bpp / 8] = b;
                row[x * bpp / 8 + 1] = g;
                row[x * bpp / 8 + 2] = r;
            }
        }
    }
    const DWORD colours = bpp == 8 ? 256 : 0;
    auto pic = std::make_unique<CPictureInfo>();
    BYTE* p = pic->Alloc(40 + colours * 4 + (DWORD)bits.size());
    std::memset(p, 0, 40 + colours * 4);
    BITMAPINFOHEADER bi{40, w, topDown ? -h : h, 1, (WORD)bpp, BI_RGB, (DWORD)bits.size(), 0, 0, 0, 0};
    std::memcpy(p, &bi, 40);
    for (size_t i = 0; i < table.size(); ++i) {
        RGBQUAD q{GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
        std::memcpy(p + 40 + 4 * i, &q, 4);
    }
    std::memcpy(p + 40 + colours * 4, bits.data(), bits.size());
    return pic;
}

Pic solid(LONG w, LONG h, COLORREF c)
{
    return makePicture(w, h, 24, [c](LONG, LONG) { return c; });
}

// Four quadrants: red, green / blue, yellow.
COLORREF quadrant(LONG x, LONG y, LONG w, LONG h)
{
    bool right = x >= w / 2, low = y >= h / 2;
    return low ? (right ? RGB(255, 255, 0) : RGB(0, 0, 255)) : (right ? RGB(0, 255, 0) : RGB(255, 0, 0));
}

// A memory DC with a 32-bit section, filled with a background colour.
struct Canvas
{
    CDC dc;
    HBITMAP bm = nullptr;
    HGDIOBJ old = nullptr;
    Canvas(int w, int h, COLORREF bg = RGB(10, 20, 30))
    {
        BITMAPINFOHEADER bi{40, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits;
        dc.CreateCompatibleDC(nullptr);
        bm = CreateDIBSection(dc, (BITMAPINFO*)&bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bm);
        RECT rc{0, 0, w, h};
        HBRUSH br = CreateSolidBrush(bg);
        FillRect(dc, &rc, br);
        DeleteObject(br);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
    }
    COLORREF at(int x, int y) { return ::GetPixel(dc, x, y); }
};

// Records every transfer of the drawing code and refuses those the test names.
struct Transfer
{
    RECT dest;
    RECT src; // x, y as passed, cx, cy
};
std::vector<Transfer> g_transfers;
std::function<bool(size_t)> g_refuse;

int recordingStretch(HDC hdc, int x, int y, int cx, int cy, int xs, int ys, int cxs, int cys, const void* bits,
                     const BITMAPINFO* bmi, UINT usage, DWORD rop)
{
    size_t n = g_transfers.size();
    g_transfers.push_back({{x, y, cx, cy}, {xs, ys, cxs, cys}});
    if (g_refuse && g_refuse(n)) return (int)GDI_ERROR;
    return StretchDIBits(hdc, x, y, cx, cy, xs, ys, cxs, cys, bits, bmi, usage, rop);
}

class DibDraw : public testing::Test
{
protected:
    void SetUp() override
    {
        g_transfers.clear();
        g_refuse = nullptr;
        SetDibStretchProc(&recordingStretch);
        SetResampleModule(nullptr);
        SetResampleProc(nullptr);
    }
    void TearDown() override
    {
        SetDibStretchProc(nullptr);
        SetResampleModule(nullptr);
        SetResampleProc(nullptr);
        if (module) FreeLibrary(module);
    }
    void loadResampler()
    {
        module = LoadLibrary(ORVIK_QUORVANE_PATH);
        ASSERT_NE(module, nullptr);
        SetResampleModule(module);
    }
    HMODULE module = nullptr;
};

} // namespace

TEST_F(DibDraw, TransparentPairLeavesTheBackgroundWhereTheMaskIsBlack)
{
    // A 10 x 10 picture: a red square in its middle, transparent around it.
    auto inside = [](LONG x, LONG y) { return x >= 3 && x < 7 && y >= 3 && y < 7; };
    Pic image =
        makePicture(10, 10, 24, [&](LONG x, LONG y) { return inside(x, y) ? RGB(200, 0, 0) : RGB(255, 255, 255); });
    Pic mask =
        makePicture(10, 10, 24, [&](LONG x, LONG y) { return inside(x, y) ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    Canvas c(40, 40, RGB(0, 90, 180));
    RECT rc{0, 0, 40, 40};
    ASSERT_TRUE(mask->Draw(&c.dc, rc, SRCPAINT, FALSE));
    ASSERT_TRUE(image->Draw(&c.dc, rc, SRCAND, FALSE));
    EXPECT_EQ(c.at(2, 2), RGB(0, 90, 180));
    EXPECT_EQ(c.at(39, 39), RGB(0, 90, 180));
    EXPECT_EQ(c.at(12, 12), RGB(200, 0, 0));
    EXPECT_EQ(c.at(27, 27), RGB(200, 0, 0));
    EXPECT_EQ(c.at(29, 12), RGB(0, 90, 180));
}

TEST_F(DibDraw, TilesShrinkOnlyWhileTheFirstTileIsRefused)
{
    Pic pic = makePicture(100, 50, 24, [](LONG x, LONG y) { return quadrant(x, y, 100, 50); });
    struct Case
    {
        const char* what;
        int w, h;
        std::function<bool(size_t)> refuse;
        size_t transfers;
        int result;      // scan lines of all tiles
        RECT firstDrawn; // x, y, cx, cy of the first tile that was not refused
    } cases[] = {
        {"1000 x 500: 2 x 1 tiles of 500", 1000, 500, nullptr, 2, 100, {0, 0, 500, 500}},
        {"first refused: 4 x 2 tiles of 250", 1000, 500, [](size_t n) { return n == 0; }, 9, 200, {0, 0, 250, 250}},
        {"narrow: one tile", 300, 200, nullptr, 1, 50, {0, 0, 300, 200}},
        {"every first tile refused", 1000, 500, [](size_t) { return true; }, 5, 0, {}},
        {"a later tile refused: drawn, but failed", 1000, 500, [](size_t n) { return n == 1; }, 2, 0, {0, 0, 500, 500}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        g_transfers.clear();
        g_refuse = k.refuse;
        Canvas c(k.w, k.h);
        EXPECT_EQ(DrawDibTiled(&c.dc, 0, 0, k.w, k.h, pic->GetHeader(), SRCCOPY, FALSE), k.result);
        ASSERT_EQ(g_transfers.size(), k.transfers);
        if (k.result || k.firstDrawn.right) {
            size_t first = k.refuse && k.refuse(0) ? 1 : 0;
            const RECT& d = g_transfers[first].dest;
            EXPECT_EQ(d.left, k.firstDrawn.left);
            EXPECT_EQ(d.top, k.firstDrawn.top);
            EXPECT_EQ(d.right, k.firstDrawn.right);
            EXPECT_EQ(d.bottom, k.firstDrawn.bottom);
        }
    }
    // Tiled drawing shows the quadrants where they belong.
    g_refuse = [](size_t n) { return n == 0; };
    Canvas c(1000, 500);
    DrawDibTiled(&c.dc, 0, 0, 1000, 500, pic->GetHeader(), SRCCOPY, FALSE);
    EXPECT_EQ(c.at(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(c.at(990, 10), RGB(0, 255, 0));
    EXPECT_EQ(c.at(10, 490), RGB(0, 0, 255));
    EXPECT_EQ(c.at(620, 260), RGB(255, 255, 0));
}

TEST_F(DibDraw, EveryDepthAndOrientationDrawsTheSamePixels)
{
    auto colour = [](LONG x, LONG y) { return quadrant(x, y, 6, 4); };
    for (int bpp : {8, 16, 24, 32})
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << bpp << (topDown ? " top-down" : " bottom-up"));
            Pic pic = makePicture(6, 4, bpp, colour, topDown);
            Canvas c(12, 8);
            ASSERT_TRUE(pic->Draw(&c.dc, RECT{0, 0, 12, 8}, SRCCOPY, FALSE));
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 12; ++x) ASSERT_EQ(c.at(x, y), colour(x / 2, y / 2)) << x << "," << y;
            // A section names picture rows from the top whatever the orientation.
            Canvas s(3, 2);
            ASSERT_TRUE(pic->DrawSection(&s.dc, RECT{0, 0, 3, 2}, RECT{3, 2, 6, 4}, SRCCOPY));
            EXPECT_EQ(s.at(0, 0), RGB(255, 255, 0));
            EXPECT_EQ(s.at(2, 1), RGB(255, 255, 0));
        }
}

TEST_F(DibDraw, DrawPartShowsOnlyThePartOfThePlacedPicture)
{
    Pic pic = makePicture(16, 16, 24, [](LONG x, LONG y) { return quadrant(x, y, 16, 16); });
    for (BOOL resizeFirst : {FALSE, TRUE}) {
        SCOPED_TRACE(resizeFirst);
        Canvas c(32, 32);
        ASSERT_TRUE(pic->DrawPart(&c.dc, RECT{0, 0, 32, 32}, RECT{16, 0, 32, 16}, SRCCOPY, resizeFirst));
        EXPECT_EQ(c.at(24, 8), RGB(0, 255, 0));
        EXPECT_EQ(c.at(15, 8), RGB(10, 20, 30));
        EXPECT_EQ(c.at(24, 16), RGB(10, 20, 30));
        if (!resizeFirst) {
            EXPECT_EQ(c.at(16, 0), RGB(0, 255, 0));
            EXPECT_EQ(c.at(31, 15), RGB(0, 255, 0));
        }
    }
    g_transfers.clear();
    CPictureInfo empty;
    Canvas c(4, 4);
    EXPECT_FALSE(empty.DrawPart(&c.dc, RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, SRCCOPY, FALSE));
    EXPECT_FALSE(empty.Draw(&c.dc, RECT{0, 0, 4, 4}, SRCCOPY, FALSE));
    EXPECT_FALSE(pic->DrawSection(&c.dc, RECT{0, 0, 0, 4}, RECT{0, 0, 4, 4}, SRCCOPY));
    EXPECT_TRUE(g_transfers.empty());
}

TEST_F(DibDraw, StretchModeIsRestoredOnEveryPath)
{
    Pic pic = solid(8, 8, RGB(1, 2, 3));
    Canvas c(8, 8);
    SetStretchBltMode(c.dc, BLACKONWHITE);
    pic->Draw(&c.dc, RECT{0, 0, 4, 4}, SRCCOPY, FALSE);
    pic->Draw(&c.dc, RECT{0, 0, 4, 4}, SRCCOPY, TRUE); // no resampler
    DrawDibResampled(pic.get(), &c.dc, RECT{0, 0, 4, 4}, SRCCOPY);
    pic->DrawPart(&c.dc, RECT{0, 0, 8, 8}, RECT{0, 0, 4, 4}, SRCCOPY, TRUE);
    DrawDibForOutput(pic.get(), &c.dc, RECT{0, 0, 8, 8}, RECT{0, 0, 8, 8}, 2, FALSE);
    g_refuse = [](size_t) { return true; };
    pic->Draw(&c.dc, RECT{0, 0, 4, 4}, SRCCOPY, FALSE);
    EXPECT_EQ(GetStretchBltMode(c.dc), BLACKONWHITE);
}

TEST_F(DibDraw, ResamplerAbsent)
{
    EXPECT_EQ(GetResampleProc(), nullptr);
    // A checkerboard of single pixels halved: nearest pixels stay black or white.
    Pic board = makePicture(8, 8, 24, [](LONG x, LONG y) { return (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    Canvas c(4, 4);
    EXPECT_TRUE(board->Draw(&c.dc, RECT{0, 0, 4, 4}, SRCCOPY, TRUE));
    COLORREF v = c.at(1, 1);
    EXPECT_TRUE(v == RGB(0, 0, 0) || v == RGB(255, 255, 255));
    Canvas d(4, 4);
    EXPECT_TRUE(DrawDibResampled(board.get(), &d.dc, RECT{0, 0, 4, 4}, SRCCOPY));
    EXPECT_EQ(d.at(1, 1), v);
    // Scaling that asks for it gives nothing.
    EXPECT_EQ(board->Scale(SIZE{4, 4}, TRUE), nullptr);
    // A module without the export is the same as none.
    SetResampleModule(GetModuleHandle(nullptr));
    EXPECT_EQ(GetResampleProc(), nullptr);
}

TEST_F(DibDraw, ResamplerPresentIsFoundByItsExportAndAverages)
{
    loadResampler();
    ASSERT_NE(GetResampleProc(), nullptr);
    Pic board = makePicture(8, 8, 24, [](LONG x, LONG y) { return (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    Canvas c(4, 4);
    EXPECT_TRUE(board->Draw(&c.dc, RECT{0, 0, 4, 4}, SRCCOPY, TRUE));
    EXPECT_NEAR(GetRValue(c.at(1, 1)), 128, 2);
    // 8-bit pictures are taken to 24 bits first.
    Pic grey =
        makePicture(8, 8, 8, [](LONG x, LONG y) { return (x + y) % 2 ? RGB(200, 200, 200) : RGB(100, 100, 100); });
    Canvas g(4, 4);
    EXPECT_TRUE(DrawDibResampled(grey.get(), &g.dc, RECT{0, 0, 4, 4}, SRCCOPY));
    EXPECT_NEAR(GetGValue(g.at(2, 2)), 150, 2);
    // Scaling asked to resample uses it; plain scaling and thumbnails stretch by the system's
    // nearest pixels, loaded or not.
    Pic scaled(board->Scale(SIZE{4, 4}, TRUE));
    ASSERT_TRUE(scaled);
    EXPECT_NEAR(GetRValue(scaled->GetPixel(POINT{1, 1})), 128, 2);
    Pic plain(board->Scale(SIZE{4, 4}, FALSE));
    ASSERT_TRUE(plain);
    const BYTE p = GetRValue(plain->GetPixel(POINT{1, 1}));
    EXPECT_TRUE(p == 0 || p == 255) << int(p);
    CPictureInfo thumb;
    ASSERT_TRUE(thumb.CreateThumbnail(SIZE{4, 4}, RGB(0, 0, 255), board.get()));
    const BYTE t = GetRValue(thumb.GetPixel(POINT{2, 2}));
    EXPECT_TRUE(t == 0 || t == 255) << int(t);
}

// Scaling through the loaded library has it write the new picture's block: the bytes and the byte
// size of the block Resample returns, padded rows and a top-down source too; a Resample put in
// place of the library's own is called as it is.
TEST_F(DibDraw, ScaleWithResampleGivesTheResamplersBlock)
{
    loadResampler();
    for (bool topDown : {false, true}) {
        Pic pic = makePicture(
            37, 29, 24, [](LONG x, LONG y) { return RGB(x * 7, y * 9, x * y); }, topDown);
        BITMAPINFOHEADER* out = ResampleDib(pic->GetHeader(), 13, 11);
        ASSERT_NE(out, nullptr);
        Pic scaled(pic->Scale(SIZE{13, 11}, TRUE));
        ASSERT_TRUE(scaled);
        const SIZE_T bytes = GlobalSize(GlobalHandle(out));
        ASSERT_EQ(scaled->GetSize(), bytes);
        EXPECT_EQ(std::memcmp(scaled->GetData(), out, bytes), 0) << topDown;
        FreeResampled(out);
    }
    static int calls;
    calls = 0;
    SetResampleProc([](BITMAPINFOHEADER*, UINT, UINT, bool) -> BITMAPINFOHEADER* {
        ++calls;
        return nullptr;
    });
    Pic pic = solid(8, 8, RGB(1, 2, 3));
    EXPECT_EQ(pic->Scale(SIZE{4, 4}, TRUE), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(DibDraw, ResamplerFailingDrawsNothing)
{
    SetResampleProc([](BITMAPINFOHEADER*, UINT, UINT, bool) -> BITMAPINFOHEADER* { return nullptr; });
    Pic pic = solid(8, 8, RGB(1, 2, 3));
    Canvas c(4, 4);
    EXPECT_FALSE(pic->Draw(&c.dc, RECT{0, 0, 4, 4}, SRCCOPY, TRUE));
    EXPECT_FALSE(DrawDibResampled(pic.get(), &c.dc, RECT{0, 0, 4, 4}, SRCCOPY));
    EXPECT_EQ(c.at(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(pic->Scale(SIZE{4, 4}, TRUE), nullptr);
    // Without asking for it, scaling falls back to stretching.
    Pic scaled(pic->Scale(SIZE{4, 4}, FALSE));
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->GetPixel(POINT{0, 0}), RGB(1, 2, 3));
}

TEST_F(DibDraw, OutputReducesOnlyWhatIsFarBeyondThreeHundredDpi)
{
    // 254 picture pixels at 300/254 make 300 wanted pixels.
    Pic pic = makePicture(254, 254, 24, [](LONG x, LONG y) { return quadrant(x, y, 254, 254); });
    struct Case
    {
        const char* what;
        int drawSize;
        LONG sourceWidth; // of the transfer
    } cases[] = {
        {"two thirds: reduced", 450, 300},
        {"four fifths: drawn as it is", 375, 254},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        g_transfers.clear();
        Canvas c(k.drawSize, k.drawSize);
        RECT rc{0, 0, k.drawSize, k.drawSize};
        ASSERT_TRUE(DrawDibForOutput(pic.get(), &c.dc, rc, rc, 2, FALSE));
        ASSERT_EQ(g_transfers.size(), 1u);
        EXPECT_EQ(g_transfers[0].src.right, k.sourceWidth);
        EXPECT_EQ(g_transfers[0].dest.right, k.drawSize);
        EXPECT_EQ(c.at(k.drawSize - 5, 5), RGB(0, 255, 0));
    }
    // A draw rectangle inside the placement draws the crop.
    Canvas c(400, 400);
    ASSERT_TRUE(DrawDibForOutput(pic.get(), &c.dc, RECT{0, 0, 400, 400}, RECT{200, 200, 400, 400}, 2, FALSE));
    EXPECT_EQ(c.at(300, 300), RGB(255, 255, 0));
    EXPECT_EQ(c.at(100, 100), RGB(10, 20, 30));
    // 8-bit pictures are cropped after conversion; a draw rectangle beyond the picture is refused.
    Pic eight = makePicture(254, 254, 8, [](LONG x, LONG y) { return quadrant(x, y, 254, 254); });
    Canvas e(400, 400);
    ASSERT_TRUE(DrawDibForOutput(eight.get(), &e.dc, RECT{0, 0, 400, 400}, RECT{200, 0, 400, 200}, 2, FALSE));
    EXPECT_EQ(e.at(300, 100), RGB(0, 255, 0));
    EXPECT_FALSE(DrawDibForOutput(pic.get(), &e.dc, RECT{0, 0, 400, 400}, RECT{200, 0, 600, 200}, 2, FALSE));
    // A refused band is a failure.
    g_refuse = [](size_t) { return true; };
    EXPECT_FALSE(DrawDibForOutput(pic.get(), &e.dc, RECT{0, 0, 400, 400}, RECT{0, 0, 400, 400}, 2, FALSE));
}

TEST_F(DibDraw, BandsOnAPrinterSurface)
{
    // A page 400 x 300 printed in bands of 100 rows; the picture has three horizontal stripes.
    auto stripe = [](LONG, LONG y) { return y < 10 ? RGB(255, 0, 0) : y < 20 ? RGB(0, 255, 0) : RGB(0, 0, 255); };
    Pic pic = makePicture(40, 30, 24, stripe);
    std::vector<uint32_t> band(400 * 100, 0);
    GdiSurfaceDesc desc;
    desc.pixels = band.data();
    desc.width = 400;
    desc.height = 100;
    desc.stride = 400 * 4;
    desc.technology = DT_RASPRINTER;
    desc.dpiX = desc.dpiY = 300;
    desc.physicalWidth = 400;
    desc.physicalHeight = 300;
    CDC dc;
    dc.Attach(CreateSurfaceDC(desc));
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        desc.bandOrigin = POINT{0, b * 100};
        GdiSetSurface(dc, desc);
        std::fill(band.begin(), band.end(), 0u);
        ASSERT_TRUE(DrawDibForOutput(pic.get(), &dc, RECT{0, 0, 400, 300}, RECT{0, 0, 400, 300}, 2, TRUE));
        const COLORREF expect[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        EXPECT_EQ(::GetPixel(dc, 200, b * 100 + 50), expect[b]);
        EXPECT_EQ(::GetPixel(dc, 5, b * 100 + 45), expect[b]);
    }
    // Bands of a fixed size split the rectangle, each transfer taking its share of the rows.
    g_transfers.clear();
    EXPECT_GT(DrawDibInBands(&dc, 0, 0, 3000, 2000, pic->GetHeader(), 1655, 2340), 0);
    ASSERT_EQ(g_transfers.size(), 2u);
    EXPECT_EQ(g_transfers[0].dest.right, 1655);
    EXPECT_EQ(g_transfers[1].dest.left, 1655);
    EXPECT_EQ(g_transfers[1].dest.right, 1345);
    EXPECT_EQ(g_transfers[0].src.bottom, 30);
    g_transfers.clear();
    DrawDibBanded(&dc, 0, 0, 3000, 2000, pic->GetHeader(), TRUE);
    EXPECT_EQ(g_transfers.size(), 1u);
    dc.DeleteDC();
}

TEST_F(DibDraw, CreateBitmapHoldsThePicture)
{
    EXPECT_EQ(CPictureInfo().CreateBitmap(), nullptr);
    Pic pic = makePicture(6, 4, 8, [](LONG x, LONG y) { return quadrant(x, y, 6, 4); });
    std::unique_ptr<CBitmap> bm(pic->CreateBitmap());
    ASSERT_TRUE(bm);
    BITMAP info{};
    bm->GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(info.bmHeight, 4);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, *bm);
    EXPECT_EQ(::GetPixel(mem, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(mem, 5, 3), RGB(255, 255, 0));
    SelectObject(mem, old);
}
