#include "undo/FontEffectsCommand.h"

#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "res/resource.h"
#include "specials/counter/DrawCounter.h"
#include "undo/CommandNames.h"
#include "undo/CommandText.h"

CFontEffectsCommand::CFontEffectsCommand(CDrawObj* pObj, DWORD dwNewEffects)
    : m_dwNewEffects(dwNewEffects), m_pObj(pObj)
{}

bool CFontEffectsCommand::Read(DWORD& dw) const
{
    if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj))
        dw = pText->GetTextEffect();
    else if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj))
        dw = pCounter->GetTextEffect();
    else if (CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj))
        dw = pUser->GetTextEffect();
    else
        return false;
    return true;
}

bool CFontEffectsCommand::Apply(DWORD dw)
{
    if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj))
        pText->SetTextEffect(dw);
    else if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj))
        pCounter->SetTextEffect(dw);
    else if (CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj))
        pUser->SetTextEffect(dw);
    else
        return false;
    return true;
}

bool CFontEffectsCommand::Execute()
{
    if (!Read(m_dwOldEffects)) return false;
    Apply(m_dwNewEffects);
    m_nState = 1;
    return true;
}

bool CFontEffectsCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_dwOldEffects)) return false;
    m_nState = 2;
    return true;
}

CString CFontEffectsCommand::GetName()
{
    return PickObjectName(m_pObj, {
                                      {"CDrawText", RectKind::any, IDS_CMD_FONT_EFFECTS_TEXT},
                                      {"CDrawCounter", RectKind::any, IDS_CMD_FONT_EFFECTS_COUNTER},
                                      {"CDrawUserData", RectKind::any, IDS_CMD_FONT_EFFECTS_USERFIELD},
                                  });
}
