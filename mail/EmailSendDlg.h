// The single-dialog form of sending a project by mail ("E-mail versenden"): the send page's
// fields and its send, without preview, size text or help.
#pragma once

#include "platform/Afx.h"
#include "platform/user/Dialog.h"
#include "platform/user/ProgressCtrl.h"
#include "platform/user/Static.h"

class CXmlProject;

class CEmailSendDlg : public CDialog
{
public:
    CEmailSendDlg(CXmlProject* pProject, CWnd* pParentWnd);
    ~CEmailSendDlg() override;

    // As the send page's: "&", "<" and ">" escaped, CR LF as "<br>", blanks as "&nbsp;".
    static CString TextToHtml(const CString& strText);
    static void SendProgress(void* pContext1, void* pContext2, const char* pszText);

    int GetPercent() const { return m_percent; }

    CString m_to;
    CString m_cc;
    CString m_message;
    CString m_subject;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSettings();
    afx_msg void OnPercentChanged();
    DECLARE_MESSAGE_MAP()

private:
    int m_percent = 100;
    CProgressCtrl m_progress;
    CStatic m_status;
    CXmlProject* m_project = nullptr; // not owned
    bool m_updating = false;
};
