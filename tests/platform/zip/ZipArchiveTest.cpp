/*
 * Checks the zip archive class against Info-ZIP's zip and unzip and against its own output read
 * back after reopening. Each test works in its own temporary folder, which the fixture creates
 * before and removes after it. Archives come either from the zip command or from the class itself;
 * helpers then read entries whole or in pieces and compare the bytes with the source data.
 * Failures arrive as exceptions thrown by pointer, which one helper turns into a cause number.
 * Further on, parameterised tests damage a good archive byte by byte, or use entry names that
 * point outside the target folder.
 */
#include "platform/zip/ZipArchive.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

typedef std::vector<BYTE> Bytes;

Bytes ReadAll(const fs::path& p)
{
    // Binary mode keeps the bytes unchanged. A file that can't be opened gives an empty vector, so
    // a comparison with non-empty expected data fails rather than passes.
    std::ifstream f(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p, const Bytes& b)
{
    // Missing parent folders are created first, because opening an output stream does not create
    // them.
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write((const char*)b.data(), (std::streamsize)b.size());
}

// Bitwise CRC-32 as zip uses it, computed apart from the archive class, so that the checksum in a
// header is compared with an independent result.
DWORD Crc32(const Bytes& b)
{
    DWORD crc = 0xFFFFFFFF;
    for (BYTE c : b) {
        crc ^= c;
        // The term 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The fixed seed gives the same bytes on each run. Such data hardly compresses, which keeps an
// entry about as large in the archive as it is outside.
Bytes Random(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    Bytes b(n);
    for (BYTE& c : b) c = (BYTE)gen();
    return b;
}

// Text that compresses well but not to nothing, longer than one 65535-byte piece.
Bytes Lines(size_t n)
{
    std::string s;
    // The running number makes each line differ, so the text doesn't shrink to almost nothing.
    // Whole lines are added until at least n bytes are there, then the string is cut to exactly n,
    // usually in the middle of a line.
    for (int i = 0; s.size() < n; ++i) s += "<OBJECT href=\"rose.jpg(" + std::to_string(i) + ").xml\"/>\n";
    s.resize(n);
    return Text(s);
}

// Runs a command and returns what it prints on standard output; error output is caught only if the
// command redirects it.
std::string Shell(const std::string& cmd, int* rc = nullptr)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // The output is read to its end before pclose waits for the command, so a command that fills
    // the pipe can't block. A command ended by a signal has no exit code and yields -1.
    int status = pclose(p);
    if (rc) *rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The cause of the CZipException that f throws; noError when it throws nothing.
int ZipCause(const std::function<void()>& f)
{
    try {
        f();
    } catch (CException* e) {
        // An exception of another class gives -1, which keeps it apart from the causes the tests
        // ask for. The cause is copied out before Delete, since z points into the same object.
        auto* z = DYNAMIC_DOWNCAST(CZipException, e);
        int cause = z ? z->m_iCause : -1;
        e->Delete();
        return cause;
    }
    return CZipException::noError;
}

// Takes a whole entry into memory. A failed extraction is recorded as a test failure, but the
// bytes gathered so far are still returned.
Bytes Extract(CZipArchive& zip, ZIP_INDEX_TYPE i)
{
    CZipMemFile mf;
    EXPECT_TRUE(zip.ExtractFile(i, mf));
    return Bytes(mf.GetData(), mf.GetData() + mf.GetLength());
}

// Reads an entry the way the skin does: pieces of at most 65535 bytes up to the declared size.
Bytes ReadInPieces(CZipArchive& zip, ZIP_INDEX_TYPE i, int* closeResult = nullptr)
{
    CZipFileHeader h;
    EXPECT_TRUE(zip.GetFileInfo(h, i));
    EXPECT_TRUE(zip.OpenFile(i));
    Bytes out;
    BYTE buf[65535];
    while (out.size() < h.m_uUncomprSize) {
        // The last request is cut to what remains. An entry of 200000 bytes is read as three
        // pieces of 65535, which makes 196605, and a last one of 3395.
        DWORD want = (DWORD)std::min<ZIP_SIZE_TYPE>(sizeof buf, h.m_uUncomprSize - out.size());
        DWORD n = zip.ReadFile(buf, want);
        // A read of nothing ends the loop even though the declared size isn't reached; otherwise
        // an entry with too little data would keep it running for ever.
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    // The entry is closed before returning so that the archive can open another one. The result
    // tells whether it was read to the end, which callers may ask for through closeResult.
    int r = zip.CloseFile();
    if (closeResult) *closeResult = r;
    return out;
}

// Lists the names in index order, one per line, which is also the form unzip -Z1 prints, so both
// can be compared with the same string.
std::string Names(const CZipArchive& zip)
{
    std::string s;
    CZipFileHeader h;
    for (ZIP_INDEX_TYPE i = 0; i < zip.GetCount(); ++i) {
        zip.GetFileInfo(h, i);
        s += h.GetFileName().str() + "\n";
    }
    return s;
}

class ZipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/orvik-zip-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // An archive made by Info-ZIP: a stored picture and a deflated text in subfolders.
    fs::path MakeInfoZipArchive()
    {
        fs::path src = dir / "src";
        WriteAll(src / "index.xml", index);
        WriteAll(src / "sub/dir/Bild.bmp", picture);
        WriteAll(src / "sub/Big.txt", big);
        struct tm t = {};
        // tm_mon counts from zero, tm_year from 1900, and tm_isdst -1 lets mktime work out summer
        // time. The second is even because the DOS time field of a zip entry counts in steps of
        // two seconds; an odd one could come back changed.
        t.tm_year = 121, t.tm_mon = 5, t.tm_mday = 15, t.tm_hour = 10, t.tm_min = 20, t.tm_sec = 30, t.tm_isdst = -1;
        stamp = mktime(&t);
        struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
        utimensat(AT_FDCWD, (src / "sub/Big.txt").c_str(), times, 0);
        fs::path zip = dir / "info.zip";
        int rc = 0;
        // Changing into src first makes the stored names relative. With -r the folders sub/ and
        // sub/dir/ become entries too, and -n .bmp stores that suffix without compression. The
        // order inside sub depends on the folder listing, so tests look entries up by name and not
        // by a fixed index.
        Shell("cd '" + src.string() + "' && zip -q -r -n .bmp '" + zip.string() + "' index.xml sub", &rc);
        EXPECT_EQ(rc, 0);
        return zip;
    }

    fs::path dir;
    Bytes index = Text("<?xml version=\"1.0\"?><XMLProject/>");
    Bytes picture = Random(1000, 1);
    Bytes big = Lines(200000);
    // Set by MakeInfoZipArchive; zero until that has run.
    time_t stamp = 0;
};

TEST_F(ZipTest, FindsEntriesOfAnInfoZipArchiveWithAndWithoutCase)
{
    fs::path path = MakeInfoZipArchive();
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly));
    EXPECT_EQ(zip.GetCount(), 5); // with the two folder entries

    ZIP_INDEX_TYPE bmp = zip.FindFile("SUB/DIR/bild.BMP");
    ASSERT_GE(bmp, 0);
    // The default search and the explicit one without case must agree, while the search with case
    // rejects the same spelling.
    EXPECT_EQ(zip.FindFile("SUB/DIR/bild.BMP", CZipArchive::ffNoCaseSens), bmp);
    EXPECT_EQ(zip.FindFile("SUB/DIR/bild.BMP", CZipArchive::ffCaseSens), ZIP_FILE_INDEX_NOT_FOUND);
    EXPECT_EQ(zip.FindFile("sub/dir/Bild.bmp", CZipArchive::ffCaseSens), bmp);
    // The name is compared with its folders unless the third argument is true; then only the part
    // after the last separator counts.
    EXPECT_EQ(zip.FindFile("Bild.bmp", CZipArchive::ffDefault), ZIP_FILE_INDEX_NOT_FOUND);
    EXPECT_EQ(zip.FindFile("bild.bmp", CZipArchive::ffDefault, true), bmp);
    // A mere beginning of a stored name is no match.
    EXPECT_LT(zip.FindFile("index.xm"), 0);

    CZipFileHeader h;
    // The count is one past the last valid index; asking for it returns false and throws nothing.
    EXPECT_FALSE(zip.GetFileInfo(h, zip.GetCount()));
    ASSERT_TRUE(zip.GetFileInfo(h, zip.FindFile("sub/")));
    EXPECT_TRUE(h.IsDirectory());
}

TEST_F(ZipTest, ReadsStoredAndDeflatedEntriesWhole)
{
    fs::path path = MakeInfoZipArchive();
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly));

    CZipFileHeader h;
    ZIP_INDEX_TYPE bmp = zip.FindFile("sub/dir/Bild.bmp");
    ASSERT_TRUE(zip.GetFileInfo(h, bmp));
    EXPECT_EQ(h.m_uMethod, 0);
    EXPECT_EQ(h.m_uUncomprSize, picture.size());
    // A stored entry takes the same number of bytes in the archive as outside it; the deflated one
    // below must take fewer.
    EXPECT_EQ(h.m_uComprSize, picture.size());
    EXPECT_EQ(h.m_uCrc32, Crc32(picture));
    EXPECT_EQ(Extract(zip, bmp), picture);

    ZIP_INDEX_TYPE txt = zip.FindFile("sub/Big.txt");
    ASSERT_TRUE(zip.GetFileInfo(h, txt));
    EXPECT_EQ(h.GetFileName(), "sub/Big.txt");
    EXPECT_EQ(h.m_uMethod, 8);
    EXPECT_EQ(h.m_uUncomprSize, big.size());
    EXPECT_LT(h.m_uComprSize, big.size());
    EXPECT_EQ(h.GetTime(), stamp);
    EXPECT_EQ(Extract(zip, txt), big);

    int closed = 0;
    EXPECT_EQ(ReadInPieces(zip, txt, &closed), big);
    // CloseFile returns 1 after the entry was read to its end.
    EXPECT_EQ(closed, 1);
    // With false the question is whether an entry is open, not the archive: the archive stays open
    // here and is read again below.
    EXPECT_TRUE(zip.IsClosed(false));

    BYTE part[100];
    ASSERT_TRUE(zip.OpenFile(txt));
    EXPECT_EQ(zip.ReadFile(part, sizeof part), sizeof part);
    // Only 100 of the 200000 bytes were taken, and closing an entry so early gives -1 instead of
    // 1. The archive remains usable, as the extraction that follows shows.
    EXPECT_EQ(zip.CloseFile(), -1);

    // an extraction appends at the memory file's position and leaves it at the start of the entry
    CZipMemFile mf;
    mf.Write("head", 4);
    ASSERT_TRUE(zip.ExtractFile(zip.FindFile("index.xml"), mf));
    // The 34 bytes of index.xml follow the 4 already there: the length becomes 38 while the
    // position goes back to 4, where a caller can start reading the entry.
    EXPECT_EQ(mf.GetPosition(), 4u);
    EXPECT_EQ(mf.GetLength(), 4 + index.size());
}

