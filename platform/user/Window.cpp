// Windows: creation and destruction, window longs, the window tree, regions, text and activation.
// Classes are in WindowClasses.cpp, position and show state in WindowPos.cpp, the default window
// procedure in DefWindowProc.cpp.
#include "platform/user/WindowInternal.h"

#include "platform/gdi/GdiSurface.h"
#include "platform/mfc/String.h"
#include "platform/user/Controls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

// Guards both the map and the handle counter. It is held only around map work and never while a
// window procedure runs: the procedure would call FindWindowRecord, which locks this same
// non-recursive mutex.
std::mutex g_mapMutex;
// Owns the records. Because the map holds pointers, a rehash does not move a record, so a
// WindowRecord* stays good until freeRecord erases its entry.
std::unordered_map<uintptr_t, std::unique_ptr<WindowRecord>> g_windows;
// Grows by 4 for each window (0x10010, 0x10014, ...) and is never wound back, so sorting handles
// gives creation order. topLevelWindows and GetWindow rest on that.
uintptr_t g_nextHandle = 0x10010;

Qt::WindowFlags topLevelFlags(DWORD style, DWORD exStyle)
{
    Qt::WindowFlags f = (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
    // WS_CAPTION is a mask of two bits, so the whole mask is compared; a window with WS_BORDER
    // alone still comes out frameless.
    if ((style & WS_CAPTION) != WS_CAPTION) f |= Qt::FramelessWindowHint;
    if (exStyle & WS_EX_TOPMOST) f |= Qt::WindowStaysOnTopHint;
    return f;
}

// Sends WM_DESTROY down the tree, parents first.
void sendDestroy(HWND hwnd)
{
    if (!FindWindowRecord(hwnd)) return;
    CallWindowProcOf(hwnd, WM_DESTROY, 0, 0);
    // The handler of WM_DESTROY may have freed the record or changed the child list, so both are
    // read afresh after the call. The list is then copied because the children's own handlers may
    // change it too.
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) {
        // Marks the child first, so that a DestroyWindow on it from inside its own WM_DESTROY
        // handler returns FALSE and does not tear it down a second time.
        if (WindowRecord* c = FindWindowRecord(k)) c->destroying = true;
        sendDestroy(k);
    }
}

void freeRecord(HWND hwnd)
{
    // The record is moved out under the lock and dies at the end of the function, after the lock
    // is released. The parent lookup below takes the same mutex and would deadlock if it ran
    // inside the block.
    std::unique_ptr<WindowRecord> rec;
    {
        std::lock_guard<std::mutex> lock(g_mapMutex);
        auto it = g_windows.find((uintptr_t)hwnd);
        if (it == g_windows.end()) return;
        rec = std::move(it->second);
        g_windows.erase(it);
    }
    if (rec->parent) {
        if (WindowRecord* p = FindWindowRecord(rec->parent)) {
            auto& v = p->children;
            v.erase(std::remove(v.begin(), v.end(), hwnd), v.end());
        }
    }
    if (rec->windowRgn) DeleteObject(rec->windowRgn);
    // The widget outlives its record: it is told to forget the window here, and the callers delete
    // it later through Qt.
    if (rec->widget) rec->widget->forget();
}

// Sends WM_NCDESTROY up the tree, children first, and frees each record after its message.
void sendNcDestroy(HWND hwnd, std::vector<WindowWidget*>& widgets)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return;
    // A copy is needed, since freeRecord removes each child from this very list as the recursion
    // returns.
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) sendNcDestroy(k, widgets);
    // Timers, queued messages and device contexts go before WM_NCDESTROY, while the record can
    // still be found by its handle.
    KillTimersOf(hwnd);
    RemoveMessagesOf(hwnd);
    DropWindowDCs(hwnd);
    CallWindowProcOf(hwnd, WM_NCDESTROY, 0, 0);
    // Widgets are collected on the way up, so the one belonging to the window that started the
    // recursion is added last. DestroyWindow counts on this order.
    if (WindowRecord* r = FindWindowRecord(hwnd)) {
        DetachAfterNcDestroy(*r);
        if (r->widget) widgets.push_back(r->widget);
    }
    freeRecord(hwnd);
}

