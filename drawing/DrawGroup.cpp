#include "drawing/DrawGroup.h"

IMPLEMENT_DYNAMIC(CDrawGroup, CDrawObj)
