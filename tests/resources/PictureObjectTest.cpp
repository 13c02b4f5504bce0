/*
 * Runs the picture-bearing resource objects against real files: mats, stencils, cliparts, outlines
 * and backgrounds are painted in memory, saved, loaded through the picture plug-ins, drawn and
 * probed at single pixels. Painted and Grey build the source pictures, Save writes them out, and
 * Surface is the page drawn on. The fixture writes profile values, starts the manager and sets two
 * global pointers, to the scratch file manager and to the plug-in host; both are cleared before
 * their objects go. Further tests cover XML, archives, scratch records, thumbnails and albums
 * across a restart.
 */
#include "ResourceFixture.h"

#include "core/PicturePluginManager.h"
#include "core/ScratchFileManager.h"
#include "core/XmlHelpers.h"
#include "platform/base/PathResolver.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImageGeometry.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "resources/ArchiveVersion.h"
#include "resources/BCFrame.h"
#include "resources/Background.h"
#include "resources/Clipart.h"
#include "resources/CounterType.h"
#include "resources/CounterTypeAlbum.h"
#include "resources/DPBackground.h"
#include "resources/DPBackgroundAlbum.h"
#include "resources/FileCrc32.h"
#include "resources/Mat.h"
#include "resources/OVText.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/PictureServices.h"
#include "resources/Stencil.h"
#include "support/Metafiles.h"

#include <cstring>
#include <functional>
#include <memory>

namespace {

std::string XmlText(COVObj& obj)
{
    DWORD size = 0;
    HGLOBAL h = XmlSaveToMemory(obj.GetDocument(), size);
    std::string s((const char*)GlobalLock(h), size);
    GlobalUnlock(h);
    GlobalFree(h);
    return s;
}

// Makes the object by its class name, so a table of names can drive one test over several classes.
// The object belongs to the caller; a failed load is recorded, but the object is returned all the
// same.
COVObj* Reread(const char* className, const std::string& xml)
{
    auto* obj = static_cast<COVObj*>(CRuntimeClass::CreateObject(className, RUNTIME_CLASS(COVObj)));
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, xml.size());
    std::memcpy(GlobalLock(h), xml.data(), xml.size());
    GlobalUnlock(h);
    EXPECT_TRUE(obj->LoadFromXmlMemory(h, (DWORD)xml.size()));
    GlobalFree(h);
    return obj;
}

// A 24-bit picture painted by a function of (x, y) counted from the top.
CPictureInfo* Painted(LONG w, LONG h, const std::function<COLORREF(LONG, LONG)>& colour)
{
    CPictureInfo* p = CreateFilledPicture(w, h, 24, RGB(255, 255, 255));
    // Rows are padded to 4 bytes: 37 pixels take 111 bytes of colour and 112 of storage.
    DWORD stride = DibRowBytes(w, 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            COLORREF c = colour(x, y);
            // Stored rows run from the bottom up, so y counted from the top lands in row h - 1 -
            // y; in a picture 300 high, y = 0 is row 299. The three bytes of a pixel are blue,
            // green and red in that order.
            BYTE* px = p->GetBits() + (size_t)(h - 1 - y) * stride + (size_t)x * 3;
            px[0] = GetBValue(c);
            px[1] = GetGValue(c);
            px[2] = GetRValue(c);
        }
    return p;
}

// An 8-bit grey picture from rows of '#' (black) and '.' (white), top row first.
CPictureInfo* Grey(const std::vector<std::string>& rows)
{
    // The first row gives the width, so there must be at least one row, and the others must be no
    // shorter than it.
    LONG w = (LONG)rows[0].size(), h = (LONG)rows.size();
    DWORD stride = DibRowBytes(w, 8);
    // Header, 256 table entries of 4 bytes and the padded rows: 3 x 2 pixels need 40 + 1024 + 2 *
    // 4 = 1072 bytes.
    DWORD size = sizeof(BITMAPINFOHEADER) + 256 * 4 + stride * (DWORD)h;
    auto* p = new CPictureInfo;
    BYTE* b = p->Alloc(size);
    // Clears the row padding and the header fields that are not set below; biClrUsed = 0 stands
    // for the full table of 256 entries.
    std::memset(b, 0, size);
    auto* hdr = (BITMAPINFOHEADER*)b;
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = w;
    hdr->biHeight = h;
    hdr->biPlanes = 1;
    hdr->biBitCount = 8;
    RGBQUAD* table = (RGBQUAD*)(b + sizeof(BITMAPINFOHEADER));
    // Entry i is grey i, so a pixel byte is its own grey level and a test can write 77 or 128
    // straight into the bits.
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{(BYTE)i, (BYTE)i, (BYTE)i, 0};
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            p->GetBits()[(size_t)(h - 1 - y) * stride + x] = rows[(size_t)y][(size_t)x] == '#' ? 0 : 255;
    return p;
}

// A memory device context over a white 24-bit surface.
struct Surface
{
    // The struct owns its handles and frees them in the destructor, so it must not be copied: both
    // copies would delete the same ones.
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    Surface(int w, int h)
    {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO bmi{};
        // The negative height makes the first stored row the top one.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, w, h, WHITENESS);
    }
    ~Surface()
    {
        // The old bitmap is selected back first, because GDI does not delete a bitmap that is
        // still selected into a device context.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Probe points have to lie on the surface: outside it GetPixel returns CLR_INVALID, which this
    // mask would turn into white.
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y) & 0xFFFFFF; }
    // The whole surface in one colour, as a page under what is drawn.
    void Fill(COLORREF colour)
    {
        HBRUSH brush = CreateSolidBrush(colour);
        BITMAP bm{};
        GetObject(bitmap, sizeof bm, &bm);
        RECT all = {0, 0, bm.bmWidth, bm.bmHeight};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
};

class PictureObjectTest : public ResourceFixture
{
protected:
    fs::path files;
    std::unique_ptr<CScratchFileManager> scratch;
    std::unique_ptr<CPicturePluginManager> host;

    void SetUp() override
    {
        ResourceFixture::SetUp();
        SetProfile("DataPath", "\\Daten");
        const std::pair<ResTypeId, const char*> types[] = {{ResTypeId::Photo, "\\Fotos"},
                                                           {ResTypeId::Stencil, "\\Masken"},
                                                           {ResTypeId::Mat, "\\Rahmen"},
                                                           {ResTypeId::Clipart, "\\Clipart"},
                                                           {ResTypeId::Background, "\\Hintergrund"},
                                                           {ResTypeId::BCFrame, "\\Umrandung"},
                                                           {ResTypeId::Outline, "\\Umriss"},
                                                           {ResTypeId::DPBackground, "\\Papier"}};
        for (const auto& [id, folder] : types) {
            // The install value and the folder of a type have to be in the profile before Start,
            // since the manager it brings up works from them.
            SetProfile(FindResTypeRow(id)->installValue, 0);
            SetProfile(FindResTypeRow(id)->dataPathValue, folder);
        }
        Start();
        files = root / "files";
        fs::create_directories(files);
        scratch = std::make_unique<CScratchFileManager>();
        ASSERT_TRUE(scratch->Init());
        g_pScratchFileManager = scratch.get();
        // The program's own picture plug-ins read and thumbnail the files.
        host = std::make_unique<CPicturePluginManager>();
        host->LoadPlugins();
        // Stops here if no plug-in was loaded; otherwise the picture files could not be read and
        // the tests would fail far from the cause.
        ASSERT_GT(host->GetCount(), 0);
        g_pPicturePluginManager = host.get();
    }

