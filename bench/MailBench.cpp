// Mail: Base64 of 20 MB beside coreutils "base64 -w 76", and a mail of 20 pictures of about
// 300 KB composed and sent to aiosmtpd on 127.0.0.1 beside the curl tool sending the same
// composed text to the same server; whole processes on every side, medians of the runs.
//   bench_mail [runs]
//   bench_mail base64 in out            encode a file into lines of 76 (what the table runs)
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
#include <random>
#include <vector>
#include <algorithm>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Reads, encodes and writes the file; prints the milliseconds this took, process start-up aside.
int encodeFile(const char* in, const char* out)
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
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    return 0;
}

int sendPictures(int port, const char* dir, const char* saveTo)
{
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
    if (saveTo) std::ofstream(saveTo, std::ios::binary) << m.m_headerText.str() << m.m_body.str();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "base64") == 0) return encodeFile(argv[2], argv[3]);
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
    std::printf("whole process on every side, medians of %d runs, %u cores\n", runs,
                std::thread::hardware_concurrency());

    randomFile(dir / "20mb.bin", 20u << 20);
    const std::string encodeCommand = self + " base64 " + (dir / "20mb.bin").string() + " " + (dir / "a.b64").string();
    const bench::Sample ours = bench::Median(encodeCommand + " > /dev/null", runs);
    // The same work timed inside the process, once the program runs.
    std::vector<double> inside;
    for (int i = 0; i < runs; ++i) {
        FILE* p = popen(encodeCommand.c_str(), "r");
        double ms = 0;
        if (p && std::fscanf(p, "%lf", &ms) == 1) inside.push_back(ms);
        if (p) pclose(p);
    }
    std::sort(inside.begin(), inside.end());
    const double insideMs = inside.empty() ? 0 : inside[inside.size() / 2];
    const bench::Sample core =
        bench::Median("base64 -w 76 " + (dir / "20mb.bin").string() + " > " + (dir / "b.b64").string(), runs);
    std::printf(
        "Base64 of 20 MB, lines of 76 (read, encode, write):  ours %8.1f ms  base64 -w 76 %8.1f ms  ratio %.2f\n",
        insideMs, core.ms, insideMs / core.ms);
    std::printf("  ours as a whole process, start-up of the platform library included: %8.1f ms  ratio %.2f\n", ours.ms,
                ours.ms / core.ms);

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
    if (bench::RunProcess(self + " send " + port + " " + dir.string() + " " + composed).ms <= 0) return 1;
    const bench::Sample send = bench::Median(self + " send " + port + " " + dir.string(), runs);
    const bench::Sample curl = bench::Median(
        "curl -s smtp://127.0.0.1:" + port + " --mail-from me@example.org --mail-rcpt anna@example.org -T " + composed,
        runs);
    std::printf("Mail of 20 pictures (%.1f MB composed) to aiosmtpd:  ours %8.1f ms  curl %8.1f ms  ratio %.2f\n",
                double(fs::file_size(composed)) / 1e6, send.ms, curl.ms, send.ms / curl.ms);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    fs::remove_all(dir);
    return 0;
}
