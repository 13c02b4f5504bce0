// Regions: creation, combination, tests, region data, and painting regions.
#include "platform/gdi/GdiInternal.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace gdi {

namespace {
// The caller owns the returned handle and frees it with DeleteObject.
HRGN newRegion(const QRegion& r)
{
    auto* o = new RegionObj;
    o->rgn = r;
    return HRGN(enroll(o));
}

int regionType(const QRegion& r)
{
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Accepts corners in either order. Right and bottom are exclusive: 0 to 10 covers columns 0 to 9,
// and equal edges give an empty rectangle.
QRect normRect(int l, int t, int r, int b)
{
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return QRect(l, t, r - l, b - t);
}
} // namespace

namespace {
// Pixels whose centres lie inside the path, under the path's fill rule, as a region.
QRegion scanPath(const QPainterPath& path, const QRect& limit)
{
    // Only rows and columns inside the limit are worked out, so the work grows with what is kept.
    const QRect lim = limit.isValid()
                          ? limit
                          : QRect(QPoint(-kMaxRegionCoord, -kMaxRegionCoord), QPoint(kMaxRegionCoord, kMaxRegionCoord));
    // The margin of 2 keeps shapes that just touch the limit; the exact cut comes at the end.
    QRectF bf = path.boundingRect() & QRectF(lim).adjusted(-2, -2, 2, 2);
    if (bf.isEmpty()) return QRegion();
    const bool winding = path.fillRule() == Qt::WindingFill;
    // Stored with y0 < y1; dir keeps the original direction, 1 for down and -1 for up, which the
    // winding rule needs.
    struct Edge
    {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    // Curves arrive here already flattened to lines. The modulo joins the last point to the first,
    // so open subpaths are closed.
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        int n = int(poly.size());
        for (int i = 0; i < n; ++i) {
            QPointF a = poly[i], c = poly[(i + 1) % n];
            // A horizontal edge never crosses a row's centre line, and it would divide by zero in
            // the interpolation below.
            if (a.y() == c.y()) continue;
            if (a.y() < c.y())
                edges.push_back({a.x(), a.y(), c.x(), c.y(), 1});
            else
                edges.push_back({c.x(), c.y(), a.x(), a.y(), -1});
        }
    }
    QRect b = bf.toAlignedRect().adjusted(-1, -1, 1, 1) & lim;
    // Crossings far to the side are pulled to just outside the box, not dropped: the inside count
    // still needs them, and the clamped values fit an int.
    const double xMin = b.left() - 1.0, xMax = b.right() + 2.0;
    // Edges by their top; a row looks only at the edges that have begun and not yet ended.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& c) { return a.y0 < c.y0; });
    size_t nextEdge = 0;
    std::vector<const Edge*> active;
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> spans, prev;
    size_t prevFirst = 0; // index in rects of the previous band's rectangles
    std::vector<std::pair<double, int>> xs;
    for (int y = b.top(); y <= b.bottom(); ++y) {
        // Rows are sampled at their centre, so row 2 is tested at 2.5.
        double cy = y + 0.5;
        xs.clear();
        spans.clear();
        while (nextEdge < edges.size() && edges[nextEdge].y0 <= cy) active.push_back(&edges[nextEdge++]);
        // An edge counts while y0 <= cy < y1. Where one edge ends and the next begins at 2.5, row
        // 2 sees only the second, so the shared corner is not counted twice.
        active.erase(std::remove_if(active.begin(), active.end(), [cy](const Edge* e) { return e->y1 <= cy; }),
                     active.end());
        // Finds where the edge meets the row's centre line by linear interpolation.
        for (const Edge* e : active)
            xs.push_back({std::clamp(e->x0 + (cy - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), xMin, xMax), e->dir});
        std::sort(xs.begin(), xs.end());
        int count = 0;
        // Walks the crossings from left to right. The stretch up to the next crossing is inside if
        // the summed directions are not zero (winding) or the number of crossings so far is odd
        // (odd-even).
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            count += winding ? xs[i].second : 1;
            bool inside = winding ? count != 0 : (count & 1);
            if (!inside) continue;
            // Keeps pixels whose centre lies in the stretch, with x1 exclusive. From 1.2 to 3.5
            // gives ceil(0.7) = 1 and ceil(3.0) = 3, so pixels 1 and 2; the centre at 3.5 lies on
            // the right edge and is left out.
            int x0 = int(std::ceil(xs[i].first - 0.5)), x1 = int(std::ceil(xs[i + 1].first - 0.5));
            if (x1 <= x0) continue;
            // Overlapping or touching spans are merged, which keeps the row's rectangles apart and
            // makes equal rows compare equal.
            if (!spans.empty() && spans.back().second >= x0)
                spans.back().second = std::max(spans.back().second, x1);
            else
                spans.push_back({x0, x1});
        }
        // Rows with the same spans as the row above extend its band.
        if (!spans.empty() && spans == prev && rects.size() > prevFirst && rects.back().bottom() == y - 1) {
            // A plain rectangle thus ends as one QRect, however many rows it has.
            for (size_t i = prevFirst; i < rects.size(); ++i) rects[i].setBottom(y);
            continue;
        }
        // An empty row also passes here and clears prev, so a shape that resumes below a gap
        // starts a new band.
        prevFirst = rects.size();
        for (auto& sp : spans) rects.push_back(QRect(sp.first, y, sp.second - sp.first, 1));
        prev = spans;
    }
    QRegion out;
    // setRects relies on the order built above: bands from top to bottom, and rectangles from left
    // to right without overlap. The final cut removes the extra column that the clamp allows on
    // either side.
    out.setRects(rects.data(), int(rects.size()));
    return out & lim;
}

// The regions of the paths scanned last on this thread: shapes clipped to their outline are drawn
// with the same path on every repaint, and scanning the outline cost more than drawing through it.
struct KeptPathRegion
{
    // Rejects most entries quickly; a match still has to pass the comparison of limit and path.
    uint64_t key = 0;
    QPainterPath path;
    QRect limit;
    QRegion region;
};
constexpr size_t kKeptPathRegions = 64;
constexpr int kMaxKeptElements = 512, kMaxKeptRects = 4096;
// Kept per thread, so lookups need no lock.
__attribute__((tls_model("initial-exec"))) thread_local std::vector<KeptPathRegion> t_keptRegions;
__attribute__((tls_model("initial-exec"))) thread_local size_t t_nextKept = 0;

// Hashes everything the result depends on: fill rule, limit, and each element in order.
// Coordinates go in by their bits, so 0.0 and -0.0 give different keys, which costs a second scan
// but never a wrong region.
uint64_t pathKey(const QPainterPath& path, const QRect& limit)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(uint64_t(path.fillRule()));
    mix(uint64_t(uint32_t(limit.left())) << 32 | uint32_t(limit.top()));
    mix(uint64_t(uint32_t(limit.right())) << 32 | uint32_t(limit.bottom()));
    for (int i = 0, n = path.elementCount(); i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        mix(std::bit_cast<uint64_t>(e.x) + uint64_t(e.type));
        mix(std::bit_cast<uint64_t>(e.y));
    }
    return h;
}

