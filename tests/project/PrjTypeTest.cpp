/*
 * Checks how the data manager turns the zip archives of a types folder into project types, and how
 * it then finds and writes template files for them. A test first sets profile values and writes
 * archives, then calls StartTypes, and only after that asks the manager. This order matters
 * because StartTypes replaces the manager and loads the types at that moment. Templates are looked
 * for in two places, the local data folder and the install medium, and the install type of each
 * project type decides which of them count.
 */
#include "resources/ResourceFixture.h"

#include "core/PathUtils.h"
#include "platform/base/PathResolver.h"
#include "plugins/common/PictureInfo.h"
#include "project/PrjType.h"
#include "resources/OVFontAlbum.h"
#include "resources/ResourcePaths.h"

namespace {

// A data folder with a types folder the test fills, and a data manager that knows only the
// project types.
class PrjTypeTest : public ResourceFixture
{
protected:
    fs::path types;
    // Folder that plays the install medium. Its data lies under "Daten", the same relative path
    // that the DataPath value names.
    fs::path install;

    void SetUp() override
    {
        ResourceFixture::SetUp();
        SetProfile("DataPath", "\\Daten");
        install = root / "cd";
        SetProfile("InstallPath", install.c_str());
        types = DataFolder() / "Types";
        fs::create_directories(types);
    }

    // Replaces the manager with a new one, so call it after the profile and the archives are
    // complete. A failed assertion in here ends only this helper, and the calling test goes on.
    void StartTypes()
    {
        // The old manager goes before the store is closed, and the new one is built after that, so
        // the two do not exist side by side.
        manager.reset();
        RegCloseStore();
        manager = std::make_unique<CDataManager>();
        // The font album's faces would come from the window system.
        SetFontFaceSource([](std::vector<FontFaceEntry>& faces) { faces.clear(); });
        manager->LoadSettings();
        // The empty font source is needed only while the settings load; it is taken out again so
        // that it does not outlast this call.
        SetFontFaceSource(nullptr);
        ASSERT_TRUE(manager->LoadProjectTypes());
    }

    // A project-type archive with an index of the given attributes (and any root name).
    void WriteType(const char* file, const std::string& attributes, const char* root = "prjtype",
                   std::vector<std::pair<std::string, std::string>> more = {})
    {
        // The index goes in as the first entry, ahead of the extra ones. Its child element carries
        // id 99, so a reader that took attributes from anywhere but the root would show 99 instead
        // of the expected id.
        more.insert(more.begin(), {"index.xml", "<?xml version=\"1.0\"?><" + std::string(root) + " " + attributes +
                                                    "><child id=\"99\"/></" + root + ">"});
        WriteArchive(types / file, more);
    }

    // The id also names the data folder, so id 3 gives "\Karten3". The key is not the install type
    // itself but the name of the profile value that holds it.
    static std::string Attributes(int id, const char* key)
    {
        return "version=\"2.0\" id=\"" + std::to_string(id) +
               "\" name=\"Karten\" tpl_ext=\"tpl\" prj_ext=\"prj\" tpl_family_ext=\"tfm\" data_path=\"\\Karten" +
               std::to_string(id) + "\" blanko_dat_file=\"\\blanko.dat\" dp_dat_file=\"\\dp.dat\" reg_install_key=\"" +
               key + "\"";
    }

