/*
 * Gives page objects their common behaviour: storing and reading them, finding and hitting their
 * handles, resizing and turning them with the mouse, and drawing a plain or placeholder shape. A
 * mouse drag enters through MoveHandle, which works out a new rectangle for TrackTo or passes the
 * point on to TrackRotation. Both redraw an inverting outline from m_trackRect and m_nTrackAngle,
 * while the page keeps showing m_position. CommitTrackRect and CommitAngle then turn the tracked
 * values into the committed ones and mark the page modified.
 */
#include "drawing/DrawObj.h"

#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawTextRendering.h"
#include "drawing/FillEffect.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "platform/user/ClientDC.h"
#include "platform/user/Resource.h"
#include "platform/user/WinUser.h"
#include "project/XmlPage.h"
#include "resources/ArchiveVersion.h"

#include <cmath>
#include <string>

IMPLEMENT_SERIAL(CDrawObj, CObject, 0)

namespace {

constexpr double kPi = kRotationPi;

// Truncation toward zero that never turns an infinite or out-of-range value into an integer.
COLORREF defaultBrushColor()
{
    // A new object takes the colour of the fill colour tool. The cast also yields null when the
    // lookup finds nothing or a tool of another class, and light grey is used then.
    if (auto* tool = dynamic_cast<CFillColorTool*>(CDrawTool::FindTool(CDrawTool::kFillColorTool)))
        return tool->GetColor();
    return 0xC0C0C0;
}

std::string num(long v) { return std::to_string(v); }

} // namespace

// LOGPEN and LOGBRUSH have no initialisers in the class, so each of their fields must be set here;
// the other constructor delegates to this one for that reason.
CDrawObj::CDrawObj() : m_position(0, 0, 0, 0), m_trackRect(0, 0, 0, 0), m_dragAnchor(0, 0)
{
    // With this style GDI keeps a wide border inside the rectangle it is drawn for, so a thicker
    // pen does not grow past the object's position.
    m_logPen.lopnStyle = PS_INSIDEFRAME;
    m_logPen.lopnWidth = POINT{1, 1};
    m_logPen.lopnColor = 0;
    m_logBrush.lbStyle = BS_SOLID;
    m_logBrush.lbColor = defaultBrushColor();
    m_logBrush.lbHatch = 0;
}

CDrawObj::CDrawObj(const CRect& position) : CDrawObj()
{
    m_position = position;
    m_trackRect = position;
}

CDrawObj::~CDrawObj() = default;

// An object without a page can be changed freely; there is just nothing to mark.
void CDrawObj::MarkModified()
{
    if (m_pPage) m_pPage->SetModified(true);
}

const CFillEffect* CDrawObj::FindPageFillEffect() const
{
    return m_pPage ? m_pPage->FindFillEffect(m_fillEffect) : nullptr;
}

// ---- archive ------------------------------------------------------------------

void CDrawObj::Serialize(CArchive& ar)
{
    // Both branches must handle the same fields in the same order and with the same widths, since
    // the archive holds no field names. Page, lock, rotate flag and object id are not part of this
    // data.
    CObject::Serialize(ar);
    // Objects written before "2.0" carry no angle; the version is that of this archive.
    const bool withAngle = ArchiveVersionAtLeast(ar, "2.0");
    if (ar.IsStoring()) {
        ar << StorableCoordinate(m_position.left) << StorableCoordinate(m_position.top)
           << StorableCoordinate(m_position.right) << StorableCoordinate(m_position.bottom);
        if (withAngle) ar << LONG(m_nAngle);
        ar << DWORD(m_logPen.lopnStyle) << LONG(m_logPen.lopnWidth.x) << LONG(m_logPen.lopnWidth.y)
           << DWORD(m_logPen.lopnColor);
        ar << DWORD(m_bFilled ? 1 : 0);
        ar << DWORD(m_logBrush.lbStyle) << DWORD(m_logBrush.lbColor) << DWORD(m_logBrush.lbHatch);
        ar << LONG(m_fillEffect.m_nType) << DWORD(m_fillEffect.m_crColor1) << DWORD(m_fillEffect.m_crColor2);
    } else {
        LONG l, t, r, b;
        ar >> l >> t >> r >> b;
        // The check runs on local variables, so a damaged coordinate throws before any member of
        // the object has changed. The writing branch clamps to the same range and therefore passes
        // it.
        for (LONG v : {l, t, r, b})
            if (!IsStorableCoordinate(v)) AfxThrowArchiveException(CArchiveException::badIndex);
        m_position = CRect(l, t, r, b);
        m_trackRect = m_position;
        // Without a stored angle the object keeps the one it has, which is 0 for a newly
        // constructed object.
        if (withAngle) {
            LONG a;
            ar >> a;
            m_nAngle = a;
            m_nTrackAngle = a;
        }
        DWORD style, color, filled, hatch;
        LONG wx, wy;
        ar >> style >> wx >> wy >> color;
        m_logPen.lopnStyle = style;
        m_logPen.lopnWidth = POINT{wx, wy};
        m_logPen.lopnColor = color;
        ar >> filled;
        // Exactly 1 means filled; any other stored number, 2 for example, reads as not filled.
        m_bFilled = filled == 1;
        ar >> style >> color >> hatch;
        m_logBrush.lbStyle = style;
        m_logBrush.lbColor = color;
        m_logBrush.lbHatch = hatch;
        LONG type;
        DWORD c1, c2;
        ar >> type >> c1 >> c2;
        m_fillEffect = CFillEffectInfo(type, c1, c2);
    }
}