// Coordinates must match exactly, because a path moved by a fraction of a pixel can cover
// different pixels.
bool samePath(const QPainterPath& a, const QPainterPath& b)
{
    const int n = a.elementCount();
    if (n != b.elementCount() || a.fillRule() != b.fillRule()) return false;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = a.elementAt(i), f = b.elementAt(i);
        if (e.type != f.type || !(e.x == f.x) || !(e.y == f.y)) return false;
    }
    return true;
}
} // namespace

// Looks for the same path and limit among the kept regions and scans only on a miss. A limit that
// is not valid means the full coordinate range.
QRegion regionFromPath(const QPainterPath& path, const QRect& limit)
{
    // Long paths are scanned each time, which bounds the cost of hashing and comparing and the
    // memory kept.
    if (path.elementCount() > kMaxKeptElements) return scanPath(path, limit);
    const uint64_t key = pathKey(path, limit);
    for (const KeptPathRegion& k : t_keptRegions)
        if (k.key == key && k.limit == limit && samePath(k.path, path)) return k.region;
    QRegion out = scanPath(path, limit);
    if (out.rectCount() <= kMaxKeptRects) {
        // The list grows until it is full, and t_nextKept points at the new slot during that time.
        // After that it wraps round and overwrites the oldest entry; a hit does not make an entry
        // younger.
        if (t_keptRegions.size() < kKeptPathRegions) t_keptRegions.emplace_back();
        KeptPathRegion& k = t_keptRegions[t_nextKept];
        t_nextKept = (t_nextKept + 1) % kKeptPathRegions;
        k.key = key;
        k.path = path;
        k.limit = limit;
        k.region = out;
    }
    return out;
}

