#include "platform/user/Static.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_STATIC, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) { m_baseDraw = true; }
void CStatic::MeasureItem(LPMEASUREITEMSTRUCT) { m_baseDraw = true; }

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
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
