// Lines, shapes and paths with the platform's pixel rules, drawn by QPainter without anti-aliasing.
//
// Geometry is taken to surface pixels first (mapping modes only scale and move), so brushes stay
// aligned to the device. Fills sample pixel centres: Rectangle(l, t, r, b) fills [l, r - 1) and its
// one-pixel pen frames [l, r); Polygon fills its vertices' interior with the right and bottom edges
// left out.
#include "platform/gdi/GdiInternal.h"

#include <QPen>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace gdi {

namespace {
// A pen or brush pixel p put on the destination pixel dv under a mix mode (rop3: its spread form).
inline uint32_t mixPen(int rop2, uint8_t rop3, uint32_t p, uint32_t dv)
{
    switch (rop2) {
    case R2_COPYPEN: return p;
    case R2_XORPEN: return (p ^ dv) & 0xFFFFFF;
    case R2_NOTXORPEN: return ~(p ^ dv) & 0xFFFFFF;
    case R2_NOT: return ~dv & 0xFFFFFF;
    default: {
        uint32_t out = 0;
        for (int k = 0; k < 8; ++k)
            if (rop3 & (1 << k)) {
                uint32_t pp = (k & 4) ? p : ~p, dd = (k & 1) ? dv : ~dv;
                out |= pp & dd;
            }
        return out & 0xFFFFFF;
    }
    }
}
} // namespace

namespace {
// The pixels of the outermost layer of a thread, kept from one drawing call to the next: a fresh
// image per call cost more in allocating and mapping its pages than the drawing itself.
struct LayerStore
{
    std::vector<uint32_t> pixels;
    bool busy = false;
};
__attribute__((tls_model("initial-exec"))) thread_local LayerStore t_layerStore;
} // namespace

Layer::Layer(DcObj* d, const QRectF& bounds, bool whole) : d_(d)
{
    Surface* s = d->target();
    if (!s || (bounds.width() <= 0 && bounds.height() <= 0)) return;
    QRect b = bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
    clip_ = effectiveClip(d) & b;
    if (clip_.isEmpty()) return;
    box_ = whole ? b & QRect(0, 0, s->width, s->height) : clip_.boundingRect();
    const size_t count = size_t(box_.width()) * size_t(box_.height());
    if (!t_layerStore.busy && count <= (size_t(1) << 22)) {
        // A layer inside another (a drawing call made while one draws) gets an image of its own.
        t_layerStore.busy = shared_ = true;
        if (t_layerStore.pixels.size() < count) t_layerStore.pixels.resize(count);
        std::memset(t_layerStore.pixels.data(), 0, count * sizeof(uint32_t));
        image_ = new QImage(reinterpret_cast<uchar*>(t_layerStore.pixels.data()), box_.width(), box_.height(),
                            qsizetype(box_.width()) * 4, QImage::Format_ARGB32_Premultiplied);
    } else {
        image_ = new QImage(box_.size(), QImage::Format_ARGB32_Premultiplied);
        image_->fill(Qt::transparent);
    }
    painter_ = new QPainter(image_);
    painter_->translate(-box_.left(), -box_.top());
}

Layer::~Layer()
{
    delete painter_;
    delete image_;
    if (shared_) t_layerStore.busy = false;
}

namespace {
// Plain 32-bit surfaces as images for QPainter, each with a painter kept active on it: starting
// a painter cost more than painting a small shape. Every use saves and restores its state.
struct SurfaceImage
{
    uint8_t* row0 = nullptr;
    ptrdiff_t stride = 0;
    int w = 0, h = 0;
    QImage image; // over the surface's pixels; never copied
    std::unique_ptr<QPainter> painter;
    std::optional<QRect> clip; // the clip outside saved states, as callers keeping the state set it
    ~SurfaceImage() { painter.reset(); }
};

__attribute__((tls_model("initial-exec"))) thread_local SurfaceImage t_surfaces[2];
__attribute__((tls_model("initial-exec"))) thread_local int t_nextSurface = 0;

SurfaceImage& surfaceImage(const Surface& s)
{
    for (SurfaceImage& e : t_surfaces)
        if (e.row0 == s.row0 && e.stride == s.stride && e.w == s.width && e.h == s.height) return e;
    SurfaceImage& e = t_surfaces[t_nextSurface];
    t_nextSurface = (t_nextSurface + 1) % 2;
    e.painter.reset();
    e.clip.reset();
    e.image = QImage();
    e.row0 = s.row0;
    e.stride = s.stride;
    e.w = s.width;
    e.h = s.height;
    e.image = QImage(s.row0, s.width, s.height, s.stride, QImage::Format_RGB32);
    e.painter = std::make_unique<QPainter>(&e.image);
    return e;
}

// The clip drawing on the DC goes through, in surface pixels, when it is one rectangle (or none).
bool clipRectOf(DcObj* d, const Surface& s, QRect& out)
{
    if (d->systemClip || (d->st.clip && d->st.clip->rectCount() > 1)) return false;
    out = QRect(0, 0, s.width, s.height);
    if (d->st.clip) out &= d->st.clip->boundingRect().translated(-d->offX(), -d->offY());
    return true;
}

// First and last pixel of p[0, n) with its top byte set; -1 when there is none.
int firstPainted(const uint32_t* p, int n)
{
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0xFF000000FF000000u) return (p[i] >> 24) ? i : i + 1;
    }
    return i < n && (p[i] >> 24) ? i : -1;
}

