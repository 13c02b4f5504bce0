// The first start in temporary homes: profile defaults, the copy of the data set, later starts
// and updates of the installed data set.
#include "app/FirstStart.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/base/Registry.h"
#include "platform/mfc/String.h"
#include "platform/zip/ZipArchive.h"
#include "resources/AlbumZip.h"
#include "resources/DataManager.h"
#include "resources/FileCrc32.h"
#include "support/TempDir.h"
#include "ui/SkinManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const char* const kTitle = "Papyrel CD-Label";

// The list the packer writes: relative path, CRC-32 and size of every file.
void WriteList(const fs::path& data)
{
    std::string text;
    for (const auto& e : fs::recursive_directory_iterator(data)) {
        std::string rel = fs::relative(e.path(), data).generic_string();
        if (!e.is_regular_file() || rel == CFirstStart::kListName) continue;
        DWORD crc = 0;
        FileCrc32(e.path().string().c_str(), crc);
        char buf[64];
        std::snprintf(buf, sizeof buf, "\t%08x\t%llu\n", unsigned(crc), (unsigned long long)e.file_size());
        text += rel + buf;
    }
    WriteFileBytes(data / CFirstStart::kListName, text);
}

void WriteTypeArchive(const fs::path& path, const std::string& index)
{
    fs::create_directories(path.parent_path());
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.string().c_str(), CZipArchive::zipCreate));
    WriteAlbumEntry(zip, "index.xml", index.data(), index.size());
    zip.Close();
}

// Every file below the folder with its bytes and modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::pair<std::string, fs::file_time_type>> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[e.path().string()] = {ReadFileBytes(e.path()), e.last_write_time()};
    return out;
}

class FirstStartTest : public ::testing::Test
{
protected:
    TempDir tmp{"orvik-firststart"};
    fs::path home, program, installed, user;

    void SetUp() override
    {
        home = tmp.Path();
        program = home / "program";
        installed = program / "Data";
        user = home / "share" / "Ostravel" / kTitle / "Data";
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        AfxSetAppName(kTitle);
        ProfileSetRoot(nullptr, nullptr);
        RegCloseStore();
    }
    void TearDown() override { RegCloseStore(); }

    // A small installed data set: a type archive, a damaged one, an album list and files.
    void MakeInstalled()
    {
        WriteTypeArchive(
            installed / "Types" / "karten.zip",
            "<?xml version=\"1.0\"?><prj_type id=\"0\" name=\"Karten\" reg_install_key=\"CardInstallType\"/>");
        WriteFileBytes(installed / "Types" / "kaputt.zip", "PK\x03\x04 kein Archiv");
        WriteFileBytes(installed / "Clipart" / "albums.dat",
                       "<?xml version=\"1.0\"?><ALBUMS><ALBUM path=\"\\album0.zip\"/></ALBUMS>");
        WriteFileBytes(installed / "Clipart" / "album0.zip", "album 0");
        WriteFileBytes(installed / "Textbausteine" / "gruss.txt", "Viele Grüße");
        WriteFileBytes(installed / "Textbausteine" / "dank.txt", "Danke");
        WriteFileBytes(installed / "Fotos" / "see.jpg", "see");
        WriteList(installed);
    }

    bool Start()
    {
        CFirstStart start(program.c_str());
        bool ok = start.Run();
        RegCloseStore();
        return ok;
    }
};

TEST_F(FirstStartTest, FreshStartWritesTheProfileAndCopiesTheDataSet)
{
    MakeInstalled();
    // Installed files are read-only for everyone; the user's copies must be writable.
    for (const auto& e : fs::recursive_directory_iterator(installed))
        if (e.is_regular_file())
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ProfileWriteString("Settings", "CurrentSkin", "Dunkel"); // the user's choice stays
    RegCloseStore();

    ASSERT_TRUE(Start());

    struct
    {
        const char* entry;
        const char* value;
    } strings[] = {
        {"CurrentSkin", "Dunkel"},
        {"SkinDataPath", "\\skins"},
        {"DataPath", "\\Data"},
        {"TypesPath", "\\Types"},
        {"PhotoName", "Fotos"},
        {"ClipartDataPath", "\\Clipart"},
        {"TextDataPath", "\\Textbausteine"},
        {"FontName", "Font"},
    };
    for (const auto& s : strings) EXPECT_EQ(ProfileGetString("Settings", s.entry, "-"), s.value) << s.entry;
    EXPECT_EQ(ProfileGetString("Settings", "InstallPath", "-"), "");
    for (const char* install :
         {"PictureInstallType", "StencilInstallType", "FrameInstallType", "ClipartInstallType", "BackgroundInstallType",
          "BCFrameInstallType", "OutlineInstallType", "AttributeInstallType", "DPBackgroundInstallType",
          "TextInstallType", "FontInstallType", "CardInstallType"})
        EXPECT_EQ(ProfileGetInt("Settings", install, -1), 0) << install;
    EXPECT_EQ(ProfileGetString("Settings", "FontDataPath", "-"), "-");
    // The skin manager finds the skins in the program folder's "skins".
    CSkinManager skins;
    skins.SetProgramFolder(program.c_str());
    skins.LoadSettings();
    EXPECT_EQ(std::string(skins.GetSkinFolder().str()), (program / "skins").string());

    for (const char* rel :
         {"Clipart/albums.dat", "Clipart/album0.zip", "Textbausteine/gruss.txt", "Types/karten.zip"}) {
        EXPECT_EQ(ReadFileBytes(user / rel), ReadFileBytes(installed / rel)) << rel;
        EXPECT_EQ(access((user / rel).c_str(), W_OK), 0) << rel;
        EXPECT_NE(fs::status(user / rel).permissions() & fs::perms::owner_write, fs::perms::none) << rel;
    }
    EXPECT_FALSE(fs::exists(user.string() + ".neu"));
}

