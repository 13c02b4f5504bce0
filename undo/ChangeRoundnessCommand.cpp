/*
 * Sets a rectangle's corner roundness forwards and backwards through one helper: Execute applies
 * the new value and Undo the old one. Both values come from the caller, so nothing is read from
 * the object before the change.
 */
#include "undo/ChangeRoundnessCommand.h"

#include "drawing/DrawRect.h"
#include "res/resource.h"
#include "undo/CommandText.h"

CChangeRoundnessCommand::CChangeRoundnessCommand(CDrawObj* pObj, CPoint oldRoundness, CPoint newRoundness)
    : m_oldRoundness(oldRoundness), m_newRoundness(newRoundness), m_pObj(pObj)
{}

bool CChangeRoundnessCommand::Apply(CPoint roundness, BYTE nState)
{
    CDrawRect* pRect = DYNAMIC_DOWNCAST(CDrawRect, m_pObj);
    // A null or non-rectangle target stops here with the state unchanged, so Undo still finds
    // stateNew if nothing ran.
    if (!pRect) return false;
    pRect->SetTrackRoundness(roundness.x, roundness.y);
    pRect->CommitTrackRect();
    m_nState = nState;
    return true;
}

bool CChangeRoundnessCommand::Execute() { return Apply(m_newRoundness, 1); }

bool CChangeRoundnessCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    return Apply(m_oldRoundness, 2);
}

CString CChangeRoundnessCommand::GetDescription()
{
    CString strValues;
    strValues.Format(LoadCommandString(IDS_CMD_ROUNDNESS_DESC), (int)m_oldRoundness.x, (int)m_oldRoundness.y,
                     (int)m_newRoundness.x, (int)m_newRoundness.y);
    CDrawRect* pRect = DYNAMIC_DOWNCAST(CDrawRect, m_pObj);
    return FormatAppliedTo(pRect ? pRect->GetShapeName() : CString(), strValues);
}
