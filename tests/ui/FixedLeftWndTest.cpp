// The fixed-left window keeps a subclassed window's left edge wherever it is moved.
#include "support/WindowTestKit.h"
#include "UiTestSupport.h"

#include "platform/user/WindowInternal.h"
#include "ui/FixedLeftWnd.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

CRect RectInParent(HWND hwnd)
{
    CRect rc;
    ::GetWindowRect(hwnd, &rc);
    if (HWND parent = ::GetParent(hwnd); parent && (::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(nullptr, parent, (LPPOINT)&rc, 2);
    return rc;
}

} // namespace

TEST(FixedLeftWnd, SubclassedEditKeepsItsLeftEdgeWhileItsSizeChanges)
{
    RecordingOwner parent;
    // An edit control as a list control's label editing makes it, without a C++ object.
    HWND hEdit = ::CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 20, parent.m_hWnd,
                                  (HMENU)(UINT_PTR)7, nullptr, nullptr);
    ASSERT_NE(hEdit, nullptr);
    CFixedLeftWnd fixed;
    ASSERT_TRUE(fixed.SubclassWindow(hEdit));
    fixed.m_nFixedLeft = 40;

    const struct
    {
        int x, y, cx, cy;
        UINT flags;
        CRect expected;
    } moves[] = {
        {5, 12, 150, 22, SWP_NOZORDER, CRect(40, 12, 190, 34)},
        {-300, 50, 60, 18, SWP_NOZORDER, CRect(40, 50, 100, 68)},
        {200, 70, 0, 0, SWP_NOZORDER | SWP_NOSIZE, CRect(40, 70, 100, 88)},
        {0, 0, 90, 20, SWP_NOZORDER | SWP_NOMOVE, CRect(40, 70, 130, 90)},
    };
    for (const auto& m : moves) {
        fixed.SetWindowPos(nullptr, m.x, m.y, m.cx, m.cy, m.flags);
        EXPECT_EQ(RectInParent(fixed.m_hWnd), m.expected) << "moved to x " << m.x;
    }
    fixed.MoveWindow(333, 5, 70, 25);
    EXPECT_EQ(RectInParent(fixed.m_hWnd), CRect(40, 5, 110, 30));
    EXPECT_EQ(WidgetOf(fixed.m_hWnd)->geometry().x(), 40); // what the screen shows follows

    fixed.m_nFixedLeft = 0; // the owner may move the fixed left itself
    fixed.MoveWindow(25, 5, 70, 25);
    EXPECT_EQ(RectInParent(fixed.m_hWnd), CRect(0, 5, 70, 30));
    // Still the edit control underneath.
    fixed.SetWindowText("Antwort");
    char text[16] = {};
    ::GetWindowText(fixed.m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "Antwort");
    fixed.DestroyWindow();
}

TEST(FixedLeftWnd, TopLevelWindowMovedByTheDesktopSnapsBack)
{
    CWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), "fest", WS_POPUP | WS_VISIBLE, 100, 100, 80, 60, nullptr, nullptr));
    HWND h = wnd.Detach();
    CFixedLeftWnd fixed;
    ASSERT_TRUE(fixed.SubclassWindow(h));
    fixed.m_nFixedLeft = 120;
    WidgetOf(h)->setGeometry(300, 140, 90, 70); // as a window manager moves and sizes it
    PumpFor(5);
    EXPECT_EQ(RectInParent(h), CRect(120, 140, 210, 210));
    fixed.DestroyWindow();
}
