// Input: Qt's mouse and keyboard events become Windows messages with virtual-key codes, MK_
// flags and the lParam bits; capture, focus, mouse tracking, key state, cursors and carets.
#include "platform/user/WindowInternal.h"
#include "platform/user/Resource.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QStyleHints>
#include <QWheelEvent>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <memory>

namespace {

HWND g_capture = nullptr;
HWND g_focus = nullptr;
HWND g_lastMouse = nullptr;
QPoint g_lastMousePos;
bool g_haveMousePos = false;
std::array<bool, 256> g_keys{};
std::array<bool, 256> g_toggled{};

struct NativePass
{
    HWND hwnd = nullptr;
    UINT msg = 0;
    bool passed = false;
};
NativePass g_native;

struct CursorRecord
{
    QCursor cursor;
};
std::map<uintptr_t, std::unique_ptr<CursorRecord>> g_stdCursors;
std::map<std::string, std::unique_ptr<CursorRecord>> g_resourceCursors;

// The first image of a .cur file with 32 bits per pixel (alpha in the fourth byte) as a cursor.
std::unique_ptr<CursorRecord> cursorFromFile(const BYTE* p, DWORD size)
{
    auto u16 = [&](DWORD at) { return DWORD(p[at] | p[at + 1] << 8); };
    auto u32 = [&](DWORD at) { return u16(at) | u16(at + 2) << 16; };
    if (size < 22 || u16(2) != 2 || u16(4) < 1) return nullptr;
    const int hx = int(u16(10)), hy = int(u16(12));
    const DWORD bytes = u32(14), offset = u32(18);
    if (offset > size || bytes > size - offset || bytes < 40) return nullptr;
    const BYTE* dib = p + offset;
    auto d32 = [&](DWORD at) {
        return DWORD(dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 | DWORD(dib[at + 3]) << 24);
    };
    const int w = int(d32(4)), h = int(d32(8)) / 2, bits = int(u32(offset + 14) & 0xFFFF);
    if (w <= 0 || h <= 0 || w > 256 || h > 256 || bits != 32 || DWORD(40 + 4 * w * h) > bytes) return nullptr;
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) std::memcpy(image.scanLine(h - 1 - y), dib + 40 + 4 * w * y, size_t(4 * w));
    return std::make_unique<CursorRecord>(CursorRecord{QCursor(QPixmap::fromImage(image), hx, hy)});
}
HCURSOR g_cursor = nullptr;
int g_showCursor = 0;

struct Caret
{
    HWND hwnd = nullptr;
    QPointer<QWidget> overlay;
    QTimer* blink = nullptr;
    int hide = 1;
    POINT pos{0, 0};
    bool on = false;
};
Caret g_caret;

void leaveWindow(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return;
    w->trackHover = false;
    if (w->trackLeave) {
        w->trackLeave = false;
        PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
    }
}

void applyCursor()
{
    CursorRecord* c = (CursorRecord*)g_cursor;
    HWND target = g_capture ? g_capture : g_lastMouse;
    if (WindowWidget* ww = WidgetOf(target)) {
        if (c)
            ww->setCursor(c->cursor);
        else
            ww->setCursor(Qt::BlankCursor);
    }
}

void updateButtons(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    g_keys[VK_LBUTTON] = b & Qt::LeftButton;
    g_keys[VK_RBUTTON] = b & Qt::RightButton;
    g_keys[VK_MBUTTON] = b & Qt::MiddleButton;
    g_keys[VK_SHIFT] = m & Qt::ShiftModifier;
    g_keys[VK_CONTROL] = m & Qt::ControlModifier;
    g_keys[VK_MENU] = m & Qt::AltModifier;
}

// Whether mouse input for the window is refused: a disabled top-level window (the owner of a
// modal dialog) hears none, nor does any window inside a disabled one, as the system's hit test
// never reaches them. A disabled control itself is left to its own handling.
bool mouseRefused(HWND hwnd)
{
    if (!IsWindowEnabled(hwnd) && !GetAncestor(hwnd, GA_PARENT)) return true;
    for (HWND p = GetAncestor(hwnd, GA_PARENT); p; p = GetAncestor(p, GA_PARENT))
        if (!IsWindowEnabled(p)) return true;
    return false;
}

