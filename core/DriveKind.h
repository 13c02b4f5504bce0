// What kind of drive holds a folder. A drive is named by its mount point, or by any path on it,
// where Windows names it by a letter; the kind comes from the mount table and the block device's
// entry in /sys: a floppy drive gives its size, a device marked removable, on USB or an SD card
// gives 2, any other block device 1; a mount without a block device gives 2 for network and RAM
// file systems, otherwise 0.
#pragma once

#include "platform/base/Win32Types.h"

#define DRIVE_KIND_UNKNOWN 0
#define DRIVE_KIND_FIXED 1
#define DRIVE_KIND_REMOVABLE 2
#define DRIVE_KIND_FLOPPY_350 350
#define DRIVE_KIND_FLOPPY_525 525
#define DRIVE_KIND_FLOPPY_800 800

// nDrive (1 for the first drive) is kept for the callers and not needed here.
int GetDriveKind(LPCTSTR pszDrive, int nDrive);
// The same from a mount table in the form of /proc/self/mountinfo and a tree in the form of /sys.
int GetDriveKindFrom(LPCTSTR pszPath, LPCTSTR pszMountInfo, LPCTSTR pszSysRoot);
