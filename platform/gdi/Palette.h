/*
 * Wraps a logical palette handle: creation hands the new handle to Attach in the base class, and
 * the entry calls pass the stored handle straight to GDI.
 */
#pragma once

#include "platform/gdi/GdiObject.h"

class CDC;

class CPalette : public CGdiObject
{
public:
    BOOL CreatePalette(const LOGPALETTE* lp) { return Attach(::CreatePalette(lp)); }
    BOOL CreateHalftonePalette(CDC* dc);
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const
    {
        return ::GetPaletteEntries(HPALETTE(m_hObject), start, count, out);
    }
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* in)
    {
        return ::SetPaletteEntries(HPALETTE(m_hObject), start, count, in);
    }
    UINT GetNearestPaletteIndex(COLORREF c) const { return ::GetNearestPaletteIndex(HPALETTE(m_hObject), c); }
    /* With a null buffer GDI copies nothing and returns the number of entries in the palette. */
    int GetEntryCount() const { return int(::GetPaletteEntries(HPALETTE(m_hObject), 0, 0, nullptr)); }
    operator HPALETTE() const { return HPALETTE(m_hObject); }
    static CPalette* PASCAL FromHandle(HPALETTE h) { return static_cast<CPalette*>(CGdiObject::FromHandle(h)); }
};
