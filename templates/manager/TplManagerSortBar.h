// The template manager's sort bar: the move and sort buttons and the sort-mode box.
#pragma once

#include "ui/SortModeBar.h"

class CTplManagerSortBar : public CSortModeBar
{
    DECLARE_DYNAMIC(CTplManagerSortBar)
public:
    BOOL Build(CWnd* pParent);
};
