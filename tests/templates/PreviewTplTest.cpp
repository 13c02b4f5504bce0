// One thumbnail at probe pixels: the project type's picture, sizes, the overlay laid over with
// SRCAND, the category's contour and the master label's darkened box.
#include "WizardFixture.h"

#include "app/DesignGeneratorPopupWnd.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "platform/mfc/Profile.h"
#include "platform/zip/ZipArchive.h"
#include "resources/AlbumZip.h"
#include "resources/PictureServices.h"
#include "templates/ThumbnailLoader.h"
#include "ui/XMLRadioButton.h"
#include "ui/XMLToolbar.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

#include <memory>

namespace {

struct Thumbnail : WizardFixture
{
    COLORREF At(const CPreviewTpl& p, int x, int y) const { return ::GetPixel(p.GetCanvas()->GetSafeHdc(), x, y); }
    void Canvas(CPreviewTpl& p)
    {
        HDC screen = ::GetDC(nullptr);
        p.CreateCanvas(CDC::FromHandle(screen));
        ::ReleaseDC(nullptr, screen);
    }
    // A category of the data set with a contour (a round label), or any category.
    CCategory* Category(bool bContour) const
    {
        CCategoryList& list = Type("Etiketten")->GetBlankoCategories();
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            CCategory* c = list.GetNext(pos);
            if (!bContour || !c->GetContourFile().IsEmpty()) return c;
        }
        return nullptr;
    }
};

TEST_F(Thumbnail, AProjectTypeShowsItsPictureAtTypeSize)
{
    CPrjType* type = Type("Grußkarten");
    ASSERT_NE(type, nullptr);
    CPictureInfo* picture = type->GetPreviewPicture();
    ASSERT_TRUE(picture && picture->IsValid());
    CPreviewTpl p(type, 1);
    EXPECT_EQ(p.GetSize(), CSize(238, 76));
    Canvas(p);
    p.Render(RGB(1, 2, 3), false, nullptr);
    for (POINT pt : {POINT{1, 1}, POINT{119, 38}, POINT{236, 74}})
        EXPECT_EQ(At(p, pt.x, pt.y), picture->GetPixel(pt)) << pt.x << "," << pt.y;

    // A type without picture shows only the background; the thumbnail does not own the type.
    CPrjType none("/nonexistent/type.zip");
    CPreviewTpl q(&none, 2);
    EXPECT_EQ(q.GetSize(), CSize(238, 76));
    Canvas(q);
    q.Render(RGB(1, 2, 3), false, nullptr);
    EXPECT_EQ(At(q, 119, 38), RGB(1, 2, 3));
}

TEST_F(Thumbnail, FamiliesAndProjectsWithoutCategoryAreEmpty)
{
    CXmlTplFamily family;
    auto* project = new CXmlProject;
    CPreviewTpl f(&family, 1);
    CPreviewTpl p(project, 2); // owns the project
    EXPECT_EQ(f.GetSize(), CSize(0, 0));
    EXPECT_EQ(p.GetSize(), CSize(0, 0));
    CPreviewTpl detached(new CXmlProject, 3);
    delete detached.GetObject();
    detached.SetObject(nullptr); // deletes nothing more
}

