// The resource manager window on a data folder the test builds: the frame's messages and panes,
// the album tree's rename and duplicate rules, the thumbnail list and the album panel.
#include "UiTestSupport.h"
#include "PhotoManagerFixture.h"

#include "res/resource.h"

#include "core/PicturePluginManager.h"
#include "platform/base/PathResolver.h"
#include "platform/user/OleDropTarget.h"
#include "platform/user/ProgressCtrl.h"
#include "platform/user/Static.h"
#include "resmanager/AlbumInfoPanel.h"
#include "resmanager/AlbumsView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/PrjTypeManagerPropertyPage.h"
#include "resmanager/ResManagerDetailsView.h"
#include "resmanager/ResManagerDocument.h"
#include "resmanager/ResManagerMessages.h"
#include "resmanager/ResManagerPropertySheet.h"
#include "resmanager/ResManagerWnd.h"
#include "resources/InfoPanelTemplates.h"
#include "resources/OVAlbum.h"
#include "resources/OVText.h"
#include "resources/ResType.h"
#include "platform/zip/ZipArchive.h"
#include "templates/manager/PrjManagerListView.h"
#include "templates/manager/PrjManagerTreeView.h"
#include "templates/manager/PrjManagerWnd.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdlib>

namespace {

class ResManager : public PhotoManagerFixture
{
protected:
    void SetUp() override
    {
        PhotoManagerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithPhotos(true));
    }
    // An album of the photo type with pictures of the colours.
    COVAlbum* PhotoAlbum(const char* title, std::initializer_list<COLORREF> colours = {})
    {
        EXPECT_TRUE(manager->CreateAlbum(photos, title));
        COVAlbum* album = photos->FindAlbumByTitle(title);
        int i = 0;
        for (COLORREF c : colours) {
            // The user's own pictures lie outside the data set's folders.
            fs::create_directories(root / "Bilder");
            const fs::path file = root / "Bilder" / (std::string(title) + std::to_string(++i) + ".bmp");
            std::ofstream(file, std::ios::binary) << SolidBmp(40 + 20 * i, 40, c);
            COVObj* obj = manager->CreateObjectFromFile(photos, TRUE, TRUE, file.c_str());
            EXPECT_NE(obj, nullptr);
            obj->SetTitle(("Bild " + std::to_string(i)).c_str());
            EXPECT_TRUE(album->AddObject(obj));
        }
        return album;
    }
    HTREEITEM ItemOf(CAlbumsView* tree, const void* data, HTREEITEM parent = nullptr)
    {
        return tree->FindItem(parent, data);
    }
    // The photo album chosen in the tree, its objects listed.
    void ChoosePhotoAlbum(CAlbumsView* tree, COVAlbum* album)
    {
        tree->GetTreeCtrl().Expand(ItemOf(tree, photos), TVE_EXPAND);
        tree->GetTreeCtrl().SelectItem(ItemOf(tree, album, ItemOf(tree, photos)));
    }
};

TEST_F(ResManager, FrameAnswersItsMessagesAndSplitsThePanes)
{
    EXPECT_EQ(CResManagerWnd::TreeWidth(300), 100);
    EXPECT_EQ(CResManagerWnd::TreeWidth(301), 100);
    EXPECT_EQ(CResManagerWnd::TreeWidth(302), 101);
    CResManagerWnd* frame = Open();
    ASSERT_NE(frame->GetAlbumsView(), nullptr);
    ASSERT_NE(frame->GetObjectsView(), nullptr);
    ASSERT_NE(frame->GetDetailsView(), nullptr);
    // A type of the same id is listed once.
    EXPECT_EQ(frame->AddResType(photos), frame->FindResType(photos));
    for (UINT m : {RMM_SHOW_RES_TYPE, RMM_SHOW_ALBUM, RMM_SELECT_ALBUM, RMM_ALBUM_UPDATED, RMM_ALBUM_REMOVED,
                   RMM_FILL_SORT_MODES})
        EXPECT_EQ(frame->SendMessage(m, 0, 0), LRESULT(RMR_NO_ARGUMENT)) << m;
    // Album changes need a selected type item.
    frame->GetAlbumsView()->GetTreeCtrl().SelectItem(nullptr);
    COVAlbum* album = PhotoAlbum("Urlaub");
    EXPECT_EQ(frame->SendMessage(RMM_ALBUM_UPDATED, 0, LPARAM(album)), LRESULT(RMR_NO_SELECTION));

    CProgressCtrl* bar = frame->GetStatusBar().GetProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(frame->SendMessage(RMM_PROGRESS_SETUP, MAKELONG(0, 3), MAKELONG(1, SW_SHOW)), 0);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_EQ(frame->SendMessage(RMM_PROGRESS_ADVANCE), 0);
    EXPECT_EQ(frame->SendMessage(RMM_PROGRESS_ADVANCE), 1);
    frame->SendMessage(RMM_PROGRESS_SETUP, 0, 0);
    EXPECT_FALSE(bar->IsWindowVisible());
    frame->SendMessage(RMM_BAR_TEXT, 0, LPARAM("3 Archive"));
    CString text;
    frame->GetStatusBar().GetTextField()->GetWindowText(text);
    EXPECT_EQ(std::string(text), "3 Archive");
    frame->SendMessage(RMM_BAR_TEXT, 0, 0);
    frame->GetStatusBar().GetTextField()->GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
    // The sort bar's box answers the chosen entry's mode, 0 with none chosen.
    CComboBox& box = frame->GetSortCombo();
    ASSERT_TRUE(box.GetSafeHwnd());
    if (box.GetCurSel() >= 0) {
        EXPECT_EQ(frame->SendMessage(RMM_GET_SORT_MODE), LRESULT(box.GetItemData(box.GetCurSel())));
    }
    box.ResetContent();
    EXPECT_EQ(frame->SendMessage(RMM_GET_SORT_MODE), 0);
}

TEST_F(ResManager, TreeListsTypesAndRenamesByItsRules)
{
    COVAlbum* urlaub = PhotoAlbum("Urlaub");
    COVAlbum* foto = PhotoAlbum("Foto");
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    CTreeCtrl& ctrl = tree->GetTreeCtrl();
    // The user-data and font types have no branch.
    for (HTREEITEM h = ctrl.GetRootItem(); h; h = ctrl.GetNextSiblingItem(h)) {
        auto* type = reinterpret_cast<CResType*>(ctrl.GetItemData(h));
        EXPECT_NE(type->GetTypeId(), ResTypeId::UserData);
        EXPECT_NE(type->GetTypeId(), ResTypeId::Font);
    }
    HTREEITEM typeItem = ItemOf(tree, photos);
    ASSERT_NE(typeItem, nullptr);
    HTREEITEM urlaubItem = ItemOf(tree, urlaub, typeItem);
    ASSERT_NE(urlaubItem, nullptr);

    MessageBoxRecorder boxes;
    struct Case
    {
        const char* text;
        bool renamed;
        const char* title;
        bool message;
    } cases[] = {
        {nullptr, false, "Urlaub", false},  // cancelled
        {"Urlaub", false, "Urlaub", false}, // unchanged
        {"URLAUB", false, "Urlaub", false}, // letter case only
        {"", false, "Urlaub", false},       // no album goes without a title
        {"foto", false, "Urlaub", true},    // taken in other case
        {"Ferien", true, "Ferien", false},
    };
    for (const Case& c : cases) {
        boxes.texts.clear();
        EXPECT_EQ(tree->RenameAlbumItem(urlaubItem, c.text), c.renamed) << (c.text ? c.text : "null");
        EXPECT_EQ(std::string(urlaub->GetTitle()), c.title);
        EXPECT_EQ(std::string(ctrl.GetItemText(urlaubItem)), c.title);
        ASSERT_EQ(boxes.texts.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(boxes.texts[0],
                      "Das Album/Archiv 'foto'  existiert bereits! Bitte wählen Sie einen anderen Namen.");
        }
    }
    // The new title is in the archive.
    manager->DetachAlbum(urlaub);
    int count = 0;
    ASSERT_TRUE(urlaub->LoadInfo(count));
    EXPECT_EQ(std::string(urlaub->GetTitle()), "Ferien");
    (void)foto;
}

