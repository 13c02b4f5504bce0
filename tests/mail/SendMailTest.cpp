// The send-mail sheet's "Senden" end to end: the project's pages exported, composed and sent by
// the mail sender to an aiosmtpd server on 127.0.0.1, the mail read back with Python's email
// package.
#include "project/ProjectFixture.h"
#include "support/WindowTestKit.h"

#include "mail/MailPictures.h"
#include "mail/MailSender.h"
#include "mail/SendMailPropertySheet.h"
#include "platform/base/MessageBox.h"
#include "res/resource.h"

#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// aiosmtpd storing every mail as OUTDIR/mail-N.eml; the first line it prints is its port.
class LoopbackSmtp
{
public:
    // Runs the script in a child whose standard output is the pipe, then blocks until the child
    // has printed its port line. If the pipe, the fork or the start of Python fails, the port
    // stays 0, and the test's check on it ends the test.
    explicit LoopbackSmtp(const std::string& outdir)
    {
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            const std::string script = std::string(ORVIK_TEST_DATA) + "/aiosmtpd_server.py";
            execl("/usr/bin/python3", "python3", script.c_str(), outdir.c_str(), (char*)nullptr);
            // Reached when execl fails. _exit leaves without running the exit handlers or flushing
            // the stream buffers copied from the test process.
            _exit(127);
        }
        // The parent has to drop its write end, or the read below would never see end of file if
        // the child ended without printing a line.
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        m_port = std::atoi(line.c_str());
    }
    ~LoopbackSmtp()
    {
        // kill with a pid of -1 would signal every process this user may signal, so a failed start
        // must return here.
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

class SendMailTest : public ProjectFixture
{};

// The sheet's send: the pages exported, composed into an HTML mail and delivered to a loopback server.
TEST_F(SendMailTest, SendComposesTheMailFromTheExportedPages)
{
    if (std::system("/usr/bin/python3 -c 'import aiosmtpd' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no aiosmtpd";
    const fs::path outdir = root / "received";
    fs::create_directories(outdir);
    LoopbackSmtp server(outdir.string());
    ASSERT_GT(server.port(), 0);
    CMailSender sender;
    sender.SetServer(CString(("127.0.0.1:" + std::to_string(server.port())).c_str()));
    sender.SetSender("ich@example.org");

    std::vector<std::string> boxes;
    MessageBoxHandler old = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    CXmlProject project(nullptr, folded);
    project.GetPage(0)->SetColor(RGB(200, 0, 0));
    project.GetPage(1)->SetColor(RGB(0, 0, 200));
    CSendMailPropertySheet sheet(&project, nullptr);
    std::string status;
    int progress = -1;
    // Queued before DoModal blocks, so it runs inside the sheet's own event loop, when the page
    // has its window. The Cancel click at the end closes the sheet; without it DoModal would not
    // return.
    QTimer::singleShot(0, [&] {
        HWND page = sheet.GetSendPage().m_hWnd;
        ::SetDlgItemText(page, IDC_MAIL_TO, "Anna <anna@example.org>");
        ::SetDlgItemText(page, IDC_MAIL_SUBJECT, "Unsere Karte");
        ::SetDlgItemText(page, IDC_MAIL_MESSAGE, "Liebe Grüße\r\nvon Jörg");
        ::CheckRadioButton(page, IDC_MAIL_TEXT_MAIL, IDC_MAIL_HTML_MAIL, IDC_MAIL_HTML_MAIL);
        ::SendMessage(::GetDlgItem(page, IDC_MAIL_SEND), BM_CLICK, 0, 0);
        char text[128] = "";
        ::GetDlgItemText(page, IDC_MAIL_STATUS, text, sizeof text);
        status = text;
        progress = int(::SendDlgItemMessage(page, IDC_MAIL_PROGRESS, PBM_GETPOS, 0, 0));
        ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
    });
    sheet.DoModal();
    // The handler holds a reference to the local boxes, so it must be replaced before they go out
    // of scope.
    SetMessageBoxHandler(old);
    EXPECT_EQ(boxes, std::vector<std::string>{"Die E-Mail wurde erfolgreich versandt !"});
    EXPECT_EQ(status, "Fertig");
    EXPECT_EQ(progress, 0);

    const fs::path eml = outdir / "mail-1.eml";
    ASSERT_TRUE(fs::exists(eml));
    const CString folder = MailPictureFolder();
    // The typed text is expected converted to HTML: the space as a non-breaking one, the line end
    // as a break tag. The single quotes keep the shell from acting on the ampersands, semicolons
    // and angle brackets.
    std::string cmd = "/usr/bin/python3 " + std::string(ORVIK_TEST_DATA) + "/check_mail.py " + eml.string() +
                      " html 'Liebe&nbsp;Grüße<br>von&nbsp;Jörg'";
    for (int i = 0; i < 2; ++i) cmd += std::string(" '") + MailPictureFile(folder, "Projekt", i).GetString() + "'";
    EXPECT_EQ(std::system((cmd + " >/dev/null").c_str()), 0) << cmd;
}

} // namespace
