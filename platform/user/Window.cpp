// Windows: classes, creation and destruction, window longs, the window tree, geometry, show and
// enable states, text, regions, and the default window procedure.
#include "platform/user/WindowObject.h"

#include "platform/mfc/String.h"
#include "platform/user/Controls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

namespace {

std::mutex g_mapMutex;
std::unordered_map<uintptr_t, std::unique_ptr<WindowRecord>> g_windows;
uintptr_t g_nextHandle = 0x10010;
std::map<std::string, std::shared_ptr<WindowClassRecord>> g_classes;  // lower-case names
ATOM g_nextAtom = 0xC000;
SystemMoveHook g_moveHook;

std::string lowerName(LPCSTR s) { return Utf8ToLower(s ? s : ""); }

int ncInset(DWORD style, DWORD exStyle, bool desktopFrame)
{
    if (desktopFrame) return 0;
    int n = 0;
    if (style & WS_THICKFRAME) n += 4;
    else if ((style & WS_CAPTION) == WS_DLGFRAME) n += 3;
    else if (style & WS_BORDER) n += 1;
    if (exStyle & WS_EX_CLIENTEDGE) n += 2;
    if (exStyle & WS_EX_STATICEDGE) n += 1;
    return n;
}

void defaultCalcClient(const WindowRecord& w, RECT& r)
{
    int n = ncInset(w.style, w.exStyle, w.hasDesktopFrame());
    r.left += n;
    r.top += n;
    r.right -= n;
    r.bottom -= n;
    if (!w.hasDesktopFrame() && (w.style & WS_CAPTION) == WS_CAPTION) r.top += 18;
    if (w.style & WS_VSCROLL) r.right -= 16;
    if (w.style & WS_HSCROLL) r.bottom -= 16;
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
}

Qt::WindowFlags topLevelFlags(DWORD style, DWORD exStyle)
{
    Qt::WindowFlags f = (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
    if ((style & WS_CAPTION) != WS_CAPTION) f |= Qt::FramelessWindowHint;
    if (exStyle & WS_EX_TOPMOST) f |= Qt::WindowStaysOnTopHint;
    return f;
}

// Sends WM_DESTROY down the tree, parents first.
void sendDestroy(HWND hwnd)
{
    if (!FindWindowRecord(hwnd)) return;
    CallWindowProcOf(hwnd, WM_DESTROY, 0, 0);
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) {
        if (WindowRecord* c = FindWindowRecord(k)) c->destroying = true;
        sendDestroy(k);
    }
}

void freeRecord(HWND hwnd)
{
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
    if (rec->windowRgn && GetSurfaceDCOps().deleteObject) GetSurfaceDCOps().deleteObject(rec->windowRgn);
    if (rec->widget) rec->widget->forget();
}

// Sends WM_NCDESTROY up the tree, children first, and frees each record after its message.
void sendNcDestroy(HWND hwnd, std::vector<WindowWidget*>& widgets)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) sendNcDestroy(k, widgets);
    KillTimersOf(hwnd);
    RemoveMessagesOf(hwnd);
    DropWindowDCs(hwnd);
    CallWindowProcOf(hwnd, WM_NCDESTROY, 0, 0);
    if (WindowRecord* r = FindWindowRecord(hwnd)) {
        DetachAfterNcDestroy(*r);
        if (r->widget) widgets.push_back(r->widget);
    }
    freeRecord(hwnd);
}

std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> v;
    std::lock_guard<std::mutex> lock(g_mapMutex);
    for (auto& [h, w] : g_windows)
        if (!w->isChild()) v.push_back(w->handle);
    std::sort(v.begin(), v.end());
    return v;
}

