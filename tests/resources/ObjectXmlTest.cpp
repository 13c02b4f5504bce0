/*
 * Checks how resource objects keep their fields through an XML document, an archive, a copy and a
 * thumbnail BMP, and that field albums show the store's own objects. For XML, the setters change
 * the object, CreateXml makes the document, ExchangeXml(FALSE) writes the fields into it, and
 * XmlOf and Reread carry the text over to a new object. For archives, RoundTrip writes to a memory
 * file, rewinds it and reads it again. The album test loads its field store before the fixture
 * starts and still reads it after the manager is gone.
 */
#include "ResourceFixture.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "project/UserDataStore.h"
#include "resources/OVColor.h"
#include "resources/OVFont.h"
#include "resources/OVText.h"
#include "resources/UserDataAlbum.h"

#include <cstring>

namespace {

// The object's document as text.
std::string XmlOf(COVObj& obj)
{
    DWORD size = 0;
    HGLOBAL h = XmlSaveToMemory(obj.GetDocument(), size);
    // The length comes from size, not from a closing zero. The memory block is the caller's to
    // free, so its content is copied into the string first.
    std::string s((const char*)GlobalLock(h), size);
    GlobalUnlock(h);
    GlobalFree(h);
    return s;
}

// Reads the document text into a new object of the same kind.
template <class T> std::unique_ptr<T> Reread(const std::string& xml)
{
    auto obj = std::make_unique<T>();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, xml.size());
    std::memcpy(GlobalLock(h), xml.data(), xml.size());
    GlobalUnlock(h);
    EXPECT_TRUE(obj->LoadFromXmlMemory(h, (DWORD)xml.size()));
    GlobalFree(h);
    return obj;
}

// store and load must make the same calls in the same order, because an archive is a plain byte
// sequence with no names to find a field by.
template <class Store, class Load> void RoundTrip(Store store, Load load)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        // Closing the archive flushes what it has buffered; without that the load below could meet
        // a file that is too short.
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    load(ar);
}

// A 2 x 1 picture of 24 bits as a packed DIB.
std::vector<BYTE> SmallDib()
{
    // 40 bytes of header and one row: 2 pixels of 3 bytes make 6, padded to 8 because DIB rows end
    // on a 4-byte boundary. At 24 bits no colour table lies between the two.
    std::vector<BYTE> dib(40 + 8, 0);
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = 2;
    h.biHeight = 1;
    h.biPlanes = 1;
    h.biBitCount = 24;
    std::memcpy(dib.data(), &h, sizeof h);
    dib[40] = 0xFF;
    return dib;
}

TEST(ObjectXml, BaseFieldsRoundTripAndCrcKeepsAllBits)
{
    COVText obj;
    obj.SetTitle("Rose & <Tulpe>");
    obj.SetUrl("\\blumen\\rose.txt");
    obj.SetRelativePath(TRUE);
    obj.SetThumbnailName("rose.thumb.bmp");
    obj.SetCrc32(4294967295u);
    obj.SetText("Ein  Gruß\nzwei Zeilen");
    ASSERT_TRUE(obj.CreateXml());
    // FALSE is the direction from the fields to the document.
    obj.ExchangeXml(FALSE);
    std::string xml = XmlOf(obj);
    EXPECT_NE(xml.find("crc32=\"4294967295\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("width=\"0\" height=\"0\""), std::string::npos) << xml;

    auto back = Reread<COVText>(xml);
    EXPECT_EQ(back->GetTitle(), obj.GetTitle());
    EXPECT_EQ(back->GetUrl(), obj.GetUrl());
    EXPECT_TRUE(back->IsRelativePath());
    EXPECT_EQ(back->GetThumbnailName(), "rose.thumb.bmp");
    EXPECT_EQ(back->GetCrc32(), 4294967295u);
    EXPECT_EQ(back->GetText(), obj.GetText());

    // An existing document is kept; the fields reach it only through ExchangeXml.
    obj.SetTitle("neu");
    EXPECT_TRUE(obj.CreateXml());
    EXPECT_EQ(Reread<COVText>(XmlOf(obj))->GetTitle(), "Rose & <Tulpe>");
}

