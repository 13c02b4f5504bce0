// What the program hears when the user clicks, right-clicks, types or turns the wheel over each
// kind of window: the messages and notifications that reach the control's owner (or the window
// itself), driven by Qt's events on the widget under the pointer or with the focus.
#include "UserTestSupport.h"
#include "data/controls.h"

#include "platform/grid/GridCtrl.h"
#include "platform/user/Dialog.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/ScrollView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// ---- what was heard -------------------------------------------------------------------------

constexpr UINT kPopup = WM_APP + 70;    // a popup menu opened over the window acted on
// Not a message any window receives: the popup reader enters it in the log, as the test loop does
// with kScrolled.
constexpr UINT kScrolled = WM_APP + 71; // the control's view moved
// The detail logged for WM_CONTEXTMENU: where the message says the menu should open.
constexpr LPARAM kAtPointer = 1, kFromKeys = 2, kElsewhere = 3;
// Matches every code or detail. It must differ from the codes a row asks for; notification codes
// lie close by, as NM_CLICK is 0xFFFFFFFE.
constexpr UINT kAny = 0xFFFFFFFF;

// One log entry. What code and detail mean depends on msg, as logMessage fills them in.
struct Heard
{
    HWND at;
    UINT msg;
    UINT code;
    LPARAM detail;
};

// Filled in order of arrival by the window procedures, the popup reader and the test itself. Each
// test clears it after its preparations, right before the input.
std::vector<Heard> g_heard;
// Must be set before the input is given: logMessage compares with it while the event is handled,
// and Role::Self resolves to it.
HWND g_target = nullptr; // the window the input is for
QPoint g_pointer;        // where the pointer is, on the screen

// Notifications and commands carry their code and id (or key); WM_CONTEXTMENU whether it names
// the window acted on (code 1) and where it opens; mouse and key messages of a window that logs
// its own carry the key or the buttons held.
void logMessage(HWND at, UINT m, WPARAM w, LPARAM l)
{
    switch (m) {
    case WM_NOTIFY: {
        // Every notification structure begins with an NMHDR, so the code can be read first and
        // then tells which larger structure l points to.
        auto* n = (NMHDR*)l;
        LPARAM detail = 0;
        if (n->code == LVN_KEYDOWN) detail = ((NMLVKEYDOWN*)l)->wVKey;
        if (n->code == TVN_KEYDOWN) detail = ((NMTVKEYDOWN*)l)->wVKey;
        g_heard.push_back({at, m, n->code, detail});
        break;
    }
    // The high word is the control's notification code, or 1 when an accelerator sent the command;
    // the low word is the id.
    case WM_COMMAND: g_heard.push_back({at, m, HIWORD(w), LOWORD(w)}); break;
    case WM_CONTEXTMENU: {
        // The message packs the point into two 16-bit words, so the expected value is built the
        // same way: x 300 and y 200 give 200 * 65536 + 300 = 13107500. The WORD casts also keep
        // negative coordinates comparable.
        const LPARAM where = l == kContextMenuFromKeys                                   ? kFromKeys
                             : l == MAKELPARAM((WORD)g_pointer.x(), (WORD)g_pointer.y()) ? kAtPointer
                                                                                         : kElsewhere;
        // The message names the window the menu is for in w, and still does when it has been
        // passed up to a parent; code 1 at the owner therefore means that the control was named.
        g_heard.push_back({at, m, (HWND)w == g_target ? 1u : 0u, where});
        break;
    }
    case WM_MOUSEWHEEL: g_heard.push_back({at, m, 0, 0}); break;
    default: break;
    }
}

// A window of the class given that logs what it hears before its own handling.
template <class Base> class Logged : public Base
{
public:
    using Base::Base;

protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        // Logged before the base class handles it, so messages that the handling sends on come
        // later in the log.
        logMessage(this->m_hWnd, m, w, l);
        return Base::WindowProc(m, w, l);
    }
};

class Owner : public Logged<RecordingOwner>
{
public:
    Owner() : Logged(620, 420) {}
};

// A window of the program's own drawing: it hears its mouse and keys and leaves the rest to
// DefWindowProc.
class Custom : public CWnd
{
protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        switch (m) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONUP: g_heard.push_back({m_hWnd, m, 0, 0}); break;
        case WM_MOUSEMOVE:
            // Moves without the left button are left out, so that a row can demand an exact number
            // of moves for a drag.
            if (w & MK_LBUTTON) g_heard.push_back({m_hWnd, m, 0, MK_LBUTTON});
            break;
        case WM_KEYDOWN: g_heard.push_back({m_hWnd, m, 0, (LPARAM)w}); break;
        default: logMessage(m_hWnd, m, w, l); break;
        }
        // Handling goes on in every case. The rows count on it: a context menu or wheel message
        // heard here is expected at the owner next.
        return CWnd::WindowProc(m, w, l);
    }
};

