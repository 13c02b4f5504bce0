// The resource manager's sort bar: the move and sort buttons and the sort-order box.
#pragma once

#include "ui/SortModeBar.h"

class CResManagerSortBar : public CSortModeBar
{
    DECLARE_DYNAMIC(CResManagerSortBar)
public:
    BOOL Build(CWnd* pParent);
};
