/*
 * With three objects, indices 0 to 2 insert before that object; -1 or 3 appends.
 */
#include "undo/PageOrder.h"

#include "project/XmlPage.h"

void InsertObjectAt(CXmlPage* pPage, CDrawObj* pObj, int nIndex)
{
    if (!pPage || !pObj) return;
    if (nIndex < 0 || nIndex >= int(pPage->GetObjects().GetCount()))
        pPage->AddObject(pObj);
    else
        pPage->InsertObjectBefore(pObj, nIndex);
}
