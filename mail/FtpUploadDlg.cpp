/*
 * Runs an FTP session from a dialog: the login fields come from the profile, OnConnect logs in and
 * fills the tree, and the other buttons pass their work to the tree, which uses the same session.
 * The session reports its lines through a callback into the log list. ShowConnected switches the
 * buttons between the two states. Closing goes through OnDisconnect, which saves the uploaded
 * item's path before the tree is emptied, so that the caller can still ask for it afterwards.
 */
#include "mail/FtpUploadDlg.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/ProfileSecret.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/DataExchange.h"
#include "platform/user/WaitCursor.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kSettings[] = "Settings";
} // namespace

CString GetFileExt(const CString& path)
{
    // The whole text is searched, so a dot in a folder name counts too: "/a.b/c" gives "b/c".
    int dot = path.ReverseFind('.');
    return dot < 0 ? CString() : path.Mid(dot + 1);
}

CString GetFileNameFromPath(const CString& path)
{
    std::string s = path.GetString();
    size_t at = s.find_last_of("/\\");
    return at == std::string::npos ? CString() : CString(s.substr(at + 1).c_str());
}

// A public address decides at once, wherever it stands in the list; a private one is only
// remembered until the end. Link-local and loopback entries count as neither, so a list of only
// those gives 0. Text that is no IPv4 address is skipped.
int AddressKindOf(const std::vector<std::string>& addresses)
{
    bool privateSeen = false;
    for (const std::string& text : addresses) {
        in_addr a{};
        if (inet_pton(AF_INET, text.c_str(), &a) != 1) continue;
        // The address is held in network byte order, so b[0] is the first dotted number on every
        // machine. With 172 in front, a second number of 16 to 31 is private, while 15 or 32 is
        // public.
        const auto* b = reinterpret_cast<const unsigned char*>(&a.s_addr);
        bool ten = b[0] == 10, b172 = b[0] == 172 && b[1] >= 16 && b[1] <= 31, b192 = b[0] == 192 && b[1] == 168;
        bool linkLocal = b[0] == 169 && b[1] == 254;
        if (ten || b172 || b192) privateSeen = true;
        if (!ten && !b172 && !b192 && !linkLocal && text != "127.0.0.1") return 1;
    }
    return privateSeen ? 2 : 0;
}

int GetLocalAddressKind()
{
    char name[256] = {};
    // The last byte of the zeroed buffer is held back, so the name is terminated even when it is
    // cut short.
    if (gethostname(name, sizeof name - 1) != 0) return 0;
    addrinfo hints{};
    // Asking for IPv4 only is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0) return 0;
    std::vector<std::string> addresses;
    for (addrinfo* p = list; p; p = p->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(p->ai_addr)->sin_addr, text, sizeof text);
        addresses.push_back(text);
    }
    freeaddrinfo(list);
    return AddressKindOf(addresses);
}

IMPLEMENT_DYNAMIC(CFtpUploadDlg, CDialog)

BEGIN_MESSAGE_MAP(CFtpUploadDlg, CDialog)
    ON_BN_CLICKED(IDC_FTP_CONNECT, OnConnect)
    ON_BN_CLICKED(IDC_FTP_DISCONNECT, OnDisconnect)
    ON_BN_CLICKED(IDC_FTP_NEW_FOLDER, OnNewFolder)
    ON_BN_CLICKED(IDC_FTP_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_FTP_UPLOAD, OnUpload)
    ON_BN_CLICKED(IDC_FTP_RENAME, OnRename)
END_MESSAGE_MAP()

CFtpUploadDlg::CFtpUploadDlg(const CString& filePath, CWnd* pParent)
    : CDialog(IDD_FTP_UPLOAD, pParent), m_filePath(filePath)
{}

CFtpUploadDlg::~CFtpUploadDlg() = default;

void CFtpUploadDlg::SetLoginData(const FtpLoginData* pData)
{
    if (!pData) return;
    m_server = pData->server;
    m_user = pData->user;
    m_password = pData->password;
}

