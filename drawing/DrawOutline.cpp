/*
 * Keeps a colourable outline on a page and passes most work to the COutline it owns, which may be
 * absent or not yet loaded. LoadResources prepares the areas; a committed resize or an angle
 * change refits them through FitOutline. Page points are shifted by the object's top left corner
 * before they reach the outline. Drawing goes from Draw through DrawContent. The archive stores
 * the outline itself, while the XML stores its path, flags and area colours.
 */
#include "drawing/DrawOutline.h"

#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "drawing/ResourceRefXml.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "plugins/common/PictureInfo.h"
#include "print/PrintManager.h"
#include "resources/DataManager.h"
#include "resources/Outline.h"

#include <cstdlib>
#include <string>

IMPLEMENT_SERIAL(CDrawOutline, CDrawObj, 0)

namespace {

// Normalizes before turning, so a rectangle dragged backwards is accepted, and again afterwards,
// so the drawing calls get ordered edges.
CRect turnedBounds(const CRect& r, int nAngle)
{
    return NormalizedRect(CRect(RotatedBoundingRect(NormalizedRect(r), nAngle)));
}

} // namespace

CDrawOutline::CDrawOutline() { m_bRotatable = false; }

CDrawOutline::CDrawOutline(const CRect& position, COutline* pOutline) : CDrawObj(position), m_pOutline(pOutline)
{
    // A black pen kept inside the frame and a grey diagonal cross hatch. The default constructor
    // does not set them.
    m_logPen.lopnStyle = PS_INSIDEFRAME;
    m_logPen.lopnWidth = {1, 1};
    m_logPen.lopnColor = RGB(0, 0, 0);
    m_logBrush.lbStyle = BS_HATCHED;
    m_logBrush.lbColor = RGB(128, 128, 128);
    m_logBrush.lbHatch = HS_DIAGCROSS;
    m_bRotatable = false;
}

// The outline belongs to this object unless DetachOutline has handed it out.
CDrawOutline::~CDrawOutline() { delete m_pOutline; }

// ---- the outline ---------------------------------------------------------------------------

void CDrawOutline::SetOutline(COutline* pOutline)
{
    // Without this return, setting the current outline again would delete it and then store the
    // dead pointer.
    if (pOutline == m_pOutline) return;
    delete m_pOutline;
    m_pOutline = pOutline;
}

// Ownership goes to the caller. The object stays usable and acts as one without an outline.
COutline* CDrawOutline::DetachOutline()
{
    COutline* p = m_pOutline;
    m_pOutline = nullptr;
    return p;
}

// Holding an outline is not enough: work on its areas or picture also needs its data to be loaded.
bool CDrawOutline::OutlineLoaded() const { return m_pOutline && m_pOutline->IsLoaded(); }

void CDrawOutline::FlipHorizontal()
{
    if (OutlineLoaded()) m_pOutline->MirrorHorizontal(CSize(m_position.Width(), m_position.Height()));
}

void CDrawOutline::FlipVertical()
{
    if (OutlineLoaded()) m_pOutline->FlipVertical(CSize(m_position.Width(), m_position.Height()));
}

void CDrawOutline::SetContourOnly(bool bOnly)
{
    if (m_pOutline) m_pOutline->SetContourOnly(bOnly);
}

// An object without an outline counts as contour only.
bool CDrawOutline::IsContourOnly() const { return !m_pOutline || m_pOutline->IsContourOnly(); }

bool CDrawOutline::SetAreaColorAt(CPoint point, COLORREF color)
{
    // The outline counts from its own corner: with the object at (100, 50), page point (130, 70)
    // becomes (30, 20).
    return m_pOutline && m_pOutline->FillAreaAt(point - m_position.TopLeft(), color);
}

bool CDrawOutline::ClearAreaColorAt(CPoint point)
{
    return m_pOutline && m_pOutline->ClearAreaAt(point - m_position.TopLeft());
}

bool CDrawOutline::FitOutline()
{
    if (!OutlineLoaded()) return false;
    // A rectangle from (200, 100) to (50, 300) has width -150; normalizing it gives the outline a
    // size of 150 x 200.
    const CRect r = NormalizedRect(m_position);
    return m_pOutline->BuildAreas(r.Size()) != FALSE;
}

bool CDrawOutline::IsPointInShape(const CPoint& point)
{
    return m_pOutline && m_pOutline->IsFillableAt(point - m_position.TopLeft());
}

// ---- geometry ------------------------------------------------------------------------------

bool CDrawOutline::ResizeContent(const CRect& rect)
{
    // An outline that is not loaded has nothing to check, so the resize is allowed.
    if (!OutlineLoaded()) return true;
    return m_pOutline->CheckResize(NormalizedRect(rect).Size()) != FALSE;
}

