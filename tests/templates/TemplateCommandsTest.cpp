// The side buttons while a template is chosen (modes 2 and 3) and the variant step's duplicate and
// make-master commands, on the default data set, through the commands the buttons and the views'
// menus send.
#include "WizardFixture.h"

#include "core/PathUtils.h"
#include "platform/base/MessageBox.h"
#include "platform/user/WinUser.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "ui/ShapedBitmapButton.h"
#include "ui/XMLToolbar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <sys/stat.h>

namespace {

struct TemplateCommands : WizardFixture
{
    void Command(int nId) { main->SendMessage(WM_COMMAND, MAKEWPARAM(nId, 0), 0); }
    // What the first thumbnail shows, sampled on a grid.
    static std::vector<COLORREF> Look(const CSelectViewBase* view)
    {
        std::vector<COLORREF> out;
        if (view->GetPreviews().empty()) return out;
        CDC* dc = view->GetPreviews()[0]->GetCanvas();
        for (int y = 0; y < view->GetCanvasHeight(); y += 3)
            for (int x = 0; x < view->GetCanvasWidth(); x += 3) out.push_back(dc->GetPixel(x, y));
        return out;
    }
    // A family of several templates in a two-sided category.
    CXmlTplFamily* TwoSidedFamily(CTplAlbum*& pAlbum)
    {
        pAlbum = AlbumWithFamily(Type("Grußkarten"), 2, true);
        if (!pAlbum) return nullptr;
        for (POSITION pos = pAlbum->GetFamilyList().GetHeadPosition(); pos;) {
            CXmlTplFamily* f = pAlbum->GetFamilyList().GetNext(pos);
            if (!f->IsSingleTemplate() && f->GetTemplateCount() >= 2) return f;
        }
        return nullptr;
    }
};

TEST_F(TemplateCommands, TheSideButtonsShowTheOtherSidesTemplates)
{
    CTplAlbum* album = nullptr;
    CXmlTplFamily* family = TwoSidedFamily(album);
    ASSERT_NE(family, nullptr);
    ASSERT_TRUE(album->GetCategory()->IsVerso());
    main->SetCurrentPrjType(album->GetCategory()->GetPrjType());
    SetMode(2);
    // The category window's choice of the album.
    main->SetCurrentCategory(album->GetCategory());
    main->SetSelectedTplAlbum(album);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    CSelectTplView* tpl = TplGroup()->GetTplView();
    const size_t count = tpl->GetPreviews().size();
    const std::vector<COLORREF> front = Look(tpl);
    ASSERT_FALSE(front.empty());

    Command(3010);
    ASSERT_TRUE(WaitForLoads());
    EXPECT_TRUE(main->IsVersoSide());
    EXPECT_TRUE(tpl->IsBackShown());
    EXPECT_EQ(tpl->GetPreviews().size(), count);
    const std::vector<COLORREF> back = Look(tpl);
    EXPECT_NE(back, front);
    Command(3009);
    ASSERT_TRUE(WaitForLoads());
    EXPECT_FALSE(tpl->IsBackShown());
    EXPECT_EQ(Look(tpl), front);
    // The toggle button too.
    Command(1060);
    ASSERT_TRUE(WaitForLoads());
    EXPECT_TRUE(tpl->IsBackShown());
    Command(1060);
    ASSERT_TRUE(WaitForLoads());
    EXPECT_FALSE(tpl->IsBackShown());

    // The variants of the family, front and back.
    main->SetCurrentFamily(family);
    SetMode(3);
    ASSERT_TRUE(WaitForLoads());
    CSelectFamilyView* variants = FamilyGroup()->GetFamilyView();
    const std::vector<COLORREF> variantFront = Look(variants);
    ASSERT_EQ(int(variants->GetPreviews().size()), family->GetTemplateCount());
    Command(3010);
    ASSERT_TRUE(WaitForLoads());
    EXPECT_TRUE(variants->IsBackShown());
    EXPECT_EQ(int(variants->GetPreviews().size()), family->GetTemplateCount());
    EXPECT_NE(Look(variants), variantFront);
    Command(3009);
    ASSERT_TRUE(WaitForLoads());
    EXPECT_FALSE(variants->IsBackShown());
    EXPECT_EQ(Look(variants), variantFront);
}

TEST_F(TemplateCommands, AOneSidedCategoryKeepsItsFront)
{
    CPrjType* type = Type("Etiketten");
    CCategory* category = type->GetBlankoCategories().GetHead();
    ASSERT_FALSE(category->IsVerso());
    CTplAlbum* album = category->GetAlbumList().GetHead();
    main->SetCurrentPrjType(type);
    SetMode(2);
    main->SetCurrentCategory(category);
    main->SetSelectedTplAlbum(album);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    CSelectTplView* tpl = TplGroup()->GetTplView();
    const std::vector<COLORREF> front = Look(tpl);
    for (int command : {3010, 1060}) {
        Command(command);
        ASSERT_TRUE(WaitForLoads());
        EXPECT_FALSE(main->IsVersoSide()) << command;
        EXPECT_FALSE(tpl->IsBackShown()) << command;
        EXPECT_EQ(Look(tpl), front) << command;
    }
}

TEST_F(TemplateCommands, DuplicateAndMasterTemplateInTheVariantStep)
{
    CTplAlbum* album = nullptr;
    CXmlTplFamily* family = TwoSidedFamily(album);
    ASSERT_NE(family, nullptr);
    CPrjType* type = album->GetCategory()->GetPrjType();
    main->SetCurrentPrjType(type);
    main->SetCurrentFamily(family);
    const int templates = family->GetTemplateCount();
    const CString master = family->GetMasterPath();

    // The template step has neither command.
    SetMode(2);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    for (int command : {ID_VARIANT_DUPLICATE, ID_VARIANT_MAKE_MASTER})
        TplGroup()->GetTplView()->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
    EXPECT_EQ(family->GetTemplateCount(), templates);
    EXPECT_EQ(family->GetMasterPath(), master);
    EXPECT_TRUE(boxes.texts.empty());

    SetMode(3);
    ASSERT_TRUE(WaitForLoads());
    CSelectFamilyView* view = FamilyGroup()->GetFamilyView();
    auto send = [&](int command) {
        view->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
        PumpFor(20);
    };
    // Nothing chosen: the user is asked to choose first.
    view->SelectPreview(nullptr);
    for (int command : {ID_VARIANT_DUPLICATE, ID_VARIANT_MAKE_MASTER}) {
        boxes.texts.clear();
        send(command);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], "Bitte wählen Sie zuerst eine Vorlage aus");
    }
    EXPECT_EQ(family->GetTemplateCount(), templates);

    // The second variant duplicated: a new template file, listed in the family file, shown.
    view->SelectPreview(view->GetPreviews()[1]);
    CXmlProject* chosen = view->GetSelectedFamily();
    ASSERT_NE(chosen, nullptr);
    const CString chosenPath = chosen->GetTemplatePath();
    const int chosenPages = chosen->GetPageCount();
    send(ID_VARIANT_DUPLICATE);
    ASSERT_TRUE(WaitForLoads());
    ASSERT_EQ(family->GetTemplateCount(), templates + 1);
    const CString added = family->GetTemplateList().GetTail();
    EXPECT_NE(added, chosenPath);
    EXPECT_EQ(int(view->GetPreviews().size()), templates + 1);
    const CString file = g_pDataManager->FindPrjTypeFile(type, added);
    ASSERT_FALSE(file.IsEmpty());
    {
        CXmlProject copy;
        bool quiet = true;
        ASSERT_TRUE(copy.Load(file, FALSE, &quiet));
        EXPECT_EQ(copy.GetPageCount(), chosenPages);
    }
    {
        CXmlTplFamily stored(family->GetPath(), album, FALSE);
        stored.Load(FALSE);
        EXPECT_EQ(stored.GetTemplateCount(), templates + 1);
    }

    // The chosen variant becomes the master, in the family file too.
    CPreviewTpl* second = nullptr;
    for (CPreviewTpl* p : view->GetPreviews())
        if (auto* project = dynamic_cast<CXmlProject*>(p->GetObject()); project && project->GetTemplatePath() == chosenPath)
            second = p;
    ASSERT_NE(second, nullptr);
    view->SelectPreview(second);
    send(ID_VARIANT_MAKE_MASTER);
    EXPECT_EQ(family->GetMasterPath(), chosenPath);
    {
        CXmlTplFamily stored(family->GetPath(), album, FALSE);
        stored.Load(FALSE);
        EXPECT_EQ(stored.GetMasterPath(), chosenPath);
    }

    // The data set is shared by the tests of this program: as it was.
    family->SetMasterPath(master);
    family->RemoveTemplate(added, TRUE);
    std::filesystem::remove(file.GetString());
}

