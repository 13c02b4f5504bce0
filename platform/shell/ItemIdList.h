// Shell item id lists. Here a list holds one item: the folder's or file's full path in UTF-8.
// Lists come from the shell's allocator and are freed with CoTaskMemFree or ILFree.
#pragma once

#include "platform/base/ComStorage.h"
#include "platform/base/Win32Types.h"

#pragma pack(push, 1)
struct SHITEMID
{
    USHORT cb; // size of the item with this field; 0 ends the list
    BYTE abID[1];
};
struct ITEMIDLIST
{
    SHITEMID mkid;
};
#pragma pack(pop)
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;

// A list for an absolute path ("\" allowed); null for an empty or relative path.
LPITEMIDLIST ILCreateFromPath(LPCTSTR pszPath);
// A list for an absolute path as the file system names it: a "\" is part of a name, and the bytes
// need not be UTF-8. Null for an empty or relative path.
LPITEMIDLIST ILCreateFromNativePath(const char* pszPath);
void ILFree(LPITEMIDLIST pidl);
// The list's path into a buffer of MAX_PATH bytes; FALSE (and an empty buffer) when the list is
// null or the path does not fit.
BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath);
// The same into a buffer of cchPath bytes (the flags are not used).
BOOL SHGetPathFromIDListEx(LPCITEMIDLIST pidl, LPSTR pszPath, DWORD cchPath, int uOpts);
