/*
 * Checks CMaskedPicture, which pairs an image with a mask whose white pixels cover and whose black
 * pixels let the background show. The helpers build small 24-bit bitmaps, hand them over through
 * SetParts, draw on a Canvas and pass pictures through an archive as bytes. The same 20 x 20
 * sample from fill serves drawing, storing, copying and rotating, so its square from 5 to 15
 * explains the pixel positions probed. The plug-in test needs a living manager, because LoadFile
 * depends on the global pointer which that manager sets.
 */
#include "core/MaskedPicture.h"
#include "core/PicturePluginManager.h"
#include "plugins/common/PictureInfo.h"

#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Builds one memory block with a 40-byte header followed by the pixel rows. The colour callback
// counts y from the top. The caller owns the result until it is given to SetParts; pictures passed
// to SplitAlpha stay with the caller, which deletes them.
CPictureInfo* make24(LONG w, LONG h, const std::function<COLORREF(LONG, LONG)>& colour)
{
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
    const DWORD stride = DibStride((DWORD)w, 24);
    auto* pic = new CPictureInfo;
    BYTE* p = pic->Alloc(40 + stride * (DWORD)h);
    // Clears the row padding too, which the pixel loop does not write. Whole blocks are compared
    // later, so those bytes must have a known value.
    std::memset(p, 0, pic->GetSize());
    BITMAPINFOHEADER bi{40, w, h, 1, 24, BI_RGB, stride * (DWORD)h, 0, 0, 0, 0};
    std::memcpy(p, &bi, 40);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            // A positive height means the bottom row comes first. With h = 20, the top row y = 0
            // goes to stored row 19.
            BYTE* q = p + 40 + (size_t)(h - 1 - y) * stride + 3 * x;
            COLORREF c = colour(x, y);
            // The bitmap holds blue, green, red, the reverse of the byte order in a COLORREF.
            q[0] = GetBValue(c);
            q[1] = GetGValue(c);
            q[2] = GetRValue(c);
        }
    return pic;
}

// A 20 x 20 picture: a green disc-like square in the middle on transparent white.
bool covers(LONG x, LONG y) { return x >= 5 && x < 15 && y >= 5 && y < 15; }

// Image and mask use the same covers test, so the green area and the white part of the mask match
// exactly. The area outside is white in the image and black in the mask.
void fill(CMaskedPicture& mp, LONG w = 20, LONG h = 20)
{
    mp.SetParts(make24(w, h, [](LONG x, LONG y) { return covers(x, y) ? RGB(0, 160, 0) : RGB(255, 255, 255); }),
                make24(w, h, [](LONG x, LONG y) { return covers(x, y) ? RGB(255, 255, 255) : RGB(0, 0, 0); }));
}

// A memory device context with a 32-bit bitmap filled in one colour, against which transparent
// areas can be told from drawn ones.
struct Canvas
{
    CDC dc;
    HBITMAP bm;
    HGDIOBJ old;
    Canvas(int w, int h, COLORREF bg)
    {
        // The negative height makes the bitmap top-down.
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
        // The old bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a device context.
        SelectObject(dc, old);
        DeleteObject(bm);
    }
};

std::vector<BYTE> store(CMaskedPicture& mp)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        mp.Serialize(ar);
        // Closing flushes the archive's buffer into f; the length taken below would otherwise miss
        // the buffered bytes.
        ar.Close();
    }
    std::vector<BYTE> b((size_t)f.GetLength());
    f.SeekToBegin();
    f.Read(b.data(), (UINT)b.size());
    return b;
}

// Takes the bytes by value, so the memory file works over a copy and the caller's record can be
// loaded again or compared.
void load(CMaskedPicture& mp, std::vector<BYTE> b)
{
    CMemFile f(b.data(), (UINT)b.size());
    CArchive ar(&f, CArchive::load);
    mp.Serialize(ar);
}

} // namespace

