// The kernel's file calls: attributes, delete, move, copy, folders, temporary files, file search,
// current folder, full paths and the thread's last error. Every path goes through ResolvePath.
#pragma once

#include "platform/base/Win32Types.h"

#include <string>
#include <vector>

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004
#define MOVEFILE_WRITE_THROUGH 0x00000008

struct WIN32_FIND_DATA
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATA WIN32_FIND_DATAA;
typedef WIN32_FIND_DATA* LPWIN32_FIND_DATA;
typedef WIN32_FIND_DATA* PWIN32_FIND_DATA;

// The calling thread's last error code.
DWORD GetLastError();
void SetLastError(DWORD dwErrCode);
// The Win32 error code for an errno value.
DWORD Win32ErrorFromErrno(int err);

DWORD GetFileAttributes(LPCTSTR lpFileName); // INVALID_FILE_ATTRIBUTES when missing
BOOL SetFileAttributes(LPCTSTR lpFileName, DWORD dwFileAttributes);
BOOL DeleteFile(LPCTSTR lpFileName);
// Fails with ERROR_ALREADY_EXISTS when the target exists; a file moves across devices.
BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName);
BOOL MoveFileEx(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, DWORD dwFlags);
// Copies contents, permission bits and the time of last change.
BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists);
BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectory(LPCTSTR lpPathName);

// $TMPDIR or "/tmp", ending in "/". Returns the length, or the size needed (with the zero) when
// the buffer is too small.
DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer);
// Path, "/", the first three characters of the prefix, a hexadecimal number and ".tmp". With
// uUnique 0 a free number is chosen and the file is created empty (readable by the user only);
// otherwise the name is only built. Returns the number, 0 on failure. The buffer holds MAX_PATH.
UINT GetTempFileName(LPCTSTR lpPathName, LPCTSTR lpPrefixString, UINT uUnique, LPTSTR lpTempFileName);
// The same with uUnique 0 for a folder of any path length: the created file's name, empty on
// failure (GetLastError tells why).
std::string CreateTempFileIn(LPCTSTR lpPathName, LPCTSTR lpPrefixString);

// Wildcards "*" and "?" in the last component, matched without regard to case; "*.*" matches
// every name. Entries come in name order, "." and ".." first.
HANDLE FindFirstFile(LPCTSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer);
BOOL SetCurrentDirectory(LPCTSTR lpPathName);
// Absolute, with "." and ".." folded and "/" separators; *lpFilePart points at the last component.
DWORD GetFullPathName(LPCTSTR lpFileName, DWORD nBufferLength, LPTSTR lpBuffer, LPTSTR* lpFilePart);

// ---- helpers shared with the class library's file classes --------------------------------------
// A wildcard match of one name against a pattern, without regard to case.
bool MatchFilePattern(const std::string& name, const std::string& pattern);
// The matches of a search pattern and the full folder they are in (ending in "/"). False with the
// last error set when the folder is missing or nothing matches.
bool FindMatchingFiles(LPCTSTR lpPattern, std::vector<WIN32_FIND_DATA>& found, std::string* pRoot);
// The absolute form of a path, as GetFullPathName gives it.
std::string FullPath(const std::string& path);
// 100-nanosecond units since 1601 from seconds and nanoseconds since 1970, and back.
FILETIME UnixTimeToFileTime(int64_t seconds, long nanoseconds = 0);
int64_t FileTimeToUnixTime(const FILETIME& ft);
