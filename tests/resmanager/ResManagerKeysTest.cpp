// Keys in the resource manager as the user presses them: a focused field of the details panel
// keeps the keys of the window's accelerators that a field uses, Ctrl+N from there makes a new
// album as from the list, and the full-screen view of a photo opened with a double click takes
// the keyboard.
#include "UiTestSupport.h"
#include "PhotoManagerFixture.h"

#include "res/resource.h"

#include "app/DiaShowViewer.h"
#include "resmanager/AlbumInfoPanel.h"
#include "resmanager/AlbumsView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResDetailsPanel.h"
#include "resmanager/ResManagerDetailsView.h"
#include "resources/OVAlbum.h"
#include "resources/ResType.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWidget>

#include <fstream>
#include <functional>

namespace {

class ResManagerKeys : public PhotoManagerFixture
{
protected:
    void SetUp() override
    {
        PhotoManagerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithPhotos(false));
    }
    COVAlbum* PhotoAlbum(const char* title, int pictures)
    {
        EXPECT_TRUE(manager->CreateAlbum(photos, title));
        COVAlbum* album = photos->FindAlbumByTitle(title);
        fs::create_directories(root / "Bilder");
        for (int i = 1; i <= pictures; ++i) {
            const fs::path file = root / "Bilder" / ("bild" + std::to_string(i) + ".bmp");
            std::ofstream(file, std::ios::binary) << SolidBmp(40 + 10 * i, 30, RGB(40 * i, 90, 160));
            COVObj* obj = manager->CreateObjectFromFile(photos, TRUE, TRUE, file.c_str());
            EXPECT_NE(obj, nullptr);
            obj->SetTitle(("Bild " + std::to_string(i)).c_str());
            EXPECT_TRUE(album->AddObject(obj));
        }
        return album;
    }
    static std::string Text(HWND h)
    {
        char buf[256] = {};
        ::GetWindowText(h, buf, sizeof buf);
        return buf;
    }
};

// Delete in the album's "Autor" field deletes a character there: no question, no album deleted.
// The other keys of the window's table that a field uses itself (Ctrl+A, F2) do nothing but what
// the field does.
TEST_F(ResManagerKeys, KeysInTheAlbumPanelsFieldsAreTheFields)
{
    COVAlbum* album = PhotoAlbum("Archiv 1", 0);
    album->SetProducer("Anna");
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    tree->GetTreeCtrl().SelectItem(tree->FindItem(tree->FindItem(nullptr, photos), album));
    CResManagerDetailsView* details = frame->GetDetailsView();
    ASSERT_EQ(details->ShowDetails(CResManagerDetailsView::kAlbum, album, false), 0);
    CAlbumInfoPanel* panel = details->GetAlbumPanel();
    ASSERT_NE(panel, nullptr);
    HWND author = ::GetDlgItem(panel->m_hWnd, IDC_RM_AUTHOR);
    ASSERT_EQ(Text(author), "Anna");
    const int albums = int(photos->GetAlbumList(FALSE).GetCount());
    MessageBoxRecorder boxes;
    ::SetFocus(author);
    ::SendMessage(author, EM_SETSEL, 0, 0);
    PressKey(author, Qt::Key_Delete);
    PumpFor(5);
    EXPECT_EQ(Text(author), "nna");
    for (auto [key, mods] : {std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F2, Qt::NoModifier}})
        PressKey(author, key, mods);
    PumpFor(5);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(int(photos->GetAlbumList(FALSE).GetCount()), albums);
    EXPECT_NE(photos->FindAlbumByTitle("Archiv 1"), nullptr);
    EXPECT_EQ(tree->GetTreeCtrl().GetEditControl(), nullptr);
    EXPECT_EQ(::GetFocus(), author);
}

// In a manager opened fresh, the first click on an album or on a photo in the list brings up the
// details panel for it, and the keyboard stays in the list: Delete then asks whether to delete
// the album or the photo, and the panel's first field keeps its text.
TEST_F(ResManagerKeys, TheFirstClickLeavesTheKeyboardInTheList)
{
    COVAlbum* album = PhotoAlbum("Urlaub", 2);
    album->SetProducer("Anna");
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    CResManagerDetailsView* details = frame->GetDetailsView();
    HTREEITEM typeItem = tree->FindItem(nullptr, photos);
    tree->GetTreeCtrl().Expand(typeItem, TVE_EXPAND);
    HTREEITEM albumItem = tree->FindItem(typeItem, album);
    ASSERT_NE(albumItem, nullptr);

    struct Case
    {
        const char* what;
        HTREEITEM shown; // what the list shows: the type's albums or the album's photos
        int panel;
        int firstField;
        const char* fieldText;
        const char* asked;
    };
    const Case cases[] = {
        {"an album", typeItem, CResManagerDetailsView::kAlbum, IDC_RM_AUTHOR, "Anna", "Ressource-Kategorie"},
        {"a photo", albumItem, CResManagerDetailsView::kDetails, IDC_RM_OBJ_TITLE, "Bild 1", "Archiv 'Urlaub'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree->GetTreeCtrl().SelectItem(c.shown);
        ASSERT_TRUE(PumpUntil([&] { return list->GetListCtrl().GetItemCount() > 0; }));
        auto* items = qobject_cast<QAbstractItemView*>(InputWidgetOf(list->GetListCtrl().m_hWnd));
        ASSERT_NE(items, nullptr);
        ClickThroughWindow(items->viewport(), items->visualRect(items->model()->index(0, 0)).center());
        ASSERT_TRUE(PumpUntil([&] { return details->GetKind() == c.panel; })) << details->GetKind();
        CWnd* panel = c.panel == CResManagerDetailsView::kAlbum ? static_cast<CWnd*>(details->GetAlbumPanel())
                                                                 : details->GetDetailsPanel();
        ASSERT_NE(panel, nullptr);
        HWND field = ::GetDlgItem(panel->m_hWnd, c.firstField);
        EXPECT_EQ(::GetFocus(), list->GetListCtrl().m_hWnd);
        std::vector<std::string> asked;
        const MessageBoxHandler before = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            asked.push_back(r.text);
            return IDNO;
        });
        PressKey(QApplication::focusWidget(), Qt::Key_Delete);
        const bool any = PumpUntil([&] { return !asked.empty(); });
        SetMessageBoxHandler(before);
        ASSERT_TRUE(any) << "Delete asked nothing";
        EXPECT_NE(asked[0].find("löschen"), std::string::npos) << asked[0];
        EXPECT_NE(asked[0].find(c.asked), std::string::npos) << asked[0];
        EXPECT_EQ(Text(field), c.fieldText);
    }
    // Answered "Nein": nothing went.
    EXPECT_NE(photos->FindAlbumByTitle("Urlaub"), nullptr);
    EXPECT_EQ(album->GetObjectCount(), 2);
}

