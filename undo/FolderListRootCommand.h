#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawFolderList;
class CFolderObject;

// Exchanges the folder list's root folder record; the record that is off the object belongs to the command and keeps its
// data in the scratch file meanwhile.
class CFolderListRootCommand : public CCommand
{
public:
    CFolderListRootCommand(CDrawFolderList* pObj, CFolderObject* pNew, const BYTE& nRebuild);
    ~CFolderListRootCommand() override;
    CFolderListRootCommand(const CFolderListRootCommand&) = delete;
    CFolderListRootCommand& operator=(const CFolderListRootCommand&) = delete;

    bool Undo() override;
    bool Execute() override;

private:
    bool Swap(CFolderObject*& pOut, CFolderObject* pIn);

    DWORD m_hRecord = 0;
    CFolderObject* m_pOld = nullptr;
    CFolderObject* m_pNew;
    CDrawFolderList* m_pObj;
};
