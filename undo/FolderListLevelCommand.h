#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawFolderList;

// Changes the number of levels shown of one folder list.
class CFolderListLevelCommand : public CCommand
{
public:
    CFolderListLevelCommand(CDrawFolderList* pObj, const int& newValue, const BYTE& nRebuild);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const int& value);

    int m_oldValue = 10;
    int m_newValue;
    CDrawFolderList* m_pObj;
};
