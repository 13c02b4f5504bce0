/*
 * Sets the start and current value of a decimal, integer or letter counter. The constructors store
 * the new value in three number types at once, because the item's class is first looked at in
 * Execute. Execute saves the old start value in the member for that class, and Apply tests the
 * classes in the same order, so Undo reads the member that was filled.
 */
#include "undo/CounterStartValueCommand.h"

#include "res/resource.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/DoubleCounter.h"
#include "specials/counter/IntCounter.h"
#include "undo/CounterKindName.h"

CCounterStartValueCommand::CCounterStartValueCommand(CCounterItem* pItem, const int& nNewValue) : m_pItem(pItem)
{
    m_new.nInt = nNewValue;
    // The cast keeps the low eight bits: 321 becomes 65.
    m_new.nChar = (BYTE)nNewValue;
    m_new.dDouble = nNewValue;
}

CCounterStartValueCommand::CCounterStartValueCommand(CCounterItem* pItem, const BYTE& nNewValue) : m_pItem(pItem)
{
    m_new.nInt = nNewValue;
    m_new.nChar = nNewValue;
    m_new.dDouble = nNewValue;
}

CCounterStartValueCommand::CCounterStartValueCommand(CCounterItem* pItem, const double& dNewValue) : m_pItem(pItem)
{
    // The fraction is cut off for the whole-number members: 2.75 gives 2, 2 and 2.75. Going
    // through int first makes the byte wrap, so 300.5 gives 300 and then 44.
    m_new.nInt = (int)dNewValue;
    m_new.nChar = (BYTE)(int)dNewValue;
    m_new.dDouble = dNewValue;
}

bool CCounterStartValueCommand::Apply(const Value& value)
{
    if (CDoubleCounter* pDouble = DYNAMIC_DOWNCAST(CDoubleCounter, m_pItem)) {
        pDouble->SetStartValue(value.dDouble);
        pDouble->SetCurrentValue(value.dDouble);
    } else if (CIntCounter* pInt = DYNAMIC_DOWNCAST(CIntCounter, m_pItem)) {
        pInt->SetStartValue(value.nInt);
        pInt->SetCurrentValue(value.nInt);
    } else if (CCharCounter* pChar = DYNAMIC_DOWNCAST(CCharCounter, m_pItem)) {
        pChar->SetStartValue(value.nChar);
        pChar->SetCurrentValue(value.nChar);
    } else {
        return false;
    }
    return true;
}

bool CCounterStartValueCommand::Execute()
{
    if (CDoubleCounter* pDouble = DYNAMIC_DOWNCAST(CDoubleCounter, m_pItem))
        m_old.dDouble = pDouble->GetStartValue();
    else if (CIntCounter* pInt = DYNAMIC_DOWNCAST(CIntCounter, m_pItem))
        m_old.nInt = pInt->GetStartValue();
    else if (CCharCounter* pChar = DYNAMIC_DOWNCAST(CCharCounter, m_pItem))
        m_old.nChar = pChar->GetStartValue();
    else
        return false;
    // The chain above has already found one of the three classes, so Apply cannot fail here.
    Apply(m_new);
    m_nState = 1;
    return true;
}

bool CCounterStartValueCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_old)) return false;
    m_nState = 2;
    return true;
}

CString CCounterStartValueCommand::GetName()
{
    static const int order[] = {counterKindDecimal, counterKindInteger, counterKindLetter};
    return FormatCounterCommandName(IDS_CMD_COUNTER_START_VALUE, GetCounterKindName(m_pItem, order, 3));
}
