/*
 * Checks that text albums survive on disk as zip archives holding an index.xml, one XML entry per
 * object and its thumbnail, with the archives listed in albums.dat. Tests either build an album
 * through the manager or write an archive by hand, then look into the zip directly or call Start
 * again to read everything back from disk. After such a restart the album has to be looked up anew
 * and loaded before its objects can be examined. Messages shown to the user are collected in
 * "messages", which tests clear before the step whose messages they examine.
 */
#include "ResourceFixture.h"

#include "resources/OVText.h"
#include "resources/OVTextAlbum.h"

#include <sys/resource.h>

#include <csignal>

namespace {

// The caller owns the new object until AddObject succeeds; from then on the tests leave it to the
// album. If AddObject fails, the caller still has to delete it.
COVText* NewText(const char* title, const char* text)
{
    auto* t = new COVText;
    t->SetTitle(title);
    t->SetText(text);
    return t;
}

// Returns the titles in list order, so comparisons check the sequence as well as the content.
// GetNext returns the element at pos and moves pos on, to null after the last one; an empty album
// gives an empty vector.
std::vector<std::string> Titles(COVAlbum* album)
{
    std::vector<std::string> out;
    for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos;)
        out.push_back(album->GetObjectList().GetNext(pos)->GetTitle().GetString());
    return out;
}

class AlbumArchiveTest : public ResourceFixture
{
protected:
    // Start comes last here, and tests call it again to reopen the albums from disk. Those that
    // write an archive by hand do so first and then call Start to have it read.
    void SetUp() override
    {
        ResourceFixture::SetUp();
        UseTextAndClipartTypes();
        Start();
    }

    // Uses EXPECT because a fatal ASSERT can only stand in a function returning void. The album is
    // looked up by title after its creation.
    COVAlbum* CreateTextAlbum(const char* title)
    {
        EXPECT_TRUE(manager->CreateAlbum(Texts(), title));
        return Texts()->FindAlbumByTitle(title);
    }
};

