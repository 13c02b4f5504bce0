/*
 * Recolours the outline of one object and can take it back. Execute reads the current colour
 * before writing the new one, so a redo saves afresh what it replaces; Undo writes the saved
 * colour.
 */
#include "undo/LineColorCommand.h"

#include "drawing/DrawObj.h"
#include "res/resource.h"
#include "undo/CommandNames.h"
#include "undo/CommandText.h"

CLineColorCommand::CLineColorCommand(CDrawObj* pObj, COLORREF newColor) : m_newColor(newColor), m_pObj(pObj) {}

bool CLineColorCommand::Execute()
{
    if (!m_pObj) return false;
    // Must come before the setter, or Undo would restore the new colour.
    m_oldColor = m_pObj->GetLineColor();
    m_pObj->SetLineColor(m_newColor);
    m_nState = 1;
    return true;
}

bool CLineColorCommand::Undo()
{
    // Before the first Execute, m_oldColor is only the placeholder from the header.
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pObj) return false;
    m_pObj->SetLineColor(m_oldColor);
    m_nState = 2;
    return true;
}

CString CLineColorCommand::GetName()
{
    // The name depends on the object's class and, for CDrawRect, on its RectKind.
    return PickObjectName(m_pObj, {
                                      {"CDrawPoly", RectKind::any, IDS_CMD_LINE_COLOR_POLYGON},
                                      {"CDrawRect", RectKind::line, IDS_CMD_LINE_COLOR_LINE},
                                      {"CDrawRect", RectKind::ellipse, IDS_CMD_LINE_COLOR_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_CMD_LINE_COLOR_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_CMD_LINE_COLOR_RECTANGLE},
                                  });
}
