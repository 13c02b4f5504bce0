#include "platform/user/Button.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_BUTTON, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) { m_baseDraw = true; }
void CButton::MeasureItem(LPMEASUREITEMSTRUCT) { m_baseDraw = true; }

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM) {
        m_baseDraw = false;
        if (message == WM_DRAWITEM) DrawItem((LPDRAWITEMSTRUCT)lParam);
        else MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        if (m_baseDraw) return FALSE;  // not drawn here: the owner's own handler does it
        if (pResult) *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
