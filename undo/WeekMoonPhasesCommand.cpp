/*
 * Switches the moon phase display of a week calendar to a new value and back, through the shared
 * Apply.
 */
#include "undo/WeekMoonPhasesCommand.h"

#include "tables/calendar/DrawWeek.h"

CWeekMoonPhasesCommand::CWeekMoonPhasesCommand(CDrawWeek* pObj, const int& newValue)
    : m_newValue(newValue), m_pObj(pObj)
{
    if (m_pObj) m_oldValue = m_pObj->GetMoonPhasesDisplay();
}

bool CWeekMoonPhasesCommand::Apply(const int& value)
{
    if (!m_pObj) return false;
    m_pObj->SetMoonPhasesDisplay(value);
    // Must follow the setter, so that the table is built from the new value and not the previous
    // one.
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CWeekMoonPhasesCommand::Execute()
{
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CWeekMoonPhasesCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
