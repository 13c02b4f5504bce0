// One generated crossword: its rows, top to bottom. Row 0 is the top row, column 0 the left one.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/TypedPtr.h"
#include "specials/crossword/CrosswordRow.h"

class CCrosswordGrid : public CTypedPtrArray<CPtrArray, CCrosswordRow*>
{
public:
    CCrosswordGrid() = default;
    ~CCrosswordGrid();
    CCrosswordGrid(const CCrosswordGrid&) = delete;
    CCrosswordGrid& operator=(const CCrosswordGrid&) = delete;

    // Null when the row or the column lies outside the stored cells.
    CCrosswordCell* GetCell(int nRow, int nColumn) const;
    CCrosswordGrid* Clone() const;
};