class Form : public Logged<CDialog>
{
public:
    Form() : Logged(IDD_TEST_FORM) {}
    // Empty, as is OnCancel, so that Enter, Escape and a click on OK leave the dialog open for the
    // rows that follow.
    void OnOK() override {}
    void OnCancel() override {}
};

using AccelFrame = Logged<CFrameWnd>;

// ---- the user's input -----------------------------------------------------------------------

// The innermost Qt widget at a client point of a window, and the point in it.
struct Spot
{
    QWidget* w;
    // Relative to w, not to the window the spot was looked up in.
    QPoint local;
};

Spot spotAt(HWND h, QPoint client)
{
    QWidget* w = InputWidgetOf(h);
    // childAt gives null where no child lies; the window's own input widget then takes the event.
    if (QWidget* inner = w->childAt(client)) {
        // The point is converted while w is still the outer widget; with the two assignments
        // swapped, it would be mapped from inner to itself.
        client = inner->mapFrom(w, client);
        w = inner;
    }
    return {w, client};
}

// Takes the point apart from the spot, so a drag can move on while its events keep going to the
// widget that was pressed.
void mouse(const Spot& s, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    // button is the one that changed, held are those down after the event: left and left for a
    // press, none and left for a move, left and none for a release.
    QMouseEvent e(type, QPointF(at), s.w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(s.w, &e);
}

void wheel(const Spot& s, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // An angle of -120 is one notch of a usual wheel, turned towards the user, which scrolls down.
    QWheelEvent e(QPointF(s.local), s.w->mapToGlobal(QPointF(s.local)), QPoint(), QPoint(0, -120), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.w, &e);
}

// Gives 0 for a widget that is no scroll area, so such a window never counts as scrolled.
int scrollOf(HWND h)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(NativeOf(h));
    return area ? area->verticalScrollBar()->value() : 0;
}

// Reads and closes the popup that opens next, if one does.
void armPopupReader()
{
    // The timer fires as soon as an event loop runs, including the one a modal menu runs for
    // itself. Closing the popup there lets the call that opened it return; without this the test
    // would hang in the menu. With no popup open it does nothing.
    QTimer::singleShot(0, [] {
        if (QWidget* p = QApplication::activePopupWidget()) {
            // Detail 1 is a menu, 2 any other popup.
            g_heard.push_back({g_target, kPopup, 0, qobject_cast<QMenu*>(p) ? 1 : 2});
            p->close();
        }
    });
}

// The order matters twice: nameOf uses the value as an index, and isKey takes everything from
// MenuKey to Tab as a key. A new key belongs between those two, with its name at the same place in
// the table.
enum class Input { Click, DoubleClick, RightClick, MenuKey, ShiftF10, F2, Delete, Enter, Escape, Tab, Wheel, Drag };

const char* nameOf(Input i)
{
    static const char* names[] = {"click",  "double click", "right click", "menu key", "Shift+F10", "F2",
                                  "Delete", "Enter",        "Escape",      "Tab",      "wheel",     "drag"};
    return names[int(i)];
}

bool isKey(Input i) { return i >= Input::MenuKey && i <= Input::Tab; }

// Gives one input to the window h at the client point (mouse and wheel) or to its Qt widget
// with the focus (keys).
void give(Input in, HWND h, QPoint client)
{
    const Spot s = spotAt(h, client);
    // Set before the event goes out, because WM_CONTEXTMENU may be logged, and compared with it,
    // while the event is still being handled.
    g_pointer = s.w->mapToGlobal(s.local);
    // Keys do not depend on the pointer, so they go to the window's input widget and not to the
    // child found at the point.
    QWidget* keys = InputWidgetOf(h);
    switch (in) {
    case Input::Click: Click(s.w, s.local); break;
    case Input::DoubleClick: DoubleClick(s.w, s.local); break;
    case Input::RightClick: Click(s.w, s.local, Qt::RightButton); break;
    case Input::MenuKey: PressKey(keys, Qt::Key_Menu); break;
    case Input::ShiftF10: PressKey(keys, Qt::Key_F10, Qt::ShiftModifier); break;
    case Input::F2: PressKey(keys, Qt::Key_F2); break;
    case Input::Delete: PressKey(keys, Qt::Key_Delete); break;
    case Input::Enter: PressKey(keys, Qt::Key_Return); break;
    case Input::Escape: PressKey(keys, Qt::Key_Escape); break;
    case Input::Tab: PressKey(keys, Qt::Key_Tab); break;
    case Input::Wheel: wheel(s); break;
    // The move of 30 pixels is well beyond Qt's usual drag distance of 10, so a control takes it
    // for a drag and not for an unsteady click.
    case Input::Drag: {
        mouse(s, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, s.local);
        mouse(s, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, s.local + QPoint(0, 30));
        mouse(s, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, s.local + QPoint(0, 30));
        break;
    }
    }
}

// ---- the stage ------------------------------------------------------------------------------

enum class Kind { List, Tree, Grid, Edit, Combo, Button, Custom, Dialog, Frame };

