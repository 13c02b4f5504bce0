#include "undo/LineColorCommand.h"

#include "drawing/DrawObj.h"
#include "res/resource.h"
#include "undo/CommandText.h"

CLineColorCommand::CLineColorCommand(CDrawObj* pObj, COLORREF newColor) : m_newColor(newColor), m_pObj(pObj) {}

bool CLineColorCommand::Execute()
{
    if (!m_pObj) return false;
    m_oldColor = m_pObj->GetLineColor();
    m_pObj->SetLineColor(m_newColor);
    m_nState = 1;
    return true;
}

bool CLineColorCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pObj) return false;
    m_pObj->SetLineColor(m_oldColor);
    m_nState = 2;
    return true;
}

CString CLineColorCommand::GetName()
{
    UINT nId = 0;
    switch (GetCommandObjectKind(m_pObj)) {
    case ECommandObjectKind::polygon: nId = IDS_CMD_LINE_COLOR_POLYGON; break;
    case ECommandObjectKind::line: nId = IDS_CMD_LINE_COLOR_LINE; break;
    case ECommandObjectKind::ellipse: nId = IDS_CMD_LINE_COLOR_ELLIPSE; break;
    case ECommandObjectKind::roundRectangle: nId = IDS_CMD_LINE_COLOR_ROUNDRECT; break;
    case ECommandObjectKind::rectangle: nId = IDS_CMD_LINE_COLOR_RECTANGLE; break;
    default: break;
    }
    return LoadCommandString(nId);
}
