// The settings sheet "Einstellungen": the TWAIN source, the design-generator notice, the page
// editor's background colour, grid spacing and undo steps, and (page index 3) the holiday
// regions. Its callers run it modally and do their own follow-up afterwards.
#pragma once

#include "app/SetupEditProjPage.h"
#include "app/SetupInterfacePage.h"
#include "app/SetupTwainPage.h"
#include "platform/user/PropertySheet.h"

#include <memory>

class CSetupPropSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CSetupPropSheet)
public:
    CSetupPropSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    CSetupPropSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CSetupPropSheet() override;

    // The holidays page at index 3 belongs to the calendars; they name the function that makes
    // it. Without one the sheet has three pages and opens on the first.
    using PageMaker = CPropertyPage* (*)();
    static void SetHolidaysPageMaker(PageMaker pMaker);

    CSetupTwainPage& GetTwainPage() { return m_twainPage; }
    CSetupInterfacePage& GetInterfacePage() { return m_interfacePage; }
    CSetupEditProjPage& GetEditProjPage() { return m_editProjPage; }

private:
    void AddPages(UINT iSelectPage);

    CSetupTwainPage m_twainPage;
    CSetupInterfacePage m_interfacePage;
    CSetupEditProjPage m_editProjPage;
    std::unique_ptr<CPropertyPage> m_pHolidaysPage;
};
