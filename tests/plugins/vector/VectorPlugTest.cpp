// The metafile plug-in through the real host. The fixtures are small metafiles written here: a
// red rectangle over the middle of a 200 x 100 frame, with nothing painted around it.
#include "core/PicturePluginManager.h"
#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "plugins/common/PictureInfo.h"
#include "support/Metafiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Pic = std::unique_ptr<CPictureInfo>;
using Bytes = std::vector<BYTE>;
using TestMetafiles::Emf;
using TestMetafiles::Wmf;

// Converts the whole picture for every probe, so pictures and masks of any depth read alike. p
// must not be null, and x and y must lie inside the picture.
COLORREF At(const CPictureInfo* p, LONG x, LONG y)
{
    ToolkitBitmap b;
    EXPECT_EQ(ImgFromPackedDib(&b, p->GetData(), p->GetSize(), 24), IMG_SUCCESS);
    const BYTE* q = b.LineFromTop(y) + x * 3;
    return RGB(q[2], q[1], q[0]);
}

class VectorPlugTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_host = new CPicturePluginManager;
        s_host->LoadPlugins();
    }
    static void TearDownTestSuite()
    {
        delete s_host;
        s_host = nullptr;
    }

    std::string Write(const std::string& name, const Bytes& bytes)
    {
        const std::string path = m_tmp.File(name);
        // The length is passed explicitly because metafile bytes contain zeros, where a plain C
        // string would end.
        WriteFileBytes(path, std::string_view((const char*)bytes.data(), bytes.size()));
        return path;
    }

    static CPicturePluginManager* s_host;
    TempDir m_tmp;
};

CPicturePluginManager* VectorPlugTest::s_host = nullptr;

TEST_F(VectorPlugTest, WmfAndEmfLoadWithTheirMask)
{
    // The upper-case extension on the second file shows that the host finds the plug-in whatever
    // the case.
    for (const std::string& path : {Write("pic.wmf", Wmf(200, 100)), Write("pic.EMF", Emf())}) {
        SCOPED_TRACE(path);
        CPictureInfo* pAlpha = nullptr;
        Pic pic(s_host->LoadFile(path.c_str(), pAlpha, 8));
        Pic mask(pAlpha);
        ASSERT_TRUE(pic);
        ASSERT_TRUE(mask);
        // 8 bits were asked for, yet a metafile is drawn as a 24-bit picture, so the depth
        // argument has no effect here.
        EXPECT_EQ(pic->GetHeader()->biBitCount, 24);
        EXPECT_EQ(pic->GetWidth(), 200);
        EXPECT_EQ(pic->GetHeight(), 100);
        EXPECT_EQ(At(pic.get(), 100, 50), RGB(255, 0, 0));
        EXPECT_EQ(At(pic.get(), 10, 10), RGB(255, 255, 255));
        EXPECT_EQ(At(mask.get(), 100, 50), RGB(255, 255, 255));
        // The same spot is white in the picture but black in the mask. Only the mask tells
        // untouched ground from white paint: it is white where the metafile drew something.
        EXPECT_EQ(At(mask.get(), 10, 10), RGB(0, 0, 0));
        EXPECT_EQ(At(mask.get(), 190, 90), RGB(0, 0, 0));
    }
}

TEST_F(VectorPlugTest, LargePicturesAreRenderedAtMost800Wide)
{
    struct Case
    {
        unsigned w, h;
        LONG rw, rh;
    } cases[] = {{1600, 1200, 800, 600}, {400, 300, 400, 300}, {300, 1000, 240, 800}};
    for (const Case& c : cases) {
        const std::string path = Write("big.wmf", Wmf(c.w, c.h));
        CPictureInfo* pAlpha = nullptr;
        Pic pic(s_host->LoadFile(path.c_str(), pAlpha, 24));
        // The mask is not looked at here, but it still belongs to the caller. Deleting a null
        // pointer does nothing.
        delete pAlpha;
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->GetWidth(), c.rw);
        EXPECT_EQ(pic->GetHeight(), c.rh);
    }
}

