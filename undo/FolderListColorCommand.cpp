#include "undo/FolderListColorCommand.h"

#include "specials/folderlist/DrawFolderList.h"

CFolderListColorCommand::CFolderListColorCommand(CDrawFolderList* pObj, const COLORREF& newValue, const BYTE& nRebuild)
    : m_newValue(newValue), m_pObj(pObj)
{
    m_bRebuild = nRebuild != 0;
    if (m_pObj) m_oldValue = m_pObj->GetColor();
}

bool CFolderListColorCommand::Apply(const COLORREF& value)
{
    if (!m_pObj) return false;
    m_pObj->SetColor(value);
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CFolderListColorCommand::Execute()
{
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CFolderListColorCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
