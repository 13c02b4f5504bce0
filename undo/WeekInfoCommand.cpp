#include "undo/WeekInfoCommand.h"

#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/WeekInfo.h"
#include "undo/ScratchSwap.h"

CWeekInfoCommand::CWeekInfoCommand(CDrawWeek* pObj, CWeekInfo* pNew) : m_pNew(pNew), m_pObj(pObj) {}

CWeekInfoCommand::~CWeekInfoCommand()
{
    // Until it is executed the new record is the command's too.
    if (m_nState == 1)
        delete m_pOld;
    else
        delete m_pNew;
    FreeScratch(m_hRecord);
}

bool CWeekInfoCommand::Swap(CWeekInfo*& pOut, CWeekInfo* pIn)
{
    CDrawWeek* pObj = m_pObj;
    if (!pObj) return false;
    pOut = pObj->DetachWeekInfo();
    DWORD hNew = 0, dwError = 0;
    if (pOut && !pOut->WriteToScratch(&hNew, &dwError)) hNew = 0;
    // A held record goes whether or not it could be read back.
    if (pIn && m_hRecord) pIn->ReadFromScratch(m_hRecord);
    FreeScratch(m_hRecord);
    pObj->SetWeekInfo(pIn);
    pObj->BuildTable();
    m_hRecord = hNew;
    return true;
}

bool CWeekInfoCommand::Execute()
{
    if (!Swap(m_pOld, m_pNew)) return false;
    m_nState = 1;
    return true;
}

bool CWeekInfoCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Swap(m_pNew, m_pOld)) return false;
    m_nState = 2;
    return true;
}
