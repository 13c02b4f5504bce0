// Memory streams as transfers fill them: growing writes, seeks, reads at the end, sizes set
// before data arrives, and the block underneath.
#include "platform/base/ComStorage.h"
#include "platform/base/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

LARGE_INTEGER At(LONGLONG v)
{
    LARGE_INTEGER l;
    l.QuadPart = v;
    return l;
}

TEST(ComStorageTest, StreamsGrowSeekReadAndShowTheirBlock)
{
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
    ULARGE_INTEGER size;
    size.QuadPart = 6;
    ASSERT_EQ(s->SetSize(size), S_OK);
    // A write past the end grows the stream; what lies between reads as zeros.
    ASSERT_EQ(s->Seek(At(10), STREAM_SEEK_SET, nullptr), S_OK);
    ULONG n = 0;
    ASSERT_EQ(s->Write("abc", 3, &n), S_OK);
    EXPECT_EQ(n, 3u);
    STATSTG st{};
    ASSERT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(st.cbSize.QuadPart, 13u);
    ULARGE_INTEGER pos;
    ASSERT_EQ(s->Seek(At(-5), STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 8u);
    char buf[16] = {1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(s->Read(buf, sizeof buf, &n), S_OK);
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(std::memcmp(buf, "\0\0abc", 5), 0);
    // At the end nothing more comes; a seek before the start is refused and moves nothing.
    ASSERT_EQ(s->Read(buf, 4, &n), S_OK);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(s->Seek(At(-20), STREAM_SEEK_CUR, &pos), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(s->Seek(At(0), 7, nullptr), STG_E_INVALIDFUNCTION);
    HGLOBAL block = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(s, &block), S_OK);
    const char* p = static_cast<const char*>(GlobalLock(block));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p + 10, "abc", 3), 0);
    GlobalUnlock(block);
    // Shrinking keeps the front.
    size.QuadPart = 11;
    ASSERT_EQ(s->SetSize(size), S_OK);
    ASSERT_EQ(s->Seek(At(0), STREAM_SEEK_SET, nullptr), S_OK);
    ASSERT_EQ(s->Read(buf, sizeof buf, &n), S_OK);
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(buf[10], 'a');
    EXPECT_EQ(s->Release(), 0u);
    EXPECT_EQ(GetHGlobalFromStream(nullptr, &block), E_INVALIDARG);
}

} // namespace