// ---- simple virtual operations -------------------------------------------------

bool CDrawObj::IsPointInShape(const CPoint&) { return true; }
bool CDrawObj::Draw(const CRect&, CDC*) { return true; }
// The ninth handle is the rotation handle. The roundness handle has number 10 and is not counted
// here.
int CDrawObj::GetHandleCount() { return m_bRotatable ? 9 : 8; }
void CDrawObj::SetLineColor(COLORREF color)
{
    m_logPen.lopnColor = color;
    MarkModified();
}
COLORREF CDrawObj::GetLineColor() { return m_logPen.lopnColor; }
void CDrawObj::SetFillColor(COLORREF color)
{
    m_logBrush.lbColor = color;
    MarkModified();
}
COLORREF CDrawObj::GetFillColor() { return m_logBrush.lbColor; }
int CDrawObj::GetMinWidth() { return 20; }
int CDrawObj::GetMinHeight() { return 20; }
void CDrawObj::DrawShape(CDC*) {}
void CDrawObj::DrawScaled(CDC*, float, float) {}
bool CDrawObj::ResizeContent(const CRect&) { return true; }
bool CDrawObj::LoadFromScratch(DWORD, DWORD) { return true; }
bool CDrawObj::SaveToScratch(DWORD&, DWORD&) { return true; }
void CDrawObj::DrawAsPath(CDC*, const CRect*, double, double, DWORD) {}
CMat* CDrawObj::GetFrame() { return nullptr; }
void CDrawObj::DeleteFrame() {}
bool CDrawObj::HasFrame() { return false; }
bool CDrawObj::LoadResources() { return true; }
int CDrawObj::GetBorderWidth() { return m_logPen.lopnWidth.x; }
void CDrawObj::SetPage(CXmlPage* pPage) { m_pPage = pPage; }
bool CDrawObj::IsRotatable() { return m_bRotatable; }
bool CDrawObj::ContainsText(CStringList&) { return false; }
bool CDrawObj::CollectTexts(CStringList&) { return false; }
// The comparison with GetHandleCount matters to subclasses: one that reports fewer than eight
// handles loses the sizing handles above its count without overriding this method.
bool CDrawObj::IsSizingHandle(int nHandle) { return nHandle >= 1 && nHandle <= 8 && nHandle <= GetHandleCount(); }
bool CDrawObj::ShowsTrackerMarks() { return true; }
bool CDrawObj::HasRoundnessHandle() { return false; }
bool CDrawObj::IsRotateHandle(int nHandle) { return nHandle == 9; }

// GDI takes a pen's width from x alone, and GetBorderWidth reads x as well; y is set along with it
// and goes into the archive.
void CDrawObj::SetBorderWidth(int nWidth) { m_logPen.lopnWidth = POINT{nWidth, nWidth}; }

void CDrawObj::SetPosition(const CRect& rect)
{
    // A locked object ignores the call silently. Otherwise both rectangles are set, so an outline
    // position still being tracked is dropped.
    if (m_bLocked) return;
    m_position = rect;
    m_trackRect = rect;
    MarkModified();
}

CDrawObj* CDrawObj::Clone()
{
    // The constructor puts the committed position into both rectangles, so a copy taken during a
    // drag does not inherit the dragged outline. The copy starts unlocked, without a page and with
    // object id 0, and belongs to the caller.
    auto* clone = new CDrawObj(m_position);
    CopyBaseAttributesTo(clone);
    clone->m_bRotatable = m_bRotatable;
    return clone;
}

void CDrawObj::CopyBaseAttributesTo(CDrawObj* pClone) const
{
    pClone->m_logPen = m_logPen;
    pClone->m_logBrush = m_logBrush;
    pClone->m_bFilled = m_bFilled;
    pClone->m_nAngle = m_nAngle;
    pClone->m_nTrackAngle = m_nTrackAngle;
    pClone->m_fillEffect = m_fillEffect;
}

// ---- XML ----------------------------------------------------------------------

