/*
 * Hands out blocks of one size under a spin lock, first from a list of freed blocks, then from the
 * rest of the newest slab, and takes a new slab when both are used up. Free must get the same size
 * as Allocate did, since that size decides between the pool and the global allocator.
 */
#include "tables/model/CellPool.h"

#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define ORVIK_CELL_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVIK_CELL_POOL_BYPASS 1
#endif
#endif

namespace {

constexpr size_t kAlign = alignof(std::max_align_t);
constexpr size_t kSlabBytes = 64 * 1024;

size_t BlockSizeFor(size_t n)
{
    // A freed block stores the list link in its own bytes, so it must have room for a pointer.
    // Rounding up keeps the blocks of a slab aligned: with an alignment of 16, 20 bytes become 32.
    if (n < sizeof(void*)) n = sizeof(void*);
    return (n + kAlign - 1) / kAlign * kAlign;
}

} // namespace

CCellPool::CCellPool(size_t nBlockSize) : m_nRequestSize(nBlockSize), m_nBlockSize(BlockSizeFor(nBlockSize)) {}

void CCellPool::Lock()
{
    while (m_lock.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

void* CCellPool::Allocate(size_t nSize)
{
#ifndef ORVIK_CELL_POOL_BYPASS
    if (nSize == m_nRequestSize) {
        Lock();
        if (m_pFree) {
            FreeBlock* p = m_pFree;
            m_pFree = p->pNext;
            Unlock();
            return p;
        }
        // Both pointers start null, so the first call takes a slab. A slab is a whole number of
        // blocks, so m_pNext meets m_pEnd exactly.
        if (m_pNext == m_pEnd) {
            // Slabs are never given back: their blocks return to the free list.
            const size_t blocks = kSlabBytes / m_nBlockSize > 0 ? kSlabBytes / m_nBlockSize : 1;
            // Nothrow, because an exception here would leave the lock held.
            std::byte* slab = static_cast<std::byte*>(::operator new(blocks* m_nBlockSize, std::nothrow));
            if (!slab) {
                Unlock();
                throw std::bad_alloc();
            }
            m_pNext = slab;
            m_pEnd = slab + blocks * m_nBlockSize;
        }
        void* p = m_pNext;
        m_pNext += m_nBlockSize;
        Unlock();
        return p;
    }
#endif
    return ::operator new(nSize);
}

void CCellPool::Free(void* p, size_t nSize)
{
    if (!p) return;
#ifndef ORVIK_CELL_POOL_BYPASS
    if (nSize == m_nRequestSize) {
        auto* block = static_cast<FreeBlock*>(p);
        Lock();
        block->pNext = m_pFree;
        m_pFree = block;
        Unlock();
        return;
    }
#else
    (void)nSize;
#endif
    ::operator delete(p);
}