// The window and message for mouse input, following capture and transparent hit codes: the
// capture window as it stands now takes it, else the window the hit test names. False when no
// message comes.
bool decideMouse(HWND hwnd, QEvent::Type type, Qt::MouseButton button, QPoint global, WPARAM keys, bool native,
                 MSG* out)
{
    HWND target = g_capture ? g_capture : hwnd;
    if (!IsWindow(target)) return false;
    LPARAM screen = MAKELPARAM((WORD)(short)global.x(), (WORD)(short)global.y());
    int hit = HTCLIENT;
    if (!g_capture && !native) {
        for (int guard = 0; guard < 64; ++guard) {
            hit = (int)SendMessage(target, WM_NCHITTEST, 0, screen);
            if (hit != HTTRANSPARENT) break;
            HWND p = GetAncestor(target, GA_PARENT);
            if (!p) break;
            target = p;
        }
        if (!IsWindow(target)) return false;
    }
    if (!g_capture && mouseRefused(target)) {
        if (HWND prev = g_lastMouse) {
            g_lastMouse = nullptr;
            leaveWindow(prev);
        }
        return false;
    }
    if (target != g_lastMouse) {
        HWND prev = g_lastMouse;
        g_lastMouse = target;
        leaveWindow(prev);
    } else if (g_capture) {
        // With the mouse captured, leaving the window's client area still ends tracking.
        POINT c{global.x(), global.y()};
        ScreenToClient(target, &c);
        RECT rc;
        GetClientRect(target, &rc);
        if (!PtInRect(&rc, c)) leaveWindow(target);
    }

    UINT base = 0; // offset from WM_MOUSEMOVE / WM_NCMOUSEMOVE
    switch (type) {
    case QEvent::MouseMove: base = 0; break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        int b = button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : -1;
        if (b < 0) return false;
        int kind = type == QEvent::MouseButtonPress ? 1 : type == QEvent::MouseButtonRelease ? 2 : 3;
        if (kind == 3) {
            WindowRecord* w = FindWindowRecord(target);
            bool dbl = w && (w->cls->style & CS_DBLCLKS);
            if (!dbl && hit == HTCLIENT) kind = 1;
        }
        base = (UINT)(b * 3 + kind);
        break;
    }
    default: return false;
    }
    if (base == 0 && !g_capture) SendMessage(target, WM_SETCURSOR, (WPARAM)target, MAKELPARAM(hit, WM_MOUSEMOVE));
    if (base % 3 == 1 && !g_capture) {
        LRESULT ma = SendMessage(target, WM_MOUSEACTIVATE, (WPARAM)GetAncestor(target, GA_ROOT),
                                 MAKELPARAM(hit, WM_MOUSEMOVE + base));
        SendMessage(target, WM_SETCURSOR, (WPARAM)target, MAKELPARAM(hit, WM_MOUSEMOVE + base));
        if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return false;
    }
    if (!IsWindow(target)) return false;
    out->hwnd = target;
    if (hit == HTCLIENT || g_capture) {
        POINT c{global.x(), global.y()};
        ScreenToClient(target, &c);
        out->message = WM_MOUSEMOVE + base;
        out->wParam = keys;
        out->lParam = MAKELPARAM((WORD)(short)c.x, (WORD)(short)c.y);
    } else {
        out->message = WM_NCMOUSEMOVE + base;
        out->wParam = (WPARAM)hit;
        out->lParam = screen;
    }
    return true;
}

// What a queued entry keeps of the Qt event: the key flags in the low word of wParam, the event
// type and the button above them, the screen point in lParam and pt.
constexpr QEvent::Type kQueuedTypes[] = {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                         QEvent::MouseButtonDblClick};
constexpr Qt::MouseButton kQueuedButtons[] = {Qt::NoButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

// Mouse message for a window from a Qt event; delivered at once, or queued for the program's
// loop, which decides its window when it takes it. Returns the message delivered, 0 for none.
UINT translateMouse(HWND hwnd, QEvent::Type type, Qt::MouseButton button, QPoint global, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers mods, bool native)
{
    if (!IsWindow(hwnd)) return 0;
    g_lastMousePos = global;
    g_haveMousePos = true;
    // The state as it is after this event.
    updateButtons(buttons, mods);
    const WPARAM keys = MouseKeyFlags();
    if (!native) {
        int t = 0, b = 0;
        while (t < 4 && kQueuedTypes[t] != type) ++t;
        while (b < 4 && kQueuedButtons[b] != button) ++b;
        if (t == 4 || (t > 0 && (b == 4 || b == 0))) return 0;
        if (t == 0) b = 0;
        const MSG raw{hwnd,
                      kQueuedMouseInput,
                      (WPARAM)(keys & 0xFFFF) | (WPARAM)t << 16 | (WPARAM)b << 20,
                      MAKELPARAM((WORD)(short)global.x(), (WORD)(short)global.y()),
                      0,
                      POINT{global.x(), global.y()},
                      0};
        if (QueueMouseInput(raw)) return 0;
    }
    MSG m{};
    if (!decideMouse(hwnd, type, button, global, keys, native, &m)) return 0;
    DeliverInputMessage(m.hwnd, m.message, m.wParam, m.lParam);
    return m.message;
}

} // namespace

