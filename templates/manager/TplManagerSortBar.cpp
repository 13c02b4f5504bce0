/*
 * Passes the template manager's own toolbar and sort-mode ids to the base bar.
 */
#include "templates/manager/TplManagerSortBar.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(CTplManagerSortBar, CSortModeBar)

BOOL CTplManagerSortBar::Build(CWnd* pParent)
{
    return CSortModeBar::Build(pParent, IDR_TPLMGR_SORTBAR, IDC_TM_SORTMODE);
}
