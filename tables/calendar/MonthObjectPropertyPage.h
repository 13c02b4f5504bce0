// The "Object Layout" page of the month calendar's sheet: month, orientation, headers, week
// size, moon icons, first week day, holiday region, borders and rotation, written into the
// sheet's working copy at once.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/PropertyPage.h"
#include "platform/user/SpinButtonCtrl.h"
#include "ui/ColorPicker.h"
#include "ui/LineStylePicker.h"

class CDrawMonth;

class CMonthObjectPropertyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CMonthObjectPropertyPage)
public:
    enum { kPageNumber = 1 };

    CMonthObjectPropertyPage();
    void SetMonthObject(CDrawMonth* pMonth) { m_pMonth = pMonth; }

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    // A click on the line-style picker: its cell's pen becomes the border pen when it is another.
    void OnLineStyleClicked();
    CComboBox& GetMonthList() { return m_monthList; }
    CComboBox& GetRegionList() { return m_regionList; }
    CComboBox& GetStartDayList() { return m_startDayList; }
    CLineStylePicker& GetLineStylePicker() { return m_lineStyle; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnOrientation(UINT nId);
    afx_msg void OnHeaderWeekDays(UINT nId);
    afx_msg void OnMoonPhases(UINT nId);
    afx_msg void OnHeaderAlign(UINT nId);
    afx_msg void OnBorderCheck(UINT nId);
    afx_msg void OnChangeRotation();
    afx_msg void OnChangeDate();
    afx_msg void OnMonthHeader(UINT nId);
    afx_msg void OnWeekSize(UINT nId);
    afx_msg void OnSelectRegion();
    afx_msg void OnSelectStartDay();
    afx_msg void OnHolidaysManager();
    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Changed();
    void SetAlignLabels(int nOrientation);
    // The live regions, the month's own (by id) selected.
    void FillRegionList();

    int m_nMonthBorder = 0;
    int m_nWeekDaysBorder = 0;
    int m_nGridBorder = 0;
    CLineStylePicker m_lineStyle;
    CColorPicker m_borderColor;
    int m_nRotation = 0;
    CSpinButtonCtrl m_rotationSpin;
    int m_nYear = 0;
    CComboBox m_monthList;
    CSpinButtonCtrl m_yearSpin;
    CComboBox m_regionList;
    CDrawMonth* m_pMonth = nullptr;
    int m_nAppliedCell = 0;
    CComboBox m_startDayList;
    bool m_bReady = false;
};
