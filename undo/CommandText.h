// What the commands name their steps by: the kind of a draw object, string-table texts and the
// display names of resource types.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

class CDrawObj;

enum class ECommandObjectKind {
    none,
    picture,
    userData,
    clipart,
    outline,
    text,
    counter,
    group,
    polygon,
    line,
    ellipse,
    roundRectangle,
    rectangle,
    other
};

// The kind by run-time class; a rectangle-family object by its shape.
ECommandObjectKind GetCommandObjectKind(CDrawObj* pObj);
// A string-table entry; an id of 0 gives an empty text.
CString LoadCommandString(UINT nId);
// The display name of an installed resource type, empty when it is not installed.
CString GetResTypeDisplayName(int nTypeId);
// String 191 "Applied to object: %s\n\n%s" with the kind and an empty second part.
CString FormatAppliedTo(const CString& strKind, const CString& strDetail = CString());
