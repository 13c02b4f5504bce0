// Secret profile values in a real desktop keyring: gnome-keyring-daemon on a private session
// bus, the test program run twice under it so that the second run is a restart.
#include "platform/mfc/Profile.h"
#include "platform/mfc/ProfileSecret.h"
#include "platform/mfc/WinApp.h"
#include "platform/base/Registry.h"
#include "mail/MailSender.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char kPassword[] = "Tresor-Ü-9317";

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool anyFileHolds(const fs::path& root, const std::string& text)
{
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && readAll(it->path()).find(text) != std::string::npos) return true;
    return false;
}

// The two runs under the keyring.
void runPhase(const std::string& phase)
{
    AfxSetAppName("Orvik Keyring Test");
    ProfileSetRoot(nullptr, nullptr);
    ASSERT_TRUE(ProfileSecretServiceAvailable());
    if (phase == "write") {
        ProfileWriteString("Settings", "SMTPUser", "anna");
        EXPECT_TRUE(ProfileWriteSecret("Settings", "SMTPPassword", kPassword));
        EXPECT_TRUE(ProfileWriteSecret("Settings", "ftpassword", "ftp-geheim"));
        EXPECT_EQ(CMailSender::LoadPassword(), kPassword);
    } else {
        // A new process: only the keyring can know it.
        EXPECT_EQ(CMailSender::LoadPassword(), kPassword);
        EXPECT_EQ(ProfileGetSecret("Settings", "ftpassword"), "ftp-geheim");
        EXPECT_EQ(ProfileGetString("Settings", "SMTPUser", ""), "anna");
        // Emptied, it is gone for the next start as well.
        ProfileWriteSecret("Settings", "ftpassword", "");
        ProfileForgetRunSecrets();
        EXPECT_EQ(ProfileGetSecret("Settings", "ftpassword"), "");
    }
    RegCloseStore();
}

TEST(SecretStoreTest, PasswordsLiveInTheKeyringAcrossARestart)
{
    if (const char* phase = std::getenv("ORVIK_KEYRING_PHASE")) {
        runPhase(phase);
        return;
    }
    if (!fs::exists("/usr/bin/gnome-keyring-daemon") || !fs::exists("/usr/bin/dbus-run-session"))
        GTEST_SKIP() << "gnome-keyring or dbus is not installed (tools/deps.sh installs them)";
    TempDir home("orvik-keyring");
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=SecretStoreTest.PasswordsLiveInTheKeyringAcrossARestart";
    const std::string script = "export HOME='" + home.Path() + "' XDG_DATA_HOME='" + home.Path() +
                               "/data' XDG_CONFIG_HOME='" + home.Path() +
                               "/config'; printf pw | gnome-keyring-daemon --unlock --components=secrets "
                               ">/dev/null && ORVIK_KEYRING_PHASE=write '" +
                               self + "' " + filter + " && ORVIK_KEYRING_PHASE=read '" + self + "' " + filter;
    const char* argv[] = {"/usr/bin/dbus-run-session", "--", "/bin/sh", "-c", script.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the runs under the keyring failed";
    // The profile holds the user name and no password; the keyring's own file keeps it encrypted.
    EXPECT_TRUE(anyFileHolds(home.Path() + "/config", "anna"));
    EXPECT_FALSE(anyFileHolds(home.Path(), kPassword));
    EXPECT_FALSE(anyFileHolds(home.Path(), "ftp-geheim"));
}

} // namespace