TEST_F(ResManager, ARenameThatCannotBeSavedKeepsTheStoredTitle)
{
    COVAlbum* album = PhotoAlbum("Urlaub");
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    HTREEITEM item = ItemOf(tree, album, ItemOf(tree, photos));
    ASSERT_NE(item, nullptr);
    std::string name = album->GetFileName().GetString();
    name.erase(0, name.find_last_of("\\/") + 1);
    const fs::path archive = DataFolder() / "Fotos" / name;
    ASSERT_TRUE(fs::exists(archive)) << archive;
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << "kein Archiv"; // damaged on disk
    MessageBoxRecorder boxes;
    EXPECT_FALSE(tree->RenameAlbumItem(item, "Ferien"));
    EXPECT_EQ(std::string(album->GetTitle()), "Urlaub");
    EXPECT_EQ(std::string(tree->GetTreeCtrl().GetItemText(item)), "Urlaub");
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), "Die Änderung konnte nicht gespeichert werden. Der bisherige Name bleibt erhalten.");
}

TEST_F(ResManager, DuplicatesTakeTheNextFreeNumber)
{
    COVAlbum* urlaub = PhotoAlbum("Urlaub", {RGB(200, 0, 0)});
    PhotoAlbum("Urlaub (2)");
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    HTREEITEM typeItem = ItemOf(tree, photos);
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, urlaub, typeItem));
    tree->DuplicateSelectedAlbum();
    COVAlbum* copy = photos->FindAlbumByTitle("Urlaub (3)");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(ItemOf(tree, copy, typeItem), nullptr);
    EXPECT_EQ(photos->GetAlbumList(FALSE).GetCount(), 3);
}

TEST_F(ResManager, ChoosingAnAlbumShowsItsThumbnailsAndItsPanel)
{
    COVAlbum* album = PhotoAlbum("Urlaub", {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)});
    album->SetProducer("Anna");
    album->SetDescription("Sommer am See");
    album->ExchangeProperties(FALSE);
    ASSERT_TRUE(album->SaveIndex());
    CResManagerWnd* frame = Open(760, 520);
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    HTREEITEM typeItem = ItemOf(tree, photos);
    tree->GetTreeCtrl().SelectItem(typeItem);
    EXPECT_EQ(list->GetCurrent(), photos);
    ASSERT_EQ(list->GetListCtrl().GetItemCount(), 1);
    // The album item selected in the list shows the album panel.
    list->GetListCtrl().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    CResManagerDetailsView* details = frame->GetDetailsView();
    EXPECT_EQ(details->GetKind(), CResManagerDetailsView::kAlbum);
    ASSERT_NE(details->GetAlbumPanel(), nullptr);
    EXPECT_EQ(std::string(details->GetAlbumPanel()->m_strAuthor), "Anna");

    tree->GetTreeCtrl().Expand(typeItem, TVE_EXPAND);
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, album, typeItem));
    EXPECT_EQ(list->GetCurrent(), album);
    ASSERT_EQ(list->GetListCtrl().GetItemCount(), 3);
    EXPECT_EQ(list->GetThumbList()->GetImageCount(), 3);
    EXPECT_EQ(std::string(list->GetListCtrl().GetItemText(2, 0)), "Bild 3");
    CString status;
    frame->GetStatusBar().GetTextField()->GetWindowText(status);
    EXPECT_EQ(std::string(status), "0 Objekt(e) ausgewählt / 3 Objekte");
    // A picture shows the details panel; the album's panel went with its edits applied.
    list->GetListCtrl().SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(details->GetKind(), CResManagerDetailsView::kDetails);

    // Back to the album: its panel for the screenshot.
    tree->GetTreeCtrl().SelectItem(typeItem);
    list->GetListCtrl().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, album, typeItem));
    details->ShowDetails(CResManagerDetailsView::kAlbum, album, false);
    PumpFor(300);
    if (const char* out = std::getenv("ORVIK_RESMANAGER_SHOT")) {
        EXPECT_TRUE(InputWidgetOf(owner.m_hWnd)->grab().save(QString::fromUtf8(out), "PNG"));
    }
}

TEST_F(ResManager, AlbumPanelSavesRealEditsOnlyAndRefusesTakenTitles)
{
    COVAlbum* album = PhotoAlbum("Urlaub");
    PhotoAlbum("Foto");
    CResManagerWnd* frame = Open();
    CResManagerDetailsView* details = frame->GetDetailsView();
    ASSERT_EQ(details->ShowDetails(CResManagerDetailsView::kAlbum, album, false), 0);
    CAlbumInfoPanel* panel = details->GetAlbumPanel();
    auto set = [&](const char* title, const char* author) {
        panel->SetDlgItemText(IDC_RM_ALBUM_TITLE, title);
        panel->SetDlgItemText(IDC_RM_AUTHOR, author);
    };
    const std::string producer = album->GetProducer().GetString();
    set("URLAUB", producer.c_str());
    EXPECT_FALSE(panel->IsModified());
    MessageBoxRecorder boxes;
    set("foto", "Anna");
    EXPECT_TRUE(panel->IsModified());
    EXPECT_FALSE(panel->ApplyChanges(true));
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(std::string(album->GetTitle()), "Urlaub");
    // Showing nothing with the discard flag drops the edit; without it the edit is saved.
    details->ShowDetails(CResManagerDetailsView::kNone, nullptr, true);
    EXPECT_EQ(std::string(album->GetProducer()), producer);
    details->ShowDetails(CResManagerDetailsView::kAlbum, album, false);
    set("Ferien", "Anna");
    EXPECT_TRUE(frame->CancelEditing());
    EXPECT_EQ(std::string(album->GetTitle()), "Ferien");
    EXPECT_EQ(std::string(album->GetProducer()), "Anna");
}

TEST_F(ResManager, DeletingFollowsTheBaseSetAndAsksFirst)
{
    COVAlbum* base = PhotoAlbum("Basis", {RGB(10, 10, 10)});
    base->GetHeadObject(*std::make_unique<POSITION>())->SetRelativePath(TRUE);
    COVAlbum* own = PhotoAlbum("Urlaub", {RGB(20, 20, 20)});
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    HTREEITEM typeItem = ItemOf(tree, photos);
    std::vector<std::string> texts;
    int answer = IDNO;
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        texts.push_back(r.text);
        return answer;
    });
    // Outside the extended mode an album with objects of the base set stays.
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, base, typeItem));
    tree->DeleteSelectedAlbum();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Dieses Album kann nicht gelöscht werden", 0), 0u);
    EXPECT_NE(ItemOf(tree, base, typeItem), nullptr);
    // The own album is deleted only after Yes.
    texts.clear();
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, own, typeItem));
    tree->DeleteSelectedAlbum();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Sie möchten die Archiv 1 aus der Ressource-Kategorie '" + std::string(photos->GetName()) +
                            "' löschen. Sind Sie sicher?");
    EXPECT_NE(photos->FindAlbumByTitle("Urlaub"), nullptr);
    answer = IDYES;
    tree->DeleteSelectedAlbum();
    EXPECT_EQ(photos->FindAlbumByTitle("Urlaub"), nullptr);
    EXPECT_EQ(ItemOf(tree, base, typeItem), tree->GetTreeCtrl().GetChildItem(typeItem));
    EXPECT_EQ(tree->GetTreeCtrl().GetNextSiblingItem(tree->GetTreeCtrl().GetChildItem(typeItem)), nullptr);
    EXPECT_EQ(ListedAlbums(DataFolder() / "Fotos").size(), 1u);
    SetMessageBoxHandler(previous);
}

