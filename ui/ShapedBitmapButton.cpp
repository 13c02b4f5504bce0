#include "ui/ShapedBitmapButton.h"

#include "platform/gdi/DC.h"
#include "core/BitmapResource.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/Menu.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CShapedBitmapButton, CWnd)
IMPLEMENT_DYNAMIC(CShapedMenuButton, CShapedBitmapButton)

BEGIN_MESSAGE_MAP(CShapedBitmapButton, CWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_ERASEBKGND()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

namespace {
CShapedBitmapButton::KeyTarget g_keyTarget = nullptr;

HRGN copyRgn(HRGN src)
{
    if (!src) return nullptr;
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(r, src, nullptr, RGN_COPY);
    return r;
}
} // namespace

void CShapedBitmapButton::SetKeyTarget(KeyTarget fn) { g_keyTarget = fn; }

CShapedBitmapButton::~CShapedBitmapButton()
{
    if (m_hClipRgn) DeleteObject(m_hClipRgn);
    if (m_hHitRgn) DeleteObject(m_hHitRgn);
}

void CShapedBitmapButton::SetShape(HRGN hWindowRgn, HRGN hHitRgn, BOOL bRedraw)
{
    if (m_hClipRgn) DeleteObject(m_hClipRgn);
    if (m_hHitRgn) DeleteObject(m_hHitRgn);
    m_hClipRgn = copyRgn(hWindowRgn);
    if (HRGN w = copyRgn(hWindowRgn)) SetWindowRgn(w, bRedraw);
    m_hHitRgn = copyRgn(hHitRgn);
}

BOOL CShapedBitmapButton::LoadBitmaps(LPCTSTR lpszNormal, LPCTSTR lpszSelected, LPCTSTR lpszFocus, LPCTSTR lpszDisabled)
{
    BOOL ok = lpszNormal && LoadBitmapResource(&m_bitmap, lpszNormal, nullptr);
    if (lpszSelected && !LoadBitmapResource(&m_bitmapSel, lpszSelected, nullptr)) ok = FALSE;
    if (lpszFocus && !LoadBitmapResource(&m_bitmapFocus, lpszFocus, nullptr)) ok = FALSE;
    if (lpszDisabled && !LoadBitmapResource(&m_bitmapDisabled, lpszDisabled, nullptr)) ok = FALSE;
    return ok;
}

bool CShapedBitmapButton::HitTest(POINT pt) const
{
    if (m_hHitRgn) return PtInRegion(m_hHitRgn, pt.x, pt.y) != 0;
    RECT rc;
    GetClientRect(&rc);
    return PtInRect(&rc, pt) != 0;
}

void CShapedBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    HDC hdc = lpDIS->hDC;
    if (m_hClipRgn) SelectClipRgn(hdc, m_hClipRgn);
    UINT st = lpDIS->itemState;
    CBitmap* pic = &m_bitmap;
    if ((st & ODS_SELECTED) && m_bitmapSel.GetSafeHandle())
        pic = &m_bitmapSel;
    else if ((st & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle())
        pic = &m_bitmapFocus;
    else if ((st & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
        pic = &m_bitmapDisabled;
    if (pic->GetSafeHandle()) {
        HDC mem = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(mem, pic->GetSafeHandle());
        const RECT& rc = lpDIS->rcItem;
        BitBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    if (m_hClipRgn) SelectClipRgn(hdc, nullptr);
}

int CShapedBitmapButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CShapedBitmapButton::unpush() { ::SendMessage(m_hWnd, BM_SETSTATE, FALSE, 0); }

void CShapedBitmapButton::OnLButtonDown(UINT, CPoint point)
{
    m_bPressedInside = HitTest(point);
    if (m_bPressedInside)
        Default();
    else
        unpush();
}

void CShapedBitmapButton::OnMouseMove(UINT, CPoint point)
{
    if (!HitTest(point)) {
        if ((::SendMessage(m_hWnd, BM_GETSTATE, 0, 0) & BST_PUSHED) && m_bPressedInside) unpush();
        return;
    }
    Default();
}

void CShapedBitmapButton::OnLButtonUp(UINT, CPoint point)
{
    m_bPressedInside = false;
    ::ReleaseCapture();
    Default();
    if (HitTest(point))
        ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

void CShapedBitmapButton::OnRButtonDown(UINT, CPoint point)
{
    m_bPressedInside = HitTest(point);
    if (!m_bPressedInside) {
        unpush();
        return;
    }
    OnRightPress(point);
    Default();
}

void CShapedBitmapButton::OnRButtonUp(UINT, CPoint point)
{
    m_bPressedInside = false;
    ::ReleaseCapture();
    Default();
    if (HitTest(point)) ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 5), (LPARAM)m_hWnd);
}

// The keys pressed on the button are the view's: an arrow moves the selection there, Delete
// deletes it, and the release finishes what the press began. The space bar is the view's too
// (it holds the hand tool), so it does not press the button again.
void CShapedBitmapButton::OnKeyDown(UINT nChar, UINT, UINT)
{
    forwardKey();
    if (nChar != VK_SPACE) Default();
}

void CShapedBitmapButton::OnKeyUp(UINT nChar, UINT, UINT)
{
    forwardKey();
    if (nChar != VK_SPACE) Default();
}

void CShapedBitmapButton::forwardKey()
{
    if (!g_keyTarget) return;
    HWND view = g_keyTarget();
    if (!view || !::IsWindow(view)) return;
    const MSG* m = GetCurrentMessage();
    ::SendMessage(view, m->message, m->wParam, m->lParam);
}

BOOL CShapedBitmapButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CShapedMenuButton::OnRightPress(CPoint point)
{
    if (GetDlgCtrlID() != kNewButtonId) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_NEWBUTTON_MENU)) return;
    if (HMENU sub = ::GetSubMenu(menu.m_hMenu, 0)) {
        ClientToScreen(&point);
        ::TrackPopupMenu(sub, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    }
    menu.DestroyMenu();
}

BOOL CShapedMenuButton::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0 && HIWORD(wParam) == 0)
        if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) {
            main->PostMessage(WM_COMMAND, MAKEWPARAM(LOWORD(wParam), 0), 0);
            return TRUE;
        }
    return CShapedBitmapButton::OnCommand(wParam, lParam);
}