TEST_F(ZipTest, ExtractsEntriesIntoAFolder)
{
    fs::path path = MakeInfoZipArchive();
    CZipArchive zip;
    // the archive path may come with backslashes, as stored paths do
    std::string stored = path.string();
    std::replace(stored.begin(), stored.end(), '/', '\\');
    ASSERT_TRUE(zip.Open(stored.c_str(), CZipArchive::zipOpenReadOnly));

    fs::path out = dir / "out";
    // By default the folders of the stored name are created below the target.
    ASSERT_TRUE(zip.ExtractFile(zip.FindFile("sub/dir/Bild.bmp"), out.c_str()));
    EXPECT_EQ(ReadAll(out / "sub/dir/Bild.bmp"), picture);
    // With false the stored folders are dropped, so the file lands directly in out.
    ASSERT_TRUE(zip.ExtractFile(zip.FindFile("sub/Big.txt"), out.c_str(), false));
    EXPECT_EQ(ReadAll(out / "Big.txt"), big);
    // The extracted file gets the time recorded in the entry, not the time of extraction.
    EXPECT_EQ(fs::last_write_time(out / "Big.txt"), fs::last_write_time(dir / "src/sub/Big.txt"));
    // The last argument replaces the stored name for the file on disk.
    ASSERT_TRUE(zip.ExtractFile(zip.FindFile("index.xml"), out.c_str(), true, "renamed.xml"));
    EXPECT_EQ(ReadAll(out / "renamed.xml"), index);
}