// Returns a snapshot in creation order, not stacking order. Callers loop over it without the lock,
// so a handle in it may be dead by the time it is reached if a message was sent in between.
std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> v;
    std::lock_guard<std::mutex> lock(g_mapMutex);
    for (auto& [h, w] : g_windows)
        if (!w->isChild()) v.push_back(w->handle);
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

// ---- lookups and helpers ---------------------------------------------------------------------------
std::vector<HWND> AllWindowHandles()
{
    std::vector<HWND> v;
    std::lock_guard<std::mutex> lock(g_mapMutex);
    for (auto& [h, w] : g_windows) v.push_back(w->handle);
    std::sort(v.begin(), v.end());
    return v;
}

// The pointer is good only until the window is destroyed, and any message sent can do that.
// Callers therefore look the handle up again after CallWindowProcOf instead of keeping the old
// pointer.
WindowRecord* FindWindowRecord(HWND hwnd)
{
    if (!hwnd) return nullptr;
    std::lock_guard<std::mutex> lock(g_mapMutex);
    auto it = g_windows.find((uintptr_t)hwnd);
    return it == g_windows.end() ? nullptr : it->second.get();
}

WindowWidget* WidgetOf(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    return w ? w->widget : nullptr;
}

// Climbs the Qt parents, so a plain Qt widget placed inside a window resolves to the nearest
// window around it.
HWND HwndOfWidget(const QWidget* q)
{
    for (; q; q = q->parentWidget())
        if (auto* ww = dynamic_cast<const WindowWidget*>(q)) return ww->hwnd();
    return nullptr;
}

// A dead handle gives 0. CreateWindowEx reads 0 from WM_NCCREATE as a refusal, but 0 from
// WM_CREATE as success, which is why it checks the record separately after the latter.
LRESULT CallWindowProcOf(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    WNDPROC proc = w->proc;
    if (!proc) return DefWindowProc(hwnd, msg, wParam, lParam);
    NotWaitingScope scope;
    return proc(hwnd, msg, wParam, lParam);
}

POINT ClientOffset(const WindowRecord& w) { return POINT{w.client.left, w.client.top}; }

// Works with ClientOriginOnScreen by mutual recursion up to the top-level window. A child's rect
// is in its parent's client coordinates, while client is relative to the window's own corner. With
// a top-level window at (100,100), its client area at (8,30) and a child at (10,20), the child
// lands at (118,150).
POINT WindowOriginOnScreen(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return POINT{0, 0};
    if (!w->isChild()) return POINT{w->rect.left, w->rect.top};
    POINT p = ClientOriginOnScreen(w->parent);
    return POINT{p.x + w->rect.left, p.y + w->rect.top};
}

POINT ClientOriginOnScreen(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return POINT{0, 0};
    POINT p = WindowOriginOnScreen(hwnd);
    return POINT{p.x + w->client.left, p.y + w->client.top};
}

// Copies the record's rectangle to the Qt widget. A child widget is placed relative to the
// parent's whole widget, frame included, so the parent's client offset is added: a child at
// (10,20) under an offset of (8,30) goes to (18,50). Sizes are clamped to 0 for a child and to 1
// for a top-level window.
void SyncWidgetGeometry(WindowRecord& w)
{
    if (!w.widget) return;
    QRect g;
    if (w.isChild()) {
        POINT off{0, 0};
        if (WindowRecord* p = FindWindowRecord(w.parent)) off = ClientOffset(*p);
        g = QRect(w.rect.left + off.x, w.rect.top + off.y, std::max(0, w.width()), std::max(0, w.height()));
    } else {
        g = QRect(w.rect.left, w.rect.top, std::max(1, w.width()), std::max(1, w.height()));
    }
    // The property is true only while setGeometry runs, so code called from inside it can tell
    // this change from one made elsewhere.
    w.widget->setProperty("orvikSyncing", true);
    if (w.widget->geometry() != g) w.widget->setGeometry(g);
    w.widget->setProperty("orvikSyncing", false);
}

