#include "platform/base/CrtRandom.h"

#include <atomic>
#include <cstdint>

namespace {

std::atomic<uint32_t> g_state{1};

} // namespace

int CrtRand()
{
    uint32_t old = g_state.load(std::memory_order_relaxed), next;
    do {
        next = old * 214013u + 2531011u;
    } while (!g_state.compare_exchange_weak(old, next, std::memory_order_relaxed));
    return (int)((next >> 16) & CRT_RAND_MAX);
}

void CrtSrand(unsigned int seed) { g_state.store(seed, std::memory_order_relaxed); }
