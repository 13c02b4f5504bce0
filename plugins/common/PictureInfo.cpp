/*
 * Owns one packed DIB block and controls how blocks enter, leave and are replaced. Attach does the
 * replacing for Alloc, AttachOutside and CopyOutside, and the latter two run DibCheckBlock first.
 * Pointer and size change together, and GetBits, GetWidth and GetHeight answer null or 0 without a
 * block.
 */
#include "plugins/common/PictureInfo.h"

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Archive.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

void* CPictureInfo::operator new(std::size_t n) { return ::operator new(n); }
void CPictureInfo::operator delete(void* p) noexcept { ::operator delete(p); }
BYTE* CPictureInfo::AllocBlock(DWORD nBytes)
{
    // malloc may answer null for 0 bytes, which would look like a failure here, so at least one
    // byte is requested.
    BYTE* p = static_cast<BYTE*>(std::malloc(nBytes ? nBytes : 1));
    if (!p) throw std::bad_alloc();
    AdviseLargeBlock(p, nBytes);
    return p;
}
void CPictureInfo::FreeBlock(BYTE* pBlock) noexcept { std::free(pBlock); }

CPictureInfo::~CPictureInfo() { Free(); }

void CPictureInfo::Free()
{
    if (!m_pData) return;
    FreeBlock(m_pData);
    m_pData = nullptr;
    m_dwSize = 0;
}

BYTE* CPictureInfo::Alloc(DWORD nBytes)
{
    BYTE* p = AllocBlock(nBytes);
    Attach(p, nBytes);
    return p;
}

void CPictureInfo::Attach(BYTE* pBlock, DWORD dwSize)
{
    // Attaching the block already held only updates its size; freeing it would leave a dangling
    // pointer.
    if (pBlock != m_pData) Free();
    m_pData = pBlock;
    m_dwSize = dwSize;
}

BOOL CPictureInfo::AttachOutside(BYTE* pBlock, DWORD dwSize)
{
    if (!DibCheckBlock(pBlock, dwSize)) {
        // A refused block that this holder already has stays, since the holder remains unchanged.
        if (pBlock != m_pData) FreeBlock(pBlock);
        return FALSE;
    }
    Attach(pBlock, dwSize);
    return TRUE;
}

BOOL CPictureInfo::CopyOutside(const void* pBytes, SIZE_T nSize)
{
    if (!DibCheckBlock(pBytes, nSize)) return FALSE;
    BYTE* p = AllocBlock((DWORD)nSize);
    std::memcpy(p, pBytes, nSize);
    // Attached only after the copy, because pBytes may point into the block that Attach frees.
    Attach(p, (DWORD)nSize);
    return TRUE;
}

BYTE* CPictureInfo::Detach()
{
    BYTE* p = m_pData;
    m_pData = nullptr;
    m_dwSize = 0;
    return p;
}

BYTE* CPictureInfo::GetBits() const { return m_pData ? DibPixelsPtr(GetHeader()) : nullptr; }
LONG CPictureInfo::GetWidth() const { return m_pData ? GetHeader()->biWidth : 0; }
LONG CPictureInfo::GetHeight() const { return m_pData ? GetHeader()->biHeight : 0; }
BOOL CPictureInfo::Is24Bit() const { return m_pData && GetHeader()->biBitCount == 24; }
BOOL CPictureInfo::IsSound() const { return IsValid() && DibCheckBlock(m_pData, m_dwSize); }

CPictureInfo* CPictureInfo::Clone() const
{
    auto* p = new CPictureInfo;
    if (m_pData) {
        std::memcpy(p->Alloc(m_dwSize), m_pData, m_dwSize);
    }
    return p;
}

void CPictureInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        DWORD n = m_pData ? m_dwSize : 0;
        ar << n;
        if (n) ar.Write(m_pData, n);
        return;
    }
    DWORD n = 0;
    ar >> n;
    if (n == 0) {
        Free();
        return;
    }
    // A count that is negative as a signed value, or beyond the archive's end, is damage.
    if (n > (DWORD)INT_MAX) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // Done before allocating, so a damaged count does not first claim up to 2 GB.
    ar.CheckAvailable(n);
    BYTE* p = AllocBlock(n);
    if (ar.Read(p, n) != n) {
        FreeBlock(p);
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    }
    // AttachOutside leaves the holder unchanged on refusal, so the old picture must go first for a
    // bad record to end in an empty holder.
    Free();
    // The record's bytes are used up either way, so the next record still follows.
    AttachOutside(p, n);
}
