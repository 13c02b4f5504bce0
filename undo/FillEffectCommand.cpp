#include "undo/FillEffectCommand.h"

#include "drawing/DrawObj.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "undo/CommandText.h"

CFillEffectCommand::CFillEffectCommand(CXmlPage* pPage, CDrawObj* pObj, int nType, COLORREF color1, COLORREF color2)
    : m_newEffect(nType, color1, color2), m_pObj(pObj), m_pPage(pPage)
{}

bool CFillEffectCommand::Execute()
{
    if (!m_pPage || !m_pObj) return false;
    m_oldEffect = m_pObj->GetFillEffect();
    m_pPage->SetObjectFillEffect(m_pObj, m_newEffect);
    m_nState = 1;
    return true;
}

bool CFillEffectCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pPage || !m_pObj) return false;
    m_pPage->SetObjectFillEffect(m_pObj, m_oldEffect);
    m_nState = 2;
    return true;
}

CString CFillEffectCommand::GetName()
{
    UINT nId = 0;
    switch (GetCommandObjectKind(m_pObj)) {
    case ECommandObjectKind::polygon: nId = IDS_CMD_FILL_EFFECT_POLYGON; break;
    case ECommandObjectKind::ellipse: nId = IDS_CMD_FILL_EFFECT_ELLIPSE; break;
    case ECommandObjectKind::roundRectangle: nId = IDS_CMD_FILL_EFFECT_ROUNDRECT; break;
    case ECommandObjectKind::rectangle: nId = IDS_CMD_FILL_EFFECT_RECTANGLE; break;
    default: break;
    }
    return LoadCommandString(nId);
}

CString CFillEffectCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
