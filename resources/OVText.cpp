/*
 * Keeps one text and moves it between memory, the object's XML and archives. ExchangeXml chooses
 * plain or Base64 form when it writes and follows the "encoding" attribute when it reads, with the
 * two free functions doing the conversion. The archive forms differ: Serialize leaves the text
 * out, SerializeText carries it.
 */
#include "resources/OVText.h"

#include "core/Base64.h"
#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

#include <cstring>

IMPLEMENT_SERIAL(COVText, COVObj, 0)

// Album texts keep their line breaks between lines only: the shared codec's last CR LF is dropped.
CString EncodeBase64Lines(const void* pData, size_t nSize, int nLineLength)
{
    // The result stays empty when a block cannot be allocated or the encoding fails.
    std::string out;
    if (HGLOBAL src = GlobalAlloc(GMEM_MOVEABLE, nSize + 1)) {
        if (nSize) {
            std::memcpy(GlobalLock(src), pData, nSize);
            GlobalUnlock(src);
        }
        DWORD n = 0;
        if (HGLOBAL coded = Base64EncodeGlobal(src, DWORD(nSize), &n, nLineLength)) {
            out.assign(static_cast<const char*>(GlobalLock(coded)), n);
            GlobalUnlock(coded);
            GlobalFree(coded);
        }
        GlobalFree(src);
    }
    // 57 bytes give one line of 76 characters and its CR LF, which is cut here; 60 bytes give 76
    // characters, CR LF and 4 more, and the inner break stays.
    if (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0) out.resize(out.size() - 2);
    return CString(std::move(out));
}

std::string DecodeBase64Text(const CString& strText)
{
    const std::string& s = strText.str();
    std::string out;
    if (HGLOBAL src = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1)) {
        if (!s.empty()) {
            std::memcpy(GlobalLock(src), s.data(), s.size());
            GlobalUnlock(src);
        }
        DWORD n = 0;
        if (HGLOBAL bytes = Base64DecodeGlobal(src, DWORD(s.size()), &n)) {
            out.assign(static_cast<const char*>(GlobalLock(bytes)), n);
            GlobalUnlock(bytes);
            GlobalFree(bytes);
        }
        GlobalFree(src);
    }
    return out;
}

// An XML parser hands a line feed in an attribute back as a blank, so a text with one has to be
// coded.
bool COVText::NeedsBase64() const { return m_strText.Find("  ") >= 0 || m_strText.Find('\n') >= 0; }

void COVText::ExchangeXml(BOOL bRead)
{
    XmlElementRef props = FindProperties();
    if (!props) return;
    ExchangeBaseProperties(props, bRead);
    if (bRead) {
        CString encoding, text;
        XmlGetStringAttribute(props, "encoding", encoding);
        XmlGetStringAttribute(props, "text", text);
        // Texts of the original are Windows-1252 bytes; what is written here is UTF-8.
        m_strText = encoding.CompareNoCase("base64") == 0 ? CString(LegacyTextToUtf8(DecodeBase64Text(text))) : text;
    } else {
        bool base64 = NeedsBase64();
        // Written in the plain case too, so that an earlier "base64" does not make the next
        // reading decode plain text.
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

// The copy has no XML document yet, so CreateXml builds one from its fields.
COVObj* COVText::Clone() const
{
    auto* copy = new COVText;
    copy->m_strUrl = m_strUrl;
    copy->m_strTitle = m_strTitle;
    copy->m_bRelativePath = m_bRelativePath;
    copy->m_strText = m_strText;
    return copy;
}