TEST(MaskedPicture, DrawsTransparentlyWithTheStretchModeRestored)
{
    CMaskedPicture mp;
    fill(mp);
    Canvas c(40, 40, RGB(200, 30, 30));
    // A mode other than the default, so that the check at the end notices a Draw that leaves its
    // own mode behind.
    SetStretchBltMode(c.dc, HALFTONE);
    // The picture is doubled from 20 to 40 pixels, which moves the square from 5..15 to 10..30.
    // Point (20, 20) lies inside it; (2, 2) and (35, 20) lie outside.
    ASSERT_TRUE(mp.Draw(&c.dc, RECT{0, 0, 40, 40}, RECT{0, 0, 40, 40}, FALSE));
    EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(200, 30, 30));
    EXPECT_EQ(GetPixel(c.dc, 20, 20), RGB(0, 160, 0));
    EXPECT_EQ(GetPixel(c.dc, 35, 20), RGB(200, 30, 30));
    EXPECT_EQ(GetStretchBltMode(c.dc), HALFTONE);
    // Only the part asked for.
    Canvas p(40, 40, RGB(200, 30, 30));
    // The second rectangle limits drawing to x from 20. Point (15, 20) belongs to the square but
    // must keep the background, while (25, 20) is drawn.
    ASSERT_TRUE(mp.Draw(&p.dc, RECT{0, 0, 40, 40}, RECT{20, 0, 40, 40}, FALSE));
    EXPECT_EQ(GetPixel(p.dc, 15, 20), RGB(200, 30, 30));
    EXPECT_EQ(GetPixel(p.dc, 25, 20), RGB(0, 160, 0));
}

TEST(MaskedPicture, AnImageWithoutMaskStoresOneFlagAndDrawsNothing)
{
    CMaskedPicture mp;
    mp.SetParts(make24(2, 2, [](LONG, LONG) { return RGB(1, 2, 3); }), nullptr);
    EXPECT_FALSE(mp.IsValid());
    Canvas c(4, 4, RGB(9, 9, 9));
    EXPECT_FALSE(mp.Draw(&c.dc, RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, FALSE));
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(9, 9, 9));
    std::vector<BYTE> rec = store(mp);
    // A flag, four more bytes and the image block, then the mask's flag. For 2 x 2 pixels the
    // block is 40 + 2 * 8 = 56 bytes and the record 68.
    ASSERT_EQ(rec.size(), 4 + 4 + mp.GetImage()->GetSize() + 4);
    DWORD flag;
    std::memcpy(&flag, rec.data(), 4);
    EXPECT_EQ(flag, 1u);
    std::memcpy(&flag, rec.data() + rec.size() - 4, 4);
    EXPECT_EQ(flag, 0u);
    CMaskedPicture back;
    // The target starts with both parts, so the missing mask below proves that loading removes an
    // old one.
    fill(back);
    load(back, rec);
    ASSERT_NE(back.GetImage(), nullptr);
    EXPECT_EQ(back.GetMask(), nullptr);
    EXPECT_EQ(std::memcmp(back.GetImage()->GetData(), mp.GetImage()->GetData(), mp.GetImage()->GetSize()), 0);
}

TEST(MaskedPicture, RecordsRoundTripAndDamageLeavesAPartOut)
{
    CMaskedPicture mp;
    fill(mp);
    std::vector<BYTE> rec = store(mp);
    CMaskedPicture back;
    load(back, rec);
    ASSERT_TRUE(back.IsValid());
    EXPECT_EQ(store(back), rec);
    // Flags of 0, or of any value but 1, give no part.
    for (DWORD flags : {0u, 2u}) {
        // Eight bytes are the two flags of a record without parts. Just the first is overwritten,
        // so the mask's flag stays 0 in both rounds.
        std::vector<BYTE> empty(8, 0);
        std::memcpy(empty.data(), &flags, 4);
        CMaskedPicture e;
        fill(e);
        load(e, empty);
        EXPECT_EQ(e.GetImage(), nullptr);
        EXPECT_EQ(e.GetMask(), nullptr);
    }
    // A damaged image block is refused; the mask after it is still read.
    std::vector<BYTE> bad = rec;
    BITMAPINFOHEADER* bi = (BITMAPINFOHEADER*)(bad.data() + 8);
    // The header now asks for 15000 bytes a row, while the block holds 20 rows of 60. The block
    // starts at offset 8, behind the flag and four more bytes.
    bi->biWidth = 5000;
    CMaskedPicture d;
    load(d, bad);
    EXPECT_EQ(d.GetImage(), nullptr);
    EXPECT_NE(d.GetMask(), nullptr);
}

