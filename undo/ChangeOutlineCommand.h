#pragma once

#include "undo/Command.h"

class CDrawObj;
class COutline;

// Gives an outline object another outline; the one that is off the object belongs to the command.
class CChangeOutlineCommand : public CCommand
{
public:
    CChangeOutlineCommand(CDrawObj* pObj, COutline* pNewOutline);
    ~CChangeOutlineCommand() override;
    CChangeOutlineCommand(const CChangeOutlineCommand&) = delete;
    CChangeOutlineCommand& operator=(const CChangeOutlineCommand&) = delete;

    CString GetName() override { return CString(); }
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    COutline* m_pOldOutline = nullptr;
    COutline* m_pNewOutline;
    CDrawObj* m_pObj;
};