int lastPainted(const uint32_t* p, int n)
{
    int i = n;
    for (; i >= 2; i -= 2) {
        uint64_t w;
        std::memcpy(&w, p + i - 2, 8);
        if (w & 0xFF000000FF000000u) return (p[i - 1] >> 24) ? i - 1 : i - 2;
    }
    return i == 1 && (p[0] >> 24) ? 0 : -1;
}

// Clears the top bytes QPainter set in the box; the stretch they covered, or an empty rectangle.
QRect settlePainted(const Surface& s, const QRect& box)
{
    int cl = INT_MAX, ct = INT_MAX, cr = INT_MIN, cb = INT_MIN;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        uint32_t* p = reinterpret_cast<uint32_t*>(s.row(y)) + box.left();
        const int first = firstPainted(p, box.width());
        if (first < 0) continue;
        const int last = lastPainted(p, box.width());
        for (int i = first; i <= last; ++i) p[i] &= 0xFFFFFF;
        cl = std::min(cl, box.left() + first);
        cr = std::max(cr, box.left() + last + 1);
        ct = std::min(ct, y);
        cb = y + 1;
    }
    return cl < cr ? QRect(cl, ct, cr - cl, cb - ct) : QRect();
}

__attribute__((tls_model("initial-exec"))) thread_local bool t_directBusy = false;
} // namespace

bool topBytesClear(const Surface& s, const QRect& box)
{
    const int x = box.left(), n = box.width();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(s.row(y)) + x;
        uint32_t any = 0;
        for (int i = 0; i < n; ++i) any |= p[i];
        if (any >> 24) return false;
    }
    return true;
}

DirectPaint::DirectPaint(DcObj* d, const QRectF& bounds, unsigned options) : d_(d)
{
    Surface* s = d->target();
    if (!s || t_directBusy) return;
    if (bounds.width() <= 0 && bounds.height() <= 0) {
        clippedAway_ = true;
        return;
    }
    const QRect near = bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
    QRect dcClip;
    const bool oneRect = clipRectOf(d, *s, dcClip);
    QRect box;
    QRegion clip;
    if (oneRect) {
        box = dcClip & near;
        if (box.isEmpty()) {
            clippedAway_ = true;
            return;
        }
    } else {
        clip = effectiveClip(d) & near;
        if (clip.isEmpty()) {
            clippedAway_ = true;
            return;
        }
        // Under a clip region QPainter's cosmetic lines light other pixels than unclipped ones.
        oneRect_ = clip.rectCount() == 1;
        if (!oneRect_ && !(options & kAnyClip)) return;
        box = clip.boundingRect();
    }
    if (!s->direct32() || s->stride <= 0) return;
    box_ = box;
    // On window images and printer bands the top byte carries nothing; in bitmaps it may be alpha,
    // and the pixels QPainter painted are found by the top byte it sets.
    settle_ = d->kind != Kind::DC;
    if (settle_ && !topBytesClear(*s, box_)) return;
    SurfaceImage& e = surfaceImage(*s);
    painter_ = e.painter.get();
    if (!painter_->isActive()) {
        painter_ = nullptr;
        return;
    }
    t_directBusy = true;
    if ((options & kKeepsState) && oneRect) {
        // What the shape paints lies inside near: the DC's clip itself gives the same pixels.
        if (e.clip != dcClip) painter_->setClipRect(dcClip);
        e.clip = dcClip;
        return;
    }
    saved_ = true;
    painter_->save();
    if (oneRect_)
        painter_->setClipRect(box_);
    else
        painter_->setClipRegion(clip);
}

DirectPaint::~DirectPaint()
{
    if (!painter_) return;
    if (saved_) painter_->restore();
    t_directBusy = false;
    const QRect changed = settle_ ? settlePainted(*d_->target(), box_) : box_;
    if (!changed.isEmpty()) notifyChanged(d_, changed);
}

