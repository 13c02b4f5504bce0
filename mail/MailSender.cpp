#include "mail/MailSender.h"

#include "core/ProgramFolder.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/ProfileSecret.h"
#include "platform/mfc/WinApp.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/WinUser.h"
#include "platform/user/Wnd.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <cstdlib>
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
    if (theMailSender == this) theMailSender = nullptr;
}

bool CMailSender::LoadSettings()
{
    m_server = ProfileGetString(kSettings, "SMTPServer", "");
    m_sender = ProfileGetString(kSettings, "MailSender", "");
    m_helpFile = ProfileGetString(kSettings, "EmailHelpFile", "");
    m_user = ProfileGetString(kSettings, "SMTPUser", "");
    m_allowUnencrypted = ProfileGetInt(kSettings, "SMTPAllowUnencrypted", 0) == 1;
    return true;
}

bool CMailSender::SaveSettings()
{
    ProfileWriteString(kSettings, "SMTPServer", m_server);
    ProfileWriteString(kSettings, "MailSender", m_sender);
    return true;
}

CString CMailSender::LoadPassword() { return ProfileGetSecret(kSettings, "SMTPPassword"); }

void CMailSender::SavePassword(const CString& password) { ProfileWriteSecret(kSettings, "SMTPPassword", password); }

bool CMailSender::SplitServer(const CString& server, CString& host, int& port)
{
    std::string text = CString(server).Trim().GetString();
    port = 25;
    // "[v6]:port" and "host:port"; a bare IPv6 address (more than one colon) has no port.
    size_t colon = std::string::npos;
    if (!text.empty() && text[0] == '[') {
        size_t close = text.find(']');
        if (close == std::string::npos) return false;
        host = text.substr(1, close - 1).c_str();
        if (close + 1 == text.size()) return true;
        if (text[close + 1] != ':') return false;
        colon = close + 1;
    } else {
        colon = text.find(':');
        if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) colon = std::string::npos;
        host = text.substr(0, colon).c_str();
    }
    if (colon == std::string::npos) return true;
    std::string digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::atoi(digits.c_str());
    return port >= 1 && port <= 65535;
}

CString CMailSender::GetHelpFilePath() const { return ResolveHelpFile(programFolder(), m_helpFile); }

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

bool CMailSender::Send(CMimeMessage* pMessage, MailProgressCallback, void*, void*)
{
    if (!pMessage) return true;
    // The SMTP client comes with the MIME classes.
    return false;
}
