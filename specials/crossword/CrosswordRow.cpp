/*
 * Deletes a row's cells with it and clones them one by one for a copy.
 */
#include "specials/crossword/CrosswordRow.h"

CCrosswordRow::~CCrosswordRow()
{
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
}

CCrosswordRow* CCrosswordRow::Clone() const
{
    auto* p = new CCrosswordRow;
    for (INT_PTR i = 0; i < GetSize(); ++i) p->Add(GetAt(i)->Clone());
    return p;
}
