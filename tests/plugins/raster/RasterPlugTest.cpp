// The raster plug-in through the real host, loaded from the program's plugins folder.
#include "core/PicturePluginManager.h"
#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImageFiles.h"
#include "plugins/common/PictureInfo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Pic = std::unique_ptr<CPictureInfo>;
using ColourFn = std::function<COLORREF(LONG x, LONG y)>;

// A 24-bit bottom-up picture with the colour of each pixel (x, y from the top left).
Pic MakePicture(LONG w, LONG h, const ColourFn& colour)
{
    ToolkitBitmap b;
    EXPECT_EQ(ImgCreate(&b, w, h, 24), IMG_SUCCESS);
    for (LONG y = 0; y < h; ++y) {
        // Each row is fetched anew, not reached by running p on, because stored rows can be longer
        // than w * 3: in a DIB, 37 pixels use 111 bytes of a 112-byte row.
        BYTE* p = b.LineFromTop(y);
        for (LONG x = 0; x < w; ++x, p += 3) {
            COLORREF c = colour(x, y);
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    HGLOBAL hg = ImgToPackedDib(&b);
    Pic pic(new CPictureInfo);
    // The picture is filled while the block is locked, and the block is freed below, so the
    // picture has to hold its own copy by then.
    EXPECT_TRUE(pic->CopyOutside(GlobalLock(hg), GlobalSize(hg)));
    GlobalUnlock(hg);
    GlobalFree(hg);
    return pic;
}

// The picture at 24 bits for reading its pixels.
struct Pixels
{
    ToolkitBitmap b;
    // Converting to 24 bits first lets At step three bytes per pixel whatever depth the picture
    // has, such as an 8-bit alpha plane. gtest's fatal assertions cannot be used in a constructor,
    // so a null picture is recorded as a failure and only the conversion is skipped.
    explicit Pixels(const CPictureInfo* p)
    {
        EXPECT_TRUE(p && p->IsSound());
        if (p) {
            EXPECT_EQ(ImgFromPackedDib(&b, p->GetData(), p->GetSize(), 24), IMG_SUCCESS);
        }
    }
    COLORREF At(LONG x, LONG y) const
    {
        const BYTE* q = b.LineFromTop(y) + x * 3;
        return RGB(q[2], q[1], q[0]);
    }
};

// The largest gap in one channel, not a sum: RGB(10, 20, 30) against RGB(12, 15, 30) gives 5.
int MaxDifference(COLORREF a, COLORREF b)
{
    int d = std::abs((int)GetRValue(a) - (int)GetRValue(b));
    d = std::max(d, std::abs((int)GetGValue(a) - (int)GetGValue(b)));
    return std::max(d, std::abs((int)GetBValue(a) - (int)GetBValue(b)));
}

// Colours a format holds exactly at a depth (1-bit PCX is black and white).
COLORREF FitsDepth(const char* ext, int bpp, LONG x, LONG y)
{
    static const COLORREF two[] = {RGB(20, 40, 120), RGB(250, 230, 10)};
    static const COLORREF mono[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    switch (bpp) {
    case 1: {
        const COLORREF* colours = std::strcmp(ext, "pcx") == 0 ? mono : two;
        return colours[(x + y) % 2];
    }
    // Four reds by four greens give 16 colours, just what a 4-bit palette holds.
    case 4: return RGB((x % 4) * 80, (y % 4) * 60, 90);
    // 15 x 15 = 225 colours, under the 256 of a palette, and 14 * 17 = 238 still fits a byte.
    case 8: return RGB((x % 15) * 17, (y % 15) * 17, 40);
    // Channels are only 0 or 255, the ends of the range, which survive the cut to a few bits per
    // channel and back. A middle value such as 100 would be rounded.
    case 16: return RGB((x % 2) * 255, (y % 2) * 255, ((x + y) % 3 == 0) * 255);
    // For the 37 x 23 picture used below, red reaches 36 * 6 = 216 and green 22 * 9 = 198, so
    // neither leaves a byte. Blue is wrapped on purpose, as 36 * 22 = 792.
    default: return RGB(x * 6, y * 9, (x * y) % 256);
    }
}

class RasterPlugTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The plug-ins are loaded once for the whole suite and the host is shared by its tests,
        // while m_tmp belongs to the fixture object that gtest makes anew for each test.
        s_host = new CPicturePluginManager;
        s_host->LoadPlugins();
    }
    static void TearDownTestSuite()
    {
        delete s_host;
        s_host = nullptr;
    }

    Pic Load(const std::string& path, int bpp, Pic* alpha = nullptr)
    {
        CPictureInfo* pAlpha = nullptr;
        Pic p(s_host->LoadFile(path.c_str(), pAlpha, bpp));
        // LoadFile sets pAlpha through a reference, so it can be wrapped only after the call. A
        // caller that passes no alpha still leaks nothing, since the plane is freed here.
        Pic a(pAlpha);
        if (alpha) *alpha = std::move(a);
        return p;
    }

    static CPicturePluginManager* s_host;
    TempDir m_tmp;
};

CPicturePluginManager* RasterPlugTest::s_host = nullptr;

TEST_F(RasterPlugTest, EveryExportIsBoundByItsName)
{
    CPicturePlugin plugin((CPicturePluginManager::GetProgramFolder() + "/plugins/rasterplug.phl"));
    ASSERT_TRUE(plugin.Load());
    for (const char* name : {PLUGIN_EXPORT_LoadLibraries, PLUGIN_EXPORT_GetOpenExtensionsAvailable,
                             PLUGIN_EXPORT_GetSaveExtensionsAvailable, PLUGIN_EXPORT_LoadFile, PLUGIN_EXPORT_LoadFileAs,
                             PLUGIN_EXPORT_LoadFromMemory, PLUGIN_EXPORT_SaveFile, PLUGIN_EXPORT_SaveFileInMemory,
                             PLUGIN_EXPORT_CreateThumbnailForFile, PLUGIN_EXPORT_CreateThumbnailFromMemory,
                             PLUGIN_EXPORT_ExtensionHasQuality, PLUGIN_EXPORT_GetColorDepthsForExtension,
                             PLUGIN_EXPORT_CountColorsUsedFile, PLUGIN_EXPORT_CountColorsUsedMemory})
        EXPECT_NE(plugin.GetFunction(name), nullptr) << name;
    const char* open[] = {"bmp", "jpg", "jpeg", "pcx", "png", "ico", "cur"};
    // The count is fatal because the loop below calls GetNext seven times without looking at pos,
    // and a shorter list would run off its end. The loop also fixes the order of the extensions.
    ASSERT_EQ(plugin.m_OpenExtensions.GetCount(), 7);
    POSITION pos = plugin.m_OpenExtensions.GetHeadPosition();
    for (const char* ext : open) EXPECT_STREQ(plugin.m_OpenExtensions.GetNext(pos).GetString(), ext);
}

TEST_F(RasterPlugTest, EveryFormatAndDepthOfTheSaveListRoundTrips)
{
    const LONG w = 37, h = 23;
    for (const char* ext : {"bmp", "jpg", "jpeg", "pcx", "png", "cur"}) {
        CColorDepthList depths;
        s_host->GetColorDepthsForExtension(depths, ext);
        ASSERT_FALSE(depths.IsEmpty()) << ext;
        while (!depths.IsEmpty()) {
            // The list holds heap objects, and whoever removes one has to delete it.
            std::unique_ptr<CColorDepth> depth(depths.RemoveHead());
            const int bpp = depth->m_nBitsPerPixel;
            SCOPED_TRACE(std::string(ext) + " " + depth->m_strName.GetString());
            Pic src = MakePicture(w, h, [&](LONG x, LONG y) { return FitsDepth(ext, bpp, x, y); });
            const std::string path = m_tmp.File("pic" + std::to_string(bpp) + "." + ext);
            ASSERT_EQ(s_host->SaveFile(src.get(), path.c_str(), bpp, 2), 1);

            // The toolkit reads the size and depth from the file itself. Loading at 24 bits below
            // would hide a file that was written at the wrong depth.
            ImageFileInfo info;
            ASSERT_EQ(ImgGetFileInfo(path.c_str(), &info), IMG_SUCCESS);
            EXPECT_EQ(info.width, w);
            EXPECT_EQ(info.height, h);
            EXPECT_EQ(info.bitsPerPixel, bpp);

            Pic back = Load(path, 24);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->GetHeader()->biBitCount, 24);
            Pixels a(src.get()), b(back.get());
            // Only 24-bit JPEG, which is lossy, may drift, by up to 12 in a channel. Everything
            // else uses colours that fit its depth and must come back exactly.
            const int tolerance = bpp == 24 && ext[0] == 'j' ? 12 : 0;
            // The worst pixel is gathered first and checked once, so a bad format gives one
            // failure and not up to 851.
            int worst = 0;
            for (LONG y = 0; y < h; ++y)
                for (LONG x = 0; x < w; ++x) worst = std::max(worst, MaxDifference(a.At(x, y), b.At(x, y)));
            EXPECT_LE(worst, tolerance);
        }
    }
}

