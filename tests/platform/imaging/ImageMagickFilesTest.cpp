// Files that ImageMagick writes decode to the pixels ImageMagick itself reads from them.
#include "ImagingTestSupport.h"

#include <gtest/gtest.h>

using namespace imaging_test;

namespace {

// Checks the toolkit's decoder against ImageMagick's: both read the same file, and the resulting
// 8-bit RGBA pixels are compared. One test runs once per table row and has ImageMagick convert a
// generated PAM picture with that row's options. The other patches files ImageMagick wrote, builds
// an RLE4 bitmap byte by byte, or saves one with the toolkit. Both end in the same comparison
// helper, and each test works in a temporary directory of its own.
struct Variant
{
    const char* name;
    const char* options; // convert options before the output name
    const char* file;    // output name, with an optional coder prefix
    // Compared with the depth the decoder reports for the file, not with the 32 bits decoded to; 0
    // skips the check.
    int fileBits;        // bits per pixel the file must hold
    // Largest difference accepted in a channel, on the 0 to 255 scale. With 0 the pixels must be
    // equal, except for colours where both sides are fully transparent.
    int tolerance;
};

// The depth counts all channels: grey with alpha is 8 + 8 = 16, and RGB with 16-bit samples is 48.
// Tolerance is above 0 just for JPEG and for channels of 5, 6 or 16 bits, where rounding may
// differ.
const Variant kVariants[] = {
    {"bmp 1", "-alpha off -type Bilevel", "BMP3:a.bmp", 1, 0},
    {"bmp 4", "-alpha off -type Palette -colors 16", "BMP3:a.bmp", 4, 0},
    {"bmp 8", "-alpha off -type Palette", "BMP3:a.bmp", 8, 0},
    {"bmp 8 rle", "-alpha off -type Palette -compress RLE", "BMP3:a.bmp", 8, 0},
    {"bmp 16 555", "-alpha off -define bmp:subtype=RGB555", "a.bmp", 16, 1},
    {"bmp 16 565", "-alpha off -define bmp:subtype=RGB565", "a.bmp", 16, 1},
    {"bmp 24", "-alpha off -type TrueColor", "BMP3:a.bmp", 24, 0},
    {"bmp 32 alpha", "-type TrueColorAlpha", "a.bmp", 32, 0},
    {"bmp os2 core", "-alpha off", "BMP2:a.bmp", 24, 0},
    {"jpeg grey", "-alpha off -colorspace Gray -quality 90", "a.jpg", 8, 2},
    {"jpeg colour", "-alpha off -quality 90", "a.jpg", 24, 2},
    {"jpeg progressive", "-alpha off -quality 90 -interlace Plane", "a.jpg", 24, 2},
    {"jpeg cmyk", "-alpha off -colorspace CMYK -quality 95", "a.jpg", 24, 3},
    {"png grey 1", "-alpha off -type Bilevel -define png:bit-depth=1 -define png:color-type=0", "a.png", 1, 0},
    {"png grey 2", "-alpha off -colorspace Gray -depth 2 -define png:bit-depth=2 -define png:color-type=0", "a.png", 2,
     0},
    {"png grey 4", "-alpha off -colorspace Gray -depth 4 -define png:bit-depth=4 -define png:color-type=0", "a.png", 4,
     0},
    {"png grey 8", "-alpha off -colorspace Gray -define png:bit-depth=8 -define png:color-type=0", "a.png", 8, 0},
    {"png grey 16", "-alpha off -colorspace Gray -depth 16 -define png:bit-depth=16 -define png:color-type=0", "a.png",
     16, 1},
    {"png grey alpha", "-colorspace Gray -define png:color-type=4", "a.png", 16, 0},
    {"png palette 4", "-alpha off -colors 16 -define png:color-type=3 -define png:bit-depth=4", "a.png", 4, 0},
    {"png palette 8", "-alpha off -colors 256", "PNG8:a.png", 8, 0},
    {"png palette trns", "-colors 256", "PNG8:a.png", 8, 0},
    {"png rgb", "-alpha off", "PNG24:a.png", 24, 0},
    {"png rgba", "", "PNG32:a.png", 32, 0},
    {"png rgb 16", "-alpha off", "PNG48:a.png", 48, 1},
    {"png rgba 16", "", "PNG64:a.png", 64, 1},
    {"png interlaced", "-interlace PNG", "PNG32:a.png", 32, 0},
    {"pcx 8", "-alpha off -type Palette", "a.pcx", 8, 0},
    {"pcx 24", "-alpha off -type TrueColor", "a.pcx", 24, 0},
    {"pcx 32", "", "a.pcx", 32, 0},
    {"ico 32", "-resize 32x32", "a.ico", 32, 0},
    {"ico png", "-resize 256x256", "a.ico", 32, 0},
};

// TEST_F can use this parameterised fixture too, as long as the test does not call GetParam().
class ImageMagickFiles : public ::testing::TestWithParam<Variant>
{
protected:
    static void SetUpTestSuite()
    {
        if (!Shell(Convert() + " -version")) {
            GTEST_SKIP() << "ImageMagick is not installed (tools/deps.sh installs it)";
        }
    }

