/*
 * Keeps the formatting of a text and moves it between memory, the binary archive and XML. A new
 * object starts from one shared default font, and copies are made field by field. SerializeFields
 * holds the archive layout for this class and for CTextObject, which passes its text in to be
 * stored amid the format fields. In XML the alignments, effect and colours are attributes of the
 * target element, while the font is a child element. The XML readers keep the current value of a
 * numeric field that is absent.
 */
#include "drawing/TextInfo.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Archive.h"
#include "resources/ArchiveVersion.h"

#include <algorithm>
#include <cstring>
#include <string>

IMPLEMENT_SERIAL(CTextInfo, CObject, 0)

namespace {

// Old archives numbered the effects 1 relief, 2 engraved, 3 shadow.
DWORD convertOldEffect(DWORD v)
{
    // Taken as today's flags, an old 1 would mean shadow, 2 outline and 3 both at once. Here 1
    // becomes 0x04, 2 becomes 0x08 and 3 becomes 0x01; anything else means no effect.
    switch (v) {
    case 1: return TEXT_EFFECT_RELIEF;
    case 2: return TEXT_EFFECT_ENGRAVED;
    case 3: return TEXT_EFFECT_SHADOW;
    default: return 0;
    }
}

void setInt(IXMLElement* e, const char* name, long v) { XmlSetAttribute(e, name, std::to_string(v).c_str()); }

void readByte(IXMLElement* e, const char* name, BYTE& field)
{
    int v;
    // Keeps the low 8 bits of whatever integer was read: 256 becomes 0 and -1 becomes 255.
    if (XmlGetIntAttribute(e, name, v)) field = BYTE(v & 0xFF);
}

void readLong(IXMLElement* e, const char* name, LONG& field)
{
    int v;
    if (XmlGetIntAttribute(e, name, v)) field = v;
}

// The system font with the default face and height; stock fonts never change, so it is made once
// (tables make tens of thousands of cells at a time).
const LOGFONT& defaultFont()
{
    static const LOGFONT font = [] {
        LOGFONT lf;
        // Clears the whole structure, including the face name's tail, because SerializeFields
        // stores the font as raw bytes.
        std::memset(&lf, 0, sizeof lf);
        GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
        CTextInfo::SetFaceName(lf, "Arial");
        // A negative lfHeight asks for the character height instead of the cell height, and a
        // width of 0 lets the font mapper choose a matching one.
        lf.lfHeight = -67;
        lf.lfWidth = 0;
        return lf;
    }();
    return font;
}

} // namespace

CTextInfo::CTextInfo() : m_font(defaultFont()) {}

CTextInfo::~CTextInfo() = default;

void CTextInfo::SetFaceName(LOGFONT& lf, const CString& strName)
{
    const std::string& s = strName.str();
    // strlen ends the name at an embedded null. The limit of 31 leaves room for the terminator: a
    // two-byte character that starts at offset 30 would need 32 bytes, so the name is cut to 30.
    const size_t n = Utf8CutLength(std::string_view(s).substr(0, std::strlen(s.c_str())), LF_FACESIZE - 1);
    // Clearing all 32 bytes supplies the terminator and wipes the rest of a longer earlier name.
    std::memset(lf.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(lf.lfFaceName, s.data(), n);
}

CString CTextInfo::GetFaceName(const LOGFONT& lf)
{
    // The length is bounded by the field, so a name that fills all 32 bytes without a terminator
    // is not read past its end.
    return CString(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)));
}

void CTextInfo::ModifyTextEffect(DWORD dwClear, DWORD dwSet)
{
    DWORD v = m_dwTextEffect & ~dwClear;
    // Within a group a new value replaces the old one. From 0x51 (shadow, superscript, single
    // strike), setting 0x20 touches the group 0x30, which leaves 0x41, and the result is 0x61.
    // dwSet itself should carry at most one value per group, since it is merged in as given.
    for (DWORD group : {DWORD(TEXT_EFFECT_MASK), DWORD(TEXT_POSITION_MASK), DWORD(TEXT_STRIKE_MASK)})
        if (dwSet & group) v &= ~group;
    m_dwTextEffect = v | dwSet;
}