TEST_F(VectorPlugTest, UnreadableFilesGiveNoPicture)
{
    // Cut by more than a placeable header's 22 bytes: shorter than even a size that counts it.
    Bytes truncated = Wmf(200, 100);
    truncated.resize(truncated.size() - 30);
    Bytes wrongType = Wmf(200, 100);
    // Offset 22 is the first byte after the placeable header, the low byte of the type field in
    // the standard WMF header. Valid types are 1 and 2, so 7 has to be refused although the size
    // is right.
    wrongType[22] = 7;
    // A good metafile under an extension that is no metafile's, kept for the LoadFileAs check
    // below.
    const std::string wmfBytes = Write("real.dat", Wmf(200, 100));
    for (const std::string& path : {Write("cut.wmf", truncated), Write("type.wmf", wrongType),
                                    Write("noise.emf", Bytes(300, 0x5A)), m_tmp.File("missing.wmf")}) {
        CPictureInfo* pAlpha = nullptr;
        EXPECT_EQ(s_host->LoadFile(path.c_str(), pAlpha, 24), nullptr) << path;
        EXPECT_EQ(pAlpha, nullptr);
        EXPECT_EQ(s_host->CreateThumbnailForFile(path.c_str(), CSize(50, 50), RGB(9, 9, 9), 0, 1), nullptr);
    }
    // Treated as a metafile, a file is still read by its own extension.
    CPictureInfo* pAlpha = nullptr;
    EXPECT_EQ(s_host->LoadFileAs(wmfBytes.c_str(), "wmf", pAlpha, 24), nullptr);
    EXPECT_EQ(pAlpha, nullptr);
    // The reverse case loads: the type given is EMF, but the file's own extension is wmf and its
    // content agrees with that.
    Pic as(s_host->LoadFileAs(Write("ok.wmf", Wmf(200, 100)).c_str(), "EMF", pAlpha, 24));
    Pic mask(pAlpha);
    EXPECT_TRUE(as && mask);
}

TEST_F(VectorPlugTest, ThumbnailIsFittedAndCentredOnTheBackground)
{
    const std::string path = Write("thumb.wmf", Wmf(200, 100));
    // The 200 x 100 frame becomes 100 x 50, which leaves 25 rows of background above and below.
    // The result keeps the full 100 x 100 asked for, although the fourth argument is 0, where the
    // raster plug-in returns just the fitted size.
    Pic t(s_host->CreateThumbnailForFile(path.c_str(), CSize(100, 100), RGB(128, 128, 128), 0, 1));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetWidth(), 100);
    EXPECT_EQ(t->GetHeight(), 100);
    // The frame fills rows 25 to 75, its rectangle x 25 to 75 and rows 37 to 62.
    for (POINT p : {POINT{50, 50}, POINT{27, 39}, POINT{73, 60}})
        EXPECT_EQ(At(t.get(), p.x, p.y), RGB(255, 0, 0)) << p.x << "," << p.y;
    // This point and the next lie inside the frame but outside the rectangle, so the background
    // has to show through the unpainted part. The last two lie outside the frame.
    EXPECT_EQ(At(t.get(), 20, 50), RGB(128, 128, 128));
    EXPECT_EQ(At(t.get(), 50, 34), RGB(128, 128, 128));
    EXPECT_EQ(At(t.get(), 50, 10), RGB(128, 128, 128));
    EXPECT_EQ(At(t.get(), 50, 90), RGB(128, 128, 128));
}

