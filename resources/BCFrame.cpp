/*
 * Stores, copies and writes out a border frame on top of the clipart code. Its archive records
 * hold fewer fields than a clipart's, so neither class can read the other's records.
 */
#include "resources/BCFrame.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

IMPLEMENT_SERIAL(CBCFrame, CClipart, 0)

void CBCFrame::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strUrl << m_strCategory << m_strTitle;
    else
        ar >> m_strUrl >> m_strCategory >> m_strTitle;
}

void CBCFrame::SerializeFull(CArchive& ar, BOOL bWithPicture)
{
    // The names come first in both directions, so that the picture records behind them are read at
    // the right position.
    Serialize(ar);
    if (!bWithPicture) return;
    if (ar.IsStoring())
        StoreMaskedPicture(ar);
    else
        LoadMaskedPicture(ar);
}

COVObj* CBCFrame::Clone() const
{
    auto* copy = new CBCFrame;
    CopyClipartInto(copy);
    return copy;
}

IXMLElement* CBCFrame::CreateXmlElement(IXMLDocument* pDoc) const
{
    if (!pDoc) return nullptr;
    IXMLElement* elem = XmlCreateElement(pDoc, XMLELEMTYPE_ELEMENT, "bcframe");
    if (!elem) return nullptr;
    XmlSetAttribute(elem, "path", m_strUrl);
    XmlSetBoolAttribute(elem, "relpath", m_bRelativePath);
    return elem;
}
