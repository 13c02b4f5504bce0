/*
 * Exercises menus, command-UI updates and accelerators as an MFC program would use them, with Qt
 * widgets and key events standing in for the screen and the user. TrackPopupMenu returns only when
 * its popup has closed, so a popup test queues the user's part on a zero-delay Qt timer before the
 * call. What reaches the owner window is read back from a recording owner, and posted commands
 * show up there only after the queue is pumped. The last test sends key presses to real child
 * controls of a frame and compares the commands that arrive with a table.
 */
#include "UserTestSupport.h"
#include "data/controls.h"

#include "platform/user/FrameWnd.h"
#include "platform/user/Menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Plays the user on the popup once it is open: the keys, in order.
void WhenPopupOpens(std::vector<int> keys)
{
    // Call this before TrackPopupMenu: the timer fires inside the popup's event loop, the only
    // time the keys have somewhere to go. The keys are captured by copy because the parameter is
    // gone by the time the lambda runs.
    QTimer::singleShot(0, [keys] {
        QWidget* popup = QApplication::activePopupWidget();
        // A failed ASSERT leaves only the lambda, so the test around it goes on and reports its
        // own mismatches as well.
        ASSERT_NE(popup, nullptr);
        for (int k : keys) {
            QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
            // The active popup is looked up anew for each key, so the keys follow into a submenu
            // that an earlier key opened.
            QApplication::sendEvent(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : popup,
                                    &down);
        }
    });
}

TEST(Menus, TemplateMenuKeepsItsItemsAndStates)
{
    UseControlTestResources();
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    // The separator and the popup count as one item each; the items inside the popup do not count
    // here.
    EXPECT_EQ(file->GetMenuItemCount(), 5u);
    EXPECT_EQ(file->GetMenuItemID(0), (UINT)ID_CMD_OPEN);
    EXPECT_EQ(file->GetMenuItemID(2), 0u);       // separator
    EXPECT_EQ(file->GetMenuItemID(3), (UINT)-1); // popup
    EXPECT_TRUE(file->GetMenuState(ID_CMD_SAVE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(ID_CMD_ZOOM, MF_BYCOMMAND) & MF_CHECKED); // found inside the popup
    CString text;
    file->GetMenuString(ID_CMD_CLOSE, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "S&chließen");
    file->CheckMenuItem(ID_CMD_OPEN, MF_BYCOMMAND | MF_CHECKED);
    // The return value is the state before the call: the item was checked one line earlier, so
    // unchecking it yields MF_CHECKED.
    EXPECT_EQ(file->CheckMenuItem(ID_CMD_OPEN, MF_BYCOMMAND | MF_UNCHECKED), (UINT)MF_CHECKED);
    // Position 3 is the popup seen above, so a whole submenu goes with this one entry and 5 items
    // become 4.
    EXPECT_TRUE(file->DeleteMenu(3, MF_BYPOSITION));
    EXPECT_EQ(file->GetMenuItemCount(), 4u);
    // Copied before the menu is destroyed, so that the check afterwards needs only the plain
    // handle and not the CMenu that file points to.
    HMENU fileHandle = file->m_hMenu;
    menu.DestroyMenu(); // popups go with their menu
    EXPECT_FALSE(IsMenu(fileHandle));
}

TEST(Menus, PopupMenuReturnsTheChosenCommandOrPostsIt)
{
    RecordingOwner owner;
    HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, 10, "Eins");
    AppendMenu(m, MF_STRING | MF_GRAYED, 11, "Zwei");
    AppendMenu(m, MF_STRING, 12, "Drei");
    // Down, Down skips the grayed item: the third is chosen.
    WhenPopupOpens({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD | TPM_LEFTALIGN, 50, 50, 0, owner.hwnd(), nullptr), 12);
    // With TPM_RETURNCMD the choice is the return value alone; the owner must not get a WM_COMMAND
    // as well.
    EXPECT_TRUE(owner.got.empty());
    // Closed without a choice: 0.
    WhenPopupOpens({Qt::Key_Escape});
    EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 50, 50, 0, owner.hwnd(), nullptr), 0);
    // Without TPM_RETURNCMD the owner hears of the choice afterwards.
    WhenPopupOpens({Qt::Key_Down, Qt::Key_Return});
    // Without TPM_RETURNCMD the result says only whether the call succeeded, not which item was
    // chosen.
    EXPECT_TRUE(TrackPopupMenu(m, TPM_RIGHTBUTTON, 50, 50, 0, owner.hwnd(), nullptr));
    // Still empty here: the command is posted, not sent, so it waits in the queue until PumpUntil
    // runs it.
    EXPECT_TRUE(owner.got.empty());
    PumpUntil([&] { return !owner.got.empty(); });
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(owner.got[0].message, (UINT)WM_COMMAND);
    EXPECT_EQ(owner.got[0].id, 10);
    DestroyMenu(m);
}