TEST_F(ResManager, TheSheetHasTheManagerPagesOnlyInTheExtendedMode)
{
    {
        CResManagerPropertySheet sheet;
        EXPECT_EQ(sheet.GetPageCount(), 1);
    }
    SetProfile("QM", "1");
    Start();
    CResManagerPropertySheet sheet;
    ASSERT_EQ(sheet.GetPageCount(), 3);
    // The project-type page, chosen on its tab, shows the project-type manager over its area.
    CPrjTypeManagerPropertyPage* page = nullptr;
    CPrjManagerWnd* prjManager = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowProjectTypeManager(sheet, page, prjManager));
    EXPECT_TRUE(prjManager->IsWindowVisible());
    EXPECT_NE(dynamic_cast<CPrjManagerTreeView*>(prjManager->GetSplitter().GetPane(0, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CPrjManagerListView*>(prjManager->GetSplitter().GetPane(0, 1)), nullptr);
    EXPECT_GE(prjManager->GetToolBar().CommandToIndex(32895), 0);
    CString tab;
    page->GetWindowText(tab);
    EXPECT_EQ(std::string(tab), "Projekttypen Verwaltung");
    CRect box, hosted;
    page->GetDlgItem(IDC_PRJTYPE_MANAGER_AREA)->GetWindowRect(&box);
    prjManager->GetWindowRect(&hosted);
    EXPECT_EQ(hosted, box);
    sheet.DestroyWindow();
    PumpFor(5);
}

} // namespace

namespace {

// Commits a label typed into the list's label editor with Return, as the accelerator does.
void TypeLabel(CObjectsView* list, int item, const char* text)
{
    CEdit* edit = list->GetListCtrl().EditLabel(item);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(text);
    list->SendMessage(WM_COMMAND, ID_RM_OPEN, 0);
    PumpFor(5);
}

std::vector<std::string> ItemTexts(CObjectsView* list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->GetListCtrl().GetItemCount(); ++i)
        out.emplace_back(list->GetListCtrl().GetItemText(i, 0));
    return out;
}

} // namespace

TEST_F(ResManager, ListCommandsMakeRenameAndDuplicateAlbums)
{
    PhotoAlbum("Neues Archiv");
    PhotoAlbum("neues archiv (2)");
    COVAlbum* other = PhotoAlbum("Urlaub");
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, photos));
    std::vector<std::string> texts;
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        texts.push_back(r.text);
        return IDOK;
    });
    // New takes the next free number, in any case, and opens its label at once.
    list->SendMessage(WM_COMMAND, ID_RM_NEW, 0);
    COVAlbum* made = photos->FindAlbumByTitle("Neues Archiv (3)");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(list->GetListCtrl().GetItemCount(), 4);
    EXPECT_NE(list->GetListCtrl().GetEditControl(), nullptr);
    EXPECT_NE(ItemOf(tree, made, ItemOf(tree, photos)), nullptr);
    list->GetListCtrl().GetEditControl()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    PumpFor(5);
    // A case-only change stores nothing; a taken title is refused with its message; a free one is
    // stored and reaches the tree.
    TypeLabel(list, 3, "NEUES ARCHIV (3)");
    EXPECT_EQ(std::string(made->GetTitle()), "Neues Archiv (3)");
    EXPECT_EQ(ItemTexts(list)[3], "Neues Archiv (3)");
    TypeLabel(list, 3, "URLAUB");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Das Album/Archiv 'URLAUB'  existiert bereits! Bitte wählen Sie einen anderen Namen.");
    EXPECT_EQ(ItemTexts(list)[3], "Neues Archiv (3)");
    TypeLabel(list, 3, "Herbst");
    EXPECT_EQ(std::string(made->GetTitle()), "Herbst");
    EXPECT_EQ(ItemTexts(list)[3], "Herbst");
    EXPECT_EQ(std::string(tree->GetTreeCtrl().GetItemText(ItemOf(tree, made, ItemOf(tree, photos)))), "Herbst");
    // Duplicating two albums appends both with free titles.
    list->GetListCtrl().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list->GetListCtrl().SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list->SendMessage(WM_COMMAND, ID_RM_DUPLICATE, 0);
    EXPECT_NE(photos->FindAlbumByTitle("Urlaub (2)"), nullptr);
    EXPECT_NE(photos->FindAlbumByTitle("Herbst (2)"), nullptr);
    EXPECT_EQ(list->GetListCtrl().GetItemCount(), 6);
    EXPECT_NE(ItemOf(tree, photos->FindAlbumByTitle("Herbst (2)"), ItemOf(tree, photos)), nullptr);
    // Deleting albums removes them from the list and from the tree.
    texts.clear();
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        texts.push_back(r.text);
        return IDYES;
    });
    for (int i = 0; i < 6; ++i) list->GetListCtrl().SetItemState(i, i >= 4 ? LVIS_SELECTED : 0, LVIS_SELECTED);
    list->SendMessage(WM_COMMAND, ID_RM_DELETE, 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Sie möchten die Archiv 2 aus der Ressource-Kategorie", 0), 0u);
    EXPECT_EQ(ItemTexts(list), (std::vector<std::string>{"Neues Archiv", "neues archiv (2)", "Urlaub", "Herbst"}));
    EXPECT_EQ(photos->FindAlbumByTitle("Herbst (2)"), nullptr);
    EXPECT_NE(ItemOf(tree, other, ItemOf(tree, photos)), nullptr);
    tree->GetTreeCtrl().Expand(ItemOf(tree, photos), TVE_EXPAND);
    int children = 0;
    for (HTREEITEM h = tree->GetTreeCtrl().GetChildItem(ItemOf(tree, photos)); h;
         h = tree->GetTreeCtrl().GetNextSiblingItem(h))
        ++children;
    EXPECT_EQ(children, 4);
    SetMessageBoxHandler(previous);
}