TEST_F(ZipTest, ReadOnlyArchiveRefusesChanges)
{
    fs::path path = MakeInfoZipArchive();
    Bytes before = ReadAll(path);
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly));
    // Opening an archive that is already open is refused with false and leaves the first session
    // as it was.
    EXPECT_FALSE(zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly));
    CZipMemFile mf;
    mf.Write("x", 1);
    // Adding and deleting answer with false on a read-only archive, and the comparison of all
    // bytes after Close proves that the file wasn't rewritten.
    EXPECT_FALSE(zip.AddNewFile(mf, "new.xml"));
    EXPECT_FALSE(zip.DeleteFile(0));
    EXPECT_FALSE(zip.DeleteFiles(CZipStringArray{"index.xml"}));
    zip.Close();
    EXPECT_TRUE(zip.IsClosed());
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(ZipTest, WrittenArchivePassesUnzipAndHoldsTheRightEntries)
{
    fs::path path = dir / "album0.zip";
    WriteAll(dir / "thumb.bmp", picture);
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipCreate));
        CZipMemFile idx(index.data(), index.size());
        ASSERT_TRUE(zip.AddNewFile(idx, "index.xml"));
        // The last argument is the compression level; 0 stores the data, which the method 0 read
        // back in the second session confirms.
        ASSERT_TRUE(zip.AddNewFile((dir / "thumb.bmp").c_str(), "thumb.bmp", 0));
        CZipMemFile text(big.data(), big.size());
        ASSERT_TRUE(zip.AddNewFile(text, "a.xml", 9));
        ASSERT_TRUE(zip.AddNewFile(text, "äpfel.xml"));
        zip.Close();
    }
    int rc = -1;
    // unzip -t unpacks each entry and compares its checksum, so exit code 0 means an independent
    // program accepts the structure as well as the data.
    Shell("unzip -tq '" + path.string() + "' 2>&1", &rc);
    EXPECT_EQ(rc, 0);

    Bytes index2 = Text("<?xml version=\"1.0\"?><ALBUM><OBJECTS/></ALBUM>");
    Bytes thumb2 = Random(5000, 2);
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpen));
        CZipFileHeader h;
        ASSERT_TRUE(zip.GetFileInfo(h, zip.FindFile("thumb.bmp")));
        EXPECT_EQ(h.m_uMethod, 0);

        CZipMemFile idx(index2.data(), index2.size());
        ASSERT_TRUE(zip.AddNewFile(idx, "index.xml")); // replaces the entry in its place
        EXPECT_EQ(zip.GetCount(), 4);
        // The new content can already be read before Close has written anything to disk.
        EXPECT_EQ(Extract(zip, zip.FindFile("index.xml")), index2);

        // DeleteFiles ignores case and passes over a name that isn't there: A.XML removes a.xml,
        // and the unknown second name doesn't turn the result into false.
        EXPECT_TRUE(zip.DeleteFiles(CZipStringArray{"A.XML", "nicht-da.xml"}));
        EXPECT_TRUE(zip.DeleteFile(zip.FindFile("ÄPFEL.XML")));
        // removed and added again under the same name, as an album updates an object
        EXPECT_TRUE(zip.DeleteFiles(CZipStringArray{"thumb.bmp"}));
        CZipMemFile thumb(thumb2.data(), thumb2.size());
        ASSERT_TRUE(zip.AddNewFile(thumb, "thumb.bmp"));
        ASSERT_TRUE(zip.AddNewFile(idx, "new(0).xml"));
        // Four entries were there. With a.xml, äpfel.xml and thumb.bmp deleted only index.xml is
        // left; thumb.bmp then comes back behind it and new(0).xml last. A replaced entry keeps
        // its index, while one deleted and added again moves to the end.
        EXPECT_EQ(Names(zip), "index.xml\nthumb.bmp\nnew(0).xml\n");
        zip.Close();
    }
    Shell("unzip -tq '" + path.string() + "' 2>&1", &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Shell("unzip -Z1 '" + path.string() + "'"), "index.xml\nthumb.bmp\nnew(0).xml\n");
    EXPECT_EQ(Text(Shell("unzip -p '" + path.string() + "' index.xml")), index2);
    EXPECT_EQ(Text(Shell("unzip -p '" + path.string() + "' thumb.bmp")), thumb2);
}

