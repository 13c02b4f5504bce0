// Text attributes and text content: defaults, effect groups, copies, archive versions, scratch
// records and the XML attribute set with plain and Base64 texts.
#include "DrawTestSupport.h"

#include "core/ScratchFileManager.h"
#include "core/XmlHelpers.h"
#include "drawing/TextObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// A default object carries the 24 characters of prompt text and a usable font. Later tests build
// on these defaults: -67 comes back as the untouched height in the copy and XML tests.
TEST(TextInfo, Defaults)
{
    CTextObject t;
    const LOGFONT& lf = *t.GetLogFont();
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // A negative lfHeight asks the font mapper for a character height; a positive one would mean
    // the cell height with its internal leading.
    EXPECT_EQ(lf.lfHeight, -67);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(t.GetTextEffect(), 0u);
    EXPECT_EQ(t.GetVAlign(), 4);
    EXPECT_EQ(t.GetHAlign(), 1);
    EXPECT_EQ(t.GetFillColor(), 0u);
    EXPECT_EQ(t.GetOutlineColor(), 0u);
    EXPECT_EQ(t.GetText().str(), "Hier bitte Text eingeben");
    // Five 4-byte LONGs, eight single bytes and a 32-byte face name make 60. The archive and
    // scratch sizes below count on this figure, so a LOGFONT of another width would break those
    // record layouts.
    EXPECT_EQ(sizeof(LOGFONT), 60u);
}

// The flags fall into groups whose members exclude each other: the low four bits, 0x10 with 0x20,
// and 0x40 with 0x80. Setting a bit drops the others of its group and leaves the remaining groups
// alone. So 0x21 with 0x10 set gives 0x11, and 0x8A with 0x44 set loses 0x80, 0x08 and 0x02 and
// ends as 0x44.
TEST(TextInfo, ModifyTextEffectReplacesOnlyTheTouchedGroups)
{
    struct Case
    {
        DWORD start, clear, set, result;
    } cases[] = {
        {0x21, 0, 0x10, 0x11}, {0x8A, 0, 0x44, 0x44}, {0x41, 0x01, 0, 0x40},
        {0x12, 0, 0x80, 0x92}, {0x00, 0, 0x08, 0x08},
    };
    for (const Case& c : cases) {
        CTextInfo t;
        t.SetTextEffect(c.start);
        // The clear mask works without a replacement too: 0x41 with 0x01 cleared and nothing set
        // leaves 0x40.
        t.ModifyTextEffect(c.clear, c.set);
        EXPECT_EQ(t.GetTextEffect(), c.result) << std::hex << c.start;
    }
}

TEST(TextInfo, CopiesNeverShareTheFont)
{
    CTextObject a("eins");
    a.SetFillColor(RGB(1, 2, 3));
    a.SetOutlineColor(RGB(4, 5, 6));
    a.SetHAlign(2);
    a.SetVAlign(8);
    a.SetTextEffect(0x41);
    // Clone hands over ownership through the base type; the cast below proves that the copy is
    // still a full text object and was not sliced to its attributes.
    std::unique_ptr<CTextInfo> clone(a.Clone());
    auto* copy = dynamic_cast<CTextObject*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText().str(), "eins");
    // Writing through the copy's font pointer would change the original as well if both held the
    // same LOGFONT, so the original must still show -67.
    copy->GetLogFont()->lfHeight = -10;
    EXPECT_EQ(a.GetLogFont()->lfHeight, -67);
    CTextObject b("zwei");
    // The cast picks the overload by static type. Although the source really is a CTextObject, the
    // base overload takes the attributes and leaves "zwei" in place; the call with &a further down
    // takes the text too.
    b.CopyFrom(static_cast<const CTextInfo*>(&a));
    EXPECT_EQ(b.GetText().str(), "zwei"); // attributes only
    EXPECT_EQ(b.GetTextEffect(), 0x41u);
    EXPECT_EQ(b.GetOutlineColor(), RGB(4, 5, 6));
    b.CopyFrom(&a);
    EXPECT_EQ(b.GetText().str(), "eins");
    b.GetLogFont()->lfWeight = 300;
    EXPECT_NE(a.GetLogFont()->lfWeight, 300);
}