TEST_F(ResManager, ObjectCommandsKeepTheBaseSetAndTheThumbnailsInStep)
{
    COVAlbum* album = PhotoAlbum("Urlaub", {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(90, 90, 0)});
    POSITION pos = nullptr;
    COVObj* first = album->GetHeadObject(pos);
    first->SetTitle("Foto");
    album->GetNextObject(pos)->SetTitle("Foto (2)");
    CResManagerWnd* frame = Open(760, 520);
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    ChoosePhotoAlbum(tree, album);
    CListCtrl& items = list->GetListCtrl();
    ASSERT_EQ(items.GetItemCount(), 4);
    // A duplicate takes the album's next free title.
    items.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list->SendMessage(WM_COMMAND, ID_RM_DUPLICATE, 0);
    ASSERT_EQ(items.GetItemCount(), 5);
    EXPECT_EQ(ItemTexts(list)[4], "Foto (3)");
    EXPECT_EQ(album->GetObjectCount(), 5);
    // Sorted by title descending, the list follows the album's order.
    CComboBox& box = frame->GetSortCombo();
    for (int i = 0; i < box.GetCount(); ++i)
        if (box.GetItemData(i) == 1) box.SetCurSel(i);
    list->SendMessage(WM_COMMAND, ID_RM_SORT_DESCENDING, 0);
    std::vector<std::string> order;
    POSITION p = nullptr;
    for (COVObj* o = album->GetHeadObject(p); o; o = album->GetNextObject(p)) order.emplace_back(o->GetTitle());
    EXPECT_EQ(ItemTexts(list), order);
    EXPECT_EQ(order.front(), "Foto (3)");
    // Three selected, one of the base set: one message, the other two go, and every remaining item
    // still shows its own picture.
    auto itemOf = [&](COVObj* obj) {
        for (int i = 0; i < items.GetItemCount(); ++i)
            if (reinterpret_cast<COVObj*>(items.GetItemData(i)) == obj) return i;
        return -1;
    };
    first->SetRelativePath(TRUE);
    for (int i = 0; i < items.GetItemCount(); ++i) items.SetItemState(i, 0, LVIS_SELECTED);
    const std::vector<std::string> gone{"Foto (3)", "Bild 3"};
    for (int i = 0; i < items.GetItemCount(); ++i) {
        const std::string t(items.GetItemText(i, 0));
        if (t == "Foto" || t == gone[0] || t == gone[1]) items.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::vector<std::string> texts;
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        texts.push_back(r.text);
        return IDYES;
    });
    list->SendMessage(WM_COMMAND, ID_RM_DELETE, 0);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Sie möchten das Objekt (die Objekte) 3 aus dem Archiv 'Urlaub' löschen. Sind Sie sicher?");
    EXPECT_EQ(texts[1].rfind("Diese Ressource kann nicht gelöscht werden", 0), 0u);
    EXPECT_EQ(album->GetObjectCount(), 3);
    ASSERT_EQ(items.GetItemCount(), 3);
    EXPECT_GE(itemOf(first), 0);
    EXPECT_EQ(list->GetThumbList()->GetImageCount(), 3);
    // Each item's image is the thumbnail of its own picture: compare the middle pixel's colour.
    for (int i = 0; i < items.GetItemCount(); ++i) {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        ASSERT_TRUE(items.GetItem(&item));
        auto* obj = reinterpret_cast<COVObj*>(items.GetItemData(i));
        const int fresh = list->AddThumbnailImage(obj);
        ASSERT_GE(fresh, 0);
        EXPECT_EQ(Middle(list->GetThumbList(), item.iImage), Middle(list->GetThumbList(), fresh))
            << items.GetItemText(i, 0).GetString();
        list->GetThumbList()->Remove(fresh);
    }
    SetMessageBoxHandler(previous);
}

namespace {

// The list's drag as the control starts it: the notification for the item.
void BeginDrag(CObjectsView* list, int item)
{
    NMLISTVIEW nm{};
    nm.hdr.hwndFrom = list->GetSafeHwnd();
    nm.hdr.idFrom = UINT_PTR(list->GetDlgCtrlID());
    nm.hdr.code = LVN_BEGINDRAG;
    nm.iItem = item;
    list->GetParent()->SendMessage(WM_NOTIFY, WPARAM(nm.hdr.idFrom), LPARAM(&nm));
}

// The centre of a tree item's label in the list's client coordinates.
LPARAM OverTreeItem(CAlbumsView* tree, HTREEITEM item, CObjectsView* list)
{
    CRect rc;
    tree->GetTreeCtrl().GetItemRect(item, &rc, TRUE);
    CPoint p = rc.CenterPoint();
    tree->ClientToScreen(&p);
    list->ScreenToClient(&p);
    return MAKELPARAM(short(p.x), short(p.y));
}

// Ctrl pressed or let go: the key goes to the list, and the mouse, moved a little over the
// point, reports the modifier as the desktop does.
void HoldControl(CObjectsView* list, bool down, LPARAM over)
{
    QKeyEvent key(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
                  down ? Qt::ControlModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(InputWidgetOf(list->GetSafeHwnd()), &key);
    CPoint p(short(LOWORD(over)), short(HIWORD(over)));
    list->ClientToScreen(&p);
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), QPointF(p.x, p.y), Qt::NoButton, Qt::LeftButton,
                     down ? Qt::ControlModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(InputWidgetOf(list->GetSafeHwnd()), &move);
}

HCURSOR Cursor(UINT id) { return ::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(id)); }

} // namespace

// An album of more pictures than a screen holds, chosen after a new start: its items come in the
// album's order, each with the thumbnail of its own picture, loaded in the same pass; a damaged
// stored thumbnail leaves only its own item without a picture. A sort keeps items and pictures
// together.
TEST_F(ResManager, ALargeAlbumFillsInOrderWithEachItemsOwnThumbnail)
{
    constexpr int kCount = 40;
    std::vector<COLORREF> colours;
    for (int i = 0; i < kCount; ++i) colours.push_back(RGB(6 * i, 250 - 6 * i, (i * 37) & 0xFF));
    COVAlbum* album = PhotoAlbum("Viele", {});
    for (int i = 0; i < kCount; ++i) {
        const fs::path file = root / "Bilder" / ("viele" + std::to_string(i) + ".bmp");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << SolidBmp(60, 40, colours[size_t(i)]);
        COVObj* obj = manager->CreateObjectFromFile(photos, TRUE, TRUE, file.c_str());
        ASSERT_NE(obj, nullptr);
        obj->SetTitle(("Bild " + std::to_string(i + 1)).c_str());
        ASSERT_TRUE(album->AddObject(obj));
    }
    constexpr int kDamaged = 6;
    POSITION pos = album->GetObjectList().FindIndex(kDamaged);
    const CString damagedEntry = album->GetObjectList().GetAt(pos)->GetThumbnailName();
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(album->GetArchivePath(), CZipArchive::zipOpen));
        BYTE junk[] = {'B', 'M', 1, 2, 3};
        CZipMemFile mf(junk, sizeof junk);
        ASSERT_TRUE(zip.AddNewFile(mf, damagedEntry));
        zip.Close();
    }
    Start();
    photos = manager->FindResType(ResTypeId::Photo);
    album = photos->FindAlbumByTitle("Viele");
    ASSERT_NE(album, nullptr);
    ASSERT_FALSE(album->IsLoaded());
    CResManagerWnd* frame = Open(400, 300);
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    ChoosePhotoAlbum(tree, album);
    CListCtrl& items = list->GetListCtrl();
    ASSERT_EQ(items.GetItemCount(), kCount);
    EXPECT_EQ(list->GetThumbList()->GetImageCount(), kCount - 1);
    auto check = [&] {
        std::vector<std::string> order;
        POSITION p = nullptr;
        for (COVObj* o = album->GetHeadObject(p); o; o = album->GetNextObject(p)) order.emplace_back(o->GetTitle());
        EXPECT_EQ(ItemTexts(list), order);
        for (int i = 0; i < items.GetItemCount(); ++i) {
            const int number = std::atoi(std::string(items.GetItemText(i, 0)).substr(5).c_str());
            LVITEM item{};
            item.mask = LVIF_IMAGE;
            item.iItem = i;
            ASSERT_TRUE(items.GetItem(&item));
            if (number == kDamaged + 1) {
                EXPECT_LT(item.iImage, 0);
                continue;
            }
            ASSERT_GE(item.iImage, 0) << number;
            EXPECT_EQ(Middle(list->GetThumbList(), item.iImage), colours[size_t(number - 1)]) << number;
        }
    };
    check();
    CComboBox& box = frame->GetSortCombo();
    for (int i = 0; i < box.GetCount(); ++i)
        if (box.GetItemData(i) == 1) box.SetCurSel(i);
    list->SendMessage(WM_COMMAND, ID_RM_SORT_DESCENDING, 0);
    EXPECT_EQ(std::string(items.GetItemText(0, 0)), "Bild 9");
    check();
}

