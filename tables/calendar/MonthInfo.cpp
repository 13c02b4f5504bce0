/*
 * Keeps a date and the moon phases of its month in step. Construction, cloning, copying and both
 * ways of reading pass through SetDate, which recomputes the phases, so the phases themselves are
 * not stored. Readers rebuild the date from a status and a day value and settle bad input before
 * handing it on.
 */
#include "tables/calendar/MonthInfo.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

#include <cmath>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CMonthInfo, CObject)

CMonthInfo::CMonthInfo() { SetDate(COleDateTime::GetCurrentTime()); }

void CMonthInfo::SetDate(const COleDateTime& date)
{
    m_date = date;
    CalculateMoonPhases();
}

void CMonthInfo::CalculateMoonPhases()
{
    // Cleared before the status test, so an invalid or null date leaves no phases of the previous
    // month behind.
    m_events.clear();
    if (m_date.GetStatus() != COleDateTime::valid) return;
    const int year = m_date.GetYear(), month = m_date.GetMonth();
    const COleDateTime first(year, month, 1, 0, 0, 0);
    const COleDateTime end =
        month == 12 ? COleDateTime(year + 1, 1, 1, 0, 0, 0) : COleDateTime(year, month + 1, 1, 0, 0, 0);
    if (first.GetStatus() != COleDateTime::valid) return;
    // For December 9999 the end would be 1 January 10000, which COleDateTime cannot hold.
    if (end.GetStatus() != COleDateTime::valid) {
        // The last month of the range ends with the range.
        m_events = MoonPhasesBetween(first, COleDateTime(year, 12, 31, 23, 59, 59));
        return;
    }
    m_events = MoonPhasesBetween(first, end);
}

// The events cover only the record's own month, so a day shown from a neighbouring month gets
// kNoPhase.
int CMonthInfo::GetMoonPhase(const COleDateTime& date) const { return MoonPhaseOn(m_events, date, kNoPhase); }

CMonthInfo* CMonthInfo::Clone() const
{
    auto* p = new CMonthInfo;
    p->SetDate(m_date);
    return p;
}

void CMonthInfo::CopyFrom(const CMonthInfo* pOther)
{
    if (pOther) SetDate(pOther->m_date);
}

bool CMonthInfo::operator==(const CMonthInfo& other) const
{
    return m_date.GetStatus() == other.m_date.GetStatus() && m_date.GetMonth() == other.m_date.GetMonth() &&
           m_date.GetYear() == other.m_date.GetYear();
}

void CMonthInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (int)m_date.GetStatus() << (double)(DATE)m_date;
        return;
    }
    int status = 0;
    double value = 0;
    ar >> status >> value;
    COleDateTime date;
    if (std::isfinite(value)) date = COleDateTime(value);
    // Only a valid status with a convertible value stays valid. A stored null stays null, and
    // anything else, such as an unknown status 7, becomes invalid.
    if (status != COleDateTime::valid || date.GetStatus() != COleDateTime::valid)
        date.SetStatus(status == COleDateTime::null ? COleDateTime::null : COleDateTime::invalid);
    SetDate(date);
}

void CMonthInfo::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    // Starts from the present status, so a missing "status" attribute keeps it.
    int status = (int)m_date.GetStatus();
    XmlGetIntAttribute(pElement, "status", status);
    CString text;
    // atof gives 0.0 for text that does not begin with a number.
    const double value = XmlGetStringAttribute(pElement, "datetime", text) ? std::atof(text) : 0.0;
    COleDateTime date;
    if (std::isfinite(value)) date = COleDateTime(value);
    if (status != COleDateTime::valid || date.GetStatus() != COleDateTime::valid)
        date.SetStatus(status == COleDateTime::null ? COleDateTime::null : COleDateTime::invalid);
    SetDate(date);
}

IXMLElement* CMonthInfo::WriteXml(IXMLDocument* pDoc)
{
    IXMLElement* pElement = XmlCreateElement(pDoc, 0, "month");
    if (!pElement) return nullptr;
    XmlSetAttribute(pElement, "status", std::to_string((int)m_date.GetStatus()).c_str());
    // A date out of range (read from a damaged file) is written as day 0, never converted.
    const DATE day = m_date.GetStatus() == COleDateTime::valid ? (DATE)m_date : 0.0;
    // The cast drops the time of day: 45321.75 is written as 45321, which still lies in the same
    // month.
    XmlSetAttribute(pElement, "datetime", std::to_string((long long)day).c_str());
    return pElement;
}

bool CMonthInfo::WriteToScratch(DWORD* phRecord, DWORD*)
{
    // Handle 0 is reported since nothing was written; the caller may pass null for it.
    if (phRecord) *phRecord = 0;
    return true;
}

bool CMonthInfo::ReadFromScratch(DWORD) { return true; }
