// The resource manager as the user drives it with the mouse and the keys: an album's label edited
// in place from a second click, the keys and the red X acting on the field meanwhile, and the
// tooltips of the bars' buttons while the pointer rests on them.
#include "UiTestSupport.h"
#include "PhotoManagerFixture.h"

#include "res/resource.h"

#include "resmanager/AlbumsView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerPropertySheet.h"
#include "resmanager/PrjTypeManagerPropertyPage.h"
#include "resources/OVAlbum.h"
#include "templates/manager/PrjManagerWnd.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>

namespace {

class ResManagerInput : public PhotoManagerFixture
{
protected:
    void SetUp() override
    {
        PhotoManagerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithPhotos(true));
    }
    QAbstractItemView* ListView(CObjectsView* list)
    {
        return static_cast<QAbstractItemView*>(NativeOf(list->GetListCtrl().m_hWnd));
    }
    QPoint LabelCentre(CObjectsView* list, int item)
    {
        RECT r;
        list->GetListCtrl().GetItemRect(item, &r, LVIR_LABEL);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // A click on the item's label and, once it is selected, a second one: the label's field.
    QLineEdit* SecondClick(CObjectsView* list, int item)
    {
        ClickThroughWindow(ListView(list), LabelCentre(list, item));
        PumpFor(5);
        ClickThroughWindow(ListView(list), LabelCentre(list, item));
        if (!PumpUntil([&] { return list->GetListCtrl().GetEditControl() != nullptr; }, 3000)) return nullptr;
        PumpFor(5);
        return ListView(list)->findChild<QLineEdit*>();
    }
    std::string TreeText(CAlbumsView* tree, COVAlbum* album)
    {
        return std::string(tree->GetTreeCtrl().GetItemText(tree->FindItem(tree->FindItem(nullptr, photos), album)));
    }
};

// Rests the pointer at a point of a window and waits, with the tooltip's own delay, for the tip.
QString Hover(HWND h, QPoint at, const QString& expected)
{
    SendMouse(h, QEvent::MouseMove, at, false);
    PumpUntil([&] { return ShownToolTip() == expected; }, 3000);
    return ShownToolTip();
}

QPoint ButtonCentre(CToolBar& bar, UINT id)
{
    RECT r;
    bar.GetItemRect(bar.CommandToIndex(id), &r);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace

TEST_F(ResManagerInput, AnAlbumIsRenamedInPlaceAndDeleteActsOnTheFieldMeanwhile)
{
    ASSERT_TRUE(manager->CreateAlbum(photos, "Urlaub"));
    COVAlbum* album = photos->FindAlbumByTitle("Urlaub");
    CResManagerWnd* frame = Open();
    CAlbumsView* tree = frame->GetAlbumsView();
    CObjectsView* list = frame->GetObjectsView();
    tree->GetTreeCtrl().SelectItem(tree->FindItem(nullptr, photos));
    PumpFor(10);
    ASSERT_EQ(list->GetListCtrl().GetItemCount(), 1);
    MessageBoxRecorder boxes;

    QLineEdit* field = SecondClick(list, 0);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->selectedText(), "Urlaub");
    const QRect at(field->mapTo(ListView(list), QPoint(0, 0)), field->size());
    EXPECT_TRUE(at.contains(LabelCentre(list, 0)));
    // The Delete key and the red X delete a letter of the label, and no album.
    PressKey(field, Qt::Key_Home);
    PressKey(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), "rlaub");
    ClickThroughWindow(InputWidgetOf(frame->GetMainBar().m_hWnd), ButtonCentre(frame->GetMainBar(), ID_RM_DELETE));
    PumpFor(5);
    EXPECT_EQ(field->text(), "laub");
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(photos->FindAlbumByTitle("Urlaub"), album);
    // An emptied label ended by a click elsewhere keeps the album's title.
    PressKey(field, Qt::Key_End, Qt::ShiftModifier);
    PressKey(field, Qt::Key_Backspace);
    EXPECT_TRUE(field->text().isEmpty());
    ClickThroughWindow(ListView(list), QPoint(ListView(list)->width() - 30, ListView(list)->height() - 30));
    EXPECT_TRUE(PumpUntil([&] { return list->GetListCtrl().GetEditControl() == nullptr; }));
    EXPECT_EQ(std::string(album->GetTitle()), "Urlaub");
    EXPECT_EQ(std::string(list->GetListCtrl().GetItemText(0, 0)), "Urlaub");
    EXPECT_EQ(TreeText(tree, album), "Urlaub");
    // A new name typed and ended with Return is the album's, in the list and in the tree.
    field = SecondClick(list, 0);
    ASSERT_NE(field, nullptr);
    TypeInto(field, "Berge");
    PressKey(field, Qt::Key_Return);
    EXPECT_TRUE(PumpUntil([&] { return list->GetListCtrl().GetEditControl() == nullptr; }));
    EXPECT_EQ(std::string(album->GetTitle()), "Berge");
    EXPECT_EQ(std::string(list->GetListCtrl().GetItemText(0, 0)), "Berge");
    EXPECT_EQ(TreeText(tree, album), "Berge");
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(ResManagerInput, EveryButtonOfTheBarsShowsItsTipWhileThePointerRests)
{
    CResManagerWnd* frame = Open();
    CToolBar& main = frame->GetMainBar();
    CToolBar& sort = frame->GetSortBar();
    struct Case
    {
        CToolBar* bar;
        UINT id;
        const char* tip;
    } cases[] = {
        {&main, ID_RM_NEW, "Neu"},
        {&main, ID_RM_DUPLICATE, "Duplizieren"},
        {&main, ID_RM_RENAME, "Umbenennen"},
        {&main, ID_RM_DELETE, "Löschen"},
        {&main, ID_RM_SAVE, "Speichern"},
        {&main, ID_RM_FULLSCREEN, "Vollbild"},
        {&main, ID_TM_FRAME_SETTINGS, "Einstellungen"},
        {&main, ID_RM_INTERNET, "Internet"},
        {&sort, ID_TM_MOVE_TOP, "An den Anfang"},
        {&sort, ID_TM_MOVE_UP, "nach Vorne"},
        {&sort, ID_TM_MOVE_DOWN, "nach Hinten"},
        {&sort, ID_TM_MOVE_BOTTOM, "An das Ende"},
        {&sort, ID_TM_SORT_ASCENDING, "Aufsteigend sortiert"},
        {&sort, ID_TM_SORT_DESCENDING, "Absteigend sortiert"},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.bar->CommandToIndex(c.id), 0) << c.tip;
        EXPECT_EQ(Hover(c.bar->m_hWnd, ButtonCentre(*c.bar, c.id), QString::fromUtf8(c.tip)), QString::fromUtf8(c.tip));
    }
    EXPECT_EQ(Hover(frame->GetSortCombo().m_hWnd, QPoint(5, 5), " Sortier-Reihenfolge"), " Sortier-Reihenfolge");
}

// The project-type manager of the extended mode has one button, with its tip.
TEST_F(ResManagerInput, TheProjectTypeManagersButtonShowsItsTip)
{
    SetProfile("QM", "1");
    Start();
    CResManagerPropertySheet sheet;
    CPrjTypeManagerPropertyPage* page = nullptr;
    CPrjManagerWnd* prjManager = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowProjectTypeManager(sheet, page, prjManager));
    CToolBar& bar = prjManager->GetToolBar();
    EXPECT_EQ(Hover(bar.m_hWnd, ButtonCentre(bar, ID_PM_NEW_ALBUM), "New album"), "New album");
    sheet.DestroyWindow();
    PumpFor(5);
}
