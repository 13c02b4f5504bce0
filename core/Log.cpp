/*
 * Appends printf-style lines to a per-user file once a command-line switch has turned logging on.
 * InitLogSwitch has to run before WriteLog, which does nothing while the enabled flag is false.
 * One mutex guards the shared flags and is held through the whole write, so lines of different
 * threads do not mix and the emptying first open comes before the appends.
 */
#include "core/Log.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

std::mutex g_logMutex;
bool g_examined = false;
bool g_enabled = false;
bool g_written = false;

std::string DataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share";
}

// Folders whose path is at least ownFrom long are closed to other users. With the data folder
// "/d/share", ownFrom is 9: "/d/share" itself (8) gets 0755, "/d/share/Ostravel" gets 0700.
void MakeFolders(const std::string& path, size_t ownFrom)
{
    for (size_t pos = 1; pos != std::string::npos;) {
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), part.size() >= ownFrom ? 0700 : 0755) != 0 && errno != EEXIST) return;
    }
}

// Drops the bytes of a character cut in two at the end.
void TrimPartialCharacter(std::string& s)
{
    size_t i = s.size();
    size_t back = 0;
    while (i > 0 && back < 4 && ((unsigned char)s[i - 1] & 0xC0) == 0x80) {
        --i;
        ++back;
    }
    if (i == 0) return;
    unsigned char lead = (unsigned char)s[i - 1];
    size_t need = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A lead byte with too few followers goes together with them: a final 0xC3 has none of its 1
    // and is dropped, while 0xC3 0xA4 is whole and stays.
    if (lead >= 0xC0 && back < need) s.resize(i - 1);
}

} // namespace

CString GetLogFilePath()
{
    std::string title = AfxGetAppName();
    return CString(DataFolder() + "/Ostravel/" + title + "/" + title + ".log");
}

void InitLogSwitch()
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_examined) return;
    if (CWinApp* app = AfxGetApp(); app && app->m_lpCmdLine) {
        CString line = app->m_lpCmdLine;
        line.MakeLower();
        g_enabled = line.Find("-log") >= 0;
    }
    g_examined = true;
}

void WriteLog(const char* pszFormat, ...)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (!g_enabled || !pszFormat) return;

    char buffer[1024];
    va_list args;
    va_start(args, pszFormat);
    int n = std::vsnprintf(buffer, sizeof buffer, pszFormat, args);
    va_end(args);
    if (n < 0) return;
    std::string line(buffer);
    if ((size_t)n >= sizeof buffer) TrimPartialCharacter(line);

    std::string path = GetLogFilePath().str();
    MakeFolders(path.substr(0, path.rfind('/')), DataFolder().size() + 1);
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (g_written ? O_APPEND : O_TRUNC);
    g_written = true;
    int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return;
    ::fchmod(fd, 0600);
    const char* p = line.data();
    size_t left = line.size();
    // write may take only part of the line, so the loop goes on with the rest; an interrupted call
    // is repeated.
    while (left) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        p += w;
        left -= (size_t)w;
    }
    ::close(fd);
}

void ResetLogSwitch()
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_examined = g_enabled = g_written = false;
}
