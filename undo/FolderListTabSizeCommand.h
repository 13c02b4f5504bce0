#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawFolderList;

// Changes the indentation per level of one folder list.
class CFolderListTabSizeCommand : public CCommand
{
public:
    CFolderListTabSizeCommand(CDrawFolderList* pObj, const int& newValue, const BYTE& nRebuild);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const int& value);

    int m_oldValue = 10;
    int m_newValue;
    CDrawFolderList* m_pObj;
};
