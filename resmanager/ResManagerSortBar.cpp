#include "resmanager/ResManagerSortBar.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(CResManagerSortBar, CSortModeBar)

// The template manager's sort bar resource carries the same commands.
BOOL CResManagerSortBar::Build(CWnd* pParent)
{
    return CSortModeBar::Build(pParent, IDR_TPLMGR_SORTBAR, IDC_TM_SORTMODE);
}