void Layer::combine(bool blend, int rop2)
{
    if (!painter_) return;
    painter_->end();
    Surface& s = *d_->target();
    uint8_t rop3 = rop2ToRop3(rop2);
    std::vector<uint32_t> row, orig;
    QRect changed;
    for (const QRect& r : clip_) {
        int n = r.width();
        row.resize(size_t(n));
        orig.resize(size_t(n));
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const uint32_t* src =
                reinterpret_cast<const uint32_t*>(image_->constScanLine(y - box_.top())) + (r.left() - box_.left());
            if (blend && s.direct32()) {
                // One pass straight into the surface: blend what the layer covers.
                uint32_t* d = reinterpret_cast<uint32_t*>(s.row(y)) + r.left();
                int first = -1, last = -1;
                for (int i = 0; i < n; ++i) {
                    const uint32_t v = src[i], a = v >> 24;
                    if (!a) continue;
                    if (first < 0) first = i;
                    last = i;
                    if (a == 255) {
                        d[i] = v & 0xFFFFFF;
                        continue;
                    }
                    d[i] = overOpaque(v, a, d[i]);
                }
                if (first >= 0) changed |= QRect(r.left() + first, y, last - first + 1, 1);
                continue;
            }
            int first = -1, last = -1;
            for (int i = 0; i < n; ++i)
                if (src[i] >> 24) {
                    if (first < 0) first = i;
                    last = i;
                }
            if (first < 0) continue;
            int m = last - first + 1;
            int x0 = r.left() + first;
            uint32_t* d = s.direct32() ? reinterpret_cast<uint32_t*>(s.row(y)) + x0 : row.data();
            if (!s.direct32()) readRow(s, y, x0, m, d);
            if (s.bpp <= 8) std::copy(d, d + m, orig.begin());
            const uint32_t* sp = src + first;
            if (blend) {
                for (int i = 0; i < m; ++i) {
                    uint32_t v = sp[i], a = v >> 24;
                    if (!a) continue;
                    if (a == 255) {
                        d[i] = v & 0xFFFFFF;
                        continue;
                    }
                    d[i] = overOpaque(v, a, d[i]);
                }
            } else {
                for (int i = 0; i < m; ++i) {
                    uint32_t v = sp[i];
                    if ((v >> 24) >= 128) d[i] = mixPen(rop2, rop3, v & 0xFFFFFF, d[i]);
                }
            }
            if (!s.direct32()) writeRow(s, y, x0, m, d, s.bpp <= 8 ? orig.data() : nullptr);
            changed |= QRect(x0, y, m, 1);
        }
    }
    notifyChanged(d_, changed);
}

namespace {

struct PenSpec
{
    bool none = true;
    bool cosmetic = true;
    double width = 1;
    QColor color;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    QVector<qreal> dashes;
    bool insideFrame = false;
};

QColor qcolor(DcObj* d, COLORREF c)
{
    if ((c >> 24) == 1) c = GetNearestColor(HDC(static_cast<Object*>(d)), c);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

PenSpec penSpec(DcObj* d)
{
    PenSpec p;
    PenObj* o = pen(d->st.pen);
    if (!o || o->baseStyle() == PS_NULL) return p;
    p.none = false;
    p.color = qcolor(d, o->dcPen ? d->st.dcPenColor : o->color);
    bool geometric = (o->style & PS_TYPE_MASK) == PS_GEOMETRIC;
    double w = o->width * std::fabs(scaleX(d));
    p.cosmetic = !geometric && w <= 1.5;
    if (geometric && w < 1) w = 1;
    p.width = p.cosmetic ? 1 : std::max(1.0, std::round(w));
    p.insideFrame = o->baseStyle() == PS_INSIDEFRAME;
    if (geometric) {
        UINT cap = o->style & PS_ENDCAP_MASK, join = o->style & PS_JOIN_MASK;
        p.cap = cap == PS_ENDCAP_FLAT ? Qt::FlatCap : cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : Qt::RoundCap;
        p.join = join == PS_JOIN_BEVEL ? Qt::BevelJoin : join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin;
    }
    if (p.cosmetic) {
        p.cap = Qt::FlatCap;
        p.join = Qt::MiterJoin;
    }
    switch (o->baseStyle()) {
    case PS_DASH: p.dashes = {18, 6}; break;
    case PS_DOT: p.dashes = {3, 3}; break;
    case PS_DASHDOT: p.dashes = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: p.dashes = {9, 3, 3, 3, 3, 3}; break;
    case PS_ALTERNATE: p.dashes = {1, 1}; break;
    case PS_USERSTYLE:
        for (DWORD v : o->userStyle) p.dashes << qreal(std::max<DWORD>(v, 1));
        if (p.dashes.size() % 2) p.dashes << p.dashes.back();
        break;
    default: break;
    }
    if (!p.cosmetic && !p.dashes.isEmpty()) // dash lengths count in pen widths
        for (auto& v : p.dashes) v = v / p.width;
    return p;
}

QImage tileImage(const Pattern& p)
{
    QImage img(p.tw, p.th, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < p.th; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < p.tw; ++x) {
            size_t i = size_t(y) * p.tw + x;
            out[x] = (p.hasMask && !p.opaque[i]) ? 0u : (0xFF000000u | p.tile[i]);
        }
    }
    return img;
}

QRectF strokeBounds(const QPainterPath& path, const PenSpec& pen)
{
    double m = pen.none ? 0 : pen.width + 2;
    return path.boundingRect().adjusted(-m, -m, m, m);
}

// The QPen of the last stroke on this thread with what it was made from: shapes in a row mostly
// share their pen.
struct KeptQPen
{
    bool made = false;
    QColor color;
    PenSpec spec;
    QPen pen;
};
__attribute__((tls_model("initial-exec"))) thread_local KeptQPen t_qpen;

const QPen& qpenFor(const PenSpec& pen, const QColor& color)
{
    KeptQPen& k = t_qpen;
    if (k.made && k.color == color && k.spec.cosmetic == pen.cosmetic && k.spec.width == pen.width &&
        k.spec.cap == pen.cap && k.spec.join == pen.join && k.spec.dashes == pen.dashes)
        return k.pen;
    QPen qpen(color);
    qpen.setCapStyle(pen.cap);
    qpen.setJoinStyle(pen.join);
    if (!pen.dashes.isEmpty()) qpen.setDashPattern(pen.dashes);
    if (pen.cosmetic) {
        qpen.setWidth(1);
        qpen.setCosmetic(true);
    } else {
        qpen.setWidthF(pen.width);
    }
    k.made = true;
    k.color = color;
    k.spec = pen;
    k.pen = qpen;
    return k.pen;
}

void strokeWith(QPainter& qp, const QPainterPath& stroke, const PenSpec& pen, const QColor& color)
{
    const QPen& qpen = qpenFor(pen, color);
    if (pen.cosmetic) {
        // Qt's cosmetic stroker rounds to the nearest pixel; a quarter pixel puts integer
        // coordinates and curve extremes on the pixels the platform lights.
        qp.strokePath(stroke.translated(0.25, 0.25), qpen);
    } else {
        qp.strokePath(stroke.translated(0.5, 0.5), qpen);
    }
}

// First and last non-zero mark of m[0, n); -1 when there is none.
int firstMarked(const uint32_t* m, int n)
{
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        uint64_t w;
        std::memcpy(&w, m + i, 8);
        if (w) return i + std::countr_zero(w) / 32;
    }
    for (; i < n; ++i)
        if (m[i]) return i;
    return -1;
}

