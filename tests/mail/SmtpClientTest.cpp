// The SMTP client against servers this test starts on 127.0.0.1: aiosmtpd with STARTTLS and a
// login, and a server of fixed replies for the failures; the mails received are read back with
// Python's email package.
#include "mail/MimeMessage.h"
#include "mail/SmtpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kPython[] = "/usr/bin/python3";

std::string dataFile(const char* name) { return std::string(ORVIK_TEST_DATA) + "/" + name; }

bool haveAiosmtpd()
{
    return std::system("/usr/bin/python3 -c 'import aiosmtpd' >/dev/null 2>&1") == 0 &&
           std::system("openssl version >/dev/null 2>&1") == 0;
}

// A server script run as a child process; the first line it prints is its port.
class Server
{
public:
    // Takes the arguments by value because execv wants writable char pointers, which then point
    // into this copy. The constructor returns once the port line is read, so a caller can connect
    // at once; a port of 0 means that the server did not start.
    explicit Server(std::vector<std::string> args)
    {
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(kPython)};
            for (std::string& a : args) argv.push_back(a.data());
            // execv finds the end of the arguments by this null pointer; the interpreter's path
            // stands first as the program name.
            argv.push_back(nullptr);
            execv(kPython, argv.data());
            _exit(127);
        }
        // With the write end still open here, a child that died early would leave the read below
        // waiting for ever.
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        m_port = std::atoi(line.c_str());
    }
    ~Server()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Waits for a one-connection server to end by itself.
    void wait()
    {
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
        // The child is reaped and its pid may be given to another process, so the destructor must
        // not signal it any more.
        m_pid = -1;
    }
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// A directory that lives as long as the object. The process id keeps parallel test runs apart and
// the counter keeps objects of one run apart: process 4711 gets smtptest-4711-0, then
// smtptest-4711-1.
struct TempDir
{
    fs::path path =
        fs::temp_directory_path() / ("smtptest-" + std::to_string(getpid()) + "-" + std::to_string(counter()++));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// A file that cannot be opened gives an empty string, so a search in a missing log or envelope
// fails its expectation instead of stopping the program.
std::string readFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Collects the progress texts of one send. The client gets the Report and the address of its texts
// as two separate contexts, and the callback checks that the second one arrives unchanged.
struct Report
{
    std::vector<std::string> texts;
    static void callback(void* c1, void* c2, const char* text)
    {
        Report* r = static_cast<Report*>(c1);
        EXPECT_EQ(c2, &r->texts);
        r->texts.push_back(text ? text : "(null)");
    }
};

// Binding to port 0 lets the system pick a free port, which getsockname then reads back. Closing
// the socket gives the port up again, so a connection to it finds no listener.
int freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    close(fd);
    return ntohs(a.sin_port);
}

std::string server(int port) { return "127.0.0.1:" + std::to_string(port); }

// Runs the mail sender's order of calls; the failure text or "OK".
struct Send
{
    BOOL connected = FALSE, sent = FALSE, disconnected = FALSE;
    std::string error;
    std::vector<CString> refused;
    Report report;
};

// Disconnects after a failed SendMessage too, so a script sees the session end in both cases. When
// Connect fails, neither SendMessage nor Disconnect is called and the report stays empty.
Send send(CSmtpClient& client, CMailMessage& m, int chunks = 20)
{
    Send s;
    s.connected = client.Connect();
    if (s.connected) {
        s.sent = client.SendMessage(m, chunks, &Report::callback, &s.report, &s.report.texts);
        // Taken before Disconnect, which may set an error text of its own.
        if (!s.sent) s.error = client.GetLastError().str();
        s.refused = client.GetRefusedRecipients();
        s.disconnected = client.Disconnect();
        // A failing Disconnect supplies the text when the mail itself went out; otherwise the
        // earlier, more telling error is kept.
        if (s.sent && !s.disconnected) s.error = client.GetLastError().str();
    } else {
        s.error = client.GetLastError().str();
    }
    return s;
}

