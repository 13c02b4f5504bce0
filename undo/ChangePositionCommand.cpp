#include "undo/ChangePositionCommand.h"

#include "drawing/DrawObj.h"
#include "res/resource.h"
#include "undo/CommandText.h"

CChangePositionCommand::CChangePositionCommand(CDrawObj* pObj, int left, int top, int right, int bottom)
    : m_newRect(left, top, right, bottom), m_pObj(pObj)
{}

void CChangePositionCommand::Apply(const CRect& rect)
{
    // A locked object ignores the track rectangle.
    m_pObj->SetTrackRect(rect);
    m_pObj->CommitTrackRect();
}

bool CChangePositionCommand::Execute()
{
    if (!m_pObj) return false;
    m_oldRect = m_pObj->GetPosition();
    Apply(m_newRect);
    m_nState = 1;
    return true;
}

bool CChangePositionCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pObj) return false;
    Apply(m_oldRect);
    m_nState = 2;
    return true;
}

CString CChangePositionCommand::GetName()
{
    UINT nId = 0;
    switch (GetCommandObjectKind(m_pObj)) {
    case ECommandObjectKind::picture: nId = IDS_CMD_POSITION_IMAGE; break;
    case ECommandObjectKind::userData: nId = IDS_CMD_POSITION_USERFIELD; break;
    case ECommandObjectKind::clipart: nId = IDS_CMD_POSITION_CLIPART; break;
    case ECommandObjectKind::outline: nId = IDS_CMD_POSITION_OUTLINE; break;
    case ECommandObjectKind::text: nId = IDS_CMD_POSITION_TEXT; break;
    case ECommandObjectKind::counter: nId = IDS_CMD_POSITION_COUNTER; break;
    case ECommandObjectKind::group: nId = IDS_CMD_POSITION_GROUP; break;
    case ECommandObjectKind::polygon: nId = IDS_CMD_POSITION_POLYGON; break;
    case ECommandObjectKind::line: nId = IDS_CMD_POSITION_LINE; break;
    case ECommandObjectKind::ellipse: nId = IDS_CMD_POSITION_ELLIPSE; break;
    case ECommandObjectKind::roundRectangle: nId = IDS_CMD_POSITION_ROUNDRECT; break;
    case ECommandObjectKind::rectangle: nId = IDS_CMD_POSITION_RECTANGLE; break;
    default: break;
    }
    return LoadCommandString(nId);
}

CString CChangePositionCommand::GetDescription()
{
    CString s;
    s.Format(LoadCommandString(IDS_CMD_POSITION_DESC), (int)m_oldRect.left, (int)m_oldRect.top, (int)m_oldRect.right,
             (int)m_oldRect.bottom, (int)m_newRect.left, (int)m_newRect.top, (int)m_newRect.right,
             (int)m_newRect.bottom);
    return s;
}
