/*
 * Tests the XML document classes through their reference-counted interfaces: lifetime of elements,
 * placing and moving children, attribute values, saving in different encodings, error records and
 * documents built to exhaust or mislead the parser. The helpers below parse a text, fetch the
 * root, create elements and read names or attributes back. Parse, Root and NewElement hand out
 * references that the test must release. Results are mostly compared as a string of child tags or
 * as saved text, which is often parsed again to check the round trip.
 */
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"
#include "platform/xml/XMLElementCollection.h"
#include "support/CpuTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Returns the document even when loading failed, so that its error record can be read; the caller
// releases it in both cases. Without hr the result of Load goes unchecked.
IXMLDocument* Parse(const std::string& text, HRESULT* hr = nullptr)
{
    IXMLDocument* doc = nullptr;
    EXPECT_EQ(IXMLDocument::CreateInstance(&doc), S_OK);
    HRESULT r = doc->Load(text.data(), text.size());
    if (hr) *hr = r;
    return doc;
}

// The caller owns the returned reference. The result is null when the document has no root.
IXMLElement* Root(IXMLDocument* doc)
{
    IXMLElement* root = nullptr;
    doc->get_root(&root);
    return root;
}

// The new element belongs to doc but stands in no tree until addChild places it.
IXMLElement* NewElement(IXMLDocument* doc, const char* tag)
{
    IXMLElement* e = nullptr;
    EXPECT_EQ(doc->createElement(XMLELEMTYPE_ELEMENT, tag, &e), S_OK);
    return e;
}

std::string Attr(IXMLElement* e, const char* name)
{
    // A missing attribute leaves this preset untouched, which tells it apart from an attribute
    // whose value is empty.
    CString v = "<none>";
    e->getAttribute(name, &v);
    return v.str();
}

// The tag names of an element's children, in order.
std::string ChildTags(IXMLElement* parent)
{
    IXMLElementCollection* coll = nullptr;
    // An element without children gives S_FALSE and a null collection, so nothing is to be
    // released on this path.
    if (parent->get_children(&coll) != S_OK) return "";
    std::string tags;
    LONG n = 0;
    coll->get_length(&n);
    for (LONG i = 0; i < n; ++i) {
        IXMLElement* c = nullptr;
        coll->item(i, &c);
        CString tag;
        c->get_tagName(&tag);
        tags += (i ? " " : "") + tag.str();
        // Each item() call hands out a reference of its own, so each round has to give one back.
        c->Release();
    }
    coll->Release();
    return tags;
}

std::string Saved(IXMLDocument* doc)
{
    std::string out;
    EXPECT_EQ(doc->Save(out), S_OK);
    return out;
}

} // namespace

TEST(XmlDocument, ElementsOutliveTheCallersDocumentReference)
{
    IXMLDocument* doc = Parse("<A><B x='1'/></A>");
    IXMLElement* root = Root(doc);
    IXMLElement* orphan = NewElement(doc, "NEVER_PLACED");
    doc->Release(); // the elements still hold the document
    IXMLElementCollection* coll = nullptr;
    ASSERT_EQ(root->get_children(&coll), S_OK);
    // The collection has to go on working without the root's reference, and later b without the
    // collection's.
    root->Release();
    IXMLElement* b = nullptr;
    ASSERT_EQ(coll->item("B", &b), S_OK);
    coll->Release();
    EXPECT_EQ(Attr(b, "x"), "1");
    b->Release();
    orphan->Release(); // the last reference: everything is freed, nothing leaks
}

TEST(XmlDocument, ReplacedContentStaysValidForHeldElements)
{
    IXMLDocument* doc = Parse("<OLD a='1'><C/></OLD>");
    IXMLElement* oldRoot = Root(doc);
    // InitRoot replaces the whole content, yet the old tree must stay readable for as long as an
    // element of it is held.
    ASSERT_EQ(doc->InitRoot("NEW"), S_OK);
    EXPECT_EQ(Attr(oldRoot, "a"), "1");
    EXPECT_EQ(ChildTags(oldRoot), "C");
    IXMLElement* newRoot = Root(doc);
    CString tag;
    newRoot->get_tagName(&tag);
    EXPECT_EQ(tag, "NEW");
    // An element of the old content cannot be placed into the new one.
    EXPECT_EQ(newRoot->addChild(oldRoot, 0, -1), E_INVALIDARG);
    newRoot->Release();
    oldRoot->Release();
    doc->Release();
}

