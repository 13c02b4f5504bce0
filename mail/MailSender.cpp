/*
 * Sends a message over SMTP with the account kept in the profile, and opens the mail help file.
 * LoadSettings has to run before Send or GetHelpFilePath, as both work from the members it fills.
 * The password is not held in a member but read from the profile's secret store when it is needed.
 * Send reports its progress through the optional callback and shows errors in message boxes
 * itself.
 */
#include "mail/MailSender.h"

#include "core/ProgramFolder.h"
#include "mail/MailSettingsDlg.h"
#include "mail/MimeMessage.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/ProfileSecret.h"
#include "platform/mfc/WinApp.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/WinUser.h"
#include "platform/user/Wnd.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <filesystem>
#include <string>
#include <system_error>

CMailSender* theMailSender = nullptr;

namespace {

const char kSettings[] = "Settings";

CString programFolder()
{
    if (g_pDataManager && !g_pDataManager->GetProgramFolder().IsEmpty()) return g_pDataManager->GetProgramFolder();
    return ::GetProgramFolder();
}

} // namespace

CMailSender::CMailSender() { theMailSender = this; }

CMailSender::~CMailSender()
{
    // The pointer names the sender created last, so destroying an older one must not clear it.
    if (theMailSender == this) theMailSender = nullptr;
}

bool CMailSender::LoadSettings()
{
    m_server = ProfileGetString(kSettings, "SMTPServer", "");
    m_sender = ProfileGetString(kSettings, "MailSender", "");
    m_helpFile = ProfileGetString(kSettings, "EmailHelpFile", "");
    m_user = ProfileGetString(kSettings, "SMTPUser", "");
    // Only a stored 1 turns this on; a missing entry or another number leaves it off.
    m_allowUnencrypted = ProfileGetInt(kSettings, "SMTPAllowUnencrypted", 0) == 1;
    return true;
}

// Writes only the server and the sender; the help file, the user and the unencrypted option keep
// their stored values.
bool CMailSender::SaveSettings()
{
    ProfileWriteString(kSettings, "SMTPServer", m_server);
    ProfileWriteString(kSettings, "MailSender", m_sender);
    return true;
}

CString CMailSender::LoadPassword() { return ProfileGetSecret(kSettings, "SMTPPassword"); }

void CMailSender::SavePassword(const CString& password) { ProfileWriteSecret(kSettings, "SMTPPassword", password); }

CString CMailSender::GetHelpFilePath() const { return ResolveHelpFile(programFolder(), m_helpFile); }

// The name is relative to the program folder, but the file has to lie in its "doc" folder.
// "doc\a.pdf" resolves to "a.pdf" below doc and is accepted; "doc/../b.txt" gives "../b.txt" and
// yields an empty string, as does a file that does not exist.
CString CMailSender::ResolveHelpFile(const CString& folder, const CString& helpFile)
{
    namespace fs = std::filesystem;
    std::string name = helpFile.GetString();
    for (char& c : name)
        if (c == '\\') c = '/';
    while (!name.empty() && name[0] == '/') name.erase(0, 1);
    if (name.empty()) return CString();
    std::error_code ec;
    const fs::path docFolder = fs::canonical(fs::path(folder.GetString()) / "doc", ec);
    if (ec) return CString();
    const fs::path file = fs::canonical(fs::path(folder.GetString()) / name, ec);
    if (ec || !fs::is_regular_file(file, ec)) return CString();
    // Inside the folder after every link is resolved: "..", absolute names and links out stay out.
    auto rel = file.lexically_relative(docFolder);
    if (rel.empty() || *rel.begin() == "..") return CString();
    return CString(file.string().c_str());
}

void CMailSender::OpenHelpFile(CWnd* pParent) const
{
    CString path = GetHelpFilePath();
    if (path.IsEmpty()) {
        AfxMessageBox(IDS_FILE_NOT_FOUND, MB_OK);
        return;
    }
    HWND owner = pParent ? pParent->GetSafeHwnd() : nullptr;
    INT_PTR result = (INT_PTR)ShellExecute(owner, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    if (result == SE_ERR_FNF || result == SE_ERR_PNF)
        AfxMessageBox(IDS_FILE_NOT_FOUND, MB_OK);
    else if (result == SE_ERR_NOASSOC)
        AfxMessageBox(IDS_NO_PDF_READER, MB_OK);
}

bool CMailSender::Send(CMimeMessage* pMessage, MailProgressCallback callback, void* context1, void* context2)
{
    if (!pMessage) return true;
    // A login whose password this run does not know (no keyring, a new start) asks for it.
    if (!m_user.IsEmpty() && LoadPassword().IsEmpty()) {
        CMailSettingsDlg dlg;
        if (dlg.DoModal() != IDOK) return false;
        // The dialog may have changed the stored account, so the members are read again before the
        // message and the client take them.
        LoadSettings();
    }
    auto report = [&](UINT id) {
        if (!callback) return;
        CString text;
        text.LoadString(id);
        callback(context1, context2, text);
    };
    // Replaces a sender already set in the message.
    pMessage->m_from = m_sender;
    CSmtpClient client("", 25);
    client.SetServer(m_server, 25);
    if (!m_user.IsEmpty()) client.SetLogin(m_user, LoadPassword());
    client.SetAllowUnencrypted(m_allowUnencrypted ? TRUE : FALSE);
    if (!m_caFile.IsEmpty()) client.SetTrustedCertificates(m_caFile);
    report(IDS_MAIL_CONNECTING);
    if (!client.Connect()) {
        AfxMessageBox(client.GetLastError(), MB_OK);
        return false;
    }
    // The client tells of the connection (IDS_MAIL_CONNECTED) when the server has greeted.
    if (!client.SendMessage(pMessage, m_progressSteps, callback, context1, context2)) {
        AfxMessageBox(client.GetLastError(), MB_OK);
        // Only a connection that was made is closed; a failed Connect returns without this.
        client.Disconnect();
        return false;
    }
    report(IDS_MAIL_SENT);
    // A mail that reached only some recipients says which it missed.
    const std::vector<CString>& refused = client.GetRefusedRecipients();
    // A partly refused mail still counts as sent, and Send returns true after the notice.
    if (!refused.empty()) {
        CString names;
        // One refused recipient per line, an empty one shown as "<>": "a" and an empty name give
        // "a", a line break and "<>".
        for (const CString& r : refused) names += (names.IsEmpty() ? "" : "\n") + (r.IsEmpty() ? CString("<>") : r);
        CString text;
        text.Format(IDS_MAIL_RECIPIENTS_REFUSED, (LPCTSTR)names);
        AfxMessageBox(text, MB_OK);
    }
    client.Disconnect();
    report(IDS_MAIL_DISCONNECTING);
    report(IDS_MAIL_DONE);
    return true;
}