// Writes an object in the format of a given version and reads it back into one with different
// values, so a field that the format lacks shows up as unchanged. Before "4.0" the effect is a
// number that is translated: 1 becomes 4, 2 becomes 8, 3 becomes 1 and 5 becomes 0.
TEST(TextInfo, ArchiveVersionsAndOldEffectNumbers)
{
    struct Case
    {
        const char* version;
        DWORD stored;
        DWORD effect;
        bool outlineRead;
    } cases[] = {
        {"4.0", 2, 2, true},     {"3.5", 1, 4, false},
        {"3.5", 2, 8, false},    {"3.5", 3, 1, false},
        {"3.5", 5, 0, false},    {"10.0", 2, 0x21, false} /* below "2.0" as text: no effect word */,
        {"1.0", 2, 0x21, false},
    };
    for (const Case& c : cases) {
        CTextObject src("Text");
        src.SetTextEffect(c.stored);
        src.SetOutlineColor(RGB(9, 9, 9));
        src.SetFillColor(RGB(7, 7, 7));
        std::vector<BYTE> bytes = ArchiveBytes(src, c.version);
        // Versions compare as text: "10.0" is below "2.0".
        const size_t effectWord = std::string(c.version) >= "2.0" ? 4 : 0,
                     outline = std::string(c.version) >= "4.0" ? 4 : 0;
        // For "4.0" this is 4 + 60 + 1 + 4 + 16 + 4 = 89 bytes, where 1 + 4 is the text: one byte
        // besides the four characters of "Text". "3.5" lacks the outline colour and gives 85,
        // "1.0" also lacks the effect word and gives 81.
        ASSERT_EQ(bytes.size(), effectWord + 60 + 1 + 4 + 4 * 4u + outline) << c.version;
        if (!effectWord) {
            // Without an effect word the font is the first thing in the record, so it can be
            // compared at offset 0.
            EXPECT_EQ(std::memcmp(bytes.data(), src.GetLogFont(), 60), 0);
        }
        CTextObject dst("");
        // 0x21 is the value expected back for the versions without an effect word: loading must
        // not reset what the archive does not hold.
        dst.SetTextEffect(0x21);
        dst.SetOutlineColor(RGB(1, 1, 1));
        LoadFromBytes(dst, bytes, c.version);
        EXPECT_EQ(dst.GetTextEffect(), c.effect) << c.version << " " << c.stored;
        EXPECT_EQ(dst.GetOutlineColor(), c.outlineRead ? RGB(9, 9, 9) : RGB(1, 1, 1)) << c.version;
        EXPECT_EQ(dst.GetFillColor(), RGB(7, 7, 7));
        EXPECT_EQ(dst.GetText().str(), "Text");
    }
    // A stored face name that fills its field is read back ending inside it.
    CTextInfo full;
    // Fills all 32 bytes and leaves no terminator, so the loader has to place one itself; that
    // costs the last character and 31 remain.
    std::memset(full.GetLogFont()->lfFaceName, 'x', LF_FACESIZE);
    CTextInfo read;
    LoadFromBytes(read, ArchiveBytes(full, "4.0"), "4.0");
    EXPECT_EQ(std::string(read.GetLogFont()->lfFaceName), std::string(31, 'x'));
    // The attribute record alone has no text.
    CTextInfo info;
    // 84 bytes: effect word, font and five 4-byte values. The 89 bytes of "Text" above are this
    // plus its 5 bytes of text.
    EXPECT_EQ(ArchiveBytes(info, "4.0").size(), 4 + 60 + 4 * 5u);
}

// Gives every test its own scratch manager and publishes it through the global pointer, since
// SaveToScratch and LoadFromScratch are not handed one. A new manager also starts with no records,
// which the test of the released record relies on.
class TextScratch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_scratch = std::make_unique<CScratchFileManager>();
        ASSERT_TRUE(m_scratch->Init());
        g_pScratchFileManager = m_scratch.get();
    }
    void TearDown() override
    {
        // The global is cleared before the manager is destroyed, so it never points to a dead
        // object.
        g_pScratchFileManager = nullptr;
        m_scratch.reset();
    }
    std::unique_ptr<CScratchFileManager> m_scratch;
};