TEST_F(ResManager, ThumbnailsDraggedOntoAnAlbumAreCopiedOrMoved)
{
    COVAlbum* from = PhotoAlbum("Urlaub", {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)});
    COVAlbum* to = PhotoAlbum("Sommer");
    CResManagerWnd* frame = Open(760, 520);
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    HTREEITEM typeItem = ItemOf(tree, photos);
    tree->GetTreeCtrl().Expand(typeItem, TVE_EXPAND);
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, from, typeItem));
    HTREEITEM toItem = ItemOf(tree, to, typeItem);
    CListCtrl& items = list->GetListCtrl();
    ASSERT_EQ(items.GetItemCount(), 3);
    COVObj* base = reinterpret_cast<COVObj*>(items.GetItemData(2));
    base->SetRelativePath(TRUE);

    // One thumbnail: a copy with Ctrl held at the drop; the cursor follows Ctrl and the target.
    items.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    BeginDrag(list, 0);
    ASSERT_TRUE(list->IsDragging());
    list->SendMessage(WM_MOUSEMOVE, 0, OverTreeItem(tree, toItem, list));
    EXPECT_EQ(::GetCursor(), Cursor(149));
    EXPECT_EQ(tree->GetHighlighted(), toItem);
    HoldControl(list, true, OverTreeItem(tree, toItem, list));
    EXPECT_EQ(::GetCursor(), Cursor(717));
    list->SendMessage(WM_MOUSEMOVE, MK_CONTROL, OverTreeItem(tree, ItemOf(tree, from, typeItem), list));
    EXPECT_EQ(::GetCursor(), Cursor(148)) << "the shown album takes nothing";
    list->SendMessage(WM_MOUSEMOVE, MK_CONTROL, OverTreeItem(tree, toItem, list));
    list->SendMessage(WM_LBUTTONUP, MK_CONTROL, OverTreeItem(tree, toItem, list));
    HoldControl(list, false, OverTreeItem(tree, toItem, list));
    EXPECT_FALSE(list->IsDragging());
    EXPECT_EQ(tree->GetHighlighted(), nullptr);
    EXPECT_EQ(to->GetObjectCount(), 1);
    EXPECT_EQ(from->GetObjectCount(), 3);

    // A right click ends a drag without a drop.
    BeginDrag(list, 0);
    list->SendMessage(WM_RBUTTONDOWN, 0, OverTreeItem(tree, toItem, list));
    EXPECT_FALSE(list->IsDragging());
    EXPECT_EQ(to->GetObjectCount(), 1);

    // Two thumbnails, one of the base set, moved: only what the target took leaves, and never
    // the base set.
    MessageBoxRecorder boxes;
    items.SetItemState(0, 0, LVIS_SELECTED);
    items.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    items.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    BeginDrag(list, 1);
    list->SendMessage(WM_MOUSEMOVE, 0, OverTreeItem(tree, toItem, list));
    list->SendMessage(WM_LBUTTONUP, 0, OverTreeItem(tree, toItem, list));
    EXPECT_EQ(to->GetObjectCount(), 3);
    EXPECT_EQ(from->GetObjectCount(), 2);
    EXPECT_EQ(boxes.texts.size(), 1u);
    ASSERT_EQ(items.GetItemCount(), 2);
    for (int i = 0; i < items.GetItemCount(); ++i) {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        ASSERT_TRUE(items.GetItem(&item));
        const int fresh = list->AddThumbnailImage(reinterpret_cast<COVObj*>(items.GetItemData(i)));
        EXPECT_EQ(Middle(list->GetThumbList(), item.iImage), Middle(list->GetThumbList(), fresh));
        list->GetThumbList()->Remove(fresh);
    }
}

TEST_F(ResManager, FilesDroppedFromTheDesktopBecomeObjects)
{
    COVAlbum* album = PhotoAlbum("Urlaub", {RGB(10, 20, 30)});
    COVAlbum* other = PhotoAlbum("Sommer");
    ASSERT_TRUE(manager->CreateAlbum(manager->FindResType(ResTypeId::Text), "Sprüche"));
    COVAlbum* texts = manager->FindResType(ResTypeId::Text)->FindAlbumByTitle("Sprüche");
    CResManagerWnd* frame = Open(760, 520);
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    fs::create_directories(root / "Ablage");
    std::vector<std::string> urls;
    for (int i = 0; i < 3; ++i) {
        const fs::path file = root / "Ablage" / ("neu" + std::to_string(i) + ".bmp");
        std::ofstream(file, std::ios::binary) << SolidBmp(30, 30, RGB(0, 80 * i, 0));
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file.string())).toString().toStdString());
    }
    urls.push_back("https://example.org/bild.jpg");
    urls.push_back(QUrl::fromLocalFile(QString::fromStdString((root / "Ablage").string())).toString().toStdString());
    COleDataObject data = COleDataObject::FromUrls(urls);
    ASSERT_EQ(data.GetFiles().size(), 3u);
    // The desktop's drag over the window and its drop, as its drop target passes them on.
    auto drop = [&](CView* target, QPoint at, bool* taken = nullptr) {
        const DWORD effect = target->OnDragOver(&data, MK_LBUTTON, CPoint(at.x(), at.y()));
        if (taken) *taken = effect == DROPEFFECT_COPY;
        if (effect)
            target->OnDrop(&data, DROPEFFECT_COPY, CPoint(at.x(), at.y()));
        else
            target->OnDragLeave();
        PumpFor(5);
    };
    HTREEITEM typeItem = ItemOf(tree, photos);
    tree->GetTreeCtrl().Expand(typeItem, TVE_EXPAND);
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, album, typeItem));
    // Onto the object list: three items, other addresses and folders left out.
    bool taken = false;
    drop(list, QPoint(20, 20), &taken);
    EXPECT_TRUE(taken);
    EXPECT_EQ(album->GetObjectCount(), 4);
    EXPECT_EQ(ItemTexts(list), (std::vector<std::string>{"Bild 1", "kein Titel", "kein Titel", "kein Titel"}));
    // Onto an album item of the album list: that album takes them, the list stays.
    tree->GetTreeCtrl().SelectItem(typeItem);
    ASSERT_EQ(list->GetCurrent(), photos);
    int otherItem = -1;
    for (int i = 0; i < list->GetListCtrl().GetItemCount(); ++i)
        if (reinterpret_cast<COVAlbum*>(list->GetListCtrl().GetItemData(i)) == other) otherItem = i;
    ASSERT_GE(otherItem, 0);
    CRect rc;
    list->GetListCtrl().GetItemRect(otherItem, &rc, LVIR_ICON);
    drop(list, QPoint(rc.CenterPoint().x, rc.CenterPoint().y), &taken);
    EXPECT_TRUE(taken);
    EXPECT_EQ(other->GetObjectCount(), 3);
    EXPECT_EQ(list->GetListCtrl().GetItemCount(), 2);
    EXPECT_EQ(list->GetDropHighlight(), -1);
    // A text album takes no files, neither in the list nor in the tree.
    HTREEITEM textType = ItemOf(tree, manager->FindResType(ResTypeId::Text));
    tree->GetTreeCtrl().Expand(textType, TVE_EXPAND);
    HTREEITEM textItem = ItemOf(tree, texts, textType);
    tree->GetTreeCtrl().SelectItem(textItem);
    drop(list, QPoint(20, 20), &taken);
    EXPECT_FALSE(taken);
    tree->GetTreeCtrl().GetItemRect(textItem, &rc, TRUE);
    drop(tree, QPoint(rc.CenterPoint().x, rc.CenterPoint().y), &taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(texts->GetObjectCount(), 0);
    // Onto a photo album in the tree.
    tree->GetTreeCtrl().GetItemRect(ItemOf(tree, album, typeItem), &rc, TRUE);
    drop(tree, QPoint(rc.CenterPoint().x, rc.CenterPoint().y), &taken);
    EXPECT_TRUE(taken);
    EXPECT_EQ(album->GetObjectCount(), 7);
    EXPECT_EQ(tree->GetHighlighted(), nullptr);
}