namespace {
// The DC's extent and clip, in the path's (surface) coordinates: a path's region beyond them
// cannot be drawn through.
QRect pathLimit(DcObj* d)
{
    Surface* t = d->target();
    // The parts are united, not intersected, so the limit spans the surface, the page and the
    // clip's bounds, whichever reaches furthest.
    QRect r(0, 0, t ? t->width : 0, t ? t->height : 0);
    if (d->kind == Kind::DC) r |= QRect(-d->offX(), -d->offY(), d->desc.physicalWidth, d->desc.physicalHeight);
    if (d->st.clip) r |= d->st.clip->boundingRect().translated(-d->offX(), -d->offY());
    // An empty result becomes a QRect that is not valid, which scanPath takes as no limit.
    return r.isEmpty() ? QRect() : r;
}
} // namespace

} // namespace gdi

using namespace gdi;

// Returns an empty region for a null or unknown handle, so callers cannot tell that from a region
// that is really empty.
QRegion GdiRegionArea(HRGN rgn)
{
    RegionObj* o = rgn ? region(rgn) : nullptr;
    return o ? o->rgn : QRegion();
}

BOOL GdiSetRegionArea(HRGN rgn, const QRegion& area)
{
    RegionObj* o = rgn ? region(rgn) : nullptr;
    if (!o) return FALSE;
    o->rgn = area;
    return TRUE;
}

