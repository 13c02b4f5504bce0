/*
 * Moves a date by whole days and prints it in one of four numeric formats. The start date is what
 * XML carries; the running date is what Advance moves and GetValueText prints. The archive holds
 * both, so a counter read from it carries on where it stood, while one read from XML begins again
 * at its start.
 */
#include "specials/counter/DateCounter.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

#include <string>

IMPLEMENT_SERIAL(CDateCounter, CCounterItem, 0)

CDateCounter::CDateCounter() : m_start(COleDateTime::GetCurrentTime()), m_current(m_start) {}

void CDateCounter::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_start << m_nStep << m_current << m_nFormatType;
    else
        ar >> m_start >> m_nStep >> m_current >> m_nFormatType;
}

void CDateCounter::ReadXml(IXMLElement* pElement)
{
    XmlGetIntAttribute(pElement, "step", m_nStep);
    // Missing fields keep those of the current start date.
    int year = m_start.GetYear(), month = m_start.GetMonth(), day = m_start.GetDay();
    // The single | makes all three reads happen; || would stop at the first attribute found and
    // leave the later ones unread.
    const bool any = XmlGetIntAttribute(pElement, "year", year) | XmlGetIntAttribute(pElement, "month", month) |
                     XmlGetIntAttribute(pElement, "day", day);
    // SetDate puts the time at midnight, so even without date attributes a valid start loses its
    // time of day.
    if (any || m_start.GetStatus() == COleDateTime::valid) m_start.SetDate(year, month, day);
    m_current = m_start;
    XmlGetIntAttribute(pElement, "formatType", m_nFormatType);
}

IXMLElement* CDateCounter::WriteXml(IXMLDocument* pDoc, void* pContext)
{
    IXMLElement* e = CCounterItem::WriteXml(pDoc, pContext);
    if (!e) return nullptr;
    XmlSetAttribute(e, "type", "date");
    XmlSetAttribute(e, "step", std::to_string(m_nStep).c_str());
    XmlSetAttribute(e, "year", std::to_string(m_start.GetYear()).c_str());
    XmlSetAttribute(e, "month", std::to_string(m_start.GetMonth()).c_str());
    XmlSetAttribute(e, "day", std::to_string(m_start.GetDay()).c_str());
    XmlSetAttribute(e, "formatType", std::to_string(m_nFormatType).c_str());
    return e;
}

CCounterItem* CDateCounter::CopyFrom(const CCounterItem* pOther)
{
    CCounterItem::CopyFrom(pOther);
    // The exact class match is what permits the static_cast.
    if (pOther && pOther->GetRuntimeClass() == GetRuntimeClass()) {
        auto* o = static_cast<const CDateCounter*>(pOther);
        m_nStep = o->m_nStep;
        m_start = o->m_start;
        m_current = o->m_current;
    }
    return this;
}

void CDateCounter::Advance(int nSteps)
{
    if (m_current.GetStatus() != COleDateTime::valid) return;
    // The product is taken in 64 bits: 100000 steps of 30000 days make 3000000000, which an int
    // can't hold.
    m_current += COleDateTimeSpan(double((long long)nSteps * m_nStep));
}

CString CDateCounter::GetValueText() const
{
    static const char* const kFormats[] = {"%d/%m/%y", "%d/%m/%Y", "%m/%d/%y", "%m/%d/%Y"};
    if (m_nFormatType < 0 || m_nFormatType > 3) return CString();
    if (m_current.GetStatus() != COleDateTime::valid) return CString("Invalid DateTime");
    return m_current.Format(kFormats[m_nFormatType]);
}
