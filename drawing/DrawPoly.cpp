/*
 * Keeps a polygon's vertices in two parallel arrays, the committed points and the tracking points
 * of a drag, and stores, edits and paints the figure. A drag rewrites the tracking points and
 * shows them as an inverting band; CommitTrackRect then copies them over the committed points and
 * refits the box. Screen, content and scaled drawing pass through paint and paintPolygon, which
 * clip a page fill picture to the figure before the outline goes over it, while printing and path
 * drawing map the points themselves. The first m_nPoints entries of both arrays are in use, and
 * m_nAllocPoints is their shared capacity.
 */
#include "drawing/DrawPoly.h"

#include "core/DibDraw.h"
#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "drawing/FillEffect.h"
#include "editor/TemplatesView.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_SERIAL(CDrawPoly, CDrawObj, 0)

namespace {

// Counts read from XML pass through here: -3 becomes 0 and 70000 becomes 65535.
int bounded(int v) { return std::clamp(v, 0, int(CDrawPoly::kMaxPoints)); }

} // namespace

CDrawPoly::CDrawPoly() { m_bRotatable = false; }

CDrawPoly::CDrawPoly(const CRect& position) : CDrawObj(position) { m_bRotatable = false; }

CDrawPoly::~CDrawPoly()
{
    delete[] m_pPoints;
    delete[] m_pTrackPoints;
}

// Frees before it allocates and sets the count to 0, so callers set m_nPoints afterwards. A
// capacity of 0 leaves both arrays null, which delete[] accepts. The trailing parentheses zero the
// points, and ReadXml relies on that for coordinates without a value.
void CDrawPoly::allocate(int capacity)
{
    delete[] m_pPoints;
    delete[] m_pTrackPoints;
    m_pPoints = capacity > 0 ? new POINT[capacity]() : nullptr;
    m_pTrackPoints = capacity > 0 ? new POINT[capacity]() : nullptr;
    m_nAllocPoints = capacity;
    m_nPoints = 0;
}

// The record holds the base object, the count, the capacity and then x and y of each point, and
// loading must read in that same order. Both counts travel as WORD, so 65535 is the largest that
// survives.
void CDrawPoly::Serialize(CArchive& ar)
{
    // The fill mode is not part of the record, so it is set here for loading and storing alike.
    m_nFillMode = WINDING;
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << WORD(m_nPoints) << WORD(m_nAllocPoints);
        for (int i = 0; i < m_nPoints; ++i) ar << LONG(m_pPoints[i].x) << LONG(m_pPoints[i].y);
    } else {
        WORD count, alloc;
        ar >> count >> alloc;
        // The arrays always hold the stored points, whatever capacity the record claims.
        allocate(std::max<int>(count, alloc));
        for (int i = 0; i < count; ++i) {
            LONG x, y;
            ar >> x >> y;
            m_pPoints[i] = POINT{x, y};
            // The tracking array starts equal to the points, so a commit without a drag before it
            // keeps the figure.
            m_pTrackPoints[i] = m_pPoints[i];
        }
        m_nPoints = count;
    }
}

