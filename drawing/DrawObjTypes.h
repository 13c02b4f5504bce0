// The one table of draw-object classes by their XML "type", shared by the page reader and the
// group reader.
#pragma once

#include "platform/mfc/String.h"

class CDrawObj;

// A new object (default constructor) of the class that writes this "type" (letter case ignored),
// or null for an unknown or empty type.
CDrawObj* CreateDrawObjForType(const CString& strType);
