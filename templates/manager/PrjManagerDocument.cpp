/*
 * Supplies the runtime class through which the framework creates the document.
 */
#include "templates/manager/PrjManagerDocument.h"

IMPLEMENT_DYNCREATE(CPrjManagerDocument, CDocument)