bool DecideQueuedMouse(MSG* m)
{
    const size_t t = (m->wParam >> 16) & 0xF, b = (m->wParam >> 20) & 0xF;
    if (t >= 4 || b >= 4) return false;
    const QPoint global(m->pt.x, m->pt.y);
    MSG decided{};
    if (!decideMouse(m->hwnd, kQueuedTypes[t], kQueuedButtons[b], global, m->wParam & 0xFFFF, false, &decided))
        return false;
    m->hwnd = decided.hwnd;
    m->message = decided.message;
    m->wParam = decided.wParam;
    m->lParam = decided.lParam;
    m->lPrivate = 0;
    return true;
}

namespace {

UINT translateWheel(HWND hwnd, QWheelEvent* we)
{
    updateButtons(we->buttons(), we->modifiers());
    int delta = we->angleDelta().y();
    UINT msg = WM_MOUSEWHEEL;
    if (delta == 0) {
        delta = we->angleDelta().x();
        msg = WM_MOUSEHWHEEL;
    }
    QPoint g = we->globalPosition().toPoint();
    // The window under the pointer takes the wheel, as on today's desktops; what it leaves goes
    // to its parents (DefWindowProc).
    HWND target = hwnd;
    if (mouseRefused(target)) return 0;
    DeliverInputMessage(target, msg, MAKEWPARAM(MouseKeyFlags(), (WORD)(short)delta),
                        MAKELPARAM((WORD)(short)g.x(), (WORD)(short)g.y()));
    return msg;
}

bool isExtendedKey(int vk)
{
    switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU: return true;
    default: return false;
    }
}

// The key message of a Qt key event for the window, with the key state brought up to it.
// False when no message comes of it.
bool keyMessage(HWND target, const QKeyEvent* ke, bool keepEvent, MSG* out)
{
    int vk = VirtualKeyFromQt(ke->key(), ke->nativeVirtualKey());
    bool down = ke->type() == QEvent::KeyPress;
    bool wasDown = vk ? g_keys[(size_t)vk] : false;
    if (vk) UpdateKeyState(vk, down);
    g_keys[VK_SHIFT] = ke->modifiers() & Qt::ShiftModifier;
    g_keys[VK_CONTROL] = ke->modifiers() & Qt::ControlModifier;
    bool alt = ke->modifiers() & Qt::AltModifier;
    g_keys[VK_MENU] = alt || (vk == VK_MENU && down);
    DWORD lp = 1 | ((ke->nativeScanCode() & 0xFF) << 16);
    if (isExtendedKey(vk)) lp |= 1u << 24;
    if (alt) lp |= 1u << 29;
    if (!down || wasDown || ke->isAutoRepeat()) lp |= 1u << 30;
    if (!down) lp |= 1u << 31;
    bool sys = alt || vk == VK_F10 || vk == VK_MENU;
    bool ctrl = ke->modifiers() & Qt::ControlModifier;
    UINT msg = down ? (sys && !ctrl ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys && !ctrl ? WM_SYSKEYUP : WM_KEYUP);
    std::string text;
    if (down) {
        text = ke->text().toStdString();
        if (!text.empty() && (unsigned char)text[0] == 0x7F) text.clear();
    }
    if (!vk && text.empty()) return false;
    const DWORD chars = StoreTypedText(text, msg == WM_SYSKEYDOWN, keepEvent);
    *out = MSG{target, msg, (WPARAM)vk, (LPARAM)lp, 0, POINT{0, 0}, chars};
    return true;
}

// A Qt key event kept for the program's loop: the key's message is made when the loop takes it,
// and a Qt control that then has the focus gets the event itself.
struct KeptKey
{
    std::unique_ptr<QKeyEvent> event;
    QPointer<QObject> receiver;
};
std::map<DWORD, KeptKey> g_keptKeys;   // by queue entry
std::map<DWORD, KeptKey> g_controlKeys; // by the taken message's lPrivate, for a Qt control
DWORD g_nextKeptKey = 1;
const QKeyEvent* g_replaying = nullptr;

void keepBounded(std::map<DWORD, KeptKey>& m)
{
    if (m.size() > 256) m.erase(m.begin());
}

// Key message for a window from a Qt event; delivered at once, or queued for the program's loop,
// which decides its window when it takes it. Returns the message delivered (kQueuedKeyInput when
// queued), 0 for none.
UINT translateKey(HWND hwnd, QKeyEvent* ke, QObject* receiver)
{
    const DWORD id = g_nextKeptKey++;
    if (g_nextKeptKey == 0) g_nextKeptKey = 1;
    KeptKey& kept = g_keptKeys[id];
    kept.event.reset(static_cast<QKeyEvent*>(ke->clone()));
    kept.receiver = receiver;
    WindowWidget* ww = WidgetOf(hwnd);
    if (QueueKeyInput(hwnd, id, ww && ww->nativeChild())) {
        keepBounded(g_keptKeys);
        return kQueuedKeyInput;
    }
    g_keptKeys.erase(id);
    HWND target = g_focus && IsWindow(g_focus) ? g_focus : hwnd;
    MSG m{};
    if (!keyMessage(target, ke, false, &m)) return 0;
    DeliverInputMessage(m.hwnd, m.message, m.wParam, m.lParam, m.lPrivate);
    return m.message;
}

