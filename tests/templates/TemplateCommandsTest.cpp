// The side buttons while a template is chosen (modes 2 and 3) and the variant step's duplicate and
// make-master commands, on the default data set, through the commands the buttons and the views'
// menus send.
#include "WizardFixture.h"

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

#include <filesystem>
#include <vector>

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
