/*
 * Keeps one version string per archive address in a table behind one lock, so classes can ask an
 * archive for its version while fields are exchanged. An entry outlives its archive unless it is
 * cleared, and a new archive at the same address would inherit it.
 */
#include "resources/ArchiveVersion.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {
std::mutex g_lock;
std::map<const CArchive*, CString>& Versions()
{
    static std::map<const CArchive*, CString> versions;
    return versions;
}
} // namespace

CString GetArchiveVersion(const CArchive& ar)
{
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = Versions().find(&ar);
    return it == Versions().end() ? CString(ORVIK_FORMAT_VERSION) : it->second;
}

void SetArchiveVersion(const CArchive& ar, const CString& strVersion)
{
    std::lock_guard<std::mutex> guard(g_lock);
    Versions()[&ar] = strVersion;
}

void ClearArchiveVersion(const CArchive& ar)
{
    std::lock_guard<std::mutex> guard(g_lock);
    Versions().erase(&ar);
}

bool ArchiveVersionAtLeast(const CArchive& ar, LPCTSTR lpszVersion)
{
    // The lookup returns its own copy of the string, so the comparison runs after the lock is
    // released.
    return std::strcmp(GetArchiveVersion(ar).GetString(), lpszVersion) >= 0;
}
