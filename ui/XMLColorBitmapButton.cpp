#include "ui/XMLColorBitmapButton.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNAMIC(CXMLColorBitmapButton, CXMLBitmapButton)

CXMLColorBitmapButton* CXMLColorBitmapButton::CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild)
{
    return Make<CXMLColorBitmapButton>(pParent, pElement, bChild, BS_OWNERDRAW);
}

void CXMLColorBitmapButton::LoadZones()
{
    CXMLBitmapButton::LoadZones();
    m_colorStates.clear();
    XmlElementRef colorZones = XmlFindChild(m_pElement, "COLORZONES");
    XmlForEachChild(colorZones, [&](IXMLElement* st) {
        auto& zones = m_colorStates.emplace_back();
        XmlForEachChild(st, [&](IXMLElement* u) {
            if (XmlGetTagName(u).CompareNoCase("unit") == 0)
                if (auto z = ReadUnit(u)) zones.push_back(std::move(z));
        });
    });
}

void CXMLColorBitmapButton::Resize(int width, int height) { CXMLZoneSet::Resize(width, height); }

void CXMLColorBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CXMLBitmapButton::DrawItem(lpDIS);
    int st = GetState();
    if (st < 0 || size_t(st) >= m_colorStates.size()) return;
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    for (auto& z : m_colorStates[size_t(st)]) dc->FillSolidRect(&z->m_rcDesign, m_crColor);
}