void applyZOrder(WindowRecord& w, HWND after)
{
    if (!w.isChild()) {
        if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
            bool top = after == HWND_TOPMOST;
            if (top) w.exStyle |= WS_EX_TOPMOST;
            else w.exStyle &= ~WS_EX_TOPMOST;
            if (w.widget) {
                bool vis = w.widget->isVisible();
                w.widget->setWindowFlag(Qt::WindowStaysOnTopHint, top);
                if (vis) w.widget->show();
            }
        } else if (w.widget) {
            if (after == HWND_BOTTOM) w.widget->lower();
            else w.widget->raise();
        }
        return;
    }
    WindowRecord* p = FindWindowRecord(w.parent);
    if (!p) return;
    auto& v = p->children;
    v.erase(std::remove(v.begin(), v.end(), w.handle), v.end());
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        v.insert(v.begin(), w.handle);
        if (w.widget) w.widget->raise();
    } else if (after == HWND_BOTTOM) {
        v.push_back(w.handle);
        if (w.widget) w.widget->lower();
    } else {
        auto it = std::find(v.begin(), v.end(), after);
        if (it == v.end()) {
            v.insert(v.begin(), w.handle);
            if (w.widget) w.widget->raise();
        } else {
            v.insert(it + 1, w.handle);
            if (WindowWidget* a = WidgetOf(after); a && w.widget) w.widget->stackUnder(a);
        }
    }
}

} // namespace

// ---- lookups and helpers ---------------------------------------------------------------------------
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

HWND HwndOfWidget(const QWidget* q)
{
    for (; q; q = q->parentWidget())
        if (auto* ww = dynamic_cast<const WindowWidget*>(q)) return ww->hwnd();
    return nullptr;
}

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
    w.widget->setProperty("orvikSyncing", true);
    if (w.widget->geometry() != g) w.widget->setGeometry(g);
    w.widget->setProperty("orvikSyncing", false);
}

SystemMoveHook SetSystemMoveHook(SystemMoveHook hook)
{
    SystemMoveHook old = std::move(g_moveHook);
    g_moveHook = std::move(hook);
    return old;
}

// ---- classes -------------------------------------------------------------------------------------
ATOM RegisterClassEx(const WNDCLASSEX* wc)
{
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName) return 0;
    std::string key = lowerName(wc->lpszClassName);
    if (g_classes.count(key)) return 0;
    auto c = std::make_shared<WindowClassRecord>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->cbWndExtra = wc->cbWndExtra;
    c->hInstance = wc->hInstance;
    c->hIcon = wc->hIcon;
    c->hCursor = wc->hCursor;
    c->hbrBackground = wc->hbrBackground;
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menuName = wc->lpszMenuName;
    c->atom = g_nextAtom++;
    g_classes[key] = c;
    return c->atom;
}

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc) return 0;
    WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                  wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE) { return g_classes.erase(lowerName(name)) ? TRUE : FALSE; }

BOOL GetClassInfo(HINSTANCE, LPCSTR name, LPWNDCLASS wc)
{
    auto it = g_classes.find(lowerName(name));
    if (it == g_classes.end() || !wc) return FALSE;
    const WindowClassRecord& c = *it->second;
    *wc = WNDCLASS{c.style, c.proc, 0, c.cbWndExtra, c.hInstance, c.hIcon, c.hCursor, c.hbrBackground, nullptr,
                   c.name.c_str()};
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buf, int n)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || !buf || n <= 0) return 0;
    int len = std::min<int>((int)w->cls->name.size(), n - 1);
    memcpy(buf, w->cls->name.data(), (size_t)len);
    buf[len] = 0;
    return len;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (index) {
    case GCLP_HBRBACKGROUND: return (ULONG_PTR)w->cls->hbrBackground;
    case GCLP_HCURSOR: return (ULONG_PTR)w->cls->hCursor;
    case GCLP_HICON: return (ULONG_PTR)w->cls->hIcon;
    case GCL_STYLE: return w->cls->style;
    default: return 0;
    }
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR v)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    ULONG_PTR old = GetClassLongPtr(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND: w->cls->hbrBackground = (HBRUSH)v; break;
    case GCLP_HCURSOR: w->cls->hCursor = (HCURSOR)v; break;
    case GCLP_HICON:
        w->cls->hIcon = (HICON)v;
        ApplyClassIcon(*w);
        break;
    case GCL_STYLE: w->cls->style = (UINT)v; break;
    default: return 0;
    }
    return old;
}

