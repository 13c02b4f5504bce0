/*
 * Sets profile values and files first, calls Start to build the resource types from them, and then
 * checks types, albums, objects and paths through the manager. Changes to albums are looked at
 * twice, in the manager's own lists and in albums.dat or the archives on disk. A second Start
 * builds the types again from profile and disk, so a test that calls it fetches its album pointers
 * anew. The cache tests depend on the exact order of the load calls, because the order decides
 * which entry is dropped.
 */
#include "ResourceFixture.h"

#include "core/ColorTable.h"
#include "core/WiaDeviceManager.h"
#include "platform/base/PathResolver.h"
#include "resources/FileCrc32.h"
#include "resources/OVColor.h"
#include "resources/OVFontAlbum.h"
#include "resources/OVText.h"
#include "resources/OVTextAlbum.h"
#include "ui/ColorPopup.h"

namespace {

// Returns the titles in list order, so a comparison with the result checks the sequence of the
// albums as well as their names. An empty list gives an empty vector.
std::vector<std::string> AlbumTitles(CResType* type, BOOL builtIn)
{
    std::vector<std::string> out;
    COVAlbumList& list = type->GetAlbumList(builtIn);
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos)->GetTitle().GetString());
    return out;
}

using DataManagerTest = ResourceFixture;

TEST_F(DataManagerTest, EmptyProfileGivesOnlyFontsAndColours)
{
    Start();
    ASSERT_EQ(manager->GetResTypeList().GetCount(), 1);
    CResType* fonts = manager->FindResType(ResTypeId::Font);
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->GetName(), "Font");
    EXPECT_EQ(AlbumTitles(fonts, TRUE), (std::vector<std::string>{"Schriftart", "Farbe"}));
    COVAlbum* colours = fonts->GetAlbumList(TRUE).GetTail();
    // Asserted rather than expected: the first, second and last object are dereferenced right
    // below.
    ASSERT_EQ(colours->GetObjectCount(), kColorTableSize);
    auto* first = static_cast<COVColor*>(colours->GetFirstObject());
    auto* second = static_cast<COVColor*>(colours->GetObjectAfter(first));
    auto* last = static_cast<COVColor*>(colours->GetLastObject());
    EXPECT_EQ(first->GetName(), "Schwarz");
    EXPECT_EQ(second->GetName(), "Braun");
    EXPECT_EQ(second->GetColor(), RGB(165, 42, 0));
    EXPECT_EQ(last->GetName(), "Weiß");
    EXPECT_EQ(last->GetColor(), RGB(255, 255, 255));
    // One table with the colour picker's popup.
    EXPECT_EQ(CColorPopup::ColorTable, g_ColorTable);
    // FindIndex counts from zero, so this is the nineteenth colour of the table.
    auto* lime = static_cast<COVColor*>(colours->GetObjectList().GetAt(colours->GetObjectList().FindIndex(18)));
    EXPECT_EQ(lime->GetName(), "Limonengrün");
    EXPECT_EQ(lime->GetColor(), RGB(50, 205, 50));
    EXPECT_TRUE(first->GetTitle().IsEmpty());
    EXPECT_FALSE(manager->IsExtendedMode());
    // Loading again adds nothing.
    colours->Load(nullptr, 0);
    EXPECT_EQ(colours->GetObjectCount(), kColorTableSize);
}

TEST_F(DataManagerTest, FontAlbumListsTrueTypeFacesOnly)
{
    // The made-up faces must be in place before Start. They are taken out again before the first
    // assertion, because a failed ASSERT leaves the test at once and later tests would then see
    // them.
    SetFontFaceSource([](std::vector<FontFaceEntry>& faces) {
        faces = {{"Liberation Sans", true}, {"Fixed", false}, {"DejaVu Serif", true}};
    });
    Start();
    SetFontFaceSource(nullptr);
    COVAlbum* fonts = manager->FindResType(ResTypeId::Font)->GetAlbumList(TRUE).GetHead();
    // Three faces go in and the one marked false, "Fixed", is left out; the other two keep their
    // order.
    ASSERT_EQ(fonts->GetObjectCount(), 2);
    EXPECT_EQ(fonts->GetFirstObject()->GetTitle(), "Liberation Sans");
    EXPECT_EQ(fonts->GetLastObject()->GetTitle(), "DejaVu Serif");
}