Qt::FocusReason g_focusReason = Qt::OtherFocusReason;
HWND g_activationAsked = nullptr; // activated by the program, not yet told of by the display
bool g_staleActivation = false;
std::map<HWND, HWND> g_lastFocus; // top-level window -> the window inside it that had the focus last

void setFocusTo(HWND hwnd, bool moveQtFocus)
{
    HWND old = g_focus;
    if (old == hwnd) return;
    g_focus = hwnd;
    if (hwnd)
        if (HWND root = GetAncestor(hwnd, GA_ROOT)) g_lastFocus[root] = hwnd;
    if (IsWindow(old)) SendMessage(old, WM_KILLFOCUS, (WPARAM)hwnd, 0);
    if (g_focus != hwnd) return; // moved again meanwhile
    if (hwnd) {
        if (moveQtFocus) {
            if (WindowWidget* ww = WidgetOf(hwnd)) {
                QWidget* target = ww->nativeChild() ? ww->nativeChild() : ww;
                target->setFocus(g_focusReason);
            }
        }
        // A move by the keyboard shows the focus cues in the window (Qt marks only the moves of
        // its own Tab handling so).
        if (g_focusReason == Qt::TabFocusReason || g_focusReason == Qt::BacktabFocusReason ||
            g_focusReason == Qt::ShortcutFocusReason)
            if (WindowWidget* ww = WidgetOf(hwnd)) ww->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        SendMessage(hwnd, WM_SETFOCUS, (WPARAM)(IsWindow(old) ? old : nullptr), 0);
    }
}

// Whether the window or one above it is disabled (a window behind a modal dialog).
bool inDisabledTree(HWND hwnd)
{
    for (HWND h = hwnd; h; h = GetAncestor(h, GA_PARENT))
        if (!IsWindowEnabled(h)) return true;
    return false;
}

} // namespace

bool DecideQueuedKey(MSG* m)
{
    auto it = g_keptKeys.find(m->lPrivate);
    if (it == g_keptKeys.end()) return false;
    KeptKey kept = std::move(it->second);
    g_keptKeys.erase(it);
    HWND target = g_focus && IsWindow(g_focus) ? g_focus : m->hwnd;
    if (!IsWindow(target)) return false;
    WindowWidget* ww = WidgetOf(target);
    const bool control = ww && ww->nativeChild();
    MSG decided{};
    if (!keyMessage(target, kept.event.get(), control, &decided)) {
        // A key the window system has no code for is the Qt control's alone.
        if (control) QCoreApplication::sendEvent(ww->nativeChild(), kept.event.get());
        return false;
    }
    m->hwnd = decided.hwnd;
    m->message = decided.message;
    m->wParam = decided.wParam;
    m->lParam = decided.lParam;
    m->lPrivate = decided.lPrivate;
    if (control) {
        g_controlKeys[decided.lPrivate] = std::move(kept);
        keepBounded(g_controlKeys);
    }
    return true;
}

bool DispatchKeyOfControl(const MSG* m, LRESULT* result)
{
    if (!m->lPrivate || m->message < WM_KEYFIRST || m->message > WM_KEYLAST) return false;
    auto it = g_controlKeys.find(m->lPrivate);
    if (it == g_controlKeys.end()) return false;
    KeptKey kept = std::move(it->second);
    g_controlKeys.erase(it);
    const HWND h = m->hwnd;
    NativePass saved = g_native;
    g_native = NativePass{h, WM_KEYFIRST, false};
    *result = CallWindowProcOf(h, m->message, m->wParam, m->lParam);
    DispatchCharsOf(h);
    const bool passed = g_native.passed;
    g_native = saved;
    WindowWidget* ww = WidgetOf(h);
    QWidget* native = ww ? ww->nativeChild() : nullptr;
    if (!passed || !native) return true;
    // The control's Qt widget with the focus takes it, else the one Qt gave it to.
    auto inside = [native](QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        return w && (w == native || native->isAncestorOf(w));
    };
    QObject* to = native;
    if (inside(QApplication::focusWidget()))
        to = QApplication::focusWidget();
    else if (inside(kept.receiver))
        to = kept.receiver;
    const QKeyEvent* outer = g_replaying;
    g_replaying = kept.event.get();
    QCoreApplication::sendEvent(to, kept.event.get());
    g_replaying = outer;
    return true;
}

// ---- the widget ---------------------------------------------------------------------------------
WindowWidget::WindowWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_hwnd(hwnd)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void WindowWidget::setNativeChild(QWidget* w)
{
    m_native = w;
    if (!w) return;
    // A control hears the mouse move over it with no button held, as every window does (a list
    // asks for the tooltip of the row under the mouse).
    w->installEventFilter(this);
    w->setMouseTracking(true);
    for (QWidget* c : w->findChildren<QWidget*>()) {
        c->installEventFilter(this);
        c->setMouseTracking(true);
    }
    WindowRecord* r = FindWindowRecord(m_hwnd);
    if (r)
        w->setGeometry(r->client.left, r->client.top, r->client.right - r->client.left,
                       r->client.bottom - r->client.top);
    w->show();
}

