/*
 * Follows messages through the MFC-style window classes: from a subclassing object to the window
 * class's own procedure, from a parent to the child control that a notification came from, and on
 * to the parent's message map. Handlers note what they saw, in a global log for the subclassing
 * test and in members of the two window objects for the routing test, and the tests compare order
 * and content. SendMessage runs the handlers before it returns, so nothing has to be pumped.
 */
#include "UserTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Written by both the class procedure and the subclassing object, so that one list shows who came
// first.
std::vector<std::string> g_log;

LRESULT plainProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    // Only messages from WM_USER up are logged, as their distance from it: WM_USER + 2 becomes
    // "class 2". System messages, such as those of creation, stay out of the log.
    if (m >= WM_USER) g_log.push_back("class " + std::to_string(m - WM_USER));
    return DefWindowProc(h, m, w, l);
}

// Registers the class on the first call only, since registering the same name a second time would
// fail.
LPCSTR plainClass()
{
    static bool done = false;
    if (!done) {
        WNDCLASS wc{};
        wc.lpfnWndProc = plainProc;
        wc.lpszClassName = "PlainControl";
        RegisterClass(&wc);
        done = true;
    }
    return "PlainControl";
}

// Takes two messages ahead of the class procedure: the first ends here with 11, the second is
// logged and then handed on.
class Subclasser : public CWnd
{
protected:
    afx_msg LRESULT OnSwallow(WPARAM, LPARAM)
    {
        g_log.push_back("object 1");
        return 11;
    }
    afx_msg LRESULT OnPassOn(WPARAM, LPARAM)
    {
        g_log.push_back("object 2");
        // Default() takes no arguments; it passes the message now being handled to the procedure
        // the window had before it was subclassed.
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Subclasser, CWnd)
    ON_MESSAGE(WM_USER + 1, OnSwallow)
    ON_MESSAGE(WM_USER + 2, OnPassOn)
END_MESSAGE_MAP()

TEST(Subclassing, TheObjectSeesMessagesBeforeTheClassProcedure)
{
    HWND parent = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument is its ID; 5 is what SubclassDlgItem looks for below.
    HWND ctl = CreateWindowEx(0, plainClass(), "", WS_CHILD, 0, 0, 10, 10, parent, (HMENU)5, nullptr, nullptr);
    Subclasser sub;
    ASSERT_TRUE(sub.SubclassDlgItem(5, CWnd::FromHandle(parent)));
    EXPECT_EQ(CWnd::FromHandlePermanent(ctl), &sub);
    EXPECT_FALSE(Subclasser().SubclassWindow(ctl)); // one object per window

    g_log.clear();
    EXPECT_EQ(SendMessage(ctl, WM_USER + 1, 0, 0), 11);
    SendMessage(ctl, WM_USER + 2, 0, 0);
    SendMessage(ctl, WM_USER + 3, 0, 0);
    // Message 1 stops at the object, message 2 passes through both, and message 3 has no map entry
    // and reaches the class alone.
    EXPECT_EQ(g_log, (std::vector<std::string>{"object 1", "object 2", "class 2", "class 3"}));

    EXPECT_EQ(sub.UnsubclassWindow(), ctl);
    g_log.clear();
    SendMessage(ctl, WM_USER + 1, 0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"class 1"}));
    DestroyWindow(parent);
}

