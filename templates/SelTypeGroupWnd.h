// The group of UI mode 1: the project-type view in its frame.
#pragma once

#include "templates/SelGroupBase.h"

class CSelectTypeView;

class CSelTypeGroupWnd : public CSelGroupBase
{
    DECLARE_DYNAMIC(CSelTypeGroupWnd)
public:
    CSelectTypeView* GetTypeView() const;
};
