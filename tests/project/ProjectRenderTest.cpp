/*
 * Draws project pages into bitmaps and picture files and compares single pixels with colours the
 * tests chose. Drawing goes either to a DibSurface, read back with At, or through the previewer or
 * the export into a CPictureInfo, read back with PictureAt. Both readers take coordinates from the
 * top left and turn them into the bottom-up rows of 24-bit pictures. ProjectRenderTest covers
 * previews and full-size rendering; ExportTest builds on it and loads the exported files again
 * through the plug-ins.
 */
#include "ProjectFixture.h"

#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "platform/gdi/DC.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "project/TplPreviewer.h"

#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace {

// A white memory context over a bottom-up 24-bit section, as printing and the export use.
class DibSurface
{
public:
    DibSurface(int w, int h) : w_(w), h_(h)
    {
        BITMAPINFO bmi;
        // Zeroing also sets the compression field to BI_RGB, that is, plain uncompressed pixels.
        std::memset(&bmi, 0, sizeof bmi);
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = w;
        // A positive height makes the section bottom-up, which At relies on.
        bmi.bmiHeader.biHeight = h;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 24;
        HDC screen = ::GetDC(nullptr);
        dc.Attach(::CreateCompatibleDC(screen));
        section_ = ::CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits_, nullptr, 0);
        ::ReleaseDC(nullptr, screen);
        // The bitmap selected before is kept, because the destructor has to put it back.
        old_ = ::SelectObject(dc.GetSafeHdc(), section_);
        dc.FillSolidRect(CRect(0, 0, w, h), RGB(255, 255, 255));
    }
    // The order matters: a bitmap cannot be deleted while it is selected into a context, so the
    // old one is selected first. Detach then takes the handle from the CDC, so the context is
    // deleted once.
    ~DibSurface()
    {
        ::SelectObject(dc.GetSafeHdc(), old_);
        ::DeleteObject(section_);
        ::DeleteDC(dc.Detach());
    }
    // A copy would free the same bitmap and context a second time.
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    // Rows are padded to a multiple of four bytes: 150 pixels take 450 bytes, and (450 + 3) & ~3
    // gives 452.
    int Stride() const { return (w_ * 3 + 3) & ~3; }
    // GDI may hold back drawing calls in a batch, so they are flushed before the memory is read
    // directly.
    const BYTE* Bits() const
    {
        ::GdiFlush();
        return static_cast<const BYTE*>(bits_);
    }
    // Row 0 is stored last: with a height of 120, y = 0 reads stored row 119. The bytes lie in the
    // order blue, green, red. There is no range check, so x and y must lie inside the surface.
    COLORREF At(int x, int y) const
    {
        const BYTE* p = Bits() + size_t(h_ - 1 - y) * Stride() + size_t(x) * 3;
        return RGB(p[2], p[1], p[0]);
    }

    CDC dc;

private:
    int w_, h_;
    void* bits_ = nullptr;
    HBITMAP section_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// The colour of a pixel of a bottom-up 24-bit picture.
COLORREF PictureAt(const CPictureInfo& p, int x, int y)
{
    const int stride = (p.GetWidth() * 3 + 3) & ~3;
    // The absolute height is used for the row count, but the rows are read as bottom-up in either
    // case.
    const BYTE* px = p.GetBits() + size_t(std::abs(p.GetHeight()) - 1 - y) * stride + size_t(x) * 3;
    return RGB(px[2], px[1], px[0]);
}

class ProjectRenderTest : public ProjectFixture
{
protected:
    // The preview box is static and would otherwise keep the size one test gave it for the tests
    // that follow.
    void TearDown() override
    {
        CCategory::SetPreviewBox(CSize(250, 250));
        ProjectFixture::TearDown();
    }

    // The screen context is fetched at the first call and reused by all later ones.
    static CDC* Screen()
    {
        static HDC screen = ::GetDC(nullptr);
        return CDC::FromHandle(screen);
    }
};

