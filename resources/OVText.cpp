#include "resources/OVText.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

IMPLEMENT_SERIAL(COVText, COVObj, 0)

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

CString EncodeBase64Lines(const void* pData, size_t nSize, int nLineLength)
{
    const BYTE* p = static_cast<const BYTE*>(pData);
    std::string out;
    out.reserve(nSize * 4 / 3 + nSize / 38 * 2 + 8);
    int column = 0;
    auto put = [&](char c) {
        if (nLineLength > 0 && column == nLineLength) {
            out += "\r\n";
            column = 0;
        }
        out += c;
        ++column;
    };
    for (size_t i = 0; i < nSize; i += 3) {
        DWORD v = (DWORD)p[i] << 16;
        if (i + 1 < nSize) v |= (DWORD)p[i + 1] << 8;
        if (i + 2 < nSize) v |= p[i + 2];
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(i + 1 < nSize ? kAlphabet[(v >> 6) & 63] : '=');
        put(i + 2 < nSize ? kAlphabet[v & 63] : '=');
    }
    return CString(std::move(out));
}

std::string DecodeBase64Text(const CString& strText)
{
    std::string out;
    DWORD acc = 0;
    int bits = 0;
    for (unsigned char c : strText.str()) {
        if (c == '=') break;
        int v = ValueOf(c);
        if (v < 0) continue;
        acc = (acc << 6) | (DWORD)v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += (char)((acc >> bits) & 0xFF);
        }
    }
    return out;
}

bool COVText::NeedsBase64() const { return m_strText.Find("  ") >= 0 || m_strText.Find('\n') >= 0; }

void COVText::ExchangeXml(BOOL bRead)
{
    IXMLElement* props = FindProperties();
    if (!props) return;
    ExchangeBaseProperties(props, bRead);
    if (bRead) {
        CString encoding, text;
        XmlGetStringAttribute(props, "encoding", encoding);
        XmlGetStringAttribute(props, "text", text);
        m_strText = encoding.CompareNoCase("base64") == 0 ? CString(DecodeBase64Text(text)) : text;
    } else {
        bool base64 = NeedsBase64();
        XmlSetAttribute(props, "encoding", base64 ? "base64" : "");
        // A text an attribute cannot hold as it stands (control characters, broken UTF-8) goes
        // in Base64 too, so the earlier text never stays behind.
        if (!base64 && !XmlSetAttribute(props, "text", m_strText)) {
            base64 = true;
            XmlSetAttribute(props, "encoding", "base64");
        }
        if (base64)
            XmlSetAttribute(props, "text", EncodeBase64Lines(m_strText.GetString(), (size_t)m_strText.GetLength(), 76));
    }
    props->Release();
}

void COVText::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strUrl << m_strTitle << (int)(m_bRelativePath ? 1 : 0);
    } else {
        int flag = 0;
        ar >> m_strUrl >> m_strTitle >> flag;
        m_bRelativePath = flag == 1;
    }
}

void COVText::SerializeText(CArchive& ar, int)
{
    if (ar.IsStoring())
        ar << m_strUrl << m_strTitle << m_strText;
    else
        ar >> m_strUrl >> m_strTitle >> m_strText;
}

COVObj* COVText::Clone() const
{
    auto* copy = new COVText;
    copy->m_strUrl = m_strUrl;
    copy->m_strTitle = m_strTitle;
    copy->m_bRelativePath = m_bRelativePath;
    copy->m_strText = m_strText;
    return copy;
}