// Needs at least one point, because it starts from pts[0]; the callers check m_nPoints first. The
// right and bottom sides are the largest coordinates themselves: (2, 3), (8, 5) and (4, 9) give
// the box (2, 3, 8, 9), and a single point gives a box without size.
CRect CDrawPoly::boxOf(const POINT* pts) const
{
    CRect r(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    for (int i = 1; i < m_nPoints; ++i) {
        r.left = std::min(r.left, pts[i].x);
        r.top = std::min(r.top, pts[i].y);
        r.right = std::max(r.right, pts[i].x);
        r.bottom = std::max(r.bottom, pts[i].y);
    }
    return r;
}

void CDrawPoly::SetPoints(const std::vector<POINT>& points)
{
    const int n = int(points.size());
    // Capacity goes up in tens: 11 points give (11 + 9) / 10 * 10 = 20 slots. Arrays that are
    // large enough are reused.
    if (n > m_nAllocPoints) allocate((n + 9) / 10 * 10);
    for (int i = 0; i < n; ++i) m_pPoints[i] = m_pTrackPoints[i] = points[size_t(i)];
    m_nPoints = n;
    RecalcBounds(nullptr);
    // RecalcBounds touches neither rectangle when the box is unchanged or there are no points, so
    // a track rectangle left over from a drag is reset here.
    m_trackRect = m_position;
    MarkModified();
}

bool CDrawPoly::RecalcBounds(CTemplatesView* pView)
{
    if (m_nPoints == 0) return false;
    CRect box = boxOf(m_pPoints);
    if (box == m_position) return false;
    // The object is invalidated before and after the change, so that the area it leaves is
    // repainted as well as the one it takes.
    if (pView) pView->InvalidateObject(this);
    m_position = box;
    m_trackRect = box;
    if (pView) pView->InvalidateObject(this);
    return true;
}

bool CDrawPoly::RecalcTrackBounds(CTemplatesView* pView)
{
    if (m_nPoints == 0) return false;
    if (pView) pView->InvalidateObject(this);
    m_trackRect = boxOf(m_pTrackPoints);
    if (pView) pView->InvalidateObject(this);
    return true;
}

void CDrawPoly::AddPoint(CPoint point, CTemplatesView* pView)
{
    if (m_nPoints == m_nAllocPoints) {
        // Growth stops where ten more slots would pass kMaxPoints. A polygon grown from empty by
        // tens ends at 65530 slots, and a further point is dropped without notice.
        if (m_nAllocPoints + 10 > kMaxPoints) return;
        const int capacity = m_nAllocPoints + 10;
        auto* pts = new POINT[capacity]();
        auto* track = new POINT[capacity]();
        // The old contents are copied before their arrays are freed. At capacity 0 the pointers
        // are still null and there is nothing to copy.
        if (m_nAllocPoints > 0) {
            std::memcpy(pts, m_pPoints, sizeof(POINT) * size_t(m_nAllocPoints));
            std::memcpy(track, m_pTrackPoints, sizeof(POINT) * size_t(m_nAllocPoints));
        }
        delete[] m_pPoints;
        delete[] m_pTrackPoints;
        m_pPoints = pts;
        m_pTrackPoints = track;
        m_nAllocPoints = capacity;
    }
    // Only the vertex just before is compared, so the figure may return to an earlier point.
    if (m_nPoints > 0 && m_pPoints[m_nPoints - 1].x == point.x && m_pPoints[m_nPoints - 1].y == point.y) return;
    m_pPoints[m_nPoints] = point;
    m_pTrackPoints[m_nPoints] = point;
    ++m_nPoints;
    // A vertex inside the present box leaves the bounds as they are, and RecalcBounds then
    // invalidates nothing; the view is told here so that the new edges appear.
    if (!RecalcBounds(pView) && pView) pView->InvalidateObject(this);
}

void CDrawPoly::RemoveLastPoint(CTemplatesView* pView)
{
    if (m_nPoints <= 0) return;
    --m_nPoints;
    // Removing the only vertex leaves the old bounds standing, since an empty list has no box.
    if (m_nPoints > 0) RecalcBounds(pView);
}

int CDrawPoly::GetHandleCount() { return m_nPoints; }

// Handles count from 1, so handle n is m_pPoints[n - 1]. Numbers outside the list give (0, 0).
CPoint CDrawPoly::GetHandle(int nHandle)
{
    if (nHandle < 1 || nHandle > m_nPoints) return CPoint(0, 0);
    return CPoint(m_pPoints[nHandle - 1]);
}

HCURSOR CDrawPoly::GetHandleCursor(int) { return ::LoadCursor(nullptr, IDC_ARROW); }
bool CDrawPoly::IsSizingHandle(int nHandle) { return nHandle >= 1 && nHandle <= m_nPoints; }
bool CDrawPoly::ShowsTrackerMarks() { return false; }
bool CDrawPoly::IsRotateHandle(int) { return false; }

// Tests the filled figure and not its box: a rectangle in the notch of an L-shaped polygon is no
// hit, although it lies within m_position. A region that cannot be made counts as no hit.
bool CDrawPoly::Intersects(const CRect& rect)
{
    if (m_nPoints < 1) return false;
    HRGN rgn = ::CreatePolygonRgn(m_pPoints, m_nPoints, m_nFillMode);
    if (!rgn) return false;
    CRect r = NormalizedRect(rect);
    const bool hit = ::RectInRegion(rgn, &r);
    ::DeleteObject(rgn);
    return hit;
}

// The clone gets its own arrays at the same capacity. Its count is set after allocate, which
// clears it.
CDrawObj* CDrawPoly::Clone()
{
    auto* clone = new CDrawPoly(m_position);
    clone->m_logPen = m_logPen;
    clone->m_logBrush = m_logBrush;
    clone->allocate(m_nAllocPoints);
    if (m_nAllocPoints > 0) {
        std::memcpy(clone->m_pPoints, m_pPoints, sizeof(POINT) * size_t(m_nAllocPoints));
        std::memcpy(clone->m_pTrackPoints, m_pTrackPoints, sizeof(POINT) * size_t(m_nAllocPoints));
    }
    clone->m_nPoints = m_nPoints;
    clone->m_bFilled = m_bFilled;
    clone->m_fillEffect = m_fillEffect;
    return clone;
}

// Shifts the points by the movement of the top left corner and does not resize them, so rect needs
// the size of the present position. From (10, 10, 50, 40) to (15, 8, 55, 38) each point moves by
// (5, -2).
void CDrawPoly::MoveTo(const CRect& rect, CTemplatesView* pView)
{
    if (rect == m_position) return;
    if (pView) pView->InvalidateObject(this);
    const int dx = rect.left - m_position.left, dy = rect.top - m_position.top;
    for (int i = 0; i < m_nPoints; ++i) {
        m_pPoints[i].x += dx;
        m_pPoints[i].y += dy;
    }
    m_position = rect;
    if (pView) pView->InvalidateObject(this);
}

// Tracking points are derived from the committed points and not from their own last values, so
// repeated calls do not add up: with the position at left 10, rectangles at left 15 and then 18
// shift by 5 and then by 8.
void CDrawPoly::SetTrackRect(const CRect& rect)
{
    if (rect == m_trackRect) return;
    m_trackRect = rect;
    const int dx = rect.left - m_position.left, dy = rect.top - m_position.top;
    for (int i = 0; i < m_nPoints; ++i) m_pTrackPoints[i] = POINT{m_pPoints[i].x + dx, m_pPoints[i].y + dy};
}

void CDrawPoly::TrackTo(const CRect& rect, CTemplatesView* pView)
{
    if (rect == m_trackRect) return;
    // The band is erased by drawing it again, which works only while the tracking points are still
    // those it was drawn with. It therefore comes before they change.
    if (m_bTrackingShown) DrawTracking(pView);
    m_trackRect = rect;
    const int dx = rect.left - m_position.left, dy = rect.top - m_position.top;
    for (int i = 0; i < m_nPoints; ++i) m_pTrackPoints[i] = POINT{m_pPoints[i].x + dx, m_pPoints[i].y + dy};
    DrawTracking(pView);
}

// Moves one tracking vertex and leaves the committed one alone until CommitTrackRect. The two
// DrawTracking calls enclose the change: the first takes away the band standing at the old vertex,
// the second shows it through the new one.
void CDrawPoly::MoveHandleTo(int nHandle, CPoint point, CTemplatesView* pView, bool)
{
    if (nHandle < 1 || nHandle > m_nPoints) return;
    if (CPoint(m_pPoints[nHandle - 1]) == point) return;
    RecalcTrackBounds(nullptr);
    DrawTracking(pView);
    m_pTrackPoints[nHandle - 1] = point;
    DrawTracking(pView);
}

void CDrawPoly::CommitTrackRect()
{
    if (m_nPoints > 0) std::memcpy(m_pPoints, m_pTrackPoints, sizeof(POINT) * size_t(m_nPoints));
    m_position = m_trackRect;
    // After a vertex drag the track rectangle need not fit the points, so their real box replaces
    // it. Without points the track rectangle stays as the position.
    RecalcBounds(nullptr);
    MarkModified();
}

void CDrawPoly::DrawTrackingPoints(CDC* pDC, const POINT* pts, int count, CPoint offset)
{
    if (!pDC || count < 1) return;
    HDC hdc = pDC->m_hDC;
    HPEN pen = ::CreatePen(PS_DOT, 1, 0);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    // R2_NOT inverts what is on the surface whatever the pen's colour, so drawing the same band
    // twice restores the pixels.
    const int oldRop = ::SetROP2(hdc, R2_NOT);
    std::vector<POINT> shifted(size_t(count) + 1);
    for (int i = 0; i < count; ++i) shifted[size_t(i)] = POINT{pts[i].x + offset.x, pts[i].y + offset.y};
    // The extra slot repeats the first point, so that Polyline also draws the closing edge.
    shifted[size_t(count)] = shifted[0];
    ::Polyline(hdc, shifted.data(), count + 1);
    ::SetROP2(hdc, oldRop);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
}

void CDrawPoly::DrawTracking(CTemplatesView* pView)
{
    if (m_nPoints == 0) return;
    CDC* dc = OpenViewDC(pView);
    if (!dc) return;
    DrawTrackingPoints(dc, m_pTrackPoints, m_nPoints, pView->GetPageOffset());
    CloseViewDC(pView, dc);
}

// ---- XML ----------------------------------------------------------------------

IXMLElement* CDrawPoly::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "polygon");
    XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
    // Without a properties element the object is still returned, only without its points.
    if (!props) return obj;
    if (XmlElementRef points{XmlCreateElement(pDoc, 0, "points")}) {
        XmlSetAttribute(points, "count", std::to_string(m_nPoints).c_str());
        XmlSetAttribute(points, "alloc_count", std::to_string(m_nAllocPoints).c_str());
        for (int i = 0; i < m_nPoints; ++i)
            if (XmlElementRef p{XmlCreateElement(pDoc, 0, "point")}) {
                XmlSetAttribute(p, "x", std::to_string(m_pPoints[i].x).c_str());
                XmlSetAttribute(p, "y", std::to_string(m_pPoints[i].y).c_str());
                XmlAddChild(points, p, i);
            }
        XmlAddChild(props, points, 0);
    }
    XmlAddChild(obj, props, 2);
    return obj;
}