// The preview takes the full width of 250 and scales the height: 500 * 250 / 700 is 178.6, rounded
// to 179. The data size is a 40-byte header plus rows of 752 bytes, which is 250 * 3 padded to a
// multiple of four. A page with a side of 0 has an empty preview and no picture.
TEST_F(ProjectRenderTest, PreviewSizeFollowsThePreviewWidthAndThePageProportions)
{
    struct Case
    {
        CSize page;
        CSize preview;
        DWORD dataSize;
    } cases[] = {
        {CSize(1000, 500), CSize(250, 125), 40 + 752 * 125},
        {CSize(700, 500), CSize(250, 179), 40 + 752 * 179},
        {CSize(0, 500), CSize(0, 0), 0},
        {CSize(1000, 0), CSize(0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page.cx << " x " << c.page.cy);
        CCategory category;
        category.SetSize(c.page);
        CXmlProject project(nullptr, &category);
        CTplPreviewer previewer(&project);
        EXPECT_EQ(previewer.GetSize(), c.preview);
        // Also called for the empty sizes: creating and rendering must cope with them before
        // GetPicture returns null.
        previewer.CreateBitmap(Screen());
        project.GetPage(0)->SetColor(RGB(0, 128, 0));
        previewer.RenderPage(0, RGB(0, 0, 255), true);
        std::unique_ptr<CPictureInfo> first(previewer.GetPicture());
        if (!c.dataSize) {
            EXPECT_EQ(first, nullptr);
            continue;
        }
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->GetSize(), c.dataSize);
        const BITMAPINFOHEADER* h = first->GetHeader();
        EXPECT_EQ(h->biSize, 40u);
        EXPECT_EQ(h->biWidth, c.preview.cx);
        EXPECT_EQ(h->biHeight, c.preview.cy) << "bottom-up";
        EXPECT_EQ(h->biBitCount, 24);
        EXPECT_EQ(h->biSizeImage, c.dataSize - 40);
        // Opposite corners show the page colour, so the page covers the whole preview and nothing
        // of the blue passed to RenderPage is left there.
        EXPECT_EQ(PictureAt(*first, 0, 0), RGB(0, 128, 0));
        EXPECT_EQ(PictureAt(*first, c.preview.cx - 1, c.preview.cy - 1), RGB(0, 128, 0));
        std::unique_ptr<CPictureInfo> second(previewer.GetPicture());
        ASSERT_NE(second, nullptr);
        // Taking a picture must not alter the bitmap, so two captures in a row agree in header and
        // pixels.
        EXPECT_EQ(std::memcmp(first->GetData(), second->GetData(), c.dataSize), 0);
        // The bitmap is back in the memory context after each capture.
        project.GetPage(0)->SetColor(RGB(200, 0, 0));
        previewer.RenderPage(0, RGB(0, 0, 255), true);
        std::unique_ptr<CPictureInfo> third(previewer.GetPicture());
        EXPECT_EQ(PictureAt(*third, 5, 5), RGB(200, 0, 0));
    }
}

TEST_F(ProjectRenderTest, SelectedPreviewHasARedFrameInsideItsRectangle)
{
    CCategory::SetPreviewBox(CSize(100, 100));
    CCategory category;
    category.SetSize(CSize(1000, 800));
    CXmlProject project(nullptr, &category);
    project.GetPage(0)->SetColor(RGB(0, 0, 200));
    CTplPreviewer previewer(&project);
    // The probe coordinates below hold only for this size: 800 * 100 / 1000 gives a height of 80.
    ASSERT_EQ(previewer.GetSize(), CSize(100, 80));
    previewer.CreateBitmap(Screen());
    previewer.RenderPage(0, RGB(255, 255, 255), false);
    previewer.SetPosition(10, 20);
    // Right and bottom are exclusive: 10 + 100 and 20 + 80, so the last pixel drawn is 109, 99.
    EXPECT_EQ(previewer.GetRect(), CRect(10, 20, 110, 100));

    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 200), white = RGB(255, 255, 255);
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        // A fresh white surface for each pass, so no frame from an earlier pass can be mistaken
        // for a new one.
        DibSurface target(150, 120);
        previewer.SetSelected(selected);
        previewer.Draw(&target.dc);
        // The frame is three pixels wide: columns 10 to 12 and 107 to 109 are red, while 13 and
        // 106 already show the page. Points just outside the rectangle must stay white in both
        // states.
        struct Probe
        {
            int x, y;
            COLORREF selected, plain;
        } probes[] = {
            {10, 20, red, blue},   {12, 22, red, blue},      {13, 23, blue, blue},    {109, 99, red, blue},
            {107, 97, red, blue},  {106, 96, blue, blue},    {60, 20, red, blue},     {10, 60, red, blue},
            {9, 19, white, white}, {110, 100, white, white}, {110, 50, white, white}, {60, 100, white, white},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(target.At(p.x, p.y), selected ? p.selected : p.plain) << p.x << "," << p.y;
        // The context's own pen and brush are back.
        EXPECT_EQ(::GetCurrentObject(target.dc.GetSafeHdc(), OBJ_PEN), ::GetStockObject(BLACK_PEN));
        EXPECT_EQ(::GetCurrentObject(target.dc.GetSafeHdc(), OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));
    }
}