// The editing toolbar's round "Neu" button: a click starts a new document, a right click opens
// the menu of the start wizard's steps, and its "Master-Vorlagen" goes to the template step.
TEST_F(TemplateCommands, TheRoundNewButtonAndItsMenu)
{
    CPrjType* type = Type("Grußkarten");
    CTplAlbum* album = AlbumWithFamily(type, 2);
    ASSERT_NE(album, nullptr);
    main->SetCurrentPrjType(type);
    SetMode(2);
    main->SetCurrentCategory(album->GetCategory());
    main->SetSelectedTplAlbum(album);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    Press(1012);
    ASSERT_EQ(Mode(), 5);
    CXmlProject* opened = app.GetCurrentProject();
    ASSERT_NE(opened, nullptr);

    CWnd* found = nullptr;
    for (CWnd* w = main->GetWindow(GW_CHILD); w && !found; w = w->GetWindow(GW_HWNDNEXT))
        if (w->GetDlgCtrlID() == CMainWnd::kMainToolbar) found = w->GetDlgItem(CShapedMenuButton::kNewButtonId);
    auto* button = dynamic_cast<CShapedMenuButton*>(found);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsWindowVisible());
    EXPECT_FALSE(button->HitTest({0, 0})); // the corner lies outside the round shape
    const LPARAM centre = MAKELPARAM(16, 16);

    // A click: a new, empty document of the category; the template is not kept.
    std::vector<std::string> asked;
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        asked.push_back(r.text);
        return IDNO;
    });
    button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, centre);
    button->SendMessage(WM_LBUTTONUP, 0, centre);
    PumpFor(50);
    SetMessageBoxHandler(previous);
    EXPECT_LE(asked.size(), 1u);
    EXPECT_EQ(Mode(), 5);
    ASSERT_NE(app.GetCurrentProject(), nullptr);
    EXPECT_NE(app.GetCurrentProject(), opened);
    EXPECT_TRUE(app.GetCurrentProject()->IsEmpty());

    std::vector<std::string> items;
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        items = ShownMenuEntries();
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : popup, &down);
        }
    });
    button->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, centre);
    button->SendMessage(WM_RBUTTONUP, 0, centre);
    PumpFor(50);
    EXPECT_EQ(items, (std::vector<std::string>{"Hauptmenü", "Master-Vorlagen", "Vorlagen-Varianten"}));
    EXPECT_EQ(Mode(), 2);
}