bool WindowWidget::event(QEvent* e)
{
    HWND h = m_hwnd;
    if (!h) return QWidget::event(e);
    switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        translateMouse(h, e->type(), me->button(), me->globalPosition().toPoint(), me->buttons(), me->modifiers(),
                       false);
        return true;
    }
    case QEvent::Wheel:
        // What the control's Qt widget left comes up from it: the window had it already.
        if (!m_native || !m_native->geometry().contains(static_cast<QWheelEvent*>(e)->position().toPoint()))
            translateWheel(h, static_cast<QWheelEvent*>(e));
        e->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The control's Qt widget has the keys (as the focus goes to it): what reaches the
        // window came up from it after its translation.
        if (!m_native) translateKey(h, static_cast<QKeyEvent*>(e), this);
        e->accept();
        return true;
    case QEvent::Leave:
        if (!g_capture && g_lastMouse == h) {
            g_lastMouse = nullptr;
            leaveWindow(h);
        }
        return true;
    case QEvent::Close:
        e->ignore();
        SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case QEvent::ContextMenu: return true;
    case QEvent::Move:
    case QEvent::Resize:
        if (isWindow() && !property("orvikSyncing").toBool()) {
            // The desktop moved or sized the window.
            WindowRecord* w = FindWindowRecord(h);
            QRect g = geometry();
            if (w &&
                (g.x() != w->rect.left || g.y() != w->rect.top || g.width() != w->width() || g.height() != w->height()))
                SetWindowPos(h, nullptr, g.x(), g.y(), g.width(), g.height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (m_native && e->type() == QEvent::Resize)
            if (WindowRecord* w = FindWindowRecord(h))
                m_native->setGeometry(w->client.left, w->client.top, w->client.right - w->client.left,
                                      w->client.bottom - w->client.top);
        return QWidget::event(e);
    case QEvent::WindowActivate: {
        // The display tells of activations late: one it tells of after the program has activated
        // another window that still shows leaves the keyboard with that window.
        const bool saved = g_staleActivation;
        g_staleActivation = g_activationAsked && g_activationAsked != h && IsWindowVisible(g_activationAsked);
        if (g_activationAsked == h) g_activationAsked = nullptr;
        SendMessage(h, WM_NCACTIVATE, TRUE, 0);
        SendMessage(h, WM_ACTIVATE, WA_ACTIVE, 0);
        g_staleActivation = saved;
        return true;
    }
    case QEvent::WindowDeactivate:
        SendMessage(h, WM_NCACTIVATE, FALSE, 0);
        SendMessage(h, WM_ACTIVATE, WA_INACTIVE, 0);
        return true;
    default: return QWidget::event(e);
    }
}

namespace {

// A key that the widget of another window inside this control's widget left (a list's label
// editor lets Return pass) comes up through this one: that window had it already.
bool keyOfInnerWindow(const WindowWidget* self, QObject* watched)
{
    const WindowWidget* focus = WidgetOf(g_focus);
    const QWidget* inner = focus && focus != self ? focus->nativeChild() : nullptr;
    const auto* w = qobject_cast<const QWidget*>(watched);
    return inner && w && w != inner && w->isAncestorOf(inner);
}

} // namespace

bool WindowWidget::eventFilter(QObject* watched, QEvent* e)
{
    HWND h = m_hwnd;
    if (!h || !m_native) return false;
    UINT msg = 0;
    NativePass saved = g_native;
    g_native = NativePass{h, 0, false};
    switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        // Which message it will be is known only inside; PassToNative accepts any mouse message.
        g_native.msg = WM_MOUSEFIRST;
        msg = translateMouse(h, e->type(), me->button(), me->globalPosition().toPoint(), me->buttons(), me->modifiers(),
                             true);
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (keyOfInnerWindow(this, watched) || e == g_replaying) {
            g_native = saved;
            return false;
        }
        g_native.msg = WM_KEYFIRST;
        msg = translateKey(h, static_cast<QKeyEvent*>(e), watched);
        break;
    case QEvent::Wheel:
        g_native.msg = WM_MOUSEWHEEL;
        msg = translateWheel(h, static_cast<QWheelEvent*>(e));
        break;
    case QEvent::FocusIn:
        // Qt moves its focus on its own while a window is being disabled behind a modal dialog:
        // the window system's focus is not Qt's there.
        if (g_focus != h && !inDisabledTree(h)) setFocusTo(h, false);
        g_native = saved;
        return false;
    case QEvent::ContextMenu:
        // Context menus come from the window's messages (WM_CONTEXTMENU), not from Qt.
        g_native = saved;
        return true;
    default: g_native = saved; return false;
    }
    (void)watched;
    bool passed = g_native.passed || msg == 0;
    g_native = saved;
    return !passed;
}