TEST_F(RasterPlugTest, SaveListLimitsAndQualityFactors)
{
    Pic src = MakePicture(16, 16, [](LONG x, LONG y) { return RGB(x * 16, y * 16, 128); });
    // Icons are read, not written; the toolkit's own format is neither.
    const std::string ico = m_tmp.File("a.ico");
    EXPECT_EQ(s_host->SaveFile(src.get(), ico.c_str(), 24, 0), -1);
    EXPECT_FALSE(fs::exists(ico));
    EXPECT_EQ(s_host->SaveFile(src.get(), m_tmp.File("a.cmp").c_str(), 24, 0), -1);
    ToolkitBitmap b;
    ASSERT_EQ(ImgFromPackedDib(&b, src->GetData(), src->GetSize()), IMG_SUCCESS);
    // The host will not write an icon, so the toolkit makes the one that is read back. Pixel (3,
    // 5) was drawn as 3 * 16 = 48 and 5 * 16 = 80.
    ASSERT_EQ(ImgSaveFile(ico.c_str(), &b, IMG_FILE_ICO, 24, 0), IMG_SUCCESS);
    Pic icon = Load(ico, 24);
    ASSERT_TRUE(icon);
    EXPECT_EQ(Pixels(icon.get()).At(3, 5), RGB(48, 80, 128));

    EXPECT_TRUE(s_host->ExtensionHasQuality("JPG"));
    EXPECT_FALSE(s_host->ExtensionHasQuality("png"));
    // The dialog's steps 0 to 5 become toolkit factors; other values pass as they are.
    struct Case
    {
        int quality, factor;
    } cases[] = {{0, 50}, {1, 25}, {3, 150}, {5, 2}, {7, 7}};
    for (const Case& c : cases) {
        const std::string a = m_tmp.File("q" + std::to_string(c.quality) + ".jpg");
        const std::string f = m_tmp.File("f" + std::to_string(c.quality) + ".jpg");
        ASSERT_EQ(s_host->SaveFile(src.get(), a.c_str(), 24, c.quality), 1);
        ASSERT_EQ(ImgSaveFile(f.c_str(), &b, IMG_FILE_JPEG, 24, c.factor), IMG_SUCCESS);
        // Equal bytes show which factor the plug-in used: the same picture is encoded by the
        // toolkit directly with the expected one, and neither file has to be decoded.
        EXPECT_EQ(ReadFileBytes(a), ReadFileBytes(f)) << c.quality;
    }
    // In memory the quality is not mapped.
    HGLOBAL h = nullptr;
    DWORD size = 0;
    ASSERT_EQ(s_host->SaveFileInMemory(src.get(), "jpg", 24, 7, h, size), 1);
    // JPEG data contains zero bytes, so the length comes from size. The bytes are copied out
    // before the block, which the caller has to free, is gone.
    std::string mem((const char*)GlobalLock(h), size);
    GlobalUnlock(h);
    GlobalFree(h);
    // The reference is the file the loop above wrote for its last case, so the entry {7, 7} has to
    // stay in the table.
    EXPECT_EQ(mem, ReadFileBytes(m_tmp.File("f7.jpg")));
}

