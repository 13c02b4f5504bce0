#include "undo/FolderListStyleCommand.h"

#include "specials/folderlist/DrawFolderList.h"

CFolderListStyleCommand::CFolderListStyleCommand(CDrawFolderList* pObj, const DWORD& newValue, const BYTE& nRebuild)
    : m_newValue(newValue), m_pObj(pObj)
{
    m_bRebuild = nRebuild != 0;
    if (m_pObj) m_oldValue = m_pObj->GetStyle();
}

bool CFolderListStyleCommand::Apply(const DWORD& value)
{
    if (!m_pObj) return false;
    m_pObj->SetStyle(value);
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CFolderListStyleCommand::Execute()
{
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CFolderListStyleCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