TEST_F(ZipTest, UnicodeNamesSurviveAndMatchWithoutCase)
{
    fs::path path = dir / "names.zip";
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipCreate));
        CZipMemFile mf(index.data(), index.size());
        ASSERT_TRUE(zip.AddNewFile(mf, "Grüße/äpfel.xml"));
        zip.Close();
    }
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly));
    EXPECT_EQ(Names(zip), "Grüße/äpfel.xml\n");
    // Case is folded for letters beyond ASCII too, here Ä to ä and Ü to ü, so the only entry is
    // found at index 0.
    EXPECT_EQ(zip.FindFile("GRÜßE/ÄPFEL.XML"), 0);
}

// Names with a control byte or a byte that is no UTF-8 are found by the name they were written
// with after the archive is opened again, so that a file saved in place replaces its entries
// instead of failing on them, as a project with such a preview name is saved a second time.
TEST_F(ZipTest, NamesThatAreNoPlainTextAreFoundAsWrittenAfterReopening)
{
    // The first name holds a control byte, the second a lone 0xFC that is no valid UTF-8, the
    // third one of each kind. The last is plain and shows that ordinary names take the same path.
    const std::vector<std::string> names = {"thumb\x01.bmp", "M\xfcller.bmp", "Vorschau\x1f\xe4.jpg", "thumb.bmp"};
    fs::path path = dir / "vorschau.prj";
    for (int save = 0; save < 3; ++save) {
        SCOPED_TRACE(save);
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(path.c_str(), save == 0 ? CZipArchive::zipCreate : CZipArchive::zipOpen));
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            if (save > 0) {
                const ZIP_INDEX_TYPE at = zip.FindFile(name.c_str());
                ASSERT_NE(at, ZIP_FILE_INDEX_NOT_FOUND);
                // The content carries the number of the save, so the third round must read names
                // ending in 1. An entry left over from the first round would be noticed.
                EXPECT_EQ(Extract(zip, at), Text(name + std::to_string(save - 1)));
                EXPECT_EQ(zip.FindFile(name.c_str(), CZipArchive::ffCaseSens), at);
            }
            Bytes content = Text(name + std::to_string(save));
            CZipMemFile mf(content.data(), content.size());
            // as the project replaces its preview: the old entry deleted, the new one added
            EXPECT_TRUE(zip.DeleteFiles(CZipStringArray{name.c_str()}));
            ASSERT_TRUE(zip.AddNewFile(mf, name.c_str()));
        }
        // Still four after each round: deleting by name hit the old entry each time, so no
        // duplicates pile up.
        EXPECT_EQ(zip.GetCount(), ZIP_INDEX_TYPE(names.size()));
        zip.Close();
    }
}

