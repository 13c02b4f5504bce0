/*
 * Checks how windows live from creation to destruction, and how their styles, text, tree,
 * geometry, z-order and show state behave. Plain windows use the recorder class: a test clears the
 * shared message list, makes one change and compares what was logged since, so a missing clear
 * would mix in earlier messages. The self-deletion tests use a CWnd subclass instead, which keeps
 * its record in static counters that outlive the object and are reset before each test.
 */
#include "UserTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Messages outside this set are dropped before the comparison, so additional traffic does not
// disturb the expected lists.
const std::set<UINT> kLifecycle = {
    WM_GETMINMAXINFO, WM_NCCREATE,          WM_NCCALCSIZE,       WM_CREATE,       WM_SIZE,    WM_MOVE,
    WM_SHOWWINDOW,    WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_PARENTNOTIFY, WM_DESTROY, WM_NCDESTROY};

struct Step
{
    int who; // 0 the top-level window, 1 its child
    UINT message;
};

std::vector<Step> lifecycleSteps(HWND top, HWND child)
{
    std::vector<Step> v;
    // A message from a window that is neither of the two gets 2, which no expected list contains,
    // so a stray window makes the comparison fail.
    for (auto& m : RecordedMessages())
        if (kLifecycle.count(m.message)) v.push_back({m.hwnd == top ? 0 : m.hwnd == child ? 1 : 2, m.message});
    return v;
}

void expectSteps(const std::vector<Step>& got, const std::vector<Step>& want)
{
    // On different lengths ASSERT_EQ leaves this helper, so the loop cannot index past the end of
    // got. It leaves only the helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].who, want[i].who) << "step " << i;
        EXPECT_EQ(got[i].message, want[i].message) << "step " << i;
    }
}

TEST(WindowLifecycle, MessagesFromCreationToNcDestroyComeInTheSystemsOrder)
{
    RecordedMessages().clear();
    HWND top = CreateWindowEx(0, RecorderClass(), "oben", WS_POPUP | WS_VISIBLE, 10, 20, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_TRUE(top);
    HWND child =
        CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 40, top, (HMENU)7, nullptr, nullptr);
    ASSERT_TRUE(child);
    // Handles are matched only now, after both windows exist, so messages sent inside
    // CreateWindowEx are attributed too. The child is expected without WM_GETMINMAXINFO, and the
    // parent hears WM_PARENTNOTIFY once the child is created, sized and moved but not yet shown.
    expectSteps(lifecycleSteps(top, child), {{0, WM_GETMINMAXINFO},
                                             {0, WM_NCCREATE},
                                             {0, WM_NCCALCSIZE},
                                             {0, WM_CREATE},
                                             {0, WM_SIZE},
                                             {0, WM_MOVE},
                                             {0, WM_SHOWWINDOW},
                                             {0, WM_WINDOWPOSCHANGING},
                                             {0, WM_WINDOWPOSCHANGED},
                                             {1, WM_NCCREATE},
                                             {1, WM_NCCALCSIZE},
                                             {1, WM_CREATE},
                                             {1, WM_SIZE},
                                             {1, WM_MOVE},
                                             {0, WM_PARENTNOTIFY},
                                             {1, WM_SHOWWINDOW},
                                             {1, WM_WINDOWPOSCHANGING},
                                             {1, WM_WINDOWPOSCHANGED}});
    auto size = std::find_if(RecordedMessages().begin(), RecordedMessages().end(),
                             [&](auto& m) { return m.hwnd == child && m.message == WM_SIZE; });
    // MAKELPARAM puts the width in the low word and the height in the high word: 50 and 40 give
    // 0x00280032. The child has no border, so its client size is its full size.
    EXPECT_EQ(size->lParam, MAKELPARAM(50, 40));

    // Without this the creation messages would stand in front of the destruction list.
    RecordedMessages().clear();
    ASSERT_TRUE(DestroyWindow(top));
    // WM_DESTROY goes down the tree, WM_NCDESTROY comes back up: the window's own is the last.
    expectSteps(lifecycleSteps(top, child), {{0, WM_WINDOWPOSCHANGING},
                                             {0, WM_WINDOWPOSCHANGED},
                                             {0, WM_DESTROY},
                                             {1, WM_DESTROY},
                                             {1, WM_NCDESTROY},
                                             {0, WM_NCDESTROY}});
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    // A handle whose window is gone stays harmless to use: destroying it again fails, and sending
    // to it returns 0.
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_EQ(SendMessage(child, WM_GETTEXTLENGTH, 0, 0), 0);
}

