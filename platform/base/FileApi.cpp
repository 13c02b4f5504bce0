/*
 * Carries out Win32 file calls with POSIX ones: a path is typically checked for null and empty,
 * mapped by ResolvePath and handed to the system, and a failing errno becomes a Win32 code in the
 * thread's last error. BOOL calls report through fail and failErrno, while calls that return a
 * number or a handle set the error and return their own failure value. A search reads and sorts
 * its whole result first; FindFirstFile and FindNextFile then step through that list until
 * FindClose frees it. Copying, temporary names and text output to caller buffers each rest on one
 * shared helper.
 */
#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Successful calls leave this untouched, so the value has a meaning only right after a call that
// reported failure.
thread_local DWORD t_lastError = ERROR_SUCCESS;

// Returns FALSE so that a BOOL function can set the error and leave in one statement.
BOOL fail(DWORD err)
{
    SetLastError(err);
    return FALSE;
}

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/" and a bare "a" gives ".", so the
// result can be passed to stat in each case.
std::string parentOf(const std::string& p)
{
    size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

// stat follows links, so a link to a folder counts as a folder; a path that cannot be examined
// counts as none.
bool isDir(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ENOENT means a missing file when its folder is there, else a missing path.
BOOL failErrno(int err, const std::string& path)
{
    if (err == ENOENT && !isDir(parentOf(path))) return fail(ERROR_PATH_NOT_FOUND);
    return fail(Win32ErrorFromErrno(err));
}

// Builds the attributes from the mode and the name, since hidden is a matter of the leading dot
// here. "." and ".." are folder entries, not hidden files, and are left out of that rule.
DWORD attributesOf(const std::string& name, const struct stat& st)
{
    DWORD a = 0;
    if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
    if (name.size() > 1 && name[0] == '.' && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
    // FILE_ATTRIBUTE_NORMAL stands only alone, when no other attribute applies.
    return a ? a : FILE_ATTRIBUTE_NORMAL;
}

std::string lastComponent(const std::string& p)
{
    size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

void fillFindData(WIN32_FIND_DATA& fd, const std::string& name, const struct stat& st)
{
    // The zero fill also ends cFileName, because the copy below leaves at least the last byte of
    // the array untouched.
    std::memset(&fd, 0, sizeof fd);
    fd.dwFileAttributes = attributesOf(name, st);
    fd.ftCreationTime = UnixTimeToFileTime(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
    fd.ftLastAccessTime = UnixTimeToFileTime(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    fd.ftLastWriteTime = UnixTimeToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    // Folders report size 0. A file size is split over two 32-bit halves: 5 GiB is 0x140000000,
    // giving high 1 and low 0x40000000.
    uint64_t size = S_ISDIR(st.st_mode) ? 0 : (uint64_t)st.st_size;
    fd.nFileSizeHigh = (DWORD)(size >> 32);
    fd.nFileSizeLow = (DWORD)size;
    size_t n = std::min(name.size(), sizeof fd.cFileName - 1);
    std::memcpy(fd.cFileName, name.data(), n);
}

bool hasWildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Turns UTF-8 into code points so that "?" in a pattern stands for one character and not one byte.
// Bytes that form no valid sequence are kept as single values, so a name in another encoding can
// still be matched.
std::u32string decode(const std::string& s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        // The number of continuation bytes that the lead byte announces, or -1 when it cannot
        // start a sequence.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The last byte needed is at i + n, so this also catches a sequence cut off by the end of
        // the string.
        if (n < 0 || i + (size_t)n >= s.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, n is 1 and the mask 0x1F,
        // leaving 3; the next byte adds 0x29, which makes 0xE9.
        char32_t cp = n == 0 ? c : c & (0x3F >> n);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            unsigned char cc = (unsigned char)s[i + (size_t)k];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += (size_t)n + 1;
    }
    return out;
}

// Matches without recursion by remembering only the latest "*". With "a*b" against "aXbb" the star
// first takes nothing, then "X", then "Xb", after which the last "b" ends both strings.
bool glob(const std::u32string& name, const std::u32string& pat)
{
    size_t n = 0, p = 0, starP = std::u32string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pat.size() && (pat[p] == U'?' || pat[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pat.size() && pat[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            // On a mismatch, let the latest star swallow one more character and retry the pattern
            // right behind it. Earlier stars need no retry, as a later one can absorb whatever
            // they would have taken.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == U'*') ++p;
    return p == pat.size();
}

// The state behind a search handle: the complete result list and the index of the entry to hand
// out next. FindFirstFile creates it and the caller owns it until FindClose.
struct FindHandle
{
    static constexpr uint32_t kMagic = 0x46494E44;
    uint32_t magic = kMagic;
    std::vector<WIN32_FIND_DATA> items;
    size_t next = 0;
};

FindHandle* findHandle(HANDLE h)
{
    auto* f = static_cast<FindHandle*>(h);
    // Null and INVALID_HANDLE_VALUE are ruled out before the magic is read, since neither points
    // at an object.
    return (h && h != INVALID_HANDLE_VALUE && f->magic == FindHandle::kMagic) ? f : nullptr;
}

// The buffer rule shared by the text calls. "/tmp/" has 5 characters: a buffer of 6 receives it
// and the result is 5; with a buffer of 5, or none, nothing is written and the result is 6, the
// size needed with the zero. It leaves the last error alone.
BOOL copyOut(const std::string& s, DWORD nBufferLength, LPTSTR lpBuffer, DWORD* pResult)
{
    if (lpBuffer && s.size() + 1 <= nBufferLength) {
        std::memcpy(lpBuffer, s.c_str(), s.size() + 1);
        *pResult = (DWORD)s.size();
        return TRUE;
    }
    *pResult = (DWORD)s.size() + 1;
    return FALSE;
}

// Copies through a 64 KiB buffer, then carries over mode and times. Both paths must already be
// resolved. The checks on the target come before it is opened, because opening truncates it.
BOOL copyContents(const std::string& src, const std::string& dst, bool failIfExists)
{
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failErrno(errno, src);
    struct stat st;
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EACCES : errno;
        ::close(in);
        // The error was taken from errno before close, which may overwrite it.
        return failErrno(err, src);
    }
    struct stat dt;
    if (::stat(dst.c_str(), &dt) == 0) {
        // Copying a file onto itself would truncate it.
        if (dt.st_dev == st.st_dev && dt.st_ino == st.st_ino) {
            ::close(in);
            return fail(ERROR_SHARING_VIOLATION);
        }
        if (failIfExists) {
            ::close(in);
            return fail(ERROR_FILE_EXISTS);
        }
    }
    // O_EXCL makes the system refuse a target that appeared after the check above, which is why
    // EEXIST is handled again below.
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
    int out = ::open(dst.c_str(), flags, st.st_mode & 0777);
    if (out < 0) {
        int err = errno;
        ::close(in);
        return err == EEXIST ? fail(ERROR_FILE_EXISTS) : failErrno(err, dst);
    }
    std::vector<char> buf(1 << 16);
    int err = 0;
    for (;;) {
        ssize_t r = ::read(in, buf.data(), buf.size());
        if (r < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        if (r == 0) break;
        // write may accept fewer bytes than asked, so the rest is offered again until the block is
        // out.
        for (ssize_t done = 0; done < r;) {
            ssize_t w = ::write(out, buf.data() + done, (size_t)(r - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            done += w;
        }
        // The break in the inner loop leaves only that loop; this one ends the copy.
        if (err) break;
    }
    ::close(in);
    // The mode given to open was narrowed by the umask and does not apply to an existing target,
    // so it is set here explicitly. The times come after the last write, since writing would
    // change them again.
    if (!err) {
        ::fchmod(out, st.st_mode & 07777);
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    // Some file systems report a failed write only at close, so its result counts as part of the
    // copy. An earlier error keeps priority.
    if (::close(out) != 0 && !err) err = errno;
    if (err) {
        ::unlink(dst.c_str()); // no half-copied file stays behind
        return fail(Win32ErrorFromErrno(err));
    }
    return TRUE;
}

} // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

// Several errno values share one Win32 code, so the mapping cannot be reversed. Callers that need
// a finer answer, such as ERROR_FILE_EXISTS when copying, test errno before coming here.
DWORD Win32ErrorFromErrno(int err)
{
    switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ETXTBSY:
    case EBUSY: return ERROR_SHARING_VIOLATION;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    // An errno without a counterpart still has to read as a failure, hence a general refusal and
    // not ERROR_SUCCESS.
    default: return ERROR_ACCESS_DENIED;
    }
}

FILETIME UnixTimeToFileTime(int64_t seconds, long nanoseconds)
{
    // 11644473600 is the number of seconds from 1601 to 1970. Adding it before the conversion to
    // unsigned keeps times before 1970 valid: second 0 becomes 116444736000000000 units.
    uint64_t t = (uint64_t)(seconds + 11644473600LL) * 10000000ULL + (uint64_t)(nanoseconds / 100);
    return FILETIME{(DWORD)t, (DWORD)(t >> 32)};
}

int64_t FileTimeToUnixTime(const FILETIME& ft)
{
    uint64_t t = ((uint64_t)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
    // The division drops the fraction of a second, so a round trip keeps whole seconds only.
    return (int64_t)(t / 10000000ULL) - 11644473600LL;
}

DWORD GetFileAttributes(LPCTSTR lpFileName)
{
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string p = ResolvePath(lpFileName);
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) {
        failErrno(errno, p);
        return INVALID_FILE_ATTRIBUTES;
    }
    // The name is taken from the resolved path, so the hidden attribute follows the file actually
    // examined.
    return attributesOf(lastComponent(p), st);
}

BOOL SetFileAttributes(LPCTSTR lpFileName, DWORD dwFileAttributes)
{
    if (!lpFileName || !*lpFileName) return fail(ERROR_INVALID_PARAMETER);
    std::string p = ResolvePath(lpFileName);
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) return failErrno(errno, p);
    // Only the read-only attribute has a counterpart here: the write permission bits.
    mode_t mode = st.st_mode & 07777;
    // Read-only removes write permission for everybody, but clearing it gives it back to the owner
    // alone: 0664 becomes 0444 and then 0644. Other attributes are ignored and the call still
    // succeeds.
    if (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~(mode_t)(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    // With nothing to change chmod is not called, so the call succeeds even where the user may not
    // change the mode.
    if (mode != (st.st_mode & 07777) && ::chmod(p.c_str(), mode) != 0) return failErrno(errno, p);
    return TRUE;
}

BOOL DeleteFile(LPCTSTR lpFileName)
{
    if (!lpFileName || !*lpFileName) return fail(ERROR_INVALID_PARAMETER);
    std::string p = ResolvePath(lpFileName);
    struct stat st;
    // lstat looks at the link itself, so a link to a folder is deleted like a file, while a real
    // folder is refused.
    if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
    if (::unlink(p.c_str()) != 0) return failErrno(errno, p);
    return TRUE;
}

BOOL MoveFileEx(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, DWORD dwFlags)
{
    if (!lpExistingFileName || !*lpExistingFileName || !lpNewFileName || !*lpNewFileName)
        return fail(ERROR_INVALID_PARAMETER);
    std::string src = ResolvePath(lpExistingFileName);
    std::string dst = ResolvePath(lpNewFileName);
    struct stat st;
    // lstat lets a link whose target is gone be moved too. The result is needed again below to
    // tell folders from files.
    if (::lstat(src.c_str(), &st) != 0) return failErrno(errno, src);
    bool replace = (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0;
    int r;
    if (replace) {
        struct stat dt;
        if (::stat(dst.c_str(), &dt) == 0 && S_ISDIR(dt.st_mode)) return fail(ERROR_ACCESS_DENIED);
        r = ::rename(src.c_str(), dst.c_str());
    } else {
        // The system checks for the target and renames in one step, so an existing target is not
        // overwritten.
        r = ::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE);
        if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // File systems without the no-replace flag.
            struct stat dt;
            if (::lstat(dst.c_str(), &dt) == 0) return fail(ERROR_ALREADY_EXISTS);
            r = ::rename(src.c_str(), dst.c_str());
        }
    }
    if (r == 0) return TRUE;
    int err = errno;
    if (err == EEXIST || err == ENOTEMPTY) return fail(ERROR_ALREADY_EXISTS);
    // rename cannot cross devices. A file is copied and then removed if the caller allows it; a
    // folder is not, and ends in ERROR_NOT_SAME_DEVICE.
    if (err == EXDEV && (dwFlags & MOVEFILE_COPY_ALLOWED) && !S_ISDIR(st.st_mode)) {
        if (!copyContents(src, dst, !replace)) return FALSE;
        // The source goes only after a complete copy. If it cannot be removed, the call fails and
        // both files remain.
        if (::unlink(src.c_str()) != 0) return failErrno(errno, src);
        return TRUE;
    }
    // The source was found above, so a missing path is judged by the folder of the target.
    return failErrno(err, dst);
}

BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName)
{
    return MoveFileEx(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists)
{
    if (!lpExistingFileName || !*lpExistingFileName || !lpNewFileName || !*lpNewFileName)
        return fail(ERROR_INVALID_PARAMETER);
    return copyContents(ResolvePath(lpExistingFileName), ResolvePath(lpNewFileName), bFailIfExists != FALSE);
}

BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES)
{
    if (!lpPathName || !*lpPathName) return fail(ERROR_PATH_NOT_FOUND);
    std::string p = ResolvePath(lpPathName);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (::mkdir(p.c_str(), 0777) != 0) {
        int err = errno;
        // mkdir gives ENOENT when a parent folder is missing, as it creates one level only; that
        // is a path error, never a missing file.
        return err == ENOENT ? fail(ERROR_PATH_NOT_FOUND) : fail(Win32ErrorFromErrno(err));
    }
    return TRUE;
}

BOOL RemoveDirectory(LPCTSTR lpPathName)
{
    if (!lpPathName || !*lpPathName) return fail(ERROR_PATH_NOT_FOUND);
    std::string p = ResolvePath(lpPathName);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (::rmdir(p.c_str()) != 0) {
        int err = errno;
        // POSIX lets rmdir report a folder with entries by either of these codes.
        if (err == ENOTEMPTY || err == EEXIST) return fail(ERROR_DIR_NOT_EMPTY);
        if (err == ENOTDIR) return fail(ERROR_DIRECTORY);
        return failErrno(err, p);
    }
    return TRUE;
}

DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer)
{
    const char* env = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so dir has at least one character when back() is called.
    std::string dir = env && *env ? env : "/tmp";
    if (dir.back() != '/') dir += '/';
    DWORD result;
    copyOut(dir, nBufferLength, lpBuffer, &result);
    return result;
}

namespace {

// The temp-file name rule of GetTempFileName: folder, the prefix's first three characters, the
// number in hexadecimal and ".tmp". With uUnique 0 a free number is chosen and the file created;
// maxPath limits the name's length (0: no limit). Returns the number, 0 on failure.
UINT MakeTempFile(LPCTSTR lpPathName, LPCTSTR lpPrefixString, UINT uUnique, size_t maxPath, std::string& out)
{
    if (!lpPathName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string dir = ResolvePath(lpPathName);
    if (dir.empty()) dir = ".";
    if (dir.back() != '/') dir += '/';
    // The first three characters of the prefix, whole UTF-8 sequences.
    std::string prefix;
    if (lpPrefixString) {
        std::string_view pre(lpPrefixString);
        size_t i = 0;
        // Each round takes a lead byte and its continuation bytes, so a character is never cut:
        // three two-byte letters make a prefix of 6 bytes.
        for (int chars = 0; i < pre.size() && chars < 3; ++chars) {
            ++i;
            while (i < pre.size() && ((unsigned char)pre[i] & 0xC0) == 0x80) ++i;
        }
        prefix.assign(pre.substr(0, i));
    }
    // Number 0x1A2B with prefix "abc" in "/tmp/" gives "/tmp/abc1A2B.tmp".
    auto nameFor = [&](UINT n) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", n);
        return dir + prefix + hex + ".tmp";
    };
    // The limit includes the ending zero, hence the strict comparison.
    auto fits = [&](const std::string& name) { return maxPath == 0 || name.size() < maxPath; };

    if (uUnique != 0) {
        // Only the low 16 bits are used: 0x12345 gives a name with "2345", and 0x2345 is returned.
        // No file is created or looked for on this branch.
        uUnique &= 0xFFFF;
        out = nameFor(uUnique);
        if (!fits(out)) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        return uUnique;
    }

    // Shared by all threads of the process. Time and process id vary the start between processes,
    // and uniqueness itself comes from the exclusive open below.
    static std::atomic<UINT> counter{(UINT)(::time(nullptr) ^ ::getpid())};
    UINT start = counter.fetch_add(1);
    for (UINT i = 0; i < 0x10000; ++i) {
        UINT n = (start + i) & 0xFFFF;
        // 0 is the failure result and so cannot serve as a number.
        if (n == 0) continue;
        std::string name = nameFor(n);
        if (!fits(name)) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        // O_EXCL tests and creates in one step, so two callers cannot both get the same name. A
        // taken name leads to the next number; any other error ends the search.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            failErrno(errno, name);
            return 0;
        }
        ::close(fd);
        // The next call starts behind this number instead of trying names just used.
        counter.store(n + 1);
        out = std::move(name);
        return n;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

} // namespace

UINT GetTempFileName(LPCTSTR lpPathName, LPCTSTR lpPrefixString, UINT uUnique, LPTSTR lpTempFileName)
{
    if (!lpPathName || !lpTempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string name;
    // The MAX_PATH limit guarantees that the name and its zero fit the caller's buffer, which has
    // no length argument. On failure the buffer stays as it was.
    const UINT n = MakeTempFile(lpPathName, lpPrefixString, uUnique, MAX_PATH, name);
    if (n) std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return n;
}

std::string CreateTempFileIn(LPCTSTR lpPathName, LPCTSTR lpPrefixString)
{
    std::string name;
    return MakeTempFile(lpPathName, lpPrefixString, 0, 0, name) ? name : std::string();
}

// Both sides are lowercased before decoding. "read*.*" fails against "readme" as it stands, then
// matches once the ending ".*" is dropped.
bool MatchFilePattern(const std::string& name, const std::string& pattern)
{
    std::u32string n = decode(Utf8ToLower(name));
    std::u32string p = decode(Utf8ToLower(pattern));
    if (glob(n, p)) return true;
    // A trailing ".*" also matches names without an extension ("*.*" matches every name).
    if (p.size() >= 2 && p[p.size() - 2] == U'.' && p.back() == U'*') return glob(n, p.substr(0, p.size() - 2));
    return false;
}

bool FindMatchingFiles(LPCTSTR lpPattern, std::vector<WIN32_FIND_DATA>& found, std::string* pRoot)
{
    found.clear();
    if (!lpPattern || !*lpPattern) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    std::string pattern = ToNativeSeparators(lpPattern);
    size_t slash = pattern.find_last_of('/');
    std::string dirPart = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
    std::string namePart = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    std::string dir = dirPart.empty() ? "" : ResolvePath(dirPart);
    std::string openDir = dir.empty() ? "." : dir;
    // The root is filled before the folder is checked, so a caller gets it even when the search
    // then fails. FullPath never returns an empty string, so back() is valid.
    if (pRoot) {
        std::string root = FullPath(openDir);
        if (root.back() != '/') root += '/';
        *pRoot = root;
    }
    if (!isDir(openDir)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (namePart.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }

    // A plain name needs no folder scan. It goes through ResolvePath, and the entry reports the
    // last component of the resolved path.
    if (!hasWildcards(namePart)) {
        std::string p = ResolvePath(dir + namePart);
        struct stat st;
        if (::stat(p.c_str(), &st) != 0) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return false;
        }
        found.emplace_back();
        fillFindData(found.back(), lastComponent(p), st);
        return true;
    }

    DIR* d = ::opendir(openDir.c_str());
    if (!d) {
        failErrno(errno, openDir);
        return false;
    }
    std::string base = openDir.back() == '/' ? openDir : openDir + "/";
    while (dirent* e = ::readdir(d)) {
        std::string name(e->d_name);
        if (!MatchFilePattern(name, namePart)) continue;
        struct stat st;
        std::string full = base + name;
        // A link with a missing target fails stat and is listed by its own data from lstat. If
        // both fail, the entry vanished during the scan and is skipped.
        if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0) continue;
        found.emplace_back();
        fillFindData(found.back(), name, st);
    }
    ::closedir(d);
    auto rank = [](const char* n) { return std::strcmp(n, ".") == 0 ? 0 : std::strcmp(n, "..") == 0 ? 1 : 2; };
    std::sort(found.begin(), found.end(), [&](const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) {
        int ra = rank(a.cFileName), rb = rank(b.cFileName);
        if (ra != rb) return ra < rb;
        int c = Utf8CompareNoCase(a.cFileName, b.cFileName);
        // Names that differ only in case compare equal at first; the byte comparison then gives
        // them a fixed order.
        return c != 0 ? c < 0 : std::strcmp(a.cFileName, b.cFileName) < 0;
    });
    if (found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    return true;
}

HANDLE FindFirstFile(LPCTSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData)
{
    if (!lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // The list is a snapshot, so later changes in the folder do not show in FindNextFile. A
    // successful search holds at least one entry, which makes the first access below valid.
    auto* h = new FindHandle;
    if (!FindMatchingFiles(lpFileName, h->items, nullptr)) {
        delete h;
        return INVALID_HANDLE_VALUE;
    }
    *lpFindFileData = h->items[h->next++];
    return h;
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData)
{
    FindHandle* h = findHandle(hFindFile);
    if (!h || !lpFindFileData) return fail(ERROR_INVALID_HANDLE);
    // ERROR_NO_MORE_FILES is the normal end of a search; the handle stays open until FindClose.
    if (h->next >= h->items.size()) return fail(ERROR_NO_MORE_FILES);
    *lpFindFileData = h->items[h->next++];
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    FindHandle* h = findHandle(hFindFile);
    if (!h) return fail(ERROR_INVALID_HANDLE);
    h->magic = 0;
    delete h;
    return TRUE;
}

DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer)
{
    char buf[4096];
    if (!::getcwd(buf, sizeof buf)) {
        SetLastError(Win32ErrorFromErrno(errno));
        return 0;
    }
    DWORD result;
    copyOut(buf, nBufferLength, lpBuffer, &result);
    return result;
}

BOOL SetCurrentDirectory(LPCTSTR lpPathName)
{
    if (!lpPathName || !*lpPathName) return fail(ERROR_INVALID_PARAMETER);
    std::string p = ResolvePath(lpPathName);
    // The current folder belongs to the whole process, so this changes what relative paths mean
    // for all its threads.
    if (::chdir(p.c_str()) != 0) return failErrno(errno, p);
    return TRUE;
}

// Folds the path as text, without looking at the disk or following links: in "/home/u", "a/../b/"
// gives "/home/u/b/". The path need not exist.
std::string FullPath(const std::string& path)
{
    std::string p = ToNativeSeparators(path);
    if (p.empty() || p[0] != '/') {
        char buf[4096];
        std::string cwd = ::getcwd(buf, sizeof buf) ? buf : "/";
        p = cwd + "/" + p;
    }
    bool trailing = p.size() > 1 && p.back() == '/';
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string part = p.substr(i, j - i);
        if (part == "..") {
            // At the root there is nothing left to remove, so further ".." parts have no effect.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    if (out.empty()) return "/";
    // An ending separator is kept, which lets GetFullPathName tell a folder path from one with a
    // file part.
    if (trailing) out += '/';
    return out;
}

DWORD GetFullPathName(LPCTSTR lpFileName, DWORD nBufferLength, LPTSTR lpBuffer, LPTSTR* lpFilePart)
{
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string full = FullPath(lpFileName);
    DWORD result;
    // The file part points into the caller's buffer, so it is set only when the text was copied.
    // For "/a/b" it is lpBuffer + 3; for a path ending in "/" it is null.
    if (copyOut(full, nBufferLength, lpBuffer, &result) && lpFilePart) {
        size_t slash = full.find_last_of('/');
        *lpFilePart = slash + 1 < full.size() ? lpBuffer + slash + 1 : nullptr;
    }
    return result;
}