void CDrawPoly::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    XmlElementRef props = XmlFindChild(pElement, "properties");
    if (!props) return;
    XmlElementRef points = XmlFindChild(props, "points");
    props.reset();
    if (!points) return;
    int count = m_nPoints, alloc = m_nAllocPoints;
    XmlGetIntAttribute(points, "count", count);
    XmlGetIntAttribute(points, "alloc_count", alloc);
    // Negative counts mean none; the arrays always have room for the points read.
    count = bounded(count);
    // This drops the present points. The larger value wins, so a count of 5 with an alloc_count of
    // -1 gives five slots.
    allocate(std::max(count, bounded(alloc)));
    int read = 0;
    XmlForEachChild(points, [&](IXMLElement* p) {
        // Elements beyond the count are passed over, and slots without an element or attribute
        // keep their zero: a count of 3 with two point elements leaves the third vertex at (0, 0).
        if (read < count) {
            int v;
            if (XmlGetIntAttribute(p, "x", v)) m_pPoints[read].x = v;
            if (XmlGetIntAttribute(p, "y", v)) m_pPoints[read].y = v;
        }
        ++read;
    });
    for (int i = 0; i < count; ++i) m_pTrackPoints[i] = m_pPoints[i];
    m_nPoints = count;
}

// ---- painting -------------------------------------------------------------------

