// Texts given to controls as bytes that are not UTF-8 (Latin-1 file names from old disks): shown
// in their Windows-1252 reading, handed back as given.
#include "UserTestSupport.h"

#include "platform/user/ListCtrl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const std::string kUe = "M\xfcller.jpg";      // Latin-1
const std::string kOe = "M\xf6ller.jpg";      // Latin-1
const std::string kUtf8Ue = "M\xc3\xbcller.jpg"; // the same name in UTF-8

std::string Shown(const QModelIndex& ix) { return ix.data().toString().toStdString(); }

TEST(ControlText, ListViewGivesBackTheBytesItWasGivenAndShowsTheirReading)
{
    RecordingOwner o;
    CListCtrl list;
    ASSERT_TRUE(list.Attach(o.create(WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, 4, 10, 10, 300, 200)));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 200);
    for (const std::string& name : {kUe, kOe, kUtf8Ue}) list.InsertItem(list.GetItemCount(), name.c_str());
    auto* view = static_cast<QAbstractItemView*>(NativeOf(list));
    EXPECT_EQ(Shown(view->model()->index(0, 0)), kUtf8Ue);
    EXPECT_EQ(Shown(view->model()->index(1, 0)), "M\xc3\xb6ller.jpg");
    EXPECT_EQ(Shown(view->model()->index(2, 0)), kUtf8Ue);

    // The user's choice: the owner reads the chosen row's text when it hears of the change.
    std::vector<std::string> heard;
    o.onNotify = [&](NMHDR* h) -> LRESULT {
        auto* nm = (NMLISTVIEW*)h;
        if (h->code == LVN_ITEMCHANGED && (nm->uNewState & LVIS_SELECTED))
            heard.push_back(std::string(list.GetItemText(nm->iItem, 0)));
        return 0;
    };
    for (int row : {1, 0, 2}) Click(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
    EXPECT_EQ(heard, (std::vector<std::string>{kOe, kUe, kUtf8Ue}));

    // Given again through LVM_SETITEMTEXT and by a sub-item; found by their shown text.
    list.SetItemText(2, 0, kOe.c_str());
    EXPECT_EQ(std::string(list.GetItemText(2, 0)), kOe);
    list.InsertColumn(1, "Ort", LVCFMT_LEFT, 80);
    list.SetItemText(0, 1, "K\xf6ln");
    EXPECT_EQ(std::string(list.GetItemText(0, 1)), "K\xf6ln");
    // A label the user edits comes back as typed, in UTF-8.
    o.onNotify = [](NMHDR* h) -> LRESULT { return h->code == LVN_ENDLABELEDIT; };
    list.ModifyStyle(0, LVS_EDITLABELS);
    list.EditLabel(1);
    auto* ed = view->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->text().toStdString(), "M\xc3\xb6ller.jpg");
    ed->selectAll();
    ed->insert(QString::fromUtf8("Mäller.jpg"));
    PressKey(ed, Qt::Key_Return);
    PumpFor(10);
    EXPECT_EQ(std::string(list.GetItemText(1, 0)), "M\xc3\xa4ller.jpg");
    list.Detach();
}