TEST_F(AlbumArchiveTest, AlbumLifeCycleSurvivesRestartAndKeepsArchiveAndListWhole)
{
    COVAlbum* album = CreateTextAlbum("Grüße");
    ASSERT_NE(album, nullptr);
    fs::path archive = TextFolder() / "album0.zip";
    EXPECT_EQ(Run("unzip -t '" + archive.string() + "'"), 0);
    EXPECT_EQ(ListedAlbums(TextFolder()), std::vector<std::string>{"\\album0.zip"});
    std::string index = ReadArchive(archive)["index.xml"];
    EXPECT_NE(index.find("producer=\"OV\""), std::string::npos) << index;
    EXPECT_NE(index.find("title=\"Grüße\""), std::string::npos) << index;

    ASSERT_TRUE(album->AddObject(NewText("Geburtstag", "Alles Gute")));
    ASSERT_TRUE(album->AddObject(NewText("Zeilen", "Erste Zeile\r\nZweite Zeile")));
    ASSERT_TRUE(album->AddObject(NewText("Abstand", "zwei  Blanks")));
    ASSERT_TRUE(album->AddObject(NewText("Weg", "wird gelöscht")));
    EXPECT_EQ(Titles(album), (std::vector<std::string>{"Geburtstag", "Zeilen", "Abstand", "Weg"}));

    // Rename, move, delete.
    COVObj* renamed = album->GetObjectList().GetHead();
    renamed->SetTitle("Zum Geburtstag");
    // FALSE carries the object's members into its XML. It has to come before UpdateObject, which
    // puts the entry into the archive; otherwise the new title would be missing there.
    renamed->ExchangeXml(FALSE);
    ASSERT_TRUE(album->UpdateObject(renamed));
    ASSERT_TRUE(album->MoveObjectToBottom(renamed));
    // The object is already last, so moving it further down is refused with FALSE.
    EXPECT_FALSE(album->MoveObjectDown(renamed));
    // After the move the order is Zeilen, Abstand, Weg, Zum Geburtstag, so index 2 is "Weg".
    ASSERT_TRUE(album->RemoveObject(album->GetObjectList().GetAt(album->GetObjectList().FindIndex(2))));
    EXPECT_EQ(Titles(album), (std::vector<std::string>{"Zeilen", "Abstand", "Zum Geburtstag"}));

    COVAlbum* copy = manager->DuplicateAlbum(album);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ListedAlbums(TextFolder()), (std::vector<std::string>{"\\album0.zip", "\\album1.zip"}));
    EXPECT_EQ(copy->GetObjectCount(), 3);

    auto entries = ReadArchive(archive);
    EXPECT_EQ(entries.size(), 7u); // index + 3 x (XML, thumbnail)
    EXPECT_EQ(entries.count("Weg"), 0u);
    EXPECT_EQ(Run("unzip -t '" + archive.string() + "'"), 0);
    EXPECT_TRUE(messages.empty()) << messages.front();

    // From here on everything comes from disk. The pointers "album" and "copy" belong to the
    // earlier start and are not used again.
    Start();
    ASSERT_EQ(Texts()->GetAlbumList(FALSE).GetCount(), 2);
    COVAlbum* reopened = Texts()->GetAlbumList(FALSE).GetHead();
    EXPECT_EQ(reopened->GetTitle(), "Grüße");
    EXPECT_EQ(reopened->GetProducer(), "OV");
    ASSERT_TRUE(manager->LoadAlbum(reopened, nullptr, 0));
    EXPECT_EQ(Titles(reopened), (std::vector<std::string>{"Zeilen", "Abstand", "Zum Geburtstag"}));
    auto* lines = DYNAMIC_DOWNCAST(COVText, reopened->GetObjectList().GetHead());
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->GetText(), "Erste Zeile\r\nZweite Zeile");
    // The two blanks in a row must come back as two.
    EXPECT_EQ(DYNAMIC_DOWNCAST(COVText, reopened->GetObjectAfter(lines))->GetText(), "zwei  Blanks");
}

// An XML parser turns a raw line break inside an attribute into blanks, so a text with line breaks
// cannot be stored plainly in the "text" attribute. "Hallo" stays readable with an empty encoding,
// while "a\r\nb", the bytes 61 0D 0A 62, becomes "YQ0KYg==".
TEST_F(AlbumArchiveTest, TextsAreStoredPlainOrAsBase64AsTheyNeed)
{
    COVAlbum* album = CreateTextAlbum("Texte");
    ASSERT_TRUE(album->AddObject(NewText("Wort", "Hallo")));
    ASSERT_TRUE(album->AddObject(NewText("Zeilen", "a\r\nb")));
    auto entries = ReadArchive(TextFolder() / "album0.zip");
    // Texts without a file take the entry names "(n).xml".
    const std::string plain = entries["(0).xml"];
    const std::string coded = entries["(1).xml"];
    EXPECT_NE(plain.find("encoding=\"\""), std::string::npos) << plain;
    EXPECT_NE(plain.find("text=\"Hallo\""), std::string::npos) << plain;
    EXPECT_NE(coded.find("encoding=\"base64\""), std::string::npos) << coded;
    EXPECT_NE(coded.find("text=\"YQ0KYg==\""), std::string::npos) << coded;
    EXPECT_NE(plain.find("width=\"0\""), std::string::npos);
    EXPECT_EQ(entries.count("(0).thumb.bmp"), 1u);
}

