/*
 * Models a rotatable rectangle on a picture, with its storage, handles, bounds and region. It
 * keeps two states: m_rcPosition and m_nAngle are the committed ones, m_rcTrack and m_nTrackAngle
 * follow a drag until CommitTrackRect or CommitAngle takes them over and marks the project
 * modified. Angles are tenths of a degree, counted anticlockwise, and the geometry reduces them to
 * 0 to 3599 before use.
 */
#include "pictures/EffObj.h"

#include "pictures/EffProject.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Rgn.h"
#include "platform/mfc/Archive.h"
#include "editor/DrawTool.h"
#include "platform/user/WinUser.h"
#include "resources/ArchiveVersion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

// The schema number is 0; differences in the stored format are settled in Serialize through the
// archive version.
IMPLEMENT_SERIAL(CEffObj, CObject, 0)

namespace {

constexpr double kPi = 3.1415926535;

// Dotted version texts compared part by part as numbers: "10.0" is above "2.0".
bool versionAtLeast(const CString& version, const char* floor)
{
    const char* a = version.GetString();
    const char* b = floor;
    while (*a || *b) {
        char* endA = nullptr;
        char* endB = nullptr;
        const long x = *a ? std::strtol(a, &endA, 10) : 0;
        const long y = *b ? std::strtol(b, &endB, 10) : 0;
        if (x != y) return x > y;
        // When strtol finds no digits, the pointer moves on by one character, so the loop ends for
        // any text. A part missing on one side counts as 0, which makes "2" equal to "2.0".
        a = endA && endA != a ? endA : a + (*a ? 1 : 0);
        b = endB && endB != b ? endB : b + (*b ? 1 : 0);
        if (*a == '.') ++a;
        if (*b == '.') ++b;
    }
    return true;
}

// Rectangles read from an archive may lie anywhere in the int range: the geometry is done in
// doubles and comes back clamped.
int toInt(double v)
{
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined. The cast cuts off decimals, so callers round first.
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

CPoint turned(double cx, double cy, double r, int tenths)
{
    const double a = tenths * kPi / 1800.0;
    // The sine is subtracted because y grows downward: centre (100,100), radius 50 and 900 tenths
    // give (100,50).
    return CPoint(toInt(cx + r * std::cos(a) + 0.5), toInt(cy - r * std::sin(a) + 0.5));
}

} // namespace

CEffObj::CEffObj(const CRect& rc) : m_rcPosition(rc), m_rcTrack(rc) {}

int CEffObj::ReduceAngle(int nAngle)
{
    // The remainder keeps the sign of the dividend in C++, so -100 stays negative and becomes
    // 3500; 3700 becomes 100.
    nAngle %= 3600;
    return nAngle < 0 ? nAngle + 3600 : nAngle;
}

void CEffObj::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    // The archive's version decides for writing and reading alike, which keeps both in step. Below
    // 2.0 no angle is stored, and loading leaves the angle members as they are.
    const bool withAngle = versionAtLeast(GetArchiveVersion(ar), "2.0");
    if (ar.IsStoring()) {
        ar << LONG(m_rcPosition.left) << LONG(m_rcPosition.top) << LONG(m_rcPosition.right)
           << LONG(m_rcPosition.bottom);
        if (withAngle) ar << LONG(m_nAngle);
    } else {
        LONG l, t, r, b;
        ar >> l >> t >> r >> b;
        m_rcPosition = CRect(l, t, r, b);
        // The tracked state is set to match, so a loaded object has no pending drag.
        m_rcTrack = m_rcPosition;
        if (withAngle) {
            LONG a;
            ar >> a;
            m_nAngle = int(a);
            m_nTrackAngle = m_nAngle;
        }
    }
}