TEST_F(TextScratch, RecordsRoundTripAndRefuseWhatDoesNotFit)
{
    CTextObject five("Hallo"), empty("");
    // 84 fixed bytes plus one for each character, with no terminator: 84 + 5 = 89.
    EXPECT_EQ(five.GetScratchSize(), 89u);
    EXPECT_EQ(empty.GetScratchSize(), 84u);

    five.SetTextEffect(0x12);
    five.SetFillColor(RGB(10, 20, 30));
    DWORD h = 0, off = 0;
    // Handle 0 asks for a new record, whose handle comes back in h. The offset is both input and
    // output: it moves on by the 89 bytes written, so it has to be set back to 0 before the record
    // is read.
    ASSERT_TRUE(five.SaveToScratch(h, off));
    EXPECT_NE(h, 0u);
    EXPECT_EQ(off, 89u);
    CTextObject back("alt");
    off = 0;
    ASSERT_TRUE(back.LoadFromScratch(h, off));
    EXPECT_EQ(back.GetText().str(), "Hallo");
    EXPECT_EQ(back.GetTextEffect(), 0x12u);
    EXPECT_EQ(back.GetFillColor(), RGB(10, 20, 30));

    // A record of length 0 leaves the text as it was.
    DWORD he = 0;
    off = 0;
    ASSERT_TRUE(empty.SaveToScratch(he, off));
    CTextObject keep("bleibt");
    off = 0;
    // Loading succeeds although the text does not change, so the return value does not tell
    // whether a text was stored.
    EXPECT_TRUE(keep.LoadFromScratch(he, off));
    EXPECT_EQ(keep.GetText().str(), "bleibt");

    // Too short an existing record: false, nothing written, handle kept.
    DWORD small = m_scratch->Allocate(88);
    off = 0;
    // 88 bytes are one short of the 89 needed, which tests the limit exactly. A failed save leaves
    // the offset at 0 and does not release a record that the caller brought along.
    EXPECT_FALSE(five.SaveToScratch(small, off));
    EXPECT_EQ(off, 0u);
    EXPECT_NE(small, 0u);
    // Handle 0 stands for no record, so there is nothing to load.
    EXPECT_FALSE(back.LoadFromScratch(0, off));
}

TEST_F(TextScratch, ALengthBeyondTheRecordIsRefused)
{
    CTextObject t("abc");
    DWORD h = 0, off = 0;
    ASSERT_TRUE(t.SaveToScratch(h, off));
    // Still positive as a signed 32-bit number, but adding the 84 fixed bytes gives 0x80000044,
    // which no longer is. The length has to be compared with the record in a way that withstands
    // this.
    const DWORD huge = 0x7FFFFFF0;
    // The text length takes the last 4 of the 84 fixed bytes, hence offset 80; the characters
    // "abc" follow at 84.
    ASSERT_TRUE(m_scratch->Write(h, &huge, 4, 80));
    CTextObject back("vorher");
    off = 0;
    EXPECT_FALSE(back.LoadFromScratch(h, off));
    EXPECT_EQ(back.GetText().str(), "vorher");
}

TEST_F(TextScratch, AFailedWriteReleasesTheRecordItMade)
{
    CTextObject t("abc");
    // An offset past the new record makes the first write fail.
    DWORD h = 0, off = 1000;
    EXPECT_FALSE(t.SaveToScratch(h, off));
    EXPECT_EQ(h, 0u);
    // If the failed save had kept its record, handle 1 would still be taken and this call would
    // return another number.
    const DWORD next = m_scratch->Allocate(4);
    EXPECT_EQ(next, 1u); // the record made and released is free again
}

// ---- XML ----------------------------------------------------------------------

