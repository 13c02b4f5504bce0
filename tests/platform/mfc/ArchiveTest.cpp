/*
 * Checks the byte format of CArchive in both directions by comparing stored output with
 * hand-written byte lists and by loading hand-written bytes back. Most of the work goes through
 * two helpers: one runs a callback against a storing archive and returns the bytes, the other runs
 * a callback against a loading archive over given bytes. Small CObject classes supply the class
 * tags, links and schema numbers that the object tests need. Damaged input is expected to end in a
 * CArchiveException with a particular cause, thrown as a pointer that the catcher deletes. The
 * last tests look at the file underneath: its position after Close, and a disk file larger than
 * the archive's buffer.
 */
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Bytes = std::vector<BYTE>;

// Taking int lets one list mix numbers and character literals without narrowing errors; the cast
// keeps the low eight bits of each.
Bytes B(std::initializer_list<int> v)
{
    Bytes b;
    for (int x : v) b.push_back((BYTE)x);
    return b;
}
// Copies the characters without a terminating zero, because strings in an archive carry a length
// prefix instead.
Bytes S(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Runs f against a storing archive and returns what reached the file. The archive buffers its
// output, so it is closed, and its scope left, before the file's length is taken; otherwise the
// tail could be absent from the result.
template <class F> Bytes storeWith(F f)
{
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        f(ar);
        ar.Close();
    }
    Bytes out((size_t)mf.GetLength());
    // After writing, the position stands at the end, so a read from there would return nothing.
    mf.SeekToBegin();
    mf.Read(out.data(), (UINT)out.size());
    return out;
}

// Runs f against an archive that loads b. An exception from f passes through to the caller, and
// the archive, declared after the file, is destroyed before it. The damaged-archive test relies on
// this.
template <class F> void loadWith(const Bytes& b, F f)
{
    CMemFile mf;
    mf.Write(b.data(), (UINT)b.size());
    mf.SeekToBegin();
    CArchive ar(&mf, CArchive::load);
    f(ar);
}

} // namespace

// Serializable classes of the tests.
class CTestItem : public CObject
{
    DECLARE_SERIAL(CTestItem)
public:
    int m_value = 0;
    // Not owned: no destructor deletes it. Two items may therefore share a link, and a test that
    // loads items has to free each object once.
    CTestItem* m_pLink = nullptr;
    // Both branches must keep the same order, since the archive holds no field names. The link
    // goes through the archive's object map, so a null or already stored target takes only a tag
    // and no second copy of its data.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_value;
            ar << m_pLink;
        } else {
            ar >> m_value;
            ar >> m_pLink;
        }
    }
};
// The schema number 1 is written after the new-class tag, which is the {1, 0} in front of the name
// length in the byte lists below.
IMPLEMENT_SERIAL(CTestItem, CObject, 1)

class CTestOther : public CObject
{
    // Has no data of its own and is unrelated to CTestItem, so it serves as a registered, loadable
    // class of the wrong kind.
    DECLARE_SERIAL(CTestOther)
};
IMPLEMENT_SERIAL(CTestOther, CObject, 1)