bool CDrawPoly::Draw(const CRect& clip, CDC* pDC)
{
    RECT common;
    if (RectsIntersect(GetBoundingRect(), clip, common) && common.right > common.left && common.bottom > common.top)
        Render(pDC);
    return true;
}

bool CDrawPoly::Render(CDC* pDC)
{
    paint(pDC, modeRender, 1.0f, 1.0f);
    return true;
}

void CDrawPoly::DrawContent(CDC* pDC, const CRect&, int) { paint(pDC, modeContent, 1.0f, 1.0f); }

void CDrawPoly::DrawScaled(CDC* pDC, float fScaleX, float fScaleY) { paint(pDC, modeScaled, fScaleX, fScaleY); }

template <class Fn> void CDrawPoly::DrawWithPolyTools(HDC hdc, const LOGPEN& pen, int nPenWidth, Fn draw) const
{
    CDrawTools::Selection tools(hdc, m_tools, pen, m_logBrush, m_bFilled, m_fillEffect.m_nType, nPenWidth);
    if (tools.ok) draw();
}

// The pen width follows the horizontal scale only: width 4 at sx 0.5 is drawn as 2, whatever sy
// is.
void CDrawPoly::paint(CDC* pDC, Mode mode, float sx, float sy)
{
    if (!pDC || m_nPoints < 1) return;
    HDC hdc = pDC->m_hDC;
    const bool scaled = mode == modeScaled;
    const int penWidth = scaled ? TruncToInt(m_logPen.lopnWidth.x * sx) : m_logPen.lopnWidth.x;
    DrawWithPolyTools(hdc, m_logPen, penWidth, [&] { paintPolygon(pDC, mode, sx, sy); });
}

