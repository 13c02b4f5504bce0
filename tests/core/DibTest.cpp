/*
 * Builds bitmap files byte by byte in memory and checks that CDib takes them in and writes them
 * out unchanged. The two helpers put a CMemFile between a byte vector and the picture, so a test
 * can compare whole files with one equality. Damaged input must give 0 and leave the picture
 * empty. The last test covers CSharedFile alone: how its block grows and passes from one owner to
 * the next.
 */
#include "core/Dib.h"
#include "platform/mfc/MemFile.h"
#include "platform/mfc/SharedFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A bitmap file of 3 x 2 at 4 bits: file header, 40-byte header, 16 colours, two 4-byte rows.
Bytes bitmapFile()
{
    // 126 bytes: 3 pixels of 4 bits take 12 bits, padded to 4 bytes a row, so two rows take 8.
    Bytes b(14 + 40 + 64 + 8);
    BITMAPFILEHEADER fh{0x4D42, (DWORD)b.size(), 0, 0, 14 + 40 + 64};
    BITMAPINFOHEADER bi{40, 3, 2, 1, 4, BI_RGB, 8, 0, 0, 0, 0};
    std::memcpy(b.data(), &fh, 14);
    std::memcpy(b.data() + 14, &bi, 40);
    for (size_t i = 54; i < b.size(); ++i) b[i] = (BYTE)(i * 5);
    return b;
}

DWORD readFrom(CDib& dib, Bytes b)
{
    // The file works on the vector's own memory, so b is a copy, and as a parameter it outlives
    // mf.
    CMemFile mf(b.data(), (UINT)b.size());
    return dib.Read(mf);
}

Bytes written(CDib& dib)
{
    CMemFile mf;
    dib.Write(mf);
    return Bytes(mf.GetBufferPtr(), mf.GetBufferPtr() + mf.GetLength());
}

} // namespace

TEST(Dib, FileRoundTripAndMeasures)
{
    CDib dib;
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(written(dib), Bytes{});
    Bytes file = bitmapFile();
    EXPECT_EQ(readFrom(dib, file), file.size());
    EXPECT_EQ(dib.GetWidth(), 3);
    EXPECT_EQ(dib.GetHeight(), 2);
    EXPECT_EQ(dib.GetColorCount(), 16u);
    EXPECT_EQ(dib.GetColorTableSize(), 64u);
    EXPECT_EQ(written(dib), file);
}

// A 5-6-5 picture keeps its three masks, so the file it writes reads back the same.
TEST(Dib, BitFieldMasksAreWrittenBack)
{
    Bytes b(14 + 40 + 12 + 8);
    BITMAPFILEHEADER fh{0x4D42, (DWORD)b.size(), 0, 0, 14 + 40 + 12};
    BITMAPINFOHEADER bi{40, 2, 2, 1, 16, BI_BITFIELDS, 8, 0, 0, 0, 0};
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(b.data(), &fh, 14);
    std::memcpy(b.data() + 14, &bi, 40);
    // The masks follow the 40-byte header at 14 + 40 = 54, which puts the first pixel at 66.
    std::memcpy(b.data() + 54, masks, 12);
    for (size_t i = 66; i < b.size(); ++i) b[i] = (BYTE)(i * 7);
    CDib dib, back;
    ASSERT_EQ(readFrom(dib, b), b.size());
    EXPECT_EQ(written(dib), b);
    ASSERT_EQ(readFrom(back, written(dib)), b.size());
    EXPECT_EQ(written(back), b);
}

TEST(Dib, GlobalHandleRoundTrip)
{
    CDib dib, back;
    readFrom(dib, bitmapFile());
    HGLOBAL h = dib.CopyToHandle();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(back.ReadFromHandle(h), bitmapFile().size());
    EXPECT_EQ(written(back), bitmapFile());
    GlobalFree(h);
}

TEST(Dib, DamagedFilesAreRefused)
{
    auto with = [](auto change) {
        Bytes b = bitmapFile();
        change(b);
        return b;
    };
    // Copied bytewise because offsets such as 10 are not aligned for a DWORD.
    auto put32 = [](Bytes& b, size_t at, DWORD v) { std::memcpy(b.data() + at, &v, 4); };
    const Bytes cases[] = {
        Bytes(10, 0),
        with([](Bytes& b) { b[0] = 'X'; }),
        with([&](Bytes& b) { put32(b, 10, 20); }),      // bits offset inside the file header
        with([&](Bytes& b) { put32(b, 10, 100000); }),  // bits offset beyond the file
        with([](Bytes& b) { b.pop_back(); }),           // rows cut short
        with([&](Bytes& b) { put32(b, 14 + 32, 17); }), // more colours than 4 bits hold
        with([&](Bytes& b) {                            // 24 bits with a table that is not there
            b[14 + 14] = 24;
            // 1000 entries of 4 bytes would need 4000 bytes, while the whole file has 126.
            put32(b, 14 + 32, 1000);
        }),
    };
    for (const Bytes& b : cases) {
        CDib dib;
        // A good picture goes in first, so the check for empty shows that a failed read also drops
        // the old content.
        readFrom(dib, bitmapFile());
        EXPECT_EQ(readFrom(dib, b), 0u);
        EXPECT_TRUE(dib.IsEmpty());
    }
}

TEST(Dib, SharedFileHandsOverItsGlobalBlock)
{
    CSharedFile file;
    const char text[] = "Grußkarte";
    for (int i = 0; i < 1000; ++i) file.Write(text, sizeof text); // grows past several steps
    // Taken before Detach, which sets the length back to 0.
    ULONGLONG length = file.GetLength();
    HGLOBAL h = file.Detach();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_GE(GlobalSize(h), length);
    EXPECT_EQ(std::memcmp((const char*)GlobalLock(h) + 999 * sizeof text, text, sizeof text), 0);
    GlobalUnlock(h);

    CSharedFile reader;
    reader.SetHandle(h, FALSE); // owned by the reader from here on
    // The reader knows only the block, so its length is the block size, which may exceed what was
    // written.
    EXPECT_EQ(reader.GetLength(), GlobalSize(h));
    char first[sizeof text];
    EXPECT_EQ(reader.Read(first, sizeof first), sizeof first);
    EXPECT_STREQ(first, text);
}