// In Windows-1252 "üß" is the two bytes FC DF, which are not valid UTF-8; in UTF-8 it is C3 BC C3
// 9F. Both forms carry the same encoding="base64", so the reader has to tell them apart by the
// decoded bytes.
TEST_F(AlbumArchiveTest, Base64TextsOfTheOriginalAreWindows1252)
{
    // "Grüße\r\naus Köln" as the original wrote it: Windows-1252 bytes in Base64.
    const std::string legacy = "R3L832UNCmF1cyBL9mxu";
    fs::create_directories(TextFolder());
    WriteArchive(
        TextFolder() / "album0.zip",
        {{"index.xml", "<?xml version=\"1.0\"?><ALBUM><PROPERTY producer=\"OV\" title=\"Alt\" description=\"\"/>"
                       "<OBJECTS><OBJECT href=\"a.xml\"/></OBJECTS></ALBUM>"},
         {"a.xml", "<?xml version=\"1.0\"?><OBJECT><PROPERTIES url=\"\" thumbnail=\"\" title=\"Gruss\" "
                   "relativepath=\"false\" crc32=\"0\" encoding=\"base64\" text=\"" +
                       legacy + "\"/></OBJECT>"}});
    // An archive written by hand must also be listed here for Start to find it. The temporary
    // stream closes at the end of the statement, before Start reads the file.
    std::ofstream(TextFolder() / "albums.dat") << "<ALBUMS><ALBUM path=\"\\album0.zip\"/></ALBUMS>";
    Start();
    COVAlbum* old = Texts()->FindAlbumByTitle("Alt");
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(manager->LoadAlbum(old, nullptr, 0));
    ASSERT_EQ(old->GetObjectCount(), 1);
    EXPECT_EQ(static_cast<COVText*>(old->GetFirstObject())->GetText(), "Grüße\r\naus Köln");

    // Written here it is UTF-8, and it reads back the same.
    COVAlbum* album = CreateTextAlbum("Neu");
    ASSERT_TRUE(album->AddObject(NewText("Gruss", "Grüße\r\naus Köln")));
    // The old album holds album0.zip, so the new one is album1.zip. The string looked for is the
    // Base64 form of the UTF-8 bytes.
    EXPECT_NE(ReadArchive(TextFolder() / "album1.zip")["(0).xml"].find("R3LDvMOfZQ0KYXVzIEvDtmxu"), std::string::npos);
    Start();
    COVAlbum* back = Texts()->FindAlbumByTitle("Neu");
    ASSERT_TRUE(manager->LoadAlbum(back, nullptr, 0));
    EXPECT_EQ(static_cast<COVText*>(back->GetFirstObject())->GetText(), "Grüße\r\naus Köln");
}

TEST_F(AlbumArchiveTest, EntryNamesStayUniqueWithinTheAlbum)
{
    COVAlbum* album = CreateTextAlbum("Namen");
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        COVText* t = NewText("t", "x");
        // The name set here is only a wish: AddObject replaces it when the album already has such
        // an entry, so the test reads it back after adding. The first text keeps "photo.jpg.xml",
        // the second becomes "(0).xml" and the third "(1).xml".
        t->SetEntryName("photo.jpg.xml");
        t->SetThumbnailName("photo.jpg.thumb.bmp");
        ASSERT_TRUE(album->AddObject(t));
        names.push_back(t->GetEntryName().GetString());
    }
    // Without a file the prefix is empty.
    EXPECT_EQ(names, (std::vector<std::string>{"photo.jpg.xml", "(0).xml", "(1).xml"}));
}

TEST_F(AlbumArchiveTest, SortingByTextAndTitleRewritesTheIndex)
{
    COVAlbum* album = CreateTextAlbum("Sortiert");
    album->AddObject(NewText("b", "3"));
    album->AddObject(NewText("A", "1"));
    album->AddObject(NewText("c", "2"));
    // Column 1 sorts by title, column 2 by text. By text the values 1, 2, 3 belong to A, c, b, an
    // order that differs from the one by title, so the two sorts cannot be mistaken for each
    // other.
    ASSERT_TRUE(album->SortObjects(1, TRUE));
    EXPECT_EQ(Titles(album), (std::vector<std::string>{"A", "b", "c"}));
    ASSERT_TRUE(album->SortObjects(2, TRUE));
    EXPECT_EQ(Titles(album), (std::vector<std::string>{"A", "c", "b"}));
    Start();
    COVAlbum* reopened = Texts()->FindAlbumByTitle("Sortiert");
    manager->LoadAlbum(reopened, nullptr, 0);
    // The order after the restart can only come from the archive, so the last sort must have been
    // written there.
    EXPECT_EQ(Titles(reopened), (std::vector<std::string>{"A", "c", "b"}));
}

