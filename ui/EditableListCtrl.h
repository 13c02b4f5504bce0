// A report list whose cells in chosen columns are changed by picking a value from a drop-down
// list opened over the cell. The owning dialog fills the choices before editing starts.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/user/ListCtrl.h"

class CInPlaceEdit;

class CEditableListCtrl : public CListCtrl
{
public:
    CEditableListCtrl() = default;

    CStringArray m_choices;
    CDWordArray m_choiceData; // one value per choice
    CDWordArray m_editableColumns;

    // Opens the choice box over a cell; null when the cell cannot be shown or is too narrow.
    CInPlaceEdit* EditSubLabel(int nItem, int nColumn, const CStringArray* pChoices, const CDWordArray* pData,
                               int nInitialSel);
    // The row under a point and its column; -1 for none.
    int HitTestEx(CPoint point, int* pColumn) const;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    bool isEditableColumn(int nColumn) const;
};
