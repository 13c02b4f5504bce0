#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawFolderList;

// Changes the text effect of one folder list.
class CFolderListEffectCommand : public CCommand
{
public:
    CFolderListEffectCommand(CDrawFolderList* pObj, const DWORD& newValue, const BYTE& nRebuild);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const DWORD& value);

    DWORD m_oldValue = 0;
    DWORD m_newValue;
    CDrawFolderList* m_pObj;
};
