/*
 * Collects recipients, text and a picture percentage from the user and hands them to
 * SendProjectMail. The percentage is shared through the sheet: OnSetActive fetches it and
 * OnKillActive stores it clamped, so both pages work with one value. m_updating is raised while
 * the page fills its own controls, which keeps OnPercentChanged from answering those writes.
 * During a send, SendProgress reports through the status and progress controls that OnInitDialog
 * subclassed.
 */
#include "mail/SendMailPage.h"

#include "mail/MailPictures.h"
#include "mail/ProjectMail.h"
#include "mail/SendMailPropertySheet.h"
#include "platform/user/DataExchange.h"
#include "platform/user/SpinButtonCtrl.h"
#include "project/XmlProject.h"
#include "res/resource.h"

CSendMailPage::CSendMailPage() : CPropertyPage(IDD_SEND_MAIL_PAGE) {}

CSendMailPage::~CSendMailPage() = default;

CSendMailPropertySheet* CSendMailPage::Sheet() const { return dynamic_cast<CSendMailPropertySheet*>(m_pSheet); }

CString CSendMailPage::TextToHtml(const CString& strText) { return MailTextToHtml(strText); }

void CSendMailPage::SendProgress(void* pContext1, void* pContext2, const char* pszText)
{
    if (pszText && *pszText) {
        auto* status = dynamic_cast<CStatic*>(static_cast<CWnd*>(pContext2));
        if (status && status->GetSafeHwnd()) {
            status->SetWindowText(pszText);
            // RDW_UPDATENOW paints the text before the call returns. The send runs inside the
            // button handler OnSend, so a plain invalidation could stay unpainted until messages
            // are handled again.
            status->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        return;
    }
    auto* progress = dynamic_cast<CProgressCtrl*>(static_cast<CWnd*>(pContext1));
    if (progress && progress->GetSafeHwnd()) progress->StepIt();
}

void CSendMailPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MAIL_TO, m_to);
    DDX_Text(pDX, IDC_MAIL_CC, m_cc);
    DDX_Text(pDX, IDC_MAIL_SUBJECT, m_subject);
    DDX_Text(pDX, IDC_MAIL_MESSAGE, m_message);
    DDX_Text(pDX, IDC_MAIL_PERCENT, m_percent);
    DDX_Text(pDX, IDC_MAIL_SIZE, m_sizeText);
}

void CSendMailPage::UpdateSizeText()
{
    m_sizeText = MailSizeText(m_project ? m_project->GetPageSize() : CSize(-1, -1), m_percent);
}

BOOL CSendMailPage::OnInitDialog()
{
    // The base call fills the controls through DoDataExchange, and writing the percent edit raises
    // EN_CHANGE, which must not be taken for typing.
    m_updating = true;
    CPropertyPage::OnInitDialog();
    m_updating = false;
    if (!m_project) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_status.SubclassDlgItem(IDC_MAIL_STATUS, this);
    m_progress.SubclassDlgItem(IDC_MAIL_PROGRESS, this);
    // With a step of 1, the bar is full after MailProgressSteps() empty texts from the sender, so
    // this range has to match the number of steps reported.
    m_progress.SetRange32(0, MailProgressSteps());
    m_progress.SetStep(1);
    HWND spin = ::GetDlgItem(m_hWnd, IDC_MAIL_PERCENT_SPIN), edit = ::GetDlgItem(m_hWnd, IDC_MAIL_PERCENT);
    if (spin && edit) {
        ::SendMessage(spin, UDM_SETBUDDY, WPARAM(edit), 0);
        ::SendMessage(spin, UDM_SETRANGE32, WPARAM(kMailPercentMin), LPARAM(kMailPercentMax));
    }
    CheckRadioButton(IDC_MAIL_TEXT_MAIL, IDC_MAIL_HTML_MAIL, IDC_MAIL_TEXT_MAIL);
    if (CWnd* sheet = GetParent()) {
        // These buttons belong to the sheet, not to the page, hence the way through GetParent().
        // Sending has its own button here, which leaves the sheet only a way to close.
        if (CWnd* ok = sheet->GetDlgItem(IDOK)) ok->ShowWindow(SW_HIDE);
        if (CWnd* cancel = sheet->GetDlgItem(IDCANCEL)) {
            CString close;
            close.LoadString(IDS_CLOSE);
            cancel->SetWindowText(close);
        }
    }
    return TRUE;
}

BOOL CSendMailPage::OnSetActive()
{
    // The percentage must be fetched before UpdateSizeText and UpdateData, since both work from
    // m_percent.
    if (CSendMailPropertySheet* sheet = Sheet()) m_percent = sheet->GetPercent();
    UpdateSizeText();
    m_updating = true;
    UpdateData(FALSE);
    m_updating = false;
    return CPropertyPage::OnSetActive();
}

BOOL CSendMailPage::OnKillActive()
{
    // As in MFC, the base call reads the controls into the members and can refuse the page change,
    // so m_percent is clamped and shared only after it.
    if (!CPropertyPage::OnKillActive()) return FALSE;
    // The preview builds its pictures at the value that is mailed.
    m_percent = ClampMailPercent(m_percent);
    if (CSendMailPropertySheet* sheet = Sheet()) sheet->SetPercent(m_percent);
    return TRUE;
}

void CSendMailPage::OnPercentChanged()
{
    if (m_updating || !m_project) return;
    // The edit holds digits only; an empty one keeps the size text until a number is typed.
    BOOL ok = FALSE;
    // The number is read straight from the edit instead of through UpdateData, so a half-typed
    // value neither changes m_percent nor gets rewritten while the user types. Only the size text
    // follows the clamped value.
    const int typed = int(GetDlgItemInt(IDC_MAIL_PERCENT, &ok, TRUE));
    if (!ok) return;
    m_sizeText = MailSizeText(m_project->GetPageSize(), ClampMailPercent(typed));
    SetDlgItemText(IDC_MAIL_SIZE, m_sizeText);
}

void CSendMailPage::OnPreview()
{
    if (CSendMailPropertySheet* sheet = Sheet()) sheet->SetActivePage(1);
}

void CSendMailPage::OnSettings() { EditMailSettings(); }

void CSendMailPage::OnHelp() { OpenMailHelp(this); }

void CSendMailPage::OnSend()
{
    UpdateData(TRUE);
    // The clamped value is written back to the edit below, so the user sees the percentage that is
    // really mailed.
    m_percent = ClampMailPercent(m_percent);
    UpdateSizeText();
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
    SendProjectMail(m_project, form, &CSendMailPage::SendProgress, &m_progress, &m_status);
    // The bar is rewound whatever the outcome of the send, so the next one starts from zero.
    if (m_progress.GetSafeHwnd()) m_progress.SetPos(0);
}

BEGIN_MESSAGE_MAP(CSendMailPage, CPropertyPage)
    ON_BN_CLICKED(IDC_MAIL_SEND, OnSend)
    ON_BN_CLICKED(IDC_MAIL_SETTINGS, OnSettings)
    ON_EN_CHANGE(IDC_MAIL_PERCENT, OnPercentChanged)
    ON_BN_CLICKED(IDC_MAIL_PREVIEW, OnPreview)
    ON_BN_CLICKED(IDC_MAIL_HELP, OnHelp)
END_MESSAGE_MAP()
