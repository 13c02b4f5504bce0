/*
 * Writes small zip archives into a temporary folder and checks how entries are read from one skin
 * and how the skin manager lists, finds and selects skins. The single-skin test goes through
 * readEntry, which turns an entry into a string. The manager tests share a fixture with two
 * archives and a message box recorder, and set the profile before a manager reads it. The order is
 * then load the settings, list the skins, select one; StartUp does it in one call and reports a
 * failure in a message box.
 */
#include "UiTestSupport.h"

#include "platform/zip/ZipArchive.h"
#include "ui/Skin.h"

#include <gtest/gtest.h>

namespace {

std::string readEntry(CSkin& skin, const char* name)
{
    DWORD size = 0;
    HGLOBAL h = skin.GetFile(name, size);
    if (!h) return "<none>";
    std::string s(static_cast<const char*>(GlobalLock(h)), size);
    GlobalUnlock(h);
    GlobalFree(h);
    return s;
}

TEST(Skin, EntriesAreFoundWithoutCaseAndReadWhole)
{
    UiTempDir dir;
    std::string big(200000, '\0');
    // The added i / 65535 steps up at each piece border, so a repeated or swapped piece shows:
    // byte 0 is 0, while byte 65535 is 250.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 65535);
    WriteZip(dir.path / "Blau.zip", {{"INDEX.XML", "<skin/>"}, {"pics/big.bin", big}});
    CSkin skin((dir.path / "Blau.zip").c_str(), "Blau");
    EXPECT_EQ(readEntry(skin, "index.xml"), "<skin/>");
    EXPECT_EQ(readEntry(skin, "PICS/BIG.BIN"), big); // more than one piece of 65535 bytes
    EXPECT_EQ(readEntry(skin, "missing.bmp"), "<none>");
    // A closed archive is opened read-only when an entry is asked for.
    EXPECT_TRUE(skin.IsOpen());
    EXPECT_TRUE(skin.GetArchive().IsReadOnly());
    skin.Close();
    EXPECT_FALSE(skin.IsOpen());
    EXPECT_TRUE(skin.Open());
    EXPECT_TRUE(skin.GetArchive().IsReadOnly());

    CSkin broken((dir.path / "none.zip").c_str(), "none");
    EXPECT_FALSE(broken.Open());
    EXPECT_EQ(readEntry(broken, "index.xml"), "<none>");
}

struct SkinManagerTest : ::testing::Test
{
    UiTempDir dir;
    MessageBoxRecorder boxes;
    void SetUp() override
    {
        fs::create_directories(dir.path / "Skins");
        WriteZip(dir.path / "Skins" / "Classic.zip", {{"index.xml", "<skin/>"}});
        WriteZip(dir.path / "Skins" / "Modern.ZIP", {{"index.xml", "<skin/>"}});
    }
    // Call this before LoadSettings or StartUp, which take both values from the profile.
    void settings(const char* path, const char* current)
    {
        ProfileWriteString("Settings", "SkinDataPath", path);
        ProfileWriteString("Settings", "CurrentSkin", current);
    }
};

TEST_F(SkinManagerTest, CurrentSkinIsChosenWithoutCase)
{
    settings("\\Skins", "MODERN");
    CSkinManager mgr;
    mgr.SetProgramFolder(dir.path.c_str());
    EXPECT_EQ(CSkinManager::GetInstance(), &mgr);
    ASSERT_TRUE(mgr.LoadSettings());
    EXPECT_EQ(mgr.GetCurrentSkinName(), "modern");
    ASSERT_TRUE(mgr.LoadSkins()); // the lower-cased folder "\skins" still finds "Skins"
    ASSERT_EQ(mgr.GetSkinCount(), 2);
    EXPECT_EQ(mgr.GetSkin(2), nullptr);
    EXPECT_EQ(mgr.GetSkin(-1), nullptr);
    EXPECT_EQ(mgr.GetCurrentSkin(), nullptr);
    ASSERT_TRUE(mgr.SelectCurrentSkin());
    EXPECT_EQ(mgr.GetCurrentSkin()->GetName(), "Modern");
    EXPECT_FALSE(mgr.GetCurrentSkin()->IsOpen()); // nothing is opened while choosing
    // The index is looked up by path, so the test doesn't depend on the order in which the folder
    // lists its files.
    int classic = mgr.FindSkin((dir.path / "skins" / "classic.zip").c_str());
    ASSERT_GE(classic, 0);
    mgr.SelectSkin(classic);
    EXPECT_EQ(mgr.GetCurrentSkin()->GetName(), "Classic");
    // With two skins, 7 is out of range and the earlier selection stays.
    mgr.SelectSkin(7);
    EXPECT_EQ(mgr.GetCurrentSkin()->GetName(), "Classic");
    // A matching file name in another folder isn't enough.
    EXPECT_EQ(mgr.FindSkin("/nowhere/classic.zip"), -1);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(SkinManagerTest, MissingSkinsFailQuietlyAndStartUpSaysWhyInGerman)
{
    struct Case
    {
        const char* path;
        const char* current;
        const char* words; // in the start-up's message
    } cases[] = {
        {"\\empty", "classic", "keine Programmoberfläche"},
        {"\\Skins", "Gothic", "\"gothic\" ist nicht installiert"},
        {"\\Skins", "", "\"\" ist nicht installiert"},
    };
    fs::create_directories(dir.path / "empty");
    for (const Case& c : cases) {
        settings(c.path, c.current);
        {
            // The inner scope ends this manager before the second one is made, and shows that the
            // separate steps fail without a box.
            CSkinManager mgr;
            mgr.SetProgramFolder(dir.path.c_str());
            mgr.LoadSettings();
            EXPECT_FALSE(mgr.LoadSkins() && mgr.SelectCurrentSkin()) << c.path;
            EXPECT_EQ(mgr.GetCurrentSkin(), nullptr);
            EXPECT_TRUE(boxes.texts.empty());
        }
        CSkinManager mgr;
        mgr.SetProgramFolder(dir.path.c_str());
        EXPECT_FALSE(mgr.StartUp());
        ASSERT_EQ(boxes.texts.size(), 1u) << c.path;
        EXPECT_NE(boxes.texts[0].find(c.words), std::string::npos) << boxes.texts[0];
        // Emptied so that the next case's quiet check starts from zero boxes.
        boxes.texts.clear();
    }
    // An empty skin folder setting means the program folder itself.
    WriteZip(dir.path / "Root.zip", {{"index.xml", "<skin/>"}});
    settings("", "root");
    CSkinManager mgr;
    mgr.SetProgramFolder(dir.path.c_str());
    EXPECT_TRUE(mgr.StartUp());
    EXPECT_EQ(mgr.GetCurrentSkin()->GetName(), "Root");
}

} // namespace