// The design generator's button 1201: its menu's "Als Master-Vorlage definieren" reaches the
// generator's view, which asks for a proposal first when none is chosen.
TEST_F(TemplateCommands, TheGeneratorsMasterButtonReachesItsView)
{
    CPrjType* type = Type("Grußkarten");
    CTplAlbum* album = AlbumWithFamily(type, 2);
    ASSERT_NE(album, nullptr);
    main->SetCurrentPrjType(type);
    SetMode(2);
    main->SetCurrentCategory(album->GetCategory());
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    Press(1011);
    ASSERT_EQ(Mode(), 4);
    ASSERT_TRUE(WaitForLoads());
    WizardGroup()->GetWizardView()->SelectPreview(nullptr);
    boxes.texts.clear();
    std::vector<std::string> items;
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        if (auto* menu = qobject_cast<QMenu*>(popup))
            for (QAction* a : menu->actions()) items.push_back(a->text().toStdString());
        for (int key : {Qt::Key_Down, Qt::Key_Return}) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : popup, &down);
        }
    });
    Command(CMainWnd::kMasterMenuButton);
    PumpFor(50);
    EXPECT_EQ(items, std::vector<std::string>{"Als Master-Vorlage definieren"});
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Bitte wählen Sie zuerst eine Vorlage aus");
}

} // namespace

namespace {

// The variant step of the extended mode as a user goes through it, with clicks on the thumbnails,
// the mode buttons and the thumbnails' menu, on a data folder of its own: what "Duplizieren" and
// "Zur Master-Vorlage machen" leave in the views and on disk, seen again after a restart.
struct VariantStep : WizardFixture
{
    UiTempDir home;
    VariantStep() { extended = true; }
    void BeforeStart() override { setenv("XDG_DATA_HOME", home.path.c_str(), 1); }