bool InNativePass(HWND hwnd) { return g_native.hwnd == hwnd && g_native.msg != 0; }

bool PassToNative(HWND hwnd, UINT msg)
{
    if (g_native.hwnd != hwnd || g_native.msg == 0) return false;
    bool mouse = g_native.msg == WM_MOUSEFIRST && msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
    bool key = g_native.msg == WM_KEYFIRST && msg >= WM_KEYFIRST && msg <= WM_KEYLAST;
    bool wheel = g_native.msg == WM_MOUSEWHEEL && msg == WM_MOUSEWHEEL;
    if (!mouse && !key && !wheel) return false;
    g_native.passed = true;
    return true;
}

void ForgetInputState(HWND hwnd)
{
    auto inTree = [hwnd](HWND h) { return h && (h == hwnd || IsChild(hwnd, h)); };
    if (inTree(g_capture)) ReleaseCapture();
    if (inTree(g_focus)) setFocusTo(nullptr, false);
    for (auto it = g_lastFocus.begin(); it != g_lastFocus.end();)
        it = inTree(it->first) || inTree(it->second) ? g_lastFocus.erase(it) : std::next(it);
    if (inTree(g_caret.hwnd)) DestroyCaret();
    if (inTree(g_lastMouse)) g_lastMouse = nullptr;
}

void UpdateKeyState(int vk, bool down)
{
    if (vk <= 0 || vk > 255) return;
    if (down && !g_keys[(size_t)vk]) g_toggled[(size_t)vk] = !g_toggled[(size_t)vk];
    g_keys[(size_t)vk] = down;
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) g_keys[VK_SHIFT] = down;
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) g_keys[VK_CONTROL] = down;
    if (vk == VK_LMENU || vk == VK_RMENU) g_keys[VK_MENU] = down;
}

WPARAM MouseKeyFlags()
{
    WPARAM f = 0;
    if (g_keys[VK_LBUTTON]) f |= MK_LBUTTON;
    if (g_keys[VK_RBUTTON]) f |= MK_RBUTTON;
    if (g_keys[VK_MBUTTON]) f |= MK_MBUTTON;
    if (g_keys[VK_SHIFT]) f |= MK_SHIFT;
    if (g_keys[VK_CONTROL]) f |= MK_CONTROL;
    return f;
}

int VirtualKeyFromQt(int key, quint32)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Slash: return VK_DIVIDE;
    case Qt::Key_NumberSign: return VK_OEM_2;
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Bar: return VK_OEM_102;
    case Qt::Key_Udiaeresis: return VK_OEM_1;
    case Qt::Key_Odiaeresis: return VK_OEM_3;
    case Qt::Key_Adiaeresis: return VK_OEM_7;
    case Qt::Key_ssharp: return VK_OEM_4;
    case Qt::Key_AsciiCircum:
    case Qt::Key_Dead_Circumflex: return VK_OEM_5;
    case Qt::Key_Dead_Acute:
    case Qt::Key_Dead_Grave: return VK_OEM_6;
    default: return 0;
    }
}

// ---- capture, focus, keys -----------------------------------------------------------------------------
HWND SetCapture(HWND hwnd)
{
    HWND old = g_capture;
    if (!IsWindow(hwnd)) return old;
    g_capture = hwnd;
    if (old && old != hwnd && IsWindow(old)) {
        if (WindowWidget* ow = WidgetOf(old)) ow->releaseMouse();
        SendMessage(old, WM_CAPTURECHANGED, 0, (LPARAM)hwnd);
    }
    if (WindowWidget* ww = WidgetOf(hwnd); ww && ww->isVisible()) ww->grabMouse();
    return old;
}

BOOL ReleaseCapture()
{
    HWND old = g_capture;
    if (!old) return TRUE;
    g_capture = nullptr;
    if (WindowWidget* ww = WidgetOf(old)) ww->releaseMouse();
    if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return IsWindow(g_capture) ? g_capture : nullptr; }

HWND SetFocus(HWND hwnd)
{
    HWND old = IsWindow(g_focus) ? g_focus : nullptr;
    if (hwnd && !IsWindow(hwnd)) return nullptr;
    if (hwnd && !IsWindowEnabled(hwnd)) return nullptr;
    setFocusTo(hwnd, true);
    return old;
}

HWND GetFocus() { return IsWindow(g_focus) ? g_focus : nullptr; }

HWND LastFocusWithin(HWND root)
{
    auto it = g_lastFocus.find(root);
    if (it == g_lastFocus.end()) return nullptr;
    HWND h = it->second;
    if (!IsWindow(h) || !IsChild(root, h) || !IsWindowVisible(h) || inDisabledTree(h)) return nullptr;
    return h;
}