    // A 48 x 32 RGBA picture: gradients, a checker and a transparent band on the left.
    static std::string WriteSource(const TempDir& dir)
    {
        const int w = 48, h = 32;
        // The sizes in this text must match w and h, and the pixel bytes must start right after
        // the ENDHDR line.
        std::string head = "P7\nWIDTH 48\nHEIGHT 32\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
        std::vector<BYTE> data(head.begin(), head.end());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The factors keep the gradients from wrapping in a byte: 47 * 5 = 235 and 31 * 8
                // = 248.
                data.push_back((BYTE)(x * 5));
                data.push_back((BYTE)(y * 8));
                data.push_back((BYTE)(((x / 4 + y / 4) & 1) ? 220 : 30));
                data.push_back(x < 5 ? 0 : 255);
            }
        std::string path = dir.File("src.pam");
        WriteBytes(path, data);
        return path;
    }

    // Decodes path with both and compares.
    static void ExpectSamePixels(const TempDir& dir, const std::string& path, int tolerance, int fileBits)
    {
        SCOPED_TRACE(path);
        std::string raw = dir.File("ref.rgba");
        // The quotes keep the shell from taking [0] as a file pattern; it selects the first image
        // of the file. A failed ASSERT leaves just this helper, so the calling test goes on.
        ASSERT_TRUE(Shell(Convert() + " '" + path + "[0]' -depth 8 rgba:" + raw));
        ImageFileInfo info;
        ToolkitBitmap b;
        ASSERT_EQ(ImgLoadFile(path.c_str(), &b, 32, IMG_ORDER_BGR, &info), IMG_SUCCESS);
        if (fileBits) {
            EXPECT_EQ(info.bitsPerPixel, fileBits);
        }
        EXPECT_EQ(b.bitsPerPixel, 32);
        std::vector<BYTE> ref = ReadBytes(raw);
        // The raw reference has no header, so the sizes are checked through the byte count: 48 x
        // 32 pixels need 6144 bytes.
        ASSERT_EQ(ref.size(), (size_t)b.width * b.height * 4);
        EXPECT_LE(MaxDifference(Rgba(b), ref), tolerance);
    }
};

TEST_P(ImageMagickFiles, DecodeAsImageMagickDoes)
{
    const Variant& v = GetParam();
    TempDir dir;
    std::string src = WriteSource(dir);
    std::string file = v.file;
    size_t colon = file.find(':');
    std::string prefix = colon == std::string::npos ? "" : file.substr(0, colon + 1);
    // Without a colon, npos + 1 wraps to 0 and the whole name is kept. "BMP3:a.bmp" splits into
    // "BMP3:" and "a.bmp", so that the prefix can go before the full path.
    std::string path = dir.File(file.substr(colon + 1));
    ASSERT_TRUE(Shell(Convert() + " " + src + " " + v.options + " " + prefix + path));
    ExpectSamePixels(dir, path, v.tolerance, v.fileBits);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageMagickFiles, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& i) {
                             std::string n = i.param.name;
                             // googletest accepts just letters, digits and underscores here, and
                             // names must stay unique after the change: "bmp 8 rle" becomes
                             // "bmp_8_rle".
                             for (char& c : n)
                                 if (!isalnum((unsigned char)c)) c = '_';
                             return n;
                         });