// ---- creation and destruction ---------------------------------------------------------------------
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND hParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    if (!QApplication::instance()) return nullptr;
    RegisterStandardControlClasses(); // the system's control classes exist before any window
    std::shared_ptr<WindowClassRecord> cls = FindWindowClass(className);
    if (!cls) return nullptr;
    bool child = (style & WS_CHILD) != 0;
    WindowRecord* parentRec = FindWindowRecord(hParent);
    // A child cannot exist without a live parent; a top-level window may have none, and is then
    // simply unowned.
    if (child && !parentRec) return nullptr;
    // An overlapped window has no style bit of its own and is known by the lack of both WS_CHILD
    // and WS_POPUP.
    if (!child && (style & WS_POPUP) == 0) style |= WS_CLIPSIBLINGS | WS_CAPTION; // overlapped

    auto rec = std::make_unique<WindowRecord>();
    WindowRecord& w = *rec;
    w.cls = cls;
    w.proc = cls->proc;
    w.style = style;
    w.exStyle = exStyle;
    w.hInstance = hInstance;
    // Storage is in 8-byte slots, rounded up, plus one spare: 0 extra bytes give 1 slot, 8 give 2
    // and 12 give 3. GetWindowLongPtr and SetWindowLongPtr divide the byte offset by 8 to find the
    // slot.
    w.extra.assign((size_t)std::max(0, cls->cbWndExtra + 7) / 8 + 1, 0);
    // The hMenu argument has two meanings: a child's control id, or a top-level window's menu.
    // Likewise hParent is the parent of a child but only leads to the owner of a top-level window,
    // which is taken from the root of hParent's tree.
    if (child) {
        w.parent = hParent;
        w.id = (LONG_PTR)hMenu;
    } else {
        w.menu = hMenu;
        if (parentRec) w.owner = GetAncestor(hParent, GA_ROOT);
    }
    // CW_USEDEFAULT in x decides y as well, and in cx decides cy, whatever the caller passed for
    // the second value.
    if (x == CW_USEDEFAULT) x = y = child ? 0 : 40;
    if (cx == CW_USEDEFAULT) {
        cx = child ? 0 : 800;
        cy = child ? 0 : 600;
    }
    HWND hwnd;
    {
        std::lock_guard<std::mutex> lock(g_mapMutex);
        hwnd = (HWND)g_nextHandle;
        g_nextHandle += 4;
        w.handle = hwnd;
        // The record must be in the map before the widget is made and any message is sent, as
        // those find it by handle. The reference w stays good, because only the owning pointer
        // moves.
        g_windows[(uintptr_t)hwnd] = std::move(rec);
    }
    // The front of the children list is the top of the stacking order; the raise() further down
    // puts the widget in the matching place.
    if (child) parentRec->children.insert(parentRec->children.begin(), hwnd);

    QWidget* qParent = nullptr;
    Qt::WindowFlags flags = Qt::Widget;
    if (child)
        qParent = parentRec->widget;
    else {
        flags = topLevelFlags(style, exStyle);
        // An owned window's widget gets the owner's widget as its Qt parent, yet stays a window of
        // its own because of its flags.
        if (WindowRecord* o = FindWindowRecord(w.owner)) qParent = o->widget;
    }
    w.widget = new WindowWidget(hwnd, qParent, flags);
    if (child) w.widget->raise();

    // Comes after the record and widget exist but before the first message, which is
    // WM_GETMINMAXINFO for a top-level window and WM_NCCREATE for a child.
    AfxHookWindowCreate(hwnd);

    CREATESTRUCT cs{lpParam,
                    hInstance,
                    hMenu,
                    hParent,
                    cy,
                    cx,
                    y,
                    x,
                    (LONG)style,
                    windowName,
                    className && !IS_INTRESOURCE(className) ? className : cls->name.c_str(),
                    exStyle};
    if (!child) {
        MINMAXINFO mmi{};
        QRect scr =
            QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1920, 1080);
        mmi.ptMaxSize = POINT{scr.width(), scr.height()};
        mmi.ptMaxTrackSize = POINT{scr.width() * 4, scr.height() * 4};
        mmi.ptMinTrackSize = POINT{1, 1};
        // The window procedure may edit these limits. The minimum goes to the widget for any
        // top-level window, but raises the requested size only with WS_THICKFRAME: a width of 200
        // with a minimum of 320 becomes 320 there and stays 200 otherwise.
        CallWindowProcOf(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
        if (WindowRecord* r = FindWindowRecord(hwnd); r && r->widget) {
            r->widget->setMinimumSize(std::max<int>(0, mmi.ptMinTrackSize.x), std::max<int>(0, mmi.ptMinTrackSize.y));
            cx = std::max<int>(cx, (style & WS_THICKFRAME) ? mmi.ptMinTrackSize.x : 0);
            cy = std::max<int>(cy, (style & WS_THICKFRAME) ? mmi.ptMinTrackSize.y : 0);
        }
    }
    // The structure was filled before the limits were asked for, so the size is written again for
    // WM_NCCREATE and WM_CREATE to see the final one.
    cs.cx = cx;
    cs.cy = cy;
    // A refusal here skips WM_DESTROY: the window gets only WM_NCDESTROY and its record is freed.
    // A WM_CREATE that returns -1 goes through DestroyWindow instead and gets both.
    if (!CallWindowProcOf(hwnd, WM_NCCREATE, 0, (LPARAM)&cs)) {
        std::vector<WindowWidget*> widgets;
        sendNcDestroy(hwnd, widgets);
        for (WindowWidget* ww : widgets) ww->deleteLater();
        return nullptr;
    }
    WindowRecord* r = FindWindowRecord(hwnd);
    if (!r) return nullptr;
    r->rect = RECT{x, y, x + cx, y + cy};
    NCCALCSIZE_PARAMS ncp{};
    ncp.rgrc[0] = r->rect;
    // Passes the window rectangle in and takes the client rectangle back in the same place. The
    // result is then made relative to the window's corner: with x = 100 and a returned left of
    // 108, client.left is 8.
    CallWindowProcOf(hwnd, WM_NCCALCSIZE, FALSE, (LPARAM)&ncp.rgrc[0]);
    if (!(r = FindWindowRecord(hwnd))) return nullptr;
    r->client = RECT{ncp.rgrc[0].left - x, ncp.rgrc[0].top - y, ncp.rgrc[0].right - x, ncp.rgrc[0].bottom - y};
    // The image covers the whole window, frame included, and is at least 1 by 1, since a QImage of
    // zero size is null and cannot be drawn on.
    r->image = QImage(std::max(1, cx), std::max(1, cy), QImage::Format_RGB32);
    r->image.fill(Qt::white);
    SyncWidgetGeometry(*r);
    if (r->style & WS_DISABLED)
        r->widget->setEnabled(false);
    else if (!r->isChild())
        r->widget->setEnabled(true); // an owned window takes input while its owner is disabled
    if (!r->isChild() && !r->text.empty()) r->widget->setWindowTitle(QString::fromUtf8(r->text.c_str()));
    ApplyClassIcon(*r);

    if (CallWindowProcOf(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // From here to the end each message may destroy the window, so the record is looked up after
    // each one and creation returns null once it is gone.
    if (!(r = FindWindowRecord(hwnd))) return nullptr;
    r->created = true;
    CallWindowProcOf(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(r->client.right - r->client.left, r->client.bottom - r->client.top));
    if (!(r = FindWindowRecord(hwnd))) return nullptr;
    // Reports the corner of the client area, not of the window: in screen coordinates for a
    // top-level window, in the parent's client coordinates for a child.
    CallWindowProcOf(hwnd, WM_MOVE, 0, MAKELPARAM(r->rect.left + r->client.left, r->rect.top + r->client.top));
    if (!(r = FindWindowRecord(hwnd))) return nullptr;
    if (r->isChild() && !(r->exStyle & WS_EX_NOPARENTNOTIFY))
        CallWindowProcOf(r->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, (WORD)r->id), (LPARAM)hwnd);
    if (!(r = FindWindowRecord(hwnd))) return nullptr;
    if (r->style & WS_VISIBLE) {
        // Cleared so that ShowWindow starts from a hidden window and makes the change to visible
        // itself.
        r->style &= ~WS_VISIBLE;
        if (r->style & WS_MAXIMIZE)
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        else if (r->style & WS_MINIMIZE)
            ShowWindow(hwnd, SW_SHOWMINIMIZED);
        else
            ShowWindow(hwnd, SW_SHOW);
    }
    // Showing the window runs handlers as well, so the handle is checked one last time before the
    // caller gets it.
    return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy, HWND parent,
                  HMENU menu, HINSTANCE inst, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, cx, cy, parent, menu, inst, param);
}