void FocusOnActivation(HWND root)
{
    if (g_staleActivation || !IsWindow(root) || !IsWindowVisible(root) || inDisabledTree(root)) return;
    // A window put inside a Qt dialog (the file dialog's extra controls) is no window of its own.
    if (WindowWidget* ww = WidgetOf(root); !ww || !ww->isWindow()) return;
    HWND f = GetFocus();
    if (f && (f == root || IsChild(root, f))) return;
    // The keyboard in a shown window the activated one owns (a popup it opened) stays there.
    if (HWND fr = f ? GetAncestor(f, GA_ROOT) : nullptr; fr && IsWindowVisible(fr))
        for (HWND o = GetWindow(fr, GW_OWNER); o; o = GetWindow(o, GW_OWNER))
            if (o == root) return;
    HWND back = LastFocusWithin(root);
    SetFocus(back ? back : root);
}

void AskActivation(HWND root)
{
    g_activationAsked = root;
    FocusOnActivation(root);
}

FocusReasonScope::FocusReasonScope(int reason) : saved(g_focusReason) { g_focusReason = (Qt::FocusReason)reason; }
FocusReasonScope::~FocusReasonScope() { g_focusReason = (Qt::FocusReason)saved; }
int CurrentFocusReason() { return g_focusReason; }

SHORT GetKeyState(int vk)
{
    if (vk <= 0 || vk > 255) return 0;
    SHORT s = g_keys[(size_t)vk] ? (SHORT)0x8000 : 0;
    if (g_toggled[(size_t)vk]) s |= 1;
    return s;
}

SHORT GetAsyncKeyState(int vk)
{
    if (vk <= 0 || vk > 255) return 0;
    bool down = g_keys[(size_t)vk];
    if (QGuiApplication::instance()) {
        Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        Qt::MouseButtons b = QGuiApplication::mouseButtons();
        switch (vk) {
        case VK_SHIFT: down = down || (m & Qt::ShiftModifier); break;
        case VK_CONTROL: down = down || (m & Qt::ControlModifier); break;
        case VK_MENU: down = down || (m & Qt::AltModifier); break;
        case VK_LBUTTON: down = down || (b & Qt::LeftButton); break;
        case VK_RBUTTON: down = down || (b & Qt::RightButton); break;
        default: break;
        }
    }
    return down ? (SHORT)0x8000 : 0;
}

