// Sender records and their fields: defaults, lookups by position, copies, the "user" element and
// the archive form.
#include "core/XmlHelpers.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "project/User.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct FieldValues
{
    int id;
    std::string name, value;
    bool operator==(const FieldValues&) const = default;
};

std::vector<FieldValues> Fields(const CUser& user)
{
    std::vector<FieldValues> out;
    for (POSITION pos = user.GetFieldList().GetHeadPosition(); pos;) {
        const CUserField* f = user.GetFieldList().GetNext(pos);
        out.push_back({f->GetId(), f->GetName().str(), f->GetValue().str()});
    }
    return out;
}

std::string Store(CUser& user)
{
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        user.Serialize(ar);
        ar.Close();
    }
    return std::string((const char*)mf.GetBufferPtr(), (size_t)mf.GetLength());
}

// Reads the bytes into the record; false when the archive reports damage.
bool Load(const std::string& bytes, CUser& user)
{
    CMemFile mf((BYTE*)bytes.data(), (UINT)bytes.size());
    CArchive ar(&mf, CArchive::load);
    try {
        user.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

// The document's text, and the record read back from it by a new reader.
std::string WriteAndReadBack(CUser& user, CUser& back)
{
    IXMLElement* root = nullptr;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("index", &root));
    XmlElementRef rootRef(root);
    XmlElementRef e(user.WriteXml(doc, nullptr));
    EXPECT_TRUE(XmlAddChild(root, e, 0));
    DWORD size = 0;
    HGLOBAL h = XmlSaveToMemory(doc, size);
    std::string text((const char*)GlobalLock(h), size);
    GlobalUnlock(h);
    XmlDocumentRef again(XmlLoadFromMemory(h, size));
    GlobalFree(h);
    XmlElementRef againRoot(XmlGetRoot(again));
    back.ReadXml(XmlFindChild(againRoot, "user"));
    return text;
}

} // namespace

TEST(UserTest, DefaultsLookupsAndAppending)
{
    CUser sample(TRUE);
    const std::vector<FieldValues> fields = Fields(sample);
    ASSERT_EQ(fields.size(), 28u);
    const char* names[] = {"Nachname", "Vorname", "Initialien", "Beruf",    "Straße", "PLZ",        "Ort",
                           "Telefon",  "Fax",     "Mobil",      "Homepage", "E-Mail", "Land",       "Bundesland",
                           "Firma",    "Slogan",  "Titel",      "B_Straße", "B_PLZ",  "B_Ort",      "B_Telefon",
                           "B_Fax",    "B_Mobil", "B_HomePage", "B_E_Mail", "B_Land", "B_Postfach", "B_Bundesland"};
    for (int n = 0; n < 28; ++n) {
        EXPECT_EQ(fields[n].id, n);
        EXPECT_EQ(fields[n].name, names[n]);
        EXPECT_FALSE(fields[n].value.empty()) << n;
    }
    EXPECT_EQ(sample.GetFieldValue(3), "Bürokauffrau");
    EXPECT_EQ(sample.GetFieldValue(14), "Papier & Karten AG");
    EXPECT_EQ(sample.GetFieldValue(27), "Rheinland-Pfalz");
    EXPECT_EQ(CUser(FALSE).GetFieldList().GetCount(), 0);

    // Positions that hold no field.
    for (int position : {-1, 28, 1000}) {
        EXPECT_EQ(sample.GetFieldAt(position), nullptr) << position;
        EXPECT_EQ(sample.GetFieldValue(position), "") << position;
    }
    CUser empty;
    EXPECT_EQ(empty.GetFieldAt(0), nullptr);

    // A missing position appends the default field numbered like the position, at the end.
    empty.SetFieldValue(3, "Gärtner");
    ASSERT_EQ(Fields(empty), (std::vector<FieldValues>{{3, "Beruf", "Gärtner"}}));
    EXPECT_EQ(empty.GetFieldValue(0), "Gärtner");
    empty.SetFieldValue(0, "Koch");
    EXPECT_EQ(Fields(empty), (std::vector<FieldValues>{{3, "Beruf", "Koch"}}));
    EXPECT_FALSE(empty.AddField(28, "x"));
    EXPECT_FALSE(empty.AddField(-1, "x"));
    EXPECT_EQ(empty.GetFieldList().GetCount(), 1);
}