void CTextInfo::CopyFrom(const CTextInfo* pOther)
{
    if (!pOther || pOther == this) return;
    m_font = pOther->m_font;
    m_fillColor = pOther->m_fillColor;
    m_outlineColor = pOther->m_outlineColor;
    m_nHAlign = pOther->m_nHAlign;
    m_nVAlign = pOther->m_nVAlign;
    m_dwTextEffect = pOther->m_dwTextEffect;
}

CTextInfo* CTextInfo::Clone()
{
    CTextInfo* p = new CTextInfo;
    // The qualified name bypasses virtual dispatch. The caller owns the returned object.
    p->CTextInfo::CopyFrom(this);
    return p;
}

void CTextInfo::SerializeFields(CArchive& ar, CString* pText)
{
    // The fields follow the archive's version both ways, so that a record written for an
    // older version reads back.
    if (ar.IsStoring()) {
        if (ArchiveVersionAtLeast(ar, "2.0")) ar << DWORD(m_dwTextEffect);
        ar.Write(&m_font, sizeof m_font);
        if (pText) ar << *pText;
        // The zero fills a slot that the loading side reads into reserved and drops. It has to
        // stay, or the alignments after it would be read from the wrong place.
        ar << DWORD(m_fillColor) << DWORD(0) << LONG(m_nHAlign) << LONG(m_nVAlign);
        if (ArchiveVersionAtLeast(ar, "4.0")) ar << DWORD(m_outlineColor);
        return;
    }
    // Records older than 2.0 carry no effect, so the member keeps the value it had before loading.
    if (ArchiveVersionAtLeast(ar, "2.0")) {
        DWORD effect = 0;
        ar >> effect;
        m_dwTextEffect = ArchiveVersionAtLeast(ar, "4.0") ? effect : convertOldEffect(effect);
    }
    LOGFONT lf;
    // The font is one raw block, so the size and layout of LOGFONT are part of the archive format.
    // A short read throws before m_font is touched.
    if (ar.Read(&lf, sizeof lf) != sizeof lf) AfxThrowArchiveException(CArchiveException::endOfFile);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0'; // a stored name always ends inside its field
    m_font = lf;
    if (pText) ar >> *pText;
    DWORD fill = 0, reserved = 0;
    LONG h = 0, v = 0;
    ar >> fill >> reserved >> h >> v;
    m_fillColor = fill;
    m_nHAlign = h;
    m_nVAlign = v;
    // As with the effect, an older record leaves the outline colour unchanged.
    if (ArchiveVersionAtLeast(ar, "4.0")) {
        DWORD outline = 0;
        ar >> outline;
        m_outlineColor = outline;
    }
}

void CTextInfo::Serialize(CArchive& ar) { SerializeFields(ar, nullptr); }

// ---- XML ----------------------------------------------------------------------

void CTextInfo::WriteFormatAttributes(IXMLElement* pTarget) const
{
    setInt(pTarget, "h_align", m_nHAlign);
    setInt(pTarget, "v_align", m_nVAlign);
    setInt(pTarget, "text_effect", int(m_dwTextEffect)); // as the reader takes it: an int
    // The casts keep colours within the range of an int: 0xFFFFFFFF is written as -1, and
    // COLORREF(v) turns it back when read.
    setInt(pTarget, "fill_color", int(m_fillColor));
    setInt(pTarget, "outline_color", int(m_outlineColor));
}

