// Taking a draw object off a page. While done the command owns the object, whose picture data
// waits in the scratch file until the object comes back.
#pragma once

#include "undo/Command.h"

class CDrawObj;
class CXmlPage;

class CDeleteObjectCommand : public CCommand
{
public:
    CDeleteObjectCommand(CXmlPage* pPage, CDrawObj* pObj);
    // Deletes the object while it is off the page (done) and frees a scratch record still held.
    ~CDeleteObjectCommand() override;

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

    DWORD GetScratchRecord() const { return m_hRecord; }

protected:
    void FreeRecord();

    int m_nIndex = -1; // -1: the object was the topmost one
    CDrawObj* m_pObj;
    CXmlPage* m_pPage;
    DWORD m_hRecord = 0;
    DWORD m_dwOffset = 0; // where the object's data starts in the record
};
