// The picture plug-in host over small test plug-ins: tp_a (id 1: "one", "dup"), tp_b (id 2:
// "dup", "two"; no thumbnail and no SaveFile export), tp_c (id 3: LoadLibraries false), tp_d
// (id 4: open list only, no save-list export) and tp_e (id 5: "outside"). Every result a test
// plug-in gives carries its id in the blue byte of a 1x1 picture or in its number.
#include "core/PicturePluginManager.h"
#include "platform/base/GlobalMemory.h"
#include "plugins/common/PictureInfo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

class TestHost : public CPicturePluginManager
{
public:
    using CPicturePluginManager::LoadPluginsFrom;
};

int Blue(const CPictureInfo* p) { return p ? p->GetBits()[0] : -1; }
int Green(const CPictureInfo* p) { return p ? p->GetBits()[1] : -1; }
int Red(const CPictureInfo* p) { return p ? p->GetBits()[2] : -1; }

class PicturePluginManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::path(m_tmp.Path()) / "plugins";
        fs::create_directory(m_folder);
        for (const char* name : {"tp_a.phl", "tp_b.phl", "tp_c.phl", "tp_d.phl"})
            fs::copy_file(fs::path(ORVIK_TEST_PICTURE_PLUGINS) / name, m_folder / name);
        // A link that leads out of the folder: not loaded.
        fs::create_symlink(fs::path(ORVIK_TEST_PICTURE_PLUGINS) / "tp_e.phl", m_folder / "tp_e.phl");
        m_host.LoadPluginsFrom(m_folder.c_str());
    }

    TempDir m_tmp;
    fs::path m_folder;
    TestHost m_host;
};

TEST_F(PicturePluginManagerTest, LoadFileRoutesByLowerCasedExtensionFirstFoundWins)
{
    struct Case
    {
        const char* path;
        int id; // -1: no picture
    } cases[] = {
        {"/x/pic.one", 1},      {"/x/pic.ONE", 1},      {"/x/pic.Dup", 1}, // tie: tp_a is found first
        {"/x/pic.two", 2},      {"/x/pic.half", 4},                        // a failed Load keeps its open list
        {"/x/pic.ref", -1},                                                // LoadLibraries false: no lists
        {"/x/pic.outside", -1}, {"/x/noextension", -1}, {"/x.one/pic", -1},
    };
    for (const Case& c : cases) {
        CPictureInfo* pAlpha = nullptr;
        std::unique_ptr<CPictureInfo> p(m_host.LoadFile(c.path, pAlpha, 8));
        std::unique_ptr<CPictureInfo> alpha(pAlpha);
        EXPECT_EQ(Blue(p.get()), c.id) << c.path;
        if (c.id > 0) {
            EXPECT_EQ(Green(p.get()), 8) << "bits per pixel reach the export in its own order";
            EXPECT_EQ(Blue(alpha.get()), c.id);
        }
    }
}

TEST_F(PicturePluginManagerTest, SaveFileResultsAndFailureValues)
{
    std::unique_ptr<CPictureInfo> pic(new CPictureInfo);
    EXPECT_EQ(m_host.SaveFile(pic.get(), "/x/a.one", 24, 3), 12403);
    EXPECT_EQ(m_host.SaveFile(pic.get(), "/x/a.DUP", 8, 0), 10800);
    EXPECT_EQ(m_host.SaveFile(nullptr, "/x/a.one", 24, 3), 0);
    EXPECT_EQ(m_host.SaveFile(pic.get(), "/x/a.two", 24, 3), -1);  // the export is missing
    EXPECT_EQ(m_host.SaveFile(pic.get(), "/x/a.half", 24, 3), -1); // listed for opening only
    EXPECT_EQ(m_host.SaveFile(pic.get(), "/x/a.ref", 24, 3), -1);
    EXPECT_EQ(m_host.SaveFile(pic.get(), "/x/noextension", 24, 3), -1);

    HGLOBAL h = nullptr;
    DWORD size = 0;
    EXPECT_EQ(m_host.SaveFileInMemory(pic.get(), "TWO", 24, 2, h, size), 1);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(m_host.SaveFileInMemory(nullptr, "two", 24, 2, h, size), 0);
    EXPECT_EQ(m_host.SaveFileInMemory(pic.get(), "xyz", 24, 2, h, size), 0);
}

