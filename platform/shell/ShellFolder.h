// The shell's desktop folder, which turns a display name (a full path here) into an item id
// list, and the shell's allocator, which frees such lists (the same allocator as CoTaskMemFree).
#pragma once

#include "platform/base/Unknown.h"
#include "platform/base/Win32Types.h"
#include "platform/shell/ItemIdList.h"

extern const IID IID_IMalloc;      // {00000002-0000-0000-c000-000000000046}
extern const IID IID_IShellFolder; // {000214e6-0000-0000-c000-000000000046}

struct IMalloc : IUnknown
{
    virtual void* Alloc(SIZE_T cb) = 0;
    virtual void* Realloc(void* pv, SIZE_T cb) = 0;
    virtual void Free(void* pv) = 0;
    // -1 when not known.
    virtual SIZE_T GetSize(void* pv) = 0;
    virtual int DidAlloc(void* pv) = 0;
    virtual void HeapMinimize() = 0;
};

struct IBindCtx;

extern const IID IID_IEnumIDList; // {000214f2-0000-0000-c000-000000000046}

// What EnumObjects lists.
#define SHCONTF_FOLDERS 0x0020
#define SHCONTF_NONFOLDERS 0x0040
#define SHCONTF_INCLUDEHIDDEN 0x0080
// How GetDisplayNameOf names an item.
#define SHGDN_NORMAL 0x0000
#define SHGDN_INFOLDER 0x0001
#define SHGDN_FORPARSING 0x8000

#define STRRET_WSTR 0x0000
#define STRRET_OFFSET 0x0001
#define STRRET_CSTR 0x0002
struct STRRET
{
    UINT uType;      // STRRET_CSTR here: the name in cStr, the bytes the file system gives it
    char cStr[4096]; // room for any path the file system takes (PATH_MAX)
};

#ifndef HRESULT_FROM_WIN32
#define HRESULT_FROM_WIN32(x) ((HRESULT)(x) <= 0 ? (HRESULT)(x) : (HRESULT)(((x)&0x0000FFFF) | 0x80070000))
#endif

struct IEnumIDList : IUnknown
{
    // S_OK when celt lists were given, S_FALSE when fewer remained; the caller frees each.
    virtual HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
};

struct IShellFolder : IUnknown
{
    // The list for a full path of an existing file or folder ("\" allowed); pchEaten receives
    // the characters taken, pdwAttributes (when given) is left as it is. E_INVALIDARG for a
    // relative or empty name, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) for one that does not
    // exist.
    virtual HRESULT ParseDisplayName(HWND hwnd, IBindCtx* pbc, LPWSTR pszDisplayName, ULONG* pchEaten,
                                     LPITEMIDLIST* ppidl, ULONG* pdwAttributes) = 0;
    // The items of the folder: with SHCONTF_FOLDERS its folders, with SHCONTF_NONFOLDERS its
    // other items; names beginning with "." only with SHCONTF_INCLUDEHIDDEN. The desktop holds
    // the home folder, "/" and the mounted volumes. A folder that cannot be read gives
    // HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED) or (ERROR_PATH_NOT_FOUND).
    virtual HRESULT EnumObjects(HWND hwnd, DWORD grfFlags, IEnumIDList** ppenumIDList) = 0;
    // The folder of an item of this folder (IID_IShellFolder).
    virtual HRESULT BindToObject(LPCITEMIDLIST pidl, IBindCtx* pbc, const IID& riid, void** ppv) = 0;
    // The order of file managers, as the low 16 bits of the code: folders first, then names
    // without regard to case, runs of digits by their value.
    virtual HRESULT CompareIDs(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) = 0;
    // Of the SFGAO_ bits asked for in *rgfInOut, those every item has.
    virtual HRESULT GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, ULONG* rgfInOut) = 0;
    // SHGDN_FORPARSING: the full path; otherwise the name in its folder ("/" for the root, the
    // home folder's name for home). A "\" in a listed item's name is part of the name.
    // E_OUTOFMEMORY for a path longer than cStr holds.
    virtual HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, DWORD uFlags, STRRET* pName) = 0;
};

// Copies a name given by GetDisplayNameOf into a buffer of cchBuf bytes.
HRESULT StrRetToBuf(STRRET* pstr, LPCITEMIDLIST pidl, LPSTR pszBuf, UINT cchBuf);
// The file-manager order of two names: negative, 0 or positive.
int ShellCompareNames(const char* a, const char* b);

HRESULT SHGetDesktopFolder(IShellFolder** ppshf);
HRESULT SHGetMalloc(IMalloc** ppMalloc);
