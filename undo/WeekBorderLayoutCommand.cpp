/*
 * Sets the border layout of a week calendar and restores the earlier one, with Execute and Undo
 * both going through Apply.
 */
#include "undo/WeekBorderLayoutCommand.h"

#include "tables/calendar/DrawWeek.h"

CWeekBorderLayoutCommand::CWeekBorderLayoutCommand(CDrawWeek* pObj, const int& newValue)
    : m_newValue(newValue), m_pObj(pObj)
{
    // Read at construction, so Undo returns to the layout the calendar had when the command was
    // built.
    if (m_pObj) m_oldValue = m_pObj->GetBorderLayout();
}

bool CWeekBorderLayoutCommand::Apply(const int& value)
{
    if (!m_pObj) return false;
    m_pObj->SetBorderLayout(value);
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CWeekBorderLayoutCommand::Execute()
{
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CWeekBorderLayoutCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
