#include "undo/SetFillCommand.h"

#include "drawing/DrawObj.h"
#include "res/resource.h"
#include "undo/CommandNames.h"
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
    // The name follows the new value.
    if (m_bNewFill)
        return PickObjectName(m_pObj, {
                                          {"CDrawPoly", RectKind::any, IDS_CMD_SET_FILL_POLYGON},
                                          {"CDrawRect", RectKind::ellipse, IDS_CMD_SET_FILL_ELLIPSE},
                                          {"CDrawRect", RectKind::roundRectangle, IDS_CMD_SET_FILL_ROUNDRECT},
                                          {"CDrawRect", RectKind::other, IDS_CMD_SET_FILL_RECTANGLE},
                                      });
    return PickObjectName(m_pObj, {
                                      {"CDrawPoly", RectKind::any, IDS_CMD_SET_NO_FILL_POLYGON},
                                      {"CDrawRect", RectKind::ellipse, IDS_CMD_SET_NO_FILL_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_CMD_SET_NO_FILL_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_CMD_SET_NO_FILL_RECTANGLE},
                                  });
}

CString CSetFillCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
