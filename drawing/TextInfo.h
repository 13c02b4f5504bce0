// The formatting of a piece of text: the font (heights in page units), the horizontal and
// vertical alignment (the text-drawing format flags), the text effect flags and two colours.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CArchive;
class IXMLDocument;
class IXMLElement;

// Text effect flags: three groups, one value each.
#define TEXT_EFFECT_MASK 0x0F
#define TEXT_EFFECT_SHADOW 0x01
#define TEXT_EFFECT_OUTLINE 0x02
#define TEXT_EFFECT_RELIEF 0x04
#define TEXT_EFFECT_ENGRAVED 0x08
#define TEXT_POSITION_MASK 0x30
#define TEXT_SUPERSCRIPT 0x10
#define TEXT_SUBSCRIPT 0x20
#define TEXT_STRIKE_MASK 0xC0
#define TEXT_STRIKE_ONCE 0x40
#define TEXT_STRIKE_TWICE 0x80

class CTextInfo : public CObject
{
    DECLARE_SERIAL(CTextInfo)
public:
    CTextInfo();
    ~CTextInfo() override;

    void Serialize(CArchive& ar) override;
    virtual void ReadXml(IXMLElement* pElement);
    virtual void WriteXml(IXMLElement* pTarget, IXMLDocument* pDoc);
    virtual CTextInfo* Clone();
    virtual void CopyFrom(const CTextInfo* pOther);

    void SetLogFont(const LOGFONT* pFont) { m_font = *pFont; }
    LOGFONT* GetLogFont() { return &m_font; }
    const LOGFONT* GetLogFont() const { return &m_font; }
    void SetFillColor(const COLORREF& color) { m_fillColor = color; }
    void SetOutlineColor(const COLORREF& color) { m_outlineColor = color; }
    void SetHAlign(const int& nAlign) { m_nHAlign = nAlign; }
    void SetVAlign(const int& nAlign) { m_nVAlign = nAlign; }
    void SetTextEffect(DWORD dwEffect) { m_dwTextEffect = dwEffect; }
    COLORREF GetFillColor() const { return m_fillColor; }
    COLORREF GetOutlineColor() const { return m_outlineColor; }
    int GetHAlign() const { return m_nHAlign; }
    int GetVAlign() const { return m_nVAlign; }
    DWORD GetTextEffect() const { return m_dwTextEffect; }
    // Clears the bits of dwClear, then every group the set bits touch, then sets dwSet.
    void ModifyTextEffect(DWORD dwClear, DWORD dwSet);

    // Copies a face name into a LOGFONT, cut to 31 bytes at a character boundary.
    static void SetFaceName(LOGFONT& lf, const CString& strName);
    // The font's face name.
    static CString GetFaceName(const LOGFONT& lf);
    // Writes the fourteen font fields as "font" under pTarget.
    static void WriteFontXml(const LOGFONT& lf, IXMLElement* pTarget, IXMLDocument* pDoc);
    // Reads the fields a "font" element holds into lf; absent ones keep their value, except
    // that an absent face name empties it.
    static void ReadFontXml(LOGFONT& lf, IXMLElement* pFont);
    // Writes and reads the five format attributes ("h_align" ... "outline_color").
    void WriteFormatAttributes(IXMLElement* pTarget) const;
    void ReadFormatAttributes(IXMLElement* pElement);

protected:
    // Fields 1 to 6 of the archive record with the version rules; bWithText puts the text
    // between the font and the fill colour.
    void SerializeFields(CArchive& ar, CString* pText);

    DWORD m_dwTextEffect = 0;
    int m_nVAlign = 4;
    int m_nHAlign = 1;
    COLORREF m_fillColor = 0;
    COLORREF m_outlineColor = 0;
    LOGFONT m_font;
};
