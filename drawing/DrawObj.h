// The base of the objects placed on a project's pages. Only what the editor's selection needs
// so far: the object's run-time class, for kind tests.
#pragma once

#include "platform/mfc/Object.h"

class CDrawObj : public CObject {
    DECLARE_DYNAMIC(CDrawObj)
public:
    CDrawObj() = default;
    ~CDrawObj() override = default;
};
