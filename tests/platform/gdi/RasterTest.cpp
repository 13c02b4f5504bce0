// Raster operations, blits, stretching, mirroring and DIB layouts.
#include "GdiTestSupport.h"
#include "platform/base/RowPool.h"
#include "tests/support/NarrowerVectors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct RopCase
{
    const char* name;
    DWORD rop;
    std::function<uint32_t(uint32_t, uint32_t, uint32_t)> f; // (P, S, D)
};

// Every combination of set and clear bits in D, S and P, one pixel each.
TEST(RasterOps, TruthTableOnSinglePixels)
{
    const RopCase cases[] = {
        {"SRCCOPY", SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
        {"SRCPAINT", SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
        {"SRCAND", SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
        {"SRCINVERT", SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
        {"NOTSRCERASE", NOTSRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return ~(s | d); }},
        {"MERGECOPY", MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
        {"MERGEPAINT", MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
        {"PATCOPY", PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; }},
        {"PATPAINT", PATPAINT, [](uint32_t p, uint32_t s, uint32_t d) { return p | ~s | d; }},
        {"PATINVERT", PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
        {"DSTINVERT", DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
        {"BLACKNESS", BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
        {"WHITENESS", WHITENESS, [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFu; }},
        {"DSPDxax", 0x00E20746, [](uint32_t p, uint32_t s, uint32_t d) { return ((p ^ d) & s) ^ d; }},
    };
    // Channel values chosen so every (p, s, d) bit triple occurs somewhere in the pixel.
    const uint32_t P = 0xF0F0CC, S = 0xCCAAF0, D = 0xAAFF0F;
    Canvas dst(1, 1), src(1, 1);
    src.bits[0] = S;
    HBRUSH br = CreateSolidBrush(RGB(P >> 16, (P >> 8) & 0xFF, P & 0xFF));
    HGDIOBJ oldBr = SelectObject(dst.dc, br);
    for (const auto& c : cases) {
        dst.bits[0] = D;
        ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(dst.bits[0] & 0xFFFFFF, c.f(P, S, D) & 0xFFFFFF) << c.name;
        // The same operation through the stretching path.
        dst.bits[0] = D;
        ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, c.rop)) << c.name;
        EXPECT_EQ(dst.bits[0] & 0xFFFFFF, c.f(P, S, D) & 0xFFFFFF) << c.name << " (stretch)";
    }
    SelectObject(dst.dc, oldBr);
    DeleteObject(br);
}

TEST(RasterOps, TransparentPairKeepsBackgroundWhereMaskIsBlack)
{
    // Mask white over the picture and black around it; the image white around it.
    Canvas page(4, 1, RGB(10, 200, 30));
    Canvas mask(4, 1), image(4, 1);
    const COLORREF m[4] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0)};
    const COLORREF im[4] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(255, 255, 255), RGB(255, 255, 255)};
    for (int i = 0; i < 4; ++i) {
        mask.bits[i] = Canvas::Px(m[i]);
        image.bits[i] = Canvas::Px(im[i]);
    }
    ASSERT_TRUE(BitBlt(page.dc, 0, 0, 4, 1, mask.dc, 0, 0, SRCPAINT));
    ASSERT_TRUE(BitBlt(page.dc, 0, 0, 4, 1, image.dc, 0, 0, SRCAND));
    EXPECT_EQ(page.At(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(page.At(1, 0), RGB(0, 0, 200));
    EXPECT_EQ(page.At(2, 0), RGB(10, 200, 30));
    EXPECT_EQ(page.At(3, 0), RGB(10, 200, 30));
}

// A 24-bit bottom-up packed DIB of w x h from a pixel function.
std::vector<uint8_t> Dib24(int w, int h, const std::function<COLORREF(int, int)>& px)
{
    int stride = ((w * 3 + 3) / 4) * 4;
    std::vector<uint8_t> v(sizeof(BITMAPINFOHEADER) + size_t(stride) * h);
    auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(v.data());
    *bih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    uint8_t* bits = v.data() + sizeof(BITMAPINFOHEADER);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = px(x, y);
            uint8_t* p = bits + size_t(h - 1 - y) * stride + 3 * x; // row 0 is the top of the picture
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return v;
}

int Stretch(Canvas& c, int x, int y, int w, int h, std::vector<uint8_t>& dib, int sw, int sh, int mode)
{
    SetStretchBltMode(c.dc, mode);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(dib.data());
    return StretchDIBits(c.dc, x, y, w, h, 0, 0, sw, sh, dib.data() + sizeof(BITMAPINFOHEADER), bmi, DIB_RGB_COLORS,
                         SRCCOPY);
}

TEST(Stretching, NegativeExtentsMirror)
{
    auto dib = Dib24(3, 2, [](int x, int y) { return RGB(x * 100, y * 100, 7); });
    Canvas c(3, 2);
    // Mirror left to right: destination x = width - 1, width -width.
    SetStretchBltMode(c.dc, COLORONCOLOR);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(dib.data());
    const void* bits = dib.data() + sizeof(BITMAPINFOHEADER);
    ASSERT_EQ(StretchDIBits(c.dc, 2, 0, -3, 2, 0, 0, 3, 2, bits, bmi, DIB_RGB_COLORS, SRCCOPY), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(c.At(x, y), RGB((2 - x) * 100, y * 100, 7)) << x << "," << y;
    // Both ways: a turn by 180 degrees.
    c.Fill(0);
    StretchDIBits(c.dc, 2, 1, -3, -2, 0, 0, 3, 2, bits, bmi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(c.At(2, 1), RGB(0, 0, 7));
    EXPECT_EQ(c.At(0, 0), RGB(200, 100, 7));
    // Mirrored BitBlt source between DCs through StretchBlt.
    Canvas d(3, 2);
    StretchBlt(d.dc, 0, 0, 3, 2, c.dc, 2, 0, -3, 2, SRCCOPY);
    EXPECT_EQ(d.At(0, 0), c.At(2, 0));
    EXPECT_EQ(d.At(2, 1), c.At(0, 1));
}

TEST(Stretching, ColorOnColorPicksNearestAndHalftoneAverages)
{
    // 4 x 1 picture: black, white, black, white -> 2 x 1.
    auto dib = Dib24(4, 1, [](int x, int) { return (x & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    Canvas c(2, 1, RGB(1, 2, 3));
    Stretch(c, 0, 0, 2, 1, dib, 4, 1, COLORONCOLOR);
    for (int x = 0; x < 2; ++x) {
        COLORREF v = c.At(x, 0);
        EXPECT_TRUE(v == RGB(0, 0, 0) || v == RGB(255, 255, 255)) << std::hex << v;
    }
    Stretch(c, 0, 0, 2, 1, dib, 4, 1, HALFTONE);
    for (int x = 0; x < 2; ++x) EXPECT_NEAR(GetRValue(c.At(x, 0)), 128, 1);
    // Enlarging with COLORONCOLOR repeats each pixel exactly.
    auto small = Dib24(2, 2, [](int x, int y) { return RGB(x * 200, y * 200, 50); });
    Canvas big(6, 4);
    Stretch(big, 0, 0, 6, 4, small, 2, 2, COLORONCOLOR);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(big.At(x, y), RGB((x / 3) * 200, (y / 2) * 200, 50));
    // A uniform picture averages to itself, with no drift at the edges.
    auto flat = Dib24(7, 5, [](int, int) { return RGB(90, 140, 210); });
    Canvas f(3, 2);
    Stretch(f, 0, 0, 3, 2, flat, 7, 5, HALFTONE);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(f.At(x, y), RGB(90, 140, 210));
    // So it does reduced many times over, where the pixels' small weights round up past their total.
    struct Reduction
    {
        int sw, sh, w, h;
    };
    for (const Reduction& r : {Reduction{4000, 2, 133, 1}, Reduction{2, 3000, 1, 30}, Reduction{638, 479, 5, 3}}) {
        auto wide = Dib24(r.sw, r.sh, [](int, int) { return RGB(90, 140, 210); });
        Canvas g(r.w, r.h);
        Stretch(g, 0, 0, r.w, r.h, wide, r.sw, r.sh, HALFTONE);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                ASSERT_EQ(g.At(x, y), RGB(90, 140, 210)) << r.sw << "x" << r.sh << " at " << x << "," << y;
    }
}

// One 5 x 3 picture stored at every depth, bottom-up and top-down, draws the same pixels.
struct Layout
{
    int bpp;
    DWORD compression;
    DWORD masks[3];
    const char* name;
};

std::vector<uint8_t> Encode(const Layout& L, bool topDown, const std::vector<COLORREF>& pal,
                            const std::vector<int>& idx, int w, int h)
{
    int colors = L.bpp <= 8 ? int(pal.size()) : 0;
    int stride = ((w * L.bpp + 31) / 32) * 4;
    size_t head = sizeof(BITMAPINFOHEADER) + size_t(colors) * 4 + (L.compression == BI_BITFIELDS ? 12 : 0);
    std::vector<uint8_t> v(head + size_t(stride) * h);
    auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(v.data());
    *bih = BITMAPINFOHEADER{
        sizeof(BITMAPINFOHEADER), w, topDown ? -h : h, 1, WORD(L.bpp), L.compression, 0, 0, 0, DWORD(colors), 0};
    uint8_t* table = v.data() + sizeof(BITMAPINFOHEADER);
    if (L.compression == BI_BITFIELDS) std::memcpy(table, L.masks, 12);
    for (int i = 0; i < colors; ++i) {
        table[4 * i] = GetBValue(pal[size_t(i)]);
        table[4 * i + 1] = GetGValue(pal[size_t(i)]);
        table[4 * i + 2] = GetRValue(pal[size_t(i)]);
    }
    uint8_t* bits = v.data() + head;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = bits + size_t(topDown ? y : h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            int k = idx[size_t(y * w + x)];
            COLORREF c = pal[size_t(k)];
            unsigned r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            switch (L.bpp) {
            case 1: row[x / 8] |= uint8_t(k << (7 - x % 8)); break;
            case 4: row[x / 2] |= uint8_t(k << ((x & 1) ? 0 : 4)); break;
            case 8: row[x] = uint8_t(k); break;
            case 16: {
                unsigned px = L.masks[0] == 0xF800 ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                                                   : ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
                row[2 * x] = uint8_t(px);
                row[2 * x + 1] = uint8_t(px >> 8);
                break;
            }
            case 24: row[3 * x] = uint8_t(b), row[3 * x + 1] = uint8_t(g), row[3 * x + 2] = uint8_t(r); break;
            default: row[4 * x] = uint8_t(b), row[4 * x + 1] = uint8_t(g), row[4 * x + 2] = uint8_t(r); break;
            }
        }
    }
    return v;
}

// What a colour reads back as after storage in the layout (16-bit fields drop low bits).
COLORREF Stored(const Layout& L, COLORREF c)
{
    if (L.bpp != 16) return c;
    auto q = [](unsigned v, int bits) {
        v >>= 8 - bits;
        return (v << (8 - bits)) | (v >> (2 * bits - 8));
    };
    bool g6 = L.masks[0] == 0xF800;
    return RGB(q(GetRValue(c), 5), q(GetGValue(c), g6 ? 6 : 5), q(GetBValue(c), 5));
}

TEST(DibLayouts, EveryDepthBottomUpAndTopDownDrawsTheSamePixels)
{
    const int w = 5, h = 3;
    const std::vector<COLORREF> pal = {RGB(0, 0, 0), RGB(255, 255, 255)};
    const std::vector<COLORREF> pal16 = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),
                                         RGB(0, 0, 255),     RGB(255, 255, 0),   RGB(0, 255, 255), RGB(255, 0, 255),
                                         RGB(132, 132, 132), RGB(33, 66, 99),    RGB(66, 33, 0),   RGB(198, 198, 198),
                                         RGB(99, 0, 0),      RGB(0, 99, 0),      RGB(0, 0, 99),    RGB(99, 99, 0)};
    std::vector<int> idx(w * h), idx1(w * h);
    for (int i = 0; i < w * h; ++i) {
        idx[size_t(i)] = (i * 7) % 16;
        idx1[size_t(i)] = (i * 3 + i / w) & 1;
    }
    const Layout layouts[] = {
        {1, BI_RGB, {0, 0, 0}, "1"},
        {4, BI_RGB, {0, 0, 0}, "4"},
        {8, BI_RGB, {0, 0, 0}, "8"},
        {16, BI_RGB, {0, 0, 0}, "16-555"},
        {16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, "16-565"},
        {24, BI_RGB, {0, 0, 0}, "24"},
        {32, BI_RGB, {0, 0, 0}, "32"},
        {32, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}, "32-fields"},
    };
    for (const Layout& L : layouts) {
        const auto& p = L.bpp == 1 ? pal : pal16;
        const auto& ix = L.bpp == 1 ? idx1 : idx;
        for (bool topDown : {false, true}) {
            auto dib = Encode(L, topDown, p, ix, w, h);
            auto* bmi = reinterpret_cast<BITMAPINFO*>(dib.data());
            size_t head =
                sizeof(BITMAPINFOHEADER) + (L.bpp <= 8 ? p.size() * 4 : 0) + (L.compression == BI_BITFIELDS ? 12 : 0);
            std::string what = std::string(L.name) + (topDown ? " top-down" : " bottom-up");
            Canvas c(w, h, RGB(1, 2, 3));
            ASSERT_NE(StretchDIBits(c.dc, 0, 0, w, h, 0, 0, w, h, dib.data() + head, bmi, DIB_RGB_COLORS, SRCCOPY), 0)
                << what;
            Canvas s(w, h, RGB(1, 2, 3));
            ASSERT_EQ(SetDIBitsToDevice(s.dc, 0, 0, w, h, 0, 0, 0, h, dib.data() + head, bmi, DIB_RGB_COLORS), h)
                << what;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    EXPECT_EQ(c.At(x, y), Stored(L, p[size_t(ix[size_t(y * w + x)])]))
                        << what << " at " << x << "," << y;
                    EXPECT_EQ(s.At(x, y), c.At(x, y)) << what << " SetDIBitsToDevice at " << x << "," << y;
                }
            // The same layout as a DIB section: draw into it, then blit out.
            void* bits = nullptr;
            HBITMAP sec = CreateDIBSection(c.dc, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
            ASSERT_TRUE(sec) << what;
            std::memcpy(bits, dib.data() + head, dib.size() - head);
            HDC mdc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(mdc, sec);
            Canvas out(w, h, RGB(1, 2, 3));
            ASSERT_TRUE(BitBlt(out.dc, 0, 0, w, h, mdc, 0, 0, SRCCOPY));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    EXPECT_EQ(out.At(x, y), c.At(x, y)) << what << " section at " << x << "," << y;
            // Drawing into the section reaches its bits in the section's own layout.
            SetPixel(mdc, 1, 0, p[1]);
            EXPECT_EQ(GetPixel(mdc, 1, 0), Stored(L, p[1])) << what;
            SelectObject(mdc, old);
            DeleteDC(mdc);
            DeleteObject(sec);
        }
    }
}

TEST(DibLayouts, Rle8DecodesRunsAndAbsoluteStretches)
{
    // 4 x 2, bottom-up: bottom row = run of 4 index 1; top row = absolute 0,1,1,0 (padded).
    std::vector<uint8_t> v(sizeof(BITMAPINFOHEADER) + 2 * 4);
    auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(v.data());
    const uint8_t rle[] = {4, 1, 0, 0, 0, 4, 0, 1, 1, 0, 0, 1};
    *bih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 2, 1, 8, BI_RLE8, sizeof rle, 0, 0, 2, 0};
    uint8_t* table = v.data() + sizeof(BITMAPINFOHEADER);
    table[0] = table[1] = table[2] = 0;
    table[4] = 0;
    table[5] = 0;
    table[6] = 255; // index 1: red
    Canvas c(4, 2, RGB(9, 9, 9));
    ASSERT_EQ(StretchDIBits(c.dc, 0, 0, 4, 2, 0, 0, 4, 2, rle, reinterpret_cast<BITMAPINFO*>(v.data()), DIB_RGB_COLORS,
                            SRCCOPY),
              2);
    const COLORREF R = RGB(255, 0, 0), K = RGB(0, 0, 0);
    const COLORREF want[2][4] = {{K, R, R, K}, {R, R, R, R}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(c.At(x, y), want[y][x]) << x << "," << y;
}

TEST(DibLayouts, SourceRowsOfBottomUpDibsCountFromTheBottom)
{
    auto dib = Dib24(2, 4, [](int, int y) { return RGB(y * 60, 0, 0); }); // y = picture row from the top
    Canvas c(2, 1);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(dib.data());
    // Source y 0 with height 1 is the bottom row of the picture.
    StretchDIBits(c.dc, 0, 0, 2, 1, 0, 0, 2, 1, dib.data() + sizeof(BITMAPINFOHEADER), bmi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(c.At(0, 0), RGB(180, 0, 0));
}

TEST(BitmapTransfers, MonochromeMapsThroughTextAndBackgroundColours)
{
    // Colour -> mono: pixels equal to the source's background colour become white.
    Canvas colour(3, 1);
    colour.bits[0] = Canvas::Px(RGB(255, 0, 255));
    colour.bits[1] = Canvas::Px(RGB(10, 20, 30));
    colour.bits[2] = Canvas::Px(RGB(255, 0, 255));
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP mbm = CreateBitmap(3, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(mono, mbm);
    SetBkColor(colour.dc, RGB(255, 0, 255));
    ASSERT_TRUE(BitBlt(mono, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));
    // Mono -> colour: 0 bits take the text colour, 1 bits the background colour of the destination.
    Canvas out(3, 1);
    SetTextColor(out.dc, RGB(1, 2, 3));
    SetBkColor(out.dc, RGB(200, 100, 50));
    ASSERT_TRUE(BitBlt(out.dc, 0, 0, 3, 1, mono, 0, 0, SRCCOPY));
    EXPECT_EQ(out.At(0, 0), RGB(200, 100, 50));
    EXPECT_EQ(out.At(1, 0), RGB(1, 2, 3));
    SelectObject(mono, old);
    DeleteObject(mbm);
    DeleteDC(mono);
}

TEST(BitmapTransfers, GetAndSetDIBitsRoundTrip)
{
    Canvas c(3, 2);
    for (int i = 0; i < 6; ++i) c.bits[i] = uint32_t(i * 0x102030);
    HBITMAP bm = CreateCompatibleBitmap(c.dc, 3, 2);
    BITMAPINFO bmi{};
    bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint8_t> buf(12 * 2);
    // Copy the canvas out as 24-bit bottom-up, into the device bitmap, and back.
    ASSERT_EQ(GetDIBits(c.dc, c.bm, 0, 2, buf.data(), &bmi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(buf[0], uint8_t(3 * 0x30)); // first stored row is the bottom one: pixel (0,1) = index 3
    ASSERT_EQ(SetDIBits(c.dc, bm, 0, 2, buf.data(), &bmi, DIB_RGB_COLORS), 2);
    HDC m = CreateCompatibleDC(c.dc);
    HGDIOBJ old = SelectObject(m, bm);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(m, x, y), c.At(x, y));
    SelectObject(m, old);
    DeleteDC(m);
    DeleteObject(bm);
}

TEST(BitmapTransfers, ClippingAppliesToBlitsAndPatterns)
{
    Canvas c(6, 6, RGB(0, 0, 0));
    HRGN r = CreateRectRgn(2, 2, 4, 4);
    SelectClipRgn(c.dc, r);
    PatBlt(c.dc, 0, 0, 6, 6, WHITENESS);
    EXPECT_EQ(c.Extent(RGB(0, 0, 0)), (RECT{2, 2, 4, 4}));
    DeleteObject(r);
}

// A solid FillRect fills row by row on its own; a pattern brush of the same colour takes the
// raster operation rows. Under no clip, a clip of two rectangles and one leaving nothing, and with
// the rectangle past the edges, both give the same pixels.
TEST(BitmapTransfers, SolidFillRectGivesThePixelsOfAPatternOfItsColour)
{
    const COLORREF colour = RGB(12, 200, 77);
    uint32_t tile[8 * 8];
    for (uint32_t& t : tile) t = Canvas::Px(colour);
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + sizeof tile);
    BITMAPINFOHEADER bih{};
    bih.biSize = sizeof bih;
    bih.biWidth = bih.biHeight = 8;
    bih.biPlanes = 1;
    bih.biBitCount = 32;
    std::memcpy(dib.data(), &bih, sizeof bih);
    std::memcpy(dib.data() + sizeof bih, tile, sizeof tile);
    HBRUSH brushes[2] = {CreateSolidBrush(colour), CreateDIBPatternBrushPt(dib.data(), DIB_RGB_COLORS)};
    const RECT rects[] = {{3, 2, 17, 9}, {-5, -5, 40, 40}};
    for (int clip = 0; clip < 3; ++clip)
        for (const RECT& rc : rects) {
            std::vector<uint32_t> got[2];
            for (int k = 0; k < 2; ++k) {
                Canvas c(20, 12);
                for (int i = 0; i < 20 * 12; ++i) c.bits[i] = (uint32_t(i) * 2654435761u) & 0xFFFFFF;
                if (clip) {
                    HRGN a = CreateRectRgn(0, 0, clip == 1 ? 8 : 0, clip == 1 ? 5 : 0);
                    HRGN b =
                        CreateRectRgn(clip == 1 ? 6 : 0, clip == 1 ? 4 : 0, clip == 1 ? 15 : 0, clip == 1 ? 11 : 0);
                    CombineRgn(a, a, b, RGN_OR);
                    SelectClipRgn(c.dc, a);
                    DeleteObject(a);
                    DeleteObject(b);
                }
                FillRect(c.dc, &rc, brushes[k]);
                got[k] = c.Snapshot();
            }
            EXPECT_EQ(got[0], got[1]) << "clip " << clip << ", rectangle " << rc.left << "," << rc.top;
        }
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
}

} // namespace

namespace {
TEST(Stretching, LargeTransfersSplitIntoBandsGiveTheSamePixels)
{
    // Big enough to be split over threads; every row must come from the right source row.
    const int sw = 600, sh = 250;
    auto dib = Dib24(sw, sh, [](int x, int y) { return RGB(x & 0xFF, y & 0xFF, (x >> 8) | ((y >> 8) << 4)); });
    Canvas c(1200, 500, RGB(1, 1, 1));
    ASSERT_EQ(Stretch(c, 1199, 0, -1200, 500, dib, sw, sh, COLORONCOLOR), sh);
    for (int y = 0; y < 500; y += 7)
        for (int x = 0; x < 1200; x += 13) {
            int sx = (1199 - x) / 2, sy = y / 2;
            ASSERT_EQ(c.At(x, y), RGB(sx & 0xFF, sy & 0xFF, (sx >> 8) | ((sy >> 8) << 4))) << x << "," << y;
        }
    // The same into a 24-bit bottom-up section (byte-to-byte copying) gives the same pixels.
    BITMAPINFO bmi{};
    bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1200, 500, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC mdc = CreateCompatibleDC(nullptr);
    HBITMAP sec = CreateDIBSection(mdc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mdc, sec);
    SetStretchBltMode(mdc, COLORONCOLOR);
    StretchDIBits(mdc, 1199, 0, -1200, 500, 0, 0, sw, sh, dib.data() + sizeof(BITMAPINFOHEADER),
                  reinterpret_cast<BITMAPINFO*>(dib.data()), DIB_RGB_COLORS, SRCCOPY);
    Canvas back(1200, 500);
    BitBlt(back.dc, 0, 0, 1200, 500, mdc, 0, 0, SRCCOPY);
    EXPECT_EQ(back.Snapshot(), c.Snapshot());
    SelectObject(mdc, old);
    DeleteObject(sec);
    DeleteDC(mdc);
}
} // namespace

// A large transfer runs in bands on the row pool: every stretch mode, mirrored or not, from a
// 24-bit DIB of odd width (and the area average from 32- and 8-bit DIBs too), gives the pixels of
// one thread at sizes around the split threshold.
TEST(Stretching, BandsOnSeveralThreadsGiveThePixelsOfOneThread)
{
    const int sw = 1001, sh = 733;
    const struct
    {
        int w, h;
    } sizes[] = {{511, 1025}, {513, 1023}, {1279, 997}, {333, 201}};
    CRowPool& pool = CRowPool::Shared();
    const int previous = pool.GetThreadLimit();
    for (int bpp : {24, 32, 8}) {
        const int colors = bpp == 8 ? 256 : 0, stride = (sw * bpp / 8 + 3) & ~3;
        std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + 4 * size_t(colors) + size_t(stride) * sh);
        auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
        *bih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), sw, sh, 1, WORD(bpp), BI_RGB, 0, 0, 0, DWORD(colors), 0};
        uint32_t seed = 3;
        for (size_t i = sizeof(BITMAPINFOHEADER); i < dib.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            dib[i] = uint8_t(seed >> 24);
        }
        const auto* bmi = reinterpret_cast<const BITMAPINFO*>(dib.data());
        const uint8_t* px = dib.data() + sizeof(BITMAPINFOHEADER) + 4 * size_t(colors);
        for (const auto& s : sizes)
            for (int mode : {COLORONCOLOR, HALFTONE})
                for (bool mirror : {false, true}) {
                    if (bpp != 24 && mode != HALFTONE) continue;
                    std::vector<uint32_t> results[2];
                    for (int threads : {1, 4}) {
                        pool.SetThreadLimit(threads);
                        Canvas c(s.w + 2, s.h + 2, RGB(1, 2, 3));
                        SetStretchBltMode(c.dc, mode);
                        const int x = mirror ? s.w : 1, w = mirror ? -s.w : s.w;
                        StretchDIBits(c.dc, x, 1, w, s.h, 3, 5, sw - 7, sh - 9, px, bmi, DIB_RGB_COLORS, SRCCOPY);
                        results[threads == 4].assign(c.bits, c.bits + size_t(c.w) * c.h);
                    }
                    EXPECT_EQ(results[1], results[0])
                        << bpp << " bits, " << s.w << "x" << s.h << " mode " << mode << " mirror " << mirror;
                }
    }
    pool.SetThreadLimit(previous);
}

// A large solid fill, a page's ground, runs in row bands: through a clip of many rectangles (an
// ellipse and a bar beside it) every pixel inside the clip has the colour, every other one keeps
// the canvas, with one thread or four.
TEST(Filling, SolidFillInBandsColoursExactlyTheClip)
{
    CRowPool& pool = CRowPool::Shared();
    const int previous = pool.GetThreadLimit();
    const int w = 701, h = 499; // the clip's box is above the split threshold
    HRGN clip = CreateEllipticRgn(10, 20, 600, 495);
    HRGN bar = CreateRectRgn(620, 3, 690, 300);
    CombineRgn(clip, clip, bar, RGN_OR);
    for (int threads : {1, 4}) {
        pool.SetThreadLimit(threads);
        Canvas c(w, h, RGB(1, 2, 3));
        SelectClipRgn(c.dc, clip);
        RECT all{0, 0, w, h};
        HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
        FillRect(c.dc, &all, brush);
        DeleteObject(brush);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                wrong += c.At(x, y) != (PtInRegion(clip, x, y) ? RGB(200, 100, 50) : RGB(1, 2, 3));
        EXPECT_EQ(wrong, 0) << threads << " threads";
    }
    DeleteObject(bar);
    DeleteObject(clip);
    pool.SetThreadLimit(previous);
}

namespace {
uint64_t Fnv1a(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull)
{
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
} // namespace

// The area averaging's bytes are pinned: from 8-, 16-, 24- and 32-bit sources of odd width,
// reduced, reduced unevenly, enlarged and mirrored, onto 32-, 24- and 1-bit sections, every result
// has the digest it had before the row loops were reworked.
TEST(Stretching, HalftoneBytesStayAsTheyWere)
{
    const int sw = 1001, sh = 733;
    uint32_t seed = 11;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return uint8_t(seed >> 24);
    };
    const int depths[] = {8, 16, 24, 32}, targets[] = {32, 24, 1};
    std::vector<uint8_t> dibs[4];
    for (int d = 0; d < 4; ++d) {
        const int bpp = depths[d], colors = bpp == 8 ? 256 : 0;
        const int stride = ((sw * bpp / 8 + 3) / 4) * 4;
        std::vector<uint8_t>& v = dibs[d];
        v.resize(sizeof(BITMAPINFOHEADER) + 4 * size_t(colors) + size_t(stride) * sh);
        auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(v.data());
        *bih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), sw, sh, 1, WORD(bpp), BI_RGB, 0, 0, 0, DWORD(colors), 0};
        for (size_t i = sizeof(BITMAPINFOHEADER); i < v.size(); ++i) v[i] = next();
        // Bands of white (palette entry 255 made white) for the 1-bit sections, which keep only
        // the background colour.
        uint8_t* px = v.data() + sizeof(BITMAPINFOHEADER) + 4 * size_t(colors);
        if (colors) std::memset(px - 4, 0xFF, 3);
        for (int y = 0; y < sh; y += 32)
            std::memset(px + size_t(y) * stride, 0xFF, size_t(stride) * std::min(13, sh - y));
    }
    const struct
    {
        int w, h;
        bool mirror;
    } cases[] = {{250, 183, false}, {333, 201, true}, {997, 500, false}, {1279, 997, false}, {151, 1100, true}};
    uint64_t digest[3][4] = {};
    for (int t = 0; t < 3; ++t)
        for (int d = 0; d < 4; ++d) {
            uint64_t h = 1469598103934665603ull;
            for (const auto& c : cases) {
                struct
                {
                    BITMAPINFOHEADER header;
                    RGBQUAD colors[2];
                } bmi{{sizeof(BITMAPINFOHEADER), c.w + 2, c.h + 2, 1, WORD(targets[t]), BI_RGB, 0, 0, 0,
                       targets[t] == 1 ? 2u : 0u, 0},
                      {{0, 0, 0, 0}, {255, 255, 255, 0}}};
                void* bits = nullptr;
                HDC mdc = CreateCompatibleDC(nullptr);
                HBITMAP sec =
                    CreateDIBSection(mdc, reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS, &bits, nullptr, 0);
                HGDIOBJ old = SelectObject(mdc, sec);
                const size_t bytes = size_t((c.w + 2) * targets[t] + 31) / 32 * 4 * size_t(c.h + 2);
                std::memset(bits, 0x5A, bytes);
                SetStretchBltMode(mdc, HALFTONE);
                const auto* info = reinterpret_cast<const BITMAPINFO*>(dibs[d].data());
                const uint8_t* px = dibs[d].data() + sizeof(BITMAPINFOHEADER) + 4 * info->bmiHeader.biClrUsed;
                StretchDIBits(mdc, c.mirror ? c.w : 1, 1, c.mirror ? -c.w : c.w, c.h, 3, 5, sw - 7, sh - 9, px, info,
                              DIB_RGB_COLORS, SRCCOPY);
                h = Fnv1a(static_cast<const uint8_t*>(bits), bytes, h);
                SelectObject(mdc, old);
                DeleteObject(sec);
                DeleteDC(mdc);
            }
            digest[t][d] = h;
        }
    const uint64_t expected[3][4] = {
        {0x807c7016b3cee9e9ull, 0x1664f96ebf235ee7ull, 0x2e078a3123babe66ull, 0xf4f8af7962244c82ull},
        {0x8ab99f9bb9125c5ull, 0xf13d1b119152f2c5ull, 0xda76760c414f77baull, 0x5252fc5f83df311aull},
        {0xd77e4db2c83ebb03ull, 0x116af255b9dffff2ull, 0x3c4f62a764906c09ull, 0x3c4f62a764906c09ull}};
    for (int t = 0; t < 3; ++t)
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(digest[t][d], expected[t][d])
                << std::hex << "0x" << digest[t][d] << std::dec << " from " << depths[d] << " bits onto " << targets[t];
    ExpectOnNarrowerVectors("Stretching.HalftoneBytesStayAsTheyWere");
}

namespace {
// A bottom-up packed DIB of 24 or 32 bits, exactly as long as its rows: a read past the last
// pixel of the top row leaves the block.
std::vector<uint8_t> PackedDib(int bpp, int w, int h, const std::function<COLORREF(int, int)>& px)
{
    const int stride = ((w * bpp / 8 + 3) / 4) * 4;
    std::vector<uint8_t> v(sizeof(BITMAPINFOHEADER) + size_t(stride) * h);
    auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(v.data());
    *bih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, WORD(bpp), BI_RGB, 0, 0, 0, 0, 0};
    uint8_t* bits = v.data() + sizeof(BITMAPINFOHEADER);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = px(x, y);
            uint8_t* p = bits + size_t(h - 1 - y) * stride + size_t(bpp / 8) * x;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            if (bpp == 32) p[3] = uint8_t(x * 31 + y); // unused byte: never shows in the colour
        }
    return v;
}
} // namespace