TEST(Menus, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner)
{
    RecordingOwner owner;
    std::vector<ULONG_PTR> measured, drawn;
    owner.onMeasureItem = [&](MEASUREITEMSTRUCT& mis) {
        EXPECT_EQ(mis.CtlType, (UINT)ODT_MENU);
        measured.push_back(mis.itemData);
        // Item 20 asks for a width of 88 and item 21 for 60. The popup takes the larger, which is
        // why the draw handler expects 88 for both items.
        mis.itemWidth = mis.itemID == 20 ? 88 : 60;
        mis.itemHeight = 22;
    };
    owner.onDrawItem = [&](const DRAWITEMSTRUCT& dis) {
        EXPECT_EQ(dis.CtlType, (UINT)ODT_MENU);
        EXPECT_EQ(dis.rcItem.right - dis.rcItem.left, 88) << "every item as wide as the widest";
        FillRect(dis.hDC, &dis.rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
        drawn.push_back(dis.itemData);
    };
    HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, 20, "Text");
    AppendMenu(m, MF_STRING, 21, "Kurz");
    // With MF_OWNERDRAW the last argument is no string but the item's own data. It comes back as
    // itemData when measuring and drawing, and two different values tell the items apart.
    ModifyMenu(m, 0, MF_BYPOSITION | MF_OWNERDRAW, 20, (LPCSTR)(ULONG_PTR)0xBEEF);
    ModifyMenu(m, 1, MF_BYPOSITION | MF_OWNERDRAW, 21, (LPCSTR)(ULONG_PTR)0xCAFE);
    char text[16] = {0};
    // The text given to AppendMenu must outlive the change to owner-draw. The result 4 is the
    // length of "Text" without its terminating null.
    EXPECT_EQ(GetMenuString(m, 20, text, sizeof text, MF_BYCOMMAND), 4) << "the owner draws the item's text";
    EXPECT_STREQ(text, "Text");
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // Rendering the popup forces a paint before Escape closes it; without this the popup could
        // close undrawn and leave the drawn list empty.
        popup->grab(); // paints the items
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(popup, &down);
    });
    TrackPopupMenu(m, TPM_RETURNCMD, 10, 10, 0, owner.hwnd(), nullptr);
    // Measured exactly once per item, in menu order. The size check on drawn likewise allows a
    // single paint of each item.
    EXPECT_EQ(measured, (std::vector<ULONG_PTR>{0xBEEF, 0xCAFE}));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], (ULONG_PTR)0xBEEF);
    DestroyMenu(m);
}

