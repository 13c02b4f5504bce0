/*
 * Starts a private CUPS scheduler for the whole test program and offers helpers to make queues,
 * run shell commands and read printed pages back. A global test environment sets the folders,
 * starts the scheduler and then Qt, and takes them down in reverse order. The scheduler's state
 * lives in one static object; if it cannot start, the reason is kept there for SchedulerRunning to
 * report instead of ending the program. The other helpers share one work folder and mostly go
 * through Run.
 */
#include "PrintTestKit.h"

#include "support/QtTestApplication.h"
#include "support/TempDir.h"

#include "platform/user/Wnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace printkit {
namespace {

// The folder is declared as a member of the static object, so it outlives the scheduler process,
// which Stop ends earlier.
struct Scheduler
{
    std::unique_ptr<TempDir> dir;
    pid_t pid = 0;
    bool running = false;
    std::string why;
};

Scheduler& Sched()
{
    static Scheduler s;
    return s;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void Start()
{
    Scheduler& s = Sched();
    if (access("/usr/sbin/cupsd", X_OK) != 0 || access("/usr/sbin/lpadmin", X_OK) != 0) {
        s.why = "cupsd or lpadmin is not installed (package cups)";
        return;
    }
    s.dir = std::make_unique<TempDir>("orvik-cups");
    const std::string root = s.dir->Path();
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "ppd", "out"})
        std::filesystem::create_directories(root + "/" + sub);
    // The filters run as another user when the scheduler runs as root.
    for (const char* sub : {"spool", "tmp", "out"}) chmod((root + "/" + sub).c_str(), 01777);
    // Open to other users for passing through; otherwise the filters could not reach the folders
    // made writable above.
    chmod(root.c_str(), 0755);
    const std::string sock = root + "/cups.sock";
    WriteText(root + "/cupsd.conf", "Listen " + sock +
                                        "\nLogLevel warn\nDefaultPolicy default\n<Policy default>\n<Limit All>\n"
                                        "Order allow,deny\nAllow all\n</Limit>\n</Policy>\n");
    WriteText(root + "/cups-files.conf",
              "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root + "/tmp\nCacheDir " + root +
                  "/cache\nStateDir " + root + "/state\nErrorLog " + root + "/log/error_log\nAccessLog " + root +
                  "/log/access_log\nPageLog " + root + "/log/page_log\nFileDevice Yes\nSandboxing Relaxed\n");
    s.pid = fork();
    if (s.pid == 0) {
        // A process group of its own keeps signals sent to the test's group, such as Ctrl+C in a
        // terminal, away from the scheduler.
        setpgid(0, 0);
        // The scheduler must not hold the test's output open.
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0), dup2(null, 1), dup2(null, 2);
        const std::string c = root + "/cupsd.conf", f = root + "/cups-files.conf";
        execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", c.c_str(), "-s", f.c_str(), (char*)nullptr);
        // Reached only when execl fails. _exit skips the exit handlers and buffers that the child
        // inherited from the test.
        _exit(127);
    }
    // Set in the parent before the first lpstat, so that this and every later command talks to the
    // private socket.
    setenv("CUPS_SERVER", sock.c_str(), 1);
    // Up to 100 tries with 50 ms before each: at least five seconds before giving up.
    for (int i = 0; i < 100 && !s.running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        s.running = Run("lpstat -r >/dev/null 2>&1") == 0;
    }
    if (!s.running) s.why = "the private CUPS scheduler did not start (see " + root + "/log/error_log)";
}

void Stop()
{
    Scheduler& s = Sched();
    // The pid is 0 when nothing was started and -1 when fork failed; kill would take either as a
    // whole group of processes.
    if (s.pid > 0) {
        kill(s.pid, SIGTERM);
        int status = 0;
        waitpid(s.pid, &status, 0);
        s.pid = 0;
    }
}