void CDrawOutline::CommitTrackRect()
{
    // A plain move keeps the areas valid, because they are addressed relative to the top left
    // corner. The widths and heights are compared with their signs.
    if (m_trackRect.Width() == m_position.Width() && m_trackRect.Height() == m_position.Height()) {
        CDrawObj::CommitTrackRect();
        return;
    }
    // Taken before the base class commits, since that changes m_position and the old rectangle is
    // needed if the fit fails.
    const CRect old = m_position;
    CDrawObj::CommitTrackRect();
    if (!FitOutline()) {
        // Goes back the same way, by tracking the old rectangle and committing it in the base
        // class.
        SetTrackRect(old);
        CDrawObj::CommitTrackRect();
    }
}

bool CDrawOutline::SetAngle(int nAngle)
{
    // The base class decides whether the angle is accepted. The result of the refit does not
    // change the return value.
    if (!CDrawObj::SetAngle(nAngle)) return false;
    FitOutline();
    return true;
}

bool CDrawOutline::LoadResources()
{
    if (!m_pOutline) return true;
    return m_pOutline->PrepareAreas(CSize(m_position.Width(), m_position.Height())) != FALSE;
}

// ---- drawing -------------------------------------------------------------------------------

bool CDrawOutline::Draw(const CRect& clip, CDC* pDC)
{
    RECT common;
    const CRect bounds = NormalizedRect(GetBoundingRect());
    // Rectangles that only share an edge count as apart: bounds ending at 100 and a clip starting
    // at 100 leave a width of 0. Nothing to draw is still success.
    if (!RectsIntersect(bounds, clip, common) || common.right <= common.left || common.bottom <= common.top)
        return true;
    // An outline that is not loaded prints nothing, as pictures and cliparts do.
    if (!OutlineLoaded() || !pDC) return true;
    DrawContent(pDC, CRect(common), PrintManagerRenderingPage());
    return true;
}

// The rectangle and the flag are ignored: the outline is drawn whole into its turned bounds.
void CDrawOutline::DrawContent(CDC* pDC, const CRect&, int)
{
    if (!pDC) return;
    if (!OutlineLoaded()) {
        // Draw returns earlier for an outline that is not loaded, so the placeholder shows only
        // when DrawContent is called directly.
        DrawTurnedPlaceholder(pDC);
        return;
    }
    HDC hdc = pDC->m_hDC;
    // COLORONCOLOR drops surplus pixel rows and columns instead of merging them. The old mode is
    // put back because the device context belongs to the caller.
    const int oldMode = ::SetStretchBltMode(hdc, COLORONCOLOR);
    m_pOutline->Draw(hdc, turnedBounds(m_position, m_nAngle));
    ::SetStretchBltMode(hdc, oldMode);
}

void CDrawOutline::DrawScaled(CDC* pDC, float fScaleX, float fScaleY)
{
    if (!pDC || !OutlineLoaded()) return;
    const CRect b = turnedBounds(m_position, m_nAngle);
    // Each edge is scaled and truncated by itself: 3 and 10 at 0.5 become 1 and 5. Objects that
    // share an edge therefore still share it after scaling.
    const CRect R(int(b.left * fScaleX), int(b.top * fScaleY), int(b.right * fScaleX), int(b.bottom * fScaleY));
    HDC hdc = pDC->m_hDC;
    const int oldMode = ::SetStretchBltMode(hdc, COLORONCOLOR);
    m_pOutline->DrawScaled(hdc, R);
    ::SetStretchBltMode(hdc, oldMode);
}

void CDrawOutline::DrawShape(CDC* pDC)
{
    if (!pDC) return;
    HDC hdc = pDC->m_hDC;
    if (OutlineLoaded() && m_pOutline->GetPicture()) {
        const int oldMode = ::SetStretchBltMode(hdc, COLORONCOLOR);
        // SRCAND lets the background show through the white parts of the picture, while black
        // lines stay black.
        m_pOutline->GetPicture()->Draw(pDC, NormalizedRect(m_position), SRCAND, FALSE);
        ::SetStretchBltMode(hdc, oldMode);
        return;
    }
    DrawWithPenAndBrush(
        hdc, [&] { ::Rectangle(hdc, m_position.left, m_position.top, m_position.right, m_position.bottom); });
}

// ---- copies, scratch, archive, XML ---------------------------------------------------------

CDrawObj* CDrawOutline::Clone()
{
    // The outline is cloned too, because each object deletes its own.
    auto* p = new CDrawOutline(m_position, m_pOutline ? static_cast<COutline*>(m_pOutline->Clone()) : nullptr);
    p->m_nAngle = m_nAngle;
    p->m_nTrackAngle = m_nTrackAngle;
    return p;
}

