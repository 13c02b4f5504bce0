/*
 * Moves numbers, raw bytes and pictures between memory and records of the shared scratch file
 * manager. A writer goes through ScratchWriteRecord, which reserves space, runs the callback and
 * cleans up after a failure. The read and write helpers advance the offset they are given, so
 * calls in sequence follow the record's layout. Without a manager they fail or report size 0.
 */
#include "resources/ScratchRecords.h"

#include "core/ScratchFileManager.h"

bool ScratchReserve(DWORD& hRecord, DWORD nSize, DWORD dwOffset, bool& bAllocated)
{
    bAllocated = false;
    if (!g_pScratchFileManager || nSize == 0) return false;
    if (hRecord == 0) {
        hRecord = g_pScratchFileManager->Allocate(nSize);
        bAllocated = hRecord != 0;
        return bAllocated;
    }
    // Added in 64 bits because a 32-bit sum could wrap: 0xFFFFFFF0 + 32 would become 16 and seem
    // to fit.
    return (ULONGLONG)dwOffset + nSize <= g_pScratchFileManager->GetRecordSize(hRecord);
}

void ScratchDropAllocated(DWORD& hRecord, bool bAllocated)
{
    // A record that existed before the call is left alone; it still belongs to the caller.
    if (!bAllocated || !hRecord) return;
    if (g_pScratchFileManager) g_pScratchFileManager->Free(hRecord);
    hRecord = 0;
}

bool ScratchWriteRecord(DWORD& hRecord, DWORD nSize, DWORD& dwOffset, const std::function<bool(DWORD& at)>& write)
{
    bool allocated = false;
    if (!ScratchReserve(hRecord, nSize, dwOffset, allocated)) return false;
    // The callback advances a copy, so a failed write leaves the caller's offset where it was.
    // hRecord is already set here, and a callback that captured it by reference sees the new
    // handle.
    DWORD at = dwOffset;
    if (!write(at)) {
        ScratchDropAllocated(hRecord, allocated);
        return false;
    }
    dwOffset = at;
    return true;
}

DWORD ScratchRecordSize(DWORD hRecord)
{
    return g_pScratchFileManager && hRecord ? g_pScratchFileManager->GetRecordSize(hRecord) : 0;
}

bool ScratchWriteBytes(DWORD hRecord, const void* pBytes, DWORD nCount, DWORD& dwOffset)
{
    if (!g_pScratchFileManager || !g_pScratchFileManager->Write(hRecord, pBytes, nCount, dwOffset)) return false;
    dwOffset += nCount;
    return true;
}

bool ScratchWriteDword(DWORD hRecord, DWORD dwValue, DWORD& dwOffset)
{
    return ScratchWriteBytes(hRecord, &dwValue, sizeof dwValue, dwOffset);
}

bool ScratchWritePicture(DWORD hRecord, const CPictureInfo& picture, DWORD& dwOffset)
{
    // Takes 4 bytes more than the picture. If the second write fails, the offset has already
    // passed the size.
    return ScratchWriteDword(hRecord, picture.GetSize(), dwOffset) &&
           ScratchWriteBytes(hRecord, picture.GetData(), picture.GetSize(), dwOffset);
}

bool ScratchReadBytes(DWORD hRecord, void* pBytes, DWORD nCount, DWORD& dwOffset)
{
    if (!g_pScratchFileManager || !g_pScratchFileManager->Read(hRecord, pBytes, nCount, dwOffset)) return false;
    dwOffset += nCount;
    return true;
}

bool ScratchReadDword(DWORD hRecord, DWORD& dwValue, DWORD& dwOffset)
{
    if (!g_pScratchFileManager || !g_pScratchFileManager->Read(hRecord, &dwValue, sizeof dwValue, dwOffset))
        return false;
    dwOffset += sizeof dwValue;
    return true;
}

CPictureInfo* ScratchReadPicture(DWORD hRecord, DWORD nCount, DWORD& dwOffset)
{
    if (!g_pScratchFileManager || nCount == 0) return nullptr;
    BYTE* block = CPictureInfo::AllocBlock(nCount);
    if (!block) return nullptr;
    if (!g_pScratchFileManager->Read(hRecord, block, nCount, dwOffset)) {
        CPictureInfo::FreeBlock(block);
        return nullptr;
    }
    auto* pic = new CPictureInfo;
    if (!pic->AttachOutside(block, nCount)) {
        delete pic;
        return nullptr;
    }
    // Moved last, so a failed read or a rejected picture leaves the offset unchanged.
    dwOffset += nCount;
    return pic;
}
