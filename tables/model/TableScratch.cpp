#include "tables/model/TableScratch.h"

#include "core/ScratchFileManager.h"

namespace {
int g_nWritesLeft = -1;
}

namespace TableScratch {

bool Begin(DWORD& dwRecord, DWORD nSize, DWORD dwOffset, bool& bAllocated)
{
    bAllocated = false;
    if (!g_pScratchFileManager) return false;
    if (dwRecord == 0) {
        const DWORD h = g_pScratchFileManager->Allocate(nSize, FALSE);
        if (h == 0) return false;
        dwRecord = h;
        bAllocated = true;
        return true;
    }
    const unsigned long long need = (unsigned long long)dwOffset + nSize;
    return g_pScratchFileManager->GetRecordSize(dwRecord) >= need;
}

void Abandon(DWORD& dwRecord, bool bAllocated)
{
    if (!bAllocated) return;
    if (g_pScratchFileManager) g_pScratchFileManager->Free(dwRecord);
    dwRecord = 0;
}

bool Write(DWORD dwRecord, const void* pData, DWORD nCount, DWORD& dwOffset)
{
    if (!g_pScratchFileManager) return false;
    if (g_nWritesLeft == 0) return false;
    if (nCount && !g_pScratchFileManager->Write(dwRecord, pData, nCount, dwOffset)) return false;
    if (g_nWritesLeft > 0) --g_nWritesLeft;
    dwOffset += nCount;
    return true;
}

bool Read(DWORD dwRecord, void* pData, DWORD nCount, DWORD& dwOffset)
{
    if (!g_pScratchFileManager) return false;
    if (nCount && !g_pScratchFileManager->Read(dwRecord, pData, nCount, dwOffset)) return false;
    dwOffset += nCount;
    return true;
}

bool IsReadable(DWORD dwRecord)
{
    return g_pScratchFileManager && dwRecord != 0 && g_pScratchFileManager->GetRecordSize(dwRecord) != 0;
}

DWORD Remaining(DWORD dwRecord, DWORD dwOffset)
{
    if (!g_pScratchFileManager) return 0;
    const DWORD size = g_pScratchFileManager->GetRecordSize(dwRecord);
    return size > dwOffset ? size - dwOffset : 0;
}

void FailWritesAfter(int nWrites) { g_nWritesLeft = nWrites; }

} // namespace TableScratch
