// The default window procedure: non-client sizes and hit testing, system moves and resizes from
// the caption and borders, cursors, erasing, and the default answers to the other messages.
#include "platform/user/WindowInternal.h"

#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace {

// The desktop window manager moves or resizes the window.
void windowManagerMove(HWND hwnd, int hit)
{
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

// requestSystemMove calls this without a test, so it must not be empty; SetSystemMoveHook puts the
// default back when it is given an empty hook.
SystemMoveHook g_moveHook = windowManagerMove;

// Shrinks a window rectangle in place to its client area. A 200 by 100 child with WS_BORDER and
// WS_EX_CLIENTEDGE has an inset of 3, so (0, 0, 200, 100) becomes (3, 3, 197, 97). A caption drawn
// inside the window takes 18 more from the top, and scroll bars take their size from the right and
// bottom.
void defaultCalcClient(const WindowRecord& w, RECT& r)
{
    int n = NonClientInset(w.style, w.exStyle, w.hasDesktopFrame());
    r.left += n;
    r.top += n;
    r.right -= n;
    r.bottom -= n;
    if (!w.hasDesktopFrame() && (w.style & WS_CAPTION) == WS_CAPTION) r.top += 18;
    if (w.style & WS_VSCROLL) r.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (w.style & WS_HSCROLL) r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // In a window smaller than its frame the edges would cross; they are clamped to an empty area,
    // so width and height do not go negative.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
}

} // namespace

// Width of the border on each side, without caption and scroll bars. One frame style counts, the
// thickest first, and the edge styles add to it: WS_THICKFRAME with WS_EX_CLIENTEDGE gives 4 + 2 =
// 6. WS_CAPTION holds both the WS_BORDER and the WS_DLGFRAME bit, so a captioned window without a
// thick frame gets 1, not 3.
int NonClientInset(DWORD style, DWORD exStyle, bool desktopFrame)
{
    if (desktopFrame) return 0;
    int n = 0;
    if (style & WS_THICKFRAME)
        n += 4;
    else if ((style & WS_CAPTION) == WS_DLGFRAME)
        n += 3;
    else if (style & WS_BORDER)
        n += 1;
    if (exStyle & WS_EX_CLIENTEDGE) n += 2;
    if (exStyle & WS_EX_STATICEDGE) n += 1;
    return n;
}

SystemMoveHook SetSystemMoveHook(SystemMoveHook hook)
{
    SystemMoveHook old = std::move(g_moveHook);
    g_moveHook = hook ? std::move(hook) : SystemMoveHook(windowManagerMove);
    return old;
}

