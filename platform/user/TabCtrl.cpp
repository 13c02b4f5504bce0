#include "platform/user/TabCtrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) { m_baseDraw = true; }
void CTabCtrl::MeasureItem(LPMEASUREITEMSTRUCT) { m_baseDraw = true; }

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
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
