/*
 * Draws and edits rectangles, round rectangles, ellipses and lines in one class, with m_nShape
 * choosing the branch. Round rectangles and ellipses become turned Bezier points replayed as GDI
 * paths, rectangles become four turned corners, and a line runs between two corners of the
 * position as stored. A drag changes the track rectangle and track roundness, and CommitTrackRect
 * makes them current. A page fill picture is clipped to the outline's region, and fittedFill keeps
 * the last picture resized and turned for the object, so that repaints can reuse it.
 */
#include "drawing/DrawRect.h"

#include "core/DibDraw.h"
#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "drawing/FillEffect.h"
#include "editor/TemplatesView.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

IMPLEMENT_SERIAL(CDrawRect, CDrawObj, 0)

namespace {

// The largest picture fill made at an object's size: 4,000 × 4,000 units of 0.1 mm, more than A3.
constexpr long long kMaxFillPixels = 16000000LL;

// Adds in double, so large coordinates cannot overflow, and rounds halves up: left 0 and right 5
// give 2.5 + 0.5 = 3.
POINT turnCentre(const CRect& r)
{
    return POINT{TruncToInt((double(r.left) + r.right) / 2.0 + 0.5),
                 TruncToInt((double(r.top) + r.bottom) / 2.0 + 0.5)};
}

// The outline of a round rectangle or an ellipse as turned Bezier points; returns the count.
int bezierOutline(int shape, const CRect& rect, CPoint roundness, int angle, POINT pts[25])
{
    // A Bezier outline has one start point and three more for each segment: 25 points are eight
    // segments, the four corners and four sides of a round rectangle, and 13 are the four arcs of
    // an ellipse. Any shape other than roundRectangle is taken as an ellipse.
    int n = 0;
    if (shape == CDrawRect::roundRectangle) {
        RECT r = rect;
        RoundRectToBezier(r, pts, roundness.x, roundness.y);
        n = 25;
    } else {
        EllipseToBezier(rect, pts);
        n = 13;
    }
    if (angle != 0) RotatePoints(angle, turnCentre(rect), pts, n);
    return n;
}

// Whether the Bezier segment a, c1, c2, b runs straight from a to b: its control points lie on
// the chord in order, so the curve is the chord itself (a round rectangle's sides).
bool isStraight(const POINT& a, const POINT& c1, const POINT& c2, const POINT& b)
{
    const long long dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    // A segment without length has no direction to compare with, so it stays a curve.
    if (len == 0) return false;
    long long last = 0;
    for (const POINT* c : {&c1, &c2}) {
        const long long ex = c->x - a.x, ey = c->y - a.y;
        const long long along = dx * ex + dy * ey;
        // The cross product must be 0 for a control point to lie on the chord, and the dot product
        // must grow from 0 to len. From (0, 0) to (9, 0), controls at x 3 and 6 give 27 and 54 of
        // 81 and pass; in the order 6, 3 they give 54 and then 27 and fail.
        if (dx * ey != dy * ex || along < last || along > len) return false;
        last = along;
    }
    return true;
}

// The closed outline of Bezier points, its straight segments as lines: the stroker offsets a
// line far more cheaply than a curve, and both give the same pixels.
void bezierPath(HDC hdc, const POINT* pts, int n)
{
    ::BeginPath(hdc);
    ::MoveToEx(hdc, pts[0].x, pts[0].y, nullptr);
    int from = 1; // the first segment not yet added
    // Each step covers one segment: its two control points and its end, starting from pts[i - 1].
    // With 13 points i takes the values 1, 4, 7 and 10.
    for (int i = 1; i + 2 < n; i += 3) {
        if (!isStraight(pts[i - 1], pts[i], pts[i + 1], pts[i + 2])) continue;
        // Curves waiting since the last line go out in one call before the next line, because both
        // calls start at the current position. The count is a multiple of three, as PolyBezierTo
        // requires.
        if (i > from) ::PolyBezierTo(hdc, pts + from, DWORD(i - from));
        ::LineTo(hdc, pts[i + 2].x, pts[i + 2].y);
        from = i + 3;
    }
    // Curves after the last straight segment are still waiting here. With no straight segment at
    // all, this one call draws the whole outline.
    if (n > from) ::PolyBezierTo(hdc, pts + from, DWORD(n - from));
    ::CloseFigure(hdc);
    ::EndPath(hdc);
}

void polyPath(HDC hdc, const POINT* pts, int n)
{
    ::BeginPath(hdc);
    ::MoveToEx(hdc, pts[0].x, pts[0].y, nullptr);
    for (int i = 1; i < n; ++i) ::LineTo(hdc, pts[i].x, pts[i].y);
    ::LineTo(hdc, pts[0].x, pts[0].y);
    ::CloseFigure(hdc);
    ::EndPath(hdc);
}

// Moves a line's ends inwards by half the pen width, towards the middle.
void insetLine(CRect& r, const LOGPEN& pen)
{
    // The two ends share the full pen width, and the end with the smaller coordinate takes the
    // larger half. With width 5, a line from top 10 to bottom 50 becomes 13 to 48; drawn upwards,
    // from 50 to 10, it becomes 48 to 13.
    const int wy = pen.lopnWidth.y, wx = pen.lopnWidth.x;
    if (r.top <= r.bottom) {
        r.top += (wy + 1) / 2;
        r.bottom -= wy / 2;
    } else {
        r.top -= wy / 2;
        r.bottom += (wy + 1) / 2;
    }
    if (r.left <= r.right) {
        r.left += (wx + 1) / 2;
        r.right -= wx / 2;
    } else {
        r.left -= wx / 2;
        r.right += (wx + 1) / 2;
    }
}

} // namespace

