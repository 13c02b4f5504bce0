/*
 * Gives the counter classes their shared defaults: reading and stepping do nothing, writing makes
 * a bare element and copying takes the format type alone.
 */
#include "specials/counter/CounterItem.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

IMPLEMENT_DYNAMIC(CCounterItem, CObject)

void CCounterItem::Serialize(CArchive&) {}

void CCounterItem::ReadXml(IXMLElement*) {}

IXMLElement* CCounterItem::WriteXml(IXMLDocument* pDoc, void*) { return XmlCreateElement(pDoc, 0, "counter"); }

CCounterItem* CCounterItem::CopyFrom(const CCounterItem* pOther)
{
    if (pOther) m_nFormatType = pOther->m_nFormatType;
    return this;
}

void CCounterItem::Advance(int) {}
