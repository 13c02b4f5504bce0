// The mail sender through the real SMTP client against a server of fixed replies on 127.0.0.1:
// the reports a caller sees, the failures shown once, and the recipients the server refused.
#include "mail/MailSender.h"
#include "mail/MimeMessage.h"
#include "platform/base/Registry.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/ProfileSecret.h"
#include "platform/mfc/WinApp.h"
#include "res/resource.h"
#include "support/WindowTestKit.h"

#include <QLineEdit>
#include <QTimer>
#include "platform/base/MessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <arpa/inet.h>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The scripted server prints its port, serves one connection and ends.
class ScriptedServer
{
public:
    // Starts the Python server as a child process and waits until it has printed its port, so
    // Server() is usable once the constructor returns.
    ScriptedServer(const std::string& log, std::vector<std::string> args)
    {
        // The script's path and the log file go in front of the caller's options; args is a copy,
        // so the caller's list stays as it was.
        args.insert(args.begin(), {std::string(ORVIK_TEST_DATA) + "/scripted_server.py", log});
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            // The child's standard output becomes the pipe's write end, through which the port
            // reaches the parent. The two original descriptors are no longer needed after that.
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>("/usr/bin/python3")};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the parent.
            _exit(127);
        }
        // The parent must drop its own write end. Otherwise a child that died before printing
        // would never bring an end of file, and the loop below would wait forever.
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        // If the pipe ended without a number, the line is empty and the port becomes 0.
        m_port = std::atoi(line.c_str());
    }
    ~ScriptedServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Lets the server end by itself, after which its log is complete and can be read. Resetting
    // the pid keeps the destructor from signalling a process number that may already belong to
    // someone else.
    void Wait()
    {
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    std::string Server() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

std::string readAll(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const char kConnected[] = "Sie sind nun mit dem Mail-Server verbunden !";
// Send takes a plain function pointer, which cannot capture, so the reports go into globals that
// the fixture clears before each test.
std::vector<std::string> g_reports;
// The server's log as it stood when the connection was reported.
std::string g_logFile, g_logAtConnected;
void record(void*, void*, const char* text)
{
    g_reports.push_back(text ? text : "(null)");
    // Takes a copy of the server's log at the moment of the "connected" report. What the log holds
    // later would not show whether the report came too early. An empty g_logFile switches this
    // off.
    if (text && g_reports.back() == kConnected && !g_logFile.empty()) g_logAtConnected = readAll(g_logFile);
}

// Finds a port on which nobody listens. The zeroed address asks for port 0, so the system picks a
// free one at bind; getsockname reads it back, and closing the socket gives it up without ever
// listening.
int freePort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    close(fd);
    return ntohs(a.sin_port);
}

class MailSenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals outlive a test, so leftovers from the previous one would spoil exact
        // comparisons.
        g_reports.clear();
        g_logFile.clear();
        g_logAtConnected.clear();
        m_old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
        sender.SetSender("anna@example.org");
        // One string with a semicolon gives two recipients, which lets the server refuse one and
        // accept the other.
        message.AddRecipientList("bernd@example.org; carla@example.org");
        message.m_subject = "Karte";
        message.m_body = "Hallo";
    }
    void TearDown() override { SetMessageBoxHandler(m_old); }
    std::vector<std::string> boxes;
    MessageBoxHandler m_old;
    CMailSender sender;
    CMimeMessage message;
    TempDir dir;
};

TEST_F(MailSenderTest, NullMessageCountsAsSentAndReportsNothing)
{
    // No server has been set at this point, so success also shows that a null message ends the
    // call before any connection.
    EXPECT_TRUE(sender.Send(nullptr, record, nullptr, nullptr));
    EXPECT_TRUE(g_reports.empty());
    EXPECT_EQ(theMailSender, &sender);
}

