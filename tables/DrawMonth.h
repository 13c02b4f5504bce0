// The month calendar object: a table rebuilt from its date record and its settings, with an
// optional month header, a line of week-day names, one cell per day of the weeks the month
// touches (days of the neighbouring months in their own format), holidays of a region and
// moon icons in the day cells.
#pragma once

#include "core/MaskedPicture.h"
#include "platform/mfc/String.h"
#include "tables/calendar/MoonIcons.h"
#include "tables/calendar/TextFormat.h"
#include "tables/DrawTable.h"

class CMonthInfo;

class CDrawMonth : public CDrawTable
{
    DECLARE_SERIAL(CDrawMonth)
public:
    enum { kTextFormatCount = 6 };
    enum { kNormal = 0, kWeekend = 1, kHoliday = 2, kOutside = 3, kMonthHeader = 4, kWeekHeader = 5 };

    CDrawMonth();
    CDrawMonth(const CRect& position, const int& nRows, const int& nColumns);
    ~CDrawMonth() override;

    CMonthInfo* GetMonthInfo() const { return m_pInfo; }
    // Takes the date record out without deleting it.
    CMonthInfo* DetachMonthInfo();
    // Replaces the date record, deleting the old one.
    void SetMonthInfo(CMonthInfo* pInfo);

    int GetStartWeekDay() const { return m_nStartWeekDay; }
    void SetStartWeekDay(const int& n) { m_nStartWeekDay = n; }
    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(const int& n) { m_nOrientation = n; }
    int GetHeaderMonth() const { return m_nHeaderMonth; }
    void SetHeaderMonth(const int& n) { m_nHeaderMonth = n; }
    int GetWeekSize() const { return m_nWeekSize; }
    void SetWeekSize(const int& n) { m_nWeekSize = n; }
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
    void SetTextFormat(int nIndex, const CTextFormat& format);
    int GetRegionId() const { return m_nRegionId; }
    void SetRegionId(const int& n) { m_nRegionId = n; }
    CString GetRegionName() const { return m_strRegionName; }
    void SetRegionName(const CString& s) { m_strRegionName = s; }

    // Lays the month out in the table model; nothing without a record or with an invalid date.
    void BuildTable() override;
    // The upright moon pictures turned by the object's angle.
    void PrepareRotatedMoons();
    // The icon of a phase (0 to 3), turned or not.
    const CMaskedPicture& GetMoonIcon(int nPhase, bool bRotated) const;
    bool HasMoonIcons() const { return m_moonIcons.IsLoaded(); }

    void Serialize(CArchive& ar) override;
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    bool LoadResources() override;
    bool SetAngle(int nAngle) override;
    void CommitTrackRect() override;
    void CommitAngle() override;
    bool ContainsText(CStringList& texts) override;
    // The cell's background, its moon icon, then the table's painting of the rest.
    void DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground) override;

private:
    void SetDefaults();
    // Settings from outside that lie out of range go back to their defaults.
    void Sanitize();
    // The moon pictures from the program's bitmaps, when they are not there yet.
    void EnsureMoonIcons();

    int m_nWeekHeaderAlign = 0;
    int m_nWeekSize = 0;
    int m_nMoonPhases = 0;
    CTextFormat m_formats[kTextFormatCount];
    int m_nStartWeekDay = 1;
    int m_nHeaderWeekDays = 0;
    int m_nHeaderMonth = 0;
    int m_nOrientation = 0;
    CMonthInfo* m_pInfo = nullptr;
    int m_nBorderLayout = 0;
    LOGPEN m_borderPen;
    int m_nRegionId = -1;
    CString m_strRegionName;
    CMoonIcons m_moonIcons;
};
