/*
 * Drives the controls from both sides, with Win32 messages as a program sends them and with Qt
 * input on the widget behind a handle, and checks that the two agree. Typically a test creates
 * children of a RecordingOwner under chosen ids, acts on them, then compares the notification
 * codes recorded for an id and the state the control reports. Recorded notifications pile up, so
 * tests clear them between a setup step and the step they measure. The list view tests built on
 * the fixture start from the same three filled rows.
 */
#include "UserTestSupport.h"

#include "platform/user/Edit.h"
#include "platform/user/ListCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Codes = std::vector<UINT>;

TEST(Buttons, ClicksNotifyTheOwnerAndAutoBoxesToggleThemselves)
{
    RecordingOwner o;
    HWND push = o.create(WC_BUTTON, BS_PUSHBUTTON, 1, 10, 10, 80, 24, "&Los");
    HWND autoBox = o.create(WC_BUTTON, BS_AUTOCHECKBOX, 2, 10, 40);
    HWND plainBox = o.create(WC_BUTTON, BS_CHECKBOX, 3, 10, 70);
    Click(NativeOf(push));
    Click(NativeOf(autoBox), QPoint(6, 12)); // on the box
    Click(NativeOf(plainBox), QPoint(6, 12));
    EXPECT_EQ(o.codes(1), Codes{BN_CLICKED});
    EXPECT_EQ(o.codes(2), Codes{BN_CLICKED});
    EXPECT_EQ(o.codes(3), Codes{BN_CLICKED});
    // Both boxes got the same click and sent the same notification. The automatic one has toggled
    // itself, while the plain one stays as it was because this owner does nothing on BN_CLICKED.
    EXPECT_EQ(SendMessage(autoBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(plainBox, BM_GETCHECK, 0, 0), BST_UNCHECKED); // its owner decides
    // Set by the program: no notification.
    SendMessage(plainBox, BM_SETCHECK, BST_CHECKED, 0);
    // The one entry is still the click from above. The next check makes sure that the message also
    // reached the Qt check box, not just the state the control reports.
    EXPECT_EQ(o.codes(3).size(), 1u);
    EXPECT_TRUE(static_cast<QCheckBox*>(NativeOf(plainBox))->isChecked());
    // A disabled button takes no clicks.
    EnableWindow(push, FALSE);
    // BM_CLICK goes past Qt's own input handling, so the control itself has to respect the
    // disabled state here.
    SendMessage(push, BM_CLICK, 0, 0);
    EXPECT_EQ(o.codes(1).size(), 1u);
}

TEST(Buttons, AutoRadioButtonsClearTheRestOfTheirGroup)
{
    // WS_GROUP starts a group that runs until the next control with the style: a, b and c form
    // one, and the last button begins another.
    RecordingOwner o;
    HWND a = o.create(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 1, 10, 10);
    HWND b = o.create(WC_BUTTON, BS_AUTORADIOBUTTON, 2, 10, 30);
    HWND c = o.create(WC_BUTTON, BS_AUTORADIOBUTTON, 3, 10, 50);
    HWND other = o.create(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 4, 10, 70);
    // Creation order is group order.
    for (HWND h : {a, b, c, other}) SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Checked first, so that a click in the first group that wrongly spread to this one would show
    // at the end.
    SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(a, BM_CLICK, 0, 0);
    // The click on a checked it; this one has to clear a again while b, which was never checked,
    // stays clear.
    SendMessage(c, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED); // another group
}

TEST(Buttons, OwnerDrawnButtonIsDrawnByTheOwnerInEachState)
{
    RecordingOwner o;
    std::vector<UINT> states;
    o.onDrawItem = [&](const DRAWITEMSTRUCT& dis) {
        EXPECT_EQ(dis.CtlType, (UINT)ODT_BUTTON);
        EXPECT_EQ(dis.CtlID, 7u);
        // Keeps just the two bits under test, so focus or other state bits do not disturb the
        // comparison at the end.
        states.push_back(dis.itemState & (ODS_SELECTED | ODS_DISABLED));
        // Red means pressed and blue means released, so a pixel read later tells which state was
        // painted last.
        HBRUSH br = CreateSolidBrush((dis.itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 0, 255));
        FillRect(dis.hDC, &dis.rcItem, br);
        DeleteObject(br);
    };
    HWND b = o.create(WC_BUTTON, BS_OWNERDRAW, 7, 10, 10, 40, 20);
    // An owner-drawn button has no Qt widget of its own; its picture is the window's image, which
    // the pixel checks below read.
    EXPECT_EQ(NativeOf(b), nullptr);
    // Paints at once. One forced paint per state is what makes the recorded list exactly released,
    // pressed, released.
    UpdateWindow(b);
    SendMessage(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    UpdateWindow(b);
    // Read while the button is still down, because the paint after the release covers it with
    // blue. The point is the middle of the 40 by 20 button.
    QRgb pressed = FindWindowRecord(b)->image.pixel(20, 10);
    SendMessage(b, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    UpdateWindow(b);
    EXPECT_EQ(qRed(pressed), 255);
    EXPECT_EQ(qBlue(FindWindowRecord(b)->image.pixel(20, 10)), 255);
    EXPECT_EQ(states, (std::vector<UINT>{0, ODS_SELECTED, 0}));
    EXPECT_EQ(o.codes(7), Codes{BN_CLICKED});
    // Released outside: no click.
    SendMessage(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The button is 40 wide, so x = 100 lies outside it. The release there must not add to the
    // single click already recorded.
    SendMessage(b, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 5));
    SendMessage(b, WM_LBUTTONUP, 0, MAKELPARAM(100, 5));
    EXPECT_EQ(o.codes(7).size(), 1u);
}

// A button whose class changes its type after creation (a dialog's push button subclassed as an
// owner-drawn one) takes the widget of its new type: no Qt push button is left to paint over the
// owner's drawing or to take its clicks, and a button made a check box again gets its box.
TEST(Buttons, TypeChangedAfterCreationTakesTheWidgetOfTheNewType)
{
    RecordingOwner o;
    int drawn = 0;
    o.onDrawItem = [&](const DRAWITEMSTRUCT& dis) {
        ++drawn;
        HBRUSH br = CreateSolidBrush(RGB(0, 160, 0));
        FillRect(dis.hDC, &dis.rcItem, br);
        DeleteObject(br);
    };
    HWND b = o.create(WC_BUTTON, BS_PUSHBUTTON, 8, 10, 10, 60, 20, "Los");
    ASSERT_NE(qobject_cast<QPushButton*>(NativeOf(b)), nullptr);
    // Button types are numbers in the low style bits, not separate flags, so the old type has to
    // be masked out before the new one is put in.
    SetWindowLong(b, GWL_STYLE, (GetWindowLong(b, GWL_STYLE) & ~BS_TYPEMASK) | BS_OWNERDRAW);
    EXPECT_EQ(NativeOf(b), nullptr);
    UpdateWindow(b);
    // At least one, since the number of paints is not part of what is promised.
    EXPECT_GE(drawn, 1);
    // What the screen shows: the owner's window with its children.
    PumpFor(20);
    // The button sits at 10, 10 in the owner, so this point is 30, 10 inside it. Grabbing the
    // whole window would also show a leftover child widget covering the drawing.
    const QRgb seen = InputWidgetOf(o.hwnd())->grab().toImage().pixel(40, 20);
    // QRgb and COLORREF keep red and blue in opposite places, so the pixel is taken apart and
    // packed again before comparing.
    EXPECT_EQ(RGB(qRed(seen), qGreen(seen), qBlue(seen)), RGB(0, 160, 0));
    Click(b, QPoint(30, 10));
    EXPECT_EQ(o.codes(8), Codes{BN_CLICKED});
    // The default flag alone keeps the widget.
    HWND push = o.create(WC_BUTTON, BS_PUSHBUTTON, 9, 10, 40, 60, 20, "OK");
    // Comparing the pointers shows that the widget was kept, not replaced by an equal one.
    QWidget* before = NativeOf(push);
    SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(NativeOf(push), before);
    // Back to a check box, checked as it was.
    SendMessage(b, BM_SETCHECK, BST_CHECKED, 0);
    SetWindowLong(b, GWL_STYLE, (GetWindowLong(b, GWL_STYLE) & ~BS_TYPEMASK) | BS_AUTOCHECKBOX);
    auto* box = qobject_cast<QCheckBox*>(NativeOf(b));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    // The text given at creation has to survive both changes of type.
    EXPECT_EQ(box->text(), QString("Los"));
}

TEST(Edits, TypingAndSettingTextNotifyAndTheLimitHoldsForTypingOnly)
{
    RecordingOwner o;
    HWND e = o.create(WC_EDIT, ES_AUTOHSCROLL, 5, 10, 10, 120, 20);
    SetFocus(e);
    EXPECT_EQ(o.codes(5), Codes{EN_SETFOCUS});
    // Drops EN_SETFOCUS, so that the next comparison sees the typing alone.
    o.got.clear();
    TypeInto(NativeOf(e), "ab");
    // Each typed character gives its own pair, so two characters give four codes; SetWindowText
    // below gives one pair for the whole text.
    EXPECT_EQ(o.codes(5), (Codes{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    o.got.clear();
    SetWindowText(e, "Köln");
    EXPECT_EQ(o.codes(5), (Codes{EN_UPDATE, EN_CHANGE}));
    char buf[16];
    GetWindowText(e, buf, sizeof buf);
    EXPECT_STREQ(buf, "Köln");
    // The length counts UTF-8 bytes: "Köln" has four letters, and its ö takes two bytes.
    EXPECT_EQ(GetWindowTextLength(e), 5); // bytes
    SendMessage(e, EM_LIMITTEXT, 4, 0);
    SetWindowText(e, "Düsseldorf"); // the program may set more
    GetWindowText(e, buf, sizeof buf);
    EXPECT_STREQ(buf, "Düsseldorf");
    SetWindowText(e, "abcd");
    o.got.clear();
    // Puts the caret behind the last character with nothing selected. With a selection the typed
    // letter would replace text and could fit within the limit of 4.
    SendMessage(e, EM_SETSEL, 4, 4);
    TypeInto(NativeOf(e), "x");
    GetWindowText(e, buf, sizeof buf);
    EXPECT_STREQ(buf, "abcd");
    // The refused letter reports EN_MAXTEXT alone; no update or change is told, as the text stayed
    // the same.
    EXPECT_EQ(o.codes(5), Codes{EN_MAXTEXT});
    DWORD from = 0, to = 0;
    SendMessage(e, EM_SETSEL, 1, 3);
    // Start and end come back through the two pointers, as positions 1 and 3 with the end not
    // included.
    SendMessage(e, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
    EXPECT_EQ(from, 1u);
    EXPECT_EQ(to, 3u);
}

// A subclassed edit sees characters before the edit does, and keeps the digits out.
class LettersOnly : public CEdit
{
public:
    int seen = 0;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // Counted before the filter, so refused digits count too: "a1b2c" gives 5 although three
        // letters get through.
        ++seen;
        // Returning without calling the base class drops the character, because the edit's own
        // handling is what inserts it.
        if (nChar >= '0' && nChar <= '9') return;
        CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // The virtual key codes of the digit keys equal the characters '0' to '9', so the same
        // range test works for key presses.
        if (nChar >= '0' && nChar <= '9') return;
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};
// Message handlers are found through this table; a handler without its entry here would not be
// called by the message.
BEGIN_MESSAGE_MAP(LettersOnly, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(Edits, SubclassedEditHandlesKeysBeforeItsDefault)
{
    RecordingOwner o;
    HWND e = o.create(WC_EDIT, ES_AUTOHSCROLL, 9, 10, 10, 120, 20);
    LettersOnly sub;
    // Finds the edit by the id 9 it was created with and puts sub in front of its window
    // procedure.
    ASSERT_TRUE(sub.SubclassDlgItem(9, CWnd::FromHandle(o.hwnd())));
    SetFocus(e);
    TypeInto(NativeOf(e), "a1b2c");
    CString text;
    sub.GetWindowText(text);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(sub.seen, 5);
    // From here the edit handles its keys alone, so the digit typed next gets in and the text
    // grows from "abc" to "abc3".
    sub.UnsubclassWindow();
    TypeInto(NativeOf(e), "3");
    GetWindowText(e, text.GetBufferSetLength(16), 16);
    // Sets the string's length back to the text's end; without it the string would keep the 16
    // characters asked for and differ from "abc3".
    text.ReleaseBuffer();
    EXPECT_EQ(text, "abc3");
}

TEST(ComboBoxes, UserChoiceNotifiesProgramChoiceDoesNot)
{
    RecordingOwner o;
    HWND c = o.create(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, 4, 10, 10, 150, 120);
    // Added out of order on purpose. Sorting gives Etikett 0, Hülle 1 and Karte 2, and the indexes
    // used below refer to that order.
    for (const char* s : {"Karte", "Etikett", "Hülle"}) SendMessage(c, CB_ADDSTRING, 0, (LPARAM)s);
    char buf[32];
    SendMessage(c, CB_GETLBTEXT, 0, (LPARAM)buf);
    EXPECT_STREQ(buf, "Etikett"); // sorted
    // Adding items selects none of them.
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), CB_ERR);
    // Starting at -1 searches from the top. The match ignores case, for the ü as well as for plain
    // letters.
    EXPECT_EQ(SendMessage(c, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "hülle"), 1);
    // The search begins after item 1, so it tries Karte first and then goes on from the top, where
    // Etikett starts with an e.
    EXPECT_EQ(SendMessage(c, CB_FINDSTRING, 1, (LPARAM) "e"), 0); // wraps round
    SendMessage(c, CB_SETITEMDATA, 2, 77);
    SendMessage(c, CB_SETCURSEL, 2, 0);
    // Adding, searching, setting data and selecting were all done by the program, and none of it
    // may reach the owner.
    EXPECT_TRUE(o.got.empty());
    // The user picks the first item with the keyboard.
    auto* q = static_cast<QComboBox*>(NativeOf(c));
    SetFocus(c);
    o.got.clear();
    // QComboBox emits this signal when a user chooses an item, not when code sets the index, so
    // emitting it stands in for the choice.
    emit q->activated(0);
    EXPECT_EQ(o.codes(4), (Codes{CBN_SELCHANGE, CBN_SELENDOK}));
    EXPECT_EQ(SendMessage(c, CB_GETITEMDATA, 2, 0), 77);
    // The window is the selection field; the height given is the open list's.
    RECT wr, drop;
    // The control was created 120 high, but its own rectangle has to be that of the closed field;
    // the 120 shows up in the dropped rectangle.
    GetWindowRect(c, &wr);
    SendMessage(c, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&drop);
    EXPECT_LT(wr.bottom - wr.top, 40);
    EXPECT_EQ(drop.bottom - drop.top, 120);
    // A scroll bar style is the open list's: the field keeps its whole width.
    HWND scrolled = o.create(WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL, 5, 10, 60, 150, 120);
    RECT client;
    GetClientRect(scrolled, &client);
    // If the control took WS_VSCROLL for itself, the bar would cut into the client width and leave
    // less than 150.
    EXPECT_EQ(client.right, 150);
    EXPECT_EQ(NativeOf(scrolled)->width(), 150);
}

// A list closed by a pick tells its owner with the pick already the selection (the in-place
// lists of report cells read it then); a list the program closes tells it at once.
TEST(ComboBoxes, APickIsTheSelectionWhenTheOwnerHearsTheListClose)
{
    struct Owner : RecordingOwner
    {
        std::vector<std::pair<UINT, LRESULT>> heard; // code and the selection then
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            const UINT code = HIWORD(wParam);
            // Asks the control for its selection inside the notification. Reading it after the
            // event would miss a selection that is set too late. Other combo codes, such as those
            // for focus or opening, are left out.
            if (message == WM_COMMAND && (code == CBN_SELCHANGE || code == CBN_SELENDOK || code == CBN_CLOSEUP))
                heard.emplace_back(code, ::SendMessage((HWND)lParam, CB_GETCURSEL, 0, 0));
            // Passes the message on, so that the normal recording still takes place.
            return RecordingOwner::WindowProc(message, wParam, lParam);
        }
    } o;
    HWND c = o.create(WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL, 4, 10, 10, 150, 120);
    for (const char* s : {"01", "02", "03"}) SendMessage(c, CB_ADDSTRING, 0, (LPARAM)s);
    // Starts on item 0, so that picking the third item is a real change and CBN_SELCHANGE is due.
    SendMessage(c, CB_SETCURSEL, 0, 0);
    auto* q = static_cast<QComboBox*>(NativeOf(c));
    Click(q);
    // Waits for the list to be on screen, as the position of its third row is read from the view
    // next.
    ASSERT_TRUE(PumpUntil([&] { return q->view()->isVisible(); }));
    const QPoint third = q->view()->visualRect(q->model()->index(2, 0)).center();
    // Qt takes no release in the list just after it opened: the user clicks again.
    ASSERT_TRUE(PumpUntil([&] {
        // The condition runs again and again while waiting, so it clicks anew each time, but not
        // once the list has closed.
        if (q->view()->isVisible()) Click(q->view()->viewport(), third);
        return !o.heard.empty() && o.heard.back().first == CBN_CLOSEUP;
    }));
    using Heard = std::vector<std::pair<UINT, LRESULT>>;
    EXPECT_EQ(o.heard, (Heard{{CBN_SELCHANGE, 2}, {CBN_SELENDOK, 2}, {CBN_CLOSEUP, 2}}));

    o.heard.clear();
    // Opened and closed by the program with no pick between, so there is no CBN_SELCHANGE and the
    // selection is still 2.
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessage(c, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(o.heard, (Heard{{CBN_SELENDOK, 2}, {CBN_CLOSEUP, 2}}));
    PumpFor(20);
    // Waiting a little first would bring out a second closing notification sent late through the
    // event loop.
    EXPECT_EQ(o.heard.size(), 2u);
}

TEST(ListBoxes, OwnerDrawnItemsAreMeasuredAndDrawnWithTheirData)
{
    RecordingOwner o;
    std::vector<ULONG_PTR> drawn;
    // Both handlers are set before the list is created, so they are in place for a measure request
    // made during creation.
    o.onMeasureItem = [](MEASUREITEMSTRUCT& m) { m.itemHeight = 20; };
    o.onDrawItem = [&](const DRAWITEMSTRUCT& d) {
        EXPECT_EQ(d.CtlType, (UINT)ODT_LISTBOX);
        EXPECT_EQ(d.rcItem.bottom - d.rcItem.top, 20);
        drawn.push_back(d.itemData);
    };
    HWND l = o.create(WC_LISTBOX, LBS_OWNERDRAWFIXED | LBS_NOTIFY, 6, 10, 10, 150, 100);
    // Without LBS_HASSTRINGS an owner-drawn list keeps the value passed here as the item's data,
    // not as a pointer to text.
    SendMessage(l, LB_ADDSTRING, 0, 111);
    SendMessage(l, LB_ADDSTRING, 0, 222);
    EXPECT_EQ(SendMessage(l, LB_GETITEMDATA, 1, 0), 222);
    QApplication::processEvents(); // the view lays its items out
    // Renders the widget into a picture, which makes each visible item ask the owner to draw it.
    NativeOf(l)->grab();
    // Items may be painted more than once and in any order; sorting and removing repeats leaves
    // the plain set of data values.
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn, (std::vector<ULONG_PTR>{111, 222}));
    auto* q = static_cast<QListWidget*>(NativeOf(l));
    Click(q->viewport(), q->visualItemRect(q->item(1)).center());
    Codes codes = o.codes(6);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), (UINT)LBN_SELCHANGE), 1); // after LBN_SETFOCUS, if focus moved
    // The selection change has to be the last thing told, whatever focus notification came before
    // it.
    EXPECT_EQ(codes.back(), (UINT)LBN_SELCHANGE);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 1);
}

// Each test gets a fresh report list of three rows and two columns, attached to a CListCtrl. The
// member o stands before list, so the owner outlives the wrapper when the fixture is destroyed.
class ListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.Attach(o.create(WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS | LVS_SHOWSELALWAYS, 8, 10, 10,
                             300, 200));
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
        list.InsertColumn(1, "Größe", LVCFMT_RIGHT, 80);
        for (int i = 0; i < 3; ++i) {
            CString n;
            n.Format("Vorlage %d", i + 1);
            int at = list.InsertItem(i, n);
            list.SetItemText(at, 1, "10");
            // Rows 0, 1 and 2 carry 100, 101 and 102, so a notification's lParam tells which row
            // it is about.
            list.SetItemData(at, 100 + i);
        }
        // Forgets what filling the list caused, so that tests begin with an empty record.
        o.got.clear();
    }
    // Parts the wrapper from the window before the wrapper is destroyed, so its destructor has no
    // window left to deal with.
    void TearDown() override { list.Detach(); }
    QAbstractItemView* view() { return static_cast<QAbstractItemView*>(NativeOf(list)); }
    std::vector<NMLISTVIEW> changes;
    RecordingOwner o;
    CListCtrl list;
};

