/*
 * Builds a small folder tree with mixed-case names and checks that paths written in another case
 * or with backslashes resolve to the names on disk. The fixture makes a new temporary root before
 * a test and removes it afterwards, so tests do not see one another's files. Cases cover
 * ResolvePath directly, then the existence helpers that depend on the same matching.
 */
#include "platform/base/PathResolver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class PathResolverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the template has to be a writable array, not a
        // pointer to a literal.
        char tmpl[] = "/tmp/orvik_path_XXXXXX";
        root = mkdtemp(tmpl);
        fs::create_directories(root + "/Skins/Default");
        std::ofstream(root + "/Skins/Default/Bild.BMP") << "x";
        std::ofstream(root + "/Ärger.txt") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    std::string root;
};

TEST_F(PathResolverTest, MatchesLetterCaseComponentByComponent)
{
    // Both strings are relative to the fixture's root, which is put in front of them when the case
    // runs.
    struct Case
    {
        const char* given;
        const char* expected;
    } cases[] = {
        {"/Skins/Default/Bild.BMP", "/Skins/Default/Bild.BMP"},    // exists as written
        {"\\skins\\default\\bild.bmp", "/Skins/Default/Bild.BMP"}, // stored form
        {"/SKINS/default/BILD.bmp", "/Skins/Default/Bild.BMP"},    // folder and file case
        {"/skins/default/Neu.bmp", "/Skins/Default/Neu.bmp"},      // new file keeps its case
        {"/skins/Fehlt/Unter/x.BMP", "/Skins/Fehlt/Unter/x.BMP"},  // missing tail kept as given
        {"/ärger.TXT", "/Ärger.txt"},                              // letters beyond ASCII
        {"/skins/default/", "/Skins/Default/"},                    // trailing separator kept
    };
    for (const Case& c : cases) EXPECT_EQ(ResolvePath(root + c.given), root + c.expected) << c.given;
}

TEST_F(PathResolverTest, RelativePathsResolveAgainstTheCurrentFolder)
{
    // The current folder belongs to the whole process, so it is put back before TearDown removes
    // the folder it points to.
    fs::path old = fs::current_path();
    fs::current_path(root);
    // The result stays relative: separators and case change, but the root is not put in front.
    EXPECT_EQ(ResolvePath("skins\\DEFAULT\\bild.bmp"), "Skins/Default/Bild.BMP");
    EXPECT_EQ(ResolvePath("nichts.dat"), "nichts.dat");
    fs::current_path(old);
}

TEST_F(PathResolverTest, ExistenceHelpersResolveFirst)
{
    EXPECT_TRUE(PathFileExists((root + "\\skins\\default\\BILD.bmp").c_str()));
    EXPECT_FALSE(PathFileExists((root + "/skins/default/fehlt.bmp").c_str()));
    EXPECT_TRUE(PathIsDirectory((root + "/SKINS").c_str()));
    // The file does exist under this spelling, so the false comes from its not being a folder.
    EXPECT_FALSE(PathIsDirectory((root + "/Ärger.txt").c_str()));
    EXPECT_FALSE(PathFileExists(""));
}

} // namespace