TEST_F(DataManagerTest, PhotoTypeWithDefaultNameAndSourceAlbums)
{
    // The value 0 is enough to bring a type in. The clipart type, whose value is not set, is
    // expected to be missing below.
    SetProfile("PictureInstallType", 0);
    SetProfile("QM", "x");
    Start();
    CResType* photos = manager->FindResType(ResTypeId::Photo);
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->GetName(), "Fotos");
    EXPECT_EQ(AlbumTitles(photos, TRUE),
              (std::vector<std::string>{" von Festplatte", " von DigiCam (USB)", " von DigiCam (Twain)", " von Scanner",
                                        " aus dem Internet"}));
    // The empty profile of the first test leaves this mode off.
    EXPECT_TRUE(manager->IsExtendedMode());
    EXPECT_EQ(manager->FindResType(ResTypeId::Clipart), nullptr);

    // With the WIA holder ready, photos and backgrounds get the WIA source as well.
    SetProfile("BackgroundInstallType", 0);
    // Has to be initialised before the next Start, where the source albums are made. The same
    // photo type then has six of them instead of five, with the WIA source in fourth place.
    CWiaDeviceManager wia;
    ASSERT_TRUE(wia.Initialize());
    Start();
    const std::vector<std::string> sources{" von Festplatte",    " von DigiCam (USB)", " von DigiCam (Twain)",
                                           " von DigiCam (WIA)", " von Scanner",       " aus dem Internet"};
    EXPECT_EQ(AlbumTitles(manager->FindResType(ResTypeId::Photo), TRUE), sources);
    EXPECT_EQ(AlbumTitles(manager->FindResType(ResTypeId::Background), TRUE), sources);
}

TEST_F(DataManagerTest, EveryTypeOfTheTableWithItsNameAlbumsAndClasses)
{
    // Each row's install value is set, so that the whole table is built and can be compared with
    // the cases below.
    for (const ResTypeRow& row : ResTypeRows()) SetProfile(row.installValue, 0);
    Start();
    struct Case
    {
        // The id also serves as index into g_strResTypeNames further down, so the enumeration and
        // that array must keep the same order. A null objectClass stands for a type that makes no
        // object from a file.
        ResTypeId id;
        const char* name;
        size_t builtIns;
        const char* objectClass; // made from a file, and mapped back to the type
    };
    const Case cases[] = {
        {ResTypeId::Photo, "Fotos", 5, "CPicture"},
        {ResTypeId::Clipart, "Clipart", 2, "CClipart"},
        {ResTypeId::Outline, "Elfen Umrissz.", 2, "COutline"},
        {ResTypeId::Background, "Hintergrundmotive", 5, "CBackground"},
        {ResTypeId::DPBackground, "DesignPapier Hintergründe", 1, "CDPBackground"},
        {ResTypeId::BCFrame, "Umrandungen", 1, "CBCFrame"},
        {ResTypeId::Mat, "Fotorahmen", 1, "CMat"},
        {ResTypeId::Stencil, "Passepartouts", 1, "CStencil"},
        {ResTypeId::UserData, "Feldnamen", 5, nullptr},
        {ResTypeId::Text, "Textbausteine", 0, "COVText"},
        {ResTypeId::Font, "Font", 2, nullptr},
    };
    // Must stop the test on a mismatch: the loop moves the position "order" on once per case and
    // would otherwise run past the end of a shorter list.
    ASSERT_EQ(manager->GetResTypeList().GetCount(), (INT_PTR)std::size(cases));
    POSITION order = manager->GetResTypeList().GetHeadPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CResType* type = manager->FindResType(c.id);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(manager->GetResTypeList().GetNext(order), type) << "types are built in the table's order";
        EXPECT_EQ(type->GetName(), c.name);
        EXPECT_EQ(g_strResTypeNames[(int)c.id], c.name);
        COVAlbumList& builtIns = type->GetAlbumList(TRUE);
        ASSERT_EQ((size_t)builtIns.GetCount(), c.builtIns);
        for (POSITION pos = builtIns.GetHeadPosition(); pos;)
            EXPECT_EQ(manager->FindResTypeOfAlbum(builtIns.GetNext(pos)), type);
        // No such file exists; with both flags FALSE the object is still made, from the type and
        // the path alone. The caller owns the result, hence the unique_ptr.
        std::unique_ptr<COVObj> obj(manager->CreateObjectFromFile(type, FALSE, FALSE, "/nirgends/x.bmp"));
        if (!c.objectClass) {
            EXPECT_EQ(obj, nullptr);
            continue;
        }
        ASSERT_NE(obj, nullptr);
        EXPECT_STREQ(obj->GetRuntimeClass()->m_lpszClassName, c.objectClass);
        // A border frame is a clipart and a design paper a background: the nearest class decides.
        EXPECT_EQ(manager->FindResTypeOfObject(obj.get()), type);
    }
    // Colours live in an album of the font type, yet their class leads back to no type. Looking up
    // a type by class therefore does not work for every object that an album holds.
    COVObj* colour = manager->FindResType(ResTypeId::Font)->GetAlbumList(TRUE).GetTail()->GetFirstObject();
    EXPECT_EQ(manager->FindResTypeOfObject(colour), nullptr);
    EXPECT_EQ(manager->FindResType(ResTypeId::None), nullptr);
}