int lastMarked(const uint32_t* m, int n)
{
    int i = n;
    for (; i >= 2; i -= 2) {
        uint64_t w;
        std::memcpy(&w, m + i - 2, 8);
        if (w) return i - 1 - std::countl_zero(w) / 32;
    }
    while (--i >= 0)
        if (m[i]) return i;
    return -1;
}

// Solid brushes and every pen: QPainter marks the covered pixels in a layer kept between shapes,
// and the marks are coloured straight into the destination and cleared again.
const QColor kBrushMark(0, 0, 255), kPenMark(255, 0, 0);
constexpr uint32_t kPenMarkPx = 0xFFFF0000u;

// The brush or pen colour on every marked pixel of a row, run by run: the destination is only
// written, never read.
void copyMarks(uint32_t* d, const uint32_t* m, int n, uint32_t pen, uint32_t brush)
{
    int i = 0;
    while (i < n) {
        const uint32_t v = m[i];
        const uint64_t vv = uint64_t(v) << 32 | v;
        int j = i + 1;
        for (uint64_t a, b; j + 4 <= n; j += 4) {
            std::memcpy(&a, m + j, 8);
            std::memcpy(&b, m + j + 2, 8);
            if (a != vv || b != vv) break;
        }
        while (j < n && m[j] == v) ++j;
        if (v) std::fill(d + i, d + j, v == kPenMarkPx ? pen : brush);
        i = j;
    }
}

struct MaskCache
{
    std::unique_ptr<uint32_t[]> bits; // zero outside a draw
    QImage image;                     // over bits
    int w = 0, h = 0;
    bool busy = false;
    std::vector<uint32_t> row, orig;
};

__attribute__((tls_model("initial-exec"))) thread_local MaskCache t_mask;
constexpr size_t kKeptMask = size_t(1) << 20; // pixels; a larger layer goes after its shape

