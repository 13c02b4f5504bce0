#include "undo/ChangeJustifyCommand.h"

#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "res/resource.h"
#include "specials/counter/DrawCounter.h"
#include "undo/CommandNames.h"
#include "undo/CommandText.h"

CChangeJustifyCommand::CChangeJustifyCommand(CDrawObj* pObj, bool bNewJustified)
    : m_bNewJustified(bNewJustified), m_pObj(pObj)
{}

bool CChangeJustifyCommand::Read(bool& b) const
{
    if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj))
        b = pText->IsJustified();
    else if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj))
        b = pCounter->IsJustified();
    else if (CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj))
        b = pUser->IsJustified();
    else
        return false;
    return true;
}

bool CChangeJustifyCommand::Apply(bool b)
{
    if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj))
        pText->SetJustified(b);
    else if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj))
        pCounter->SetJustified(b);
    else if (CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj))
        pUser->SetJustified(b);
    else
        return false;
    return true;
}

bool CChangeJustifyCommand::Execute()
{
    if (!Read(m_bOldJustified)) return false;
    Apply(m_bNewJustified);
    m_nState = 1;
    return true;
}

bool CChangeJustifyCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_bOldJustified)) return false;
    m_nState = 2;
    return true;
}

CString CChangeJustifyCommand::GetName()
{
    return PickObjectName(m_pObj, {
                                      {"CDrawText", RectKind::any, IDS_CMD_JUSTIFY_TEXT},
                                      {"CDrawCounter", RectKind::any, IDS_CMD_JUSTIFY_COUNTER},
                                      {"CDrawUserData", RectKind::any, IDS_CMD_JUSTIFY_USERFIELD},
                                  });
}