TEST_F(MailSenderTest, ReportsEveryStageAndNamesRefusedRecipients)
{
    const std::string log = dir.Path() + "/dialogue";
    // The server turns down one of the two recipients. The mail still goes to the other, so Send
    // must return true.
    ScriptedServer server(log, {"--refuse", "carla@example.org"});
    sender.SetServer(server.Server().c_str());
    // Turns on the log snapshot in record, and so must be set before Send.
    g_logFile = log;
    ASSERT_TRUE(sender.Send(&message, record, nullptr, nullptr));
    server.Wait();
    // Connected is told once the server has greeted and answered the greeting, not before.
    EXPECT_NE(g_logAtConnected.find("HLO "), std::string::npos) << g_logAtConnected;
    std::vector<std::string> expected{"Die Verbindung zum Mail-Server wird aufgebaut...", kConnected,
                                      "Die E-Mail wird gesendet..."};
    // Twenty empty reports lie between "sending" and "sent". The comparison covers the whole list,
    // so the count is fixed: 3 + 20 + 3 = 26 reports.
    expected.insert(expected.end(), 20, "");
    expected.insert(expected.end(), {"Die E-Mail wurde erfolgreich versandt !",
                                     "Die Verbindung zum Mail-Server wird getrennt...", "Fertig"});
    EXPECT_EQ(g_reports, expected);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("carla@example.org"), std::string::npos);
    // The box must name just the refused recipient, not the one who got the mail.
    EXPECT_EQ(boxes[0].find("bernd@example.org"), std::string::npos);
    const std::string dialogue = readAll(log);
    EXPECT_NE(dialogue.find("anna@example.org"), std::string::npos);
    EXPECT_NE(dialogue.find("QUIT"), std::string::npos);
}

// Each stage is reported once it has happened: a failure stops the reports at the last stage
// reached, and its text is shown once.
TEST_F(MailSenderTest, StatusStopsAtTheLastStageReached)
{
    const std::string connecting = "Die Verbindung zum Mail-Server wird aufgebaut...";
    const std::string sending = "Die E-Mail wird gesendet...";
    struct Case
    {
        std::vector<std::string> script; // empty with refused set: nobody listens
        bool refused;
        // The full list, compared exactly. Failures at the greeting or HELO come before
        // kConnected, a refused MAIL comes after it, and a refused DATA comes after the "sending"
        // report as well.
        std::vector<std::string> reports;
        std::string box;
    } cases[] = {
        {{}, true, {connecting}, "Cannot connect to mail server"},
        {{"--greeting", "421 busy"}, false, {connecting}, "Mail server is not responding"},
        {{"--helo", "501 who"}, false, {connecting}, "501:SMTP server error"},
        {{"--mail", "550 not you"}, false, {connecting, kConnected}, "550:SMTP server error"},
        {{"--data", "503 not now"}, false, {connecting, kConnected, sending}, "503:SMTP server not ready for data"},
    };
    // The five cases share one sender, so a failed send must also leave it fit for the next one.
    // Reports and boxes are cleared to judge each case alone.
    for (const Case& c : cases) {
        g_reports.clear();
        boxes.clear();
        const std::string log = dir.Path() + "/stage";
        // Declared outside the branch so that the server lives through the send. It stays empty
        // when nobody is to listen.
        std::unique_ptr<ScriptedServer> server;
        if (c.refused) {
            sender.SetServer(("127.0.0.1:" + std::to_string(freePort())).c_str());
        } else {
            server = std::make_unique<ScriptedServer>(log, c.script);
            sender.SetServer(server->Server().c_str());
        }
        EXPECT_FALSE(sender.Send(&message, record, nullptr, nullptr)) << c.box;
        if (server) server->Wait();
        EXPECT_EQ(g_reports, c.reports) << c.box;
        // Comparing with a one-element list checks the text and that it was shown once.
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
    }
}

