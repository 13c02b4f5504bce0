// Saving in every format and depth and loading back gives the same pixels and file information.
#include "ImagingTestSupport.h"

#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageColour.h"

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>

using namespace imaging_test;

namespace {

// Saves pictures to files and to memory blocks, loads them back and compares the results as RGBA.
// The round-trip test runs once per table entry: it builds a picture at the wanted depth, checks
// the file information, then the pixels from the file, then those from memory against those from
// the file. The tests after it cover loading at a requested depth, a hand-built BMP header,
// refused saves, JPEG quality, clamped resolutions and JPEG output under different thread limits.
// Blocks from a save belong to the caller, so each is unlocked and freed once it has been read.
struct Case
{
    int format;
    int bits;
    // Set for one of the two 16-bit BMP cases; the suffix it adds keeps their test names apart.
    bool rgb565;
    int tolerance; // largest channel difference; JPEG must also be close on average
};

// A picture at the depth: the gradient reduced to it, with an alpha ramp at 32 bits.
ToolkitBitmap PictureAt(int format, int bits, bool rgb565)
{
    ToolkitBitmap b = Gradient(45, 29);
    // JPEG at 8 bits holds grey, so the picture is made grey before saving. Otherwise the lost
    // colour would count as a difference when the file is compared with it.
    if (format == IMG_FILE_JPEG && bits == 8) {
        ImgChangeBitsPerPixel(&b, &b, 8, IMG_CRF_GREY);
        return b;
    }
    if (bits == 32) {
        ImgChangeBitsPerPixel(&b, &b, 32, 0);
        b.hasAlpha = true;
        // Alpha runs from 0 in the first column to 255 in the last, with 127 at x = 22. The 44 is
        // the width of 45 less one, so the two must change together.
        for (LONG y = 0; y < b.height; ++y)
            for (LONG x = 0; x < b.width; ++x) b.Row(y)[4 * x + 3] = (BYTE)(x * 255 / 44);
    } else if (bits != 24) {
        ImgChangeBitsPerPixel(&b, &b, bits, rgb565 ? IMG_CRF_565 : 0);
    }
    return b;
}

class RoundTrip : public ::testing::TestWithParam<Case>
{};

TEST_P(RoundTrip, SameTroughFileAndMemory)
{
    const Case& c = GetParam();
    ToolkitBitmap pic = PictureAt(c.format, c.bits, c.rgb565);
    TempDir dir;
    // The name has no extension, so loading has to recognise the format from the content.
    std::string path = dir.File("pic");
    ASSERT_EQ(ImgSaveFile(path.c_str(), &pic, c.format, c.bits, 2), IMG_SUCCESS);

    ImageFileInfo info;
    ASSERT_EQ(ImgGetFileInfo(path.c_str(), &info), IMG_SUCCESS);
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.width, 45);
    EXPECT_EQ(info.height, 29);
    EXPECT_EQ(info.bitsPerPixel, c.bits);
    // Icons and cursors carry a transparency mask at each depth. The information therefore reports
    // alpha even at 1 bit, and they load as 32 bits, while the reported depth stays the stored
    // one.
    const bool icon = c.format == IMG_FILE_ICO || c.format == IMG_FILE_CUR;
    EXPECT_EQ((info.flags & IMG_INFO_ALPHA) != 0, c.bits == 32 || icon);

    ToolkitBitmap back;
    ASSERT_EQ(ImgLoadFile(path.c_str(), &back, 0), IMG_SUCCESS);
    EXPECT_EQ(back.bitsPerPixel, icon ? 32 : c.bits);
    EXPECT_LE(MaxDifference(Rgba(back), Rgba(pic)), c.tolerance);
    // This matters for JPEG, where single channels may be off by up to 64; the mean keeps the
    // picture as a whole close. With a tolerance of 0 the line above already decides.
    EXPECT_LE(MeanDifference(Rgba(back), Rgba(pic)), 1.5);

    HGLOBAL block = nullptr;
    size_t size = 0;
    ASSERT_EQ(ImgSaveMemory(&block, &pic, c.format, c.bits, 2, 2, &size), IMG_SUCCESS);
    EXPECT_EQ(size, GlobalSize(block));
    ToolkitBitmap fromMemory;
    ASSERT_EQ(ImgLoadMemory(GlobalLock(block), size, &fromMemory, 0), IMG_SUCCESS);
    GlobalUnlock(block);
    GlobalFree(block);
    // Compared with the picture from the file rather than the original, so even JPEG must match
    // exactly on both routes. The block is already freed, so the loaded bitmap cannot depend on
    // it.
    EXPECT_EQ(Rgba(fromMemory), Rgba(back));
}

