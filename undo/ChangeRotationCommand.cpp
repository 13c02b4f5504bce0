#include "undo/ChangeRotationCommand.h"

#include "drawing/DrawObj.h"
#include "res/resource.h"
#include "undo/CommandNames.h"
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
    return PickObjectName(m_pObj, {
                                      {"CDrawPicture", RectKind::any, IDS_CMD_ROTATION_IMAGE},
                                      {"CDrawUserData", RectKind::any, IDS_CMD_ROTATION_USERFIELD},
                                      {"CDrawClipart", RectKind::any, IDS_CMD_ROTATION_CLIPART},
                                      {"CDrawText", RectKind::any, IDS_CMD_ROTATION_TEXT},
                                      {"CDrawCounter", RectKind::any, IDS_CMD_ROTATION_COUNTER},
                                      {"CDrawRect", RectKind::line, IDS_CMD_ROTATION_LINE},
                                      {"CDrawRect", RectKind::ellipse, IDS_CMD_ROTATION_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_CMD_ROTATION_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_CMD_ROTATION_RECTANGLE},
                                  });
}

CString CChangeRotationCommand::GetDescription()
{
    CString s;
    s.Format(LoadCommandString(IDS_CMD_ROTATION_DESC), m_nOldAngle, m_nNewAngle);
    return s;
}
