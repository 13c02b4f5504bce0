/*
 * Builds the bracketed kind part of counter command names. The item's runtime class is tested
 * against the kinds the caller lists, and the string-table text found there is set after the
 * action text.
 */
#include "undo/CounterKindName.h"

#include "res/resource.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/DoubleCounter.h"
#include "specials/counter/IntCounter.h"
#include "undo/CommandText.h"

CString GetCounterKindName(const CCounterItem* pItem, const int* pOrder, int nCount)
{
    if (!pItem) return CString();
    for (int i = 0; i < nCount; ++i) {
        // An entry whose class does not match leaves the switch and the loop goes on, so with an
        // item that fits two listed kinds the earlier entry wins. Values outside the four kinds
        // are passed over.
        switch (pOrder[i]) {
        case counterKindDecimal:
            if (pItem->IsKindOf(RUNTIME_CLASS(CDoubleCounter))) return LoadCommandString(IDS_COUNTER_DECIMAL);
            break;
        case counterKindInteger:
            if (pItem->IsKindOf(RUNTIME_CLASS(CIntCounter))) return LoadCommandString(IDS_COUNTER_INTEGER);
            break;
        case counterKindLetter:
            if (pItem->IsKindOf(RUNTIME_CLASS(CCharCounter))) return LoadCommandString(IDS_COUNTER_LETTER);
            break;
        case counterKindDate:
            if (pItem->IsKindOf(RUNTIME_CLASS(CDateCounter))) return LoadCommandString(IDS_COUNTER_DATE);
            break;
        default: break;
        }
    }
    return CString();
}

CString FormatCounterCommandName(UINT nActionId, const CString& strKind)
{
    CString s;
    s.Format("%s (%s)", (const char*)LoadCommandString(nActionId), (const char*)strKind);
    return s;
}