TEST(XmlDocument, SameNodeIsSameObject)
{
    IXMLDocument* doc = Parse("<A><B/></A>");
    IXMLElement* r1 = Root(doc);
    IXMLElement* r2 = Root(doc);
    // Elements can be compared by address, since looking up a node again gives the same pointer.
    // Each lookup still adds a reference, so r1, r2 and parent are released separately although
    // they are equal.
    EXPECT_EQ(r1, r2);
    IXMLElementCollection* coll = nullptr;
    r1->get_children(&coll);
    IXMLElement* b = nullptr;
    coll->item(0, &b);
    IXMLElement* parent = nullptr;
    ASSERT_EQ(b->get_parent(&parent), S_OK);
    EXPECT_EQ(parent, r1);
    for (IXMLUnknown* p : std::initializer_list<IXMLUnknown*>{parent, b, coll, r2, r1, doc}) p->Release();
}

TEST(XmlDocument, AddChildPositions)
{
    IXMLDocument* doc = Parse("<R/>");
    IXMLElement* root = Root(doc);
    // The steps build on one another, and after is the full child order once a step is done. An
    // index past the end (99) and -1 both append. Index 4 among the five children b c a d e puts f
    // before e.
    struct Step
    {
        const char* tag;
        LONG index;
        const char* after;
    } steps[] = {
        {"a", 0, "a"},        {"b", 0, "b a"},        {"c", 1, "b c a"},
        {"d", 99, "b c a d"}, {"e", -1, "b c a d e"}, {"f", 4, "b c a d f e"},
    };
    for (const Step& s : steps) {
        IXMLElement* e = NewElement(doc, s.tag);
        ASSERT_EQ(root->addChild(e, s.index, -1), S_OK) << s.tag;
        // The parent keeps a placed child alive, so the test's own reference can go at once.
        e->Release();
        EXPECT_EQ(ChildTags(root), s.after) << s.tag;
    }
    doc->Release();
    root->Release();
}

// However the children of a large element are added, the cost grows with their number, not with
// its square: subtrees built before or after they are placed, appended, put first or put last.
// One element of 20,000 children costs well under twice the CPU time of twenty elements of 1,000,
// that is under forty times one of them; a cost that grew with the square would be near four
// hundred times. The twenty small elements are built one after another, so that both sides take
// about as long and meet the same share of a busy machine.
TEST(XmlDocument, BuildingIsLinearInEveryOrder)
{
    enum Order { BuiltThenAppended, BuiltThenPlacedAtCount, PlacedThenBuilt, PutFirst, PutBeforeTheLast };
    auto build = [](Order order, int n) {
        IXMLDocument* doc = Parse("<R/>");
        IXMLElement* root = Root(doc);
        IXMLElement* objects = NewElement(doc, "objects");
        root->addChild(objects, -1, -1);
        auto fill = [&](IXMLElement* obj) {
            for (const char* tag : {"position", "properties", "fill"}) {
                IXMLElement* part = NewElement(doc, tag);
                part->setAttribute("left", "10");
                obj->addChild(part, -1, -1);
                part->Release();
            }
        };
        // Only the building is timed; parsing, counting and releasing stay outside the
        // measurement.
        const double seconds = CpuSecondsOf(CpuClock::Thread, [&] {
            for (int i = 0; i < n; ++i) {
                IXMLElement* obj = NewElement(doc, "object");
                obj->setAttribute("type", "rectangle");
                // In the order PutBeforeTheLast the first object gets -1 and is appended. With
                // five children already there, i is 5 and the index 4 puts the new one before the
                // last.
                const LONG at = order == PutFirst                 ? 0
                                : order == PutBeforeTheLast       ? i - 1
                                : order == BuiltThenPlacedAtCount ? i
                                                                  : -1;
                if (order != PlacedThenBuilt) fill(obj);
                EXPECT_EQ(objects->addChild(obj, at, -1), S_OK);
                // Here each part is added below an object that is already in the tree, the case in
                // which a cost per placed node could grow with the number of siblings.
                if (order == PlacedThenBuilt) fill(obj);
                obj->Release();
            }
        });
        IXMLElementCollection* kids = nullptr;
        objects->get_children(&kids);
        LONG count = 0;
        kids->get_length(&count);
        // Makes sure the time measured stands for n children really placed.
        EXPECT_EQ(count, n);
        for (IXMLUnknown* p : std::initializer_list<IXMLUnknown*>{kids, objects, root, doc}) p->Release();
        return seconds;
    };
    for (Order order : {BuiltThenAppended, BuiltThenPlacedAtCount, PlacedThenBuilt, PutFirst, PutBeforeTheLast}) {
        const int kSmall = 1000, kLarge = 20000;
        const SmallAndLarge t = FastestInTurns(
            [&](int n) {
                // Both sizes build 20,000 children in all: n = 1,000 goes round twenty times, n =
                // 20,000 once. The two times can therefore be compared directly.
                double seconds = 0;
                for (int built = 0; built < kLarge; built += n) seconds += build(order, n);
                return seconds;
            },
            kSmall, kLarge, 3);
        // With equal totals a linear cost gives a ratio near 1, while one that grows with the
        // square gives about 20. The limit of 2 lies between them and leaves room for noise.
        EXPECT_LT(t.large, 2 * t.small) << "order " << order << ": twenty elements of " << kSmall << " children "
                                        << t.small << " s, one of " << kLarge << " children " << t.large << " s";
    }
}

