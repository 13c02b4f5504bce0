/*
 * Puts a C stream on top of the descriptor that CFile opens, and sends reading, writing and
 * positioning through the stream's buffer. Open creates the pair; Close and Abort end it, with
 * fclose closing the descriptor for both. Operations that CFile performs on the descriptor itself
 * need the buffer flushed first. Most failures surface as exceptions built from errno, while the
 * end of the file is an ordinary return value.
 */
#include "platform/mfc/StdioFile.h"

#include <cerrno>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// Abort ignores the result of fclose, so destruction reports no write error. Call Close first
// where losing buffered data matters.
CStdioFile::~CStdioFile() { CStdioFile::Abort(); }

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    CStdioFile::Abort();
    if (!CFile::Open(lpszFileName, nOpenFlags, pError)) return FALSE;
    // The low two bits hold the access mode; a value other than read or write gets "r+". With
    // fdopen, "w" does not truncate the file.
    const char* mode = (nOpenFlags & 3) == modeRead ? "r" : (nOpenFlags & 3) == modeWrite ? "w" : "r+";
    m_pStream = ::fdopen(fd(), mode);
    if (!m_pStream) {
        // Saved before Abort, whose own calls may change errno.
        int err = errno;
        CFile::Abort();
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(err);
            pError->m_lOsError = err;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    return TRUE;
}

void CStdioFile::checkStream() const
{
    if (!m_pStream) throwErrno(EBADF);
}

BOOL CStdioFile::ReadString(CString& rString)
{
    checkStream();
    char* buf = nullptr;
    size_t cap = 0;
    ssize_t n = ::getline(&buf, &cap, m_pStream);
    int err = errno;
    if (n < 0) {
        std::free(buf);
        if (std::ferror(m_pStream)) throwErrno(err ? err : EIO);
        rString.Empty();
        return FALSE;
    }
    // Strips the line end in two steps: "ab\r\n" shrinks from 4 bytes to 3 and then to 2. An empty
    // line thus returns TRUE with an empty string, unlike the end of the file.
    if (n > 0 && buf[n - 1] == '\n') --n;
    if (n > 0 && buf[n - 1] == '\r') --n;
    rString.SetString(buf, (int)n);
    std::free(buf);
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    checkStream();
    if (!lpsz || nMax == 0) return nullptr;
    // fgets takes an int, so larger buffer sizes are capped.
    char* r = std::fgets(lpsz, (int)std::min<UINT>(nMax, INT32_MAX), m_pStream);
    if (!r) {
        if (std::ferror(m_pStream)) throwErrno(errno ? errno : EIO);
        return nullptr;
    }
    size_t n = std::strlen(lpsz);
    if (n >= 2 && lpsz[n - 2] == '\r' && lpsz[n - 1] == '\n') {
        lpsz[n - 2] = '\n';
        lpsz[n - 1] = 0;
    }
    return lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    checkStream();
    if (!lpsz) AfxThrowInvalidArgException();
    if (std::fputs(lpsz, m_pStream) == EOF) throwErrno(errno ? errno : EIO);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    checkStream();
    // Checked before the pointer, so a null buffer is accepted when the count is zero.
    if (nCount == 0) return 0;
    if (!lpBuf) AfxThrowInvalidArgException();
    size_t n = std::fread(lpBuf, 1, nCount, m_pStream);
    // A short count alone means the end of the file; only the stream's error flag makes it a
    // failure.
    if (n < nCount && std::ferror(m_pStream)) throwErrno(errno ? errno : EIO);
    return (UINT)n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    checkStream();
    if (nCount == 0) return;
    if (!lpBuf) AfxThrowInvalidArgException();
    if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount) throwErrno(errno ? errno : EIO);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    checkStream();
    // A value other than begin or current counts as the end of the file.
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    if (::fseeko(m_pStream, (off_t)lOff, whence) != 0) throwErrno(errno);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    checkStream();
    off_t pos = ::ftello(m_pStream);
    if (pos < 0) throwErrno(errno);
    return (ULONGLONG)pos;
}

ULONGLONG CStdioFile::GetLength() const
{
    checkStream();
    // Bytes still in the stream's buffer are unknown to the descriptor and would be missing from
    // the length.
    if (std::fflush(m_pStream) != 0) throwErrno(errno);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    checkStream();
    // Pending bytes have to reach the file before the resize, or a later flush could write them
    // past the new end.
    if (std::fflush(m_pStream) != 0) throwErrno(errno);
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush()
{
    if (m_pStream && std::fflush(m_pStream) != 0) throwErrno(errno);
}

void CStdioFile::Close()
{
    if (!m_pStream) {
        CFile::Close();
        return;
    }
    FILE* s = m_pStream;
    // Both members are cleared before fclose, so that a throw below leaves the object closed and
    // the destructor does not close the stream or descriptor again.
    m_pStream = nullptr;
    m_hFile = hFileNull; // fclose closes the descriptor
    m_bCloseOnDelete = FALSE;
    // fclose writes out the last buffered bytes, so this is where a full disk can show up.
    if (std::fclose(s) != 0) throwErrno(errno);
}

void CStdioFile::Abort()
{
    if (m_pStream) {
        std::fclose(m_pStream);
        m_pStream = nullptr;
        m_hFile = hFileNull;
        m_bCloseOnDelete = FALSE;
    }
    CFile::Abort();
}