TEST_F(ListViewTest, ItemsColumnsAndTheUsersSelection)
{
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 0), "Vorlage 2");
    EXPECT_EQ(list.GetItemText(1, 1), "10");
    EXPECT_EQ(list.GetItemData(2), 102u);
    // A plain list shows its scroll bars when the rows need them; an owner that takes the
    // style bits away hides them.
    EXPECT_EQ(view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // The first argument names the bits to take away and the second those to add; the vertical bar
    // must go without touching the horizontal one.
    list.ModifyStyle(WS_VSCROLL, 0);
    EXPECT_EQ(view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    list.ModifyStyle(0, WS_VSCROLL);
    EXPECT_EQ(view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    o.onNotify = [&](NMHDR* h) -> LRESULT {
        // Copies the structure, because the pointer is good only while the notification is being
        // handled.
        if (h->code == LVN_ITEMCHANGED) changes.push_back(*(NMLISTVIEW*)h);
        return 0;
    };
    QRect r = view()->visualRect(view()->model()->index(1, 0));
    Click(view()->viewport(), r.center());
    // Nothing was selected or focused before, so there is no row to lose its state, and both new
    // bits arrive in a single notification.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].iItem, 1);
    EXPECT_EQ(changes[0].uNewState, (UINT)(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(changes[0].uOldState, 0u);
    // Row 1 was given 100 + 1 as its data in SetUp.
    EXPECT_EQ(changes[0].lParam, 101);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    // Another item: the first loses its state, the second gains it.
    changes.clear();
    // Unlike a combo box's selection, a state set by the program is told to the owner.
    // LVS_SINGLESEL makes the old row give up its state, and that comes first.
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].iItem, 1);
    EXPECT_EQ(changes[0].uNewState, 0u);
    EXPECT_EQ(changes[1].iItem, 2);
    EXPECT_EQ(changes[1].uNewState, (UINT)(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    RECT item;
    ASSERT_TRUE(list.GetItemRect(2, &item, LVIR_BOUNDS));
    // Tests a point just inside the rectangle the list itself reported, so the two calls have to
    // agree on where row 2 is.
    EXPECT_EQ(list.HitTest(CPoint(item.left + 5, item.top + 2)), 2);
    EXPECT_TRUE(list.DeleteItem(0));
    // The rows move up after the deletion: what was row 1 is now row 0.
    EXPECT_EQ(list.GetItemText(0, 0), "Vorlage 2");
}

TEST_F(ListViewTest, EndOfLabelEditingAsksTheOwner)
{
    // One row per outcome: typed and accepted, typed and refused, cancelled. The third answers
    // TRUE as well, to show that a cancelled edit changes nothing even when the owner agrees.
    struct Case
    {
        int key;
        LRESULT answer;
        bool textGiven;
        const char* after;
    } cases[] = {
        {Qt::Key_Return, TRUE, true, "Neu"},
        {Qt::Key_Return, FALSE, true, "Vorlage 1"},
        {Qt::Key_Escape, TRUE, false, "Vorlage 1"},
    };
    for (const Case& c : cases) {
        std::string offered;
        bool gotText = false;
        int ends = 0;
        o.onNotify = [&](NMHDR* h) -> LRESULT {
            if (h->code != LVN_ENDLABELEDIT) return 0;
            auto* di = (NMLVDISPINFO*)h;
            ++ends;
            // A null text pointer is how the list says that the edit was cancelled, so it is
            // checked before the text is read.
            gotText = di->item.pszText != nullptr;
            if (gotText) offered = di->item.pszText;
            EXPECT_EQ(di->item.iItem, 0);
            return c.answer;
        };
        // Puts the name back, as the first case leaves "Neu" behind.
        list.SetItemText(0, 0, "Vorlage 1");
        list.EditLabel(0);
        // The editor is a line edit inside the view, there while the label is being edited, so it
        // is looked up anew in each round.
        auto* ed = view()->findChild<QLineEdit*>();
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        ed->insert("Neu");
        PressKey(ed, c.key);
        // Lets queued events run before the count is read, so a second end notification that came
        // late would be noticed.
        PumpFor(10);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(gotText, c.textGiven);
        if (c.textGiven) {
            EXPECT_EQ(offered, "Neu");
        }
        EXPECT_EQ(list.GetItemText(0, 0), c.after);
    }
}

TEST(TreeViews, UserSelectionCanBeRefusedByTheOwner)
{
    RecordingOwner o;
    HWND t = o.create(WC_TREEVIEW, TVS_HASBUTTONS | TVS_LINESATROOT, 3, 10, 10, 200, 200);
    TVINSERTSTRUCT ins{};
    ins.hParent = TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM;
    ins.item.pszText = (LPSTR) "Alben";
    ins.item.lParam = 1;
    auto root = (HTREEITEM)SendMessage(t, TVM_INSERTITEM, 0, (LPARAM)&ins);
    // The same structure is used again for the child; just the parent, text and data change.
    ins.hParent = root;
    ins.item.pszText = (LPSTR) "Urlaub";
    ins.item.lParam = 2;
    auto child = (HTREEITEM)SendMessage(t, TVM_INSERTITEM, 0, (LPARAM)&ins);
    // The child has to be unfolded, or it would have no place on screen for the clicks below.
    SendMessage(t, TVM_EXPAND, TVE_EXPAND, (LPARAM)root);
    // Inserting and expanding by message tells the owner nothing.
    EXPECT_TRUE(o.got.empty());
    EXPECT_EQ((HTREEITEM)SendMessage(t, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)root), child);
    EXPECT_EQ((HTREEITEM)SendMessage(t, TVM_GETNEXTITEM, TVGN_PARENT, (LPARAM)child), root);

    bool refuse = true;
    std::vector<NMTREEVIEW> seen;
    o.onNotify = [&](NMHDR* h) -> LRESULT {
        if (h->code == TVN_SELCHANGING || h->code == TVN_SELCHANGED) seen.push_back(*(NMTREEVIEW*)h);
        // A nonzero answer to TVN_SELCHANGING forbids the change; for other codes the result is 0.
        return h->code == TVN_SELCHANGING && refuse;
    };
    auto* q = static_cast<QTreeWidget*>(NativeOf(t));
    // The item handle is the address of the Qt item, so it can be cast and asked for its place.
    auto clickOn = [&](HTREEITEM h) { Click(q->viewport(), q->visualItemRect((QTreeWidgetItem*)h).center()); };
    clickOn(child);
    // The refused click stops after the question: no TVN_SELCHANGED follows, and the caret stays
    // empty as before.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].hdr.code, TVN_SELCHANGING);
    EXPECT_EQ(seen[0].itemNew.lParam, 2);
    EXPECT_EQ(seen[0].action, (UINT)TVC_BYMOUSE);
    EXPECT_EQ((HTREEITEM)SendMessage(t, TVM_GETNEXTITEM, TVGN_CARET, 0), nullptr);
    refuse = false;
    seen.clear();
    clickOn(child);
    // The same click now gives the question and then the change.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].hdr.code, TVN_SELCHANGED);
    EXPECT_EQ(seen[1].itemNew.hItem, child);
    EXPECT_EQ((HTREEITEM)SendMessage(t, TVM_GETNEXTITEM, TVGN_CARET, 0), child);
    // Deleting a parent tells of every item that goes.
    o.got.clear();
    SendMessage(t, TVM_DELETEITEM, 0, (LPARAM)root);
    // One code for the root and one for its child, though a single item was named in the message.
    EXPECT_EQ(o.codes(3), (Codes{TVN_DELETEITEM, TVN_DELETEITEM}));
    EXPECT_EQ(SendMessage(t, TVM_GETCOUNT, 0, 0), 0);
}

TEST(TabControls, UserChangesThePageUnlessTheOwnerKeepsIt)
{
    RecordingOwner o;
    HWND tab = o.create(WC_TABCONTROL, 0, 2, 10, 10, 300, 200);
    for (const char* s : {"Allgemein", "Farbe", "Schrift"}) {
        // The data is the length of the label, which the last check uses: "Schrift" gives 7. The
        // -1 means no image.
        TCITEM it{TCIF_TEXT | TCIF_PARAM, 0, 0, (LPSTR)s, 0, -1, (LPARAM)strlen(s)};
        // Using the present count as the index appends the page at the end.
        SendMessage(tab, TCM_INSERTITEM, (WPARAM)SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), (LPARAM)&it);
    }
    // The message returns the page selected before, which is 0: the first page added became the
    // current one without being asked for.
    EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 1, 0), 0);
    EXPECT_TRUE(o.got.empty());
    RECT third;
    ASSERT_TRUE(SendMessage(tab, TCM_GETITEMRECT, 2, (LPARAM)&third));
    // The middle of the third tab as the control reports it, used for both clicks.
    const QPoint onThird((third.left + third.right) / 2, (third.top + third.bottom) / 2);
    bool keep = true;
    o.onNotify = [&](NMHDR* h) -> LRESULT { return h->code == TCN_SELCHANGING && keep; };
    Click(NativeOf(tab), onThird);
    // Asked and refused, so TCN_SELCHANGE does not come and page 1 stays current.
    EXPECT_EQ(o.codes(2), Codes{TCN_SELCHANGING});
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 1);
    keep = false;
    o.got.clear();
    Click(NativeOf(tab), onThird);
    // With the same click allowed, the question comes first and the change after it.
    EXPECT_EQ(o.codes(2), (Codes{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 2);
    char text[32];
    TCITEM it{TCIF_TEXT | TCIF_PARAM, 0, 0, text, sizeof text, 0, 0};
    SendMessage(tab, TCM_GETITEM, 2, (LPARAM)&it);
    EXPECT_STREQ(text, "Schrift");
    EXPECT_EQ(it.lParam, 7);
}

TEST(UpDown, SpinningStepsTheBuddyWithinTheRange)
{
    RecordingOwner o;
    // Has to be made before the spin control, which under UDS_AUTOBUDDY takes the window just
    // ahead of it as its buddy.
    HWND buddy = o.create(WC_EDIT, 0, 1, 10, 10, 60, 20, "7");
    HWND spin =
        o.create(UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_NOTHOUSANDS, 2, 0, 0, 16, 20);
    EXPECT_EQ((HWND)SendMessage(spin, UDM_GETBUDDY, 0, 0), buddy);
    RECT b, s;
    GetWindowRect(buddy, &b);
    GetWindowRect(spin, &s);
    EXPECT_EQ(s.left, b.right); // beside the buddy, which gave up the room
    EXPECT_EQ(s.bottom - s.top, 20);
    // Taking the buddy and a range leaves its text alone: the owner hears of no change.
    SendMessage(spin, UDM_SETRANGE32, 0, 3);
    char text[16];
    GetWindowText(buddy, text, sizeof text);
    EXPECT_STREQ(text, "7");
    EXPECT_TRUE(o.codes(1).empty());
    // A new position is shown at once, and the buddy's change told before the call returns.
    SendMessage(spin, UDM_SETPOS32, 0, 2);
    GetWindowText(buddy, text, sizeof text);
    EXPECT_STREQ(text, "2");
    EXPECT_EQ(o.codes(1), (Codes{EN_UPDATE, EN_CHANGE}));
    std::vector<NMUPDOWN> deltas;
    o.onNotify = [&](NMHDR* h) -> LRESULT {
        if (h->code == UDN_DELTAPOS) deltas.push_back(*(NMUPDOWN*)h);
        return 0;
    };
    o.got.clear();
    // The control is 20 high, so y = 2 falls on the upper arrow and y = 18 on the lower one.
    auto upper = MAKELPARAM(8, 2), lower = MAKELPARAM(8, 18);
    // Starting at 2, the clicks lead to 3, stay at 3 as the range ends there, and go back to 2.
    for (LPARAM at : {upper, upper, lower}) {
        SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessage(spin, WM_LBUTTONUP, 0, at);
    }
    // The owner is asked before each step, even for the one that the range then holds back.
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_EQ(deltas[0].iPos, 2);
    EXPECT_EQ(deltas[0].iDelta, 1);
    EXPECT_EQ(deltas[1].iPos, 3); // at the top: it stays
    EXPECT_EQ(deltas[2].iDelta, -1);
    GetWindowText(buddy, text, sizeof text);
    EXPECT_STREQ(text, "2");
    Codes scroll;
    for (auto& n : o.got)
        if (n.message == WM_VSCROLL) scroll.push_back(n.code);
    // Each click sends its pair, the click at the top of the range included, where the position
    // does not move.
    EXPECT_EQ(scroll,
              (Codes{SB_THUMBPOSITION, SB_ENDSCROLL, SB_THUMBPOSITION, SB_ENDSCROLL, SB_THUMBPOSITION, SB_ENDSCROLL}));
    // The owner may change the step or refuse it.
    o.onNotify = [&](NMHDR* h) -> LRESULT {
        // The control reads the step back from the structure after the owner returns: 2 with a
        // step of -2 gives 0.
        if (h->code == UDN_DELTAPOS) ((NMUPDOWN*)h)->iDelta = -2;
        return 0;
    };
    SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, upper);
    SendMessage(spin, WM_LBUTTONUP, 0, upper);
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 0);
    // Text typed into the buddy counts.
    SetWindowText(buddy, "1");
    // Takes away the handler that forces -2, so the arrow steps by 1 again.
    o.onNotify = nullptr;
    SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, upper);
    SendMessage(spin, WM_LBUTTONUP, 0, upper);
    // The step starts from the typed 1 and gives 2; counting from the old position 0 would have
    // given 1.
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 2);
}

