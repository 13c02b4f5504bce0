#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawFolderList;

// Gives a folder list a solid background colour; undo gives back the old kind of background and
// its colour.
class CFolderListBackgroundCommand : public CCommand
{
public:
    CFolderListBackgroundCommand(CDrawFolderList* pObj, const COLORREF& newColor, const BYTE& nRebuild);

    bool Undo() override;
    bool Execute() override;

private:
    COLORREF m_oldColor = (COLORREF)-1;
    COLORREF m_newColor;
    CDrawFolderList* m_pObj;
    int m_nOldType = 0;
};