// ---- creation and destruction ---------------------------------------------------------------------
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND hParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    if (!QApplication::instance()) return nullptr;
    RegisterStandardControlClasses();  // the system's control classes exist before any window
    std::shared_ptr<WindowClassRecord> cls;
    if (className && IS_INTRESOURCE(className)) {
        for (auto& [k, c] : g_classes)
            if (c->atom == (ATOM)(UINT_PTR)className) cls = c;
    } else {
        auto it = g_classes.find(lowerName(className));
        if (it != g_classes.end()) cls = it->second;
    }
    if (!cls) return nullptr;
    bool child = (style & WS_CHILD) != 0;
    WindowRecord* parentRec = FindWindowRecord(hParent);
    if (child && !parentRec) return nullptr;
    if (!child && (style & WS_POPUP) == 0) style |= WS_CLIPSIBLINGS | WS_CAPTION;  // overlapped

    auto rec = std::make_unique<WindowRecord>();
    WindowRecord& w = *rec;
    w.cls = cls;
    w.proc = cls->proc;
    w.style = style;
    w.exStyle = exStyle;
    w.hInstance = hInstance;
    w.extra.assign((size_t)std::max(0, cls->cbWndExtra + 7) / 8 + 1, 0);
    if (child) {
        w.parent = hParent;
        w.id = (LONG_PTR)hMenu;
    } else {
        w.menu = hMenu;
        if (parentRec) w.owner = GetAncestor(hParent, GA_ROOT);
    }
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
        g_windows[(uintptr_t)hwnd] = std::move(rec);
    }
    if (child) parentRec->children.insert(parentRec->children.begin(), hwnd);

    QWidget* qParent = nullptr;
    Qt::WindowFlags flags = Qt::Widget;
    if (child) qParent = parentRec->widget;
    else {
        flags = topLevelFlags(style, exStyle);
        if (WindowRecord* o = FindWindowRecord(w.owner)) qParent = o->widget;
    }
    w.widget = new WindowWidget(hwnd, qParent, flags);
    if (child) w.widget->raise();

    AfxHookWindowCreate(hwnd);

    CREATESTRUCT cs{lpParam, hInstance, hMenu, hParent, cy, cx, y, x, (LONG)style, windowName,
                    className && !IS_INTRESOURCE(className) ? className : cls->name.c_str(), exStyle};
    if (!child) {
        MINMAXINFO mmi{};
        QRect scr = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1920, 1080);
        mmi.ptMaxSize = POINT{scr.width(), scr.height()};
        mmi.ptMaxTrackSize = POINT{scr.width() * 4, scr.height() * 4};
        mmi.ptMinTrackSize = POINT{1, 1};
        CallWindowProcOf(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
        if (WindowRecord* r = FindWindowRecord(hwnd); r && r->widget) {
            r->widget->setMinimumSize(std::max<int>(0, mmi.ptMinTrackSize.x), std::max<int>(0, mmi.ptMinTrackSize.y));
            cx = std::max<int>(cx, (style & WS_THICKFRAME) ? mmi.ptMinTrackSize.x : 0);
            cy = std::max<int>(cy, (style & WS_THICKFRAME) ? mmi.ptMinTrackSize.y : 0);
        }
    }
    cs.cx = cx;
    cs.cy = cy;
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
    CallWindowProcOf(hwnd, WM_NCCALCSIZE, FALSE, (LPARAM)&ncp.rgrc[0]);
    if (!(r = FindWindowRecord(hwnd))) return nullptr;
    r->client = RECT{ncp.rgrc[0].left - x, ncp.rgrc[0].top - y, ncp.rgrc[0].right - x, ncp.rgrc[0].bottom - y};
    r->image = QImage(std::max(1, cx), std::max(1, cy), QImage::Format_RGB32);
    r->image.fill(Qt::white);
    SyncWidgetGeometry(*r);
    if (r->style & WS_DISABLED) r->widget->setEnabled(false);
    if (!r->isChild() && !r->text.empty()) r->widget->setWindowTitle(QString::fromUtf8(r->text.c_str()));
    ApplyClassIcon(*r);

    if (CallWindowProcOf(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!(r = FindWindowRecord(hwnd))) return nullptr;
    r->created = true;
    CallWindowProcOf(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(r->client.right - r->client.left, r->client.bottom - r->client.top));
    if (!(r = FindWindowRecord(hwnd))) return nullptr;
    CallWindowProcOf(hwnd, WM_MOVE, 0, MAKELPARAM(r->rect.left + r->client.left, r->rect.top + r->client.top));
    if (!(r = FindWindowRecord(hwnd))) return nullptr;
    if (r->isChild() && !(r->exStyle & WS_EX_NOPARENTNOTIFY))
        CallWindowProcOf(r->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, (WORD)r->id), (LPARAM)hwnd);
    if (!(r = FindWindowRecord(hwnd))) return nullptr;
    if (r->style & WS_VISIBLE) {
        r->style &= ~WS_VISIBLE;
        if (r->style & WS_MAXIMIZE) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        else if (r->style & WS_MINIMIZE) ShowWindow(hwnd, SW_SHOWMINIMIZED);
        else ShowWindow(hwnd, SW_SHOW);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy, HWND parent,
                  HMENU menu, HINSTANCE inst, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, cx, cy, parent, menu, inst, param);
}

