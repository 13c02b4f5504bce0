// The FTP upload dialog, offscreen against a loopback TLS server: login from the profile and the
// typed password, the server tree without hostile names, an upload into a chosen folder, the
// command log and what reaches the profile.
#include "LoopbackFtp.h"

#include "mail/FtpUploadDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/ProfileSecret.h"
#include "platform/mfc/WinApp.h"
#include "res/resource.h"
#include "support/WindowTestKit.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr UINT WM_TEST_ACT = WM_APP + 9;

// DoModal blocks its caller, so the test's steps have to run inside the dialog's own message loop.
// OnInitDialog posts a message to the dialog itself, and its handler calls act with the finished
// dialog.
class PlayedFtpDlg : public CFtpUploadDlg
{
public:
    using CFtpUploadDlg::CFtpUploadDlg;
    std::function<void(PlayedFtpDlg&)> act;
    BOOL OnInitDialog() override
    {
        CFtpUploadDlg::OnInitDialog();
        // Posted, not sent: act then runs after OnInitDialog has returned, not in the middle of
        // the set-up.
        PostMessage(WM_TEST_ACT);
        return TRUE;
    }
    LRESULT OnAct(WPARAM, LPARAM)
    {
        // Calling an empty std::function would throw, so a dialog without a script just stays
        // open.
        if (act) act(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PlayedFtpDlg, CFtpUploadDlg)
    ON_MESSAGE(WM_TEST_ACT, OnAct)
END_MESSAGE_MAP()

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists the direct children, not deeper levels, and sorts them so that the tree's own order does
// not matter.
std::vector<std::string> childTexts(CTreeCtrl& tree, HTREEITEM item)
{
    std::vector<std::string> texts;
    for (HTREEITEM c = tree.GetChildItem(item); c; c = tree.GetNextSiblingItem(c))
        texts.push_back(tree.GetItemText(c).GetString());
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<std::string> logOf(HWND dlg)
{
    std::vector<std::string> lines;
    HWND log = ::GetDlgItem(dlg, IDC_FTP_LOG);
    int n = (int)::SendMessage(log, LVM_GETITEMCOUNT, 0, 0);
    // The count comes by message through the handle, but the text needs the list object behind it.
    // The cast relies on IDC_FTP_LOG being a list control.
    CListCtrl* list = (CListCtrl*)CWnd::FromHandle(log);
    for (int i = 0; i < n; ++i) lines.push_back(list->GetItemText(i, 0).GetString());
    return lines;
}

class FtpUploadDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The environment is changed before the profile calls below, so that this test's profile
        // lies in its own folder and not in the user's.
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        AfxSetAppName("Orvik FTP Test");
        ProfileSetRoot(nullptr, nullptr);
        RegCloseStore();
        ProfileForgetRunSecrets();
        // The handler answers OK at once, so a message box cannot stop the run, and keeps the text
        // for the checks. The previous handler is kept for TearDown.
        m_old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_old);
        // The secret may be held in a keyring outside the temporary folder, so it is overwritten
        // here and not left to the folder's removal.
        ProfileWriteSecret("Settings", "ftpassword", "");
        RegCloseStore();
    }
    TempDir config{"orvik-ftpcfg"};
    std::vector<std::string> boxes;
    MessageBoxHandler m_old;
};

