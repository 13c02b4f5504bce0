// The week calendar object: a table of seven day cells (and a row or column of week-day names)
// that it fills from its date record, its formats and the holidays of its region, with moon
// icons painted into the day cells.
#pragma once

#include "platform/mfc/OleDateTime.h"
#include "tables/calendar/DrawCalendar.h"

class CWeekInfo;

class CDrawWeek : public CDrawCalendar
{
    DECLARE_SERIAL(CDrawWeek)
public:
    enum { kTextFormatCount = 5 };
    enum { kHeader = 4 };

    CDrawWeek();
    explicit CDrawWeek(const CRect& position);
    CDrawWeek(const CRect& position, const int& nRows, const int& nColumns);
    ~CDrawWeek() override;

    CWeekInfo* GetWeekInfo() const { return m_pInfo; }
    // Takes the date record out without deleting it.
    CWeekInfo* DetachWeekInfo();
    // Replaces the date record, deleting the old one.
    void SetWeekInfo(CWeekInfo* pInfo);

    using CDrawCalendar::GetTextFormat;
    void GetTextFormat(CTextFormat& format, const int& nIndex) const { format = GetTextFormat(nIndex); }

    // The first day the week shows: 1 January + 7 (week - 1) days, moved back to the first week day.
    COleDateTime GetFirstShownDay() const;
    // Weeks of the record's year in this numbering; -1 without a record.
    int GetWeekCount() const;
    // Lays the week out in the table model from the settings; nothing without a record.
    void BuildTable() override;
    // Loads the four icons from the program's bitmaps and rebuilds the rotated ones.
    void LoadMoonIcons();
    void RebuildRotatedIcons() { RotateMoonIcons(); }

    void Serialize(CArchive& ar) override;
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    bool LoadResources() override;
    void CommitAngle() override;

private:
    CWeekInfo* m_pInfo = nullptr;
};
