// Modes 1 to 5 end to end on the default data set, moved by posted presses of the mode buttons
// and by double clicks in the views, as the user moves through the start wizard.
#include "WizardFixture.h"

#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "platform/shell/FolderBrowser.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlProject.h"
#include "templates/ThumbnailLoader.h"
#include "templates/analysis/NewMasterTplDlg.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <memory>

namespace {

struct Modes : WizardFixture
{
    // Acts on a thumbnail as the user does: the single click selects it, then the double click
    // message moves the wizard on. The pumping afterwards lets posted steps such as the mode
    // change run.
    void DoubleClick(CSelectViewBase* view, CPreviewTpl* p)
    {
        const CRect r = p->GetRect();
        // GetRect is in canvas coordinates, so the vertical scroll position comes off to get a
        // point in the window. Five pixels in from the corner is inside the thumbnail.
        const CPoint at(r.left + 5, r.top + 5 - view->GetScrollPosition().y);
        ClickView(view, at);
        view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        PumpFor(400);
    }
};

// Walks through all five modes in order, each step using the selection made in the one before.
TEST_F(Modes, FromTheProjectTypeToEditingATemplate)
{
    ASSERT_EQ(Mode(), 1);
    CSelectTypeView* types = TypeGroup()->GetTypeView();
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(int(types->GetPreviews().size()), g_pDataManager->GetPrjTypeCount());
    // Without a selection the step is refused.
    Press(1009);
    EXPECT_EQ(Mode(), 1);
    // The fixture collects message box texts in boxes.texts, so a refusal shows as one new entry
    // while the mode stays.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Bitte wählen Sie zuerst eine Vorlage aus");

    CPreviewTpl* cards = nullptr;
    for (CPreviewTpl* p : types->GetPreviews())
        if (auto* t = dynamic_cast<CPrjType*>(p->GetObject()); t && t->GetName() == "Grußkarten") cards = p;
    ASSERT_NE(cards, nullptr);
    DoubleClick(types, cards);
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(main->GetCurrentPrjType(), cards->GetObject());

    CTplAlbum* album = AlbumWithFamily(main->GetCurrentPrjType(), 2);
    ASSERT_NE(album, nullptr);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    CSelectTplView* tpl = TplGroup()->GetTplView();
    ASSERT_EQ(int(tpl->GetPreviews().size()), album->GetFamilyCount());
    // Nothing is clicked here: the load has selected the first family.
    auto* family = tpl->GetSelectedFamily();
    ASSERT_NE(family, nullptr);

    // The buttons 1009 to 1012 lead to modes 2 to 5 in this order; the step takes the selected
    // family along as the current one.
    Press(1010);
    EXPECT_EQ(Mode(), 3);
    EXPECT_EQ(main->GetCurrentFamily(), family);
    ASSERT_TRUE(WaitForLoads());
    CSelectFamilyView* variants = FamilyGroup()->GetFamilyView();
    ASSERT_EQ(int(variants->GetPreviews().size()), family->GetTemplateCount());
    ASSERT_NE(variants->GetSelectedFamily(), nullptr);

    Press(1011);
    EXPECT_EQ(Mode(), 4);
    ASSERT_NE(WizardGroup()->GetDesignObject(), nullptr);
    CSelectWizardView* wizard = WizardGroup()->GetWizardView();
    // The generator opens with just the master.
    ASSERT_EQ(wizard->GetPreviews().size(), 1u);
    EXPECT_TRUE(wizard->GetPreviews()[0]->IsMaster());

    DoubleClick(wizard, wizard->GetPreviews()[0]);
    EXPECT_EQ(Mode(), 5);
    CXmlProject* edited = app.GetCurrentProject();
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, WizardGroup()->GetDesignObject()); // the editor gets a copy
    EXPECT_FALSE(edited->IsModified());
    // The copy still has to know the category of the album it came from.
    EXPECT_EQ(edited->GetCategory(), album->GetCategory());
}

// Modes 3 and 4 can be skipped: from mode 2 the generator and the editor both take the master
// template of the selected family.
TEST_F(Modes, TheTemplateStepOpensTheGeneratorAndTheEditorDirectly)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    SetMode(2);
    CTplAlbum* album = AlbumWithFamily(main->GetCurrentPrjType(), 2);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    CXmlTplFamily* family = TplGroup()->GetTplView()->GetSelectedFamily();
    ASSERT_NE(family, nullptr);
    Press(1011);
    ASSERT_EQ(Mode(), 4);
    CXmlProject* design = WizardGroup()->GetDesignObject();
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->GetTemplatePath(), family->GetMasterPath());

    Press(1009);
    ASSERT_EQ(Mode(), 2);
    // The album is shown again after the return to mode 2, so that a finished load has a family
    // selected before the next step.
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    Press(1012);
    ASSERT_EQ(Mode(), 5);
    ASSERT_NE(app.GetCurrentProject(), nullptr);
    EXPECT_EQ(app.GetCurrentProject()->GetTemplatePath(), family->GetMasterPath());
    // From the editor, the generator works on a copy of the project being edited.
    CXmlProject* current = app.GetCurrentProject();
    Press(1011);
    ASSERT_EQ(Mode(), 4);
    // Entering the generator must leave the current project in place; only the design object is a
    // new one.
    EXPECT_EQ(app.GetCurrentProject(), current);
    EXPECT_NE(WizardGroup()->GetDesignObject(), current);
    // Without a thumbnail selected the editor is refused.
    WizardGroup()->GetWizardView()->SelectPreview(nullptr);
    // Emptied so that the count below covers this refusal alone.
    boxes.texts.clear();
    Press(1012);
    EXPECT_EQ(Mode(), 4);
    EXPECT_EQ(boxes.texts.size(), 1u);
}