TEST_F(ProjectRenderTest, StoredPreviewIsDrawnForTheFrontAndTheBackIsDrawnLive)
{
    const std::string path = Path("vorschau.tpl");
    // This category stores its preview as BMP, which is lossless, so the colours can be compared
    // exactly.
    CXmlProject project(nullptr, folded);
    project.GetPage(0)->SetColor(RGB(200, 0, 0));
    project.GetPage(1)->SetColor(RGB(0, 200, 0));
    ASSERT_TRUE(project.SaveAs(path.c_str(), FALSE, TRUE));
    EXPECT_TRUE(UnzipTestPasses(path));
    project.GetPage(0)->SetColor(RGB(0, 0, 200)); // the live page no longer matches the stored one

    DibSurface target(300, 200);
    // The rectangle is 250 x 125, just the preview size of a 1000 x 500 page.
    project.DrawPreview(0, CRect(20, 30, 270, 155), &target.dc);
    EXPECT_EQ(target.At(25, 35), RGB(200, 0, 0)) << "the stored picture";
    EXPECT_EQ(target.At(269, 154), RGB(200, 0, 0));
    EXPECT_EQ(target.At(19, 29), RGB(255, 255, 255));
    project.DrawPreview(1, CRect(20, 30, 270, 155), &target.dc);
    EXPECT_EQ(target.At(25, 35), RGB(0, 200, 0)) << "the back page, drawn live";
    EXPECT_EQ(target.At(270, 156), RGB(255, 255, 255));
    EXPECT_EQ(target.dc.GetViewportOrg().x, 0) << "the viewport origin is given back";

    // Without a stored picture, the front is drawn live as well.
    CXmlProject unsaved(nullptr, folded);
    unsaved.GetPage(0)->SetColor(RGB(0, 0, 200));
    // The target still shows green from the call before, so blue can come only from this one.
    unsaved.DrawPreview(0, CRect(20, 30, 270, 155), &target.dc);
    EXPECT_EQ(target.At(25, 35), RGB(0, 0, 200));
}

TEST_F(ProjectRenderTest, FullSizeRenderingTakesTheFirstTwoPagesOnly)
{
    CXmlProject project(nullptr, folded);
    project.GetPage(1)->SetColor(RGB(0, 0, 200));
    // Top and bottom are equal, so the rectangle has no height; a line must be drawn all the same.
    auto* line = new CDrawRect(CRect(100, 250, 900, 250));
    line->SetShape(CDrawRect::line);
    project.GetPage(1)->AddObject(line);
    // At full size one page unit is one pixel, so the surface is as large as the page and the line
    // lies in row 250.
    DibSurface target(1000, 500);
    EXPECT_FALSE(project.RenderPageAtFullSize(&target.dc, 2));
    EXPECT_FALSE(project.RenderPageAtFullSize(&target.dc, -1));
    // The refused calls must not have painted anything.
    EXPECT_TRUE(target.At(500, 100) == RGB(255, 255, 255));
    EXPECT_TRUE(project.RenderPageAtFullSize(&target.dc, 1));
    EXPECT_EQ(target.At(500, 100), RGB(0, 0, 200));
    EXPECT_EQ(target.At(500, 250), RGB(0, 0, 0)) << "a line's empty position still draws";
    // This category is one-sided, so its project has page 0 but no page 1.
    CXmlProject one(nullptr, postcard);
    EXPECT_FALSE(one.RenderPageAtFullSize(&target.dc, 1)) << "no such page";
}

