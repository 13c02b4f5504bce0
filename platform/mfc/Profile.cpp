/*
 * Reads and writes application settings as registry values below a per-user root made from a
 * publisher and an application name. The get and write functions build the root path afresh, open
 * the application key and then the section key, and close both before returning. Reading does not
 * create keys and falls back to the caller's default or FALSE, while storing a value creates
 * missing keys and flushes before reporting success. ProfileSetRoot belongs before the first
 * access, because a later change sends subsequent calls to another key.
 */
#include "platform/mfc/Profile.h"

#include "platform/base/MessageBox.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace {

// Guards both names below, so that a reader does not combine an old publisher with a new
// application.
std::mutex g_rootMutex;
CString g_publisher;
CString g_application;

// The section's key, opened for reading; null when it does not exist.
HKEY OpenForReading(LPCTSTR section)
{
    HKEY app = nullptr, key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, ProfileGetRoot(), 0, KEY_READ, &app) != ERROR_SUCCESS) return nullptr;
    LONG r = RegOpenKeyEx(app, section ? section : "", 0, KEY_READ, &key);
    // The section's handle stays usable after its parent is closed.
    RegCloseKey(app);
    return r == ERROR_SUCCESS ? key : nullptr;
}

// Creates the section if needed. TRUE needs both the set and the flush to succeed, so FALSE can
// also mean that the value was set but not flushed.
BOOL SetValue(LPCTSTR section, LPCTSTR entry, DWORD type, const BYTE* data, DWORD size)
{
    HKEY key = ProfileOpenSectionKey(section);
    if (!key) return FALSE;
    LONG r = RegSetValueEx(key, entry, 0, type, data, size);
    if (r == ERROR_SUCCESS) r = RegFlushKey(key);
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

// Deletes a key with all its subkeys.
LONG DeleteTree(HKEY parent, const CString& name)
{
    HKEY key = nullptr;
    LONG r = RegOpenKeyEx(parent, name, 0, KEY_ALL_ACCESS, &key);
    if (r != ERROR_SUCCESS) return r;
    char child[1024];
    for (;;) {
        // Reset on each round, because the call overwrites it with the length of the name found.
        DWORD cch = sizeof(child);
        // The index stays 0 because each round deletes the subkey just found and the next one
        // moves into its place. Counting up would skip subkeys.
        if (RegEnumKeyEx(key, 0, child, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        // A failed deletion must end the loop, or index 0 would deliver the same subkey forever.
        if ((r = DeleteTree(key, child)) != ERROR_SUCCESS) break;
    }
    RegCloseKey(key);
    // The key goes last, once its subkeys are gone and its own handle is closed, since
    // RegDeleteKey does not remove a key that has subkeys.
    return r == ERROR_SUCCESS ? RegDeleteKey(parent, name) : r;
}

} // namespace

void ProfileSetRoot(LPCTSTR lpszPublisher, LPCTSTR lpszApplication)
{
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_publisher = lpszPublisher ? lpszPublisher : "";
    g_application = lpszApplication ? lpszApplication : "";
}

CString ProfileGetRoot()
{
    // The path is returned by value, so the lock is not held during the registry calls that use
    // it.
    std::lock_guard<std::mutex> lock(g_rootMutex);
    CString root = "Software\\";
    root += g_publisher.IsEmpty() ? CString("Ostravel") : g_publisher;
    root += "\\";
    root += g_application.IsEmpty() ? CString(AfxGetAppName()) : g_application;
    return root;
}

HKEY ProfileOpenAppKey()
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, ProfileGetRoot(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY ProfileOpenSectionKey(LPCTSTR lpszSection)
{
    HKEY app = ProfileOpenAppKey();
    if (!app) return nullptr;
    HKEY key = nullptr;
    LONG r = RegCreateKeyEx(app, lpszSection ? lpszSection : "", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr);
    RegCloseKey(app);
    return r == ERROR_SUCCESS ? key : nullptr;
}

UINT ProfileGetInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    HKEY key = OpenForReading(lpszSection);
    if (!key) return (UINT)nDefault;
    UINT result = (UINT)nDefault;
    DWORD type = 0, size = 0;
    // The first query has no buffer and only learns the size; the second fetches the data and sets
    // type and size again, so the checks below use those.
    if (RegQueryValueEx(key, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::string data(size, '\0');
        if (RegQueryValueEx(key, lpszEntry, nullptr, &type, (LPBYTE)data.data(), &size) == ERROR_SUCCESS) {
            if (type == REG_DWORD && size == 4) {
                DWORD d;
                std::memcpy(&d, data.data(), 4);
                result = d;
            } else if (type == REG_SZ) {
                std::string text(data.c_str());
                char* end = nullptr;
                // strtoll sets errno on overflow but does not clear it on success, so an old error
                // would reject a good number.
                errno = 0;
                long long v = std::strtoll(text.c_str(), &end, 10);
                // The whole text must be a number: "12abc" gives the default. The range takes
                // signed and unsigned spellings, so "-1" and "4294967295" both give 4294967295,
                // while "4294967296" gives the default.
                if (!text.empty() && *end == 0 && errno == 0 && v >= INT_MIN && v <= (long long)UINT_MAX)
                    result = (UINT)v;
            }
        }
    }
    RegCloseKey(key);
    return result;
}

CString ProfileGetString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString result = lpszDefault ? lpszDefault : "";
    HKEY key = OpenForReading(lpszSection);
    if (!key) return result;
    DWORD type = 0, size = 0;
    if (RegQueryValueEx(key, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        std::string data(size, '\0');
        // The text ends at its first zero byte, or at size when it was stored without one.
        if (RegQueryValueEx(key, lpszEntry, nullptr, &type, (LPBYTE)data.data(), &size) == ERROR_SUCCESS)
            result = CString(data.c_str(), (int)strnlen(data.data(), size));
    }
    RegCloseKey(key);
    return result;
}

BOOL ProfileGetBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes)
{
    if (!ppData || !pBytes) return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    HKEY key = OpenForReading(lpszSection);
    if (!key) return FALSE;
    BOOL ok = FALSE;
    DWORD type = 0, size = 0;
    if (RegQueryValueEx(key, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
        // An empty value still gets a one-byte block with a reported size of 0, so after TRUE the
        // caller has a block to delete[].
        BYTE* data = new BYTE[size ? size : 1];
        if (RegQueryValueEx(key, lpszEntry, nullptr, &type, data, &size) == ERROR_SUCCESS) {
            *ppData = data;
            *pBytes = size;
            ok = TRUE;
        } else
            delete[] data;
    }
    RegCloseKey(key);
    return ok;
}

BOOL ProfileWriteInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    // A negative number keeps its bit pattern: -1 is stored as 0xFFFFFFFF and comes back from
    // ProfileGetInt as a UINT, which the caller casts to int.
    DWORD d = (DWORD)nValue;
    return SetValue(lpszSection, lpszEntry, REG_DWORD, (const BYTE*)&d, sizeof d);
}

BOOL ProfileWriteString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (!lpszEntry) {
        // An empty name would address the application key itself, so deletion insists on a
        // section.
        if (!lpszSection || !*lpszSection) return FALSE;
        HKEY app = ProfileOpenAppKey();
        if (!app) return FALSE;
        LONG r = DeleteTree(app, lpszSection);
        if (r == ERROR_SUCCESS) r = RegFlushKey(app);
        RegCloseKey(app);
        return r == ERROR_SUCCESS;
    }
    if (!lpszValue) {
        HKEY key = OpenForReading(lpszSection);
        if (!key) return FALSE;
        LONG r = RegDeleteValue(key, lpszEntry);
        if (r == ERROR_SUCCESS) r = RegFlushKey(key);
        RegCloseKey(key);
        return r == ERROR_SUCCESS;
    }
    // The size includes the terminating zero: "abc" is stored as 4 bytes.
    return SetValue(lpszSection, lpszEntry, REG_SZ, (const BYTE*)lpszValue, (DWORD)std::strlen(lpszValue) + 1);
}

BOOL ProfileWriteBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes)
{
    return SetValue(lpszSection, lpszEntry, REG_BINARY, pData, nBytes);
}
