/*
 * Tests the profile functions, the registry calls and the application object against settings kept
 * in an ini file. Each test has its own folder, set through XDG_CONFIG_HOME. The open store, the
 * application name and the profile root are shared by the whole process, so SetUp resets them and
 * a test that changes them must put them back. Restart closes the store, and the next access reads
 * the file again, which proves that a value reached the disk.
 */
#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/WinApp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kTitle = "Papyrel CD-Label";
// The key under which the profile functions keep their sections for kTitle. With it a test can
// look at the same data through the registry calls.
const char* const kRoot = "Software\\Ostravel\\Papyrel CD-Label";

class ProfileTest : public ::testing::Test
{
protected:
    fs::path home;

    void SetUp() override
    {
        // mkdtemp writes the real name over the six X, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/orvik-profile-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        home = tmpl;
        setenv("XDG_CONFIG_HOME", tmpl, 1);
        AfxSetAppName(kTitle);
        ProfileSetRoot(nullptr, nullptr);
        // Closing comes last, once folder, name and root are set, so that nothing loaded by an
        // earlier test is still in use at the next access.
        RegCloseStore();
    }
    void TearDown() override
    {
        // The store is closed while its folder still exists; after that the folder can go.
        RegCloseStore();
        fs::remove_all(home);
    }

    fs::path File() const { return home / "Ostravel" / (std::string(kTitle) + ".ini"); }
    std::string FileText() const
    {
        std::ifstream in(File());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A new run: the registry is read from the file again.
    static void Restart() { RegCloseStore(); }
};

TEST_F(ProfileTest, ValuesKeepTypeAndTextAcrossRestart)
{
    // Zero bytes inside the data and values above 127 show that the size comes from the call and
    // not from a terminator.
    const BYTE blob[] = {0, 1, 2, 0xFF, 0, 0x80};
    EXPECT_TRUE(ProfileWriteInt("Settings", "PreviewSize", 200));
    EXPECT_TRUE(ProfileWriteInt("Settings", "Negative", -5));
    // Semicolon, hash, quotes, equals sign and umlauts could all be mistaken for syntax in an ini
    // file, so they must survive being written and read.
    EXPECT_TRUE(ProfileWriteString("Settings", "SkinDataPath", "/home/anna/Größe, #1; \"x\"=y"));
    // A string that looks like a typed number. It must come back as text, and its type is checked
    // again through the registry below.
    EXPECT_TRUE(ProfileWriteString("Settings", "Hash", "#dword:7"));
    EXPECT_TRUE(ProfileWriteString("Settings", "Empty", ""));
    EXPECT_TRUE(ProfileWriteString("Settings\\ScratchFiles", "File0", "/run/user/1000/~ov1A2B.tmp"));
    EXPECT_TRUE(ProfileWriteInt("\\\\server/Drucker 1", "PrintOffsetX", 1234)); // slashes in a section name
    EXPECT_TRUE(ProfileWriteBinary("Settings", "Blob", blob, sizeof blob));

    // Already on disk before the restart.
    EXPECT_NE(FileText().find("[Settings]"), std::string::npos);
    Restart();

    EXPECT_EQ(ProfileGetInt("Settings", "PreviewSize", 0), 200u);
    // The value is stored as an unsigned 32-bit number, so -5 returns as 4294967291 and needs the
    // cast.
    EXPECT_EQ((int)ProfileGetInt("Settings", "Negative", 0), -5);
    EXPECT_STREQ(ProfileGetString("Settings", "SkinDataPath"), "/home/anna/Größe, #1; \"x\"=y");
    EXPECT_STREQ(ProfileGetString("Settings", "Hash"), "#dword:7");
    // An empty string is a stored value, so it wins over the default.
    EXPECT_STREQ(ProfileGetString("Settings", "Empty", "default"), "");
    // Sections and names are found without regard to case.
    EXPECT_STREQ(ProfileGetString("settings\\scratchfiles", "file0"), "/run/user/1000/~ov1A2B.tmp");
    EXPECT_EQ(ProfileGetInt("\\\\server/Drucker 1", "PrintOffsetX", 0), 1234u);
    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(ProfileGetBinary("Settings", "Blob", &data, &size));
    EXPECT_EQ(std::vector<BYTE>(data, data + size), std::vector<BYTE>(blob, blob + sizeof blob));
    // The buffer belongs to the caller and was made with new[].
    delete[] data;

    HKEY key;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (std::string(kRoot) + "\\Settings").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // cb goes in as the size of the buffer and comes back as the size of the data.
    DWORD type = 0, value = 0, cb = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, "PreviewSize", nullptr, &type, (LPBYTE)&value, &cb), ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    // Without a data pointer the call reports just the type and the size.
    EXPECT_EQ(RegQueryValueEx(key, "Hash", nullptr, &type, nullptr, &cb), ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_SZ);
    RegCloseKey(key);

