#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawFolderList;

// Changes the text colour of one folder list.
class CFolderListColorCommand : public CCommand
{
public:
    CFolderListColorCommand(CDrawFolderList* pObj, const COLORREF& newValue, const BYTE& nRebuild);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const COLORREF& value);

    COLORREF m_oldValue = 0xFF000000;
    COLORREF m_newValue;
    CDrawFolderList* m_pObj;
};