TEST_F(RasterPlugTest, AlphaIsCompositedOnWhiteAndHandedOutAsItsPlane)
{
    // Opaque red, a half-transparent edge and a transparent pixel over dark colour.
    ToolkitBitmap b;
    ASSERT_EQ(ImgCreate(&b, 3, 1, 32), IMG_SUCCESS);
    b.hasAlpha = true;
    // Bytes run blue, green, red, alpha, so the middle pixel is RGB(100, 50, 200) at alpha 128 and
    // the last is RGB(10, 20, 30) at alpha 0.
    const BYTE bgra[] = {0, 0, 255, 255, 200, 50, 100, 128, 30, 20, 10, 0};
    std::memcpy(b.Row(0), bgra, sizeof bgra);
    const std::string path = m_tmp.File("edge.png");
    ASSERT_EQ(ImgSaveFile(path.c_str(), &b, IMG_FILE_PNG, 32, 0), IMG_SUCCESS);

    Pic alpha;
    Pic pic = Load(path, 24, &alpha);
    ASSERT_TRUE(pic);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(pic->GetHeader()->biBitCount, 24);
    Pixels p(pic.get());
    EXPECT_EQ(p.At(0, 0), RGB(255, 0, 0));
    // c * a + 255 * (1 - a): the edge stays bluish purple (OR-ing 127 would give 127, 127, 255).
    EXPECT_EQ(p.At(1, 0), RGB(177, 152, 227));
    EXPECT_EQ(p.At(2, 0), RGB(255, 255, 255));
    EXPECT_EQ(alpha->GetHeader()->biBitCount, 8);
    Pixels a(alpha.get());
    EXPECT_EQ(a.At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(a.At(1, 0), RGB(128, 128, 128));
    EXPECT_EQ(a.At(2, 0), RGB(0, 0, 0));

    // Loaded "as" a format: colours as stored, the plane beside them, an old alpha picture replaced.
    CPictureInfo* pAlpha = new CPictureInfo;
    Pic as(s_host->LoadFileAs(path.c_str(), "PNG", pAlpha, 24));
    Pic alpha2(pAlpha);
    ASSERT_TRUE(as);
    // The 24 bits asked for do not apply on this path. The stored 32 bits come back, and the
    // transparent pixel still shows its dark colour where LoadFile gave white.
    EXPECT_EQ(as->GetHeader()->biBitCount, 32);
    EXPECT_EQ(Pixels(as.get()).At(2, 0), RGB(10, 20, 30));
    ASSERT_TRUE(alpha2 && alpha2->IsValid());
    EXPECT_EQ(Pixels(alpha2.get()).At(1, 0), RGB(128, 128, 128));

    // A file without alpha leaves the caller's pointer alone.
    const std::string plain = m_tmp.File("plain.bmp");
    Pic src = MakePicture(4, 4, [](LONG, LONG) { return RGB(1, 2, 3); });
    ASSERT_EQ(s_host->SaveFile(src.get(), plain.c_str(), 24, 0), 1);
    CPictureInfo* pKeep = nullptr;
    Pic plainPic(s_host->LoadFile(plain.c_str(), pKeep, 0));
    EXPECT_TRUE(plainPic);
    EXPECT_EQ(pKeep, nullptr);
}

TEST_F(RasterPlugTest, ThumbnailsAndColourCounts)
{
    Pic src = MakePicture(200, 100, [](LONG x, LONG) { return x < 100 ? RGB(0, 0, 200) : RGB(0, 200, 0); });
    const std::string path = m_tmp.File("wide.bmp");
    ASSERT_EQ(s_host->SaveFile(src.get(), path.c_str(), 24, 0), 1);

    // With 0 as the fourth argument the thumbnail shrinks to the picture's shape, 200 x 100 into
    // 50 x 25. With 1, below, it keeps the full 50 x 50 and the picture lies in the middle rows,
    // about 12 to 37, so row 2 shows the background colour.
    Pic fit(s_host->CreateThumbnailForFile(path.c_str(), CSize(50, 50), RGB(255, 0, 255), 0, 1));
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->GetWidth(), 50);
    EXPECT_EQ(std::abs(fit->GetHeight()), 25);
    Pic forced(s_host->CreateThumbnailForFile(path.c_str(), CSize(50, 50), RGB(255, 0, 255), 1, 1));
    ASSERT_TRUE(forced);
    EXPECT_EQ(std::abs(forced->GetHeight()), 50);
    Pixels t(forced.get());
    EXPECT_EQ(t.At(25, 2), RGB(255, 0, 255));
    EXPECT_EQ(t.At(5, 25), RGB(0, 0, 200));
    EXPECT_EQ(t.At(45, 25), RGB(0, 200, 0));

    EXPECT_EQ(s_host->CountColorsUsed(CString(path.c_str())), 2);
    const std::string bytes = ReadFileBytes(path);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    EXPECT_EQ(s_host->CountColorsUsed(h, (DWORD)bytes.size(), "BMP"), 2);
    CPictureInfo* pAlpha = nullptr;
    Pic mem(s_host->LoadFromMemory(h, (DWORD)bytes.size(), "bmp", pAlpha));
    ASSERT_TRUE(mem);
    EXPECT_EQ(Pixels(mem.get()).At(150, 50), RGB(0, 200, 0));
    // A size beyond the block is refused, not read past.
    EXPECT_EQ(s_host->LoadFromMemory(h, (DWORD)bytes.size() + 100, "bmp", pAlpha), nullptr);
    EXPECT_EQ(s_host->CountColorsUsed(h, (DWORD)bytes.size() + 100, "bmp"), -1);
    // The bytes are a good bitmap, but the extension picks the reader, and an unknown one gives
    // nothing.
    EXPECT_EQ(s_host->LoadFromMemory(h, (DWORD)bytes.size(), "wmf2", pAlpha), nullptr);
    GlobalFree(h);
    EXPECT_EQ(pAlpha, nullptr);
}

