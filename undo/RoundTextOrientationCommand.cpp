#include "undo/RoundTextOrientationCommand.h"

#include "drawing/DrawRoundText.h"
#include "res/resource.h"
#include "undo/CommandText.h"

CRoundTextOrientationCommand::CRoundTextOrientationCommand(CDrawObj* pObj, const BYTE& nNewOrientation)
    : m_nNewOrientation(nNewOrientation), m_pObj(pObj)
{
    if (CDrawRoundText* pRound = DYNAMIC_DOWNCAST(CDrawRoundText, m_pObj))
        m_nOldOrientation = pRound->GetOrientation() ? 1 : 0;
}

bool CRoundTextOrientationCommand::Apply(BYTE n, BYTE nState)
{
    CDrawRoundText* pRound = DYNAMIC_DOWNCAST(CDrawRoundText, m_pObj);
    if (!pRound) return false;
    pRound->SetOrientation(n != 0);
    m_nState = nState;
    return true;
}

bool CRoundTextOrientationCommand::Execute() { return Apply(m_nNewOrientation, 1); }

bool CRoundTextOrientationCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    return Apply(m_nOldOrientation, 2);
}

CString CRoundTextOrientationCommand::GetName()
{
    return m_pObj ? LoadCommandString(IDS_CMD_ROUNDTEXT_ORIENTATION) : CString();
}