TEST(Sliders, KeysMoveTheThumbAndTellTheOwner)
{
    RecordingOwner o;
    HWND s = o.create(TRACKBAR_CLASS, TBS_HORZ, 5, 10, 10, 200, 30);
    // The low word is the smallest position and the high word the largest, so the range is 0 to
    // 10.
    SendMessage(s, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    SendMessage(s, TBM_SETPOS, TRUE, 4);
    EXPECT_TRUE(o.got.empty());
    SetFocus(s);
    PressKey(NativeOf(s), Qt::Key_Right);
    Codes seen;
    // Picks out the scroll messages, since setting the focus may have left other entries in the
    // record.
    for (auto& n : o.got)
        if (n.message == WM_HSCROLL) seen.push_back(n.code);
    EXPECT_EQ(seen, (Codes{TB_LINEDOWN, TB_ENDTRACK}));
    // One key press moves the thumb by one, from 4 to 5.
    EXPECT_EQ(SendMessage(s, TBM_GETPOS, 0, 0), 5);
}

TEST(ProgressBars, StepsWrapAtTheEnd)
{
    RecordingOwner o;
    HWND p = o.create(PROGRESS_CLASS, PBS_SMOOTH, 1, 10, 10, 200, 20);
    SendMessage(p, PBM_SETRANGE32, 0, 100);
    SendMessage(p, PBM_SETSTEP, 30, 0);
    // From 0 the three steps reach 30, 60 and 90.
    for (int i = 0; i < 3; ++i) SendMessage(p, PBM_STEPIT, 0, 0);
    EXPECT_EQ(SendMessage(p, PBM_GETPOS, 0, 0), 90);
    SendMessage(p, PBM_STEPIT, 0, 0);
    // 90 + 30 is 120, which passes the end by 20, and the bar goes on from there.
    EXPECT_EQ(SendMessage(p, PBM_GETPOS, 0, 0), 20);
    // Returns the position held before, 20. Unlike a step, a position set too high stops at the
    // end, so 500 becomes 100.
    EXPECT_EQ(SendMessage(p, PBM_SETPOS, 500, 0), 20);
    EXPECT_EQ(SendMessage(p, PBM_GETPOS, 0, 0), 100);
}

TEST(ToolTips, CallbackToolsAskTheirWindowForTheText)
{
    RecordingOwner o;
    HWND tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, o.hwnd(),
                              nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = o.hwnd();
    // No flags are set, so uId is a plain number and the tool is the rectangle below. Mouse
    // messages are not picked up by themselves and have to be relayed.
    ti.uId = 1;
    ti.rect = RECT{0, 0, 50, 50};
    ti.lpszText = LPSTR_TEXTCALLBACK;
    SendMessage(tip, TTM_ADDTOOL, 0, (LPARAM)&ti);
    EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    // Shortens the wait before the tip appears to 10 milliseconds.
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 10);
    int asked = 0;
    o.onNotify = [&](NMHDR* h) -> LRESULT {
        if (h->code == TTN_NEEDTEXT) {
            ++asked;
            EXPECT_EQ(h->idFrom, 1u);
            strcpy(((NMTTDISPINFO*)h)->szText, "Position 42");
        }
        return 0;
    };
    // A mouse move at 10, 10, inside the tool's 50 by 50 rectangle, as a message loop would hand
    // it to the tip.
    MSG m{o.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, POINT{0, 0}, 0};
    SendMessage(tip, TTM_RELAYEVENT, 0, (LPARAM)&m);
    EXPECT_TRUE(PumpUntil([&] { return asked > 0; }));
    // The text is asked for before the tip is shown, and both notifications carry the tool's id.
    EXPECT_EQ(o.codes(1), (Codes{TTN_NEEDTEXT, TTN_SHOW}));
    // Outside every tool the tip goes.
    m.lParam = MAKELPARAM(80, 80);
    SendMessage(tip, TTM_RELAYEVENT, 0, (LPARAM)&m);
    // Checked without pumping events, so the tip has to go while the relayed message is being
    // handled.
    EXPECT_EQ(o.codes(1).back(), TTN_POP);
    DestroyWindow(tip);
}