struct XmlTarget
{
    IXMLDocument* doc = nullptr;
    IXMLElement* root = nullptr;
    // The struct holds one reference each to the document and its root, and the destructor gives
    // both back. It must therefore not be copied, or they would be released twice.
    XmlTarget() { doc = XmlCreateDocumentWithRoot("properties", &root); }
    ~XmlTarget()
    {
        if (root) root->Release();
        if (doc) doc->Release();
    }
    std::string attr(const char* name) const
    {
        CString v;
        // The marker keeps a missing attribute apart from one that is present but empty.
        return XmlGetStringAttribute(root, name, v) ? v.str() : std::string("<none>");
    }
    // The written document parsed again, as a reader finds it.
    void reparse(CTextObject& into) const
    {
        DWORD size = 0;
        HGLOBAL h = XmlSaveToMemory(doc, size);
        IXMLDocument* again = XmlLoadFromMemory(h, size);
        // The memory is freed right after parsing, so the new document must not depend on it.
        GlobalFree(h);
        IXMLElement* r = XmlGetRoot(again);
        into.ReadXml(r);
        r->Release();
        again->Release();
    }
};

// Two spaces in a row or a line feed call for Base64. A single space, a tab, a lone CR and umlauts
// stay plain, yet they must survive the written and reparsed document just the same.
TEST(TextXml, TextIsEncodedOnlyWhenItMustBe)
{
    struct Case
    {
        const char* text;
        bool encoded;
    } cases[] = {
        {"zwei  Leerzeichen", true},
        {"Zeile\nZeile", true},
        {"Zeile\r\nZeile", true},
        {"ein Leerzeichen", false},
        {"Tab\there", false},
        {"nur\rCR", false},
        {"", false},
        {"Grüße aus Köln", false},
        {"Grüße\r\naus  Köln", true},
    };
    for (const Case& c : cases) {
        CTextObject t(c.text);
        XmlTarget x;
        t.WriteXml(x.root, x.doc);
        EXPECT_EQ(x.attr("encoding") == "base64", c.encoded) << c.text;
        if (!c.encoded) {
            EXPECT_EQ(x.attr("text"), c.text);
        }
        if (c.encoded) {
            // The encoded text ends with a line break, which is part of the attribute value, so a
            // reader has to skip it when decoding.
            EXPECT_EQ(x.attr("text").substr(x.attr("text").size() - 2), "\r\n");
        }
        // Starting from another text shows whether reading did anything. For the empty case "alt"
        // must become "", unlike a scratch record of length 0, which keeps the old text.
        CTextObject back("alt");
        x.reparse(back);
        EXPECT_EQ(back.GetText().str(), c.text);
    }
}

TEST(TextXml, ReadingEncodingsAndFonts)
{
    struct Case
    {
        // The encoding name is compared without regard to case, and white space inside the Base64
        // is skipped. An unknown encoding leaves the text as it stands, and a missing text
        // attribute keeps the object's own text.
        const char* xml;
        const char* text;
    } cases[] = {
        {"<p encoding=\"BASE64\" text=\"SGFs\r\nbG8=\"/>", "Hallo"},
        {"<p encoding=\"base64\" text=\"SGFs bG8=\"/>", "Hallo"}, // line breaks a parser turned into spaces
        {"<p encoding=\"quoted\" text=\"SGFsbG8=\"/>", "SGFsbG8="},
        {"<p encoding=\"base64\" text=\"R3L832U=\"/>", "Grüße"}, // Windows-1252 bytes become UTF-8
        {"<p/>", "vorher"},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<?xml version=\"1.0\"?>") + c.xml;
        // The block holds exactly the characters, with no terminating zero, so the loader has to
        // go by the size it is given.
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, xml.size());
        std::memcpy(GlobalLock(h), xml.data(), xml.size());
        GlobalUnlock(h);
        IXMLDocument* doc = XmlLoadFromMemory(h, DWORD(xml.size()));
        GlobalFree(h);
        ASSERT_NE(doc, nullptr);
        IXMLElement* r = XmlGetRoot(doc);
        CTextObject t("vorher");
        t.ReadXml(r);
        EXPECT_EQ(t.GetText().str(), c.text) << c.xml;
        r->Release();
        doc->Release();
    }
}

