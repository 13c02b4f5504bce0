/*
 * Checks path clean-up, font comparison, registry branch deletion, the log file and the
 * classification of drives. Tests that touch the disk work in a temporary folder, which the
 * registry and log tests make known through the XDG variables before the code under test looks for
 * its files. The drive tests build a fake /sys tree and a mount table there and pass both in by
 * path. The log switch is global state, so the log tests reset it between simulated runs.
 */
#include "core/DriveKind.h"
#include "core/FontUtils.h"
#include "core/Log.h"
#include "core/PathUtils.h"
#include "core/RegistryUtils.h"

#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/mfc/WinApp.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// A temporary folder reached as a path.
struct TempFolder
{
    // Must stay above path: members are initialised in the order of their declaration, and path is
    // taken from dir.
    TempDir dir{"orvik-util"};
    fs::path path = dir.Path();
};

TEST(NormalizePath, Table)
{
    struct Case
    {
        const char* in;
        // A ".." cancels the name before it: "c:/data/./x/../y.xml" loses "./" and then "x/../".
        // With no name to cancel, a relative path keeps its "..", while a rooted one drops it, as
        // "/../b" becomes "/b".
        const char* out;
    } cases[] = {
        {"c:/data/./x/../y.xml", "c:/data/y.xml"},
        {"a\\b\\..\\c", "a\\c"},
        {"a/b/../c", "a/c"},
        {"b/../c", "c"}, // stays relative
        {"b\\..\\c", "c"},
        {"a/./././b", "a/b"},
        {"a/b/c/../../d", "a/d"},
        {"a/b/../../c", "c"},
        {"/a/../b", "/b"},
        {"/../b", "/b"},
        {"../x/../y", "../y"},
        {"../../x", "../../x"},
        {"./../x", "./../x"},
        {"c:/../x", "c:/x"},
        {"c:\\Daten\\Vorlagen\\..\\Bilder\\x.jpg", "c:\\Daten\\Bilder\\x.jpg"},
        {"a/b\\..\\c", "a\\c"}, // separators of both kinds
        {"plain/path/file.xml", "plain/path/file.xml"},
        {"a/..b/c", "a/..b/c"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(NormalizePath(c.in), c.out) << c.in;
    EXPECT_STREQ(BackslashesToSlashes("\\\\server\\Drucker 1\\"), "//server/Drucker 1/");
}

TEST(PathBelowFolder, Table)
{
    struct Case
    {
        const char* folder;
        const char* path;
        // The rest of the path below the folder, with forward slashes; empty when the path is not
        // below the folder or is the folder itself.
        const char* below;
    } cases[] = {
        {"/d/Vorlagen", "/d/Vorlagen/karten/rot.tcl", "karten/rot.tcl"},
        {"c:\\Daten\\Vorlagen\\", "C:\\daten\\VORLAGEN\\Karten\\Rot.tcl", "Karten/Rot.tcl"},
        {"/d/Übungen", "/d/ÜBUNGEN/a.tcl", "a.tcl"}, // letter case beyond ASCII
        {"/d//x/", "/d/x//a.tcl", "a.tcl"},
        {"/d/./x", "/d/y/../x/./a.tcl", "a.tcl"},
        {"..", "../y", "y"},
        {"..", "../../y", ""}, // a ".." left over climbs out again
        {"/d/x", "/d/xy/a.tcl", ""},
        {"/d/x", "/d/x/", ""},
        {"/d/x", "/d/x/../y/a.tcl", ""},
        {"", "/d/x/a.tcl", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(PathBelowFolder(c.folder, c.path), c.below) << c.folder << " " << c.path;
}

TEST(LogFont, ComparesEveryFieldAndFaceNameExactly)
{
    LOGFONT a{};
    a.lfHeight = -12;
    a.lfWeight = 700;
    std::strcpy(a.lfFaceName, "Arial");
    LOGFONT b = a;
    // "Arial" fills places 0 to 4 and its zero place 5, so the junk from place 6 on lies outside
    // the name and must not count as a difference.
    std::memcpy(b.lfFaceName + 6, "junk", 4); // after the terminating zero
    EXPECT_TRUE(LogFontEquals(a, b));
    EXPECT_FALSE(LogFontDiffers(a, b));

    LOGFONT c = a;
    std::strcpy(c.lfFaceName, "arial");
    EXPECT_FALSE(LogFontEquals(a, c));
    LOGFONT d = a;
    d.lfPitchAndFamily = 1;
    EXPECT_TRUE(LogFontDiffers(a, d));
}

TEST(RegDeleteKeyRecursive, DeletesTheWholeBranch)
{
    TempFolder home;
    // Set before the store is closed and used again, so the keys are kept under the temporary
    // folder.
    setenv("XDG_CONFIG_HOME", home.path.c_str(), 1);
    AfxSetAppName("Papyrel CD-Label");
    RegCloseStore();
    const char* base = "Software\\Ostravel\\Papyrel CD-Label\\Page Mapping";
    // Nested and single subkeys, each with a value, so that deleting has to go down several
    // levels.
    for (const char* sub : {"\\HP LaserJet", "\\HP LaserJet\\Deep\\Deeper", "\\Canon"}) {
        HKEY key;
        ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, (std::string(base) + sub).c_str(), &key), ERROR_SUCCESS);
        DWORD v = 3;
        RegSetValueEx(key, "A4", 0, REG_DWORD, (const BYTE*)&v, 4);
        RegCloseKey(key);
    }
    // A neighbour of the deleted branch, which must still open at the end.
    HKEY keep;
    RegCreateKey(HKEY_CURRENT_USER, "Software\\Ostravel\\Papyrel CD-Label\\Settings", &keep);
    RegCloseKey(keep);

    EXPECT_EQ(RegDeleteKeyRecursive(HKEY_CURRENT_USER, base), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyRecursive(HKEY_CURRENT_USER, base), ERROR_FILE_NOT_FOUND);
    // The store is closed so that the checks below run on a store opened afresh.
    RegCloseStore();
    HKEY key;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, base, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Ostravel\\Papyrel CD-Label\\Settings", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    RegCloseStore();
}

class LogTest : public ::testing::Test
{
protected:
    TempFolder data;
    fs::path file;

    void SetUp() override
    {
        setenv("XDG_DATA_HOME", data.path.c_str(), 1);
        AfxSetAppName("Papyrel CD-Label");
        // The path the log code is expected to build below XDG_DATA_HOME from the application's
        // name.
        file = data.path / "Ostravel" / "Papyrel CD-Label" / "Papyrel CD-Label.log";
        ResetLogSwitch();
    }
    void TearDown() override { ResetLogSwitch(); }
    // A run of the program with this command line that writes two lines.
    static void Run(const char* cmdLine)
    {
        // The switch outlives the application object; without the reset a second call would carry
        // on the first run instead of starting a new one.
        ResetLogSwitch();
        // Lives only for this call, which is why the last part of the first test finds no
        // application object.
        CWinApp app;
        app.SetCommandLine(cmdLine);
        InitLogSwitch();
        WriteLog("InitDialog started \n");
        WriteLog("PaperFormats count = %d\n", 7);
    }
};

TEST_F(LogTest, SwitchFoundInAnyCaseAnywhere)
{
    EXPECT_STREQ(GetLogFilePath(), file.c_str());
    // Each of these lines contains "-log" when letter case is ignored; the lines of the second
    // loop do not.
    for (const char* line : {"-LOG", "x.ovp -Logging", "-debug-log"}) {
        fs::remove(file);
        Run(line);
        EXPECT_EQ(ReadFileBytes(file), "InitDialog started \nPaperFormats count = 7\n") << line;
    }
    for (const char* line : {"", "-lo g", "log"}) {
        fs::remove(file);
        Run(line);
        EXPECT_FALSE(fs::exists(file)) << line;
    }
    // Without an application object logging stays off.
    fs::remove(file);
    ResetLogSwitch();
    InitLogSwitch();
    WriteLog("x\n");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(LogTest, FirstLineOfARunEmptiesTheFile)
{
    // Two runs write two lines each, yet only the two of the second run may remain.
    Run("-log");
    Run("-log");
    EXPECT_EQ(ReadFileBytes(file), "InitDialog started \nPaperFormats count = 7\n");
    struct stat st
    {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // Readable and writable by the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogTest, LongLinesAreCut)
{
    ResetLogSwitch();
    CWinApp app;
    app.SetCommandLine("-log");
    InitLogSwitch();
    // A line holds at most 1023 bytes. 1022 letters and the two bytes of "ä" make 1024, so the
    // whole character goes and 1022 bytes remain, while the plain 2000 letters are cut at 1023. No
    // line end is added, so the two texts stand side by side.
    std::string text(1022, 'x');
    WriteLog("%sä", text.c_str()); // the two bytes of "ä" would end at 1024
    WriteLog("%s", std::string(2000, 'y').c_str());
    EXPECT_EQ(ReadFileBytes(file), text + std::string(1023, 'y'));
}

TEST_F(LogTest, DoesNotFollowASymbolicLink)
{
    fs::create_directories(file.parent_path());
    fs::path victim = data.path / "victim.txt";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the run
    // starts.
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, file);
    Run("-log");
    EXPECT_EQ(ReadFileBytes(victim), "keep");
}

class DriveKindTest : public ::testing::Test
{
protected:
    TempFolder t;
    fs::path sys;
    std::string mounts;

    void SetUp() override { sys = t.path / "sys"; }
    // A block device in the fake /sys; a partition when parent is given.
    void Device(const std::string& id, const std::string& devicePath, const std::string& removable,
                bool partition = false, const std::string& size = "")
    {
        fs::path dev = sys / devicePath;
        fs::create_directories(dev);
        if (partition) std::ofstream(dev / "partition") << "1";
        // A partition has no "removable" or "size" of its own here; both are written to the folder
        // of the disk above it, so a lookup has to climb one level.
        fs::path disk = partition ? dev.parent_path() : dev;
        std::ofstream(disk / "removable") << removable;
        if (!size.empty()) std::ofstream(disk / "size") << size;
        fs::create_directories(sys / "dev" / "block");
        // The link leads from the device number in the mount table to the device's folder, as in
        // the real /sys.
        fs::create_symlink(dev, sys / "dev" / "block" / id);
    }
    fs::path Mount(const std::string& name, const std::string& id, const std::string& type, const std::string& src)
    {
        fs::path point = t.path / name;
        fs::create_directories(point);
        std::string escaped = point.string();
        // The mount table separates its fields by spaces and writes a space inside a path as \040.
        // The loop ends because the replacement contains no space.
        for (size_t i; (i = escaped.find(' ')) != std::string::npos;) escaped.replace(i, 1, "\\040");
        // Follows the layout of /proc/self/mountinfo: the device number is the third field, the
        // mount point the fifth, and the file system type and source come after the lone dash.
        mounts += "36 1 " + id + " / " + escaped + " rw,relatime shared:1 - " + type + " " + src + " rw\n";
        return point;
    }
    int Kind(const fs::path& p)
    {
        fs::path table = t.path / "mountinfo";
        // Written anew from the mounts collected so far, and closed before the lookup reads it.
        std::ofstream(table) << mounts;
        return GetDriveKindFrom(p.c_str(), table.c_str(), sys.c_str());
    }
};

TEST_F(DriveKindTest, ClassifiesMounts)
{
    Device("8:1", "devices/pci0/ata1/block/sda/sda1", "0", true);
    // The stick reports "0" for removable, as the fixed disk does; what sets it apart is the usb
    // part of its device path.
    Device("8:17", "devices/pci0/usb2/2-1/block/sdb/sdb1", "0", true);
    Device("11:0", "devices/pci0/ata2/block/sr0", "1");
    // /sys counts sizes in sectors of 512 bytes: 2880 make 1,474,560 bytes, expected as a 3.5-inch
    // floppy, and 2400 make 1,228,800, expected as a 5.25-inch one.
    Device("2:0", "devices/platform/floppy.0/block/fd0", "1", false, "2880");
    Device("2:1", "devices/platform/floppy.0/block/fd1", "1", false, "2400");
    fs::path fixed = Mount("root", "8:1", "ext4", "/dev/sda1");
    fs::path usb = Mount("media/anna/KAMERA SD", "8:17", "vfat", "/dev/sdb1");
    fs::path cd = Mount("cdrom", "11:0", "iso9660", "/dev/sr0");
    fs::path fd35 = Mount("floppy", "2:0", "vfat", "/dev/fd0");
    fs::path fd525 = Mount("floppy2", "2:1", "vfat", "/dev/fd1");
    // The last three mounts have no device in the fake /sys, so only the table can tell their
    // kind.
    fs::path net = Mount("net", "0:52", "nfs4", "server:/export");
    fs::path ram = Mount("ram", "0:30", "tmpfs", "tmpfs");
    fs::path proc = Mount("proc", "0:22", "proc", "proc");
    // A folder inside a mount, to check that the lookup finds the mount that holds it.
    fs::create_directories(usb / "DCIM");

    EXPECT_EQ(Kind(fixed), DRIVE_KIND_FIXED);
    EXPECT_EQ(Kind(usb / "DCIM"), DRIVE_KIND_REMOVABLE);
    EXPECT_EQ(Kind(cd), DRIVE_KIND_REMOVABLE);
    EXPECT_EQ(Kind(fd35), DRIVE_KIND_FLOPPY_350);
    EXPECT_EQ(Kind(fd525), DRIVE_KIND_FLOPPY_525);
    EXPECT_EQ(Kind(net), DRIVE_KIND_REMOVABLE);
    EXPECT_EQ(Kind(ram), DRIVE_KIND_REMOVABLE);
    EXPECT_EQ(Kind(proc), DRIVE_KIND_UNKNOWN);
    EXPECT_EQ(Kind(t.path / "missing"), DRIVE_KIND_UNKNOWN);
    // The real system answers for any existing folder without failing.
    int kind = GetDriveKind("/", 3);
    EXPECT_TRUE(kind == DRIVE_KIND_UNKNOWN || kind == DRIVE_KIND_FIXED || kind == DRIVE_KIND_REMOVABLE);
}

} // namespace
