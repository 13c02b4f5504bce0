/*
 * Keeps a check value per list item beside the list box, paints box and text itself, and watches
 * the window's messages to toggle checks and to move the values along when items are inserted or
 * deleted. Mouse and keyboard both end in ToggleCheck, which stores through SetCheck before it
 * notifies the parent.
 */
#include "platform/user/CheckListBox.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"

namespace {

// Side of the check box in pixels; the row height and the clickable strip are derived from it.
constexpr int kBox = 13;

} // namespace

void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    if (nIndex < 0 || nIndex >= GetCount()) return;
    // The vector grows only when a check is set, so it may be shorter than the list; GetCheck
    // reads the items past its end as unchecked.
    if ((int)m_checks.size() < GetCount()) m_checks.resize((size_t)GetCount(), 0);
    m_checks[(size_t)nIndex] = nCheck;
    CRect r;
    if (m_hWnd && GetItemRect(nIndex, &r) != LB_ERR) InvalidateRect(&r);
}

int CCheckListBox::GetCheck(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount()) return 0;
    return (size_t)nIndex < m_checks.size() ? m_checks[(size_t)nIndex] : 0;
}

void CCheckListBox::ToggleCheck(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount()) return;
    SetCheck(nIndex, GetCheck(nIndex) ? 0 : 1);
    // Sent after the new value is stored, so a handler that calls GetCheck sees the new state.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct) lpMeasureItemStruct->itemHeight = kBox + 3;
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An itemID of -1 stands for no item, as in an empty list.
    if (!lpDrawItemStruct || (int)lpDrawItemStruct->itemID < 0) return;
    HDC dc = lpDrawItemStruct->hDC;
    const RECT& rc = lpDrawItemStruct->rcItem;
    const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    HBRUSH back = ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    ::FillRect(dc, &rc, back);
    // Centres the box in the row: with top 32 and bottom 48 it runs from 32 + (16 - 13) / 2 = 33
    // to 46.
    RECT box{rc.left + 1, rc.top + (rc.bottom - rc.top - kBox) / 2, 0, 0};
    box.right = box.left + kBox;
    box.bottom = box.top + kBox;
    ::DrawFrameControl(dc, &box, DFC_BUTTON,
                       DFCS_BUTTONCHECK | (GetCheck((int)lpDrawItemStruct->itemID) ? DFCS_CHECKED : 0));
    CString text;
    GetText((int)lpDrawItemStruct->itemID, text);
    RECT textRect = rc;
    textRect.left = box.right + 4;
    // The items in the list's own font, not the device context's.
    HFONT font = (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::DrawText(dc, text.GetString(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (old) ::SelectObject(dc, old);
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        BOOL outside = TRUE;
        const int item = (int)ItemFromPoint(pt, outside);
        // Only x from 0 to 14 counts as the box; returning here keeps the click from the list, so
        // it does not change the selection.
        if (!outside && pt.x < kBox + 2) {
            ToggleCheck(item);
            return 0;
        }
    }
    if (message == WM_KEYDOWN && wParam == VK_SPACE) {
        // With nothing selected GetCurSel gives -1, which ToggleCheck ignores.
        ToggleCheck(GetCurSel());
        return 0;
    }
    if (message == LB_RESETCONTENT) m_checks.clear();
    if (message == LB_DELETESTRING && (size_t)wParam < m_checks.size()) m_checks.erase(m_checks.begin() + (long)wParam);
    // An index of -1 appends, and the new item then needs no entry to read as unchecked.
    if (message == LB_INSERTSTRING && (int)wParam >= 0 && (size_t)wParam <= m_checks.size())
        m_checks.insert(m_checks.begin() + (long)wParam, 0);
    return CListBox::WindowProc(message, wParam, lParam);
}
