#include "mail/MailSettingsDlg.h"

#include "mail/MailSender.h"
#include "platform/mfc/Profile.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"

namespace {
const char kSettings[] = "Settings";
} // namespace

BEGIN_MESSAGE_MAP(CMailSettingsDlg, CDialog)
    ON_BN_CLICKED(IDC_MS_HELP, OnHelp)
END_MESSAGE_MAP()

CMailSettingsDlg::CMailSettingsDlg(CWnd* pParent) : CDialog(IDD_MAIL_SETTINGS, pParent) {}

CMailSettingsDlg::~CMailSettingsDlg() = default;

void CMailSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MS_SENDER, m_sender);
    DDX_Text(pDX, IDC_MS_SERVER, m_server);
    DDX_Text(pDX, IDC_MS_USER, m_user);
    DDX_Text(pDX, IDC_MS_PASSWORD, m_password);
    DDX_Check(pDX, IDC_MS_ALLOW_PLAIN, m_allowUnencrypted);
}

BOOL CMailSettingsDlg::OnInitDialog()
{
    m_server = ProfileGetString(kSettings, "SMTPServer", "");
    m_sender = ProfileGetString(kSettings, "MailSender", "");
    m_user = ProfileGetString(kSettings, "SMTPUser", "");
    m_allowUnencrypted = ProfileGetInt(kSettings, "SMTPAllowUnencrypted", 0) == 1 ? 1 : 0;
    m_password = CMailSender::LoadPassword();
    CDialog::OnInitDialog();
    return TRUE;
}

void CMailSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    ProfileWriteString(kSettings, "SMTPServer", m_server);
    ProfileWriteString(kSettings, "MailSender", m_sender);
    ProfileWriteString(kSettings, "SMTPUser", m_user);
    ProfileWriteInt(kSettings, "SMTPAllowUnencrypted", m_allowUnencrypted ? 1 : 0);
    CMailSender::SavePassword(m_password);
    EndDialog(IDOK);
}

void CMailSettingsDlg::OnHelp()
{
    if (theMailSender) {
        theMailSender->OpenHelpFile(this);
        return;
    }
    CMailSender sender;
    sender.LoadSettings();
    sender.OpenHelpFile(this);
}
