#include "undo/SetFillCommand.h"

#include "drawing/DrawObj.h"
#include "res/resource.h"
#include "undo/CommandText.h"

CSetFillCommand::CSetFillCommand(CDrawObj* pObj, bool bNewFill) : m_bNewFill(bNewFill), m_pObj(pObj) {}

bool CSetFillCommand::Execute()
{
    if (!m_pObj) return false;
    m_bOldFill = m_pObj->IsFilled();
    m_pObj->SetFilled(m_bNewFill);
    m_nState = 1;
    return true;
}

bool CSetFillCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pObj) return false;
    // A switch changed in between without a command is what a following redo applies.
    m_bNewFill = m_pObj->IsFilled();
    m_pObj->SetFilled(m_bOldFill);
    m_nState = 2;
    return true;
}

CString CSetFillCommand::GetName()
{
    UINT nId = 0;
    switch (GetCommandObjectKind(m_pObj)) {
    case ECommandObjectKind::polygon: nId = m_bNewFill ? IDS_CMD_SET_FILL_POLYGON : IDS_CMD_SET_NO_FILL_POLYGON; break;
    case ECommandObjectKind::ellipse: nId = m_bNewFill ? IDS_CMD_SET_FILL_ELLIPSE : IDS_CMD_SET_NO_FILL_ELLIPSE; break;
    case ECommandObjectKind::roundRectangle:
        nId = m_bNewFill ? IDS_CMD_SET_FILL_ROUNDRECT : IDS_CMD_SET_NO_FILL_ROUNDRECT;
        break;
    case ECommandObjectKind::rectangle:
        nId = m_bNewFill ? IDS_CMD_SET_FILL_RECTANGLE : IDS_CMD_SET_NO_FILL_RECTANGLE;
        break;
    default: break;
    }
    return LoadCommandString(nId);
}

CString CSetFillCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
