/*
 * Holds one numbered, named text and moves it to and from archives and XML. Clone, both directions
 * of Serialize and the XML pair each handle the same three members, so a new member must be added
 * to all of them.
 */
#include "project/UserField.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"

#include <string>

IMPLEMENT_SERIAL(CUserField, CObject, 1)

CUserField::CUserField(int nId, const CString& strName, const CString& strValue)
    : m_strValue(strValue), m_strName(strName), m_nId(nId)
{}

CUserField* CUserField::Clone() const { return new CUserField(m_nId, m_strName, m_strValue); }

void CUserField::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Loading must read in this same order, as the archive holds no field labels.
        ar << m_nId << m_strName << m_strValue;
    } else {
        ar >> m_nId >> m_strName >> m_strValue;
    }
}

void CUserField::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    m_nId = XmlIntAttribute(pElement, "id", 0);
    // Fresh strings make a missing attribute end as empty text, not as the field's earlier value.
    CString name, value;
    XmlGetStringAttribute(pElement, "name", name);
    XmlGetStringAttribute(pElement, "value", value);
    m_strName = name;
    m_strValue = value;
}

IXMLElement* CUserField::WriteXml(IXMLDocument* pDoc, CZipArchive*)
{
    IXMLElement* field = XmlCreateElement(pDoc, 0, "field");
    if (!field) return nullptr;
    XmlSetAttribute(field, "name", m_strName);
    XmlSetAttribute(field, "id", std::to_string(m_nId).c_str());
    XmlSetAttribute(field, "value", m_strValue);
    return field;
}