BOOL GetCursorPos(LPPOINT p)
{
    if (!p) return FALSE;
    QPoint q = g_haveMousePos ? g_lastMousePos : (QGuiApplication::instance() ? QCursor::pos() : QPoint());
    *p = POINT{q.x(), q.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    g_lastMousePos = QPoint(x, y);
    g_haveMousePos = true;
    if (QGuiApplication::instance()) QCursor::setPos(x, y);
    return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT t)
{
    if (!t || t->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
    WindowRecord* w = FindWindowRecord(t->hwndTrack);
    if (t->dwFlags & TME_QUERY) {
        t->dwFlags = 0;
        if (WindowRecord* q = FindWindowRecord(g_lastMouse)) {
            if (q->trackLeave) t->dwFlags |= TME_LEAVE;
            if (q->trackHover) t->dwFlags |= TME_HOVER;
            t->hwndTrack = g_lastMouse;
            t->dwHoverTime = q->hoverTime;
        }
        return TRUE;
    }
    if (!w) return FALSE;
    if (t->dwFlags & TME_CANCEL) {
        if (t->dwFlags & TME_LEAVE) w->trackLeave = false;
        if (t->dwFlags & TME_HOVER) w->trackHover = false;
        return TRUE;
    }
    if (t->dwFlags & TME_LEAVE) {
        // Asked while the mouse is elsewhere: the leave comes at once.
        if (g_lastMouse != t->hwndTrack)
            PostMessage(t->hwndTrack, WM_MOUSELEAVE, 0, 0);
        else
            w->trackLeave = true;
    }
    if (t->dwFlags & TME_HOVER) {
        w->trackHover = true;
        w->hoverTime = t->dwHoverTime == HOVER_DEFAULT ? 400 : t->dwHoverTime;
        HWND h = t->hwndTrack;
        QTimer::singleShot((int)w->hoverTime, [h] {
            WindowRecord* r = FindWindowRecord(h);
            if (!r || !r->trackHover || g_lastMouse != h) return;
            r->trackHover = false;
            POINT c{g_lastMousePos.x(), g_lastMousePos.y()};
            ScreenToClient(h, &c);
            PostMessage(h, WM_MOUSEHOVER, MouseKeyFlags(), MAKELPARAM((WORD)(short)c.x, (WORD)(short)c.y));
        });
    }
    return TRUE;
}

BOOL DragDetect(HWND, POINT) { return FALSE; }
UINT GetDoubleClickTime()
{
    return QGuiApplication::instance() ? (UINT)QGuiApplication::styleHints()->mouseDoubleClickInterval() : 500;
}

// ---- cursors ------------------------------------------------------------------------------------------
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR name)
{
    if (!IS_INTRESOURCE(name)) {
        // A cursor of the program's resources, made once.
        std::unique_ptr<CursorRecord>& c = g_resourceCursors[name];
        if (!c)
            if (HRSRC res = FindResource(hInstance, name, RT_GROUP_CURSOR))
                c = cursorFromFile((const BYTE*)LockResource(LoadResource(hInstance, res)),
                                   SizeofResource(hInstance, res));
        return (HCURSOR)c.get();
    }
    uintptr_t id = (uintptr_t)name;
    Qt::CursorShape shape;
    switch (id) {
    case 32512: shape = Qt::ArrowCursor; break;
    case 32513: shape = Qt::IBeamCursor; break;
    case 32514: shape = Qt::WaitCursor; break;
    case 32515: shape = Qt::CrossCursor; break;
    case 32516: shape = Qt::UpArrowCursor; break;
    case 32642: shape = Qt::SizeFDiagCursor; break;
    case 32643: shape = Qt::SizeBDiagCursor; break;
    case 32644: shape = Qt::SizeHorCursor; break;
    case 32645: shape = Qt::SizeVerCursor; break;
    case 32646: shape = Qt::SizeAllCursor; break;
    case 32648: shape = Qt::ForbiddenCursor; break;
    case 32649: shape = Qt::PointingHandCursor; break;
    case 32650: shape = Qt::BusyCursor; break;
    case 32651: shape = Qt::WhatsThisCursor; break;
    default: return nullptr;
    }
    std::unique_ptr<CursorRecord>& c = g_stdCursors[id];
    if (!c) c = std::make_unique<CursorRecord>(CursorRecord{QCursor(shape)});
    return (HCURSOR)c.get();
}

HCURSOR SetCursor(HCURSOR h)
{
    HCURSOR old = g_cursor;
    g_cursor = h;
    if (old != h) applyCursor();
    return old;
}

HCURSOR GetCursor() { return g_cursor; }

int ShowCursor(BOOL show)
{
    int before = g_showCursor;
    g_showCursor += show ? 1 : -1;
    if (QGuiApplication::instance()) {
        if (before >= 0 && g_showCursor < 0) QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        if (before < 0 && g_showCursor >= 0) QGuiApplication::restoreOverrideCursor();
    }
    return g_showCursor;
}

BOOL DestroyCursor(HCURSOR) { return TRUE; }

// ---- carets -------------------------------------------------------------------------------------------
BOOL CreateCaret(HWND hwnd, HBITMAP, int w, int h)
{
    WindowWidget* ww = WidgetOf(hwnd);
    if (!ww) return FALSE;
    DestroyCaret();
    g_caret.hwnd = hwnd;
    g_caret.hide = 1;
    g_caret.pos = POINT{0, 0};
    QWidget* o = new QWidget(ww);
    o->setAttribute(Qt::WA_TransparentForMouseEvents);
    o->setAutoFillBackground(true);
    QPalette pal = o->palette();
    pal.setColor(QPalette::Window, Qt::black);
    o->setPalette(pal);
    o->resize(w > 0 ? w : 1, h > 0 ? h : 16);
    o->hide();
    g_caret.overlay = o;
    g_caret.blink = new QTimer(o);
    QObject::connect(g_caret.blink, &QTimer::timeout, [] {
        if (g_caret.overlay && g_caret.hide == 0) {
            g_caret.on = !g_caret.on;
            g_caret.overlay->setVisible(g_caret.on);
        }
    });
    return TRUE;
}

BOOL DestroyCaret()
{
    if (!g_caret.hwnd) return FALSE;
    if (g_caret.overlay) g_caret.overlay->deleteLater();
    g_caret = Caret{};
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    if (!g_caret.hwnd || (hwnd && hwnd != g_caret.hwnd)) return FALSE;
    if (g_caret.hide > 0) --g_caret.hide;
    if (g_caret.hide == 0 && g_caret.overlay) {
        g_caret.on = true;
        g_caret.overlay->show();
        g_caret.overlay->raise();
        g_caret.blink->start((int)GetCaretBlinkTime());
    }
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    if (!g_caret.hwnd || (hwnd && hwnd != g_caret.hwnd)) return FALSE;
    ++g_caret.hide;
    if (g_caret.overlay) {
        g_caret.overlay->hide();
        g_caret.blink->stop();
    }
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    if (!g_caret.hwnd) return FALSE;
    g_caret.pos = POINT{x, y};
    WindowRecord* w = FindWindowRecord(g_caret.hwnd);
    if (w && g_caret.overlay) g_caret.overlay->move(x + w->client.left, y + w->client.top);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT p)
{
    if (!p || !g_caret.hwnd) return FALSE;
    *p = g_caret.pos;
    return TRUE;
}

UINT GetCaretBlinkTime() { return 530; }
