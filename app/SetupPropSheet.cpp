#include "app/SetupPropSheet.h"

namespace {

CSetupPropSheet::PageMaker g_holidaysPageMaker = nullptr;

} // namespace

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

void CSetupPropSheet::SetHolidaysPageMaker(PageMaker pMaker) { g_holidaysPageMaker = pMaker; }

void CSetupPropSheet::AddPages(UINT iSelectPage)
{
    m_psh.dwFlags &= ~PSH_HASHELP;
    AddPage(&m_twainPage);
    AddPage(&m_interfacePage);
    AddPage(&m_editProjPage);
    if (g_holidaysPageMaker) m_pHolidaysPage.reset(g_holidaysPageMaker());
    if (m_pHolidaysPage) AddPage(m_pHolidaysPage.get());
    for (int i = 0; i < GetPageCount(); ++i) GetPage(i)->m_psp.dwFlags &= ~PSP_HASHELP;
    m_psh.nStartPage = (int)iSelectPage < GetPageCount() ? iSelectPage : 0;
}
