// A group of draw objects that is selected, moved and sized as one.
#pragma once

#include "drawing/DrawObj.h"

class CDrawGroup : public CDrawObj {
    DECLARE_DYNAMIC(CDrawGroup)
public:
    CDrawGroup() = default;
    ~CDrawGroup() override = default;
};
