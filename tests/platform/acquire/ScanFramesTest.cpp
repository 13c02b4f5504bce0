/*
 * Hand-built scanner frames go into ScanFramesToDib, and the global memory block that comes back
 * is checked for its header, pixel order and row padding. Frame fills the input and Dib owns the
 * returned block until the end of the scope, so a failed assertion still frees it. Frames that do
 * not fit together must give a null block. ScanDibBytes is checked by itself for the size
 * arithmetic and its limit.
 */
#include "platform/acquire/ScanFrames.h"

#include "platform/base/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

ScanFrame Frame(ScanFrameFormat format, int depth, int width, int lines, int bytesPerLine, std::vector<BYTE> data)
{
    ScanFrame f;
    f.format = format;
    f.depth = depth;
    f.pixelsPerLine = width;
    f.lines = lines;
    f.bytesPerLine = bytesPerLine;
    f.data = std::move(data);
    return f;
}

// Owns one returned block: locked on construction, unlocked and freed on destruction. Keep a
// single Dib per block, since a copy would free it again. p stays null for a null block, so a test
// asserts p before it calls Header or Pixel.
struct Dib
{
    HGLOBAL h = nullptr;
    const BYTE* p = nullptr;
    explicit Dib(HGLOBAL block) : h(block), p(block ? static_cast<const BYTE*>(GlobalLock(block)) : nullptr) {}
    ~Dib()
    {
        if (h) {
            GlobalUnlock(h);
            GlobalFree(h);
        }
    }
    const BITMAPINFOHEADER& Header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(p); }
    // blue, green, red of pixel (x, y) counted from the top
    std::vector<int> Pixel(int x, int y) const
    {
        const BITMAPINFOHEADER& b = Header();
        // Rows are rounded up to a multiple of four bytes: width 2 gives (6 + 3) & ~3 = 8, width 3
        // gives (9 + 3) & ~3 = 12.
        const int stride = (b.biWidth * 3 + 3) & ~3;
        // The bottom row is stored first, so y is turned round: with height 2, y = 0 reads stored
        // row 1.
        const BYTE* px = p + sizeof(BITMAPINFOHEADER) + (b.biHeight - 1 - y) * stride + x * 3;
        return {px[0], px[1], px[2]};
    }
};

struct Case
{
    const char* what;
    ScanFrame frame;
    std::vector<int> topLeft, topRight, bottomLeft; // blue, green, red
};

} // namespace

