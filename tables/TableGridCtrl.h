// The grid of the table properties dialog: each data item may carry a table cell as its
// parameter, and the grid draws that cell's border pens along the item's edges at its zoom.
#pragma once

#include "platform/grid/GridCtrl.h"

class CTableCellObject;

class CTableGridCtrl : public CGridCtrl
{
public:
    using CGridCtrl::CGridCtrl;

    // The cell an item carries, or null.
    CTableCellObject* GetItemCell(int nRow, int nCol) const;
    // A pen that is not PS_NULL gives rnd(width x zoom) lines in its colour.
    bool GetCellEdges(int nRow, int nCol, GridCellEdge edges[4]) const override;
};