TEST_F(Modes, PrintAndMailWithoutASelectionSayNoDocumentIsSelected)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    SetMode(2);
    // The category window has chosen an album; no template of it is selected.
    if (CSelectTplView* view = TplGroup()->GetTplView()) view->SelectPreview(nullptr);
    TplGroup()->PrintSelection();
    TplGroup()->MailSelection();
    // Mode 3 needs a current family, otherwise there would be no variants whose selection can be
    // taken away.
    main->SetCurrentFamily(AlbumWithFamily(main->GetCurrentPrjType(), 2)->GetFamilyList().GetHead());
    SetMode(3);
    ASSERT_TRUE(WaitForLoads());
    FamilyGroup()->GetFamilyView()->SelectPreview(nullptr);
    FamilyGroup()->PrintSelection();
    FamilyGroup()->MailSelection();
    // Two groups, each asked to print and to mail, make four messages.
    ASSERT_EQ(boxes.texts.size(), 4u);
    for (const std::string& t : boxes.texts) EXPECT_EQ(t, "Es ist kein Dokument ausgewählt!");
    // Print's copy becomes the current project; the application owns it.
    FamilyGroup()->GetFamilyView()->SelectPreview(FamilyGroup()->GetFamilyView()->GetPreviews()[0]);
    // Set up before PrintSelection, which does not return while its dialog is open. The result is
    // a flag that turns true once the dialog was seen and closed.
    const auto printDialog = ClosePrintDialogWhenShown();
    FamilyGroup()->PrintSelection();
    EXPECT_TRUE(*printDialog);
    ASSERT_NE(app.GetCurrentProject(), nullptr);
    EXPECT_NE(app.GetCurrentProject(), FamilyGroup()->GetFamilyView()->GetSelectedFamily());
}

} // namespace

namespace {

struct ExtendedModes : Modes
{
    // Set in the constructor because GoogleTest runs it before SetUp, so the flag already holds
    // when the fixture builds its window.
    ExtendedModes() { extended = true; }
};

// A right click on a thumbnail opens the view's menu of the mode.
TEST_F(ExtendedModes, TheTemplateViewsOpenTheirMenusOnARightClick)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    SetMode(2);
    CTplAlbum* album = AlbumWithFamily(main->GetCurrentPrjType(), 2);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    // Returns the entries of the menu that a right click on the last thumbnail opens. The last is
    // used because the first one of the template view is the blank thumbnail in extended mode.
    auto menuOver = [&](CSelectViewBase* view) {
        std::vector<std::string> items;
        // Queued before the click, since an open menu runs its own event loop: the timer fires
        // inside it, reads the entries and closes the menu so that the click can return.
        QTimer::singleShot(0, [&] {
            items = ShownMenuEntries();
            if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
        });
        const CRect r = view->GetPreviews().back()->GetRect();
        ClickAt(view->m_hWnd, QPoint(r.left + 5, r.top + 5 - view->GetScrollPosition().y), Qt::RightButton);
        // Gives the timer a chance to run even if no menu came up, as it writes to a local of this
        // call.
        PumpFor(5);
        return items;
    };
    EXPECT_EQ(menuOver(TplGroup()->GetTplView()), (std::vector<std::string>{"Bearbeiten", "Löschen", "Eigenschaften"}));
    main->SetCurrentFamily(album->GetFamilyList().GetHead());
    SetMode(3);
    ASSERT_TRUE(WaitForLoads());
    EXPECT_EQ(menuOver(FamilyGroup()->GetFamilyView()),
              (std::vector<std::string>{"Bearbeiten", "Duplizieren", "Löschen", "Zur Master-Vorlage machen",
                                        "Eigenschaften"}));
}

