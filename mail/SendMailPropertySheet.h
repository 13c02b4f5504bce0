// The modal sheet "E-Mail versenden" that sends one project as an e-mail: the send page and the
// mail preview page, which share the picture percentage through the sheet.
#pragma once

#include "mail/MailPreviewPage.h"
#include "mail/SendMailPage.h"
#include "platform/Afx.h"
#include "platform/user/PropertySheet.h"

class CXmlProject;

class CSendMailPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CSendMailPropertySheet)
public:
    CSendMailPropertySheet(CXmlProject* pProject, CWnd* pParentWnd);
    ~CSendMailPropertySheet() override;

    int GetPercent() const { return m_percent; }
    void SetPercent(const int& nPercent) { m_percent = nPercent; }

    CSendMailPage& GetSendPage() { return m_sendPage; }
    CMailPreviewPage& GetPreviewPage() { return m_previewPage; }

    // Shows the sheet for the project as every opener does: no parent, no help, no apply button.
    static void Run(CXmlProject* pProject);

private:
    CSendMailPage m_sendPage;
    CMailPreviewPage m_previewPage;
    int m_percent = 100;
};