namespace {

bool ButtonEnabled(CToolBar& bar, UINT id)
{
    const int i = bar.CommandToIndex(id);
    return i >= 0 && !(bar.GetButtonStyle(i) & TBBS_DISABLED);
}

// The items of the popup menu that opens, read and closed; empty when none opens.
std::vector<std::string> g_popup;
void ReadPopupThenClose()
{
    g_popup.clear();
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        g_popup = ShownMenuEntries();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &esc);
    });
}

} // namespace

// The panel follows the kind of what is chosen; a text is edited in its own panel, "Speichern"
// follows the edits, and a text made with "Neu" is filled there.
TEST_F(ResManager, EachKindOfObjectShowsItsOwnPanel)
{
    SetProfile("DPBackgroundInstallType", 0);
    SetProfile("DPBackgroundDataPath", "\\Papiere");
    Start();
    photos = manager->FindResType(ResTypeId::Photo);
    CResType* texts = Texts();
    CResType* papers = manager->FindResType(ResTypeId::DPBackground);
    ASSERT_NE(texts, nullptr);
    ASSERT_NE(papers, nullptr);
    ASSERT_TRUE(manager->CreateAlbum(texts, "Sprüche"));
    COVAlbum* sayings = texts->FindAlbumByTitle("Sprüche");
    COVObj* text = manager->CreateObjectFromFile(texts, TRUE, FALSE, "");
    ASSERT_NE(dynamic_cast<COVText*>(text), nullptr);
    static_cast<COVText*>(text)->SetText("Alles Gute");
    text->SetTitle("Alles Gute");
    text->ExchangeXml(FALSE);
    ASSERT_TRUE(sayings->AddObject(text));
    ASSERT_TRUE(manager->CreateAlbum(papers, "Papiere"));
    COVAlbum* paperAlbum = papers->FindAlbumByTitle("Papiere");
    fs::create_directories(root / "Bilder");
    std::ofstream(root / "Bilder" / "rose.bmp", std::ios::binary) << SolidBmp(60, 40, RGB(250, 200, 200));
    COVObj* paper = manager->CreateObjectFromFile(papers, TRUE, TRUE, (root / "Bilder" / "rose.bmp").c_str());
    ASSERT_NE(paper, nullptr);
    ASSERT_TRUE(paperAlbum->AddObject(paper));
    COVAlbum* holiday = PhotoAlbum("Urlaub", {RGB(200, 0, 0)});
    // A photo kept in the photos' own folder is stored as "\Strand\welle.bmp" below it.
    ASSERT_TRUE(manager->CreateAlbum(photos, "Meer"));
    COVAlbum* sea = photos->FindAlbumByTitle("Meer");
    const fs::path wave = DataFolder() / "Fotos" / "Strand" / "welle.bmp";
    fs::create_directories(wave.parent_path());
    std::ofstream(wave, std::ios::binary) << SolidBmp(50, 30, RGB(0, 90, 200));
    COVObj* photo = manager->CreateObjectFromFile(photos, TRUE, TRUE, wave.c_str());
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(std::string(photo->GetUrl()), "\\Strand\\welle.bmp");
    ASSERT_TRUE(sea->AddObject(photo));
    // The text album is not loaded when the manager opens (its objects go with that).
    text = nullptr;
    sayings->Unload();
    manager->DetachAlbum(sayings);
    ASSERT_FALSE(sayings->IsLoaded());

    CResManagerWnd* frame = Open(760, 560);
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    CListCtrl& items = list->GetListCtrl();
    CResManagerDetailsView* details = frame->GetDetailsView();
    auto select = [&](int i, bool on = true) {
        items.SetItemState(i, on ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    };

    // The album list: a chosen album is loaded for its panel; the panel goes with the selection
    // to the next selected album, and away when none is left.
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, texts));
    ASSERT_EQ(items.GetItemCount(), 1);
    select(0);
    EXPECT_TRUE(sayings->IsLoaded());
    EXPECT_EQ(details->GetKind(), CResManagerDetailsView::kAlbum);
    select(0, false);
    EXPECT_EQ(details->GetKind(), CResManagerDetailsView::kNone);
    EXPECT_EQ(details->GetCurrentPanel(), nullptr);

    struct Case
    {
        CResType* type;
        COVAlbum* album;
        int kind;
    } cases[] = {
        {texts, sayings, CResManagerDetailsView::kText},
        {papers, paperAlbum, CResManagerDetailsView::kPicture},
        {photos, holiday, CResManagerDetailsView::kDetails},
    };
    for (const Case& c : cases) {
        HTREEITEM typeItem = ItemOf(tree, c.type);
        tree->GetTreeCtrl().Expand(typeItem, TVE_EXPAND);
        tree->GetTreeCtrl().SelectItem(ItemOf(tree, c.album, typeItem));
        ASSERT_EQ(items.GetItemCount(), 1) << c.kind;
        select(0);
        EXPECT_EQ(details->GetKind(), c.kind);
        ASSERT_NE(details->GetCurrentPanel(), nullptr);
        EXPECT_TRUE(details->GetCurrentPanel()->IsWindowVisible());
        select(0, false);
        EXPECT_EQ(details->GetKind(), CResManagerDetailsView::kNone) << c.kind;
    }

    // The panel shows that photo's file where it lies.
    ChoosePhotoAlbum(tree, sea);
    ASSERT_EQ(items.GetItemCount(), 1);
    select(0);
    ASSERT_EQ(details->GetKind(), CResManagerDetailsView::kDetails);
    CString shownPath;
    details->GetCurrentPanel()->GetDlgItemText(IDC_RM_OBJ_PATH, shownPath);
    EXPECT_EQ(std::string(shownPath), wave.string());
    select(0, false);

    // The text's own panel edits it; "Speichern" is offered once the text differs.
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, sayings, ItemOf(tree, texts)));
    select(0);
    CWnd* panel = details->GetCurrentPanel();
    ASSERT_NE(panel, nullptr);
    CString shown;
    panel->GetDlgItemText(IDC_INFO_TEXT, shown);
    EXPECT_EQ(std::string(shown), "Alles Gute");
    EXPECT_FALSE(ButtonEnabled(frame->GetMainBar(), ID_RM_SAVE));
    HWND edit = ::GetDlgItem(panel->m_hWnd, IDC_INFO_TEXT);
    ::SetFocus(edit);
    PressKey(NativeOf(edit), Qt::Key_End, Qt::ControlModifier);
    TypeInto(NativeOf(edit), " zum Geburtstag");
    EXPECT_TRUE(PumpUntil([&] { return ButtonEnabled(frame->GetMainBar(), ID_RM_SAVE); }));
    frame->SendMessage(WM_COMMAND, ID_RM_SAVE, 0);
    // The album was read anew when chosen: its text is the list's.
    EXPECT_EQ(std::string(reinterpret_cast<COVText*>(items.GetItemData(0))->GetText()), "Alles Gute zum Geburtstag");
    EXPECT_EQ(std::string(items.GetItemText(0, 0)), "Alles Gute zum ...");
    EXPECT_TRUE(PumpUntil([&] { return !ButtonEnabled(frame->GetMainBar(), ID_RM_SAVE); }));

    // "Neu" makes a text and opens it in the panel; what is typed there is kept when the
    // selection moves on.
    list->SendMessage(WM_COMMAND, ID_RM_NEW, 0);
    ASSERT_EQ(items.GetItemCount(), 2);
    EXPECT_EQ(details->GetKind(), CResManagerDetailsView::kText);
    panel = details->GetCurrentPanel();
    panel->GetDlgItemText(IDC_INFO_TEXT, shown);
    EXPECT_TRUE(shown.IsEmpty());
    edit = ::GetDlgItem(panel->m_hWnd, IDC_INFO_TEXT);
    ::SetFocus(edit);
    TypeInto(NativeOf(edit), "Frohe Ostern");
    select(1, false);
    select(0);
    auto* made = reinterpret_cast<COVText*>(items.GetItemData(1));
    EXPECT_EQ(std::string(made->GetText()), "Frohe Ostern");
    EXPECT_EQ(std::string(items.GetItemText(1, 0)), "Frohe Ostern");

    // Both texts are in the archive as the panel left them.
    items.DeleteAllItems();
    details->ShowDetails(CResManagerDetailsView::kNone, nullptr, true);
    sayings->Unload();
    manager->DetachAlbum(sayings);
    ASSERT_TRUE(manager->LoadAlbum(sayings, nullptr, 0));
    std::vector<std::string> stored;
    for (POSITION pos = sayings->GetObjectList().GetHeadPosition(); pos;)
        stored.emplace_back(static_cast<COVText*>(sayings->GetObjectList().GetNext(pos))->GetText());
    EXPECT_EQ(stored, (std::vector<std::string>{"Alles Gute zum Geburtstag", "Frohe Ostern"}));
}

