/*
 * Creates static controls and routes their owner-draw messages to virtual methods. A derived class
 * overrides DrawItem or MeasureItem; the base versions only set m_baseDraw, which OnChildNotify
 * hands to ReflectOwnerDraw.
 */
#include "platform/user/Static.h"
#include "platform/user/OwnerDrawInternal.h"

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
    // Just these two messages are reflected to the virtual methods; others go to the base class.
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM)
        return ReflectOwnerDraw(
            m_baseDraw, message, lParam, pResult, [this](LPDRAWITEMSTRUCT d) { DrawItem(d); },
            [this](LPMEASUREITEMSTRUCT m) { MeasureItem(m); });
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
