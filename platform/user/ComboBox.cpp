#include "platform/user/ComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) { m_baseDraw = true; }
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) { m_baseDraw = true; }

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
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

void CComboBox::GetLBText(int nIndex, CString& s) const
{
    int n = GetLBTextLen(nIndex);
    if (n < 0) {
        s.Empty();
        return;
    }
    char* b = s.GetBufferSetLength(n);
    GetLBText(nIndex, b);
    s.ReleaseBuffer(n);
}