TEST(XmlDocument, MovingAndRemovingChildren)
{
    IXMLDocument* doc = Parse("<R><a/><b/><c/></R>");
    IXMLElement* root = Root(doc);
    IXMLElementCollection* coll = nullptr;
    root->get_children(&coll);
    IXMLElement* a = nullptr;
    coll->item(0, &a);
    // Moving within the parent: the position counts the other children.
    ASSERT_EQ(root->addChild(a, 2, -1), S_OK);
    // With a taken out, b and c remain, so position 2 is the end.
    EXPECT_EQ(ChildTags(root), "b c a");
    LONG n = 0;
    coll->get_length(&n);
    EXPECT_EQ(n, 3); // the collection follows the tree

    IXMLElement* c = nullptr;
    coll->item("c", &c);
    // The reference in c keeps the removed element alive, so that it can be placed again further
    // down. Removing it twice is refused, as it is no longer a child of root.
    ASSERT_EQ(root->removeChild(c), S_OK);
    EXPECT_EQ(root->removeChild(c), E_INVALIDARG);
    EXPECT_EQ(ChildTags(root), "b a");
    // A removed element can go below another one.
    ASSERT_EQ(a->addChild(c, 0, -1), S_OK);
    EXPECT_EQ(ChildTags(a), "c");
    // A child that moves to another parent leaves the old parent's collection.
    IXMLElement* b = nullptr;
    coll->item(0, &b);
    ASSERT_EQ(a->addChild(b, 99, -1), S_OK);
    coll->get_length(&n);
    // Of the three children only a is left: c was removed and b has just moved below a.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ChildTags(a), "c b");
    // An element cannot go below itself or below its own descendant.
    EXPECT_EQ(c->addChild(c, 0, -1), E_INVALIDARG);
    EXPECT_EQ(c->addChild(root, 0, -1), E_INVALIDARG);
    // The refused calls must have left the tree as it was, with c before b below a.
    EXPECT_NE(Saved(doc).find("<a>\n    <c/>\n    <b/>\n  </a>"), std::string::npos) << Saved(doc);
    for (IXMLUnknown* p : std::initializer_list<IXMLUnknown*>{b, c, a, coll, root, doc}) p->Release();
}

TEST(XmlDocument, ElementsOfAnotherDocumentAreRefused)
{
    IXMLDocument* one = Parse("<R/>");
    IXMLDocument* two = Parse("<R/>");
    IXMLElement* root = Root(one);
    IXMLElement* stranger = NewElement(two, "X");
    // Both documents have the same content; what counts is which one created the element.
    EXPECT_EQ(root->addChild(stranger, 0, -1), E_INVALIDARG);
    for (IXMLUnknown* p : std::initializer_list<IXMLUnknown*>{stranger, root, two, one}) p->Release();
}