// A window with many subclassed tools is watched once: a watcher per tool would put each of its
// events through all of them. The mouse on the window still reaches the tooltip.
TEST(ToolTips, SubclassedToolsOfOneWindowShareOneWatcher)
{
    RecordingOwner o;
    HWND tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, o.hwnd(),
                              nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    QWidget* top = InputWidgetOf(o.hwnd())->window();
    // Counts the objects below the window before a tool is added, as the base for the comparison
    // after all 200.
    const auto before = top->findChildren<QObject*>().size();
    for (UINT id = 1; id <= 200; ++id) {
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = TTF_SUBCLASS;
        ti.hwnd = o.hwnd();
        ti.uId = id;
        // Each tool is a strip one pixel wide at x = id, so the mouse at 10, 10 below is on tool
        // 10.
        ti.rect = RECT{LONG(id), 0, LONG(id) + 1, 50};
        ti.lpszText = LPSTR_TEXTCALLBACK;
        SendMessage(tip, TTM_ADDTOOL, 0, (LPARAM)&ti);
    }
    EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 200);
    // Leaves room for two new objects in all, where a watcher per tool would add 200.
    EXPECT_LE(top->findChildren<QObject*>().size(), before + 2);
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 10);
    int asked = 0;
    o.onNotify = [&](NMHDR* h) -> LRESULT {
        if (h->code == TTN_NEEDTEXT) ++asked;
        return 0;
    };
    // Goes to the window itself with nothing relayed, so the tip hears of it through its watcher
    // alone.
    SendMouse(o.hwnd(), QEvent::MouseMove, QPoint(10, 10), false);
    EXPECT_TRUE(PumpUntil([&] { return asked > 0; }));
    DestroyWindow(tip);
}

} // namespace