TEST_F(Thumbnail, TheOverlayIsLaidOverAndTheContourDrawn)
{
    CCategory* category = Category(true);
    ASSERT_NE(category, nullptr);
    auto* project = new CXmlProject(nullptr, category);
    project->GetPage(0)->SetColor(RGB(200, 100, 50));
    CPreviewTpl p(project, 1);
    const CSize size = p.GetSize();
    ASSERT_GT(size.cx, 20);
    Canvas(p);
    // Black on the left half, white on the right.
    std::unique_ptr<CPictureInfo> overlay(CreateFilledPicture(size.cx, size.cy, 24, RGB(255, 255, 255)));
    BYTE* bits = overlay->GetBits();
    const int row = (size.cx * 3 + 3) & ~3;
    for (int y = 0; y < size.cy; ++y) std::memset(bits + size_t(y) * row, 0, size_t(size.cx / 2) * 3);
    p.Render(RGB(0, 0, 0), false, overlay.get());
    EXPECT_EQ(At(p, size.cx / 4, size.cy / 2), RGB(0, 0, 0));
    EXPECT_EQ(At(p, size.cx * 3 / 4, size.cy / 2), RGB(200, 100, 50));
    // The round contour is drawn over the right half.
    int contour = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = size.cx / 2 + 1; x < size.cx; ++x)
            if (At(p, x, y) != RGB(200, 100, 50)) ++contour;
    EXPECT_GT(contour, 0) << category->GetContourPath().GetString();
}

TEST_F(Thumbnail, TheMasterLabelDarkensItsBoxBy100)
{
    for (COLORREF ground : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        CPreviewTpl p;
        p.SetSize(CSize(200, 100));
        p.SetPosition(10, 20);
        Canvas(p);
        p.GetCanvas()->FillSolidRect(0, 0, 200, 100, ground);
        CDC target;
        target.CreateCompatibleDC(p.GetCanvas());
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(p.GetCanvas(), 240, 140);
        CBitmap* old = target.SelectObject(&bitmap);
        p.Draw(&target);
        p.DrawMasterLabel(&target);
        // From the left along the box's middle: the ground, the light frame, then the box.
        const int y = 20 + 4 + 6;
        int x = 10;
        while (x < 110 && ::GetPixel(target.GetSafeHdc(), x, y) == ground) ++x;
        ASSERT_LT(x, 110);
        EXPECT_EQ(::GetPixel(target.GetSafeHdc(), x, y), RGB(170, 170, 170));
        const COLORREF dark = ground == RGB(255, 255, 255) ? RGB(155, 155, 155) : RGB(0, 0, 0);
        EXPECT_EQ(::GetPixel(target.GetSafeHdc(), x + 3, y), dark);
        target.SelectObject(old);
    }
}

// The groups: the design generator's notice by the profile, the extended mode's disabled
// buttons and the side buttons by the category's sides.
struct Groups : WizardFixture
{
    COLORREF unused = 0;
};

TEST_F(Groups, TheDesignGeneratorNoticeFollowsWizardWarning)
{
    struct Case
    {
        const char* value;
        bool wanted;
    } cases[] = {{"1", false}, {"0", true}, {nullptr, true}, {"2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "absent");
        ProfileWriteString("Settings", "wizard_warning", c.value);
        SetMode(4);
        EXPECT_EQ(WizardGroup()->IsNoticeWanted(), c.wanted);
        // the notice shows over the design generator's view, at every entry into the mode
        CDesignGeneratorPopupWnd* notice = WizardGroup()->GetNoticePopup();
        ASSERT_EQ(notice != nullptr, c.wanted);
        if (notice) {
            EXPECT_TRUE(notice->IsWindowVisible());
            EXPECT_EQ(::GetParent(notice->m_hWnd), main->m_hWnd) << "owned by the program's window";
        }
        SetMode(1);
        EXPECT_FALSE(WizardGroup()->IsNoticeWanted());
        EXPECT_EQ(WizardGroup()->GetNoticePopup(), nullptr);
    }
}

// The e-mail command of modes 3 and 4 is the group's: with nothing chosen it says so.
TEST_F(Groups, MailInTheFamilyAndGeneratorModesGoesThroughTheGroup)
{
    for (int mode : {3, 4}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        boxes.texts.clear();
        main->SendMessage(WM_COMMAND, MAKEWPARAM(784, 0), 0);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], "Es ist kein Dokument ausgewählt!");
    }
}

