// Owned crossword entries in order; it deletes them when destroyed.
#pragma once

#include "platform/mfc/List.h"
#include "platform/mfc/TypedPtr.h"
#include "specials/crossword/CrosswordItem.h"

class CCrosswordItemList : public CTypedPtrList<CObList, CCrosswordItem*>
{
public:
    CCrosswordItemList() = default;
    ~CCrosswordItemList();
    CCrosswordItemList(const CCrosswordItemList&) = delete;
    CCrosswordItemList& operator=(const CCrosswordItemList&) = delete;

    // Deletes the items and removes them.
    void DeleteAll();
    // Replaces the items by copies of the other list's items.
    void CopyFrom(const CCrosswordItemList& other);
};