TEST_F(DataManagerTest, AlbumListOperationsRewriteAlbumsDat)
{
    UseTextAndClipartTypes();
    Start();
    CResType* texts = Texts();
    ASSERT_TRUE(manager->CreateAlbum(texts, "Beta"));
    ASSERT_TRUE(manager->CreateAlbum(texts, "alpha"));
    ASSERT_TRUE(manager->CreateAlbum(texts, "Gamma"));
    // The files are numbered from 0 in the order of creation, so Beta is album0, alpha album1 and
    // Gamma album2. The checks below follow the albums by these numbers.
    EXPECT_EQ(ListedAlbums(TextFolder()), (std::vector<std::string>{"\\album0.zip", "\\album1.zip", "\\album2.zip"}));

    messages.clear();
    // Titles are compared without regard to case, so "BETA" collides with "Beta" and the message
    // names the refused title.
    EXPECT_FALSE(manager->CreateAlbum(texts, "BETA"));
    EXPECT_TRUE(AnyMessageContains("BETA"));
    EXPECT_EQ(texts->MakeUniqueTitle("Beta"), "Beta (2)");

    // Expected order is alpha, Beta, Gamma, that is files 1, 0, 2. A plain byte comparison would
    // put the lower-case "alpha" last.
    ASSERT_TRUE(texts->SortAlbums(2, TRUE));
    EXPECT_EQ(ListedAlbums(TextFolder()), (std::vector<std::string>{"\\album1.zip", "\\album0.zip", "\\album2.zip"}));
    COVAlbum* gamma = texts->FindAlbumByTitle("gamma");
    // Only Gamma moves; the other two keep their order behind it, which turns 1, 0, 2 into 2, 1,
    // 0.
    ASSERT_TRUE(texts->MoveAlbumToTop(gamma));
    EXPECT_EQ(ListedAlbums(TextFolder()), (std::vector<std::string>{"\\album2.zip", "\\album1.zip", "\\album0.zip"}));
    const std::string before = Slurp(TextFolder() / "albums.dat");
    // Gamma is already first, so the move reports FALSE and the list file must stay the same byte
    // for byte.
    EXPECT_FALSE(texts->MoveAlbumUp(gamma));
    EXPECT_EQ(Slurp(TextFolder() / "albums.dat"), before);

    // Deleting: an album with an object in use is refused, a free one goes with its archive.
    COVAlbum* beta = texts->FindAlbumByTitle("Beta");
    auto* text = new COVText;
    text->SetText("t");
    ASSERT_TRUE(beta->AddObject(text));
    manager->AddObjectUse(beta, text);
    // Unloaded on purpose: the use of an object must still block the deletion while the album's
    // objects are not in memory.
    beta->Unload();
    messages.clear();
    EXPECT_FALSE(manager->DeleteAlbum(beta));
    EXPECT_EQ(messages, std::vector<std::string>{"Album contains objects in use and cannot be deleted"});
    manager->LoadAlbum(beta, nullptr, 0);
    // The object is fetched again instead of using "text", which belongs to the time before
    // Unload. The freshly loaded object must carry the use mark again, and it is the one handed to
    // ReleaseObjectUse.
    EXPECT_TRUE(beta->GetFirstObject()->IsInUse());
    manager->ReleaseObjectUse(beta, beta->GetFirstObject());
    ASSERT_TRUE(manager->DeleteAlbum(beta));
    EXPECT_FALSE(fs::exists(TextFolder() / "album0.zip"));
    EXPECT_EQ(ListedAlbums(TextFolder()), (std::vector<std::string>{"\\album2.zip", "\\album1.zip"}));
    // A deleted album must leave the list of loaded albums too, or the cache would go on holding
    // its pointer. Here beta is only a value to search for.
    EXPECT_EQ(manager->GetLoadedAlbumList().Find(beta), nullptr);

    // The freed number is taken again, and a built-in album cannot be deleted.
    ASSERT_TRUE(manager->CreateAlbum(texts, "Delta"));
    // Numbers 1 and 2 are still taken, so the lowest free one is 0.
    EXPECT_EQ(texts->FindAlbumByTitle("Delta")->GetFileName(), "\\album0.zip");
    COVAlbum* colours = manager->FindResType(ResTypeId::Font)->GetAlbumList(TRUE).GetTail();
    messages.clear();
    // Unlike the album with an object in use, a built-in one is refused without a message.
    EXPECT_FALSE(manager->FindResType(ResTypeId::Font)->DeleteAlbum(colours));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DataManagerTest, AlbumListEntriesThatLeaveTheFolderAreNotOpened)
{
    UseTextAndClipartTypes();
    fs::create_directories(TextFolder());
    fs::create_directories(DataFolder() / "Geheim");
    // The archive outside the type's folder exists and has an index, so the entry cannot be
    // dropped merely because its file is missing.
    WriteArchive(DataFolder() / "Geheim" / "x.zip", {{"index.xml", "<ALBUM><PROPERTY title=\"Fremd\"/></ALBUM>"}});
    std::ofstream(TextFolder() / "albums.dat") << "<ALBUMS><ALBUM path=\"\\..\\Geheim\\x.zip\"/></ALBUMS>";
    Start();
    EXPECT_EQ(Texts()->GetAlbumList(FALSE).GetCount(), 0);
    EXPECT_TRUE(AnyMessageContains("/../Geheim/x.zip"));
}

