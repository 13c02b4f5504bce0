// A file in memory, the source and target of entries read and written without a file on disk.
// It either owns its bytes or works on a block attached by the caller (such as a locked global
// memory block); an attached block that must grow is first copied into bytes of its own.
#pragma once

#include "platform/zip/ZipTypes.h"

#include <cstddef>
#include <vector>

class CZipMemFile
{
public:
    enum { begin = 0, current = 1, end = 2 };

    CZipMemFile() = default;
    CZipMemFile(BYTE* pBuf, size_t uSize) { Attach(pBuf, uSize); }
    CZipMemFile(const CZipMemFile&) = delete;
    CZipMemFile& operator=(const CZipMemFile&) = delete;

    // Works on the caller's bytes, which must outlive the attachment; the caller keeps them.
    void Attach(BYTE* pBuf, size_t uSize);
    void Close();

    UINT Read(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, size_t nCount);
    ULONGLONG Seek(LONGLONG lOff, int nFrom);
    void SeekToBegin() { m_nPos = 0; }
    ULONGLONG SeekToEnd()
    {
        m_nPos = m_nSize;
        return m_nPos;
    }
    ULONGLONG GetPosition() const { return m_nPos; }
    ULONGLONG GetLength() const { return m_nSize; }
    void SetLength(ULONGLONG nNewLen);
    void Flush() {}

    // The bytes, valid until the next change.
    const BYTE* GetData() const { return m_pExternal ? m_pExternal : m_own.data(); }

private:
    BYTE* writable(size_t needed);

    std::vector<BYTE> m_own;
    BYTE* m_pExternal = nullptr;
    size_t m_nSize = 0;
    size_t m_nPos = 0;
};
