// The "Object Layout" page of the week calendar's sheet: besides what the calendars share, the
// year and the week of it, and the week's borders.
#pragma once

#include "tables/calendar/CalendarObjectPropertyPage.h"

class CDrawWeek;

class CWeekObjectPropertyPage : public CCalendarObjectPropertyPage
{
    DECLARE_DYNAMIC(CWeekObjectPropertyPage)
public:
    CWeekObjectPropertyPage();
    void SetWeekObject(CDrawWeek* pWeek) { m_pWeek = pWeek; }

    CComboBox& GetWeekList() { return m_weekList; }

protected:
    bool HasObject() const override;
    CDrawCalendar* GetCalendar() const override;
    void InitSettings() override;
    // A field that does not take stops the change.
    bool TakeFields() override { return UpdateData(TRUE) != FALSE; }
    void SetAlignLabels(int nOrientation) override;

    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBorderCheck(UINT nId);
    afx_msg void OnChangeYear();
    afx_msg void OnSelectWeek();
    DECLARE_MESSAGE_MAP()

private:
    void FillWeekList(bool bSelect);

    CComboBox m_weekList;
    CDrawWeek* m_pWeek = nullptr;
};
