#include "undo/FillEffectCommand.h"

#include "drawing/DrawObj.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "undo/CommandNames.h"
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
    return PickObjectName(m_pObj, {
                                      {"CDrawPoly", RectKind::any, IDS_CMD_FILL_EFFECT_POLYGON},
                                      {"CDrawRect", RectKind::ellipse, IDS_CMD_FILL_EFFECT_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_CMD_FILL_EFFECT_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_CMD_FILL_EFFECT_RECTANGLE},
                                  });
}

CString CFillEffectCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
