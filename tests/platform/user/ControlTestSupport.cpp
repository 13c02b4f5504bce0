/*
 * Gives the control tests a recording owner window and synthetic Qt input. Messages from child
 * controls reach ownerProc, which finds the OwnerWindow for the handle in a shared map, appends a
 * Notification and then runs the test's handler. Input helpers send press and release straight to
 * a widget, so delivery has finished when they return. The map holds plain pointers: the
 * constructor enters them and the destructor takes them out.
 */
#include "ControlTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <map>

void RegisterControlTestResources(HMODULE module);

namespace {

std::map<HWND, OwnerWindow*>& owners()
{
    static std::map<HWND, OwnerWindow*> m;
    return m;
}

LRESULT ownerProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    // Messages sent while CreateWindowEx is still running arrive before the map has an entry, so
    // they fall through to DefWindowProc.
    auto it = owners().find(h);
    OwnerWindow* o = it == owners().end() ? nullptr : it->second;
    if (o) {
        switch (m) {
        case WM_COMMAND: o->notifications.push_back({WM_COMMAND, LOWORD(w), HIWORD(w)}); return 0;
        case WM_NOTIFY: {
            auto* n = (NMHDR*)l;
            // Recorded before the handler runs, so a handler already finds this notification in
            // the list.
            o->notifications.push_back({WM_NOTIFY, (int)n->idFrom, n->code});
            return o->onNotify ? o->onNotify(n) : 0;
        }
        case WM_HSCROLL:
        // Scroll messages carry the control's handle instead of its id, so the id is looked up;
        // the code is the low word.
        case WM_VSCROLL: o->notifications.push_back({m, GetDlgCtrlID((HWND)l), LOWORD(w)}); return 0;
        case WM_DRAWITEM:
            if (o->onDrawItem) o->onDrawItem(*(DRAWITEMSTRUCT*)l);
            return TRUE;
        case WM_MEASUREITEM:
            if (o->onMeasureItem) o->onMeasureItem(*(MEASUREITEMSTRUCT*)l);
            return TRUE;
        default: break;
        }
    }
    return DefWindowProc(h, m, w, l);
}

} // namespace

OwnerWindow::OwnerWindow(int cx, int cy)
{
    // One window class serves all owners; registering the name a second time would fail.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = ownerProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = "TestOwner";
        RegisterClass(&wc);
        registered = true;
    }
    m_hwnd = CreateWindowEx(0, "TestOwner", "Besitzer", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr, nullptr, nullptr);
    owners()[m_hwnd] = this;
}

OwnerWindow::~OwnerWindow()
{
    // Leaves the map first, so messages sent during destruction no longer reach this object.
    owners().erase(m_hwnd);
    DestroyWindow(m_hwnd);
    // Runs pending deleteLater calls now, since no event loop may turn before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

HWND OwnerWindow::create(LPCSTR cls, DWORD style, int id, int x, int y, int cx, int cy, LPCSTR text)
{
    return CreateWindowEx(0, cls, text, style | WS_CHILD | WS_VISIBLE, x, y, cx, cy, m_hwnd, (HMENU)(INT_PTR)id, nullptr, nullptr);
}

std::vector<UINT> OwnerWindow::codes(int id) const
{
    std::vector<UINT> v;
    // Filters by id alone, so command, notify and scroll codes of one control come back mixed, in
    // order of arrival.
    for (auto& n : notifications)
        if (n.id == id) v.push_back(n.code);
    return v;
}

QWidget* NativeOf(HWND control)
{
    WindowWidget* w = WidgetOf(control);
    return w ? w->nativeChild() : nullptr;
}

void ClickWidget(QWidget* w, QPoint at, Qt::MouseButton button)
{
    // A negative x, as in the default argument, means the middle of the widget.
    if (at.x() < 0) at = w->rect().center();
    QPointF g = w->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), g, button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), g, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void DoubleClickWidget(QWidget* w, QPoint at)
{
    // The full sequence is press, release, double click, release, as Qt delivers it for a real
    // double click.
    ClickWidget(w, at);
    QPointF g = w->mapToGlobal(QPointF(at));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void PressKey(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    QString text = key == Qt::Key_Return ? "\r" : key == Qt::Key_Escape ? QString(QChar(27)) : key == Qt::Key_Tab ? "\t" : QString();
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &up);
}

void TypeInto(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // 'b' becomes Key_A + 1, which is Key_B, and '7' becomes Key_0 + 7. The next line replaces
        // the result for letters beyond Z such as 'ä', whose text still goes along.
        int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : Qt::Key_Space;
        if (c.toUpper().unicode() > 'Z') key = Qt::Key_unknown;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &up);
    }
}

void UseControlTestResources()
{
    static bool done = false;
    if (!done) RegisterControlTestResources(nullptr);
    done = true;
}
