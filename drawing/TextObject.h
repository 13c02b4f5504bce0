// A text with its formatting attributes. Line breaks are CR and LF characters inside the text.
#pragma once

#include "drawing/TextInfo.h"

#include <utility>

class CTextObject : public CTextInfo
{
    DECLARE_SERIAL(CTextObject)
public:
    // The default text "Hier bitte Text eingeben".
    CTextObject();
    explicit CTextObject(const CString& strText);
    ~CTextObject() override;

    void Serialize(CArchive& ar) override;
    void ReadXml(IXMLElement* pElement) override;
    void WriteXml(IXMLElement* pTarget, IXMLDocument* pDoc) override;
    CTextInfo* Clone() override;
    using CTextInfo::CopyFrom;
    virtual DWORD GetScratchSize() const;
    virtual bool LoadFromScratch(DWORD dwHandle, DWORD& dwOffset);
    virtual bool SaveToScratch(DWORD& dwHandle, DWORD& dwOffset);
    virtual void CopyFrom(const CTextObject* pOther);

    void SetText(const CString& strText) { m_strText = strText; }
    void SetText(CString&& strText) { m_strText = std::move(strText); }
    CString GetText() const { return m_strText; }
    const CString& Text() const { return m_strText; }
    // Two spaces in a row or a line feed.
    bool NeedsEncoding() const;

private:
    CString m_strText;
};
