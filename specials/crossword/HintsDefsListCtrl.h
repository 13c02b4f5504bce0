// The question list of the crossword sheet: answers (column 1) and questions (column 2) are edited
// in place by a click on their cell; the running number (column 0) never is. The list's own label
// editor is held at the clicked cell's left edge while it runs.
#pragma once

#include "platform/user/ListCtrl.h"
#include "ui/FixedLeftWnd.h"

// Sent to the parent page when an edit ended: wParam MAKELONG(column, row), lParam the new text
// (const char*); the page answers non-zero to take the text.
#define WM_ITEM_EDITED (WM_USER + 1001)

class CHintsDefsListCtrl : public CListCtrl
{
public:
    CHintsDefsListCtrl() = default;
    ~CHintsDefsListCtrl() override = default;

    // Starts editing a cell as a click on it does; false outside the rows or in column 0.
    bool BeginCellEdit(int nRow, int nColumn);
    int GetEditColumn() const { return m_nColumn; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CFixedLeftWnd m_editor;
    int m_nRow = 0;
    int m_nColumn = 0;
    // The cell a press landed on; its edit starts once the list has handled the whole click.
    int m_nPressedRow = -1;
    int m_nPressedColumn = 0;
};
