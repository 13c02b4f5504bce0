/*
 * Supplies the runtime class through which the splitter creates this pane.
 */
#include "templates/manager/PrjManagerListView.h"

IMPLEMENT_DYNCREATE(CPrjManagerListView, CListView)
