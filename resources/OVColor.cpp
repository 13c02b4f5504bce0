/*
 * Stores a colour as three strings in a fixed order, so one read back keeps whatever value and
 * name it had, while a clone carries those two as well.
 */
#include "resources/OVColor.h"

#include "platform/mfc/Archive.h"

IMPLEMENT_SERIAL(COVColor, COVObj, 0)

void COVColor::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strUrl << m_strSecondName << m_strTitle;
    else
        ar >> m_strUrl >> m_strSecondName >> m_strTitle;
}

void COVColor::SerializeColor(CArchive& ar, int) { Serialize(ar); }

COVObj* COVColor::Clone() const
{
    auto* copy = new COVColor(m_crColor);
    copy->m_strUrl = m_strUrl;
    copy->m_strTitle = m_strTitle;
    copy->m_strSecondName = m_strSecondName;
    copy->m_strName = m_strName;
    return copy;
}
