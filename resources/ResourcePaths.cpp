/*
 * Finds the user's data folder and joins, tests and creates paths for the resource data. Stored
 * paths may hold either separator, so the code looks for both, and names go through ResolvePath
 * before they reach stat. JoinBelowFolder relies on IsPathBelowFolder to refuse a part that leaves
 * its folder. Failures come back as an empty string or false, without a message.
 */
#include "resources/ResourcePaths.h"

#include "core/PathUtils.h"
#include "platform/base/FileApi.h"
#include "platform/base/MessageBox.h"
#include "platform/base/PathResolver.h"

#include <cstdlib>

#include <sys/stat.h>

CString GetUserDataFolder()
{
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules demand. A value of "/data//" loses its
    // trailing slashes and gives "/data/Ostravel/" plus the title.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return CString(base + "/Ostravel/" + AfxGetAppName());
}

CString PathFileNamePart(const CString& strPath)
{
    int slash = strPath.ReverseFind('/');
    int back = strPath.ReverseFind('\\');
    // The later separator wins: in "a\b/c.bmp" they stand at 1 and 3, so the result is "c.bmp".
    int at = slash > back ? slash : back;
    return at < 0 ? CString() : strPath.Mid(at + 1);
}

bool IsPathBelowFolder(const CString& strFolder, const CString& strPath) { return !PathBelowFolder(strFolder, strPath).IsEmpty(); }

CString JoinBelowFolder(const CString& strFolder, const CString& strRelative)
{
    if (strRelative.IsEmpty()) return CString();
    CString joined = strFolder;
    if (strRelative[0] != '\\' && strRelative[0] != '/') joined += '\\';
    joined += strRelative;
    // Checked after joining, so ".." steps are judged on the whole path.
    return IsPathBelowFolder(strFolder, joined) ? joined : CString();
}

bool ResourceFileExists(const CString& strPath)
{
    if (strPath.IsEmpty()) return false;
    // A plain name is one status call; a search would walk the whole folder for it.
    if (strPath.FindOneOf("*?") < 0) {
        struct stat st;
        return ::stat(ResolvePath(strPath.str()).c_str(), &st) == 0;
    }
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(strPath, &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

bool IsRegularResourceFile(const CString& strPath)
{
    if (strPath.IsEmpty()) return false;
    struct stat st;
    return ::stat(ResolvePath(strPath.str()).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MakeFolderPath(const CString& strFolder)
{
    if (strFolder.IsEmpty()) return false;
    if (PathIsDirectory(strFolder)) return true;
    CString path = BackslashesToSlashes(strFolder);
    // The search starts at 1 so that a leading "/" gives no empty part. "/a/b/c" makes "/a", then
    // "/a/b", and the last folder follows after the loop.
    for (int at = path.Find('/', 1); at >= 0; at = path.Find('/', at + 1)) {
        CString part = path.Left(at);
        if (!PathIsDirectory(part)) CreateDirectory(part, nullptr);
    }
    if (!PathIsDirectory(path)) CreateDirectory(path, nullptr);
    // Results of the single CreateDirectory calls don't count; a folder that another process made
    // meanwhile is a success too.
    return PathIsDirectory(path) != FALSE;
}