// ---- export -------------------------------------------------------------------------------

class ExportTest : public ProjectRenderTest
{
protected:
    // The two-sided category gives the project two pages. Red and blue differ clearly, so swapped
    // pages would be noticed.
    std::unique_ptr<CXmlProject> TwoPages()
    {
        auto project = std::make_unique<CXmlProject>(nullptr, folded);
        project->GetPage(0)->SetColor(RGB(200, 0, 0));
        project->GetPage(1)->SetColor(RGB(0, 0, 200));
        return project;
    }

    std::unique_ptr<CPictureInfo> LoadPicture(const fs::path& p)
    {
        CPictureInfo* alpha = nullptr;
        // LoadFile may hand back a separate alpha picture, which is not needed and is deleted. The
        // picture is requested with 24 bits, the layout PictureAt reads.
        std::unique_ptr<CPictureInfo> picture(plugins->LoadFile(p.c_str(), alpha, 24));
        delete alpha;
        return picture;
    }
};

TEST_F(ExportTest, PagesBecomeNumberedPicturesBesideTheTarget)
{
    auto project = TwoPages();
    struct Case
    {
        const char* name;
        const char* ext;
        int dpi;
    } cases[] = {{"card.jpg", ".jpg", 150}, {"Karte.BMP", ".bmp", 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string base = Path(c.name);
        // The number goes between name and extension, and the extension becomes lower case:
        // Karte.BMP gives Karte_1.bmp and Karte_2.bmp.
        base = base.substr(0, base.rfind('.'));
        ASSERT_TRUE(project->ExportPages(Path(c.name).c_str(), c.dpi));
        EXPECT_FALSE(fs::exists(Path(c.name))) << "the target itself is not written";
        const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 0, 200)};
        for (int i = 0; i < 2; ++i) {
            auto picture = LoadPicture(base + "_" + std::to_string(i + 1) + c.ext);
            ASSERT_NE(picture, nullptr) << i;
            // There are 254 units to the inch and the division cuts off: 1000 units at 150 dpi are
            // 590 pixels, at 72 dpi 283.
            EXPECT_EQ(picture->GetWidth(), 1000 * c.dpi / 254);
            EXPECT_EQ(std::abs(picture->GetHeight()), 500 * c.dpi / 254);
            COLORREF mid = PictureAt(*picture, picture->GetWidth() / 2, std::abs(picture->GetHeight()) / 2);
            // JPEG does not keep colours exactly, hence the tolerance; the pixel is taken from the
            // middle, away from the edges.
            EXPECT_NEAR(GetRValue(mid), GetRValue(colours[i]), 6);
            EXPECT_NEAR(GetBValue(mid), GetBValue(colours[i]), 6);
        }
        EXPECT_FALSE(fs::exists(base + "_3" + c.ext));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportTest, HtmlPageShowsThePicturesByTheirBareNames)
{
    auto project = TwoPages();
    // For an HTML target the pictures are JPEG files, and unlike with a picture target the named
    // file itself is written.
    ASSERT_TRUE(project->ExportPages(Path("card.htm").c_str(), 72));
    EXPECT_TRUE(fs::exists(root / "card_1.jpg"));
    EXPECT_TRUE(fs::exists(root / "card_2.jpg"));
    EXPECT_EQ(Slurp(root / "card.htm"), "<html>\n<head><title> card </title>  </head>\n<body>\n<P>\n"
                                        "<P>card_1.jpg<BR>\n<IMG src=\"card_1.jpg\" alt=\"card_1.jpg\"><BR>\n"
                                        "<P>card_2.jpg<BR>\n<IMG src=\"card_2.jpg\" alt=\"card_2.jpg\"><BR>\n"
                                        "</body>\n</html>");

    // Names are escaped; the list may use either separator.
    ASSERT_TRUE(CXmlProject::WriteHtmlPage(Path("a&b.htm").c_str(), "C:\\bilder\\a&b_1.jpg;/x/<1>.jpg;"));
    EXPECT_EQ(Slurp(root / "a&b.htm"), "<html>\n<head><title> a&amp;b </title>  </head>\n<body>\n<P>\n"
                                       "<P>a&amp;b_1.jpg<BR>\n<IMG src=\"a&amp;b_1.jpg\" alt=\"a&amp;b_1.jpg\"><BR>\n"
                                       "<P>&lt;1&gt;.jpg<BR>\n<IMG src=\"&lt;1&gt;.jpg\" alt=\"&lt;1&gt;.jpg\"><BR>\n"
                                       "</body>\n</html>");
    // A list cut short writes nothing.
    EXPECT_FALSE(CXmlProject::WriteHtmlPage(Path("kurz.htm").c_str(), "/x/a_1.jpg;/x/a_2.jpg"));
    EXPECT_FALSE(fs::exists(root / "kurz.htm"));
    // A page that cannot be written fails the export, after the pictures.
    fs::create_directories(root / "ordner.htm");
    // The folder of the same name blocks the page. The pictures were written earlier and stay on
    // disk although the call fails.
    EXPECT_FALSE(project->ExportPages(Path("ordner.htm").c_str(), 72));
    EXPECT_TRUE(fs::exists(root / "ordner_2.jpg"));
}

