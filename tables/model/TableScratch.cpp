/*
 * Buffers small sequential writes and reads of scratch records in two process-wide windows, one
 * for each direction. The outermost batch sets up the window, and calls that do not fit it come to
 * WriteThrough or ReadThrough, which flush, refill or go straight to the scratch file manager.
 * Callers carry the running offset, and a write joins the window just when that offset equals the
 * window's base plus its used bytes. Collected writes need a Commit; destroying the batch without
 * one drops them.
 */
#include "tables/model/TableScratch.h"

#include "core/ScratchFileManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using TableScratch::Detail::Window;

// Batches go to and come from their record through a window of this size, so that a large model
// is not copied whole into memory first. One window of each kind is kept for the process.
constexpr DWORD kWindow = 256 * 1024;

// Kind 0 is the write window and kind 1 the read window. The memory is allocated on first use and
// kept, so a batch must not delete its bytes.
BYTE* WindowBytes(int nKind)
{
    static BYTE* windows[2] = {};
    if (!windows[nKind]) windows[nKind] = new BYTE[kWindow];
    return windows[nKind];
}

// The write batch's state beside its window.
struct WriteBatchState
{
    Window window;
    // Stays set once a write has failed, so that Commit still reports a loss that happened in an
    // earlier flush.
    bool failed = false;
};
WriteBatchState* g_pWriteState = nullptr;

// The read batch covers the record up to `end`.
DWORD g_readEnd = 0;

// Writes what the write window holds to its record; false once any of its writes failed.
bool Flush(WriteBatchState& b)
{
    Window& w = b.window;
    if (w.used == 0) return !b.failed;
    if (!b.failed && !(g_pScratchFileManager && g_pScratchFileManager->Write(w.record, w.bytes, w.used, w.base)))
        b.failed = true;
    // The window moves on even after a failure, which keeps base + used unchanged: base 0 with
    // 262144 used becomes base 262144 with 0 used. The caller's offset therefore still matches.
    w.base += w.used;
    w.used = 0;
    return !b.failed;
}

// Fills the read window from dwOffset on; false when the record cannot be read there.
bool Fill(Window& r, DWORD dwOffset)
{
    // Cleared first, so a failed read leaves no bytes that the inline Read could take for valid.
    // The caller must keep dwOffset at or below g_readEnd, or the unsigned subtraction below
    // wraps.
    r.used = 0;
    r.base = dwOffset;
    const DWORD n = std::min(r.capacity, g_readEnd - dwOffset);
    if (n == 0 || !g_pScratchFileManager || !g_pScratchFileManager->Read(r.record, r.bytes, n, dwOffset)) return false;
    r.used = n;
    return true;
}

} // namespace

namespace TableScratch {

namespace Detail {

Window* g_pWriteWindow = nullptr;
Window* g_pReadWindow = nullptr;
int g_nWritesLeft = -1;

bool WriteThrough(DWORD dwRecord, const void* pData, DWORD nCount, DWORD& dwOffset)
{
    if (!g_pScratchFileManager) return false;
    // A count of 0 makes the write fail, while -1 sets no limit. The inline Write steps aside for
    // any count from 0 up, so every write is then counted here.
    if (g_nWritesLeft == 0) return false;
    if (g_pWriteState && g_pWriteState->window.record == dwRecord &&
        dwOffset == g_pWriteState->window.base + g_pWriteState->window.used) {
        Window& w = g_pWriteState->window;
        // With 262140 bytes used, an 8-byte write finds 4 free, so the window is flushed and the 8
        // bytes go to its start. A block larger than the window also forces this flush, which puts
        // the earlier bytes in the record first and leaves base at the block's own offset.
        if (nCount > w.capacity - w.used && !Flush(*g_pWriteState)) return false;
        if (nCount <= w.capacity) {
            if (nCount) std::memcpy(w.bytes + w.used, pData, nCount);
            w.used += nCount;
        } else {
            // Larger than the window (a picture): straight to the record.
            if (!g_pScratchFileManager->Write(dwRecord, pData, nCount, dwOffset)) {
                g_pWriteState->failed = true;
                return false;
            }
            w.base += nCount;
        }
    } else if (nCount && !g_pScratchFileManager->Write(dwRecord, pData, nCount, dwOffset)) {
        return false;
    }
    if (g_nWritesLeft > 0) --g_nWritesLeft;
    dwOffset += nCount;
    return true;
}

bool ReadThrough(DWORD dwRecord, void* pData, DWORD nCount, DWORD& dwOffset)
{
    if (!g_pScratchFileManager) return false;
    if (nCount == 0) return true;
    Window* r = g_pReadWindow;
    // A read before the window's base, past the batch's end or larger than the window goes
    // directly to the record and leaves the window where it is. Otherwise the window is refilled
    // from dwOffset, and the checks here guarantee that it then holds at least nCount bytes.
    if (r && r->record == dwRecord && dwOffset >= r->base && dwOffset <= g_readEnd && nCount <= g_readEnd - dwOffset &&
        nCount <= r->capacity) {
        if (!Fill(*r, dwOffset)) return false;
        std::memcpy(pData, r->bytes, nCount);
    } else if (!g_pScratchFileManager->Read(dwRecord, pData, nCount, dwOffset)) {
        return false;
    }
    dwOffset += nCount;
    return true;
}

} // namespace Detail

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
    // Added in 64 bits: offset 0xFFFFFFF0 plus size 0x20 gives 0x100000010, where a DWORD would
    // wrap to 0x10 and seem to fit.
    const unsigned long long need = (unsigned long long)dwOffset + nSize;
    return g_pScratchFileManager->GetRecordSize(dwRecord) >= need;
}