TEST_F(Groups, TheBackSideButtonFollowsTheCategorysSides)
{
    for (bool verso : {false, true}) {
        SCOPED_TRACE(verso ? "two-sided" : "one-sided");
        CTplAlbum* album = nullptr;
        CPrjType* type = Type(verso ? "Grußkarten" : "Etiketten");
        CCategory* category = type->GetBlankoCategories().GetHead();
        ASSERT_EQ(bool(category->IsVerso()), verso);
        album = category->GetAlbumList().GetHead();
        main->SetCurrentPrjType(type);
        SetMode(2);
        TplGroup()->ShowAlbum(album, false);
        ASSERT_TRUE(WaitForLoads());
        TplGroup()->OnIdleUpdate();
        CXMLToolbar* side = TplGroup()->GetToolbarById(1047);
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(bool(side->GetDlgItem(3010)->IsWindowEnabled()), verso);
        EXPECT_EQ(dynamic_cast<CXMLRadioButton*>(side->GetDlgItem(3009))->GetCheck(), 1);

        main->SetCurrentFamily(album->GetFamilyList().GetHead());
        SetMode(3);
        ASSERT_TRUE(WaitForLoads());
        FamilyGroup()->OnIdleUpdate();
        side = FamilyGroup()->GetToolbarById(1047);
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(bool(side->GetDlgItem(3010)->IsWindowEnabled()), verso);
    }
}

struct ExtendedGroups : WizardFixture
{
    ExtendedGroups() { extended = true; }
};

TEST_F(ExtendedGroups, OpenPrintMailAndOwnDataAreOffInModesTwoAndThree)
{
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        if (mode == 3) main->SetCurrentFamily(AlbumWithFamily(Type("Grußkarten"), 2)->GetFamilyList().GetHead());
        SetMode(mode);
        ASSERT_TRUE(WaitForLoads());
        CSelGroupBase* group = mode == 2 ? static_cast<CSelGroupBase*>(TplGroup()) : FamilyGroup();
        CXMLToolbar* bar = group->GetToolbarById(1046);
        ASSERT_NE(bar, nullptr);
        for (int id : {3001, 3007, 3006, 777}) bar->GetDlgItem(id)->EnableWindow(TRUE);
        group->OnIdleUpdate();
        for (int id : {3001, 3007, 3006, 777}) EXPECT_FALSE(bar->GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_TRUE(bar->GetDlgItem(2012)->IsWindowEnabled());
    }
    // In the extended mode the template view starts with the blank thumbnail for a new master.
    SetMode(2);
    CTplAlbum* album = AlbumWithFamily(Type("Grußkarten"), 2);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    CSelectTplView* view = TplGroup()->GetTplView();
    ASSERT_EQ(int(view->GetPreviews().size()), album->GetFamilyCount() + 1);
    EXPECT_EQ(view->GetPreviews()[0]->GetObject(), nullptr);
    EXPECT_EQ(view->GetSelectedPreview(), view->GetPreviews()[1]);
}

} // namespace

namespace {

TEST_F(Thumbnail, TheWorkersReadStoredPreviewsAtTheCellSizeAndRefuseDamagedFiles)
{
    CPrjType* type = Type("Grußkarten");
    const CString file = g_pDataManager->FindPrjTypeFile(type, "\\blanko1\\geburtstag\\tpl0");
    ASSERT_FALSE(file.IsEmpty());
    bool fields = true;
    std::unique_ptr<CPictureInfo> picture(CThumbnailLoader::ReadScaled(file, 0, SIZE{60, 40}, &fields));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 60);
    EXPECT_EQ(picture->GetHeight(), 40);
    // The back has no stored preview.
    EXPECT_EQ(std::unique_ptr<CPictureInfo>(CThumbnailLoader::ReadScaled(file, 1, SIZE{60, 40})), nullptr);
    UiTempDir dir;
    struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no archive", "PK\x03\x04 kein Archiv"},
    };
    for (const Case& c : cases) {
        const fs::path bad = dir.path / (std::string(c.name) + ".tgk");
        std::ofstream(bad, std::ios::binary) << c.bytes;
        EXPECT_EQ(std::unique_ptr<CPictureInfo>(CThumbnailLoader::ReadScaled(bad.c_str(), 0, SIZE{60, 40})), nullptr)
            << c.name;
    }
    // An archive whose index names a preview it does not hold.
    const fs::path missing = dir.path / "missing.tgk";
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(missing.c_str(), CZipArchive::zipCreate));
        const std::string index = "<XMLProject preview_filename=\"thumb.jpg\"><pages/></XMLProject>";
        WriteAlbumEntry(zip, "index.xml", index.data(), index.size());
        zip.Close();
    }
    fields = true;
    EXPECT_EQ(std::unique_ptr<CPictureInfo>(CThumbnailLoader::ReadScaled(missing.c_str(), 0, SIZE{60, 40}, &fields)),
              nullptr);
    EXPECT_FALSE(fields);
}

} // namespace

