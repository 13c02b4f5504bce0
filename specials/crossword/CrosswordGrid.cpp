/*
 * Frees the rows with the grid, copies them one by one and looks cells up with checked bounds.
 */
#include "specials/crossword/CrosswordGrid.h"

CCrosswordGrid::~CCrosswordGrid()
{
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
}

CCrosswordCell* CCrosswordGrid::GetCell(int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= GetSize() || nColumn < 0) return nullptr;
    const CCrosswordRow* row = GetAt(nRow);
    // The limit is this row's own length, not a common width.
    if (!row || nColumn >= row->GetSize()) return nullptr;
    return row->GetAt(nColumn);
}

CCrosswordGrid* CCrosswordGrid::Clone() const
{
    auto* p = new CCrosswordGrid;
    for (INT_PTR i = 0; i < GetSize(); ++i) p->Add(GetAt(i)->Clone());
    return p;
}