// A control that handles its own click notification, and one that lets the parent see it too.
class ReflectingButton : public CWnd
{
public:
    BOOL passOn = FALSE;
    int clicks = 0;
    int drawn = 0;

protected:
    afx_msg BOOL OnReflectedClick()
    {
        ++clicks;
        // For a reflected _EX handler TRUE means handled, and the parent does not see the
        // notification; passOn is therefore inverted.
        return !passOn;
    }
    afx_msg void DrawItem(LPDRAWITEMSTRUCT) { ++drawn; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingButton, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

UINT g_private = RegisterWindowMessage("OrvikTestMessage");

// Each handler adds a line to seen, so the tests can tell which map entry ran and with what ID or
// parameter.
class Owner : public CWnd
{
public:
    std::vector<std::string> seen;

protected:
    afx_msg void OnClicked() { seen.push_back("clicked"); }
    afx_msg void OnRange(UINT id) { seen.push_back("range " + std::to_string(id)); }
    afx_msg void OnUpdate(CCmdUI* ui)
    {
        ui->Enable(FALSE);
        seen.push_back("update");
    }
    // The value stored through r becomes the result of SendMessage for WM_NOTIFY, hence the 77
    // expected below.
    afx_msg void OnEndEdit(NMHDR* n, LRESULT* r)
    {
        seen.push_back("notify " + std::to_string(n->idFrom));
        *r = 77;
    }
    afx_msg LRESULT OnPrivate(WPARAM w, LPARAM)
    {
        seen.push_back("private " + std::to_string(w));
        return 5;
    }
    DECLARE_MESSAGE_MAP()
};

const UINT kEndLabelEdit = (UINT)(-176);

BEGIN_MESSAGE_MAP(Owner, CWnd)
    ON_BN_CLICKED(10, OnClicked)
    ON_COMMAND_RANGE(100, 8000, OnRange)
    ON_UPDATE_COMMAND_UI(200, OnUpdate)
    ON_NOTIFY(kEndLabelEdit, 10, OnEndEdit)
    ON_REGISTERED_MESSAGE(g_private, OnPrivate)
END_MESSAGE_MAP()

TEST(CommandRouting, NotificationsReachTheControlFirstThenTheOwnersMap)
{
    Owner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    ReflectingButton button;
    ASSERT_TRUE(button.Create(nullptr, "", 0, CRect(0, 0, 20, 20), &owner, 10));
    // The low word holds the control's ID and the high word the notification code; lParam names
    // the control that gets the first chance at it.
    WPARAM click = MAKEWPARAM(10, BN_CLICKED);

    owner.SendMessage(WM_COMMAND, click, (LPARAM)button.m_hWnd);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_TRUE(owner.seen.empty());

    button.passOn = TRUE;
    owner.SendMessage(WM_COMMAND, click, (LPARAM)button.m_hWnd);
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"clicked"}));

    owner.seen.clear();
    // A zero lParam means that no control is involved. 4711 lies within 100 to 8000 and 99 just
    // below it, so only the first is logged.
    owner.SendMessage(WM_COMMAND, MAKEWPARAM(4711, 0), 0); // a menu command
    owner.SendMessage(WM_COMMAND, MAKEWPARAM(99, 0), 0);   // outside every entry
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"range 4711"}));

    owner.seen.clear();
    NMHDR n{button.m_hWnd, 10, kEndLabelEdit};
    EXPECT_EQ(owner.SendMessage(WM_NOTIFY, 10, (LPARAM)&n), 77);
    EXPECT_EQ(owner.SendMessage(g_private, 3, 0), 5);
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"notify 10", "private 3"}));

    DRAWITEMSTRUCT dis{ODT_BUTTON, 10, 0, ODA_DRAWENTIRE, 0, button.m_hWnd, nullptr, {0, 0, 20, 20}, 0};
    // The message goes to the owner, which has no entry for it; the button named in hwndItem draws
    // itself.
    EXPECT_EQ(owner.SendMessage(WM_DRAWITEM, 10, (LPARAM)&dis), TRUE);
    EXPECT_EQ(button.drawn, 1);

    // Update handlers act on the element; a command without any handler is disabled.
    CCmdUI ui;
    ui.m_pOther = &button;
    ui.m_nID = 200;
    EXPECT_TRUE(ui.DoUpdate(&owner, TRUE));
    EXPECT_FALSE(button.IsWindowEnabled());
    // Enabled again so that the second DoUpdate must do the disabling itself. ID 50 has no update
    // entry and lies outside the command range, so no handler is found.
    button.EnableWindow(TRUE);
    ui.m_nID = 50;
    EXPECT_FALSE(ui.DoUpdate(&owner, TRUE));
    EXPECT_FALSE(button.IsWindowEnabled());
    owner.DestroyWindow();
}

TEST(CommandRouting, TemporaryObjectsStandForWindowsWithoutOne)
{
    HWND h = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CWnd* t = CWnd::FromHandle(h);
    ASSERT_TRUE(t);
    // Asking twice for the same window gives the same temporary object, not a new one each time.
    EXPECT_EQ(t, CWnd::FromHandle(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    DestroyWindow(h);
    EXPECT_EQ(t->m_hWnd, nullptr); // kept until idle time, without its handle
    // Frees the temporary objects, so t must not be used from here on.
    CWnd::DeleteTempMap();
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
}

} // namespace