// A details record has one owner: the frame without a details view, or the view whose panel
// cannot take it, deletes it; the sender never does (the sanitizers watch for both faults).
TEST_F(ResManager, DetailsRecordsAreDeletedOnceAndTreeItemsSortInPlace)
{
    COVAlbum* b = PhotoAlbum("Berge", {RGB(0, 0, 200)});
    COVAlbum* a = PhotoAlbum("Alpen");
    COVAlbum* c = PhotoAlbum("Cote");
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    CTreeCtrl& ctrl = tree->GetTreeCtrl();
    HTREEITEM typeItem = ItemOf(tree, photos);
    ctrl.Expand(typeItem, TVE_EXPAND);

    // Sorting keeps each album in one item and the selected album selected.
    HTREEITEM bItem = ItemOf(tree, b, typeItem);
    ctrl.SelectItem(bItem);
    ASSERT_TRUE(photos->SortAlbums(2, FALSE));
    EXPECT_EQ(frame->SendMessage(RMM_SORT_ALBUM_ITEMS, 0, LPARAM(photos)), 0);
    std::vector<std::string> order;
    for (HTREEITEM h = ctrl.GetChildItem(typeItem); h; h = ctrl.GetNextSiblingItem(h))
        order.emplace_back(ctrl.GetItemText(h));
    EXPECT_EQ(order, (std::vector<std::string>{"Cote", "Berge", "Alpen"}));
    EXPECT_EQ(ItemOf(tree, b, typeItem), bItem);
    EXPECT_EQ(ctrl.GetSelectedItem(), bItem);
    EXPECT_EQ(frame->GetObjectsView()->GetCurrent(), b);
    (void)a;
    (void)c;

    // The picture chosen with no details view: the frame ends the record.
    CObjectsView* list = frame->GetObjectsView();
    ASSERT_EQ(list->GetListCtrl().GetItemCount(), 1);
    frame->GetDetailsView()->DestroyWindow();
    PumpFor(5);
    ASSERT_EQ(frame->GetDetailsView(), nullptr);
    list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list->GetListCtrl().SetItemState(0, 0, LVIS_SELECTED);
    list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

// A right click on a thumbnail opens the list's menu for what is chosen and leaves the choice as
// it was, also over another thumbnail; beside the thumbnails and from the keyboard it opens too.
TEST_F(ResManager, ThumbnailMenuOpensOnARightClickAndKeepsTheChoice)
{
    COVAlbum* album = PhotoAlbum("Urlaub", {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)});
    CResManagerWnd* frame = Open(760, 520);
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    ChoosePhotoAlbum(tree, album);
    CListCtrl& items = list->GetListCtrl();
    ASSERT_EQ(items.GetItemCount(), 3);
    items.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpFor(5);
    auto chosen = [&] {
        std::vector<int> v;
        for (int i = -1; (i = items.GetNextItem(i, LVNI_SELECTED)) >= 0;) v.push_back(i);
        return v;
    };
    auto middleOf = [&](int i) {
        CRect rc;
        items.GetItemRect(i, &rc, LVIR_ICON);
        return QPoint(rc.CenterPoint().x, rc.CenterPoint().y);
    };
    const std::vector<std::string> full{"Neu", "Duplizieren", "Umbenennen", "Löschen", "Alle auswählen"};
    for (int over : {1, 2}) {
        ReadPopupThenClose();
        ClickAt(list->m_hWnd, middleOf(over), Qt::RightButton);
        PumpFor(5);
        EXPECT_EQ(g_popup, full) << over;
        EXPECT_EQ(chosen(), std::vector<int>{1}) << over;
    }
    CRect client;
    list->GetClientRect(&client);
    ReadPopupThenClose();
    ClickAt(list->m_hWnd, QPoint(client.right - 5, client.bottom - 5), Qt::RightButton);
    PumpFor(5);
    EXPECT_EQ(g_popup, full);
    list->SetFocus();
    ReadPopupThenClose();
    PressKey(list->m_hWnd, Qt::Key_Menu);
    PumpFor(5);
    EXPECT_EQ(g_popup, full);
    EXPECT_EQ(chosen(), std::vector<int>{1});
}