// Only JPEG is allowed a difference; the other formats must return each channel unchanged at the
// depth the picture was reduced to.
const Case kCases[] = {
    {IMG_FILE_BMP, 1, false, 0},  {IMG_FILE_BMP, 4, false, 0},  {IMG_FILE_BMP, 8, false, 0},
    {IMG_FILE_BMP, 16, false, 0}, {IMG_FILE_BMP, 16, true, 0},  {IMG_FILE_BMP, 24, false, 0},
    {IMG_FILE_BMP, 32, false, 0}, {IMG_FILE_JPEG, 8, false, 4}, {IMG_FILE_JPEG, 24, false, 64},
    {IMG_FILE_PNG, 1, false, 0},  {IMG_FILE_PNG, 4, false, 0},  {IMG_FILE_PNG, 8, false, 0},
    {IMG_FILE_PNG, 24, false, 0}, {IMG_FILE_PNG, 32, false, 0}, {IMG_FILE_PCX, 1, false, 0},
    {IMG_FILE_PCX, 4, false, 0},  {IMG_FILE_PCX, 8, false, 0},  {IMG_FILE_PCX, 24, false, 0},
    {IMG_FILE_ICO, 1, false, 0},  {IMG_FILE_ICO, 4, false, 0},  {IMG_FILE_ICO, 8, false, 0},
    {IMG_FILE_ICO, 24, false, 0}, {IMG_FILE_ICO, 32, false, 0}, {IMG_FILE_CUR, 1, false, 0},
    {IMG_FILE_CUR, 8, false, 0},  {IMG_FILE_CUR, 24, false, 0}, {IMG_FILE_CUR, 32, false, 0},
};

INSTANTIATE_TEST_SUITE_P(FormatsAndDepths, RoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return "format" + std::to_string(i.param.format) + "_" + std::to_string(i.param.bits) +
                                    (i.param.rgb565 ? "_565" : "");
                         });

TEST(Loading, AtRequestedDepthAndOrder)
{
    TempDir dir;
    ToolkitBitmap pic = Gradient(40, 20);
    std::string path = dir.File("a.png");
    ASSERT_EQ(ImgSaveFile(path.c_str(), &pic, IMG_FILE_PNG, 24, 0), IMG_SUCCESS);
    // The file stays at 24 bits, so the other depths are reached by conversion during the load.
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        ToolkitBitmap b;
        ASSERT_EQ(ImgLoadFile(path.c_str(), &b, bits), IMG_SUCCESS);
        EXPECT_EQ(b.bitsPerPixel, bits);
        EXPECT_TRUE(b.bottomUp);
    }
    ToolkitBitmap rgb;
    ASSERT_EQ(ImgLoadFile(path.c_str(), &rgb, 24, IMG_ORDER_RGB), IMG_SUCCESS);
    EXPECT_EQ(rgb.order, IMG_ORDER_RGB);
    EXPECT_EQ(rgb.LineFromTop(0)[2], pic.LineFromTop(0)[0]); // blue now last
    // The bytes in memory differ between the two orders, but Rgba takes the order into account, so
    // the colours must agree.
    EXPECT_EQ(Rgba(rgb), Rgba(pic));
    ToolkitBitmap none;
    EXPECT_EQ(ImgLoadFile(path.c_str(), &none, 12), IMG_ERR_BPP_NOT_SUPPORTED);
    EXPECT_EQ(ImgLoadFile(dir.File("missing.png").c_str(), &none, 0), IMG_ERR_FILE_NOT_FOUND);
    // A FIFO without a writer is refused at once rather than waited on.
    std::string fifo = dir.File("pipe.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ImgLoadFile(fifo.c_str(), &none, 0), IMG_ERR_FILE_READ);
}

