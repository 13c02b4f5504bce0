// The month calendar object: a table rebuilt from its date record and its settings, with an
// optional month header, a line of week-day names, one cell per day of the weeks the month
// touches (days of the neighbouring months in their own format), holidays of a region and
// moon icons in the day cells.
#pragma once

#include "tables/calendar/DrawCalendar.h"

class CMonthInfo;

class CDrawMonth : public CDrawCalendar
{
    DECLARE_SERIAL(CDrawMonth)
public:
    enum { kTextFormatCount = 6 };
    enum { kMonthHeader = 4, kWeekHeader = 5 };

    CDrawMonth();
    CDrawMonth(const CRect& position, const int& nRows, const int& nColumns);
    ~CDrawMonth() override;

    CMonthInfo* GetMonthInfo() const { return m_pInfo; }
    // Takes the date record out without deleting it.
    CMonthInfo* DetachMonthInfo();
    // Replaces the date record, deleting the old one.
    void SetMonthInfo(CMonthInfo* pInfo);

    int GetHeaderMonth() const { return m_nHeaderMonth; }
    void SetHeaderMonth(const int& n) { m_nHeaderMonth = n; }
    int GetWeekSize() const { return m_nWeekSize; }
    void SetWeekSize(const int& n) { m_nWeekSize = n; }

    // Lays the month out in the table model; nothing without a record or with an invalid date.
    void BuildTable() override;
    // The upright moon pictures turned by the object's angle.
    void PrepareRotatedMoons() { RotateMoonIcons(); }
    bool HasMoonIcons() const { return m_moonIcons.IsLoaded(); }

    void Serialize(CArchive& ar) override;
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    bool LoadResources() override;
    void CommitAngle() override;

private:
    // Settings from outside that lie out of range go back to their defaults.
    void Sanitize();
    // The moon pictures from the program's bitmaps, when they are not there yet.
    void EnsureMoonIcons();
    // The month's own settings among the shared ones in the stored forms.
    CExtraSetting HeaderMonthSetting() { return {"HeaderMonth", &m_nHeaderMonth}; }
    CExtraSetting WeekSizeSetting() { return {"WeekSize", &m_nWeekSize}; }

    int m_nWeekSize = 0;
    int m_nHeaderMonth = 0;
    CMonthInfo* m_pInfo = nullptr;
};