// Ctrl+N after a click into the album panel's "Autor" field makes a new album as from the list:
// the click made the details view the active one, and the frame passes "Neu" on to the list.
TEST_F(ResManagerKeys, CtrlNFromAFieldOfTheAlbumPanelMakesANewAlbum)
{
    COVAlbum* album = PhotoAlbum("Urlaub", 0);
    album->SetProducer("Anna");
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    CResManagerDetailsView* details = frame->GetDetailsView();
    tree->GetTreeCtrl().SelectItem(tree->FindItem(nullptr, photos));
    ASSERT_TRUE(PumpUntil([&] { return list->GetListCtrl().GetItemCount() == 1; }));
    auto* items = qobject_cast<QAbstractItemView*>(InputWidgetOf(list->GetListCtrl().m_hWnd));
    ASSERT_NE(items, nullptr);
    ClickThroughWindow(items->viewport(), items->visualRect(items->model()->index(0, 0)).center());
    ASSERT_TRUE(PumpUntil([&] { return details->GetKind() == CResManagerDetailsView::kAlbum; }));
    HWND author = ::GetDlgItem(details->GetAlbumPanel()->m_hWnd, IDC_RM_AUTHOR);
    QWidget* field = InputWidgetOf(author);
    ASSERT_NE(field, nullptr);
    ClickThroughWindow(field, field->rect().center());
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == author; }));
    EXPECT_EQ(frame->GetActiveView(), details);

    PressKey(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(PumpUntil([&] { return photos->FindAlbumByTitle("Neues Archiv") != nullptr; }));
    EXPECT_EQ(list->GetListCtrl().GetItemCount(), 2);
    EXPECT_EQ(Text(author), "Anna");
    // As from the list: the new album's name is being edited in the list.
    CEdit* label = list->GetListCtrl().GetEditControl();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Text(label->m_hWnd), "Neues Archiv");
}

// A double click on a photo shows it full screen; the keys are the show's: the right arrow steps
// on, Escape ends it, and the manager has the keyboard again.
TEST_F(ResManagerKeys, FullScreenPhotoTakesTheKeyboard)
{
    COVAlbum* album = PhotoAlbum("Urlaub", 3);
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    HTREEITEM typeItem = tree->FindItem(nullptr, photos);
    tree->GetTreeCtrl().Expand(typeItem, TVE_EXPAND);
    tree->GetTreeCtrl().SelectItem(tree->FindItem(typeItem, album));
    CObjectsView* list = frame->GetObjectsView();
    ASSERT_EQ(list->GetListCtrl().GetItemCount(), 3);
    list->SetFocus();
    auto* items = qobject_cast<QAbstractItemView*>(InputWidgetOf(list->GetListCtrl().m_hWnd));
    ASSERT_NE(items, nullptr);
    const QRect first = items->visualRect(items->model()->index(0, 0));
    DoubleClick(items->viewport(), first.center());
    CDiaShowViewer* show = nullptr;
    PumpUntil([&] {
        show = dynamic_cast<CDiaShowViewer*>(CWnd::FromHandlePermanent(::GetFocus()));
        return show != nullptr;
    });
    ASSERT_NE(show, nullptr) << "the full-screen view did not take the keyboard";
    EXPECT_EQ(show->GetNumber(), 1);
    // The key goes where the keyboard is, as the window system sends it.
    PressKey(items, Qt::Key_Right);
    EXPECT_EQ(show->GetNumber(), 2);
    EXPECT_EQ(std::string(show->GetCurrentObject()->GetTitle()), "Bild 2");
    const HWND shown = show->m_hWnd;
    PressKey(items, Qt::Key_Escape);
    PumpUntil([&] { return !::IsWindow(shown); });
    EXPECT_FALSE(::IsWindow(shown));
    // The keyboard is back in the manager, with the window that had it when the show began.
    EXPECT_TRUE(::IsChild(owner.m_hWnd, ::GetFocus()));
}

} // namespace
