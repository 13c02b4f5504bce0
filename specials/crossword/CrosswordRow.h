// The cells of one crossword row, left to right; it deletes them when destroyed.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/TypedPtr.h"
#include "specials/crossword/CrosswordCell.h"

class CCrosswordRow : public CTypedPtrArray<CObArray, CCrosswordCell*>
{
public:
    CCrosswordRow() = default;
    ~CCrosswordRow();
    CCrosswordRow(const CCrosswordRow&) = delete;
    CCrosswordRow& operator=(const CCrosswordRow&) = delete;

    CCrosswordRow* Clone() const;
};
