// Damaged, truncated and oversized files fail cleanly (the tests run under the sanitizers).
#include "ImagingTestSupport.h"

#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageColour.h"

#include <gtest/gtest.h>

#include <random>

using namespace imaging_test;

namespace {

// Encodes a gradient picture in several formats and depths and feeds damaged copies of the files
// to the memory loader. The parameterised tests run once per table entry: one cuts the file short,
// the other overwrites random bytes. Both check that the target bitmap holds pixels only if the
// load reports success. The last test instead writes huge dimensions into otherwise intact
// headers, picking its samples by their index in the table.
struct Sample
{
    const char* name;
    int format;
    int bits;
};

// The oversized test uses entries 1, 2, 4 and 6 by index, so new entries belong at the end. The
// names become test name suffixes and must stay unique.
const Sample kSamples[] = {
    {"bmp8", IMG_FILE_BMP, 8},   {"bmp24", IMG_FILE_BMP, 24}, {"jpeg", IMG_FILE_JPEG, 24},
    {"png8", IMG_FILE_PNG, 8},   {"png32", IMG_FILE_PNG, 32}, {"pcx8", IMG_FILE_PCX, 8},
    {"pcx24", IMG_FILE_PCX, 24}, {"ico8", IMG_FILE_ICO, 8},   {"cur32", IMG_FILE_CUR, 32},
};

// Returns a copy, since the global block is freed here. A width of 33 at 24 bits takes 99 bytes,
// so BMP rows carry a padding byte.
std::vector<BYTE> Encoded(const Sample& s)
{
    ToolkitBitmap pic = Gradient(33, 17);
    HGLOBAL block = nullptr;
    size_t size = 0;
    EXPECT_EQ(ImgSaveMemory(&block, &pic, s.format, s.bits, 50, 0, &size), IMG_SUCCESS);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
    std::vector<BYTE> data(p, p + size);
    GlobalUnlock(block);
    GlobalFree(block);
    return data;
}

class Damaged : public ::testing::TestWithParam<Sample>
{};

TEST_P(Damaged, TruncatedFilesFail)
{
    std::vector<BYTE> data = Encoded(GetParam());
    ASSERT_FALSE(data.empty());
    // Every cut of the file, in steps that reach every part of it.
    const size_t step = std::max<size_t>(1, data.size() / 97);
    // A file of 1000 bytes is cut at 1, 11, 21 and so on up to 991. The whole file is never tried,
    // as it would load.
    for (size_t n = 1; n < data.size(); n += step) {
        ToolkitBitmap b;
        EXPECT_NE(ImgLoadMemory(data.data(), n, &b, 0), IMG_SUCCESS) << "cut at " << n << " of " << data.size();
        EXPECT_FALSE(b.IsAllocated());
    }
}

TEST_P(Damaged, CorruptedBytesNeverCrash)
{
    const std::vector<BYTE> data = Encoded(GetParam());
    // The fixed seed damages the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<BYTE> bad = data;
        const int hits = 1 + (int)(random() % 8);
        for (int k = 0; k < hits; ++k) {
            // Mostly the headers, where sizes and offsets live.
            size_t at = (random() % 2) ? random() % std::min<size_t>(bad.size(), 160) : random() % bad.size();
            bad[at] = (BYTE)random();
        }
        ToolkitBitmap b;
        ImageFileInfo info;
        int rc = ImgLoadMemory(bad.data(), bad.size(), &b, 0, IMG_ORDER_BGR, &info);
        // Either result is allowed, because a hit may land on a pixel or write back the value
        // already there.
        if (rc == IMG_SUCCESS)
            EXPECT_TRUE(b.IsAllocated());
        else
            EXPECT_FALSE(b.IsAllocated());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Damaged, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<Sample>& i) { return std::string(i.param.name); });

uint32_t Crc32(const BYTE* p, size_t n)
{
    uint32_t c = 0xFFFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction gives all ones if the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void PutBE32(BYTE* p, uint32_t v)
{
    p[0] = (BYTE)(v >> 24);
    p[1] = (BYTE)(v >> 16);
    p[2] = (BYTE)(v >> 8);
    p[3] = (BYTE)v;
}

// Headers that promise more than the limits allow are refused before anything is allocated for them.
TEST(Oversized, HeadersBeyondTheLimitsAreRefused)
{
    {
        std::vector<BYTE> bmp = Encoded(kSamples[1]);
        LONG w = 40000;
        std::memcpy(&bmp[18], &w, 4);
        ToolkitBitmap b;
        EXPECT_EQ(ImgLoadMemory(bmp.data(), bmp.size(), &b, 0), IMG_ERR_TOO_LARGE);
        LONG h = 20000; // each side is allowed, but 20000 x 20000 x 3 bytes is over 512 MiB
        w = 20000;
        std::memcpy(&bmp[18], &w, 4);
        std::memcpy(&bmp[22], &h, 4);
        EXPECT_EQ(ImgLoadMemory(bmp.data(), bmp.size(), &b, 0), IMG_ERR_TOO_LARGE);
    }
    {
        std::vector<BYTE> png = Encoded(kSamples[4]);
        PutBE32(&png[16], 20000); // 20000 x 20000 RGBA is over 512 MiB
        PutBE32(&png[20], 20000);
        // A PNG chunk checksum covers its type and data, here 4 + 13 bytes from offset 12. It must
        // match the new size, or the file could be refused for its checksum instead.
        PutBE32(&png[29], Crc32(&png[12], 17));
        ToolkitBitmap b;
        ImageFileInfo info;
        EXPECT_EQ(ImgLoadMemory(png.data(), png.size(), &b, 0, IMG_ORDER_BGR, &info), IMG_ERR_TOO_LARGE);
        // The file information is filled in even though the load fails.
        EXPECT_EQ(info.width, 20000);
    }
    {
        std::vector<BYTE> jpg = Encoded(kSamples[2]);
        for (size_t i = 2; i + 9 < jpg.size(); ++i)
            if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) { // start of frame: height, width
                jpg[i + 5] = 0x75;
                jpg[i + 6] = 0x30; // 30000
                jpg[i + 7] = 0x75;
                jpg[i + 8] = 0x30;
                break;
            }
        ToolkitBitmap b;
        EXPECT_EQ(ImgLoadMemory(jpg.data(), jpg.size(), &b, 0), IMG_ERR_TOO_LARGE);
    }
    {
        std::vector<BYTE> pcx = Encoded(kSamples[6]);
        pcx[8] = 0xFF;
        pcx[9] = 0xFF; // 65536 wide
        ToolkitBitmap b;
        EXPECT_NE(ImgLoadMemory(pcx.data(), pcx.size(), &b, 0), IMG_SUCCESS);
    }
}

} // namespace
