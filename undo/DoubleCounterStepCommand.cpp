#include "undo/DoubleCounterStepCommand.h"

#include "res/resource.h"
#include "specials/counter/DoubleCounter.h"
#include "undo/CommandText.h"
#include "undo/CounterKindName.h"

CDoubleCounterStepCommand::CDoubleCounterStepCommand(CCounterItem* pItem, const double& dNewStep)
    : m_dNewStep(dNewStep), m_pItem(pItem)
{}

bool CDoubleCounterStepCommand::Execute()
{
    CDoubleCounter* pDouble = DYNAMIC_DOWNCAST(CDoubleCounter, m_pItem);
    if (!pDouble) return false;
    m_dOldStep = pDouble->GetStep();
    pDouble->SetStep(m_dNewStep);
    m_nState = 1;
    return true;
}

bool CDoubleCounterStepCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    CDoubleCounter* pDouble = DYNAMIC_DOWNCAST(CDoubleCounter, m_pItem);
    if (!pDouble) return false;
    pDouble->SetStep(m_dOldStep);
    m_nState = 2;
    return true;
}

CString CDoubleCounterStepCommand::GetName()
{
    return FormatCounterCommandName(IDS_CMD_COUNTER_STEP, LoadCommandString(IDS_COUNTER_DECIMAL));
}
