/*
 * Supplies the runtime class through which the framework creates the document.
 */
#include "templates/manager/TplManagerDocument.h"

IMPLEMENT_DYNCREATE(CTplManagerDocument, CDocument)
