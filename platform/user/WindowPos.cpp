// Window position and show state: rectangles and coordinates, moving, sizing and z-order, showing,
// enabling, minimised and maximised states.
#include "platform/user/WindowInternal.h"
#include "platform/user/StandardControls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <strings.h>

namespace {

// Keeps two orders in step: the parent's children list, topmost first, and the stacking of the Qt
// widgets. Top-level windows are in no such list, so for them only the widget and the topmost
// style change.
void applyZOrder(WindowRecord& w, HWND after)
{
    if (!w.isChild()) {
        if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
            bool top = after == HWND_TOPMOST;
            if (top)
                w.exStyle |= WS_EX_TOPMOST;
            else
                w.exStyle &= ~WS_EX_TOPMOST;
            if (w.widget) {
                // Changing a window flag makes Qt hide the widget, so its visibility is noted
                // first and a visible one is shown again.
                bool vis = w.widget->isVisible();
                w.widget->setWindowFlag(Qt::WindowStaysOnTopHint, top);
                if (vis) w.widget->show();
            }
        } else if (w.widget) {
            if (after == HWND_BOTTOM)
                w.widget->lower();
            else
                w.widget->raise();
        }
        return;
    }
    WindowRecord* p = FindWindowRecord(w.parent);
    if (!p) return;
    auto& v = p->children;
    // Taken out before it is put back, so the window is never listed twice. If after names the
    // window itself, it is no longer found below and the window goes to the top.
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
            // With the topmost first, "behind after" means the next slot: moving C behind A turns
            // [A, B, C] into [A, C, B].
            v.insert(it + 1, w.handle);
            if (WindowWidget* a = WidgetOf(after); a && w.widget) w.widget->stackUnder(a);
        }
    }
}

} // namespace

BOOL GetWindowRect(HWND hwnd, LPRECT r)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || !r) return FALSE;
    // The record's rect is relative to the parent's client area for a child, so only its size is
    // used here and the origin is worked out on the screen.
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

// Shifts all points by one offset, the difference of the two client origins; a null window stands
// for the screen. From a client origin at (100, 50) to one at (30, 20), each point moves by (70,
// 30), and the result carries 70 in the low word and 30 in the high word.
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