    static void Touch(const fs::path& p)
    {
        // Opening a file for writing does not create missing folders, so the parents are made
        // first.
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
};

// Paths compared with one separator.
std::string file(const std::string& p) { return ComparablePath(p.c_str()).GetString(); }
std::string file(const fs::path& p) { return file(p.string()); }

// A 2 x 1 bitmap file image.
std::string BmpFile()
{
    // A 40-byte header and one row of pixels: two pixels of three bytes are 6 bytes, padded to 8
    // because rows end on a multiple of four.
    std::string dib(40 + 8, '\0');
    auto* h = (BITMAPINFOHEADER*)dib.data();
    h->biSize = 40;
    h->biWidth = 2;
    h->biHeight = 1;
    h->biPlanes = 1;
    h->biBitCount = 24;
    std::string file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    // The file size is 14 + 48 = 62 bytes, and the pixels begin after both headers, at 14 + 40 =
    // 54.
    DWORD size = (DWORD)(14 + dib.size()), offset = 54;
    // Copied bytewise because position 2 in the file header is not aligned for a four-byte value.
    std::memcpy(&file[2], &size, 4);
    std::memcpy(&file[10], &offset, 4);
    return file + dib;
}

TEST_F(PrjTypeTest, ArchivesBecomeTypesWithTheirIndexAndPreview)
{
    SetProfile("CardInstall", 2);
    // Written before a.zip, yet expected second in the list, which shows that the order comes from
    // the names. The preview name and the entry differ in case on purpose.
    WriteType("b.zip", Attributes(3, "CardInstall") + " preview_file=\"Vorschau.BMP\"", "anything",
              {{"vorschau.bmp", BmpFile()}});
    WriteType("a.zip", "name=\"Ohne Nummer\"");
    WriteArchive(types / "c.zip", {{"readme.txt", "kein Index"}});
    // The root tag is not closed, so nothing is taken from this index, not even the id 4 that can
    // be read in it.
    WriteArchive(types / "d.zip", {{"INDEX.XML", "<prjtype id=\"4\""}});
    std::ofstream(types / "e.zip") << "no archive";
    // A folder with a matching name does not count as a type. That leaves a, b, c, d and e, which
    // makes the five expected below.
    fs::create_directories(types / "f.zip");
    std::ofstream(types / "g.txt") << "not a type";
    StartTypes();

    ASSERT_EQ(manager->GetPrjTypeCount(), 5) << "every *.zip file, readable or not, in name order";
    CPrjTypeList& list = manager->GetPrjTypeList();
    CPrjType* first = list.GetHead();
    EXPECT_EQ(first->GetName(), "Ohne Nummer");
    EXPECT_EQ(first->GetId(), -1);
    EXPECT_EQ(first->GetInstallType(), -1);
    CPrjType* cards = manager->FindPrjTypeById(3);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards, list.GetAt(list.FindIndex(1)));
    EXPECT_EQ(cards->GetVersion(), "2.0");
    EXPECT_EQ(cards->GetTplExt(), "tpl");
    EXPECT_EQ(cards->GetPrjExt(), "prj");
    EXPECT_EQ(cards->GetTplFamilyExt(), "tfm");
    EXPECT_EQ(cards->GetInstallType(), 2);
    ASSERT_NE(cards->GetPreviewPicture(), nullptr) << "entry found without regard to case";
    EXPECT_EQ(cards->GetPreviewPicture()->GetWidth(), 2);
    // These places hold c.zip, d.zip and e.zip: no index, a broken index and no archive. Each
    // still takes a place in the list, with id -1, no name and no preview.
    for (int at : {2, 3, 4}) {
        CPrjType* broken = list.GetAt(list.FindIndex(at));
        EXPECT_EQ(broken->GetId(), -1);
        EXPECT_TRUE(broken->GetName().IsEmpty());
        EXPECT_EQ(broken->GetPreviewPicture(), nullptr);
    }
    EXPECT_EQ(manager->FindPrjTypeById(4), nullptr);
    // The cards type has install type 2, which includes the medium.
    EXPECT_TRUE(manager->HasPrjTypeOnInstallMedium());