bool renderMasked(DcObj* d, const QRectF& bounds, const QPainterPath* fill, uint32_t brushPx,
                  const QPainterPath* stroke, const PenSpec& pen)
{
    MaskCache& mc = t_mask;
    if (mc.busy) return false;
    Surface& s = *d->target();
    if (d->st.rop2 == R2_COPYPEN) {
        // fillPath and strokePath leave the painter's state; only a miter reaches past the bounds.
        DirectPaint direct(d, bounds,
                           pen.none || pen.cosmetic || pen.join != Qt::MiterJoin ? DirectPaint::kKeepsState : 0u);
        if (direct.taken()) {
            if (QPainter* qp = direct.painter()) {
                if (fill) qp->fillPath(*fill, QColor::fromRgb(brushPx | 0xFF000000u));
                if (!pen.none) strokeWith(*qp, *stroke, pen, pen.color);
            }
            return true;
        }
    }
    if (bounds.width() <= 0 && bounds.height() <= 0) return true;
    const QRect near = bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
    QRegion clip = effectiveClip(d) & near;
    if (clip.isEmpty()) return true;
    // The marks cover the shape as far as the surface reaches and only the clip's part is coloured:
    // a clip cutting a line moves the pixels QPainter lights for it.
    const QRect box = near & QRect(0, 0, s.width, s.height);
    // With the clip one rectangle over the marks, every mark lies on the rows' marked stretches,
    // cleared as they go.
    const bool single = clip.rectCount() == 1 && clip.boundingRect() == box;
    if (box.width() > mc.w || box.height() > mc.h) {
        mc.image = QImage();
        mc.w = std::max(mc.w, (box.width() + 63) & ~63);
        mc.h = std::max(mc.h, (box.height() + 63) & ~63);
        mc.bits.reset(new uint32_t[size_t(mc.w) * size_t(mc.h)]());
        mc.image =
            QImage(reinterpret_cast<uchar*>(mc.bits.get()), mc.w, mc.h, 4 * mc.w, QImage::Format_ARGB32_Premultiplied);
    }
    mc.busy = true;
    {
        QPainter qp(&mc.image);
        qp.setClipRect(QRect(0, 0, box.width(), box.height()));
        qp.translate(-box.left(), -box.top());
        if (fill) qp.fillPath(*fill, kBrushMark);
        if (!pen.none) strokeWith(qp, *stroke, pen, kPenMark);
    }
    const int rop2 = d->st.rop2;
    const uint8_t rop3 = rop2ToRop3(rop2);
    const uint32_t penPx = pen.color.rgb() & 0xFFFFFF;
    const bool direct = s.direct32();
    int cl = INT_MAX, ct = INT_MAX, cr = INT_MIN, cb = INT_MIN;
    for (const QRect& r : clip) {
        const int n = r.width();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            uint32_t* mr = mc.bits.get() + size_t(y - box.top()) * mc.w + (r.left() - box.left());
            const int first = firstMarked(mr, n);
            if (first < 0) continue;
            const int m = lastMarked(mr, n) - first + 1;
            const int x0 = r.left() + first;
            uint32_t* mp = mr + first;
            uint32_t* dp;
            if (direct) {
                dp = reinterpret_cast<uint32_t*>(s.row(y)) + x0;
            } else {
                mc.row.resize(size_t(m));
                dp = mc.row.data();
                readRow(s, y, x0, m, dp);
                if (s.bpp <= 8) mc.orig.assign(dp, dp + m);
            }
            if (rop2 == R2_COPYPEN)
                copyMarks(dp, mp, m, penPx, brushPx);
            else
                for (int i = 0; i < m; ++i)
                    if (mp[i]) dp[i] = mixPen(rop2, rop3, mp[i] == kPenMarkPx ? penPx : brushPx, dp[i]);
            if (!direct) writeRow(s, y, x0, m, dp, s.bpp <= 8 ? mc.orig.data() : nullptr);
            if (single) std::memset(mp, 0, 4 * size_t(m));
            cl = std::min(cl, x0);
            cr = std::max(cr, x0 + m);
            ct = std::min(ct, y);
            cb = std::max(cb, y + 1);
        }
    }
    if (!single)
        for (int y = 0; y < box.height(); ++y)
            std::memset(mc.bits.get() + size_t(y) * mc.w, 0, 4 * size_t(box.width()));
    if (size_t(mc.w) * size_t(mc.h) > kKeptMask) {
        mc.image = QImage();
        mc.bits.reset();
        mc.w = mc.h = 0;
    }
    mc.busy = false;
    if (cl < cr) notifyChanged(d, QRect(cl, ct, cr - cl, cb - ct));
    return true;
}

// Draws: fill (with the selected brush) then stroke (with the selected pen).
void render(DcObj* d, const QPainterPath* fill, const QPainterPath* stroke)
{
    if (!d->target()) return;
    PenSpec pen = stroke ? penSpec(d) : PenSpec{};
    Pattern pat;
    const bool hasBrush = fill && realizeBrush(d, d->st.brush, pat) && !pat.none;
    if (pen.none && !hasBrush) return;
    QRectF bounds;
    if (hasBrush) bounds = fill->boundingRect();
    if (!pen.none) bounds = bounds.united(strokeBounds(*stroke, pen));
    if (!(hasBrush && pat.tile) && renderMasked(d, bounds, hasBrush ? fill : nullptr, pat.solid, stroke, pen)) return;
    // Pattern brushes: painted in colour straight onto the surface, or into a layer.
    auto paint = [&](QPainter& qp) {
        qp.setRenderHint(QPainter::Antialiasing, false);
        if (hasBrush) {
            qp.setBrushOrigin(QPoint(pat.ox, pat.oy));
            qp.fillPath(*fill, pat.tile ? QBrush(tileImage(pat)) : QBrush(QColor::fromRgb(pat.solid | 0xFF000000u)));
        }
        if (!pen.none) strokeWith(qp, *stroke, pen, pen.color);
    };
    if (d->st.rop2 == R2_COPYPEN) {
        DirectPaint direct(d, bounds);
        if (direct.taken()) {
            if (QPainter* qp = direct.painter()) paint(*qp);
            return;
        }
    }
    Layer layer(d, bounds, true);
    if (layer.empty()) return;
    paint(layer.painter());
    layer.combine(false, d->st.rop2);
}

QPointF toSurf(DcObj* d, double x, double y)
{
    double sx, sy;
    lpToSurface(d, x, y, sx, sy);
    return QPointF(std::floor(sx + 0.5), std::floor(sy + 0.5));
}

