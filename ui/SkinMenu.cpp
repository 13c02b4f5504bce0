/*
 * Builds the look of a pop-up menu from its element. FromElement creates the object, attaches the
 * element and runs ReadXml, which reads name and heights, loads the zones and derives the design
 * size from them.
 */
#include "ui/SkinMenu.h"

#include "core/XmlHelpers.h"
#include "ui/ZoneState.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSkinMenu, CObject)

CSkinMenu::~CSkinMenu() = default;

void CSkinMenu::ReadXml()
{
    if (!m_pElement) return;
    XmlGetStringAttribute(m_pElement, "id", m_strName);
    XmlGetIntAttribute(m_pElement, "height", m_nItemHeight);
    XmlGetIntAttribute(m_pElement, "separatorheight", m_nSeparatorHeight);
    LoadZones();
    // The zones are laid out for an item as wide as they reach; items of other sizes stretch them.
    SIZE design{0, 0};
    // Zones reaching to 120 x 18 and 100 x 22 give a design size of 120 x 22.
    for (const auto& state : m_states)
        for (const auto& unit : state->units) {
            design.cx = std::max(design.cx, unit->m_rcDesign.right);
            design.cy = std::max(design.cy, unit->m_rcDesign.bottom);
        }
    SetDesignSize(design);
}

CObject* CSkinMenu::FromElement(IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    auto* m = new CSkinMenu;
    // Must come before ReadXml, which returns at once without an element.
    m->SetXMLNode(XmlElementRef::Share(pElement));
    m->ReadXml();
    return m;
}

CString CSkinMenu::NameOf(const CObject* pMenu)
{
    // A null pointer or an object of another class gives an empty name.
    auto* m = dynamic_cast<const CSkinMenu*>(pMenu);
    return m ? m->GetName() : CString();
}
