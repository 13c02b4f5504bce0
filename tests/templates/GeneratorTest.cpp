// The design generator: proposals drawn on a copy of the design, which never changes; stopping,
// a target without clipart, making a proposal the master, and the outline's corners.
#include "WizardFixture.h"

#include "core/XmlHelpers.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawUserData.h"
#include "platform/mfc/Profile.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resmanager/CategWnd.h"
#include "resources/Clipart.h"
#include "resources/OVAlbum.h"
#include "resources/ResType.h"
#include "resources/ResTypeTable.h"
#include "templates/ResourceAssignment.h"
#include "ui/XMLListCtrl.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Generator : WizardFixture
{
    void TearDown() override
    {
        for (COVObj* r : resources) delete r;
        WizardFixture::TearDown();
    }
    // A design of the first greeting-card category with one clipart object (with or without a
    // clipart), handed to the design generator's group; mode 4 shows its master.
    void Design(bool bWithClipart)
    {
        CCategory* category = Type("Grußkarten")->GetBlankoCategories().GetHead();
        design = category->CreateProject();
        auto* clipart = bWithClipart ? dynamic_cast<CClipart*>(Cliparts(1)[0]) : nullptr;
        if (bWithClipart) resources.clear();
        target = new CDrawClipart(CRect(200, 300, 900, 1000), clipart);
        design->GetPage(0)->AddObject(target);
        WizardGroup()->SetDesignObject(design);
        SetMode(4);
        view = WizardGroup()->GetWizardView();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetPreviews().size(), 1u);
    }
    // Cliparts of the data set, not managed by the data manager's cache; the test owns them.
    std::vector<COVObj*>& Cliparts(size_t n)
    {
        CResType* type = g_pDataManager->FindResType(ResTypeId::Clipart);
        for (const auto& e : fs::directory_iterator(fs::path(ORVIK_DATASET_DIR) / "Clipart")) {
            if (resources.size() >= n) break;
            if (e.path().extension() != ".png") continue;
            if (COVObj* obj = g_pDataManager->CreateObjectFromFile(type, FALSE, FALSE, e.path().c_str()))
                resources.push_back(obj);
        }
        return resources;
    }
    static std::string Xml(CXmlProject* p)
    {
        IXMLElement* root = nullptr;
        XmlDocumentRef doc(XmlCreateDocumentWithRoot("pages", &root));
        XmlElementRef rootRef(root);
        for (int i = 0; i < p->GetPageCount(); ++i) {
            XmlElementRef page(p->GetPage(i)->WriteXml(doc, nullptr));
            XmlAddChild(root, page, -1);
        }
        DWORD size = 0;
        HGLOBAL h = XmlSaveToMemory(doc, size);
        std::string text(static_cast<const char*>(GlobalLock(h)), size);
        GlobalUnlock(h);
        GlobalFree(h);
        return text;
    }
    // The design generator's category window, and the texts of a list's rows.
    CCategWnd* Categ() const { return CCategWnd::OfGroup(WizardGroup()); }
    static std::vector<std::string> Rows(CListCtrl* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetItemCount(); ++i) out.push_back(list->GetItemText(i, 0).GetString());
        return out;
    }
    static std::string TypeName(ResTypeId id) { return g_pDataManager->FindResType(id)->GetName().GetString(); }
    static std::vector<std::string> OwnAlbums(ResTypeId id)
    {
        std::vector<std::string> out;
        COVAlbumList* albums = g_pDataManager->GetAlbumList(g_pDataManager->FindResType(id), FALSE);
        for (POSITION pos = albums ? albums->GetHeadPosition() : nullptr; pos;)
            out.push_back(albums->GetNext(pos)->GetTitle().GetString());
        return out;
    }
    CXmlProject* design = nullptr; // the group's
    CDrawClipart* target = nullptr;
    CSelectWizardView* view = nullptr;
    std::vector<COVObj*> resources;
};

