#include "undo/ChangeAlignmentCommand.h"

#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "res/resource.h"
#include "specials/counter/DrawCounter.h"
#include "undo/CommandNames.h"
#include "undo/CommandText.h"

CChangeAlignmentCommand::CChangeAlignmentCommand(CDrawObj* pObj, const int& nNewAlign, const BYTE& nDirection)
    : m_nNewAlign(nNewAlign), m_pObj(pObj), m_nDirection(nDirection)
{}

bool CChangeAlignmentCommand::Read(int& n) const
{
    if (m_nDirection > 1) return false;
    const bool bVert = m_nDirection == 1;
    if (CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj))
        n = bVert ? pUser->GetVAlign() : pUser->GetHAlign();
    else if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj))
        n = bVert ? pText->GetVAlign() : pText->GetHAlign();
    else if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj))
        n = bVert ? pCounter->GetVAlign() : pCounter->GetHAlign();
    else
        return false;
    return true;
}

bool CChangeAlignmentCommand::Apply(int n)
{
    if (m_nDirection > 1) return false;
    const bool bVert = m_nDirection == 1;
    if (CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj))
        bVert ? pUser->SetVAlign(n) : pUser->SetHAlign(n);
    else if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj))
        bVert ? pText->SetVAlign(n) : pText->SetHAlign(n);
    else if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj))
        bVert ? pCounter->SetVAlign(n) : pCounter->SetHAlign(n);
    else
        return false;
    return true;
}

bool CChangeAlignmentCommand::Execute()
{
    if (!Read(m_nOldAlign)) return false;
    Apply(m_nNewAlign);
    m_nState = 1;
    return true;
}

bool CChangeAlignmentCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_nOldAlign)) return false;
    m_nState = 2;
    return true;
}

CString CChangeAlignmentCommand::GetName()
{
    return PickObjectName(m_pObj, {
                                      {"CDrawText", RectKind::any, IDS_CMD_ALIGN_TEXT},
                                      {"CDrawCounter", RectKind::any, IDS_CMD_ALIGN_COUNTER},
                                      {"CDrawUserData", RectKind::any, IDS_CMD_ALIGN_USERFIELD},
                                  });
}