    CPrjType* Cards() const { return Type("Grußkarten"); }
    // The album of that name in the first blank-paper category of the greeting cards.
    CTplAlbum* Album(const char* lpszName) const
    {
        CTplAlbumList& albums = Cards()->GetBlankoCategories().GetHead()->GetAlbumList();
        for (POSITION pos = albums.GetHeadPosition(); pos;)
            if (CTplAlbum* a = albums.GetNext(pos); a->GetName() == lpszName) return a;
        return nullptr;
    }
    static CPoint Inside(CSelectViewBase* view, CPreviewTpl* p)
    {
        const CRect r = p->GetRect();
        return CPoint(r.CenterPoint().x, r.CenterPoint().y - view->GetScrollPosition().y);
    }
    static void ClickThumbnail(CSelectViewBase* view, CPreviewTpl* p, Qt::MouseButton button = Qt::LeftButton)
    {
        const CPoint at = Inside(view, p);
        ClickAt(view->m_hWnd, QPoint(at.x, at.y), button);
        PumpFor(5);
    }
    // A click on the mode button; the mode it leads to comes once its animation has run.
    void ClickModeButton(int nId, int nMode)
    {
        CWnd* button = main->GetDlgItem(nId);
        ASSERT_NE(button, nullptr) << nId;
        Click(button->m_hWnd);
        ASSERT_TRUE(PumpUntil([&] { return Mode() == nMode; }, 5000)) << nId << " left mode " << Mode();
        ASSERT_TRUE(WaitForLoads());
    }
    // The templates step on the album, its entry of that path clicked, then the variants step.
    void OpenVariants(const char* lpszAlbum, const CString& familyPath)
    {
        CTplAlbum* album = Album(lpszAlbum);
        ASSERT_NE(album, nullptr) << lpszAlbum;
        main->SetCurrentPrjType(Cards());
        if (Mode() != 2) SetMode(2);
        // The category window's choice of the album.
        main->SetCurrentCategory(album->GetCategory());
        main->SetSelectedTplAlbum(album);
        TplGroup()->ShowAlbum(album, false);
        ASSERT_TRUE(WaitForLoads());
        CSelectTplView* view = TplGroup()->GetTplView();
        CPreviewTpl* entry = nullptr;
        for (CPreviewTpl* p : view->GetPreviews())
            if (auto* f = dynamic_cast<CXmlTplFamily*>(p->GetObject()); f && f->GetPath() == familyPath) entry = p;
        ASSERT_NE(entry, nullptr) << familyPath.GetString();
        ClickThumbnail(view, entry);
        ASSERT_EQ(view->GetSelectedPreview(), entry);
        ClickModeButton(1010, 3);
    }
    // The template paths of the variants shown.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> paths;
        for (CPreviewTpl* p : FamilyGroup()->GetFamilyView()->GetPreviews())
            if (auto* t = dynamic_cast<CXmlProject*>(p->GetObject())) paths.push_back(t->GetTemplatePath().GetString());
        return paths;
    }
    // The entry of the menu that a right click on the variant at index i opens, clicked.
    void ChooseFromMenu(size_t i, const char* lpszEntry)
    {
        CSelectFamilyView* view = FamilyGroup()->GetFamilyView();
        ASSERT_LT(i, view->GetPreviews().size());
        CPreviewTpl* p = view->GetPreviews()[i];
        ClickThumbnail(view, p);
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions())
                if (a->text() == QString::fromUtf8(lpszEntry)) {
                    chosen = true;
                    Click(menu, menu->actionGeometry(a).center());
                    break;
                }
            if (!chosen) menu->close();
        });
        ClickThumbnail(view, p, Qt::RightButton);
        ASSERT_TRUE(chosen) << lpszEntry;
        ASSERT_TRUE(WaitForLoads());
    }
    fs::path TypeFolder() const
    {
        return fs::path(PathForMessage(g_pDataManager->GetPrjTypeFolder(Cards())).GetString());
    }
    // Every file below the type folder with its bytes.
    std::map<std::string, std::string> Files() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(TypeFolder()))
            if (e.is_regular_file()) {
                std::ifstream in(e.path(), std::ios::binary);
                files[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
            }
        return files;
    }
    CXmlTplFamily* Entry(const char* lpszAlbum, const CString& path) const
    {
        CTplAlbum* album = Album(lpszAlbum);
        for (POSITION pos = album ? album->GetFamilyList().GetHeadPosition() : nullptr; pos;)
            if (CXmlTplFamily* f = album->GetFamilyList().GetNext(pos); f->GetPath() == path) return f;
        return nullptr;
    }
};

