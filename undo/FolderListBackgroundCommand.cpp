#include "undo/FolderListBackgroundCommand.h"

#include "specials/folderlist/DrawFolderList.h"

CFolderListBackgroundCommand::CFolderListBackgroundCommand(CDrawFolderList* pObj, const COLORREF& newColor,
                                                           const BYTE& nRebuild)
    : m_newColor(newColor), m_pObj(pObj)
{
    m_bRebuild = nRebuild != 0;
    if (m_pObj) {
        m_oldColor = m_pObj->GetBackground()->GetColor();
        m_nOldType = m_pObj->GetBackground()->GetType();
    }
}

bool CFolderListBackgroundCommand::Execute()
{
    if (!m_pObj) return false;
    m_pObj->GetBackground()->SetType(0);
    m_pObj->GetBackground()->SetColor(m_newColor);
    m_nState = 1;
    return true;
}

bool CFolderListBackgroundCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pObj) return false;
    m_pObj->GetBackground()->SetType(m_nOldType);
    m_pObj->GetBackground()->SetColor(m_oldColor);
    m_nState = 2;
    return true;
}