// In the order of Kind, whose value is the index.
const char* nameOf(Kind k)
{
    static const char* names[] = {
        "list", "tree", "grid", "edit", "combo box", "button", "custom", "dialog", "frame with accelerators"};
    return names[int(k)];
}

enum IdOf { kList = 101, kTree, kGrid, kEdit, kCombo, kButton, kCustom, kFrameList = 1 };
// kCmdDelete and kCmdOpen have the same numbers as kList and kTree. They do not mix, as these
// commands arrive at the frame and the controls' ids at the owner.
enum { kCmdRename = 100, kCmdDelete, kCmdOpen };

// Who hears: the control's owner, the window acted on, the dialog, the frame.
enum class Role { Owner, Self, Dialog, Frame };

// A message a row looks for. Left-out fields match anything, so {O, N, NM_CLICK} accepts a click
// notification with any detail.
struct Want
{
    Role at;
    UINT msg;
    UINT code = kAny;
    // Cast exactly as in the comparison: in a 64-bit LPARAM the value becomes 4294967295, not -1.
    LPARAM detail = (LPARAM)kAny;
};

// Messages that neither list names are ignored; a row does not describe everything that is heard.
struct Row
{
    Kind kind;
    Input input;
    std::vector<Want> want;  // heard, in this order, each exactly as often as listed
    std::vector<Want> never; // not heard
};

// One stage serves all rows, so the text, selection and scroll position one input leaves behind
// are what the next row finds. Moving rows about can change their results.
class Stage
{
public:
    Stage()
    {
        // Comes before form.Create, which asks for its dialog by resource id.
        UseControlTestResources();
        // Labels may be edited here and in the tree, so the F2 rows show that the key alone starts
        // no editing although the style would allow it.
        list = owner.create(WC_LISTVIEW, LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS, kList, 10, 10, 180, 120);
        LVCOLUMN col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = 150;
        col.pszText = const_cast<char*>("Titel");
        SendMessage(list, LVM_INSERTCOLUMN, 0, (LPARAM)&col);
        tree = owner.create(WC_TREEVIEW, TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS, kTree, 200, 10, 180, 120);
        // Far more entries than a control 120 high can show, so the wheel has something to scroll.
        for (int i = 0; i < 40; ++i) {
            std::string t = "Eintrag " + std::to_string(i);
            LVITEM it{};
            it.mask = LVIF_TEXT;
            it.iItem = i;
            // The text lives only for this round of the loop; SendMessage returns after the
            // message is handled, so the pointer is good for as long as it is in use.
            it.pszText = t.data();
            SendMessage(list, LVM_INSERTITEM, 0, (LPARAM)&it);
            TVINSERTSTRUCT ins{};
            ins.hParent = TVI_ROOT;
            ins.hInsertAfter = TVI_LAST;
            ins.item.mask = TVIF_TEXT;
            ins.item.pszText = t.data();
            SendMessage(tree, TVM_INSERTITEM, 0, (LPARAM)&ins);
        }
        grid.Create(CRect(390, 10, 600, 130), CWnd::FromHandle(owner.hwnd()), kGrid);
        grid.SetRowCount(40);
        grid.SetColumnCount(3);
        // Row 0 and column 0 become headings; the cell at row 2, column 1 that pointOf picks is an
        // ordinary one.
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        edit = owner.create(WC_EDIT, ES_AUTOHSCROLL, kEdit, 10, 150, 150, 22, "Hallo Welt");
        combo = owner.create(WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL, kCombo, 170, 150, 120, 120);
        for (const char* s : {"Karte", "Etikett", "Hülle"}) SendMessage(combo, CB_ADDSTRING, 0, (LPARAM)s);
        // Starts at the first of three entries, so a notch down has a next entry to choose and
        // brings CBN_SELCHANGE.
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        button = owner.create(WC_BUTTON, BS_PUSHBUTTON, kButton, 300, 150, 80, 24, "Neu");
        // Without CS_DBLCLKS in its class a window gets a second WM_LBUTTONDOWN in place of
        // WM_LBUTTONDBLCLK, which the double click row waits for.
        custom.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE, CRect(10, 190, 200, 290),
                        CWnd::FromHandle(owner.hwnd()), kCustom);

        form.Create(IDD_TEST_FORM, nullptr);
        form.ShowWindow(SW_SHOW);

