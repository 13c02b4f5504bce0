// Names of the counter commands: "%s (%s)" with an action text and the kind of the counter item.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

class CCounterItem;

enum ECounterKind { counterKindDecimal = 1, counterKindInteger = 2, counterKindLetter = 4, counterKindDate = 8 };

// The string-table name of the item's kind when it is one of the kinds listed, tested in the
// order given, else an empty text.
CString GetCounterKindName(const CCounterItem* pItem, const int* pOrder, int nCount);
CString FormatCounterCommandName(UINT nActionId, const CString& strKind);
