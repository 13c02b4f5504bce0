/*
 * Turns clicks and finished edits in the list into changes of the holiday behind the row. A click
 * on a cell of a choice column opens a drop-down list, whose result comes back through
 * OnEndLabelEdit like that of a typed name. That handler updates the cell, then the holiday in the
 * row's item data, and then marks the parent page as modified.
 */
#include "tables/holidays/HolidayListCtrl.h"

#include "platform/user/PropertyPage.h"
#include "tables/holidays/Holiday.h"
#include "ui/InPlaceEdit.h"

BEGIN_MESSAGE_MAP(CHolidayListCtrl, CEditableListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
END_MESSAGE_MAP()

const CHolidayListCtrl::ChoiceColumn* CHolidayListCtrl::FindChoiceColumn(int nColumn) const
{
    for (const auto& c : m_choiceColumns)
        if (c && c->nColumn == nColumn) return c.get();
    return nullptr;
}

CInPlaceEdit* CHolidayListCtrl::ShowInPlaceList(int nItem, int nColumn, const CStringArray& texts,
                                                const CDWordArray& values, int nSelected)
{
    const CHeaderCtrl* header = GetHeaderCtrl();
    if (!header || nColumn >= header->GetItemCount()) return nullptr;
    return EditSubLabel(nItem, nColumn, &texts, &values, nSelected);
}

void CHolidayListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CListCtrl::OnLButtonDown(nFlags, point);
    int column = 0;
    const int row = HitTestColumn(point, &column);
    if (row < 0) return;
    const ChoiceColumn* choice = FindChoiceColumn(column);
    if (!choice) return;
    // The first click on a row only selects and focuses it; a click on the row that already has
    // the focus opens the list.
    if (!(GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED)) {
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    if (!(GetStyle() & LVS_EDITLABELS)) return;
    const CString text = GetItemText(row, column);
    // Stays -1 when the cell's text matches no choice, for example the empty month name of a month
    // outside 1 to 12.
    int selected = -1;
    for (INT_PTR i = 0; i < choice->texts.GetSize(); ++i)
        if (choice->texts[i].CompareNoCase(text) == 0) {
            selected = (int)i;
            break;
        }
    ShowInPlaceList(row, column, choice->texts, choice->values, selected);
}

void CHolidayListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* di = reinterpret_cast<LV_DISPINFO*>(pNMHDR);
    if (pResult) *pResult = 0;
    if (!di->item.pszText) return; // cancelled
    const int row = di->item.iItem, column = di->item.iSubItem;
    SetItemText(row, column, di->item.pszText);
    auto* holiday = reinterpret_cast<CHoliday*>(GetItemData(row));
    if (!holiday) return;
    // The page stores its choices one below the real number: day 25 has the value 24, and 24 + 1
    // gives 25 again. The name column does not use this value.
    const int value = (int)di->item.lParam + 1;
    switch (column) {
    case 0: holiday->SetName(CString(di->item.pszText)); break;
    case 1: holiday->SetDay(value); break;
    case 2: holiday->SetMonth(value); break;
    default: return;
    }
    if (auto* page = dynamic_cast<CPropertyPage*>(GetParent())) page->SetModified(TRUE);
}