HRGN CreateRectRgn(int l, int t, int r, int b) { return newRegion(QRegion(normRect(l, t, r, b))); }
HRGN CreateRectRgnIndirect(const RECT* rc)
{
    return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

// The outline is scanned by pixel centres, so the region usually consists of many one-row or
// few-row bands.
HRGN CreateEllipticRgn(int l, int t, int r, int b)
{
    QRect rc = normRect(l, t, r, b);
    QPainterPath p;
    p.addEllipse(QRectF(rc));
    return newRegion(regionFromPath(p));
}

HRGN CreateEllipticRgnIndirect(const RECT* rc)
{
    return rc ? CreateEllipticRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
{
    QRect rc = normRect(l, t, r, b);
    QPainterPath p;
    // w and h are the full width and height of the corner ellipse, while Qt wants radii: 20
    // becomes 10.0. Their sign is ignored.
    p.addRoundedRect(QRectF(rc), std::abs(w) / 2.0, std::abs(h) / 2.0);
    return newRegion(regionFromPath(p));
}

namespace {
// The rectangle a polygon of four corners (the first perhaps repeated) with sides along the axes
// covers, as its rows of pixel centres give it.
bool uprightRectangle(const POINT* p, int n, QRect& out)
{
    // Five points are accepted only if the last repeats the first, as in a closed rectangle.
    if (n == 5 && (p[4].x != p[0].x || p[4].y != p[0].y)) return false;
    if (n != 4 && n != 5) return false;
    // The first side may run horizontally (across) or vertically (down); in both cases corners 0
    // and 2 are opposite each other.
    const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    const bool down = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    if (!across && !down) return false;
    // Corners beyond the coordinate limit are left to the scan, which cuts them to it.
    for (int i = 0; i < 4; ++i)
        if (std::abs(p[i].x) > kMaxRegionCoord || std::abs(p[i].y) > kMaxRegionCoord) return false;
    out = normRect(p[0].x, p[0].y, p[2].x, p[2].y);
    return true;
}
} // namespace

HRGN CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int mode)
{
    if (!pts || !counts || polys <= 0) return nullptr;
    QRect upright;
    // The fill mode makes no difference to a single rectangle, so this shortcut ignores it and
    // skips the scan.
    if (polys == 1 && uprightRectangle(pts, counts[0], upright)) return newRegion(QRegion(upright));
    QPainterPath p;
    p.setFillRule(mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Runs on across polygons, because pts holds the points of all of them one after another.
    int k = 0;
    for (int i = 0; i < polys; ++i) {
        // One polygon with fewer than two points fails the whole call.
        if (counts[i] < 2) return nullptr;
        QPolygonF poly;
        for (int j = 0; j < counts[i]; ++j, ++k) poly << QPointF(pts[k].x, pts[k].y);
        p.addPolygon(poly);
        p.closeSubpath();
    }
    return newRegion(regionFromPath(p));
}

HRGN CreatePolygonRgn(const POINT* pts, int count, int mode) { return CreatePolyPolygonRgn(pts, &count, 1, mode); }

// Builds a region from a block laid out as GetRegionData writes it, optionally transformed by xf.
HRGN ExtCreateRegion(const XFORM* xf, DWORD count, const RGNDATA* data)
{
    if (!data || count < sizeof(RGNDATAHEADER) || data->rdh.dwSize < sizeof(RGNDATAHEADER) ||
        data->rdh.dwSize > count || data->rdh.iType != RDH_RECTANGLES)
        return nullptr;
    DWORD n = data->rdh.nCount;
    // The check above ensures dwSize <= count, so the subtraction cannot wrap, and size_t keeps a
    // large nCount from overflowing the product.
    if (size_t(n) * sizeof(RECT) > size_t(count) - data->rdh.dwSize)
        return nullptr; // more rectangles announced than the block holds
    const auto* rcs = reinterpret_cast<const RECT*>(reinterpret_cast<const char*>(data) + data->rdh.dwSize);
    std::vector<QRect> rects;
    rects.reserve(n);
    for (DWORD i = 0; i < n; ++i) {
        RECT r;
        // Copied out because the caller's block may not be aligned for RECT.
        std::memcpy(&r, rcs + i, sizeof r);
        if (xf) {
            // Corners may change order under a mirroring transform; normRect below sorts them.
            // With eM11 = -1, left 0 and right 10 become 0 and -10, giving -10 to 0.
            double l = r.left * xf->eM11 + r.top * xf->eM21 + xf->eDx;
            double t = r.left * xf->eM12 + r.top * xf->eM22 + xf->eDy;
            double rr = r.right * xf->eM11 + r.bottom * xf->eM21 + xf->eDx;
            double bb = r.right * xf->eM12 + r.bottom * xf->eM22 + xf->eDy;
            r = RECT{LONG(std::lround(l)), LONG(std::lround(t)), LONG(std::lround(rr)), LONG(std::lround(bb))};
        }
        QRect q = normRect(r.left, r.top, r.right, r.bottom);
        if (!q.isEmpty()) rects.push_back(q);
    }
    QRegion out;
    for (const QRect& q : rects) // rectangles may overlap or come unsorted
        out += q;
    return newRegion(out);
}

// Call it with null data to get the size needed, then again with a buffer. Returns 0 for a bad
// handle or too small a buffer.
DWORD GetRegionData(HRGN h, DWORD count, LPRGNDATA data)
{
    RegionObj* r = region(h);
    if (!r) return 0;
    DWORD n = DWORD(r->rgn.rectCount());
    DWORD need = sizeof(RGNDATAHEADER) + n * sizeof(RECT);
    if (!data) return need;
    if (count < need) return 0;
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = n;
    data->rdh.nRgnSize = n * sizeof(RECT);
    QRect b = r->rgn.boundingRect();
    // QRect's right and bottom are inclusive while RECT's are exclusive, hence the + 1: columns 0
    // to 9 are written as 0 to 10.
    data->rdh.rcBound = n ? RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1} : RECT{0, 0, 0, 0};
    auto* out = reinterpret_cast<char*>(data) + sizeof(RGNDATAHEADER);
    DWORD i = 0;
    for (const QRect& q : r->rgn) {
        RECT rc{q.left(), q.top(), q.right() + 1, q.bottom() + 1};
        std::memcpy(out + i++ * sizeof(RECT), &rc, sizeof rc);
    }
    return need;
}

// dst must already exist and may also be a or b, since the result is worked out before it is
// assigned. b is needed for every mode except RGN_COPY. On ERROR dst keeps its old area.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode)
{
    RegionObj* d = region(dst);
    RegionObj* ra = region(a);
    RegionObj* rb = region(b);
    if (!d || !ra || (mode != RGN_COPY && !rb)) return ERROR;
    switch (mode) {
    case RGN_AND: d->rgn = ra->rgn & rb->rgn; break;
    case RGN_OR: d->rgn = ra->rgn | rb->rgn; break;
    case RGN_XOR: d->rgn = ra->rgn ^ rb->rgn; break;
    case RGN_DIFF: d->rgn = ra->rgn - rb->rgn; break;
    case RGN_COPY: d->rgn = ra->rgn; break;
    default: return ERROR;
    }
    return regionType(d->rgn);
}

int OffsetRgn(HRGN h, int dx, int dy)
{
    RegionObj* r = region(h);
    if (!r) return ERROR;
    r->rgn.translate(dx, dy);
    return regionType(r->rgn);
}

BOOL SetRectRgn(HRGN h, int l, int t, int r, int b)
{
    RegionObj* o = region(h);
    if (!o) return FALSE;
    o->rgn = QRegion(normRect(l, t, r, b));
    return TRUE;
}

BOOL PtInRegion(HRGN h, int x, int y)
{
    RegionObj* r = region(h);
    return r && r->rgn.contains(QPoint(x, y));
}

// True if at least one pixel is shared; a rectangle that only touches the region's edge does not
// count.
BOOL RectInRegion(HRGN h, const RECT* rc)
{
    RegionObj* r = region(h);
    return r && rc && r->rgn.intersects(normRect(rc->left, rc->top, rc->right, rc->bottom));
}

int GetRgnBox(HRGN h, LPRECT rc)
{
    RegionObj* r = region(h);
    if (!r || !rc) return ERROR;
    QRect b = r->rgn.boundingRect();
    *rc = r->rgn.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return regionType(r->rgn);
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    RegionObj* ra = region(a);
    RegionObj* rb = region(b);
    // ERROR is 0, so a bad handle reads as not equal.
    if (!ra || !rb) return ERROR;
    return ra->rgn == rb->rgn;
}

namespace {
// A region in logical coordinates -> surface pixels (regions scale with the mapping mode).
QRegion regionToSurface(DcObj* d, const QRegion& r)
{
    // In MM_TEXT one unit is one pixel, so a shift is enough and the rectangles stay as they are.
    // With vpOrg.x 5, winOrg.x 2 and offX() 0, x = 10 lands on 13.
    if (d->st.mapMode == MM_TEXT)
        return r.translated(d->st.vpOrg.x - d->st.winOrg.x - d->offX(), d->st.vpOrg.y - d->st.winOrg.y - d->offY());
    QRegion out;
    // Other modes may scale or flip, so each rectangle is mapped by its edges and the results are
    // united.
    for (const QRect& q : r) {
        RECT s = lpToSurfaceRect(d, q.left(), q.top(), q.right() + 1, q.bottom() + 1);
        out += QRect(s.left, s.top, s.right - s.left, s.bottom - s.top);
    }
    return out;
}
} // namespace

BOOL FillRgn(HDC hdc, HRGN h, HBRUSH br)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        // The program may change or delete h before playback, so the replayed call gets a private
        // copy and the brush is retained. The drawing below still takes place now.
        HRGN copy = gdi::copyRegion(rec_, h);
        rec_.hold(br);
        rec_.keep([=](HDC t) { FillRgn(t, copy, br); });
    }

    DcObj* d = dc(hdc);
    RegionObj* r = region(h);
    Pattern p;
    if (!d || !r || !realizeBrush(d, br, p)) return FALSE;
    fillRegionRop(d, regionToSurface(d, r->rgn), p, 0xF0);
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN h)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        HRGN copy = gdi::copyRegion(rec_, h);
        // FillRgn below opens a nested scope that records nothing. On playback PaintRgn takes the
        // brush from the restored DC state.
        rec_.keep([=](HDC t) { PaintRgn(t, copy); });
    }

    DcObj* d = dc(hdc);
    return d ? FillRgn(hdc, h, d->st.brush) : FALSE;
}

