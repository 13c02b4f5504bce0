// Moving a draw object in a page's stacking order, one place at a time.
#pragma once

#include "undo/Command.h"

class CDrawObj;
class CXmlPage;

class CChangeZOrderCommand : public CCommand
{
public:
    CChangeZOrderCommand(CXmlPage* pPage, CDrawObj* pObj, int nNewIndex);

    CString GetName() override;
    // The object's kind and the old and new places.
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

protected:
    void Walk(int nFrom, int nTo);

    int m_nOldIndex = -1; // known once executed
    int m_nNewIndex;
    CDrawObj* m_pObj;
    CXmlPage* m_pPage;
};
