#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawObj;
class CClipart;

// Gives one object another clipart; the one that is off the object belongs to the command and keeps
// its data in the scratch file meanwhile.
class CChangeClipartCommand : public CCommand
{
public:
    CChangeClipartCommand(CDrawObj* pObj, CClipart* pNewClipart);
    ~CChangeClipartCommand() override;
    CChangeClipartCommand(const CChangeClipartCommand&) = delete;
    CChangeClipartCommand& operator=(const CChangeClipartCommand&) = delete;

    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    CClipart* m_pOldClipart = nullptr;
    CClipart* m_pNewClipart;
    CDrawObj* m_pObj;
    DWORD m_hRecord = 0;
};
