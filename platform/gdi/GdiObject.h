// The class library's GDI object wrappers: one C++ object per handle.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Object.h"

class CGdiObject : public CObject
{
public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int cb, void* out) const { return ::GetObject(m_hObject, cb, out); }
    UINT GetObjectType() const { return UINT(::GetObjectType(m_hObject)); }
    BOOL CreateStockObject(int index) { return Attach(::GetStockObject(index)); }
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

    // A permanent wrapper if the handle has one, else a temporary of the handle's kind
    // (kept until the handle is deleted).
    static CGdiObject* PASCAL FromHandle(HGDIOBJ h);
};
