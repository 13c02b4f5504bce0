/*
 * Frees the grids, then drops their pointers so none is deleted twice.
 */
#include "specials/crossword/CrosswordGridList.h"

CCrosswordGridList::~CCrosswordGridList() { DeleteAll(); }

void CCrosswordGridList::DeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
    RemoveAll();
}