CDrawRect::CDrawRect() = default;

CDrawRect::CDrawRect(const CRect& position) : CDrawObj(position) {}

CDrawRect::~CDrawRect() = default;

void CDrawRect::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << WORD(m_nShape) << LONG(m_roundness.x) << LONG(m_roundness.y);
    } else {
        WORD shape;
        LONG x, y;
        ar >> shape >> x >> y;
        m_nShape = shape;
        m_roundness = CPoint(x, y);
        // The track value follows the loaded one, since CommitTrackRect copies it back over
        // m_roundness.
        m_trackRoundness = m_roundness;
    }
}

CString CDrawRect::GetShapeName() const
{
    switch (m_nShape) {
    case rectangle: return "Rectangle";
    case roundRectangle: return "RoundRectangle";
    case ellipse: return "Ellipse";
    case line: return "Line";
    default: return CString();
    }
}

// Answers by shape alone and ignores the point.
bool CDrawRect::IsPointInShape(const CPoint&) { return !IsLine(); }
bool CDrawRect::IsRotatable() { return m_bRotatable && !IsLine(); }
bool CDrawRect::SetAngle(int nAngle) { return CDrawObj::SetAngle(nAngle); }
// A line is sized by its two ends, numbered 1 and 2. The methods below translate its handle 2 to
// the base class's handle 5, and position, cursor and movement must agree on that.
bool CDrawRect::IsSizingHandle(int nHandle)
{
    return IsLine() ? (nHandle == 1 || nHandle == 2) : CDrawObj::IsSizingHandle(nHandle);
}
bool CDrawRect::ShowsTrackerMarks() { return !IsLine(); }
bool CDrawRect::HasRoundnessHandle() { return IsRoundRectangle(); }

int CDrawRect::GetHandleCount()
{
    if (IsLine()) return 3;
    return CDrawObj::GetHandleCount() + (IsRoundRectangle() ? 1 : 0);
}

CPoint CDrawRect::GetHandle(int nHandle)
{
    if (IsLine() && nHandle == 2) return CDrawObj::GetHandle(5);
    // Handle 10 sets the roundness. It sits on a corner of the position shrunk by half the
    // roundness on each side, turned with the object: for (0, 0, 200, 100) with roundness 40 by 40
    // and no angle the shrunk box is (20, 20, 180, 80) and the handle is at (20, 20).
    if (IsRoundRectangle() && nHandle == 10) {
        const CRect& P = m_position;
        const double cx = (double(P.left) + P.right) / 2.0, cy = (double(P.top) + P.bottom) / 2.0;
        const int dx = m_roundness.x / 2, dy = m_roundness.y / 2;
        CRect c = P;
        // The position may be stored with its sides swapped. The sign then changes, so that the
        // box still shrinks towards its middle.
        c.InflateRect(P.right >= P.left ? -dx : dx, P.bottom >= P.top ? -dy : dy);
        const double hw = (double(c.right) - c.left) / 2.0, hh = (double(c.bottom) - c.top) / 2.0;
        const int r = TruncToInt(std::sqrt(hw * hw + hh * hh));
        // With both halves 0 the quotient is not a number and fails the comparison with itself on
        // the next line, which gives angle 0. A zero width alone gives an infinite quotient, which
        // atan handles.
        const double q = hh / hw;
        const int a = (q == q) ? TruncToInt(std::atan(q) * 10 * 180 / kRotationPi + 0.5) : 0;
        // Angles are in tenths of a degree, so 1800 is half a turn. The corner up and to the left
        // lies at 180 degrees minus its slope; y grows downwards, which is why the sine is
        // subtracted below.
        const double t = (1800 - a + m_nAngle) * kRotationPi / 1800;
        // A box with swapped left and right needs the opposite corner, which the negative sign
        // reaches.
        const double s = hw >= 0 ? 1.0 : -1.0;
        return CPoint(TruncToInt(std::cos(t) * r * s + cx), TruncToInt(cy - std::sin(t) * r * s));
    }
    return CDrawObj::GetHandle(nHandle);
}

