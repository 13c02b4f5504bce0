/*
 * Swaps the border pen of a week calendar between the recorded old one and the new one, both
 * through Apply.
 */
#include "undo/WeekBorderPenCommand.h"

#include "tables/calendar/DrawWeek.h"

CWeekBorderPenCommand::CWeekBorderPenCommand(CDrawWeek* pObj, const LOGPEN& newValue)
    : m_newValue(newValue), m_pObj(pObj)
{
    if (m_pObj) m_oldValue = m_pObj->GetBorderPen();
}

bool CWeekBorderPenCommand::Apply(const LOGPEN& value)
{
    if (!m_pObj) return false;
    m_pObj->SetBorderPen(value);
    // The pen is set in either case; m_bRebuild decides only whether the table is built again at
    // once.
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CWeekBorderPenCommand::Execute()
{
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CWeekBorderPenCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
