/*
 * Sets a whole-number step on a date, integer or letter counter and puts the old one back on undo.
 * Read and Apply must cover the same classes in the same order, since Execute relies on Read's
 * success and does not check the result of Apply.
 */
#include "undo/CounterStepCommand.h"

#include "res/resource.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/IntCounter.h"
#include "undo/CounterKindName.h"

CCounterStepCommand::CCounterStepCommand(CCounterItem* pItem, const int& nNewStep)
    : m_nNewStep(nNewStep), m_pItem(pItem)
{}

bool CCounterStepCommand::Read(int& n) const
{
    if (CDateCounter* pDate = DYNAMIC_DOWNCAST(CDateCounter, m_pItem))
        n = pDate->GetStep();
    else if (CIntCounter* pInt = DYNAMIC_DOWNCAST(CIntCounter, m_pItem))
        n = pInt->GetStep();
    else if (CCharCounter* pChar = DYNAMIC_DOWNCAST(CCharCounter, m_pItem))
        n = pChar->GetStep();
    else
        return false;
    return true;
}

// The step is handed on without a range check, so zero and negative values reach the item as they
// are.
bool CCounterStepCommand::Apply(int n)
{
    if (CDateCounter* pDate = DYNAMIC_DOWNCAST(CDateCounter, m_pItem))
        pDate->SetStep(n);
    else if (CIntCounter* pInt = DYNAMIC_DOWNCAST(CIntCounter, m_pItem))
        pInt->SetStep(n);
    else if (CCharCounter* pChar = DYNAMIC_DOWNCAST(CCharCounter, m_pItem))
        pChar->SetStep(n);
    else
        return false;
    return true;
}

bool CCounterStepCommand::Execute()
{
    // Reading the old step doubles as the test of the kind: an item of another class is refused
    // here, before the step or the state is changed.
    if (!Read(m_nOldStep)) return false;
    Apply(m_nNewStep);
    m_nState = 1;
    return true;
}

bool CCounterStepCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_nOldStep)) return false;
    m_nState = 2;
    return true;
}

CString CCounterStepCommand::GetName()
{
    static const int order[] = {counterKindInteger, counterKindLetter, counterKindDate};
    return FormatCounterCommandName(IDS_CMD_COUNTER_STEP, GetCounterKindName(m_pItem, order, 3));
}
