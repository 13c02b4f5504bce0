// The "Object Layout" page of the month calendar's sheet: besides what the calendars share, the
// month, the month header, the week size and the month's border.
#pragma once

#include "tables/calendar/CalendarObjectPropertyPage.h"

class CDrawMonth;

class CMonthObjectPropertyPage : public CCalendarObjectPropertyPage
{
    DECLARE_DYNAMIC(CMonthObjectPropertyPage)
public:
    CMonthObjectPropertyPage();
    void SetMonthObject(CDrawMonth* pMonth) { m_pMonth = pMonth; }

    CComboBox& GetMonthList() { return m_monthList; }

protected:
    bool HasObject() const override;
    CDrawCalendar* GetCalendar() const override;
    void InitSettings() override;
    // A change goes ahead even when a field does not take.
    bool TakeFields() override
    {
        UpdateData(TRUE);
        return true;
    }
    void SetAlignLabels(int nOrientation) override;

    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBorderCheck(UINT nId);
    afx_msg void OnChangeDate();
    afx_msg void OnMonthHeader(UINT nId);
    afx_msg void OnWeekSize(UINT nId);
    DECLARE_MESSAGE_MAP()

private:
    int m_nMonthBorder = 0;
    CComboBox m_monthList;
    CDrawMonth* m_pMonth = nullptr;
};
