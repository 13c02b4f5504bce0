/*
 * Packs one absolute path into a malloc block laid out as an item id list, and reads it back. The
 * native creator does the packing; the other one converts separators and hands over to it. Both
 * readers share one routine, which empties the buffer before it looks at the list.
 */
#include "platform/shell/ItemIdList.h"

#include "platform/base/PathResolver.h"

#include <cstdlib>
#include <cstring>
#include <string>

LPITEMIDLIST ILCreateFromPath(LPCTSTR pszPath)
{
    if (!pszPath || !*pszPath) return nullptr;
    return ILCreateFromNativePath(ToNativeSeparators(pszPath).c_str());
}

LPITEMIDLIST ILCreateFromNativePath(const char* pszPath)
{
    if (!pszPath || pszPath[0] != '/') return nullptr;
    const std::string path = pszPath;
    // "/a" gives 2 + 2 + 1 = 5. The size must fit the 16-bit cb, and two more bytes hold the zero
    // cb that ends the list.
    size_t item = 2 + path.size() + 1; // cb, the path, its terminating zero
    if (item > 0xFFFF) return nullptr;
    auto* p = static_cast<BYTE*>(std::malloc(item + 2));
    if (!p) return nullptr;
    USHORT cb = (USHORT)item, end = 0;
    std::memcpy(p, &cb, 2);
    std::memcpy(p + 2, path.c_str(), path.size() + 1);
    std::memcpy(p + item, &end, 2);
    return reinterpret_cast<LPITEMIDLIST>(p);
}

void ILFree(LPITEMIDLIST pidl) { std::free(pidl); }

BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath)
{
    return SHGetPathFromIDListEx(pidl, pszPath, MAX_PATH, 0);
}

BOOL SHGetPathFromIDListEx(LPCITEMIDLIST pidl, LPSTR pszPath, DWORD cchPath, int)
{
    if (!pszPath || !cchPath) return FALSE;
    pszPath[0] = 0;
    if (!pidl || pidl->mkid.cb < 3) return FALSE;
    const char* path = reinterpret_cast<const char*>(pidl->mkid.abID);
    size_t n = strnlen(path, (size_t)pidl->mkid.cb - 2);
    // A path of exactly cchPath bytes leaves no room for the zero, so it fails instead of being
    // cut.
    if (n >= cchPath) return FALSE;
    std::memcpy(pszPath, path, n);
    pszPath[n] = 0;
    return TRUE;
}
