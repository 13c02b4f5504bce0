/*
 * Runs the file classes against a real temporary folder and the memory file against plain buffers.
 * The FileTest fixture gives each test its own folder, fills it through put and compares the
 * results with the raw bytes on disk. Errors come back in two ways, as a return value with a
 * filled exception object or as an exception thrown by pointer, which the catcher must release
 * with Delete.
 */
#include "platform/mfc/File.h"
#include "platform/mfc/FileFind.h"
#include "platform/mfc/MemFile.h"
#include "platform/mfc/StdioFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test
{
protected:
    // Returns the full path with forward slashes. The name may hold a folder, as in
    // "Typen/Karte.XML", and callers rely on that folder being made by the write.
    std::string put(const std::string& name, const std::string& content)
    {
        std::string p = root + "/" + name;
        WriteFileBytes(p, content);
        return p;
    }
    // dir must stay above root: members are initialised in the order of declaration, and root
    // takes its value from dir.
    TempDir dir{"orvik-file"};
    std::string root = dir.Path();
};

TEST_F(FileTest, ReadWriteSeekAndLength)
{
    std::string p = root + "/Daten/Projekt.xml";
    fs::create_directories(root + "/Daten");
    {
        CFile f;
        // The folder on disk is "Daten", so the backslash and the lower-case d must both be
        // resolved. GetFilePath below then has to give the spelling found on disk.
        ASSERT_TRUE(f.Open((root + "\\daten\\Projekt.xml").c_str(), CFile::modeCreate | CFile::modeWrite));
        f.Write("Hallo Welt", 10);
        EXPECT_EQ(f.GetPosition(), 10u);
        EXPECT_EQ(f.GetFilePath(), p.c_str());
        EXPECT_EQ(f.GetFileName(), "Projekt.xml");
        EXPECT_EQ(f.GetFileTitle(), "Projekt");
        f.Close();
    }
    CFile f(p.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    EXPECT_EQ(f.GetLength(), 10u);
    char buf[16] = {};
    // Counted from the end: 10 - 4 = 6, which leaves the four bytes "Welt" to read.
    EXPECT_EQ(f.Seek(-4, CFile::end), 6u);
    EXPECT_EQ(f.Read(buf, sizeof buf), 4u); // short read at the end, no error
    EXPECT_STREQ(buf, "Welt");
    f.SeekToBegin();
    // Cuts "Hallo Welt" down to "Hallo", so the "!" written at the new end makes six bytes in all.
    f.SetLength(5);
    EXPECT_EQ(f.SeekToEnd(), 5u);
    f.Write("!", 1);
    f.Close();
    EXPECT_EQ(ReadFileBytes(p), "Hallo!");

    // modeNoTruncate keeps the contents.
    CFile g(p.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(g.GetLength(), 6u);
}

TEST_F(FileTest, FailuresCarryCauseAndPath)
{
    std::string missing = root + "/fehlt/x.dat";
    CFileException e;
    CFile f;
    // With an exception object passed in, Open returns FALSE and fills it. The constructor further
    // down has no such way out and throws.
    EXPECT_FALSE(f.Open(missing.c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_strFileName, missing.c_str());

    try {
        CFile g(missing.c_str(), CFile::modeRead);
        FAIL() << "no exception";
    } catch (CFileException* pe) {
        EXPECT_EQ(pe->m_cause, CFileException::fileNotFound);
        EXPECT_NE(pe->GetMessage().Find(missing.c_str()), -1);
        // The exception is thrown as a pointer, so the handler owns it and must release it.
        pe->Delete();
    }

    // A folder is not a file.
    EXPECT_FALSE(f.Open(root.c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);

    try {
        CFile::Remove(missing.c_str());
        FAIL() << "no exception";
    } catch (CFileException* pe) {
        EXPECT_EQ(pe->m_strFileName, missing.c_str());
        pe->Delete();
    }

    // Rename must refuse a target that exists. Both files have to survive the failed call: b keeps
    // its contents, and a is still there for the second rename.
    std::string a = put("a.dat", "a"), b = put("b.dat", "b");
    try {
        CFile::Rename(a.c_str(), b.c_str());
        FAIL() << "no exception";
    } catch (CFileException* pe) {
        pe->Delete();
    }
    EXPECT_EQ(ReadFileBytes(b), "b");
    CFile::Rename(a.c_str(), (root + "/c.dat").c_str());
    EXPECT_EQ(ReadFileBytes(root + "/c.dat"), "a");
}

TEST_F(FileTest, StatusOfAFile)
{
    std::string p = put("Bild.bmp", "12345");
    CFileStatus st;
    // The look-up ignores case, but the full name in the status is the one on disk, Bild.bmp.
    ASSERT_TRUE(CFile::GetStatus((root + "/BILD.BMP").c_str(), st));
    EXPECT_EQ(st.m_size, 5u);
    EXPECT_STREQ(st.m_szFullName, p.c_str());
    EXPECT_EQ(st.m_attribute & CFile::directory, 0);
    EXPECT_FALSE(CFile::GetStatus((root + "/fehlt").c_str(), st));
}

TEST(MemFileTest, GrowsAndHandsTheBlockBack)
{
    // The block grows in steps of 16 bytes, so the first write of 100 already has to enlarge it by
    // more than one step.
    CMemFile f(16);
    BYTE data[100];
    for (int i = 0; i < 100; ++i) data[i] = (BYTE)i;
    f.Write(data, sizeof data);
    EXPECT_EQ(f.GetLength(), 100u);
    // Seeking beyond the end is allowed and does not change the length by itself. The one byte
    // written at 110 makes it 111, and bytes 100 to 109 become the gap that back[105] samples.
    f.Seek(110, CFile::begin);
    f.Write("x", 1); // the gap reads as zeros
    EXPECT_EQ(f.GetLength(), 111u);
    BYTE back[111];
    f.SeekToBegin();
    ASSERT_EQ(f.Read(back, sizeof back), 111u);
    EXPECT_EQ(std::memcmp(back, data, 100), 0);
    EXPECT_EQ(back[105], 0);
    EXPECT_EQ(f.Read(back, 1), 0u);
    // Detach passes the block to the caller, who must release it with free. The file is empty
    // afterwards but can still be used, as the seek below shows.
    BYTE* block = f.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[99], 99);
    EXPECT_EQ(f.GetLength(), 0u);
    std::free(block);

    try {
        f.Seek(-1, CFile::begin);
        ADD_FAILURE() << "seek before the start";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
}

TEST(MemFileTest, AttachedBlock)
{
    BYTE block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CMemFile f;
    f.Attach(block, sizeof block); // no growing: the block's bytes are the file
    EXPECT_EQ(f.GetLength(), 8u);
    BYTE b[4];
    f.Seek(4, CFile::begin);
    f.Read(b, 4);
    EXPECT_EQ(b[0], 5);
    f.SeekToBegin();
    f.Write("\x09", 1);
    EXPECT_EQ(block[0], 9);
    // Position 8 is the end of the fixed block, so even one more byte has no room and the write
    // must throw.
    f.SeekToEnd();
    try {
        f.Write("x", 1);
        FAIL() << "a fixed block grew";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    // The same pointer comes back. The block lies on the stack here, so it must not be freed.
    EXPECT_EQ(f.Detach(), block);

    // With a grow size the block starts empty and grows (it must come from malloc).
    BYTE* heap = (BYTE*)std::malloc(4);
    // The 300 bytes written below outgrow the 4 of heap, which may move the block. From then on
    // use and free the pointer from Detach, not heap.
    f.Attach(heap, 4, 64);
    EXPECT_EQ(f.GetLength(), 0u);
    std::string text(300, 'a');
    f.Write(text.data(), (UINT)text.size());
    BYTE* grown = f.Detach();
    EXPECT_EQ(std::string((char*)grown, 300), text);
    std::free(grown);
}

TEST_F(FileTest, StdioLinesWithBothLineEnds)
{
    std::string p = put("liste.txt", "eins\r\nzwei\n\ndrei");
    // Reading into a CString drops the line end, be it \r\n or \n. The empty line still counts as
    // a line, and "drei" is returned although no line end follows it.
    CStdioFile f(p.c_str(), CFile::modeRead | CFile::typeText);
    CString line;
    std::vector<std::string> lines;
    while (f.ReadString(line)) lines.push_back(line.str());
    EXPECT_EQ(lines, (std::vector<std::string>{"eins", "zwei", "", "drei"}));

    // The loop above ran to the end of the file, so rewinding must also clear that state before
    // lines can be read again.
    f.SeekToBegin();
    char buf[8];
    ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
    // The char overload keeps the line end but turns \r\n into a single \n.
    EXPECT_STREQ(buf, "eins\n");
    // The size counts the terminating zero: 3 leaves room for "zw", and the rest of the line waits
    // for the next call.
    ASSERT_NE(f.ReadString(buf, 3), nullptr); // a long line comes in pieces
    EXPECT_STREQ(buf, "zw");
    f.Close();

    CStdioFile w((root + "/aus.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    w.WriteString("a\nb\n");
    // The length is asked for before Close, so text that is still buffered must be counted too. It
    // is 4 because \n is written as one byte.
    EXPECT_EQ(w.GetLength(), 4u);
    w.Close();
    EXPECT_EQ(ReadFileBytes(root + "/aus.txt"), "a\nb\n");
}

TEST_F(FileTest, FindFilePatterns)
{
    put("Typen/Karte.XML", "123");
    put("Typen/etikett.xml", "");
    put("Typen/liesmich", "");
    fs::create_directories(root + "/Typen/Unter");

    CFileFind ff;
    std::vector<std::string> names;
    // FindFile reports whether there is a first match, and FindNextFile steps onto it and tells
    // whether another follows. The last entry is therefore handled in the round in which more
    // becomes FALSE.
    BOOL more = ff.FindFile((root + "\\typen\\*.xml").c_str());
    while (more) {
        more = ff.FindNextFile();
        names.push_back(ff.GetFileName().str());
        EXPECT_EQ(ff.GetFilePath(), ff.GetRoot() + ff.GetFileName());
        if (ff.GetFileName() == "Karte.XML") {
            EXPECT_EQ(ff.GetLength(), 3u);
            EXPECT_EQ(ff.GetFileTitle(), "Karte");
        }
    }
    // Entries come sorted without regard to case. By byte value "Karte.XML" would stand before
    // "etikett.xml".
    EXPECT_EQ(names, (std::vector<std::string>{"etikett.xml", "Karte.XML"}));
    EXPECT_EQ(ff.GetRoot(), (root + "/Typen/").c_str());

    names.clear();
    int dots = 0, dirs = 0;
    // As on Windows, *.* also matches names without a dot, such as liesmich.
    more = ff.FindFile((root + "/Typen/*.*").c_str());
    while (more) {
        more = ff.FindNextFile();
        if (ff.IsDots())
            ++dots;
        else
            names.push_back(ff.GetFileName().str());
        if (ff.IsDirectory()) ++dirs;
    }
    EXPECT_EQ(dots, 2);
    // The two dot entries are folders as well, so they count here together with Unter.
    EXPECT_EQ(dirs, 3);
    EXPECT_EQ(names, (std::vector<std::string>{"etikett.xml", "Karte.XML", "liesmich", "Unter"}));

    // A pattern without wildcards finds a single file, again without regard to case.
    EXPECT_TRUE(ff.FindFile((root + "/typen/karte.xml").c_str()));
    EXPECT_FALSE(ff.FindFile((root + "/Typen/*.bmp").c_str()));
    EXPECT_FALSE(ff.FindFile((root + "/Fehlt/*.*").c_str()));
}

} // namespace
