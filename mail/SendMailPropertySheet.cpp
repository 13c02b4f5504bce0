/*
 * Builds the two-page sheet and runs it modally. Both pages get the project before the sheet is
 * shown, because the send page closes itself when it initialises without one.
 */
#include "mail/SendMailPropertySheet.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(CSendMailPropertySheet, CPropertySheet)

CSendMailPropertySheet::CSendMailPropertySheet(CXmlProject* pProject, CWnd* pParentWnd)
    : CPropertySheet(IDS_SEND_MAIL_CAPTION, pParentWnd, 0)
{
    m_sendPage.m_psp.dwFlags &= ~PSP_HASHELP;
    m_previewPage.m_psp.dwFlags &= ~PSP_HASHELP;
    m_sendPage.SetProject(pProject);
    m_previewPage.SetProject(pProject);
    // The order sets the page indexes: OnPreview of the send page activates index 1.
    AddPage(&m_sendPage);
    AddPage(&m_previewPage);
}

CSendMailPropertySheet::~CSendMailPropertySheet() = default;

void CSendMailPropertySheet::Run(CXmlProject* pProject)
{
    CSendMailPropertySheet sheet(pProject, nullptr);
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.DoModal();
}