// A listed album whose archive is missing keeps its name: a new album does not take it, so after
// a restart the new album is there once and the missing one is still listed.
TEST_F(DataManagerTest, NewAlbumDoesNotTakeTheNameOfAMissingListedArchive)
{
    UseTextAndClipartTypes();
    fs::create_directories(TextFolder());
    // The entry is written without the leading backslash that the manager puts before its own
    // names. It must still count as taking the number 0.
    std::ofstream(TextFolder() / "albums.dat") << "<ALBUMS><ALBUM path=\"album0.zip\"/></ALBUMS>";
    Start();
    ASSERT_TRUE(manager->CreateAlbum(Texts(), "Neu"));
    EXPECT_EQ(Texts()->FindAlbumByTitle("Neu")->GetFileName(), "\\album1.zip");
    // The new album stands first, and the missing entry is written back in its old spelling. After
    // the restart only the archive that exists is opened.
    EXPECT_EQ(ListedAlbums(TextFolder()), (std::vector<std::string>{"\\album1.zip", "album0.zip"}));
    Start();
    EXPECT_EQ(Texts()->GetAlbumList(FALSE).GetCount(), 1);
}

TEST_F(DataManagerTest, DamagedAlbumListIsKeptAsideBeforeItIsRewritten)
{
    UseTextAndClipartTypes();
    fs::create_directories(TextFolder());
    // Breaks off inside the path attribute. Start reads this text, and the following CreateAlbum
    // is what rewrites the file, so the copy must hold exactly these bytes.
    std::ofstream(TextFolder() / "albums.dat") << "<ALBUMS><ALBUM path=";
    Start();
    ASSERT_TRUE(manager->CreateAlbum(Texts(), "Neu"));
    EXPECT_EQ(Slurp(TextFolder() / "albums.dat.bak"), "<ALBUMS><ALBUM path=");
    EXPECT_EQ(ListedAlbums(TextFolder()), std::vector<std::string>{"\\album0.zip"});
}