TEST_F(Generator, TwelveResourcesGiveThirteenThumbnailsAndLeaveTheDesignAsItWas)
{
    Design(true);
    const std::string before = Xml(design);
    CClipart* own = target->GetClipart();
    ASSERT_EQ(Cliparts(13).size(), 13u);
    std::vector<COVObj*> twelve(resources.begin() + 1, resources.end());
    WizardGroup()->SetTarget(target);
    ASSERT_TRUE(view->Generate(design, target, twelve));
    EXPECT_FALSE(view->Generate(design, target, twelve)); // one at a time
    EXPECT_EQ(Xml(design), before);
    ASSERT_TRUE(WaitForLoads());
    const std::vector<CPreviewTpl*>& p = view->GetPreviews();
    ASSERT_EQ(p.size(), 13u);
    EXPECT_TRUE(p[0]->IsMaster());
    EXPECT_EQ(p[0]->GetObject(), nullptr);
    for (size_t i = 1; i < p.size(); ++i) {
        EXPECT_FALSE(p[i]->IsMaster());
        EXPECT_EQ(p[i]->GetId(), int(i) + 1);
        auto* a = dynamic_cast<CResourceAssignment*>(p[i]->GetObject());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetTarget(), target); // the design's own object
        EXPECT_EQ(a->GetResource()->GetTitle(), twelve[i - 1]->GetTitle());
    }
    EXPECT_EQ(Xml(design), before);
    EXPECT_EQ(target->GetClipart(), own);
    // The proposals show their cliparts: two of them differ from each other and from the master.
    std::unique_ptr<CPictureInfo> m(p[0]->CaptureCanvas()), a(p[1]->CaptureCanvas()), b(p[2]->CaptureCanvas());
    ASSERT_TRUE(m && a && b);
    EXPECT_NE(std::memcmp(m->GetBits(), a->GetBits(), m->GetSize() - 40), 0);
    EXPECT_NE(std::memcmp(a->GetBits(), b->GetBits(), a->GetSize() - 40), 0);
    // The selection names the proposal; the master is no proposal.
    view->SelectPreview(p[3]);
    EXPECT_EQ(view->GetSelectedObject(), p[3]->GetObject());
    view->SelectPreview(p[0]);
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
}

TEST_F(Generator, AGenerationStoppedMidwayAndATargetWithoutClipartLeaveTheDesignAlone)
{
    for (bool withClipart : {true, false}) {
        SCOPED_TRACE(withClipart ? "stopped" : "without clipart");
        Design(withClipart);
        const std::string before = Xml(design);
        Cliparts(13);
        std::vector<COVObj*> list(resources.begin() + (withClipart ? 1 : 0), resources.end());
        ASSERT_TRUE(view->Generate(design, target, list));
        if (withClipart) {
            ASSERT_TRUE(StepUntil([&] { return view->GetPreviews().size() >= 4; }));
            view->StopLoading();
        }
        ASSERT_TRUE(WaitForLoads());
        if (withClipart) {
            EXPECT_LT(view->GetPreviews().size(), 13u);
        }
        EXPECT_EQ(Xml(design), before);
        EXPECT_EQ(target->GetClipart() == nullptr, !withClipart);
        for (COVObj* r : resources) delete r;
        resources.clear();
    }
}

TEST_F(Generator, MakeMasterKeepsTheSelectedProposalInTheDesign)
{
    Design(true);
    const std::string before = Xml(design);
    Cliparts(4);
    std::vector<COVObj*> list(resources.begin() + 1, resources.end());
    WizardGroup()->SetTarget(target);
    WizardGroup()->MakeMaster(); // the master itself is selected: no proposal
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Bitte wählen Sie zuerst eine Vorlage aus");
    ASSERT_TRUE(view->Generate(design, target, list));
    ASSERT_TRUE(WaitForLoads());
    ASSERT_EQ(view->GetPreviews().size(), 4u);
    view->SelectPreview(view->GetPreviews()[2]);
    WizardGroup()->MakeMaster();
    EXPECT_NE(Xml(design), before);
    EXPECT_EQ(target->GetClipart()->GetTitle(), list[1]->GetTitle());
    ASSERT_EQ(view->GetPreviews().size(), 1u);
    EXPECT_TRUE(view->GetPreviews()[0]->IsMaster());
}

// An element pointed at on the master is marked in the category window's list, which makes it
// the target; what the list does not hold is refused and changes nothing.
TEST_F(Generator, AnElementClickedOnTheMasterBecomesTheTarget)
{
    CCategory* category = Type("Grußkarten")->GetBlankoCategories().GetHead();
    design = category->CreateProject();
    auto* field = new CDrawUserData(CRect(100, 100, 1000, 600), 1);
    auto* clipart = new CDrawClipart(CRect(100, 800, 900, 1200), nullptr);
    design->GetPage(0)->AddObject(field);
    design->GetPage(0)->AddObject(clipart);
    WizardGroup()->SetDesignObject(design);
    SetMode(4);
    view = WizardGroup()->GetWizardView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetPreviews().size(), 1u);
    CObject* before = WizardGroup()->GetTarget();
    EXPECT_FALSE(WizardGroup()->SelectTarget(nullptr));
    EXPECT_EQ(WizardGroup()->GetTarget(), before);

    // a click on the field in the master
    const CRect r = view->GetPreviews()[0]->GetRect();
    const CSize page = design->GetPageSize();
    const CPoint at(r.left + int(550.0 * r.Width() / page.cx),
                    r.top + int(350.0 * r.Height() / page.cy) - view->GetScrollPosition().y);
    ClickView(view, at);
    PumpFor(20);
    EXPECT_EQ(WizardGroup()->GetTarget(), field);
    EXPECT_EQ(view->GetSelectedPreview(), view->GetPreviews()[0]);
    // the clipart is listed as itself
    const CPoint onClipart(r.left + int(500.0 * r.Width() / page.cx),
                           r.top + int(1000.0 * r.Height() / page.cy) - view->GetScrollPosition().y);
    ClickView(view, onClipart);
    PumpFor(20);
    EXPECT_EQ(WizardGroup()->GetTarget(), clipart);
}

