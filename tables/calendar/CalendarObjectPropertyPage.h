// The "Object Layout" page the month and week calendars share: orientation, week-day header,
// moon icons, header alignment, first week day, holiday region, border pen and rotation, written
// into the sheet's working copy at once. The calendars' pages add their date and layout controls
// and say where each setting lives.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/SpinButtonCtrl.h"
#include "tables/TablePropertyPage.h"
#include "ui/ColorPicker.h"
#include "ui/LineStylePicker.h"

class CDrawCalendar;

class CCalendarObjectPropertyPage : public CTablePropertyPage
{
    DECLARE_DYNAMIC(CCalendarObjectPropertyPage)
public:
    enum { kPageNumber = 1 };

    explicit CCalendarObjectPropertyPage(UINT nIDTemplate);

    BOOL OnInitDialog() override;
    // A click on the line-style picker: its cell's pen becomes the border pen when it is another.
    void OnLineStyleClicked() override;
    CComboBox& GetRegionList() { return m_regionList; }
    CComboBox& GetStartDayList() { return m_startDayList; }
    CLineStylePicker& GetLineStylePicker() { return m_lineStyle; }

protected:
    static const int kMoonButtons[6];

    // The calendar with its date record; without one the sheet closes as cancelled.
    virtual bool HasObject() const = 0;
    virtual CDrawCalendar* GetCalendar() const = 0;
    // The calendar's own controls, filled when the page opens.
    virtual void InitSettings() = 0;
    // Takes the fields before a change; false drops the change.
    virtual bool TakeFields() = 0;
    virtual void SetAlignLabels(int nOrientation) = 0;

    // The page's base exchange and the controls both calendars' pages have.
    void ExchangeSharedControls(CDataExchange* pDX);

    afx_msg void OnOrientation(UINT nId);
    afx_msg void OnHeaderWeekDays(UINT nId);
    afx_msg void OnMoonPhases(UINT nId);
    afx_msg void OnHeaderAlign(UINT nId);
    afx_msg void OnChangeRotation();
    afx_msg void OnSelectRegion();
    afx_msg void OnSelectStartDay();
    afx_msg void OnHolidaysManager();
    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nWeekDaysBorder = 0;
    int m_nGridBorder = 0;
    CLineStylePicker m_lineStyle;
    CColorPicker m_borderColor;
    int m_nRotation = 0;
    CSpinButtonCtrl m_rotationSpin;
    int m_nYear = 0;
    CSpinButtonCtrl m_yearSpin;
    CComboBox m_regionList;
    CComboBox m_startDayList;

private:
    // The live regions, the calendar's own (by id) selected.
    void FillRegionList();
};