// Bit fields with an alpha mask that is zero in every pixel mean no alpha, as the fourth byte of
// plain 32-bit rows does: the picture is opaque and saves and loads back the same.
TEST(Loading, BitFieldAlphaThatIsZeroThroughoutIsOpaque)
{
    // A 14-byte file header, a 108-byte information header and one row of two 32-bit pixels make
    // 130 bytes, with the pixels starting at 122.
    std::vector<BYTE> file(14 + 108 + 8, 0);
    // Copies byte by byte because fields such as the one at offset 2 are not aligned for a 32-bit
    // write.
    auto put32 = [&](size_t at, DWORD v) { std::memcpy(&file[at], &v, 4); };
    file[0] = 'B', file[1] = 'M';
    put32(2, (DWORD)file.size());
    put32(10, 14 + 108);
    put32(14, 108);
    put32(18, 2);
    put32(22, 1);
    file[26] = 1, file[28] = 32;
    put32(30, 3); // bit fields
    // Red and blue swapped against the usual layout, so the masks are worked out one by one.
    put32(54, 0x000000FF), put32(58, 0x0000FF00), put32(62, 0x00FF0000), put32(66, 0xFF000000);
    // With the masks above, each pixel reads as red, green, blue, alpha in memory. The first is
    // therefore (10, 20, 30) with alpha 0 and must come out with alpha 255.
    const BYTE px[8] = {10, 20, 30, 0, 40, 50, 60, 0};
    std::memcpy(&file[122], px, 8);
    ToolkitBitmap pic;
    ASSERT_EQ(ImgLoadMemory(file.data(), file.size(), &pic, 0), IMG_SUCCESS);
    EXPECT_FALSE(pic.hasAlpha);
    std::vector<BYTE> rgba = Rgba(pic);
    EXPECT_EQ(rgba, (std::vector<BYTE>{10, 20, 30, 255, 40, 50, 60, 255}));
    HGLOBAL block = nullptr;
    size_t size = 0;
    ASSERT_EQ(ImgSaveMemory(&block, &pic, IMG_FILE_BMP, 0, 2, 2, &size), IMG_SUCCESS);
    ToolkitBitmap back;
    ASSERT_EQ(ImgLoadMemory(GlobalLock(block), size, &back, 0), IMG_SUCCESS);
    GlobalUnlock(block);
    GlobalFree(block);
    // The second pass shows that the zero alpha bytes do not come back as transparency after a
    // save.
    EXPECT_EQ(Rgba(back), rgba);
}

