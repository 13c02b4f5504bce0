#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class COutline;

// Keeps a copy of an outline's region lists in the scratch file and exchanges it with the
// outline's on every call; recorded before the command that changes the regions.
class COutlineRegionsCommand : public CCommand
{
public:
    explicit COutlineRegionsCommand(COutline* pOutline);
    ~COutlineRegionsCommand() override;
    COutlineRegionsCommand(const COutlineRegionsCommand&) = delete;
    COutlineRegionsCommand& operator=(const COutlineRegionsCommand&) = delete;

    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    bool Exchange();

    COutline* m_pOutline;
    DWORD m_hRecord = 0;
};