TEST_F(VectorPlugTest, PicturesAreWrittenAsMetafilesHoldingTheBitmap)
{
    ToolkitBitmap b;
    ASSERT_EQ(ImgCreate(&b, 30, 20, 24), IMG_SUCCESS);
    for (LONG y = 0; y < 20; ++y)
        for (LONG x = 0; x < 30; ++x) {
            BYTE* p = b.LineFromTop(y) + 3 * x;
            // Pixel (7, 3) gets blue 7 * 8 = 56 and green 3 * 12 = 36, the RGB(200, 36, 56) looked
            // for below. The largest values, 232 and 228, still fit a byte.
            p[0] = BYTE(x * 8), p[1] = BYTE(y * 12), p[2] = 200;
        }
    HGLOBAL hg = ImgToPackedDib(&b);
    Pic src(CPictureInfo::FromHGlobal(hg, TRUE));
    ASSERT_TRUE(src);

    for (int bpp : {24, 8}) {
        const std::string path = m_tmp.File("out" + std::to_string(bpp) + ".wmf");
        ASSERT_EQ(s_host->SaveFile(src.get(), path.c_str(), bpp, 0), 1);
        CPictureInfo* pAlpha = nullptr;
        Pic back(s_host->LoadFile(path.c_str(), pAlpha, 24));
        Pic mask(pAlpha);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetWidth(), 30);
        EXPECT_EQ(back->GetHeight(), 20);
        // The gradient has 30 * 20 = 600 different colours, more than an 8-bit palette can hold,
        // so exact values are expected only at 24 bits.
        if (bpp == 24) {
            EXPECT_EQ(At(back.get(), 7, 3), RGB(200, 36, 56));
            EXPECT_EQ(At(back.get(), 29, 19), RGB(200, 228, 232));
        }
        // The bitmap covers its whole frame, so the mask is white right into the corners.
        EXPECT_EQ(At(mask.get(), 0, 0), RGB(255, 255, 255));
        EXPECT_EQ(At(mask.get(), 29, 19), RGB(255, 255, 255));
    }
    // The host answers 0 for a null picture before asking; the plug-in itself answers -1.
    CPicturePlugin plugin(CPicturePluginManager::GetProgramFolder() + "/plugins/vectorplug.phl");
    ASSERT_TRUE(plugin.Load());
    // The function is called directly to get past the host's own null check.
    auto pfnSave = (PFN_SaveFile)plugin.GetFunction(PLUGIN_EXPORT_SaveFile);
    ASSERT_TRUE(pfnSave);
    EXPECT_EQ(pfnSave(nullptr, m_tmp.File("null.wmf").c_str(), 24, 0), -1);
    // A plug-in may leave an export out, and looking it up then gives null. This one counts no
    // colours.
    EXPECT_EQ(plugin.GetFunction(PLUGIN_EXPORT_CountColorsUsedFile), nullptr);

    HGLOBAL h = nullptr;
    DWORD size = 0;
    ASSERT_EQ(s_host->SaveFileInMemory(src.get(), "WMF", 24, 0, h, size), 1);
    CPictureInfo* pNone = nullptr;
    Pic mem(s_host->LoadFromMemory(h, size, "wmf", pNone));
    // The block is freed before the picture is read, so the picture must not point into it.
    GlobalFree(h);
    ASSERT_TRUE(mem);
    EXPECT_EQ(At(mem.get(), 7, 3), RGB(200, 36, 56));

    CColorDepthList depths;
    s_host->GetColorDepthsForExtension(depths, "emf");
    // EMF can be read but not saved, which shows as an empty depth list. The same list is then
    // filled for wmf, lowest depth first.
    EXPECT_TRUE(depths.IsEmpty());
    s_host->GetColorDepthsForExtension(depths, "wmf");
    ASSERT_EQ(depths.GetCount(), 2);
    EXPECT_EQ(depths.GetHead()->m_nBitsPerPixel, 8);
    EXPECT_EQ(depths.GetTail()->m_nBitsPerPixel, 24);
    while (!depths.IsEmpty()) delete depths.RemoveHead();
    EXPECT_FALSE(s_host->ExtensionHasQuality("wmf"));
}

} // namespace

