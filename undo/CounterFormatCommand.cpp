/*
 * Switches the format type of a counter item and back. Execute saves the current type before each
 * change, and Undo restores it.
 */
#include "undo/CounterFormatCommand.h"

#include "res/resource.h"
#include "specials/counter/CounterItem.h"
#include "undo/CounterKindName.h"

CCounterFormatCommand::CCounterFormatCommand(CCounterItem* pItem, const int& nNewFormat)
    : m_nNewFormat(nNewFormat), m_pItem(pItem)
{}

bool CCounterFormatCommand::Execute()
{
    if (!m_pItem) return false;
    m_nOldFormat = m_pItem->GetFormatType();
    m_pItem->SetFormatType(m_nNewFormat);
    m_nState = 1;
    return true;
}

bool CCounterFormatCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pItem) return false;
    m_pItem->SetFormatType(m_nOldFormat);
    m_nState = 2;
    return true;
}

CString CCounterFormatCommand::GetName()
{
    // The kinds GetCounterKindName is given, in this order; the 4 must match the number of
    // entries.
    static const int order[] = {counterKindDecimal, counterKindInteger, counterKindLetter, counterKindDate};
    return FormatCounterCommandName(IDS_CMD_COUNTER_FORMAT, GetCounterKindName(m_pItem, order, 4));
}