// The common path for moving, sizing, z-order and showing; MoveWindow, BringWindowToTop and
// ShowWindow come through here. The window procedure may first change the request, then the record
// is updated, then the widget follows, and last the procedure hears what was done. Any message may
// destroy the window, so the record is looked up again before it is used after one.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags};
    // Ignored arguments are replaced by the current values, so the handler sees real numbers and
    // the new rectangle can be built without asking about the flags.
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
        // The handler works on wp itself: position, size and flags are read from there afterwards,
        // not from the arguments.
        CallWindowProcOf(hwnd, WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp);
        if (!(w = FindWindowRecord(hwnd))) return FALSE;
    }
    RECT oldRect = w->rect;
    RECT oldClient = w->client;
    RECT newRect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                 (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
    // The flags now tell what really changed: a move to the same place is reported as SWP_NOMOVE
    // in WM_WINDOWPOSCHANGED.
    if (!moved) wp.flags |= SWP_NOMOVE;
    if (!sized) wp.flags |= SWP_NOSIZE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    w->rect = newRect;
    if (sized || (wp.flags & SWP_FRAMECHANGED)) {
        // The three rectangles are the new window, the old window and the old client area, all in
        // the coordinates of w->rect. The procedure answers by turning the first into the new
        // client area.
        NCCALCSIZE_PARAMS ncp{};
        ncp.rgrc[0] = newRect;
        ncp.rgrc[1] = oldRect;
        ncp.rgrc[2] = RECT{oldRect.left + oldClient.left, oldRect.top + oldClient.top, oldRect.left + oldClient.right,
                           oldRect.top + oldClient.bottom};
        ncp.lppos = &wp;
        CallWindowProcOf(hwnd, WM_NCCALCSIZE, TRUE, (LPARAM)&ncp);
        if (!(w = FindWindowRecord(hwnd))) return FALSE;
        // Brings the answer back to window coordinates: for a window at (10, 20, 110, 120) and an
        // answer of (14, 24, 106, 116), client becomes (4, 4, 96, 96).
        w->client = RECT{ncp.rgrc[0].left - newRect.left, ncp.rgrc[0].top - newRect.top,
                         ncp.rgrc[0].right - newRect.left, ncp.rgrc[0].bottom - newRect.top};
        // The old size is passed along because w->rect already holds the new one.
        ResizeBackingImage(*w, oldRect.right - oldRect.left, oldRect.bottom - oldRect.top);
        if (!(wp.flags & SWP_NOREDRAW)) {
            int ow = oldClient.right - oldClient.left, oh = oldClient.bottom - oldClient.top;
            int nw = w->client.right - w->client.left, nh = w->client.bottom - w->client.top;
            // Without a reason to repaint everything, only the gained strips are invalidated: a
            // client area growing from 100x50 to 120x50 repaints the 20x50 strip at its right, and
            // one that shrinks repaints nothing.
            bool whole = (wp.flags & (SWP_NOCOPYBITS | SWP_FRAMECHANGED)) ||
                         ((w->cls->style & CS_HREDRAW) && nw != ow) || ((w->cls->style & CS_VREDRAW) && nh != oh);
            QRegion area;
            if (whole)
                area = QRegion(w->client.left, w->client.top, nw, nh);
            else
                area = QRegion(w->client.left, w->client.top, nw, nh) - QRegion(w->client.left, w->client.top, ow, oh);
            if (!area.isEmpty()) InvalidateWindowArea(*w, area, true);
            w->ncPaintPending = w->ncPaintPending || NonClientInset(w->style, w->exStyle, w->hasDesktopFrame()) > 0 ||
                                (w->style & (WS_HSCROLL | WS_VSCROLL));
        }
    }
    if (!(wp.flags & SWP_NOZORDER)) applyZOrder(*w, after);
    if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    bool visible = (w->style & WS_VISIBLE) != 0;
    // Comes before the widget is shown, so that it appears at its new place and size.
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
        // A child's rect counts from the parent's client area while the update region counts from
        // the parent's window, hence the offset. A visible child, 50 wide, that moves from x = 0
        // to x = 20 uncovers the strip from 0 to 20; one being hidden uncovers its whole old
        // rectangle.
        if (WindowRecord* p = FindWindowRecord(w->parent)) {
            POINT off = ClientOffset(*p);
            QRegion uncovered;
            if (wasVisible)
                uncovered = QRegion(oldRect.left + off.x, oldRect.top + off.y, oldRect.right - oldRect.left,
                                    oldRect.bottom - oldRect.top);
            if (visible) uncovered -= QRegion(newRect.left + off.x, newRect.top + off.y, wp.cx, wp.cy);
            if (!uncovered.isEmpty()) InvalidateWindowArea(*p, uncovered, true);
        }
    }
    // A move alone leaves the child's backing image as it is; SWP_NOCOPYBITS asks for all of it to
    // be painted afresh, frame included.
    if (visible && (moved || sized) && !(wp.flags & SWP_NOREDRAW) && w->isChild() && (wp.flags & SWP_NOCOPYBITS))
        InvalidateWindowArea(*w, QRegion(0, 0, w->width(), w->height()), true);
    // Sent even when nothing moved. After it w may point to a record that is gone, so the
    // condition below fetches it again before its first use; visible and wasVisible are plain
    // copies.
    CallWindowProcOf(hwnd, WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
    // A dialog or captioned top-level window shown without SWP_NOACTIVATE becomes the active
    // window and takes the keyboard, with or without a desktop that activates new windows. Tool
    // windows, tooltips and the caption-less popups the program shows beside its windows are left
    // to the desktop.
    if (visible && !wasVisible && !(wp.flags & SWP_NOACTIVATE) && (w = FindWindowRecord(hwnd)) && !w->isChild() &&
        !(w->exStyle & WS_EX_TOOLWINDOW) && !(w->style & WS_DISABLED) &&
        ((w->style & WS_CAPTION) == WS_CAPTION || (w->cls && strcasecmp(w->cls->name.c_str(), WC_DIALOG) == 0)))
        SetActiveWindow(hwnd);
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// The result is whether the window was visible before, not whether the call succeeded.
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
        // The keyboard must not stay in a hidden window, so a focus on it or anywhere inside it
        // goes to the parent.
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
            // Saved only from the normal state. A 300x200 window that is maximized and then
            // minimized keeps its 300x200 rectangle here, so SW_RESTORE brings that size back and
            // not the maximized one.
            if (!w->minimized && !w->maximized) w->restoreRect = w->rect;
            // Minimizing leaves w->rect alone and does not pass through SetWindowPos; the
            // procedure learns of it by WM_SIZE.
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
                // A maximized child fills its parent's client area, which is already the
                // coordinate system of its rect.
                GetClientRect(w->parent, &pc);
                target = pc;
            } else {
                QScreen* s = QGuiApplication::primaryScreen();
                QRect a = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
                // Adds width and height instead of using right() and bottom(), which in QRect name
                // the last pixel inside, one less than a RECT needs.
                target = RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
                // As on the original platform the sizing border lies beyond the screen's edges.
                if (w->style & WS_THICKFRAME) {
                    // The borders come from the present client rectangle. With 4 pixels at each
                    // side, a 1920 wide screen area gives a window from -4 to 1924, so the client
                    // area spans the screen exactly. The top moves out by the left border's width,
                    // not by client.top.
                    const LONG border = w->client.left;
                    target.left -= border;
                    target.top -= border;
                    target.right += (w->rect.right - w->rect.left) - w->client.right;
                    target.bottom += (w->rect.bottom - w->rect.top) - w->client.bottom;
                }
            }
        } else if (!w->minimized && !w->maximized) {
            // Restoring a window already in its normal state keeps it where it is; restoreRect may
            // be from an earlier time or never set.
            target = w->rect;
        }
        // State and style change before SetWindowPos, so handlers of its messages already see the
        // new answer from IsZoomed and IsIconic.
        w->minimized = false;
        w->maximized = maxi;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        if (maxi) w->style |= WS_MAXIMIZE;
        if (w->widget && !w->isChild()) w->widget->setWindowState(maxi ? Qt::WindowMaximized : Qt::WindowNoState);
        // SWP_FRAMECHANGED has the client area worked out and painted again even if the size stays
        // the same.
        SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                     SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        return was;
    }
    default:
        // A window that is already visible gets no WM_SHOWWINDOW and is not activated by the plain
        // show commands.
        if (was) {
            if (cmd == SW_SHOWMAXIMIZED) return ShowWindow(hwnd, SW_MAXIMIZE), was;
            return was;
        }
        if (cmd == SW_SHOWMAXIMIZED) return ShowWindow(hwnd, SW_MAXIMIZE), was;
        CallWindowProcOf(hwnd, WM_SHOWWINDOW, TRUE, 0);
        // SW_SHOWNA and SW_SHOWNOACTIVATE add SWP_NOACTIVATE; otherwise SetWindowPos may make the
        // window active as it appears.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW |
                         ((cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE) ? SWP_NOACTIVATE : 0));
        return was;
    }
}

