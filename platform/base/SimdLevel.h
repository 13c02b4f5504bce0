// The vector instructions the row loops may use: what the processor offers, capped by the
// environment variable ORVIK_SIMD ("sse2", "ssse3") so that every path can be run on one machine.
#pragma once

enum class SimdLevel {
    Base,  // the compiler's baseline (SSE2 on x86-64)
    Ssse3, // byte shuffles
    Avx2,  // 32-byte integer and float vectors
};

// Read once, at the first call.
SimdLevel GetSimdLevel();