// Entries whose names differ only in case are two entries: the one of exactly the name asked for
// is found, read and replaced, in a small archive and in one large enough for the name index; a
// name of neither case finds the first. Saving in place (delete and add again) twice keeps both.
TEST_F(ZipTest, EntriesThatDifferOnlyInCaseAreFoundByTheirOwnName)
{
    for (int others : {0, 20}) {
        SCOPED_TRACE(others);
        fs::path path = dir / ("fall" + std::to_string(others) + ".prj");
        const std::vector<std::string> names = {"Bild.jpg", "bild.jpg"};
        {
            CZipArchive zip;
            ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipCreate));
            for (int i = 0; i < others; ++i) {
                CZipMemFile mf(index.data(), index.size());
                ASSERT_TRUE(zip.AddNewFile(mf, ("x" + std::to_string(i) + ".xml").c_str()));
            }
            for (const std::string& name : names) {
                Bytes b = Text(name + "0");
                CZipMemFile mf(b.data(), b.size());
                ASSERT_TRUE(zip.AddNewFile(mf, name.c_str()));
            }
            zip.Close();
        }
        for (int save = 1; save <= 2; ++save) {
            CZipArchive zip;
            ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpen));
            // Only the lower-case one is saved again, as a project replaces one entry.
            Bytes b = Text("bild.jpg" + std::to_string(save));
            CZipMemFile mf(b.data(), b.size());
            // Deleting bild.jpg must leave Bild.jpg alone, although the search ignores case when
            // no exact name exists.
            EXPECT_TRUE(zip.DeleteFiles(CZipStringArray{"bild.jpg"}));
            ASSERT_TRUE(zip.AddNewFile(mf, "bild.jpg"));
            zip.Close();
        }
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly));
        EXPECT_EQ(zip.GetCount(), ZIP_INDEX_TYPE(others + 2));
        for (int cs : {CZipArchive::ffDefault, CZipArchive::ffCaseSens, CZipArchive::ffNoCaseSens}) {
            const ZIP_INDEX_TYPE upper = zip.FindFile("Bild.jpg", cs), lower = zip.FindFile("bild.jpg", cs);
            ASSERT_GE(upper, 0);
            ASSERT_GE(lower, 0);
            // Bild.jpg was written once and still ends in 0; bild.jpg was saved twice more and
            // ends in 2. A mix-up of the two would show in the content, whichever search mode is
            // used.
            EXPECT_EQ(Extract(zip, upper), Text("Bild.jpg0"));
            EXPECT_EQ(Extract(zip, lower), Text("bild.jpg2"));
        }
        // Bild.jpg has kept its index behind the other entries, 0 or 20, and bild.jpg has moved
        // behind it. A spelling that fits neither exactly gets the lower index.
        EXPECT_EQ(zip.FindFile("BILD.JPG"), others);
        EXPECT_EQ(zip.FindFile("BILD.JPG", CZipArchive::ffCaseSens), ZIP_FILE_INDEX_NOT_FOUND);
        EXPECT_EQ(zip.FindFile("bild.jpg", CZipArchive::ffDefault, true), zip.FindFile("bild.jpg"));
    }
}