TEST_F(FtpUploadDlgTest, LogsInListsAndUploadsIntoTheChosenFolder)
{
    LoopbackFtp server(true);
    ASSERT_TRUE(server.Running());
    const fs::path root = server.Root();
    fs::create_directories(root / "Bilder");
    std::ofstream(root / "a\\b") << "x";
    // Two leading dots do not make a parent folder: this is an ordinary name and must show up in
    // the tree, while the one with the backslash must not.
    std::ofstream(root / "..zwei") << "x";
    TempDir local;
    const std::string picture = local.Path() + "/urlaub.jpg";
    std::string bytes(5000, 'j');
    std::ofstream(picture, std::ios::binary) << bytes;
    // Server and user must be in the profile before the dialog opens. The script below types just
    // the password, so the login proves that both were read.
    ProfileWriteString("Settings", "ftpserver", server.Server().c_str());
    ProfileWriteString("Settings", "ftpuser", "anna");

    PlayedFtpDlg dlg(picture.c_str());
    dlg.SetCaFile(server.CaFile());
    dlg.act = [&](PlayedFtpDlg& d) {
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d, IDC_FTP_DISCONNECT)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_FTP_UPLOAD)));
        auto* pass = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(d, IDC_FTP_PASSWORD)));
        ASSERT_NE(pass, nullptr);
        EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
        ::SetFocus(::GetDlgItem(d, IDC_FTP_PASSWORD));
        TypeInto(pass, "geheim-42");
        Click(NativeOf(::GetDlgItem(d, IDC_FTP_CONNECT)));
        // Checked straight after the click, so the button's handler has to finish the login, its
        // message box included, before it returns.
        ASSERT_TRUE(d.GetSession().IsConnected());
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(d, IDC_FTP_DISCONNECT)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_FTP_UPLOAD)));
        CFtpTreeCtrl& tree = d.GetTree();
        HTREEITEM top = tree.GetRootItem();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(tree.GetItemText(top), "/");
        // The dot sorts before the letters, so "..zwei" comes first. Names in the tree carry no
        // slash for folders.
        EXPECT_EQ(childTexts(tree, top), (std::vector<std::string>{"..zwei", "Bilder"}));
        HTREEITEM bilder = tree.GetChildItem(top);
        while (bilder && tree.GetItemText(bilder) != "Bilder") bilder = tree.GetNextSiblingItem(bilder);
        ASSERT_NE(bilder, nullptr);
        // The selection decides the target: the file must arrive below "Bilder", not in the root.
        tree.SelectItem(bilder);
        Click(NativeOf(::GetDlgItem(d, IDC_FTP_UPLOAD)));
        EXPECT_EQ(readAll(root / "Bilder" / "urlaub.jpg"), bytes);
        ASSERT_NE(tree.GetUploadedItem(), nullptr);
        EXPECT_EQ(tree.GetItemPath(tree.GetUploadedItem()), "/Bilder/urlaub.jpg");
        // TRUE cancels the label edit, as in the Windows tree control, so the uploaded item keeps
        // the name checked above.
        tree.EndEditLabelNow(TRUE);
        std::vector<std::string> log = logOf(d);
        // This compares whole lines, so the masked command must stand alone in its row.
        EXPECT_NE(std::find(log.begin(), log.end(), "PASS *********"), log.end());
        for (const std::string& line : log) EXPECT_EQ(line.find("geheim"), std::string::npos) << line;
        Click(NativeOf(::GetDlgItem(d, IDC_FTP_DISCONNECT)));
        EXPECT_FALSE(d.GetSession().IsConnected());
        // The script has to close the dialog itself, or DoModal would not return.
        Click(NativeOf(::GetDlgItem(d, IDCANCEL)));
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetUploadedPath(), "/Bilder/urlaub.jpg");
    ASSERT_EQ(boxes.size(), 1u);
    // Searching backwards from position 0 can match only there, so this tests how the text begins.
    EXPECT_EQ(boxes[0].rfind("Login erfolgreich!", 0), 0u);
    EXPECT_EQ(ProfileGetString("Settings", "ftpuser", ""), "anna");
    // The store is closed before the files are scanned, so that the check sees what was left on
    // disk.
    RegCloseStore();
    for (auto it = fs::recursive_directory_iterator(config.Path()); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        EXPECT_EQ(readAll(it->path()).find("geheim"), std::string::npos) << it->path();
    }
}

TEST_F(FtpUploadDlgTest, EmptyServerWritesTheProfileWithoutConnecting)
{
    // The fresh profile names no server. Connect must then skip the network and show no box, but
    // still save the typed user.
    PlayedFtpDlg dlg("");
    dlg.act = [&](PlayedFtpDlg& d) {
        auto* user = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(d, IDC_FTP_USER)));
        ::SetFocus(::GetDlgItem(d, IDC_FTP_USER));
        TypeInto(user, "bernd");
        Click(NativeOf(::GetDlgItem(d, IDC_FTP_CONNECT)));
        EXPECT_FALSE(d.GetSession().IsConnected());
        Click(NativeOf(::GetDlgItem(d, IDCANCEL)));
    };
    dlg.DoModal();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ProfileGetString("Settings", "ftpuser", ""), "bernd");
}

TEST(FtpHelpersTest, NamesExtensionsAndAddressKinds)
{
    // The name needs a separator in front: a bare "bild.jpg" yields none. The extension is
    // whatever follows the dot, even when the dot belongs to a folder, so "/a.b/datei" gives
    // "b/datei".
    struct
    {
        const char* path;
        const char* name;
        const char* ext;
    } paths[] = {{"bild.jpg", "", "jpg"},
                 {"/home/a/bild.jpg", "bild.jpg", "jpg"},
                 {"C:\\Bilder\\", "", ""},
                 {"C:\\Bilder.alt\\x", "x", "alt\\x"},
                 {"/a.b/datei", "datei", "b/datei"},
                 {"ohne", "", ""}};
    for (const auto& p : paths) {
        EXPECT_EQ(GetFileNameFromPath(p.path), p.name) << p.path;
        EXPECT_EQ(GetFileExt(p.path), p.ext) << p.path;
    }
    struct
    {
        std::vector<std::string> addresses;
        int kind;
    } kinds[] = {{{"192.168.1.4"}, 2},
                 {{"169.254.3.3", "127.0.0.1"}, 0},
                 {{"10.0.0.1", "93.184.216.34"}, 1},
                 {{"172.16.0.1"}, 2},
                 {{"172.32.0.1"}, 1},
                 {{}, 0}};
    for (const auto& k : kinds) EXPECT_EQ(AddressKindOf(k.addresses), k.kind);
}

} // namespace
