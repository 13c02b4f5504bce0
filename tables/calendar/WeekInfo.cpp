/*
 * Holds a year and a week number and derives from them the first day and the moon phases around
 * it. Year and week are what gets copied, compared and stored, in archives, XML and scratch
 * records alike; the phases are worked out again after each of those loads or copies. SetYear and
 * SetWeek change the numbers alone, so the phase list follows at the next CalculateMoonPhases.
 */
#include "tables/calendar/WeekInfo.h"

#include "core/ScratchFileManager.h"
#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "tables/calendar/MoonPhases.h"

#include <string>

IMPLEMENT_DYNAMIC(CWeekInfo, CObject)

CWeekInfo::CWeekInfo() : m_nYear(COleDateTime::GetCurrentTime().GetYear()) {}

COleDateTime CWeekInfo::GetFirstDay() const
{
    COleDateTime day(m_nYear, 1, 1, 0, 0, 0);
    if (day.GetStatus() != COleDateTime::valid) return day;
    // Week 3 adds 14 days and gives 15 January. The subtraction is done in 64 bits so that an
    // extreme week number cannot overflow.
    return day + COleDateTimeSpan((double)((long long)m_nWeek - 1) * 7);
}

void CWeekInfo::CalculateMoonPhases()
{
    m_phases.clear();
    const COleDateTime first = GetFirstDay();
    if (first.GetStatus() != COleDateTime::valid) return;
    // The calendar shows the seven days from its first week day on, which lie up to six days
    // before or after the first day; the record holds the phases of every day it may show.
    const COleDateTime from = first - COleDateTimeSpan(6.0);
    // The end is exclusive: for week 1 of 2024 the span runs from 26 December 2023 up to, but not
    // including, 14 January.
    const COleDateTime to = first + COleDateTimeSpan(13.0);
    // Near the limits of the date range a bound can be invalid although the first day is valid;
    // the list then stays empty.
    if (from.GetStatus() != COleDateTime::valid || to.GetStatus() != COleDateTime::valid) return;
    for (const MoonPhaseEvent& e : MoonPhasesBetween(from, to)) m_phases.push_back({e.nKind, e.moment});
}

int CWeekInfo::GetMoonPhase(const COleDateTime& date) const { return MoonPhaseOn(m_phases, date, kNoPhase); }

CWeekInfo* CWeekInfo::Clone() const
{
    auto* p = new CWeekInfo;
    p->CopyFrom(this);
    return p;
}

void CWeekInfo::CopyFrom(const CWeekInfo* pOther)
{
    if (!pOther) return;
    m_nYear = pOther->m_nYear;
    m_nWeek = pOther->m_nWeek;
    CalculateMoonPhases();
}

void CWeekInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Two ints, year before week; the loading branch must read them in the same order.
        ar << m_nYear << m_nWeek;
    } else {
        int nYear = 0, nWeek = 0;
        ar >> nYear >> nWeek;
        m_nYear = nYear;
        m_nWeek = nWeek;
        CalculateMoonPhases();
    }
}

void CWeekInfo::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    XmlGetIntAttribute(pElement, "year", m_nYear);
    XmlGetIntAttribute(pElement, "week", m_nWeek);
    CalculateMoonPhases();
}

IXMLElement* CWeekInfo::WriteXml(IXMLDocument* pDoc)
{
    IXMLElement* pElement = XmlCreateElement(pDoc, 0, "week");
    if (!pElement) return nullptr;
    XmlSetAttribute(pElement, "year", std::to_string(m_nYear).c_str());
    XmlSetAttribute(pElement, "week", std::to_string(m_nWeek).c_str());
    return pElement;
}

bool CWeekInfo::WriteToScratch(DWORD* phRecord, DWORD* pError)
{
    if (phRecord) *phRecord = 0;
    if (!g_pScratchFileManager || !phRecord) return false;
    // ReadFromScratch expects this same layout of two ints, year first.
    const int values[2] = {m_nYear, m_nWeek};
    const DWORD h = g_pScratchFileManager->Allocate(sizeof(values));
    if (!h || !g_pScratchFileManager->Write(h, values, sizeof(values), 0)) {
        if (pError) *pError = g_pScratchFileManager->GetLastError();
        // A record that was allocated but could not be written is released here, and the caller's
        // handle stays 0.
        if (h) g_pScratchFileManager->Free(h);
        return false;
    }
    *phRecord = h;
    return true;
}

bool CWeekInfo::ReadFromScratch(DWORD hRecord)
{
    // Reading into a local array leaves year, week and phases untouched when the read fails.
    int values[2] = {0, 0};
    if (!g_pScratchFileManager || !hRecord || !g_pScratchFileManager->Read(hRecord, values, sizeof(values), 0))
        return false;
    m_nYear = values[0];
    m_nWeek = values[1];
    CalculateMoonPhases();
    return true;
}