    CString folder = manager->GetDataFolder() + "\\Karten3";
    EXPECT_EQ(manager->GetPrjTypeFolder(cards), folder);
    EXPECT_EQ(manager->GetPrjTypeSubFolder(cards, TRUE), folder + "\\blanko.dat");
    EXPECT_EQ(manager->GetPrjTypeSubFolder(cards, FALSE), folder + "\\dp.dat");
    EXPECT_EQ(manager->GetPrjTypeFolder(nullptr), "");
    EXPECT_EQ(manager->CountPrjTypeTemplates(cards, TRUE), 0);
    EXPECT_EQ(manager->CountPrjTypeTemplates(nullptr, FALSE), 0);
}

TEST_F(PrjTypeTest, TemplateFilesAreFoundWhereTheInstallTypeSays)
{
    SetProfile("Local", 0);
    SetProfile("Medium", 1);
    SetProfile("Both", 2);
    SetProfile("Odd", 7);
    WriteType("t0.zip", Attributes(0, "Local"));
    WriteType("t1.zip", Attributes(1, "Medium"));
    WriteType("t2.zip", Attributes(2, "Both"));
    WriteType("t5.zip", Attributes(5, "Odd"));
    fs::path local = DataFolder(), medium = install / "Daten";
    // The files are laid out so that a wrong lookup shows. For types 0 and 1 the rose lies where
    // the lookup should go and the tulip only where it should not. Type 2 has the rose in both
    // places and the tulip only on the medium.
    Touch(local / "Karten0" / "rose.tpl");
    Touch(medium / "Karten0" / "tulpe.tpl");
    Touch(medium / "Karten1" / "rose.tpl");
    Touch(local / "Karten1" / "tulpe.tpl");
    Touch(local / "Karten2" / "rose.tpl");
    Touch(medium / "Karten2" / "rose.tpl");
    Touch(medium / "Karten2" / "tulpe.tpl");
    Touch(medium / "Karten2" / "tulpe.tfm");
    StartTypes();
    EXPECT_FALSE(manager->HasResTypeOnInstallMedium());

    // The names carry no extension; the lookup adds the type's own, so "\rose" for type 0 becomes
    // Karten0/rose.tpl.
    auto find = [&](int id, const char* name) {
        return std::string(manager->FindPrjTypeFile(manager->FindPrjTypeById(id), name).GetString());
    };
    EXPECT_EQ(file(find(0, "\\rose")), file(local / "Karten0" / "rose.tpl"));
    EXPECT_EQ(find(0, "\\tulpe"), "") << "install type 0 never looks at the medium";
    EXPECT_EQ(file(find(1, "\\rose")), file(medium / "Karten1" / "rose.tpl"));
    EXPECT_EQ(find(1, "\\tulpe"), "") << "install type 1 never looks at the local folder";
    EXPECT_EQ(file(find(2, "\\rose")), file(local / "Karten2" / "rose.tpl")) << "local first";
    EXPECT_EQ(file(find(2, "\\tulpe")), file(medium / "Karten2" / "tulpe.tpl"));
    EXPECT_EQ(find(2, "\\nelke"), "") << "a missing template gives an empty path";
    // No file was made for type 5, and the path comes back all the same. A caller cannot take a
    // non-empty result for an existing file with such a type.
    EXPECT_EQ(file(find(5, "\\nelke")), file(local / "Karten5" / "nelke.tpl"))
        << "other install types: local, unchecked";
    EXPECT_EQ(find(5, "\\..\\..\\nelke"), "") << "never outside the type folder";
    // Same search, but with the template family extension, so the tulip is found as tulpe.tfm
    // rather than tulpe.tpl.
    EXPECT_EQ(file(std::string(manager->FindPrjTypeFileAlt(manager->FindPrjTypeById(2), "\\tulpe").GetString())),
              file(medium / "Karten2" / "tulpe.tfm"));
    EXPECT_EQ(manager->FindPrjTypeFile(nullptr, "\\rose"), "");
}

TEST_F(PrjTypeTest, TemplateFamilyFileIsWrittenBelowTheTypeFolder)
{
    WriteType("t.zip", Attributes(2, "Nowhere"));
    StartTypes();
    CPrjType* type = manager->FindPrjTypeById(2);
    // The folder is given relative to the type folder and the file name is built from the name and
    // the family extension, which gives Karten2/Geburtstag/Blumen.tfm.
    ASSERT_TRUE(manager->WriteTemplateFamilyFile(type, "\\Geburtstag", "Blumen"));
    std::string text = Slurp(DataFolder() / "Karten2" / "Geburtstag" / "Blumen.tfm");
    EXPECT_NE(text.find("<tpl_family"), std::string::npos) << text;
    EXPECT_NE(text.find("folder=\"\\Geburtstag\""), std::string::npos) << text;
    EXPECT_NE(text.find("name=\"Blumen\""), std::string::npos) << text;
    // Three steps up would leave Karten2, so the call is refused, as it is for a null type.
    EXPECT_FALSE(manager->WriteTemplateFamilyFile(type, "\\..\\..\\..", "Blumen"));
    EXPECT_FALSE(manager->WriteTemplateFamilyFile(nullptr, "\\Geburtstag", "Blumen"));
}

TEST_F(PrjTypeTest, EmptyTypesPathMeansTheTypesFolder)
{
    SetProfile("TypesPath", "");
    WriteType("t.zip", Attributes(1, "Nowhere"));
    StartTypes();
    // The archive lies in the Types folder of the data folder, so a count of one shows that this
    // folder was read.
    EXPECT_EQ(manager->GetPrjTypeCount(), 1);
    EXPECT_FALSE(manager->HasPrjTypeOnInstallMedium());
}

} // namespace