// A size field that counts the placeable header too, as other programs write it, still reads.
TEST_F(VectorPlugTest, DeclaredSizeMayCountThePlaceableHeader)
{
    Bytes b = Wmf(200, 100);
    // The WMF size field counts 16-bit words and sits six bytes into the header that follows the
    // 22-byte placeable one, low byte first. 300 words, or 0x012C, would be stored as 2C 01 00 00.
    const DWORD words = DWORD(b.size() / 2);
    b[22 + 6] = BYTE(words), b[22 + 7] = BYTE(words >> 8), b[22 + 8] = BYTE(words >> 16), b[22 + 9] = BYTE(words >> 24);
    CPictureInfo* pAlpha = nullptr;
    Pic pic(s_host->LoadFile(Write("whole.wmf", b).c_str(), pAlpha, 24));
    Pic mask(pAlpha);
    ASSERT_TRUE(pic);
    EXPECT_EQ(At(pic.get(), 100, 50), RGB(255, 0, 0));
    // One word more than the whole file is damaged.
    b[22 + 6] = BYTE(words + 1);
    EXPECT_EQ(s_host->LoadFile(Write("over.wmf", b).c_str(), pAlpha, 24), nullptr);
}

// Metafiles that Inkscape writes from a drawing load through the host and show what Inkscape's
// own rendering of the drawing shows at probe points; the toolkit describes them.
TEST_F(VectorPlugTest, InkscapeMetafilesMatchInkscapesRendering)
{
    if (std::system("command -v inkscape >/dev/null 2>&1") != 0) GTEST_SKIP() << "inkscape is not installed";
    const std::string svg = m_tmp.File("drawing.svg");
    WriteFileBytes(svg, R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <rect x="0" y="0" width="200" height="100" fill="#ffffff"/>
  <rect x="20" y="20" width="60" height="60" fill="#ff0000"/>
  <circle cx="150" cy="50" r="30" fill="#0000ff"/>
  <rect x="90" y="40" width="20" height="50" fill="#00a000"/>
</svg>)");
    for (const char* type : {"wmf", "emf", "png"}) {
        // Changing into the temporary folder lets the drawing and its exports go by plain names,
        // and the quotes keep a path with spaces in one piece.
        const std::string cmd = "cd '" + m_tmp.Path() + "' && inkscape drawing.svg --export-type=" + type +
                                " --export-filename=drawing." + type + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << type;
    }
    ToolkitBitmap reference;
    ASSERT_EQ(ImgLoadFile(m_tmp.File("drawing.png").c_str(), &reference, 24), IMG_SUCCESS);
    auto referenceAt = [&](LONG x, LONG y) {
        const BYTE* q = reference.LineFromTop(y) + x * 3;
        return RGB(q[2], q[1], q[0]);
    };
    // Each probe is at least five pixels from the nearest edge of a shape or of the page, so a
    // frame that is a pixel or two larger cannot move it onto another colour. (150, 25), for
    // example, is five below the top of the circle.
    const POINT probes[] = {{50, 50}, {25, 25}, {150, 50}, {150, 25}, {100, 80}, {100, 10}, {190, 95}, {5, 50}};
    for (const char* type : {"wmf", "emf"}) {
        SCOPED_TRACE(type);
        const std::string path = m_tmp.File(std::string("drawing.") + type);
        ImageFileInfo info;
        ASSERT_EQ(ImgGetFileInfo(path.c_str(), &info), IMG_SUCCESS);
        EXPECT_EQ(info.format, std::string(type) == "wmf" ? IMG_FILE_WMF : IMG_FILE_EMF);
        // Inkscape's frames round outward by a pixel or two.
        EXPECT_NEAR(info.width, 200, 3);
        EXPECT_NEAR(info.height, 100, 3);
        CPictureInfo* pAlpha = nullptr;
        Pic pic(s_host->LoadFile(path.c_str(), pAlpha, 24));
        Pic mask(pAlpha);
        ASSERT_TRUE(pic);
        // The sizes are fatal because the probes reach x = 190 and y = 95, and even the smallest
        // size let through, 197 x 97, still contains them.
        ASSERT_NEAR(pic->GetWidth(), 200, 3);
        ASSERT_NEAR(pic->GetHeight(), 100, 3);
        for (POINT p : probes) EXPECT_EQ(At(pic.get(), p.x, p.y), referenceAt(p.x, p.y)) << p.x << "," << p.y;
    }
}