// Nearest-pixel copies and mask operations from 24- and 32-bit sources onto a 32-bit page, with and
// without a clip of many rectangles: every pixel is the operation of its nearest source pixel (the
// one whose centre its centre falls on) and the page's pixel; pixels outside are untouched. Besides
// a picture of varied pixels, gradients (rows of one colour, rows alike) and pictures that are
// such a gradient except at one end of their rows.
TEST(Stretching, NearestTransfersCombineEachPixelWithItsNearestSourcePixel)
{
    const struct
    {
        const char* name;
        int sw, sh;           // source picture
        int xs, ys, cxs, cys; // source rectangle (rows counted from the bottom)
        int dx, dy, dw, dh;   // destination, signed
    } cases[] = {
        {"shrink", 13, 9, 0, 0, 13, 9, 1, 1, 5, 4},
        {"enlarge, rows without padding", 8, 3, 0, 0, 8, 3, 0, 0, 21, 10},
        {"unstretched, rows without padding", 8, 3, 0, 0, 8, 3, 2, 2, 8, 3},
        {"unstretched part", 7, 5, 2, 1, 4, 3, 3, 4, 4, 3},
        {"turned and enlarged", 8, 5, 0, 0, 8, 5, 18, 9, -17, -8},
        {"mirrored part reaching the last column", 12, 4, 5, 0, 7, 4, 20, 1, -11, 9},
        {"one row over many", 8, 1, 0, 0, 8, 1, 1, 0, 21, 12},
        {"one column over many", 1, 5, 0, 0, 1, 5, 2, 1, 19, 11},
        {"halved, centres on source row edges", 8, 12, 0, 0, 8, 12, 3, 1, 4, 6},
    };
    const struct
    {
        DWORD rop;
        const char* name;
        COLORREF (*op)(COLORREF s, COLORREF d);
    } rops[] = {
        {SRCCOPY, "SRCCOPY", [](COLORREF s, COLORREF) { return s; }},
        {SRCAND, "SRCAND", [](COLORREF s, COLORREF d) { return s & d; }},
        {SRCPAINT, "SRCPAINT", [](COLORREF s, COLORREF d) { return s | d; }},
        {SRCINVERT, "SRCINVERT", [](COLORREF s, COLORREF d) { return s ^ d; }},
    };
    const struct
    {
        const char* name;
        COLORREF (*px)(int x, int y);
    } pictures[] = {
        {"varied", [](int x, int y) { return RGB(x * 20 + 3, y * 40 + 5, (x * 7 + y * 13) & 0xFF); }},
        {"rows of one colour", [](int, int y) { return RGB(7, y * 40 + 5, 200 - y); }},
        {"rows alike", [](int x, int) { return RGB(x * 20 + 3, 9, x * 5); }},
        {"rows alike but their last pixel", [](int x, int y) { return RGB(x * 20 + 3, x >= 7 ? y * 40 : 0, 1); }},
        {"rows of one colour but their first pixel", [](int x, int y) { return RGB(x == 0 ? y * 30 : 50, 60, 70); }},
    };
    auto pagePx = [](int x, int y) { return RGB((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, x ^ (y * 9)); };
    const int W = 24, H = 13;
    for (const auto& pic : pictures)
        for (const auto& c : cases)
            for (int bpp : {24, 32}) {
                const auto srcPx = pic.px;
                auto dib = PackedDib(bpp, c.sw, c.sh, srcPx);
                const auto* bmi = reinterpret_cast<const BITMAPINFO*>(dib.data());
                for (const auto& r : rops)
                    for (int clipped = 0; clipped < 4; ++clipped) {
                        // Odd passes draw on a 24-bit page without row padding (read back through the 32-bit one).
                        const bool deep = clipped & 1;
                        Canvas page(W, H);
                        for (int y = 0; y < H; ++y)
                            for (int x = 0; x < W; ++x) page.bits[y * W + x] = Canvas::Px(pagePx(x, y));
                        BITMAPINFO sbmi{};
                        sbmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), W, H, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
                        void* sbits = nullptr;
                        HDC mdc = CreateCompatibleDC(nullptr);
                        HBITMAP sec = CreateDIBSection(mdc, &sbmi, DIB_RGB_COLORS, &sbits, nullptr, 0);
                        HGDIOBJ oldSec = SelectObject(mdc, sec);
                        HDC target = deep ? mdc : page.dc;
                        if (deep) BitBlt(mdc, 0, 0, W, H, page.dc, 0, 0, SRCCOPY);
                        HRGN ellipse = CreateEllipticRgn(1, 0, 22, 12);
                        if (clipped >= 2) SelectClipRgn(target, ellipse);
                        SetStretchBltMode(target, COLORONCOLOR);
                        ASSERT_EQ(StretchDIBits(target, c.dx, c.dy, c.dw, c.dh, c.xs, c.ys, c.cxs, c.cys,
                                                dib.data() + sizeof(BITMAPINFOHEADER), bmi, DIB_RGB_COLORS, r.rop),
                                  c.cys);
                        if (deep) BitBlt(page.dc, 0, 0, W, H, mdc, 0, 0, SRCCOPY);
                        SelectObject(mdc, oldSec);
                        DeleteObject(sec);
                        DeleteDC(mdc);
                        const int lo = c.dw < 0 ? c.dx + c.dw + 1 : c.dx, w = std::abs(c.dw);
                        const int top = c.dh < 0 ? c.dy + c.dh + 1 : c.dy, h = std::abs(c.dh);
                        const int srcTop = c.sh - c.ys - c.cys; // top row of the source rectangle
                        for (int y = 0; y < H; ++y)
                            for (int x = 0; x < W; ++x) {
                                COLORREF want = pagePx(x, y);
                                const bool inside = x >= lo && x < lo + w && y >= top && y < top + h;
                                if (inside && (clipped < 2 || PtInRegion(ellipse, x, y))) {
                                    int kx = int((x - lo + 0.5) * c.cxs / w), ky = int((y - top + 0.5) * c.cys / h);
                                    if (c.dw < 0) kx = c.cxs - 1 - kx;
                                    if (c.dh < 0) ky = c.cys - 1 - ky;
                                    want = r.op(srcPx(c.xs + kx, srcTop + ky), want);
                                }
                                ASSERT_EQ(page.At(x, y), want)
                                    << pic.name << ", " << c.name << ", " << bpp << " bits, " << r.name
                                    << (deep ? ", 24-bit page" : "") << (clipped >= 2 ? ", clipped" : "") << " at " << x
                                    << "," << y;
                            }
                        DeleteObject(ellipse);
                    }
            }
}

