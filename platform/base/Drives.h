// The drives of the machine: each mounted file system on a device (and each network or memory
// file system) is a drive, named by its mount point where Windows names it by a letter. What kind
// a drive on a device is comes from the drive-kind source the program names (its mount table and
// /sys reader); network and memory file systems are told apart by the mount table itself.
#pragma once

#include "platform/base/Win32Types.h"

#include <string>
#include <vector>

#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

// The mount points, each ended by a zero, the list by a second zero; "/" comes first. Answers the
// length without the last zero, or, when the buffer is too small, the size it needs (nothing is
// written then); 0 when there is no mount table.
DWORD GetLogicalDriveStrings(DWORD nBufferLength, LPSTR lpBuffer);
// DRIVE_REMOVABLE, DRIVE_FIXED, DRIVE_REMOTE or DRIVE_RAMDISK for a mount point of the list;
// DRIVE_NO_ROOT_DIR for anything else.
UINT GetDriveType(LPCSTR lpRootPathName);

// The drive-kind source: 0 unknown, 1 fixed, 2 removable, 350/525/800 floppy drives, from the
// path, a mount table in the form of /proc/self/mountinfo and a tree in the form of /sys.
using DriveKindSource = int (*)(LPCTSTR pszPath, LPCTSTR pszMountInfo, LPCTSTR pszSysRoot);
void SetDriveKindSource(DriveKindSource pSource);
// The mount table and /sys tree to read (tests name their own); null restores the machine's.
void SetDriveTables(LPCTSTR pszMountInfo, LPCTSTR pszSysRoot);
// The tables in use.
const char* GetDriveMountInfo();
const char* GetDriveSysRoot();

// One line of a mount table in the form of /proc/self/mountinfo.
struct MountEntry
{
    std::string point;  // the mount point, unescaped
    unsigned major = 0; // the device numbers, 0 without a device
    unsigned minor = 0;
    std::string type;   // the file system type
    std::string source; // the mount source, unescaped
};
// The well-formed lines of the table, in order; empty when it cannot be read.
std::vector<MountEntry> ReadMountTable(LPCTSTR pszMountInfo);
