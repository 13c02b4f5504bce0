/*
 * Stores a border pen and a list of cell formats as XML attributes with decimal numbers, and reads
 * them back. The readers overwrite only what the XML gives, so callers pass in structures that
 * already hold usable values. Formats carry no name or index and are matched by position alone.
 */
#include "tables/calendar/CalendarXml.h"

#include "core/XmlHelpers.h"
#include "drawing/TextInfo.h"

#include <algorithm>
#include <string>

namespace {
std::string Num(long long n) { return std::to_string(n); }
} // namespace

void WriteCalendarBorder(IXMLDocument* pDoc, IXMLElement* pProps, const LOGPEN& pen)
{
    XmlElementRef border{XmlCreateElement(pDoc, 0, "border")};
    if (!border) return;
    XmlSetAttribute(border, "lopnStyle", Num(int(pen.lopnStyle)).c_str());
    // Through int, a value above 0x7FFFFFFF is written as negative: 0xFFFFFFFF becomes -1, and the
    // reader's cast to COLORREF restores it.
    XmlSetAttribute(border, "lopnColor", Num(int(pen.lopnColor)).c_str());
    // Only x is stored, as GDI ignores the y of a LOGPEN width.
    XmlSetAttribute(border, "lopnWidth", Num(pen.lopnWidth.x).c_str());
    XmlAddChild(pProps, border, -1);
}

void ReadCalendarBorder(IXMLElement* pProps, LOGPEN& pen)
{
    XmlElementRef border = XmlFindChild(pProps, "border");
    if (!border) return;
    int v = 0;
    if (XmlGetIntAttribute(border, "lopnStyle", v)) pen.lopnStyle = UINT(v);
    if (XmlGetIntAttribute(border, "lopnColor", v)) pen.lopnColor = COLORREF(v);
    if (XmlGetIntAttribute(border, "lopnWidth", v)) pen.lopnWidth.x = v;
}

void WriteCalendarTextFormats(IXMLDocument* pDoc, IXMLElement* pProps, const CTextFormat* pFormats, int nCount)
{
    XmlElementRef formats{XmlCreateElement(pDoc, 0, "textformats")};
    if (!formats) return;
    for (int i = 0; i < nCount; ++i) {
        const CTextFormat& f = pFormats[i];
        XmlElementRef tf(XmlCreateElement(pDoc, 0, "textformat"));
        if (!tf) continue;
        XmlSetAttribute(tf, "BackgroundColor", Num(int(f.backColor)).c_str());
        XmlSetAttribute(tf, "TextColor", Num(int(f.textColor)).c_str());
        XmlSetAttribute(tf, "hAlign", Num(f.nHAlign).c_str());
        XmlSetAttribute(tf, "vAlign", Num(f.nVAlign).c_str());
        XmlSetAttribute(tf, "Effect", Num(int(f.dwEffect)).c_str());
        CTextInfo::WriteFontXml(f.font, tf, pDoc);
        XmlAddChild(formats, tf, -1);
    }
    XmlAddChild(pProps, formats, -1);
}

void ReadCalendarTextFormats(IXMLElement* pProps, CTextFormat* pFormats, int nCount, bool bKeepFace)
{
    XmlElementRef formats = XmlFindChild(pProps, "textformats");
    if (!formats) return;
    XmlCollectionRef kids(XmlGetChildren(formats));
    // The smaller count wins: five stored formats read into three slots stop after the third, and
    // two leave the third slot as it was.
    const LONG n = std::min<LONG>(XmlGetLength(kids), nCount);
    for (LONG i = 0; i < n; ++i) {
        XmlElementRef tf(XmlGetItem(kids, i));
        if (!tf) continue;
        CTextFormat& f = pFormats[i];
        int v = 0;
        if (XmlGetIntAttribute(tf, "BackgroundColor", v)) f.backColor = COLORREF(v);
        if (XmlGetIntAttribute(tf, "TextColor", v)) f.textColor = COLORREF(v);
        XmlGetIntAttribute(tf, "hAlign", f.nHAlign);
        XmlGetIntAttribute(tf, "vAlign", f.nVAlign);
        if (XmlGetIntAttribute(tf, "Effect", v)) f.dwEffect = DWORD(v);
        XmlElementRef font = XmlFindChild(tf, "font");
        // A format without a font element keeps its whole font; the colours, alignment and effect
        // read above still count.
        if (!font) continue;
        // Saved before ReadFontXml can overwrite it, and put back below when the element names no
        // face and the caller wants the old one kept.
        const CString face = CTextInfo::GetFaceName(f.font);
        CTextInfo::ReadFontXml(f.font, font);
        CString named;
        if (bKeepFace && !XmlGetStringAttribute(font, "lfFaceName", named)) CTextInfo::SetFaceName(f.font, face);
    }
}
