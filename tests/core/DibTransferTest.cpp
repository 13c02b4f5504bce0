/*
 * Moves one small picture through each way in and out of CPictureInfo: bitmap files, global memory
 * blocks and zip entries. The fixture holds the packed picture as bytes and as a loaded object,
 * and fileImage puts a file header in front of those bytes to give the expected file. Every round
 * trip ends in a byte comparison with the fixture's picture. Broken input is made by cutting off
 * the last byte or by a wrong header field, and must be refused without leaving a picture behind.
 */
#include "plugins/common/PictureInfo.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/zip/ZipArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<BYTE>;

// 3 x 2 at 8 bits with a 4-colour table: header, table and two 4-byte rows.
Bytes smallDib()
{
    // 64 bytes: 3 pixels of one byte are padded to 4 a row, and the 4 colours take 16.
    Bytes b(40 + 16 + 8);
    BITMAPINFOHEADER bi{40, 3, 2, 1, 8, BI_RGB, 8, 0, 0, 4, 0};
    std::memcpy(b.data(), &bi, sizeof bi);
    for (size_t i = 40; i < b.size(); ++i) b[i] = (BYTE)(i * 7);
    return b;
}

// A sizeField of 0 stands for the correct size, here 64 + 14 = 78; another value goes into the
// header as it is, so that a test can make it disagree with the real length.
Bytes fileImage(const Bytes& dib, DWORD sizeField = 0, WORD type = 0x4D42)
{
    BITMAPFILEHEADER fh{type, sizeField ? sizeField : (DWORD)dib.size() + 14, 0, 0, 14 + 40 + 16};
    Bytes b(14 + dib.size());
    std::memcpy(b.data(), &fh, 14);
    std::copy(dib.begin(), dib.end(), b.begin() + 14);
    return b;
}

Bytes bytesOf(const CPictureInfo& p) { return Bytes(p.GetData(), p.GetData() + p.GetSize()); }

class DibTransfer : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the template must be a writable array and not a
        // literal.
        char tmpl[] = "/tmp/orvik_dib_XXXXXX";
        root = mkdtemp(tmpl);
        pic.CopyOutside(dib.data(), dib.size());
    }
    void TearDown() override { fs::remove_all(root); }
    std::string path(const char* name) const { return (fs::path(root) / name).string(); }
    void writeFile(const std::string& p, const Bytes& b) const
    {
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before a test reads the file.
        std::ofstream(p, std::ios::binary).write((const char*)b.data(), (std::streamsize)b.size());
    }

    std::string root;
    Bytes dib = smallDib();
    CPictureInfo pic;
};

} // namespace

