/*
 * Stores a font as url, second name and title, read back in the order written; a clone carries the
 * same three strings.
 */
#include "resources/OVFont.h"

#include "platform/mfc/Archive.h"

IMPLEMENT_SERIAL(COVFont, COVObj, 0)

void COVFont::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strUrl << m_strSecondName << m_strTitle;
    else
        ar >> m_strUrl >> m_strSecondName >> m_strTitle;
}

void COVFont::SerializeFont(CArchive& ar, int) { Serialize(ar); }

COVObj* COVFont::Clone() const
{
    auto* copy = new COVFont(m_strUrl);
    copy->m_strTitle = m_strTitle;
    copy->m_strSecondName = m_strSecondName;
    return copy;
}