TEST(XmlDocument, ChildrenAreElementsOnly)
{
    IXMLDocument* doc = Parse("<R>\n  text <!-- note --><a/><?pi x?>\n  <b/>\n</R>");
    IXMLElement* root = Root(doc);
    // Text, comments and processing instructions are skipped and take no index, so item(0) is a
    // although text stands before it.
    EXPECT_EQ(ChildTags(root), "a b");
    IXMLElementCollection* coll = nullptr;
    IXMLElement* a = nullptr;
    root->get_children(&coll);
    coll->item(0, &a);
    // Starts as a non-null value to show that get_children itself sets the pointer to null when it
    // returns S_FALSE.
    IXMLElementCollection* none = reinterpret_cast<IXMLElementCollection*>(1);
    EXPECT_EQ(a->get_children(&none), S_FALSE);
    EXPECT_EQ(none, nullptr);
    for (IXMLUnknown* p : std::initializer_list<IXMLUnknown*>{a, coll, root, doc}) p->Release();
}

TEST(XmlDocument, NamesMatchExactly)
{
    IXMLDocument* doc = Parse("<R Width='1'><Zone/><zone id='2'/></R>");
    IXMLElement* root = Root(doc);
    EXPECT_EQ(Attr(root, "width"), "<none>");
    EXPECT_EQ(Attr(root, "Width"), "1");
    IXMLElementCollection* coll = nullptr;
    root->get_children(&coll);
    IXMLElement* z = nullptr;
    // Zone comes first and differs only in case; the id of 2 shows that the exact match was taken.
    ASSERT_EQ(coll->item("zone", &z), S_OK);
    EXPECT_EQ(Attr(z, "id"), "2");
    IXMLElement* missing = nullptr;
    EXPECT_EQ(coll->item("ZONE", &missing), S_FALSE);
    for (IXMLUnknown* p : std::initializer_list<IXMLUnknown*>{z, coll, root, doc}) p->Release();
}

TEST(XmlDocument, AttributeValuesSurviveSaveAndLoad)
{
    // Holds the characters that are markup in XML, then a line break and a tab, which a parser
    // turns into spaces in an attribute unless they are written as character references, and
    // letters of several bytes.
    const char* value = "a<b & \"c\" 'd'\n\tÄÖÜ ß ł €";
    IXMLDocument* doc = nullptr;
    IXMLDocument::CreateInstance(&doc);
    ASSERT_EQ(doc->InitRoot("R"), S_OK);
    IXMLElement* root = Root(doc);
    ASSERT_EQ(root->setAttribute("v", value), S_OK);
    ASSERT_EQ(root->setAttribute("empty", ""), S_OK);
    ASSERT_EQ(root->setAttribute("v2", "old"), S_OK);
    // Setting a name again replaces its value; a second attribute of that name would make the
    // saved text ill-formed.
    ASSERT_EQ(root->setAttribute("v2", "new"), S_OK);
    ASSERT_EQ(root->removeAttribute("empty"), S_OK);
    EXPECT_EQ(root->removeAttribute("empty"), S_FALSE);
    std::string text = Saved(doc);
    // rfind with position 0 can match only at the very start, so this checks a prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << text;
    root->Release();
    doc->Release();

    // The first document is released by now, so the values can come only from the saved text.
    IXMLDocument* back = Parse(text);
    IXMLElement* r = Root(back);
    EXPECT_EQ(Attr(r, "v"), value);
    EXPECT_EQ(Attr(r, "v2"), "new");
    EXPECT_EQ(Attr(r, "empty"), "<none>");
    r->Release();
    back->Release();
}