// toSurf for a run of points: the mapping's scales are divided out once, the rest as lpToSurface
// computes it.
struct SurfMap
{
    explicit SurfMap(const DcObj* d) : s(d->st), kx(scaleX(d)), ky(scaleY(d)), ox(d->offX()), oy(d->offY()) {}
    QPointF operator()(double x, double y) const
    {
        const double sx = (x - s.winOrg.x) * kx + s.vpOrg.x - ox, sy = (y - s.winOrg.y) * ky + s.vpOrg.y - oy;
        return QPointF(std::floor(sx + 0.5), std::floor(sy + 0.5));
    }
    const DcState& s;
    double kx, ky;
    int ox, oy;
};

// The box of a shape in surface pixels, [l, r) x [t, b), normalised.
QRectF shapeBox(DcObj* d, int l, int t, int r, int b)
{
    RECT s = lpToSurfaceRect(d, l, t, r, b);
    return QRectF(s.left, s.top, s.right - s.left, s.bottom - s.top);
}

// Adds to the path being recorded, or draws at once.
void emitShape(DcObj* d, const QPainterPath& fill, const QPainterPath& stroke, bool filled)
{
    if (d->inPath) {
        d->path.addPath(stroke);
        return;
    }
    QPainterPath f = fill;
    f.setFillRule(d->st.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    render(d, filled ? &f : nullptr, &stroke);
}

// Figure of a closed shape: the pen runs on (l, t)-(r - 1, b - 1); PS_INSIDEFRAME shrinks it so a
// wide pen stays inside the box.
QRectF figureRect(DcObj* d, const QRectF& box)
{
    PenSpec p = penSpec(d);
    QRectF f(box.left(), box.top(), box.width() - 1, box.height() - 1);
    if (!p.none && p.insideFrame && p.width > 1) {
        double in = (p.width - 1) / 2.0;
        f.adjust(in, in, -in, -in);
    }
    return f;
}

double radialAngle(const QRectF& r, double x, double y)
{
    QPointF c = r.center();
    double a = std::atan2(-(y - c.y()), x - c.x());
    // Qt's arc angles are parametric over the ellipse: convert the true angle.
    double rx = r.width() / 2, ry = r.height() / 2;
    if (rx > 0 && ry > 0) a = std::atan2(std::sin(a) / ry, std::cos(a) / rx);
    return a * 180.0 / M_PI;
}

// kind 0 arc, 1 chord, 2 pie
bool arcShape(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye, int kind, bool moveCur)
{
    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    QRectF box = shapeBox(d, l, t, r, b);
    QRectF f = figureRect(d, box);
    QPointF ps = toSurf(d, xs, ys), pe = toSurf(d, xe, ye);
    double a0 = radialAngle(f, ps.x(), ps.y()), a1 = radialAngle(f, pe.x(), pe.y());
    bool ccw = d->st.arcDirection == AD_COUNTERCLOCKWISE;
    if (scaleX(d) * scaleY(d) < 0) ccw = !ccw; // directions are meant in logical space
    double sweep = ccw ? a1 - a0 : a0 - a1;
    while (sweep <= 0) sweep += 360;
    while (sweep > 360) sweep -= 360;
    if (!ccw) sweep = -sweep;
    QPainterPath path;
    if (kind == 2) {
        path.moveTo(f.center());
        path.arcTo(f, a0, sweep);
        path.closeSubpath();
    } else {
        if (moveCur && !d->inPath) {
            QPointF cur = toSurf(d, d->st.curPos.x, d->st.curPos.y);
            path.moveTo(cur);
            QPainterPath tmp;
            tmp.arcMoveTo(f, a0);
            path.lineTo(tmp.currentPosition());
            path.arcTo(f, a0, sweep);
        } else {
            path.arcMoveTo(f, a0);
            path.arcTo(f, a0, sweep);
        }
        if (kind == 1) path.closeSubpath();
    }
    if (moveCur) {
        QPointF end = path.currentPosition();
        double sx = end.x() + d->offX(), sy = end.y() + d->offY();
        POINT p{LONG(std::lround(sx)), LONG(std::lround(sy))};
        DPtoLP(hdc, &p, 1);
        d->st.curPos = p;
    }
    emitShape(d, path, path, kind != 0);
    return TRUE;
}

QPolygonF polygonOf(DcObj* d, const POINT* pts, int n)
{
    QPolygonF poly;
    poly.reserve(n);
    const SurfMap map(d);
    for (int i = 0; i < n; ++i) poly << map(pts[i].x, pts[i].y);
    return poly;
}

} // namespace
} // namespace gdi

