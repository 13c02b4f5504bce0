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

struct IShellFolder : IUnknown
{
    // The list for a full path of an existing file or folder ("\" allowed); pchEaten receives
    // the characters taken, pdwAttributes (when given) is left as it is. E_INVALIDARG for a
    // relative or empty name, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) for one that does not
    // exist.
    virtual HRESULT ParseDisplayName(HWND hwnd, IBindCtx* pbc, LPWSTR pszDisplayName, ULONG* pchEaten,
                                     LPITEMIDLIST* ppidl, ULONG* pdwAttributes) = 0;
};

HRESULT SHGetDesktopFolder(IShellFolder** ppshf);
HRESULT SHGetMalloc(IMalloc** ppMalloc);
