/*
 * Sets a month calendar's header mode, with the old mode captured at construction; Execute and
 * Undo differ only in the value they pass to Apply.
 */
#include "undo/MonthHeaderMonthCommand.h"

#include "tables/DrawMonth.h"

CMonthHeaderMonthCommand::CMonthHeaderMonthCommand(CDrawMonth* pObj, const int& newValue)
    : m_newValue(newValue), m_pObj(pObj)
{
    if (m_pObj) m_oldValue = m_pObj->GetHeaderMonth();
}

bool CMonthHeaderMonthCommand::Apply(const int& value)
{
    if (!m_pObj) return false;
    m_pObj->SetHeaderMonth(value);
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CMonthHeaderMonthCommand::Execute()
{
    // With a null object the state stays unchanged and false is returned.
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CMonthHeaderMonthCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
