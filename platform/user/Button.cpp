/*
 * Creates the button window and turns owner-draw messages reflected from the parent into calls of
 * the virtual DrawItem and MeasureItem. Every other reflected message goes on to CWnd.
 */
#include "platform/user/Button.h"
#include "platform/user/OwnerDrawInternal.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_BUTTON, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// Running the base version means no override took the call; m_baseDraw records that and is handed
// to ReflectOwnerDraw.
void CButton::DrawItem(LPDRAWITEMSTRUCT) { m_baseDraw = true; }
void CButton::MeasureItem(LPMEASUREITEMSTRUCT) { m_baseDraw = true; }

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM)
        return ReflectOwnerDraw(
            m_baseDraw, message, lParam, pResult, [this](LPDRAWITEMSTRUCT d) { DrawItem(d); },
            [this](LPMEASUREITEMSTRUCT m) { MeasureItem(m); });
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