// Kinds ImageMagick does not write: a cursor (an icon file with type 2), a top-down bitmap, RLE4
// and planar 4-bit PCX. (Its reader takes a 1-bit PCX's 0 as white, against the format's
// black, so 1-bit PCX is covered by the round trip only.) They are made from other files, and ImageMagick reads them as reference.
TEST_F(ImageMagickFiles, MadeFilesDecodeAsImageMagickReadsThem)
{
    TempDir dir;
    std::string src = WriteSource(dir);

    ASSERT_TRUE(Shell(Convert() + " " + src + " -resize 32x32 " + dir.File("a.ico")));
    std::vector<BYTE> cur = ReadBytes(dir.File("a.ico"));
    // Low byte of the little-endian type field. In a cursor the directory entry holds the hotspot
    // where an icon has planes and bit count, so the depth of 32 has to come from the image
    // itself.
    cur[2] = 2;
    WriteBytes(dir.File("a.cur"), cur);
    ExpectSamePixels(dir, dir.File("a.cur"), 0, 32);

    ASSERT_TRUE(Shell(Convert() + " " + src + " -alpha off -type TrueColor BMP3:" + dir.File("b.bmp")));
    std::vector<BYTE> bmp = ReadBytes(dir.File("b.bmp"));
    // A row of 48 * 3 = 144 bytes is already a multiple of 4, so there is no padding to count.
    const size_t off = imaging::Rd32(&bmp[10]), stride = 48 * 3;
    LONG h = (LONG)imaging::Rd32(&bmp[22]);
    for (LONG y = 0; y < h / 2; ++y)
        std::swap_ranges(bmp.begin() + (long)(off + y * stride), bmp.begin() + (long)(off + (y + 1) * stride),
                         bmp.begin() + (long)(off + (h - 1 - y) * stride));
    // A negative height marks the rows as stored top first. Together with the swap above, it
    // leaves the picture itself unchanged.
    LONG neg = -h;
    std::memcpy(&bmp[22], &neg, 4);
    WriteBytes(dir.File("topdown.bmp"), bmp);
    ExpectSamePixels(dir, dir.File("topdown.bmp"), 0, 24);

    // 8 x 3 pixels, 4 bits: runs, an absolute run, a delta and the end marker.
    std::vector<BYTE> rle = {0x08, 0x12, 0,    0,                       // row 0: 1 2 1 2 1 2 1 2, end of line
                             0x00, 0x04, 0x34, 0x56, 0x04, 0x77, 0, 0,  // row 1: 3 4 5 6, then 7 7 7 7
                             0x00, 0x02, 0x03, 0x00, 0x02, 0x9A, 0, 1}; // row 2: skip 3, 9 A, end
    rle.resize(rle.size() + 16, 0);                                     // ImageMagick reads past the end marker
    std::vector<BYTE> file = {'B', 'M'};
    // File header, info header and 16 palette entries of 4 bytes: the pixel data starts at 118.
    const DWORD bitsAt = 14 + 40 + 64;
    imaging::Put32(file, bitsAt + (DWORD)rle.size());
    imaging::Put32(file, 0);
    imaging::Put32(file, bitsAt);
    // Header size, width and height. The height is positive, so the row coded first is the bottom
    // one.
    for (DWORD v : {40u, 8u, 3u}) imaging::Put32(file, v);
    imaging::Put16(file, 1);
    imaging::Put16(file, 4);
    for (DWORD v : {(DWORD)BI_RLE4, (DWORD)rle.size(), 2835u, 2835u, 16u, 0u}) imaging::Put32(file, v);
    // Entries are stored blue, green, red, 0, and each index gets its own colour, so a wrong index
    // shows up. Index 1 gives 16, 239, 8.
    for (int i = 0; i < 16; ++i)
        imaging::Put32(file, (DWORD)(i * 16) | (DWORD)(255 - i * 16) << 8 | (DWORD)(i * 8) << 16);
    file.insert(file.end(), rle.begin(), rle.end());
    WriteBytes(dir.File("rle4.bmp"), file);
    // This also compares the pixels the data never sets: 0 to 2, skipped by the delta, and 5 to 7
    // after the end marker.
    ExpectSamePixels(dir, dir.File("rle4.bmp"), 0, 4);

    ToolkitBitmap pic;
    ASSERT_EQ(ImgLoadFile(src.c_str(), &pic, 0), IMG_ERR_FILE_FORMAT); // PAM is not a toolkit format
    // The width is no multiple of 8, so each one-bit plane row ends in a partly used byte: 37 = 4
    // * 8 + 5.
    pic = Gradient(37, 21);
    ASSERT_EQ(ImgSaveFile(dir.File("p4.pcx").c_str(), &pic, IMG_FILE_PCX, 4, 0), IMG_SUCCESS);
    // Both sides read the saved file, so colours lost in going from 24 to 4 bits do not count as a
    // difference.
    ExpectSamePixels(dir, dir.File("p4.pcx"), 0, 4);
}

} // namespace
