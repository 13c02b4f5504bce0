/*
 * Turns the ZONES children of a skin element into drawing states, then paints, hit-tests and gives
 * the window shape from the current one. LoadZones reads the element held in m_pElement, so that
 * is set first. Resize hands the design size and the new size to the zones and rebuilds regions;
 * Draw and HitTest then work on the zones' current rectangles. An unusable state number gives a
 * null state, for which each of them has a fallback.
 */
#include "ui/XMLZoneSet.h"

#include "core/XmlHelpers.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "plugins/common/PictureInfo.h"
#include "ui/Skin.h"
#include "ui/SkinManager.h"
#include "ui/SkinFunctions.h"
#include "ui/SkinPictureOps.h"
#include "ui/XMLUIManager.h"

namespace {

// The skin gives a size but zones keep edges: left 10, top 5, width 30, height 20 become {10, 5,
// 40, 25}. The current rectangle starts equal, so a zone has a place before any Resize.
void readRect(IXMLElement* e, CSkinZone& z)
{
    int l = 0, t = 0, w = 0, h = 0;
    XmlGetIntAttribute(e, "left", l);
    XmlGetIntAttribute(e, "top", t);
    XmlGetIntAttribute(e, "width", w);
    XmlGetIntAttribute(e, "height", h);
    z.m_rcDesign = {l, t, l + w, t + h};
    z.m_rcCurrent = z.m_rcDesign;
}

// Returns a new picture for the caller to own, or null without a current skin, a matching entry or
// readable bitmap data. The memory block is freed whether or not the attach succeeds.
CPictureInfo* pictureFromSkin(const CString& entry)
{
    CSkinManager* mgr = CSkinManager::GetInstance();
    CSkin* skin = mgr ? mgr->GetCurrentSkin() : nullptr;
    if (!skin) return nullptr;
    DWORD size = 0;
    HGLOBAL h = skin->GetFile(entry, size);
    if (!h) return nullptr;
    auto* pic = new CPictureInfo;
    if (!pic->AttachBmpFile(GlobalLock(h), size)) {
        delete pic;
        pic = nullptr;
    }
    GlobalUnlock(h);
    GlobalFree(h);
    return pic;
}

std::unique_ptr<CSkinZone> readUnit(IXMLElement* e)
{
    auto z = std::make_unique<CSkinZone>();
    CString type;
    XmlGetStringAttribute(e, "type", type);
    // Compared without case; any other text, an empty one included, makes a picture zone.
    z->m_nKind = type.CompareNoCase("color") == 0      ? CSkinZone::kindColor
                 : type.CompareNoCase("resource") == 0 ? CSkinZone::kindResource
                                                       : CSkinZone::kindPicture;
    if (z->m_nKind == CSkinZone::kindPicture) {
        CString src;
        XmlGetStringAttribute(e, "src", src);
        z->SetPicture(pictureFromSkin(src), true);
    } else if (z->m_nKind == CSkinZone::kindColor) {
        int c = 0;
        XmlGetIntAttribute(e, "src", c);
        z->m_crColor = COLORREF(c);
    } else {
        CString src;
        XmlGetStringAttribute(e, "src", src);
        CXMLUIManager* ui = CXMLUIManager::GetInstance();
        // False because the UI manager keeps this picture; the one made above from a skin entry is
        // passed with true.
        z->SetPicture(ui ? ui->FindBitmap(src) : nullptr, false);
    }
    readRect(e, *z);
    int tc = 0;
    XmlGetIntAttribute(e, "transparentcolor", tc);
    z->m_crTransparent = COLORREF(tc);
    // A unit needs both names. Without one it is dropped after a message, and LoadZones skips the
    // null and reads on.
    if (!XmlGetStringAttribute(e, "zonedll", z->m_strZoneDll)) {
        MessageBox(nullptr, "error at XMLGetAttribute zone dll", "", MB_OK);
        return nullptr;
    }
    if (!XmlGetStringAttribute(e, "zonefn", z->m_strZoneFn)) {
        MessageBox(nullptr, "error at XMLGetAttribute zone fn", "", MB_OK);
        return nullptr;
    }
    return z;
}

std::unique_ptr<CSkinBorderZone> readBorderUnit(IXMLElement* e)
{
    auto z = std::make_unique<CSkinBorderZone>();
    readRect(e, *z);
    XmlGetStringAttribute(e, "zonedll", z->m_strZoneDll);
    XmlGetStringAttribute(e, "zonefn", z->m_strZoneFn);
    XmlGetIntAttribute(e, "hotspot", z->m_nHotSpot);
    return z;
}

// Touching edges count, so {0, 0, 10, 10} meets {10, 0, 20, 10}. For a colour zone, IntersectRect
// then finds the overlap empty and nothing is filled.
bool meets(const RECT& a, const RECT& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

CXMLZoneSet::~CXMLZoneSet()
{
    ClearStates();
    ReleaseXMLNode();
}

std::unique_ptr<CSkinZone> CXMLZoneSet::ReadUnit(IXMLElement* pUnit) { return pUnit ? readUnit(pUnit) : nullptr; }

// Also deletes the regions, through the states' destructor, so pointers from GetZoneState and
// handles from GetRegion are dead afterwards.
void CXMLZoneSet::ClearStates() { m_states.clear(); }

void CXMLZoneSet::LoadZones()
{
    ClearStates();
    XmlElementRef zones = XmlFindChild(m_pElement, "ZONES");
    XmlForEachChild(zones, [&](IXMLElement* se) {
        auto state = std::make_unique<CZoneState>();
        XmlForEachChild(se, [&](IXMLElement* u) {
            CString tag = XmlGetTagName(u);
            if (tag.CompareNoCase("unit") == 0) {
                if (auto z = readUnit(u)) state->units.push_back(std::move(z));
            } else if (tag.CompareNoCase("borderunit") == 0) {
                state->borderUnits.push_back(readBorderUnit(u));
            }
        });
        m_states.push_back(std::move(state));
    });
    if (!m_states.empty()) m_nStateCount = int(m_states.size());
}

void CXMLZoneSet::Resize(int width, int height)
{
    if (width == 0 && height == 0) return;
    SIZE now{width, height};
    for (auto& st : m_states) {
        if (!st->units.empty()) {
            bool transparent = false;
            for (auto& z : st->units) {
                z->Recalc(m_designSize, now);
                transparent |= z->m_crTransparent != 0;
            }
            // One unit with a nonzero transparent colour is enough to build a region from all
            // units of the state. The old region is deleted first because the state owns it.
            if (transparent) {
                if (st->region) DeleteObject(st->region);
                st->region = CreateRectRgn(0, 0, 0, 0);
                for (auto& z : st->units) z->AddToRegion(st->region);
            }
        }
        for (auto& b : st->borderUnits) b->Recalc(m_designSize, now);
    }
}

// The skin function needs the old design size, so m_designSize changes only after the loop.
// Current rectangles wait for the next Resize.
void CXMLZoneSet::RebaseDesignSize(int width, int height)
{
    if (width != 0 || height != 0) {
        SIZE now{width, height};
        for (auto& st : m_states)
            for (auto& z : st->units)
                z->m_rcDesign = ApplySkinFunction(z->m_strZoneDll, z->m_strZoneFn, m_designSize, now, z->m_rcDesign);
    }
    m_designSize = {width, height};
}

const CZoneState* CXMLZoneSet::currentState() const
{
    // m_nStateCount starts at 1 and LoadZones leaves it alone when it finds no states, so the
    // vector's own size is checked too.
    if (m_states.empty() || m_nCurrentState < 0 || m_nCurrentState >= m_nStateCount ||
        size_t(m_nCurrentState) >= m_states.size())
        return nullptr;
    return m_states[size_t(m_nCurrentState)].get();
}

const CZoneState* CXMLZoneSet::GetZoneState(int nState) const
{
    return nState >= 0 && size_t(nState) < m_states.size() ? m_states[size_t(nState)].get() : nullptr;
}

void CXMLZoneSet::Draw(CDC* pDC, const RECT& rcClip)
{
    const CZoneState* st = currentState();
    if (!st || !pDC) return;
    for (auto& z : st->units) {
        if (!meets(z->m_rcCurrent, rcClip)) continue;
        if (z->m_nKind == CSkinZone::kindColor) {
            RECT part;
            if (IntersectRect(&part, &z->m_rcCurrent, &rcClip)) pDC->FillSolidRect(&part, z->m_crColor);
        } else if (CPictureInfo* pic = z->GetPicture()) {
            DrawSkinPicture(pDC->m_hDC, *pic, z->m_rcCurrent);
        }
    }
}

// The first border unit holding the point wins, in document order. Everywhere else the answer is
// HTCAPTION, which lets Windows drag the window by that spot.
LRESULT CXMLZoneSet::HitTest(POINT pt) const
{
    const CZoneState* st = currentState();
    if (!st) return HTCAPTION;
    for (auto& b : st->borderUnits)
        if (PtInRect(&b->m_rcCurrent, pt)) return b->GetHitCode();
    return HTCAPTION;
}

HRGN CXMLZoneSet::GetRegion() const
{
    const CZoneState* st = currentState();
    return st ? st->region : nullptr;
}