// A large archive finds each entry by name in any case, also after entries were added, replaced
// and deleted in the same session.
TEST_F(ZipTest, ManyEntriesAreFoundByNameThroughChanges)
{
    fs::path path = dir / "viele.zip";
    Bytes one = Text("1");
    auto name = [](int i) { return "Bild" + std::to_string(i) + ".thumb.bmp"; };
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipCreate));
        for (int i = 0; i < 40; ++i) {
            CZipMemFile mf(one.data(), one.size());
            ASSERT_TRUE(zip.AddNewFile(mf, name(i).c_str()));
        }
        CZipMemFile mf(one.data(), one.size());
        ASSERT_TRUE(zip.AddNewFile(mf, "Grüße.xml"));
        zip.Close();
    }
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpen));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(zip.FindFile(("BILD" + std::to_string(i) + ".THUMB.bmp").c_str()), i);
    // Folding works letter by letter, so SS doesn't match ß, while the capital Ü on the next line
    // does match ü.
    EXPECT_EQ(zip.FindFile("GRÜSSE.xml"), ZIP_FILE_INDEX_NOT_FOUND);
    EXPECT_EQ(zip.FindFile("GRÜßE.XML"), 40);
    EXPECT_EQ(zip.FindFile("Bild40.thumb.bmp"), ZIP_FILE_INDEX_NOT_FOUND);
    ASSERT_TRUE(zip.DeleteFile(3));
    EXPECT_EQ(zip.FindFile(name(3).c_str()), ZIP_FILE_INDEX_NOT_FOUND);
    // Deleting index 3 moves all later entries down by one: Bild4 from 4 to 3, Grüße.xml from 40
    // to 39. Indexes taken before a deletion are therefore no longer valid.
    EXPECT_EQ(zip.FindFile(name(4).c_str()), 3);
    EXPECT_EQ(zip.FindFile("grüße.xml"), 39);
    CZipMemFile added(one.data(), one.size());
    ASSERT_TRUE(zip.AddNewFile(added, name(3).c_str()));
    // After the deletion 40 entries are left, numbered 0 to 39, so the one added again gets index
    // 40.
    EXPECT_EQ(zip.FindFile(name(3).c_str()), 40);
    CZipMemFile replaced(one.data(), one.size());
    ASSERT_TRUE(zip.AddNewFile(replaced, name(10).c_str()));
    // Bild10 had moved to 9 through the deletion and is replaced there, which leaves the count at
    // 41.
    EXPECT_EQ(zip.FindFile(name(10).c_str()), 9);
    EXPECT_EQ(zip.GetCount(), 41);
}

TEST_F(ZipTest, ArchiveWithoutEntriesIsStillWritten)
{
    fs::path created = dir / "new.zip";
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(created.c_str(), CZipArchive::zipCreate));
        zip.Close();
    }
    fs::path emptied = MakeInfoZipArchive();
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(emptied.c_str(), CZipArchive::zipOpen));
        while (zip.GetCount() > 0) ASSERT_TRUE(zip.DeleteFile(0));
        zip.Close();
    }
    for (const fs::path& p : {created, emptied}) {
        CZipArchive zip;
        // Both files must open as valid archives with a count of zero, whether nothing was ever
        // added or each entry was deleted.
        ASSERT_TRUE(zip.Open(p.c_str(), CZipArchive::zipOpen)) << p;
        EXPECT_EQ(zip.GetCount(), 0) << p;
    }
}

TEST_F(ZipTest, RewrittenArchiveKeepsItsPermissions)
{
    fs::path path = MakeInfoZipArchive();
    // 0600 is narrower than what a newly created file usually gets, so a rewrite that doesn't
    // carry the old mode over would show.
    chmod(path.c_str(), 0600);
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpen));
    ASSERT_TRUE(zip.DeleteFile(0));
    zip.Close();
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ZipTest, FailedWriteLeavesTheOldArchiveAndReportsTheError)
{
    fs::path path = MakeInfoZipArchive();
    // The source folder goes away so that the archive is the only thing left in dir, and the
    // listing at the end can be compared with that one path.
    fs::remove_all(dir / "src");
    Bytes before = ReadAll(path);
    Bytes large = Random(1 << 20, 3);

    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpen));
    CZipMemFile mf(large.data(), large.size());
    // Level 0 and random data keep the entry at 1048576 bytes, far over the 65536 allowed below.
    // Adding it succeeds; the error comes from Close, which does the writing.
    ASSERT_TRUE(zip.AddNewFile(mf, "large.bin", 0));

    // the file system refuses files over 64 KiB while the archive is written
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    // Only the soft limit is lowered, since a process without privileges can't raise the hard one
    // again.
    small.rlim_cur = 64 * 1024;
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write fails
    // with an error code that the archive can report.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    int cause = ZipCause([&] { zip.Close(); });
    // The limit applies to the whole process, so it is lifted before the checks, which may
    // themselves write output to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(cause, CZipException::errNo);
    EXPECT_TRUE(zip.IsClosed());
    EXPECT_EQ(ReadAll(path), before);
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path());
    EXPECT_EQ(left, std::vector<fs::path>{path}); // no temporary file stays behind
}