    // Wrong types and missing values give the defaults.
    EXPECT_EQ(ProfileGetInt("Settings", "Blob", 7), 7u);
    // A number is not converted to text either.
    EXPECT_STREQ(ProfileGetString("Settings", "PreviewSize", "d"), "d");
    EXPECT_EQ(ProfileGetInt("Nowhere", "x", 9), 9u);
    EXPECT_FALSE(ProfileGetBinary("Settings", "Missing", &data, &size));
    // data still held the address freed above. A failed read must set it to null, so that a caller
    // does not free it twice.
    EXPECT_EQ(data, nullptr);
}

TEST_F(ProfileTest, HandEditedNumberReadsAsInt)
{
    fs::create_directories(File().parent_path());
    // The file has to be in place before the first profile call, because the store is read then.
    // The temporary stream is closed at the end of this statement, so the text is on disk in time.
    // The number carries no mark of its type, as a user would type it.
    std::ofstream(File()) << "[Settings]\nPreviewSize=150\nName=abc\n";
    EXPECT_EQ(ProfileGetInt("Settings", "PreviewSize", 0), 150u);
    EXPECT_EQ(ProfileGetInt("Settings", "Name", 3), 3u);
}

TEST_F(ProfileTest, DeletionsSurviveRestart)
{
    ProfileWriteString("Settings", "Keep", "1");
    ProfileWriteString("Settings", "Gone", "2");
    ProfileWriteInt("Thumbnails", "Size", 1);
    ProfileWriteInt("Thumbnails\\Browse", "Columns", 4);
    Restart();

    EXPECT_TRUE(ProfileWriteString("Settings", "Gone", nullptr));
    // The first call removed the value, so a second one has nothing to delete and says so.
    EXPECT_FALSE(ProfileWriteString("Settings", "Gone", nullptr));
    // With a null name the whole section goes, together with the sections below it:
    // Thumbnails\Browse is gone after the restart too.
    EXPECT_TRUE(ProfileWriteString("Thumbnails", nullptr, nullptr));
    Restart();

    EXPECT_STREQ(ProfileGetString("Settings", "Keep"), "1");
    EXPECT_STREQ(ProfileGetString("Settings", "Gone", "none"), "none");
    EXPECT_EQ(ProfileGetInt("Thumbnails\\Browse", "Columns", 0), 0u);
    HKEY key;
    // The key itself must be missing and not merely empty.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (std::string(kRoot) + "\\Thumbnails").c_str(), 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(ProfileTest, EnumerationAndKeyRules)
{
    HKEY base, sub;
    // Creates every missing key along the path, not just the last one.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Ostravel\\Papyrel CD-Label\\Page Mapping", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &base, nullptr),
              ERROR_SUCCESS);
    // Neither sorted nor in one case, so that the enumeration below proves its own order.
    for (const char* name : {"b-Drucker", "A-Drucker", "c-Drucker"}) {
        DWORD disposition = 0;
        ASSERT_EQ(RegCreateKeyEx(base, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, &disposition),
                  ERROR_SUCCESS);
        EXPECT_EQ(disposition, (DWORD)REG_CREATED_NEW_KEY);
        RegCloseKey(sub);
    }
    DWORD disposition = 0;
    // Another spelling of an existing key opens that key. No fourth one is made, and the name
    // stays "b-Drucker".
    ASSERT_EQ(RegCreateKeyEx(base, "B-DRUCKER", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, (DWORD)REG_OPENED_EXISTING_KEY);
    DWORD one = 1, two = 2;
    RegSetValueEx(sub, "Letter 8 1/2 x 11", 0, REG_DWORD, (const BYTE*)&one, 4);
    RegSetValueEx(sub, "A4", 0, REG_DWORD, (const BYTE*)&two, 4);
    // Replaces the 2 of "A4" by 1. The entry keeps its first spelling, which is why the map below
    // expects "A4" with 1.
    RegSetValueEx(sub, "a4", 0, REG_DWORD, (const BYTE*)&one, 4); // same value
    RegCloseKey(sub);

    DWORD subKeys = 0, maxKey = 0, values = 0;
    EXPECT_EQ(RegQueryInfoKey(base, nullptr, nullptr, nullptr, &subKeys, &maxKey, nullptr, &values, nullptr, nullptr,
                              nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    // The length of "b-Drucker" without the terminating zero.
    EXPECT_EQ(maxKey, 9u);
    // The values were set in the sub key, so base itself has none.
    EXPECT_EQ(values, 0u);

    std::vector<std::string> names;
    char name[64];
    DWORD cch;
    for (DWORD i = 0;; ++i) {
        // Goes in as the size of the buffer and comes back as the length of the name, so it must
        // be set again in each round.
        cch = sizeof name;
        LONG r = RegEnumKeyEx(base, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        EXPECT_EQ(cch, std::strlen(name));
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A-Drucker", "b-Drucker", "c-Drucker"}));
    // "A-Drucker" has nine characters and needs ten bytes.
    cch = 9; // no room for the terminating zero
    EXPECT_EQ(RegEnumKeyEx(base, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    Restart();
    // base was opened before the restart and must still lead to its key now that the store has
    // been read anew.
    ASSERT_EQ(RegOpenKeyEx(base, "b-drucker", 0, KEY_READ, &sub), ERROR_SUCCESS);
    // A map, because the order of the values is not part of the test.
    std::map<std::string, DWORD> found;
    DWORD type = 0, data = 0, cbData;
    for (DWORD i = 0; i < 2; ++i) {
        cch = sizeof name;
        cbData = sizeof data;
        ASSERT_EQ(RegEnumValue(sub, i, name, &cch, nullptr, &type, (LPBYTE)&data, &cbData), ERROR_SUCCESS);
        EXPECT_EQ(type, (DWORD)REG_DWORD);
        found[name] = data;
    }
    EXPECT_EQ(found, (std::map<std::string, DWORD>{{"A4", 1}, {"Letter 8 1/2 x 11", 1}}));
    cch = sizeof name;
    EXPECT_EQ(RegEnumValue(sub, 2, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    // Two bytes cannot hold a DWORD. The call fails but reports the four bytes it needs, so a
    // caller can try again with a larger buffer.
    BYTE small[2];
    cbData = sizeof small;
    EXPECT_EQ(RegQueryValueEx(sub, "LETTER 8 1/2 X 11", nullptr, &type, small, &cbData), ERROR_MORE_DATA);
    EXPECT_EQ(cbData, 4u);
    RegCloseKey(sub);

    // A key that still has sub keys is not deleted. The three below it must go first, in contrast
    // to deleting a section through the profile functions.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Ostravel\\Papyrel CD-Label\\Page Mapping"),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(base, "A-Drucker"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(base, "A-Drucker"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(base, "b-Drucker"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(base, "c-Drucker"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Ostravel\\Papyrel CD-Label\\Page Mapping"), ERROR_SUCCESS);
    // The handle of a deleted key names nothing any more.
    EXPECT_EQ(RegSetValueEx(base, "x", 0, REG_DWORD, (const BYTE*)&one, 4), ERROR_KEY_DELETED);
    // The handle itself stays open after its key is deleted and has to be closed once; a second
    // close finds no such handle.
    EXPECT_EQ(RegCloseKey(base), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(base), ERROR_INVALID_HANDLE);
}

TEST_F(ProfileTest, OtherKeysAndReadOnlyHives)
{
    HKEY key;
    // This key lies outside the profile root of the application, yet it must be kept in the same
    // way.
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Anderer\\Programm", &key), ERROR_SUCCESS);
    const char text[] = "abc"; // stored without its terminating zero
    RegSetValueEx(key, "Producer0", 0, REG_SZ, (const BYTE*)text, 3);
    RegCloseKey(key);
    // A section may be named like a hive. It must stay apart from the real hive when the file is
    // read back.
    ProfileWriteString("HKEY_CURRENT_USER", "x", "own section of that name");
    Restart();

    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Anderer\\Programm", &key), ERROR_SUCCESS);
    BYTE data[8] = {};
    DWORD type = 0, cb = sizeof data;
    EXPECT_EQ(RegQueryValueEx(key, "Producer0", nullptr, &type, data, &cb), ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_SZ);
    // The stored size is kept as given, and no zero is added. The text is therefore built from
    // data and cb.
    EXPECT_EQ(cb, 3u);
    EXPECT_EQ(std::string((char*)data, cb), "abc");
    RegCloseKey(key);
    EXPECT_STREQ(ProfileGetString("HKEY_CURRENT_USER", "x"), "own section of that name");

    // The other hives look empty and refuse writing: opening finds nothing, while creating a key
    // or setting a value is denied.
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT}) {
        EXPECT_EQ(RegOpenKeyEx(hive, "Software\\Ostravel", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegCreateKey(hive, "Software\\Ostravel", &key), ERROR_ACCESS_DENIED);
        EXPECT_EQ(RegSetValueEx(hive, "x", 0, REG_SZ, (const BYTE*)"a", 2), ERROR_ACCESS_DENIED);
        char name[16];
        DWORD cch = sizeof name;
        EXPECT_EQ(RegEnumKeyEx(hive, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    }
}

TEST_F(ProfileTest, FileIsPrivateAndReplacedWhole)
{
    ProfileWriteInt("Settings", "A", 1);
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat first
    {
    }, second{}, folder{};
    ASSERT_EQ(stat(File().c_str(), &first), 0);
    ProfileWriteInt("Settings", "B", 2);
    ASSERT_EQ(stat(File().c_str(), &second), 0);
    ASSERT_EQ(stat(File().parent_path().c_str(), &folder), 0);
    // The mask leaves the permission bits: 0600 lets the owner alone read and write, and 0700 on
    // the folder keeps others out of it.
    EXPECT_EQ(first.st_mode & 0777, 0600u);
    EXPECT_EQ(second.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_NE(first.st_ino, second.st_ino); // a new file renamed over the old one
}

TEST_F(ProfileTest, ApplicationObject)
{
    // Holds only while no CWinApp exists. The inner block ends the life of app so that the same
    // check can be made again afterwards.
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CWinApp app("Papyrel Test");
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_STREQ(AfxGetAppName(), "Papyrel Test");
        EXPECT_STREQ(app.m_pszAppName, "Papyrel Test");
        EXPECT_EQ(app.m_pszRegistryKey, nullptr);
        EXPECT_STREQ(app.m_lpCmdLine, "");

        // Sets the key and the profile name and moves the profile root, so the calls below write
        // under the new path.
        app.SetRegistryKey("Ostravel");
        EXPECT_STREQ(app.m_pszRegistryKey, "Ostravel");
        EXPECT_STREQ(app.m_pszProfileName, "Papyrel Test");
        EXPECT_STREQ(ProfileGetRoot(), "Software\\Ostravel\\Papyrel Test");
        EXPECT_TRUE(app.WriteProfileInt("SearchHistory", "Count", 3));
        EXPECT_EQ(app.GetProfileInt("SearchHistory", "Count", 0), 3u);
        // The handle belongs to the caller and is closed below.
        HKEY key = app.GetSectionKey("SearchHistory");
        ASSERT_NE(key, nullptr);
        DWORD values = 0;
        RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                        nullptr);
        EXPECT_EQ(values, 1u);
        RegCloseKey(key);

        char arg0[] = "orvik", arg1[] = "-LOG", arg2[] = "Mein Projekt.ovp";
        char* argv[] = {arg0, arg1, arg2};
        // The program name is dropped, and an argument with a space gets quotes so that it stays
        // one argument when the line is split again.
        CString line = AfxCommandLineFromArgs(3, argv);
        EXPECT_STREQ(line, "-LOG \"Mein Projekt.ovp\"");
        EXPECT_TRUE(AfxWinInit(nullptr, nullptr, line.GetBuffer(), 1));
        EXPECT_STREQ(app.m_lpCmdLine, "-LOG \"Mein Projekt.ovp\"");
        EXPECT_TRUE(app.InitInstance());
        EXPECT_EQ(app.Run(), 0);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    // The root and the name set by app outlive it, so both are put back for later tests.
    ProfileSetRoot(nullptr, nullptr);
    AfxSetAppName(kTitle);
}

} // namespace