TEST_F(AlbumArchiveTest, LoadingTwiceDoesNotDuplicateObjects)
{
    COVAlbum* album = CreateTextAlbum("Einmal");
    album->AddObject(NewText("a", "a"));
    Start();
    COVAlbum* reopened = Texts()->FindAlbumByTitle("Einmal");
    ASSERT_TRUE(reopened->Load(nullptr, 0));
    // The second Load must report success too, but leave the one object as it is.
    ASSERT_TRUE(reopened->Load(nullptr, 0));
    EXPECT_EQ(reopened->GetObjectCount(), 1);
}

// The index spells HREF, Producer and Title with capitals, refers to "a.xml" while the entry is
// "A.XML", and puts PROPERTY after OBJECTS. Reading must cope with all of this, and writing must
// not leave old and new spellings side by side.
TEST_F(AlbumArchiveTest, OldCapitalisedIndexIsReadAndUpdated)
{
    fs::create_directories(TextFolder());
    const std::string object =
        "<?xml version=\"1.0\"?><OBJECT><PROPERTIES url=\"\" thumbnail=\"a.bmp\" title=\"Alt\" relativepath=\"false\" "
        "crc32=\"0\" encoding=\"\" text=\"alt\"/></OBJECT>";
    WriteArchive(TextFolder() / "album0.zip",
                 {{"index.xml", "<?xml version=\"1.0\"?><ALBUM><OBJECTS><OBJECT HREF=\"a.xml\"/></OBJECTS>"
                                "<PROPERTY Producer=\"OV\" Title=\"Altes Album\" description=\"d\"/></ALBUM>"},
                  {"A.XML", object}});
    std::ofstream(TextFolder() / "albums.dat") << "<ALBUMS><ALBUM path=\"\\album0.zip\"/></ALBUMS>";
    Start();
    COVAlbum* album = Texts()->FindAlbumByTitle("Altes Album");
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->GetProducer(), "OV");
    ASSERT_TRUE(manager->LoadAlbum(album, nullptr, 0));
    ASSERT_EQ(album->GetObjectCount(), 1);
    auto* text = static_cast<COVText*>(album->GetFirstObject());
    text->SetText("neu");
    text->ExchangeXml(FALSE);
    ASSERT_TRUE(album->UpdateObject(text));
    album->SetTitle("Umbenannt");
    // Carries the new title from the album into its index XML, which SaveIndex then writes.
    album->ExchangeProperties(FALSE);
    ASSERT_TRUE(album->SaveIndex());
    std::string index = ReadArchive(TextFolder() / "album0.zip")["index.xml"];
    // XML names are case-sensitive, so "Title" and "title" could both stand in one element. The
    // capitalised one must be gone, or the old album title would remain beside the new one.
    EXPECT_EQ(index.find("Title="), std::string::npos) << index;
    Start();
    album = Texts()->FindAlbumByTitle("Umbenannt");
    ASSERT_NE(album, nullptr);
    manager->LoadAlbum(album, nullptr, 0);
    EXPECT_EQ(static_cast<COVText*>(album->GetFirstObject())->GetText(), "neu");
}