void CFtpUploadDlg::AddLogLine(const CString& text)
{
    // Inserting at index 0 puts the newest line on top. Lines that arrive before the list has its
    // window are dropped.
    if (m_log.GetSafeHwnd()) m_log.InsertItem(0, text);
}

void CFtpUploadDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FTP_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_FTP_UPLOAD, m_btnUpload);
    DDX_Control(pDX, IDC_FTP_RENAME, m_btnRename);
    DDX_Control(pDX, IDC_FTP_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_FTP_NEW_FOLDER, m_btnNewFolder);
    DDX_Control(pDX, IDC_FTP_DISCONNECT, m_btnDisconnect);
    DDX_Control(pDX, IDC_FTP_CONNECT, m_btnConnect);
    DDX_Control(pDX, IDC_FTP_LOG, m_log);
    DDX_Control(pDX, IDC_FTP_TREE, m_tree);
    DDX_Text(pDX, IDC_FTP_PASSWORD, m_password);
    DDX_Text(pDX, IDC_FTP_SERVER, m_server);
    DDX_Text(pDX, IDC_FTP_USER, m_user);
    DDX_Check(pDX, IDC_FTP_ALLOW_PLAIN, m_allowUnencrypted);
}

BOOL CFtpUploadDlg::OnInitDialog()
{
    // The members must be loaded before the base call, because that call copies them into the
    // fields. It also attaches the controls, so the log column can only be added after it.
    m_server = ProfileGetString(kSettings, "ftpserver", "");
    m_user = ProfileGetString(kSettings, "ftpuser", "");
    m_password = ProfileGetSecret(kSettings, "ftpassword");
    m_allowUnencrypted = ProfileGetInt(kSettings, "FTPAllowUnencrypted", 0) == 1 ? 1 : 0;
    CDialog::OnInitDialog();
    m_log.InsertColumn(0, "Column1", LVCFMT_LEFT, 500);
    // The callback holds this dialog. m_ftp is declared last and so destroyed first, while the log
    // it writes to still exists.
    m_ftp.SetLogFunction([this](const std::string& line) {
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        AddLogLine(text.c_str());
    });
    GetLocalAddressKind();
    m_toolTips.Create(this);
    const struct
    {
        int control;
        UINT text;
    } tips[] = {{IDC_FTP_SERVER, IDS_FTP_TIP_SERVER},         {IDC_FTP_USER, IDS_FTP_TIP_USER},
                {IDC_FTP_PASSWORD, IDS_FTP_TIP_PASSWORD},     {IDC_FTP_CONNECT, IDS_FTP_TIP_CONNECT},
                {IDC_FTP_DISCONNECT, IDS_FTP_TIP_DISCONNECT}, {IDC_FTP_NEW_FOLDER, IDS_FTP_TIP_NEW_FOLDER},
                {IDC_FTP_DELETE, IDS_FTP_TIP_DELETE},         {IDC_FTP_RENAME, IDS_FTP_TIP_RENAME},
                {IDC_FTP_UPLOAD, IDS_FTP_TIP_UPLOAD}};
    for (const auto& t : tips)
        if (CWnd* w = GetDlgItem(t.control)) m_toolTips.AddTool(w, t.text);
    m_toolTips.Activate(TRUE);
    ShowConnected(false);
    return TRUE;
}

void CFtpUploadDlg::ShowConnected(bool connected)
{
    m_btnConnect.ShowWindow(connected ? SW_HIDE : SW_SHOW);
    m_btnDisconnect.ShowWindow(connected ? SW_SHOW : SW_HIDE);
    for (CButton* b : {&m_btnNewFolder, &m_btnDelete, &m_btnRename, &m_btnUpload}) b->EnableWindow(connected);
}

