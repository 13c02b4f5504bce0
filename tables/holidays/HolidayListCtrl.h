// The report list of the holiday settings page: one row per holiday (its item data), the name
// edited in place, the day and the month picked from drop-down lists opened over their cells.
#pragma once

#include "platform/mfc/Array.h"
#include "ui/EditableListCtrl.h"

#include <memory>
#include <vector>

class CHolidayListCtrl : public CEditableListCtrl
{
public:
    // A column whose cells are edited by picking one of its texts; each text has its value.
    struct ChoiceColumn
    {
        int nColumn = 0;
        CStringArray texts;
        CDWordArray values;
    };

    CHolidayListCtrl() = default;
    // The owner fills the choice columns after creating the control.
    std::vector<std::unique_ptr<ChoiceColumn>> m_choiceColumns;

    // The row under the point (-1 for none) and its column.
    int HitTestColumn(CPoint point, int* pColumn) const { return HitTestEx(point, pColumn); }
    // The drop-down list over a cell, or null when the cell cannot be shown or is too narrow.
    CInPlaceEdit* ShowInPlaceList(int nItem, int nColumn, const CStringArray& texts, const CDWordArray& values,
                                  int nSelected);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    const ChoiceColumn* FindChoiceColumn(int nColumn) const;
};
