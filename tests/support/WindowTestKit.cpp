/*
 * Lets a test play the user and the owner of a window: it runs the message loops for a limited
 * time, records what controls report to their parent, sends mouse and key events, and reads back
 * what was painted. Input goes out through sendEvent, so its handlers have run when a helper
 * returns, while whatever they post waits for PumpUntil or PumpFor. A window handle is first
 * turned into the Qt widget that takes its input. Pictures are copies taken at one moment and do
 * not follow later painting.
 */
#include "support/WindowTestKit.h"

#include "platform/user/WindowInternal.h"
#include "platform/user/WindowPicture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWindow>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cstring>

// Alternates between the window message queue and Qt's events until done() holds. The condition is
// tested before the clock, so one met in the last turn still counts, and one that already holds
// returns true with nothing handled. The limit is looked at only between turns: a slow handler can
// overrun it.
bool PumpUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    MSG m;
    while (!done()) {
        if (t.elapsed() > ms) return false;
        // Empties the queue, including messages posted by the handlers themselves, before Qt gets
        // its turn; done() is not asked in between.
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        QCoreApplication::processEvents();
    }
    return true;
}

void PumpFor(int ms)
{
    QElapsedTimer t;
    t.start();
    // The extra second never ends the wait, because this clock started before the one in PumpUntil
    // and the condition is tested first. PumpFor(0) handles nothing, as its condition holds at
    // once.
    PumpUntil([&] { return t.elapsed() >= ms; }, ms + 1000);
}

// ---- the recording owner ---------------------------------------------------------------------

RecordingOwner::RecordingOwner(int cx, int cy)
{
    // CS_DBLCLKS is what makes Windows-style windows receive double-click messages.
    CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr, GetSysColorBrush(COLOR_BTNFACE)), "Besitzer",
             WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr);
}