CPoint CEffObj::GetHandle(int nHandle) const
{
    const CRect& p = m_rcPosition;
    const double cx = (double(p.left) + p.right) / 2.0, cy = (double(p.top) + p.bottom) / 2.0;
    const double w = std::abs(double(p.right) - p.left) / 2.0, h = std::abs(double(p.bottom) - p.top) / 2.0;
    const double r = std::floor(std::sqrt(w * w + h * h) + 0.5);
    // This is the angle of the half diagonal. A rectangle from (0,0) to (80,60) has w 40, h 30, r
    // 50 and an angle of 369, which puts handle 3 at (80,0). Zero width would divide by zero, so
    // it is taken as 900, straight up.
    const int a = w > 0 ? int(std::atan(h / w) * 10 * 180 / kPi + 0.5) : 900;
    const int angle = ReduceAngle(m_nAngle);
    // Directions are counted anticlockwise from the right, y growing downward.
    switch (nHandle) {
    case 1: return turned(cx, cy, r, 1800 - a + angle);
    case 2: return turned(cx, cy, h, 900 + angle);
    case 3: return turned(cx, cy, r, a + angle);
    case 4: return turned(cx, cy, w, angle);
    case 5: return turned(cx, cy, r, 3600 - a + angle);
    case 6: return turned(cx, cy, h, 2700 + angle);
    case 7: return turned(cx, cy, r, 1800 + a + angle);
    case 8: return turned(cx, cy, w, 1800 + angle);
    case 9: return turned(cx, cy, h + 20, 900 + angle); // above the top edge
    default: return CPoint(toInt(cx), toInt(cy));
    }
}

HCURSOR CEffObj::GetHandleCursor(int nHandle) const
{
    if (nHandle == 9 || nHandle == 10) return CDrawTool::LoadProgramCursor("CURSOR_ROTATE");
    static LPCSTR const kCursors[4] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
    const int t = ReduceAngle(m_nTrackAngle);
    int shift;
    // Each eighth of a turn moves the handles on to the next resize direction, and opposite
    // directions share a cursor. At 450 the shift is 3, so handle 1, now at the left, gets
    // IDC_SIZEWE.
    if (t < 220 || t >= 3370 || (t >= 1570 && t < 2020))
        shift = 0;
    else if ((t >= 220 && t < 670) || (t >= 2020 && t < 2470))
        shift = 3;
    else if ((t >= 670 && t < 1120) || (t >= 2470 && t < 2920))
        shift = 2;
    else
        shift = 1;
    if (nHandle < 1 || nHandle > 8) return ::LoadCursor(nullptr, IDC_ARROW);
    return ::LoadCursor(nullptr, kCursors[((nHandle - 1) % 4 + shift) % 4]);
}

CRect CEffObj::RotatedBounds(CRect rc, int nAngle)
{
    rc.NormalizeRect();
    nAngle = ReduceAngle(nAngle);
    // An unrotated rectangle is returned without passing through the floating-point corners.
    if (nAngle == 0) return rc;
    const double cx = (double(rc.left) + rc.right) / 2.0, cy = (double(rc.top) + rc.bottom) / 2.0;
    const double a = nAngle * kPi / 1800.0, c = std::cos(a), s = std::sin(a);
    const double xs[4] = {double(rc.left), double(rc.right), double(rc.right), double(rc.left)};
    const double ys[4] = {double(rc.top), double(rc.top), double(rc.bottom), double(rc.bottom)};
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (int i = 0; i < 4; ++i) {
        // The corners are turned about the centre, and their extremes form the box: (0,0,100,40)
        // at 900 becomes (30,-30,70,70).
        const double x = cx + (xs[i] - cx) * c + (ys[i] - cy) * s;
        const double y = cy - (xs[i] - cx) * s + (ys[i] - cy) * c;
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    }
    return CRect(toInt(std::round(l)), toInt(std::round(t)), toInt(std::round(r)), toInt(std::round(b)));
}

CRect CEffObj::GetBoundingRect() const { return RotatedBounds(m_rcPosition, m_nAngle); }