    void TearDown() override
    {
        // The global is cleared before its object is destroyed, so that code reached during the
        // teardown does not find a dangling pointer. The order is the reverse of SetUp, with the
        // base fixture last.
        g_pPicturePluginManager = nullptr;
        host.reset();
        g_pScratchFileManager = nullptr;
        scratch.reset();
        ResourceFixture::TearDown();
    }

    // Takes over p and deletes it after writing. The content is a BMP whatever extension the name
    // has, which is how the .msk masks are made.
    std::string Save(const char* name, CPictureInfo* p)
    {
        std::string path = (files / name).string();
        EXPECT_TRUE(p->SaveBmpFile(path.c_str()));
        delete p;
        return path;
    }

    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller goes on to load it.
    static void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    // A 200 x 300 mat: red frame, white window, with its mask and definition beside it.
    std::string MakeMat(const char* frm)
    {
        // Both ends are inclusive and match the numbers 10, 12, 189 and 250 in the definitions the
        // tests pass. The mask is black inside this window and white on the frame, the reverse of
        // a picture that is to be shown.
        auto inWindow = [](LONG x, LONG y) { return x >= 10 && x <= 189 && y >= 12 && y <= 250; };
        std::string path = Save("mat.bmp", Painted(200, 300, [&](LONG x, LONG y) {
                                    return inWindow(x, y) ? RGB(255, 255, 255) : RGB(255, 0, 0);
                                }));
        Save("mat.msk",
             Painted(200, 300, [&](LONG x, LONG y) { return inWindow(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255); }));
        // With a null frm the definition is not written, and one from an earlier call stays as it
        // is.
        if (frm) WriteText(files / "mat.frm", frm);
        return path;
    }
};

