// Large blocks: the huge-page hint reaches the mapping that holds them.
#include "platform/base/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The VmFlags of the mapping holding p, empty when none does.
std::string MappingFlags(const void* p)
{
    // The kernel lists each mapping as a header line with its address range, followed by lines of
    // details, VmFlags among them.
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        // A detail line such as AnonHugePages also begins with a hex digit, so the dash is checked
        // too.
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = (uintptr_t)p >= from && (uintptr_t)p < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) return line;
    }
    return {};
}

} // namespace

TEST(GlobalMemory, LargeBlocksAskForHugePagesAndKeepTheirBytes)
{
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) GTEST_SKIP() << "no huge pages";
    constexpr size_t kMiB = 1 << 20;
    for (size_t bytes : {9 * kMiB + 123, 36 * kMiB}) {
        auto* p = static_cast<unsigned char*>(std::malloc(bytes));
        ASSERT_NE(p, nullptr);
        // The first page is written before the advice, so the later checks show that its content
        // survives.
        std::memset(p, 0x5A, 4096);
        AdviseLargeBlock(p, bytes);
        // Rounds up to the next 2 MiB boundary, since malloc may return an address between two.
        // Even the 9 MiB block still contains the rounded address.
        const uintptr_t inner = ((uintptr_t)p + 2 * kMiB - 1) & ~(uintptr_t)(2 * kMiB - 1);
        // The kernel shows hg for a mapping advised to use huge pages; the space keeps it a
        // separate word.
        EXPECT_NE(MappingFlags((void*)inner).find(" hg"), std::string::npos) << bytes;
        EXPECT_EQ(p[0], 0x5A);
        EXPECT_EQ(p[4095], 0x5A);
        std::free(p);
    }
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 20 * kMiB);
    ASSERT_NE(h, nullptr);
    // The handle's value serves directly as an address within the block.
    const uintptr_t inner = ((uintptr_t)h + 2 * kMiB - 1) & ~(uintptr_t)(2 * kMiB - 1);
    EXPECT_NE(MappingFlags((void*)inner).find(" hg"), std::string::npos);
    EXPECT_EQ(GlobalSize(h), 20 * kMiB);
    GlobalFree(h);
    // Small blocks and null are left alone.
    AdviseLargeBlock(nullptr, 64 * kMiB);
    char small[64] = {1};
    AdviseLargeBlock(small, sizeof small);
    EXPECT_EQ(small[0], 1);
}