TEST_F(ZipTest, AbandonedChangesLeaveTheOldArchive)
{
    fs::path path = MakeInfoZipArchive();
    Bytes before = ReadAll(path);
    CZipMemFile mf(index.data(), index.size());
    {
        CZipArchive zip; // closed after an error: nothing written
        ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpen));
        zip.DeleteFile(0);
        zip.AddNewFile(mf, "x.xml");
        // Closing with afAfterException drops the deletion and the addition made in this session.
        zip.Close(CZipArchive::afAfterException);
    }
    {
        CZipArchive zip; // never closed
        // Even zipCreate on an existing file doesn't empty it at once: without a Close the old
        // bytes are still there after the object is destroyed.
        ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipCreate));
        zip.AddNewFile(mf, "x.xml");
    }
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(ZipTest, OpeningAMissingArchiveThrowsWithItsPath)
{
    std::string missing = (dir / "fehlt.zip").string();
    std::string noFolder = (dir / "fehlt/neu.zip").string();
    // zipCreate may make a new file but not its folder, so a missing folder is reported like a
    // missing archive.
    for (auto [path, mode] :
         {std::pair{missing, CZipArchive::zipOpen}, std::pair{missing, CZipArchive::zipOpenReadOnly},
          std::pair{noFolder, CZipArchive::zipCreate}}) {
        CZipArchive zip;
        try {
            zip.Open(path.c_str(), mode);
            ADD_FAILURE() << "no exception";
        } catch (CException* e) {
            ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CZipException)));
            EXPECT_EQ(((CZipException*)e)->m_iCause, CZipException::errNo);
            EXPECT_EQ(e->GetMessage(), path + " wurde nicht gefunden.");
            e->Delete();
        }
        EXPECT_TRUE(zip.IsClosed());
    }
}

TEST_F(ZipTest, FileWithoutWritePermissionIsNotOpenedForChange)
{
    if (geteuid() == 0) GTEST_SKIP() << "root may write everywhere";
    fs::path path = MakeInfoZipArchive();
    chmod(path.c_str(), 0444);
    // zipCreate is refused as well, although it would replace the content: the existing file's
    // missing write permission counts in both modes.
    for (int mode : {CZipArchive::zipOpen, CZipArchive::zipCreate}) {
        CZipArchive zip;
        EXPECT_EQ(ZipCause([&] { zip.Open(path.c_str(), mode); }), CZipException::errNo);
    }
    CZipArchive zip;
    EXPECT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly));
}

// ---- damaged archives ----