// A command target with handlers for some commands of the test menu.
class Commands : public CCmdTarget
{
public:
    // Read on each update run, so the test can flip it between two runs.
    bool saveEnabled = true;
    // Empty on purpose of the test: the map entry alone is enough to keep the item enabled, and
    // the command itself is not sent here.
    void OnOpen() {}
    void OnUpdateSave(CCmdUI* ui) { ui->Enable(saveEnabled); }
    // Undoes the check mark the template gives the item and replaces its text, so both changes can
    // be seen in the menu afterwards.
    void OnUpdateZoom(CCmdUI* ui)
    {
        ui->SetCheck(0);
        ui->SetText("Zoom 200 %");
    }
    DECLARE_MESSAGE_MAP()
};
// Covers the different cases of an update run: Open has a command handler but no update handler,
// Save and Zoom have an update handler only, and Close has no entry, so it ends up grayed.
BEGIN_MESSAGE_MAP(Commands, CCmdTarget)
    ON_COMMAND(ID_CMD_OPEN, OnOpen)
    ON_UPDATE_COMMAND_UI(ID_CMD_SAVE, OnUpdateSave)
    ON_UPDATE_COMMAND_UI(ID_CMD_ZOOM, OnUpdateZoom)
END_MESSAGE_MAP()

TEST(Menus, CommandUIUpdatesEnableCheckAndRenameItems)
{
    UseControlTestResources();
    CMenu menu;
    menu.LoadMenu(IDR_TEST_MENU);
    HMENU file = ::GetSubMenu(menu, 0);
    // Position 3 of the file menu is the popup that holds the Zoom item.
    HMENU view = ::GetSubMenu(file, 3);
    Commands target;
    UpdateMenuCommandUI(file, &target);
    UpdateMenuCommandUI(view, &target);
    EXPECT_FALSE(GetMenuState(file, ID_CMD_OPEN, MF_BYCOMMAND) & MF_GRAYED); // has a handler
    EXPECT_FALSE(GetMenuState(file, ID_CMD_SAVE, MF_BYCOMMAND) & MF_GRAYED); // enabled by its update
    EXPECT_TRUE(GetMenuState(file, ID_CMD_CLOSE, MF_BYCOMMAND) & MF_GRAYED); // nobody handles it
    EXPECT_FALSE(GetMenuState(view, ID_CMD_ZOOM, MF_BYCOMMAND) & MF_CHECKED);
    char text[32];
    GetMenuString(view, ID_CMD_ZOOM, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Zoom 200 %");
    target.saveEnabled = false;
    // A second run over the same menu must gray the item that the first run left enabled: the
    // state follows the handler's present answer.
    UpdateMenuCommandUI(file, &target);
    EXPECT_TRUE(GetMenuState(file, ID_CMD_SAVE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST(Menus, AcceleratorsTurnKeysIntoCommands)
{
    UseControlTestResources();
    RecordingOwner owner;
    HACCEL acc = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_TEST_ACCEL));
    ASSERT_NE(acc, nullptr);
    // Modifiers have to match exactly: Ctrl+O gives the command, while O alone and Ctrl+Shift+O
    // give none. A key-up gives none either, even with Ctrl held, and the Alt combination arrives
    // as WM_SYSKEYDOWN.
    struct Case
    {
        UINT message;
        WPARAM key;
        std::vector<int> held;
        int command; // 0: not translated
    } cases[] = {
        {WM_KEYDOWN, 'O', {VK_CONTROL}, ID_CMD_OPEN},
        {WM_KEYDOWN, 'O', {}, 0},
        {WM_KEYDOWN, 'O', {VK_CONTROL, VK_SHIFT}, 0},
        {WM_SYSKEYDOWN, VK_F4, {VK_MENU}, ID_CMD_CLOSE},
        {WM_KEYUP, 'O', {VK_CONTROL}, 0},
    };
    for (const Case& c : cases) {
        owner.got.clear();
        // The message carries no modifiers; they are taken from the key state. The held keys are
        // therefore pressed before the translation and released right after it, or they would leak
        // into the next case.
        for (int k : c.held) UpdateKeyState(k, true);
        MSG m{owner.hwnd(), c.message, c.key, 0, 0, POINT{0, 0}, 0};
        int r = TranslateAccelerator(owner.hwnd(), acc, &m);
        for (int k : c.held) UpdateKeyState(k, false);
        EXPECT_EQ(r != 0, c.command != 0) << c.key;
        if (c.command) {
            ASSERT_EQ(owner.got.size(), 1u);
            EXPECT_EQ(owner.got[0].id, c.command);
            // The code, the high word of wParam, is 1 for a command made by an accelerator; a menu
            // choice has 0 there.
            EXPECT_EQ(owner.got[0].code, 1u);
        }
    }
    DestroyAcceleratorTable(acc);
}

// A frame with an accelerator table that notes the commands its keys make.
class AccelFrame : public CFrameWnd
{
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Control notifications come through WM_COMMAND too, for example EN_CHANGE when a field's
        // text changes. Code 1 in the high word picks out the accelerator commands, and the low
        // word is the command's ID.
        if (HIWORD(wParam) == 1) commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

// Typed into a focused edit field, the keys a field uses itself are the field's, even where the
// frame has them as accelerators: Delete deletes a character, Ctrl+A selects, Ctrl+C copies,
// Shift+Del cuts, Return breaks the line of a several-line field; no command comes. Every other
// key (Ctrl+S, Ctrl+O, Ctrl+N) is the frame's command from a field and from a combo box's edit
// (the zoom box) as from a button.
TEST(Menus, FocusedEditFieldKeepsOnlyItsOwnKeysFromTheFramesAccelerators)
{
    // The IDs run from 100 to 108, clear of the control IDs 11 to 14 used below, so a recorded
    // command cannot be mistaken for a control's ID.
    enum : UINT { kNew = 100, kRename, kDelete, kAll, kEnter, kSave, kOpen, kCopy, kCut };
    ACCEL table[] = {{FVIRTKEY | FCONTROL, 'N', kNew},        {FVIRTKEY, VK_F2, kRename},
                     {FVIRTKEY, VK_DELETE, kDelete},          {FVIRTKEY | FCONTROL, 'A', kAll},
                     {FVIRTKEY, VK_RETURN, kEnter},           {FVIRTKEY | FCONTROL, 'S', kSave},
                     {FVIRTKEY | FCONTROL, 'O', kOpen},       {FVIRTKEY | FCONTROL, 'C', kCopy},
                     {FVIRTKEY | FSHIFT, VK_DELETE, kCut}};
    // Allocated with new and never deleted here: a CFrameWnd frees itself once its window is
    // destroyed, so the pointer is dead after DestroyWindow.
    auto* frame = new AccelFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Rahmen", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 320, 240)));
    frame->m_hAccelTable = CreateAcceleratorTable(table, int(std::size(table)));
    HWND line = CreateWindowEx(0, "Edit", "abc", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 22,
                               frame->m_hWnd, (HMENU)11, nullptr, nullptr);
    HWND lines = CreateWindowEx(0, "Edit", "abc", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 10, 40, 200,
                                60, frame->m_hWnd, (HMENU)12, nullptr, nullptr);
    HWND button = CreateWindowEx(0, "Button", "OK", WS_CHILD | WS_VISIBLE, 10, 110, 80, 24, frame->m_hWnd,
                                 (HMENU)13, nullptr, nullptr);
    HWND zoom = CreateWindowEx(0, "ComboBox", "abc", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 140, 120, 200,
                               frame->m_hWnd, (HMENU)14, nullptr, nullptr);
    ::SetActiveWindow(frame->m_hWnd);
    // Activation can take a turn of the event loop, and the focus checks in the loop below rely on
    // the frame being active.
    PumpUntil([&] { return GetActiveWindow() == frame->m_hWnd; });
    auto text = [](HWND h) {
        char buf[64] = {};
        GetWindowText(h, buf, sizeof buf);
        return std::string(buf);
    };
    // Each case names a control, a key and the outcome. The same key appears on several controls
    // on purpose: Delete edits the text in the field and in the combo box but is kDelete on the
    // button, and Ctrl+C is kCopy only there.
    struct Case
    {
        HWND* control;
        int key;
        Qt::KeyboardModifiers mods;
        UINT command;     // 0: none comes
        const char* text; // the control's text afterwards, null: not looked at
    } cases[] = {
        {&line, Qt::Key_Delete, Qt::NoModifier, 0, "bc"},
        {&line, Qt::Key_F2, Qt::NoModifier, 0, "abc"},
        {&line, Qt::Key_C, Qt::ControlModifier, 0, "abc"},
        {&line, Qt::Key_Delete, Qt::ShiftModifier, 0, "abc"},
        {&line, Qt::Key_Return, Qt::NoModifier, 0, "abc"},
        {&line, Qt::Key_N, Qt::ControlModifier, kNew, "abc"},
        {&line, Qt::Key_S, Qt::ControlModifier, kSave, "abc"},
        {&line, Qt::Key_O, Qt::ControlModifier, kOpen, "abc"},
        {&lines, Qt::Key_Return, Qt::NoModifier, 0, "\r\nabc"},
        {&lines, Qt::Key_S, Qt::ControlModifier, kSave, "abc"},
        {&zoom, Qt::Key_Delete, Qt::NoModifier, 0, "bc"},
        {&zoom, Qt::Key_S, Qt::ControlModifier, kSave, "abc"},
        {&zoom, Qt::Key_O, Qt::ControlModifier, kOpen, "abc"},
        {&button, Qt::Key_Delete, Qt::NoModifier, kDelete, nullptr},
        {&button, Qt::Key_N, Qt::ControlModifier, kNew, nullptr},
        {&button, Qt::Key_Return, Qt::NoModifier, kEnter, nullptr},
        {&button, Qt::Key_C, Qt::ControlModifier, kCopy, nullptr},
    };
    for (const Case& c : cases) {
        HWND h = *c.control;
        // Each case starts from "abc" with the caret at 0 and nothing selected. Delete then
        // removes the "a" and leaves "bc", Return in the several-line field gives "\r\nabc", and
        // copy and cut have nothing to take, so "abc" stays.
        if (c.text) SetWindowText(h, "abc");
        ::SetFocus(h);
        ASSERT_EQ(GetFocus(), h);
        // A combo box takes the selection of its edit part as one message with both ends packed
        // into lParam, whereas an edit field takes them as two parameters.
        if (h == zoom)
            SendMessage(h, CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
        else
            SendMessage(h, EM_SETSEL, 0, 0);
        // Cleared after the setup and directly before the key, so that only this key's commands
        // are compared.
        frame->commands.clear();
        PressKey(h, c.key, c.mods);
        // A command that must not come cannot be waited for, so the queue is run briefly in every
        // case and the list is checked afterwards.
        PumpFor(1);
        SCOPED_TRACE(std::to_string(c.key) + " on control " + std::to_string(GetDlgCtrlID(h)));
        if (c.command) {
            EXPECT_EQ(frame->commands, std::vector<UINT>{c.command});
        } else {
            EXPECT_TRUE(frame->commands.empty());
        }
        if (c.text) {
            EXPECT_EQ(text(h), c.text);
        }
    }
    // Ctrl+A in the field selects its whole text.
    ::SetFocus(line);
    frame->commands.clear();
    PressKey(line, Qt::Key_A, Qt::ControlModifier);
    DWORD from = 0, to = 0;
    SendMessage(line, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
    EXPECT_EQ(from, 0u);
    // The last case run on this field left "abc" in it, so selecting everything spans 0 to 3.
    EXPECT_EQ(to, 3u);
    EXPECT_TRUE(frame->commands.empty());
    DestroyAcceleratorTable(frame->m_hAccelTable);
    // The table is already destroyed, so the frame must not keep its handle while it is torn down.
    frame->m_hAccelTable = nullptr;
    frame->DestroyWindow();
}

} // namespace
