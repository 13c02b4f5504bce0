// Thumbnails: fitted, forced to the box, and decoded at reduced size for JPEG.
#include "ImagingTestSupport.h"

#include "platform/imaging/JpegScanDecoder.h"
#include "platform/imaging/ImageColour.h"
#include "support/RestartJpeg.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace imaging_test;

namespace {

class Thumbnail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToolkitBitmap pic = Gradient(1600, 1200);
        ASSERT_EQ(ImgSaveFile(m_jpeg.c_str(), &pic, IMG_FILE_JPEG, 24, 50), IMG_SUCCESS);
        ToolkitBitmap small = Gradient(200, 100);
        ASSERT_EQ(ImgSaveFile(m_png.c_str(), &small, IMG_FILE_PNG, 24, 0), IMG_SUCCESS);
    }
    TempDir m_dir;
    std::string m_jpeg = m_dir.File("big.jpg");
    std::string m_png = m_dir.File("wide.png");
};

TEST_F(Thumbnail, JpegIsDecodedAtReducedScale)
{
    ImgThumbnailOptions o;
    o.width = o.height = 100;
    ImgResetDecodeStats();
    ToolkitBitmap t;
    ASSERT_EQ(ImgThumbnailFromFile(m_jpeg.c_str(), &t, &o), IMG_SUCCESS);
    EXPECT_EQ(t.width, 100);
    EXPECT_EQ(t.height, 75);
    EXPECT_EQ(t.bitsPerPixel, 24);
    ImgDecodeStats s = ImgGetDecodeStats();
    EXPECT_EQ(s.reducedJpegDecodes, 1);
    EXPECT_EQ(s.pixels, 200 * 150); // 1/8 scale, still covering 100 x 75
    // The corners keep the picture's colours: blue rises to the right, green to the bottom.
    EXPECT_LT(t.LineFromTop(0)[0], 40);
    EXPECT_GT(t.LineFromTop(74)[3 * 99], 200);
    EXPECT_GT(t.LineFromTop(74)[3 * 99 + 1], 200);
}

TEST_F(Thumbnail, ForcedSizeCentresOnTheBackground)
{
    ImgThumbnailOptions o;
    o.width = o.height = 100;
    o.forceSize = TRUE;
    o.background = RGB(10, 200, 30);
    ToolkitBitmap t;
    ASSERT_EQ(ImgThumbnailFromFile(m_png.c_str(), &t, &o), IMG_SUCCESS);
    ASSERT_EQ(t.width, 100);
    ASSERT_EQ(t.height, 100);
    const BYTE* top = t.LineFromTop(10);
    EXPECT_EQ(top[0], 30);  // blue
    EXPECT_EQ(top[1], 200); // green
    EXPECT_EQ(top[2], 10);  // red
    const BYTE* bottom = t.LineFromTop(90);
    EXPECT_EQ(bottom[1], 200);
    EXPECT_NE(t.LineFromTop(50)[3 * 99 + 2], 10); // the band 25..75 shows the picture

    o.keepAspect = FALSE;
    ASSERT_EQ(ImgThumbnailFromFile(m_png.c_str(), &t, &o), IMG_SUCCESS);
    EXPECT_NE(t.LineFromTop(5)[2], 10); // stretched over the whole box
}

