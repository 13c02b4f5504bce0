// The reference-counted base of the platform's interface objects (WIA, the shell's folders and
// allocator).
#pragma once

#include "platform/base/Win32Types.h"

extern const IID IID_IUnknown; // {00000000-0000-0000-c000-000000000046}

struct IUnknown
{
    virtual HRESULT QueryInterface(const IID& riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
