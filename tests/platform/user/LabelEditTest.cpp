// Editing a label in place in an icon list, as the user starts it: a second click on the selected
// item opens the field over the label with its text selected, the picture stays in view, and the
// edit ends through LVN_ENDLABELEDIT with Return, a click elsewhere or Escape.
#include "UserTestSupport.h"

#include "platform/user/Dialog.h"
#include "platform/user/DialogApi.h"
#include "platform/user/ListCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

class IconLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.Attach(o.create(WC_LISTVIEW, LVS_ICON | LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5, 10, 10,
                             320, 220));
        images = ImageList_Create(32, 32, ILC_COLOR24, 1, 1);
        std::vector<uint32_t> red(32 * 32, 0x00FF0000);
        HBITMAP bm = CreateBitmap(32, 32, 1, 32, red.data());
        ImageList_Add(images, bm, nullptr);
        DeleteObject(bm);
        list.SetImageList(images, LVSIL_NORMAL);
        list.InsertItem(0, "Urlaub", 0);
        list.InsertItem(1, "Ferien", 0);
        o.onNotify = [this](NMHDR* h) -> LRESULT {
            if (h->code == LVN_ENDLABELEDIT) {
                const auto* di = reinterpret_cast<NMLVDISPINFO*>(h);
                ended.push_back(di->item.pszText ? std::optional<std::string>(di->item.pszText) : std::nullopt);
                return TRUE;
            }
            return 0;
        };
        PumpFor(10);
    }
    void TearDown() override
    {
        // An edit still open ends when the list goes, after the record of endings.
        o.onNotify = nullptr;
        list.Detach();
        ImageList_Destroy(images);
    }
    QAbstractItemView* view() { return static_cast<QAbstractItemView*>(NativeOf(list.m_hWnd)); }
    // A click at a client point of the list, as the window system gives it.
    void ClickAt(QPoint at) { ClickThroughWindow(InputWidgetOf(list.m_hWnd), at); }
    QPoint Centre(int item, int code)
    {
        RECT r;
        list.GetItemRect(item, &r, code);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The label field that a second click on the selected item opens.
    QLineEdit* SecondClick(int item)
    {
        ClickAt(Centre(item, LVIR_LABEL));
        PumpFor(5);
        ClickAt(Centre(item, LVIR_LABEL));
        if (!PumpUntil([&] { return list.GetEditControl() != nullptr; }, 3000)) return nullptr;
        PumpFor(5);
        return view()->findChild<QLineEdit*>();
    }

    RecordingOwner o{400, 300};
    CListCtrl list;
    HIMAGELIST images = nullptr;
    std::vector<std::optional<std::string>> ended;
};

TEST_F(IconLabels, ASecondClickEditsTheLabelWhereItStandsWithThePictureInView)
{
    QLineEdit* field = SecondClick(0);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), "Urlaub");
    EXPECT_EQ(field->selectedText(), "Urlaub");
    EXPECT_TRUE(field->hasFocus());
    // The field covers the label and leaves the picture above it in view.
    RECT label, icon;
    list.GetItemRect(0, &label, LVIR_LABEL);
    list.GetItemRect(0, &icon, LVIR_ICON);
    EXPECT_GE(icon.bottom - icon.top, 32);
    EXPECT_LE(icon.bottom, label.top + 1);
    const QRect at(field->mapTo(view(), QPoint(0, 0)), field->size());
    EXPECT_TRUE(at.contains(Centre(0, LVIR_LABEL)));
    EXPECT_GE(at.height(), field->fontMetrics().height());
    EXPECT_FALSE(at.intersects(QRect(QPoint(icon.left, icon.top), QPoint(icon.right - 1, icon.bottom - 1))));
}

TEST_F(IconLabels, ReturnOrAClickElsewhereCommitsAndEscapeCancels)
{
    struct Case
    {
        const char* typed;
        std::function<void(QLineEdit*)> end;
        std::optional<std::string> told;
        const char* label;
    } cases[] = {
        {"Berge", [](QLineEdit* f) { PressKey(f, Qt::Key_Return); }, "Berge", "Berge"},
        {"Meer", [this](QLineEdit*) { ClickAt(QPoint(250, 150)); }, "Meer", "Meer"},
        {"Wald", [](QLineEdit* f) { PressKey(f, Qt::Key_Escape); }, std::nullopt, "Meer"},
    };
    for (const Case& c : cases) {
        ended.clear();
        QLineEdit* field = SecondClick(0);
        ASSERT_NE(field, nullptr) << c.typed;
        TypeInto(field, c.typed);
        c.end(field);
        EXPECT_TRUE(PumpUntil([&] { return list.GetEditControl() == nullptr; })) << c.typed;
        ASSERT_EQ(ended.size(), 1u) << c.typed;
        EXPECT_EQ(ended[0], c.told) << c.typed;
        EXPECT_EQ(std::string(list.GetItemText(0, 0)), c.label) << c.typed;
    }
}