IXMLElement* CDrawObj::WriteXml(IXMLDocument* pDoc, CZipArchive*)
{
    // Pen style, brush style and hatch are not written to XML, unlike in the archive. An object
    // read back from XML keeps the styles it had before ReadXml.
    IXMLElement* obj = XmlCreateElement(pDoc, 0, "object");
    if (!obj) return nullptr;
    if (XmlElementRef pos{XmlCreateElement(pDoc, 0, "position")}) {
        XmlSetAttribute(pos, "left", num(StorableCoordinate(m_position.left)).c_str());
        XmlSetAttribute(pos, "top", num(StorableCoordinate(m_position.top)).c_str());
        XmlSetAttribute(pos, "right", num(StorableCoordinate(m_position.right)).c_str());
        XmlSetAttribute(pos, "bottom", num(StorableCoordinate(m_position.bottom)).c_str());
        XmlSetAttribute(pos, "angle", num(m_nAngle).c_str());
        XmlAddChild(obj, pos, 0);
    }
    XmlSetAttribute(obj, "borderWidth", num(m_logPen.lopnWidth.x).c_str());
    // Colours signed, as they are read: one with its top bit set comes back as it went.
    XmlSetAttribute(obj, "borderColor", num(int(m_logPen.lopnColor)).c_str());
    XmlSetAttribute(obj, "brushColor", num(int(m_logBrush.lbColor)).c_str());
    XmlSetBoolAttribute(obj, "fill", m_bFilled);
    // The object's own form of the fill effect names its type "id".
    if (XmlElementRef fe{CFillEffect::WriteElement(pDoc, m_fillEffect, "id")}) XmlAddChild(obj, fe, 1);
    return obj;
}

void CDrawObj::ReadXml(IXMLElement* pElement)
{
    // Each value is replaced only if its element or attribute can be read, so the object's present
    // state serves as the default for whatever is absent.
    if (!pElement) return;
    if (XmlElementRef pos = XmlFindChild(pElement, "position")) {
        // A damaged coordinate keeps the one the object has.
        int v;
        auto coordinate = [&](const char* name, LONG& to) {
            if (XmlGetIntAttribute(pos, name, v) && IsStorableCoordinate(v)) to = v;
        };
        coordinate("left", m_position.left);
        coordinate("top", m_position.top);
        coordinate("right", m_position.right);
        coordinate("bottom", m_position.bottom);
        if (XmlGetIntAttribute(pos, "angle", v)) m_nAngle = v;
        // The tracking copies are set after all coordinates and the angle are in, so that they
        // match even if some values were kept.
        m_trackRect = m_position;
        m_nTrackAngle = m_nAngle;
    }
    if (XmlElementRef fe = XmlFindChild(pElement, "fill_effect")) {
        // The temporary effect starts from the current description, is updated from the XML, and
        // only its description is taken back.
        CFillEffect effect(m_fillEffect, false);
        effect.ReadXml(fe);
        m_fillEffect = effect.GetFillInfo();
    }
    bool b;
    if (XmlGetBoolAttribute(pElement, "fill", b)) m_bFilled = b;
    int v;
    if (XmlGetIntAttribute(pElement, "borderWidth", v)) m_logPen.lopnWidth.x = v;
    if (XmlGetIntAttribute(pElement, "borderColor", v)) m_logPen.lopnColor = COLORREF(v);
    if (XmlGetIntAttribute(pElement, "brushColor", v)) m_logBrush.lbColor = COLORREF(v);
}

// ---- handles ------------------------------------------------------------------

CPoint CDrawObj::HandleOf(const CRect& rc, int nAngle, int nHandle)
{
    // Corners are found in polar form: half the diagonal as radius and an angle in tenths of a
    // degree, counterclockwise, with y subtracted because it grows downwards. Handles run
    // clockwise from the top-left corner. For the unturned rectangle (0,0,200,200) the radius is
    // 141 and a is 450, so handle 3 lies at (199,0), one unit inside because of the truncations.
    const double cx = (double(rc.left) + rc.right) / 2.0, cy = (double(rc.top) + rc.bottom) / 2.0;
    const double hw = (double(rc.right) - rc.left) / 2.0, hh = (double(rc.bottom) - rc.top) / 2.0;
    const int r = TruncToInt(std::sqrt(hw * hw + hh * hh));
    const double q = hh / hw;
    // The comparison of q with itself fails only for NaN, which 0/0 gives for an empty rectangle;
    // its angle is then 0. With zero width alone, q is infinite and the arc tangent still gives 90
    // degrees.
    const int a = (q == q) ? TruncToInt(std::atan(q) * 10 * 180 / kPi + 0.5) : 0;
    // The arc tangent cannot tell a negative width from a negative height. This sign makes up for
    // it, so that in a rectangle dragged inside out each handle stays with its own edge: handle 3
    // remains at right and top even when right is less than left.
    const double s = hw >= 0 ? 1.0 : -1.0;
    const int a1 = 3600 - a + nAngle, a2 = a + nAngle + 1800, a3 = 1800 - a + nAngle, a4 = a + nAngle;
    auto corner = [&](int A, double radius) {
        const double t = A * kPi / 1800;
        return CPoint(TruncToInt(std::cos(t) * radius * s + cx), TruncToInt(cy - std::sin(t) * radius * s));
    };
    auto middle = [&](int A, int B) {
        const double ta = A * kPi / 1800, tb = B * kPi / 1800;
        return CPoint(TruncToInt((std::cos(ta) + std::cos(tb)) * r * s / 2 + cx),
                      TruncToInt(cy - (std::sin(ta) + std::sin(tb)) * r * s / 2));
    };
    switch (nHandle) {
    case 1: return corner(a3, r);
    case 2: return middle(a3, a4);
    case 3: return corner(a4, r);
    case 4: return middle(a4, a1);
    case 5: return corner(a1, r);
    case 6: return middle(a1, a2);
    case 7: return corner(a2, r);
    case 8: return middle(a2, a3);
    // The rotation handle lies on the diagonal, 20 units beyond the top-left corner, and so turns
    // with the object. For (0,0,200,200) the radius becomes 161 and the point is (-13,-13).
    case 9: return corner(a3, r + 20);
    default: return CPoint(0, 0);
    }
}

