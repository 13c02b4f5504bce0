#include "undo/ChangeAttributeCommand.h"

#include "drawing/DrawUserData.h"
#include "res/resource.h"
#include "undo/CommandText.h"

CChangeAttributeCommand::CChangeAttributeCommand(CDrawObj* pObj, int nNewFieldId)
    : m_nNewFieldId(nNewFieldId), m_pObj(pObj)
{
    m_strName = LoadCommandString(IDS_CMD_ATTRIBUTE_USERFIELD);
}

bool CChangeAttributeCommand::Execute()
{
    CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj);
    if (!pUser) return false;
    m_nOldFieldId = pUser->GetFieldId();
    pUser->SetFieldId(m_nNewFieldId);
    m_nState = 1;
    return true;
}

bool CChangeAttributeCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj);
    if (!pUser) return false;
    pUser->SetFieldId(m_nOldFieldId);
    m_nState = 2;
    return true;
}