CDrawObj* CDrawOutline::CloneForPage(CXmlPage*) { return Clone(); }

bool CDrawOutline::LoadFromScratch(DWORD dwHandle, DWORD dwOffset)
{
    // Loads into the outline already held and creates none, so without one the call fails, as it
    // does for handle 0.
    return dwHandle != 0 && m_pOutline && m_pOutline->LoadFromScratch(dwHandle, dwOffset) != FALSE;
}

bool CDrawOutline::SaveToScratch(DWORD& dwHandle, DWORD& dwOffset)
{
    return m_pOutline && m_pOutline->SaveToScratch(dwHandle, dwOffset) != FALSE;
}

void CDrawOutline::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        // The flag tells the reader whether an outline follows; both branches must keep this
        // order.
        ar << LONG(m_pOutline ? 1 : 0);
        if (m_pOutline) m_pOutline->Serialize(ar);
        return;
    }
    LONG has = 0;
    ar >> has;
    if (has == 0) return;
    auto* o = new COutline;
    // Until SetOutline takes it, nothing else owns the new outline, so it is deleted before the
    // exception goes on. A failed read leaves the previous outline in place.
    try {
        o->Serialize(ar);
    } catch (...) {
        delete o;
        throw;
    }
    SetOutline(o);
}

IXMLElement* CDrawOutline::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "outline");
    if (!m_pOutline) return obj;
    // Relative to the outline data folder when it lies there, so that the page moves with it.
    XmlSetAttribute(obj, "path", m_pOutline->GetUrl());
    XmlSetBoolAttribute(obj, "relpath", m_pOutline->IsRelativePath());
    XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
    if (!props) return obj;
    XmlSetBoolAttribute(props, "contour_only", m_pOutline->IsContourOnly());
    XmlSetBoolAttribute(props, "mirror_h", m_pOutline->IsMirrored());
    XmlSetBoolAttribute(props, "mirror_v", m_pOutline->IsFlipped());
    // Areas 0 and 1 are never written, and neither are areas without a fill.
    for (int i = 2; i < OUTLINE_AREA_COUNT; ++i) {
        const COutlineAreaList* area = m_pOutline->GetArea(i);
        if (!area || !area->bFilled) continue;
        XmlElementRef e(XmlCreateElement(pDoc, 0, "area"));
        if (!e) continue;
        XmlSetAttribute(e, "id", std::to_string(i).c_str());
        // The colour is written as one decimal number with red in the lowest byte: RGB(255, 128,
        // 0) becomes 255 + 128 * 256 = 33023.
        XmlSetAttribute(e, "color", std::to_string(int(area->crColor)).c_str());
        XmlAddChild(props, e, -1);
    }
    XmlAddChild(obj, props, -1);
    return obj;
}

void CDrawOutline::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    // Set again after the base class has read its part, so the object stays unturnable whatever
    // was read.
    m_bRotatable = false;
    CString path;
    bool relative = false;
    COutline* outline = nullptr;
    // Both attributes must be present; a path without "relpath" takes the older branch.
    if (XmlGetStringAttribute(pElement, "path", path) && XmlGetBoolAttribute(pElement, "relpath", relative)) {
        // Both forms go through the confined resolution of the other references.
        if (g_pDataManager)
            outline = static_cast<COutline*>(
                g_pDataManager->CreateReferencedObject(g_pDataManager->FindResType(ResTypeId::Outline), path, relative));
    } else {
        // Older pages carry the full path only.
        outline = static_cast<COutline*>(ReadResourceFilePath(pElement, ResTypeId::Outline, nullptr));
    }
    // When the reference gives no outline, the current one stays and the saved flags and colours
    // are not applied to it.
    if (!outline) return;
    // The object owns the outline from here on; the local pointer stays valid for the settings
    // below.
    SetOutline(outline);
    XmlElementRef props = XmlFindChild(pElement, "properties");
    if (!props) return;
    // An attribute that is missing leaves its flag false.
    bool contour = false, mirrored = false, flipped = false;
    XmlGetBoolAttribute(props, "contour_only", contour);
    XmlGetBoolAttribute(props, "mirror_h", mirrored);
    XmlGetBoolAttribute(props, "mirror_v", flipped);
    outline->SetContourOnly(contour);
    outline->SetMirrorFlags(mirrored, flipped);
    XmlForEachChild(props, [&](IXMLElement* e) {
        if (XmlGetTagName(e) != "area") return;
        int id = 0, color = 0;
        if (XmlGetIntAttribute(e, "id", id) && XmlGetIntAttribute(e, "color", color))
            outline->SetAreaColor(id, COLORREF(color), TRUE);
    });
}
