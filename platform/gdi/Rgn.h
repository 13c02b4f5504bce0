/*
 * Wraps a region handle in a class whose methods pass straight to the global region functions. The
 * creating methods make a new region and attach its handle to the object; the others work on the
 * handle already held, which operator HRGN supplies when *this is passed. A region must therefore
 * be created or attached before it is combined, moved or tested.
 */
#pragma once

#include "platform/gdi/GdiObject.h"

class CRgn : public CGdiObject
{
public:
    /* The leading :: is needed, as the plain name would find this member instead. */
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(const RECT* rc) { return Attach(::CreateRectRgnIndirect(rc)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
    BOOL CreateEllipticRgnIndirect(const RECT* rc) { return Attach(::CreateEllipticRgnIndirect(rc)); }
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
    {
        return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
    }
    BOOL CreatePolygonRgn(const POINT* pts, int n, int mode) { return Attach(::CreatePolygonRgn(pts, n, mode)); }
    BOOL CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int mode)
    {
        return Attach(::CreatePolyPolygonRgn(pts, counts, polys, mode));
    }
    BOOL CreateFromData(const XFORM* xf, int count, const RGNDATA* data)
    {
        return Attach(::ExtCreateRegion(xf, DWORD(count), data));
    }
    BOOL CreateFromPath(CDC* dc);
    int CombineRgn(const CRgn* a, const CRgn* b, int mode)
    {
        /* b may be null for RGN_COPY, but a is dereferenced and must not be. */
        return ::CombineRgn(*this, *a, b ? HRGN(*b) : nullptr, mode);
    }
    int CopyRgn(const CRgn* src) { return ::CombineRgn(*this, *src, nullptr, RGN_COPY); }
    BOOL EqualRgn(const CRgn* other) const { return ::EqualRgn(*this, *other); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
    int OffsetRgn(POINT p) { return ::OffsetRgn(*this, p.x, p.y); }
    int GetRgnBox(LPRECT rc) const { return ::GetRgnBox(*this, rc); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT p) const { return ::PtInRegion(*this, p.x, p.y); }
    BOOL RectInRegion(const RECT* rc) const { return ::RectInRegion(*this, rc); }
    /* Changes the existing region in place, unlike CreateRectRgn, which makes a new one. */
    void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
    void SetRectRgn(const RECT* rc) { ::SetRectRgn(*this, rc->left, rc->top, rc->right, rc->bottom); }
    /* Takes the buffer before its size, the reverse of the global function. */
    int GetRegionData(RGNDATA* data, int count) const { return int(::GetRegionData(*this, DWORD(count), data)); }
    operator HRGN() const { return HRGN(m_hObject); }
    /* The cast is unchecked, so h must be a region's handle. */
    static CRgn* PASCAL FromHandle(HRGN h) { return static_cast<CRgn*>(CGdiObject::FromHandle(h)); }
};
