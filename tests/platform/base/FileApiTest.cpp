/*
 * The Win32 file calls are run here on a temporary folder, with the standard library as a second
 * view of the result. Paths may use backslashes and any letter case and still have to find the
 * existing file. Failures are told apart through GetLastError, which is read straight after the
 * failing call, before another call can change it. The pattern and full path tests need no files
 * of their own.
 */
#include "platform/base/FileApi.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// dir must be declared before root: members are initialised in that order, and root reads
// dir.Path().
class FileApiTest : public ::testing::Test
{
protected:
    // The name may include a folder. The search test writes Skins/b.ZIP before Skins exists, so it
    // relies on WriteFileBytes to create it.
    std::string put(const std::string& name, const std::string& content)
    {
        std::string p = root + "/" + name;
        WriteFileBytes(p, content);
        return p;
    }
    TempDir dir{"orvik-fileapi"};
    std::string root = dir.Path();
};

TEST_F(FileApiTest, AttributesAndReadOnlyFlag)
{
    std::string f = put("Users_2.dat", "x");
    // Separator and letter case both differ from the file on disk. NORMAL is reported when no
    // other attribute applies.
    EXPECT_EQ(GetFileAttributes((root + "\\users_2.DAT").c_str()), (DWORD)FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(GetFileAttributes(root.c_str()) & FILE_ATTRIBUTE_DIRECTORY);

    ASSERT_TRUE(SetFileAttributes(f.c_str(), FILE_ATTRIBUTE_READONLY));
    // The read-only attribute is kept as the missing write permission of the owner.
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::owner_write, fs::perms::none);
    DWORD a = GetFileAttributes(f.c_str());
    EXPECT_TRUE(a & FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(SetFileAttributes(f.c_str(), a & ~FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(GetFileAttributes(f.c_str()) & FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(GetFileAttributes((root + "/fehlt.dat").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    // A missing folder on the way gives a different error than a missing file in an existing
    // folder.
    EXPECT_EQ(GetFileAttributes((root + "/fehlt/x.dat").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
}

TEST_F(FileApiTest, MoveKeepsAnExistingTargetUnlessAskedToReplace)
{
    std::string a = put("a.tmp", "neu"), b = put("Ziel.dat", "alt");
    // ziel.dat counts as the existing Ziel.dat, so the move is refused and both files stay.
    EXPECT_FALSE(MoveFile(a.c_str(), (root + "/ziel.dat").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadFileBytes(b), "alt");

    ASSERT_TRUE(MoveFileEx(a.c_str(), (root + "/ZIEL.dat").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadFileBytes(b), "neu"); // replaced the file of that name, whatever its case
    EXPECT_FALSE(fs::exists(a));

    ASSERT_TRUE(MoveFile(b.c_str(), (root + "/Neu.dat").c_str()));
    EXPECT_EQ(ReadFileBytes(root + "/Neu.dat"), "neu");
    // b was moved away just before, so now the source is missing.
    EXPECT_FALSE(MoveFile(b.c_str(), (root + "/x.dat").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST_F(FileApiTest, CopyFile)
{
    // The length is given because the content starts with a zero byte, where a plain literal would
    // end.
    std::string a = put("a.bin", std::string("\0\1\2", 3)), b = put("b.bin", "alt");
    // TRUE means that an existing target makes the copy fail.
    EXPECT_FALSE(CopyFile(a.c_str(), b.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadFileBytes(b), "alt");
    ASSERT_TRUE(CopyFile(a.c_str(), b.c_str(), FALSE));
    EXPECT_EQ(ReadFileBytes(b), ReadFileBytes(a));
    ASSERT_TRUE(CopyFile(a.c_str(), (root + "/c.bin").c_str(), TRUE));
    // The copy takes over the modification time of its source.
    EXPECT_EQ(fs::last_write_time(root + "/c.bin"), fs::last_write_time(a));

    // Onto itself (also by another letter case) it fails and leaves the file whole.
    EXPECT_FALSE(CopyFile(a.c_str(), (root + "/A.BIN").c_str(), FALSE));
    EXPECT_EQ(ReadFileBytes(a), std::string("\0\1\2", 3));
    EXPECT_FALSE(CopyFile((root + "/fehlt").c_str(), b.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST_F(FileApiTest, FoldersAndDelete)
{
    std::string d = root + "/Ordner";
    ASSERT_TRUE(CreateDirectory(d.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory((root + "\\ordner").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    // Only the last folder of a path is created, so a missing parent is an error.
    EXPECT_FALSE(CreateDirectory((root + "/fehlt/neu").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

    put("Ordner/Datei.txt", "x");
    EXPECT_FALSE(RemoveDirectory(d.c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(DeleteFile(d.c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    // Both the folder and the file are given in another letter case than on disk.
    ASSERT_TRUE(DeleteFile((root + "/ORDNER/datei.TXT").c_str()));
    EXPECT_FALSE(DeleteFile((d + "/Datei.txt").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(RemoveDirectory(d.c_str()));
}

TEST_F(FileApiTest, TempFileNames)
{
    char tmp[MAX_PATH];
    DWORD n = GetTempPath(MAX_PATH, tmp);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(tmp[n - 1], '/');
    char small[2];
    // On success the result leaves out the final zero. When the buffer is too small it is the size
    // needed, including that zero, hence n + 1.
    EXPECT_EQ(GetTempPath(sizeof small, small), n + 1);

    char name1[MAX_PATH], name2[MAX_PATH];
    // The number 0 asks for a free one and creates the empty file, which keeps the second call
    // from returning the same name.
    UINT u1 = GetTempFileName(root.c_str(), "~ovm", 0, name1);
    UINT u2 = GetTempFileName(root.c_str(), "~ovm", 0, name2);
    ASSERT_NE(u1, 0u);
    ASSERT_NE(u2, 0u);
    EXPECT_STRNE(name1, name2);
    std::string base = fs::path(name1).filename();
    // Only three characters of the prefix are used, so "~ovm" becomes "~ov", followed by up to
    // four hex digits.
    EXPECT_TRUE(std::regex_match(base, std::regex("~ov[0-9A-F]{1,4}\\.tmp"))) << base;
    EXPECT_EQ(fs::path(name1).parent_path(), fs::path(root));
    EXPECT_EQ(fs::file_size(name1), 0u);
    // Only the owner can read or write the file.
    EXPECT_EQ(fs::status(name1).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // A given number only builds the name.
    EXPECT_EQ(GetTempFileName(root.c_str(), "~ovm", 0x1A2B, name1), 0x1A2Bu);
    EXPECT_EQ(std::string(name1), root + "/~ov1A2B.tmp");
    EXPECT_FALSE(fs::exists(name1));

    EXPECT_EQ(GetTempFileName((root + "/fehlt").c_str(), "~ovm", 0, name1), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
}

TEST(FilePatternTest, WildcardsIgnoreCase)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"Skin.ZIP", "*.zip", true},
        {"skin.zip.bak", "*.zip", false},
        {"README", "*.*", true},
        {"a.b.c", "*.c", true},
        {"Bild1.bmp", "bild?.BMP", true},
        {"Bild12.bmp", "bild?.bmp", false},
        {"Ölbild.png", "?lbild.png", true},
        {"ÄRGER.txt", "ärger.*", true},
        {"ärger", "ärger.*", true},
        {"x.epl", "*.phl", false},
        {"", "*", true},
        {"abc", "a*b*c*", true},
    };
    // The pattern has to cover the whole name, so "*.zip" does not match "skin.zip.bak", while
    // "*.*" also takes names without a dot. A ? stands for one character, not one byte: the Ö in
    // "Ölbild.png" is two bytes in UTF-8.
    for (const Case& c : cases) EXPECT_EQ(MatchFilePattern(c.name, c.pattern), c.match) << c.name << " / " << c.pattern;
}

TEST_F(FileApiTest, FindFirstAndNextInNameOrder)
{
    // The files are written out of order to show that the search sorts them without regard to
    // case. By plain byte values "Unter.zip" would come before "b.ZIP".
    put("Skins/b.ZIP", "");
    put("Skins/A.zip", "12345");
    put("Skins/c.txt", "");
    fs::create_directories(root + "/Skins/Unter.zip");

    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile((root + "\\skins\\*.zip").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // FindFirstFile already delivers the first match, so it goes into the list before the loop.
    std::vector<std::string> names{fd.cFileName};
    EXPECT_EQ(fd.nFileSizeLow, 5u);
    while (FindNextFile(h, &fd)) {
        names.push_back(fd.cFileName);
        if (names.back() == "Unter.zip") {
            EXPECT_TRUE(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        }
    }
    // FindNextFile returns FALSE both at the end and on failure; this code marks the normal end.
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    EXPECT_EQ(names, (std::vector<std::string>{"A.zip", "b.ZIP", "Unter.zip"}));

    EXPECT_EQ(FindFirstFile((root + "/Skins/*.phl").c_str(), &fd), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFile((root + "/Fehlt/*.zip").c_str(), &fd), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

    // A name without wildcards finds that file by any letter case, under its real name.
    h = FindFirstFile((root + "/skins/C.TXT").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(fd.cFileName, "c.txt");
    FindClose(h);
}

TEST(FullPathTest, FoldsDotsAndSeparators)
{
    char cwd[MAX_PATH];
    ASSERT_GT(GetCurrentDirectory(MAX_PATH, cwd), 0u);
    char buf[MAX_PATH];
    LPTSTR part = nullptr;
    // The "." is dropped and "b\.." cancels out, leaving a/c.txt below the current folder. None of
    // these folders needs to exist.
    DWORD n = GetFullPathName("a\\.\\b\\..\\c.txt", MAX_PATH, buf, &part);
    EXPECT_EQ(std::string(buf), std::string(cwd) + "/a/c.txt");
    EXPECT_EQ(n, std::strlen(buf));
    EXPECT_STREQ(part, "c.txt");
    // A ".." at the root stays at the root, so only /y/ is left. The trailing slash means there is
    // no file part, and part becomes null.
    GetFullPathName("/x/../../y/", MAX_PATH, buf, &part);
    EXPECT_STREQ(buf, "/y/");
    EXPECT_EQ(part, nullptr);
    char small[4];
    // Seven characters and the final zero need 8 bytes, more than the 4 available.
    EXPECT_EQ(GetFullPathName("/abcdef", sizeof small, small, nullptr), 8u);
}

} // namespace