CPoint CDrawObj::GetHandle(int nHandle) { return HandleOf(m_position, m_nAngle, nHandle); }

int CDrawObj::HandleCursorId(int nHandle, int nTrackAngle)
{
    if (nHandle == 9 || nHandle == 10) return 0;
    static const int cycle[4] = {32642, 32645, 32643, 32644}; // NWSE, NS, NESW, WE
    const int t = NormalizeAngle(nTrackAngle);
    // Double-headed cursors look the same after half a turn, hence the modulo 1800, and each step
    // of 45 degrees moves on by one cursor. Handle 2 at 900: (900 + 230) / 450 gives group 2, and
    // (1 - 2 + 4) % 4 picks entry 3, WE, which fits because the top edge now faces left. The first
    // change comes at 220 tenths.
    const int group = ((t + 230) % 1800) / 450;
    int pair = 0;
    switch (nHandle) {
    case 2:
    case 6: pair = 1; break;
    case 3:
    case 7: pair = 2; break;
    case 4:
    case 8: pair = 3; break;
    default: pair = 0; break;
    }
    return cycle[(pair - group + 4) % 4];
}

HCURSOR CDrawObj::GetHandleCursor(int nHandle)
{
    // The tracking angle is used, so the arrow already fits the outline while the object is being
    // turned.
    const int id = HandleCursorId(nHandle, m_nTrackAngle);
    if (id == 0) return ::LoadCursor(AfxGetResourceHandle(), "CURSOR_ROTATE");
    return ::LoadCursor(nullptr, MAKEINTRESOURCE(id));
}

bool CDrawObj::IsOneOfSeveralSelected(CTemplatesView* pView)
{
    return pView && pView->GetSelectedCount() > 1 && pView->IsSelected(this);
}

void CDrawObj::DrawTracker(CDC* pDC, int nState)
{
    if (!pDC || (nState != 1 && nState != 2)) return;
    HDC hdc = pDC->m_hDC;
    const int count = GetHandleCount();
    for (int n = 1; n <= count; ++n) {
        if (!IsSizingHandle(n)) continue;
        CPoint p = GetHandle(n);
        // Both forms cover 7 by 7 units, as Rectangle leaves out its right and bottom edges.
        // PATINVERT combines by exclusive or, so drawing an unlocked object's squares again at the
        // same place removes them, while the squares of a locked object are painted over what is
        // there.
        if (m_bLocked)
            ::Rectangle(hdc, p.x - 3, p.y - 3, p.x + 4, p.y + 4);
        else
            ::PatBlt(hdc, p.x - 3, p.y - 3, 7, 7, PATINVERT);
    }
    if (!ShowsTrackerMarks() || IsOneOfSeveralSelected(CEditTplProjGroupWnd::GetMainTemplatesView())) return;
    const int r = kRotateHandleRadius;
    if (IsRotatable()) {
        CPoint p = GetHandle(9);
        ::Ellipse(hdc, p.x - r, p.y - r, p.x + r, p.y + r);
    }
    if (HasRoundnessHandle()) {
        CPoint p = GetHandle(10);
        ::Ellipse(hdc, p.x - r, p.y - r, p.x + r, p.y + r);
    }
    // The centre is taken from opposite middle handles, so the cross follows whatever GetHandle
    // returns in a subclass.
    CPoint h2 = GetHandle(2), h4 = GetHandle(4), h6 = GetHandle(6), h8 = GetHandle(8);
    const int cx = (h4.x + h8.x) / 2, cy = (h2.y + h6.y) / 2;
    ::MoveToEx(hdc, cx - 10, cy, nullptr);
    ::LineTo(hdc, cx + 10, cy);
    ::MoveToEx(hdc, cx, cy - 10, nullptr);
    ::LineTo(hdc, cx, cy + 10);
}

CRect CDrawObj::GetHandleRect(int nHandle, CTemplatesView* pView)
{
    CPoint p = GetHandle(nHandle);
    if (IsRotateHandle(nHandle)) {
        // The circle is not drawn in these cases, and an empty rectangle contains no point, so the
        // hidden handle cannot be grabbed.
        if (!ShowsTrackerMarks() || IsOneOfSeveralSelected(pView)) return CRect(0, 0, 0, 0);
        return CRect(p.x - 10, p.y - 10, p.x + 10, p.y + 10);
    }
    // The hit area is 15 units wide, about twice the drawn square, to make small handles easier to
    // catch.
    return CRect(p.x - 7, p.y - 7, p.x + 8, p.y + 8);
}

