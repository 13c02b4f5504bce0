#pragma once

#include "platform/gdi/Gdi.h"
#include "undo/Command.h"

class CDrawFolderList;

// Changes the font of one folder list.
class CFolderListFontCommand : public CCommand
{
public:
    CFolderListFontCommand(CDrawFolderList* pObj, const LOGFONT& newValue, const BYTE& nRebuild);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const LOGFONT& value);

    LOGFONT m_oldValue{};
    LOGFONT m_newValue;
    CDrawFolderList* m_pObj;
};
