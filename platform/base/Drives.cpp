#include "platform/base/Drives.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

DriveKindSource g_kindSource = nullptr;
std::string g_mountInfo = "/proc/self/mountinfo";
std::string g_sysRoot = "/sys";

struct DriveMount
{
    std::string point;
    std::string type;
    bool device = false;
};

std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7' && s[i + 2] >= '0' &&
            s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
            out += (char)((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool IsNetwork(const std::string& type)
{
    static const char* const types[] = {"nfs", "nfs4", "cifs",       "smb3",  "smbfs", "ncpfs",
                                        "afs", "9p",   "fuse.sshfs", "sshfs", "davfs", "fuse.davfs2"};
    for (const char* t : types)
        if (type == t) return true;
    return false;
}

bool IsMemory(const std::string& type) { return type == "tmpfs" || type == "ramfs"; }

// The mounts that stand for drives, in table order, each mount point once (the last mount wins).
std::vector<DriveMount> ReadMounts(bool& ok)
{
    std::vector<DriveMount> mounts;
    std::ifstream probe(g_mountInfo);
    ok = (bool)probe;
    for (const MountEntry& e : ReadMountTable(g_mountInfo.c_str())) {
        DriveMount m{e.point, e.type, e.major != 0 || e.source.compare(0, 5, "/dev/") == 0};
        if (!m.device && !IsNetwork(m.type) && !IsMemory(m.type)) continue;
        bool replaced = false;
        for (DriveMount& old : mounts)
            if (old.point == m.point) {
                old = m;
                replaced = true;
            }
        if (!replaced) mounts.push_back(m);
    }
    return mounts;
}

} // namespace

std::vector<MountEntry> ReadMountTable(LPCTSTR pszMountInfo)
{
    std::vector<MountEntry> entries;
    if (!pszMountInfo) return entries;
    std::ifstream in(pszMountInfo);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> f;
        for (std::string w; words >> w;) f.push_back(w);
        size_t dash = 0;
        for (size_t i = 6; i < f.size() && !dash; ++i)
            if (f[i] == "-") dash = i;
        MountEntry e;
        if (f.size() < 5 || !dash || dash + 2 >= f.size() ||
            std::sscanf(f[2].c_str(), "%u:%u", &e.major, &e.minor) != 2)
            continue;
        e.point = Unescape(f[4]);
        e.type = f[dash + 1];
        e.source = Unescape(f[dash + 2]);
        entries.push_back(std::move(e));
    }
    return entries;
}

void SetDriveKindSource(DriveKindSource pSource) { g_kindSource = pSource; }

void SetDriveTables(LPCTSTR pszMountInfo, LPCTSTR pszSysRoot)
{
    g_mountInfo = pszMountInfo ? pszMountInfo : "/proc/self/mountinfo";
    g_sysRoot = pszSysRoot ? pszSysRoot : "/sys";
}

const char* GetDriveMountInfo() { return g_mountInfo.c_str(); }
const char* GetDriveSysRoot() { return g_sysRoot.c_str(); }

DWORD GetLogicalDriveStrings(DWORD nBufferLength, LPSTR lpBuffer)
{
    bool ok = false;
    std::vector<DriveMount> mounts = ReadMounts(ok);
    if (!ok || mounts.empty()) return 0;
    std::string list;
    for (const DriveMount& m : mounts)
        if (m.point == "/") list.append(m.point).push_back('\0');
    for (const DriveMount& m : mounts)
        if (m.point != "/") list.append(m.point).push_back('\0');
    if (!lpBuffer || nBufferLength < list.size() + 1) return (DWORD)list.size() + 1;
    std::memcpy(lpBuffer, list.data(), list.size());
    lpBuffer[list.size()] = '\0';
    return (DWORD)list.size();
}

UINT GetDriveType(LPCSTR lpRootPathName)
{
    if (!lpRootPathName) return DRIVE_NO_ROOT_DIR;
    bool ok = false;
    for (const DriveMount& m : ReadMounts(ok)) {
        if (m.point != lpRootPathName) continue;
        if (IsNetwork(m.type)) return DRIVE_REMOTE;
        if (IsMemory(m.type)) return DRIVE_RAMDISK;
        const int kind = g_kindSource ? g_kindSource(lpRootPathName, g_mountInfo.c_str(), g_sysRoot.c_str()) : 0;
        if (kind == 2 || kind >= 350) return DRIVE_REMOVABLE;
        return kind == 1 ? DRIVE_FIXED : DRIVE_UNKNOWN;
    }
    return DRIVE_NO_ROOT_DIR;
}
