// A ready-made text of a text album. The text travels in the object XML's "PROPERTIES"
// element, as Base64 when plain attribute text would not keep it intact.
#pragma once

#include "resources/OVObj.h"

class COVText : public COVObj
{
    DECLARE_SERIAL(COVText)
public:
    COVText() = default;

    void Serialize(CArchive& ar) override;
    BOOL IsLoaded() override { return TRUE; }
    COVObj* Clone() const override;
    void ExchangeXml(BOOL bRead) override;
    BOOL Load() override { return TRUE; }
    virtual void SerializeText(CArchive& ar, int nUnused);

    CString GetText() const { return m_strText; }
    void SetText(const CString& s) { m_strText = s; }
    // Two blanks in a row or a line feed.
    bool NeedsBase64() const;

private:
    CString m_strText;
};

// Standard Base64 with lines of nLineLength characters; decoding skips anything outside the
// alphabet (line breaks, blanks) and stops at "=".
CString EncodeBase64Lines(const void* pData, size_t nSize, int nLineLength);
std::string DecodeBase64Text(const CString& strText);
