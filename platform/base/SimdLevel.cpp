/*
 * Asks the processor for its best vector level once and keeps the answer; ORVIK_SIMD can lower it
 * but not raise it, and other values are ignored.
 */
#include "platform/base/SimdLevel.h"

#include <cstdlib>
#include <cstring>

namespace {

SimdLevel detect()
{
    SimdLevel level = SimdLevel::Base;
#if defined(__x86_64__) || defined(__i386__)
    // AVX2 is tested first because such processors also report SSSE3.
    if (__builtin_cpu_supports("avx2"))
        level = SimdLevel::Avx2;
    else if (__builtin_cpu_supports("ssse3"))
        level = SimdLevel::Ssse3;
#endif
    if (const char* cap = std::getenv("ORVIK_SIMD")) {
        if (std::strcmp(cap, "sse2") == 0) level = SimdLevel::Base;
        if (std::strcmp(cap, "ssse3") == 0 && level > SimdLevel::Ssse3) level = SimdLevel::Ssse3;
    }
    return level;
}

} // namespace

SimdLevel GetSimdLevel()
{
    static const SimdLevel level = detect();
    return level;
}