// The recipient text may hold several addresses separated by semicolons, as the refusal rows and
// the login test pass them.
void fillMessage(CMimeMessage& m, const char* to = "anna@example.org")
{
    m.AddRecipientList(to);
    m.m_from = "me@example.org";
    m.m_subject = "Test";
    m.m_body = "Hallo";
}

TEST(SmtpClient, ServerNameMayCarryAPort)
{
    // A suffix counts as a port if it is a number in range: abc and 99999, above 65535, stay part
    // of the name and the default 25 applies. Brackets mark where an IPv6 address ends, so the
    // bare ::1 is not split at its last colon.
    struct Case
    {
        const char* server;
        const char* host;
        int port;
    } cases[] = {
        {"mail.example.org", "mail.example.org", 25},
        {" mail.example.org:587 ", "mail.example.org", 587},
        {"mail.example.org:abc", "mail.example.org:abc", 25},
        {"mail.example.org:99999", "mail.example.org:99999", 25},
        {"[::1]:2525", "::1", 2525},
        {"::1", "::1", 25},
    };
    for (const Case& c : cases) {
        // Built with values that no row expects, so a SetServer that changed nothing would show.
        CSmtpClient client("old", 26);
        client.SetServer(c.server, 25);
        EXPECT_EQ(client.GetServer(), c.host) << c.server;
        EXPECT_EQ(client.GetPort(), c.port) << c.server;
    }
    CSmtpClient client("old", 26);
    // A null name leaves the port alone as well: it stays 26 although 25 is passed.
    client.SetServer(nullptr, 25);
    EXPECT_EQ(client.GetServer(), "old");
    EXPECT_EQ(client.GetPort(), 26);
}

TEST(SmtpClient, ScriptedRepliesGiveThePartsTexts)
{
    // A bad greeting does not make Connect fail; it comes out in SendMessage, without a reply
    // code. Later failures carry the server's code in front, such as 501. One refused recipient of
    // two still lets the mail go, while two of two fail it. A bad answer to QUIT leaves the mail
    // sent and fails Disconnect.
    struct Case
    {
        // Option and value pairs for the script. The first two also name the row in failure
        // messages, so a row needs at least two.
        std::vector<std::string> script;
        const char* to;
        bool connected, sent, disconnected;
        const char* error;
        std::vector<std::string> refused;
    } cases[] = {
        {{"--greeting", "421 busy"}, "a@x.de", true, false, true, "Mail server is not responding", {}},
        {{"--helo", "501 who"}, "a@x.de", true, false, true, "501:SMTP server error", {}},
        {{"--mail", "550 not you"}, "a@x.de", true, false, true, "550:SMTP server error", {}},
        {{"--refuse", "a@x.de"}, "a@x.de; b@x.de", true, true, true, "", {"a@x.de"}},
        {{"--refuse", "a@x.de", "--refuse", "b@x.de"},
         "a@x.de; b@x.de",
         true,
         false,
         true,
         "550:SMTP server error",
         {"a@x.de", "b@x.de"}},
        {{"--data", "503 no data"}, "a@x.de", true, false, true, "503:SMTP server not ready for data", {}},
        {{"--end", "552 too big"}, "a@x.de", true, false, true, "552:SMTP server error", {}},
        {{"--quit", "500 what"}, "a@x.de", true, true, false, "500:SMTP server didn't terminate session", {}},
        {{"--greeting", "220-first line\\n220-second line\\n220 ready"}, "a@x.de", true, true, true, "", {}},
        {{"--greeting", "hello there"}, "a@x.de", true, false, true, "Mail server is not responding", {}},
    };
    for (const Case& c : cases) {
        // Each row gets its own log and server, as the script serves one connection and then ends.
        TempDir dir;
        std::vector<std::string> args{dataFile("scripted_server.py"), dir.file("log")};
        args.insert(args.end(), c.script.begin(), c.script.end());
        Server srv(args);
        ASSERT_GT(srv.port(), 0);
        CSmtpClient client("", 25);
        client.SetServer(server(srv.port()).c_str(), 25);
        client.SetTimeouts(5, 5);
        CMimeMessage m;
        fillMessage(m, c.to);
        const Send s = send(client, m);
        const std::string what = c.script[0] + " " + c.script[1];
        EXPECT_EQ(bool(s.connected), c.connected) << what;
        EXPECT_EQ(bool(s.sent), c.sent) << what;
        EXPECT_EQ(bool(s.disconnected), c.disconnected) << what;
        EXPECT_EQ(s.error, c.error) << what;
        std::vector<std::string> refused;
        for (const CString& r : s.refused) refused.push_back(r.str());
        EXPECT_EQ(refused, c.refused) << what;
        // Lets the script finish by itself; a server still waiting for the client would block
        // here.
        srv.wait();
    }
}

