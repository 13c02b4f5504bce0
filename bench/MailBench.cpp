// Mail: Base64 of 20 MB beside coreutils "base64 -w 76", and a mail of 20 pictures of about
// 300 KB composed and sent to aiosmtpd on 127.0.0.1 beside the curl tool sending the same
// composed text to the same server. Each row twice: the work alone on both sides (ours from the
// pictures on disk to the server's last reply, curl's transfer by its own clock, base64(1) less
// its run on an empty file) and whole processes on both sides, where ours loads the platform
// library and Qt.
//   bench_mail [runs]
//   bench_mail base64 in out            encode a file into lines of 76 in blocks (what the table runs)
//   bench_mail base64block in out       the same in one block
//   bench_mail send port dir [saveto]   compose and send the pictures in dir
#include "core/Base64.h"
#include "mail/MimeMessage.h"
#include "mail/SmtpClient.h"
#include "BenchProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>
#include <algorithm>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Reads, encodes and writes the file in blocks of whole lines, as base64(1) does; prints the
// milliseconds this took, process start-up aside.
int encodeFile(const char* in, const char* out)
{
    const auto t0 = std::chrono::steady_clock::now();
    const int fd = open(in, O_RDONLY);
    const int o = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || o < 0) return 1;
    const size_t block = 57 * 2048;
    std::vector<BYTE> src(block);
    std::vector<char> coded(Base64EncodedLength(block, 76));
    for (;;) {
        size_t got = 0;
        while (got < block) {
            const ssize_t r = read(fd, src.data() + got, block - got);
            if (r < 0) return 1;
            if (r == 0) break;
            got += size_t(r);
        }
        if (got == 0) break;
        const size_t len = Base64Encode(src.data(), got, coded.data(), 76);
        for (size_t put = 0; put < len;) {
            const ssize_t w = write(o, coded.data() + put, len - put);
            if (w <= 0) return 1;
            put += size_t(w);
        }
        if (got < block) break;
    }
    close(fd);
    close(o);
    std::printf("%.3f\n", msSince(t0));
    return 0;
}

// The same in one piece through the global-block form the program uses: the file read into one
// block, encoded into another, written.
int encodeBlock(const char* in, const char* out)
{
    const auto t0 = std::chrono::steady_clock::now();
    const int fd = open(in, O_RDONLY);
    struct stat st = {};
    if (fd < 0 || fstat(fd, &st) != 0) return 1;
    const size_t n = size_t(st.st_size);
    HGLOBAL src = GlobalAlloc(GMEM_MOVEABLE, n + 1);
    char* p = static_cast<char*>(GlobalLock(src));
    for (size_t got = 0; got < n;) {
        const ssize_t r = read(fd, p + got, n - got);
        if (r <= 0) return 1;
        got += size_t(r);
    }
    close(fd);
    GlobalUnlock(src);
    DWORD len = 0;
    HGLOBAL coded = Base64EncodeGlobal(src, DWORD(n), &len, 76);
    if (!coded) return 1;
    const int o = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const char* q = static_cast<const char*>(GlobalLock(coded));
    for (size_t put = 0; put < len;) {
        const ssize_t w = write(o, q + put, len - put);
        if (w <= 0) return 1;
        put += size_t(w);
    }
    close(o);
    GlobalUnlock(coded);
    GlobalFree(coded);
    GlobalFree(src);
    std::printf("%.3f\n", msSince(t0));
    return 0;
}

// Composes the mail from the pictures on disk and sends it; prints the milliseconds from the
// first part added to the server's last reply, process start-up aside.
int sendPictures(int port, const char* dir, const char* saveTo)
{
    const auto t0 = std::chrono::steady_clock::now();
    CMimeMessage m;
    m.SetContentType("multipart/related");
    m.AddRecipientList("anna@example.org");
    m.m_from = "me@example.org";
    m.m_subject = "Seiten";
    std::string html = "<html><body>";
    for (int k = 0; k < 20; ++k) {
        const std::string id = std::to_string(1234567 + k);
        m.AddPart((std::string(dir) + "/Seite" + std::to_string(k + 1) + ".jpg").c_str(), 3, id.c_str(), 4, 1);
        html += "<img src=\"cid:" + id + "\">\r\n";
    }
    m.m_body = CString(html + "</body></html>");
    CSmtpClient client;
    client.SetServer(("127.0.0.1:" + std::to_string(port)).c_str(), 25);
    if (!client.Connect() || !client.SendMessage(m, 20, nullptr, nullptr, nullptr)) {
        std::fprintf(stderr, "%s\n", client.GetLastError().GetString());
        return 1;
    }
    client.Disconnect();
    std::printf("%.3f\n", msSince(t0));
    if (saveTo) std::ofstream(saveTo, std::ios::binary) << m.m_headerText.str() << m.m_body.str();
    return 0;
}

// One run: the whole process and the part of it that does the work.
struct Run
{
    double wholeMs = 0;
    double insideMs = 0;
};

// Runs the command; when said is given, its output goes there and its first number, times scale,
// is the work's own time.
Run timed(const std::string& command, const fs::path& said, double scale)
{
    Run r;
    r.wholeMs = bench::RunProcess(command + (said.empty() ? "" : " > " + said.string())).ms;
    double v = -1;
    if (!said.empty() && (std::ifstream(said) >> v)) r.insideMs = v * scale;
    return r;
}

