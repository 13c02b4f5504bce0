/*
 * Exercises the XML helpers: reading and writing attributes, walking and changing the element
 * tree, and loading and saving documents through files and memory blocks. Each test has its own
 * temporary folder and a message handler that records what the user would have been shown, so
 * silence can be checked as well as text. Elements, collections and documents are reference
 * counted; the tests release what the helpers hand out, or leave that to the Ref types at the end.
 * MakeAlbum supplies the document that many tests start from.
 */
#include "core/XmlHelpers.h"
#include "platform/base/MessageBox.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <csignal>
#include <cstring>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class XmlHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler captures this, so TearDown has to put the previous one back before the
        // fixture goes away.
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            m_messages.push_back(r.text);
            return IDOK;
        });
        // An array rather than a pointer to a literal, because mkdtemp writes the final name over
        // the six X.
        char dir[] = "/tmp/xml_helpersXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_previous);
        // A failed-save test takes write permission from the folder; without it rm could not
        // delete the files inside.
        chmod(m_dir.c_str(), 0755);
        std::string cmd = "rm -rf '" + m_dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    std::string PathOf(const char* name) const { return m_dir + "/" + name; }

    // The stream is closed when the statement ends, so callers can open the file at once.
    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Lists hidden names too, leaving out only "." and "..", so that a temporary file left behind
    // by a save shows up.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        DIR* d = opendir(m_dir.c_str());
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.' || (std::string(e->d_name) != "." && std::string(e->d_name) != ".."))
                names.push_back(e->d_name);
        closedir(d);
        return names;
    }

    // A document "ALBUM" with n children "ITEM" numbered by their "n" attribute.
    static IXMLDocument* MakeAlbum(int n)
    {
        // The caller owns the returned document and must release it; the references to the items
        // and the root are given back here.
        IXMLDocument* doc = nullptr;
        EXPECT_TRUE(XmlCreateDocument(&doc));
        EXPECT_TRUE(XmlInitDocument(doc, "ALBUM", "ISO-8859-2"));
        IXMLElement* root = XmlGetRoot(doc);
        for (int i = 0; i < n; ++i) {
            IXMLElement* item = XmlCreateElement(doc, 0, "ITEM");
            CString num;
            num.Format("%d", i);
            EXPECT_TRUE(XmlSetAttribute(item, "n", num));
            // Index i equals the number of children so far, so each item goes to the end and the
            // order matches the "n" values.
            EXPECT_TRUE(XmlAddChild(root, item, i));
            // The parent keeps the item alive from here on; only the reference of this loop is
            // dropped.
            item->Release();
        }
        root->Release();
        return doc;
    }

    std::vector<std::string> m_messages;
    std::string m_dir;

private:
    MessageBoxHandler m_previous;
};

const char* const kBroken = "<ALBUM>\n  <OBJECT name=\"a\">\n</ALBUM>\n";

} // namespace

