/*
 * Saves, copies, advances and prints a letter counter held as a one-byte character code. The
 * archive keeps the current letter, whereas the XML form leaves it out, so a counter read from XML
 * begins again at its start value.
 */
#include "specials/counter/CharCounter.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

#include <string>

IMPLEMENT_SERIAL(CCharCounter, CCounterItem, 0)

void CCharCounter::Serialize(CArchive& ar)
{
    // Both branches must keep the same field order, since the archive holds bare values without
    // names.
    if (ar.IsStoring())
        ar << m_start << m_step << m_current << m_nFormatType;
    else
        ar >> m_start >> m_step >> m_current >> m_nFormatType;
}

void CCharCounter::ReadXml(IXMLElement* pElement)
{
    XmlGetIntAttribute(pElement, "step", m_step);
    int start = m_start;
    // The attribute is the numeric code, "97" for 'a', and only its low byte is kept.
    if (XmlGetIntAttribute(pElement, "startValue", start)) m_start = BYTE(start & 0xFF);
    XmlGetIntAttribute(pElement, "formatType", m_nFormatType);
    m_current = m_start;
}

IXMLElement* CCharCounter::WriteXml(IXMLDocument* pDoc, void* pContext)
{
    IXMLElement* e = CCounterItem::WriteXml(pDoc, pContext);
    if (!e) return nullptr;
    XmlSetAttribute(e, "type", "char");
    XmlSetAttribute(e, "step", std::to_string(m_step).c_str());
    XmlSetAttribute(e, "startValue", std::to_string(int(m_start)).c_str());
    XmlSetAttribute(e, "formatType", std::to_string(m_nFormatType).c_str());
    return e;
}

CCounterItem* CCharCounter::CopyFrom(const CCounterItem* pOther)
{
    CCounterItem::CopyFrom(pOther);
    // Values are taken only from an item of exactly the same class.
    if (pOther && pOther->GetRuntimeClass() == GetRuntimeClass()) {
        auto* o = static_cast<const CCharCounter*>(pOther);
        m_step = o->m_step;
        m_start = o->m_start;
        m_current = o->m_current;
    }
    return this;
}

void CCharCounter::Advance(int nSteps)
{
    // Widened before multiplying, so that large steps do not overflow an int.
    const long long delta = (long long)nSteps * m_step;
    if (m_current >= 'a' && m_current <= 'z') {
        long long index = (m_current - 'a' + delta) % 26;
        // The remainder can be negative: one step back from 'a' gives -1, then 25, which is 'z'.
        if (index < 0) index += 26;
        m_current = BYTE('a' + index);
        return;
    }
    int code = int(((long long)m_current + delta) & 0xFF);
    // Codes past 'z' are folded into the lowercase letters: 'Z' (90) plus 40 is 130, and 33 % 26 =
    // 7 gives 'h'.
    if (code > 'z') code = 'a' + (code - 'a') % 26;
    m_current = BYTE(code);
}

CString CCharCounter::GetValueText() const
{
    // Type 0 prints uppercase, type 1 lowercase; other types give an empty text.
    if (m_nFormatType != 0 && m_nFormatType != 1) return CString();
    unsigned char c = m_current;
    if (c < 0x80) {
        if (m_nFormatType == 0 && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (m_nFormatType == 1 && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return CString(std::string(1, char(c)).c_str());
    }
    // Codes above 127 are Latin-1 letters; kept in memory as UTF-8.
    std::string s;
    // Two bytes are enough for such a code: 0xE4 becomes 0xC3 0xA4.
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
    return CString(s.c_str());
}