RecordingOwner::~RecordingOwner()
{
    if (m_hWnd) DestroyWindow();
    // Deletes the widgets released with deleteLater now, instead of leaving them for a later event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

HWND RecordingOwner::create(LPCSTR cls, DWORD style, int id, int x, int y, int cx, int cy, LPCSTR text)
{
    // For a child window the menu parameter carries the control id, the one its notifications
    // bring back and codes() looks for.
    return CreateWindowEx(0, cls, text, style | WS_CHILD | WS_VISIBLE, x, y, cx, cy, m_hWnd, (HMENU)(INT_PTR)id,
                          nullptr, nullptr);
}

std::vector<UINT> RecordingOwner::Messages() const
{
    std::vector<UINT> v;
    for (const OwnerMessage& m : got) v.push_back(m.message);
    return v;
}

std::vector<UINT> RecordingOwner::codes(int id) const
{
    std::vector<UINT> v;
    // The test on the message matters for id 0: messages from WM_USER up are stored with id 0 and
    // code 0 and would otherwise be listed too.
    for (const OwnerMessage& m : got)
        if (m.id == id &&
            (m.message == WM_COMMAND || m.message == WM_NOTIFY || m.message == WM_HSCROLL || m.message == WM_VSCROLL))
            v.push_back(m.code);
    return v;
}

LRESULT RecordingOwner::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The low word is the control id and the high word the notification code: wParam 0x00010005 is
    // stored as id 5, code 1.
    case WM_COMMAND: got.push_back({message, wParam, lParam, LOWORD(wParam), HIWORD(wParam)}); break;
    case WM_NOTIFY: {
        auto* n = (NMHDR*)lParam;
        // Id and code are copied out because the structure behind lParam belongs to the sender and
        // may be gone when the test looks at the record.
        got.push_back({message, wParam, lParam, (int)n->idFrom, n->code});
        // CWnd handles the notification even when onNotify is set; the callback only replaces the
        // result.
        LRESULT passedOn = CWnd::WindowProc(message, wParam, lParam);
        return onNotify ? onNotify(n) : passedOn;
    }
    case WM_HSCROLL:
    // Scroll messages hold no control id, so it is asked of the control whose handle is in lParam;
    // the low word is the scroll code.
    case WM_VSCROLL: got.push_back({message, wParam, lParam, ::GetDlgCtrlID((HWND)lParam), LOWORD(wParam)}); break;
    case WM_DRAWITEM:
        // With a callback the message ends here and CWnd does not see it; it is not recorded in
        // either case.
        if (onDrawItem) {
            onDrawItem(*(DRAWITEMSTRUCT*)lParam);
            return TRUE;
        }
        break;
    case WM_MEASUREITEM:
        if (onMeasureItem) {
            onMeasureItem(*(MEASUREITEMSTRUCT*)lParam);
            return TRUE;
        }
        break;
    default:
        if (message >= WM_USER) got.push_back({message, wParam, lParam, 0, 0});
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- input ------------------------------------------------------------------------------------

QWidget* NativeOf(HWND control)
{
    WindowWidget* w = WidgetOf(control);
    return w ? w->nativeChild() : nullptr;
}

QWidget* InputWidgetOf(HWND hwnd)
{
    // The native child takes the input where there is one, otherwise the window's own widget. The
    // handle versions of the input helpers use the result directly, so they need a window that has
    // a widget.
    WindowWidget* w = WidgetOf(hwnd);
    if (!w) return nullptr;
    return w->nativeChild() ? w->nativeChild() : w;
}

void Click(QWidget* w, QPoint at, Qt::MouseButton button)
{
    // A negative x asks for the middle of the widget.
    if (at.x() < 0) at = w->rect().center();
    QPointF g = w->mapToGlobal(QPointF(at));
    // Qt's last button argument is the state after the event: the button is held after the press
    // and no longer after the release.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), g, button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), g, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void Click(HWND hwnd, QPoint at, Qt::MouseButton button) { Click(InputWidgetOf(hwnd), at, button); }

void ClickAt(HWND hwnd, QPoint client, Qt::MouseButton button)
{
    QWidget* w = InputWidgetOf(hwnd);
    // An event sent straight to a widget is not passed down to its children, so the innermost
    // child is looked up here and the point converted to its coordinates.
    if (QWidget* inner = w->childAt(client)) {
        client = inner->mapFrom(w, client);
        w = inner;
    }
    Click(w, client, button);
}

void DoubleClick(QWidget* w, QPoint at)
{
    Click(w, at);
    QPointF g = w->mapToGlobal(QPointF(at));
    // In Qt the second press of a double click arrives as this event in place of a
    // MouseButtonPress, after a complete first click.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

bool ClickListRow(CListCtrl* list, const std::string& text, bool twice)
{
    int row = -1;
    // The list may still be filling, so the row is looked for again in each turn of the loop. Of
    // several rows with the same text the first is taken.
    PumpUntil([&] {
        for (int i = 0; i < list->GetItemCount() && row < 0; ++i)
            if (std::string(list->GetItemText(i, 0)) == text) row = i;
        return row >= 0;
    });
    auto* items = qobject_cast<QAbstractItemView*>(InputWidgetOf(list->m_hWnd));
    if (row < 0 || !items) return false;
    const QModelIndex index = items->model()->index(row, 0);
    // Brings the row into view first; visualRect is in viewport coordinates, which is why the
    // click goes to the viewport.
    items->scrollTo(index);
    if (twice)
        DoubleClick(items->viewport(), items->visualRect(index).center());
    else
        Click(items->viewport(), items->visualRect(index).center());
    PumpFor(5);
    return true;
}

void ClickThroughWindow(QWidget* w, QPoint at, Qt::MouseButton button)
{
    QWidget* top = w->window();
    QWindow* window = top->windowHandle();
    if (!window) return;
    const QPointF local(w->mapTo(top, at));
    const QPointF global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    // Sent to the QWindow and not to the widget, so that Qt itself picks the receiver, with its
    // rules for popups and modal windows. A widget whose window has no QWindow yet gets no click.
    QApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &release);
}

std::vector<std::string> ShownMenuEntries()
{
    std::vector<std::string> entries;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) entries.push_back(a->text().toStdString());
    return entries;
}

void SendMouse(HWND hwnd, int type, QPoint at, bool leftDown, Qt::KeyboardModifiers mods)
{
    QWidget* w = InputWidgetOf(hwnd);
    // Qt gives the event to the innermost widget under the point (a list's viewport, say).
    if (QWidget* inner = w->childAt(at)) {
        at = inner->mapFrom(w, at);
        w = inner;
    }
    QPointF p(at);
    // A move is caused by no button; what is held during it is told by leftDown. A drag is
    // therefore a press and moves with leftDown true, then a release with it false.
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e((QEvent::Type)type, p, w->mapToGlobal(p), button, leftDown ? Qt::LeftButton : Qt::NoButton, mods);
    QApplication::sendEvent(w, &e);
}

namespace {

// Keys typed while a program loop waits queue behind what waits before them (as input does):
// they are the program's once its loop has taken them.
void letTheLoopTakeTheKeys()
{
    // The result is dropped: keys still waiting at the time limit do not fail the test here.
    if (KeyInputWaiting()) PumpUntil([] { return !KeyInputWaiting(); });
}

} // namespace

void PressKey(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& given)
{
    // The caller's text wins; otherwise only Return, Escape and Tab get their control character.
    // Any other key without a given text carries none.
    QString text = !given.isEmpty()        ? given
                   : key == Qt::Key_Return ? QString("\r")
                   : key == Qt::Key_Escape ? QString(QChar(27))
                   : key == Qt::Key_Tab    ? QString("\t")
                                           : QString();
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &up);
    letTheLoopTakeTheKeys();
}

