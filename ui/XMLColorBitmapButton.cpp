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
    if (!m_pElement) return;
    IXMLElementCollection* kids = XmlGetChildren(m_pElement);
    if (!kids) return;
    IXMLElement* colorZones = XmlGetItemByName(kids, "COLORZONES");
    kids->Release();
    if (!colorZones) return;
    if (IXMLElementCollection* states = XmlGetChildren(colorZones)) {
        for (LONG i = 0, n = XmlGetLength(states); i < n; ++i) {
            auto& zones = m_colorStates.emplace_back();
            IXMLElement* st = XmlGetItem(states, i);
            if (!st) continue;
            if (IXMLElementCollection* units = XmlGetChildren(st)) {
                for (LONG j = 0, m = XmlGetLength(units); j < m; ++j) {
                    IXMLElement* u = XmlGetItem(units, j);
                    if (!u) continue;
                    if (XmlGetTagName(u).CompareNoCase("unit") == 0)
                        if (auto z = ReadUnit(u)) zones.push_back(std::move(z));
                    u->Release();
                }
                units->Release();
            }
            st->Release();
        }
        states->Release();
    }
    colorZones->Release();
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