BOOL InvertRgn(HDC hdc, HRGN h)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        HRGN copy = gdi::copyRegion(rec_, h);
        rec_.keep([=](HDC t) { InvertRgn(t, copy); });
    }

    DcObj* d = dc(hdc);
    RegionObj* r = region(h);
    if (!d || !r) return FALSE;
    // Inverting needs no brush, so the pattern keeps its defaults.
    Pattern p;
    fillRegionRop(d, regionToSurface(d, r->rgn), p, 0x55);
    return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN h, HBRUSH br, int w, int hh)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        HRGN copy = gdi::copyRegion(rec_, h);
        rec_.hold(br);
        rec_.keep([=](HDC t) { FrameRgn(t, copy, br, w, hh); });
    }

    DcObj* d = dc(hdc);
    RegionObj* r = region(h);
    Pattern p;
    // Besides rejecting an empty frame, the size check keeps the loops below from stepping by 0
    // and never ending.
    if (!d || !r || !realizeBrush(d, br, p) || w <= 0 || hh <= 0) return FALSE;
    // The frame: the region minus the region shrunk by w horizontally and h vertically.
    QRegion inner = r->rgn;
    // The offsets are -w, 0 and w, and likewise for hh. A pixel stays inside only if all the
    // shifted copies contain it: a 10 by 10 square with w = hh = 1 leaves 8 by 8, so the frame has
    // 36 pixels.
    for (int dx = -w; dx <= w; dx += w)
        for (int dy = -hh; dy <= hh; dy += hh) inner &= r->rgn.translated(dx, dy);
    fillRegionRop(d, regionToSurface(d, r->rgn - inner), p, 0xF0);
    return TRUE;
}

