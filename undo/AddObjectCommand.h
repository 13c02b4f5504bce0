// Putting a new draw object on a page. While the object is off the page (undone, or never
// executed) the command owns it.
#pragma once

#include "undo/Command.h"

class CDrawObj;
class CXmlPage;

class CAddObjectCommand : public CCommand
{
public:
    CAddObjectCommand(CXmlPage* pPage, CDrawObj* pObj);
    // Deletes the object while it is off the page.
    ~CAddObjectCommand() override;

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

protected:
    CDrawObj* m_pObj;
    CXmlPage* m_pPage;
};
