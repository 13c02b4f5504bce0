// The mail settings: the settings dialog over the profile, the password kept out of it, the
// help file's place and the server's port.
#include "mail/MailSender.h"
#include "mail/MailSettingsDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/ProfileSecret.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Button.h"
#include "res/resource.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr UINT WM_TEST_ACT = WM_APP + 7;

// Runs act from within the modal loop, because the caller is stuck in DoModal until the dialog
// closes. The posted message arrives once the controls have been filled from the profile.
class PlayedSettingsDlg : public CMailSettingsDlg
{
public:
    std::function<void(PlayedSettingsDlg&)> act;
    BOOL OnInitDialog() override
    {
        CMailSettingsDlg::OnInitDialog();
        PostMessage(WM_TEST_ACT);
        return TRUE;
    }
    LRESULT OnAct(WPARAM, LPARAM)
    {
        if (act) act(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PlayedSettingsDlg, CMailSettingsDlg)
    ON_MESSAGE(WM_TEST_ACT, OnAct)
END_MESSAGE_MAP()

QLineEdit* editOf(HWND dlg, int id) { return qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(dlg, id))); }

// Returns void because gtest's ASSERT macros need that.
void retype(HWND dlg, int id, const QString& text)
{
    QLineEdit* e = editOf(dlg, id);
    ASSERT_NE(e, nullptr);
    ::SetFocus(::GetDlgItem(dlg, id));
    // Selecting everything makes the typing replace the loaded text; otherwise the new server name
    // would be mixed with the one from the profile.
    e->selectAll();
    TypeInto(e, text);
}

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below a folder that holds the text.
std::vector<std::string> filesHolding(const fs::path& root, const std::string& text)
{
    std::vector<std::string> found;
    std::error_code ec;
    // The error-code overloads do not throw. An unreadable entry ends the walk, and what was found
    // so far is returned.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && readAll(it->path()).find(text) != std::string::npos)
            found.push_back(it->path().string());
    return found;
}

class MailSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        AfxSetAppName("Orvik Mail Test");
        ProfileSetRoot(nullptr, nullptr);
        RegCloseStore();
        ProfileForgetRunSecrets();
        // Boxes are answered with OK at once, so none can hold up the run.
        m_old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_old);
        // Overwritten because a keyring would keep the password beyond this test and its temporary
        // folder.
        ProfileWriteSecret("Settings", "SMTPPassword", "");
        RegCloseStore();
    }
    TempDir config{"orvik-mailcfg"};
    std::vector<std::string> boxes;
    MessageBoxHandler m_old;
};

TEST_F(MailSettingsTest, DialogShowsTheProfileAndWritesWhatWasTypedOnOk)
{
    ProfileWriteString("Settings", "SMTPServer", "mail.example.org");
    ProfileWriteString("Settings", "MailSender", "anna@example.org");
    PlayedSettingsDlg dlg;
    dlg.act = [](PlayedSettingsDlg& d) {
        EXPECT_EQ(editOf(d, IDC_MS_SERVER)->text(), "mail.example.org");
        EXPECT_EQ(editOf(d, IDC_MS_SENDER)->text(), "anna@example.org");
        EXPECT_EQ(editOf(d, IDC_MS_PASSWORD)->echoMode(), QLineEdit::Password);
        // Nothing has written SMTPAllowUnencrypted yet, so sending without encryption must be off
        // by default.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_MS_ALLOW_PLAIN), (UINT)BST_UNCHECKED);
        retype(d, IDC_MS_SERVER, "smtp.example.org:587");
        retype(d, IDC_MS_USER, "anna");
        // The umlaut checks that a password outside ASCII comes back unchanged from LoadPassword.
        retype(d, IDC_MS_PASSWORD, "geheim-Ä1");
        Click(NativeOf(::GetDlgItem(d, IDC_MS_ALLOW_PLAIN)));
        Click(NativeOf(::GetDlgItem(d, IDOK)));
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ProfileGetString("Settings", "SMTPServer", ""), "smtp.example.org:587");
    EXPECT_EQ(ProfileGetString("Settings", "SMTPUser", ""), "anna");
    EXPECT_EQ(ProfileGetInt("Settings", "SMTPAllowUnencrypted", 0), 1u);
    RegCloseStore();
    // Known to this run, in no file of the profile.
    EXPECT_EQ(CMailSender::LoadPassword(), "geheim-Ä1");
    // Searching for the ASCII part finds the password whichever way the umlaut would have been
    // encoded.
    EXPECT_TRUE(filesHolding(config.Path(), "geheim").empty());
    // Forgetting the run's secrets stands for a restart. With a keyring the password may survive
    // that, so the empty result is expected only without one.
    if (!ProfileSecretServiceAvailable()) {
        // Without a keyring a restart asks again.
        ProfileForgetRunSecrets();
        EXPECT_EQ(CMailSender::LoadPassword(), "");
    }

    // A fresh sender has nothing but the profile to go by, so this covers the whole way from
    // dialog to sender.
    CMailSender sender;
    sender.LoadSettings();
    EXPECT_EQ(sender.GetServer(), "smtp.example.org:587");
    EXPECT_EQ(sender.GetUser(), "anna");
    EXPECT_TRUE(sender.GetAllowUnencrypted());
}