// Needs a finished path and uses it up. There is no RecordScope because the clip is part of the DC
// state that later entries copy.
BOOL SelectClipPath(HDC hdc, int mode)
{
    DcObj* d = dc(hdc);
    if (!d || !d->hasPath || d->inPath) return FALSE;
    QPainterPath p = d->path;
    // The fill mode in force now decides, not the one set while the path was built.
    p.setFillRule(d->st.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // The path is in surface pixels; adding the offset gives the device coordinates that clip
    // regions use.
    QRegion rg = regionFromPath(p, pathLimit(d)).translated(d->offX(), d->offY());
    d->hasPath = false;
    d->path = QPainterPath();
    HRGN tmp = newRegion(rg);
    int res = ExtSelectClipRgn(hdc, tmp, mode);
    // ExtSelectClipRgn works from a copy of the region, so the temporary one can go.
    DeleteObject(tmp);
    return res != ERROR;
}

// Uses up the path as SelectClipPath does, but gives the region to the caller, who must delete it.
HRGN PathToRegion(HDC hdc)
{
    DcObj* d = dc(hdc);
    if (!d || !d->hasPath || d->inPath) return nullptr;
    QPainterPath p = d->path;
    p.setFillRule(d->st.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Region coordinates are device coordinates.
    QRegion rg = regionFromPath(p, pathLimit(d)).translated(d->offX(), d->offY());
    d->hasPath = false;
    d->path = QPainterPath();
    return newRegion(rg);
}
