// The progress window of a print job ("Druck"): a status line and a progress bar. One object for
// the program; its window exists while a job runs. Esc hides it and cancels the job.
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/ProgressCtrl.h"

class CPrintDlg : public CDialog
{
    DECLARE_DYNAMIC(CPrintDlg)
public:
    enum { IDD = 656 };
    CPrintDlg();

    void SetStatusText(const CString& strText);
    BOOL IsCancelled() const { return m_bCancelled; }
    CProgressCtrl& GetProgress() { return m_progress; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    CProgressCtrl m_progress;
    CString m_strStatus;
    BOOL m_bCancelled = FALSE;
};

// The program's one progress dialog.
CPrintDlg& ThePrintDlg();