// At 72 dpi a 2-unit outline scales below a pixel; it still draws one pixel wide. Only a pen of no
// width draws no outline.
TEST_F(ExportTest, ThinOutlinesKeepTheirPixelsAt72Dpi)
{
    CXmlProject project(nullptr, postcard);
    auto* circle = new CDrawRect(CRect(50, 50, 350, 350));
    circle->SetShape(CDrawRect::ellipse);
    circle->SetFillColor(RGB(255, 255, 0));
    // 2 units at 72 dpi are 2 * 72 / 254, about 0.57 pixels. No border colour is set, so the
    // probes rely on the default being dark.
    circle->SetBorderWidth(2);
    project.GetPage(0)->AddObject(circle);
    auto* triangle = new CDrawPoly(CRect(0, 0, 0, 0));
    for (CPoint q : {CPoint(400, 50), CPoint(650, 50), CPoint(525, 250)}) triangle->AddPoint(q);
    triangle->SetFillColor(RGB(255, 255, 0));
    triangle->SetBorderWidth(2);
    project.GetPage(0)->AddObject(triangle);
    auto* bare = new CDrawRect(CRect(400, 300, 650, 480));
    bare->SetFillColor(RGB(255, 0, 0));
    // Width 0 means no outline at all, not the thinnest one.
    bare->SetBorderWidth(0);
    project.GetPage(0)->AddObject(bare);

    // Each pair is the export target and the picture to inspect. The HTML target goes through its
    // own JPEG files.
    const char* const targets[][2] = {{"umriss.bmp", "umriss_1.bmp"}, {"umriss.jpg", "umriss_1.jpg"},
                                      {"seite.htm", "seite_1.jpg"}};
    for (const auto& t : targets) {
        SCOPED_TRACE(t[0]);
        ASSERT_TRUE(project.ExportPages(Path(t[0]).c_str(), 72));
        auto picture = LoadPicture(root / t[1]);
        ASSERT_NE(picture, nullptr);
        // Dark means that even the brightest channel is below 110. White, yellow and red all have
        // a channel near 255, so only the outline counts; the limit leaves room for JPEG blurring
        // a line one pixel wide.
        auto dark = [&](int x, int y) {
            const COLORREF c = PictureAt(*picture, x, y);
            return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 110;
        };
        // Looks at 5 x 5 pixels around the point, which absorbs rounding of the scaled position.
        // PictureAt checks no range, so the point must lie at least two pixels inside the picture.
        auto darkNear = [&](double x, double y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (dark(int(x) + dx, int(y) + dy)) return true;
            return false;
        };
        // The circle: 50 to 350 units are 14 to 99 pixels.
        const double c = 200 * 72 / 254.0, r = 150 * 72 / 254.0;
        // Probing every 15 degrees finds gaps where the thin line runs slanted as well as where it
        // is level or upright.
        for (int deg = 0; deg < 360; deg += 15) {
            const double a = deg * 3.14159265358979 / 180;
            EXPECT_TRUE(darkNear(c + r * std::cos(a), c + r * std::sin(a))) << "circle at " << deg << " degrees";
        }
        EXPECT_FALSE(darkNear(c, c)) << "the fill is not the outline";
        // The triangle's three sides.
        EXPECT_TRUE(darkNear(525 * 72 / 254.0, 50 * 72 / 254.0)) << "top side";
        // The middle of the side from 400, 50 to 525, 250 is 462.5, 150; the right side is probed
        // at the same height.
        EXPECT_TRUE(darkNear(462 * 72 / 254.0, 150 * 72 / 254.0)) << "left side";
        EXPECT_TRUE(darkNear(588 * 72 / 254.0, 150 * 72 / 254.0)) << "right side";
        // No pen, no outline: the red rectangle's edges stay red.
        for (const CPoint q : {CPoint(400, 390), CPoint(525, 300), CPoint(649, 390), CPoint(525, 479)})
            EXPECT_FALSE(darkNear(q.x * 72 / 254.0, q.y * 72 / 254.0)) << q.x << "," << q.y;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportTest, WrongTypesAndReadOnlyTargetsAreRefused)
{
    auto project = TwoPages();
    struct Case
    {
        const char* name;
        const char* message;
    } cases[] = {
        {"card.png", "Fehler. Falscher Dateityp!"},
        {"card", "Fehler. Falscher Dateityp!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        EXPECT_FALSE(project->ExportPages(Path(c.name).c_str(), 72));
        // Exactly one message per attempt; the list was cleared before the call.
        EXPECT_EQ(messages, (std::vector<std::string>{c.message}));
    }
    EXPECT_FALSE(fs::exists(root / "card_1.png"));
    EXPECT_FALSE(fs::exists(root / "card_1.jpg"));

    const std::string locked = Path("fest.jpg");
    std::ofstream(locked) << "x";
    // The target of a picture export is never written itself, yet a read-only file of that name is
    // enough to refuse the export before the first numbered picture.
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    messages.clear();
    EXPECT_FALSE(project->ExportPages(locked.c_str(), 72));
    ASSERT_EQ(messages.size(), 1u);
    // rfind with start 0 matches only at the beginning, so this checks the prefix and lets more
    // text follow.
    EXPECT_EQ(messages[0].rfind("'" + locked + "' konnte nicht gespeichert werden.", 0), 0u) << messages[0];
    EXPECT_FALSE(fs::exists(root / "fest_1.jpg"));

    // No category and no page added: with nothing to export, the call fails.
    CXmlProject empty;
    EXPECT_FALSE(empty.ExportPages(Path("leer.jpg").c_str(), 72));
}

TEST_F(ExportTest, ExistingNumberedPicturesAreReplacedOnlyAfterOneQuestion)
{
    auto project = TwoPages();
    std::ofstream(root / "card_1.jpg") << "alt";
    std::ofstream(root / "card_2.jpg") << "alt";
    // No must come first: it leaves the old files in place, so that the second pass has something
    // to ask about.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        std::vector<std::string> asked;
        // The handler refers to local variables of this pass, so it has to be replaced before they
        // go out of scope.
        auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            asked.push_back(r.text);
            return answer;
        });
        bool exported = project->ExportPages(Path("card.jpg").c_str(), 72);
        // Restored before the ASSERT below, which could leave the function early with the handler
        // still installed.
        SetMessageBoxHandler(previous);
        EXPECT_EQ(exported, answer == IDYES);
        // Two files exist, but there is one question for both, and it names the first.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("card_1.jpg"), std::string::npos) << asked[0];
        // The old content survives exactly when the answer was no. The second file is checked
        // because the question did not have to name it.
        EXPECT_EQ(Slurp(root / "card_2.jpg") == "alt", answer == IDNO);
    }
}

} // namespace