// Text that XML cannot hold as it stands (a file name's bytes) is stored all the same and reads
// back byte for byte, after saving in either encoding; the stored document stays well-formed.
TEST(XmlDocument, AnyValueReadsBackAsItWasSet)
{
    std::string everyByte;
    // Begins at 1 because the values are passed as C strings, which a zero byte would end.
    for (int c = 1; c < 256; ++c) everyByte += char(c);
    const std::string values[] = {
        "caf\xE9.jpg",                 // Latin-1, no UTF-8
        "a\x01z\x1F\x7F",              // control characters
        "\xED\xA0\x80",                // a surrogate
        "\xEF\xBF\xBE \xEF\xBF\xBF",  // the two non-characters
        "\xEF\x9C\x81 \xEF\x9F\xBF",  // the private characters the stored form uses
        "\xE2\x82",                    // a sequence cut short
        "Bild \xC3\xA4 \xEF\x9C",       // good text around a broken private character
        everyByte,
    };
    // ISO-8859-2 has no byte for characters such as U+F701 (EF 9C 81), so saving in it has to
    // write them in another way than UTF-8 does.
    for (const char* encoding : {"UTF-8", "ISO-8859-2"}) {
        IXMLDocument* doc = Parse("<R/>");
        IXMLElement* root = Root(doc);
        for (size_t i = 0; i < std::size(values); ++i)
            ASSERT_EQ(root->setAttribute(("v" + std::to_string(i)).c_str(), values[i].c_str()), S_OK) << i;
        EXPECT_EQ(Attr(root, "v0"), values[0]) << "read back before saving";
        std::string text;
        ASSERT_EQ(doc->Save(text, encoding), S_OK);
        root->Release();
        doc->Release();

        // Starts as the opposite of the expected result, so a value that was not set cannot pass.
        HRESULT hr = E_FAIL;
        IXMLDocument* back = Parse(text, &hr);
        ASSERT_EQ(hr, S_OK) << text;
        IXMLElement* r = Root(back);
        for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(Attr(r, ("v" + std::to_string(i)).c_str()), values[i]) << i;
        r->Release();
        back->Release();
    }
}

// A name that is no XML name is refused, and the document then refuses to be saved rather than
// lose the value; new content starts clean.
TEST(XmlDocument, ARefusedAttributeKeepsTheDocumentFromBeingSaved)
{
    IXMLDocument* doc = Parse("<R/>");
    IXMLElement* root = Root(doc);
    // A space inside the name and a digit at its start each break the rules for XML names.
    EXPECT_EQ(root->setAttribute("a b", "x"), E_INVALIDARG);
    EXPECT_EQ(root->setAttribute("1a", "x"), E_INVALIDARG);
    // Filled beforehand to show that a failing Save empties the output and leaves no old text in
    // it.
    std::string out = "old";
    EXPECT_EQ(doc->Save(out), E_FAIL);
    EXPECT_TRUE(out.empty());
    XML_ERROR err;
    doc->GetErrorInfo(&err);
    EXPECT_NE(err.found.str().find("attribute"), std::string::npos);
    // Fresh content also ends the refusal to save, even though root still holds the element that
    // caused it.
    ASSERT_EQ(doc->InitRoot("R"), S_OK);
    EXPECT_EQ(doc->Save(out), S_OK);

    IXMLElement* e = nullptr;
    // Written out as it stands, this tag would close its element and open another one in the saved
    // text.
    EXPECT_EQ(doc->createElement(XMLELEMTYPE_ELEMENT, "A/><B", &e), E_INVALIDARG);
    EXPECT_EQ(doc->createElement(XMLELEMTYPE_ELEMENT, "", &e), E_INVALIDARG);
    EXPECT_EQ(doc->createElement(1, "TEXT", &e), E_NOTIMPL);
    EXPECT_EQ(doc->InitRoot("a b"), E_INVALIDARG);
    root->Release();
    doc->Release();
}

TEST(XmlDocument, ErrorRecordPointsAtTheFault)
{
    HRESULT hr = S_OK;
    IXMLDocument* doc = Parse("<A>\n  <B x='1'>\n  </C>\n</A>\n", &hr);
    EXPECT_EQ(hr, E_FAIL);
    // Non-null at first, so the check below proves that get_root cleared it.
    IXMLElement* root = reinterpret_cast<IXMLElement*>(1);
    EXPECT_EQ(doc->get_root(&root), S_FALSE);
    EXPECT_EQ(root, nullptr);
    XML_ERROR err;
    ASSERT_EQ(doc->GetErrorInfo(&err), S_OK);
    // The closing tag in the third line does not match the open B. The record quotes that line
    // alone, without its line break, and ich has to lie within the quoted text.
    EXPECT_EQ(err.nLine, 3u);
    EXPECT_EQ(err.buffer, "  </C>");
    EXPECT_LE(err.ich, (UINT)err.buffer.GetLength());
    EXPECT_EQ(err.found, "'</C>'");
    EXPECT_NE(err.expected.Find("mismatch"), -1) << err.expected.GetString();
    doc->Release();

    doc = Parse("<A><B>", &hr);
    EXPECT_EQ(hr, E_FAIL);
    doc->GetErrorInfo(&err);
    EXPECT_EQ(err.nLine, 1u);
    EXPECT_EQ(err.found, "end of input");
    doc->Release();

    doc = Parse("", &hr);
    EXPECT_EQ(hr, E_FAIL);
    doc->Release();

    // Bytes that are no UTF-8 are not passed on into the record.
    doc = Parse("<a>\n<b>\xFF</b></a>", &hr);
    EXPECT_EQ(hr, E_FAIL);
    doc->GetErrorInfo(&err);
    EXPECT_EQ(err.nLine, 2u);
    // The byte FF is replaced by a question mark, while the rest of the line is quoted unchanged.
    EXPECT_EQ(err.buffer, "<b>?</b></a>");
    EXPECT_EQ(err.expected.Find('\n'), -1);
    doc->Release();
}