// Climbs from the window through its parents and needs WS_VISIBLE on each, so a visible child of a
// hidden parent gives FALSE. The climb ends at the first top-level window; owners are not asked.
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

// Looks at the window's own style only; a disabled parent does not count.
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
    // No change means no WM_ENABLE and no touch of focus or capture. The result is the earlier
    // disabled state, so 0 also means the window was enabled.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // The loop gives the enabled state back only to widgets that are windows of their own and
    // whose record lacks WS_DISABLED; an owned window that was disabled itself stays so.
    if (w->widget) {
        w->widget->setEnabled(enable != 0);
        // Qt disables a widget's child windows with it; owned windows keep their own state, as a
        // modal dialog over its disabled owner must.
        if (!enable)
            for (QWidget* c : w->widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (WindowRecord* o = c->isWindow() ? FindWindowRecord(HwndOfWidget(c)) : nullptr;
                    o && o->widget == c && !(o->style & WS_DISABLED))
                    c->setEnabled(true);
    }
    // A disabled window must not hold the keyboard, nor may a child inside it; the focus is
    // dropped rather than passed to the parent.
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
    // The same test as WindowRecord::hasDesktopFrame, made on bare styles because no window need
    // exist yet.
    bool desktopFrame = !(style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION;
    int n = NonClientInset(style, exStyle, desktopFrame);
    r->left -= n;
    r->top -= n;
    r->right += n;
    r->bottom += n;
    // A captioned child draws its own caption, which takes 18 more pixels at the top. With an
    // inset of 1, (0, 0, 100, 50) becomes (-1, -19, 101, 51).
    if (!desktopFrame && (style & WS_CAPTION) == WS_CAPTION) r->top -= 18;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT r, DWORD style, BOOL menu) { return AdjustWindowRectEx(r, style, menu, 0); }
