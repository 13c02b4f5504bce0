#include "platform/user/ListBox.h"
#include "platform/user/OwnerDrawInternal.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) { m_baseDraw = true; }
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) { m_baseDraw = true; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM)
        return ReflectOwnerDraw(
            m_baseDraw, message, lParam, pResult, [this](LPDRAWITEMSTRUCT d) { DrawItem(d); },
            [this](LPMEASUREITEMSTRUCT m) { MeasureItem(m); });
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