// Damaged archives: the reader reports and keeps going, and nothing else is lost.
TEST_F(AlbumArchiveTest, DamagedEntriesAreReportedAndKeptInTheIndex)
{
    fs::create_directories(TextFolder());
    const std::string good =
        "<?xml version=\"1.0\"?><OBJECT><PROPERTIES title=\"Gut\" text=\"ok\" thumbnail=\"gut.bmp\"/></OBJECT>";
    // Each odd value has a fallback: crc32 "abc" reads as 0, relativepath "vielleicht" as false,
    // "BASE64" counts as "base64", and the "!!!" before the Base64 text is skipped, which leaves
    // "Hallo".
    const std::string wrongTypes =
        "<?xml version=\"1.0\"?><OBJECT><PROPERTIES title=\"Seltsam\" crc32=\"abc\" relativepath=\"vielleicht\" "
        "encoding=\"BASE64\" text=\"!!!SGFsbG8=\"/></OBJECT>";
    // The index has five references: a good entry, one missing from the zip, one with broken XML,
    // one without href and one with odd values. Only the first and the last become objects.
    WriteArchive(TextFolder() / "album0.zip",
                 {{"index.xml", "<ALBUM><PROPERTY title=\"Kaputt\"/><OBJECTS><OBJECT href=\"gut.xml\"/>"
                                "<OBJECT href=\"fehlt.xml\"/><OBJECT href=\"kaputt.xml\"/><OBJECT/>"
                                "<OBJECT href=\"seltsam.xml\"/></OBJECTS></ALBUM>"},
                  {"gut.xml", good},
                  {"gut.bmp", "BM this is no picture"},
                  {"kaputt.xml", "<OBJECT><PROPERTIES"},
                  {"seltsam.xml", wrongTypes}});
    std::ofstream(TextFolder() / "albums.dat") << "<ALBUMS><ALBUM path=\"\\album0.zip\"/></ALBUMS>";
    Start();
    COVAlbum* album = Texts()->FindAlbumByTitle("Kaputt");
    ASSERT_NE(album, nullptr);
    messages.clear();
    // Damaged entries do not make the load fail: it returns TRUE and reports them through
    // messages.
    ASSERT_TRUE(manager->LoadAlbum(album, nullptr, 0));
    EXPECT_EQ(Titles(album), (std::vector<std::string>{"Gut", "Seltsam"}));
    const std::string path = (TextFolder() / "album0.zip").string();
    std::string expected = "Fehler im Archiv " + path + " die Datei fehlt.xml ist";
    EXPECT_TRUE(AnyMessageContains(expected)) << expected;
    EXPECT_TRUE(AnyMessageContains(" die Datei kaputt.xml ist fehlerhaft."));
    // The OBJECT without href has no name to show, hence the two blanks in a row.
    EXPECT_TRUE(AnyMessageContains(" die Datei  ist fehlerhaft."));

    auto* odd = static_cast<COVText*>(album->GetLastObject());
    EXPECT_EQ(odd->GetCrc32(), 0u);
    EXPECT_FALSE(odd->IsRelativePath());
    EXPECT_EQ(odd->GetText(), "Hallo");

    album->LoadThumbnails(nullptr, 0);
    // "gut.bmp" is no picture, so the object stays in the album but has no thumbnail.
    EXPECT_FALSE(album->GetFirstObject()->HasThumbnail());

    // Reordering keeps the references of the damaged entries.
    ASSERT_TRUE(album->MoveObjectToTop(odd));
    std::string index = ReadArchive(TextFolder() / "album0.zip")["index.xml"];
    // Moving an object rewrites the index from an album that holds only two objects. The
    // references that gave no object must be carried over, or a simple reordering would drop them
    // for good.
    for (const char* href : {"href=\"seltsam.xml\"", "href=\"gut.xml\"", "href=\"fehlt.xml\"", "href=\"kaputt.xml\""})
        EXPECT_NE(index.find(href), std::string::npos) << href;
    EXPECT_LT(index.find("seltsam.xml"), index.find("gut.xml"));
}