TEST_F(FirstStartTest, SecondStartChangesNothing)
{
    MakeInstalled();
    ASSERT_TRUE(Start());
    fs::path ini = home / "config" / "Ostravel" / (std::string(kTitle) + ".ini");
    std::string profile = ReadFileBytes(ini);
    auto before = Snapshot(user);

    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadFileBytes(ini), profile);
    EXPECT_EQ(Snapshot(user), before);
}

TEST_F(FirstStartTest, UpdateKeepsWhatTheUserChanged)
{
    MakeInstalled();
    ASSERT_TRUE(Start());
    // The user changes one text, deletes another and makes an album of his own.
    WriteFileBytes(user / "Textbausteine" / "gruss.txt", "Meine Grüße");
    fs::remove(user / "Textbausteine" / "dank.txt");
    WriteFileBytes(user / "Clipart" / "album1.zip", "eigenes Album");
    WriteFileBytes(
        user / "Clipart" / "albums.dat",
        "<?xml version=\"1.0\"?><ALBUMS><ALBUM path=\"\\album1.zip\"/><ALBUM path=\"\\album0.zip\"/></ALBUMS>");

    // An update changes every installed file and adds an album and a photo.
    WriteFileBytes(installed / "Textbausteine" / "gruss.txt", "Neue Grüße");
    WriteFileBytes(installed / "Textbausteine" / "dank.txt", "Neuer Dank");
    WriteFileBytes(installed / "Fotos" / "see.jpg", "neuer see");
    WriteFileBytes(installed / "Fotos" / "berg.jpg", "berg");
    WriteFileBytes(installed / "Clipart" / "album2.zip", "album 2");
    WriteFileBytes(
        installed / "Clipart" / "albums.dat",
        "<?xml version=\"1.0\"?><ALBUMS><ALBUM path=\"\\album0.zip\"/><ALBUM path=\"\\album2.zip\"/></ALBUMS>");
    WriteList(installed);

    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadFileBytes(user / "Textbausteine" / "gruss.txt"), "Meine Grüße");
    EXPECT_FALSE(fs::exists(user / "Textbausteine" / "dank.txt"));
    EXPECT_EQ(ReadFileBytes(user / "Fotos" / "see.jpg"), "neuer see");
    EXPECT_EQ(ReadFileBytes(user / "Fotos" / "berg.jpg"), "berg");
    EXPECT_EQ(ReadFileBytes(user / "Clipart" / "album2.zip"), "album 2");
    EXPECT_EQ(ReadFileBytes(user / "Clipart" / "album1.zip"), "eigenes Album");
    // The user's list keeps his order and album and gains the new one.
    std::string list = ReadFileBytes(user / "Clipart" / "albums.dat");
    size_t own = list.find("album1.zip"), old = list.find("album0.zip"), added = list.find("album2.zip");
    ASSERT_NE(added, std::string::npos) << list;
    EXPECT_LT(own, old);
    EXPECT_LT(old, added);
    EXPECT_EQ(list.find("album0.zip", old + 1), std::string::npos) << list;
}

TEST_F(FirstStartTest, FailedCopyLeavesNoHalfDataSet)
{
    MakeInstalled();
    // The list names a file the installation lacks.
    WriteFileBytes(installed / CFirstStart::kListName,
                   ReadFileBytes(installed / CFirstStart::kListName) + "Fotos/fehlt.jpg\t00000000\t4\n");
    CFirstStart start(program.c_str());
    EXPECT_FALSE(start.Run());
    EXPECT_NE(start.GetError().find("fehlt.jpg"), std::string::npos) << start.GetError();
    EXPECT_FALSE(fs::exists(user));
    EXPECT_FALSE(fs::exists(user.string() + ".neu"));
    RegCloseStore();

    // Once the installation is whole the next start copies it.
    WriteFileBytes(installed / "Fotos" / "fehlt.jpg", "da");
    WriteList(installed);
    EXPECT_TRUE(Start());
    EXPECT_EQ(ReadFileBytes(user / "Fotos" / "fehlt.jpg"), "da");
}

TEST_F(FirstStartTest, WithoutInstalledDataSetNothingIsCopied)
{
    CFirstStart start(program.c_str());
    EXPECT_FALSE(start.Run());
    EXPECT_FALSE(fs::exists(user));
    // The profile values are written all the same.
    EXPECT_EQ(ProfileGetString("Settings", "CurrentSkin", "-"), "Standard");
}

// The real data set of the build: copied in a fresh home and read by the data manager.
TEST_F(FirstStartTest, DefaultDataSetIsCopiedAndLoads)
{
    fs::path dataset = ORVIK_DATASET_DIR;
    // Fonts and colours come from the system and need a display; not part of the data set.
    ProfileWriteInt("Settings", "FontInstallType", -1);
    CFirstStart start(dataset.parent_path().c_str());
    ASSERT_TRUE(start.Run()) << start.GetError();
    uintmax_t bytes = 0;
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(user))
        if (e.is_regular_file()) bytes += e.file_size(), ++files;
    std::printf("[ data set ] %zu files, %.1f MB\n", files, bytes / 1048576.0);

    CDataManager dm;
    dm.LoadSettings();
    for (int id : {0, 1, 2, 3, 6, 7, 8, 11, 12}) {
        CResType* type = dm.FindResType(ResTypeId(id));
        ASSERT_NE(type, nullptr) << id;
        EXPECT_GT(type->GetAlbumList(FALSE).GetCount(), 0) << id;
    }
    EXPECT_EQ(CString(dm.FindResType(ResTypeId::Clipart)->GetName()), "Clipart");
}

} // namespace
