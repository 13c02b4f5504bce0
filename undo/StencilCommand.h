#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawObj;
class CStencil;

// Gives one object another stencil; the one that is off the object belongs to the command and keeps
// its data in the scratch file meanwhile.
class CStencilCommand : public CCommand
{
public:
    CStencilCommand(CDrawObj* pObj, CStencil* pNewStencil);
    ~CStencilCommand() override;
    CStencilCommand(const CStencilCommand&) = delete;
    CStencilCommand& operator=(const CStencilCommand&) = delete;

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    CStencil* m_pOldStencil = nullptr;
    CStencil* m_pNewStencil;
    CDrawObj* m_pObj;
    DWORD m_hRecord = 0;
};