// A dialog that takes every name typed into its list.
class NamesDialog : public CDialog
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_ENDLABELEDIT) return TRUE;
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// A report list with editable names in a dialog, the day's field after it in the tab order.
class ReportLabelsInADialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const DialogItemTemplate items[] = {
            {WC_LISTVIEW, "", 0, 1001,
             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_EDITLABELS | LVS_SINGLESEL |
                 LVS_SHOWSELALWAYS,
             0, 7, 7, 180, 80, 0},
            {WC_EDIT, "", 0, 1002, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 7, 92, 60, 12, 0},
            {WC_BUTTON, "OK", 0, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 80, 110, 50, 14, 0},
            {WC_BUTTON, "Abbrechen", 0, IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 136, 110, 50, 14, 0},
        };
        static DialogTemplate t{};
        t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 194;
        t.cy = 130;
        t.caption = "Feiertage";
        t.pointSize = 8;
        t.faceName = "MS Sans Serif";
        t.itemCount = 4;
        t.items = items;
        ASSERT_TRUE(dlg.CreateIndirect(&t));
        list.Attach(::GetDlgItem(dlg, 1001));
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
        list.InsertColumn(1, "Tag", LVCFMT_LEFT, 40);
        list.InsertItem(0, "Neujahr");
        list.SetItemText(0, 1, "01");
        list.InsertItem(1, "Tag der Arbeit");
        list.SetItemText(1, 1, "01");
        PumpUntil([&] { return InputWidgetOf(dlg.m_hWnd)->window()->isActiveWindow(); });
    }
    void TearDown() override
    {
        list.Detach();
        dlg.DestroyWindow();
    }
    // The name field that a second click on the row's name opens.
    QLineEdit* SecondClick(int item)
    {
        RECT r;
        list.GetItemRect(item, &r, LVIR_LABEL);
        const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ClickThroughWindow(InputWidgetOf(list.m_hWnd), at);
        PumpFor(5);
        ClickThroughWindow(InputWidgetOf(list.m_hWnd), at);
        if (!PumpUntil([&] { return list.GetEditControl() != nullptr; }, 3000)) return nullptr;
        return NativeOf(list.m_hWnd)->findChild<QLineEdit*>();
    }

    NamesDialog dlg;
    CListCtrl list;
};

// Return and Tab take the typed name, Escape drops it; none of them leaves an editor open or
// closes the dialog. Tab then moves on to the next field, the others leave the list the focus.
TEST_F(ReportLabelsInADialog, KeysThatEndTheNameEditor)
{
    struct Case
    {
        const char* what;
        int key;
        const char* typed;
        const char* name; // the row's name afterwards
        int focus;        // the control with the focus afterwards
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, "Omas Geburtstag", "Omas Geburtstag", 1001},
        {"Escape", Qt::Key_Escape, "Opas Geburtstag", "Omas Geburtstag", 1001},
        {"Tab", Qt::Key_Tab, "Tante Emma", "Tante Emma", 1002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::SetFocus(list.m_hWnd);
        QLineEdit* field = SecondClick(0);
        ASSERT_NE(field, nullptr);
        field->selectAll();
        TypeInto(field, c.typed);
        PressKey(QApplication::focusWidget(), c.key);
        EXPECT_TRUE(PumpUntil([&] { return list.GetEditControl() == nullptr; }));
        EXPECT_EQ(std::string(list.GetItemText(0, 0)), c.name);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg, c.focus));
        EXPECT_TRUE(::IsWindowVisible(dlg));
    }
    // The next keys go to the day's field, not into a name editor.
    PressKey(QApplication::focusWidget(), Qt::Key_1, Qt::NoModifier, "1");
    PressKey(QApplication::focusWidget(), Qt::Key_4, Qt::NoModifier, "4");
    char text[16] = {};
    ::GetDlgItemText(dlg, 1002, text, sizeof text);
    EXPECT_STREQ(text, "14");
    EXPECT_EQ(std::string(list.GetItemText(0, 0)), "Tante Emma");
}

} // namespace