struct Rows
{
    std::vector<Run> ours, theirs;

    // One round; who goes first changes from round to round.
    void Round(int i, const std::function<Run()>& a, const std::function<Run()>& b)
    {
        if (i % 2) {
            theirs.push_back(b());
            ours.push_back(a());
        } else {
            ours.push_back(a());
            theirs.push_back(b());
        }
    }

    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }

    // Medians and the spread of the rounds' ratios, once for the work and once for whole processes.
    void Print(const char* title, const char* peer) const
    {
        std::printf("%s\n", title);
        for (const bool whole : {false, true}) {
            std::vector<double> a, b, ratio;
            for (size_t i = 0; i < ours.size(); ++i) {
                a.push_back(whole ? ours[i].wholeMs : ours[i].insideMs);
                b.push_back(whole ? theirs[i].wholeMs : theirs[i].insideMs);
                ratio.push_back(a.back() / b.back());
            }
            std::sort(ratio.begin(), ratio.end());
            std::printf("  %-16s ours %8.1f ms  %s %8.1f ms  ratio %.2f  (rounds %.2f to %.2f)\n",
                        whole ? "whole processes" : "the work", median(a), peer, median(b), median(a) / median(b),
                        ratio.front(), ratio.back());
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "base64") == 0) return encodeFile(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "base64block") == 0) return encodeBlock(argv[2], argv[3]);
    if (argc >= 4 && std::strcmp(argv[1], "send") == 0)
        return sendPictures(std::atoi(argv[2]), argv[3], argc > 4 ? argv[4] : nullptr);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string self = fs::canonical("/proc/self/exe").string();
    const fs::path dir = fs::temp_directory_path() / "orvik-mail-bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "in");
    std::mt19937 rng(7);
    auto randomFile = [&](const fs::path& p, size_t n) {
        std::string s(n, '\0');
        for (char& c : s) c = char(rng());
        std::ofstream(p, std::ios::binary) << s;
    };
    std::printf("medians of %d rounds, ours and theirs in turn; %u cores\n", runs, std::thread::hardware_concurrency());
    const fs::path said = dir / "said.txt";

    randomFile(dir / "20mb.bin", 20u << 20);
    randomFile(dir / "empty.bin", 0);
    const std::string encode = self + " base64 " + (dir / "20mb.bin").string() + " " + (dir / "a.b64").string();
    const std::string coreutils = "base64 -w 76 " + (dir / "20mb.bin").string() + " > " + (dir / "b.b64").string();
    const std::string coreutilsIdle = "base64 -w 76 " + (dir / "empty.bin").string() + " > /dev/null";
    const std::string encodeInOne =
        self + " base64block " + (dir / "20mb.bin").string() + " " + (dir / "c.b64").string();
    Rows base64, inOne;
    for (int i = 0; i < runs; ++i) {
        base64.Round(
            i, [&] { return timed(encode, said, 1); },
            [&] {
                // base64(1) has no clock of its own: its work is its run less a run on an empty file.
                Run r = timed(coreutils, "", 1);
                r.insideMs = r.wholeMs - bench::RunProcess(coreutilsIdle).ms;
                return r;
            });
        inOne.ours.push_back(timed(encodeInOne, said, 1));
        inOne.theirs.push_back(base64.theirs.back());
    }
    base64.Print("Base64 of 20 MB, lines of 76 (read, encode, write in blocks)", "base64 -w 76");
    inOne.Print("  the same in one global block of 20 MB", "base64 -w 76");

    for (int k = 0; k < 20; ++k)
        randomFile(dir / ("Seite" + std::to_string(k + 1) + ".jpg"), 300000 + size_t(k) * 1000);
    // The test's own loopback server, its mails written into the folder "in".
    int out[2];
    if (pipe(out) != 0) return 1;
    const pid_t server = fork();
    if (server == 0) {
        dup2(out[1], 1);
        close(out[0]);
        execl("/usr/bin/python3", "python3", ORVIK_AIOSMTPD_SCRIPT, (dir / "in").c_str(), (char*)nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    const std::string port = line;
    const std::string composed = (dir / "composed.eml").string();
    if (timed(self + " send " + port + " " + dir.string() + " " + composed, said, 1).insideMs <= 0) return 1;
    const std::string send = self + " send " + port + " " + dir.string();
    // Both name the server by the same address; curl times its transfer itself.
    const std::string curl = "curl -s -w '%{time_total}\\n' smtp://127.0.0.1:" + port +
                             " --mail-from me@example.org --mail-rcpt anna@example.org -T " + composed;
    Rows mail;
    for (int i = 0; i < runs; ++i) {
        mail.Round(
            i, [&] { return timed(send, said, 1); }, [&] { return timed(curl, said, 1000); });
        for (const auto& e : fs::directory_iterator(dir / "in")) fs::remove(e.path());
    }
    char title[96];
    std::snprintf(title, sizeof title, "Mail of 20 pictures (%.1f MB composed) to aiosmtpd",
                  double(fs::file_size(composed)) / 1e6);
    mail.Print(title, "curl");
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    fs::remove_all(dir);
    return 0;
}