TEST(TextXml, FontAttributesRoundTripAndMissingOnesKeepTheirValue)
{
    CTextObject t("x");
    LOGFONT* lf = t.GetLogFont();
    lf->lfWeight = 700;
    lf->lfItalic = 1;
    lf->lfEscapement = 450;
    lf->lfCharSet = 238;
    t.SetHAlign(2);
    t.SetVAlign(8);
    t.SetTextEffect(0x81);
    t.SetFillColor(RGB(255, 0, 128));
    XmlTarget x;
    t.WriteXml(x.root, x.doc);
    CTextObject back("y");
    x.reparse(back);
    // Compares all 60 bytes, including those behind the terminator of the face name, so reading
    // must not leave other bytes in the tail.
    EXPECT_EQ(std::memcmp(back.GetLogFont(), lf, sizeof(LOGFONT)), 0);
    EXPECT_EQ(back.GetHAlign(), 2);
    EXPECT_EQ(back.GetVAlign(), 8);
    EXPECT_EQ(back.GetTextEffect(), 0x81u);
    EXPECT_EQ(back.GetFillColor(), RGB(255, 0, 128));

    // Flags with the high bit set read back as written.
    t.SetTextEffect(0xFFFFFFFBu);
    XmlTarget high;
    t.WriteXml(high.root, high.doc);
    high.reparse(back);
    EXPECT_EQ(back.GetTextEffect(), 0xFFFFFFFBu);

    const char* xml = "<?xml version=\"1.0\"?><p><font lfWeight=\"700\"/></p>";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(xml));
    std::memcpy(GlobalLock(h), xml, std::strlen(xml));
    GlobalUnlock(h);
    IXMLDocument* doc = XmlLoadFromMemory(h, DWORD(std::strlen(xml)));
    GlobalFree(h);
    IXMLElement* r = XmlGetRoot(doc);
    CTextObject partial("z");
    // The default character set is noted before reading because the test does not want to fix its
    // value, only that it stays.
    const BYTE charset = partial.GetLogFont()->lfCharSet;
    partial.ReadXml(r);
    EXPECT_EQ(partial.GetLogFont()->lfWeight, 700);
    EXPECT_EQ(partial.GetLogFont()->lfHeight, -67);
    EXPECT_EQ(partial.GetLogFont()->lfCharSet, charset);
    // The face name is the exception to the rule in the test's name: without its attribute it
    // becomes empty and does not stay "Arial".
    EXPECT_STREQ(partial.GetLogFont()->lfFaceName, "");
    r->Release();
    doc->Release();

    // Hostile sizes are bounded as they are read.
    const char* huge = "<?xml version=\"1.0\"?><p><font lfHeight=\"-2147483648\" lfWidth=\"2147483647\"/></p>";
    h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(huge));
    std::memcpy(GlobalLock(h), huge, std::strlen(huge));
    GlobalUnlock(h);
    doc = XmlLoadFromMemory(h, DWORD(std::strlen(huge)));
    GlobalFree(h);
    r = XmlGetRoot(doc);
    partial.ReadXml(r);
    // The bounds are symmetric, from -32767 to 32767. The input is the smallest 32-bit integer,
    // which has no positive counterpart, so it must be limited before anything negates it.
    EXPECT_EQ(partial.GetLogFont()->lfHeight, -32767);
    EXPECT_EQ(partial.GetLogFont()->lfWidth, 32767);
    r->Release();
    doc->Release();
}

TEST(TextXml, LongFaceNamesAreCutAtACharacterBoundary)
{
    LOGFONT lf;
    // Filling the struct with a nonzero byte makes sure that a terminator found later was written
    // by SetFaceName.
    std::memset(&lf, 0x55, sizeof lf);
    // 30 ASCII bytes, then "ü" (2 bytes) would end at byte 32: it does not fit.
    CTextInfo::SetFaceName(lf, CString(std::string(30, 'a') + "üb"));
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(30, 'a'));
    // With single-byte characters the full room is used: 31 of the 40 remain and the 32nd byte is
    // the terminator.
    CTextInfo::SetFaceName(lf, CString(std::string(40, 'b')));
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(31, 'b'));
    EXPECT_EQ(lf.lfFaceName[31], '\0');
}

} // namespace