HCURSOR CDrawRect::GetHandleCursor(int nHandle)
{
    if (IsLine() && nHandle == 2) return CDrawObj::GetHandleCursor(5);
    if (IsRoundRectangle() && nHandle == 10) return ::LoadCursor(nullptr, IDC_SIZEALL);
    return CDrawObj::GetHandleCursor(nHandle);
}

// Only the bounding rectangles are compared, so a rectangle that touches an empty corner beside an
// ellipse can count as a hit.
bool CDrawRect::Intersects(const CRect& rect)
{
    RECT result;
    return RectsIntersect(GetBoundingRect(), NormalizedRect(rect), result);
}

void CDrawRect::MoveHandleTo(int nHandle, CPoint point, CTemplatesView* pView, bool bKeepProportions)
{
    if (IsLine() && nHandle == 2) return CDrawObj::MoveHandleTo(5, point, pView, bKeepProportions);
    if (!(IsRoundRectangle() && nHandle == 10)) return CDrawObj::MoveHandleTo(nHandle, point, pView, bKeepProportions);

    // The rest handles the roundness handle. It is the reverse of GetHandle: the mouse point is
    // turned back into the upright object, held within one quarter of it, and its distance from
    // the centre gives the new roundness.
    CRect P = m_position;
    const CPoint c((P.left + P.right) / 2, (P.top + P.bottom) / 2);
    const double a = m_nTrackAngle * kRotationPi / 1800;
    const double dx = point.x - c.x, dy = point.y - c.y;
    // Undoes the object's turn, so that x and y are measured along its own sides.
    int x = TruncToInt(std::cos(a) * dx - std::sin(a) * dy);
    int y = TruncToInt(std::sin(a) * dx + std::cos(a) * dy);
    const CPoint storedTopLeft = P.TopLeft();
    P.NormalizeRect();
    const int W = P.Width(), H = P.Height(), hw = W / 2, hh = H / 2;
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    // Normalizing may have swapped sides. Comparing with the stored corner tells which quarter
    // holds the handle, and the clamps below keep it from crossing the centre.
    const bool left = storedTopLeft.x == P.left, top = storedTopLeft.y == P.top;
    x = left ? clamp(x, -hw, 0) : clamp(x, 0, hw);
    y = top ? clamp(y, -hh, 0) : clamp(y, 0, hh);
    DrawTracking(pView);
    // In an upright 200 by 100 object, a point at (-80, -30) from the centre gives 200 - 160 = 40
    // and 100 - 60 = 40. At the centre the roundness is the full width and height, and at the
    // corner of the box it is 0.
    m_trackRoundness = CPoint(std::abs(W) - 2 * std::abs(x), std::abs(H) - 2 * std::abs(y));
    DrawTracking(pView);
}

// The roundness as a share of the object's size, which keeps the corners in proportion when the
// object is resized. A side of length 0 has no share to measure, so 0.2 is used for it. Shares
// above 1 cause a beep but are returned as they are.
void CDrawRect::roundnessRatios(double& rx, double& ry) const
{
    const CRect n = NormalizedRect(m_position);
    rx = n.Width() != 0 ? double(m_roundness.x) / n.Width() : 0.2;
    ry = n.Height() != 0 ? double(m_roundness.y) / n.Height() : 0.2;
    if (rx > 1.0 || ry > 1.0) MessageBeep(0xFFFF);
}

void CDrawRect::trackRoundnessFor(const CRect& rect, double rx, double ry)
{
    const CRect n = NormalizedRect(rect);
    // With shares 0.2 and 0.4, a rectangle of 300 by 50 gets a roundness of 60 by 20.
    m_trackRoundness = CPoint(TruncToInt(n.Width() * rx + 0.5), TruncToInt(n.Height() * ry + 0.5));
}

void CDrawRect::SetTrackRect(const CRect& rect)
{
    if (IsRoundRectangle()) {
        double rx, ry;
        roundnessRatios(rx, ry);
        trackRoundnessFor(rect, rx, ry);
    }
    m_trackRect = rect;
}

void CDrawRect::TrackTo(const CRect& rect, CTemplatesView* pView)
{
    // DrawTracking reads m_trackRect and m_trackRoundness, so the old outline has to be erased
    // before either changes.
    if (m_bTrackingShown) DrawTracking(pView);
    if (IsRoundRectangle()) {
        // The shares are measured when there is no view or when the drag start has y at -1000.
        // Otherwise the stored shares are used again, so the steps of one drag do not collect
        // rounding errors.
        if (!pView || pView->DragStart().y == -1000) roundnessRatios(m_dRoundRatioX, m_dRoundRatioY);
        m_trackRect = rect;
        trackRoundnessFor(rect, m_dRoundRatioX, m_dRoundRatioY);
    } else {
        m_trackRect = rect;
    }
    DrawTracking(pView);
}