TEST_F(ExtendedModes, TheContextMenusEditCommandsOpenTheEditor)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    SetMode(2);
    CTplAlbum* album = AlbumWithFamily(main->GetCurrentPrjType(), 2);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    CSelectTplView* tpl = TplGroup()->GetTplView();
    ASSERT_NE(tpl->GetSelectedFamily(), nullptr);
    // Sends the command the menu entry would send; it works on the selected family, not on a mouse
    // position.
    tpl->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEMPLATE_EDIT, 0), 0);
    PumpFor(400);
    EXPECT_EQ(Mode(), 5);

    main->SetCurrentFamily(album->GetFamilyList().GetHead());
    SetMode(3);
    ASSERT_TRUE(WaitForLoads());
    CSelectFamilyView* variants = FamilyGroup()->GetFamilyView();
    ASSERT_NE(variants->GetSelectedFamily(), nullptr);
    variants->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VARIANT_EDIT, 0), 0);
    PumpFor(400);
    EXPECT_EQ(Mode(), 5);
    // In the extended mode the design generator's step from the variants edits at once.
    SetMode(3);
    ASSERT_TRUE(WaitForLoads());
    // The same button opens mode 4 outside the extended mode.
    Press(1011);
    EXPECT_EQ(Mode(), 5);
}

} // namespace

namespace {

// The blank thumbnail of the extended mode makes a new master template through its dialog: the
// family file, the master saved with its preview, the album's new entry, then mode 3 with the new
// template current; Cancel keeps mode 2.
TEST_F(ExtendedModes, TheBlankThumbnailMakesANewMasterTemplate)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    SetMode(2);
    CTplAlbum* album = AlbumWithFamily(main->GetCurrentPrjType(), 2);
    const int families = album->GetFamilyCount();
    // Never shown: it only tells which root folder the dialog works with for this album.
    CNewMasterTplDlg probe(album, nullptr);
    const std::string root = probe.RootFolder().str();
    ASSERT_FALSE(root.empty());
    // Answers the folder dialog with the root, so no window opens for it. The former handler is
    // kept and put back at the end.
    FolderBrowseHandler old =
        SetFolderBrowseHandler([&](const FolderBrowseRequest&) -> std::optional<std::string> { return root; });
    // Cancel comes first because it leaves the album alone, so the family count taken above holds
    // for both rounds.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        TplGroup()->ShowAlbum(album, false);
        ASSERT_TRUE(WaitForLoads());
        CSelectTplView* tpl = TplGroup()->GetTplView();
        ASSERT_EQ(tpl->GetPreviews()[0]->GetObject(), nullptr);
        // The load selects the first real family at index 1, so the blank thumbnail has to be
        // chosen explicitly.
        tpl->SelectPreview(tpl->GetPreviews()[0]);
        // The dialog runs its own loop: it is looked for until it shows.
        bool shown = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            HWND dlg = ::FindWindow(nullptr, "Neue Master-Vorlage");
            if (!dlg || !::IsWindowVisible(dlg)) return;
            // Stopped before any button is clicked, so that events handled during the clicks
            // cannot start this a second time.
            poll.stop();
            shown = true;
            if (ok) {
                ::SendMessage(::GetDlgItem(dlg, IDC_NM_CHOOSE_FOLDER), BM_CLICK, 0, 0);
                ::SetDlgItemText(dlg, IDC_NM_NAME, "Neuer Gruß");
                ::SendMessage(::GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
            } else {
                ::SendMessage(::GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
            }
        });
        poll.start();
        Press(1010);
        // Mode 2 is already set when Cancel is tested, so the mode alone would end the wait at
        // once; shown makes it last until the dialog has appeared.
        PumpUntil([&] { return shown && Mode() == (ok ? 3 : 2); }, 5000);
        poll.stop();
        EXPECT_TRUE(shown);
        if (!ok) {
            EXPECT_EQ(Mode(), 2);
            EXPECT_EQ(album->GetFamilyCount(), families);
            continue;
        }
        ASSERT_EQ(Mode(), 3);
        ASSERT_EQ(album->GetFamilyCount(), families + 1);
        // A new family is appended, so it is the tail of the list.
        CXmlTplFamily* made = album->GetFamilyList().GetTail();
        EXPECT_EQ(main->GetCurrentFamily(), made);
        // The paths are relative to the project type's data: the family takes the name typed into
        // the dialog, and its master is tpl0.
        EXPECT_EQ(made->GetPath(), "\\Neuer Gruß");
        EXPECT_EQ(made->GetMasterPath(), "\\tpl0");
        ASSERT_EQ(made->GetTemplateCount(), 1);
        CXmlProject* current = app.GetCurrentProject();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetTemplatePath(), "\\tpl0");
        // The master is on disk with its preview, and the family view shows it.
        CThumbnailLoader::Record record;
        const CString file = g_pDataManager->FindPrjTypeFile(main->GetCurrentPrjType(), "\\tpl0");
        // The size is arbitrary; what counts is that the file can be read and yields a stored
        // preview.
        std::unique_ptr<CPictureInfo> picture(CThumbnailLoader::ReadTemplate(file, 0, SIZE{20, 20}, &record));
        EXPECT_TRUE(record.read);
        EXPECT_NE(picture, nullptr);
        ASSERT_TRUE(WaitForLoads());
        // The new family holds nothing but its master.
        EXPECT_EQ(FamilyGroup()->GetFamilyView()->GetPreviews().size(), 1u);
    }
    // The handler refers to the local root, so it must not stay installed after this test.
    SetFolderBrowseHandler(old);
}

} // namespace