void PressKey(HWND hwnd, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    PressKey(InputWidgetOf(hwnd), key, mods, text);
}

void TypeInto(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // 'b' becomes Key_A + 1, which is Key_B, and '7' becomes Key_0 + 7. Other characters get
        // the space key, with the real character in the event's text.
        int key = c.isLetter()  ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                  : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                : Qt::Key_Space;
        // Corrects what the letter sum gives outside A to Z: for 'ä' the capital is 196, above 'Z'
        // (90), so the key is unknown and only the text counts.
        if (c.toUpper().unicode() > 'Z') key = Qt::Key_unknown;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &up);
    }
    letTheLoopTakeTheKeys();
}

void TypeInto(HWND hwnd, const QString& text) { TypeInto(InputWidgetOf(hwnd), text); }

// ---- pictures ---------------------------------------------------------------------------------

WindowPicture::WindowPicture(HWND hwnd)
{
    HBITMAP bm = CopyWindowPicture(hwnd);
    if (!bm) return;
    DIBSECTION ds{};
    // GetObject fills the whole DIBSECTION only for a bitmap with directly readable bits; for
    // another kind the image stays null.
    if (GetObject(bm, sizeof ds, &ds) == sizeof ds && ds.dsBm.bmBits) {
        const int cx = ds.dsBm.bmWidth, cy = ds.dsBm.bmHeight;
        m_image = QImage(cx, cy, QImage::Format_RGB32);
        // Relies on rows of four bytes a pixel without padding, the top row first. Copying row by
        // row leaves QImage its own line length.
        for (int y = 0; y < cy; ++y)
            std::memcpy(m_image.scanLine(y), static_cast<const BYTE*>(ds.dsBm.bmBits) + size_t(y) * size_t(cx) * 4,
                        size_t(cx) * 4);
    }
    DeleteObject(bm);
}

COLORREF WindowPicture::Pixel(int x, int y) const
{
    // Covers points outside the window as well as a picture that could not be taken.
    if (!m_image.valid(x, y)) return CLR_INVALID;
    QRgb p = m_image.pixel(x, y);
    // The two formats order their channels differently: opaque red is 0xFFFF0000 as QRgb and
    // 0x000000FF as COLORREF.
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Copies the whole window for one pixel; keep one WindowPicture when reading several.
COLORREF WindowPixel(HWND hwnd, int x, int y) { return WindowPicture(hwnd).Pixel(x, y); }

void PaintWindowTree(QPainter& p, CWnd* w, QPoint at)
{
    // A hidden window leaves out its children as well.
    if (!w->IsWindowVisible()) return;
    p.drawImage(at, WindowPicture(w->m_hWnd).Image());
    for (HWND c = ::GetWindow(w->m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        CWnd* child = CWnd::FromHandle(c);
        CRect rc;
        child->GetWindowRect(&rc);
        w->ScreenToClient(&rc);
        // Positions add up on the way down: with the parent drawn at (10, 20), a child at (30, 5)
        // in it is drawn at (40, 25).
        PaintWindowTree(p, child, at + QPoint(rc.left, rc.top));
    }
}

QString ShownToolTip() { return QToolTip::isVisible() ? QToolTip::text() : QString(); }

// fontconfig keeps its caches until the process ends; on an X server, so does the desktop bus
// connection that Qt's platform plug-in opens.
// SANE's test device keeps a buffer it never frees; so do fontconfig, D-Bus and CUPS.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this function by its name, hence the C linkage. Each line is one
    // pattern, and a leak is ignored when a frame of its allocation stack matches.
    return "leak:libfontconfig\nleak:libdbus-1\nleak:libsane-test.so\nleak:libcups\n";
}