TEST(ObjectXml, AttributeValuesAsDocumentsCarryThem)
{
    struct Case
    {
        // Text that is no number gives 0, -1 gives 32 set bits, and 4294967296, one more than 32
        // bits can hold, gives 0. Both true and 1 switch the flag on. SGFs decodes to Hal and bG8=
        // to lo, so the line break between them is skipped, and BASE64 is accepted in capitals. A
        // missing text attribute gives an empty text.
        const char* properties;
        DWORD crc;
        bool relative;
        const char* text;
    } cases[] = {
        {"crc32=\"abc\" relativepath=\"true\" text=\"x\"", 0, true, "x"},
        {"crc32=\"-1\" relativepath=\"1\" encoding=\"BASE64\" text=\"SGFs\r\nbG8=\"", 0xFFFFFFFFu, true, "Hallo"},
        {"crc32=\"4294967296\" relativepath=\"0\"", 0, false, ""},
    };
    for (const Case& c : cases) {
        std::string xml = std::string("<OBJECT><PROPERTIES ") + c.properties + "/></OBJECT>";
        auto obj = Reread<COVText>(xml);
        EXPECT_EQ(obj->GetCrc32(), c.crc) << c.properties;
        EXPECT_EQ((bool)obj->IsRelativePath(), c.relative) << c.properties;
        EXPECT_EQ(obj->GetText(), c.text) << c.properties;
    }
    // AAEC decodes to the bytes 0, 1 and 2. The length 3 is given because a plain literal would
    // end at the leading zero.
    EXPECT_EQ(Reread<COVText>("<OBJECT><PROPERTIES encoding=\"base64\" text=\"AAEC\"/></OBJECT>")->GetText().str(),
              std::string("\0\1\2", 3));
    // Without "PROPERTIES" the fields stay as they were.
    auto bare = Reread<COVText>("<OBJECT><OTHER title=\"x\"/></OBJECT>");
    EXPECT_TRUE(bare->GetTitle().IsEmpty());
}