TEST(ControlText, TreeViewGivesBackTheBytesItWasGiven)
{
    RecordingOwner o;
    HWND t = o.create(WC_TREEVIEW, TVS_HASBUTTONS | TVS_LINESATROOT, 3, 10, 10, 200, 200);
    std::vector<HTREEITEM> items;
    for (const std::string& name : {kUe, kOe, kUtf8Ue}) {
        TVINSERTSTRUCT ins{};
        ins.hParent = TVI_ROOT;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT;
        ins.item.pszText = (LPSTR)name.c_str();
        items.push_back((HTREEITEM)SendMessage(t, TVM_INSERTITEM, 0, (LPARAM)&ins));
    }
    auto textOf = [&](HTREEITEM h) {
        char buf[64] = {};
        TVITEM tv{};
        tv.mask = TVIF_TEXT | TVIF_HANDLE;
        tv.hItem = h;
        tv.pszText = buf;
        tv.cchTextMax = sizeof buf;
        SendMessage(t, TVM_GETITEM, 0, (LPARAM)&tv);
        return std::string(buf);
    };
    auto* q = static_cast<QTreeWidget*>(NativeOf(t));
    EXPECT_EQ(q->topLevelItem(0)->text(0).toStdString(), kUtf8Ue);
    EXPECT_EQ(q->topLevelItem(1)->text(0).toStdString(), "M\xc3\xb6ller.jpg");
    // What the owner reads for the item the user clicks.
    std::vector<std::string> heard;
    o.onNotify = [&](NMHDR* h) -> LRESULT {
        if (h->code == TVN_SELCHANGED) heard.push_back(textOf(((NMTREEVIEW*)h)->itemNew.hItem));
        return 0;
    };
    for (int i : {1, 0, 2}) Click(q->viewport(), q->visualItemRect(q->topLevelItem(i)).center());
    EXPECT_EQ(heard, (std::vector<std::string>{kOe, kUe, kUtf8Ue}));
    // TVM_SETITEM keeps the new bytes.
    TVITEM tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = items[2];
    tv.pszText = (LPSTR) "D\xe9j\xe0 vu";
    SendMessage(t, TVM_SETITEM, 0, (LPARAM)&tv);
    EXPECT_EQ(textOf(items[2]), "D\xe9j\xe0 vu");
    EXPECT_EQ(q->topLevelItem(2)->text(0).toStdString(), "D\xc3\xa9j\xc3\xa0 vu");
}

// Edit fields, combo boxes and list boxes: the text set comes back as set until the user changes it.
TEST(ControlText, FieldsAndListsGiveBackTheBytesTheyWereGiven)
{
    RecordingOwner o;
    HWND edit = o.create("EDIT", ES_AUTOHSCROLL, 5, 10, 10, 200, 24);
    HWND drop = o.create("COMBOBOX", CBS_DROPDOWN, 6, 10, 40, 200, 120);
    HWND pick = o.create("COMBOBOX", CBS_DROPDOWNLIST, 7, 10, 70, 200, 120);
    HWND box = o.create("LISTBOX", LBS_NOTIFY, 8, 10, 100, 200, 80);
    auto text = [](HWND w) {
        char buf[64] = {};
        const int n = GetWindowText(w, buf, sizeof buf);
        EXPECT_EQ(n, GetWindowTextLength(w));
        return std::string(buf, (size_t)n);
    };
    for (HWND w : {edit, drop}) {
        SetWindowText(w, kUe.c_str());
        EXPECT_EQ(text(w), kUe);
    }
    auto* line = qobject_cast<QLineEdit*>(InputWidgetOf(edit));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), kUtf8Ue);
    // A name inside a text of the program's: each part shows as it is meant.
    const std::string mixed = "H\xc3\xb6he von " + kUe;
    SetWindowText(edit, mixed.c_str());
    EXPECT_EQ(line->text().toStdString(), "H\xc3\xb6he von " + kUtf8Ue);
    EXPECT_EQ(text(edit), mixed);
    SetWindowText(edit, kUe.c_str());
    // Typing makes it the user's text.
    line->setFocus();
    line->end(false);
    TypeInto(line, "x");
    EXPECT_EQ(text(edit), kUtf8Ue + "x");

    for (HWND w : {drop, pick}) {
        SendMessage(w, CB_ADDSTRING, 0, (LPARAM)kOe.c_str());
        SendMessage(w, CB_ADDSTRING, 0, (LPARAM)kUtf8Ue.c_str());
        SendMessage(w, CB_SETCURSEL, 0, 0);
        EXPECT_EQ(text(w), kOe);
        SendMessage(w, CB_SETCURSEL, 1, 0);
        EXPECT_EQ(text(w), kUtf8Ue);
        char buf[64] = {};
        SendMessage(w, CB_GETLBTEXT, 0, (LPARAM)buf);
        EXPECT_EQ(std::string(buf), kOe);
    }
    SendMessage(box, LB_ADDSTRING, 0, (LPARAM)kUe.c_str());
    char buf[64] = {};
    EXPECT_EQ(SendMessage(box, LB_GETTEXTLEN, 0, 0), (LRESULT)kUe.size());
    SendMessage(box, LB_GETTEXT, 0, (LPARAM)buf);
    EXPECT_EQ(std::string(buf), kUe);
}

} // namespace