// Works in two passes over the tree. WM_DESTROY goes down while every handle below is still
// usable, then WM_NCDESTROY goes up and frees the records. A second call for a window already
// being destroyed returns FALSE and does nothing.
BOOL DestroyWindow(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    if (w->isChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        CallWindowProcOf(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, (WORD)w->id), (LPARAM)hwnd);
    // Owned windows go first.
    for (HWND t : topLevelWindows()) {
        // Destroying one owned window may take others in the snapshot with it, so each is looked
        // up before its owner is read.
        WindowRecord* o = FindWindowRecord(t);
        if (o && o->owner == hwnd) DestroyWindow(t);
    }
    // A handler run by the steps above may have finished the job; the window is then gone as
    // asked, which counts as success.
    if (!(w = FindWindowRecord(hwnd))) return TRUE;
    if (w->style & WS_VISIBLE) {
        if (w->isChild()) {
            // The parent must repaint the area the child covered. The child's rect is shifted by
            // the client offset because the invalidated area is measured from the parent's window
            // corner.
            if (WindowRecord* p = FindWindowRecord(w->parent)) {
                POINT off = ClientOffset(*p);
                InvalidateWindowArea(*p, QRegion(w->rect.left + off.x, w->rect.top + off.y, w->width(), w->height()),
                                     true);
            }
        } else {
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if ((w = FindWindowRecord(hwnd))) {
            w->style &= ~WS_VISIBLE;
            if (w->widget) w->widget->hide();
        }
    }
    ForgetInputState(hwnd);
    sendDestroy(hwnd);
    std::vector<WindowWidget*> widgets;
    sendNcDestroy(hwnd, widgets);
    // Widgets go when Qt is back in its loop: one of them may be delivering the event that led here.
    if (!widgets.empty()) widgets.back()->deleteLater();
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr; }

// Runs the given procedure directly, without looking the handle up. This is how a replacement
// procedure passes messages on to the one it replaced.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc) return DefWindowProc(hwnd, msg, wParam, lParam);
    return proc(hwnd, msg, wParam, lParam);
}

