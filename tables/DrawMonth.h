// The month calendar object: a table built from its date record and its layout properties.
#pragma once

#include "platform/mfc/String.h"
#include "tables/calendar/TextFormat.h"
#include "tables/DrawTable.h"

class CMonthInfo;

class CDrawMonth : public CDrawTable
{
    DECLARE_DYNAMIC(CDrawMonth)
public:
    enum { kTextFormatCount = 6 };

    CDrawMonth();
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

private:
    CMonthInfo* m_pInfo = nullptr;
    int m_nStartWeekDay = 1;
    int m_nOrientation = 0;
    int m_nHeaderMonth = 0;
    int m_nWeekSize = 0;
    int m_nHeaderWeekDays = 2;
    int m_nMoonPhases = 0;
    int m_nWeekHeaderAlign = 0;
    int m_nBorderLayout = 0;
    LOGPEN m_borderPen{PS_SOLID, {1, 0}, 0};
    CTextFormat m_formats[kTextFormatCount];
    int m_nRegionId = -1;
    CString m_strRegionName;
};
