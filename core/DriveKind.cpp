/*
 * Classifies the drive behind a path in two stages. The path is resolved and matched against the
 * mount table, then the mount's device number leads to a directory in the sysfs tree whose
 * attributes decide the kind. Mounts that yield no answer there are judged by file system type.
 * The mount table and the sysfs root are parameters, and GetDriveKind fills them with the
 * platform's current settings. GetDriveKindFrom is also registered with the platform during static
 * initialisation.
 */
#include "core/DriveKind.h"

#include "platform/base/Drives.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A plain prefix test is not enough: "/mnt/a" holds "/mnt/a/x" but not "/mnt/ab", hence the check
// for a separator after the prefix. The root needs its own case because it already ends in one.
bool Contains(const std::string& folder, const std::string& path)
{
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string Real(const std::string& p)
{
    char buf[PATH_MAX];
    return ::realpath(p.c_str(), buf) ? std::string(buf) : std::string();
}

// A missing or unreadable file gives an empty string, so comparisons with it fail and a number
// read from it becomes 0.
std::string ReadWord(const std::string& file)
{
    std::ifstream in(file);
    std::string w;
    in >> w;
    return w;
}

bool Exists(const std::string& p)
{
    struct stat st
    {};
    return ::stat(p.c_str(), &st) == 0;
}

int FloppyKind(const std::string& dev)
{
    // Size in 512-byte sectors: the 5.25-inch formats, every other one is a 3.5-inch disk.
    long sectors = std::atol(ReadWord(dev + "/size").c_str());
    // As an example, 2400 sectors of 512 bytes are 1,228,800 bytes. A size that could not be read
    // arrives as 0 and takes the default.
    switch (sectors) {
    case 2400:
    case 720:
    case 640:
    case 360:
    case 320: return DRIVE_KIND_FLOPPY_525;
    default: return DRIVE_KIND_FLOPPY_350;
    }
}

int BlockDeviceKind(unsigned major, unsigned minor, const std::string& sysRoot)
{
    std::string dev = Real(sysRoot + "/dev/block/" + std::to_string(major) + ":" + std::to_string(minor));
    if (dev.empty()) return DRIVE_KIND_UNKNOWN;
    // A partition's directory lies inside that of its disk, and the attributes read below belong
    // to the disk, so the last path step is dropped.
    if (Exists(dev + "/partition")) dev = dev.substr(0, dev.rfind('/'));
    std::string name = dev.substr(dev.rfind('/') + 1);
    if (name.compare(0, 2, "fd") == 0) return FloppyKind(dev);
    if (ReadWord(dev + "/removable") == "1") return DRIVE_KIND_REMOVABLE;
    // The resolved path names the buses the device hangs on, which catches USB disks that do not
    // report themselves as removable.
    if (dev.find("/usb") != std::string::npos) return DRIVE_KIND_REMOVABLE;
    if (name.compare(0, 6, "mmcblk") == 0 && ReadWord(dev + "/device/type") == "SD") return DRIVE_KIND_REMOVABLE;
    return DRIVE_KIND_FIXED;
}

bool IsNetworkOrRam(const std::string& type)
{
    static const char* const types[] = {"nfs", "nfs4",       "cifs",  "smb3",  "smbfs",       "ncpfs", "afs",
                                        "9p",  "fuse.sshfs", "sshfs", "davfs", "fuse.davfs2", "tmpfs", "ramfs"};
    for (const char* t : types)
        if (type == t) return true;
    return false;
}

} // namespace

int GetDriveKindFrom(LPCTSTR pszPath, LPCTSTR pszMountInfo, LPCTSTR pszSysRoot)
{
    if (!pszPath || !pszMountInfo || !pszSysRoot) return DRIVE_KIND_UNKNOWN;
    std::string path = Real(pszPath);
    if (path.empty()) return DRIVE_KIND_UNKNOWN;

    // The last mount with the longest mount point that holds the path.
    MountEntry best;
    bool found = false;
    for (const MountEntry& m : ReadMountTable(pszMountInfo)) {
        // With >=, a later mount on the same point replaces the earlier one, as it covers it.
        if (Contains(m.point, path) && (!found || m.point.size() >= best.point.size())) {
            best = m;
            found = true;
        }
    }
    if (!found) return DRIVE_KIND_UNKNOWN;

    unsigned major = best.major, minor = best.minor;
    // Some file systems report major number 0 although they lie on a disk; the device node named
    // as the source then supplies the real numbers.
    if (major == 0 && best.source.compare(0, 5, "/dev/") == 0) {
        struct stat st
        {};
        if (::stat(best.source.c_str(), &st) == 0 && S_ISBLK(st.st_mode)) {
            major = ::major(st.st_rdev);
            minor = ::minor(st.st_rdev);
        }
    }
    // DRIVE_KIND_UNKNOWN is 0, so an unresolved device falls through to the test by file system
    // type.
    if (major != 0)
        if (int kind = BlockDeviceKind(major, minor, pszSysRoot)) return kind;
    return IsNetworkOrRam(best.type) ? DRIVE_KIND_REMOVABLE : DRIVE_KIND_UNKNOWN;
}

int GetDriveKind(LPCTSTR pszDrive, int) { return GetDriveKindFrom(pszDrive, GetDriveMountInfo(), GetDriveSysRoot()); }

// The platform's drive types come from here.
namespace {
// The comma expression runs the registration for its side effect; true merely gives the constant a
// value.
const bool g_kindSourceSet = (SetDriveKindSource(GetDriveKindFrom), true);
} // namespace