namespace {

// The workers' record holds what the family view shows of a template without loading it, and
// tells whether the front page (the one the stored preview shows) holds the sender's fields; their
// bitmap is the stored preview in the canvas format.
TEST_F(Thumbnail, TheWorkersRecordAndBitmapStandInForTheLoadedTemplate)
{
    struct Case
    {
        const char* type;
        const char* path;
        bool frontFields;
    } cases[] = {
        {"Grußkarten", "\\blanko1\\geburtstag\\tpl0", false}, // its field is inside, on page 1
        {"Visitenkarten", "\\blanko1\\geschaeftlich\\tpl0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CString file = g_pDataManager->FindPrjTypeFile(Type(c.type), c.path);
        ASSERT_FALSE(file.IsEmpty());
        CXmlProject loaded;
        bool quiet = true;
        ASSERT_TRUE(loaded.Load(file, FALSE, &quiet));
        CThumbnailLoader::Record record;
        std::unique_ptr<CPictureInfo> picture(CThumbnailLoader::ReadTemplate(file, 0, SIZE{60, 40}, &record));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(record.read);
        EXPECT_FALSE(record.author.IsEmpty());
        EXPECT_EQ(record.author, loaded.GetAuthor());
        EXPECT_EQ(record.description, loaded.GetDescription());
        EXPECT_EQ(record.keywords, loaded.GetKeywords());
        EXPECT_EQ(record.userFields, c.frontFields);

        HBITMAP bitmap = CThumbnailLoader::MakeBitmap(picture.get());
        ASSERT_NE(bitmap, nullptr);
        CPreviewTpl p;
        p.SetSize(CSize(60, 40));
        p.AdoptCanvas(nullptr, bitmap);
        ASSERT_TRUE(p.HasCanvas());
        for (POINT pt : {POINT{0, 0}, POINT{30, 20}, POINT{59, 39}})
            EXPECT_EQ(At(p, pt.x, pt.y), picture->GetPixel(pt)) << pt.x << "," << pt.y;
    }
    EXPECT_EQ(CThumbnailLoader::MakeBitmap(nullptr), nullptr);
}

// Thumbnails of one picture share a canvas until one of them draws: that one gets its own.
TEST_F(Thumbnail, DrawingIntoASharedCanvasLeavesTheOthersAlone)
{
    CPreviewTpl a, b;
    a.SetSize(CSize(20, 10));
    b.SetSize(CSize(20, 10));
    EXPECT_FALSE(b.HasCanvas());
    Canvas(a);
    a.Render(RGB(200, 0, 0), false, nullptr);
    b.ShareCanvas(a.GetSharedCanvas());
    EXPECT_EQ(b.GetCanvas(), a.GetCanvas());
    b.Render(RGB(0, 0, 200), false, nullptr);
    EXPECT_NE(b.GetCanvas(), a.GetCanvas());
    EXPECT_EQ(At(a, 5, 5), RGB(200, 0, 0));
    EXPECT_EQ(At(b, 5, 5), RGB(0, 0, 200));
}

} // namespace
