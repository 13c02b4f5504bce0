/*
 * Archives a name and value pair; loading must read both texts in the order stored.
 */
#include "project/NameValueItem.h"

#include "platform/mfc/Archive.h"

IMPLEMENT_DYNCREATE(CNameValueItem, CObject)

void CNameValueItem::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strName << m_strValue;
    else
        ar >> m_strName >> m_strValue;
}
