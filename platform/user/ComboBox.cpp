/*
 * Creates the combo box window, passes reflected owner-draw messages to the virtual DrawItem and
 * MeasureItem, and copies item text into a CString.
 */
#include "platform/user/ComboBox.h"
#include "platform/user/OwnerDrawInternal.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The flag shows ReflectOwnerDraw that the base version ran, not an override.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) { m_baseDraw = true; }
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) { m_baseDraw = true; }

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM)
        return ReflectOwnerDraw(
            m_baseDraw, message, lParam, pResult, [this](LPDRAWITEMSTRUCT d) { DrawItem(d); },
            [this](LPMEASUREITEMSTRUCT m) { MeasureItem(m); });
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CComboBox::GetLBText(int nIndex, CString& s) const
{
    int n = GetLBTextLen(nIndex);
    // A negative length reports a bad index; the string is emptied so no old text remains.
    if (n < 0) {
        s.Empty();
        return;
    }
    char* b = s.GetBufferSetLength(n);
    GetLBText(nIndex, b);
    // Passing n fixes the length without a search for the terminating zero.
    s.ReleaseBuffer(n);
}