// Counts its deletions and the messages it sees after its WM_NCDESTROY.
class SelfDeletingWnd : public CWnd
{
public:
    // Static because the tests read them after the object has been deleted.
    static int deletions;
    static int callsAfterEnd;
    static bool ended;
    static bool failCreate;
    ~SelfDeletingWnd() override { ++deletions; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (ended) ++callsAfterEnd;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // Returning -1 from WM_CREATE makes the creation fail. The window is then torn down, so
        // WM_NCDESTROY still arrives and OnNcDestroy deletes the object.
        if (failCreate) return -1;
        return CWnd::OnCreate(cs);
    }
    afx_msg void OnNcDestroy()
    {
        // The base handler still works on the object, so it has to run before the deletion. After
        // delete this no member may be touched.
        CWnd::OnNcDestroy();
        ended = true;
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};
int SelfDeletingWnd::deletions = 0;
int SelfDeletingWnd::callsAfterEnd = 0;
bool SelfDeletingWnd::ended = false;
bool SelfDeletingWnd::failCreate = false;

// Both handlers are reached through this map, not as virtual overrides. Without the WM_NCDESTROY
// entry the object would not delete itself.
BEGIN_MESSAGE_MAP(SelfDeletingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

class SelfDeletion : public ::testing::Test
{
protected:
    // The counters are shared by all tests of the fixture, so one test's deletions would otherwise
    // count in the next.
    void SetUp() override
    {
        SelfDeletingWnd::deletions = 0;
        SelfDeletingWnd::callsAfterEnd = 0;
        SelfDeletingWnd::ended = false;
        SelfDeletingWnd::failCreate = false;
    }
};

TEST_F(SelfDeletion, AnObjectDeletingItselfAtNcDestroyIsDeletedOnceAndNeverCalledAgain)
{
    HWND parent = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // No delete follows: the object frees itself in OnNcDestroy. Once the parent is destroyed w
    // dangles, so the test goes on with the handle h alone.
    auto* w = new SelfDeletingWnd;
    ASSERT_TRUE(w->Create(nullptr, "kind", WS_VISIBLE, CRect(0, 0, 20, 20), CWnd::FromHandle(parent), 3));
    HWND h = w->m_hWnd;
    // The posted message and the timer are still pending when the window goes. Destruction has to
    // drop both, or the pumping below would deliver them to a deleted object.
    ASSERT_TRUE(PostMessage(h, WM_USER + 1, 0, 0));
    SetTimer(h, 1, 1, nullptr);
    // The child is destroyed through its parent, so the deletion must come about without any call
    // on w itself.
    DestroyWindow(parent);
    EXPECT_EQ(SelfDeletingWnd::deletions, 1);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    EXPECT_FALSE(PostMessage(h, WM_USER + 2, 0, 0));
    SendMessage(h, WM_USER + 3, 0, 0);
    PumpFor(30);
    EXPECT_EQ(SelfDeletingWnd::callsAfterEnd, 0);
    EXPECT_EQ(SelfDeletingWnd::deletions, 1);
}

TEST_F(SelfDeletion, ACreationThatFailsInWmCreateDeletesTheObjectOnce)
{
    SelfDeletingWnd::failCreate = true;
    HWND parent = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    auto* w = new SelfDeletingWnd;
    // The object is already deleted when Create returns FALSE, so w must be neither used nor
    // deleted here. A second deletion would raise the count to 2.
    EXPECT_FALSE(w->Create(nullptr, "kind", WS_VISIBLE, CRect(0, 0, 20, 20), CWnd::FromHandle(parent), 3));
    EXPECT_EQ(SelfDeletingWnd::deletions, 1);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
    DestroyWindow(parent);
}

TEST(WindowLifecycle, NcCreateFailureGivesNoWindow)
{
    WNDCLASS wc{};
    // FALSE from WM_NCCREATE stops the creation before WM_CREATE, and CreateWindowEx returns null.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        return m == WM_NCCREATE ? FALSE : DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "RefusingNcCreate";
    RegisterClass(&wc);
    EXPECT_EQ(CreateWindowEx(0, "RefusingNcCreate", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // The class is valid here; the call fails because a WS_CHILD window needs a parent.
    EXPECT_EQ(CreateWindowEx(0, RecorderClass(), "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST(WindowLongs, StylesIdsUserDataAndTextGoThroughTheWindow)
{
    HWND top = CreateWindowEx(WS_EX_TOOLWINDOW, RecorderClass(), "Titel", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
    HWND child = CreateWindowEx(0, RecorderClass(), "Kind", WS_CHILD, 0, 0, 10, 10, top, (HMENU)42, nullptr, nullptr);
    EXPECT_EQ(GetDlgCtrlID(child), 42);
    EXPECT_EQ(GetDlgItem(top, 42), child);
    EXPECT_EQ(GetWindowLongPtr(top, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
    SetWindowLongPtr(child, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtr(child, GWLP_USERDATA), 1234);
    RecordedMessages().clear();
    SetWindowLongPtr(child, GWL_STYLE, GetWindowLongPtr(child, GWL_STYLE) | WS_CLIPSIBLINGS);
    // Changing the style to a new value announces itself with this pair, one message before the
    // change and one after it, and with nothing else.
    EXPECT_EQ(RecordedIds(child), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_TRUE(GetWindowLongPtr(child, GWL_STYLE) & WS_CLIPSIBLINGS);

    char buf[16];
    EXPECT_EQ(GetWindowText(top, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "Titel");
    SetWindowText(child, "Größe"); // length in bytes, as the system code page is UTF-8
    // G, r and e take one byte each, ö and ß two each: 3 + 4 = 7.
    EXPECT_EQ(GetWindowTextLength(child), 7);
    // A buffer of 4 leaves room for 3 bytes and the terminator. The cut falls inside the ö, so
    // only its first byte, C3, is kept.
    EXPECT_EQ(GetWindowText(child, buf, 4), 3);
    EXPECT_STREQ(buf, "Gr\xC3");

    EXPECT_EQ(GetParent(child), top);
    EXPECT_TRUE(IsChild(top, child));
    DestroyWindow(top);
}

TEST(WindowTree, OwnedWindowsAreTopLevelWithTheirOwnerAsParent)
{
    HWND main = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    HWND tool =
        CreateWindowEx(WS_EX_TOOLWINDOW, RecorderClass(), "", WS_POPUP, 0, 0, 50, 50, main, nullptr, nullptr, nullptr);
    // For an owned popup GetParent returns the owner, while IsChild follows only real child links
    // and so says no.
    EXPECT_EQ(GetParent(tool), main);
    EXPECT_FALSE(IsChild(main, tool));
    EXPECT_EQ(GetWindow(tool, GW_OWNER), main);
    EXPECT_TRUE(WidgetOf(tool)->isWindow());
    EXPECT_EQ(WidgetOf(tool)->windowType(), Qt::Tool);
    // Owned windows go with their owner.
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(tool));
}

TEST(WindowGeometry, ChildCoordinatesMapThroughTheParentsClientArea)
{
    HWND top = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 100, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND framed = CreateWindowEx(WS_EX_CLIENTEDGE, RecorderClass(), "", WS_CHILD | WS_BORDER, 10, 20, 100, 80, top,
                                 nullptr, nullptr, nullptr);
    RECT wr, cr;
    GetWindowRect(framed, &wr);
    GetClientRect(framed, &cr);
    // The parent stands at 100,50 without a frame and the child at 10,20 inside it, giving 110,70.
    // Its width of 100 puts the right edge at 210.
    EXPECT_EQ(wr.left, 110);
    EXPECT_EQ(wr.top, 70);
    EXPECT_EQ(wr.right, 210);
    EXPECT_EQ(cr.right, 100 - 6); // border 1 and client edge 2 on each side
    POINT p{0, 0};
    ClientToScreen(framed, &p);
    // The client area starts 3 pixels inside the window on each axis, so its origin is 110 + 3 and
    // 70 + 3. Going back through the parent's origin gives 113 - 100 = 13.
    EXPECT_EQ(p.x, 113);
    EXPECT_EQ(p.y, 73);
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 13);
    // The child covers 10 to 110 across and 20 to 100 down, and it is found although it was made
    // without WS_VISIBLE. A point over no child gives the parent itself.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{50, 50}), framed);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{250, 150}), top);

    RecordedMessages().clear();
    // SWP_NOMOVE makes the two zeros count for nothing. Only the width changes, from 100 to 120,
    // so WM_SIZE is expected but no WM_MOVE.
    SetWindowPos(framed, nullptr, 0, 0, 120, 80, SWP_NOMOVE | SWP_NOZORDER);
    std::vector<UINT> ids = RecordedIds(framed);
    EXPECT_EQ(ids, (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}));
    DestroyWindow(top);
}

TEST(WindowGeometry, ZOrderFollowsSetWindowPos)
{
    HWND top = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND a = CreateWindowEx(0, RecorderClass(), "", WS_CHILD, 0, 0, 10, 10, top, (HMENU)1, nullptr, nullptr);
    HWND b = CreateWindowEx(0, RecorderClass(), "", WS_CHILD, 0, 0, 10, 10, top, (HMENU)2, nullptr, nullptr);
    HWND c = CreateWindowEx(0, RecorderClass(), "", WS_CHILD, 0, 0, 10, 10, top, (HMENU)3, nullptr, nullptr);
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the list runs from top
    // to bottom.
    auto order = [&] {
        std::vector<HWND> v;
        for (HWND h = GetWindow(top, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) v.push_back(h);
        return v;
    };
    // A later child lies above an earlier one.
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{b, a, c}));
    // The second argument is the window that is to lie directly above c, so c lands just below b
    // and not above it.
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{b, c, a}));
    BringWindowToTop(a);
    EXPECT_EQ(order(), (std::vector<HWND>{a, b, c}));
    DestroyWindow(top);
}

TEST(WindowState, ShowEnableAndMaximise)
{
    HWND top = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND child =
        CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    HWND hidden = CreateWindowEx(0, RecorderClass(), "", WS_CHILD, 20, 0, 10, 10, top, nullptr, nullptr, nullptr);
    EXPECT_FALSE(IsWindowVisible(child)); // its parent is hidden
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
    // A child made without WS_VISIBLE stays hidden, on the screen too, until it is shown.
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_FALSE(WidgetOf(hidden)->isVisible());
    ShowWindow(hidden, SW_SHOW);
    EXPECT_TRUE(WidgetOf(hidden)->isVisible());
    RecordedMessages().clear();
    // EnableWindow tells whether the window was disabled before the call, not whether it
    // succeeded: FALSE the first time, TRUE when it is enabled again.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(RecordedIds(child), (std::vector<UINT>{WM_ENABLE}));
    EXPECT_TRUE(EnableWindow(child, TRUE));
    ShowWindow(top, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(top));
    ShowWindow(top, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(top));
    RECT r;
    GetWindowRect(top, &r);
    // Restoring has to bring back the width from before maximising.
    EXPECT_EQ(r.right - r.left, 300);
    RecordedMessages().clear();
    ShowWindow(top, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(top));
    // This refers into the shared list, so it has to be read before another message is recorded,
    // as an append may move the elements.
    auto& last = RecordedMessages().back();
    EXPECT_EQ(last.message, (UINT)WM_SIZE);
    EXPECT_EQ(last.wParam, (WPARAM)SIZE_MINIMIZED);
    DestroyWindow(top);
}

} // namespace