// A 24-bit section whose rows have no padding: fills, mask operations into it and operations out
// of it reach its last pixel without leaving the block, and keep every pixel.
TEST(BitmapTransfers, TwentyFourBitRowsWithoutPaddingKeepTheirLastPixel)
{
    const int w = 4, h = 3; // 12 bytes a row
    BITMAPINFO bmi{};
    bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC mdc = CreateCompatibleDC(nullptr);
    HBITMAP sec = CreateDIBSection(mdc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(sec && bits);
    HGDIOBJ old = SelectObject(mdc, sec);
    PatBlt(mdc, 0, 0, w, h, WHITENESS);
    Canvas c(w, h);
    auto px = [](int x, int y) { return RGB(x * 60 + 10, y * 90 + 20, 200 - x * 30 - y); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.bits[y * w + x] = Canvas::Px(px(x, y));
    BitBlt(mdc, 0, 0, w, h, c.dc, 0, 0, SRCAND);
    c.Fill(RGB(0, 0, 0));
    BitBlt(c.dc, 0, 0, w, h, mdc, 0, 0, NOTSRCCOPY);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(c.At(x, y), px(x, y) ^ 0xFFFFFF) << x << "," << y;
    SelectObject(mdc, old);
    DeleteObject(sec);
    DeleteDC(mdc);
}