TEST(Saving, RefusesWhatAFormatCannotHoldAndWritesNothing)
{
    TempDir dir;
    ToolkitBitmap pic = Gradient(8, 8);
    struct
    {
        int format, bits, expected;
    } refused[] = {
        {IMG_FILE_CMP, 24, IMG_ERR_FORMAT_NOT_SUPPORTED}, {IMG_FILE_PNG, 16, IMG_ERR_BPP_NOT_SUPPORTED},
        {IMG_FILE_JPEG, 4, IMG_ERR_BPP_NOT_SUPPORTED},    {IMG_FILE_PCX, 32, IMG_ERR_BPP_NOT_SUPPORTED},
        {12345, 24, IMG_ERR_FORMAT_NOT_SUPPORTED},
    };
    for (auto& r : refused) {
        std::string path = dir.File("x" + std::to_string(r.format));
        EXPECT_EQ(ImgSaveFile(path.c_str(), &pic, r.format, r.bits, 0), r.expected) << r.format;
        // A refused save must not leave even an empty file behind.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    ToolkitBitmap big;
    // An icon's directory entry stores each side in one byte, with 0 standing for 256, so a width
    // of 300 cannot be held.
    ASSERT_EQ(ImgCreate(&big, 300, 10, 24), IMG_SUCCESS);
    EXPECT_EQ(ImgSaveFile(dir.File("big.ico").c_str(), &big, IMG_FILE_ICO, 0, 0), IMG_ERR_TOO_LARGE);
    EXPECT_EQ(ImgSaveFile(dir.File("no/such/dir.bmp").c_str(), &pic, IMG_FILE_BMP, 0, 0), IMG_ERR_FILE_WRITE);

    // A failed save leaves the earlier file as it was.
    std::string keep = dir.File("keep.png");
    ASSERT_EQ(ImgSaveFile(keep.c_str(), &pic, IMG_FILE_PNG, 24, 0), IMG_SUCCESS);
    std::vector<BYTE> before = ReadBytes(keep);
    // PNG at 16 bits is one of the refused pairs above, which makes it a dependable way to have
    // the save fail over an existing file.
    EXPECT_NE(ImgSaveFile(keep.c_str(), &pic, IMG_FILE_PNG, 16, 0), IMG_SUCCESS);
    EXPECT_EQ(ReadBytes(keep), before);
}

TEST(Saving, JpegQualityFactorTable)
{
    struct
    {
        int factor, quality;
    } points[] = {{0, 100}, {2, 100}, {25, 90}, {50, 80}, {150, 40}, {255, 10}, {999, 10}};
    for (auto& p : points) EXPECT_EQ(ImgJpegQualityFromFactor(p.factor), p.quality) << p.factor;
    // A larger factor must never give a higher quality. The loop runs past 255, where the quality
    // stays at 10.
    for (int f = 2; f < 300; ++f) EXPECT_LE(ImgJpegQualityFromFactor(f + 1), ImgJpegQualityFromFactor(f));

    ToolkitBitmap pic = Gradient(64, 64);
    HGLOBAL fine = nullptr, coarse = nullptr;
    size_t fineSize = 0, coarseSize = 0;
    ASSERT_EQ(ImgSaveMemory(&fine, &pic, IMG_FILE_JPEG, 24, 2, 2, &fineSize), IMG_SUCCESS);
    ASSERT_EQ(ImgSaveMemory(&coarse, &pic, IMG_FILE_JPEG, 24, 150, 2, &coarseSize), IMG_SUCCESS);
    EXPECT_LT(coarseSize, fineSize);
    GlobalFree(fine);
    GlobalFree(coarse);
}

// Resolutions beyond what a header's pixels per metre hold are clamped, not overflowed.
TEST(Saving, HugeResolutionsAreClampedToTheHeader)
{
    // The largest header value turned back into dots per inch: one inch is 254/10000 of a metre,
    // and the 5000 rounds to nearest. This gives 54546085. The product needs 64 bits.
    const LONG clampedDpi = (LONG)(((int64_t)0x7FFFFFFF * 254 + 5000) / 10000);
    struct
    {
        LONG dpi, expected;
    } cases[] = {{1000000, 1000000}, {300000, 300000}, {0x7FFFFFFF, clampedDpi}};
    for (auto& c : cases) {
        ToolkitBitmap pic = Gradient(4, 4);
        pic.xResolution = c.dpi;
        pic.yResolution = c.dpi / 2;
        for (int format : {IMG_FILE_BMP, IMG_FILE_PNG}) {
            HGLOBAL block = nullptr;
            size_t size = 0;
            ASSERT_EQ(ImgSaveMemory(&block, &pic, format, 24, 2, 2, &size), IMG_SUCCESS);
            ToolkitBitmap back;
            ASSERT_EQ(ImgLoadMemory(GlobalLock(block), size, &back, 0), IMG_SUCCESS);
            GlobalUnlock(block);
            GlobalFree(block);
            EXPECT_EQ(back.xResolution, c.expected) << format << " " << c.dpi;
        }
        // The packed DIB has the same header field, so it must clamp to the same value as the
        // files.
        HGLOBAL dib = ImgToPackedDib(&pic);
        ASSERT_NE(dib, nullptr);
        ToolkitBitmap back;
        ASSERT_EQ(ImgFromPackedDib(&back, GlobalLock(dib), GlobalSize(dib)), IMG_SUCCESS);
        GlobalUnlock(dib);
        GlobalFree(dib);
        EXPECT_EQ(back.xResolution, c.expected) << c.dpi;
    }
}

// A large picture is encoded in bands of rows side by side: the file is the one a single
// compressor writes, byte for byte, at full and halved chroma, in grey, at odd sizes and at
// heights that end inside an MCU row.
TEST(Saving, JpegInBandsIsTheFileOfOneThread)
{
    // Most sides are not multiples of 8 or 16, so the last blocks are partly filled: 905 rows are
    // 113 blocks of 8 and one row more. The 1024 x 1024 case is the even one.
    const struct
    {
        LONG w, h;
        int bpp, factor;
    } cases[] = {
        {1203, 905, 24, 2}, {1203, 905, 24, 50}, {1030, 1021, 8, 25}, {2049, 513, 24, 150}, {1024, 1024, 24, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.bpp << " bits, factor " << c.factor);
        ToolkitBitmap pic = Noisy(24, c.w, c.h);
        if (c.bpp == 8) {
            ASSERT_EQ(ImgChangeBitsPerPixel(&pic, &pic, 8, 0), IMG_SUCCESS);
        }
        std::vector<BYTE> files[2];
        for (int threads : {1, 4}) {
            // The limit object lives for one pass of the loop, so the save below runs under it.
            ThreadLimit limit(threads);
            HGLOBAL block = nullptr;
            size_t size = 0;
            ASSERT_EQ(ImgSaveMemory(&block, &pic, IMG_FILE_JPEG, c.bpp, c.factor, 0, &size), IMG_SUCCESS);
            const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
            // The file of one thread goes to index 0 and that of four threads to index 1.
            files[threads == 4].assign(p, p + size);
            GlobalUnlock(block);
            GlobalFree(block);
        }
        // Keeps two equal but empty or tiny files from passing the comparison below.
        EXPECT_GT(files[0].size(), 1000u);
        EXPECT_TRUE(files[0] == files[1]);
    }
}

} // namespace
