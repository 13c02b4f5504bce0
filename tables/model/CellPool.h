// Blocks of one size for the objects a table holds per cell (cells, their backgrounds). Freed
// blocks wait for the next ones instead of going back to the system, so that building, swapping
// out and dropping large tables does not pay for fresh pages each time; the pool lives as long as
// the process. Under AddressSanitizer every block comes from the global allocator, which then
// still watches each one.
#pragma once

#include <cstddef>
#include <atomic>

class CCellPool
{
public:
    explicit CCellPool(size_t nBlockSize);
    CCellPool(const CCellPool&) = delete;
    CCellPool& operator=(const CCellPool&) = delete;

    // A block for nSize bytes; sizes other than the pool's go to the global allocator.
    void* Allocate(size_t nSize);
    void Free(void* p, size_t nSize);

private:
    struct FreeBlock
    {
        FreeBlock* pNext;
    };

    void Lock();
    void Unlock() { m_lock.clear(std::memory_order_release); }

    const size_t m_nRequestSize;
    const size_t m_nBlockSize;
    // A short spin lock: the critical sections are a few instructions long.
    std::atomic_flag m_lock = ATOMIC_FLAG_INIT;
    FreeBlock* m_pFree = nullptr;
    // The unused rest of the newest slab.
    std::byte* m_pNext = nullptr;
    std::byte* m_pEnd = nullptr;
};
