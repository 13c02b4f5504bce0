/*
 * Wraps an HBITMAP: CreateBitmap and CreateBitmapIndirect make the handle with the global function
 * of the same name and pass it to Attach, whose BOOL is the result; the accessors hand m_hObject
 * straight to GDI.
 */
#pragma once

#include "platform/gdi/GdiObject.h"

class CDC;

class CBitmap : public CGdiObject
{
public:
    BOOL CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits)
    {
        return Attach(::CreateBitmap(w, h, planes, bpp, bits));
    }
    BOOL CreateBitmapIndirect(const BITMAP* bm) { return Attach(::CreateBitmapIndirect(bm)); }
    BOOL CreateCompatibleBitmap(CDC* dc, int w, int h);
    BOOL CreateDiscardableBitmap(CDC* dc, int w, int h) { return CreateCompatibleBitmap(dc, w, h); }
    // Bitmap resources come with the resource compiler; it installs the loader.
    BOOL LoadBitmap(LPCSTR name);
    // The number travels inside the pointer value, so a loader must recognise such names before
    // reading them as text.
    BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }
    typedef HBITMAP (*Loader)(LPCSTR name);
    static void SetLoader(Loader loader);
    int GetBitmap(BITMAP* bm) const { return ::GetObject(m_hObject, sizeof(BITMAP), bm); }
    DWORD GetBitmapBits(DWORD cb, void* out) const { return DWORD(::GetBitmapBits(HBITMAP(m_hObject), LONG(cb), out)); }
    DWORD SetBitmapBits(DWORD cb, const void* in) { return DWORD(::SetBitmapBits(HBITMAP(m_hObject), cb, in)); }
    operator HBITMAP() const { return HBITMAP(m_hObject); }
    static CBitmap* PASCAL FromHandle(HBITMAP h) { return static_cast<CBitmap*>(CGdiObject::FromHandle(h)); }
};
