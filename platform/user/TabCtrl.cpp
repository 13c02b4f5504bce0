/*
 * Creates the tab window and turns reflected WM_DRAWITEM and WM_MEASUREITEM messages into virtual
 * calls, leaving other notifications to CWnd.
 */
#include "platform/user/TabCtrl.h"
#include "platform/user/OwnerDrawInternal.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The base bodies draw and measure nothing; they only set the flag that OnChildNotify hands to
// ReflectOwnerDraw.
void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) { m_baseDraw = true; }
void CTabCtrl::MeasureItem(LPMEASUREITEMSTRUCT) { m_baseDraw = true; }

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM)
        return ReflectOwnerDraw(
            m_baseDraw, message, lParam, pResult, [this](LPDRAWITEMSTRUCT d) { DrawItem(d); },
            [this](LPMEASUREITEMSTRUCT m) { MeasureItem(m); });
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
