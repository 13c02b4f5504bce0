/*
 * Sets the header week day value of a week calendar and takes it back, keeping both values for
 * repeated runs.
 */
#include "undo/WeekHeaderWeekDaysCommand.h"

#include "tables/calendar/DrawWeek.h"

CWeekHeaderWeekDaysCommand::CWeekHeaderWeekDaysCommand(CDrawWeek* pObj, const int& newValue)
    : m_newValue(newValue), m_pObj(pObj)
{
    if (m_pObj) m_oldValue = m_pObj->GetHeaderWeekDays();
}

bool CWeekHeaderWeekDaysCommand::Apply(const int& value)
{
    if (!m_pObj) return false;
    m_pObj->SetHeaderWeekDays(value);
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CWeekHeaderWeekDaysCommand::Execute()
{
    // With old value 0 and new value 2, Execute sets 2, Undo sets 0 and a further Execute sets 2
    // again.
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CWeekHeaderWeekDaysCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