TEST_F(DataManagerTest, CachesUnloadTheOldestButKeepShownAlbums)
{
    UseTextAndClipartTypes();
    Start();
    std::vector<COVAlbum*> albums;
    for (int i = 0; i < 7; ++i) {
        CString title;
        title.Format("A%d", i);
        ASSERT_TRUE(manager->CreateAlbum(Texts(), title));
        albums.push_back(Texts()->FindAlbumByTitle(title));
    }
    // The albums were just created and may count as loaded. A new start gives a clean cache, and
    // the pointers are collected again from the new list.
    Start();
    albums.clear();
    for (POSITION pos = Texts()->GetAlbumList(FALSE).GetHeadPosition(); pos;)
        albums.push_back(Texts()->GetAlbumList(FALSE).GetNext(pos));
    manager->SetAlbumShown(albums[1], TRUE);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(manager->LoadAlbum(albums[i], nullptr, 0));
    manager->LoadAlbum(albums[0], nullptr, 0); // loading again does not make it younger
    // The cache holds five albums. Loading 0 to 4 fills it, so album 5 pushes out the oldest, 0;
    // if a repeated load renewed the age, 1 would be next in line instead.
    manager->LoadAlbum(albums[5], nullptr, 0);
    EXPECT_FALSE(albums[0]->IsLoaded());
    // Album 1 is now the oldest but is shown, so 2 is unloaded in its place. That leaves 1, 3, 4,
    // 5 and 6, again five.
    manager->LoadAlbum(albums[6], nullptr, 0);
    EXPECT_TRUE(albums[1]->IsLoaded()) << "shown albums stay";
    EXPECT_FALSE(albums[2]->IsLoaded());
    EXPECT_EQ(manager->GetLoadedAlbumList().GetCount(), 5);
    manager->SetAlbumShown(albums[1], FALSE);
}

// Counts its unloads in a counter owned by the test, so the number can be read without asking the
// object. Unload does not call the base class, and the counter must outlive the object.
class CountingObj : public COVObj
{
public:
    explicit CountingObj(int& unloads) : m_unloads(unloads) {}
    void Unload() override { ++m_unloads; }

private:
    int& m_unloads;
};

TEST_F(DataManagerTest, ObjectCacheHoldsTwentyAndSkipsUnmanagedObjects)
{
    Start();
    // Sized once and not grown afterwards, since each object keeps a reference to its element.
    // Declared before the objects, it is destroyed after them.
    std::vector<int> unloads(22, 0);
    std::vector<std::unique_ptr<CountingObj>> objects;
    for (int i = 0; i < 22; ++i) objects.push_back(std::make_unique<CountingObj>(unloads[i]));
    objects[21]->SetCacheManaged(FALSE);
    // Objects 0 to 20 are managed, one more than the limit of 20, so only object 0 is unloaded.
    // Object 21 reports success as well but never enters the list.
    for (int i = 0; i < 22; ++i) ASSERT_TRUE(manager->LoadObject(objects[i].get()));
    EXPECT_EQ(manager->GetLoadedObjectList().GetCount(), 20);
    EXPECT_EQ(unloads[0], 1);
    EXPECT_EQ(unloads[1], 0);
    EXPECT_EQ(manager->GetLoadedObjectList().Find(objects[21].get()), nullptr);
    // The list holds plain pointers to objects that the vector above owns. They are taken out
    // before the vector frees them, as the manager outlives the test body.
    manager->GetLoadedObjectList().RemoveAll();
}

