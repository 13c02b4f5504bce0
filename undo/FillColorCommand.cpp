#include "undo/FillColorCommand.h"

#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "res/resource.h"
#include "specials/DrawCounter.h"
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
    UINT nId = 0;
    switch (GetCommandObjectKind(m_pObj)) {
    case ECommandObjectKind::polygon: nId = IDS_CMD_FILL_COLOR_POLYGON; break;
    case ECommandObjectKind::text: nId = IDS_CMD_COLOR_TEXT; break;
    case ECommandObjectKind::userData: nId = IDS_CMD_COLOR_USERFIELD; break;
    case ECommandObjectKind::counter: nId = IDS_CMD_FILL_COLOR_COUNTER; break;
    case ECommandObjectKind::ellipse: nId = IDS_CMD_FILL_COLOR_ELLIPSE; break;
    case ECommandObjectKind::roundRectangle: nId = IDS_CMD_FILL_COLOR_ROUNDRECT; break;
    case ECommandObjectKind::rectangle: nId = IDS_CMD_FILL_COLOR_RECTANGLE; break;
    default: break;
    }
    return LoadCommandString(nId);
}

CString CFillColorCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
