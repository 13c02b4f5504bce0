#include "ui/SkinMenu.h"

#include "core/XmlHelpers.h"

IMPLEMENT_DYNAMIC(CSkinMenu, CObject)

CSkinMenu::~CSkinMenu() = default;

void CSkinMenu::ReadXml()
{
    if (!m_pElement) return;
    XmlGetStringAttribute(m_pElement, "id", m_strName);
    XmlGetIntAttribute(m_pElement, "height", m_nItemHeight);
    XmlGetIntAttribute(m_pElement, "separatorheight", m_nSeparatorHeight);
    LoadZones();
}

CObject* CSkinMenu::FromElement(IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    auto* m = new CSkinMenu;
    m->SetXMLNode(XmlElementRef::Share(pElement));
    m->ReadXml();
    return m;
}

CString CSkinMenu::NameOf(const CObject* pMenu)
{
    auto* m = dynamic_cast<const CSkinMenu*>(pMenu);
    return m ? m->GetName() : CString();
}