        frame = new AccelFrame;
        frame->Create(nullptr, "Rahmen", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 320, 240));
        // No modifier flags are set, so the entries stand for the bare keys. The frame must turn
        // them into commands before the list sees them; its rows forbid LVN_KEYDOWN for that
        // reason.
        const ACCEL keys[] = {
            {FVIRTKEY, VK_F2, kCmdRename}, {FVIRTKEY, VK_DELETE, kCmdDelete}, {FVIRTKEY, VK_RETURN, kCmdOpen}};
        frame->m_hAccelTable = CreateAcceleratorTable(keys, 3);
        frameList = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 300, 200,
                                   frame->m_hWnd, (HMENU)kFrameList, nullptr, nullptr);
        SendMessage(frameList, LVM_INSERTCOLUMN, 0, (LPARAM)&col);
        LVITEM it{};
        it.mask = LVIF_TEXT;
        it.pszText = const_cast<char*>("Archiv");
        SendMessage(frameList, LVM_INSERTITEM, 0, (LPARAM)&it);
        // Lets the messages of creating and showing the windows run before any row measures or
        // clicks.
        PumpFor(10);
    }
    ~Stage()
    {
        form.DestroyWindow();
        frame->DestroyWindow(); // the frame deletes itself
    }

    HWND hwndOf(Role r) const
    {
        switch (r) {
        case Role::Owner: return owner.hwnd();
        // Follows g_target, so the answer changes from row to row and is right only after the test
        // has set it.
        case Role::Self: return g_target;
        case Role::Dialog: return form.m_hWnd;
        case Role::Frame: return frame->m_hWnd;
        }
        return nullptr;
    }

    // The window a row acts on, and where: an item's middle, a cell, the dialog's free corner.
    HWND targetOf(Kind k, Input in) const
    {
        switch (k) {
        case Kind::List: return list;
        case Kind::Tree: return tree;
        case Kind::Grid: return grid.m_hWnd;
        case Kind::Edit: return edit;
        case Kind::Combo: return combo;
        case Kind::Button: return button;
        case Kind::Custom: return custom.m_hWnd;
        case Kind::Dialog:
            // The click is meant for the OK button and keys for the name field; the right button
            // and the wheel act on the dialog's own surface.
            if (in == Input::Click) return ::GetDlgItem(form, IDOK);
            return isKey(in) ? ::GetDlgItem(form, IDC_NAME) : form.m_hWnd;
        case Kind::Frame: return frameList;
        }
        return nullptr;
    }

    QPoint pointOf(Kind k, HWND h) const
    {
        RECT rc{};
        switch (k) {
        case Kind::List:
        case Kind::Frame:
            // LVM_GETITEMRECT reads from left which rectangle is wanted and then overwrites the
            // whole structure, so this must be set before each call.
            rc.left = LVIR_LABEL;
            // The third item in the large list; the frame's list has just one, so there it is item
            // 0.
            SendMessage(h, LVM_GETITEMRECT, k == Kind::List ? 2 : 0, (LPARAM)&rc);
            break;
        case Kind::Tree: {
            auto item = (HTREEITEM)SendMessage(h, TVM_GETNEXTITEM, TVGN_ROOT, 0);
            // Two steps on from the first root item lead to the third, the same place as in the
            // list.
            for (int i = 0; i < 2; ++i) item = (HTREEITEM)SendMessage(h, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item);
            *(HTREEITEM*)&rc = item;
            // The message finds the item's handle at the start of the rectangle it is to fill,
            // hence the write above. TRUE asks for the text's rectangle rather than the whole row,
            // so the middle lies on the label.
            SendMessage(h, TVM_GETITEMRECT, TRUE, (LPARAM)&rc);
            break;
        }
        case Kind::Grid: {
            auto* t = qobject_cast<QTableWidget*>(NativeOf(h));
            // visualRect counts from the table's viewport; adding the viewport's position makes it
            // count from the table itself.
            const QRect r = t->visualRect(t->model()->index(2, 1)).translated(t->viewport()->pos());
            return r.center();
        }
        case Kind::Dialog:
            if (h == form.m_hWnd) {
                ::GetClientRect(h, &rc);
                // Four pixels in from the lower left corner, where no control takes the click in
                // the dialog's place.
                return QPoint(4, rc.bottom - 4);
            }
            ::GetClientRect(h, &rc);
            break;
        default: ::GetClientRect(h, &rc); break;
        }
        // The middle of the rectangle: a client area of 150 by 22 gives (75, 11).
        return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }

    // Declared before grid and custom, which are its children, so it is destroyed after both of
    // them.
    Owner owner;
    HWND list, tree, edit, combo, button, frameList;
    CGridCtrl grid;
    Custom custom;
    Form form;
    // A pointer to a heap object, because a frame that deletes itself cannot be a member.
    AccelFrame* frame;
};

std::string describe(const Want& w)
{
    std::ostringstream s;
    // The code is printed as a signed number, so NM_CLICK reads as -2 and not as 4294967294.
    s << "role " << int(w.at) << " msg 0x" << std::hex << w.msg << " code " << std::dec << (int)w.code << " detail "
      << (long)w.detail;
    return s.str();
}

std::string describe(const std::vector<Heard>& v)
{
    std::ostringstream s;
    for (const Heard& h : v)
        s << "\n  at " << h.at << " msg 0x" << std::hex << h.msg << " code " << std::dec << (int)h.code << " detail "
          << (long)h.detail;
    return s.str();
}