TEST_F(DataManagerTest, SourcePathsBecomeRelativeOnlyBelowTheTypeFolder)
{
    UseTextAndClipartTypes();
    Start();
    CString textFolder = manager->GetDataFolder() + "\\Texte";
    // A null url means that the path must come back unchanged. The folder "Texte2" begins with the
    // same letters as the type's folder without lying below it, and "\\a\\..\\b.txt" is shortened
    // to "\\b.txt" before it is stored.
    struct Case
    {
        CString path;
        bool relative;
        const char* url;
    } cases[] = {
        {textFolder + "\\Tiere\\Hund.TXT", true, "\\Tiere\\Hund.TXT"},
        {textFolder + "2\\Hund.txt", false, nullptr},
        {textFolder + "\\a\\..\\b.txt", true, "\\b.txt"},
        {"/home/user/Bilder/Hund.txt", false, nullptr},
    };
    for (const Case& c : cases) {
        COVText text;
        manager->SetObjectSourcePath(&text, c.path);
        EXPECT_EQ((bool)text.IsRelativePath(), c.relative) << c.path.GetString();
        EXPECT_EQ(text.GetUrl(), c.url ? CString(c.url) : c.path) << c.path.GetString();
    }
}

// Two files whose names differ only in case stay two objects that each name their own file; the
// type's folder itself may be written in any case.
TEST_F(DataManagerTest, NamesThatDifferInCaseNameTheirOwnFiles)
{
    UseTextAndClipartTypes();
    Start();
    // Needs a file system that tells upper from lower case; otherwise the two names below would be
    // one file.
    fs::create_directories(TextFolder() / "Tiere");
    std::ofstream(TextFolder() / "Tiere" / "Hund.txt") << "gross";
    std::ofstream(TextFolder() / "Tiere" / "hund.txt") << "klein";
    std::string upperFolder = TextFolder().string();
    // Replaces the last five characters, the folder name "Texte", by its upper-case form and
    // leaves the rest of the path alone.
    upperFolder.replace(upperFolder.size() - 5, 5, "TEXTE");
    for (const std::string& folder : {TextFolder().string(), upperFolder}) {
        SCOPED_TRACE(folder);
        for (const char* name : {"Hund.txt", "hund.txt"}) {
            const std::string path = folder + "/Tiere/" + name;
            std::unique_ptr<COVObj> obj(manager->CreateObjectFromFile(Texts(), FALSE, FALSE, path.c_str()));
            ASSERT_NE(obj, nullptr);
            EXPECT_TRUE(obj->IsRelativePath());
            EXPECT_EQ(ResolvePath(manager->GetObjectFilePath(obj.get()).str()),
                      (TextFolder() / "Tiere" / name).string());
        }
    }
}

TEST_F(DataManagerTest, ResourcePathsFromDocumentsStayInsideTheDataFolders)
{
    UseTextAndClipartTypes();
    Start();
    fs::create_directories(TextFolder() / "gruss");
    std::ofstream(TextFolder() / "gruss" / "hallo.txt") << "hallo";
    std::ofstream(root / "eigen.txt") << "eigen";
    // This file exists one level above the type's folder, so the empty results for it below come
    // from its place and not from a missing file.
    std::ofstream(DataFolder() / "geheim.txt") << "geheim";
    CResType* texts = Texts();

    COVText text;
    text.SetRelativePath(TRUE);
    // Written in another case than on disk; the result must carry the names as the disk has them.
    text.SetUrl("\\GRUSS\\Hallo.txt");
    EXPECT_EQ(ResolvePath(manager->GetObjectFilePath(&text).str()), (TextFolder() / "gruss" / "hallo.txt").string());
    text.SetUrl("\\..\\geheim.txt");
    EXPECT_TRUE(manager->GetObjectFilePath(&text).IsEmpty());
    EXPECT_TRUE(manager->ResolveTypeFilePath(texts, "\\..\\..\\..\\etc\\passwd", TRUE).IsEmpty());

    EXPECT_FALSE(manager->ResolveResourcePath(texts, "\\gruss\\hallo.txt").IsEmpty());
    EXPECT_TRUE(manager->ResolveResourcePath(texts, "\\..\\geheim.txt").IsEmpty());
    // Inside the folder but not there: this call gives an empty path for a missing file too.
    EXPECT_TRUE(manager->ResolveResourcePath(texts, "\\gruss\\fehlt.txt").IsEmpty());
    // The user's own file, named by its absolute path, is read where it is.
    CString own = (root / "eigen.txt").c_str();
    EXPECT_EQ(manager->ResolveResourcePath(texts, own), own);
}