TEST(MaskedPicture, CopyAndClone)
{
    CMaskedPicture src, empty;
    fill(src);
    CMaskedPicture dst;
    dst.Copy(src);
    ASSERT_TRUE(dst.IsValid());
    // Different pointers with equal records show that the copy has bitmaps of its own.
    EXPECT_NE(dst.GetImage(), src.GetImage());
    EXPECT_EQ(store(dst), store(src));
    // Copying an empty picture must clear the target rather than leave its old parts.
    dst.Copy(empty);
    EXPECT_EQ(dst.GetImage(), nullptr);
    EXPECT_EQ(dst.GetMask(), nullptr);
    std::unique_ptr<CMaskedPicture> clone(src.Clone());
    EXPECT_EQ(store(*clone), store(src));
}

TEST(MaskedPicture, RotationKeepsTheAddedCornersTransparent)
{
    CMaskedPicture src;
    fill(src);
    // Whole turns give the picture itself at the wanted size.
    for (int angle : {0, 3600, -7200}) {
        SCOPED_TRACE(angle);
        CMaskedPicture r;
        // Angles are tenths of a degree, so 3600 is one full turn and -7200 two turns backwards.
        ASSERT_TRUE(r.Rotate(src, SIZE{20, 20}, angle));
        ASSERT_TRUE(r.IsValid());
        EXPECT_EQ(r.GetImage()->GetWidth(), 20);
        EXPECT_EQ(r.GetImage()->GetPixel(POINT{10, 10}), RGB(0, 160, 0));
        EXPECT_EQ(r.GetImage()->GetPixel(POINT{0, 0}), RGB(255, 255, 255));
    }
    CMaskedPicture r;
    // A turn of 45 degrees widens a 40 x 40 square to about 40 * 1.41 = 57 pixels, hence a width
    // above 40 below.
    ASSERT_TRUE(r.Rotate(src, SIZE{40, 40}, 450));
    ASSERT_TRUE(r.IsValid());
    const CPictureInfo& image = *r.GetImage();
    // The mask is turned into a separate 24-bit picture so that its pixels can be compared as
    // colours; the test deletes it.
    CPictureInfo* mask24 = r.GetMask()->ToTrueColor();
    ASSERT_NE(mask24, nullptr);
    // The height may be negative for a top-down bitmap.
    const LONG w = image.GetWidth(), h = std::abs(image.GetHeight());
    EXPECT_GT(w, 40);
    EXPECT_EQ(w, mask24->GetWidth());
    // The corners of the larger box have no source pixel. They must be white in the image and
    // black in the mask, or they would show when drawn.
    EXPECT_EQ(image.GetPixel(POINT{0, 0}), RGB(255, 255, 255));
    EXPECT_EQ(image.GetPixel(POINT{w - 1, h - 1}), RGB(255, 255, 255));
    EXPECT_EQ(mask24->GetPixel(POINT{0, 0}), RGB(0, 0, 0));
    EXPECT_EQ(mask24->GetPixel(POINT{w - 1, 0}), RGB(0, 0, 0));
    EXPECT_EQ(mask24->GetPixel(POINT{w / 2, h / 2}), RGB(255, 255, 255));
    delete mask24;
    // Drawn over a background, the corners show it.
    Canvas c(w, h, RGB(30, 30, 200));
    r.Draw(&c.dc, RECT{0, 0, w, h}, RECT{0, 0, w, h}, FALSE);
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(30, 30, 200));
    // A source without its mask.
    CMaskedPicture half;
    half.SetParts(make24(4, 4, [](LONG, LONG) { return 0; }), nullptr);
    // r still holds the picture rotated above, so a refused source must also clear the earlier
    // result.
    EXPECT_FALSE(r.Rotate(half, SIZE{4, 4}, 900));
    EXPECT_FALSE(r.IsValid());
    // Turning a picture into itself.
    CMaskedPicture self;
    fill(self);
    // Source and target are one object, so the source parts must stay readable until the new ones
    // are finished.
    EXPECT_TRUE(self.Rotate(self, SIZE{20, 20}, 900));
    EXPECT_TRUE(self.IsValid());
}

