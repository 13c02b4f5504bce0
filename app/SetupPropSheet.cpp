/*
 * Builds the sheet from four pages held as members, so that they live as long as the sheet, and
 * puts the skinned tab control over the native one once the window exists. Both constructors go
 * through AddPages.
 */
#include "app/SetupPropSheet.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(CSetupPropSheet, CPropertySheet)

CSetupPropSheet::CSetupPropSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    AddPages(iSelectPage);
}

CSetupPropSheet::CSetupPropSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    AddPages(iSelectPage);
}

CSetupPropSheet::~CSetupPropSheet() = default;

void CSetupPropSheet::InstallAsHolidaysManager()
{
    SetHolidaysManagerOpener([](CWnd* pParent) {
        CSetupPropSheet sheet(IDS_SETUP_CAPTION, pParent, kHolidaysPage);
        sheet.DoModal();
    });
}

void CSetupPropSheet::AddPages(UINT iSelectPage)
{
    m_psh.dwFlags &= ~PSH_HASHELP;
    // The order of these calls gives the page indexes; the holidays page must stay fourth to match
    // kHolidaysPage.
    AddPage(&m_twainPage);
    AddPage(&m_interfacePage);
    AddPage(&m_editProjPage);
    AddPage(&m_holidaysPage);
    for (int i = 0; i < GetPageCount(); ++i) GetPage(i)->m_psp.dwFlags &= ~PSP_HASHELP;
    // With four pages, index 3 is kept and 4 falls back to page 0.
    m_psh.nStartPage = (int)iSelectPage < GetPageCount() ? iSelectPage : 0;
}

BOOL CSetupPropSheet::OnInitDialog()
{
    BOOL result = CPropertySheet::OnInitDialog();
    // The handle check keeps the tab control from being subclassed twice.
    if (CTabCtrl* tab = GetTabControl(); tab && !m_tabCtrl.GetSafeHwnd()) {
        ::SetWindowLongPtr(tab->m_hWnd, GWL_STYLE, ::GetWindowLongPtr(tab->m_hWnd, GWL_STYLE) | TCS_OWNERDRAWFIXED);
        m_tabCtrl.SubclassWindow(tab->m_hWnd);
        m_tabCtrl.Invalidate();
    }
    return result;
}
