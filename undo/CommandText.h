// Texts of the steps: string-table entries, the display names of resource types and the
// "Applied to object" description.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

// A string-table entry; an id of 0 gives an empty text.
CString LoadCommandString(UINT nId);
// The display name of an installed resource type, empty when it is not installed.
CString GetResTypeDisplayName(int nTypeId);
// String 191 "Applied to object: %s\n\n%s" with the kind and an empty second part.
CString FormatAppliedTo(const CString& strKind, const CString& strDetail = CString());
