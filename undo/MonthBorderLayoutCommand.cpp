/*
 * Switches a month calendar between two border layouts through one shared setter, Apply; the old
 * layout is read at construction, not at Execute.
 */
#include "undo/MonthBorderLayoutCommand.h"

#include "tables/DrawMonth.h"

CMonthBorderLayoutCommand::CMonthBorderLayoutCommand(CDrawMonth* pObj, const int& newValue)
    : m_newValue(newValue), m_pObj(pObj)
{
    if (m_pObj) m_oldValue = m_pObj->GetBorderLayout();
}

bool CMonthBorderLayoutCommand::Apply(const int& value)
{
    if (!m_pObj) return false;
    m_pObj->SetBorderLayout(value);
    // Rebuilds after the setter, so that the table is built with the new layout.
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CMonthBorderLayoutCommand::Execute()
{
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CMonthBorderLayoutCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