void CTextInfo::ReadFormatAttributes(IXMLElement* pElement)
{
    int v;
    if (XmlGetIntAttribute(pElement, "h_align", v)) m_nHAlign = v;
    if (XmlGetIntAttribute(pElement, "v_align", v)) m_nVAlign = v;
    if (XmlGetIntAttribute(pElement, "text_effect", v)) m_dwTextEffect = DWORD(v);
    if (XmlGetIntAttribute(pElement, "fill_color", v)) m_fillColor = COLORREF(v);
    if (XmlGetIntAttribute(pElement, "outline_color", v)) m_outlineColor = COLORREF(v);
}

void CTextInfo::WriteFontXml(const LOGFONT& lf, IXMLElement* pTarget, IXMLDocument* pDoc)
{
    XmlElementRef font(XmlCreateElement(pDoc, 0, "font"));
    if (!font) return;
    XmlSetAttribute(font, "lfFaceName", GetFaceName(lf));
    setInt(font, "lfCharSet", lf.lfCharSet);
    setInt(font, "lfClipPrecision", lf.lfClipPrecision);
    setInt(font, "lfEscapement", lf.lfEscapement);
    setInt(font, "lfHeight", lf.lfHeight);
    setInt(font, "lfItalic", lf.lfItalic);
    setInt(font, "lfOrientation", lf.lfOrientation);
    setInt(font, "lfOutPrecision", lf.lfOutPrecision);
    setInt(font, "lfPitchAndFamily", lf.lfPitchAndFamily);
    setInt(font, "lfQuality", lf.lfQuality);
    setInt(font, "lfStrikeOut", lf.lfStrikeOut);
    setInt(font, "lfUnderline", lf.lfUnderline);
    setInt(font, "lfWeight", lf.lfWeight);
    setInt(font, "lfWidth", lf.lfWidth);
    XmlAddChild(pTarget, font, -1);
}

void CTextInfo::ReadFontXml(LOGFONT& lf, IXMLElement* pFont)
{
    readLong(pFont, "lfHeight", lf.lfHeight);
    readLong(pFont, "lfWidth", lf.lfWidth);
    // No real font is more than a few metres high; beyond that the sizes only overflow the layout.
    constexpr LONG kMaxSize = 32767;
    // The sign survives, as it carries a meaning in lfHeight: -40000 becomes -32767. The clamp
    // also applies to a value that was already in lf when the attribute is absent.
    lf.lfHeight = std::clamp(lf.lfHeight, -kMaxSize, kMaxSize);
    lf.lfWidth = std::clamp(lf.lfWidth, -kMaxSize, kMaxSize);
    readLong(pFont, "lfEscapement", lf.lfEscapement);
    readLong(pFont, "lfOrientation", lf.lfOrientation);
    readLong(pFont, "lfWeight", lf.lfWeight);
    readByte(pFont, "lfItalic", lf.lfItalic);
    readByte(pFont, "lfUnderline", lf.lfUnderline);
    readByte(pFont, "lfStrikeOut", lf.lfStrikeOut);
    readByte(pFont, "lfCharSet", lf.lfCharSet);
    readByte(pFont, "lfOutPrecision", lf.lfOutPrecision);
    readByte(pFont, "lfClipPrecision", lf.lfClipPrecision);
    readByte(pFont, "lfQuality", lf.lfQuality);
    readByte(pFont, "lfPitchAndFamily", lf.lfPitchAndFamily);
    CString face;
    XmlGetStringAttribute(pFont, "lfFaceName", face);
    // Going through SetFaceName applies the 31-byte cut to names of any length from the XML.
    SetFaceName(lf, face);
}

void CTextInfo::WriteXml(IXMLElement* pTarget, IXMLDocument* pDoc)
{
    if (!pTarget) return;
    WriteFormatAttributes(pTarget);
    WriteFontXml(m_font, pTarget, pDoc);
}

void CTextInfo::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    ReadFormatAttributes(pElement);
    // Without a "font" child m_font stays as it is, face name included.
    if (XmlElementRef font = XmlFindChild(pElement, "font")) ReadFontXml(m_font, font);
}
