// The month calendar's date record: the shown month (any moment in it) and the moon phases that
// fall in that month, in local time.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"
#include "tables/calendar/MoonPhases.h"

#include <vector>

class CMonthInfo : public CObject
{
    DECLARE_DYNAMIC(CMonthInfo)
public:
    enum { kNoPhase = 4 };

    // The current local date and time.
    CMonthInfo();
    ~CMonthInfo() override = default;

    // Takes value and status and recomputes the phases for the date's month.
    void SetDate(const COleDateTime& date);
    COleDateTime GetDate() const { return m_date; }
    int GetYear() const { return m_date.GetYear(); }
    int GetMonth() const { return m_date.GetMonth(); }
    const std::vector<MoonPhaseEvent>& GetMoonPhases() const { return m_events; }
    // The kind of the first phase on the date's day; kNoPhase when there is none.
    int GetMoonPhase(const COleDateTime& date) const;

    CMonthInfo* Clone() const;
    void CopyFrom(const CMonthInfo* pOther);
    // Same status, year and month; day and time do not count.
    bool operator==(const CMonthInfo& other) const;
    bool operator!=(const CMonthInfo& other) const { return !(*this == other); }
    bool ContainsText(LPCTSTR) const { return false; }

    // Status and date value (a double).
    void Serialize(CArchive& ar) override;
    // "status" and "datetime" (the whole day number; a missing one reads as 0.0).
    virtual void ReadXml(IXMLElement* pElement);
    // The "month" element, the caller's to append and release.
    virtual IXMLElement* WriteXml(IXMLDocument* pDoc);
    // The record has nothing to swap: both report true and move nothing.
    virtual bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    virtual bool ReadFromScratch(DWORD hRecord);

private:
    void CalculateMoonPhases();

    COleDateTime m_date;
    std::vector<MoonPhaseEvent> m_events;
};
