// Runs tests again with the vector paths capped at each narrower level, so that digests pinned on
// this processor are shown to hold on every processor.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

// Runs the named tests of this program again with ORVIK_SIMD at "ssse3" and at "sse2"; within
// such a run it does nothing.
inline void ExpectOnNarrowerVectors(const char* filter)
{
    if (std::getenv("ORVIK_SIMD")) return;
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    for (const char* level : {"ssse3", "sse2"}) {
        const std::string cmd =
            std::string("ORVIK_SIMD=") + level + " '" + self + "' --gtest_filter=" + filter + " > /dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << filter << " with ORVIK_SIMD=" << level;
    }
}
