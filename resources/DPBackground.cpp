/*
 * Stores and copies a design-paper background, adding the paper format to what CBackground keeps.
 * Its archive records have no tile flag, so they cannot be read by the base class methods, nor the
 * other way round. The format is kept by SerializeContent, the XML attributes and Clone, but not
 * by Serialize or SerializeFull.
 */
#include "resources/DPBackground.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

IMPLEMENT_SERIAL(CDPBackground, CBackground, 0)

void CDPBackground::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_pPicture)
            ar << (DWORD)1 << m_strUrl;
        else
            ar << (DWORD)0;
    } else {
        DWORD flag = 0;
        ar >> flag;
        if (flag) ar >> m_strUrl;
    }
}

void CDPBackground::SerializeFull(CArchive& ar, BOOL bWithPicture)
{
    if (ar.IsStoring()) {
        // The flag is 1 even without a picture, so the url is kept in any case.
        ar << (DWORD)1 << m_strUrl;
        if (bWithPicture) StorePictureRecord(ar, m_pPicture, false);
    } else {
        DWORD flag = 0;
        ar >> flag;
        if (!flag) return;
        ar >> m_strUrl;
        if (!bWithPicture) return;
        // Frees the present picture before the pointer is overwritten by the one from the archive.
        Unload();
        m_pPicture = LoadPictureRecord(ar);
    }
}

void CDPBackground::SerializeContent(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_pPicture)
            ar << (DWORD)1 << m_strUrl;
        else
            ar << (DWORD)0;
        // Written after a zero flag too, so reading must continue here whatever the flag was.
        StoreThumbnailRecord(ar, false);
        ar << m_strCategory << m_strTitle << m_strFormat;
    } else {
        DWORD flag = 0;
        ar >> flag;
        if (flag) ar >> m_strUrl;
        LoadThumbnailRecord(ar, false);
        ar >> m_strCategory >> m_strTitle >> m_strFormat;
    }
}

COVObj* CDPBackground::Clone() const
{
    auto* copy = new CDPBackground;
    CopyBackgroundInto(copy);
    // The paper format travels with the copy, as the background is made for it.
    copy->m_strFormat = m_strFormat;
    return copy;
}

void CDPBackground::WriteXmlAttributes(IXMLElement* pElem)
{
    if (!pElem) return;
    CBackground::WriteXmlAttributes(pElem);
    XmlSetAttribute(pElem, "format", m_strFormat);
}

void CDPBackground::ReadXmlAttributes(IXMLElement* pElem)
{
    if (!pElem) return;
    CBackground::ReadXmlAttributes(pElem);
    XmlGetStringAttribute(pElem, "format", m_strFormat);
}
