/*
 * Shows a colour on an owner-drawn button and passes the popup's messages on to the button's
 * parent. A click is reflected to Open, which creates a CColorPopup with this window as its
 * parent. The popup then sends WM_CP_* messages to WindowProc, which stores the colour and
 * forwards it through Notify. DDX_ColorPicker moves the colour between the control and a dialog's
 * variable.
 */
#include "ui/ColorPicker.h"

#include "platform/gdi/DC.h"
#include "platform/user/Controls.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CColorPicker, CWnd)

BEGIN_MESSAGE_MAP(CColorPicker, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, Open)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CColorPicker::CColorPicker() : m_crColorBk(GetSysColor(COLOR_BTNFACE)), m_crColorText(GetSysColor(COLOR_BTNTEXT))
{
    m_strDefaultText = AfxFindString(IDS_COLOR_DEFAULT);
    m_strCustomText = AfxFindString(IDS_COLOR_CUSTOM);
    if (m_strCustomText.IsEmpty()) m_strCustomText = "Custom";
}

void CColorPicker::SetBkColor(COLORREF crColor)
{
    m_crColorBk = crColor;
    if (m_hWnd) RedrawWindow();
}

void CColorPicker::SetTextColor(COLORREF crColor)
{
    m_crColorText = crColor;
    if (m_hWnd) RedrawWindow();
}

void CColorPicker::PreSubclassWindow()
{
    // The button type is a number within BS_TYPEMASK, so the old type is cleared before owner-draw
    // is set.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CWnd::PreSubclassWindow();
    AdjustSize();
}

// The height is fixed by system metrics, while the width only grows to a minimum. With 2-pixel
// edges and 17-pixel thumbs, side is 17, the height 21 and the least width 38.
void CColorPicker::AdjustSize()
{
    int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    int side =
        std::max(std::max(GetSystemMetrics(SM_CXHTHUMB), 5 * ex), std::max(GetSystemMetrics(SM_CYVTHUMB), 5 * ey));
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    rect.right = rect.left + std::max(rect.Width(), 2 * side + 2 * ex);
    rect.bottom = rect.top + side + 2 * ey;
    MoveWindow(&rect, TRUE);
    // The arrow is kept in client coordinates, as DrawItem uses it directly.
    GetClientRect(&rect);
    m_ArrowRect = CRect(rect.right - side - ex, rect.top + ey, rect.right - ex, rect.bottom - ey);
}

void CColorPicker::Notify(UINT message, COLORREF crColor)
{
    if (CWnd* parent = GetParent()) parent->SendMessage(message, (WPARAM)crColor, (LPARAM)GetDlgCtrlID());
}

// No modal loop runs: Open returns while the popup still shows, and m_bActive stays set until the
// popup reports its end.
void CColorPicker::Open()
{
    m_bActive = TRUE;
    CRect rect;
    GetWindowRect(&rect);
    auto* popup = new CColorPopup(CPoint(rect.left, rect.bottom), GetColor(), this, m_strDefaultText, m_strCustomText);
    if (!popup->m_hWnd) delete popup;
    Notify(WM_CP_DROPDOWN, GetColor());
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    UINT state = lpDrawItemStruct->itemState;
    if (m_bActive) state |= ODS_SELECTED;
    CRect rect = lpDrawItemStruct->rcItem;
    CRect arrow = m_ArrowRect;
    pDC->DrawFrameControl(&arrow, DFC_SCROLL,
                          DFCS_SCROLLDOWN | ((state & ODS_SELECTED) ? DFCS_PUSHED : 0) |
                              ((state & ODS_DISABLED) ? DFCS_INACTIVE : 0));
    pDC->DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
    rect.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    rect.right -= m_ArrowRect.Width();
    bool disabled = state & ODS_DISABLED;
    // CLR_DEFAULT is a marker and not a colour to paint with, so the button face stands for it.
    pDC->FillSolidRect(&rect, (disabled || m_crColorBk == CLR_DEFAULT) ? GetSysColor(COLOR_BTNFACE) : m_crColorBk);
    CString text;
    GetWindowText(text);
    if (!text.IsEmpty()) {
        pDC->SetBkMode(TRANSPARENT);
        const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (disabled) {
            // A light copy one pixel down and right, with the dark text over it, gives the
            // engraved look of disabled text.
            CRect r = rect;
            r.OffsetRect(1, 1);
            pDC->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
            pDC->DrawText(text, &r, fmt);
            pDC->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
        } else {
            pDC->SetTextColor(m_crColorText == CLR_DEFAULT ? RGB(0, 0, 0) : m_crColorText);
        }
        pDC->DrawText(text, &rect, fmt);
    }
    if (state & ODS_FOCUS) {
        CRect f = rect;
        f.DeflateRect(1, 1);
        pDC->DrawFocusRect(&f);
    }
}

LRESULT CColorPicker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        if (r != -1) AdjustSize();
        return r;
    }
    case WM_CP_SELCHANGE:
        // The parent hears of every step, but the picker's own colour follows only when tracking
        // is on.
        if (m_bTrackSelection) SetColor((COLORREF)wParam);
        Notify(WM_CP_SELCHANGE, (COLORREF)wParam);
        return TRUE;
    case WM_CP_SELENDOK:
    case WM_CP_SELENDCANCEL:
        m_bActive = FALSE;
        // On cancel the popup sends its initial colour, so this also undoes whatever tracking had
        // changed.
        SetColor((COLORREF)wParam);
        Notify(WM_CP_CLOSEUP, (COLORREF)wParam);
        Notify(message, (COLORREF)wParam);
        return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void DDX_ColorPicker(CDataExchange* pDX, int nIDC, COLORREF& crColor)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    // Finds only a window already attached to a CColorPicker object; for anything else crColor
    // stays as it was.
    auto* picker = DYNAMIC_DOWNCAST(CColorPicker, CWnd::FromHandlePermanent(h));
    if (!picker) return;
    if (pDX->m_bSaveAndValidate)
        crColor = picker->GetColor();
    else
        picker->SetColor(crColor);
}