TEST(Buttons, GroupBoxDrawsItsFrameOverTheControlsInsideAndLetsTheirClicksThrough)
{
    RecordingOwner o;
    HWND edit = o.create(WC_EDIT, WS_BORDER, 2, 30, 40, 100, 22);
    HWND group = o.create(WC_BUTTON, BS_GROUPBOX, 1, 10, 10, 200, 150, "Privat"); // above the edit
    PumpFor(50);
    QWidget* top = NativeOf(group)->window();
    const QImage shot = top->grab().toImage();
    // Turns a point in a control's own coordinates into one in the picture of the whole window.
    auto at = [&](HWND h, QPoint p) { return shot.pixel(InputWidgetOf(h)->mapTo(top, p)); };
    // The edit's light face and dark frame show inside the group's frame (which may tint them).
    const QImage editAlone = NativeOf(edit)->grab().toImage();
    // Compares brightness with a margin of 8 grey levels, which allows for a slight tint.
    auto near = [](QRgb a, QRgb b) { return std::abs(qGray(a) - qGray(b)) <= 8; };
    EXPECT_TRUE(near(at(edit, QPoint(50, 11)), editAlone.pixel(50, 11)));
    EXPECT_LT(qGray(at(edit, QPoint(-1, 11))), 100);                 // the frame, just outside the edit's face
    // The first point is on the group's left edge and the second in its empty middle; equal
    // colours would mean no frame was painted.
    EXPECT_NE(at(group, QPoint(0, 80)), at(group, QPoint(100, 80))); // the group's own frame is drawn
    // Aims at the top window, not at the edit, so that the group box lying over the edit has its
    // chance to catch the click.
    ClickThroughWindow(top, InputWidgetOf(edit)->mapTo(top, QPoint(50, 11)));
    EXPECT_TRUE(NativeOf(edit)->hasFocus() || QApplication::focusWidget() == NativeOf(edit));
}