TEST(SmtpClient, SilenceAndNoServer)
{
    {
        TempDir dir;
        Server srv({dataFile("scripted_server.py"), dir.file("log"), "--silent"});
        CSmtpClient client;
        client.SetServer(server(srv.port()).c_str(), 25);
        // Together these limits stay well below the ten seconds allowed further down, so that
        // bound catches a client that ignores them.
        client.SetTimeouts(2, 2);
        CMimeMessage m;
        fillMessage(m);
        // The steady clock does not jump when the system time is set, so the measured span is
        // real.
        const auto start = std::chrono::steady_clock::now();
        const Send s = send(client, m);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_FALSE(s.sent);
        EXPECT_EQ(s.error, "Mail server is not responding");
    }
    {
        // A port nobody listens on.
        const int port = freePort();
        CSmtpClient client;
        client.SetServer(server(port).c_str(), 25);
        CMimeMessage m;
        fillMessage(m);
        const Send s = send(client, m);
        EXPECT_FALSE(s.sent);
        EXPECT_EQ(s.error, "Cannot connect to mail server");
        EXPECT_EQ(s.report.texts, std::vector<std::string>{});
    }
    CSmtpClient client;
    // The top-level name invalid is reserved and never resolves, so this fails in the name lookup
    // and not at a port.
    client.SetServer("no-such-host.invalid", 25);
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(client.GetLastError(), "Cannot connect to mail server");
    CMimeMessage m;
    // Connect has just failed, so SendMessage has to refuse by itself, and its text replaces the
    // one Connect left.
    EXPECT_FALSE(client.SendMessage(m, 20, nullptr, nullptr, nullptr));
    EXPECT_EQ(client.GetLastError(), "Must be connected");
}

TEST(SmtpClient, CallbackStepsAndDotLines)
{
    struct Case
    {
        int bodyLength;
    } cases[] = {{10}, {1005}, {0}};
    for (const Case& c : cases) {
        TempDir dir;
        Server srv({dataFile("scripted_server.py"), dir.file("log")});
        CSmtpClient client;
        client.SetServer(server(srv.port()).c_str(), 25);
        CMailMessage m;
        m.AddRecipient("a@x.de");
        m.m_from = "me@x.de";
        // These three lines are 24 characters long. Length 10 therefore adds no filler, 1005 adds
        // 981 letters and 0 clears the body again, which covers a body shorter than the number of
        // chunks, a long one and an empty one.
        std::string body = ".\r\n.dot first\r\nin.side\r\n";
        body += std::string(size_t(std::max(0, c.bodyLength - int(body.size()))), 'b');
        if (c.bodyLength == 0) body.clear();
        m.m_body = CString(body);
        const Send s = send(client, m);
        ASSERT_TRUE(s.sent) << s.error;
        std::vector<std::string> want{"Sie sind nun mit dem Mail-Server verbunden !", "Die E-Mail wird gesendet..."};
        // Two texts, then one empty text for each of the 20 chunks that send asks for by default.
        // The count is the same for all three bodies, the empty one included.
        want.resize(22, "");
        EXPECT_EQ(s.report.texts, want) << c.bodyLength;
        // The log is read after the server has ended, so that it is complete.
        srv.wait();
        const std::string log = readFile(dir.file("log"));
        if (c.bodyLength) {
            // A dot at the start of a line is sent doubled, because a line with a single dot ends
            // the mail in SMTP. The dot inside the third line stays as it is.
            EXPECT_NE(log.find("D:..\nD:..dot first\nD:in.side\n"), std::string::npos) << log;
        }
        EXPECT_NE(log.find("QUIT"), std::string::npos);
    }
}