TEST(XmlDocument, ReadsTheDeclaredEncoding)
{
    // "Łódź äöü" in ISO-8859-2: the Ł (0xA3) and ź (0xBC) differ from Latin-1.
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<R t=\"\xA3\xF3\x64\xBC \xE4\xF6\xFC\"/>";
    HRESULT hr = E_FAIL;
    IXMLDocument* doc = Parse(text, &hr);
    ASSERT_EQ(hr, S_OK);
    IXMLElement* root = Root(doc);
    EXPECT_EQ(Attr(root, "t"), "Łódź äöü");
    root->Release();
    // The encoding declared in the source does not carry over: saving without naming one gives
    // UTF-8, in the declaration and in the bytes.
    std::string saved = Saved(doc);
    EXPECT_NE(saved.find("encoding=\"UTF-8\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("t=\"Łódź äöü\""), std::string::npos) << saved;
    doc->Release();
}

TEST(XmlDocument, HostileDocumentsFailCleanly)
{
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    laughs += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">";
    // Each level names the one before it ten times. lol1 stands for 10 copies of the three letters
    // and lol9 for 10 to the 9th, so full expansion would take about 3 GB.
    for (int i = 2; i <= 9; ++i) {
        std::string prev = "&lol" + std::to_string(i - 1) + ";";
        std::string body;
        for (int k = 0; k < 10; ++k) body += prev;
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"" + body + "\">";
    }
    laughs += "]>";
    std::string deep;
    // This text is well-formed, so only its depth of 5,000 can be the reason for refusing it.
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";

    // The entity is used once in element content and once in an attribute value, since both places
    // expand it.
    for (const std::string& text : {laughs + "<lolz>&lol9;</lolz>", laughs + "<lolz a=\"&lol9;\"/>", deep}) {
        HRESULT hr = S_OK;
        IXMLDocument* doc = Parse(text, &hr);
        EXPECT_EQ(hr, E_FAIL) << text.substr(0, 60);
        XML_ERROR err;
        doc->GetErrorInfo(&err);
        EXPECT_FALSE(err.expected.IsEmpty());
        // The quoted line is cut to a bounded length: the nested text is a single line of 5,000 ×
        // 3 + 5,000 × 4 = 35,000 characters.
        EXPECT_LE(err.buffer.GetLength(), 400);
        doc->Release();
    }
}

TEST(XmlDocument, ExternalEntitiesAreNotRead)
{
    // mkstemp writes the real name over the six X, so this has to be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/xml_secretXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "TOPSECRET", 9), 9);
    close(fd);
    // The file is offered in three ways: as an entity in content, as one in an attribute, and as
    // the external DTD itself.
    std::string dtd = std::string("<!DOCTYPE r [<!ENTITY x SYSTEM \"file://") + path + "\">]>";
    for (const std::string& text :
         {dtd + "<r>&x;</r>", dtd + "<r a=\"&x;\"/>", std::string("<!DOCTYPE r SYSTEM \"file://") + path + "\"><r/>"}) {
        HRESULT hr = S_OK;
        IXMLDocument* doc = Parse(text, &hr);
        // Refusing the document and loading it without the entity are both accepted; what matters
        // is that the file's text does not appear.
        if (hr == S_OK) {
            IXMLElement* root = Root(doc);
            EXPECT_EQ(Attr(root, "a").find("TOPSECRET"), std::string::npos);
            root->Release();
        }
        std::string saved;
        // The result is left unchecked because a document that failed to load need not be savable.
        doc->Save(saved);
        EXPECT_EQ(saved.find("TOPSECRET"), std::string::npos) << saved;
        doc->Release();
    }
    unlink(path);
}
