/*
 * Checks what is to be opened before handing it to ShellExecute. Addresses are tested by scheme
 * and characters, files by their resolved path, so that links and ".." are settled before the
 * folders are compared.
 */
#include "app/ShellOpen.h"

#include "platform/base/PathResolver.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/WinUser.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

// An empty result means that the path is empty or does not resolve to anything that exists.
std::string RealPath(const CString& path)
{
    if (path.IsEmpty()) return std::string();
    char buf[PATH_MAX];
    return ::realpath(ResolvePath(path.str()).c_str(), buf) ? std::string(buf) : std::string();
}

// Expects paths from RealPath. The character after the prefix has to be a slash: with the folder
// "/app", "/app/a.pdf" passes and "/app2/a.pdf" does not. The root already ends in its slash,
// hence its own case.
bool Below(const std::string& file, const std::string& folder)
{
    if (folder.empty()) return false;
    if (folder == "/") return true;
    return file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 && file[folder.size()] == '/';
}

} // namespace

bool IsWebAddress(const CString& strAddress)
{
    const std::string s = strAddress.str();
    size_t rest = 0;
    if (s.size() > 7 && CString(s.substr(0, 7).c_str()).CompareNoCase("http://") == 0)
        rest = 7;
    else if (s.size() > 8 && CString(s.substr(0, 8).c_str()).CompareNoCase("https://") == 0)
        rest = 8;
    else
        return false;
    // The cast keeps bytes above 0x7F from turning negative where char is signed and so counting
    // as control characters.
    for (size_t i = rest; i < s.size(); ++i)
        if ((unsigned char)s[i] <= ' ' || s[i] == 0x7F) return false;
    return true;
}

INT_PTR OpenWebAddress(const CString& strAddress)
{
    if (!IsWebAddress(strAddress)) return SE_ERR_NOASSOC;
    return (INT_PTR)ShellExecute(nullptr, "open", strAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

INT_PTR OpenProgramFile(const CString& strPath, const CString& strProgramFolder, const CString& strInstallPath)
{
    const std::string file = RealPath(strPath);
    struct stat st;
    if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return SE_ERR_FNF;
    if (!Below(file, RealPath(strProgramFolder)) && !Below(file, RealPath(strInstallPath))) return SE_ERR_FNF;
    // A program is never started this way.
    if (st.st_mode & 0111) return SE_ERR_ACCESSDENIED;
    return (INT_PTR)ShellExecute(nullptr, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
