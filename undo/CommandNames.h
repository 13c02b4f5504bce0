// Picking a command's text by the class of its target object. Rows are tested in order; a row
// names a class by its run-time class name (so classes of later folders count once they are
// linked) and, for rectangles, the shape.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <initializer_list>

class CDrawObj;

enum class RectKind {
    any,
    line,
    ellipse,
    roundRectangle,
    other,
};

struct ObjectNameRow
{
    const char* lpszClassName;
    RectKind kind;
    UINT nStringId;
};

// The string id of the first row the object matches, or 0 (also for null).
UINT PickObjectStringId(const CDrawObj* pObj, std::initializer_list<ObjectNameRow> rows);
// The loaded string of that row, or an empty text.
CString PickObjectName(const CDrawObj* pObj, std::initializer_list<ObjectNameRow> rows);