// Two lines, top line first as scanners send them; the picture comes out bottom-up as BGR.
TEST(ScanFrames, ConvertsEachFrameKindToBottomUpBgr)
{
    // The samples are in the byte order of the machine, hence the memcpy. Only the high byte
    // survives the conversion: 0x1234 becomes 0x12.
    uint16_t g16[4] = {0xFF00, 0x1234, 0x8000, 0x0000};
    std::vector<BYTE> gray16(8);
    std::memcpy(gray16.data(), g16, 8);
    // In the 1-bit colour case each pixel takes three bits in a row, red first, and a set bit is
    // full intensity. 0xA0 is 101 000 and so on: red and blue, then black. 0x38 starts with 001,
    // which is blue alone, or {255, 0, 0} as BGR.
    const Case cases[] = {
        {"grey 8",
         Frame(ScanFrameFormat::Gray, 8, 2, 2, 4, {10, 20, 0, 0, 30, 40, 0, 0}),
         {10, 10, 10},
         {20, 20, 20},
         {30, 30, 30}},
        {"grey 16",
         Frame(ScanFrameFormat::Gray, 16, 2, 2, 4, gray16),
         {255, 255, 255},
         {0x12, 0x12, 0x12},
         {0x80, 0x80, 0x80}},
        // line art: a set bit is black
        {"line art",
         Frame(ScanFrameFormat::Gray, 1, 2, 2, 1, {0x80, 0x40}),
         {0, 0, 0},
         {255, 255, 255},
         {255, 255, 255}},
        {"rgb 8",
         Frame(ScanFrameFormat::Rgb, 8, 2, 2, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
         {3, 2, 1},
         {6, 5, 4},
         {9, 8, 7}},
        {"rgb 1", Frame(ScanFrameFormat::Rgb, 1, 2, 2, 1, {0xA0, 0x38}), {255, 0, 255}, {0, 0, 0}, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dib dib(ScanFramesToDib(&c.frame, 1, 300));
        ASSERT_NE(dib.p, nullptr);
        const BITMAPINFOHEADER& b = dib.Header();
        EXPECT_EQ(b.biSize, 40u);
        EXPECT_EQ(b.biWidth, 2);
        EXPECT_EQ(b.biHeight, 2);
        EXPECT_EQ(b.biBitCount, 24);
        // 300 dpi / 0.0254 m = 11811.02, stored as a whole number.
        EXPECT_EQ(b.biXPelsPerMeter, 11811);
        EXPECT_EQ(GlobalSize(dib.h), 40u + 8u * 2);
        EXPECT_EQ(dib.Pixel(0, 0), c.topLeft);
        EXPECT_EQ(dib.Pixel(1, 0), c.topRight);
        EXPECT_EQ(dib.Pixel(0, 1), c.bottomLeft);
    }
}

TEST(ScanFrames, CombinesThreePassFramesInAnyOrder)
{
    // Each line carries a fourth byte beyond its three pixels, which must not reach the picture.
    // Pixel 0 takes 7 from blue, 4 from green and 1 from red, whatever the position of the frames.
    const ScanFrame frames[3] = {
        Frame(ScanFrameFormat::Blue, 8, 3, 1, 4, {7, 8, 9, 0}),
        Frame(ScanFrameFormat::Red, 8, 3, 1, 4, {1, 2, 3, 0}),
        Frame(ScanFrameFormat::Green, 8, 3, 1, 4, {4, 5, 6, 0}),
    };
    Dib dib(ScanFramesToDib(frames, 3, 0));
    ASSERT_NE(dib.p, nullptr);
    EXPECT_EQ(dib.Pixel(0, 0), (std::vector<int>{7, 4, 1}));
    EXPECT_EQ(dib.Pixel(2, 0), (std::vector<int>{9, 6, 3}));
    // the row of 9 bytes is padded to 12 with zeros
    EXPECT_EQ(dib.p[40 + 9], 0);
    EXPECT_EQ(dib.p[40 + 11], 0);
}

TEST(ScanFrames, RefusesIncompleteOrInconsistentFrames)
{
    const ScanFrame whole = Frame(ScanFrameFormat::Gray, 8, 2, 2, 2, {1, 2, 3, 4});
    struct Bad
    {
        const char* what;
        std::vector<ScanFrame> frames;
    } cases[] = {
        {"short data", {Frame(ScanFrameFormat::Gray, 8, 2, 2, 2, {1, 2, 3})}},
        {"line shorter than its pixels", {Frame(ScanFrameFormat::Rgb, 8, 2, 1, 5, {1, 2, 3, 4, 5})}},
        {"unknown depth", {Frame(ScanFrameFormat::Gray, 4, 2, 2, 1, {1, 2})}},
        {"no lines", {Frame(ScanFrameFormat::Gray, 8, 2, 0, 2, {})}},
        {"single colour frame", {Frame(ScanFrameFormat::Red, 8, 2, 2, 2, {1, 2, 3, 4})}},
        {"channel twice",
         {Frame(ScanFrameFormat::Red, 8, 2, 2, 2, {1, 2, 3, 4}), Frame(ScanFrameFormat::Red, 8, 2, 2, 2, {1, 2, 3, 4}),
          Frame(ScanFrameFormat::Blue, 8, 2, 2, 2, {1, 2, 3, 4})}},
        {"frames of different size",
         {Frame(ScanFrameFormat::Red, 8, 2, 2, 2, {1, 2, 3, 4}), Frame(ScanFrameFormat::Green, 8, 2, 1, 2, {1, 2}),
          Frame(ScanFrameFormat::Blue, 8, 2, 2, 2, {1, 2, 3, 4})}},
        {"two frames", {whole, whole}},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // The frame data must cover lines * bytesPerLine, and a line must hold its pixels: two RGB
        // pixels need 6 bytes, so 5 are refused. In the last case both grey frames are valid
        // alone, and only their number is wrong.
        EXPECT_EQ(ScanFramesToDib(c.frames.data(), static_cast<int>(c.frames.size()), 100), nullptr);
    }
}

TEST(ScanFrames, SizeLimitIsCheckedBeforeAllocating)
{
    // Three pixels take 9 bytes, padded to 12, for two rows after the 40-byte header.
    EXPECT_EQ(ScanDibBytes(3, 2), 40 + 12 * 2);
    EXPECT_EQ(ScanDibBytes(0, 5), -1);
    EXPECT_EQ(ScanDibBytes(100000, 100000), -1); // 30 GB
    EXPECT_EQ(ScanDibBytes(-1, 5), -1);
    // a frame claiming a huge size with little data is refused without a block
    const ScanFrame huge = Frame(ScanFrameFormat::Rgb, 8, 100000, 100000, 300000, {1, 2, 3});
    EXPECT_EQ(ScanFramesToDib(&huge, 1, 100), nullptr);
}
