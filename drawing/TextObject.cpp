/*
 * Adds a text string to the formatting of CTextInfo and carries both through the archive, XML and
 * scratch records. In XML, text that an attribute might not preserve is written as Base64 with an
 * "encoding" mark; reading decodes it and converts bytes that do not pass as UTF-8 from
 * Windows-1252. SaveToScratch and LoadFromScratch share one layout: the font, six 32-bit fields of
 * which the last is the text length, then the text bytes. Both advance the caller's offset, so
 * several objects can follow one another in a record.
 */
#include "drawing/TextObject.h"

#include "core/Base64.h"
#include "core/ScratchFileManager.h"
#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "res/resource.h"

#include <cstring>
#include <memory>
#include <string>

IMPLEMENT_SERIAL(CTextObject, CTextInfo, 0)

namespace {

// The font takes 60 bytes (five 4-byte fields, eight single bytes, a 32-byte face name) and the
// six fields after it 24. It has to change together with SaveToScratch and LoadFromScratch.
const DWORD kScratchFixedSize = 84;

// Each lead byte tells how many continuation bytes, of the form 10xxxxxx, must follow. Stray
// continuation bytes and the leads 0xC0, 0xC1 and above 0xF4 are refused; an empty string passes.
bool isValidUtf8(const std::string& s)
{
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = (unsigned char)s[i];
        size_t more;
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if ((c & 0xF0) == 0xE0)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        // Refuses a sequence cut off by the end: a lone 0xC3 has i = 0, more = 1 and n = 1, and 1
        // >= 1 fails it. For plain ASCII the added 1 keeps the test from ever being true.
        if (i + more >= n + (more == 0)) return false;
        for (size_t k = 1; k <= more; ++k)
            if (((unsigned char)s[i + k] >> 6) != 2) return false;
        i += more + 1;
    }
    return true;
}

// Bytes of a text written in the single-byte code page of the original (Windows-1252).
std::string fromWindows1252(const std::string& s)
{
    static const unsigned short k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                           0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        // Outside 0x80 to 0x9F the byte value is already the code point. Byte 0xE9 becomes C3 A9,
        // while 0x80 maps to 0x20AC and becomes E2 82 AC. No entry exceeds 16 bits, so three bytes
        // are enough.
        unsigned cp = c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c;
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

CString defaultText()
{
    CString s;
    s.LoadString(IDS_TEXT_DEFAULT);
    return s;
}

bool scratchWrite(DWORD h, const void* p, DWORD n, DWORD& at)
{
    if (!g_pScratchFileManager || !g_pScratchFileManager->Write(h, p, n, at)) return false;
    // Moves on after a successful write alone, so the next field starts right behind this one.
    at += n;
    return true;
}

bool scratchRead(DWORD h, void* p, DWORD n, DWORD& at)
{
    if (!g_pScratchFileManager || !g_pScratchFileManager->Read(h, p, n, at)) return false;
    at += n;
    return true;
}

} // namespace

CTextObject::CTextObject() : m_strText(defaultText()) {}

CTextObject::CTextObject(const CString& strText) : m_strText(strText) {}

CTextObject::~CTextObject() = default;

bool CTextObject::NeedsEncoding() const
{
    // Tabs and carriage returns by themselves do not call for encoding; two blanks in a row or a
    // line feed do.
    if (m_strText.Find("  ") >= 0 || m_strText.Find('\n') >= 0) return true;
    // Control characters that an XML attribute cannot hold would lose the text on saving.
    for (unsigned char c : m_strText.str())
        if (c < 0x20 && c != '\t' && c != '\r') return true;
    return false;
}

// Takes a CTextObject, so it does not override CTextInfo::CopyFrom, whose parameter type differs.
void CTextObject::CopyFrom(const CTextObject* pOther)
{
    if (!pOther || pOther == this) return;
    m_strText = pOther->m_strText;
    CTextInfo::CopyFrom(pOther);
}

CTextInfo* CTextObject::Clone()
{
    // The text goes in through the constructor, which also spares loading the default text; the
    // qualified call then adds just the formatting.
    CTextObject* p = new CTextObject(m_strText);
    p->CTextInfo::CopyFrom(this);
    return p;
}

// Bypasses CTextInfo::Serialize, which would produce a record without the text.
void CTextObject::Serialize(CArchive& ar) { SerializeFields(ar, &m_strText); }

// ---- XML ----------------------------------------------------------------------

void CTextObject::WriteXml(IXMLElement* pTarget, IXMLDocument* pDoc)
{
    if (!pTarget) return;
    if (NeedsEncoding()) {
        const std::string& s = m_strText.str();
        CString encoded;
        // NeedsEncoding is false for an empty text, so the size is at least 1 here.
        if (HGLOBAL src = GlobalAlloc(GMEM_MOVEABLE, s.size())) {
            std::memcpy(GlobalLock(src), s.data(), s.size());
            GlobalUnlock(src);
            DWORD n = 0;
            if (HGLOBAL out = Base64EncodeGlobal(src, DWORD(s.size()), &n, 76)) {
                // The copy is bounded by the returned length n and does not rely on a terminator.
                encoded = CString(std::string(static_cast<const char*>(GlobalLock(out)), n));
                GlobalUnlock(out);
                GlobalFree(out);
            }
            GlobalFree(src);
        }
        XmlSetAttribute(pTarget, "encoding", "base64");
        XmlSetAttribute(pTarget, "text", encoded);
    } else {
        XmlSetAttribute(pTarget, "text", m_strText);
    }
    CTextInfo::WriteXml(pTarget, pDoc);
}