TEST(ObjectXml, ArchiveFormsOfTextFontColourAndField)
{
    COVText text;
    text.SetUrl("u");
    text.SetTitle("t");
    text.SetRelativePath(TRUE);
    text.SetText("Zeile\r\n");
    COVText textBack;
    RoundTrip(
        [&](CArchive& ar) {
            text.Serialize(ar);
            text.SerializeText(ar, 0);
        },
        [&](CArchive& ar) {
            textBack.Serialize(ar);
            textBack.SerializeText(ar, 0);
        });
    EXPECT_EQ(textBack.GetTitle(), "t");
    EXPECT_TRUE(textBack.IsRelativePath());
    EXPECT_EQ(textBack.GetText(), "Zeile\r\n");

    COVColor colour(RGB(1, 2, 3));
    colour.SetName("Rot");
    colour.SetSecondName("zwei");
    colour.SetTitle("c");
    COVColor colourBack;
    RoundTrip([&](CArchive& ar) { colour.Serialize(ar); }, [&](CArchive& ar) { colourBack.Serialize(ar); });
    EXPECT_EQ(colourBack.GetSecondName(), "zwei");
    EXPECT_EQ(colourBack.GetTitle(), "c");
    // The archive form carries the second name and the title but neither the colour value nor the
    // name, so the object read back has 0 and an empty name. Clone, below, copies both.
    EXPECT_EQ(colourBack.GetColor(), 0u);
    EXPECT_TRUE(colourBack.GetName().IsEmpty());
    std::unique_ptr<COVObj> colourCopy(colour.Clone());
    EXPECT_EQ(static_cast<COVColor*>(colourCopy.get())->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(static_cast<COVColor*>(colourCopy.get())->GetName(), "Rot");

    COVFont font("url");
    font.SetTitle("Liberation Sans");
    COVFont fontBack;
    RoundTrip([&](CArchive& ar) { font.SerializeFont(ar, 0); }, [&](CArchive& ar) { fontBack.SerializeFont(ar, 0); });
    EXPECT_EQ(fontBack.GetUrl(), "url");
    EXPECT_EQ(fontBack.GetTitle(), "Liberation Sans");

    // The check on the clone compares the address of this array, not its numbers, so the field
    // keeps the pointer it was given. The array is static and outlives both field and clone.
    static const int parts[] = {3, 4};
    CUserData field(7, "First name Surname", parts, 2);
    CUserData fieldBack;
    RoundTrip([&](CArchive& ar) { field.Serialize(ar); }, [&](CArchive& ar) { fieldBack.Serialize(ar); });
    EXPECT_EQ(fieldBack.GetFieldId(), 7);
    EXPECT_EQ(fieldBack.GetName(), "First name Surname");
    EXPECT_TRUE(fieldBack.IsMultiValue());
    std::unique_ptr<COVObj> fieldCopy(field.Clone());
    EXPECT_EQ(static_cast<CUserData*>(fieldCopy.get())->GetComponents(), parts);
}

// Texts an attribute cannot hold as they stand travel in Base64, and an earlier Base64 text of
// the same document never comes back in their place.
TEST(ObjectXml, TextsWithControlCharactersReplaceTheEarlierText)
{
    COVText text;
    text.SetText("alt\nzwei Zeilen");
    ASSERT_TRUE(text.CreateXml());
    text.ExchangeXml(FALSE);
    // Bytes that are no UTF-8 come back as they were.
    const struct
    {
        // The second text is split into two literals because \x1Fb would be read as a single
        // escape. The third ends in 0xC3, the lead byte of a two-byte UTF-8 character whose second
        // byte is missing.
        const char* now;
        const char* back;
    } cases[] = {{"neu\x01", "neu\x01"},
                 {"a\x1F"
                  "b",
                  "a\x1F"
                  "b"},
                 {"kaputt \xC3", "kaputt \xC3"}};
    for (const auto& c : cases) {
        text.SetText(c.now);
        text.ExchangeXml(FALSE);
        EXPECT_EQ(Reread<COVText>(XmlOf(text))->GetText(), c.back);
    }
    text.SetText("schlicht");
    text.ExchangeXml(FALSE);
    std::string xml = XmlOf(text);
    // Going back to a plain text empties the encoding attribute; a base64 left there would make
    // the reader decode the plain word.
    EXPECT_NE(xml.find("encoding=\"\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("text=\"schlicht\""), std::string::npos) << xml;
}

TEST(ObjectXml, ReplacePathsLowersTheUrlFirst)
{
    COVText obj;
    CStringList from, to, one;
    from.AddTail("\\tiere\\");
    to.AddTail("\\zoo\\");
    one.AddTail("x");
    one.AddTail("y");
    obj.SetUrl("\\Tiere\\Hund.WMF");
    EXPECT_TRUE(obj.ReplacePaths(from, to));
    EXPECT_EQ(obj.GetUrl(), "\\zoo\\hund.wmf");
    obj.SetUrl("\\ABC");
    // One search text against two replacements, and \ABC does not contain it: the result is FALSE,
    // yet the URL has been lowered.
    EXPECT_FALSE(obj.ReplacePaths(from, one));
    EXPECT_EQ(obj.GetUrl(), "\\abc");
}

TEST(ObjectXml, ThumbnailsAreCheckedCopiedAndStoredAsBmpFiles)
{
    std::vector<BYTE> dib = SmallDib();
    auto* thumb = new CPictureInfo;
    ASSERT_TRUE(thumb->CopyOutside(dib.data(), dib.size()));
    EXPECT_FALSE(CPictureInfo().CopyOutside(dib.data(), dib.size() - 1)) << "pixels missing";

    auto source = std::make_unique<COVText>();
    source->SetThumbnail(thumb);
    COVText copy;
    copy.CopyFrom(source.get());
    // The source is destroyed before the copy is looked at, so a copy that merely pointed to the
    // source's thumbnail would show up here.
    source.reset();
    ASSERT_TRUE(copy.HasThumbnail());
    EXPECT_EQ(copy.GetThumbnail()->GetWidth(), 2);

    DWORD size = 0;
    HGLOBAL bmp = copy.GetThumbnailBmp(size);
    ASSERT_NE(bmp, nullptr);
    // A BMP file puts 14 bytes of file header before the DIB: 14 + 48 = 62. The offset of the
    // pixels, read at byte 10 below, is 14 + 40 = 54.
    EXPECT_EQ(size, 14 + dib.size());
    const BYTE* p = (const BYTE*)GlobalLock(bmp);
    EXPECT_EQ(p[0], 'B');
    DWORD offBits;
    std::memcpy(&offBits, p + 10, 4);
    EXPECT_EQ(offBits, 54u);
    GlobalUnlock(bmp);
    CPictureInfo back;
    EXPECT_TRUE(back.AttachBmpFile(GlobalLock(bmp), size));
    GlobalUnlock(bmp);
    EXPECT_EQ(back.GetSize(), dib.size());
    GlobalFree(bmp);
}

using UserDataAlbumTest = ResourceFixture;

TEST_F(UserDataAlbumTest, AlbumsListTheStoreFieldsAndLeaveThemAlive)
{
    CUserDataStore store;
    ASSERT_TRUE(store.Load());
    SetProfile("AttributeInstallType", 0);
    Start();
    CResType* fields = manager->FindResType(ResTypeId::UserData);
    ASSERT_NE(fields, nullptr);
    COVAlbumList& albums = fields->GetAlbumList(TRUE);
    // The four field albums, then the counter presets.
    ASSERT_EQ(albums.GetCount(), 5);
    const std::pair<const char*, CUserDataList*> tables[] = {{"Privat", &store.GetPrivateFields()},
                                                             {"Business", &store.GetBusinessFields()},
                                                             {"Anlass", &store.GetEventFields()},
                                                             {"Teilnehmer", &store.GetParticipantFields()}};
    POSITION at = albums.GetHeadPosition();
    for (const auto& [title, table] : tables) {
        COVAlbum* album = albums.GetNext(at);
        EXPECT_EQ(album->GetTitle(), title);
        ASSERT_EQ(album->GetObjectCount(), table->GetCount()) << title;
        POSITION field = table->GetHeadPosition();
        // Addresses are compared, not names. Album and table are walked in step, and the equal
        // counts checked before keep field from running past the table's end.
        for (COVObj* obj = album->GetFirstObject(); obj; obj = album->GetObjectAfter(obj))
            EXPECT_EQ(obj, table->GetNext(field)) << title << ": the store's fields, in table order";
        EXPECT_EQ(album->NewObject(), nullptr);
    }
    EXPECT_EQ(albums.GetAt(albums.FindIndex(2))->GetObjectCount(), 9);
    // Destroys the albums while the store still lives; had they deleted the fields, the next line
    // would read a freed object.
    manager.reset();
    EXPECT_EQ(store.GetEventFields().GetHead()->GetName(), "Event") << "the albums let the fields live on";
}

} // namespace

// A long text goes into several Base64 lines and reads back unchanged.
TEST(ObjectXml, LongBase64TextsReadBackTheSame)
{
    std::string long_text;
    // The twelve lines come to 374 bytes in UTF-8 and Ende adds 4; 378 bytes make 504 Base64
    // characters. Double spaces, umlauts and CR LF must come back byte for byte.
    for (int i = 0; i < 12; ++i) long_text += "Zeile " + std::to_string(i) + "  mit Ümlauten äöü\r\n";
    long_text += "Ende";
    COVText text;
    text.SetText(long_text.c_str());
    ASSERT_TRUE(text.CreateXml());
    text.ExchangeXml(FALSE);
    const std::string xml = XmlOf(text);
    EXPECT_NE(xml.find("encoding=\"base64\""), std::string::npos);
    EXPECT_EQ(Reread<COVText>(xml)->GetText().str(), long_text);
}
