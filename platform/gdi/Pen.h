/*
 * Wraps a pen handle: the creation overloads pass their new handle to Attach, and the conversion
 * lends it to GDI calls.
 */
#pragma once

#include "platform/gdi/GdiObject.h"

class CPen : public CGdiObject
{
public:
    CPen() = default;
    /* The result of CreatePen is dropped here; default-construct and call CreatePen to learn of a
       failure. */
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    BOOL CreatePen(int style, int width, const LOGBRUSH* lb, int styleCount = 0, const DWORD* styles = nullptr)
    {
        return Attach(::ExtCreatePen(DWORD(style), DWORD(width), lb, DWORD(styleCount), styles));
    }
    BOOL CreatePenIndirect(const LOGPEN* lp) { return Attach(::CreatePenIndirect(lp)); }
    int GetLogPen(LOGPEN* lp) const { return ::GetObject(m_hObject, sizeof(LOGPEN), lp); }
    operator HPEN() const { return HPEN(m_hObject); }
    static CPen* PASCAL FromHandle(HPEN h) { return static_cast<CPen*>(CGdiObject::FromHandle(h)); }
};
