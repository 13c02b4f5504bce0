/*
 * Keeps one position and one logical length over bytes that lie either in the caller's block or in
 * the owned vector. Changes that need room go through writable, which picks the storage; the
 * vector may be longer than m_nSize, so its size is never the file length.
 */
#include "platform/zip/ZipMemFile.h"

#include <algorithm>
#include <cstring>

void CZipMemFile::Attach(BYTE* pBuf, size_t uSize)
{
    m_own.clear();
    m_own.shrink_to_fit();
    m_pExternal = pBuf;
    m_nSize = pBuf ? uSize : 0;
    m_nPos = 0;
}

void CZipMemFile::Close() { Attach(nullptr, 0); }

UINT CZipMemFile::Read(void* lpBuf, UINT nCount)
{
    if (m_nPos >= m_nSize || nCount == 0) return 0;
    size_t n = std::min((size_t)nCount, m_nSize - m_nPos);
    std::memcpy(lpBuf, GetData() + m_nPos, n);
    m_nPos += n;
    return (UINT)n;
}

BYTE* CZipMemFile::writable(size_t needed)
{
    if (m_pExternal) {
        if (needed <= m_nSize) return m_pExternal;
        // Only the m_nSize valid bytes move over, and they must be copied before the pointer to
        // the caller's block is dropped.
        m_own.assign(m_pExternal, m_pExternal + m_nSize);
        m_pExternal = nullptr;
    }
    if (needed > m_own.size()) {
        // grow geometrically so that extraction in pieces stays linear
        m_own.resize(std::max(needed, m_own.size() + m_own.size() / 2));
    }
    return m_own.data();
}

void CZipMemFile::Write(const void* lpBuf, size_t nCount)
{
    if (nCount == 0) return;
    if (m_nPos > m_nSize) SetLength(m_nPos); // a write after a seek past the end fills the gap with zeros
    BYTE* p = writable(m_nPos + nCount);
    std::memcpy(p + m_nPos, lpBuf, nCount);
    m_nPos += nCount;
    m_nSize = std::max(m_nSize, m_nPos);
}

ULONGLONG CZipMemFile::Seek(LONGLONG lOff, int nFrom)
{
    LONGLONG base = nFrom == current ? (LONGLONG)m_nPos : nFrom == end ? (LONGLONG)m_nSize : 0;
    LONGLONG pos = base + lOff;
    if (pos < 0) pos = 0;
    m_nPos = (size_t)pos;
    return m_nPos;
}

void CZipMemFile::SetLength(ULONGLONG nNewLen)
{
    size_t n = (size_t)nNewLen;
    if (n > m_nSize) {
        BYTE* p = writable(n);
        // Bytes left in the vector by an earlier shrink are cleared here, so they do not reappear.
        std::memset(p + m_nSize, 0, n - m_nSize);
    }
    m_nSize = n;
    if (m_nPos > m_nSize) m_nPos = m_nSize;
}