class CTestVersioned : public CObject
{
    DECLARE_SERIAL(CTestVersioned)
public:
    // Stays 0 until a load has run, which tells "never read" apart from schema 1.
    UINT m_loadedSchema = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading()) m_loadedSchema = ar.GetObjectSchema();
    }
};
// The flag lets an object with a different stored schema load and decide for itself; CTestItem
// lacks it and is refused with badSchema. The flag is not part of the stored number, which is
// plain 2.
IMPLEMENT_SERIAL(CTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

class CTestDynOnly : public CObject
{
    DECLARE_DYNCREATE(CTestDynOnly)
};
// Can be created through its runtime class but has no serial support, so an archive naming it has
// to fail with badClass.
IMPLEMENT_DYNCREATE(CTestDynOnly, CObject)

namespace {

TEST(ArchiveTest, NumbersAreLittleEndian)
{
    // 43 bytes, low byte first. For example 1.5f is 0x3FC00000 and gives 00 00 C0 3F, -2.25 ends
    // in 02 C0 after six zeros, and -5 as a LONGLONG is FB followed by seven FF.
    Bytes expected = B({0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0xFD, 0xFF, 'x',  0x01,
                        0x00, 0x00, 0xC0, 0x3F, 0,    0,    0,    0,    0,    0,    0x02, 0xC0, 0xFB, 0xFF, 0xFF,
                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8,    7,    6,    5,    4,    3,    2,    1});
    Bytes stored = storeWith([](CArchive& ar) {
        // The casts choose the overload and with it the stored width; char and bool take one byte
        // each, and the uncast -2.25 is a double of eight.
        ar << (BYTE)0x12 << (WORD)0x3456 << (LONG)-2 << (DWORD)0x89ABCDEF << (short)-3 << 'x' << true << 1.5f << -2.25
           << (LONGLONG)-5 << (ULONGLONG)0x0102030405060708ULL;
    });
    EXPECT_EQ(stored, expected);

    // Loading starts from the hand-written bytes, not from the stored ones, so reader and writer
    // cannot agree on a common mistake.
    loadWith(expected, [](CArchive& ar) {
        BYTE by;
        WORD w;
        LONG l;
        DWORD dw;
        short sh;
        char ch;
        bool b;
        float f;
        double d;
        LONGLONG ll;
        ULONGLONG ull;
        ar >> by >> w >> l >> dw >> sh >> ch >> b >> f >> d >> ll >> ull;
        EXPECT_EQ(by, 0x12);
        EXPECT_EQ(w, 0x3456);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(dw, 0x89ABCDEFu);
        EXPECT_EQ(sh, -3);
        EXPECT_EQ(ch, 'x');
        EXPECT_TRUE(b);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, -2.25);
        EXPECT_EQ(ll, -5);
        EXPECT_EQ(ull, 0x0102030405060708ULL);
    });
}

TEST(ArchiveTest, StringLengthPrefixes)
{
    struct Case
    {
        size_t len;
        // Up to 254 the length is one byte. From 255 it is FF and a WORD, and from 65534 it is FF,
        // FFFF and a DWORD, because a WORD of FFFE is taken by the marker for wide text. 70000 is
        // 0x11170, hence 70 11 01 00.
        Bytes prefix;
    } cases[] = {
        {0, B({0x00})},
        {254, B({0xFE})},
        {255, B({0xFF, 0xFF, 0x00})},
        {65533, B({0xFF, 0xFD, 0xFF})},
        {65534, B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, B({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        std::string text(c.len, 'q');
        // A different last character exposes a text cut short or shifted by one. The check keeps
        // the index from wrapping below zero for the empty string.
        if (c.len) text[c.len - 1] = 'z';
        Bytes stored = storeWith([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(stored, cat({c.prefix, S(text)})) << c.len;
        loadWith(stored, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_EQ(back.str(), text) << c.len;
        });
    }
    // A literal is stored as a string, not as a pointer turned into a flag.
    EXPECT_EQ(storeWith([](CArchive& ar) { ar << "2.0"; }), cat({B({3}), S("2.0")}));
}

TEST(ArchiveTest, ReadsTheSixtyFourBitAndTheWideForms)
{
    struct Case
    {
        // FF FE FF announces wide text and is followed by a fresh length prefix that counts UTF-16
        // units, not characters: the 4 covers two single units and the surrogate pair D83D DE00.
        // The 64-bit form is seven FF bytes and then an eight-byte length.
        Bytes bytes;
        // Expected text is UTF-8; a lone surrogate becomes U+FFFD. Some literals are split before
        // an "e" because it would otherwise be read as one more hex digit of \x9F.
        std::string text;
    } cases[] = {
        {cat({B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0}), S("abc")}), "abc"},
        // "Ä€" and a character outside the basic plane, as UTF-16LE
        {B({0xFF, 0xFE, 0xFF, 4, 0xC4, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}),
         "\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80"},
        // wide with a 16-bit length
        {cat({B({0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00}), B({'o', 0, 'k', 0})}), "ok"},
        // a lone surrogate
        {B({0xFF, 0xFE, 0xFF, 1, 0x00, 0xD8}), "\xEF\xBF\xBD"},
        // 8-bit text of the original: Windows-1252 "Grüße €", and UTF-8 kept as it is
        {B({7, 'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x80}), "Gr\xC3\xBC\xC3\x9F"
                                                       "e \xE2\x82\xAC"},
        {cat({B({7}), S("Gr\xC3\xBC\xC3\x9F"
                        "e")}),
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
    };
    for (const Case& c : cases)
        loadWith(c.bytes, [&](CArchive& ar) {
            CString s;
            ar >> s;
            EXPECT_EQ(s.str(), c.text);
            // Shows that the length was understood in the right unit: a wrong one would leave
            // bytes unread even if the text looked right.
            EXPECT_TRUE(ar.IsBufferEmpty());
        });
}

// The program's own round trip (the clipboard's archive) gives back 8-bit text as it was stored;
// other archives read it as the original's Windows-1252.
TEST(ArchiveTest, ExactStringsComeBackByteForByte)
{
    // FC followed by "l" is not valid UTF-8, so the first name is converted from Windows-1252
    // unless exact strings are on. The second is valid UTF-8 and comes back unchanged in both
    // modes.
    const std::string latin1 = "M\xfcller \x80.jpg", utf8 = "M\xc3\xbcller.jpg";
    const Bytes stored = storeWith([&](CArchive& ar) { ar << CString(latin1) << CString(utf8); });
    for (bool exact : {true, false})
        loadWith(stored, [&](CArchive& ar) {
            // Has to be set before the strings are read, as the conversion happens during the
            // read.
            ar.SetExactStrings(exact);
            CString a, b;
            ar >> a >> b;
            EXPECT_EQ(a.str(), exact ? latin1 : "M\xc3\xbcller \xe2\x82\xac.jpg");
            EXPECT_EQ(b.str(), utf8);
        });
}

TEST(ArchiveTest, Counts)
{
    // A count larger than what follows it is expected to throw endOfFile, so 70000 bytes have to
    // stand behind the largest count for it to be accepted.
    Bytes padding(70000, 0);
    Bytes stored = storeWith([&](CArchive& ar) {
        ar.WriteCount(5);
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(70000);
        ar.Write(padding.data(), (UINT)padding.size());
    });
    // The four counts take 2 + 2 + 6 + 6 = 16 bytes: a plain WORD up to 0xFFFE, and from 0xFFFF on
    // the WORD FFFF followed by a DWORD.
    Bytes head(stored.begin(), stored.begin() + 16);
    EXPECT_EQ(head, B({5, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
    loadWith(stored, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 5u);
        EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
        EXPECT_EQ(ar.ReadCount(), 70000u);
    });
}

TEST(ArchiveTest, ObjectsWithClassTagsAndReferences)
{
    CTestItem a, b;
    a.m_value = 7;
    b.m_value = 8;
    b.m_pLink = &a;
    // Classes and objects share one numbering, with 0 for null: the class becomes 1, a 2 and b 3.
    // A class tag has 0x8000 set, so 01 80 means "new object of class 1", while 02 00 means
    // "object 2 again".
    Bytes expected = cat({B({0xFF, 0xFF, 1, 0, 9, 0}), S("CTestItem"), B({7, 0, 0, 0, 0, 0}), // new class, a
                          B({0x01, 0x80, 8, 0, 0, 0, 0x02, 0}),                               // class 1, b linking a
                          B({0x02, 0}),                                                       // a again
                          B({0, 0})});                                                        // null
    Bytes stored = storeWith([&](CArchive& ar) { ar << &a << &b << &a << (CObject*)nullptr; });
    EXPECT_EQ(stored, expected);

    loadWith(expected, [](CArchive& ar) {
        CTestItem *a1, *b1, *a2, *n;
        ar >> a1 >> b1 >> a2 >> n;
        // Owners are set before the assertions, which return early on failure. Only two are
        // needed: a2 is a1, and a third owner would delete it twice.
        std::unique_ptr<CTestItem> ownA(a1), ownB(b1);
        ASSERT_NE(a1, nullptr);
        ASSERT_NE(b1, nullptr);
        EXPECT_EQ(a1->m_value, 7);
        EXPECT_EQ(b1->m_value, 8);
        EXPECT_EQ(b1->m_pLink, a1);
        EXPECT_EQ(a2, a1);
        EXPECT_EQ(n, nullptr);
    });
}

TEST(ArchiveTest, BigIndexForms)
{
    // Past 0x7FFE map entries, class and object tags take the WORD 0x7FFF and a DWORD.
    constexpr DWORD kFill = 0x7FFF;
    // One byte each is enough, since the entries only have to be distinct addresses. They are no
    // real objects and must not be dereferenced.
    std::vector<char> dummies(kFill);
    CTestItem x;
    Bytes stored = storeWith([&](CArchive& ar) {
        // Index 0 is null, so the dummies take 1 to 0x7FFF and push the next class beyond what a
        // WORD tag can hold.
        for (DWORD i = 0; i < kFill; ++i) ar.MapObject((CObject*)&dummies[i]);
        ar << &x; // class gets index 0x8000, x 0x8001
        CTestItem y;
        ar << &y << &x;
    });
    // Skips 6 bytes of new-class tag, schema and name length, 9 of name and 6 of x's data. What
    // remains is y's class tag, 0x8000 with the top bit of the DWORD set, then y's six zero bytes
    // and the reference to x, 0x8001.
    Bytes tail(stored.begin() + 6 + 9 + 6, stored.end());
    EXPECT_EQ(tail, B({0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F, 0x01, 0x80, 0, 0}));
    loadWith(stored, [&](CArchive& ar) {
        // The loading map needs the same number of entries, or the stored indexes would point
        // elsewhere.
        for (DWORD i = 0; i < kFill; ++i) ar.MapObject(nullptr);
        CTestItem *x1, *y1, *x2;
        ar >> x1 >> y1 >> x2;
        std::unique_ptr<CTestItem> ownX(x1), ownY(y1);
        EXPECT_NE(y1, nullptr);
        EXPECT_EQ(x2, x1);
    });
}

TEST(ArchiveTest, VersionableSchemaIsHandedToTheObject)
{
    CTestVersioned v;
    Bytes stored = storeWith([&](CArchive& ar) { ar << &v; });
    EXPECT_EQ(stored, cat({B({0xFF, 0xFF, 2, 0, 14, 0}), S("CTestVersioned")}));
    // The same class with schema 1 in place of 2, as an older writer would store it. The object is
    // still created and sees the stored number.
    loadWith(cat({B({0xFF, 0xFF, 1, 0, 14, 0}), S("CTestVersioned")}), [](CArchive& ar) {
        std::unique_ptr<CObject> p(ar.ReadObject(RUNTIME_CLASS(CTestVersioned)));
        auto* v1 = DYNAMIC_DOWNCAST(CTestVersioned, p.get());
        ASSERT_NE(v1, nullptr);
        EXPECT_EQ(v1->m_loadedSchema, 1u);
    });
}

// Selects the read that runs into the damage. TwoItems first reads a complete object, so that the
// second tag can refer to an index that exists.
enum class Reader { String, Count, Dword, Item, TwoItems };

TEST(ArchiveTest, DamagedArchivesThrow)
{
    // A complete item: its class gets index 1 and the object index 2.
    Bytes item = cat({B({0xFF, 0xFF, 1, 0, 9, 0}), S("CTestItem"), B({7, 0, 0, 0, 0, 0})});
    struct Case
    {
        const char* what;
        // Huge lengths must fail with endOfFile although the numbers themselves are well formed.
        // In the TwoItems cases, tag {1, 0} names an existing entry that is a class, hence
        // badIndex, whereas {2, 0} names a real object of another class, hence badClass.
        Bytes bytes;
        Reader reader;
        int cause;
    } cases[] = {
        {"truncated string", cat({B({5}), S("ab")}), Reader::String, CArchiveException::endOfFile},
        {"huge 32-bit length", cat({B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), S("a")}), Reader::String,
         CArchiveException::endOfFile},
        {"huge 64-bit length",
         B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), Reader::String,
         CArchiveException::endOfFile},
        {"huge wide length", B({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}), Reader::String,
         CArchiveException::endOfFile},
        {"huge count", B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2}), Reader::Count, CArchiveException::endOfFile},
        {"truncated number", B({1, 2}), Reader::Dword, CArchiveException::endOfFile},
        {"unknown class tag", B({0x05, 0x80}), Reader::Item, CArchiveException::badIndex},
        {"class tag 0", B({0x00, 0x80}), Reader::Item, CArchiveException::badIndex},
        {"unknown object", B({0x09, 0x00}), Reader::Item, CArchiveException::badIndex},
        {"unknown big object", B({0xFF, 0x7F, 0x00, 0x01, 0x00, 0x00}), Reader::Item, CArchiveException::badIndex},
        {"unknown big class", B({0xFF, 0x7F, 0x05, 0x00, 0x00, 0x80}), Reader::Item, CArchiveException::badIndex},
        {"class index as object", cat({item, B({1, 0})}), Reader::TwoItems, CArchiveException::badIndex},
        {"unregistered class", cat({B({0xFF, 0xFF, 1, 0, 5, 0}), S("CNope")}), Reader::Item,
         CArchiveException::badClass},
        {"class of the wrong kind", cat({B({0xFF, 0xFF, 1, 0, 10, 0}), S("CTestOther")}), Reader::Item,
         CArchiveException::badClass},
        {"object of the wrong kind", cat({B({0xFF, 0xFF, 1, 0, 10, 0}), S("CTestOther"), B({2, 0})}), Reader::TwoItems,
         CArchiveException::badClass},
        {"class not serializable", cat({B({0xFF, 0xFF, 0xFF, 0xFF, 12, 0}), S("CTestDynOnly")}), Reader::Item,
         CArchiveException::badClass},
        {"overlong class name", cat({B({0xFF, 0xFF, 1, 0, 200, 0}), Bytes(200, 'C')}), Reader::Item,
         CArchiveException::badClass},
        {"truncated class name", cat({B({0xFF, 0xFF, 1, 0, 9, 0}), S("CTest")}), Reader::Item,
         CArchiveException::endOfFile},
        {"other schema", cat({B({0xFF, 0xFF, 7, 0, 9, 0}), S("CTestItem"), B({7, 0, 0, 0, 0, 0})}), Reader::Item,
         CArchiveException::badSchema},
        {"truncated object", cat({B({0xFF, 0xFF, 1, 0, 9, 0}), S("CTestItem"), B({7, 0})}), Reader::Item,
         CArchiveException::endOfFile},
        {"truncated inner object", cat({B({0xFF, 0xFF, 1, 0, 9, 0}), S("CTestItem"), B({7, 0, 0, 0, 0x01, 0x80, 8})}),
         Reader::Item, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        // Remains when nothing is thrown, so a damaged archive that loads quietly fails the
        // comparison.
        int cause = -1;
        try {
            loadWith(c.bytes, [&](CArchive& ar) {
                switch (c.reader) {
                case Reader::String: {
                    CString s;
                    ar >> s;
                    break;
                }
                case Reader::Count: ar.ReadCount(); break;
                case Reader::Dword: {
                    DWORD d;
                    ar >> d;
                    break;
                }
                case Reader::Item: delete ar.ReadObject(RUNTIME_CLASS(CTestItem)); break;
                case Reader::TwoItems: {
                    // A null class accepts an object of another kind, which the CTestOther case
                    // needs. The owner frees it when the second read throws.
                    std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
                    delete ar.ReadObject(RUNTIME_CLASS(CTestItem));
                    break;
                }
                }
            });
        } catch (CArchiveException* e) {
            // The cause is copied first, because Delete ends the exception's life.
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, c.cause) << c.what;
    }
}

TEST(ArchiveTest, LinesAndRawBytes)
{
    Bytes stored = storeWith([](CArchive& ar) {
        // WriteString adds neither a length prefix nor a line end, so the text lands in the file
        // exactly as given.
        ar.WriteString("2.0\r\nzwei\n");
        ar.WriteString("ohne Ende");
        ar.Write("\x01\x02", 2);
    });
    EXPECT_EQ(stored, S("2.0\r\nzwei\nohne Ende\x01\x02"));
    loadWith(S("2.0\r\nzwei\nrest"), [](CArchive& ar) {
        CString line;
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, "2.0");
        char buf[16];
        // Both forms of ReadString drop the line end, whether it is "\r\n" or "\n".
        EXPECT_STREQ(ar.ReadString(buf, sizeof buf), "zwei");
        char raw[8];
        EXPECT_EQ(ar.Read(raw, sizeof raw), 4u); // fewer at the end, no exception
        EXPECT_FALSE(ar.ReadString(line));
    });
}

TEST(ArchiveTest, ClosingALoadingArchiveLeavesTheFileWhereItStopped)
{
    CMemFile mf;
    // The length is passed explicitly because the literal contains zero bytes: four for the number
    // 5, four for the text.
    mf.Write("\x05\x00\x00\x00rest", 8);
    mf.SeekToBegin();
    {
        CArchive ar(&mf, CArchive::load);
        int n;
        ar >> n;
        EXPECT_EQ(n, 5);
        ar.Close();
    }
    // The archive reads ahead into its buffer, so the file itself may already be at 8. Close has
    // to move it back to the first byte not consumed, which is 4.
    EXPECT_EQ(mf.GetPosition(), 4u);
}

TEST(ArchiveTest, RoundTripThroughADiskFileBeyondTheBuffer)
{
    // Must be a writable array, as mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/orvik_archive_XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string path = dir + "/users_2.dat";
    std::string big(10000, 'x');
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        // The literal 0 is an int and takes four bytes. With the version string, 1000 numbers and
        // the long text with its three-byte prefix, the file comes to 14011 bytes.
        ar << CString("2.0") << 0;
        for (int i = 0; i < 1000; ++i) ar << i;
        ar << CString(big);
        // Flushes while f is still open; f is declared first and so also outlives the archive.
        ar.Close();
    }
    {
        CFile f(path.c_str(), CFile::modeRead | CFile::shareExclusive);
        CArchive ar(&f, CArchive::load);
        CString version, back;
        int current;
        ar >> version >> current;
        EXPECT_EQ(version, "2.0");
        for (int i = 0; i < 1000; ++i) {
            int v;
            ar >> v;
            ASSERT_EQ(v, i);
        }
        ar >> back;
        EXPECT_EQ(back.str(), big);
        // The archive takes over the file's path, and the endOfFile message below is expected to
        // contain the file name.
        EXPECT_EQ(ar.m_strFileName, path.c_str());
        DWORD more;
        try {
            // Everything stored has been consumed by now, so this read has to throw; reaching the
            // next line is the failure.
            ar >> more;
            ADD_FAILURE() << "read past the end";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
            EXPECT_NE(e->GetMessage().Find("users_2.dat"), -1);
            e->Delete();
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
