/*
 * Implements the file interface over a block of memory. m_nBufferSize is the capacity, m_nFileSize
 * the length of the content and m_nPosition the place of the next transfer, which may lie past the
 * content. Write and SetLength enlarge the block through GrowFile, and m_bAutoDelete decides
 * whether Close frees it.
 */
#include "platform/mfc/MemFile.h"

#include <cerrno>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(0)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() { CMemFile::Abort(); }

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return (BYTE*)std::malloc(nBytes); }
BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) { return (BYTE*)std::realloc(lpMem, nBytes); }
void CMemFile::Free(BYTE* lpMem) { std::free(lpMem); }

// Drops the current buffer first. The caller keeps ownership of the new one; with growth enabled
// it may be handed to Realloc, so it must come from a matching allocator.
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    CMemFile::Abort();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    // Without growth the buffer's bytes are the file's content; with growth the file starts empty
    // and the buffer is only capacity.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_bAutoDelete = FALSE;
}

// Hands the buffer to the caller, who must free it. The length is reset too, so read it
// beforehand.
BYTE* CMemFile::Detach()
{
    BYTE* p = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return p;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError)
{
    // A memory file has no name to open.
    if (pError) {
        pError->m_cause = CFileException::genericException;
        pError->m_lOsError = ENOTSUP;
    }
    return FALSE;
}

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize) return;
    // A growth step of 0 means a fixed size, and would also make the loop below endless.
    if (m_nGrowBytes == 0) AfxThrowMemoryException();
    SIZE_T newSize = m_nBufferSize;
    while (newSize < dwNewLen) {
        if (newSize > SIZE_MAX - m_nGrowBytes) AfxThrowMemoryException();
        // Grows in whole steps: from 0 with a step of 1024, a need for 1500 bytes gives 2048.
        newSize += m_nGrowBytes;
    }
    BYTE* p = m_lpBuffer ? Realloc(m_lpBuffer, newSize) : Alloc(newSize);
    if (!p) AfxThrowMemoryException();
    m_lpBuffer = p;
    m_nBufferSize = newSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
    if (!lpBuf) AfxThrowInvalidArgException();
    SIZE_T n = std::min((SIZE_T)nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return (UINT)n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0) return;
    if (!lpBuf) AfxThrowInvalidArgException();
    // Keeps the sum below from wrapping around to a small end.
    if (m_nPosition > SIZE_MAX - nCount) AfxThrowMemoryException();
    SIZE_T end = m_nPosition + nCount;
    if (end > m_nBufferSize) GrowFile(end);
    // A gap left by seeking past the end reads as zeros.
    if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    if (end > m_nFileSize) m_nFileSize = end;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = nFrom == begin ? 0 : nFrom == current ? (LONGLONG)m_nPosition : (LONGLONG)m_nFileSize;
    // Tests the upper bound by subtraction, as adding first could overflow. Positions past the end
    // are accepted.
    if ((lOff < 0 && base + lOff < 0) || (lOff > 0 && base > INT64_MAX - lOff))
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    m_nPosition = (SIZE_T)(base + lOff);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > SIZE_MAX) AfxThrowMemoryException();
    SIZE_T len = (SIZE_T)dwNewLen;
    if (len > m_nBufferSize) GrowFile(len);
    if (len > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, len - m_nFileSize);
    // Shortening pulls the position back to the new end; lengthening leaves it alone.
    if (len < m_nPosition) m_nPosition = len;
    m_nFileSize = len;
}

void CMemFile::Close()
{
    // An attached buffer is only forgotten here, not freed.
    if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

void CMemFile::Abort() { CMemFile::Close(); }