namespace {
// Makes LoadPluginsFrom callable from the test, which can then name its own folder.
class PluginHost : public CPicturePluginManager
{
public:
    using CPicturePluginManager::LoadPluginsFrom;
};
} // namespace

TEST(MaskedPicture, LoadFileTakesThePictureAndItsAlphaPlane)
{
    // tp_a reads ".one" files into a 1 x 1 picture (blue 1, green the depth asked for) with an
    // alpha picture (blue 1, green 100).
    namespace fs = std::filesystem;
    TempDir tmp;
    fs::path folder = fs::path(tmp.Path()) / "plugins";
    fs::create_directory(folder);
    fs::copy_file(fs::path(ORVIK_TEST_PICTURE_PLUGINS) / "tp_a.phl", folder / "tp_a.phl");
    CMaskedPicture mp;
    // Held by pointer so that the host can be destroyed in the middle of the test.
    auto host = std::make_unique<PluginHost>();
    host->LoadPluginsFrom(folder.c_str());
    EXPECT_EQ(g_pPicturePluginManager, host.get()); // the host makes itself reachable
    ASSERT_TRUE(mp.LoadFile("bild.one"));
    ASSERT_TRUE(mp.IsValid());
    // An alpha below one half: the pixel lets the page show, so the picture is white there and
    // the two-colour mask black.
    EXPECT_EQ(mp.GetImage()->GetHeader()->biBitCount, 24);
    // The plug-in gave blue 1; alpha 100 is below 128, so the pixel was whitened to 255.
    EXPECT_EQ(mp.GetImage()->GetBits()[0], 255);
    EXPECT_EQ(mp.GetMask()->GetHeader()->biBitCount, 1);
    // In a one-bit row the top bit is the leftmost pixel.
    EXPECT_EQ(mp.GetMask()->GetBits()[0] & 0x80, 0);
    // mp still holds the first picture here, so an extension without a plug-in must empty it as
    // well as fail.
    EXPECT_FALSE(mp.LoadFile("bild.xyz"));
    EXPECT_EQ(mp.GetImage(), nullptr);
    EXPECT_EQ(mp.GetMask(), nullptr);
    // Without a host the picture stays empty, without a crash.
    host.reset();
    EXPECT_EQ(g_pPicturePluginManager, nullptr);
    EXPECT_FALSE(mp.LoadFile("bild.one"));
    EXPECT_EQ(mp.GetImage(), nullptr);
}

TEST(MaskedPicture, SplitAlphaWhitensThePictureWhereThePageShows)
{
    // Alpha (green) 0, 127, 128 and 255 from the left.
    const BYTE alphas[] = {0, 127, 128, 255};
    CPictureInfo* image = make24(4, 1, [](LONG, LONG) { return RGB(10, 20, 30); });
    CPictureInfo* alpha = make24(4, 1, [&](LONG x, LONG) { return RGB(0, alphas[x], 0); });
    // Both arguments change in place: the image is whitened where alpha is below 128, and the
    // alpha picture becomes the one-bit mask.
    ASSERT_TRUE(CMaskedPicture::SplitAlpha(image, alpha));
    ASSERT_EQ(alpha->GetHeader()->biBitCount, 1);
    // Four pixels fill the upper half of the byte. Alphas 0, 127, 128 and 255 give the bits 0011,
    // which is 0x30.
    EXPECT_EQ(alpha->GetBits()[0] & 0xF0, 0x30) << "the two right pixels cover";
    const BYTE* px = image->GetBits();
    EXPECT_EQ(std::vector<int>(px, px + 12), (std::vector<int>{255, 255, 255, 255, 255, 255, 30, 20, 10, 30, 20, 10}));
    delete image;
    delete alpha;

    CPictureInfo* wide = make24(3, 1, [](LONG, LONG) { return 0; });
    CPictureInfo* narrow = make24(2, 1, [](LONG, LONG) { return 0; });
    // Pictures of different sizes are refused and keep their widths.
    EXPECT_FALSE(CMaskedPicture::SplitAlpha(wide, narrow));
    EXPECT_EQ(wide->GetWidth(), 3);
    EXPECT_EQ(narrow->GetWidth(), 2);
    delete wide;
    delete narrow;
}