// Takes both tracking values together, so m_trackRoundness has to be up to date even when only the
// rectangle was changed.
void CDrawRect::CommitTrackRect()
{
    m_position = m_trackRect;
    m_roundness = m_trackRoundness;
    MarkModified();
}

void CDrawRect::DrawTrackingShape(CDC* pDC, int nShape, const CRect& rect, int nAngle, CPoint roundness, CPoint offset)
{
    if (!pDC) return;
    if (nShape == rectangle) return DrawTrackingRect(pDC, rect, nAngle, offset);
    HDC hdc = pDC->m_hDC;
    HPEN pen = ::CreatePen(PS_DOT, 1, 0);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    const int oldRop = ::SetROP2(hdc, R2_NOT);
    CRect r = rect;
    r.OffsetRect(offset);
    // A line keeps its corners unsorted because they hold its direction: sorting them would turn
    // one running from top right to bottom left into the other diagonal.
    if (nShape == line) {
        ::MoveToEx(hdc, r.left, r.top, nullptr);
        ::LineTo(hdc, r.right, r.bottom);
    } else {
        // The curved outlines are built from a sorted rectangle. The array has room for the larger
        // of the two outlines.
        r.NormalizeRect();
        POINT pts[25];
        const int n = bezierOutline(nShape == roundRectangle ? roundRectangle : ellipse, r, roundness, nAngle, pts);
        bezierPath(hdc, pts, n);
        ::StrokePath(hdc);
    }
    ::SetROP2(hdc, oldRop);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
}

void CDrawRect::DrawTracking(CTemplatesView* pView)
{
    CDC* dc = OpenViewDC(pView);
    if (!dc) return;
    DrawTrackingShape(dc, m_nShape, m_trackRect, m_nTrackAngle, m_trackRoundness, pView->GetPageOffset());
    CloseViewDC(pView, dc);
}

// The fitted fill picture is not copied; the clone makes its own when it needs one.
CDrawObj* CDrawRect::Clone()
{
    auto* clone = new CDrawRect(m_position);
    CopyBaseAttributesTo(clone);
    clone->m_nShape = m_nShape;
    clone->m_trackRoundness = m_trackRoundness;
    clone->m_roundness = m_roundness;
    return clone;
}

// ---- XML ----------------------------------------------------------------------

IXMLElement* CDrawRect::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    // The shape number is the index, so the order of the names must follow the shape values. A
    // number outside 0 to 3 is written as a rectangle.
    static const char* const names[4] = {"rectangle", "roundrectangle", "ellipse", "line"};
    XmlSetAttribute(obj, "type", names[m_nShape >= 0 && m_nShape <= 3 ? m_nShape : 0]);
    if (IsRoundRectangle())
        if (XmlElementRef props{XmlCreateElement(pDoc, 0, "properties")}) {
            XmlSetAttribute(props, "roundnessX", std::to_string(m_roundness.x).c_str());
            XmlSetAttribute(props, "roundnessY", std::to_string(m_roundness.y).c_str());
            XmlAddChild(obj, props, 2);
        }
    return obj;
}

void CDrawRect::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    CString type;
    XmlGetStringAttribute(pElement, "type", type);
    // The comparison ignores case, and a type that matches none of the names leaves the shape as
    // it was.
    if (type.CompareNoCase("rectangle") == 0)
        m_nShape = rectangle;
    else if (type.CompareNoCase("roundrectangle") == 0)
        m_nShape = roundRectangle;
    else if (type.CompareNoCase("ellipse") == 0)
        m_nShape = ellipse;
    else if (type.CompareNoCase("line") == 0)
        m_nShape = line;
    if (IsRoundRectangle()) {
        if (XmlElementRef props = XmlFindChild(pElement, "properties")) {
            int v;
            if (XmlGetIntAttribute(props, "roundnessX", v)) m_roundness.x = v;
            if (XmlGetIntAttribute(props, "roundnessY", v)) m_roundness.y = v;
        }
    }
    m_trackRoundness = m_roundness;
}

// ---- painting -------------------------------------------------------------------

bool CDrawRect::Draw(const CRect& clip, CDC* pDC)
{
    RECT common;
    if (RectsIntersect(GetBoundingRect(), clip, common)) Render(pDC);
    return true;
}

bool CDrawRect::Render(CDC* pDC, const CRect*) { return paint(pDC, modeRender, 1.0f, 1.0f); }

void CDrawRect::DrawContent(CDC* pDC, const CRect&, int) { paint(pDC, modeContent, 1.0f, 1.0f); }