TEST_F(PicturePluginManagerTest, OtherRoutedOperations)
{
    std::unique_ptr<CPictureInfo> thumb(m_host.CreateThumbnailForFile("/x/a.one", CSize(30, 20), RGB(7, 0, 0), 1, 1));
    EXPECT_EQ(Blue(thumb.get()), 1);
    EXPECT_EQ(Green(thumb.get()), 50);
    EXPECT_EQ(Red(thumb.get()), 7 + 2 + 1);
    EXPECT_EQ(m_host.CreateThumbnailForFile("/x/a.two", CSize(30, 20), 0, 0, 1), nullptr); // export missing

    CPictureInfo* pAlpha = nullptr;
    std::unique_ptr<CPictureInfo> as(m_host.LoadFileAs("/x/a.one", "TWO", pAlpha, 4));
    std::unique_ptr<CPictureInfo> alpha(pAlpha);
    EXPECT_EQ(Blue(as.get()), 2);
    EXPECT_EQ(Green(as.get()), 4);
    EXPECT_EQ(Red(alpha.get()), 8) << "the path reaches the export";

    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    CPictureInfo* pNone = nullptr;
    std::unique_ptr<CPictureInfo> mem(m_host.LoadFromMemory(h, 16, "two", pNone));
    EXPECT_EQ(Blue(mem.get()), 2);
    EXPECT_EQ(Green(mem.get()), 16);
    // A plug-in without the reduced thumbnail from memory: its whole load, fitted into the box.
    std::unique_ptr<CPictureInfo> fitted(m_host.CreateThumbnailFromMemory(h, 16, "two", CSize(30, 20), 0, 1, 1));
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->GetWidth(), 30);
    EXPECT_EQ(std::abs(fitted->GetHeight()), 20);
    EXPECT_EQ(m_host.CreateThumbnailFromMemory(h, 16, "xyz", CSize(30, 20), 0, 1, 1), nullptr);
    EXPECT_EQ(m_host.CountColorsUsed(h, 16, "Dup"), 116);
    EXPECT_EQ(m_host.CountColorsUsed(h, 16, "xyz"), 0);
    EXPECT_EQ(m_host.CountColorsUsed(CString("/x/a.two")), 200);
    GlobalFree(h);

    EXPECT_TRUE(m_host.ExtensionHasQuality("one"));
    EXPECT_FALSE(m_host.ExtensionHasQuality("two"));
    EXPECT_FALSE(m_host.ExtensionHasQuality("xyz"));

    CColorDepthList depths;
    m_host.GetColorDepthsForExtension(depths, "two");
    m_host.GetColorDepthsForExtension(depths, "xyz");
    ASSERT_EQ(depths.GetCount(), 1);
    EXPECT_EQ(depths.GetHead()->m_nBitsPerPixel, 2);
    delete depths.RemoveHead();
}

TEST_F(PicturePluginManagerTest, FilterStringsAndDefaultExtension)
{
    // tp_c and tp_d are loaded libraries too; tp_c gave no lists, tp_d only its open list.
    EXPECT_STREQ(m_host.GetOpenFilter(TRUE).GetString(),
                 "Alle Grafiken |; *.one; *.dup; *.dup; *.two; *.half|"
                 "Test one (*.one)|*.one|Test dup (*.dup)|*.dup|Test dup (*.dup)|*.dup|Test two (*.two)|*.two|"
                 "Test half (*.half)|*.half||");
    EXPECT_STREQ(m_host.GetSaveFilter(FALSE).GetString(),
                 "Test one (*.one)|*.one|Test dup (*.dup)|*.dup|Test two (*.two)|*.two|Test dup (*.dup)|*.dup||");
    EXPECT_STREQ(m_host.GetDefaultSaveExtension().GetString(), "one");

    TestHost empty;
    empty.LoadPluginsFrom((m_folder / "missing").c_str());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ(empty.GetOpenFilter(TRUE).GetString(), "Alle Grafiken |||");
    EXPECT_STREQ(empty.GetDefaultSaveExtension().GetString(), "");
}

TEST_F(PicturePluginManagerTest, OnlyFilesInsideThePluginFolderAreLoaded)
{
    EXPECT_EQ(m_host.GetCount(), 4);
    fs::remove(m_folder / "tp_e.phl");
    fs::copy_file(fs::path(ORVIK_TEST_PICTURE_PLUGINS) / "tp_e.phl", m_folder / "tp_e.phl");
    TestHost host;
    host.LoadPluginsFrom(m_folder.c_str());
    CPictureInfo* pAlpha = nullptr;
    std::unique_ptr<CPictureInfo> p(host.LoadFile("/x/a.outside", pAlpha, 0));
    delete pAlpha;
    EXPECT_EQ(Blue(p.get()), 5);

    // The program's own folder is the only place LoadPlugins looks.
    EXPECT_STREQ(CPicturePluginManager::GetProgramFolder().GetString(),
                 fs::canonical("/proc/self/exe").parent_path().c_str());
}

} // namespace
