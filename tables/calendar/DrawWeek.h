// The week calendar object: a table of seven day cells (and a row or column of week-day names)
// that it fills from its date record, its formats and the holidays of its region, with moon
// icons painted into the day cells.
#pragma once

#include "core/MaskedPicture.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/String.h"
#include "tables/DrawTable.h"
#include "tables/calendar/MoonIcons.h"
#include "tables/calendar/TextFormat.h"

class CWeekInfo;

class CDrawWeek : public CDrawTable
{
    DECLARE_SERIAL(CDrawWeek)
public:
    enum { kTextFormatCount = 5 };
    enum { kNormal = 0, kWeekend = 1, kHoliday = 2, kOutside = 3, kHeader = 4 };

    CDrawWeek();
    explicit CDrawWeek(const CRect& position);
    CDrawWeek(const CRect& position, const int& nRows, const int& nColumns);
    ~CDrawWeek() override;

    CWeekInfo* GetWeekInfo() const { return m_pInfo; }
    // Takes the date record out without deleting it.
    CWeekInfo* DetachWeekInfo();
    // Replaces the date record, deleting the old one.
    void SetWeekInfo(CWeekInfo* pInfo);

    int GetStartWeekDay() const { return m_nStartWeekDay; }
    void SetStartWeekDay(const int& n) { m_nStartWeekDay = n; }
    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(const int& n) { m_nOrientation = n; }
    int GetHeaderWeekDays() const { return m_nHeaderWeekDays; }
    void SetHeaderWeekDays(const int& n) { m_nHeaderWeekDays = n; }
    int GetMoonPhasesDisplay() const { return m_nMoonPhases; }
    void SetMoonPhasesDisplay(const int& n) { m_nMoonPhases = n; }
    int GetWeekHeaderAlign() const { return m_nWeekHeaderAlign; }
    void SetWeekHeaderAlign(const int& n) { m_nWeekHeaderAlign = n; }
    int GetBorderLayout() const { return m_nBorderLayout; }
    void SetBorderLayout(const int& n) { m_nBorderLayout = n; }
    LOGPEN GetBorderPen() const { return m_borderPen; }
    void SetBorderPen(const LOGPEN& pen) { m_borderPen = pen; }
    // Slots 0 to kTextFormatCount - 1; another index gives an all-zero format and sets nothing.
    CTextFormat GetTextFormat(int nIndex) const;
    void GetTextFormat(CTextFormat& format, const int& nIndex) const { format = GetTextFormat(nIndex); }
    void SetTextFormat(const int& nIndex, const CTextFormat& format);
    int GetRegionId() const { return m_nRegionId; }
    void SetRegionId(const int& n) { m_nRegionId = n; }
    CString GetRegionName() const { return m_strRegionName; }
    void SetRegionName(const CString& s) { m_strRegionName = s; }

    // The first day the week shows: 1 January + 7 (week - 1) days, moved back to the first week day.
    COleDateTime GetFirstShownDay() const;
    // Weeks of the record's year in this numbering; -1 without a record.
    int GetWeekCount() const;
    // Lays the week out in the table model from the settings; nothing without a record.
    void BuildTable() override;
    // The icon of a phase (0 to 3), rotated or not.
    const CMaskedPicture& GetMoonIcon(int nPhase, bool bRotated) const;
    // Loads the four icons from the program's bitmaps and rebuilds the rotated ones.
    void LoadMoonIcons();
    void RebuildRotatedIcons();

    void Serialize(CArchive& ar) override;
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    bool LoadResources() override;
    bool SetAngle(int nAngle) override;
    // Scales the column widths and row heights to the tracking rectangle, sharing the rounding
    // remainder out at random, then takes the rectangle.
    void CommitTrackRect() override;
    void CommitAngle() override;
    bool ContainsText(CStringList& texts) override;
    // The cell's background, its moon icon, then the table's painting of the rest.
    void DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground) override;

    // The cell format every slot starts with, in the given text colour.
    static CTextFormat DefaultTextFormat(COLORREF textColor);

private:
    void SetDefaults();

    int m_nWeekHeaderAlign = 0;
    int m_nMoonPhases = 0;
    CTextFormat m_formats[kTextFormatCount];
    int m_nStartWeekDay = 1;
    int m_nHeaderWeekDays = 0;
    int m_nOrientation = 0;
    CWeekInfo* m_pInfo = nullptr;
    int m_nBorderLayout = 0;
    LOGPEN m_borderPen{PS_NULL, {0, 0}, 0};
    int m_nRegionId = -1;
    CString m_strRegionName;
    CMoonIcons m_moonIcons;
};
