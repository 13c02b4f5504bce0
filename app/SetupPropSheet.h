// The settings sheet "Einstellungen": the TWAIN source, the design-generator notice, the page
// editor's background colour, grid spacing and undo steps, and (page index 3) the holiday
// regions. Its callers run it modally and do their own follow-up afterwards.
#pragma once

#include "app/SetupEditProjPage.h"
#include "app/SetupInterfacePage.h"
#include "app/SetupTwainPage.h"
#include "tables/holidays/SetupHolidaysPage.h"
#include "platform/user/PropertySheet.h"
#include "ui/XMLTabCtrl.h"

class CSetupPropSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CSetupPropSheet)
public:
    CSetupPropSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    CSetupPropSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CSetupPropSheet() override;

    // Index of the holiday regions' page.
    enum { kHolidaysPage = 3 };
    // The calendars' "Holidays Manager" buttons open this sheet on that page.
    static void InstallAsHolidaysManager();

    CSetupTwainPage& GetTwainPage() { return m_twainPage; }
    CSetupInterfacePage& GetInterfacePage() { return m_interfacePage; }
    CSetupEditProjPage& GetEditProjPage() { return m_editProjPage; }

protected:
    // The tab strip becomes the blue owner-drawn one.
    BOOL OnInitDialog() override;

private:
    void AddPages(UINT iSelectPage);

    CXMLTabCtrl m_tabCtrl;

    CSetupTwainPage m_twainPage;
    CSetupInterfacePage m_interfacePage;
    CSetupEditProjPage m_editProjPage;
    CSetupHolidaysPage m_holidaysPage;
};