using namespace gdi;

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old)
{
    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    if (old) *old = d->st.curPos;
    d->st.curPos = {x, y};
    if (d->inPath) d->path.moveTo(toSurf(d, x, y));
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT out)
{
    DcObj* d = dc(hdc);
    if (!d || !out) return FALSE;
    *out = d->st.curPos;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        rec_.keep([=](HDC t) { LineTo(t, x, y); });
    }

    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    if (d->inPath) {
        if (d->path.elementCount() == 0) d->path.moveTo(toSurf(d, d->st.curPos.x, d->st.curPos.y));
        d->path.lineTo(toSurf(d, x, y));
    } else {
        QPainterPath p;
        p.moveTo(toSurf(d, d->st.curPos.x, d->st.curPos.y));
        p.lineTo(toSurf(d, x, y));
        render(d, nullptr, &p);
    }
    d->st.curPos = {x, y};
    return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* pts, const DWORD* counts, DWORD polys)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        std::vector<DWORD> c(counts, counts + (counts ? polys : 0));
        size_t n = 0;
        for (DWORD v : c) n += v;
        std::vector<POINT> p(pts, pts + (pts ? n : 0));
        rec_.keep([=](HDC t) { PolyPolyline(t, p.data(), c.data(), polys); });
    }

    DcObj* d = dc(hdc);
    if (!d || !pts || !counts) return FALSE;
    QPainterPath p;
    size_t k = 0;
    for (DWORD i = 0; i < polys; ++i) {
        if (counts[i] < 2) return FALSE;
        p.addPolygon(polygonOf(d, pts + k, int(counts[i])));
        k += counts[i];
    }
    if (d->inPath)
        d->path.addPath(p);
    else
        render(d, nullptr, &p);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pts, int count)
{
    if (count < 2) return FALSE;
    DWORD c = DWORD(count);
    return PolyPolyline(hdc, pts, &c, 1);
}

BOOL PolylineTo(HDC hdc, const POINT* pts, DWORD count)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        std::vector<POINT> p(pts, pts + (pts ? count : 0));
        rec_.keep([=](HDC t) { PolylineTo(t, p.data(), DWORD(p.size())); });
    }

    DcObj* d = dc(hdc);
    if (!d || !pts || count == 0) return FALSE;
    QPainterPath p;
    p.moveTo(toSurf(d, d->st.curPos.x, d->st.curPos.y));
    for (DWORD i = 0; i < count; ++i) p.lineTo(toSurf(d, pts[i].x, pts[i].y));
    if (d->inPath)
        d->path.connectPath(p);
    else
        render(d, nullptr, &p);
    d->st.curPos = pts[count - 1];
    return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int polys)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        std::vector<INT> c(counts, counts + (counts && polys > 0 ? polys : 0));
        size_t n = 0;
        for (INT v : c) n += v > 0 ? size_t(v) : 0;
        std::vector<POINT> p(pts, pts + (pts ? n : 0));
        rec_.keep([=](HDC t) { PolyPolygon(t, p.data(), c.data(), polys); });
    }

    DcObj* d = dc(hdc);
    if (!d || !pts || !counts || polys <= 0) return FALSE;
    QPainterPath p;
    int k = 0;
    for (int i = 0; i < polys; ++i) {
        if (counts[i] < 2) return FALSE;
        p.addPolygon(polygonOf(d, pts + k, counts[i]));
        p.closeSubpath();
        k += counts[i];
    }
    emitShape(d, p, p, true);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pts, int count) { return PolyPolygon(hdc, pts, &count, 1); }

BOOL PolyBezier(HDC hdc, const POINT* pts, DWORD count)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        std::vector<POINT> p(pts, pts + (pts ? count : 0));
        rec_.keep([=](HDC t) { PolyBezier(t, p.data(), DWORD(p.size())); });
    }

    DcObj* d = dc(hdc);
    if (!d || !pts || count < 4 || (count - 1) % 3) return FALSE;
    QPainterPath p;
    p.moveTo(toSurf(d, pts[0].x, pts[0].y));
    for (DWORD i = 1; i + 2 < count; i += 3)
        p.cubicTo(toSurf(d, pts[i].x, pts[i].y), toSurf(d, pts[i + 1].x, pts[i + 1].y),
                  toSurf(d, pts[i + 2].x, pts[i + 2].y));
    if (d->inPath)
        d->path.addPath(p);
    else
        render(d, nullptr, &p);
    return TRUE;
}