TEST(UserTest, CopiesShareNoField)
{
    CUser source(TRUE);
    std::unique_ptr<CUser> clone(source.Clone());
    EXPECT_EQ(Fields(*clone), Fields(source));
    clone->SetFieldValue(0, "Anders");
    EXPECT_EQ(source.GetFieldValue(0), "Mustermann");

    // CopyFrom appends after the fields already there.
    CUser target;
    target.AddField(5, "99999");
    ASSERT_TRUE(target.CopyFrom(source));
    ASSERT_EQ(target.GetFieldList().GetCount(), 29);
    EXPECT_EQ(target.GetFieldValue(0), "99999");
    EXPECT_EQ(target.GetFieldValue(1), "Mustermann");
    target.GetFieldAt(1)->SetValue("Neu");
    EXPECT_EQ(source.GetFieldValue(0), "Mustermann");
}

TEST(UserTest, UserElementBothWays)
{
    CUser user;
    user.AddField(0, "Müller & Söhne \"GmbH\"");
    user.AddField(1, "");
    user.AddField(16, "Dr.");
    CUser back;
    const std::string text = WriteAndReadBack(user, back);
    EXPECT_EQ(Fields(back), Fields(user));
    // Attributes in their order, fields in list order.
    const size_t first = text.find("<field name=\"Nachname\" id=\"0\" value=");
    const size_t second = text.find("<field name=\"Vorname\" id=\"1\" value=\"\"");
    const size_t third = text.find("<field name=\"Titel\" id=\"16\" value=\"Dr.\"");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    ASSERT_NE(third, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);

    // Reading appends to what the record has; nothing happens without an element.
    back.ReadXml(nullptr);
    EXPECT_EQ(back.GetFieldList().GetCount(), 3);

    // Children of any name are read, one field per child; missing or bad attributes give 0 and
    // empty texts. An element without children gives a record without fields.
    HGLOBAL h = nullptr;
    const std::string xml =
        "<user><field name=\"Ort\" id=\"6\" value=\"Bonn\"/><item id=\"x\"/><other value=\"v\"/></user>";
    h = GlobalAlloc(GMEM_MOVEABLE, xml.size());
    memcpy(GlobalLock(h), xml.data(), xml.size());
    GlobalUnlock(h);
    XmlDocumentRef doc(XmlLoadFromMemory(h, (DWORD)xml.size()));
    GlobalFree(h);
    XmlElementRef root(XmlGetRoot(doc));
    CUser odd;
    odd.ReadXml(root);
    EXPECT_EQ(Fields(odd), (std::vector<FieldValues>{{6, "Ort", "Bonn"}, {0, "", ""}, {0, "", "v"}}));

    CUser none, noneBack;
    const std::string emptyText = WriteAndReadBack(none, noneBack);
    EXPECT_NE(emptyText.find("<user/>"), std::string::npos) << emptyText;
    EXPECT_EQ(noneBack.GetFieldList().GetCount(), 0);
}

TEST(UserTest, ArchiveFormGoldenBytes)
{
    CUser none;
    EXPECT_EQ(Store(none), std::string("\0\0\0\0", 4));

    // A 300-character value takes the prefix 0xFF and the 16-bit length.
    const std::string long300(300, 'a');
    CUser user;
    user.AddField(0, "Zoë");
    user.AddField(1, long300.c_str());
    std::string expected("\x02\0\0\0", 4);
    expected += std::string("\0\0\0\0", 4) + "\x08Nachname" + "\x04Zo\xC3\xAB";
    expected += std::string("\x01\0\0\0", 4) + "\x07Vorname" + std::string("\xFF\x2C\x01", 3) + long300;
    EXPECT_EQ(Store(user), expected);

    CUser back;
    ASSERT_TRUE(Load(expected, back));
    EXPECT_EQ(Fields(back), Fields(user));
}

TEST(UserTest, DamagedArchivesFailWithoutLeaks)
{
    CUser user(TRUE);
    const std::string whole = Store(user);
    // Every cut of the stream reports damage; what was read whole stays in the record.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        CUser back;
        EXPECT_FALSE(Load(whole.substr(0, cut), back)) << cut;
        EXPECT_LT(back.GetFieldList().GetCount(), 28) << cut;
    }
    struct Case
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"negative count", std::string("\xFF\xFF\xFF\xFF", 4)},
        {"count beyond the data", std::string("\xFF\xFF\xFF\x7F\0\0\0\0\0\0", 10)},
        {"text longer than the file", std::string("\x01\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 15)},
    };
    for (const Case& c : cases) {
        CUser back;
        EXPECT_FALSE(Load(c.bytes, back)) << c.what;
        EXPECT_EQ(back.GetFieldList().GetCount(), 0) << c.what;
    }
}
