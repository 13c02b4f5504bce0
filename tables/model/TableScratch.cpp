#include "tables/model/TableScratch.h"

#include "core/ScratchFileManager.h"

#include <cstring>
#include <vector>

namespace {

int g_nWritesLeft = -1;

struct Buffer
{
    DWORD record = 0;
    DWORD base = 0;
    std::vector<BYTE> bytes;
};
Buffer* g_pWrite = nullptr;
Buffer* g_pRead = nullptr;

} // namespace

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
    if (g_pWrite && g_pWrite->record == dwRecord && dwOffset == g_pWrite->base + g_pWrite->bytes.size()) {
        std::vector<BYTE>& bytes = g_pWrite->bytes;
        const size_t at = bytes.size();
        bytes.resize(at + nCount);
        if (nCount) std::memcpy(bytes.data() + at, pData, nCount);
    } else if (nCount && !g_pScratchFileManager->Write(dwRecord, pData, nCount, dwOffset)) {
        return false;
    }
    if (g_nWritesLeft > 0) --g_nWritesLeft;
    dwOffset += nCount;
    return true;
}

bool Read(DWORD dwRecord, void* pData, DWORD nCount, DWORD& dwOffset)
{
    if (!g_pScratchFileManager) return false;
    if (g_pRead && g_pRead->record == dwRecord && dwOffset >= g_pRead->base &&
        (unsigned long long)dwOffset + nCount <= (unsigned long long)g_pRead->base + g_pRead->bytes.size()) {
        if (nCount) std::memcpy(pData, g_pRead->bytes.data() + (dwOffset - g_pRead->base), nCount);
    } else if (nCount && !g_pScratchFileManager->Read(dwRecord, pData, nCount, dwOffset)) {
        return false;
    }
    dwOffset += nCount;
    return true;
}

bool IsReadable(DWORD dwRecord)
{
    return g_pScratchFileManager && dwRecord != 0 && g_pScratchFileManager->GetRecordSize(dwRecord) != 0;
}

DWORD Remaining(DWORD dwRecord, DWORD dwOffset)
{
    if (g_pRead && g_pRead->record == dwRecord && dwOffset >= g_pRead->base &&
        dwOffset - g_pRead->base <= g_pRead->bytes.size())
        return (DWORD)(g_pRead->bytes.size() - (dwOffset - g_pRead->base));
    if (!g_pScratchFileManager) return 0;
    const DWORD size = g_pScratchFileManager->GetRecordSize(dwRecord);
    return size > dwOffset ? size - dwOffset : 0;
}

void FailWritesAfter(int nWrites) { g_nWritesLeft = nWrites; }

WriteBatch::WriteBatch(DWORD dwRecord, DWORD dwOffset, DWORD nExpected) : m_bOwner(g_pWrite == nullptr)
{
    if (!m_bOwner) return;
    g_pWrite = new Buffer;
    g_pWrite->record = dwRecord;
    g_pWrite->base = dwOffset;
    g_pWrite->bytes.reserve(nExpected);
}

WriteBatch::~WriteBatch()
{
    if (!m_bOwner) return;
    delete g_pWrite;
    g_pWrite = nullptr;
}

bool WriteBatch::Commit()
{
    if (!m_bOwner || !g_pWrite) return true;
    Buffer* b = g_pWrite;
    g_pWrite = nullptr;
    const bool ok =
        b->bytes.empty() || (g_pScratchFileManager &&
                             g_pScratchFileManager->Write(b->record, b->bytes.data(), (DWORD)b->bytes.size(), b->base));
    delete b;
    return ok;
}

ReadBatch::ReadBatch(DWORD dwRecord, DWORD dwOffset) : m_bOwner(g_pRead == nullptr)
{
    if (!m_bOwner) return;
    const DWORD rest = Remaining(dwRecord, dwOffset);
    auto* b = new Buffer;
    b->record = dwRecord;
    b->base = dwOffset;
    b->bytes.resize(rest);
    if (rest && (!g_pScratchFileManager || !g_pScratchFileManager->Read(dwRecord, b->bytes.data(), rest, dwOffset)))
        b->bytes.clear();
    g_pRead = b;
}

ReadBatch::~ReadBatch()
{
    if (!m_bOwner) return;
    delete g_pRead;
    g_pRead = nullptr;
}

} // namespace TableScratch
