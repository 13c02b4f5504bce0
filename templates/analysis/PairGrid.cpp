/*
 * Sets up the grid for replacement pairs and reads the pairs back from the rows below its header.
 */
#include "templates/analysis/PairGrid.h"

void SetUpPairGrid(CGridCtrl& grid, LPCTSTR lpszFrom)
{
    grid.SetColumnCount(2);
    grid.SetRowCount(21);
    grid.SetFixedRowCount(1);
    grid.SetItemText(0, 0, lpszFrom);
    grid.SetItemText(0, 1, "Replace with");
    for (int c = 0; c < 2; ++c) {
        grid.SetItemFormat(0, c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        grid.SetColumnWidth(c, 210);
    }
    grid.SetRowHeight(0, 15);
    grid.SetDefCellMargin(0);
    grid.SetEditable(TRUE);
    grid.EnableSelection(TRUE);
    grid.EnableTitleTips(TRUE);
    grid.EnableDragAndDrop(FALSE);
    grid.SetRowResize(FALSE);
    grid.SetColumnResize(FALSE);
}

// Appends to both lists without emptying them; equal positions form a pair. With rows 1, 2 and 4
// complete and row 3 half filled, two pairs result, since the half-filled row ends the reading.
void CollectGridPairs(CGridCtrl& grid, CStringList& from, CStringList& to, bool bLower)
{
    for (int r = 1; r < grid.GetRowCount(); ++r) {
        CGridCellBase* a = grid.GetCell(r, 0);
        CGridCellBase* b = grid.GetCell(r, 1);
        if (!a || !b) continue;
        CString f = a->GetText(), t = b->GetText();
        if (f.IsEmpty() || t.IsEmpty()) break;
        if (bLower) {
            f.MakeLower();
            t.MakeLower();
        }
        from.AddTail(f);
        to.AddTail(t);
    }
}