TEST_F(RasterPlugTest, DamagedInputFailsCleanly)
{
    Pic src = MakePicture(40, 30, [](LONG x, LONG y) { return RGB(x * 5, y * 7, 99); });
    for (const char* ext : {"bmp", "jpg", "png", "pcx"}) {
        const std::string path = m_tmp.File(std::string("whole.") + ext);
        ASSERT_EQ(s_host->SaveFile(src.get(), path.c_str(), 24, 2), 1);
        const std::string bytes = ReadFileBytes(path);
        const std::string cut = m_tmp.File(std::string("cut.") + ext);
        // A third of the file keeps the header: the bitmap needs 3600 bytes for its pixels alone,
        // so about 1200 remain. The damage shows only when rows run out, and half a picture must
        // not be returned.
        WriteFileBytes(cut, bytes.substr(0, bytes.size() / 3));
        EXPECT_EQ(Load(cut, 24), nullptr) << ext;
        EXPECT_EQ(s_host->CreateThumbnailForFile(cut.c_str(), CSize(10, 10), 0, 0, 1), nullptr) << ext;
    }
    EXPECT_EQ(Load(m_tmp.File("missing.png"), 24), nullptr);

    // A picture whose header claims more rows than its block holds is not saved.
    Pic bad(src->Clone());
    // 3000 rows of 120 bytes would need 360000 bytes where the block has pixels for 30 rows. The
    // change is made on a clone, so src stays whole.
    bad->GetHeader()->biHeight = 3000;
    const std::string out = m_tmp.File("bad.bmp");
    EXPECT_NE(s_host->SaveFile(bad.get(), out.c_str(), 24, 0), 1);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(s_host->SaveFile(nullptr, out.c_str(), 24, 0), 0);
}

} // namespace
