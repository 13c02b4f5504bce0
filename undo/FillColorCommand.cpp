#include "undo/FillColorCommand.h"

#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "res/resource.h"
#include "specials/counter/DrawCounter.h"
#include "undo/CommandNames.h"
#include "undo/CommandText.h"

CFillColorCommand::CFillColorCommand(CDrawObj* pObj, COLORREF newColor) : m_newColor(newColor), m_pObj(pObj) {}

bool CFillColorCommand::Accepts() const
{
    return m_pObj && (m_pObj->IsKindOf(RUNTIME_CLASS(CDrawRect)) || m_pObj->IsKindOf(RUNTIME_CLASS(CDrawPoly)) ||
                      m_pObj->IsKindOf(RUNTIME_CLASS(CDrawText)) || m_pObj->IsKindOf(RUNTIME_CLASS(CDrawUserData)) ||
                      m_pObj->IsKindOf(RUNTIME_CLASS(CDrawCounter)));
}

void CFillColorCommand::Apply(COLORREF color)
{
    if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj))
        pText->SetTextColor(color);
    else
        m_pObj->SetFillColor(color);
}

bool CFillColorCommand::Execute()
{
    if (!Accepts()) return false;
    m_oldColor = m_pObj->GetFillColor(); // a text reports its text colour
    Apply(m_newColor);
    m_nState = 1;
    return true;
}

bool CFillColorCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Accepts()) return false;
    Apply(m_oldColor);
    m_nState = 2;
    return true;
}

CString CFillColorCommand::GetName()
{
    return PickObjectName(m_pObj, {
                                      {"CDrawPoly", RectKind::any, IDS_CMD_FILL_COLOR_POLYGON},
                                      {"CDrawText", RectKind::any, IDS_CMD_COLOR_TEXT},
                                      {"CDrawUserData", RectKind::any, IDS_CMD_COLOR_USERFIELD},
                                      {"CDrawCounter", RectKind::any, IDS_CMD_FILL_COLOR_COUNTER},
                                      {"CDrawRect", RectKind::ellipse, IDS_CMD_FILL_COLOR_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_CMD_FILL_COLOR_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_CMD_FILL_COLOR_RECTANGLE},
                                  });
}

CString CFillColorCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