int CDrawObj::HitTest(CPoint point, CTemplatesView* pView)
{
    // Where handles overlap on a small object, the lowest number wins. A result of 0 means that no
    // handle was hit and says nothing about the object's body.
    const int count = GetHandleCount();
    for (int n = 1; n <= count; ++n)
        if (GetHandleRect(n, pView).PtInRect(point)) return n;
    return 0;
}

// ---- tracking -------------------------------------------------------------------

CDC* CDrawObj::OpenViewDC(CTemplatesView* pView)
{
    // Null means there is no window or no device context, and callers must then draw nothing. Any
    // other result has to go back through CloseViewDC, which deletes it.
    if (!pView || !pView->GetSafeHwnd()) return nullptr;
    auto* dc = new CClientDC(pView);
    if (!dc->m_hDC) {
        delete dc;
        return nullptr;
    }
    pView->OnPrepareDC(dc);
    return dc;
}

void CDrawObj::CloseViewDC(CTemplatesView*, CDC* pDC) { delete pDC; }

void CDrawObj::DrawTrackingRect(CDC* pDC, const CRect& rect, int nAngle, CPoint offset)
{
    if (!pDC) return;
    HDC hdc = pDC->m_hDC;
    HPEN pen = ::CreatePen(PS_DOT, 0, 0);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    // R2_NOT inverts the destination whatever the pen's colour is, so the old mode must be
    // restored below or later drawing in this context would invert too.
    const int oldRop = ::SetROP2(hdc, R2_NOT);
    CRect r = rect;
    r.OffsetRect(offset);
    const double hw = (double(r.right) - r.left) / 2.0, hh = (double(r.bottom) - r.top) / 2.0;
    const double radius = std::sqrt(hw * hw + hh * hh);
    const double cx = r.left + hw, cy = r.top + hh;
    const double q = hw / hh;
    // The angle is measured from the vertical here, unlike in HandleOf, so sine gives x and cosine
    // gives y. Zero height makes q infinite and the angle 90 degrees; only an empty rectangle
    // gives NaN.
    const double a = (q == q) ? std::atan(q) * 180 / kPi : 0.0;
    const double d = nAngle / 10.0;
    auto at = [&](double A) {
        const double t = A * kPi / 180;
        return POINT{TruncToInt(std::sin(t) * radius + cx + 0.5), TruncToInt(std::cos(t) * radius + cy + 0.5)};
    };
    POINT pts[5] = {at(180 + a + d), at(180 - a + d), at(a + d), at(360 - a + d), {0, 0}};
    pts[4] = pts[0];
    ::Polyline(hdc, pts, 5);
    ::SetROP2(hdc, oldRop);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
}

void CDrawObj::DrawTracking(CTemplatesView* pView)
{
    CDC* dc = OpenViewDC(pView);
    if (!dc) return;
    DrawTrackingRect(dc, m_trackRect, m_nTrackAngle, pView->GetPageOffset());
    CloseViewDC(pView, dc);
}

// Only the outline moves: the page changes, and is marked, when the move is committed.
void CDrawObj::TrackTo(const CRect& rect, CTemplatesView* pView)
{
    if (rect == m_trackRect) return;
    // The old outline has to be erased while m_trackRect still holds its place, because drawing it
    // a second time is what removes it. The early return above matters as well: a redraw with an
    // unchanged rectangle would just toggle the outline.
    if (m_bTrackingShown) DrawTracking(pView);
    m_trackRect = rect;
    DrawTracking(pView);
}

void CDrawObj::MoveTo(const CRect& rect, CTemplatesView* pView)
{
    if (rect == m_position) return;
    // The object is invalidated at its old place and again at its new one, so that the area it
    // leaves is repainted too.
    if (pView) pView->InvalidateObject(this);
    m_position = rect;
    if (pView) pView->InvalidateObject(this);
    MarkModified();
}

void CDrawObj::MoveHandleTo(int nHandle, CPoint point, CTemplatesView* pView, bool bKeepProportions)
{
    MoveHandle(nHandle, point, pView, bKeepProportions, false);
}

void CDrawObj::MoveHandleFromCurrent(int nHandle, CPoint point, CTemplatesView* pView, bool bKeepProportions)
{
    MoveHandle(nHandle, point, pView, bKeepProportions, true);
}