TEST(Buttons, AnOwnedWindowTakesClicksWhileItsOwnerIsDisabled)
{
    RecordingOwner owner;
    // Makes a popup owned by the disabled window's handle, with one button in it. The owner is not
    // its parent, so disabling the owner must not reach the button.
    auto popupWithButton = [&](int id) {
        HWND popup = CreateWindowEx(0, RecorderClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 60, owner.hwnd(), nullptr,
                                    nullptr, nullptr);
        HWND b = CreateWindowEx(0, WC_BUTTON, "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 5, 5, 60, 24, popup,
                                (HMENU)(INT_PTR)id, nullptr, nullptr);
        return std::pair{popup, b};
    };
    auto [before, early] = popupWithButton(1);
    EnableWindow(owner.hwnd(), FALSE); // as a modal loop does
    // The second popup is made while its owner is already disabled, a case where the state could
    // be taken over at creation.
    auto [after, late] = popupWithButton(2);
    for (HWND b : {early, late}) {
        SCOPED_TRACE(b == early ? "made before" : "made after");
        EXPECT_TRUE(NativeOf(b)->isEnabled());
        // Empties the shared record, so a WM_COMMAND found below comes from this button's click.
        RecordedMessages().clear();
        Click(NativeOf(b));
        const std::vector<UINT> got = RecordedIds();
        EXPECT_NE(std::find(got.begin(), got.end(), (UINT)WM_COMMAND), got.end());
    }
    // The clicks must get through without the owner having been enabled on the way.
    EXPECT_FALSE(IsWindowEnabled(owner.hwnd()));
    EnableWindow(owner.hwnd(), TRUE);
    DestroyWindow(before);
    DestroyWindow(after);
}

