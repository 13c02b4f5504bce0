#include "undo/FolderListTabSizeCommand.h"

#include "specials/folderlist/DrawFolderList.h"

CFolderListTabSizeCommand::CFolderListTabSizeCommand(CDrawFolderList* pObj, const int& newValue, const BYTE& nRebuild)
    : m_newValue(newValue), m_pObj(pObj)
{
    m_bRebuild = nRebuild != 0;
    if (m_pObj) m_oldValue = m_pObj->GetTabSize();
}

bool CFolderListTabSizeCommand::Apply(const int& value)
{
    if (!m_pObj) return false;
    m_pObj->SetTabSize(value);
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CFolderListTabSizeCommand::Execute()
{
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CFolderListTabSizeCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