void CDrawObj::MoveHandle(int nHandle, CPoint p, CTemplatesView* pView, bool bKeep, bool bAnchorFromCurrent)
{
    if (nHandle < 1 || nHandle > 10) return;
    // An x of -1000 in the view's drag start means that no drag has begun. The first step
    // remembers where the grabbed handle was, and storing x ends this state. Without a view the
    // anchor is taken anew at every call.
    if (!pView || pView->DragStart().x == -1000) {
        m_dragAnchor = GetHandle(nHandle);
        if (pView) pView->DragStart().x = p.x;
    }
    if (bAnchorFromCurrent) m_dragAnchor = GetHandle(nHandle);

    if (nHandle >= 9) {
        if (pView && pView->IsTracking()) {
            TrackRotation(p, pView);
            if (nHandle == 9) return;
        }
        TrackTo(m_trackRect, pView);
        return;
    }

    // Resizing works in whole degrees, rounded: 449 becomes 45, and an angle below half a degree
    // counts as 0 and takes the simpler upright branch.
    const int D = TruncToInt(m_nTrackAngle / 10.0 + 0.5);
    const double dRad = D * kPi / 180;
    const double c = std::cos(dRad), s = std::sin(dRad);
    CRect W = m_trackRect;
    const CRect bounds = GetRotatedPositionRect();
    // Proportions of a flat or empty object cannot be kept.
    if (bounds.Width() == 0 || bounds.Height() == 0) bKeep = false;
    const float q = bKeep ? float(bounds.Width()) / float(bounds.Height()) : 1.0f;
    int dx = p.x - m_dragAnchor.x, dy = p.y - m_dragAnchor.y;
    const CPoint& A = m_dragAnchor;

    // When proportions are kept, only the vertical mouse movement counts and the horizontal one
    // follows from it. For bounds of 200 by 100 q is 2, so moving handle 5 down by 10 puts the
    // right edge 20 and the bottom edge 10 beyond the anchor. At handles 3 and 7 the sign flips,
    // since their diagonal leans the other way.
    if (D == 0) {
        switch (nHandle) {
        case 1:
            W.left = bKeep ? A.x + TruncToInt(dy * q) : p.x;
            W.top = bKeep ? A.y + dy : p.y;
            break;
        case 3:
            W.right = bKeep ? A.x - TruncToInt(dy * q) : p.x;
            W.top = bKeep ? A.y + dy : p.y;
            break;
        case 5:
            W.right = bKeep ? A.x + TruncToInt(dy * q) : p.x;
            W.bottom = bKeep ? A.y + dy : p.y;
            break;
        case 7:
            W.left = bKeep ? A.x - TruncToInt(dy * q) : p.x;
            W.bottom = bKeep ? A.y + dy : p.y;
            break;
        case 2: W.top = p.y; break;
        case 4: W.right = p.x; break;
        case 6: W.bottom = p.y; break;
        case 8: W.left = p.x; break;
        default: break;
        }
    } else {
        if (bKeep) {
            double t = 0;
            bool apply = false;
            if (nHandle == 1 || nHandle == 5) {
                // On a turned object the corner moves along a turned diagonal, so the angle is
                // added before taking the tangent that converts dy to dx.
                t = std::tan(std::atan(double(q)) + dRad);
                apply = true;
            } else if (nHandle == 3 || nHandle == 7) {
                t = std::tan(dRad - std::atan(double(q)));
                apply = true;
            }
            const double v = dy * t;
            // Near a horizontal diagonal the tangent grows without limit; the mouse's own dx is
            // kept then.
            if (apply && std::isfinite(v) && std::fabs(v) < 1e9) dx = TruncToInt(v);
        }
        // The mouse movement is split along the object's own axes: u along its width, v along its
        // height. At 90 degrees the object's downward direction points right on the screen, so a
        // movement of (30,0) gives v = 30 and u = 0.
        const int v = TruncToInt(dx * s + dy * c + 0.5);
        const int u = TruncToInt(dx * c - dy * s + 0.5);
        double cx = (double(m_position.left) + m_position.right) / 2.0;
        double cy = (double(m_position.top) + m_position.bottom) / 2.0;
        if (nHandle == 1) {
            cx += 0.5;
            cy += 0.5;
        }
        // Size and centre start from the committed position, not from the last outline, because dx
        // and dy are measured from the anchor. Starting from m_trackRect would add the earlier
        // steps again.
        double w = double(m_position.right) - m_position.left, h = double(m_position.bottom) - m_position.top;
        CRect result = m_position;
        auto layout = [&]() {
            result = CRect(TruncToInt(cx - w / 2 + 0.5), TruncToInt(cy - h / 2 + 0.5), TruncToInt(cx + w / 2 + 0.5),
                           TruncToInt(cy + h / 2 + 0.5));
        };
        // A corner handle moves two edges in turn. The second one starts from the whole-unit
        // rectangle the first produced, so its rounding builds on that result.
        auto restart = [&]() {
            cx = (double(result.left) + result.right) / 2.0;
            cy = (double(result.top) + result.bottom) / 2.0;
            w = double(result.right) - result.left;
            h = double(result.bottom) - result.top;
        };
        auto topEdge = [&]() {
            h -= v;
            cx += v / 2.0 * s;
            cy += v / 2.0 * c;
            layout();
        };
        // The centre moves by half the change along the turned axis, which keeps the opposite edge
        // still on the screen. Position (100,100,300,200) at 90 degrees with v = 30 gets height
        // 130 and centre (215,150), hence (115,85,315,215).
        auto bottomEdge = [&]() {
            h += v;
            cx += v / 2.0 * s;
            cy += v / 2.0 * c;
            layout();
        };
        auto rightEdge = [&]() {
            w += u;
            cx += u / 2.0 * c;
            cy -= u / 2.0 * s;
            layout();
        };
        auto leftEdge = [&]() {
            w -= u;
            cx += u / 2.0 * c;
            cy -= u / 2.0 * s;
            layout();
        };
        switch (nHandle) {
        case 1:
            topEdge();
            restart();
            leftEdge();
            break;
        case 2: topEdge(); break;
        case 3:
            topEdge();
            restart();
            rightEdge();
            break;
        case 4: rightEdge(); break;
        case 5:
            rightEdge();
            restart();
            bottomEdge();
            break;
        case 6: bottomEdge(); break;
        case 7:
            bottomEdge();
            restart();
            leftEdge();
            break;
        case 8: leftEdge(); break;
        default: break;
        }
        W = result;
    }
    // No minimum size is applied here, and an edge dragged past its opposite leaves left greater
    // than right or top greater than bottom. The bounds methods normalise the rectangle for this
    // reason.
    TrackTo(W, pView);
}