// Skips its tests where the tools are missing. Mails and certificate files go to two directories,
// which the server gets as separate arguments.
class SmtpAiosmtpd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (!haveAiosmtpd()) GTEST_SKIP() << "python3-aiosmtpd or openssl is not installed";
    }
    TempDir m_dir;
    TempDir m_certs;
};

TEST_F(SmtpAiosmtpd, StartTlsAndLoginWithTheTestsAuthority)
{
    Server srv({dataFile("aiosmtpd_server.py"), m_dir.path.string(), "--tls", m_certs.path.string(), "--login",
                "anna:geheim"});
    ASSERT_GT(srv.port(), 0);
    CSmtpClient client;
    client.SetServer(server(srv.port()).c_str(), 25);
    client.SetLogin("anna", "geheim");
    client.SetTrustedCertificates(m_certs.file("cert.pem").c_str());
    CMimeMessage m;
    // The envelope must hold the bare address: the display name and angle brackets around Anna's
    // are gone in the recipient list checked below.
    fillMessage(m, "Anna <anna@example.org>; bert@example.org");
    const Send s = send(client, m);
    ASSERT_TRUE(s.sent) << s.error;
    EXPECT_TRUE(s.disconnected);
    const std::string env = readFile(m_dir.file("mail-1.json"));
    EXPECT_NE(env.find("\"tls\": true"), std::string::npos) << env;
    EXPECT_NE(env.find("\"login\": true"), std::string::npos) << env;
    EXPECT_NE(env.find("\"to\": [\"anna@example.org\", \"bert@example.org\"]"), std::string::npos) << env;

    // A wrong password is refused; the certificate without the test's authority is not trusted.
    CSmtpClient wrong;
    wrong.SetServer(server(srv.port()).c_str(), 25);
    wrong.SetLogin("anna", "falsch");
    wrong.SetTimeouts(5, 5);
    wrong.SetTrustedCertificates(m_certs.file("cert.pem").c_str());
    CMimeMessage m2;
    fillMessage(m2);
    EXPECT_EQ(send(wrong, m2).error, "535:SMTP server refused the login");
    CSmtpClient untrusted;
    untrusted.SetServer(server(srv.port()).c_str(), 25);
    CMimeMessage m3;
    fillMessage(m3);
    EXPECT_EQ(send(untrusted, m3).error, "The mail server's certificate could not be verified");
    // The server numbers the mails it stores, so a missing second file proves that neither of the
    // two failed clients delivered one.
    EXPECT_FALSE(fs::exists(m_dir.file("mail-2.eml")));
}

TEST_F(SmtpAiosmtpd, Port465SpeaksTlsFromTheStart)
{
    Server srv({dataFile("aiosmtpd_server.py"), m_dir.path.string(), "--tls", m_certs.path.string(), "--implicit-tls",
                "465", "--login", "anna:geheim", "--plain-auth"}); // the server's own check misses TLS from the start
    // Binding a port below 1024 may need rights that the test user lacks, and the port may be in
    // use; in both cases the check ends the test here.
    ASSERT_EQ(srv.port(), 465) << "port 465 on 127.0.0.1 is taken";
    CSmtpClient client;
    // The port number alone makes the client start with TLS; no other call in this test asks for
    // it.
    client.SetServer("127.0.0.1", 465);
    client.SetLogin("anna", "geheim");
    client.SetTrustedCertificates(m_certs.file("cert.pem").c_str());
    CMimeMessage m;
    fillMessage(m);
    const Send s = send(client, m);
    ASSERT_TRUE(s.sent) << s.error;
    const std::string env = readFile(m_dir.file("mail-1.json"));
    EXPECT_NE(env.find("\"tls\": true"), std::string::npos) << env;
    EXPECT_NE(env.find("\"login\": true"), std::string::npos) << env;
}

