// Thumbnails: fitted, forced to the box, and decoded at reduced size for JPEG.
#include "ImagingTestSupport.h"

#include <gtest/gtest.h>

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
}

} // namespace