TEST_F(AlbumArchiveTest, TruncatedArchiveFailsToLoadAndIsLeftAlone)
{
    COVAlbum* album = CreateTextAlbum("Abgeschnitten");
    album->AddObject(NewText("a", "a"));
    fs::path archive = TextFolder() / "album0.zip";
    std::string bytes = Slurp(archive);
    // A zip keeps its directory at the end, so half of the file has entries but no directory to
    // find them by.
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    const std::string truncated = Slurp(archive);

    Start();
    EXPECT_EQ(Texts()->GetAlbumList(FALSE).GetCount(), 0);
    EXPECT_TRUE(AnyMessageContains("/album0.zip")) << "the unreadable album is named at start";
    // The new album must not take the name album0.zip, because the unreadable archive still
    // occupies it.
    EXPECT_TRUE(manager->CreateAlbum(Texts(), "Neu"));
    // The unreadable album stays listed, and its file is untouched.
    EXPECT_EQ(ListedAlbums(TextFolder()), (std::vector<std::string>{"\\album1.zip", "\\album0.zip"}));
    EXPECT_EQ(Slurp(archive), truncated);

    // Opened directly, the damaged archive gives a message and no objects.
    COVTextAlbum damaged;
    // This album is built outside the manager, so it needs its file name before Load can find the
    // archive. The name is in the stored form with a leading "\".
    damaged.SetFileName("\\album0.zip");
    messages.clear();
    EXPECT_FALSE(damaged.Load(nullptr, 0));
    ASSERT_FALSE(messages.empty());
    // The user sees the archive's native path, not the stored parts' backslashes.
    EXPECT_NE(messages.back().find((TextFolder() / "album0.zip").string()), std::string::npos) << messages.back();
    EXPECT_EQ(messages.back().find('\\'), std::string::npos) << messages.back();
    EXPECT_EQ(damaged.GetObjectCount(), 0);
}

// Checks that a write that fails halfway changes neither the archive nor the object list, and that
// the album can still be used afterwards.
TEST_F(AlbumArchiveTest, FailedWriteLeavesArchiveAndAlbumAsTheyWere)
{
    COVAlbum* album = CreateTextAlbum("Voll");
    ASSERT_TRUE(album->AddObject(NewText("erst", "eins")));
    fs::path archive = TextFolder() / "album0.zip";
    const std::string before = Slurp(archive);

    // A disk that takes no file larger than the archive is now.
    std::signal(SIGXFSZ, SIG_IGN);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which would end the process by default. With the
    // signal ignored, the write fails with an error that the album can handle.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without special rights.
    small.rlim_cur = before.size();
    setrlimit(RLIMIT_FSIZE, &small);
    COVText* big = NewText("gross", std::string(20000, 'x').c_str());
    messages.clear();
    BOOL added = album->AddObject(big);
    // The limit holds for every file the process writes, so it is lifted before the first check,
    // and the result is kept in "added" until then.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(added);
    EXPECT_TRUE(AnyMessageContains("konnte nicht geändert werden"));
    EXPECT_EQ(Slurp(archive), before);
    EXPECT_EQ(album->GetObjectCount(), 1);
    // The album did not take the object, so it still belongs to the test.
    delete big;

    ASSERT_TRUE(album->AddObject(NewText("zweit", "zwei")));
    Start();
    COVAlbum* reopened = Texts()->FindAlbumByTitle("Voll");
    manager->LoadAlbum(reopened, nullptr, 0);
    EXPECT_EQ(Titles(reopened), (std::vector<std::string>{"erst", "zweit"}));
    std::string index = ReadArchive(archive)["index.xml"];
    size_t refs = 0;
    // Counts the references by searching on from one character after each hit. Two are expected,
    // for "erst" and "zweit"; a third would be a leftover of the failed "gross".
    for (size_t at = index.find("href="); at != std::string::npos; at = index.find("href=", at + 1)) ++refs;
    EXPECT_EQ(refs, 2u) << index;
}

} // namespace