void CDrawPoly::paintPolygon(CDC* pDC, Mode mode, float sx, float sy)
{
    HDC hdc = pDC->m_hDC;
    const bool scaled = mode == modeScaled;
    const int oldMode = ::SetPolyFillMode(hdc, m_nFillMode);

    // Scaling works on a copy, so the stored vertices stay in page units.
    std::vector<POINT> pts(m_pPoints, m_pPoints + m_nPoints);
    if (scaled)
        for (POINT& q : pts) q = POINT{TruncToInt(q.x * sx), TruncToInt(q.y * sy)};
    CRect pos = NormalizedRect(m_position);
    if (scaled)
        pos = NormalizedRect(CRect(TruncToInt(m_position.left * sx), TruncToInt(m_position.top * sy),
                                   TruncToInt(m_position.right * sx), TruncToInt(m_position.bottom * sy)));

    const CFillEffect* record = m_bFilled && m_fillEffect.m_nType > 0 ? FindPageFillEffect() : nullptr;
    if (record && record->GetPicture()) {
        // Clip regions are measured in device units, so the points are converted before the region
        // is made. Scaled drawing only takes off the window origin; the other modes use the full
        // mapping of the DC.
        std::vector<POINT> dev = pts;
        if (scaled) {
            POINT org;
            ::GetWindowOrgEx(hdc, &org);
            for (POINT& q : dev) q = POINT{q.x - org.x, q.y - org.y};
        } else {
            ::LPtoDP(hdc, dev.data(), int(dev.size()));
        }
        HRGN region = ::CreatePolygonRgn(dev.data(), int(dev.size()), m_nFillMode);
        HRGN saved = nullptr;
        bool hadClip = false, go = region != nullptr;
        // Outside scaled drawing the figure's region is cut down to the clip already set, so the
        // picture stays within it. GetClipRgn answers 1 when there is a clip, 0 for none and -1 on
        // an error, and an error stops the fill.
        if (go && mode != modeScaled) {
            saved = ::CreateRectRgn(0, 0, 0, 0);
            const int got = ::GetClipRgn(hdc, saved);
            if (got < 0) go = false;
            hadClip = got == 1;
            if (go && hadClip) ::CombineRgn(region, region, saved, RGN_AND);
        }
        if (go) {
            ::SelectClipRgn(hdc, region);
            if (mode == modeRender)
                DrawDibResampled(record->GetPicture(), pDC, pos, SRCCOPY);
            else
                record->DrawPicture(pDC, pos);
            ::SelectClipRgn(hdc, mode == modeContent && hadClip ? saved : nullptr);
        }
        // SelectClipRgn uses a copy, so both regions can be freed. By now modeContent has put the
        // earlier clip back, while the other modes leave the DC without one.
        if (saved) ::DeleteObject(saved);
        if (region) ::DeleteObject(region);
        // When the clip could not be set up, modeContent ends without an outline; the other modes
        // still draw it.
        if (!go && mode == modeContent) {
            ::SetPolyFillMode(hdc, oldMode);
            return;
        }
    }
    ::Polygon(hdc, pts.data(), int(pts.size()));
    ::SetPolyFillMode(hdc, oldMode);
}

void CDrawPoly::DrawShape(CDC* pDC)
{
    if (!pDC || m_nPoints < 1) return;
    HDC hdc = pDC->m_hDC;
    DrawWithPenAndBrush(hdc, [&] { ::Polygon(hdc, m_pPoints, m_nPoints); });
}

// Shows the polygon's pen and brush on a plain rectangle; the points play no part.
void CDrawPoly::DrawInRect(CDC* pDC, const CRect& rect)
{
    if (!pDC) return;
    HDC hdc = pDC->m_hDC;
    DrawWithPenAndBrush(hdc, [&] { ::Rectangle(hdc, rect.left, rect.top, rect.right, rect.bottom); });
}

