#include "undo/FolderListFontCommand.h"

#include "specials/folderlist/DrawFolderList.h"

CFolderListFontCommand::CFolderListFontCommand(CDrawFolderList* pObj, const LOGFONT& newValue, const BYTE& nRebuild)
    : m_newValue(newValue), m_pObj(pObj)
{
    m_bRebuild = nRebuild != 0;
    if (m_pObj) m_oldValue = m_pObj->GetLogFont();
}

bool CFolderListFontCommand::Apply(const LOGFONT& value)
{
    if (!m_pObj) return false;
    m_pObj->SetLogFont(value);
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CFolderListFontCommand::Execute()
{
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CFolderListFontCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
