/*
 * Wraps a POSIX descriptor in a file object and adds static operations that work on paths alone.
 * Open stores the descriptor in m_hFile and the full path in m_strFileName; the I/O methods reach
 * the descriptor through fd() and turn errno into an exception carrying that path. Close and Abort
 * return the object to the closed state, in which reading, writing and seeking raise EBADF. The
 * path stays behind after closing, so the name getters still answer.
 */
#include "platform/mfc/File.h"
#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Takes the later of the two separators, so "a/b\c.txt" gives "c.txt". With no separator both
// searches yield -1 and Mid(0) returns the whole text.
CString nameOf(const CString& path)
{
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

CString titleOf(const CString& path)
{
    CString name = nameOf(path);
    int dot = name.ReverseFind('.');
    // A dot in first place is part of the name: ".profile" stays whole, while "a.tar.gz" becomes
    // "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

} // namespace

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull)
{
    CFileException e;
    // Open leaves no descriptor behind when it fails, which matters because the destructor does
    // not run after a throw from here.
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // Abort is used because Close can throw, which a destructor must not do. A handle put into
    // m_hFile without setting m_bCloseOnDelete is left open.
    if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_hFile != hFileNull) Abort();
    // Reports a failure only through pError, if given, and never throws.
    auto failed = [&](int err) {
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(err);
            pError->m_lOsError = err;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    };
    if (!lpszFileName || !*lpszFileName) return failed(ENOENT);

    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    default: flags |= O_RDWR; break;
    }
    // modeCreate alone empties an existing file; with modeNoTruncate its contents stay. Without
    // modeCreate a missing file is an error.
    if (nOpenFlags & modeCreate) flags |= O_CREAT | ((nOpenFlags & modeNoTruncate) ? 0 : O_TRUNC);

    std::string path = ResolvePath(lpszFileName);
    int f;
    do {
        f = ::open(path.c_str(), flags, 0666);
    } while (f < 0 && errno == EINTR);
    if (f < 0) return failed(errno);
    struct stat st;
    // A read-only open of a directory succeeds on POSIX, so directories have to be turned away
    // here.
    if (::fstat(f, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(f);
        return failed(EACCES);
    }
    // Descriptor 0 becomes a null handle, so test for an open file against hFileNull and not
    // against null.
    m_hFile = (HANDLE)(intptr_t)f;
    m_strFileName = FullPath(path);
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::throwErrno(int err) const
{
    AfxThrowFileException(CFileException::OsErrorToException(err), err, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0) return 0;
    if (m_hFile == hFileNull) throwErrno(EBADF);
    if (!lpBuf) AfxThrowInvalidArgException();
    size_t done = 0;
    // One read call may deliver less than asked, so the loop goes on until the count is met or
    // read returns 0 at the end. A request for 100 bytes met by 60 and then 40 returns 100.
    while (done < nCount) {
        ssize_t r = ::read(fd(), (char*)lpBuf + done, nCount - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            throwErrno(errno);
        }
        if (r == 0) break;
        done += (size_t)r;
    }
    return (UINT)done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0) return;
    if (m_hFile == hFileNull) throwErrno(EBADF);
    if (!lpBuf) AfxThrowInvalidArgException();
    size_t done = 0;
    while (done < nCount) {
        ssize_t w = ::write(fd(), (const char*)lpBuf + done, nCount - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            throwErrno(errno);
        }
        // Without this a write that makes no progress would loop forever.
        if (w == 0) throwErrno(ENOSPC);
        done += (size_t)w;
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_hFile == hFileNull) throwErrno(EBADF);
    // Values other than begin and current count from the end.
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(fd(), (off_t)lOff, whence);
    if (r < 0) throwErrno(errno);
    return (ULONGLONG)r;
}

ULONGLONG CFile::GetLength() const
{
    if (m_hFile == hFileNull) throwErrno(EBADF);
    struct stat st;
    if (::fstat(fd(), &st) != 0) throwErrno(errno);
    return (ULONGLONG)st.st_size;
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    if (m_hFile == hFileNull) throwErrno(EBADF);
    // off_t is signed, so a larger value would turn negative in the cast below.
    if (dwNewLen > (ULONGLONG)INT64_MAX) throwErrno(EINVAL);
    if (::ftruncate(fd(), (off_t)dwNewLen) != 0) throwErrno(errno);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_hFile == hFileNull) throwErrno(EBADF);
    off_t r = ::lseek(fd(), 0, SEEK_CUR);
    if (r < 0) throwErrno(errno);
    return (ULONGLONG)r;
}