TEST(InputRouting, EachKindOfWindowHearsTheUsersInputAsTheProgramExpectsIt)
{
    Stage stage;
    const Role O = Role::Owner, S = Role::Self, D = Role::Dialog, F = Role::Frame;
    const UINT N = WM_NOTIFY, C = WM_COMMAND, M = WM_CONTEXTMENU, W = WM_MOUSEWHEEL;
    // Read a row as: this input on this kind of window must bring these messages in this order,
    // and must not bring those. An edit field's wheel goes to the owner, for instance, while a
    // list scrolls and keeps it.
    const Row rows[] = {
        {Kind::List, Input::Click, {{O, N, NM_CLICK}}, {}},
        {Kind::List, Input::DoubleClick, {{O, N, NM_DBLCLK}}, {}},
        {Kind::List, Input::RightClick, {{O, N, NM_RCLICK}, {O, M, 1, kAtPointer}}, {}},
        {Kind::List, Input::MenuKey, {{O, N, LVN_KEYDOWN, VK_APPS}, {O, M, 1, kFromKeys}}, {}},
        {Kind::List, Input::ShiftF10, {{O, M, 1, kFromKeys}}, {}},
        {Kind::List, Input::F2, {{O, N, LVN_KEYDOWN, VK_F2}}, {{O, N, LVN_BEGINLABELEDIT}}},
        {Kind::List, Input::Delete, {{O, N, LVN_KEYDOWN, VK_DELETE}}, {}},
        {Kind::List, Input::Enter, {{O, N, LVN_KEYDOWN, VK_RETURN}}, {}},
        {Kind::List, Input::Escape, {{O, N, LVN_KEYDOWN, VK_ESCAPE}}, {}},
        {Kind::List, Input::Tab, {{O, N, LVN_KEYDOWN, VK_TAB}}, {}},
        {Kind::List, Input::Wheel, {{S, kScrolled}}, {{O, W}}},
        {Kind::List, Input::Drag, {{O, N, LVN_BEGINDRAG}}, {}},

        {Kind::Tree, Input::Click, {{O, N, TVN_SELCHANGED}, {O, N, NM_CLICK}}, {}},
        {Kind::Tree, Input::DoubleClick, {{O, N, NM_DBLCLK}}, {}},
        {Kind::Tree, Input::RightClick, {{O, N, NM_RCLICK}, {O, M, 1, kAtPointer}}, {{O, N, TVN_SELCHANGED}}},
        {Kind::Tree, Input::MenuKey, {{O, N, TVN_KEYDOWN, VK_APPS}, {O, M, 1, kFromKeys}}, {}},
        {Kind::Tree, Input::ShiftF10, {{O, M, 1, kFromKeys}}, {}},
        {Kind::Tree, Input::F2, {{O, N, TVN_KEYDOWN, VK_F2}}, {{O, N, TVN_BEGINLABELEDIT}}},
        {Kind::Tree, Input::Delete, {{O, N, TVN_KEYDOWN, VK_DELETE}}, {}},
        {Kind::Tree, Input::Enter, {{O, N, TVN_KEYDOWN, VK_RETURN}}, {}},
        {Kind::Tree, Input::Escape, {{O, N, TVN_KEYDOWN, VK_ESCAPE}}, {}},
        {Kind::Tree, Input::Tab, {{O, N, TVN_KEYDOWN, VK_TAB}}, {}},
        {Kind::Tree, Input::Wheel, {{S, kScrolled}}, {{O, W}}},
        {Kind::Tree, Input::Drag, {{O, N, TVN_BEGINDRAG}}, {}},

        {Kind::Grid, Input::Click, {{O, N, GVN_SELCHANGED}}, {}},
        {Kind::Grid, Input::RightClick, {{O, M, 1, kAtPointer}}, {{O, N, GVN_SELCHANGED}}},
        {Kind::Grid, Input::MenuKey, {{O, M, 1, kFromKeys}}, {}},
        {Kind::Grid, Input::Wheel, {{S, kScrolled}}, {{O, W}}},

        {Kind::Edit, Input::Click, {{O, C, EN_SETFOCUS, kEdit}}, {}},
        {Kind::Edit, Input::RightClick, {{S, kPopup, 0, 1}}, {{O, M}}},
        {Kind::Edit, Input::MenuKey, {{S, kPopup, 0, 1}}, {{O, M}}},
        {Kind::Edit, Input::ShiftF10, {{S, kPopup, 0, 1}}, {{O, M}}},
        {Kind::Edit, Input::Delete, {{O, C, EN_CHANGE, kEdit}}, {}},
        {Kind::Edit, Input::Wheel, {{O, W}}, {}},

        {Kind::Combo, Input::RightClick, {{O, M, 1, kAtPointer}}, {{S, kPopup}}},
        {Kind::Combo, Input::MenuKey, {{O, M, 1, kFromKeys}}, {}},
        {Kind::Combo, Input::Wheel, {{O, C, CBN_SELCHANGE, kCombo}}, {{O, W}}},

        {Kind::Button, Input::Click, {{O, C, BN_CLICKED, kButton}}, {}},
        {Kind::Button, Input::RightClick, {{O, M, 1, kAtPointer}}, {{O, C, BN_CLICKED}}},
        {Kind::Button, Input::MenuKey, {{O, M, 1, kFromKeys}}, {}},
        {Kind::Button, Input::Wheel, {{O, W}}, {}},

        {Kind::Custom, Input::Click, {{S, WM_LBUTTONDOWN}, {S, WM_LBUTTONUP}}, {}},
        {Kind::Custom, Input::DoubleClick, {{S, WM_LBUTTONDBLCLK}}, {}},
        {Kind::Custom, Input::RightClick, {{S, WM_RBUTTONUP}, {S, M, 1, kAtPointer}, {O, M, 1, kAtPointer}}, {}},
        {Kind::Custom, Input::MenuKey, {{S, WM_KEYDOWN, 0, VK_APPS}, {S, M, 1, kFromKeys}, {O, M, 1, kFromKeys}}, {}},
        {Kind::Custom, Input::ShiftF10, {{S, M, 1, kFromKeys}, {O, M, 1, kFromKeys}}, {}},
        {Kind::Custom, Input::F2, {{S, WM_KEYDOWN, 0, VK_F2}}, {}},
        {Kind::Custom, Input::Delete, {{S, WM_KEYDOWN, 0, VK_DELETE}}, {}},
        {Kind::Custom, Input::Enter, {{S, WM_KEYDOWN, 0, VK_RETURN}}, {}},
        {Kind::Custom, Input::Escape, {{S, WM_KEYDOWN, 0, VK_ESCAPE}}, {}},
        {Kind::Custom, Input::Tab, {{S, WM_KEYDOWN, 0, VK_TAB}}, {}},
        {Kind::Custom, Input::Wheel, {{S, W}, {O, W}}, {}},
        {Kind::Custom, Input::Drag, {{S, WM_LBUTTONDOWN}, {S, WM_MOUSEMOVE, 0, MK_LBUTTON}, {S, WM_LBUTTONUP}}, {}},

        {Kind::Dialog, Input::Click, {{D, C, BN_CLICKED, IDOK}}, {}},
        {Kind::Dialog, Input::RightClick, {{D, M, 1, kAtPointer}}, {}},
        {Kind::Dialog, Input::MenuKey, {{S, kPopup, 0, 1}}, {{D, M}}},
        {Kind::Dialog, Input::Enter, {{D, C, BN_CLICKED, IDOK}}, {}},
        {Kind::Dialog, Input::Escape, {{D, C, BN_CLICKED, IDCANCEL}}, {}},
        {Kind::Dialog, Input::Tab, {{D, C, EN_SETFOCUS, IDC_COUNT}}, {}},
        {Kind::Dialog, Input::Wheel, {{D, W}}, {}},

        {Kind::Frame, Input::F2, {{F, C, 1, kCmdRename}}, {{F, N, LVN_KEYDOWN}}},
        {Kind::Frame, Input::Delete, {{F, C, 1, kCmdDelete}}, {{F, N, LVN_KEYDOWN}}},
        {Kind::Frame, Input::Enter, {{F, C, 1, kCmdOpen}}, {{F, N, LVN_KEYDOWN}}},
        {Kind::Frame, Input::RightClick, {{F, N, NM_RCLICK}, {F, M, 1, kAtPointer}}, {}},
        {Kind::Frame, Input::MenuKey, {{F, M, 1, kFromKeys}}, {}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(nameOf(row.kind)) + ", " + nameOf(row.input));
        const HWND target = stage.targetOf(row.kind, row.input);
        ASSERT_TRUE(IsWindow(target));
        // Keys go to the window with the focus; the mouse and the wheel to the one under the
        // pointer, whichever has the focus.
        if (isKey(row.input))
            ::SetFocus(target);
        else
            ::SetFocus(target == stage.button ? stage.edit : stage.button);
        // Puts the caret before the first character, so that Delete has something to remove and
        // EN_CHANGE follows.
        if (row.kind == Kind::Edit) SendMessage(target, EM_SETSEL, 0, 0);
        // Lets the effects of moving the focus run before the log is cleared, so that an
        // EN_SETFOCUS from the preparation is not taken for an answer to the input.
        PumpFor(1);
        g_target = target;
        g_heard.clear();
        const int scrolled = scrollOf(target);
        // Armed before the input, since give may not return until a menu it opened has been
        // closed.
        armPopupReader();
        give(row.input, target, stage.pointOf(row.kind, target));
        // No message tells of scrolling, so the position before and after is compared and the
        // entry is added by hand, behind whatever the input logged at once.
        if (scrollOf(target) != scrolled) g_heard.push_back({target, kScrolled, 0, 0});

        auto matches = [&](const Want& w, const Heard& h) {
            return h.at == stage.hwndOf(w.at) && h.msg == w.msg && (w.code == kAny || h.code == w.code) &&
                   (w.detail == (LPARAM)kAny || h.detail == w.detail);
        };
        // Looks for the wanted messages as a subsequence, with others allowed in between. If
        // NM_RCLICK is entry 1 and WM_CONTEXTMENU entry 3, the search stops at 1, goes on from 2,
        // stops at 3 and succeeds. An empty list is satisfied at once.
        auto inOrder = [&] {
            size_t at = 0;
            for (const Want& w : row.want) {
                while (at < g_heard.size() && !matches(w, g_heard[at])) ++at;
                // Stepping past the match keeps one entry from satisfying two wanted messages.
                if (at++ >= g_heard.size()) return false;
            }
            return true;
        };
        // Some messages come only from the queue, such as the popup reader's, so the check is
        // repeated until it holds or the time is up.
        PumpUntil(inOrder, 1000);
        // Runs a little longer after success, so that a surplus message still on its way gets
        // counted below.
        PumpFor(2);
        EXPECT_TRUE(inOrder()) << describe(g_heard);
        for (const Want& w : row.want) {
            auto count = [&](const auto& v, auto&& same) { return std::count_if(v.begin(), v.end(), same); };
            // Counts how often the row itself lists this message: one named twice must be heard
            // exactly twice.
            const auto listed = count(row.want, [&](const Want& o) {
                return o.at == w.at && o.msg == w.msg && o.code == w.code && o.detail == w.detail;
            });
            EXPECT_EQ(count(g_heard, [&](const Heard& h) { return matches(w, h); }), listed)
                << describe(w) << describe(g_heard);
        }
        for (const Want& w : row.never)
            EXPECT_EQ(std::count_if(g_heard.begin(), g_heard.end(), [&](const Heard& h) { return matches(w, h); }), 0)
                << describe(w) << describe(g_heard);
    }
}

// ---- the right button in lists and trees ----------------------------------------------------

std::vector<int> selectedRows(HWND list)
{
    std::vector<int> v;
    // Starting from -1 the search includes item 0; each hit is the start of the next search, and
    // -1 ends the loop.
    for (int i = -1; (i = (int)SendMessage(list, LVM_GETNEXTITEM, (WPARAM)i, LVNI_SELECTED)) >= 0;) v.push_back(i);
    return v;
}

QPoint itemMiddle(HWND list, int item)
{
    RECT rc{LVIR_LABEL, 0, 0, 0};
    SendMessage(list, LVM_GETITEMRECT, (WPARAM)item, (LPARAM)&rc);
    return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

// The thumbnail list keeps the right button from its control (it only ends its own drag there).
class KeepsRightPress : public CWnd
{
protected:
    // Does not call the base class, so the press ends here and the list below never sees it.
    afx_msg void OnRButtonDown(UINT, CPoint) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeepsRightPress, CWnd)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

int heardCount(UINT msg, UINT code = kAny)
{
    // Counts at every window, so a message passed from a control to a logging parent would count
    // once for each of them.
    return (int)std::count_if(g_heard.begin(), g_heard.end(),
                              [&](const Heard& h) { return h.msg == msg && (code == kAny || h.code == code); });
}

TEST(InputRouting, TheRightButtonChoosesInAListAsTheSystemsListDoesAndTheMenuFollows)
{
    // before and after are the selected rows, in rising order as selectedRows gives them.
    struct Case
    {
        const char* what;
        std::vector<int> before;
        int at; // -1: beside the items
        bool keepsPress;
        std::vector<int> after;
    } cases[] = {
        {"an item alone", {}, 2, false, {2}},
        {"one of the chosen", {1, 2, 3}, 2, false, {1, 2, 3}},
        {"one not chosen", {1, 3}, 2, false, {2}},
        {"beside the items", {1, 2}, -1, false, {}},
        {"the press kept by the window", {1}, 2, true, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh owner and list for each case, so no selection carries over.
        Owner owner;
        HWND list = owner.create(WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS, 7, 10, 10, 200, 200);
        LVCOLUMN col{};
        col.mask = LVCF_WIDTH;
        col.cx = 150;
        SendMessage(list, LVM_INSERTCOLUMN, 0, (LPARAM)&col);
        for (int i = 0; i < 4; ++i) {
            std::string t = "Foto " + std::to_string(i);
            LVITEM it{};
            it.mask = LVIF_TEXT;
            it.iItem = i;
            it.pszText = t.data();
            SendMessage(list, LVM_INSERTITEM, 0, (LPARAM)&it);
        }
        for (int i : c.before) {
            LVITEM st{};
            // The mask limits the change to the selected bit and the state sets it; other states
            // of the item stay as they are.
            st.stateMask = st.state = LVIS_SELECTED;
            SendMessage(list, LVM_SETITEMSTATE, (WPARAM)i, (LPARAM)&st);
        }
        // Declared after owner, so it is gone before the window it may have been attached to.
        KeepsRightPress keeper;
        if (c.keepsPress) {
            ASSERT_TRUE(keeper.SubclassWindow(list));
        }
        PumpFor(5);
        g_heard.clear();
        g_target = list;
        // The point for -1 lies near the bottom of the list, which is 200 high, below its four
        // rows.
        const Spot s = spotAt(list, c.at >= 0 ? itemMiddle(list, c.at) : QPoint(100, 190));
        g_pointer = s.w->mapToGlobal(s.local);
        Click(s.w, s.local, Qt::RightButton);
        PumpFor(5);
        EXPECT_EQ(selectedRows(list), c.after);
        // The list tells of the click only when it saw it; the menu is asked for either way.
        EXPECT_EQ(heardCount(WM_NOTIFY, NM_RCLICK), c.keepsPress ? 0 : 1);
        // Fatal on failure, because the iterator found next is dereferenced and needs an entry to
        // point to.
        ASSERT_EQ(heardCount(WM_CONTEXTMENU), 1) << describe(g_heard);
        auto menu =
            std::find_if(g_heard.begin(), g_heard.end(), [](const Heard& h) { return h.msg == WM_CONTEXTMENU; });
        EXPECT_EQ(menu->code, 1u); // for the list
        EXPECT_EQ(menu->detail, kAtPointer);
        // Takes the handler out again while the list still exists.
        if (c.keepsPress) keeper.UnsubclassWindow();
    }
}

// An owner that takes NM_RCLICK (answers nonzero) gets no WM_CONTEXTMENU from the list or tree.
TEST(InputRouting, AnOwnerThatTakesTheRightClickGetsNoContextMenu)
{
    for (LPCSTR cls : {WC_LISTVIEW, WC_TREEVIEW}) {
        SCOPED_TRACE(cls);
        Owner owner;
        owner.onNotify = [](NMHDR* n) -> LRESULT { return n->code == NM_RCLICK ? 1 : 0; };
        // Compares the text of the class names; comparing the pointers would depend on how the
        // literals are stored.
        HWND h = owner.create(cls, cls == std::string(WC_LISTVIEW) ? LVS_REPORT : 0, 7, 10, 10, 200, 200);
        PumpFor(5);
        g_heard.clear();
        // Neither control has items, so the click lands on empty ground, and the notification is
        // expected there too.
        Click(InputWidgetOf(h), QPoint(50, 50), Qt::RightButton);
        PumpFor(5);
        // The owner logs before it answers, so the notification is counted although onNotify takes
        // it.
        EXPECT_EQ(heardCount(WM_NOTIFY, NM_RCLICK), 1);
        EXPECT_EQ(heardCount(WM_CONTEXTMENU), 0);
    }
}

// ---- the wheel over a scroll view ----------------------------------------------------------

class Pane : public CScrollView
{};

TEST(InputRouting, AScrollViewScrollsThreeLinesANotchUnderThePointerAndLeavesShiftAndCtrlToItsParent)
{
    struct Case
    {
        const char* what;
        CSize total;
        Qt::KeyboardModifiers mods;
        std::vector<int> notches; // 1 downwards, -1 upwards
        // The position after all notches: two downwards give 2 * 3 * 30 = 180. One down and two up
        // go 90, 0 and stay at 0.
        CPoint to;
        bool parentHears;
    } cases[] = {
        // 3000 high: a page of 300, a line of 30; 3 lines a notch.
        {"down", CSize(300, 3000), Qt::NoModifier, {1, 1}, CPoint(0, 180), false},
        {"up past the top", CSize(300, 3000), Qt::NoModifier, {1, -1, -1}, CPoint(0, 0), false},
        {"sideways when only wider", CSize(3000, 100), Qt::NoModifier, {1}, CPoint(90, 0), false},
        {"with Ctrl", CSize(300, 3000), Qt::ControlModifier, {1}, CPoint(0, 0), true},
        {"with Shift", CSize(300, 3000), Qt::ShiftModifier, {1}, CPoint(0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Owner owner;
        auto* pane = new Pane; // a view deletes itself with its window
        ASSERT_TRUE(pane->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 210),
                                 CWnd::FromHandle(owner.hwnd()), 5));
        // Only the total is given, so the page and line sizes are the view's own defaults: a tenth
        // of the total, and a tenth of that.
        pane->SetScrollSizes(MM_TEXT, c.total);
        // The focus is elsewhere: the wheel is for the window under the pointer.
        HWND edit = owner.create(WC_EDIT, 0, 6, 300, 10, 100, 22);
        ::SetFocus(edit);
        g_heard.clear();
        for (int notch : c.notches) {
            // A notch of 1 becomes -120, which is downwards, and -1 becomes 120.
            QWheelEvent e(QPointF(50, 50), WidgetOf(pane->m_hWnd)->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, -120 * notch), Qt::NoButton, c.mods, Qt::NoScrollPhase, false);
            QApplication::sendEvent(WidgetOf(pane->m_hWnd), &e);
        }
        EXPECT_EQ(pane->GetScrollPosition(), c.to);
        // The cases whose parent hears the wheel have a single notch, hence exactly one message; a
        // view that scrolls passes nothing on, not even at the top edge.
        EXPECT_EQ(heardCount(WM_MOUSEWHEEL), c.parentHears ? 1 : 0);
    }
}

} // namespace
