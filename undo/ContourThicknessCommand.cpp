#include "undo/ContourThicknessCommand.h"

#include "drawing/DrawObj.h"
#include "res/resource.h"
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
    UINT nId = 0;
    switch (GetCommandObjectKind(m_pObj)) {
    case ECommandObjectKind::polygon: nId = IDS_CMD_CONTOUR_POLYGON; break;
    case ECommandObjectKind::line: nId = IDS_CMD_CONTOUR_LINE; break;
    case ECommandObjectKind::ellipse: nId = IDS_CMD_CONTOUR_ELLIPSE; break;
    case ECommandObjectKind::roundRectangle: nId = IDS_CMD_CONTOUR_ROUNDRECT; break;
    case ECommandObjectKind::rectangle: nId = IDS_CMD_CONTOUR_RECTANGLE; break;
    default: break;
    }
    return LoadCommandString(nId);
}

CString CContourThicknessCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