TEST_F(XmlHelpers, AttributeReads)
{
    struct Case
    {
        const char* text; // null: the attribute is missing
        bool intOk;
        // Fractions go to the nearest whole number and halves to the even one: 12.5 gives 12, 13.5
        // gives 14 and 12.6 gives 13.
        int intValue;
        bool boolOk;
        // Numbers count as well as words: zero is false and other numbers are true, even one too
        // big for an int, such as 2147483648. Words match in any letter case, but only whole.
        bool boolValue;
    } cases[] = {
        {nullptr, false, 0, false, false},
        {"-12", true, -12, true, true},
        {"  7", true, 7, true, true},
        {"7 ", true, 7, true, true},
        {"+5", true, 5, true, true},
        {"", false, 0, false, false},
        {"abc", false, 0, false, false},
        {"12abc", false, 0, false, false},
        {"- 5", false, 0, false, false},
        {"0x1F", false, 0, false, false},
        {"1,000", false, 0, false, false},
        {"2147483647", true, 2147483647, true, true},
        {"-2147483648", true, -2147483647 - 1, true, true},
        {"2147483648", false, 0, true, true},
        {"99999999999", false, 0, true, true},
        {"12.5", true, 12, true, true},
        {"13.5", true, 14, true, true},
        {"12.6", true, 13, true, true},
        {"0", true, 0, true, false},
        {"0.0", true, 0, true, false},
        {"1", true, 1, true, true},
        {"-1", true, -1, true, true},
        {"true", false, 0, true, true},
        {"false", false, 0, true, false},
        {"True", false, 0, true, true},
        {"FALSE", false, 0, true, false},
        {"yes", false, 0, false, false},
        {"truex", false, 0, false, false},
    };
    IXMLDocument* doc = MakeAlbum(0);
    IXMLElement* root = XmlGetRoot(doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? std::string("\"") + c.text + "\"" : std::string("missing"));
        // For the null row nothing is set, so the reads meet a missing attribute rather than an
        // empty one.
        if (c.text) {
            ASSERT_TRUE(XmlSetAttribute(root, "v", c.text));
        }

        // A value that no row contains, so a failed read that still wrote to the variable would be
        // noticed.
        int n = 4711;
        EXPECT_EQ(XmlGetIntAttribute(root, "v", n), c.intOk);
        EXPECT_EQ(n, c.intOk ? c.intValue : 4711);

        // Both presets are needed: with one alone, a failed read that wrote the same value would
        // look like one that left the variable untouched.
        for (bool preset : {false, true}) {
            bool b = preset;
            EXPECT_EQ(XmlGetBoolAttribute(root, "v", b), c.boolOk);
            EXPECT_EQ(b, c.boolOk ? c.boolValue : preset);
        }

        CString s = "untouched";
        EXPECT_EQ(XmlGetStringAttribute(root, "v", s), c.text != nullptr);
        EXPECT_EQ(s, c.text ? c.text : "untouched");

        // Removed so that no row can see the value of the one before.
        root->removeAttribute("v");
    }
    // A null element reads nothing.
    int n = 1;
    bool b = true;
    CString s = "x";
    EXPECT_FALSE(XmlGetIntAttribute(nullptr, "v", n));
    EXPECT_FALSE(XmlGetBoolAttribute(nullptr, "v", b));
    EXPECT_FALSE(XmlGetStringAttribute(nullptr, "v", s));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "x");
    root->Release();
    doc->Release();
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(XmlHelpers, BoolWritesAndNullArguments)
{
    IXMLDocument* doc = MakeAlbum(0);
    IXMLElement* root = XmlGetRoot(doc);
    CString s;
    // A number other than 0 or 1 shows that what is stored is the word "true" and not the number
    // itself.
    ASSERT_TRUE(XmlSetBoolAttribute(root, "on", 5));
    ASSERT_TRUE(XmlGetStringAttribute(root, "on", s));
    EXPECT_EQ(s, "true");
    ASSERT_TRUE(XmlSetBoolAttribute(root, "on", 0));
    ASSERT_TRUE(XmlGetStringAttribute(root, "on", s));
    EXPECT_EQ(s, "false");
    EXPECT_FALSE(XmlSetAttribute(nullptr, "a", "b"));
    EXPECT_FALSE(XmlSetBoolAttribute(nullptr, "a", 1));

    // A preset that a refused save must leave as it is.
    DWORD size = 12345;
    EXPECT_FALSE(XmlSaveFile(nullptr, PathOf("x.xml").c_str()));
    EXPECT_EQ(XmlSaveToMemory(nullptr, size), nullptr);
    EXPECT_EQ(size, 12345u);
    EXPECT_FALSE(XmlInitDocument(nullptr, "ALBUM", ""));
    // Spaces are not allowed in an XML name, so this cannot become a root tag.
    EXPECT_FALSE(XmlInitDocument(doc, "not a name", ""));
    EXPECT_EQ(XmlGetRoot(nullptr), nullptr);
    // Null passes through the helpers: a null parent gives null children, whose length is 0, so
    // callers can chain the calls and check only the last result.
    EXPECT_EQ(XmlGetChildren(nullptr), nullptr);
    EXPECT_EQ(XmlGetLength(nullptr), 0);
    EXPECT_EQ(XmlGetItem(nullptr, 0), nullptr);
    EXPECT_EQ(XmlGetItemByName(nullptr, "A"), nullptr);
    EXPECT_EQ(XmlFindChildByAttribute(nullptr, "class", "x"), nullptr);
    EXPECT_EQ(XmlCreateElement(nullptr, 0, "A"), nullptr);
    EXPECT_FALSE(XmlAddChild(root, nullptr, 0));
    EXPECT_FALSE(XmlAddChild(nullptr, root, 0));
    EXPECT_FALSE(XmlRemoveChild(nullptr, root));
    EXPECT_FALSE(XmlRemoveChild(root, nullptr));
    EXPECT_EQ(XmlGetTagName(nullptr), "");
    EXPECT_EQ(XmlGetTagName(root), "ALBUM");
    EXPECT_TRUE(m_messages.empty());
    root->Release();
    doc->Release();
}