TEST_F(MailSettingsTest, CancelWritesNothing)
{
    ProfileWriteString("Settings", "SMTPServer", "mail.example.org");
    PlayedSettingsDlg dlg;
    dlg.act = [](PlayedSettingsDlg& d) {
        retype(d, IDC_MS_SERVER, "other.example.org");
        retype(d, IDC_MS_PASSWORD, "nicht-gespeichert");
        Click(NativeOf(::GetDlgItem(d, IDCANCEL)));
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(ProfileGetString("Settings", "SMTPServer", ""), "mail.example.org");
    // Cancel must not keep the password for the current run either.
    EXPECT_EQ(CMailSender::LoadPassword(), "");
}

TEST_F(MailSettingsTest, HelpFileOpensOnlyAsRegularFileInsideTheDocFolder)
{
    TempDir program{"orvik-mailprog"};
    const fs::path root = program.Path();
    fs::create_directories(root / "doc" / "sub");
    std::ofstream(root / "doc" / "Handbuch.pdf") << "%PDF";
    std::ofstream(root / "doc" / "sub" / "Teil.pdf") << "%PDF";
    std::ofstream(root / "secret.txt") << "x";
    // The link itself lies in the doc folder but leads out of it. Its case below expects nothing,
    // so the place of the target counts, not that of the link.
    fs::create_symlink(root / "secret.txt", root / "doc" / "link.pdf");
    // Canonical, because the temporary folder may itself be reached through a link and the plain
    // path would then differ from the resolved one.
    const std::string inside = fs::canonical(root / "doc" / "Handbuch.pdf").string();
    // Both kinds of separator lead to the same file, and subfolders are allowed. An empty result
    // is expected for a missing file, a folder, a way out through "..", a link and an absolute
    // path.
    struct Case
    {
        const char* name;
        std::string expected;
    } cases[] = {
        {"\\doc\\Handbuch.pdf", inside},
        {"doc/Handbuch.pdf", inside},
        {"\\doc\\sub\\Teil.pdf", fs::canonical(root / "doc" / "sub" / "Teil.pdf").string()},
        {"\\doc\\Fehlt.pdf", ""},
        {"\\doc", ""},
        {"\\doc\\sub", ""},
        {"\\secret.txt", ""},
        {"\\doc\\..\\secret.txt", ""},
        {"\\doc\\link.pdf", ""},
        {"/etc/passwd", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CMailSender::ResolveHelpFile(root.c_str(), c.name).GetString()), c.expected) << c.name;
}

TEST_F(MailSettingsTest, ServerMayCarryAPort)
{
    // Without a port 25 applies, and blanks around the text are dropped. An IPv6 address needs
    // brackets to carry a port; "::1" alone is all host. A port must be a whole number from 1 to
    // 65535, so 0, 99999, "2x" and a bare colon fail.
    struct Case
    {
        const char* server;
        bool ok;
        const char* host;
        int port;
    } cases[] = {
        {"mail.example.org", true, "mail.example.org", 25},
        {"mail.example.org:587", true, "mail.example.org", 587},
        {" 127.0.0.1:2525 ", true, "127.0.0.1", 2525},
        {"[::1]:465", true, "::1", 465},
        {"::1", true, "::1", 25},
        {"mail.example.org:", false, "", 0},
        {"mail.example.org:99999", false, "", 0},
        {"mail.example.org:2x", false, "", 0},
        {"mail.example.org:0", false, "", 0},
    };
    for (const Case& c : cases) {
        CString host;
        // No row expects -1, so a port that was never written shows up as a mismatch.
        int port = -1;
        EXPECT_EQ(CMailSender::SplitServer(c.server, host, port), c.ok) << c.server;
        // After a refusal host and port are not looked at; the values in those rows are just
        // fillers.
        if (c.ok) {
            EXPECT_EQ(std::string(host.GetString()), c.host) << c.server;
            EXPECT_EQ(port, c.port) << c.server;
        }
    }
}

} // namespace