void CDrawPoly::DrawForPrint(CDC* pDC, const CRect*, int nOffsetX, int nOffsetY, int nGrowX, int nGrowY)
{
    if (!pDC || m_nPoints < 1) return;
    HDC hdc = pDC->m_hDC;
    const int dpiX = ::GetDeviceCaps(hdc, LOGPIXELSX), dpiY = ::GetDeviceCaps(hdc, LOGPIXELSY);
    std::vector<POINT> dev(static_cast<size_t>(m_nPoints));
    const CRect n = NormalizedRect(m_position);
    const int cx = n.left + n.Width() / 2, cy = n.top + n.Height() / 2;
    for (int i = 0; i < m_nPoints; ++i) {
        const POINT& q = m_pPoints[i];
        // Page units are tenths of a millimetre, 254 to the inch: at 600 dpi an x of 254 lands on
        // dot 600 plus the offset. The 0.5 rounds to the nearest dot.
        POINT d{TruncToInt(q.x * double(dpiX) / 254.0 + 0.5 + nOffsetX),
                TruncToInt(q.y * double(dpiY) / 254.0 + 0.5 + nOffsetY)};
        if (nGrowX != 0 || nGrowY != 0) {
            // Growth pushes each vertex away from the centre of the box by a fixed amount per
            // axis. One exactly on the centre counts as right and lower, so with a growth of 2 it
            // moves by (2, 2).
            d.x += q.x >= cx ? nGrowX : -nGrowX;
            d.y += q.y < cy ? -nGrowY : nGrowY;
        }
        dev[size_t(i)] = d;
    }
    // The pen keeps its page width on the printer.
    DrawWithPolyTools(hdc, m_logPen, m_logPen.lopnWidth.x, [&] {
        const int oldMode = ::SetPolyFillMode(hdc, m_nFillMode);
        ::Polygon(hdc, dev.data(), m_nPoints);
        ::SetPolyFillMode(hdc, oldMode);
    });
}

void CDrawPoly::DrawAsPath(CDC* pDC, const CRect* pDest, double dScaleX, double dScaleY, DWORD dwOptions)
{
    if (!pDC || !pDest || m_nPoints < 1) return;
    HDC hdc = pDC->m_hDC;
    const CRect& dst = *pDest;
    std::vector<POINT> pts(static_cast<size_t>(m_nPoints));
    for (int i = 0; i < m_nPoints; ++i) {
        // The points are scaled and placed first, and only then mirrored and turned, because both
        // of these work on destination coordinates.
        pts[size_t(i)] = POINT{TruncToInt(m_pPoints[i].x * dScaleX + 0.5) + dst.left,
                               TruncToInt(m_pPoints[i].y * dScaleY + 0.5) + dst.top};
        if (dwOptions & 1) pts[size_t(i)].x = dst.right - pts[size_t(i)].x;
    }
    // RotatePoints takes tenths of a degree, so 1800 is half a turn. Together with the left-right
    // flip above it amounts to a flip from top to bottom.
    if (dwOptions & 4)
        RotatePoints(1800,
                     POINT{TruncToInt((dst.left + dst.right) / 2 + 0.5), TruncToInt((dst.top + dst.bottom) / 2 + 0.5)},
                     pts.data(), m_nPoints);
    // The pen scales with the picture; a width that rounds to nothing draws no outline.
    LOGPEN pen = m_logPen;
    pen.lopnWidth.x = std::max(0, TruncToInt(m_logPen.lopnWidth.x * dScaleX + 0.5));
    DrawWithPolyTools(hdc, pen, pen.lopnWidth.x, [&] { fillPath(pDC, pts); });
}

// Needs one entry in pts for each of the m_nPoints vertices, since Polygon is called with that
// count.
void CDrawPoly::fillPath(CDC* pDC, const std::vector<POINT>& pts)
{
    HDC hdc = pDC->m_hDC;
    auto build = [&]() {
        ::BeginPath(hdc);
        ::Polygon(hdc, pts.data(), m_nPoints);
        ::EndPath(hdc);
    };
    // PathToRegion uses up the path, so it is built once for the clip and again for the stroke and
    // fill at the end.
    build();
    HRGN region = ::PathToRegion(hdc);
    if (region) ::SelectClipRgn(hdc, region);
    build();
    const CFillEffect* record = m_bFilled && m_pPage ? FindPageFillEffect() : nullptr;
    if (record && record->GetPicture()) {
        CRect box(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
        for (const POINT& q : pts) {
            box.left = std::min(box.left, q.x);
            box.top = std::min(box.top, q.y);
            box.right = std::max(box.right, q.x);
            box.bottom = std::max(box.bottom, q.y);
        }
        record->DrawPicture(pDC, box);
    }
    // The clip is removed before stroking; otherwise the half of the pen that lies outside the
    // figure would be cut off.
    if (region) {
        ::SelectClipRgn(hdc, nullptr);
        ::DeleteObject(region);
    }
    ::StrokeAndFillPath(hdc);
}