TEST_F(XmlHelpers, BrokenFileGivesOneMessageWithPathAndLine)
{
    std::string path = PathOf("broken.xml");
    WriteBytes(path, kBroken);
    EXPECT_EQ(XmlLoadFile(path.c_str()), nullptr);
    ASSERT_EQ(m_messages.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests how the message begins
    // without scanning the rest.
    EXPECT_EQ(m_messages[0].rfind(path + " Error on line 3. Found ", 0), 0u) << m_messages[0];
    EXPECT_NE(m_messages[0].find(" while expecting "), std::string::npos);
    EXPECT_EQ(m_messages[0].substr(m_messages[0].size() - 2), "\r\n");
}

TEST_F(XmlHelpers, BrokenBlockEndsWithTheResultMessage)
{
    std::string text = kBroken;
    // The block has exactly the size of the text, with no terminating zero, so the loader has to
    // go by the size it is given.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(h), text.data(), text.size());
    GlobalUnlock(h);
    EXPECT_EQ(XmlLoadFromMemory(h, (DWORD)text.size()), nullptr);
    // Unlike a broken file, a broken block gives two messages: the result's name first, then the
    // details.
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[0], "E_FAIL");
    const std::string& last = m_messages[1];
    // 80004005 is the value of E_FAIL in hexadecimal.
    EXPECT_EQ(last.rfind("hResult = 80004005  Error on line 3. Found ", 0), 0u) << last;
    char handle[64];
    // The handle's value differs from run to run, so the expected ending is built from h, in
    // hexadecimal without a prefix.
    std::snprintf(handle, sizeof handle, " handle = %" PRIxPTR " \r\n", (uintptr_t)h);
    EXPECT_EQ(last.substr(last.size() - std::strlen(handle)), handle) << last;
    // The text after "buf =" is the source line on which the parser stopped.
    EXPECT_NE(last.find(" buf = </ALBUM> ich = "), std::string::npos) << last;
    EXPECT_EQ(GlobalFree(h), nullptr); // the block stayed the caller's

    // A null block is reported by one message of its own, so the two from before are cleared
    // first.
    m_messages.clear();
    EXPECT_EQ(XmlLoadFromMemory(nullptr, 10), nullptr);
    EXPECT_EQ(m_messages, std::vector<std::string>{"Couldn't open stream on URL!"});
}

TEST_F(XmlHelpers, MissingOrUnreadableFilesAreSilent)
{
    EXPECT_EQ(XmlLoadFile(PathOf("none.xml").c_str()), nullptr);
    // A folder can be named like a file but not read as one; it is passed over without a message,
    // just as a missing file is.
    EXPECT_EQ(XmlLoadFile(m_dir.c_str()), nullptr);
    EXPECT_TRUE(m_messages.empty());

    // Stored paths may use backslashes.
    mkdir(PathOf("sub").c_str(), 0755);
    WriteBytes(PathOf("sub/a.xml"), "<A x=\"1\"/>");
    std::string stored = m_dir + "\\sub\\a.xml";
    IXMLDocument* doc = XmlLoadFile(stored.c_str());
    ASSERT_NE(doc, nullptr);
    doc->Release();
}