void Abandon(DWORD& dwRecord, bool bAllocated)
{
    if (!bAllocated) return;
    if (g_pScratchFileManager) g_pScratchFileManager->Free(dwRecord);
    dwRecord = 0;
}

bool IsReadable(DWORD dwRecord)
{
    return g_pScratchFileManager && dwRecord != 0 && g_pScratchFileManager->GetRecordSize(dwRecord) != 0;
}

DWORD Remaining(DWORD dwRecord, DWORD dwOffset)
{
    const Window* r = Detail::g_pReadWindow;
    if (r && r->record == dwRecord && dwOffset >= r->base && dwOffset <= g_readEnd) return g_readEnd - dwOffset;
    if (!g_pScratchFileManager) return 0;
    const DWORD size = g_pScratchFileManager->GetRecordSize(dwRecord);
    return size > dwOffset ? size - dwOffset : 0;
}

void FailWritesAfter(int nWrites) { Detail::g_nWritesLeft = nWrites; }

WriteBatch::WriteBatch(DWORD dwRecord, DWORD dwOffset) : m_bOwner(g_pWriteState == nullptr)
{
    if (!m_bOwner) return;
    g_pWriteState = new WriteBatchState;
    Window& w = g_pWriteState->window;
    w.record = dwRecord;
    w.base = dwOffset;
    w.capacity = kWindow;
    w.bytes = WindowBytes(0);
    Detail::g_pWriteWindow = &w;
}

WriteBatch::~WriteBatch()
{
    if (!m_bOwner) return;
    delete g_pWriteState;
    g_pWriteState = nullptr;
    Detail::g_pWriteWindow = nullptr;
}

bool WriteBatch::Commit()
{
    // An inner batch reports success without writing; its bytes stay in the outer window, and the
    // outer Commit gives the real result. A second Commit also ends here, because the first one
    // clears the state.
    if (!m_bOwner || !g_pWriteState) return true;
    WriteBatchState* b = g_pWriteState;
    g_pWriteState = nullptr;
    Detail::g_pWriteWindow = nullptr;
    const bool ok = Flush(*b);
    delete b;
    return ok;
}

ReadBatch::ReadBatch(DWORD dwRecord, DWORD dwOffset) : m_bOwner(Detail::g_pReadWindow == nullptr)
{
    if (!m_bOwner) return;
    // Must run before the new window is published, so that the size comes from the record itself.
    const DWORD rest = Remaining(dwRecord, dwOffset);
    auto* r = new Window;
    r->record = dwRecord;
    r->base = dwOffset;
    r->capacity = kWindow;
    r->bytes = WindowBytes(1);
    // Set before Fill, which limits its read by it: a batch at offset 100 of a 1000-byte record
    // ends at 1000. Fill's result can be ignored, since an empty window sends the next read to
    // ReadThrough, which tries again.
    g_readEnd = dwOffset + rest;
    Fill(*r, dwOffset);
    Detail::g_pReadWindow = r;
}

ReadBatch::~ReadBatch()
{
    if (!m_bOwner) return;
    delete Detail::g_pReadWindow;
    Detail::g_pReadWindow = nullptr;
}

} // namespace TableScratch
