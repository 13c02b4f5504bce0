/*
 * Changes the region id and region name of a week calendar as one step, and restores both together
 * on undo.
 */
#include "undo/WeekRegionCommand.h"

#include "tables/calendar/DrawWeek.h"

CWeekRegionCommand::CWeekRegionCommand(CDrawWeek* pObj, const int& nNewId, const CString& strNewName)
    : m_strNewName(strNewName), m_nNewId(nNewId), m_pObj(pObj)
{
    if (m_pObj) {
        m_strOldName = m_pObj->GetRegionName();
        m_nOldId = m_pObj->GetRegionId();
    }
}

bool CWeekRegionCommand::Apply(int nId, const CString& strName)
{
    if (!m_pObj) return false;
    m_pObj->SetRegionId(nId);
    m_pObj->SetRegionName(strName);
    // Runs after both setters, so the table is never built here from a new id with an old name.
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CWeekRegionCommand::Execute()
{
    if (!Apply(m_nNewId, m_strNewName)) return false;
    m_nState = 1;
    return true;
}

bool CWeekRegionCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_nOldId, m_strOldName)) return false;
    m_nState = 2;
    return true;
}
