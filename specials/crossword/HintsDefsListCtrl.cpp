/*
 * Turns a click on an answer or question cell into an edit with the list control's label editor,
 * which by itself edits column 0. A press records the cell, the release calls BeginCellEdit, and
 * the list's begin and end notifications, reflected back here, place the editor and pass its text
 * to the parent. m_nColumn carries the state between them: 0 means that no cell edit is under way.
 */
#include "specials/crossword/HintsDefsListCtrl.h"

BEGIN_MESSAGE_MAP(CHintsDefsListCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
END_MESSAGE_MAP()

bool CHintsDefsListCtrl::BeginCellEdit(int nRow, int nColumn)
{
    if (nRow < 0 || nRow >= GetItemCount() || (nColumn != 1 && nColumn != 2)) return false;
    // Set before EditLabel, which sends LVN_BEGINLABELEDIT at once: OnBeginLabelEdit refuses the
    // edit while the column is 0.
    m_nRow = nRow;
    m_nColumn = nColumn;
    SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (!EditLabel(nRow)) {
        m_nColumn = 0;
        return false;
    }
    return true;
}

void CHintsDefsListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    const bool onCell = hit.iItem >= 0 && (hit.flags & LVHT_ONITEM) && (hit.iSubItem == 1 || hit.iSubItem == 2);
    if (!onCell || (hit.iItem == m_nRow && hit.iSubItem == m_nColumn)) {
        CListCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    CListCtrl::OnLButtonDown(nFlags, point);
    // The list's own handling of the press may close an editor that starts now; the edit starts
    // with the release.
    m_nPressedRow = hit.iItem;
    m_nPressedColumn = hit.iSubItem;
}

void CHintsDefsListCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CListCtrl::OnLButtonUp(nFlags, point);
    const int row = m_nPressedRow, column = m_nPressedColumn;
    // Cleared before the edit starts, so a release without a new press on a cell starts nothing.
    m_nPressedRow = -1;
    if (row >= 0) BeginCellEdit(row, column);
}

void CHintsDefsListCtrl::OnBeginLabelEdit(NMHDR*, LRESULT* pResult)
{
    // Column 0 is never edited.
    if (m_nColumn == 0) {
        *pResult = 1;
        return;
    }
    CEdit* edit = GetEditControl();
    if (edit && edit->GetSafeHwnd()) {
        CRect cell;
        GetSubItemRect(m_nRow, m_nColumn, LVIR_LABEL, cell);
        m_editor.m_nFixedLeft = cell.left + 6;
        m_editor.SubclassWindow(edit->GetSafeHwnd());
        ::SetWindowText(edit->GetSafeHwnd(), GetItemText(m_nRow, m_nColumn));
    }
    *pResult = 0;
}

void CHintsDefsListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(pNMHDR);
    // The text is null when the edit was cancelled. For row 5, column 2 the parent gets
    // 0x00050002.
    if (m_nColumn != 0 && info->item.pszText) {
        CWnd* parent = GetParent();
        if (parent && parent->SendMessage(WM_ITEM_EDITED, MAKELONG(m_nColumn, m_nRow), (LPARAM)info->item.pszText))
            SetItemText(m_nRow, m_nColumn, info->item.pszText);
    }
    // The list destroys its edit control after this notification, so the subclass lets go of it
    // first.
    if (m_editor.GetSafeHwnd()) m_editor.UnsubclassWindow();
    m_nColumn = 0;
    m_nRow = 0;
    // Column 0 keeps its label.
    *pResult = 0;
}