void CFtpUploadDlg::WriteProfile()
{
    ProfileWriteString(kSettings, "ftpserver", m_server);
    ProfileWriteString(kSettings, "ftpuser", m_user);
    ProfileWriteInt(kSettings, "FTPAllowUnencrypted", m_allowUnencrypted ? 1 : 0);
    // The password has its own store call and must not go through ProfileWriteString like the
    // other values.
    ProfileWriteSecret(kSettings, "ftpassword", m_password);
}

void CFtpUploadDlg::OnConnect()
{
    UpdateData(TRUE);
    // When connected already, or with no server entered, the button only saves the fields.
    if (m_ftp.IsConnected() || m_server.IsEmpty()) {
        WriteProfile();
        return;
    }
    CWaitCursor wait;
    m_ftp.SetConnectTimeout(30);
    m_ftp.SetAllowUnencrypted(m_allowUnencrypted != 0);
    if (m_ftp.Connect(m_server.GetString(), m_user.GetString(), m_password.GetString()) != 0) {
        AfxMessageBox(IDS_FTP_LOGIN_FAILED, MB_OK);
        // Leaving here skips WriteProfile, so a login that failed does not replace the stored one.
        return;
    }
    ShowConnected(true);
    AfxMessageBox(IDS_FTP_LOGIN_OK, MB_OK);
    m_ftp.ChangeFolder("/");
    // The empty path lists and selects the root only.
    m_tree.FillTree(&m_ftp, "");
    WriteProfile();
    m_progress.SetPos(0);
}

void CFtpUploadDlg::OnDisconnect()
{
    if (!m_ftp.IsConnected()) return;
    m_progress.SetPos(0);
    // The path is built from the tree's items, so it must be read before DeleteAllItems.
    if (HTREEITEM up = m_tree.GetUploadedItem()) m_uploadedPath = m_tree.GetItemPath(up);
    // If the server does not confirm the end, the tree and the buttons stay in the connected
    // state.
    if (m_ftp.Quit() == 0) {
        m_tree.DeleteAllItems();
        ShowConnected(false);
    }
}

void CFtpUploadDlg::OnNewFolder() { m_tree.CreateFolder(); }

void CFtpUploadDlg::OnDelete() { m_tree.DeleteSelected(); }

void CFtpUploadDlg::OnRename()
{
    // This only opens the label for editing; the server is told when the edit ends, in the tree's
    // OnEndLabelEdit.
    if (HTREEITEM sel = m_tree.GetSelectedItem()) m_tree.EditLabel(sel);
}

void CFtpUploadDlg::OnUpload()
{
    if (!m_ftp.IsConnected() || m_filePath.IsEmpty()) return;
    // Binary mode has to be set before the transfer, since text mode may convert line endings and
    // so damage a picture.
    m_ftp.SetTypeImage();
    CString name = GetFileNameFromPath(m_filePath);
    struct stat st
    {};
    if (stat(m_filePath.GetString(), &st) == 0) {
        // The bar counts in units of 1000 bytes, which the callback below must match: a file of
        // 2500000 bytes gives a range of 2500, and after 1250000 bytes the bar stands at 1250.
        m_progress.SetRange32(0, (int)(st.st_size / 1000));
        m_progress.SetStep(1);
        m_progress.SetPos(0);
    }
    CWaitCursor wait;
    m_tree.UploadFile(m_filePath, name, [this](long long sent, long long) { m_progress.SetPos((int)(sent / 1000)); });
}

// The base method is not called, so Enter does not close the dialog.
void CFtpUploadDlg::OnOK()
{
    // Enter only ends a label edit in progress.
    if (m_tree.GetEditControl()) m_tree.EndEditLabelNow(FALSE);
}

void CFtpUploadDlg::OnCancel()
{
    // Runs before the window goes, while the tree can still supply the uploaded path. The dialog
    // closes even if the disconnect fails.
    OnDisconnect();
    CDialog::OnCancel();
}

BOOL CFtpUploadDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTips.GetSafeHwnd()) m_toolTips.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}