TEST_F(DataManagerTest, FileCrcAndObjectCrcCheck)
{
    UseTextAndClipartTypes();
    Start();
    fs::create_directories(TextFolder());
    fs::path file = TextFolder() / "zahlen.txt";
    std::ofstream(file) << "123456789";
    // Starts at a value other than 0 to show that the result does not depend on what the variable
    // held before.
    DWORD crc = 1;
    EXPECT_EQ(FileCrc32(file.c_str(), crc), 0u);
    // The well-known check value of CRC-32 for the digits 1 to 9.
    EXPECT_EQ(crc, 0xCBF43926u);
    // A file that cannot be read gives a return value other than 0 and sets the sum to 0, so the
    // earlier sum does not linger.
    EXPECT_NE(FileCrc32((root / "fehlt").c_str(), crc), 0u);
    EXPECT_EQ(crc, 0u);

    COVObj* obj = manager->CreateObjectFromFile(Texts(), TRUE, TRUE, file.c_str());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetUrl(), "\\zahlen.txt");
    EXPECT_EQ(obj->GetEntryName(), "zahlen.txt.xml");
    EXPECT_EQ(obj->GetThumbnailName(), "zahlen.txt.thumb.bmp");
    EXPECT_EQ(obj->GetCrc32(), 0xCBF43926u);
    EXPECT_TRUE(manager->CheckObjectCrc(obj));
    // Same length, only the last digit differs, so the contents must be read to notice the change.
    std::ofstream(file) << "123456780";
    EXPECT_FALSE(manager->CheckObjectCrc(obj));
    // The object was not added to an album, so the test frees it.
    delete obj;
}

TEST_F(DataManagerTest, SortModesAndFilters)
{
    UseTextAndClipartTypes();
    Start();
    std::vector<CSortMode> modes;
    COVTextAlbum album;
    manager->GetSortModes(&album, modes);
    ASSERT_EQ(modes.size(), 2u);
    // The mode number, not the place in the vector, identifies the order; this entry is number 2
    // at index 0.
    EXPECT_EQ(modes[0].nMode, 2);
    EXPECT_EQ(modes[0].strCaption, "nach Text");
    EXPECT_EQ(modes[1].strCaption, "Benutzerdefiniert...");
    // Emptied first, so the count of three holds whether the call appends or replaces. The type
    // offers one mode more than the album, in second place.
    modes.clear();
    manager->GetSortModes(Texts(), modes);
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[1].strCaption, "nach Autor");
    EXPECT_EQ(manager->GetFileFilter(Texts(), 0), "text files (*.txt)|*.txt||");
}

TEST_F(DataManagerTest, NewImagePathMakesTheImagesFolder)
{
    UseTextAndClipartTypes();
    Start();
    // The images folder must exist when the call returns, so that a file can be written to the
    // path directly. The first free number is 0.
    CString path = manager->MakeNewImagePath(manager->FindResType(ResTypeId::Clipart), "jpg");
    EXPECT_EQ(ResolvePath(path.str()), (DataFolder() / "Clipart" / "images" / "image0.jpg").string());
    EXPECT_TRUE(fs::is_directory(DataFolder() / "Clipart" / "images"));
}

} // namespace
