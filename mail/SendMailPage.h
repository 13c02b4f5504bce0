// The first page of the send-mail sheet: recipients, copy recipients, subject, message, text or
// HTML mail and the picture percentage; "Senden" mails the project's pages as JPEG pictures.
#pragma once

#include "platform/Afx.h"
#include "platform/user/ProgressCtrl.h"
#include "platform/user/PropertyPage.h"
#include "platform/user/Static.h"

class CXmlProject;

class CSendMailPage : public CPropertyPage
{
public:
    CSendMailPage();
    ~CSendMailPage() override;

    void SetProject(CXmlProject* pProject) { m_project = pProject; }

    // "&", "<" and ">" escaped, CR LF as "<br>", blanks as "&nbsp;".
    static CString TextToHtml(const CString& strText);
    // The progress callback of the mail sender: a text goes to the status line (context 2), an
    // empty text moves the progress bar (context 1) one step.
    static void SendProgress(void* pContext1, void* pContext2, const char* pszText);

    int GetPercent() const { return m_percent; }
    const CString& GetSizeText() const { return m_sizeText; }

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    CString m_to;
    CString m_cc;
    CString m_message;
    CString m_subject;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSend();
    afx_msg void OnSettings();
    afx_msg void OnPercentChanged();
    afx_msg void OnPreview();
    afx_msg void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateSizeText();
    class CSendMailPropertySheet* Sheet() const;

    int m_percent = 100;
    CProgressCtrl m_progress;
    CStatic m_status;
    CXmlProject* m_project = nullptr; // not owned
    CString m_sizeText;
    bool m_updating = false; // the page is showing its values
};
