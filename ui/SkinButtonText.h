// The caption of the skinned text buttons: colour and font from the element, drawn centred on
// one line over the zones.
#pragma once

#include "platform/gdi/Font.h"
#include "platform/mfc/String.h"

class CDC;
class IXMLElement;

struct CSkinButtonText
{
    // "textcolor", "fontsize", "fontbold", "fontitalic", "fontname".
    void Read(IXMLElement* pElement);
    void Draw(HDC hdc, const RECT& rc, const CString& text, COLORREF color) const;
    // The width of the text on one line in the font.
    int Measure(HWND hwnd, const CString& text) const;

    COLORREF m_crText = 0;
    CFont m_font;
};