TEST_F(Thumbnail, BadArgumentsAndFilesFail)
{
    ImgThumbnailOptions o;
    ToolkitBitmap t;
    EXPECT_EQ(ImgThumbnailFromFile(m_jpeg.c_str(), &t, &o), IMG_ERR_INVALID_PARAMETER);
    o.width = o.height = 50;
    EXPECT_EQ(ImgThumbnailFromFile(m_dir.File("none.jpg").c_str(), &t, &o), IMG_ERR_FILE_NOT_FOUND);
    WriteBytes(m_dir.File("junk.jpg"), {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J'});
    EXPECT_EQ(ImgThumbnailFromFile(m_dir.File("junk.jpg").c_str(), &t, &o), IMG_ERR_FILE_FORMAT);
    EXPECT_FALSE(t.IsAllocated());
    const BYTE junk[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J'};
    EXPECT_EQ(ImgThumbnailFromMemory(junk, sizeof junk, &t, &o), IMG_ERR_FILE_FORMAT);
    EXPECT_EQ(ImgThumbnailFromMemory(nullptr, 10, &t, &o), IMG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(ImgThumbnailFromMemory(junk, 0, &t, &o), IMG_ERR_INVALID_PARAMETER);
    EXPECT_FALSE(t.IsAllocated());
}

// A picture's bytes in memory give the thumbnail its file gives, decoded at the same scale.
TEST_F(Thumbnail, FromMemoryIsTheFilesThumbnail)
{
    const std::vector<BYTE> bytes = ReadBytes(m_jpeg);
    for (LONG side : {100, 333}) {
        ImgThumbnailOptions o;
        o.width = o.height = side;
        o.forceSize = TRUE;
        o.background = RGB(255, 0, 255);
        ToolkitBitmap file, memory;
        ASSERT_EQ(ImgThumbnailFromFile(m_jpeg.c_str(), &file, &o), IMG_SUCCESS);
        ImgResetDecodeStats();
        ASSERT_EQ(ImgThumbnailFromMemory(bytes.data(), bytes.size(), &memory, &o), IMG_SUCCESS);
        EXPECT_EQ(ImgGetDecodeStats().reducedJpegDecodes, 1);
        ASSERT_EQ(memory.width, side);
        ASSERT_EQ(memory.height, side);
        ASSERT_EQ(memory.size, file.size);
        EXPECT_EQ(std::memcmp(memory.bits, file.bits, file.size), 0) << side;
    }
}

} // namespace

namespace {

// The Huffman decoding split over threads gives the pixels of one thread: full and reduced
// chroma, odd sizes, grey, the 1/8, 2/8 and full scales (each then decoded in bands of rows, the
// halved chroma smoothed across the cuts), and damaged data (which libjpeg decodes itself
// wherever the split decoding cannot follow it).
TEST(JpegSplitScan, GivesThePixelsOfOneThread)
{
    TempDir dir;
    const struct
    {
        const char* name;
        LONG w, h;
        int bpp, factor, scale;
        int damage; // 1: bytes overwritten mid-scan, 2: cut short and closed
        bool splits;
    } cases[] = {
        {"full chroma", 1200, 900, 24, 25, 1, 0, true},
        {"half chroma, odd size", 1203, 905, 24, 50, 1, 0, true},
        {"half chroma at 2/8", 1203, 905, 24, 50, 2, 0, true},
        {"half chroma at 4/8", 1203, 905, 24, 50, 4, 0, true},
        {"grey", 1001, 999, 8, 25, 1, 0, true},
        {"overwritten", 1203, 905, 24, 50, 1, 1, false},
        {"cut short", 1203, 905, 24, 50, 1, 2, false},
        {"full size, full chroma, odd size", 1203, 905, 24, 25, 8, 0, true},
        {"full size, grey", 1001, 999, 8, 25, 8, 0, true},
        {"full size, half chroma", 1203, 905, 24, 50, 8, 0, true},
        {"full size, overwritten", 1203, 905, 24, 25, 8, 1, false},
        {"full size, cut short", 1203, 905, 24, 25, 8, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("scan.jpg");
        ToolkitBitmap pic = Noisy(24, c.w, c.h);
        ASSERT_EQ(ImgSaveFile(path.c_str(), &pic, IMG_FILE_JPEG, c.bpp, c.factor), IMG_SUCCESS);
        std::vector<BYTE> bytes = ReadBytes(path);
        ASSERT_GT(bytes.size(), 2 * JpegScanDecoder::kMinScanBytes);
        if (c.damage == 1) {
            for (size_t i = 0; i < 300; ++i) bytes[bytes.size() / 2 + i] = BYTE(i * 37 & 0x7F);
        } else if (c.damage == 2) {
            bytes.resize(bytes.size() * 6 / 10);
            bytes.insert(bytes.end(), {0xFF, 0xD9});
        }
        WriteBytes(path, bytes);
        ImgThumbnailOptions o;
        o.width = (c.w * c.scale + 7) / 8;
        o.height = (c.h * c.scale + 7) / 8;
        o.keepAspect = FALSE;
        auto decode = [&](ToolkitBitmap& b) {
            return c.scale == 8 ? ImgLoadFile(path.c_str(), &b, 0, IMG_ORDER_BGR, nullptr)
                                : ImgThumbnailFromFile(path.c_str(), &b, &o);
        };
        ToolkitBitmap one, many;
        int rcOne, rcMany;
        {
            ThreadLimit limit(1);
            rcOne = decode(one);
        }
        {
            ThreadLimit limit(4);
            ImgResetDecodeStats();
            rcMany = decode(many);
        }
        ASSERT_EQ(rcMany, rcOne);
        if (c.splits) {
            EXPECT_EQ(ImgGetDecodeStats().splitJpegScans, 1);
            EXPECT_EQ(ImgGetDecodeStats().bandedJpegDecodes, 1);
        }
        if (rcOne != IMG_SUCCESS) continue;
        ASSERT_EQ(many.width, one.width);
        ASSERT_EQ(many.height, one.height);
        ASSERT_EQ(many.bitsPerPixel, one.bitsPerPixel);
        EXPECT_TRUE(Rgba(many) == Rgba(one));
    }
}

} // namespace

namespace {

// A restart-marked file is decoded in bands cut at its restart intervals, side by side: the
// pixels are those of one thread at every sampling (the halved chroma smoothed across the cuts),
// at full and reduced scale, wherever the intervals fall against the MCU rows, with garbage
// inside an interval; a file whose
// markers do not check out (missing, damaged, too few) is decoded in one pass.
TEST(JpegRestartBands, GiveThePixelsOfOneThread)
{
    const struct
    {
        const char* name;
        LONG w, h;
        int bpp, hSamp, vSamp;
        unsigned interval;
        int rows, scale;
        // 1: bytes overwritten mid-scan, 2: cut short and closed, 3: a marker lost, 4: a frame
        // marker inside the last interval
        int damage;
        bool splits;
    } cases[] = {
        {"4:2:0, every MCU row", 1203, 905, 24, 2, 2, 0, 1, 8, 0, true},
        {"4:2:0, half rows", 1203, 905, 24, 2, 2, 38, 0, 8, 0, true},
        {"4:2:0, every seventh MCU", 1203, 905, 24, 2, 2, 7, 0, 8, 0, true},
        {"4:2:0, three rows, at 2/8", 1203, 905, 24, 2, 2, 0, 3, 2, 0, true},
        {"4:2:0 at 1/8", 1203, 905, 24, 2, 2, 0, 1, 1, 0, true},
        {"4:2:2", 1211, 901, 24, 2, 1, 0, 2, 8, 0, true},
        {"4:4:4, exact MCU rows", 1200, 896, 24, 1, 1, 0, 1, 8, 0, true},
        {"4:4:4 at 3/8", 1200, 901, 24, 1, 1, 0, 1, 3, 0, true},
        {"grey", 1030, 1021, 8, 1, 1, 0, 1, 8, 0, true},
        {"one interval", 1203, 905, 24, 2, 2, 60000, 0, 8, 0, false},
        {"overwritten", 1203, 905, 24, 2, 2, 0, 1, 8, 1, true},
        {"cut short", 1203, 905, 24, 2, 2, 0, 1, 8, 2, false},
        {"marker lost", 1203, 905, 24, 2, 2, 0, 1, 8, 3, false},
        {"other marker in the last interval", 1203, 905, 24, 2, 2, 0, 1, 8, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolkitBitmap pic = Noisy(24, c.w, c.h);
        if (c.bpp == 8) {
            ASSERT_EQ(ImgChangeBitsPerPixel(&pic, &pic, 8, 0), IMG_SUCCESS);
        }
        std::vector<BYTE> bytes = RestartMarkedJpeg(pic, 80, c.hSamp, c.vSamp, c.interval, c.rows);
        ASSERT_GT(bytes.size(), 100000u);
        if (c.damage == 1) {
            for (size_t i = 0; i < 300; ++i) bytes[bytes.size() / 2 + i] = BYTE(i * 37 & 0x7F);
        } else if (c.damage == 2) {
            bytes.resize(bytes.size() * 6 / 10);
            bytes.insert(bytes.end(), {0xFF, 0xD9});
        } else if (c.damage == 3) {
            for (size_t i = bytes.size() / 2; i + 1 < bytes.size(); ++i)
                if (bytes[i] == 0xFF && bytes[i + 1] >= 0xD0 && bytes[i + 1] <= 0xD7) {
                    bytes.erase(bytes.begin() + (std::ptrdiff_t)i, bytes.begin() + (std::ptrdiff_t)i + 2);
                    break;
                }
        } else if (c.damage == 4) {
            size_t last = 0;
            for (size_t i = 0; i + 1 < bytes.size(); ++i)
                if (bytes[i] == 0xFF && bytes[i + 1] >= 0xD0 && bytes[i + 1] <= 0xD7) last = i;
            ASSERT_GT(last, 0u);
            bytes[(last + bytes.size()) / 2] = 0xFF;
            bytes[(last + bytes.size()) / 2 + 1] = 0xC3;
        }
        imaging::DecodeOptions opt;
        if (c.scale < 8) {
            opt.wantWidth = (c.w * c.scale + 7) / 8;
            opt.wantHeight = (c.h * c.scale + 7) / 8;
        }
        ToolkitBitmap one, many;
        int rcOne, rcMany;
        {
            ThreadLimit limit(1);
            rcOne = imaging::DecodeJpeg(bytes.data(), bytes.size(), &one, nullptr, opt);
        }
        {
            ThreadLimit limit(4);
            ImgResetDecodeStats();
            rcMany = imaging::DecodeJpeg(bytes.data(), bytes.size(), &many, nullptr, opt);
        }
        ASSERT_EQ(rcMany, rcOne);
        EXPECT_EQ(ImgGetDecodeStats().splitJpegScans, c.splits ? 1 : 0);
        EXPECT_EQ(ImgGetDecodeStats().bandedJpegDecodes, c.splits ? 1 : 0);
        if (rcOne != IMG_SUCCESS) continue;
        ASSERT_EQ(many.width, one.width);
        ASSERT_EQ(many.height, one.height);
        ASSERT_EQ(many.bitsPerPixel, one.bitsPerPixel);
        EXPECT_TRUE(Rgba(many) == Rgba(one));
    }
}

} // namespace
