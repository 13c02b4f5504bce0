// The holidays page of the settings sheet: the regions of the holiday manager in a drop-down
// list, the chosen region's holidays in a list, edited on a copy that OK commits and saves.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/PropertyPage.h"
#include "tables/holidays/HolidayListCtrl.h"

#include <functional>

class CHolidayRegion;

class CSetupHolidaysPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CSetupHolidaysPage)
public:
    CSetupHolidaysPage();

    BOOL OnInitDialog() override;
    void OnOK() override;
    CComboBox& GetRegionList() { return m_regionList; }
    CHolidayListCtrl& GetHolidayList() { return m_holidayList; }

    // Runs the region dialog; the tests replace it. Answers IDOK or IDCANCEL and the name.
    std::function<INT_PTR(CString& strName)> m_askRegionName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelectRegion();
    afx_msg void OnEditRegion();
    afx_msg void OnDeleteRegion();
    afx_msg void OnNewHoliday();
    afx_msg void OnDeleteHoliday();
    DECLARE_MESSAGE_MAP()

private:
    CHolidayRegion* SelectedRegion() const;
    void ShowHolidays(const CHolidayRegion* pRegion);

    CComboBox m_regionList;
    CHolidayListCtrl m_holidayList;
    int m_nPreviousRegion = -1;
};

// The settings sheet on its holidays page, as the calendars' "Holidays Manager" buttons open it;
// the program's settings sheet installs its own opener. Without one, a sheet of this page alone.
void OpenHolidaysManager(CWnd* pParent);
void SetHolidaysManagerOpener(std::function<void(CWnd* pParent)> opener);
