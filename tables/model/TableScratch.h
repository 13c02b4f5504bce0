// The scratch-record steps the table records share: reserving or checking the record, and
// writes and reads that advance a running offset.
#pragma once

#include "platform/base/Win32Types.h"

#include <cstring>

namespace TableScratch {

// With record 0 a file-store record of nSize bytes is allocated (bAllocated set); otherwise the
// record must hold nOffset + nSize bytes. False when neither holds.
bool Begin(DWORD& dwRecord, DWORD nSize, DWORD dwOffset, bool& bAllocated);
// Frees a record the failed save allocated itself and sets the number back to 0.
void Abandon(DWORD& dwRecord, bool bAllocated);
inline bool Write(DWORD dwRecord, const void* pData, DWORD nCount, DWORD& dwOffset);
inline bool Read(DWORD dwRecord, void* pData, DWORD nCount, DWORD& dwOffset);
// False for record 0 or a record that holds nothing.
bool IsReadable(DWORD dwRecord);
// Bytes of the record from the offset on; a length read from the record is checked against it.
DWORD Remaining(DWORD dwRecord, DWORD dwOffset);

// While a batch is open, the writes to its record collect in a window of memory that goes to the
// record whenever it is full and when the batch is committed; an inner batch joins the outer one.
class WriteBatch
{
public:
    WriteBatch(DWORD dwRecord, DWORD dwOffset);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    // Writes what was collected; false when that write fails.
    bool Commit();

private:
    bool m_bOwner;
};

// While a batch is open, reads of its record are served from a window read ahead of them.
class ReadBatch
{
public:
    ReadBatch(DWORD dwRecord, DWORD dwOffset);
    ~ReadBatch();
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

private:
    bool m_bOwner;
};

// Fault injection for tests: after nWrites more successful writes every write fails; -1 (the
// default) never fails.
void FailWritesAfter(int nWrites);

// The open batches' windows; Write and Read serve what fits in them inline (a table writes and
// reads many small fields).
namespace Detail {
struct Window
{
    DWORD record = 0;
    DWORD base = 0;     // the record offset of the window's first byte
    DWORD used = 0;     // bytes held (written, or read and valid)
    DWORD capacity = 0; // the window's size
    BYTE* bytes = nullptr;
};
extern Window* g_pWriteWindow;
extern Window* g_pReadWindow;
extern int g_nWritesLeft;
bool WriteThrough(DWORD dwRecord, const void* pData, DWORD nCount, DWORD& dwOffset);
bool ReadThrough(DWORD dwRecord, void* pData, DWORD nCount, DWORD& dwOffset);
} // namespace Detail

inline bool Write(DWORD dwRecord, const void* pData, DWORD nCount, DWORD& dwOffset)
{
    Detail::Window* w = Detail::g_pWriteWindow;
    if (w && Detail::g_nWritesLeft < 0 && w->record == dwRecord && dwOffset == w->base + w->used &&
        nCount <= w->capacity - w->used) {
        if (nCount) std::memcpy(w->bytes + w->used, pData, nCount);
        w->used += nCount;
        dwOffset += nCount;
        return true;
    }
    return Detail::WriteThrough(dwRecord, pData, nCount, dwOffset);
}

inline bool Read(DWORD dwRecord, void* pData, DWORD nCount, DWORD& dwOffset)
{
    const Detail::Window* r = Detail::g_pReadWindow;
    if (r && r->record == dwRecord && dwOffset >= r->base && nCount <= r->used &&
        dwOffset - r->base <= r->used - nCount) {
        if (nCount) std::memcpy(pData, r->bytes + (dwOffset - r->base), nCount);
        dwOffset += nCount;
        return true;
    }
    return Detail::ReadThrough(dwRecord, pData, nCount, dwOffset);
}

} // namespace TableScratch
