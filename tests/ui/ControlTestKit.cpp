/*
 * Gives control tests a parent window that logs what its children send it, and feeds Qt key and
 * mouse events straight to the widget behind a window handle. Events go through
 * QApplication::sendEvent, so they are handled before the helper returns and a test can check the
 * result at once.
 */
#include "ControlTestKit.h"

#include "platform/user/WindowInternal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

CRecordingParent::CRecordingParent(int cx, int cy)
{
    CreateEx(0, AfxRegisterWndClass(0), "Eltern", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr);
}

CRecordingParent::~CRecordingParent()
{
    // Destroying here, while sent and onNotify still exist, lets messages that arrive during
    // destruction be recorded without touching dead members.
    if (m_hWnd) DestroyWindow();
}

std::vector<UINT> CRecordingParent::Messages() const
{
    std::vector<UINT> v;
    for (const Sent& s : sent) v.push_back(s.message);
    return v;
}

LRESULT CRecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_USER || message == WM_COMMAND || message == WM_NOTIFY) {
        sent.push_back({message, wParam, lParam});
        // The handler runs while the sender still waits, so it can read the notification
        // structure; the pointer kept in sent may be stale once the send returns.
        if (message == WM_NOTIFY && onNotify) onNotify((NMHDR*)lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

QWidget* NativeWidgetOf(HWND hwnd)
{
    WindowWidget* w = WidgetOf(hwnd);
    if (!w) return nullptr;
    return w->nativeChild() ? w->nativeChild() : w;
}

void PressQtKey(HWND hwnd, int qtKey, const char* utf8Text, bool ctrl, bool shift)
{
    QWidget* w = NativeWidgetOf(hwnd);
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (ctrl) mods |= Qt::ControlModifier;
    if (shift) mods |= Qt::ShiftModifier;
    QString text = QString::fromUtf8(utf8Text);
    QKeyEvent down(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &up);
}

void QtMouse(HWND hwnd, int type, POINT client, bool leftDown)
{
    QWidget* w = NativeWidgetOf(hwnd);
    QPointF at(client.x, client.y);
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e((QEvent::Type)type, at, w->mapToGlobal(at), button, leftDown ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