BOOL PolyBezierTo(HDC hdc, const POINT* pts, DWORD count)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        std::vector<POINT> p(pts, pts + (pts ? count : 0));
        rec_.keep([=](HDC t) { PolyBezierTo(t, p.data(), DWORD(p.size())); });
    }

    DcObj* d = dc(hdc);
    if (!d || !pts || count < 3 || count % 3) return FALSE;
    QPainterPath p;
    const SurfMap map(d);
    p.moveTo(map(d->st.curPos.x, d->st.curPos.y));
    for (DWORD i = 0; i + 2 < count; i += 3)
        p.cubicTo(map(pts[i].x, pts[i].y), map(pts[i + 1].x, pts[i + 1].y), map(pts[i + 2].x, pts[i + 2].y));
    if (d->inPath)
        d->path.connectPath(p);
    else
        render(d, nullptr, &p);
    d->st.curPos = pts[count - 1];
    return TRUE;
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        const int tp = t;
        rec_.keep([=](HDC t) { Rectangle(t, l, tp, r, b); });
    }

    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    QRectF box = shapeBox(d, l, t, r, b);
    if (box.width() < 1 || box.height() < 1) return TRUE;
    QPainterPath fill, stroke;
    fill.addRect(box.left(), box.top(), box.width() - 1, box.height() - 1);
    QRectF f = figureRect(d, box);
    stroke.addRect(f);
    if (d->inPath) {
        d->path.addRect(box.left(), box.top(), box.width() - 1, box.height() - 1);
        return TRUE;
    }
    render(d, &fill, &stroke);
    return TRUE;
}

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        const int tp = t;
        rec_.keep([=](HDC t) { RoundRect(t, l, tp, r, b, w, h); });
    }

    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    QRectF box = shapeBox(d, l, t, r, b);
    if (box.width() < 1 || box.height() < 1) return TRUE;
    double rx = std::fabs(w * scaleX(d)) / 2, ry = std::fabs(h * scaleY(d)) / 2;
    QRectF f = figureRect(d, box);
    QPainterPath fill, stroke;
    fill.addRoundedRect(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1), rx, ry);
    stroke.addRoundedRect(f, rx, ry);
    emitShape(d, fill, stroke, true);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int l, int t, int r, int b)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        const int tp = t;
        rec_.keep([=](HDC t) { Ellipse(t, l, tp, r, b); });
    }

    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    QRectF box = shapeBox(d, l, t, r, b);
    if (box.width() < 1 || box.height() < 1) return TRUE;
    QPainterPath fill, stroke;
    fill.addEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
    stroke.addEllipse(figureRect(d, box));
    emitShape(d, fill, stroke, true);
    return TRUE;
}

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        const int tp = t;
        rec_.keep([=](HDC t) { Arc(t, l, tp, r, b, xs, ys, xe, ye); });
    }

    return arcShape(hdc, l, t, r, b, xs, ys, xe, ye, 0, false);
}
BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        const int tp = t;
        rec_.keep([=](HDC t) { ArcTo(t, l, tp, r, b, xs, ys, xe, ye); });
    }

    return arcShape(hdc, l, t, r, b, xs, ys, xe, ye, 0, true);
}
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        const int tp = t;
        rec_.keep([=](HDC t) { Chord(t, l, tp, r, b, xs, ys, xe, ye); });
    }

    return arcShape(hdc, l, t, r, b, xs, ys, xe, ye, 1, false);
}
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        const int tp = t;
        rec_.keep([=](HDC t) { Pie(t, l, tp, r, b, xs, ys, xe, ye); });
    }

    return arcShape(hdc, l, t, r, b, xs, ys, xe, ye, 2, false);
}

// ---- paths ------------------------------------------------------------------------------
BOOL BeginPath(HDC hdc)
{
    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    d->inPath = true;
    d->hasPath = false;
    d->path = QPainterPath();
    return TRUE;
}

BOOL EndPath(HDC hdc)
{
    DcObj* d = dc(hdc);
    if (!d || !d->inPath) return FALSE;
    d->inPath = false;
    d->hasPath = true;
    return TRUE;
}

BOOL AbortPath(HDC hdc)
{
    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    d->inPath = d->hasPath = false;
    d->path = QPainterPath();
    return TRUE;
}

BOOL CloseFigure(HDC hdc)
{
    DcObj* d = dc(hdc);
    if (!d || !d->inPath) return FALSE;
    d->path.closeSubpath();
    return TRUE;
}

namespace {
BOOL usePath(HDC hdc, bool fill, bool stroke)
{
    DcObj* d = dc(hdc);
    if (!d || !d->hasPath || d->inPath) return FALSE;
    QPainterPath p = d->path;
    p.setFillRule(d->st.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    d->hasPath = false;
    d->path = QPainterPath();
    if (fill && stroke)
        render(d, &p, &p);
    else if (fill)
        render(d, &p, nullptr);
    else
        render(d, nullptr, &p);
    return TRUE;
}
} // namespace

BOOL StrokePath(HDC hdc)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        rec_.keep([=](HDC t) { StrokePath(t); });
    }
    return usePath(hdc, false, true);
}
BOOL FillPath(HDC hdc)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        rec_.keep([=](HDC t) { FillPath(t); });
    }
    return usePath(hdc, true, false);
}
BOOL StrokeAndFillPath(HDC hdc)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        rec_.keep([=](HDC t) { StrokeAndFillPath(t); });
    }
    return usePath(hdc, true, true);
}

BOOL FlattenPath(HDC hdc)
{
    DcObj* d = dc(hdc);
    if (!d || !d->hasPath) return FALSE;
    QPainterPath flat;
    for (const QPolygonF& poly : d->path.toSubpathPolygons()) flat.addPolygon(poly);
    d->path = flat;
    return TRUE;
}

int GetPath(HDC hdc, LPPOINT pts, LPBYTE types, int count)
{
    DcObj* d = dc(hdc);
    if (!d || !d->hasPath) return -1;
    int n = d->path.elementCount();
    if (count == 0) return n;
    if (!pts || !types || count < n) return -1;
    for (int i = 0; i < n; ++i) {
        QPainterPath::Element e = d->path.elementAt(i);
        POINT p{LONG(std::lround(e.x + d->offX())), LONG(std::lround(e.y + d->offY()))};
        DPtoLP(hdc, &p, 1);
        pts[i] = p;
        types[i] = e.isMoveTo() ? PT_MOVETO : e.isLineTo() ? PT_LINETO : PT_BEZIERTO;
    }
    return n;
}