void CTextObject::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CString encoding, text;
    XmlGetStringAttribute(pElement, "encoding", encoding);
    const bool hasText = XmlGetStringAttribute(pElement, "text", text);
    // Without the mark the attribute is taken literally, and if "text" is absent too, the current
    // text stays.
    if (encoding.CompareNoCase("base64") == 0) {
        const std::string& s = text.str();
        std::string bytes;
        // The extra byte matters for an empty attribute: a movable block of size 0 is created
        // discarded and cannot be locked. If decoding fails, bytes stays empty and so does the
        // text.
        if (HGLOBAL src = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1)) {
            std::memcpy(GlobalLock(src), s.data(), s.size());
            GlobalUnlock(src);
            DWORD n = 0;
            if (HGLOBAL out = Base64DecodeGlobal(src, DWORD(s.size()), &n)) {
                bytes.assign(static_cast<const char*>(GlobalLock(out)), n);
                GlobalUnlock(out);
                GlobalFree(out);
            }
            GlobalFree(src);
        }
        // Texts written by the original hold bytes of its single-byte code page.
        m_strText = CString(isValidUtf8(bytes) ? std::move(bytes) : fromWindows1252(bytes));
    } else if (hasText) {
        m_strText = text;
    }
    CTextInfo::ReadXml(pElement);
}

// ---- scratch record -----------------------------------------------------------

DWORD CTextObject::GetScratchSize() const { return kScratchFixedSize + DWORD(m_strText.GetLength()); }

bool CTextObject::SaveToScratch(DWORD& dwHandle, DWORD& dwOffset)
{
    if (!g_pScratchFileManager) return false;
    const DWORD size = GetScratchSize();
    bool reserved = false;
    if (dwHandle != 0) {
        // The record must have room behind the offset. The text "abc" needs 84 + 3 = 87 bytes, so
        // at offset 100 the record must hold at least 187.
        if (g_pScratchFileManager->GetRecordSize(dwHandle) < size + dwOffset) return false;
    } else {
        // A new record has room for this object alone, so a caller that passes handle 0 should
        // start at offset 0.
        const DWORD h = g_pScratchFileManager->Allocate(size, FALSE);
        if (h == 0) return false;
        dwHandle = h;
        reserved = true;
    }
    const DWORD n = DWORD(m_strText.GetLength());
    // LoadFromScratch assigns these by position, so the order must match its switch. The length
    // comes last because the text follows it directly.
    const DWORD fields[6] = {m_dwTextEffect, DWORD(m_nHAlign), DWORD(m_nVAlign), m_outlineColor, m_fillColor, n};
    bool ok = scratchWrite(dwHandle, &m_font, sizeof m_font, dwOffset);
    for (DWORD v : fields) ok = ok && scratchWrite(dwHandle, &v, 4, dwOffset);
    if (ok && n > 0) ok = scratchWrite(dwHandle, m_strText.GetString(), n, dwOffset);
    if (!ok) {
        // Just a record allocated in this call is given back; one passed in stays with the caller.
        // dwOffset is not rewound.
        if (reserved) {
            g_pScratchFileManager->Free(dwHandle);
            dwHandle = 0;
        }
        return false;
    }
    return true;
}

bool CTextObject::LoadFromScratch(DWORD dwHandle, DWORD& dwOffset)
{
    if (!g_pScratchFileManager || dwHandle == 0) return false;
    const DWORD recordSize = g_pScratchFileManager->GetRecordSize(dwHandle);
    if (recordSize == 0) return false;
    if (!scratchRead(dwHandle, &m_font, sizeof m_font, dwOffset)) return false;
    // The font arrives as raw bytes, so the terminator of the face name is enforced here.
    m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
    DWORD v[6];
    for (int i = 0; i < 6; ++i) {
        if (!scratchRead(dwHandle, &v[i], 4, dwOffset)) return false;
        // Members are set as the fields arrive, so a failure further on leaves the object partly
        // loaded.
        switch (i) {
        case 0: m_dwTextEffect = v[0]; break;
        case 1: m_nHAlign = int(v[1]); break;
        case 2: m_nVAlign = int(v[2]); break;
        case 3: m_outlineColor = v[3]; break;
        case 4: m_fillColor = v[4]; break;
        default: break;
        }
    }
    // The check below subtracts because a sum could wrap: at offset 84, n = 0xFFFFFFFF would add
    // up to 83. In a record of 87 bytes a length of 3 passes and 4 is refused.
    const DWORD n = v[5];
    if (n == 0) return true;
    // A length the record cannot hold is refused before anything is allocated.
    if (dwOffset > recordSize || n > recordSize - dwOffset) return false;
    // The buffer is zeroed and one byte longer than the text, which supplies the terminator that
    // the record does not store.
    std::unique_ptr<char[]> buffer(new char[size_t(n) + 1]());
    if (!scratchRead(dwHandle, buffer.get(), n, dwOffset)) return false;
    m_strText = CString(buffer.get());
    return true;
}