// The tree's menu offers what the item under the pointer allows, and its commands are enabled
// by what is selected.
TEST_F(ResManager, TreeMenuAndCommandsFollowTheSelection)
{
    COVAlbum* album = PhotoAlbum("Urlaub");
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    CTreeCtrl& ctrl = tree->GetTreeCtrl();
    HTREEITEM typeItem = ItemOf(tree, photos);
    ctrl.Expand(typeItem, TVE_EXPAND);
    HTREEITEM albumItem = ItemOf(tree, album, typeItem);
    PumpFor(5);
    auto rightClick = [&](HTREEITEM item, CPoint beside = CPoint(0, 0)) {
        CRect rc;
        if (item) ctrl.GetItemRect(item, &rc, TRUE);
        CPoint pt = item ? rc.CenterPoint() : beside;
        ReadPopupThenClose();
        ClickAt(tree->m_hWnd, QPoint(pt.x, pt.y), Qt::RightButton);
        PumpFor(5);
    };
    rightClick(typeItem);
    EXPECT_EQ(g_popup, (std::vector<std::string>{"Neu"}));
    EXPECT_EQ(ctrl.GetSelectedItem(), typeItem);
    rightClick(albumItem);
    EXPECT_EQ(g_popup, (std::vector<std::string>{"Neu", "Duplizieren", "Umbenennen", "Löschen"}));
    EXPECT_EQ(ctrl.GetSelectedItem(), albumItem);
    CRect client;
    tree->GetClientRect(&client);
    rightClick(nullptr, CPoint(client.right - 2, client.bottom - 2));
    EXPECT_TRUE(g_popup.empty());
    // From the keyboard (the clicks gave the tree the focus) the menu opens for the selected item.
    ASSERT_EQ(::GetFocus(), tree->m_hWnd);
    for (auto [key, mods] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        ReadPopupThenClose();
        PressKey(tree->m_hWnd, key, mods);
        PumpFor(5);
        EXPECT_EQ(g_popup.size(), 4u) << key;
    }

    // The bar follows the tree: New with any item, the album commands with an album.
    struct Case
    {
        HTREEITEM item;
        bool newOn, albumOn;
    } cases[] = {{nullptr, false, false}, {typeItem, true, false}, {albumItem, true, true}};
    for (const Case& c : cases) {
        ctrl.SelectItem(c.item);
        frame->SetActiveView(tree, FALSE);
        EXPECT_TRUE(PumpUntil([&] { return ButtonEnabled(frame->GetMainBar(), ID_RM_NEW) == c.newOn; }));
        for (UINT id : {ID_RM_DUPLICATE, ID_RM_RENAME, ID_RM_DELETE})
            EXPECT_EQ(ButtonEnabled(frame->GetMainBar(), id), c.albumOn) << id;
    }
}

namespace {

// The entry of the popup menu that opens next, chosen with the keyboard; the menu is closed
// when it has no such entry.
void ChooseInNextPopup(const QString& entry)
{
    QTimer::singleShot(0, [entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (QString(a->text()).remove('&') == entry) menu->setActiveAction(a);
        QKeyEvent key(QEvent::KeyPress, menu->activeAction() ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &key);
    });
}

// The album's archive file as the file system names it.
fs::path ArchiveFile(COVAlbum* album) { return ResolvePath(album->GetArchivePath().str()); }

// The album's archive made unreadable on disk while the album stays loaded.
fs::path Damage(COVAlbum* album)
{
    const fs::path file = ArchiveFile(album);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "kein Archiv";
    return file;
}

} // namespace

// Objects that an album with a damaged file refuses, made by a thumbnail dragged onto it, by
// "Duplizieren" and by "Neu" in a text album, are freed (the sanitizer build's leak check finds
// any that is not), nothing is listed for them, and the files stay as they were.
TEST_F(ResManager, ObjectsThatADamagedAlbumRefusesAreFreedAndItsFileStays)
{
    COVAlbum* from = PhotoAlbum("Urlaub", {RGB(200, 0, 0)});
    COVAlbum* to = PhotoAlbum("Sommer");
    ASSERT_TRUE(manager->CreateAlbum(Texts(), "Sprüche"));
    COVAlbum* texts = Texts()->FindAlbumByTitle("Sprüche");
    CResManagerWnd* frame = Open(760, 520);
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    CListCtrl& items = list->GetListCtrl();
    const std::vector<std::string> one{"Bild 1"};

    // Dragged onto an album whose file is damaged: neither copied nor moved.
    const fs::path toFile = Damage(to);
    ChoosePhotoAlbum(tree, from);
    ASSERT_EQ(ItemTexts(list), one);
    items.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    HTREEITEM toItem = ItemOf(tree, to, ItemOf(tree, photos));
    BeginDrag(list, 0);
    list->SendMessage(WM_MOUSEMOVE, 0, OverTreeItem(tree, toItem, list));
    list->SendMessage(WM_LBUTTONUP, 0, OverTreeItem(tree, toItem, list));
    EXPECT_EQ(to->GetObjectCount(), 0);
    EXPECT_EQ(ItemTexts(list), one);
    EXPECT_EQ(Slurp(toFile), "kein Archiv");

    // Duplicated in an album whose file is damaged.
    const fs::path fromFile = Damage(from);
    CRect rc;
    items.GetItemRect(0, &rc, LVIR_ICON);
    ChooseInNextPopup("Duplizieren");
    ClickAt(list->m_hWnd, QPoint(rc.CenterPoint().x, rc.CenterPoint().y), Qt::RightButton);
    PumpFor(5);
    EXPECT_EQ(ItemTexts(list), one);
    EXPECT_EQ(from->GetObjectCount(), 1);
    EXPECT_EQ(Slurp(fromFile), "kein Archiv");

    // A new text in a text album whose file is damaged.
    HTREEITEM textType = ItemOf(tree, Texts());
    tree->GetTreeCtrl().Expand(textType, TVE_EXPAND);
    tree->GetTreeCtrl().SelectItem(ItemOf(tree, texts, textType));
    ASSERT_EQ(list->GetCurrent(), texts);
    const fs::path textFile = Damage(texts);
    CRect client;
    list->GetClientRect(&client);
    ChooseInNextPopup("Neu");
    ClickAt(list->m_hWnd, QPoint(client.right - 5, client.bottom - 5), Qt::RightButton);
    PumpFor(5);
    EXPECT_TRUE(ItemTexts(list).empty());
    EXPECT_EQ(texts->GetObjectCount(), 0);
    EXPECT_EQ(Slurp(textFile), "kein Archiv");
}

// Files dropped onto a shown album that no longer names an archive file in its type's folder:
// the user is told, nothing is taken, and its last archive stays as it was.
TEST_F(ResManager, FilesDroppedOntoAnAlbumWithoutArchiveAreRefusedWithAMessage)
{
    COVAlbum* album = PhotoAlbum("Urlaub", {RGB(10, 20, 30)});
    const fs::path file = ArchiveFile(album);
    const std::string before = Slurp(file);
    CResManagerWnd* frame = Open(760, 520);
    CObjectsView* list = frame->GetObjectsView();
    ChoosePhotoAlbum(frame->GetAlbumsView(), album);
    album->SetFileName("");
    std::vector<std::string> urls;
    for (int i = 0; i < 2; ++i) {
        const fs::path picture = root / "Bilder" / ("neu" + std::to_string(i) + ".bmp");
        std::ofstream(picture, std::ios::binary) << SolidBmp(30, 30, RGB(0, 90 * i, 0));
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(picture.string())).toString().toStdString());
    }
    COleDataObject data = COleDataObject::FromUrls(urls);
    messages.clear();
    ASSERT_EQ(list->OnDragOver(&data, MK_LBUTTON, CPoint(20, 20)), DWORD(DROPEFFECT_COPY));
    list->OnDrop(&data, DROPEFFECT_COPY, CPoint(20, 20));
    PumpFor(5);
    EXPECT_EQ(messages, std::vector<std::string>{"Das Album 'Urlaub' konnte nicht geändert werden; es bleibt, wie es "
                                                 "war.\nEs ist keine Archivdatei bekannt, in die das Album geschrieben "
                                                 "werden kann."});
    EXPECT_EQ(ItemTexts(list), std::vector<std::string>{"Bild 1"});
    EXPECT_EQ(album->GetObjectCount(), 1);
    EXPECT_EQ(Slurp(file), before);
}
