#include "project/UserDataFiles.h"

#include "core/ProgramFolder.h"
#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
#include "resources/ResourcePaths.h"

#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsFile(const CString& path)
{
    struct stat st;
    return ::stat(ResolvePath(path.str()).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

CString FindUserDataFile(LPCTSTR lpszName)
{
    const CString own = GetUserDataFolder() + "/" + lpszName;
    if (IsFile(own)) return own;
    const CString beside = GetProgramFolder() + "/" + lpszName;
    if (IsFile(beside)) return beside;
    return own;
}

CString UserDataFileTarget(LPCTSTR lpszName)
{
    const CString folder = GetUserDataFolder();
    MakeFolderPath(folder);
    return folder + "/" + lpszName;
}

int WriteUserDataFile(LPCTSTR lpszPath, const void* pData, size_t nSize)
{
    const std::string path = ResolvePath(lpszPath);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (::access(path.c_str(), W_OK) != 0) return EROFS;
        return ReplaceFileContents(path.c_str(), pData, nSize);
    }
    return ReplaceFileContents(path.c_str(), pData, nSize, 0600);
}
