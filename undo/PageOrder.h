// Putting an object back on a page at a place in the stacking order.
#pragma once

class CDrawObj;
class CXmlPage;

// Inserts the object before the object at the index; an index of -1 or past the last object
// appends it on top.
void InsertObjectAt(CXmlPage* pPage, CDrawObj* pObj, int nIndex);