TEST_F(DibTransfer, BmpFileRoundTrip)
{
    std::string p = path("bild.bmp");
    ASSERT_TRUE(pic.SaveBmpFile(p.c_str()));
    std::ifstream in(p, std::ios::binary);
    // Reads to the end of the file; the empty braces are the end iterator.
    Bytes onDisk((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(onDisk, fileImage(dib));

    CPictureInfo back;
    ASSERT_TRUE(back.ReadBmpFile(p.c_str()));
    EXPECT_EQ(bytesOf(back), dib);
}

TEST_F(DibTransfer, SaveFailureIsShownOnce)
{
    int shown = 0;
    // The handler refers to the local counter, so the old one must be back in place before this
    // test returns.
    MessageBoxHandler old = SetMessageBoxHandler([&](const MessageBoxRequest&) {
        ++shown;
        return IDOK;
    });
    EXPECT_FALSE(pic.SaveBmpFile(path("missing/folder/bild.bmp").c_str()));
    SetMessageBoxHandler(old);
    EXPECT_EQ(shown, 1);
    CPictureInfo empty;
    EXPECT_FALSE(empty.SaveBmpFile(path("leer.bmp").c_str()));
    EXPECT_FALSE(fs::exists(path("leer.bmp")));
}

TEST_F(DibTransfer, BadFilesReadAsNothing)
{
    Bytes shortRows = dib;
    // fileImage takes the size field from the shortened data, 63 + 14 = 77, so header and file
    // length agree and only the missing pixel byte is left to notice.
    shortRows.resize(dib.size() - 1);
    struct Case
    {
        const char* what;
        Bytes file;
    } cases[] = {
        {"shorter than the file header", Bytes(10, 'B')},
        {"file header only", fileImage({}, 14)},
        {"type not BM", fileImage(dib, 0, 0x4142)},
        {"size field too small", fileImage(dib, (DWORD)dib.size() + 13)},
        {"size field too large", fileImage(dib, (DWORD)dib.size() + 15)},
        {"rows cut short", fileImage(shortRows)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string p = path("bad.bmp");
        writeFile(p, c.file);
        CPictureInfo holder;
        // Filled beforehand, so the null pointer below proves that a failed read clears the
        // earlier picture.
        holder.CopyOutside(dib.data(), dib.size());
        EXPECT_FALSE(holder.ReadBmpFile(p.c_str()));
        EXPECT_EQ(holder.GetData(), nullptr);
    }
    CPictureInfo holder;
    EXPECT_FALSE(holder.ReadBmpFile(path("none.bmp").c_str()));
}

TEST_F(DibTransfer, LoadBmpFileAnswersTheHeldBlock)
{
    EXPECT_EQ(pic.LoadBmpFile(""), pic.GetData());
    CPictureInfo empty;
    EXPECT_EQ(empty.LoadBmpFile(""), nullptr);
    EXPECT_TRUE(fs::is_empty(root));

    // With a path the file must match the size field of the holder.
    std::string p = path("bild.bmp");
    writeFile(p, fileImage(dib));
    EXPECT_EQ(empty.LoadBmpFile(p.c_str()), nullptr);
}

TEST_F(DibTransfer, GlobalBlockRoundTrips)
{
    DWORD size = 0;
    HGLOBAL h = pic.ToBmpFileHGlobal(size);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(size, dib.size() + 14);
    // A global block may be larger than requested, so the exact file length comes from size, and
    // the comparison below stops there.
    EXPECT_GE(GlobalSize(h), size);
    auto* p = (const BYTE*)GlobalLock(h);
    EXPECT_EQ(Bytes(p, p + size), fileImage(dib));
    CPictureInfo back;
    EXPECT_TRUE(back.AttachBmpFile(p, size));
    // Compared before the unlock, because p is valid only while the block is locked.
    EXPECT_EQ(bytesOf(back), dib);
    GlobalUnlock(h);
    GlobalFree(h);

    CPictureInfo empty;
    EXPECT_EQ(empty.ToBmpFileHGlobal(size), nullptr);

    // This block holds the packed picture alone, 64 bytes without a file header, unlike the one
    // from ToBmpFileHGlobal.
    HGLOBAL packed = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(packed), dib.data(), dib.size());
    GlobalUnlock(packed);
    // FALSE leaves the block with the test, which is why the same handle can be read a second time
    // below.
    std::unique_ptr<CPictureInfo> taken(CPictureInfo::FromHGlobal(packed, FALSE));
    ASSERT_TRUE(taken);
    EXPECT_EQ(bytesOf(*taken), dib);
    taken.reset(CPictureInfo::FromHGlobal(packed, TRUE)); // freed here
    EXPECT_TRUE(taken);
    EXPECT_EQ(CPictureInfo::FromHGlobal(nullptr, TRUE), nullptr);
}

TEST_F(DibTransfer, BadBlocksAreRefused)
{
    Bytes image = fileImage(dib);
    Bytes shortRows(image.begin(), image.end() - 1);
    CPictureInfo holder;
    // Refused in turn: no length, no data, less than a file header, a file header with nothing
    // behind it, and rows one byte short.
    EXPECT_FALSE(holder.AttachBmpFile(image.data(), 0));
    EXPECT_FALSE(holder.AttachBmpFile(nullptr, (DWORD)image.size()));
    EXPECT_FALSE(holder.AttachBmpFile(image.data(), 10));
    EXPECT_FALSE(holder.AttachBmpFile(image.data(), 14));
    EXPECT_FALSE(holder.AttachBmpFile(shortRows.data(), (DWORD)shortRows.size()));
    EXPECT_FALSE(holder.IsValid());
    // The file header is not compared with "BM".
    image[0] = 'X';
    EXPECT_TRUE(holder.AttachBmpFile(image.data(), (DWORD)image.size()));

    // One byte less than the 64 that header, table and rows need.
    HGLOBAL bad = GlobalAlloc(GMEM_MOVEABLE, dib.size() - 1);
    std::memcpy(GlobalLock(bad), dib.data(), dib.size() - 1);
    GlobalUnlock(bad);
    EXPECT_EQ(CPictureInfo::FromHGlobal(bad, TRUE), nullptr);
}

TEST_F(DibTransfer, ZipEntries)
{
    std::string zip = path("skin.zip");
    {
        CZipArchive ar;
        ar.Open(zip.c_str(), CZipArchive::zipCreate);
        Bytes good = fileImage(dib), bad(good.begin(), good.end() - 1);
        // Nothing is written to c, so it becomes an entry of length 0.
        CZipMemFile a, b, c;
        a.Write(good.data(), good.size());
        b.Write(bad.data(), bad.size());
        ar.AddNewFile(a, "bilder/Knopf.bmp");
        ar.AddNewFile(b, "kaputt.bmp");
        ar.AddNewFile(c, "leer.bmp");
        ar.Close();
    }
    CZipArchive ar;
    CPictureInfo holder;
    EXPECT_FALSE(holder.LoadFromZipEntry("bilder/Knopf.bmp", ar)); // not open
    ar.Open(zip.c_str(), CZipArchive::zipOpenReadOnly);
    // The entry was stored as "bilder/Knopf.bmp"; the lookup ignores case in both folder and file
    // name.
    EXPECT_TRUE(holder.LoadFromZipEntry("BILDER/knopf.BMP", ar));
    EXPECT_EQ(bytesOf(holder), dib);
    for (const char* name : {"fehlt.bmp", "kaputt.bmp", "leer.bmp"}) {
        // A new object for each name, so a picture from an earlier turn cannot hide a failure.
        CPictureInfo other;
        EXPECT_FALSE(other.LoadFromZipEntry(name, ar)) << name;
        EXPECT_FALSE(other.IsValid());
    }
    ar.Close();
}
