/*
 * Wraps a font handle as an object: the inline create methods hand a new GDI font to Attach and
 * return its result, and the accessors read the handle back from the inherited m_hObject.
 */
#pragma once

#include "platform/gdi/GdiObject.h"

class CDC;

class CFont : public CGdiObject
{
public:
    // The leading :: reaches the GDI function; without it the name would resolve to this member.
    BOOL CreateFontIndirect(const LOGFONT* lf) { return Attach(::CreateFontIndirect(lf)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCSTR face)
    {
        return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                   charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
    }
    // Height in tenths of a point, for the DC (or the screen).
    BOOL CreatePointFont(int pointSize10, LPCSTR face, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* lf, CDC* dc = nullptr);
    // Returns what GetObject reports, so zero means lf was not filled.
    int GetLogFont(LOGFONT* lf) const { return ::GetObject(m_hObject, sizeof(LOGFONT), lf); }
    operator HFONT() const { return HFONT(m_hObject); }
    static CFont* PASCAL FromHandle(HFONT h) { return static_cast<CFont*>(CGdiObject::FromHandle(h)); }
};
