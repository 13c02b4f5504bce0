#include "platform/user/ListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) { m_baseDraw = true; }
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) { m_baseDraw = true; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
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

void CListBox::GetText(int nIndex, CString& s) const
{
    int n = GetTextLen(nIndex);
    if (n < 0) {
        s.Empty();
        return;
    }
    char* b = s.GetBufferSetLength(n);
    GetText(nIndex, b);
    s.ReleaseBuffer(n);
}