// The design's clipart row, a clipart album and the generator's button, clicked as the user does:
// every proposal shows its album's clipart where the design has its own, and nothing else of the
// master changes.
TEST_F(Generator, AClipartAlbumChosenForTheDesignsClipartVariesItInEveryProposal)
{
    const char* screenshot = std::getenv("ORVIK_GENERATOR_SCREENSHOT");
    if (screenshot) ProfileWriteInt("Settings", "wizard_warning", 1); // the notice would hide proposals
    Design(true);
    const CClipart* own = target->GetClipart();
    CCategWnd* categ = Categ();
    ASSERT_NE(categ, nullptr);
    ASSERT_TRUE(ClickListRow(categ->GetFirstList(), TypeName(ResTypeId::Clipart)));
    EXPECT_EQ(WizardGroup()->GetTarget(), target);
    ASSERT_TRUE(ClickListRow(categ->GetSecondList(), "Pflanzen"));
    CWnd* generate = categ->GetDlgItem(1062);
    ASSERT_NE(generate, nullptr);
    Click(generate->m_hWnd);
    ASSERT_TRUE(PumpUntil([&] { return view->GetPreviews().size() > 1; }, 10000));
    ASSERT_TRUE(WaitForLoads());
    const std::vector<CPreviewTpl*>& p = view->GetPreviews();
    ASSERT_GT(p.size(), 3u);
    std::unique_ptr<CPictureInfo> master(p[0]->CaptureCanvas());
    ASSERT_TRUE(master);
    const int w = master->GetWidth(), h = std::abs(master->GetHeight());
    const CSize page = design->GetPageSize();
    // where the clipart sits in the thumbnail, a pixel wider for the rounding
    const CRect at(200 * w / page.cx - 1, 300 * h / page.cy - 1, 900 * w / page.cx + 2, 1000 * h / page.cy + 2);
    int varied = 0;
    for (size_t i = 1; i < p.size(); ++i) {
        auto* a = dynamic_cast<CResourceAssignment*>(p[i]->GetObject());
        ASSERT_NE(a, nullptr);
        SCOPED_TRACE(a->GetResource()->GetTitle().GetString());
        std::unique_ptr<CPictureInfo> shown(p[i]->CaptureCanvas());
        ASSERT_TRUE(shown);
        int inside = 0, outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (shown->GetPixel(POINT{x, y}) != master->GetPixel(POINT{x, y}))
                    ++(at.PtInRect(CPoint(x, y)) ? inside : outside);
        EXPECT_EQ(outside, 0);
        if (a->GetResource()->GetTitle() == own->GetTitle()) continue;
        EXPECT_GT(inside, 0) << "the proposal shows its clipart";
        varied += inside > 0;
    }
    EXPECT_GE(varied, int(p.size()) - 2);
    EXPECT_EQ(target->GetClipart(), own) << "the design keeps its own";
    // With ORVIK_GENERATOR_SCREENSHOT naming a PNG file (under Xvfb), the screen is saved there.
    if (screenshot) {
        view->UpdateWindow();
        PumpFor(300);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(screenshot));
    }
}

// Another element chosen after the clipart lists its own albums, whichever row the list tells of
// first.
TEST_F(Generator, TheBackgroundsChosenAfterTheClipartListTheirAlbums)
{
    Design(true);
    CCategWnd* categ = Categ();
    ASSERT_NE(categ, nullptr);
    const std::vector<std::string> backgrounds = OwnAlbums(ResTypeId::Background);
    ASSERT_FALSE(backgrounds.empty());
    ASSERT_TRUE(ClickListRow(categ->GetFirstList(), TypeName(ResTypeId::Clipart)));
    EXPECT_EQ(Rows(categ->GetSecondList()), OwnAlbums(ResTypeId::Clipart));
    ASSERT_TRUE(ClickListRow(categ->GetFirstList(), TypeName(ResTypeId::Background)));
    PumpFor(20);
    EXPECT_EQ(Rows(categ->GetSecondList()), backgrounds);
}

TEST(GeneratorOutline, CornersTurnAboutTheCentre)
{
    struct Case
    {
        CRect rect;
        int angle;
        POINT corners[4];
    } cases[] = {
        {CRect(0, 0, 100, 50), 0, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
        {CRect(0, 0, 100, 50), 900, {{25, 75}, {25, -25}, {75, -25}, {75, 75}}},
        // No height: the corners lie on the line, with no division by zero.
        {CRect(10, 20, 110, 20), 0, {{10, 20}, {110, 20}, {110, 20}, {10, 20}}},
    };
    for (const Case& c : cases) {
        POINT got[4];
        CSelectWizardView::OutlineCorners(c.rect, c.angle, got);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i].x, c.corners[i].x) << c.angle << " corner " << i;
            EXPECT_EQ(got[i].y, c.corners[i].y) << c.angle << " corner " << i;
        }
    }
}

} // namespace
