/*
 * Provides the global and local memory calls on top of malloc, with a header kept directly in
 * front of the bytes the caller sees. A handle is the address of those bytes, so locking only
 * counts and returns the handle itself. The other calls step back to the header and check its
 * magic before they use it.
 */
#include "platform/base/GlobalMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kMagic = 0x474d454d; // "GMEM"

// The alignment rounds the header up to a multiple of 16 (24 bytes of fields take 32), so the
// caller's bytes keep the 16-byte alignment of the block.
struct alignas(16) BlockHeader
{
    uint32_t magic;
    uint32_t flags;
    uint32_t locks;
    uint32_t pad;
    size_t size;
};

// Reads the memory in front of h, which must therefore be readable.
BlockHeader* headerOf(HGLOBAL h)
{
    if (!h) return nullptr;
    auto* hdr = reinterpret_cast<BlockHeader*>(static_cast<char*>(h) - sizeof(BlockHeader));
    return hdr->magic == kMagic ? hdr : nullptr;
}

} // namespace

void AdviseLargeBlock(void* p, SIZE_T bytes)
{
    constexpr uintptr_t kHuge = (uintptr_t)2 << 20;
    if (!p || bytes < 4 * kHuge) return;
    // Start is rounded up and end down to 2 MiB, so only whole huge pages inside the block are
    // named. 9 MiB at 0x1000010 give 0x1200000 to 0x1800000, three pages.
    const uintptr_t begin = ((uintptr_t)p + kHuge - 1) & ~(kHuge - 1), end = ((uintptr_t)p + bytes) & ~(kHuge - 1);
    // Only a hint: where the system cannot give huge pages the block keeps small ones.
    if (end > begin) madvise((void*)begin, end - begin, MADV_HUGEPAGE);
}

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    // The limit of 1 TiB also keeps the sum with the header size from overflowing.
    if (dwBytes > (SIZE_T)1 << 40) return nullptr;
    void* raw = (uFlags & GMEM_ZEROINIT) ? std::calloc(1, sizeof(BlockHeader) + dwBytes)
                                         : std::malloc(sizeof(BlockHeader) + dwBytes);
    if (!raw) return nullptr;
    AdviseLargeBlock(raw, sizeof(BlockHeader) + dwBytes);
    auto* hdr = static_cast<BlockHeader*>(raw);
    hdr->magic = kMagic;
    hdr->flags = uFlags;
    hdr->locks = 0;
    hdr->pad = 0;
    hdr->size = dwBytes;
    return reinterpret_cast<char*>(hdr) + sizeof(BlockHeader);
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags)
{
    BlockHeader* hdr = headerOf(hMem);
    if (!hdr) return nullptr;
    // With GMEM_MODIFY only the two flags change; dwBytes is ignored.
    if (uFlags & GMEM_MODIFY) {
        hdr->flags =
            (hdr->flags & ~(UINT)(GMEM_MOVEABLE | GMEM_DISCARDABLE)) | (uFlags & (GMEM_MOVEABLE | GMEM_DISCARDABLE));
        return hMem;
    }
    if (dwBytes > (SIZE_T)1 << 40) return nullptr;
    size_t oldSize = hdr->size;
    hdr->magic = 0;
    auto* grown = static_cast<BlockHeader*>(std::realloc(hdr, sizeof(BlockHeader) + dwBytes));
    if (!grown) {
        // A failed realloc leaves the old block in place, so its magic is restored and hMem
        // remains usable.
        hdr->magic = kMagic;
        return nullptr;
    }
    grown->magic = kMagic;
    grown->size = dwBytes;
    char* bytes = reinterpret_cast<char*>(grown) + sizeof(BlockHeader);
    // Only the added tail is cleared; realloc kept the rest.
    if ((uFlags & GMEM_ZEROINIT) && dwBytes > oldSize) std::memset(bytes + oldSize, 0, dwBytes - oldSize);
    return bytes;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    BlockHeader* hdr = headerOf(hMem);
    if (!hdr) return nullptr;
    ++hdr->locks;
    return hMem;
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    BlockHeader* hdr = headerOf(hMem);
    if (!hdr || hdr->locks == 0) return FALSE;
    // TRUE means still locked: after two locks the first unlock gives TRUE and the second FALSE.
    return --hdr->locks > 0;
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    BlockHeader* hdr = headerOf(hMem);
    return hdr ? hdr->size : 0;
}

UINT GlobalFlags(HGLOBAL hMem)
{
    BlockHeader* hdr = headerOf(hMem);
    return hdr ? (hdr->locks & 0xFF) : 0x8000 /*GMEM_INVALID_HANDLE*/;
}

HGLOBAL GlobalHandle(LPCVOID pMem) { return headerOf(const_cast<void*>(pMem)) ? const_cast<void*>(pMem) : nullptr; }

// Null means success, otherwise the handle comes back. The lock count does not prevent freeing.
HGLOBAL GlobalFree(HGLOBAL hMem)
{
    if (!hMem) return nullptr;
    BlockHeader* hdr = headerOf(hMem);
    if (!hdr) return hMem;
    hdr->magic = 0;
    std::free(hdr);
    return nullptr;
}

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) { return GlobalAlloc(uFlags, uBytes); }
HLOCAL LocalFree(HLOCAL hMem) { return GlobalFree(hMem); }
LPVOID LocalLock(HLOCAL hMem) { return GlobalLock(hMem); }
BOOL LocalUnlock(HLOCAL hMem) { return GlobalUnlock(hMem); }
SIZE_T LocalSize(HLOCAL hMem) { return GlobalSize(hMem); }