TEST_F(PictureObjectTest, EveryObjectClassRoundTripsItsXml)
{
    struct Case
    {
        const char* className;
        // Among these classes CBackground alone writes a tile attribute. The flag is also set on
        // any other class the downcast accepts, and there it must read back as off.
        bool hasTile;
    };
    const Case cases[] = {{"CPicture", false},   {"CMat", false},          {"CStencil", false},
                          {"CBackground", true}, {"CDPBackground", false}, {"CClipart", false},
                          {"CBCFrame", false},   {"COutline", false},      {"CCounterType", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<COVObj> obj(
            static_cast<COVObj*>(CRuntimeClass::CreateObject(c.className, RUNTIME_CLASS(COVObj))));
        ASSERT_NE(obj, nullptr);
        obj->SetUrl("\\Tiere\\Hund.bmp");
        obj->SetTitle("Hund & Katze");
        obj->SetRelativePath(TRUE);
        obj->SetThumbnailName("Hund.bmp(0).thumb.bmp");
        obj->SetCrc32(0xFFFFFFFEu);
        if (auto* bg = DYNAMIC_DOWNCAST(CBackground, obj.get())) bg->SetTile(TRUE);
        ASSERT_TRUE(obj->CreateXml());
        obj->ExchangeXml(FALSE);
        std::string xml = XmlText(*obj);
        EXPECT_EQ(xml.find("tile=") != std::string::npos, c.hasTile) << xml;
        std::unique_ptr<COVObj> back(Reread(c.className, xml));
        EXPECT_EQ(back->GetUrl(), "\\Tiere\\Hund.bmp");
        EXPECT_EQ(back->GetTitle(), "Hund & Katze");
        EXPECT_TRUE(back->IsRelativePath());
        EXPECT_EQ(back->GetThumbnailName(), "Hund.bmp(0).thumb.bmp");
        EXPECT_EQ(back->GetCrc32(), 0xFFFFFFFEu);
        if (auto* bg = DYNAMIC_DOWNCAST(CBackground, back.get())) {
            EXPECT_EQ(bg->IsTile(), c.hasTile);
        }
    }
}

TEST_F(PictureObjectTest, MatReadsFrameMaskAndDefinition)
{
    CMat mat;
    // Lines three to six of the definition are the window's left, top, right and bottom, and line
    // seven names its shape. The width is the plain difference of the edges, 189 - 10 = 179.
    mat.SetUrl(MakeMat("0\n0\n10\n12\n189\n250\nellipse\n").c_str());
    ASSERT_TRUE(mat.Load());
    EXPECT_EQ(mat.GetInnerRect(), CRect(10, 12, 189, 250));
    EXPECT_EQ(mat.GetInnerWidth(), 179);
    EXPECT_EQ(mat.GetDefinitionText(), "ellipse");
    EXPECT_EQ(mat.GetFrameWidth(), 200);
    // At twice the size 189 and 250 become 378 and 500, while 10 and 12 become 18 and 22 instead
    // of 20 and 24: the left and top edges move out by one pixel of the original.
    EXPECT_EQ(mat.MapInnerRect(CRect(0, 0, 400, 600)), CRect(18, 22, 378, 500));
    // Angles count in tenths of a degree, so -3600 is one whole turn back. The call succeeds but
    // keeps no scaled frame, as the next check shows.
    EXPECT_TRUE(mat.PrepareScaled(CRect(0, 0, 400, 600), -3600));
    EXPECT_EQ(mat.GetScaledFrame(), nullptr);

    // Drawn over blue: the frame is red, the window lets the blue show.
    Surface s(400, 600);
    s.Fill(RGB(0, 0, 255));
    mat.Draw(s.dc, CRect(0, 0, 400, 600), CRect(0, 0, 400, 600), FALSE);
    // The mat is drawn at twice its size: (4, 4) is its pixel (2, 2) on the frame, and (200, 300)
    // is (100, 150) in the window.
    EXPECT_EQ(s.At(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(s.At(200, 300), RGB(0, 0, 255));

    WriteText(files / "mat.frm", "0\n0\n10\n12\n189\n250\n");
    EXPECT_FALSE(mat.Load()) << "six lines only";
    // A refused definition also resets the rectangle, so the window of the earlier load does not
    // stay behind.
    EXPECT_EQ(mat.GetInnerRect(), CRect(-1, -1, -1, -1));

    fs::remove(files / "mat.msk");
    CMat noMask;
    noMask.SetUrl(mat.GetUrl());
    EXPECT_FALSE(noMask.Load());
    EXPECT_EQ(noMask.GetFrameWidth(), -1) << "frame loaded, mask missing";
}

TEST_F(PictureObjectTest, PictureInAnEllipticMatAtThreeAngles)
{
    // A blue picture in the red mat's elliptic window, over a green page; the target lies at
    // (100, 100) so that the turned picture stays on the surface.
    CPictureInfo* blue = Painted(60, 80, [](LONG, LONG) { return RGB(0, 0, 255); });
    // The target is 200 x 300 like the mat, so a surface point minus 100 is a mat point when
    // nothing is turned: (104, 104) is (4, 4) on the frame, and (113, 115) is (13, 15), inside the
    // window's rectangle but outside its ellipse.
    const CRect target(100, 100, 300, 400);
    struct Case
    {
        int angle;
        bool turned;
    };
    // A whole turn of 3600 has to draw like 0, while 300 is 30 degrees.
    for (const Case& c : {Case{0, false}, Case{300, true}, Case{3600, false}}) {
        SCOPED_TRACE(c.angle);
        auto* mat = new CMat;
        mat->SetUrl(MakeMat("0\n0\n10\n12\n189\n250\nELLIPSE\n").c_str());
        ASSERT_TRUE(mat->Load());
        CPicture picture;
        // The picture gets a clone in each round, because blue is needed three times and is
        // deleted at the end of the test.
        picture.SetPictureInfo(blue->Clone());
        picture.SetFrame(mat);
        // Has to come before the mask is checked. That a shape mask exists afterwards shows that
        // the shape name is recognised in capitals too.
        ASSERT_TRUE(picture.PrepareScaled(picture.GetPictureInfo(), target, c.angle, FALSE));
        ASSERT_NE(picture.GetShapeMask(), nullptr);
        Surface s(500, 500);
        s.Fill(RGB(0, 255, 0));
        picture.Draw(s.dc, picture.GetPictureInfo(), target, CRect(0, 0, 500, 500), c.angle, FALSE);
        EXPECT_EQ(s.At(200, 250), RGB(0, 0, 255)) << "the middle of the opening shows the picture";
        EXPECT_EQ(s.At(20, 20), RGB(0, 255, 0)) << "far outside everything the page stays";
        if (!c.turned) {
            EXPECT_EQ(s.At(104, 104), RGB(255, 0, 0)) << "the mat's frame";
            EXPECT_EQ(s.At(113, 115), RGB(0, 255, 0)) << "the window's corner outside the ellipse shows the page";
            EXPECT_EQ(s.At(200, 113), RGB(0, 0, 255)) << "the ellipse's top edge";
        } else {
            // Turned by 30 degrees the target's corner lies outside the turned mat.
            EXPECT_EQ(s.At(101, 101), RGB(0, 255, 0));
            // Counterclockwise: the top edge's middle moves from (200, 100) to about (125, 120), so
            // the frame lies there, and the mirror point to the right is outside the mat.
            EXPECT_EQ(s.At(127, 124), RGB(255, 0, 0));
            // 273 is 127 mirrored about the centre column 200.
            EXPECT_EQ(s.At(273, 124), RGB(0, 255, 0));
        }
    }
    delete blue;
}

TEST_F(PictureObjectTest, StencilBlendsThePictureByItsGrey)
{
    // White lets the picture show, black the page, grey 128 mixes them.
    CPictureInfo* mask = Grey({".##"});
    // Turns the middle pixel to grey 128. Stretched to 30 pixels, the three mask pixels cover 10
    // each, so x = 4, 15 and 25 fall on white, grey and black.
    mask->GetBits()[1] = 128;
    auto* stencil = new CStencil;
    stencil->SetPicture(mask);
    CPicture picture;
    picture.SetPictureInfo(Painted(30, 10, [](LONG, LONG) { return RGB(0, 0, 255); }));
    picture.SetStencil(stencil);
    Surface s(30, 10);
    s.Fill(RGB(0, 255, 0));
    picture.Draw(s.dc, picture.GetPictureInfo(), CRect(0, 0, 30, 10), CRect(0, 0, 30, 10), 0, FALSE);
    EXPECT_EQ(s.At(4, 5), RGB(0, 0, 255));
    EXPECT_EQ(s.At(15, 5), RGB(0, 127, 128)) << "255 + (0 - 255) * 128 / 255 and 255 * 128 / 255";
    EXPECT_EQ(s.At(25, 5), RGB(0, 255, 0));
}

// The stretched parts that stencils and masks are blended with come straight from the source rows;
// they must be the toolkit's nearest-pixel resize and trim, pixel for pixel.
TEST_F(PictureObjectTest, ScaledPartsMatchTheToolkitResize)
{
    // The colours change along both axes, so a wrong row or column shows up as differing bytes.
    std::unique_ptr<CPictureInfo> colour(
        Painted(37, 23, [](LONG x, LONG y) { return RGB(x * 7, y * 11, (x * y) & 0xFF); }));
    std::unique_ptr<CPictureInfo> grey(Grey({"#..#.##", ".#.#..#", "##...#.", "..##.#."}));
    grey->GetBits()[2] = 77; // a grey that is neither black nor white
    const struct
    {
        // whole is the size the picture is stretched to, and part is the piece wanted, in
        // stretched coordinates. The cases include the colour picture's own size, enlarging,
        // shrinking, a single pixel in the last corner and a single row from a wide result.
        SIZE whole;
        RECT part;
    } cases[] = {{{37, 23}, {0, 0, 37, 23}}, {{100, 61}, {0, 0, 100, 61}}, {{100, 61}, {13, 7, 58, 40}},
                 {{11, 5}, {3, 1, 11, 5}},   {{7, 4}, {6, 3, 7, 4}},       {{301, 199}, {150, 0, 301, 1}}};
    for (const CPictureInfo* source : {colour.get(), grey.get()})
        for (const auto& c : cases) {
            std::unique_ptr<CPictureInfo> fast(GetScaledPart(*source, c.whole, c.part, FALSE));
            std::unique_ptr<CPictureInfo> toolkit(source->ResizeTrimLead(c.whole, c.part, 24, IMG_RESIZE_NEAREST));
            ASSERT_TRUE(fast && toolkit) << c.whole.cx;
            ASSERT_EQ(fast->GetWidth(), toolkit->GetWidth());
            ASSERT_EQ(fast->GetHeight(), toolkit->GetHeight());
            EXPECT_TRUE(fast->Is24Bit());
            // The row padding is compared too: a part 45 pixels wide has 135 bytes of colour and
            // 136 of storage. abs is there because a DIB's height may be negative, which marks
            // rows stored from the top.
            const size_t bytes = size_t(DibRowBytes(fast->GetWidth(), 24)) * size_t(std::abs(int(fast->GetHeight())));
            EXPECT_EQ(std::memcmp(fast->GetBits(), toolkit->GetBits(), bytes), 0)
                << (source == grey.get() ? "8" : "24") << " bits, " << c.whole.cx << " x " << c.whole.cy << ", part at "
                << c.part.left << "," << c.part.top;
        }
}

// The host's folder loading, for a folder of the test's own.
class FolderHost : public CPicturePluginManager
{
public:
    using CPicturePluginManager::LoadPluginsFrom;
};

TEST_F(PictureObjectTest, StencilRefusesACompressedPicture)
{
    fs::path folder = root / "plugins";
    fs::create_directories(folder);
    // packed loads from a folder that holds this one plug-in, so no other can take the file.
    fs::copy_file(fs::path(ORVIK_TEST_PICTURE_PLUGINS) / "tp_f.phl", folder / "tp_f.phl");
    FolderHost packed;
    packed.LoadPluginsFrom(folder.c_str());
    // Loading goes through the global host, so it is swapped for the test's own. packed is a local
    // object, and the fixture's host is put back before the plain bitmap is loaded.
    g_pPicturePluginManager = &packed;
    std::string path = (files / "maske.packed").string();
    std::ofstream(path) << "x";
    CStencil stencil;
    stencil.SetUrl(path.c_str());
    EXPECT_FALSE(stencil.Load());
    EXPECT_EQ(stencil.GetPicture(), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Komprimierte Bitmaps können nicht geöffnet werden !");
    g_pPicturePluginManager = host.get();
    // A plain bitmap is taken.
    stencil.SetUrl(Save("maske.bmp", Painted(4, 4, [](LONG, LONG) { return RGB(255, 255, 255); })).c_str());
    EXPECT_TRUE(stencil.Load());
}

TEST_F(PictureObjectTest, DesignPaperUserAlbumsAreThoseOfTheCategory)
{
    CResType* papers = manager->FindResType(ResTypeId::DPBackground);
    CResType* backgrounds = manager->FindResType(ResTypeId::Background);
    for (const char* title : {"Geburtstag", "Hochzeit", "geburtstag (2)"})
        ASSERT_TRUE(manager->CreateAlbum(papers, title));
    ASSERT_TRUE(manager->CreateAlbum(backgrounds, "Hochzeit"));
    auto titles = [](COVAlbumList& list) {
        std::vector<std::string> out;
        // GetNext also moves pos on, so the loop needs no step of its own.
        for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos)->GetTitle().GetString());
        return out;
    };
    COVAlbumList found;
    // The last argument asks for the user's albums with FALSE and for the built-in ones with TRUE.
    // The category in capitals picks Hochzeit and leaves out both birthday albums.
    manager->CollectAlbums(papers, "HOCHZEIT", found, FALSE);
    EXPECT_EQ(titles(found), (std::vector<std::string>{"Hochzeit"})) << "the category's name, in any case";
    COVAlbumList builtIn;
    manager->CollectAlbums(papers, "Hochzeit", builtIn, TRUE);
    EXPECT_EQ(titles(builtIn), (std::vector<std::string>{" aus dem Internet"})) << "built-in albums are not filtered";
    COVAlbumList all;
    manager->CollectAlbums(backgrounds, "Geburtstag", all, FALSE);
    EXPECT_EQ(titles(all), (std::vector<std::string>{"Hochzeit"})) << "other types are not filtered";
}

TEST_F(PictureObjectTest, ScratchRecordsGiveBackTheSameBytes)
{
    CMat mat;
    mat.SetUrl(MakeMat("0\n0\n10\n12\n189\n250\nrect\n").c_str());
    ASSERT_TRUE(mat.Load());
    // The bytes are kept together with their size, since picture data may contain zeros. They are
    // compared with what comes back from the scratch file.
    std::string frame((const char*)mat.GetFramePicture()->GetData(), mat.GetFramePicture()->GetSize());
    std::string mask((const char*)mat.GetMaskPicture()->GetData(), mat.GetMaskPicture()->GetSize());

    auto* stencil = new CStencil;
    stencil->SetPicture(Grey({"#..", ".#."}));
    CPicture picture;
    picture.SetPictureInfo(Painted(3, 2, [](LONG x, LONG) { return RGB(x * 80, 0, 0); }));
    picture.SetFrame(static_cast<CMat*>(mat.Clone()));
    picture.SetStencil(stencil);

    DWORD handle = 0, offset = 0;
    // A handle of 0 lets the save allocate a record and return its handle, and offset moves past
    // what was written. Afterwards the pictures are released, in the mat and the stencil as well,
    // while the mat and stencil objects stay.
    ASSERT_TRUE(picture.SaveToScratch(handle, offset));
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(picture.GetWidth(), -1);
    EXPECT_FALSE(picture.GetFrame()->IsLoaded());
    EXPECT_EQ(stencil->GetPicture(), nullptr);
    DWORD written = offset;
    // Back to the start of the record. The load must end where the save ended, so a part left out
    // or read twice would show in the offset.
    offset = 0;
    ASSERT_TRUE(picture.LoadFromScratch(handle, offset));
    EXPECT_EQ(offset, written);
    EXPECT_EQ(picture.GetWidth(), 3);
    CMat* back = picture.GetFrame();
    EXPECT_EQ(std::string((const char*)back->GetFramePicture()->GetData(), back->GetFramePicture()->GetSize()), frame);
    EXPECT_EQ(std::string((const char*)back->GetMaskPicture()->GetData(), back->GetMaskPicture()->GetSize()), mask);
    ASSERT_NE(stencil->GetPicture(), nullptr);

    // A record one byte too small is refused and nothing is written or freed.
    CClipart clip;
    clip.SetUrl(Save("c.bmp", Painted(4, 4, [](LONG, LONG) { return RGB(0, 255, 0); })).c_str());
    ASSERT_TRUE(clip.Load());
    DWORD small = g_pScratchFileManager->Allocate(clip.GetScratchSize() - 1);
    DWORD at = 0;
    EXPECT_FALSE(clip.SaveToScratch(small, at));
    EXPECT_EQ(at, 0u);
    EXPECT_TRUE(clip.IsLoaded());

    CBackground bg;
    bg.SetPicture(Painted(5, 5, [](LONG, LONG) { return RGB(1, 2, 3); }));
    DWORD bgHandle = 0, bgAt = 0;
    ASSERT_TRUE(bg.SaveToScratch(bgHandle, bgAt));
    EXPECT_FALSE(bg.IsLoaded());
    ASSERT_TRUE(bg.LoadFromScratch(bgHandle, bgAt));
    EXPECT_EQ(bg.GetPicture()->GetWidth(), 5);
}

TEST_F(PictureObjectTest, ClipartMaskComesFromMaskFileOrIsWhite)
{
    std::string rose = Save("rose.bmp", Painted(8, 8, [](LONG, LONG) { return RGB(200, 0, 0); }));
    // The left four columns are white, which means opaque: drawn at ten times the size, x = 10 is
    // column 1 and shows the picture. The 24-bit file becomes a 1-bit mask in memory.
    Save("rose.msk", Painted(8, 8, [](LONG x, LONG) { return x < 4 ? RGB(255, 255, 255) : RGB(0, 0, 0); }));
    CClipart withMask;
    withMask.SetUrl(rose.c_str());
    ASSERT_TRUE(withMask.Load());
    ASSERT_NE(withMask.GetMask(), nullptr);
    EXPECT_EQ(withMask.GetMask()->GetHeader()->biBitCount, 1);

    Surface s(80, 80);
    s.Fill(RGB(0, 0, 255));
    withMask.Draw(s.dc, CRect(0, 0, 80, 80), CRect(0, 0, 80, 80), FALSE);
    EXPECT_EQ(s.At(10, 40), RGB(200, 0, 0)) << "opaque half";

    fs::remove(files / "rose.msk");
    CClipart plain;
    plain.SetUrl(rose.c_str());
    ASSERT_TRUE(plain.Load());
    ASSERT_NE(plain.GetMask(), nullptr);
    const BYTE* bits = plain.GetMask()->GetBits();
    // Eight pixels of one bit fill one byte, so 0xFF is a whole row of white.
    EXPECT_EQ(bits[0], 0xFF) << "white everywhere";
    EXPECT_EQ(plain.GetPictureWidth(), 8);

    // The entry form without a thumbnail ends with FF FF FF FF.
    CMemFile mf;
    {
        // The archive is destroyed at the end of this block and has then flushed its buffer, so
        // the length read below is complete.
        CArchive ar(&mf, CArchive::store);
        plain.SerializeContent(ar);
    }
    ULONGLONG n = mf.GetLength();
    // Detach hands the buffer over to the caller, which is why it is freed here.
    BYTE* data = mf.Detach();
    EXPECT_EQ(std::memcmp(data + n - 4, "\xFF\xFF\xFF\xFF", 4), 0);
    free(data);
}

TEST_F(PictureObjectTest, FiltersAndThumbnailsComeFromThePicturePlugins)
{
    CString filter = host->GetOpenFilter(FALSE);
    for (const char* ext : {"*.bmp", "*.jpg", "*.png", "*.pcx", "*.ico", "*.cur", "*.wmf", "*.emf"})
        EXPECT_NE(filter.Find(ext), -1) << ext << " in " << filter.GetString();
    // Types for which the manager has no object are skipped. Outlines have a filter of their own,
    // other types with picture files take the one of the plug-ins, and the rest get an empty
    // filter.
    for (const ResTypeRow& row : ResTypeRows()) {
        CResType* type = manager->FindResType(row.id);
        if (!type) continue;
        SCOPED_TRACE((int)row.id);
        CString expected = row.id == ResTypeId::Outline ? CString("Bitmap Datei 1BPP (*.bmp)|*.bmp||")
                           : row.pictureFiles           ? host->GetOpenFilter(TRUE)
                                                        : CString();
        EXPECT_EQ(manager->GetFileFilter(type, TRUE), expected);
    }

    // One file of every format the plug-ins read: a red square, or the metafiles' red rectangle.
    std::unique_ptr<CPictureInfo> red(Painted(40, 40, [](LONG, LONG) { return RGB(255, 0, 0); }));
    std::vector<std::string> paths;
    for (const char* ext : {"bmp", "jpg", "jpeg", "pcx", "png", "cur"}) {
        paths.push_back((files / ("rot." + std::string(ext))).string());
        ASSERT_EQ(host->SaveFile(red.get(), paths.back().c_str(), 24, 90), 1) << ext;
    }
    ToolkitBitmap icon;
    // The icon is written by the imaging toolkit directly and not by the host, as the files above
    // are.
    ASSERT_EQ(ImgFromPackedDib(&icon, red->GetData(), red->GetSize(), 24), IMG_SUCCESS);
    paths.push_back((files / "rot.ico").string());
    ASSERT_EQ(ImgSaveFile(paths.back().c_str(), &icon, IMG_FILE_ICO, 24, 0), IMG_SUCCESS);
    for (const auto& [name, bytes] :
         {std::pair{"rot.wmf", TestMetafiles::Wmf(200, 100)}, std::pair{"rot.emf", TestMetafiles::Emf()}}) {
        paths.push_back((files / name).string());
        // Binary mode keeps the metafile bytes unchanged on platforms that translate line ends.
        std::ofstream(paths.back(), std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
    }
    CResType* cliparts = manager->FindResType(ResTypeId::Clipart);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::unique_ptr<CPictureInfo> thumb(
            manager->CreateThumbnail(cliparts, path.c_str(), CSize(100, 100), RGB(255, 255, 255), 0));
        ASSERT_NE(thumb, nullptr);
        ASSERT_TRUE(thumb->IsValid());
        LONG w = thumb->GetWidth(), h = std::abs(thumb->GetHeight());
        // The thumbnail has to fit the 100 x 100 box and fill it in at least one direction, so the
        // 40 x 40 square must be enlarged too.
        EXPECT_TRUE(w <= 100 && h <= 100 && (w == 100 || h == 100)) << w << " x " << h;
        // The middle pixel is read from a true-colour copy, so that thumbnails of different bit
        // depths are judged alike.
        std::unique_ptr<CPictureInfo> flat(thumb->ToTrueColor());
        COLORREF middle = flat->GetPixel(POINT{w / 2, h / 2});
        // Limits instead of exact values, because JPEG does not keep colours exactly.
        EXPECT_GT(GetRValue(middle), 200);
        EXPECT_LT(GetGValue(middle), 60);
    }
    EXPECT_EQ(
        manager->CreateThumbnail(manager->FindResType(ResTypeId::Font), paths.front().c_str(), CSize(100, 100), 0, 0),
        nullptr)
        << "fonts have no picture files";
}

TEST_F(PictureObjectTest, AlphaClipartShowsThePageAroundItsMotif)
{
    // A red disc on a fully transparent black ground.
    ToolkitBitmap bmp;
    ASSERT_EQ(ImgCreate(&bmp, 20, 20, 32), IMG_SUCCESS);
    bmp.hasAlpha = true;
    for (LONG y = 0; y < 20; ++y)
        for (LONG x = 0; x < 20; ++x) {
            BYTE* px = bmp.bits + (size_t)y * bmp.stride + (size_t)x * 4;
            // A disc of radius 6 about (10, 10). The ground has alpha 0 and is black as well, so a
            // clipart that ignored the alpha would show black around the motif.
            bool inside = (x - 10) * (x - 10) + (y - 10) * (y - 10) <= 36;
            px[0] = 0;
            px[1] = 0;
            px[2] = inside ? 220 : 0;
            px[3] = inside ? 255 : 0;
        }
    std::string path = (files / "disc.png").string();
    ASSERT_EQ(ImgSaveFile(path.c_str(), &bmp, IMG_FILE_PNG, 32, 0), IMG_SUCCESS);

    CClipart clip;
    clip.SetUrl(path.c_str());
    ASSERT_TRUE(clip.Load());
    ASSERT_NE(clip.GetMask(), nullptr);
    EXPECT_EQ(clip.GetMask()->GetHeader()->biBitCount, 1) << "the alpha plane becomes a two-colour mask";

    Surface s(40, 40);
    s.Fill(RGB(30, 160, 90));
    clip.Draw(s.dc, CRect(0, 0, 40, 40), CRect(0, 0, 40, 40), FALSE);
    // At twice the size (2, 2) is pixel (1, 1), with 81 + 81 = 162 well above 36, and (37, 20) is
    // (18, 10) with 64. Further down, (14, 20) is (7, 10) with 9 and so inside the disc.
    EXPECT_EQ(s.At(2, 2), RGB(30, 160, 90)) << "page colour around the motif";
    EXPECT_EQ(s.At(37, 20), RGB(30, 160, 90));
    EXPECT_EQ(s.At(20, 20), RGB(220, 0, 0)) << "motif colour inside";
    EXPECT_EQ(s.At(14, 20), RGB(220, 0, 0));
}

TEST_F(PictureObjectTest, OutlineAreasAreFoundFilledAndDrawn)
{
    COutline outline;
    // A frame of black line with a wall at x = 5. It encloses two chambers on rows 2 and 3: x = 2
    // to 4 on the left and x = 6 to 7 on the right.
    outline.SetPicture(Grey({
        "..........",
        ".########.",
        ".#...#..#.",
        ".#...#..#.",
        ".########.",
        "..........",
    }));
    ASSERT_TRUE(outline.BuildAreas(CSize(10, 6)));
    // A point just behind a run belongs to that run too: (2, y) still hits the line.
    int left = outline.FindArea(CPoint(3, 2)), right = outline.FindArea(CPoint(7, 3));
    // The black line is area 1: it can be looked up like the chambers but, as checked below, not
    // filled.
    EXPECT_EQ(outline.FindArea(CPoint(1, 1)), 1);
    EXPECT_NE(left, right);
    EXPECT_TRUE(outline.IsFillableAt(CPoint(3, 2)));
    EXPECT_FALSE(outline.IsFillableAt(CPoint(0, 0))) << "background";
    EXPECT_FALSE(outline.IsFillableAt(CPoint(1, 1))) << "line";
    EXPECT_EQ(outline.FindArea(CPoint(4, 2)), left) << "right end of a run";
    // One point is enough to fill its whole area: the colour given at (3, 2) is found at (3, 3) as
    // well, while the right chamber stays white.
    ASSERT_TRUE(outline.FillAreaAt(CPoint(3, 2), RGB(0, 200, 0)));

    Surface s(10, 6);
    outline.Draw(s.dc, CRect(0, 0, 10, 6));
    EXPECT_EQ(s.At(3, 3), RGB(0, 200, 0));
    EXPECT_EQ(s.At(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(s.At(7, 3), RGB(255, 255, 255));
    Surface big(20, 12);
    outline.DrawScaled(big.dc, CRect(0, 0, 20, 12));
    // Drawn at twice the size, (6, 6) is again the outline's point (3, 3).
    EXPECT_EQ(big.At(6, 6), RGB(0, 200, 0));

    // Two mirrorings cancel each other out, so the area under (3, 2) must have its first number
    // again.
    outline.MirrorHorizontal(CSize(10, 6));
    outline.MirrorHorizontal(CSize(10, 6));
    EXPECT_EQ(outline.FindArea(CPoint(3, 2)), left);

    // The fills travel through the archive form and the scratch record.
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        outline.SerializeFull(ar, TRUE);
    }
    mf.SeekToBegin();
    COutline copy;
    {
        CArchive ar(&mf, CArchive::load);
        copy.SerializeFull(ar, TRUE);
    }
    EXPECT_TRUE(copy.GetAreaStateAt(CPoint(3, 2)).bFilled);
    EXPECT_EQ(copy.GetAreaStateAt(CPoint(3, 2)).crColor, RGB(0, 200, 0));
    DWORD h = 0, at = 0;
    ASSERT_TRUE(outline.SaveToScratch(h, at));
    // The save releases the areas, so a lookup gives -1 until the record is loaded. After the load
    // the regions exist again and the fill colour is kept.
    EXPECT_EQ(outline.FindArea(CPoint(3, 2)), -1);
    at = 0;
    ASSERT_TRUE(outline.LoadFromScratch(h, at));
    EXPECT_TRUE(outline.AllRegionsCreated());
    EXPECT_EQ(outline.GetAreaStateAt(CPoint(3, 2)).crColor, RGB(0, 200, 0));
}

TEST_F(PictureObjectTest, OutlineWithMoreAreasThanItHoldsIsRefused)
{
    // Isolated white dots on black: one label per dot, far more than the table holds.
    std::vector<std::string> rows(220, std::string(220, '#'));
    // Dots at the odd positions 1 to 219 in both directions give 110 * 110 = 12100 white areas
    // that do not touch each other, not even at the corners.
    for (size_t y = 1; y < rows.size(); y += 2)
        for (size_t x = 1; x < rows[y].size(); x += 2) rows[y][x] = '.';
    rows.back()[0] = '.'; // the first pixel scanned (bottom left) is white
    COutline outline;
    outline.SetTitle("Punkte");
    outline.SetPicture(Grey(rows));
    EXPECT_FALSE(outline.BuildAreas(CSize(220, 220)));
    // The message names the outline by its title. The refusal also leaves no areas behind, as the
    // lookup after it shows.
    EXPECT_TRUE(AnyMessageContains("Punkte")) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(outline.FindArea(CPoint(1, 1)), -1);
}

TEST_F(PictureObjectTest, BackgroundTileFlagFollowsTheArchiveVersion)
{
    // Gives the length of the archive a tiled background writes under a version; with null no
    // version scope is set. The three calls store the same values, so a difference in length comes
    // from the form of the archive.
    auto stored = [](const char* version) {
        CBackground bg;
        bg.SetPicture(Painted(2, 2, [](LONG, LONG) { return RGB(0, 0, 0); }));
        bg.SetUrl("\\a.bmp");
        bg.SetTile(TRUE);
        CMemFile mf;
        {
            CArchive ar(&mf, CArchive::store);
            // Declared after the archive, so it is destroyed first, while the archive it was made
            // for still exists.
            std::unique_ptr<CArchiveVersionScope> scope;
            if (version) scope = std::make_unique<CArchiveVersionScope>(ar, version);
            bg.Serialize(ar);
        }
        return mf.GetLength();
    };
    ULONGLONG own = stored(nullptr), old = stored("1.0"), v11 = stored("1.1");
    EXPECT_EQ(own, v11) << "this program's archives carry the tile flag";
    // The flag takes 4 bytes, which version 1.0 does not write.
    EXPECT_EQ(old + 4, v11);
}

TEST_F(PictureObjectTest, BackgroundDrawsTopRowAndTilesSeamlessly)
{
    CBackground bg;
    // Top row red, the rest green.
    bg.SetPicture(Painted(4, 4, [](LONG, LONG y) { return y == 0 ? RGB(255, 0, 0) : RGB(0, 255, 0); }));
    Surface s(40, 40);
    ASSERT_TRUE(bg.Draw(s.dc, CRect(0, 0, 40, 40), CRect(0, 0, 40, 40)));
    // Four rows are stretched to forty, so y = 2 lies in the first row and y = 38 in the last.
    EXPECT_EQ(s.At(20, 2), RGB(255, 0, 0));
    EXPECT_EQ(s.At(20, 38), RGB(0, 255, 0));

    bg.SetTile(TRUE);
    // The split at y = 5 runs through a tile 4 rows high. The halves match the whole only if the
    // tiles are counted from the corner of the target and not from that of the visible part.
    Surface whole(13, 11), halves(13, 11);
    bg.Draw(whole.dc, CRect(0, 0, 13, 11), CRect(0, 0, 13, 11));
    bg.Draw(halves.dc, CRect(0, 0, 13, 11), CRect(0, 0, 13, 5));
    bg.Draw(halves.dc, CRect(0, 0, 13, 11), CRect(0, 5, 13, 11));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(whole.At(x, y), halves.At(x, y)) << x << "," << y;
    EXPECT_EQ(whole.At(5, 8), RGB(255, 0, 0)) << "row 8 starts the third tile";
}

TEST_F(PictureObjectTest, StretchedBackgroundInPiecesAndForPrintOutput)
{
    // Three columns: red, green, blue. 1201 pixels wide makes three pieces of about 400, each
    // taking one source column exactly; one stretch over the whole would give pixel 400 to red.
    CBackground bg;
    bg.SetPicture(Painted(3, 1, [](LONG x, LONG) {
        return x == 0 ? RGB(255, 0, 0) : x == 1 ? RGB(0, 255, 0) : RGB(0, 0, 255);
    }));
    Surface wide(1201, 20);
    ASSERT_TRUE(bg.Draw(wide.dc, CRect(0, 0, 1201, 20), CRect(0, 0, 1201, 20)));
    // The pieces are 400, 401 and 400 pixels wide; the probes stand at both ends and on either
    // side of the seams at 400 and 801.
    const std::pair<int, COLORREF> probes[] = {{0, RGB(255, 0, 0)},   {399, RGB(255, 0, 0)}, {400, RGB(0, 255, 0)},
                                               {800, RGB(0, 255, 0)}, {801, RGB(0, 0, 255)}, {1200, RGB(0, 0, 255)}};
    for (const auto& [x, colour] : probes) EXPECT_EQ(wide.At(x, 10), colour) << x;

    // Printing: a 2-inch page at 300 dpi in the page memory device context, only the visible
    // top-right quarter drawn; the quadrants of the picture land in their places.
    CBackground quad;
    quad.SetPicture(Painted(254, 254, [](LONG x, LONG y) {
        return x < 127 ? (y < 127 ? RGB(200, 0, 0) : RGB(0, 0, 200)) : (y < 127 ? RGB(0, 200, 0) : RGB(200, 200, 0));
    }));
    Surface page(600, 600);
    // The flag is set on the class and not on one object. It has to be switched off again, or the
    // screen drawing at the end would be limited to the visible part as well.
    CBackground::SetRenderingPage(TRUE);
    // 254 pixels are stretched to 600, so the change of colour at 127 falls on 300, which is also
    // where the visible quarter begins.
    EXPECT_TRUE(quad.Draw(page.dc, CRect(0, 0, 600, 600), CRect(300, 0, 600, 300)));
    CBackground::SetRenderingPage(FALSE);
    EXPECT_EQ(page.At(450, 150), RGB(0, 200, 0));
    EXPECT_EQ(page.At(310, 10), RGB(0, 200, 0));
    EXPECT_EQ(page.At(150, 150), RGB(255, 255, 255)) << "outside the visible part nothing is drawn";
    EXPECT_EQ(page.At(450, 450), RGB(255, 255, 255));
    // Outside page rendering the visible part does not limit a stretched background.
    Surface screen(600, 600);
    EXPECT_TRUE(quad.Draw(screen.dc, CRect(0, 0, 600, 600), CRect(300, 0, 600, 300)));
    EXPECT_EQ(screen.At(150, 150), RGB(200, 0, 0));
    EXPECT_EQ(screen.At(450, 450), RGB(200, 200, 0));
}

TEST_F(PictureObjectTest, ClonesKeepWhatTheyCarry)
{
    CDPBackground paper;
    paper.SetFormat("A4");
    paper.SetTitle("Blumen");
    std::unique_ptr<COVObj> copy(paper.Clone());
    auto* dp = DYNAMIC_DOWNCAST(CDPBackground, copy.get());
    ASSERT_NE(dp, nullptr);
    EXPECT_EQ(dp->GetFormat(), "A4");
    CBackground plain;
    plain.SetTile(TRUE);
    std::unique_ptr<COVObj> plainCopy(plain.Clone());
    EXPECT_TRUE(static_cast<CBackground*>(plainCopy.get())->IsTile());

    CCounterTypeAlbum counters;
    counters.AddPresets();
    std::vector<int> kinds;
    for (POSITION pos = counters.GetObjectList().GetHeadPosition(); pos;)
        kinds.push_back(static_cast<CCounterType*>(counters.GetObjectList().GetNext(pos))->GetKind());
    // The presets come in the order of their kinds, 0 to 3. A counter type made without a preset
    // creates no counter, as the next check shows.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(CCounterType().CreateCounter(), nullptr);
}

TEST_F(PictureObjectTest, StencilWidensOneBitPictures)
{
    // A 1-bit picture: black, white on a two-entry table.
    auto* one = new CPictureInfo;
    // 40 bytes of header, two table entries of 4 bytes and one row of 2 bits padded to 4 bytes: 52
    // in total.
    DWORD size = sizeof(BITMAPINFOHEADER) + 8 + 4;
    BYTE* b = one->Alloc(size);
    std::memset(b, 0, size);
    auto* h = (BITMAPINFOHEADER*)b;
    *h = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
    RGBQUAD* t = (RGBQUAD*)(b + sizeof(BITMAPINFOHEADER));
    t[0] = {0, 0, 0, 0};
    t[1] = {10, 20, 30, 0};
    // The leftmost pixel is the highest bit. 0x40 begins with the bits 0 and 1, so pixel 0 uses
    // table entry 0 and pixel 1 uses entry 1.
    b[size - 4] = 0x40; // pixels 0, 1
    std::unique_ptr<CPictureInfo> wide(CStencil::WidenToEightBits(*one));
    delete one;
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetHeader()->biBitCount, 8);
    EXPECT_EQ(wide->GetBits()[0], 0);
    EXPECT_EQ(wide->GetBits()[1], 1);
    const RGBQUAD* wt = (const RGBQUAD*)(wide->GetData() + sizeof(BITMAPINFOHEADER));
    // RGBQUAD lists blue, green and red, so 30 is the red of the old entry 1. The old table had no
    // entry 2; the widened one has white there.
    EXPECT_EQ(wt[1].rgbRed, 30);
    EXPECT_EQ(wt[2].rgbRed, 255);
    EXPECT_TRUE(wide->IsSound());
}

// Albums of every picture type: created, filled from files, reopened in a new run.
TEST_F(PictureObjectTest, AlbumsOfEveryTypeSurviveRestart)
{
    struct Case
    {
        ResTypeId type;
        const char* objectClass;
    };
    const Case cases[] = {
        {ResTypeId::Photo, "CPicture"},   {ResTypeId::Stencil, "CStencil"},          {ResTypeId::Mat, "CMat"},
        {ResTypeId::Clipart, "CClipart"}, {ResTypeId::Background, "CBackground"},    {ResTypeId::BCFrame, "CBCFrame"},
        {ResTypeId::Outline, "COutline"}, {ResTypeId::DPBackground, "CDPBackground"}};
    std::string a = Save("blau.bmp", Painted(30, 20, [](LONG, LONG) { return RGB(0, 0, 255); }));
    std::string b = Save("rot.bmp", Painted(20, 30, [](LONG, LONG) { return RGB(255, 0, 0); }));
    for (const Case& c : cases) {
        CResType* type = manager->FindResType(c.type);
        ASSERT_NE(type, nullptr) << c.objectClass;
        ASSERT_TRUE(manager->CreateAlbum(type, "Meins"));
        COVAlbum* album = type->FindAlbumByTitle("Meins");
        for (const std::string& path : {a, b}) {
            COVObj* obj = manager->CreateObjectFromFile(type, TRUE, TRUE, path.c_str());
            ASSERT_NE(obj, nullptr) << c.objectClass;
            obj->SetTitle(fs::path(path).filename().c_str());
            // From here on the album holds the object. Its archive is written along the way, since
            // unzip tests it right after this loop.
            ASSERT_TRUE(album->AddObject(obj));
        }
        EXPECT_EQ(Run("unzip -t '" + ResolvePath(manager->GetAlbumArchivePath(album).str()) + "'"), 0);
    }
    // A second Start stands for a new run of the program. Types and albums are looked up again
    // below, because the earlier pointers belong to the run before.
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectClass);
        CResType* type = manager->FindResType(c.type);
        COVAlbum* album = type->FindAlbumByTitle("Meins");
        ASSERT_NE(album, nullptr);
        ASSERT_TRUE(manager->LoadAlbum(album, nullptr, 0));
        ASSERT_EQ(album->GetObjectCount(), 2);
        // Thumbnails take a call of their own, after LoadAlbum has brought in the objects they
        // belong to.
        album->LoadThumbnails(nullptr, 0);
        COVObj* first = album->GetFirstObject();
        EXPECT_STREQ(first->GetRuntimeClass()->m_lpszClassName, c.objectClass);
        EXPECT_EQ(first->GetTitle(), "blau.bmp");
        EXPECT_TRUE(first->HasThumbnail());
        EXPECT_TRUE(manager->CheckObjectCrc(first));
    }
    // messages.front() is evaluated only when the check fails, and then there is at least one
    // message.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(PictureObjectTest, AnAlbumTakesOnlyObjectsOfItsType)
{
    std::string path = Save("blau.bmp", Painted(8, 8, [](LONG, LONG) { return RGB(0, 0, 255); }));
    CResType* cliparts = manager->FindResType(ResTypeId::Clipart);
    ASSERT_TRUE(manager->CreateAlbum(cliparts, "Nur Cliparts"));
    COVAlbum* album = cliparts->FindAlbumByTitle("Nur Cliparts");
    for (ResTypeId other : {ResTypeId::Photo, ResTypeId::BCFrame, ResTypeId::Background}) {
        // A refused object is not taken over, so the unique_ptr still frees it, while own,
        // accepted further down, is left to the album. The picture file is the same for the types
        // tried here, so the kind of object decides and not its content.
        std::unique_ptr<COVObj> stranger(
            manager->CreateObjectFromFile(manager->FindResType(other), FALSE, TRUE, path.c_str()));
        ASSERT_NE(stranger, nullptr);
        EXPECT_FALSE(album->AddObject(stranger.get())) << stranger->GetRuntimeClass()->m_lpszClassName;
    }
    std::unique_ptr<COVText> text(new COVText);
    text->SetText("Hallo");
    EXPECT_FALSE(album->AddObject(text.get()));
    EXPECT_EQ(album->GetObjectCount(), 0);
    COVObj* own = manager->CreateObjectFromFile(cliparts, TRUE, TRUE, path.c_str());
    EXPECT_TRUE(album->AddObject(own));
    EXPECT_EQ(album->GetObjectCount(), 1);
}

TEST_F(PictureObjectTest, CrcCheckNoticesAChangedFile)
{
    std::string path = Save("foto.bmp", Painted(6, 6, [](LONG, LONG) { return RGB(9, 9, 9); }));
    std::unique_ptr<COVObj> obj(
        manager->CreateObjectFromFile(manager->FindResType(ResTypeId::Photo), TRUE, TRUE, path.c_str()));
    ASSERT_NE(obj, nullptr);
    DWORD crc = 0;
    // FileCrc32 returns 0 for success and gives the checksum through its second argument.
    ASSERT_EQ(FileCrc32(path.c_str(), crc), 0);
    EXPECT_EQ(obj->GetCrc32(), crc);
    EXPECT_TRUE(manager->CheckObjectCrc(obj.get()));
    // One byte added at the end leaves the pixels as they are but changes the checksum, so the
    // check looks at the file and not at the image.
    std::ofstream(path, std::ios::app) << "x";
    EXPECT_FALSE(manager->CheckObjectCrc(obj.get()));
}

TEST_F(PictureObjectTest, DamagedAlbumEntriesLoseNothingElse)
{
    CResType* type = manager->FindResType(ResTypeId::Clipart);
    // Clipart is the folder the fixture entered in the profile for this type, which is how the
    // next Start finds the hand-made album.
    fs::path folder = DataFolder() / "Clipart";
    fs::create_directories(folder);
    std::string good =
        "<?xml version=\"1.0\"?><OBJECT><PROPERTIES url=\"/x/a.bmp\" thumbnail=\"a.thumb.bmp\" title=\"Gut\" "
        "relativepath=\"false\" crc32=\"7\"/></OBJECT>";
    std::string wrongTypes = "<?xml version=\"1.0\"?><OBJECT><PROPERTIES url=\"/x/b.bmp\" thumbnail=\"b.thumb.bmp\" "
                             "title=\"Typen\" relativepath=\"vielleicht\" crc32=\"abc\"/></OBJECT>";
    // Three kinds of damage: a.xml is complete but its thumbnail is no picture, b.xml has a flag
    // and a number that cannot be read and no thumbnail in the archive, and c.xml breaks off in
    // the middle of a tag.
    WriteArchive(
        folder / "album0.zip",
        {{"index.xml",
          "<?xml version=\"1.0\"?><ALBUM><PROPERTY producer=\"OV\" title=\"Kaputt\" description=\"\"/>"
          "<OBJECTS><OBJECT href=\"a.xml\"/><OBJECT href=\"b.xml\"/><OBJECT href=\"c.xml\"/></OBJECTS></ALBUM>"},
         {"a.xml", good},
         {"a.thumb.bmp", "BM this is no picture"},
         {"b.xml", wrongTypes},
         {"c.xml", "<OBJECT><PROPERTIES"}});
    WriteText(folder / "albums.dat",
              "<?xml version=\"1.0\"?><ALBUMS><ALBUM path=\"\\album0.zip\" title=\"Kaputt\"/></ALBUMS>");
    Start();
    // Fetched again, because the pointer from the top of the test belongs to the run before the
    // restart.
    type = manager->FindResType(ResTypeId::Clipart);
    COVAlbum* album = type->FindAlbumByTitle("Kaputt");
    ASSERT_NE(album, nullptr);
    ASSERT_TRUE(manager->LoadAlbum(album, nullptr, 0));
    album->LoadThumbnails(nullptr, 0);
    // Two of the three entries survive. Values that cannot be read cost no more than their own
    // field: the title is kept, while checksum and flag fall back to 0 and FALSE.
    ASSERT_EQ(album->GetObjectCount(), 2);
    EXPECT_FALSE(album->GetFirstObject()->HasThumbnail());
    COVObj* typed = album->GetLastObject();
    EXPECT_EQ(typed->GetTitle(), "Typen");
    EXPECT_EQ(typed->GetCrc32(), 0u);
    EXPECT_FALSE(typed->IsRelativePath());
    EXPECT_TRUE(AnyMessageContains("c.xml"));
    // The damaged entry stays in the index when the album is written again.
    ASSERT_TRUE(album->MoveObjectToTop(typed));
    // Moving the last object to the top has written the archive anew, so this reads the new index
    // and not the one made by hand above.
    EXPECT_NE(ReadArchive(folder / "album0.zip")["index.xml"].find("c.xml"), std::string::npos);
    EXPECT_EQ(Run("unzip -t '" + (folder / "album0.zip").string() + "'"), 0);
}

} // namespace