void CFile::Flush()
{
    if (m_hFile == hFileNull) return;
    // EINVAL and EROFS mean that the descriptor cannot be synced, and are not treated as lost
    // data.
    if (::fsync(fd()) != 0 && errno != EINVAL && errno != EROFS) throwErrno(errno);
}

void CFile::Close()
{
    if (m_hFile == hFileNull) return;
    int f = fd();
    // The object is marked closed before the call, so a throw below cannot lead to a second close
    // of a descriptor number that may already be reused.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (::close(f) != 0 && errno != EINTR) throwErrno(errno);
}

void CFile::Abort()
{
    if (m_hFile == hFileNull) return;
    ::close(fd());
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

static void fillStatus(const std::string& path, const struct stat& st, CFileStatus& s)
{
    s.m_ctime = st.st_ctim.tv_sec;
    s.m_mtime = st.st_mtim.tv_sec;
    s.m_atime = st.st_atim.tv_sec;
    s.m_size = S_ISDIR(st.st_mode) ? 0 : (ULONGLONG)st.st_size;
    BYTE a = 0;
    if (S_ISDIR(st.st_mode)) a |= CFile::directory;
    // Looks at the owner's write bit only, not at what the current user may do. A directory with
    // mode 0555 gets 0x11, directory plus readOnly.
    if (!(st.st_mode & S_IWUSR)) a |= CFile::readOnly;
    s.m_attribute = a;
    std::string full = FullPath(path);
    // Longer paths are cut to leave room for the terminator.
    size_t n = std::min(full.size(), sizeof s.m_szFullName - 1);
    std::memcpy(s.m_szFullName, full.data(), n);
    s.m_szFullName[n] = 0;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    // Reset first, so a failed call leaves default values and not those of an earlier one.
    rStatus = CFileStatus();
    if (m_hFile == hFileNull) return FALSE;
    struct stat st;
    if (::fstat(fd(), &st) != 0) return FALSE;
    fillStatus(m_strFileName.str(), st, rStatus);
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    rStatus = CFileStatus();
    if (!lpszFileName || !*lpszFileName) return FALSE;
    std::string path = ResolvePath(lpszFileName);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return FALSE;
    fillStatus(path, st, rStatus);
    return TRUE;
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    std::string path = ResolvePath(lpszFileName ? lpszFileName : "");
    struct stat st;
    // lstat does not follow links, so a link to a directory is itself removed while a real
    // directory is refused.
    int err = 0;
    if (path.empty())
        err = ENOENT;
    else if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        err = EACCES;
    else if (::unlink(path.c_str()) != 0)
        err = errno;
    if (err) AfxThrowFileException(CFileException::OsErrorToException(err), err, lpszFileName);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    int err = 0;
    if (!lpszOldName || !*lpszOldName || !lpszNewName || !*lpszNewName) {
        err = ENOENT;
    } else {
        std::string src = ResolvePath(lpszOldName), dst = ResolvePath(lpszNewName);
        if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) != 0) {
            err = errno;
            // The file system or kernel may not support RENAME_NOREPLACE; the fallback looks for
            // the target itself and then uses plain rename.
            if (err == EINVAL || err == ENOSYS) {
                struct stat st;
                err = ::lstat(dst.c_str(), &st) == 0 ? EEXIST : ::rename(src.c_str(), dst.c_str()) == 0 ? 0 : errno;
            }
        }
    }
    if (err) AfxThrowFileException(CFileException::OsErrorToException(err), err, lpszOldName);
}

CString CFile::GetFileName() const { return nameOf(m_strFileName); }
CString CFile::GetFileTitle() const { return titleOf(m_strFileName); }
CString CFile::GetFilePath() const { return m_strFileName; }
// Changes only the stored name; nothing moves on disk.
void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }
