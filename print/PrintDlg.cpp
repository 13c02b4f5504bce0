#include "print/PrintDlg.h"

#include "platform/user/DataExchange.h"

IMPLEMENT_DYNAMIC(CPrintDlg, CDialog)

namespace {
constexpr int IdcProgress = 1335;
constexpr int IdcStatus = 1336;
} // namespace

CPrintDlg::CPrintDlg() : CDialog(IDD, nullptr) {}

CPrintDlg& ThePrintDlg()
{
    static CPrintDlg dlg;
    return dlg;
}

void CPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IdcProgress, m_progress);
    DDX_Text(pDX, IdcStatus, m_strStatus);
}

void CPrintDlg::SetStatusText(const CString& strText)
{
    m_strStatus = strText;
    if (GetSafeHwnd()) UpdateData(FALSE);
}

BOOL CPrintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bCancelled = FALSE;
    return TRUE;
}

void CPrintDlg::OnOK() {}

void CPrintDlg::OnCancel()
{
    // Esc stops the job at the next band or sheet. The main window stays disabled until the job
    // has ended and enables it; the window goes with the job.
    m_bCancelled = TRUE;
    ShowWindow(SW_HIDE);
}
