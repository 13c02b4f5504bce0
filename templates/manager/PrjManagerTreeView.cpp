/*
 * Supplies the runtime class through which the splitter creates this pane.
 */
#include "templates/manager/PrjManagerTreeView.h"

IMPLEMENT_DYNCREATE(CPrjManagerTreeView, CTreeView)