TEST_F(SmtpAiosmtpd, NoPasswordWithoutTlsUnlessAllowed)
{
    Server srv({dataFile("aiosmtpd_server.py"), m_dir.path.string(), "--login", "anna:geheim", "--plain-auth"});
    CSmtpClient client;
    client.SetServer(server(srv.port()).c_str(), 25);
    client.SetLogin("anna", "geheim");
    CMimeMessage m;
    fillMessage(m);
    EXPECT_EQ(send(client, m).error, "The mail server offers no encryption; the password was not sent");
    EXPECT_FALSE(fs::exists(m_dir.file("mail-1.eml")));

    // The same client connects anew after its failed send. The mail is again number 1, since the
    // first attempt stored none.
    client.SetAllowUnencrypted(TRUE);
    CMimeMessage m2;
    fillMessage(m2);
    const Send s = send(client, m2);
    EXPECT_TRUE(s.sent) << s.error;
    EXPECT_NE(readFile(m_dir.file("mail-1.json")).find("\"login\": true"), std::string::npos);
}

TEST_F(SmtpAiosmtpd, ReceivedMailReadsBack)
{
    // One server takes all six mails, html and text with one to three pictures each, so the file
    // numbers run on from 1 to 6.
    Server srv({dataFile("aiosmtpd_server.py"), m_dir.path.string(), "--tls", m_certs.path.string()});
    int mails = 0;
    for (const bool html : {true, false}) {
        for (int pictures = 1; pictures <= 3; ++pictures) {
            CMimeMessage m;
            if (html) m.SetContentType("multipart/related");
            fillMessage(m);
            const std::string typed = "Liebe Grüße von Jörg & Söhne, 100 % ÄÖÜ!";
            std::string body = html ? "<html><body><p>" + typed + "</p>" : typed + "\r\n";
            std::vector<std::string> files;
            for (int k = 0; k < pictures; ++k) {
                // The same id goes into the part and into the body's cid reference, which is how
                // an HTML mail finds its picture.
                const std::string id = std::to_string(1234567 + k);
                std::string bytes = "\xff\xd8\xff\xe0";
                // 31 is odd, so the low byte runs through all 256 values, zeros and line ends
                // among them. The sizes 5000, 5777 and 6554 differ, so swapped pictures would be
                // noticed.
                for (int i = 0; i < 5000 + k * 777; ++i) bytes += char((i * 31 + k) & 0xff);
                files.push_back(m_dir.file("Seite" + std::to_string(k + 1) + ".jpg"));
                // The temporary stream closes at the end of the statement, so the file is complete
                // before the message uses it.
                std::ofstream(files.back(), std::ios::binary) << bytes;
                m.AddPart(files.back().c_str(), html ? 3 : 2, id.c_str(), 4, 1);
                if (html) body += "<img src=\"cid:" + id + "\">\r\n";
            }
            if (html) body += "</body></html>";
            m.m_body = CString(body);
            CSmtpClient client;
            client.SetServer(server(srv.port()).c_str(), 25);
            client.SetTrustedCertificates(m_certs.file("cert.pem").c_str());
            const Send s = send(client, m);
            // Ends the test at the first failed send, because the count of mails would no longer
            // match the server's file numbers.
            ASSERT_TRUE(s.sent) << s.error;
            ++mails;
            std::string cmd = std::string(kPython) + " " + dataFile("check_mail.py") + " " +
                              m_dir.file("mail-" + std::to_string(mails) + ".eml") + (html ? " html" : " text") + " '" +
                              typed + "'";
            for (const std::string& f : files) cmd += " " + f;
            EXPECT_EQ(std::system((cmd + " >/dev/null").c_str()), 0) << cmd;
        }
    }
}

} // namespace
