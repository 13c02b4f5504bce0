/*
 * Checks that mouse input meant for a Qt button inside a window passes that window's procedure
 * first, so that an MFC object subclassing the window can hold it back. The test sends press and
 * release straight to the Qt widget, counts the presses the subclass sees, and counts the
 * WM_COMMAND messages the parent has recorded once the queue is pumped.
 */
#include "UserTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The way a Qt-backed control plugs in: its class procedure puts a Qt widget into the window and
// lets unhandled input reach it through DefWindowProc.
LRESULT qtButtonProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_CREATE) {
        auto* b = new QPushButton("OK", WidgetOf(h));
        WidgetOf(h)->setNativeChild(b);
        // Runs only when Qt itself emits clicked, so a WM_COMMAND at the parent proves that the
        // press got through to the widget. The message is posted, not sent, which is why the test
        // pumps before it counts.
        QObject::connect(b, &QPushButton::clicked, [h] {
            PostMessage(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), BN_CLICKED), (LPARAM)h);
        });
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

class Swallower : public CWnd
{
public:
    bool swallow = true;
    int downs = 0;

protected:
    afx_msg void OnLButtonDown(UINT f, CPoint p)
    {
        ++downs;
        // The base call hands the press on to the procedure that was in place before subclassing,
        // here qtButtonProc with its DefWindowProc. Without it the press ends here.
        if (!swallow) CWnd::OnLButtonDown(f, p);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Swallower, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST(NativeControls, InputPassesTheWindowProcedureBeforeTheQtWidget)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = qtButtonProc;
    wc.lpszClassName = "QtButtonForTest";
    RegisterClass(&wc);
    HWND parent = CreateWindowEx(0, RecorderClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND button = CreateWindowEx(0, "QtButtonForTest", "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, parent, (HMENU)9,
                                 nullptr, nullptr);
    Swallower sub;
    ASSERT_TRUE(sub.SubclassWindow(button));
    QWidget* native = WidgetOf(button)->nativeChild();
    auto click = [&] {
        QPoint c(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, c, native->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(native, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, c, native->mapToGlobal(c), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(native, &release);
    };
    auto clicks = [&] {
        int n = 0;
        for (auto& m : RecordedMessages())
            if (m.hwnd == parent && m.message == WM_COMMAND && m.wParam == MAKEWPARAM(9, BN_CLICKED)) ++n;
        return n;
    };
    // The log is emptied only here, so the count of 1 after the second click also covers the first
    // one.
    RecordedMessages().clear();
    click();
    PumpFor(10);
    EXPECT_EQ(sub.downs, 1);
    EXPECT_EQ(clicks(), 0); // the object kept the press from the control
    sub.swallow = false;
    click();
    PumpFor(10);
    EXPECT_EQ(sub.downs, 2);
    EXPECT_EQ(clicks(), 1);
    sub.UnsubclassWindow();
    DestroyWindow(parent);
}

} // namespace