TEST_F(ListViewTest, HeaderCountsTheColumnsAndShowsUnlessHidden)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 2);
    EXPECT_TRUE(header->IsWindowVisible());
    list.InsertColumn(2, "Datum", LVCFMT_LEFT, 60);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
    list.DeleteColumn(0);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    // Adding and deleting columns changes the count but not the object, so a caller may keep the
    // pointer.
    EXPECT_EQ(list.GetHeaderCtrl(), header); // one header for the list's life

    CListCtrl bare;
    bare.Attach(o.create(WC_LISTVIEW, LVS_REPORT | LVS_NOCOLUMNHEADER, 9, 10, 220, 300, 100));
    // LVS_NOCOLUMNHEADER hides the header but does not do away with it: it exists and goes on
    // counting columns.
    ASSERT_NE(bare.GetHeaderCtrl(), nullptr);
    EXPECT_FALSE(bare.GetHeaderCtrl()->IsWindowVisible());
    bare.InsertColumn(0, "A", LVCFMT_LEFT, 50);
    bare.InsertColumn(1, "B", LVCFMT_LEFT, 50);
    EXPECT_EQ(bare.GetHeaderCtrl()->GetItemCount(), 2);
    bare.Detach();
    CListCtrl icons;
    icons.Attach(o.create(WC_LISTVIEW, LVS_ICON, 11, 10, 220, 300, 100));
    // An icon view has no columns, so null is the expected answer and callers have to be ready for
    // it.
    EXPECT_EQ(icons.GetHeaderCtrl(), nullptr);
    icons.Detach();
}

