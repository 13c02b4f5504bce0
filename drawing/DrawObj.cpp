#include "drawing/DrawObj.h"

IMPLEMENT_DYNAMIC(CDrawObj, CObject)