void CDrawObj::TrackRotation(CPoint point, CTemplatesView* pView)
{
    if (!pView) return;
    // This test uses y because MoveHandle has already overwritten x by the time it gets here. The
    // angle at the start becomes the base for the whole turn, so each step is computed from the
    // first point and not from the previous step.
    if (pView->DragStart().y == -1000) {
        pView->DragStart() = point;
        m_nAngle = m_nTrackAngle;
    }
    // Unlike TrackTo, this does not ask m_bTrackingShown: the outline must already be on the
    // screen, or the first call would draw it and not erase it.
    DrawTracking(pView);
    m_nTrackAngle = RotationAngleFromDrag(m_nAngle, pView->DragStart(), point, m_position);
    DrawTracking(pView);
}

void CDrawObj::SetTrackRect(const CRect& rect)
{
    if (!m_bLocked) m_trackRect = rect;
}

void CDrawObj::CommitTrackRect()
{
    m_position = m_trackRect;
    MarkModified();
}

bool CDrawObj::SetAngle(int nAngle)
{
    // Any angle still being tracked is replaced, even if the committed one stays the same. The
    // result tells whether the committed angle changed; marking the page is left to the caller.
    const int a = NormalizeAngle(nAngle);
    m_nTrackAngle = a;
    if (a == m_nAngle) return false;
    m_nAngle = a;
    return true;
}

bool CDrawObj::SetTrackAngle(int nAngle)
{
    m_nTrackAngle = NormalizeAngle(nAngle);
    // True means that the tracked angle differs from the committed one, so there is something for
    // CommitAngle to take over.
    return m_nTrackAngle != m_nAngle;
}

void CDrawObj::CommitAngle()
{
    m_nTrackAngle = NormalizeAngle(m_nTrackAngle);
    m_nAngle = m_nTrackAngle;
    MarkModified();
}

// ---- bounds -------------------------------------------------------------------

CRect CDrawObj::GetBoundingRect() const
{
    // This mixes the committed position with the tracking angle, so the bounds follow a turn in
    // progress but not a move. GetRotatedPositionRect uses committed values for both,
    // GetRotatedTrackRect tracked ones.
    CRect r = NormalizedRect(m_position);
    const int a = NormalizeAngle(m_nTrackAngle);
    return a == 0 ? r : CRect(RotatedBoundingRect(r, a));
}

CRect CDrawObj::GetRotatedPositionRect()
{
    return CRect(RotatedBoundingRect(NormalizedRect(m_position), NormalizeAngle(m_nAngle)));
}

CRect CDrawObj::GetRotatedTrackRect()
{
    return CRect(RotatedBoundingRect(NormalizedRect(m_trackRect), NormalizeAngle(m_nTrackAngle)));
}

CRect CDrawObj::GetInvalidRect()
{
    CRect r = GetRotatedPositionRect();
    // Half the border may lie outside the rectangle, and one more unit covers the rounding: a
    // width of 5 gives a margin of 3.
    const int m = GetBorderWidth() / 2 + 1;
    r.InflateRect(m, m);
    return r;
}

bool CDrawObj::Intersects(const CRect& rect)
{
    CRect a = NormalizedRect(rect), b = GetBoundingRect(), i;
    // The upright bounds are compared, so a turned object can be reported although only an empty
    // corner of its box is touched. Rectangles that merely share an edge do not count.
    return i.IntersectRect(&a, &b) && !i.IsRectEmpty();
}

HRGN CDrawObj::CreateRotatedRectRegion(CDC* pDC) const
{
    POINT pts[5];
    RotatedRectDevicePoints(pDC, pts);
    return ::CreatePolygonRgn(pts, 5, ALTERNATE);
}

void CDrawObj::RotatedRectDevicePoints(CDC* pDC, POINT pts[5]) const
{
    // Whole degrees of the tracking angle, corners rounded, converted to device units.
    const CRect& P = m_position;
    const POINT c{TruncToInt((double(P.left) + P.right) / 2.0), TruncToInt((double(P.top) + P.bottom) / 2.0)};
    const double hw = (double(P.right) - P.left) / 2.0, hh = (double(P.bottom) - P.top) / 2.0;
    const double rho = std::sqrt(hw * hw + hh * hh);
    const double q = hw / hh;
    const double a = (q == q) ? std::atan(q) * 180 / kPi : 0.0;
    // Integer division drops the tenths, so 459 turns by 45 degrees, whereas MoveHandle rounds the
    // same angle to 46.
    const int g = m_nTrackAngle / 10;
    const double phi[4] = {180 + a + g, 180 - a + g, a + g, 360 - a + g};
    for (int i = 0; i < 4; ++i) {
        const double t = phi[i] * kPi / 180;
        pts[i] = POINT{c.x + TruncToInt(rho * std::sin(t) + 0.5), c.y + TruncToInt(rho * std::cos(t) + 0.5)};
    }
    pts[4] = pts[0];
    // GDI regions are in device units, so the points must be converted. Without a device context
    // they stay in page units.
    if (pDC) ::LPtoDP(pDC->m_hDC, pts, 5);
}