namespace {

void requestSystemMove(HWND hwnd, int hit) { g_moveHook(hwnd, hit); }

// Works in window coordinates, with the window's origin taken off the screen point. The order of
// the tests matters: the client area comes before the frame, and the frame before scroll bars and
// caption, so its 4 pixels stay usable for resizing along them.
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
        // Corners go before edges, or they could not be reached: in a 200 wide window x = 198, y =
        // 1 is both right and top, and gives HTTOPRIGHT.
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

bool IsContextMenuKey(UINT msg, WPARAM vk)
{
    // The menu key when it comes up, Shift+F10 when it goes down.
    if (msg == WM_KEYUP) return vk == VK_APPS;
    // F10 arrives as a system key even without Alt. The high bit of GetKeyState says that Shift is
    // down.
    if (msg == WM_SYSKEYDOWN) return vk == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000);
    return false;
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    if (w->widget && w->widget->nativeChild()) {
        // The right button is the window system's: its release asks for the context menu, and
        // the Qt control never sees it (it would select under the pointer on its own). So are
        // Alt+F4 and the keys that ask for the context menu.
        const bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK;
        const bool systemKey = (msg == WM_SYSKEYDOWN && wParam == VK_F4) || IsContextMenuKey(msg, wParam);
        // When the Qt control takes the message, nothing below runs; when PassToNative answers
        // false, the message gets the ordinary default.
        if (!right && !systemKey && PassToNative(hwnd, msg)) return 0;
    }
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = (CREATESTRUCT*)lParam;
        // The name can be a resource number in place of a pointer and must not be read as text
        // then. TRUE lets the creation go on.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE:
        if (wParam)
            defaultCalcClient(*w, ((NCCALCSIZE_PARAMS*)lParam)->rgrc[0]);
        else
            defaultCalcClient(*w, *(RECT*)lParam);
        return 0;
    case WM_NCHITTEST: return defHitTest(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
        // HTLEFT to HTBOTTOMRIGHT are consecutive values (10 to 17), so the range covers the four
        // edges and the four corners. Only top-level windows are handed to the move hook.
        if (!w->isChild() && (wParam == HTCAPTION || (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT)))
            requestSystemMove(hwnd, (int)wParam);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (!w->isChild() && wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            ShowWindow(hwnd, w->maximized ? SW_RESTORE : SW_MAXIMIZE);
        return 0;
    case WM_SETCURSOR: {
        // The parent is asked first, and TRUE from it ends the matter. A parent that falls through
        // to this default may set its own cursor but answers FALSE, so the child's choice comes
        // last and stays.
        if (w->isChild() && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        // HTERROR is -2; without the cast to short, LOWORD would give 65534 and the comparison
        // would fail.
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
        // One byte is kept for the closing zero, which the result does not count: "Hello" into a
        // buffer of 4 gives "Hel" and returns 3.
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
    case WM_SETREDRAW: w->redrawOff = !wParam; return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command: 0xF061 is masked to 0xF060, SC_CLOSE.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
        }
        return 0;
    // The close is posted, not sent, so this key message is finished before the window can be
    // destroyed.
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window, also while one of its children has the focus.
        if (wParam == VK_F4) PostMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        if (IsContextMenuKey(msg, wParam)) SendMessage(hwnd, WM_CONTEXTMENU, (WPARAM)hwnd, kContextMenuFromKeys);
        return 0;
    case WM_KEYUP:
        if (IsContextMenuKey(msg, wParam)) SendMessage(hwnd, WM_CONTEXTMENU, (WPARAM)hwnd, kContextMenuFromKeys);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair marks the update area as painted; without it WM_PAINT would keep coming.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH br = w->cls->hbrBackground;
        if (!br) return 0;
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect((HDC)wParam, &rc, br);
        return 1;
    }
    case WM_NCPAINT: {
        int n = NonClientInset(w->style, w->exStyle, w->hasDesktopFrame());
        if (n == 0 && !(w->style & (WS_HSCROLL | WS_VSCROLL))) return 0;
        QPainter p(&w->image);
        QRect all(0, 0, w->width(), w->height());
        QRegion nc = QRegion(all) - QRegion(w->client.left, w->client.top, w->client.right - w->client.left,
                                            w->client.bottom - w->client.top);
        // The image also holds the client area; the clip keeps its pixels when the whole rectangle
        // is filled.
        p.setClipRegion(nc);
        p.fillRect(all, QColor(212, 208, 200));
        int i = 0;
        if (w->style & WS_BORDER || w->style & WS_THICKFRAME || (w->style & WS_CAPTION) == WS_DLGFRAME) {
            p.setPen(QColor(0, 0, 0));
            p.drawRect(all.adjusted(0, 0, -1, -1));
            // i is the frame's part of the inset, without the edge styles: 6 - 2 = 4 for
            // WS_THICKFRAME with WS_EX_CLIENTEDGE. Without a frame it stays 0.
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
        // WM_MOVE and WM_SIZE describe the client area, not the window: with rect.left 10 and
        // client.left 3 the x sent is 13.
        if (!(wp->flags & SWP_NOMOVE))
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
        // The WM_MOVE handler may have destroyed the window, so the record is looked up again
        // before it is read.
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
        // Climbs from parent to parent until one handles it; wParam is passed unchanged, so for
        // WM_CONTEXTMENU it still names the window first asked.
        if (w->isChild()) return SendMessage(w->parent, msg, wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && !w->isChild()) FocusOnActivation(hwnd);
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