// Owners draw a row where GetItemRect puts it: rcItem and the DC are in the control's client
// coordinates, so a row below the first lands in its own place, not outside the picture.
TEST(ListViews, OwnerDrawnRowsAreDrawnAtTheirItemRect)
{
    RecordingOwner o;
    CListCtrl list;
    list.Attach(o.create(WC_LISTVIEW, LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED, 12, 10, 10, 200, 120));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 180);
    for (int i = 0; i < 3; ++i) list.InsertItem(i, "Zeile");
    std::vector<RECT> items;
    o.onDrawItem = [&](const DRAWITEMSTRUCT& d) {
        RECT r{};
        // Asks the list for the row's place in the middle of drawing, and compares it with the
        // rectangle handed to the owner.
        list.GetItemRect(int(d.itemID), &r, LVIR_BOUNDS);
        EXPECT_EQ(r.top, d.rcItem.top) << "row " << d.itemID;
        EXPECT_EQ(r.bottom, d.rcItem.bottom) << "row " << d.itemID;
        const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        HBRUSH brush = CreateSolidBrush(colours[d.itemID % 3]);
        // Fills the rectangle from GetItemRect, not rcItem, so the colour lands in the right row
        // only if the DC uses the same coordinates.
        FillRect(d.hDC, &r, brush);
        DeleteObject(brush);
        items.push_back(r);
    };
    QApplication::processEvents();
    const QImage shown = NativeOf(list)->grab().toImage();
    // Without a single drawn row the colour checks below would say nothing about the owner's
    // drawing.
    ASSERT_FALSE(items.empty());
    // The rows below the first (the first, the current one, carries the view's focus tint).
    for (int row = 1; row < 3; ++row) {
        RECT r{};
        list.GetItemRect(row, &r, LVIR_BOUNDS);
        // An empty rectangle would put the sample point on the edge of another row.
        ASSERT_GT(r.bottom, r.top);
        const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        const QColor c = shown.pixelColor(at);
        // The channels are in the order of the row colours, so row 1 must be strong in green and
        // row 2 in blue, with the other two channels weak.
        const int own[] = {c.red(), c.green(), c.blue()};
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_TRUE(channel == row ? own[channel] > 200 : own[channel] < 60)
                << "row " << row << " shows " << c.name().toStdString();
    }
    list.Detach();
}