BOOL DestroyWindow(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    if (w->isChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        CallWindowProcOf(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, (WORD)w->id), (LPARAM)hwnd);
    // Owned windows go first.
    for (HWND t : topLevelWindows()) {
        WindowRecord* o = FindWindowRecord(t);
        if (o && o->owner == hwnd) DestroyWindow(t);
    }
    if (!(w = FindWindowRecord(hwnd))) return TRUE;
    if (w->style & WS_VISIBLE) {
        if (w->isChild()) {
            if (WindowRecord* p = FindWindowRecord(w->parent)) {
                POINT off = ClientOffset(*p);
                InvalidateWindowArea(*p, QRegion(w->rect.left + off.x, w->rect.top + off.y, w->width(), w->height()), true);
            }
        } else {
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    case GWL_STYLE: return (LONG_PTR)(LONG)w->style;
    case GWL_EXSTYLE: return (LONG_PTR)(LONG)w->exStyle;
    case GWLP_USERDATA: return w->userData;
    default:
        if (index >= 0 && (size_t)index / 8 < w->extra.size()) return w->extra[(size_t)index / 8];
        return 0;
    }
}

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
        CallWindowProcOf(hwnd, WM_STYLECHANGING, (WPARAM)index, (LPARAM)&ss);
        if (!(w = FindWindowRecord(hwnd))) return old;
        if (index == GWL_STYLE) {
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
        if (index >= 0 && (size_t)index / 8 < w->extra.size()) w->extra[(size_t)index / 8] = v;
        else return 0;
    }
    return old;
}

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
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) {
        if (!IsWindow(k)) continue;
        if (!fn(k, lParam)) return FALSE;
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
        if (className && Utf8CompareNoCase(className, w->cls->name.c_str()) != 0) continue;
        if (windowName && w->text != windowName) continue;
        return h;
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND hParent, POINT pt, UINT flags)
{
    WindowRecord* w = FindWindowRecord(hParent);
    if (!w) return nullptr;
    RECT rc{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    if (!PtInRect(&rc, pt)) return nullptr;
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
            if (!found || (w->widget && w->widget->isActiveWindow())) found = h;
        }
    }
    while (found) {
        POINT c = pt;
        ScreenToClient(found, &c);
        HWND k = ChildWindowFromPointEx(found, c, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
        if (!k || k == found) break;
        found = k;
    }
    return found;
}