// ---- window longs ----------------------------------------------------------------------------------
LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return (LONG_PTR)w->proc;
    case GWLP_HINSTANCE: return (LONG_PTR)w->hInstance;
    case GWLP_HWNDPARENT: return (LONG_PTR)(w->isChild() ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    // The cast through LONG extends the sign, so a style with WS_POPUP, the top bit, comes back as
    // a negative number.
    case GWL_STYLE: return (LONG_PTR)(LONG)w->style;
    case GWL_EXSTYLE: return (LONG_PTR)(LONG)w->exStyle;
    case GWLP_USERDATA: return w->userData;
    default:
        // Offsets from 0 up are byte offsets into the class's extra storage: 0 reads the first
        // slot and 8 the second. An offset past the end gives 0.
        if (index >= 0 && (size_t)index / 8 < w->extra.size()) return w->extra[(size_t)index / 8];
        return 0;
    }
}

// Returns the former value, and 0 for a dead window or an index it does not handle.
// GWLP_HWNDPARENT is among the latter: it is negative, so it matches no slot and changes nothing
// here.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR v)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC: w->proc = (WNDPROC)v; break;
    case GWLP_HINSTANCE: w->hInstance = (HINSTANCE)v; break;
    case GWLP_ID: w->id = v; break;
    case GWLP_USERDATA: w->userData = v; break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        STYLESTRUCT ss{(DWORD)old, (DWORD)v};
        // The handler may alter ss.styleNew, so what is stored below comes from the structure and
        // not from v.
        CallWindowProcOf(hwnd, WM_STYLECHANGING, (WPARAM)index, (LPARAM)&ss);
        if (!(w = FindWindowRecord(hwnd))) return old;
        if (index == GWL_STYLE) {
            // Only bits that differ reach the widget, so setting a style that leaves WS_VISIBLE
            // and WS_DISABLED as they were does not touch it.
            DWORD changed = w->style ^ ss.styleNew;
            w->style = ss.styleNew;
            if ((changed & WS_DISABLED) && w->widget) w->widget->setEnabled(!(w->style & WS_DISABLED));
            if ((changed & WS_VISIBLE) && w->widget) w->widget->setVisible((w->style & WS_VISIBLE) != 0);
        } else {
            w->exStyle = ss.styleNew;
        }
        CallWindowProcOf(hwnd, WM_STYLECHANGED, (WPARAM)index, (LPARAM)&ss);
        break;
    }
    default:
        if (index >= 0 && (size_t)index / 8 < w->extra.size())
            w->extra[(size_t)index / 8] = v;
        else
            return 0;
    }
    return old;
}