CRect CEffObj::GetTrackBoundingRect() const { return RotatedBounds(m_rcTrack, m_nTrackAngle); }

CRect CEffObj::GetRotatedPositionRect() const
{
    const CRect copy = m_rcPosition;
    return RotatedBounds(copy, m_nAngle);
}

// Combines the committed rectangle with the tracked angle, so the result follows a rotation before
// CommitAngle.
CRect CEffObj::GetRotatedPosition() const { return RotatedBounds(m_rcPosition, m_nTrackAngle); }

BOOL CEffObj::Intersects(const CRect& rc) const
{
    CRect other = rc, mine = GetRotatedPosition(), meet;
    other.NormalizeRect();
    // The upright bounds are compared, not the turned outline, so a hit can lie in an empty
    // corner. Rectangles that merely touch do not intersect.
    return meet.IntersectRect(&mine, &other);
}

CEffObj* CEffObj::Clone() const
{
    // The caller owns the copy. Its tracked rectangle starts from the committed one, so an
    // unfinished drag is not carried over, and no project is assigned here.
    auto* copy = new CEffObj(m_rcPosition);
    copy->m_nAngle = m_nAngle;
    copy->m_nTrackAngle = m_nTrackAngle;
    return copy;
}

BOOL CEffObj::SetAngle(int nAngle)
{
    nAngle = ReduceAngle(nAngle);
    // The tracked angle is set even when the committed one already matches, which discards a
    // pending rotation. The result tells whether the committed angle changed; marking the project
    // is left to the caller.
    m_nTrackAngle = nAngle;
    if (nAngle == m_nAngle) return FALSE;
    m_nAngle = nAngle;
    return TRUE;
}

BOOL CEffObj::SetTrackAngle(int nAngle)
{
    nAngle = ReduceAngle(nAngle);
    if (nAngle == m_nAngle) return FALSE;
    m_nTrackAngle = nAngle;
    return TRUE;
}

void CEffObj::MarkModified()
{
    if (m_pProject) m_pProject->SetModified(TRUE);
}

void CEffObj::SetPosition(const CRect& rc)
{
    m_rcPosition = rc;
    m_rcTrack = rc;
    MarkModified();
}

void CEffObj::CommitTrackRect()
{
    m_rcPosition = m_rcTrack;
    MarkModified();
}

void CEffObj::CommitAngle()
{
    m_nTrackAngle = ReduceAngle(m_nTrackAngle);
    m_nAngle = m_nTrackAngle;
    MarkModified();
}

// Turns the given rectangle by the committed angle and returns a new region that the caller must
// delete, or null when it cannot be created.
CRgn* CEffObj::CreateRotatedRegion(CDC* pDC, const CRect& rc) const
{
    const double cx = (double(rc.left) + rc.right) / 2.0, cy = (double(rc.top) + rc.bottom) / 2.0;
    const double a = ReduceAngle(m_nAngle) * kPi / 1800.0, c = std::cos(a), s = std::sin(a);
    const double xs[4] = {double(rc.left), double(rc.right), double(rc.right), double(rc.left)};
    const double ys[4] = {double(rc.top), double(rc.top), double(rc.bottom), double(rc.bottom)};
    POINT pts[5];
    for (int i = 0; i < 4; ++i)
        pts[i] = POINT{toInt(std::round(cx + (xs[i] - cx) * c + (ys[i] - cy) * s)),
                       toInt(std::round(cy - (xs[i] - cx) * s + (ys[i] - cy) * c))};
    pts[4] = pts[0];
    // Regions are measured in device units, so the corners are converted after turning; without a
    // DC they remain as computed.
    if (pDC) pDC->LPtoDP(pts, 5);
    auto* rgn = new CRgn;
    if (!rgn->CreatePolygonRgn(pts, 5, ALTERNATE)) {
        delete rgn;
        return nullptr;
    }
    return rgn;
}
