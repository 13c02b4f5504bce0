/*
 * Reads a caption's colour and font from a skin element, then measures and draws text with that
 * font. Read comes first, since the other two select the font it creates. Draw uses the colour its
 * caller passes, not the one Read stores.
 */
#include "ui/SkinButtonText.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"
#include "ui/SkinKeys.h"

#include <cstring>

void CSkinButtonText::Read(IXMLElement* pElement)
{
    m_crText = COLORREF(XmlIntAttribute(pElement, "textcolor"));
    LOGFONT lf{};
    // To GDI a positive height means the cell height, a negative one the character height.
    lf.lfHeight = XmlIntAttribute(pElement, "fontsize");
    lf.lfWeight = SkinBoolKey(pElement, "fontbold", false) ? 700 : 400;
    lf.lfItalic = SkinBoolKey(pElement, "fontitalic", false) ? 1 : 0;
    CString face = SkinStringKey(pElement, "fontname");
    // The structure starts zeroed, so copying at most size - 1 characters keeps the name
    // terminated.
    std::strncpy(lf.lfFaceName, face.GetString(), sizeof(lf.lfFaceName) - 1);
    // Frees the font of an earlier Read before the object takes a new handle.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
}

int CSkinButtonText::Measure(HWND hwnd, const CString& text) const
{
    HDC dc = ::GetDC(hwnd);
    if (!dc) return 0;
    HGDIOBJ old = ::SelectObject(dc, m_font.GetSafeHandle());
    // DT_CALCRECT only adjusts the rectangle and draws nothing.
    RECT rc{0, 0, 0, 0};
    ::DrawText(dc, text, -1, &rc, DT_CALCRECT | DT_SINGLELINE | DT_CENTER);
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd, dc);
    return rc.right - rc.left;
}

void CSkinButtonText::Draw(HDC hdc, const RECT& rc, const CString& text, COLORREF color) const
{
    COLORREF oldColor = ::SetTextColor(hdc, color);
    int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(hdc, m_font.GetSafeHandle());
    RECT r = rc;
    ::DrawText(hdc, text, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    ::SelectObject(hdc, oldFont);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldColor);
}
