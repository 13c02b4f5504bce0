// A design-paper background: a background that names the paper format it was made for.
#pragma once

#include "resources/Background.h"

// Extends the base class by the format string and replaces its archive layouts with ones that
// leave out the tile flag.
class CDPBackground : public CBackground
{
    DECLARE_SERIAL(CDPBackground)
public:
    CDPBackground() = default;
    explicit CDPBackground(LPCTSTR lpszPath) : CBackground(lpszPath) {}

    void Serialize(CArchive& ar) override;
    void SerializeContent(CArchive& ar) override;
    COVObj* Clone() const override;
    // Passes over CBackground's version on purpose of layout: the "tile" property is not exchanged
    // by this call.
    void ExchangeXml(BOOL bRead) override { COVObj::ExchangeXml(bRead); }
    void SerializeFull(CArchive& ar, BOOL bWithPicture) override;
    void WriteXmlAttributes(IXMLElement* pElem) override;
    void ReadXmlAttributes(IXMLElement* pElem) override;

    CString GetFormat() const { return m_strFormat; }
    void SetFormat(const CString& s) { m_strFormat = s; }

private:
    CString m_strFormat;
};
