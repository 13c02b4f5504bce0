#include "ui/EditableListCtrl.h"

#include "platform/user/Controls.h"
#include "ui/InPlaceEdit.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CEditableListCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
END_MESSAGE_MAP()

bool CEditableListCtrl::isEditableColumn(int nColumn) const
{
    for (INT_PTR i = 0; i < m_editableColumns.GetSize(); ++i)
        if (int(m_editableColumns[i]) == nColumn) return true;
    return false;
}

int CEditableListCtrl::HitTestEx(CPoint point, int* pColumn) const
{
    if (pColumn) *pColumn = 0;
    int row = CListCtrl::HitTest(point);
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return row;
    int top = GetTopIndex();
    int last = std::min(GetItemCount(), top + GetCountPerPage());
    int columns = GetColumnCount();
    for (row = top; row <= last && row < GetItemCount(); ++row) {
        RECT bounds;
        GetItemRect(row, &bounds, LVIR_BOUNDS);
        if (!PtInRect(&bounds, point)) continue;
        int left = bounds.left;
        for (int col = 0; col < columns; ++col) {
            int w = GetColumnWidth(col);
            if (point.x >= left && point.x <= left + w) {
                if (pColumn) *pColumn = col;
                return row;
            }
            left += w;
        }
        break;
    }
    return -1;
}

void CEditableListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CListCtrl::OnLButtonDown(nFlags, point);
    int col = 0;
    int row = HitTestEx(point, &col);
    if (row == -1 || !isEditableColumn(col)) return;
    // The first click selects the row, the next one on the focused row edits.
    if (!(GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED)) {
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    if (!(GetStyle() & LVS_EDITLABELS)) return;
    CString text = GetItemText(row, col);
    int sel = -1;
    for (INT_PTR i = 0; i < m_choices.GetSize(); ++i)
        if (m_choices[i] == text) {
            sel = int(i);
            break;
        }
    EditSubLabel(row, col, &m_choices, &m_choiceData, sel);
}

CInPlaceEdit* CEditableListCtrl::EditSubLabel(int nItem, int nColumn, const CStringArray* pChoices,
                                              const CDWordArray* pData, int nInitialSel)
{
    if (!pChoices || !pData || !EnsureVisible(nItem, TRUE)) return nullptr;
    if (nColumn < 0 || nColumn >= GetColumnCount() || GetColumnWidth(nColumn) < 10) return nullptr;
    int offset = 0;
    for (int i = 0; i < nColumn; ++i) offset += GetColumnWidth(i);
    RECT bounds, client;
    GetItemRect(nItem, &bounds, LVIR_BOUNDS);
    GetClientRect(&client);
    if (offset + bounds.left < 0 || offset + bounds.left > client.right) {
        CSize size(offset + bounds.left, 0);
        Scroll(size);
        bounds.left -= size.cx;
    }
    int rowHeight = bounds.bottom - bounds.top;
    RECT rc;
    rc.left = bounds.left + offset + 4;
    rc.right = std::min<LONG>(rc.left + GetColumnWidth(nColumn) - 3, client.right);
    rc.top = bounds.top;
    rc.bottom = bounds.bottom + 5 * rowHeight; // about five rows of the drop-down list
    auto* box = new CInPlaceEdit(nItem, nColumn, *pChoices, *pData, nInitialSel);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DISABLENOSCROLL | CBS_DROPDOWNLIST;
    if (!box->Create(style, rc, this, CInPlaceEdit::kId)) {
        if (CInPlaceEdit::IsAlive(box)) delete box; // a window created and destroyed has gone already
        return nullptr;
    }
    box->SetItemHeight(-1, UINT(rowHeight));
    box->SetHorizontalExtent(UINT(GetColumnWidth(nColumn)));
    return box;
}

void CEditableListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (::GetFocus() != m_hWnd) SetFocus(); // ends an open edit
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CEditableListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (::GetFocus() != m_hWnd) SetFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CEditableListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* di = reinterpret_cast<LV_DISPINFO*>(pNMHDR);
    if (di->item.pszText) SetItemText(di->item.iItem, di->item.iSubItem, di->item.pszText);
    if (pResult) *pResult = 0;
}