// The plain forms narrow the value to LONG; pointers and procedures need the Ptr forms.
LONG GetWindowLong(HWND hwnd, int index) { return (LONG)GetWindowLongPtr(hwnd, index); }
LONG SetWindowLong(HWND hwnd, int index, LONG v) { return (LONG)SetWindowLongPtr(hwnd, index, v); }
int GetDlgCtrlID(HWND hwnd) { return (int)GetWindowLongPtr(hwnd, GWLP_ID); }

HWND GetDlgItem(HWND hDlg, int id)
{
    WindowRecord* w = FindWindowRecord(hDlg);
    if (!w) return nullptr;
    // In creation order, so that the first control with an id wins.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (WindowRecord* c = FindWindowRecord(*it); c && c->id == id) return *it;
    return nullptr;
}

LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND h = GetDlgItem(hDlg, id);
    return h ? SendMessage(h, msg, wParam, lParam) : 0;
}

// ---- the tree ---------------------------------------------------------------------------------------
HWND GetParent(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return nullptr;
    return w->isChild() ? w->parent : w->owner;
}

// Moves a child only; a top-level window or a dead new parent gives null and no change. The child
// goes to the top of the new parent's stacking order, and its rect keeps its numbers, now read in
// the new parent's client coordinates.
HWND SetParent(HWND hChild, HWND hNewParent)
{
    WindowRecord* w = FindWindowRecord(hChild);
    WindowRecord* np = FindWindowRecord(hNewParent);
    if (!w || !w->isChild() || !np) return nullptr;
    HWND old = w->parent;
    if (WindowRecord* op = FindWindowRecord(old)) {
        auto& v = op->children;
        v.erase(std::remove(v.begin(), v.end(), hChild), v.end());
    }
    w->parent = hNewParent;
    np->children.insert(np->children.begin(), hChild);
    if (w->widget) {
        bool vis = (w->style & WS_VISIBLE) != 0;
        // Qt hides a widget and resets its position when its parent changes, so geometry,
        // visibility and stacking are all set again afterwards.
        w->widget->setParent(np->widget);
        SyncWidgetGeometry(*w);
        w->widget->setVisible(vis);
        w->widget->raise();
    }
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return nullptr;
    switch (flags) {
    case GA_PARENT: return w->isChild() ? w->parent : nullptr;
    case GA_ROOT:
        while (w->isChild()) {
            WindowRecord* p = FindWindowRecord(w->parent);
            if (!p) break;
            w = p;
        }
        return w->handle;
    case GA_ROOTOWNER: {
        HWND h = GetAncestor(hwnd, GA_ROOT);
        // Alternates between climbing to the root and stepping to its owner. For a button in a
        // dialog owned by a main window it goes from button to dialog, then to the main window,
        // which has no owner and ends the loop.
        while (WindowRecord* r = FindWindowRecord(h)) {
            if (!r->owner) break;
            h = GetAncestor(r->owner, GA_ROOT);
        }
        return h;
    }
    default: return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->isChild() ? nullptr : w->owner;
    // Siblings of a child are in stacking order, top first, but top-level windows are in creation
    // order, so GW_HWNDNEXT there means the next one created.
    std::vector<HWND> sibs;
    if (w->isChild()) {
        if (WindowRecord* p = FindWindowRecord(w->parent)) sibs = p->children;
    } else {
        sibs = topLevelWindows();
    }
    auto it = std::find(sibs.begin(), sibs.end(), hwnd);
    if (it == sibs.end()) return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST: return sibs.front();
    case GW_HWNDLAST: return sibs.back();
    case GW_HWNDNEXT: return it + 1 == sibs.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == sibs.begin() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) { return hwnd ? GetWindow(hwnd, GW_CHILD) : nullptr; }

// Climbs from hwnd, so it finds a parent at any depth. A window is not its own child, and owner
// links are not followed.
BOOL IsChild(HWND hParent, HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    while (w && w->isChild()) {
        if (w->parent == hParent) return TRUE;
        w = FindWindowRecord(w->parent);
    }
    return FALSE;
}

HWND GetDesktopWindow() { return nullptr; }

BOOL EnumChildWindows(HWND hParent, WNDENUMPROC fn, LPARAM lParam)
{
    WindowRecord* w = FindWindowRecord(hParent);
    if (!w || !fn) return FALSE;
    // The callback may destroy windows, so the loop runs on a copy and skips handles that have
    // died.
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) {
        if (!IsWindow(k)) continue;
        if (!fn(k, lParam)) return FALSE;
        // The inner call returns FALSE both when the callback stops it and when k itself has gone.
        // Only a k that still exists and has children ends the whole walk; one destroyed by the
        // callback is passed over.
        if (!EnumChildWindows(k, fn, lParam) && IsWindow(k) && FindWindowRecord(k)->children.size()) return FALSE;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC fn, LPARAM lParam)
{
    for (HWND h : topLevelWindows())
        if (IsWindow(h) && !fn(h, lParam)) return FALSE;
    return TRUE;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName)
{
    for (HWND h : topLevelWindows()) {
        WindowRecord* w = FindWindowRecord(h);
        // A null class name or title matches anything. Class names are compared without case,
        // titles exactly, and the oldest match wins.
        if (className && Utf8CompareNoCase(className, w->cls->name.c_str()) != 0) continue;
        if (windowName && w->text != windowName) continue;
        return h;
    }
    return nullptr;
}

// The point is in hParent's client coordinates, as are the children's rects, so they compare
// directly. A point outside the client area gives null; one inside that hits no child gives
// hParent itself.
HWND ChildWindowFromPointEx(HWND hParent, POINT pt, UINT flags)
{
    WindowRecord* w = FindWindowRecord(hParent);
    if (!w) return nullptr;
    RECT rc{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    if (!PtInRect(&rc, pt)) return nullptr;
    // The list runs from the top of the stacking order down, so the first hit is the one on top.
    for (HWND k : w->children) {
        WindowRecord* c = FindWindowRecord(k);
        if (!c) continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
        if (PtInRect(&c->rect, pt)) return k;
    }
    return hParent;
}

HWND ChildWindowFromPoint(HWND hParent, POINT pt) { return ChildWindowFromPointEx(hParent, pt, CWP_ALL); }

HWND WindowFromPoint(POINT pt)
{
    // Topmost visible top-level window under the point, then down through its visible children.
    HWND found = nullptr;
    for (HWND h : topLevelWindows()) {
        WindowRecord* w = FindWindowRecord(h);
        if (!(w->style & WS_VISIBLE)) continue;
        if (PtInRect(&w->rect, pt)) {
            // The snapshot has no stacking order, so the oldest window under the point is taken,
            // and the active window replaces it if it is also under the point.
            if (!found || (w->widget && w->widget->isActiveWindow())) found = h;
        }
    }
    while (found) {
        POINT c = pt;
        ScreenToClient(found, &c);
        HWND k = ChildWindowFromPointEx(found, c, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
        // Null means the point is on the frame, outside the client area, and the window itself
        // means no child was hit. Both end the descent at the current window.
        if (!k || k == found) break;
        found = k;
    }
    return found;
}

// ---- regions ----------------------------------------------------------------------------------------
int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    // The window owns the region from this call on: it is deleted when another replaces it, or in
    // freeRecord. The caller must not delete it. Passing the same handle again keeps it.
    if (w->windowRgn && w->windowRgn != rgn) DeleteObject(w->windowRgn);
    w->windowRgn = rgn;
    w->mask = GdiRegionArea(rgn);
    if (w->widget) {
        if (rgn)
            w->widget->setMask(w->mask.isEmpty() ? QRegion(0, 0, 1, 1) - QRegion(0, 0, 1, 1) : w->mask);
        else
            w->widget->clearMask();
        // An empty region leaves nothing of the window to show; a one-pixel mask at (-1,-1) lies
        // outside the widget and has that effect.
        if (rgn && w->mask.isEmpty()) w->widget->setMask(QRegion(-1, -1, 1, 1));
    }
    if (redraw) InvalidateWindowArea(*w, QRegion(0, 0, w->width(), w->height()), true);
    return 1;
}

// Copies the area into the caller's region, which the caller keeps owning. The result tells its
// shape: no rectangles, one, or several.
int GetWindowRgn(HWND hwnd, HRGN rgn)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || !w->windowRgn || !rgn) return ERROR;
    GdiSetRegionArea(rgn, w->mask);
    int n = w->mask.rectCount();
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// ---- text -------------------------------------------------------------------------------------------
BOOL SetWindowText(HWND hwnd, LPCSTR s)
{
    // Text goes through WM_SETTEXT rather than straight into the record, so a window procedure can
    // handle it its own way. Null is sent as an empty string.
    return IsWindow(hwnd) && SendMessage(hwnd, WM_SETTEXT, 0, (LPARAM)(s ? s : ""));
}

int GetWindowText(HWND hwnd, LPSTR buf, int n)
{
    if (!buf || n <= 0) return 0;
    // Ends the buffer first, so the caller has a valid empty string even if nothing handles the
    // message.
    buf[0] = 0;
    return (int)SendMessage(hwnd, WM_GETTEXT, (WPARAM)n, (LPARAM)buf);
}

int GetWindowTextLength(HWND hwnd) { return (int)SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0); }
BOOL SetDlgItemText(HWND hDlg, int id, LPCSTR s) { return SetWindowText(GetDlgItem(hDlg, id), s); }
UINT GetDlgItemText(HWND hDlg, int id, LPSTR buf, int n) { return (UINT)GetWindowText(GetDlgItem(hDlg, id), buf, n); }

// ---- activation --------------------------------------------------------------------------------------
HWND GetActiveWindow()
{
    QWidget* a = QApplication::activeWindow();
    return a ? HwndOfWidget(a) : nullptr;
}

// Activates the top-level window around hwnd and returns the one active before, which is null if
// none of the application's windows was active.
HWND SetActiveWindow(HWND hwnd)
{
    HWND old = GetActiveWindow();
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (WindowWidget* ww = WidgetOf(root)) {
        ww->activateWindow();
        // The display tells of the activation later; the keyboard goes to the window now, as the
        // activation's WM_ACTIVATE gives it, so that keys typed meanwhile find it there.
        AskActivation(root);
    }
    return old;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }
// SetActiveWindow can return null although it worked, when no window was active before, so a live
// handle also counts as success.
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || IsWindow(hwnd); }
HWND GetLastActivePopup(HWND hwnd) { return hwnd; }