TEST_F(MailSenderTest, FailuresAreShownOnceWithTheClientsText)
{
    {
        // Nobody listens: the dialogue runs in one transfer, so the failure comes before any mail
        // data or success report, shown in one box.
        sender.SetServer(("127.0.0.1:" + std::to_string(freePort())).c_str());
        EXPECT_FALSE(sender.Send(&message, record, nullptr, nullptr));
        // Guards the access to the first element below; an assertion that merely expects would go
        // on and read from an empty vector.
        ASSERT_FALSE(g_reports.empty());
        EXPECT_EQ(g_reports[0], "Die Verbindung zum Mail-Server wird aufgebaut...");
        EXPECT_EQ(std::count(g_reports.begin(), g_reports.end(), "Die E-Mail wurde erfolgreich versandt !"), 0);
        EXPECT_EQ(std::count(g_reports.begin(), g_reports.end(), "Fertig"), 0);
        EXPECT_EQ(boxes, (std::vector<std::string>{"Cannot connect to mail server"}));
    }
    // The first part left its report and its box behind, and the checks below count from zero.
    g_reports.clear();
    boxes.clear();
    const std::string log = dir.Path() + "/refused";
    ScriptedServer server(log, {"--mail", "550 not you"});
    sender.SetServer(server.Server().c_str());
    EXPECT_FALSE(sender.Send(&message, record, nullptr, nullptr));
    server.Wait();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "550:SMTP server error");
    // A refused sender must still end the dialogue properly with QUIT and not just drop the
    // connection.
    EXPECT_NE(readAll(log).find("QUIT"), std::string::npos);
}

TEST_F(MailSenderTest, ALoginWithoutAKnownPasswordAsksForItFirst)
{
    TempDir config("orvik-sendcfg");
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    AfxSetAppName("Orvik Send Test");
    ProfileSetRoot(nullptr, nullptr);
    RegCloseStore();
    ProfileForgetRunSecrets();
    ProfileWriteSecret("Settings", "SMTPPassword", "");
    ProfileWriteString("Settings", "MailSender", "anna@example.org");
    // The user name is what makes a login necessary. With no password stored for it, Send has to
    // ask.
    ProfileWriteString("Settings", "SMTPUser", "anna");
    sender.LoadSettings();
    // Must be called before Send, which blocks in the password dialog. The timer fires 100 ms
    // later from that dialog's event loop, fills it in and closes it. The flag is captured by
    // value, as this call has long returned by then.
    auto answer = [](bool typePassword) {
        QTimer::singleShot(100, [typePassword] {
            HWND dlg = ::GetActiveWindow();
            ASSERT_NE(::GetDlgItem(dlg, IDC_MS_PASSWORD), nullptr);
            if (typePassword) {
                auto* pass = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(dlg, IDC_MS_PASSWORD)));
                ::SetFocus(::GetDlgItem(dlg, IDC_MS_PASSWORD));
                TypeInto(pass, "neu-getippt");
            }
            Click(NativeOf(::GetDlgItem(dlg, typePassword ? IDOK : IDCANCEL)));
        });
    };
    answer(false);
    // Cancelling the question ends the send before its first stage: no report, and no error box
    // either.
    EXPECT_FALSE(sender.Send(&message, record, nullptr, nullptr));
    EXPECT_TRUE(g_reports.empty());
    EXPECT_TRUE(boxes.empty());

    // Typed, the send goes on with it (the scripted server offers no login, so it stops there).
    const std::string log = dir.Path() + "/asked";
    ScriptedServer server(log, {});
    ProfileWriteString("Settings", "SMTPServer", server.Server().c_str());
    // The sender holds the settings it last loaded, so the new server counts only after loading
    // again.
    sender.LoadSettings();
    answer(true);
    // The result is left unchecked because the server offers no login. What matters is that the
    // typed password is kept and that the connection was attempted.
    sender.Send(&message, record, nullptr, nullptr);
    EXPECT_EQ(CMailSender::LoadPassword(), "neu-getippt");
    ASSERT_FALSE(g_reports.empty());
    EXPECT_EQ(g_reports[0], "Die Verbindung zum Mail-Server wird aufgebaut...");
    ProfileWriteSecret("Settings", "SMTPPassword", "");
    RegCloseStore();
}

} // namespace
