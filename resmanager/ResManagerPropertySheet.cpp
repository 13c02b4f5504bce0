/*
 * Builds the modal sheet from pages held as members, so they live as long as the sheet on Run's
 * stack. Without a data manager, or outside its extended mode, the first page stands alone.
 */
#include "resmanager/ResManagerPropertySheet.h"

#include "res/resource.h"
#include "resources/DataManager.h"

IMPLEMENT_DYNAMIC(CResManagerPropertySheet, CPropertySheet)

CResManagerPropertySheet::CResManagerPropertySheet(CWnd* pParent) : CPropertySheet(IDS_RM_SHEET_CAPTION, pParent, 0)
{
    m_resTypePage.m_psp.dwFlags &= ~PSP_HASHELP;
    AddPage(&m_resTypePage);
    if (g_pDataManager && g_pDataManager->IsExtendedMode()) {
        m_tplTypePage.m_psp.dwFlags &= ~PSP_HASHELP;
        AddPage(&m_tplTypePage);
        m_prjTypePage.m_psp.dwFlags &= ~PSP_HASHELP;
        AddPage(&m_prjTypePage);
    }
    CString title;
    title.LoadString(IDS_RM_TITLE);
    // Replaces the caption given to the base constructor.
    SetTitle(title);
}

void CResManagerPropertySheet::Run(CWnd* pParent)
{
    CResManagerPropertySheet sheet(pParent);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    sheet.DoModal();
}