// A duplicate stays a variant of its family: shown at once, after going back to the templates
// and coming again, and after a restart; for a family file and for a template that stood alone.
TEST_F(VariantStep, ADuplicateStaysInTheFamily)
{
    struct Case
    {
        const char* album;
        const char* path;
    } cases[] = {{"Geburtstag", "\\blanko1\\geburtstag\\familie"}, {"Einladungen", "\\blanko1\\einladung\\tpl0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.album);
        OpenVariants(c.album, c.path);
        const std::vector<std::string> before = Shown();
        ASSERT_FALSE(before.empty());
        ChooseFromMenu(0, "Duplizieren");
        std::vector<std::string> after = Shown();
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
        EXPECT_EQ(boxes.texts, std::vector<std::string>{});

        ClickModeButton(1009, 2);
        OpenVariants(c.album, c.path);
        EXPECT_EQ(Shown(), after);

        Restart();
        OpenVariants(c.album, c.path);
        EXPECT_EQ(Shown(), after);
    }
}

// A family file that cannot be written: the duplicate or the new master is refused with a German
// message, and nothing changes, in the views, on disk and after a restart.
TEST_F(VariantStep, AnUnwritableFamilyFileChangesNothing)
{
    const std::string duplicateFailed = "Die Vorlage konnte nicht dupliziert werden, weil die Datei ",
                      masterFailed = "Die Master-Vorlage konnte nicht geändert werden, weil die Datei ";
    struct Case
    {
        const char* entry;
        size_t variant;
        const char* album;
        const char* path;
        const char* familyFile;
        const std::string& message;
        const char* rest;
    } cases[] = {
        {"Duplizieren", 0, "Geburtstag", "\\blanko1\\geburtstag\\familie", "blanko1/geburtstag/familie.fgk",
         duplicateFailed, " nicht geschrieben werden kann. Die Vorlagen-Varianten bleiben, wie sie waren."},
        {"Zur Master-Vorlage machen", 1, "Geburtstag", "\\blanko1\\geburtstag\\familie",
         "blanko1/geburtstag/familie.fgk", masterFailed,
         " nicht geschrieben werden kann. Die bisherige Master-Vorlage bleibt erhalten."},
        // A template standing alone, where a read-only family file of its name lies already.
        {"Duplizieren", 0, "Einladungen", "\\blanko1\\einladung\\tpl0", "blanko1/einladung/tpl0.fgk", duplicateFailed,
         " nicht geschrieben werden kann. Die Vorlagen-Varianten bleiben, wie sie waren."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " in " + c.album);
        OpenVariants(c.album, c.path);
        const fs::path familyFile = TypeFolder() / c.familyFile;
        if (!fs::exists(familyFile)) std::ofstream(familyFile) << "<tpl_family/>";
        ASSERT_EQ(chmod(familyFile.c_str(), 0444), 0);
        const std::map<std::string, std::string> files = Files();
        const std::vector<std::string> shown = Shown();
        const CString master = Entry(c.album, c.path)->GetMasterPath();
        boxes.texts.clear();
        ChooseFromMenu(c.variant, c.entry);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{c.message + familyFile.string() + c.rest});
        EXPECT_EQ(Shown(), shown);
        EXPECT_TRUE(Files() == files);

        ClickModeButton(1009, 2);
        OpenVariants(c.album, c.path);
        EXPECT_EQ(Shown(), shown);
        EXPECT_EQ(Entry(c.album, c.path)->GetMasterPath(), master);

        Restart();
        OpenVariants(c.album, c.path);
        EXPECT_EQ(Shown(), shown);
        EXPECT_EQ(Entry(c.album, c.path)->GetMasterPath(), master);
        EXPECT_TRUE(Files() == files);
        chmod(familyFile.c_str(), 0644);
    }
}

} // namespace
