#include "undo/CounterTypeCommand.h"

#include "res/resource.h"
#include "specials/counter/CounterItem.h"
#include "specials/counter/DrawCounter.h"
#include "undo/CommandText.h"

CCounterTypeCommand::CCounterTypeCommand(CDrawCounter* pCounter, CCounterItem* pNewItem)
    : m_pNewItem(pNewItem), m_pCounter(pCounter)
{}

CCounterTypeCommand::~CCounterTypeCommand()
{
    // Until it is executed the new value is the command's too.
    if (m_nState == 1)
        delete m_pOldItem;
    else
        delete m_pNewItem;
}

bool CCounterTypeCommand::Execute()
{
    if (!m_pCounter) return false;
    m_pOldItem = m_pCounter->DetachCounterItem();
    m_pCounter->SetCounterItem(m_pNewItem);
    m_nState = 1;
    return true;
}

bool CCounterTypeCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pCounter) return false;
    m_pNewItem = m_pCounter->DetachCounterItem();
    m_pCounter->SetCounterItem(m_pOldItem);
    m_nState = 2;
    return true;
}

CString CCounterTypeCommand::GetName()
{
    // Before the first execution the counter's current item is the one that will be replaced.
    const bool bHadItem = m_nState == 0 ? (m_pCounter && m_pCounter->GetCounterItem()) : m_pOldItem != nullptr;
    if (!bHadItem) return LoadCommandString(IDS_CMD_COUNTER_ITEM_ADD);
    if (!m_pNewItem) return LoadCommandString(IDS_UNDO_DELETE_COUNTER);
    return LoadCommandString(IDS_CMD_COUNTER_TYPE);
}
