/*
 * Picks the path for reading or writing a user data file and replaces its contents. A copy in the
 * user's folder wins over one beside the program, so once written there it is the one found.
 */
#include "project/UserDataFiles.h"

#include "core/ProgramFolder.h"
#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
#include "resources/ResourcePaths.h"

#include <cerrno>
#include <string>

CString FindUserDataFile(LPCTSTR lpszName)
{
    const CString own = GetUserDataFolder() + "/" + lpszName;
    if (IsRegularResourceFile(own)) return own;
    const CString beside = GetProgramFolder() + "/" + lpszName;
    if (IsRegularResourceFile(beside)) return beside;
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
    // The value for a missing file has every bit set, so it must be ruled out before the read-only
    // bit means anything.
    const DWORD attributes = GetFileAttributes(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return EROFS;
    return ReplaceFileContents(path.c_str(), pData, nSize, true);
}