// The scheduler starts before the Qt application, so that the CUPS client sees CUPS_SERVER.
class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The registry and the user's data stay inside the test's folder.
        setenv("XDG_CONFIG_HOME", (WorkFolder() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (WorkFolder() + "/data").c_str(), 1);
        Start();
        qt.SetUp();
    }
    void TearDown() override
    {
        qt.TearDown();
        Stop();
    }
    QtTestApplication qt{"test_print", QtTestApplication::Widgets, [] { CWnd::DeleteTempMap(); }};
};

// Registered during static initialisation, so that it is in place before the tests run. GoogleTest
// owns the object and deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

bool SchedulerRunning(std::string* why)
{
    if (why) *why = Sched().why;
    return Sched().running;
}

int Run(const std::string& command, std::string* out)
{
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    // The output is read to its end even when nobody wants it; a command facing a full pipe would
    // otherwise stall.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        if (out) out->append(buf, n);
    const int status = pclose(p);
    // A command ended by a signal has no exit status and gives -1, as does a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool AddQueue(const std::string& name, const std::string& outFile, const std::string& ppd)
{
    // The arguments stand between single quotes in the shell, so they must not contain one
    // themselves.
    return Run("lpadmin -p '" + name + "' -E -v 'file:" + outFile + "' -P '" + ppd + "' >/dev/null 2>&1") == 0;
}

bool SetDefaultQueue(const std::string& name) { return Run("lpadmin -d '" + name + "' >/dev/null 2>&1") == 0; }

std::string GenericPdfPpd() { return "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"; }

std::string PwgNamedPpd()
{
    const std::string path = WorkFolder() + "/pwg.ppd";
    // Built once per program run; later calls find the file and return.
    if (access(path.c_str(), R_OK) == 0) return path;
    // Turns "*PageSize A4/" into "*PageSize iso_a4_210x297mm/", does the same for Letter, and
    // makes A4 the default where Letter was. Lines with "Fullbleed" are dropped.
    Run("sed -e 's/\\(\\*[A-Za-z]*\\) A4\\//\\1 iso_a4_210x297mm\\//' -e 's/\\(\\*[A-Za-z]*\\) Letter\\//\\1 "
        "na_letter_8.5x11in\\//' -e 's/^\\(\\*Default[A-Za-z]*\\): Letter/\\1: iso_a4_210x297mm/' '" +
        GenericPdfPpd() + "' | grep -v 'Fullbleed' > '" + path + "'");
    return path;
}

std::string WorkFolder()
{
    static TempDir dir("orvik-print");
    chmod(dir.Path().c_str(), 0777);
    return dir.Path();
}

bool WaitForFile(const std::string& path, int timeoutMs)
{
    // No size equals -1, so at least two looks are needed. Sizes of 0, 4096, 9000 and 9000 succeed
    // at the fourth look.
    long long last = -1;
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        struct stat st
        {};
        if (stat(path.c_str(), &st) == 0 && st.st_size > 0) {
            if (st.st_size == last) return true;
            last = st.st_size;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

uint32_t Raster::at(int x, int y) const
{
    // White is 0x00FFFFFF, so the set top byte keeps a point outside the page from counting as
    // white or as dark.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    // Three bytes per pixel, row by row: at width 850, pixel (2,1) starts at byte (850 + 2) * 3 =
    // 2556.
    const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

Raster RasterPage(const std::string& pdf, int page, int dpi)
{
    Raster r;
    static_cast<PdfRaster&>(r) = ReadPdfRaster(pdf, page, dpi, WorkFolder() + "/raster");
    return r;
}

int PdfPageCount(const std::string& pdf)
{
    std::string out;
    if (Run("pdfinfo '" + pdf + "' 2>/dev/null", &out) != 0) return -1;
    const size_t at = out.find("Pages:");
    // The 6 skips "Pages:", and atoi skips the blanks that follow it.
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

} // namespace printkit

// A small quarantine, so that what the printing tests measure of memory is what printing holds.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8"; }