void CDrawObj::RectCorners(const CRect& rc, int nAngle, POINT out[4], double pi)
{
    // The corners come in the order top-left, top-right, bottom-right, bottom-left of the unturned
    // rectangle. For (0,0,200,100) and an angle of 900, the first corner moves from (0,0) to
    // (50,150).
    const double hw = (double(rc.right) - rc.left) / 2.0, hh = (double(rc.bottom) - rc.top) / 2.0;
    const double R = std::sqrt(hw * hw + hh * hh);
    const double cx = (double(rc.left) + rc.right) / 2.0, cy = (double(rc.top) + rc.bottom) / 2.0;
    const double q = hw / hh;
    const double a = (q == q) ? std::atan(q) * 180 / pi : 0.0;
    const double A = nAngle / 10.0;
    const double th[4] = {180 + a + A, 180 - a + A, a + A, 360 - a + A};
    for (int i = 0; i < 4; ++i) {
        const double t = th[i] * pi / 180;
        out[i] = POINT{TruncToInt(std::sin(t) * R + cx + 0.5), TruncToInt(std::cos(t) * R + cy + 0.5)};
    }
}

// ---- drawing --------------------------------------------------------------------

void CDrawObj::DrawContent(CDC* pDC, const CRect&, int)
{
    if (!pDC) return;
    HDC hdc = pDC->m_hDC;
    DrawWithPenAndBrush(
        hdc, [&] { ::Rectangle(hdc, m_position.left, m_position.top, m_position.right, m_position.bottom); });
}

void CDrawObj::SetPlaceholderPenAndBrush()
{
    // These are the object's stored attributes, not temporary ones: the former pen and brush are
    // lost, and cloning or saving takes the placeholder's values.
    m_logPen.lopnStyle = PS_INSIDEFRAME;
    m_logPen.lopnWidth = {1, 1};
    m_logPen.lopnColor = RGB(0, 0, 0);
    m_logBrush.lbStyle = BS_HATCHED;
    m_logBrush.lbColor = RGB(128, 128, 128);
    m_logBrush.lbHatch = HS_DIAGCROSS;
}

void CDrawObj::DrawTurnedPlaceholder(CDC* pDC)
{
    HDC hdc = pDC->m_hDC;
    HBRUSH brush = ::CreateBrushIndirect(&m_logBrush);
    HPEN pen = ::CreatePenIndirect(&m_logPen);
    if (!brush || !pen) {
        if (brush) ::DeleteObject(brush);
        if (pen) ::DeleteObject(pen);
        return;
    }
    HGDIOBJ ob = ::SelectObject(hdc, brush), op = ::SelectObject(hdc, pen);
    const double pi = 3.1415926535;
    const double a = m_nAngle / 10.0, hw = m_position.Width() / 2.0, hh = m_position.Height() / 2.0;
    const double r = std::sqrt(hw * hw + hh * hh);
    const double cx = (m_position.left + m_position.right) / 2.0, cy = (m_position.top + m_position.bottom) / 2.0;
    // A height of zero is caught before the division, as atan(hw / hh) would otherwise meet 0/0
    // for an empty object. There the radius is 0 and all corners fall on the centre.
    const double phi = hh != 0 ? std::atan(hw / hh) * 180 / pi : 90.0;
    const double angles[4] = {180 + phi + a, 180 - phi + a, phi + a, 360 - phi + a};
    POINT pts[5];
    for (int i = 0; i < 4; ++i) {
        const double t = angles[i] * pi / 180;
        pts[i] = {int(std::sin(t) * r + cx + 0.5), int(std::cos(t) * r + cy + 0.5)};
    }
    pts[4] = pts[0];
    ::LPtoDP(hdc, pts, 5);
    HRGN rgn = ::CreatePolygonRgn(pts, 5, ALTERNATE);
    {
        // Rectangle cannot draw at an angle, so the upright box is painted and the clip cuts it to
        // the turned shape. GDI copies the region when selecting it, so it can be deleted once
        // this block has ended and the clip is restored.
        TextRendering::ClipState clip(hdc, nullptr);
        ::ExtSelectClipRgn(hdc, rgn, RGN_COPY);
        const CRect b = NormalizedRect(GetBoundingRect());
        ::Rectangle(hdc, b.left, b.top, b.right, b.bottom);
    }
    if (rgn) ::DeleteObject(rgn);
    ::SelectObject(hdc, ob);
    ::SelectObject(hdc, op);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}