// ---- geometry -------------------------------------------------------------------------------------
BOOL GetWindowRect(HWND hwnd, LPRECT r)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || !r) return FALSE;
    POINT o = WindowOriginOnScreen(hwnd);
    *r = RECT{o.x, o.y, o.x + w->width(), o.y + w->height()};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT r)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || !r) return FALSE;
    *r = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT p)
{
    if (!IsWindow(hwnd) || !p) return FALSE;
    POINT o = ClientOriginOnScreen(hwnd);
    p->x -= o.x;
    p->y -= o.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT p)
{
    if (!IsWindow(hwnd) || !p) return FALSE;
    POINT o = ClientOriginOnScreen(hwnd);
    p->x += o.x;
    p->y += o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT n)
{
    POINT a = from ? ClientOriginOnScreen(from) : POINT{0, 0};
    POINT b = to ? ClientOriginOnScreen(to) : POINT{0, 0};
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < n; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    return MAKELONG((WORD)(short)dx, (WORD)(short)dy);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->width();
        wp.cy = w->height();
    }
    if (wp.cx < 0) wp.cx = 0;
    if (wp.cy < 0) wp.cy = 0;
    if (!(flags & SWP_NOSENDCHANGING)) {
        CallWindowProcOf(hwnd, WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp);
        if (!(w = FindWindowRecord(hwnd))) return FALSE;
    }
    RECT oldRect = w->rect;
    RECT oldClient = w->client;
    RECT newRect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                 (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
    if (!moved) wp.flags |= SWP_NOMOVE;
    if (!sized) wp.flags |= SWP_NOSIZE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    w->rect = newRect;
    if (sized || (wp.flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS ncp{};
        ncp.rgrc[0] = newRect;
        ncp.rgrc[1] = oldRect;
        ncp.rgrc[2] = RECT{oldRect.left + oldClient.left, oldRect.top + oldClient.top, oldRect.left + oldClient.right,
                           oldRect.top + oldClient.bottom};
        ncp.lppos = &wp;
        CallWindowProcOf(hwnd, WM_NCCALCSIZE, TRUE, (LPARAM)&ncp);
        if (!(w = FindWindowRecord(hwnd))) return FALSE;
        w->client = RECT{ncp.rgrc[0].left - newRect.left, ncp.rgrc[0].top - newRect.top,
                         ncp.rgrc[0].right - newRect.left, ncp.rgrc[0].bottom - newRect.top};
        ResizeBackingImage(*w, oldRect.right - oldRect.left, oldRect.bottom - oldRect.top);
        if (!(wp.flags & SWP_NOREDRAW)) {
            int ow = oldClient.right - oldClient.left, oh = oldClient.bottom - oldClient.top;
            int nw = w->client.right - w->client.left, nh = w->client.bottom - w->client.top;
            bool whole = (wp.flags & (SWP_NOCOPYBITS | SWP_FRAMECHANGED)) || ((w->cls->style & CS_HREDRAW) && nw != ow) ||
                         ((w->cls->style & CS_VREDRAW) && nh != oh);
            QRegion area;
            if (whole) area = QRegion(w->client.left, w->client.top, nw, nh);
            else area = QRegion(w->client.left, w->client.top, nw, nh) - QRegion(w->client.left, w->client.top, ow, oh);
            if (!area.isEmpty()) InvalidateWindowArea(*w, area, true);
            w->ncPaintPending = w->ncPaintPending || ncInset(w->style, w->exStyle, w->hasDesktopFrame()) > 0 ||
                                (w->style & (WS_HSCROLL | WS_VSCROLL));
        }
    }
    if (!(wp.flags & SWP_NOZORDER)) applyZOrder(*w, after);
    if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    bool visible = (w->style & WS_VISIBLE) != 0;
    SyncWidgetGeometry(*w);
    if (visible != wasVisible && w->widget) {
        if (visible) {
            w->widget->setVisible(true);
            InvalidateWindowArea(*w, QRegion(0, 0, w->width(), w->height()), true);
            w->ncPaintPending = true;
        } else {
            w->widget->setVisible(false);
        }
    }
    // What a moved, shrunk or hidden child uncovers of its parent gets painted again.
    if (w->isChild() && !(wp.flags & SWP_NOREDRAW) && (moved || sized || visible != wasVisible)) {
        if (WindowRecord* p = FindWindowRecord(w->parent)) {
            POINT off = ClientOffset(*p);
            QRegion uncovered;
            if (wasVisible) uncovered = QRegion(oldRect.left + off.x, oldRect.top + off.y, oldRect.right - oldRect.left, oldRect.bottom - oldRect.top);
            if (visible) uncovered -= QRegion(newRect.left + off.x, newRect.top + off.y, wp.cx, wp.cy);
            if (!uncovered.isEmpty()) InvalidateWindowArea(*p, uncovered, true);
        }
    }
    if (visible && (moved || sized) && !(wp.flags & SWP_NOREDRAW) && w->isChild() && (wp.flags & SWP_NOCOPYBITS))
        InvalidateWindowArea(*w, QRegion(0, 0, w->width(), w->height()), true);
    CallWindowProcOf(hwnd, WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd)
{
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, int cmd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    BOOL was = (w->style & WS_VISIBLE) != 0;
    UINT noAct = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    switch (cmd) {
    case SW_HIDE:
        if (!was) return FALSE;
        CallWindowProcOf(hwnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, noAct | SWP_HIDEWINDOW);
        if (GetFocus() == hwnd || IsChild(hwnd, GetFocus())) SetFocus(GetParent(hwnd));
        return was;
    case SW_MAXIMIZE:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWMINIMIZED:
    case SW_RESTORE: {
        if (!was) CallWindowProcOf(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = FindWindowRecord(hwnd))) return was;
        bool maxi = cmd == SW_MAXIMIZE;
        bool mini = cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE || cmd == SW_SHOWMINIMIZED;
        if (mini) {
            if (!w->minimized && !w->maximized) w->restoreRect = w->rect;
            w->minimized = true;
            w->style |= WS_MINIMIZE | WS_VISIBLE;
            if (w->widget) {
                w->widget->setVisible(true);
                if (!w->isChild()) w->widget->setWindowState(Qt::WindowMinimized);
            }
            CallWindowProcOf(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
            return was;
        }
        RECT target = w->restoreRect;
        if (maxi) {
            if (!w->minimized && !w->maximized) w->restoreRect = w->rect;
            if (w->isChild()) {
                RECT pc{0, 0, 0, 0};
                GetClientRect(w->parent, &pc);
                target = pc;
            } else {
                QScreen* s = QGuiApplication::primaryScreen();
                QRect a = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
                target = RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
                // As on the original platform the sizing border lies beyond the screen's edges.
                if (w->style & WS_THICKFRAME) {
                    const LONG border = w->client.left;
                    target.left -= border;
                    target.top -= border;
                    target.right += (w->rect.right - w->rect.left) - w->client.right;
                    target.bottom += (w->rect.bottom - w->rect.top) - w->client.bottom;
                }
            }
        } else if (!w->minimized && !w->maximized) {
            target = w->rect;
        }
        w->minimized = false;
        w->maximized = maxi;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        if (maxi) w->style |= WS_MAXIMIZE;
        if (w->widget && !w->isChild()) w->widget->setWindowState(maxi ? Qt::WindowMaximized : Qt::WindowNoState);
        SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                     SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        return was;
    }
    default:
        if (was) {
            if (cmd == SW_SHOWMAXIMIZED) return ShowWindow(hwnd, SW_MAXIMIZE), was;
            return was;
        }
        if (cmd == SW_SHOWMAXIMIZED) return ShowWindow(hwnd, SW_MAXIMIZE), was;
        CallWindowProcOf(hwnd, WM_SHOWWINDOW, TRUE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW |
                         ((cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE) ? SWP_NOACTIVATE : 0));
        return was;
    }
}

BOOL IsWindowVisible(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    while (w) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!w->isChild()) return TRUE;
        w = FindWindowRecord(w->parent);
    }
    return FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    if (w->widget) w->widget->setEnabled(enable != 0);
    if (!enable && (GetFocus() == hwnd || IsChild(hwnd, GetFocus()))) SetFocus(nullptr);
    if (!enable && GetCapture() == hwnd) ReleaseCapture();
    CallWindowProcOf(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsIconic(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    return w && w->minimized;
}

BOOL IsZoomed(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    return w && w->maximized;
}

BOOL AdjustWindowRectEx(LPRECT r, DWORD style, BOOL, DWORD exStyle)
{
    if (!r) return FALSE;
    bool desktopFrame = !(style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION;
    int n = ncInset(style, exStyle, desktopFrame);
    r->left -= n;
    r->top -= n;
    r->right += n;
    r->bottom += n;
    if (!desktopFrame && (style & WS_CAPTION) == WS_CAPTION) r->top -= 18;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT r, DWORD style, BOOL menu) { return AdjustWindowRectEx(r, style, menu, 0); }

// ---- regions ----------------------------------------------------------------------------------------
int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    const SurfaceDCOps& ops = GetSurfaceDCOps();
    if (w->windowRgn && w->windowRgn != rgn && ops.deleteObject) ops.deleteObject(w->windowRgn);
    w->windowRgn = rgn;
    w->mask = (rgn && ops.regionRects) ? RegionFromRects(ops.regionRects(rgn)) : QRegion();
    if (w->widget) {
        if (rgn) w->widget->setMask(w->mask.isEmpty() ? QRegion(0, 0, 1, 1) - QRegion(0, 0, 1, 1) : w->mask);
        else w->widget->clearMask();
        if (rgn && w->mask.isEmpty()) w->widget->setMask(QRegion(-1, -1, 1, 1));
    }
    if (redraw) InvalidateWindowArea(*w, QRegion(0, 0, w->width(), w->height()), true);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN rgn)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    const SurfaceDCOps& ops = GetSurfaceDCOps();
    if (!w || !w->windowRgn || !rgn || !ops.setRegionRects) return ERROR;
    ops.setRegionRects(rgn, RectsFromRegion(w->mask));
    int n = w->mask.rectCount();
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// ---- text -------------------------------------------------------------------------------------------
BOOL SetWindowText(HWND hwnd, LPCSTR s) { return IsWindow(hwnd) && SendMessage(hwnd, WM_SETTEXT, 0, (LPARAM)(s ? s : "")); }

int GetWindowText(HWND hwnd, LPSTR buf, int n)
{
    if (!buf || n <= 0) return 0;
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

HWND SetActiveWindow(HWND hwnd)
{
    HWND old = GetActiveWindow();
    if (WindowWidget* ww = WidgetOf(GetAncestor(hwnd, GA_ROOT))) ww->activateWindow();
    return old;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || IsWindow(hwnd); }
HWND GetLastActivePopup(HWND hwnd) { return hwnd; }

// ---- the default window procedure --------------------------------------------------------------------
namespace {

void requestSystemMove(HWND hwnd, int hit)
{
    if (g_moveHook) {
        g_moveHook(hwnd, hit);
        return;
    }
    WindowWidget* ww = WidgetOf(hwnd);
    QWindow* qw = ww ? ww->windowHandle() : nullptr;
    if (!qw) return;
    if (hit == HTCAPTION) {
        qw->startSystemMove();
        return;
    }
    Qt::Edges e;
    switch (hit) {
    case HTLEFT: e = Qt::LeftEdge; break;
    case HTRIGHT: e = Qt::RightEdge; break;
    case HTTOP: e = Qt::TopEdge; break;
    case HTBOTTOM: e = Qt::BottomEdge; break;
    case HTTOPLEFT: e = Qt::TopEdge | Qt::LeftEdge; break;
    case HTTOPRIGHT: e = Qt::TopEdge | Qt::RightEdge; break;
    case HTBOTTOMLEFT: e = Qt::BottomEdge | Qt::LeftEdge; break;
    default: e = Qt::BottomEdge | Qt::RightEdge; break;
    }
    qw->startSystemResize(e);
}

LRESULT defHitTest(WindowRecord& w, POINT screen)
{
    POINT o = WindowOriginOnScreen(w.handle);
    int x = screen.x - o.x, y = screen.y - o.y;
    if (x < 0 || y < 0 || x >= w.width() || y >= w.height()) return HTNOWHERE;
    if (!w.mask.isEmpty() && !w.mask.contains(QPoint(x, y))) return HTNOWHERE;
    if (x >= w.client.left && x < w.client.right && y >= w.client.top && y < w.client.bottom) return HTCLIENT;
    if ((w.style & WS_THICKFRAME) && !w.hasDesktopFrame()) {
        const int b = 4;
        bool l = x < b, r = x >= w.width() - b, t = y < b, bo = y >= w.height() - b;
        if (t && l) return HTTOPLEFT;
        if (t && r) return HTTOPRIGHT;
        if (bo && l) return HTBOTTOMLEFT;
        if (bo && r) return HTBOTTOMRIGHT;
        if (l) return HTLEFT;
        if (r) return HTRIGHT;
        if (t) return HTTOP;
        if (bo) return HTBOTTOM;
    }
    if ((w.style & WS_VSCROLL) && x >= w.client.right) return HTVSCROLL;
    if ((w.style & WS_HSCROLL) && y >= w.client.bottom) return HTHSCROLL;
    if ((w.style & WS_CAPTION) == WS_CAPTION && y < w.client.top) return HTCAPTION;
    return HTBORDER;
}

HCURSOR cursorForHit(int hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursor(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursor(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return LoadCursor(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursor(nullptr, IDC_SIZENESW);
    default: return LoadCursor(nullptr, IDC_ARROW);
    }
}

} // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    if (w->widget && w->widget->nativeChild() && PassToNative(hwnd, msg)) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = (CREATESTRUCT*)lParam;
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE:
        if (wParam) defaultCalcClient(*w, ((NCCALCSIZE_PARAMS*)lParam)->rgrc[0]);
        else defaultCalcClient(*w, *(RECT*)lParam);
        return 0;
    case WM_NCHITTEST: return defHitTest(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
        if (!w->isChild() && (wParam == HTCAPTION || (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT)))
            requestSystemMove(hwnd, (int)wParam);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (!w->isChild() && wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            ShowWindow(hwnd, w->maximized ? SW_RESTORE : SW_MAXIMIZE);
        return 0;
    case WM_SETCURSOR: {
        if (w->isChild() && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        int hit = (short)LOWORD(lParam);
        if (hit == HTERROR && HIWORD(lParam) >= WM_LBUTTONDOWN && HIWORD(lParam) <= WM_MBUTTONDBLCLK) MessageBeep(0);
        if (hit == HTCLIENT) {
            if (w->cls->hCursor) SetCursor(w->cls->hCursor);
        } else {
            SetCursor(cursorForHit(hit));
        }
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
        if (w->isChild()) {
            LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_SETTEXT:
        w->text = lParam ? (const char*)lParam : "";
        if (!w->isChild() && w->widget) w->widget->setWindowTitle(QString::fromUtf8(w->text.c_str()));
        if (w->ncPaintPending || (!w->hasDesktopFrame() && (w->style & WS_CAPTION) == WS_CAPTION))
            InvalidateWindowArea(*w, QRegion(0, 0, w->width(), w->client.top), false);
        return TRUE;
    case WM_GETTEXT: {
        if (!lParam || wParam == 0) return 0;
        int n = std::min<int>((int)w->text.size(), (int)wParam - 1);
        memcpy((char*)lParam, w->text.data(), (size_t)n);
        ((char*)lParam)[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH: return (LRESULT)w->text.size();
    case WM_SETFONT:
        w->font = (HFONT)wParam;
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return (LRESULT)w->font;
    case WM_SETREDRAW:
        w->redrawOff = !wParam;
        return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && !w->isChild()) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH br = w->cls->hbrBackground;
        const SurfaceDCOps& ops = GetSurfaceDCOps();
        if (!br || !ops.fillRect) return 0;
        RECT rc;
        GetClientRect(hwnd, &rc);
        ops.fillRect((HDC)wParam, &rc, br);
        return 1;
    }
    case WM_NCPAINT: {
        int n = ncInset(w->style, w->exStyle, w->hasDesktopFrame());
        if (n == 0 && !(w->style & (WS_HSCROLL | WS_VSCROLL))) return 0;
        QPainter p(&w->image);
        QRect all(0, 0, w->width(), w->height());
        QRegion nc = QRegion(all) - QRegion(w->client.left, w->client.top, w->client.right - w->client.left, w->client.bottom - w->client.top);
        p.setClipRegion(nc);
        p.fillRect(all, QColor(212, 208, 200));
        int i = 0;
        if (w->style & WS_BORDER || w->style & WS_THICKFRAME || (w->style & WS_CAPTION) == WS_DLGFRAME) {
            p.setPen(QColor(0, 0, 0));
            p.drawRect(all.adjusted(0, 0, -1, -1));
            i = n - ((w->exStyle & WS_EX_CLIENTEDGE) ? 2 : 0) - ((w->exStyle & WS_EX_STATICEDGE) ? 1 : 0);
        }
        if (w->exStyle & WS_EX_CLIENTEDGE) {
            QRect e = all.adjusted(i, i, -i - 1, -i - 1);
            p.setPen(QColor(128, 128, 128));
            p.drawLine(e.topLeft(), e.topRight());
            p.drawLine(e.topLeft(), e.bottomLeft());
            p.setPen(QColor(255, 255, 255));
            p.drawLine(e.bottomLeft(), e.bottomRight());
            p.drawLine(e.topRight(), e.bottomRight());
            e.adjust(1, 1, -1, -1);
            p.setPen(QColor(64, 64, 64));
            p.drawLine(e.topLeft(), e.topRight());
            p.drawLine(e.topLeft(), e.bottomLeft());
            p.setPen(QColor(212, 208, 200));
            p.drawLine(e.bottomLeft(), e.bottomRight());
            p.drawLine(e.topRight(), e.bottomRight());
        }
        p.end();
        ShowChangedArea(*w, nc);
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* wp = (WINDOWPOS*)lParam;
        if (!(wp->flags & SWP_NOMOVE))
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
        if (!(wp->flags & SWP_NOSIZE) && (w = FindWindowRecord(hwnd)))
            SendMessage(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                        MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
        return 0;
    }
    case WM_RBUTTONUP: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &pt);
        SendMessage(hwnd, WM_CONTEXTMENU, (WPARAM)hwnd, MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (w->isChild()) return SendMessage(w->parent, msg, wParam, lParam);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return 0;
    default: return 0;
    }
}