struct Damage
{
    // Also serves as the test's name suffix, so it may hold only letters, digits and underscores,
    // and no two cases may share one.
    const char* what;
    std::function<void(Bytes&)> apply;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

size_t Find(const Bytes& b, const char* sig, size_t from = 0)
{
    // Comparing i + 4 with the size, instead of subtracting from it, keeps buffers shorter than 4
    // bytes from wrapping round. sig must have at least four characters.
    for (size_t i = from; i + 4 <= b.size(); ++i)
        if (std::memcmp(&b[i], sig, 4) == 0) return i;
    return std::string::npos;
}

void Put32(Bytes& b, size_t at, DWORD v)
{
    // Zip fields are little-endian: 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i) b[at + i] = (BYTE)(v >> (8 * i));
}

// Sets a field of the entry "data.bin" in its central and its local header.
void SetField(Bytes& b, size_t centralOffset, size_t localOffset, DWORD v)
{
    size_t cd = Find(b, "PK\1\2");
    ASSERT_NE(cd, std::string::npos);
    // The central header keeps the position of the local header at byte 42. It is read before the
    // change below, because one case overwrites this very field.
    DWORD local = b[cd + 42] | b[cd + 43] << 8 | b[cd + 44] << 16 | (DWORD)b[cd + 45] << 24;
    Put32(b, cd + centralOffset, v);
    // A localOffset of 0 means that only the central header is changed, for a field the local
    // header doesn't have.
    if (localOffset) Put32(b, local + localOffset, v);
}

class DamagedZipTest : public ZipTest, public ::testing::WithParamInterface<Damage>
{};

TEST_P(DamagedZipTest, FailsWithTheZipException)
{
    // one deflated entry: 4 MiB of text packs into a few KiB
    Bytes data = Lines(4 << 20);
    fs::path path = dir / "data.zip";
    WriteAll(dir / "data.bin", data);
    int rc = 0;
    Shell("cd '" + dir.string() + "' && zip -q data.zip data.bin", &rc);
    ASSERT_EQ(rc, 0);
    Bytes b = ReadAll(path);
    // The change is made in memory on a freshly packed archive, so the cases don't influence each
    // other.
    GetParam().apply(b);
    WriteAll(path, b);

    // both ways of reading must end in the exception: whole into memory, and in pieces
    int whole = ZipCause([&] {
        CZipArchive zip;
        zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly);
        for (ZIP_INDEX_TYPE i = 0; i < zip.GetCount(); ++i) {
            CZipMemFile mf;
            zip.ExtractFile(i, mf);
        }
    });
    int pieces = ZipCause([&] {
        CZipArchive zip;
        zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly);
        for (ZIP_INDEX_TYPE i = 0; i < zip.GetCount(); ++i) ReadInPieces(zip, i);
    });
    // Any cause above noError will do, because some damage already shows on opening and some only
    // while an entry is unpacked or its checksum compared.
    EXPECT_GT(whole, CZipException::noError);
    EXPECT_GT(pieces, CZipException::noError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedZipTest,
    ::testing::Values(Damage{"garbage", [](Bytes& b) { b = Random(4096, 4); }},
                      Damage{"truncated", [](Bytes& b) { b.resize(b.size() / 2); }},
                      Damage{"central_directory_overwritten",
                             [](Bytes& b) {
                                 size_t cd = Find(b, "PK\1\2"), end = Find(b, "PK\5\6");
                                 // The four signature bytes and the end record stay intact, so the
                                 // directory is still found and the damage lies in its contents.
                                 std::fill(b.begin() + (long)cd + 4, b.begin() + (long)end, 0xA5);
                             }},
                      Damage{"entry_data_overwritten",
                             [](Bytes& b) {
                                 size_t cd = Find(b, "PK\1\2");
                                 // The first 200 bytes, with the local header, and the last 200
                                 // before the directory are kept. The archive still looks sound
                                 // from its headers, and the fault has to be noticed in the
                                 // compressed data.
                                 std::fill(b.begin() + 200, b.begin() + (long)cd - 200, 0x5A);
                             }},
                      Damage{"declared_size_larger_than_data", [](Bytes& b) { SetField(b, 24, 22, 5u << 20); }},
                      Damage{"declared_size_impossible", [](Bytes& b) { SetField(b, 24, 22, 0xFFFFFFF0u); }},
                      Damage{"declared_size_tiny", [](Bytes& b) { SetField(b, 24, 22, 10); }},
                      Damage{"compressed_size_beyond_file", [](Bytes& b) { SetField(b, 20, 18, 0x7FFFFFF0u); }},
                      Damage{"wrong_checksum", [](Bytes& b) { SetField(b, 16, 14, 0x12345678u); }},
                      Damage{"local_header_beyond_file", [](Bytes& b) { SetField(b, 42, 0, 0x7FFFFFF0u); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

TEST_F(ZipTest, ImpossibleDeclaredSizeIsNotReported)
{
    // a caller sizes its memory block by the header, so a size no data could inflate to is refused there
    Bytes data = Lines(100000);
    WriteAll(dir / "data.bin", data);
    ASSERT_EQ(system(("cd '" + dir.string() + "' && zip -q data.zip data.bin").c_str()), 0);
    Bytes b = ReadAll(dir / "data.zip");
    // Deflate reaches at most about 1032 to 1. The packed entry is under 100000 bytes, so it could
    // never give more than some 103 million, far from the almost 4 GiB declared here.
    SetField(b, 24, 22, 0xFFFFFFF0u);
    WriteAll(dir / "data.zip", b);
    CZipArchive zip;
    ASSERT_TRUE(zip.Open((dir / "data.zip").c_str(), CZipArchive::zipOpenReadOnly));
    CZipFileHeader h;
    EXPECT_EQ(ZipCause([&] { zip.GetFileInfo(h, 0); }), CZipException::badZipFile);
    EXPECT_EQ(ZipCause([&] { zip.OpenFile(0); }), CZipException::badZipFile);
}

// ---- names that leave the target folder ----

class UnsafeNameTest : public ZipTest, public ::testing::WithParamInterface<const char*>
{};

TEST_P(UnsafeNameTest, IsRefusedWhenExtractingToAFolder)
{
    fs::path path = dir / "evil.zip";
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipCreate));
        CZipMemFile mf(index.data(), index.size());
        ASSERT_TRUE(zip.AddNewFile(mf, GetParam()));
        zip.Close();
    }
    // The folder lies three levels down, so that names climbing two or three levels would still
    // land inside dir, where the search below finds them.
    fs::path out = dir / "a/b/out";
    fs::create_directories(out);
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly));
    EXPECT_EQ(ZipCause([&] { zip.ExtractFile(0, out.c_str()); }), CZipException::badPath);
    // A name passed by the caller is checked like a stored one.
    EXPECT_EQ(ZipCause([&] { zip.ExtractFile(0, out.c_str(), true, GetParam()); }), CZipException::badPath);
    // A refused extraction must not leave the entry open, or the extraction at the end couldn't
    // open it again.
    EXPECT_TRUE(zip.IsClosed(false));
    size_t files = 0;
    // The bool adds 1 for each regular file; folders don't count.
    for (const auto& e : fs::recursive_directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u); // the archive alone
    // These two places lie outside the tree just searched, so they are checked separately, for the
    // name with a leading slash and those that climb higher.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "evil.txt"));
    EXPECT_FALSE(fs::exists("/evil.txt"));

    // under its file name alone the entry stays inside the folder
    ASSERT_TRUE(zip.ExtractFile(0, out.c_str(), false));
    EXPECT_EQ(ReadAll(out / "evil.txt"), index);
}

INSTANTIATE_TEST_SUITE_P(Names, UnsafeNameTest,
                         ::testing::Values("../evil.txt", "../../../evil.txt", "a/../../../../evil.txt",
                                           "..\\..\\evil.txt", "/evil.txt", "C:\\evil.txt"));

} // namespace
