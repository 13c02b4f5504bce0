// The week calendar's date record: year and week, and the moon phases (local time) of the days
// a week calendar may show for it: six days before its first day to six days after its seventh. It moves its data into a scratch record while an undo step keeps it off its object.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"
#include "tables/calendar/MoonPhases.h"

#include <vector>

class CWeekInfo : public CObject
{
    DECLARE_DYNAMIC(CWeekInfo)
public:
    // 0 new moon, 1 first quarter, 2 full moon, 3 last quarter; kNoPhase for a day without one.
    enum { kNoPhase = 4 };
    using MoonPhase = MoonPhaseEvent;

    // The current year, week 1, no phases until the first recalculation.
    CWeekInfo();
    ~CWeekInfo() override = default;

    int GetYear() const { return m_nYear; }
    void SetYear(const int& n) { m_nYear = n; }
    int GetWeek() const { return m_nWeek; }
    void SetWeek(const int& n) { m_nWeek = n; }

    // 00:00 of 1 January plus (week - 1) * 7 days, whatever weekday that is.
    COleDateTime GetFirstDay() const;
    const std::vector<MoonPhase>& GetMoonPhases() const { return m_phases; }
    // The kind of the first phase on the date's day; kNoPhase when there is none.
    int GetMoonPhase(const COleDateTime& date) const;
    void CalculateMoonPhases();

    // A new record with the same year and week and fresh phases.
    CWeekInfo* Clone() const;
    void CopyFrom(const CWeekInfo* pOther);
    bool operator==(const CWeekInfo& other) const { return m_nYear == other.m_nYear && m_nWeek == other.m_nWeek; }
    bool operator!=(const CWeekInfo& other) const { return !(*this == other); }
    bool ContainsText(LPCTSTR) const { return false; }

    void Serialize(CArchive& ar) override;
    // Attributes that are missing or no number keep their values; the phases are recalculated.
    virtual void ReadXml(IXMLElement* pElement);
    // The "week" element, the caller's to append and release.
    virtual IXMLElement* WriteXml(IXMLDocument* pDoc);

    // Writes the record to a new scratch record; false (with the scratch manager's error code)
    // when none could be made.
    virtual bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    // Reads the record back from a scratch record; false when it cannot be read.
    virtual bool ReadFromScratch(DWORD hRecord);

private:
    int m_nYear;
    int m_nWeek = 1;
    std::vector<MoonPhase> m_phases;
};
