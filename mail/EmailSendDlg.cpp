/*
 * Shows one form for sending a project by mail and hands its fields to the shared mail code. The
 * dialog exchange fills the members, OnOK copies them into a ProjectMailForm, and SendProjectMail
 * does the sending, reporting through SendProgress to the two controls passed along as contexts.
 * The percent value also follows typing through OnPercentChanged, and m_updating keeps the
 * dialog's own writes to that field from counting as typing.
 */
#include "mail/EmailSendDlg.h"

#include "mail/MailPictures.h"
#include "mail/ProjectMail.h"
#include "mail/SendMailPage.h"
#include "platform/user/DataExchange.h"
#include "platform/user/SpinButtonCtrl.h"
#include "res/resource.h"

CEmailSendDlg::CEmailSendDlg(CXmlProject* pProject, CWnd* pParentWnd)
    : CDialog(IDD_EMAIL_SEND, pParentWnd), m_project(pProject)
{}

CEmailSendDlg::~CEmailSendDlg() = default;

CString CEmailSendDlg::TextToHtml(const CString& strText) { return MailTextToHtml(strText); }

void CEmailSendDlg::SendProgress(void* pContext1, void* pContext2, const char* pszText)
{
    CSendMailPage::SendProgress(pContext1, pContext2, pszText);
}

void CEmailSendDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MAIL_TO, m_to);
    DDX_Text(pDX, IDC_MAIL_CC, m_cc);
    DDX_Text(pDX, IDC_MAIL_SUBJECT, m_subject);
    DDX_Text(pDX, IDC_MAIL_MESSAGE, m_message);
    DDX_Text(pDX, IDC_MAIL_PERCENT, m_percent);
}

BOOL CEmailSendDlg::OnInitDialog()
{
    // Filling the percent edit raises EN_CHANGE just as typing does; the flag makes
    // OnPercentChanged ignore it.
    m_updating = true;
    CDialog::OnInitDialog();
    m_updating = false;
    m_status.SubclassDlgItem(IDC_MAIL_STATUS, this);
    m_progress.SubclassDlgItem(IDC_MAIL_PROGRESS, this);
    m_progress.SetRange32(0, MailProgressSteps());
    m_progress.SetStep(1);
    // The range set here limits the arrows only; a typed number is brought into range in OnOK.
    HWND spin = ::GetDlgItem(m_hWnd, IDC_MAIL_PERCENT_SPIN), edit = ::GetDlgItem(m_hWnd, IDC_MAIL_PERCENT);
    if (spin && edit) {
        ::SendMessage(spin, UDM_SETBUDDY, WPARAM(edit), 0);
        ::SendMessage(spin, UDM_SETRANGE32, WPARAM(kMailPercentMin), LPARAM(kMailPercentMax));
    }
    CheckRadioButton(IDC_MAIL_TEXT_MAIL, IDC_MAIL_HTML_MAIL, IDC_MAIL_TEXT_MAIL);
    return TRUE;
}

// "Senden": the dialog stays open afterwards.
void CEmailSendDlg::OnOK()
{
    UpdateData(TRUE);
    // Typing is stored unclamped, so the limits are applied here and the corrected number is
    // written back for the user to see before sending.
    m_percent = ClampMailPercent(m_percent);
    m_updating = true;
    UpdateData(FALSE);
    m_updating = false;
    ProjectMailForm form;
    form.to = m_to;
    form.cc = m_cc;
    form.subject = m_subject;
    form.message = m_message;
    form.html = IsDlgButtonChecked(IDC_MAIL_HTML_MAIL) == BST_CHECKED;
    form.percent = m_percent;
    SendProjectMail(m_project, form, &CEmailSendDlg::SendProgress, &m_progress, &m_status);
    if (m_progress.GetSafeHwnd()) m_progress.SetPos(0);
}

void CEmailSendDlg::OnSettings() { EditMailSettings(); }

void CEmailSendDlg::OnPercentChanged()
{
    // Until OnOK runs, GetPercent returns the number as typed, even outside the limits. Text that
    // is no number leaves the last value standing.
    if (m_updating) return;
    BOOL ok = FALSE;
    const int typed = int(GetDlgItemInt(IDC_MAIL_PERCENT, &ok, TRUE));
    if (ok) m_percent = typed;
}

BEGIN_MESSAGE_MAP(CEmailSendDlg, CDialog)
    ON_BN_CLICKED(IDC_MAIL_SETTINGS, OnSettings)
    ON_EN_CHANGE(IDC_MAIL_PERCENT, OnPercentChanged)
END_MESSAGE_MAP()
