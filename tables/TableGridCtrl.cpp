/*
 * Reads the table cell stored in a grid item's data and turns its four border pens into edge
 * colours and line counts.
 */
#include "tables/TableGridCtrl.h"

#include "tables/model/TableCellObject.h"

CTableCellObject* CTableGridCtrl::GetItemCell(int nRow, int nCol) const
{
    return reinterpret_cast<CTableCellObject*>(GetItemData(nRow, nCol));
}

bool CTableGridCtrl::GetCellEdges(int nRow, int nCol, GridCellEdge edges[4]) const
{
    const CTableCellObject* cell = GetItemCell(nRow, nCol);
    if (!cell) return false;
    for (int side = CTableCellObject::kLeft; side <= CTableCellObject::kBottom; ++side) {
        const LOGPEN pen = cell->GetBorderPen(side);
        GridCellEdge& edge = edges[side - CTableCellObject::kLeft];
        edge.colour = pen.lopnColor;
        // At zoom 1.5 a width of 3 gives 5 lines; at 0.4 a width of 1 gives 0, like PS_NULL.
        edge.lines = pen.lopnStyle == PS_NULL ? 0 : int(pen.lopnWidth.x * GetZoom() + 0.5);
    }
    return true;
}
