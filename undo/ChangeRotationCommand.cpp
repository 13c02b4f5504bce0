#include "undo/ChangeRotationCommand.h"

#include "drawing/DrawObj.h"
#include "res/resource.h"
#include "undo/CommandText.h"

CChangeRotationCommand::CChangeRotationCommand(CDrawObj* pObj, int nNewAngle) : m_nNewAngle(nNewAngle), m_pObj(pObj) {}

bool CChangeRotationCommand::Execute()
{
    if (!m_pObj) return false;
    m_nOldAngle = m_pObj->GetAngle();
    m_pObj->SetAngle(m_nNewAngle);
    m_nState = 1;
    return true;
}

bool CChangeRotationCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pObj) return false;
    m_pObj->SetAngle(m_nOldAngle);
    m_nState = 2;
    return true;
}

CString CChangeRotationCommand::GetName()
{
    UINT nId = 0;
    switch (GetCommandObjectKind(m_pObj)) {
    case ECommandObjectKind::picture: nId = IDS_CMD_ROTATION_IMAGE; break;
    case ECommandObjectKind::userData: nId = IDS_CMD_ROTATION_USERFIELD; break;
    case ECommandObjectKind::clipart: nId = IDS_CMD_ROTATION_CLIPART; break;
    case ECommandObjectKind::text: nId = IDS_CMD_ROTATION_TEXT; break;
    case ECommandObjectKind::counter: nId = IDS_CMD_ROTATION_COUNTER; break;
    case ECommandObjectKind::line: nId = IDS_CMD_ROTATION_LINE; break;
    case ECommandObjectKind::ellipse: nId = IDS_CMD_ROTATION_ELLIPSE; break;
    case ECommandObjectKind::roundRectangle: nId = IDS_CMD_ROTATION_ROUNDRECT; break;
    case ECommandObjectKind::rectangle: nId = IDS_CMD_ROTATION_RECTANGLE; break;
    default: break;
    }
    return LoadCommandString(nId);
}

CString CChangeRotationCommand::GetDescription()
{
    CString s;
    s.Format(LoadCommandString(IDS_CMD_ROTATION_DESC), m_nOldAngle, m_nNewAngle);
    return s;
}
