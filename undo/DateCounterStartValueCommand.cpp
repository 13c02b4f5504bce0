/*
 * Gives a date counter one new date as both start and current date. The old dates are saved
 * separately, as an advanced counter shows a date past its start: start on the 1st and current on
 * the 5th come back as such.
 */
#include "undo/DateCounterStartValueCommand.h"

#include "res/resource.h"
#include "specials/counter/DateCounter.h"
#include "undo/CommandText.h"
#include "undo/CounterKindName.h"

CDateCounterStartValueCommand::CDateCounterStartValueCommand(CCounterItem* pItem, const COleDateTime& newDate)
    : m_newDate(newDate), m_pItem(pItem)
{}

bool CDateCounterStartValueCommand::Execute()
{
    CDateCounter* pDate = DYNAMIC_DOWNCAST(CDateCounter, m_pItem);
    if (!pDate) return false;
    // The start date itself is kept, so that undo gives it back.
    m_oldDate = pDate->GetStartDate();
    // Both old dates must be read before the setters below overwrite them.
    m_oldCurrent = pDate->GetCurrentDate();
    pDate->SetStartDate(m_newDate);
    pDate->SetCurrentDate(m_newDate);
    m_nState = 1;
    return true;
}

bool CDateCounterStartValueCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    CDateCounter* pDate = DYNAMIC_DOWNCAST(CDateCounter, m_pItem);
    if (!pDate) return false;
    pDate->SetStartDate(m_oldDate);
    pDate->SetCurrentDate(m_oldCurrent);
    m_nState = 2;
    return true;
}

CString CDateCounterStartValueCommand::GetName()
{
    // The kind is fixed because Execute accepts only date counters, so the item is not consulted.
    return FormatCounterCommandName(IDS_CMD_COUNTER_START_VALUE, LoadCommandString(IDS_COUNTER_DATE));
}