TEST_F(XmlHelpers, OversizedFileIsRefusedUnread)
{
    std::string path = PathOf("huge.xml");
    WriteBytes(path, "<A>");
    ASSERT_EQ(truncate(path.c_str(), (off_t)XML_MAX_DOCUMENT_BYTES + 1), 0); // sparse, no disk used
    EXPECT_EQ(XmlLoadFile(path.c_str()), nullptr);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].rfind(path + " Error on line 0.", 0), 0u) << m_messages[0];
}

TEST_F(XmlHelpers, DeclaredEncodingIsReadAndSavedAsUtf8)
{
    // Umlauts and Polish letters in ISO-8859-2 bytes: ä ö ü ß Ä, then ł ś (0xB3 0xB6).
    std::string path = PathOf("latin2.xml");
    // The last letter of "Grüße" is written \x65 because a hex escape takes in the hex digits that
    // follow it: \xDFe would be read as one number.
    WriteBytes(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n"
                     "<ALBUM name=\"\xE4\xF6\xFC\xDF \xC4 \xB3\xB6\"><OBJECT t=\"Gr\xFC\xDF\x65\"/></ALBUM>\n");
    IXMLDocument* doc = XmlLoadFile(path.c_str());
    ASSERT_NE(doc, nullptr);
    IXMLElement* root = XmlGetRoot(doc);
    CString name;
    ASSERT_TRUE(XmlGetStringAttribute(root, "name", name));
    EXPECT_EQ(name, "äöüß Ä łś");
    root->Release();

    std::string out = PathOf("utf8.xml");
    ASSERT_TRUE(XmlSaveFile(doc, out.c_str()));
    doc->Release();
    std::string bytes = ReadBytes(out);
    // The declaration has to change along with the bytes; if it still said ISO-8859-2, the next
    // load would misread the umlauts.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("name=\"äöüß Ä łś\""), std::string::npos) << bytes;
    // Children stand on lines of their own, indented by two spaces.
    EXPECT_NE(bytes.find("\n  <OBJECT t=\"Grüße\"/>\n"), std::string::npos) << bytes;

    doc = XmlLoadFile(out.c_str());
    ASSERT_NE(doc, nullptr);
    root = XmlGetRoot(doc);
    IXMLElementCollection* children = XmlGetChildren(root);
    IXMLElement* obj = XmlGetItemByName(children, "OBJECT");
    CString t;
    ASSERT_TRUE(XmlGetStringAttribute(obj, "t", t));
    EXPECT_EQ(t, "Grüße");
    // The list is typed with the common base, because the four pointers have different types.
    for (IXMLUnknown* p : std::initializer_list<IXMLUnknown*>{obj, children, root, doc}) p->Release();
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(XmlHelpers, InitDocumentGivesJustTheRoot)
{
    IXMLDocument* doc = MakeAlbum(3);
    ASSERT_TRUE(XmlInitDocument(doc, "ALBUM", "ISO-8859-2")); // earlier content goes
    IXMLElement* root = XmlGetRoot(doc);
    EXPECT_EQ(XmlGetTagName(root), "ALBUM");
    // An element without children gives null here, not an empty collection.
    EXPECT_EQ(XmlGetChildren(root), nullptr);
    root->Release();
    std::string path = PathOf("album.xml");
    ASSERT_TRUE(XmlSaveFile(doc, path.c_str()));
    doc->Release();
    // The encoding named when the document was set up does not reach the file.
    EXPECT_EQ(ReadBytes(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ALBUM/>\n");
}

TEST_F(XmlHelpers, SaveReplacesReadOnlyFile)
{
    std::string path = PathOf("album.xml");
    WriteBytes(path, "<OLD/>");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    IXMLDocument* doc = MakeAlbum(1);
    ASSERT_TRUE(XmlSaveFile(doc, path.c_str()));
    doc->Release();
    EXPECT_NE(ReadBytes(path).find("<ITEM n=\"0\"/>"), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // 0444 plus the owner's write bit 0200 gives 0644.
    EXPECT_EQ(st.st_mode & 0777, 0644u); // writable by the owner, the rest as before
    // Nothing but the album itself may remain in the folder after a save.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"album.xml"});
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(XmlHelpers, SaveFollowsSymbolicLink)
{
    std::string real = PathOf("real.xml");
    WriteBytes(real, "<OLD/>");
    ASSERT_EQ(symlink(real.c_str(), PathOf("link.xml").c_str()), 0);
    IXMLDocument* doc = MakeAlbum(1);
    ASSERT_TRUE(XmlSaveFile(doc, PathOf("link.xml").c_str()));
    doc->Release();
    struct stat st;
    // lstat looks at the link itself, where stat would follow it; a save that put a new file in
    // the link's place would fail here.
    ASSERT_EQ(lstat(PathOf("link.xml").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(ReadBytes(real).find("<ITEM"), std::string::npos);
}

TEST_F(XmlHelpers, FailedSaveKeepsTheOldFile)
{
    std::string path = PathOf("album.xml");
    const std::string old = "<OLD keep=\"me\"/>";
    // 200 items take over 3000 bytes, well past the 512 allowed below, so the write is sure to
    // stop part-way.
    IXMLDocument* doc = MakeAlbum(200);

    struct Setup
    {
        const char* what;
        std::function<bool()> before; // false: cannot be set up here
        // Undoes what before did; it runs only when before returned true.
        std::function<void()> after;
    };
    // Kept so that the limit can be put back, since it applies to the whole test process.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    Setup setups[] = {
        {"folder not writable", [&] { return geteuid() != 0 && chmod(m_dir.c_str(), 0555) == 0; },
         [&] { chmod(m_dir.c_str(), 0755); }},
        {"write fails part-way",
         [&] {
             // Writing past the limit raises SIGXFSZ, which ends the process by default; once it
             // is ignored, the write returns an error instead.
             signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             // Only the soft limit is lowered, because a process without privileges could not
             // raise the hard one again.
             small.rlim_cur = 512;
             return setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [&] { setrlimit(RLIMIT_FSIZE, &saved); }},
    };
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.what);
        // Written before the set-up, which would otherwise hinder this write too.
        WriteBytes(path, old);
        m_messages.clear();
        // Skips the folder case for root, whom folder permissions do not stop.
        if (!s.before()) continue;
        bool ok = XmlSaveFile(doc, path.c_str());
        // Runs before the checks, because a failing ASSERT leaves the test at once and would leave
        // the limit or the folder's mode changed.
        s.after();
        EXPECT_FALSE(ok);
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"album.xml"});
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_NE(m_messages[0].find(path), std::string::npos) << m_messages[0];
    }
    doc->Release();
}

TEST_F(XmlHelpers, MemoryRoundTrip)
{
    IXMLDocument* doc = MakeAlbum(3);
    IXMLElement* root = XmlGetRoot(doc);
    // The characters & and < have to be escaped in the saved text and come back as they were.
    XmlSetAttribute(root, "title", "Fotos & Grüße <2024>");
    root->Release();
    DWORD size = 0;
    HGLOBAL h = XmlSaveToMemory(doc, size);
    doc->Release();
    ASSERT_NE(h, nullptr);
    EXPECT_GT(size, 0u);
    // The block may be larger than the document, so size and not GlobalSize tells where the text
    // ends.
    EXPECT_GE(GlobalSize(h), size);

    // A size beyond the block is cut to the block.
    IXMLDocument* back = XmlLoadFromMemory(h, size + 1000);
    ASSERT_NE(back, nullptr);
    // Freed before the document is read, to check that the document does not depend on the block.
    EXPECT_EQ(GlobalFree(h), nullptr);
    root = XmlGetRoot(back);
    CString title;
    ASSERT_TRUE(XmlGetStringAttribute(root, "title", title));
    EXPECT_EQ(title, "Fotos & Grüße <2024>");
    IXMLElementCollection* items = XmlGetChildren(root);
    ASSERT_EQ(XmlGetLength(items), 3);
    for (int i = 0; i < 3; ++i) {
        IXMLElement* item = XmlGetItem(items, i);
        int n = -1;
        EXPECT_EQ(XmlGetTagName(item), "ITEM");
        EXPECT_TRUE(XmlGetIntAttribute(item, "n", n));
        EXPECT_EQ(n, i); // a list written with a running index reads back in order
        item->Release();
    }
    // Valid indexes run from 0 to 2; one past the end gives null.
    EXPECT_EQ(XmlGetItem(items, 3), nullptr);
    for (IXMLUnknown* p : std::initializer_list<IXMLUnknown*>{items, root, back}) p->Release();
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(XmlHelpers, SingleChildrenAddedAtTheFrontStandReversed)
{
    IXMLDocument* doc = MakeAlbum(0);
    IXMLElement* root = XmlGetRoot(doc);
    for (const char* tag : {"PROPERTIES", "THUMB", "PAGE"}) {
        IXMLElement* e = XmlCreateElement(doc, 0, tag);
        // Index 0 pushes the earlier children back: PROPERTIES, then THUMB PROPERTIES, then PAGE
        // THUMB PROPERTIES.
        ASSERT_TRUE(XmlAddChild(root, e, 0));
        e->Release();
    }
    IXMLElementCollection* children = XmlGetChildren(root);
    std::string order;
    for (LONG i = 0; i < XmlGetLength(children); ++i) {
        IXMLElement* e = XmlGetItem(children, i);
        order += XmlGetTagName(e).str() + " ";
        e->Release();
    }
    EXPECT_EQ(order, "PAGE THUMB PROPERTIES ");
    IXMLElement* thumb = XmlGetItemByName(children, "THUMB");
    ASSERT_NE(thumb, nullptr);
    EXPECT_TRUE(XmlRemoveChild(root, thumb));
    // The reference in thumb keeps the element alive after its removal, so this passes a valid
    // element that is no longer a child.
    EXPECT_FALSE(XmlRemoveChild(root, thumb));
    // The collection was fetched before the removal and still counts 2: it follows the tree and is
    // not a snapshot.
    EXPECT_EQ(XmlGetLength(children), 2);
    EXPECT_EQ(XmlGetItemByName(children, "THUMB"), nullptr);
    for (IXMLUnknown* p : std::initializer_list<IXMLUnknown*>{thumb, children, root, doc}) p->Release();
}

TEST_F(XmlHelpers, FindChildByAttributeMatchesCaseExactly)
{
    // The first WINDOW has no class, so the search has to step over it, and "mainwnd" occurs
    // twice, at 1 and 3, so the first match in document order must win. The empty value in the
    // table finds nothing: a missing attribute is not taken for an empty one.
    const char* text = "<SKIN><WINDOW n=\"0\"/><WINDOW class=\"mainwnd\" n=\"1\"/><WINDOW class=\"Mainwnd\" n=\"2\"/>"
                       "<WINDOW class=\"mainwnd\" n=\"3\"/></SKIN>";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text));
    std::memcpy(GlobalLock(h), text, std::strlen(text));
    GlobalUnlock(h);
    IXMLDocument* doc = XmlLoadFromMemory(h, (DWORD)std::strlen(text));
    GlobalFree(h);
    ASSERT_NE(doc, nullptr);
    IXMLElement* root = XmlGetRoot(doc);
    IXMLElementCollection* windows = XmlGetChildren(root);
    struct
    {
        const char* value;
        int n; // -1: none
    } cases[] = {{"mainwnd", 1}, {"Mainwnd", 2}, {"MAINWND", -1}, {"mainwnd ", -1}, {"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        IXMLElement* found = XmlFindChildByAttribute(windows, "class", c.value);
        if (c.n < 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        // The "n" attribute identifies which WINDOW was found.
        int n = -1;
        XmlGetIntAttribute(found, "n", n);
        EXPECT_EQ(n, c.n);
        found->Release();
    }
    // The attribute's name is matched by exact case too, not only its value.
    EXPECT_EQ(XmlFindChildByAttribute(windows, "CLASS", "mainwnd"), nullptr);
    for (IXMLUnknown* p : std::initializer_list<IXMLUnknown*>{windows, root, doc}) p->Release();
}

TEST_F(XmlHelpers, CheckLibraries)
{
    EXPECT_TRUE(XmlCheckLibraries());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(XmlHelpers, DocumentWithRootForWriters)
{
    IXMLElement* root = nullptr;
    IXMLDocument* doc = XmlCreateDocumentWithRoot("ALBUMS", &root);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(XmlGetTagName(root), "ALBUMS");
    EXPECT_EQ(XmlGetLength(XmlGetChildren(root)), 0);
    root->Release();
    doc->Release();
    // A tag that is no XML name gives nothing, and the root out-argument is cleared.
    root = reinterpret_cast<IXMLElement*>(this);
    EXPECT_EQ(XmlCreateDocumentWithRoot("two words", &root), nullptr);
    // Before the call root held a pointer that is not null, so the null must come from the helper.
    EXPECT_EQ(root, nullptr);
    // Without a place to hand out the root, no document is made, even for a valid tag.
    EXPECT_EQ(XmlCreateDocumentWithRoot("A", nullptr), nullptr);
}

TEST_F(XmlHelpers, OwnedReferencesFindChildAndDefaultedNumbers)
{
    // The two tags differ only in case and carry different numbers, so a lookup that ignored case
    // would show up as a wrong value.
    const char* text = "<SKIN><ZONES n=\"7\" bad=\"x7\"/><zones n=\"8\"/></SKIN>";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text));
    std::memcpy(GlobalLock(h), text, std::strlen(text));
    GlobalUnlock(h);
    // Takes over the reference the loader returns, so no Release call is needed.
    XmlDocumentRef doc(XmlLoadFromMemory(h, (DWORD)std::strlen(text)));
    GlobalFree(h);
    ASSERT_TRUE(doc);
    XmlElementRef root(XmlGetRoot(doc));
    XmlElementRef zones = XmlFindChild(root, "ZONES");
    ASSERT_TRUE(zones);
    EXPECT_EQ(XmlIntAttribute(zones, "n"), 7);
    // "x7" is no number, so the given default comes back, just as for a missing attribute or a
    // null element.
    EXPECT_EQ(XmlIntAttribute(zones, "bad", -1), -1);
    EXPECT_EQ(XmlIntAttribute(zones, "missing", 5), 5);
    EXPECT_EQ(XmlIntAttribute(nullptr, "n", 3), 3);
    // The temporary reference lasts until the end of the full expression, so the element is still
    // there while its attribute is read.
    EXPECT_EQ(XmlIntAttribute(XmlFindChild(root, "zones"), "n"), 8); // tags match exactly
    EXPECT_FALSE(XmlFindChild(root, "Zones"));
    EXPECT_FALSE(XmlFindChild(nullptr, "ZONES"));

    // A copy holds a reference of its own: the element outlives the document and the first owner.
    XmlElementRef copy = zones;
    // After these three resets copy is the only owner left; without a reference of its own it
    // would point to a freed element.
    zones.reset();
    root.reset();
    doc.reset();
    EXPECT_EQ(XmlGetTagName(copy), "ZONES");
    XmlElementRef moved = std::move(copy);
    // Moving hands the reference over and leaves the source empty, so it is given back only once.
    EXPECT_FALSE(copy);
    EXPECT_EQ(XmlIntAttribute(moved, "n"), 7);
    // release gives up ownership without lowering the count; from here on raw carries a reference
    // that somebody has to give back.
    IXMLElement* raw = moved.release();
    EXPECT_FALSE(moved);
    XmlElementRef again(raw); // adopts the reference handed out; the leak checker sees the rest
}
