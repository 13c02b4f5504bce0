/*
 * Keeps a floating-point counter and prints it with one to three decimals. XML carries the step
 * and start as whole thousandths, so ReadXml divides by 1000 what WriteXml gets from
 * ToThousandths, and finer digits are lost there. The archive stores the doubles themselves and
 * the running value too.
 */
#include "specials/counter/DoubleCounter.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

IMPLEMENT_SERIAL(CDoubleCounter, CCounterItem, 0)

void CDoubleCounter::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_start << m_step << m_current << m_nFormatType;
    else
        ar >> m_start >> m_step >> m_current >> m_nFormatType;
}

int CDoubleCounter::ToThousandths(double value)
{
    const double t = std::trunc(value * 1000.0);
    // NaN fails both comparisons below and would reach the cast to int, which is undefined for it.
    if (std::isnan(t)) return 0;
    if (t >= double(INT_MAX)) return INT_MAX;
    if (t <= double(INT_MIN)) return INT_MIN;
    return int(t);
}

void CDoubleCounter::ReadXml(IXMLElement* pElement)
{
    int n = 0;
    // An attribute of 1500 gives a step of 1.5; a missing one keeps the present step.
    if (XmlGetIntAttribute(pElement, "step", n)) m_step = n / 1000.0;
    if (XmlGetIntAttribute(pElement, "startValue", n)) m_start = n / 1000.0;
    XmlGetIntAttribute(pElement, "formatType", m_nFormatType);
    m_current = m_start;
}

IXMLElement* CDoubleCounter::WriteXml(IXMLDocument* pDoc, void* pContext)
{
    IXMLElement* e = CCounterItem::WriteXml(pDoc, pContext);
    if (!e) return nullptr;
    XmlSetAttribute(e, "type", "double");
    XmlSetAttribute(e, "step", std::to_string(ToThousandths(m_step)).c_str());
    XmlSetAttribute(e, "startValue", std::to_string(ToThousandths(m_start)).c_str());
    XmlSetAttribute(e, "formatType", std::to_string(m_nFormatType).c_str());
    return e;
}

CCounterItem* CDoubleCounter::CopyFrom(const CCounterItem* pOther)
{
    CCounterItem::CopyFrom(pOther);
    if (pOther && pOther->GetRuntimeClass() == GetRuntimeClass()) {
        auto* o = static_cast<const CDoubleCounter*>(pOther);
        m_step = o->m_step;
        m_start = o->m_start;
        m_current = o->m_current;
    }
    return this;
}

CString CDoubleCounter::GetValueText() const
{
    if (m_nFormatType < 0 || m_nFormatType > 2) return CString();
    const char* const kFormats[] = {"%.1f", "%.2f", "%.3f"};
    // Locale-independent: the C runtime here always formats with a point.
    char buf[512];
    // The largest double has 309 digits before the point, so sign, point, three decimals and the
    // ending zero make at most 315 bytes.
    std::snprintf(buf, sizeof buf, kFormats[m_nFormatType], m_current);
    return CString(buf);
}
