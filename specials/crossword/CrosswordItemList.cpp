/*
 * Owns the entries through deletion and deep copies.
 */
#include "specials/crossword/CrosswordItemList.h"

CCrosswordItemList::~CCrosswordItemList() { DeleteAll(); }

void CCrosswordItemList::DeleteAll()
{
    while (!IsEmpty()) delete RemoveHead();
}

void CCrosswordItemList::CopyFrom(const CCrosswordItemList& other)
{
    // Copying onto itself would delete the entries before cloning them.
    if (&other == this) return;
    DeleteAll();
    for (POSITION pos = other.GetHeadPosition(); pos;) AddTail(other.GetNext(pos)->Clone());
}
