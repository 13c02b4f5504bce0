// A crossword model's generated grids; it deletes them when destroyed.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/TypedPtr.h"
#include "specials/crossword/CrosswordGrid.h"

class CCrosswordGridList : public CTypedPtrArray<CPtrArray, CCrosswordGrid*>
{
public:
    CCrosswordGridList() = default;
    ~CCrosswordGridList();
    CCrosswordGridList(const CCrosswordGridList&) = delete;
    CCrosswordGridList& operator=(const CCrosswordGridList&) = delete;

    void DeleteAll();
};
