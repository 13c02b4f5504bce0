/*
 * Changes an object's border width and keeps the old width for Undo. Execute reads the old value
 * just before writing the new one, so a redo saves it afresh; Undo writes it back only once
 * Execute has run.
 */
#include "undo/ContourThicknessCommand.h"

#include "drawing/DrawObj.h"
#include "res/resource.h"
#include "undo/CommandNames.h"
#include "undo/CommandText.h"

CContourThicknessCommand::CContourThicknessCommand(CDrawObj* pObj, int nNewWidth) : m_nNewWidth(nNewWidth), m_pObj(pObj)
{}

bool CContourThicknessCommand::Execute()
{
    if (!m_pObj) return false;
    m_nOldWidth = m_pObj->GetBorderWidth();
    m_pObj->SetBorderWidth(m_nNewWidth);
    m_nState = 1;
    return true;
}

bool CContourThicknessCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pObj) return false;
    m_pObj->SetBorderWidth(m_nOldWidth);
    m_nState = 2;
    return true;
}

CString CContourThicknessCommand::GetName()
{
    // An object of neither class gets an empty name; other covers rectangles that are not a line,
    // ellipse or rounded rectangle.
    return PickObjectName(m_pObj, {
                                      {"CDrawPoly", RectKind::any, IDS_CMD_CONTOUR_POLYGON},
                                      {"CDrawRect", RectKind::line, IDS_CMD_CONTOUR_LINE},
                                      {"CDrawRect", RectKind::ellipse, IDS_CMD_CONTOUR_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_CMD_CONTOUR_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_CMD_CONTOUR_RECTANGLE},
                                  });
}

// Only the kind is given, so the values are not listed.
CString CContourThicknessCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
