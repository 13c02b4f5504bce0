/*
 * Keeps a whole-number counter and prints it in decimal or Roman numerals. Advance moves only the
 * running value, which the archive stores along with start and step; XML carries just the start,
 * so ReadXml sets the running value back to it.
 */
#include "specials/counter/IntCounter.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

#include <cstdint>
#include <string>

IMPLEMENT_SERIAL(CIntCounter, CCounterItem, 0)

void CIntCounter::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_start << m_step << m_current << m_nFormatType;
    else
        ar >> m_start >> m_step >> m_current >> m_nFormatType;
}

void CIntCounter::ReadXml(IXMLElement* pElement)
{
    XmlGetIntAttribute(pElement, "step", m_step);
    XmlGetIntAttribute(pElement, "startValue", m_start);
    XmlGetIntAttribute(pElement, "formatType", m_nFormatType);
    // Must follow the read of "startValue", or the counter would run on from the old start.
    m_current = m_start;
}

IXMLElement* CIntCounter::WriteXml(IXMLDocument* pDoc, void* pContext)
{
    IXMLElement* e = CCounterItem::WriteXml(pDoc, pContext);
    if (!e) return nullptr;
    XmlSetAttribute(e, "type", "int");
    XmlSetAttribute(e, "step", std::to_string(m_step).c_str());
    XmlSetAttribute(e, "startValue", std::to_string(m_start).c_str());
    XmlSetAttribute(e, "formatType", std::to_string(m_nFormatType).c_str());
    return e;
}

CCounterItem* CIntCounter::CopyFrom(const CCounterItem* pOther)
{
    CCounterItem::CopyFrom(pOther);
    if (pOther && pOther->GetRuntimeClass() == GetRuntimeClass()) {
        auto* o = static_cast<const CIntCounter*>(pOther);
        m_step = o->m_step;
        m_start = o->m_start;
        m_current = o->m_current;
    }
    return this;
}

void CIntCounter::Advance(int nSteps)
{
    // Unsigned arithmetic wraps where signed overflow would be undefined: 2147483647 plus 1
    // becomes -2147483648. Negative steps come out right as well, modulo 2^32.
    const uint32_t delta = uint32_t(nSteps) * uint32_t(m_step);
    m_current = int(uint32_t(m_current) + delta);
}

CString CIntCounter::GetValueText() const
{
    switch (m_nFormatType) {
    case 0: return CString(std::to_string(m_current).c_str());
    case 1: return ToRoman(m_current);
    default: return CString();
    }
}

// Takes the largest fitting row again and again, so the rows must stay in falling order, with
// pairs such as CM ahead of D. 1994 gives M, then CM, XC and IV. Zero and negative values match no
// row and give an empty text.
CString CIntCounter::ToRoman(int nValue)
{
    static const struct
    {
        int value;
        const char* letters;
    } kRows[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                 {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string s;
    // Writes all the thousands at once, so the loop below starts with a rest under 1000.
    if (nValue >= 1000) s.assign(size_t(nValue / 1000), 'M');
    int rest = nValue >= 1000 ? nValue % 1000 : nValue;
    for (const auto& row : kRows)
        while (rest >= row.value) {
            s += row.letters;
            rest -= row.value;
        }
    return CString(s.c_str());
}