void CDrawRect::DrawScaled(CDC* pDC, float fScaleX, float fScaleY) { paint(pDC, modeScaled, fScaleX, fScaleY); }

// Shared by the three modes. False means there was no DC or the tools could not be selected; a
// fill that cannot be made still ends with true. The pen width follows the horizontal scale only.
bool CDrawRect::paint(CDC* pDC, Mode mode, float sx, float sy)
{
    if (!pDC) return false;
    HDC hdc = pDC->m_hDC;
    const bool scaled = mode == modeScaled;
    const int penWidth = scaled ? TruncToInt(m_logPen.lopnWidth.x * sx) : m_logPen.lopnWidth.x;
    CDrawTools::Selection tools(hdc, m_tools, m_logPen, m_logBrush, m_bFilled, m_fillEffect.m_nType, penWidth);
    if (!tools.ok) return false;

    CRect pos = m_position;
    CPoint round = m_roundness;
    if (scaled) {
        pos = CRect(TruncToInt(pos.left * sx), TruncToInt(pos.top * sy), TruncToInt(pos.right * sx),
                    TruncToInt(pos.bottom * sy));
        round = CPoint(TruncToInt(round.x * sx), TruncToInt(round.y * sy));
    }
    // Null for lines and unfilled objects, which then take the short way with the selected pen and
    // brush.
    const CFillEffect* record = m_bFilled && !IsLine() ? FindPageFillEffect() : nullptr;

    POINT corners[4];
    POINT bez[25];
    int nBez = 0;
    // An unknown shape is treated as a rectangle here. nBez stays 0 for rectangles and lines, and
    // isRect is worked out from that.
    if (m_nShape == rectangle || !(IsRoundRectangle() || IsEllipse() || IsLine()))
        RectCorners(pos, m_nAngle, corners, kRotationPi);
    else if (!IsLine())
        nBez = bezierOutline(m_nShape, pos, round, m_nAngle, bez);
    const bool isRect = nBez == 0 && !IsLine();

    // Builds the path anew on each call, because stroking, filling and PathToRegion each use it
    // up.
    auto strokeOutline = [&](bool fill) {
        if (IsLine()) {
            ::MoveToEx(hdc, pos.left, pos.top, nullptr);
            ::LineTo(hdc, pos.right, pos.bottom);
            return;
        }
        if (isRect)
            polyPath(hdc, corners, 4);
        else
            bezierPath(hdc, bez, nBez);
        if (fill)
            ::StrokeAndFillPath(hdc);
        else
            ::StrokePath(hdc);
    };

    if (!record) {
        strokeOutline(true);
        return true;
    }

    // The fill-effect path: the gradient clipped to the shape, the border on top.
    HRGN region = nullptr;
    CRect box;
    if (isRect) {
        // For rectangles the border comes before the picture; for round rectangles and ellipses it
        // comes last.
        strokeOutline(true);
        // Clip regions are in device units, so the corners are converted before the region is
        // made, while box below keeps the logical units that the drawing calls take.
        POINT dev[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
        ::LPtoDP(hdc, dev, 5);
        region = ::CreatePolygonRgn(dev, 5, ALTERNATE);
        box = CRect(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
        for (const POINT& p : corners) {
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
    } else {
        // PathToRegion already gives device units, so nothing has to be converted here.
        bezierPath(hdc, bez, nBez);
        region = ::PathToRegion(hdc);
    }
    // Without a region the picture could not be held inside the shape, so nothing more is painted.
    if (!region) return true;

    HRGN saved = nullptr;
    bool hadClip = false;
    // Only modeContent respects a clip that is already set: it cuts the shape's region down to it
    // and puts it back at the end. GetClipRgn answers 1 when there is a clip, 0 for none and -1 on
    // an error, which ends the painting.
    if (mode == modeContent) {
        saved = ::CreateRectRgn(0, 0, 0, 0);
        const int got = ::GetClipRgn(hdc, saved);
        if (got < 0) {
            ::DeleteObject(saved);
            ::DeleteObject(region);
            return true;
        }
        hadClip = got == 1;
        if (hadClip) ::CombineRgn(region, region, saved, RGN_AND);
    }
    ::SelectClipRgn(hdc, region);

    // The picture the gradient is painted from, fitted where it must be, and where it goes.
    const CPictureInfo* use = nullptr;
    bool resampled = false, upright = false;
    CRect target;
    if (const CPictureInfo* pic = record->GetPicture()) {
        const CRect n = NormalizedRect(pos);
        // The upright size of the object, in contrast to target, which is the box around the
        // turned shape. The picture is fitted to the first and drawn into the second.
        const SIZE size{n.Width(), n.Height()};
        const int angle = NormalizeAngle(m_nAngle);
        upright = angle == 0;
        target = GetBoundingRect();
        if (scaled) {
            if (isRect)
                target = box;
            else
                target = CRect(TruncToInt(target.left * sx), TruncToInt(target.top * sy), TruncToInt(target.right * sx),
                               TruncToInt(target.bottom * sy));
        }
        // A fill is made at the object's own size; past that budget it is
        // only stretched onto what the device shows, and a turned one is left out.
        const bool huge = (long long)size.cx * size.cy > kMaxFillPixels;
        // 5,000 by 4,000 units make 20,000,000 and pass the limit; 4,000 by 4,000 just meets it
        // and is still fitted. A width or height of 0 leaves use at null, so no picture is drawn.
        if (size.cx > 0 && size.cy > 0 && huge) {
            if (angle == 0) use = pic;
        } else if (size.cx > 0 && size.cy > 0) {
            // An upright fill in modeContent needs no fitted copy, because the page's own picture
            // is stretched as it is drawn.
            if (mode == modeContent && angle == 0)
                use = pic;
            else
                use = fittedFill(pic, record->GetFillInfo(), mode == modeContent, size, angle);
            // Only modeRender resamples, and only for round rectangles and ellipses; rectangles
            // are drawn by one of the two other calls below.
            resampled = mode == modeRender && !isRect;
        }
    }
    // The frame under the gradient shows only where the picture leaves the shape uncovered; an
    // upright one covers all of it.
    if (isRect && !(use && upright && NormalizedRect(target) == box))
        ::Rectangle(hdc, box.left, box.top, box.right, box.bottom);
    if (use) {
        if (resampled)
            DrawDibResampled(use, pDC, target, SRCCOPY);
        else if (use == record->GetPicture())
            record->DrawPicture(pDC, target);
        else
            use->Draw(pDC, target, SRCCOPY, FALSE);
    }

    if (mode == modeContent) {
        ::SelectClipRgn(hdc, hadClip ? saved : nullptr);
        ::DeleteObject(saved);
    } else {
        ::SelectClipRgn(hdc, nullptr);
    }
    ::DeleteObject(region);
    // Round rectangles and ellipses keep their border over the gradient, as rectangles do.
    if (!isRect) strokeOutline(false);
    return true;
}

// Keeps a single fitted picture for the object. The result belongs to m_fitted and stays valid
// only until a call with other values replaces it, so callers draw with it at once and must not
// delete it.
const CPictureInfo* CDrawRect::fittedFill(const CPictureInfo* gradient, const CFillEffectInfo& info, bool content,
                                          SIZE size, int angle)
{
    FittedFill& f = m_fitted;
    // Every value that shapes the result is compared. The shape counts because round rectangles
    // are turned by another call than the rest, and the fill settings are compared as well as the
    // picture's address, since an address may be used again.
    if (f.picture && f.gradient == gradient && f.info == info && f.content == content && f.shape == m_nShape &&
        f.size.cx == size.cx && f.size.cy == size.cy && f.angle == angle)
        return f.picture.get();
    // The old picture is freed first, so two large ones are not held together. If making the new
    // one fails, the empty slot makes the next call try again.
    f.picture.reset();
    std::unique_ptr<CPictureInfo> made;
    if (content) {
        // The editing view resizes first and turns the result.
        std::unique_ptr<CPictureInfo> resized(gradient->ResizeLead(size, 0, 0));
        if (resized)
            made.reset(IsRoundRectangle() ? resized->Rotate(angle, 0xFFFFFF)
                                          : resized->RotateLead(angle, 0xFFFFFF, 0, 1));
    } else {
        made.reset(gradient->Scale(size, FALSE));
        // The turned copy is complete before reset deletes the picture it was made from.
        if (made && angle != 0) made.reset(made->Rotate(angle, 0xFFFFFF));
    }
    if (!made) return nullptr;
    f.gradient = gradient;
    f.info = info;
    f.content = content;
    f.shape = m_nShape;
    f.size = size;
    f.angle = angle;
    f.picture = std::move(made);
    return f.picture.get();
}

void CDrawRect::DrawShape(CDC* pDC)
{
    if (!pDC) return;
    HDC hdc = pDC->m_hDC;
    DrawWithPenAndBrush(hdc, [&] {
        if (IsRoundRectangle()) {
            CRect n = NormalizedRect(m_position);
            POINT pts[25];
            RECT r = n;
            RoundRectToBezier(r, pts, m_roundness.x, m_roundness.y);
            RotatePoints(m_nTrackAngle, POINT{n.left + (n.right - n.left) / 2, n.top + (n.bottom - n.top) / 2}, pts,
                         25);
            bezierPath(hdc, pts, 25);
            ::StrokeAndFillPath(hdc);
        } else if (IsEllipse()) {
            POINT pts[13];
            EllipseToBezier(m_position, pts);
            RotatePoints(m_nTrackAngle, turnCentre(m_position), pts, 13);
            bezierPath(hdc, pts, 13);
            ::StrokeAndFillPath(hdc);
        } else if (IsLine()) {
            CRect r = m_position;
            // Pulls the ends in, so that the pen's width stays inside the object's rectangle.
            insetLine(r, m_logPen);
            ::MoveToEx(hdc, r.left, r.top, nullptr);
            ::LineTo(hdc, r.right, r.bottom);
        } else {
            POINT c[5];
            RectCorners(m_position, m_nAngle, c, std::numbers::pi);
            // The fifth point repeats the first, because Polyline does not close a figure itself.
            c[4] = c[0];
            ::Polyline(hdc, c, 5);
        }
    });
}

// Draws the shape upright into the given rectangle, with the roundness unscaled and the object's
// angle left out.
void CDrawRect::DrawInRect(CDC* pDC, const CRect& rect)
{
    if (!pDC) return;
    HDC hdc = pDC->m_hDC;
    DrawWithPenAndBrush(hdc, [&] {
        switch (m_nShape) {
        case roundRectangle:
            ::RoundRect(hdc, rect.left, rect.top, rect.right, rect.bottom, m_roundness.x, m_roundness.y);
            break;
        case ellipse: ::Ellipse(hdc, rect.left, rect.top, rect.right, rect.bottom); break;
        case line:
            ::MoveToEx(hdc, rect.left, rect.top, nullptr);
            ::LineTo(hdc, rect.right, rect.bottom);
            break;
        default: ::Rectangle(hdc, rect.left, rect.top, rect.right, rect.bottom); break;
        }
    });
}

// pDevice is the object's place in device units; the pen width and roundness are used as stored.
void CDrawRect::DrawForPrint(CDC* pDC, const CRect* pDevice)
{
    if (!pDC || !pDevice) return;
    HDC hdc = pDC->m_hDC;
    CDrawTools::Selection tools(hdc, m_tools, m_logPen, m_logBrush, m_bFilled, m_fillEffect.m_nType,
                                m_logPen.lopnWidth.x);
    if (!tools.ok) return;
    const CRect& D = *pDevice;
    if (IsLine()) {
        CRect r = D;
        // The ends are swapped to follow the direction of the stored position, so pDevice has to
        // come with its sides in order.
        if (m_position.right < m_position.left) std::swap(r.left, r.right);
        if (m_position.bottom < m_position.top) std::swap(r.top, r.bottom);
        insetLine(r, m_logPen);
        ::MoveToEx(hdc, r.left, r.top, nullptr);
        ::LineTo(hdc, r.right, r.bottom);
    } else if (IsRoundRectangle() || IsEllipse()) {
        // Turned by the angle, as on the screen.
        const int angle = NormalizeAngle(m_nAngle);
        // Upright shapes use GDI's own calls; only turned ones need the Bezier outline.
        if (angle == 0) {
            if (IsRoundRectangle())
                ::RoundRect(hdc, D.left, D.top, D.right, D.bottom, m_roundness.x, m_roundness.y);
            else
                ::Ellipse(hdc, D.left, D.top, D.right, D.bottom);
        } else {
            POINT pts[25];
            const int n = bezierOutline(m_nShape, NormalizedRect(D), m_roundness, angle, pts);
            bezierPath(hdc, pts, n);
            ::StrokeAndFillPath(hdc);
        }
    } else if (NormalizeAngle(m_nTrackAngle) == 0) {
        ::Rectangle(hdc, D.left, D.top, D.right, D.bottom);
    } else {
        // The corners of a turned rectangle lie on a circle of radius R around its centre.
        const CRect n = NormalizedRect(D);
        const int hw = n.Width() / 2, hh = n.Height() / 2;
        const int R = TruncToInt(std::sqrt(double(hw) * hw + double(hh) * hh));
        const int cx = (n.left + n.right) / 2, cy = (n.top + n.bottom) / 2;
        // The angle of a corner from the vertical, in whole degrees; 90 stands in when the height
        // is 0 and cannot divide. Half sizes 30 and 40 give R = 50 and a = 37.
        const int a = hh != 0 ? TruncToInt(std::atan(double(hw) / hh) * 180 / kRotationPi + 0.5) : 90;
        const int d = m_nTrackAngle / 10;
        // Angles count from straight down, with x as the sine and y as the cosine. The order is
        // top left, top right, bottom right, bottom left before turning, so the path runs round
        // the figure without crossing itself. With a = 37 and a turn of 90 the third is 127
        // degrees, which puts the lower right corner at the upper right. The tenths of the angle
        // are dropped.
        const int th[4] = {a + d + 180, 180 - a + d, a + d, 360 - a + d};
        POINT c[4];
        for (int i = 0; i < 4; ++i) {
            const double t = th[i] * kRotationPi / 180;
            c[i] = POINT{cx + TruncToInt(std::sin(t) * R), cy + TruncToInt(std::cos(t) * R)};
        }
        polyPath(hdc, c, 4);
        ::StrokeAndFillPath(hdc);
    }
}

// ---- drawing through an explicit mapping -------------------------------------------

void CDrawRect::DrawAsPath(CDC* pDC, const CRect* pDest, double dScaleX, double dScaleY, DWORD dwOptions)
{
    if (!pDC || !pDest) return;
    HDC hdc = pDC->m_hDC;
    // The pen scales with the picture; a width that rounds to nothing draws no outline.
    LOGPEN pen = m_logPen;
    pen.lopnWidth.x = std::max(0, TruncToInt(m_logPen.lopnWidth.x * dScaleX + 0.5));
    CDrawTools::Selection tools(hdc, m_tools, pen, m_logBrush, m_bFilled, m_fillEffect.m_nType, pen.lopnWidth.x);
    if (!tools.ok) return;
    const CRect& dst = *pDest;
    const int ml = TruncToInt(m_position.left * dScaleX + dst.left + 0.5),
              mt = TruncToInt(m_position.top * dScaleY + dst.top + 0.5);
    // Width and height are rounded apart from the corner, so the mapped size does not depend on
    // where the object lies.
    const CRect mapped(ml, mt, ml + TruncToInt(m_position.Width() * dScaleX + 0.5),
                       mt + TruncToInt(m_position.Height() * dScaleY + 0.5));
    const int angle = NormalizeAngle(m_nAngle);
    // Large enough for the round rectangle. The count n becomes 2, 4, 13 or 25, and build below
    // knows a rectangle by its 4.
    POINT pts[25];
    int n = 0;
    if (IsLine()) {
        pts[0] = POINT{mapped.left, mapped.top};
        pts[1] = POINT{mapped.right, mapped.bottom};
        n = 2;
    } else if (IsRoundRectangle() || IsEllipse()) {
        n = bezierOutline(m_nShape, mapped,
                          CPoint(TruncToInt(m_roundness.x * dScaleX + 0.5), TruncToInt(m_roundness.y * dScaleY + 0.5)),
                          angle, pts);
    } else {
        RectCorners(mapped, angle, pts, kRotationPi);
        n = 4;
    }
    // Both options act on the finished points, after scaling and the object's own turn: bit 1
    // flips left and right, bit 4 gives half a turn about the middle of the destination.
    if (dwOptions & 1)
        for (int i = 0; i < n; ++i) pts[i].x = dst.right - pts[i].x;
    if (dwOptions & 4)
        RotatePoints(1800,
                     POINT{TruncToInt((dst.left + dst.right) / 2 + 0.5), TruncToInt((dst.top + dst.bottom) / 2 + 0.5)},
                     pts, n);
    auto build = [&]() {
        if (IsLine()) {
            ::BeginPath(hdc);
            ::MoveToEx(hdc, pts[0].x, pts[0].y, nullptr);
            ::LineTo(hdc, pts[1].x, pts[1].y);
            ::EndPath(hdc);
        } else if (n == 4)
            polyPath(hdc, pts, 4);
        else
            bezierPath(hdc, pts, n);
    };
    build();
    HRGN region = nullptr;
    // A line encloses no area and gets no clip. For the other shapes PathToRegion uses up the
    // path, so it is built a second time for the final stroke and fill.
    if (!IsLine()) {
        region = ::PathToRegion(hdc);
        if (region) ::SelectClipRgn(hdc, region);
        build();
    }
    const CFillEffect* record = m_bFilled && m_pPage ? FindPageFillEffect() : nullptr;
    if (record && record->GetPicture() && !IsLine()) {
        // The picture goes into the box around the final points, which already include the flip
        // and the turn.
        CRect b(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
        for (int i = 1; i < n; ++i) {
            b.left = std::min(b.left, pts[i].x);
            b.top = std::min(b.top, pts[i].y);
            b.right = std::max(b.right, pts[i].x);
            b.bottom = std::max(b.bottom, pts[i].y);
        }
        // This shares the one cached picture with paint, so switching between the two at different
        // sizes makes it anew each time.
        if (const CPictureInfo* use = fittedFill(record->GetPicture(), record->GetFillInfo(), false,
                                                 SIZE{std::abs(mapped.Width()), std::abs(mapped.Height())}, angle))
            use->Draw(pDC, b, SRCCOPY, FALSE);
    }
    // The clip has to go before the last call, or it would cut off the outer half of the border.
    if (region) {
        ::SelectClipRgn(hdc, nullptr);
        ::DeleteObject(region);
    }
    ::StrokeAndFillPath(hdc);
}
