// Fonts and text: LOGFONT to installed faces, metrics, extents, TextOut/ExtTextOut, DrawText.
// Text is UTF-8; counts and positions in the calls are bytes, a character never split.
// Advances are whole device pixels per character (no kerning), so measuring and drawing agree.
#include "platform/gdi/GdiInternal.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <vector>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <strings.h>
#include <unordered_map>

namespace gdi {
namespace {

const char* mapFace(const char* face, BYTE pitchFamily)
{
    static const std::pair<const char*, const char*> table[] = {
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"MS Shell Dlg", "Liberation Sans"},
        {"MS Shell Dlg 2", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Segoe UI", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Verdana", "DejaVu Sans"},
        {"Fixedsys", "Liberation Mono"},
        {"Terminal", "Liberation Mono"},
        {"Lucida Console", "Liberation Mono"},
        {"Consolas", "Liberation Mono"},
        {"Georgia", "Liberation Serif"},
        {"MS Serif", "Liberation Serif"},
    };
    if (face && *face) {
        for (auto& [from, to] : table)
            if (strcasecmp(face, from) == 0) return to;
        return face;
    }
    switch (pitchFamily & 0xF0) {
    case FF_ROMAN: return "Liberation Serif";
    case FF_MODERN: return "Liberation Mono";
    default: return (pitchFamily & 3) == FIXED_PITCH ? "Liberation Mono" : "Liberation Sans";
    }
}

struct FontInst
{
    QFont font;
    QRawFont raw;
    int ascent = 0, descent = 0, height = 0, internalLeading = 0, externalLeading = 0;
    int aveWidth = 0, maxWidth = 0;
    double em = 0;
    // The strike-out line's height above the baseline and its thickness, in device pixels:
    // the font's own (its OS/2 table) where it has them.
    // Read from the font's tables once (on every metrics call they cost more than the text).
    int strikeoutPos = -1, strikeoutThick = -1;
    int strikeoutPosition()
    {
        if (strikeoutPos < 0) strikeoutPos = os2Value(28, 0.3 * ascent);
        return strikeoutPos;
    }
    int strikeoutSize()
    {
        if (strikeoutThick < 0) strikeoutThick = os2Value(26, std::max(1.0, std::round(raw.lineThickness())));
        return strikeoutThick;
    }
    // The face's own measures the metrics calls report, read once: on every call they cost more
    // than the text drawn after them.
    struct Measures
    {
        double unitsPerEm, capHeight, xHeight, lineThickness, underlinePosition;
        bool fixedPitch;
    };
    std::optional<Measures> measured;
    const Measures& measures()
    {
        if (!measured)
            measured = Measures{raw.unitsPerEm(),    raw.capHeight(),         raw.xHeight(),
                                raw.lineThickness(), raw.underlinePosition(), QFontInfo(font).fixedPitch()};
        return *measured;
    }
    int os2Value(int offset, double fallback) const
    {
        const QByteArray os2 = raw.fontTable("OS/2");
        const double upem = raw.unitsPerEm();
        if (os2.size() >= offset + 2 && upem > 0) {
            const int v = int16_t((uchar(os2[offset]) << 8) | uchar(os2[offset + 1]));
            if (v > 0) return std::max(1, int(std::lround(v * raw.pixelSize() / upem)));
        }
        return int(std::lround(fallback));
    }
    // Coverage of glyphs too large for Qt's cache, as QPainter fills their outlines at a fraction
    // (in 64ths of a pixel) past a pixel corner: made once, blended as QPainter blends the spans.
    struct Mask
    {
        int left = 0, top = 0, w = 0, h = 0;
        std::vector<uint8_t> cov;
        // Per row the stretches with coverage, fully covered ones apart: rows[y] .. rows[y + 1].
        struct Run
        {
            int x, n;
            bool full;
        };
        std::vector<Run> runs;
        std::vector<uint32_t> rows;
    };
    std::unordered_map<uint64_t, Mask> masks;
    // Null where the glyph is too large to keep or the thread's masks are over their budget.
    const Mask* mask(quint32 g, int fx, int fy);
    // Coverage of glyphs Qt keeps as pictures, as a layer gets it drawing the glyph alone there;
    // null where there is none to keep (a glyph in colours of its own) or over the budget.
    std::unordered_map<uint64_t, Mask> pictures;
    const Mask* picture(quint32 g, int fx, int fy);
    void keep(const Mask& m); // counts a new mask against the thread's budget
    // Ink boxes of the glyphs with a pixel of smoothing around them.
    std::unordered_map<quint32, QRectF> inks;
    const QRectF& ink(quint32 g)
    {
        auto it = inks.find(g);
        if (it == inks.end()) it = inks.emplace(g, raw.boundingRect(g).adjusted(-1, -1, 1, 1)).first;
        return it->second;
    }
    std::unordered_map<char32_t, std::pair<quint32, int>> glyphs;
    // Outlines of the glyphs drawn as paths (sizes Qt does not keep as pictures), made once.
    std::unordered_map<quint32, QPainterPath> outlines;
    const QPainterPath& outline(quint32 g)
    {
        auto it = outlines.find(g);
        if (it == outlines.end()) it = outlines.emplace(g, raw.pathForGlyph(g)).first;
        return it->second;
    }
    std::pair<quint32, int> glyph(char32_t c)
    {
        auto it = glyphs.find(c);
        if (it != glyphs.end()) return it->second;
        QString s = QString::fromUcs4(&c, 1);
        QList<quint32> g = raw.glyphIndexesForString(s);
        quint32 gi = g.isEmpty() ? 0 : g[0];
        int adv = 0;
        if (c != '\r' && c != '\n') {
            QList<QPointF> a = raw.advancesForGlyphIndexes(QList<quint32>{gi});
            adv = a.isEmpty() ? 0 : int(std::lround(a[0].x()));
        }
        return glyphs[c] = {gi, adv};
    }
};

// The coverage of m's box from a picture's alpha, its top left at `at`, with its runs.
void takeCoverage(FontInst::Mask& m, const QImage& img, QPoint at)
{
    m.cov.resize(size_t(m.w) * size_t(m.h));
    m.rows.reserve(size_t(m.h) + 1);
    for (int y = 0; y < m.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(at.y() + y)) + at.x();
        uint8_t* c = m.cov.data() + size_t(y) * m.w;
        for (int x = 0; x < m.w; ++x) c[x] = uint8_t(row[x] >> 24);
        m.rows.push_back(uint32_t(m.runs.size()));
        for (int x = 0; x < m.w;) {
            if (!c[x]) {
                ++x;
                continue;
            }
            const bool full = c[x] == 255;
            int e = x + 1;
            while (e < m.w && c[e] && (c[e] == 255) == full) ++e;
            m.runs.push_back({x, e - x, full});
            x = e;
        }
    }
    m.rows.push_back(uint32_t(m.runs.size()));
}

// Glyph masks of all fonts of the thread, dropped together when over their budget.
thread_local size_t t_maskBytes = 0;
thread_local std::vector<FontInst*> t_masked;
constexpr size_t kMaskBudget = size_t(32) << 20;

void trimMasks()
{
    if (t_maskBytes <= kMaskBudget) return;
    for (FontInst* f : t_masked) {
        f->masks.clear();
        f->pictures.clear();
    }
    t_masked.clear();
    t_maskBytes = 0;
}

void FontInst::keep(const Mask& m)
{
    if (masks.empty() && pictures.empty()) t_masked.push_back(this);
    t_maskBytes += m.cov.size() + m.runs.size() * sizeof(Mask::Run) + m.rows.size() * 4 + sizeof m;
}

const FontInst::Mask* FontInst::mask(quint32 g, int fx, int fy)
{
    const uint64_t key = uint64_t(g) << 12 | uint64_t(fx) << 6 | uint64_t(fy);
    auto it = masks.find(key);
    if (it != masks.end()) return &it->second;
    if (t_maskBytes > kMaskBudget) return nullptr;
    Mask m;
    QPainterPath p = outline(g).translated(fx / 64.0, fy / 64.0);
    p.setFillRule(Qt::WindingFill);
    if (!p.isEmpty()) {
        const QRectF br = p.controlPointRect();
        m.left = int(std::floor(br.left())) - 1;
        m.top = int(std::floor(br.top())) - 1;
        m.w = int(std::ceil(br.right())) + 1 - m.left;
        m.h = int(std::ceil(br.bottom())) + 1 - m.top;
        if (size_t(m.w) * size_t(m.h) > (size_t(1) << 20)) return nullptr;
        QImage img(m.w, m.h, QImage::Format_ARGB32_Premultiplied);
        img.fill(0);
        {
            QPainter qp(&img);
            qp.setRenderHint(QPainter::Antialiasing);
            qp.translate(-m.left, -m.top);
            qp.fillPath(p, Qt::white);
        }
        takeCoverage(m, img, QPoint(0, 0));
    }
    keep(m);
    return &masks.emplace(key, std::move(m)).first->second;
}

const FontInst::Mask* FontInst::picture(quint32 g, int fx, int fy)
{
    const uint64_t key = uint64_t(g) << 12 | uint64_t(fx) << 6 | uint64_t(fy);
    auto it = pictures.find(key);
    if (it != pictures.end()) return it->second.w < 0 ? nullptr : &it->second;
    if (t_maskBytes > kMaskBudget) return nullptr;
    Mask m;
    // Kept as refused (a negative width), so that the glyph is not drawn again on every call.
    auto refuse = [&] {
        Mask none;
        none.w = -1;
        keep(none);
        pictures.emplace(key, std::move(none));
        return nullptr;
    };
    const QRectF ink = raw.boundingRect(g);
    if (ink.width() > 0 && ink.height() > 0) {
        // A margin wide enough for the smoothing; coverage reaching the image's edge would be cut.
        constexpr int kPad = 4;
        const int left = int(std::floor(ink.left())) - kPad, top = int(std::floor(ink.top())) - kPad;
        const int w = int(std::ceil(ink.right())) + kPad + 1 - left, h = int(std::ceil(ink.bottom())) + kPad + 1 - top;
        if (size_t(w) * size_t(h) > (size_t(1) << 20)) return refuse();
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(0);
        {
            QPainter qp(&img);
            QGlyphRun gr;
            gr.setRawFont(raw);
            gr.setGlyphIndexes({g});
            gr.setPositions({QPointF(0, 0)});
            qp.setPen(Qt::white);
            qp.drawGlyphRun(QPointF(-left + fx / 64.0, -top + fy / 64.0), gr);
        }
        // The covered box, found in the picture. A glyph in colours of its own, or smoothed per
        // colour channel, is no coverage: such glyphs are left to the painter.
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (row[x] >> 24) {
                    if (row[x] != (row[x] >> 24) * 0x01010101u) return refuse();
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = y;
                }
        }
        if (x1 >= 0) {
            if (x0 == 0 || y0 == 0 || x1 == w - 1 || y1 == h - 1) return refuse();
            m.left = left + x0;
            m.top = top + y0;
            m.w = x1 + 1 - x0;
            m.h = y1 + 1 - y0;
            takeCoverage(m, img, QPoint(x0, y0));
        }
    }
    keep(m);
    return &pictures.emplace(key, std::move(m)).first->second;
}

// The largest font size in device pixels, about 42 cm at 600 dpi: the face's ascent stays below
// the 16384 pixels that the font engine's metrics hold.
constexpr double kLargestPixelSize = 10000;

QFont makeFont(const LOGFONT& lf, double pixelSize)
{
    QFont f(QString::fromUtf8(mapFace(lf.lfFaceName, lf.lfPitchAndFamily)));
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(QFont::Weight(std::clamp<int>(lf.lfWeight ? int(lf.lfWeight) : 400, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(lf.lfQuality == NONANTIALIASED_QUALITY ? QFont::NoAntialias : QFont::PreferAntialias);
    return f;
}

FontInst* instFor(DcObj* d)
{
    thread_local std::map<std::string, std::unique_ptr<FontInst>> cache;
    FontObj* fo = font(d->st.font);
    if (!fo) fo = font(GetStockObject(SYSTEM_FONT));
    LOGFONT lf = fo->lf;
    double sy = std::fabs(scaleY(d));
    double h = lf.lfHeight * sy;
    std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
    key.append(reinterpret_cast<const char*>(&h), sizeof h);
    double sx = std::fabs(scaleX(d));
    key.append(reinterpret_cast<const char*>(&sx), sizeof sx);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    auto fi = std::make_unique<FontInst>();
    double px = std::fabs(h);
    if (h == 0) px = 16;
    if (h > 0) { // cell height: scale so that ascent + descent makes it
        QRawFont probe = QRawFont::fromFont(makeFont(lf, 1000));
        double cell = probe.ascent() + probe.descent();
        if (cell > 0) px = h * 1000.0 / cell;
    }
    // Heights come from files too; beyond this no page shows more of a glyph, and the metrics
    // in whole pixels stay within int.
    if (!(px <= kLargestPixelSize)) px = kLargestPixelSize;
    fi->font = makeFont(lf, px);
    if (lf.lfWidth > 0) {
        QRawFont probe = QRawFont::fromFont(fi->font);
        double ave = probe.averageCharWidth();
        if (ave > 0) fi->font.setStretch(std::clamp(int(std::lround(lf.lfWidth * sx * 100.0 / ave)), 1, 4000));
    }
    fi->raw = QRawFont::fromFont(fi->font);
    fi->em = px;
    fi->ascent = int(std::ceil(fi->raw.ascent() - 0.01));
    fi->descent = int(std::ceil(fi->raw.descent() - 0.01));
    fi->height = fi->ascent + fi->descent;
    fi->internalLeading = std::max(0, fi->height - int(std::lround(px)));
    fi->externalLeading = std::max(0, int(std::lround(fi->raw.leading())));
    fi->aveWidth = fi->glyph('x').second;
    fi->maxWidth = std::max(fi->aveWidth, int(std::lround(fi->raw.maxCharWidth())));
    FontInst* p = fi.get();
    cache[key] = std::move(fi);
    return p;
}

// One decoded character: code point, byte range, device advance.
struct Ch
{
    char32_t cp;
    int byteEnd;
    int adv;
    quint32 glyph;
};

char32_t decodeUtf8(const unsigned char* s, int len, int& i)
{
    unsigned c = s[i++];
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (!extra || i + extra > len) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned b = s[i];
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

std::vector<Ch> shape(DcObj* d, FontInst* fi, const char* text, int len)
{
    std::vector<Ch> out;
    if (!text || len <= 0) return out;
    int extra = int(std::lround(d->st.charExtra * std::fabs(scaleX(d))));
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < len;) {
        char32_t cp = decodeUtf8(s, len, i);
        auto [g, a] = fi->glyph(cp);
        out.push_back({cp, i, a + extra, g});
    }
    return out;
}

int widthOf(const std::vector<Ch>& v)
{
    int w = 0;
    for (const Ch& c : v) w += c.adv;
    return w;
}

// Whether the ink of a glyph may meet that of one before it along the run.
bool inksOverlap(FontInst* fi, const QList<quint32>& glyphs, const QList<QPointF>& pos)
{
    double right = -1e300;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QRectF& r = fi->ink(glyphs[i]);
        if (r.width() <= 2 || r.height() <= 2) continue; // no ink (a space)
        if (pos[i].x() + r.left() < right) return true;
        right = std::max(right, pos[i].x() + r.right());
    }
    return false;
}

// Glyph masks put on a 32-bit surface along the run from its origin in the text colour, within the
// clip: what QPainter gives filling the outlines there (an opaque colour over the covered fraction).
// False, with nothing drawn, where a mask is not at hand.
bool blendMasks(const Surface& s, const QRect& clip, FontInst* fi, const QList<quint32>& glyphs,
                const QList<QPointF>& pos, QPointF origin, uint32_t color)
{
    const double ox = std::floor(origin.x()), oy = std::floor(origin.y());
    const double fx = (origin.x() - ox) * 64, fy = (origin.y() - oy) * 64;
    if (fx != std::floor(fx) || fy != std::floor(fy)) return false;
    trimMasks(); // before taking any: dropping them later would leave these dangling
    std::vector<const FontInst::Mask*> masks(size_t(glyphs.size()));
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        if (!(masks[size_t(i)] = fi->mask(glyphs[i], int(fx), int(fy)))) return false;
    color |= 0xFF000000u;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const FontInst::Mask& m = *masks[size_t(i)];
        const int x0 = int(ox) + int(pos[i].x()) + m.left, y0 = int(oy) + int(pos[i].y()) + m.top;
        const QRect r = QRect(x0, y0, m.w, m.h) & clip;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // Mask column i is surface pixel x0 + i.
            uint32_t* d = reinterpret_cast<uint32_t*>(s.row(y));
            const uint8_t* c = m.cov.data() + size_t(y - y0) * m.w;
            for (uint32_t k = m.rows[size_t(y - y0)]; k < m.rows[size_t(y - y0) + 1]; ++k) {
                const FontInst::Mask::Run& run = m.runs[k];
                const int a = std::max(run.x, r.left() - x0), b = std::min(run.x + run.n, r.right() + 1 - x0);
                if (run.full) {
                    if (a < b) std::fill(d + x0 + a, d + x0 + b, color);
                    continue;
                }
                for (int i = a; i < b; ++i) d[x0 + i] = byteMul(color, c[i]) + byteMul(d[x0 + i], 255u - c[i]);
            }
        }
    }
    return true;
}

// What blending glyph pictures keeps per thread: the colour's share per coverage, per coverage the
// last pixel blended and what it gave (text mostly lies on a plain ground), and rows to work in.
struct PictureScratch
{
    struct Placed
    {
        const FontInst::Mask* m;
        int x0, y0;
    };
    struct Span
    {
        const FontInst::Mask* m;
        const uint8_t* c; // the row's coverage by surface pixel: c[x]
        int x0, a, b;     // the glyph's left and the stretch of its row with coverage, within the clip
        uint32_t k0, k1;
    };
    uint32_t src = 0;
    uint32_t share[256], under[256], gave[256];
    std::vector<Placed> placed;
    std::vector<Span> spans;
    std::vector<std::pair<int, int>> shared;
    std::vector<uint32_t> layerRow;
};

// Out of line: thread-local storage looked up once per call, not once per pixel.
[[gnu::noinline]] PictureScratch* pictureScratch()
{
    thread_local PictureScratch scratch;
    return &scratch;
}

// Glyph pictures along an upright run put on a 32-bit surface within the clip, with the pixels a
// layer gives: the glyphs blended one after another into a clear layer (a later glyph over an
// earlier one where they overlap), the layer then blended once onto the surface. Row by row in a
// row of such a layer. False, with nothing drawn, where a picture is not at hand.
bool blendGlyphPictures(DcObj* d, const QRegion& clip, FontInst* fi, const QList<quint32>& glyphs,
                        const QList<QPointF>& pos, QPointF origin, uint32_t color)
{
    const double ox = std::floor(origin.x()), oy = std::floor(origin.y());
    const double fx = (origin.x() - ox) * 64, fy = (origin.y() - oy) * 64;
    if (fx != std::floor(fx) || fy != std::floor(fy)) return false;
    trimMasks(); // before taking any: dropping them later would leave these dangling
    PictureScratch* const t = pictureScratch();
    using Placed = PictureScratch::Placed;
    using Span = PictureScratch::Span;
    std::vector<Placed>& placed = t->placed;
    std::vector<uint32_t>& layerRow = t->layerRow;
    std::vector<Span>& spans = t->spans;
    std::vector<std::pair<int, int>>& shared = t->shared;
    placed.clear();
    QRect inked;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const FontInst::Mask* m = fi->picture(glyphs[i], int(fx), int(fy));
        if (!m) return false;
        if (!m->w) continue;
        const Placed p{m, int(ox) + int(pos[i].x()) + m->left, int(oy) + int(pos[i].y()) + m->top};
        placed.push_back(p);
        inked |= QRect(p.x0, p.y0, m->w, m->h);
    }
    const Surface& s = *d->target();
    const uint32_t src = color | 0xFF000000u, px = color & 0xFFFFFF;
    // A pixel of one glyph alone takes the glyph straight, as the layer would give it; pixels two
    // glyphs may share go through a row of the layer. Shared are at most the stretches of each
    // glyph's row within those of the glyphs before it.
    if (t->src != src) {
        t->src = src;
        for (uint32_t c = 0; c < 256; ++c) t->share[c] = byteMul(src, c);
        std::fill(std::begin(t->under), std::end(t->under), ~0u);
    }
    // Pixels [a, b) of a run: full, or covered as c[x] gives.
    auto alone = [px, t](uint32_t* dp, int a, int b, bool full, const uint8_t* c) {
        if (full) {
            std::fill(dp + a, dp + b, px);
            return;
        }
        for (int x = a; x < b; ++x) {
            const uint32_t v = dp[x] & 0xFFFFFF, k = c[x];
            if (t->under[k] != v) {
                t->under[k] = v;
                t->gave[k] = overOpaque(t->share[k], k, v);
            }
            dp[x] = t->gave[k];
        }
    };
    auto inLayer = [src, t](uint32_t* L, int a, int b, bool full, const uint8_t* c) {
        if (full) {
            std::fill(L + a, L + b, src);
            return;
        }
        for (int x = a; x < b; ++x) L[x] = t->share[c[x]] + byteMul(L[x], 255u - c[x]);
    };
    QRect changed;
    for (const QRect& cr : clip) {
        const QRect r = cr & inked;
        if (r.isEmpty()) continue;
        if (layerRow.size() < size_t(r.width())) layerRow.resize(size_t(r.width()));
        uint32_t* L = layerRow.data() - r.left(); // L[x]: the layer's pixel over surface pixel x
        for (int y = r.top(); y <= r.bottom(); ++y) {
            spans.clear();
            shared.clear();
            int lo = INT_MAX, hi = INT_MIN;
            for (const Placed& p : placed) {
                const FontInst::Mask& m = *p.m;
                if (y < p.y0 || y >= p.y0 + m.h) continue;
                const size_t my = size_t(y - p.y0);
                const uint32_t k0 = m.rows[my], k1 = m.rows[my + 1];
                if (k0 == k1) continue;
                const int a = std::max(p.x0 + m.runs[k0].x, r.left());
                const int b = std::min(p.x0 + m.runs[k1 - 1].x + m.runs[k1 - 1].n, r.right() + 1);
                if (a >= b) continue;
                if (lo < hi && a < hi && b > lo) shared.emplace_back(std::max(a, lo), std::min(b, hi));
                lo = std::min(lo, a);
                hi = std::max(hi, b);
                spans.push_back({p.m, m.cov.data() + my * size_t(m.w) - p.x0, p.x0, a, b, k0, k1});
            }
            if (spans.empty()) continue;
            uint32_t* dp = reinterpret_cast<uint32_t*>(s.row(y));
            // The surface rows are far apart: ask for the next rows' pixels while this one is blended.
            if (y + 3 <= r.bottom()) {
                const uint32_t* next = reinterpret_cast<const uint32_t*>(s.row(y + 3));
                for (int x = lo; x < hi; x += 16) __builtin_prefetch(next + x, 1);
                __builtin_prefetch(next + hi - 1, 1);
            }
            if (shared.size() > 1) {
                std::sort(shared.begin(), shared.end());
                size_t n = 0;
                for (size_t i = 1; i < shared.size(); ++i)
                    if (shared[i].first <= shared[n].second)
                        shared[n].second = std::max(shared[n].second, shared[i].second);
                    else
                        shared[++n] = shared[i];
                shared.resize(n + 1);
            }
            for (const auto& [a, b] : shared) std::fill(L + a, L + b, 0u);
            for (const Span& sp : spans) {
                const FontInst::Mask& m = *sp.m;
                for (uint32_t k = sp.k0; k < sp.k1; ++k) {
                    const FontInst::Mask::Run& run = m.runs[k];
                    int a = std::max(sp.x0 + run.x, sp.a);
                    const int b = std::min(sp.x0 + run.x + run.n, sp.b);
                    // The run in pieces: alone on the surface, shared in the layer's row.
                    for (const auto& [sa, sb] : shared) {
                        if (a >= b) break;
                        if (sb <= a) continue;
                        const int e = std::min(b, sa);
                        if (a < e) alone(dp, a, e, run.full, sp.c);
                        a = std::max(a, e);
                        const int f = std::min(b, sb);
                        if (a < f) inLayer(L, a, f, run.full, sp.c);
                        a = std::max(a, f);
                    }
                    if (a < b) alone(dp, a, b, run.full, sp.c);
                }
            }
            for (const auto& [a, b] : shared)
                for (int x = a; x < b; ++x) {
                    const uint32_t v = L[x], al = v >> 24;
                    if (al) dp[x] = al == 255 ? v & 0xFFFFFF : overOpaque(v, al, dp[x]);
                }
            changed |= QRect(lo, y, hi - lo, 1);
        }
    }
    if (!changed.isEmpty()) notifyChanged(d, changed);
    return true;
}

int toLogicalX(DcObj* d, int dev) { return int(std::lround(dev / std::fabs(scaleX(d)))); }
int toLogicalY(DcObj* d, int dev) { return int(std::lround(dev / std::fabs(scaleY(d)))); }

// Draws a run with its baseline origin at `origin` (surface pixels), along the escapement angle.
// `advances` give the device pen advance per character; `underlineIdx` marks one character's underline.
void drawRun(DcObj* d, FontInst* fi, const std::vector<Ch>& run, const std::vector<int>& adv, QPointF origin,
             bool opaque, const QRectF* opaqueRect, const QRectF* clipRect, int underlineIdx = -1)
{
    FontObj* fo = font(d->st.font);
    const LOGFONT& lf = fo ? fo->lf : font(GetStockObject(SYSTEM_FONT))->lf;
    double angle = lf.lfEscapement / 10.0;
    if (scaleY(d) * scaleX(d) < 0) angle = -angle;
    int total = 0;
    for (int a : adv) total += a;
    QTransform tr;
    tr.translate(origin.x(), origin.y());
    tr.rotate(-angle);
    QRectF cell(0, -fi->ascent, total, fi->height);
    QRectF bounds = tr.mapRect(cell);
    if (opaqueRect) bounds = bounds.united(*opaqueRect);
    if (clipRect) bounds = bounds.intersected(*clipRect);
    QList<quint32> glyphs;
    QList<QPointF> pos;
    int x = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        if (run[i].cp >= 0x20) {
            glyphs << run[i].glyph;
            pos << QPointF(x, 0);
        }
        x += adv[i];
    }
    // Qt keeps glyph pictures up to 64 pixels; larger glyphs it would outline anew on every call.
    constexpr double kLargestCachedGlyph = 64;
    const bool asPath = !glyphs.isEmpty() && fi->em * std::sqrt(std::fabs(tr.determinant())) > kLargestCachedGlyph;
    // Upright glyph pictures are blended here as a layer blends them, on the surfaces the direct
    // route takes, under any clip: overlapping glyphs as well, and without a painter.
    const bool decorated = opaque || opaqueRect || lf.lfUnderline || lf.lfStrikeOut ||
                           (underlineIdx >= 0 && size_t(underlineIdx) < run.size());
    if (!asPath && angle == 0 && !decorated && !glyphs.isEmpty() && lf.lfQuality != NONANTIALIASED_QUALITY &&
        (!clipRect || QRectF(clipRect->toRect()) == *clipRect)) {
        Surface* s = d->target();
        if (s && s->direct32() && s->stride > 0) {
            QRegion clip = effectiveClip(d) & bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
            if (clipRect) clip &= clipRect->toRect();
            if (clip.isEmpty()) return;
            if ((d->kind == Kind::DC || topBytesClear(*s, clip.boundingRect())) &&
                blendGlyphPictures(d, clip, fi, glyphs, pos, origin, colorToPixel(d->st.textColor)))
                return;
        }
    }
    // Else straight onto the surface where that blends as the layer does, or through a layer.
    // Glyph pictures are blended one by one: where two overlap the layer rounds differently.
    const bool overlap = inksOverlap(fi, glyphs, pos);
    std::optional<DirectPaint> direct;
    if (asPath || !overlap) direct.emplace(d, bounds, DirectPaint::kAnyClip);
    if (direct && direct->taken() && !direct->painter()) return;
    QPainter* onSurface = direct ? direct->painter() : nullptr;
    std::optional<Layer> layer;
    if (!onSurface) {
        layer.emplace(d, bounds);
        if (layer->empty()) return;
    }
    QPainter& qp = onSurface ? *onSurface : layer->painter();
    if (clipRect) qp.setClipRect(*clipRect, onSurface ? Qt::IntersectClip : Qt::ReplaceClip);
    if (opaqueRect)
        qp.fillRect(*opaqueRect, QColor(GetRValue(d->st.bkColor), GetGValue(d->st.bkColor), GetBValue(d->st.bkColor)));
    qp.setTransform(tr, true);
    QColor fg(GetRValue(d->st.textColor), GetGValue(d->st.textColor), GetBValue(d->st.textColor));
    if (opaque) qp.fillRect(cell, QColor(GetRValue(d->st.bkColor), GetGValue(d->st.bkColor), GetBValue(d->st.bkColor)));
    // Large upright glyphs apart from each other come from their masks, not outlined on every call.
    QRect maskClip = direct && onSurface && direct->oneRect() ? direct->box() : QRect();
    if (clipRect) {
        if (QRectF(clipRect->toRect()) != *clipRect) maskClip = QRect();
        maskClip &= clipRect->toRect();
    }
    const bool masked = asPath && onSurface && angle == 0 && !overlap && lf.lfQuality != NONANTIALIASED_QUALITY &&
                        !maskClip.isNull() &&
                        blendMasks(*d->target(), maskClip, fi, glyphs, pos, origin, colorToPixel(d->st.textColor));
    if (asPath && !masked) {
        QPainterPath path;
        for (qsizetype i = 0; i < glyphs.size(); ++i) path.addPath(fi->outline(glyphs[i]).translated(pos[i]));
        path.setFillRule(Qt::WindingFill);
        qp.setRenderHint(QPainter::Antialiasing, lf.lfQuality != NONANTIALIASED_QUALITY);
        qp.fillPath(path, fg);
    } else if (!asPath && !glyphs.isEmpty()) {
        QGlyphRun gr;
        gr.setRawFont(fi->raw);
        gr.setGlyphIndexes(glyphs);
        gr.setPositions(pos);
        qp.setPen(fg);
        qp.drawGlyphRun(QPointF(0, 0), gr);
    }
    double thick = std::max(1.0, std::round(fi->raw.lineThickness()));
    if (lf.lfUnderline) {
        double y = std::max(1.0, std::round(fi->raw.underlinePosition()));
        qp.fillRect(QRectF(0, y, total, thick), fg);
    }
    if (lf.lfStrikeOut) qp.fillRect(QRectF(0, -fi->strikeoutPosition(), total, fi->strikeoutSize()), fg);
    if (underlineIdx >= 0 && size_t(underlineIdx) < run.size()) {
        int ux = 0;
        for (int i = 0; i < underlineIdx; ++i) ux += adv[size_t(i)];
        double y = std::max(1.0, std::round(fi->raw.underlinePosition()));
        qp.fillRect(QRectF(ux, y, adv[size_t(underlineIdx)], thick), fg);
    }
    if (layer) layer->combine(true, R2_COPYPEN);
}

BOOL textOut(HDC hdc, int x, int y, UINT options, const RECT* rc, const char* text, int len, const INT* dx)
{
    DcObj* d = dc(hdc);
    if (!d || len < 0) return FALSE;
    FontInst* fi = instFor(d);
    std::vector<Ch> run = shape(d, fi, text, len);
    std::vector<int> adv(run.size());
    double sx = std::fabs(scaleX(d));
    for (size_t i = 0; i < run.size(); ++i) {
        if (dx) {
            // Widths are per byte: a character takes the widths of all its bytes.
            int from = i ? run[i - 1].byteEnd : 0, sum = 0;
            for (int b = from; b < run[i].byteEnd; ++b) sum += dx[b];
            adv[i] = int(std::lround(sum * sx));
        } else {
            adv[i] = run[i].adv;
        }
    }
    int total = 0;
    for (int a : adv) total += a;
    UINT align = d->st.textAlign;
    bool useCp = align & TA_UPDATECP;
    POINT ref = useCp ? d->st.curPos : POINT{x, y};
    double rx, ry;
    lpToSurface(d, ref.x, ref.y, rx, ry);
    rx = std::floor(rx + 0.5);
    ry = std::floor(ry + 0.5);
    FontObj* fo = font(d->st.font);
    double angle = (fo ? fo->lf.lfEscapement : 0) / 10.0 * M_PI / 180.0;
    if (scaleY(d) * scaleX(d) < 0) angle = -angle;
    double ox = 0, oy = 0; // offset of the baseline start from the reference point, text frame
    switch (align & (TA_CENTER)) {
    case TA_RIGHT: ox = -total; break;
    case TA_CENTER: ox = -total / 2.0; break;
    default: break;
    }
    switch (align & TA_BASELINE) {
    case TA_BASELINE: break;
    case TA_BOTTOM: oy = -fi->descent; break;
    default: oy = fi->ascent; break;
    }
    QPointF origin(rx + ox * std::cos(angle) + oy * std::sin(angle), ry - ox * std::sin(angle) + oy * std::cos(angle));
    std::optional<QRectF> r;
    if (rc) {
        RECT s = lpToSurfaceRect(d, rc->left, rc->top, rc->right, rc->bottom);
        r = QRectF(s.left, s.top, s.right - s.left, s.bottom - s.top);
    }
    bool opaqueBox = (options & ETO_OPAQUE) && r;
    if (opaqueBox) { // the box in the background colour, by the raster engine
        Pattern p;
        p.solid = colorToPixel(d->st.bkColor);
        fillRegionRop(d, QRegion(r->toRect()), p, 0xF0);
    }
    const QRectF* clip = (options & ETO_CLIPPED) && r ? &*r : nullptr;
    bool bk = d->st.bkMode == OPAQUE && !opaqueBox;
    if (!run.empty()) drawRun(d, fi, run, adv, origin, bk, nullptr, clip);
    if (useCp) {
        int moved = int(std::lround((align & TA_CENTER) == TA_RIGHT    ? -total / sx
                                    : (align & TA_CENTER) == TA_CENTER ? 0
                                                                       : total / sx));
        d->st.curPos.x += moved;
    }
    return TRUE;
}

} // namespace
} // namespace gdi

using namespace gdi;

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int len)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        // The count as given (a negative one draws nothing, as here).
        const std::string s(text ? text : "", text && len > 0 ? size_t(len) : 0);
        rec_.keep([=](HDC t) { TextOut(t, x, y, s.data(), len < 0 ? len : int(s.size())); });
    }
    return textOut(hdc, x, y, 0, nullptr, text, len, nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT len, const INT* dx)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        const RECT r = rc ? *rc : RECT{};
        const std::string s(text ? text : "", text ? len : 0);
        std::vector<INT> w(dx, dx + (dx ? size_t(len) : 0));
        rec_.keep([=](HDC t) {
            ExtTextOut(t, x, y, options, rc ? &r : nullptr, s.data(), UINT(s.size()), dx ? w.data() : nullptr);
        });
    }

    return textOut(hdc, x, y, options, rc, text, int(len), dx);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int len, LPSIZE size)
{
    DcObj* d = dc(hdc);
    if (!d || !size || len < 0) return FALSE;
    FontInst* fi = instFor(d);
    std::vector<Ch> run = shape(d, fi, text, len);
    *size = SIZE{toLogicalX(d, widthOf(run)), toLogicalY(d, fi->height)};
    return TRUE;
}

BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int len, int maxExtent, LPINT fit, LPINT dx, LPSIZE size)
{
    DcObj* d = dc(hdc);
    if (!d || len < 0) return FALSE;
    FontInst* fi = instFor(d);
    std::vector<Ch> run = shape(d, fi, text, len);
    int w = 0, fitBytes = 0, prevEnd = 0;
    bool fitting = true;
    for (const Ch& c : run) {
        w += c.adv;
        int lw = toLogicalX(d, w);
        if (fitting && fit && lw > maxExtent) fitting = false;
        if (fitting) fitBytes = c.byteEnd;
        if (dx)
            for (int b = prevEnd; b < c.byteEnd; ++b) dx[b] = lw;
        prevEnd = c.byteEnd;
    }
    if (fit) *fit = fitBytes;
    if (size) *size = SIZE{toLogicalX(d, w), toLogicalY(d, fi->height)};
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm)
{
    DcObj* d = dc(hdc);
    if (!d || !tm) return FALSE;
    FontInst* fi = instFor(d);
    FontObj* fo = font(d->st.font);
    const LOGFONT& lf = fo ? fo->lf : font(GetStockObject(SYSTEM_FONT))->lf;
    *tm = TEXTMETRIC{};
    tm->tmHeight = toLogicalY(d, fi->height);
    tm->tmAscent = toLogicalY(d, fi->ascent);
    tm->tmDescent = toLogicalY(d, fi->descent);
    tm->tmInternalLeading = toLogicalY(d, fi->internalLeading);
    tm->tmExternalLeading = toLogicalY(d, fi->externalLeading);
    tm->tmAveCharWidth = toLogicalX(d, fi->aveWidth);
    tm->tmMaxCharWidth = toLogicalX(d, fi->maxWidth);
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = d->dpiY;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    bool fixed = fi->measures().fixedPitch;
    // The pitch bit is set for variable-pitch fonts, as the platform has it.
    tm->tmPitchAndFamily =
        BYTE((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | (lf.lfPitchAndFamily & 0xF0));
    tm->tmCharSet = lf.lfCharSet;
    return TRUE;
}

UINT GetOutlineTextMetrics(HDC hdc, UINT cb, LPOUTLINETEXTMETRIC otm)
{
    DcObj* d = dc(hdc);
    if (!d) return 0;
    if (!otm) return sizeof(OUTLINETEXTMETRIC);
    if (cb < sizeof(OUTLINETEXTMETRIC)) return 0;
    FontInst* fi = instFor(d);
    OUTLINETEXTMETRIC o{};
    o.otmSize = sizeof o;
    GetTextMetrics(hdc, &o.otmTextMetrics);
    const FontInst::Measures& m = fi->measures();
    o.otmEMSquare = UINT(std::lround(m.unitsPerEm));
    o.otmAscent = toLogicalY(d, fi->ascent);
    o.otmDescent = -toLogicalY(d, fi->descent);
    o.otmLineGap = UINT(toLogicalY(d, fi->externalLeading));
    o.otmsCapEmHeight = UINT(toLogicalY(d, int(std::lround(m.capHeight))));
    o.otmsXHeight = UINT(toLogicalY(d, int(std::lround(m.xHeight))));
    o.otmItalicAngle = o.otmTextMetrics.tmItalic ? -120 : 0;
    o.otmsCharSlopeRise = 1;
    int thick = std::max(1, int(std::lround(m.lineThickness)));
    o.otmsUnderscoreSize = toLogicalY(d, thick);
    o.otmsUnderscorePosition = -toLogicalY(d, std::max(1, int(std::lround(m.underlinePosition))));
    o.otmsStrikeoutSize = UINT(toLogicalY(d, fi->strikeoutSize()));
    o.otmsStrikeoutPosition = toLogicalY(d, fi->strikeoutPosition());
    o.otmMacAscent = o.otmAscent;
    o.otmMacDescent = o.otmDescent;
    o.otmrcFontBox = RECT{0, o.otmAscent, o.otmTextMetrics.tmMaxCharWidth, o.otmDescent};
    std::memcpy(otm, &o, sizeof o);
    return sizeof o;
}

BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, LPINT widths)
{
    DcObj* d = dc(hdc);
    if (!d || !widths || last < first) return FALSE;
    FontInst* fi = instFor(d);
    for (UINT c = first; c <= last; ++c) widths[c - first] = toLogicalX(d, fi->glyph(char32_t(c)).second);
    return TRUE;
}

BOOL GetCharABCWidths(HDC hdc, UINT first, UINT last, LPABC abc)
{
    DcObj* d = dc(hdc);
    if (!d || !abc || last < first) return FALSE;
    FontInst* fi = instFor(d);
    for (UINT c = first; c <= last; ++c) {
        auto [g, adv] = fi->glyph(char32_t(c));
        QRectF br = fi->raw.boundingRect(g);
        int a = int(std::floor(br.left())), b = int(std::ceil(br.right())) - a;
        if (b <= 0) {
            a = 0;
            b = 0;
        }
        abc[c - first] = ABC{toLogicalX(d, a), UINT(toLogicalX(d, b)), toLogicalX(d, adv - a - b)};
    }
    return TRUE;
}

int GetTextFace(HDC hdc, int cb, LPSTR face)
{
    DcObj* d = dc(hdc);
    if (!d) return 0;
    QByteArray name = instFor(d)->raw.familyName().toUtf8();
    if (!face) return int(name.size()) + 1;
    if (cb <= 0) return 0;
    int n = std::min<int>(cb - 1, int(name.size()));
    std::memcpy(face, name.constData(), size_t(n));
    face[n] = 0;
    return n + 1;
}

int EnumFontFamiliesEx(HDC hdc, const LOGFONT* lf, FONTENUMPROC proc, LPARAM lp, DWORD)
{
    if (!dc(hdc) || !proc) return 0;
    QString only = lf && lf->lfFaceName[0] ? QString::fromUtf8(lf->lfFaceName) : QString();
    const QStringList families = QFontDatabase::families();
    // The metric-compatible faces also answer to the Windows names that documents use.
    std::vector<std::pair<QString, QString>> listed; // name, installed family
    for (const QString& fam : families)
        if (!QFontDatabase::isPrivateFamily(fam)) listed.emplace_back(fam, fam);
    static const char* const kCompatible[][2] = {
        {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
    for (const auto& c : kCompatible)
        if (families.contains(c[1], Qt::CaseInsensitive) && !families.contains(c[0], Qt::CaseInsensitive))
            listed.emplace_back(c[0], c[1]);
    int ret = 1;
    for (const auto& [name, fam] : listed) {
        if (!only.isEmpty() && name.compare(only, Qt::CaseInsensitive) != 0) continue;
        ENUMLOGFONTEX elf{};
        QByteArray n = name.toUtf8().left(LF_FACESIZE - 1);
        std::memcpy(elf.elfLogFont.lfFaceName, n.constData(), size_t(n.size()));
        std::memcpy(elf.elfFullName, n.constData(), size_t(n.size()));
        elf.elfLogFont.lfHeight = 16;
        elf.elfLogFont.lfWeight = FW_NORMAL;
        elf.elfLogFont.lfCharSet = lf ? lf->lfCharSet : ANSI_CHARSET;
        bool fixed = QFontDatabase::isFixedPitch(fam);
        elf.elfLogFont.lfPitchAndFamily = BYTE(fixed ? FIXED_PITCH : VARIABLE_PITCH);
        NEWTEXTMETRICEX tm{};
        tm.ntmTm.tmHeight = 16;
        tm.ntmTm.tmWeight = FW_NORMAL;
        tm.ntmTm.tmPitchAndFamily = BYTE((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE);
        bool scalable = QFontDatabase::isSmoothlyScalable(fam);
        DWORD type = scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
        ret = proc(reinterpret_cast<const LOGFONT*>(&elf), reinterpret_cast<const TEXTMETRIC*>(&tm), type, lp);
        if (!ret) break;
    }
    return ret;
}

int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC proc, LPARAM lp)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    if (family) std::strncpy(lf.lfFaceName, family, LF_FACESIZE - 1);
    return EnumFontFamiliesEx(hdc, &lf, proc, lp, 0);
}

// ---- DrawText ------------------------------------------------------------------------------
namespace {
struct Line
{
    std::vector<Ch> chars;
    int underline = -1;
};

std::vector<Ch> ellipsisRun(DcObj* d, FontInst* fi) { return shape(d, fi, "...", 3); }

void fitEnd(DcObj* d, FontInst* fi, Line& ln, int width, bool wordEllipsis)
{
    if (widthOf(ln.chars) <= width) return;
    std::vector<Ch> dots = ellipsisRun(d, fi);
    int avail = width - widthOf(dots);
    size_t n = 0;
    int w = 0;
    while (n < ln.chars.size() && w + ln.chars[n].adv <= avail) w += ln.chars[n++].adv;
    if (wordEllipsis) {
        size_t k = n;
        while (k > 0 && ln.chars[k - 1].cp != ' ') --k;
        if (k > 0) n = k - 1;
    }
    ln.chars.resize(n);
    if (ln.underline >= int(n)) ln.underline = -1;
    ln.chars.insert(ln.chars.end(), dots.begin(), dots.end());
}

void fitPath(DcObj* d, FontInst* fi, Line& ln, int width)
{
    if (widthOf(ln.chars) <= width) return;
    size_t slash = ln.chars.size();
    for (size_t i = ln.chars.size(); i-- > 0;)
        if (ln.chars[i].cp == '\\' || ln.chars[i].cp == '/') {
            slash = i;
            break;
        }
    if (slash == ln.chars.size()) {
        fitEnd(d, fi, ln, width, false);
        return;
    }
    std::vector<Ch> tail(ln.chars.begin() + long(slash), ln.chars.end());
    std::vector<Ch> dots = ellipsisRun(d, fi);
    int avail = width - widthOf(dots) - widthOf(tail);
    size_t n = 0;
    int w = 0;
    while (n < slash && w + ln.chars[n].adv <= avail) w += ln.chars[n++].adv;
    ln.chars.resize(n);
    ln.chars.insert(ln.chars.end(), dots.begin(), dots.end());
    ln.chars.insert(ln.chars.end(), tail.begin(), tail.end());
    ln.underline = -1;
}
} // namespace

int DrawTextEx(HDC hdc, LPSTR text, int len, LPRECT rc, UINT fmt, DRAWTEXTPARAMS* params)
{
    gdi::RecordScope rec_(hdc);
    if (rec_.active() && rc && text && !(fmt & DT_CALCRECT)) {
        const RECT r = *rc;
        const std::string s(text, len < 0 ? std::strlen(text) : size_t(len));
        const bool hasParams = params != nullptr;
        const DRAWTEXTPARAMS p = params ? *params : DRAWTEXTPARAMS{};
        rec_.keep([=](HDC t) {
            RECT rr = r;
            std::string ss = s;
            DRAWTEXTPARAMS pp = p;
            DrawTextEx(t, ss.data(), int(ss.size()), &rr, fmt & ~DT_MODIFYSTRING, hasParams ? &pp : nullptr);
        });
    }
    DcObj* d = dc(hdc);
    if (!d || !rc || !text) return 0;
    if (len < 0) len = int(std::strlen(text));
    FontInst* fi = instFor(d);
    std::vector<Ch> all = shape(d, fi, text, len);
    RECT s = lpToSurfaceRect(d, rc->left, rc->top, rc->right, rc->bottom);
    int width = s.right - s.left;
    int tabChars = (fmt & DT_TABSTOP) ? int((fmt >> 8) & 0xFF) : 8;
    if (params && params->iTabLength > 0) tabChars = params->iTabLength;
    int tabW = std::max(1, tabChars * fi->aveWidth);
    bool single = fmt & DT_SINGLELINE;

    // Prefix processing, line splitting, tab expansion.
    std::vector<Line> paras(1);
    for (size_t i = 0; i < all.size(); ++i) {
        Ch c = all[i];
        if (!(fmt & DT_NOPREFIX) && c.cp == '&') {
            if (i + 1 < all.size() && all[i + 1].cp == '&') {
                paras.back().chars.push_back(all[++i]);
                continue;
            }
            if (i + 1 < all.size() && !(fmt & DT_HIDEPREFIX)) paras.back().underline = int(paras.back().chars.size());
            continue;
        }
        if (!single && (c.cp == '\r' || c.cp == '\n')) {
            if (c.cp == '\r' && i + 1 < all.size() && all[i + 1].cp == '\n') ++i;
            paras.emplace_back();
            continue;
        }
        if (c.cp == '\t') {
            if (fmt & DT_EXPANDTABS) {
                int x = widthOf(paras.back().chars);
                c.adv = ((x / tabW) + 1) * tabW - x;
                c.cp = ' ';
            } else {
                c.adv = 0;
            }
        }
        paras.back().chars.push_back(c);
    }

    // Word wrapping.
    std::vector<Line> lines;
    for (Line& p : paras) {
        if (!(fmt & DT_WORDBREAK) || single) {
            lines.push_back(std::move(p));
            continue;
        }
        size_t start = 0;
        const auto& v = p.chars;
        if (v.empty()) {
            lines.push_back(Line{});
            continue;
        }
        while (start < v.size()) {
            int w = 0;
            size_t i = start, lastBreak = SIZE_MAX;
            while (i < v.size()) {
                if (v[i].cp == ' ') lastBreak = i;
                if (w + v[i].adv > width && i > start && v[i].cp != ' ') break;
                w += v[i].adv;
                ++i;
            }
            size_t end = i, next = i;
            if (i < v.size()) {
                if (lastBreak != SIZE_MAX && lastBreak >= start) {
                    end = lastBreak;
                    next = lastBreak + 1;
                } else if (!(fmt & DT_EDITCONTROL)) {
                    // A word longer than the line stays whole.
                    while (i < v.size() && v[i].cp != ' ') ++i;
                    end = i;
                    next = i < v.size() ? i + 1 : i;
                }
            }
            Line ln;
            size_t trimmed = end;
            while (trimmed > start && v[trimmed - 1].cp == ' ') --trimmed;
            ln.chars.assign(v.begin() + long(start), v.begin() + long(trimmed));
            if (p.underline >= int(start) && p.underline < int(trimmed)) ln.underline = p.underline - int(start);
            lines.push_back(std::move(ln));
            while (next < v.size() && v[next].cp == ' ') ++next;
            start = next;
        }
    }

    if (!(fmt & DT_CALCRECT) || (fmt & DT_MODIFYSTRING) == 0) {
        for (Line& ln : lines) {
            if (fmt & DT_PATH_ELLIPSIS)
                fitPath(d, fi, ln, width);
            else if (fmt & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
                fitEnd(d, fi, ln, width, (fmt & DT_WORD_ELLIPSIS) && !(fmt & DT_END_ELLIPSIS));
        }
    }

    int lineH = fi->height + ((fmt & DT_EXTERNALLEADING) ? fi->externalLeading : 0);
    int totalH = lineH * int(lines.size());
    int maxW = 0;
    for (const Line& ln : lines) maxW = std::max(maxW, widthOf(ln.chars));
    int logicalH = toLogicalY(d, totalH);

    if (fmt & DT_CALCRECT) {
        // The rectangle takes the width of the longest line and the height of all lines.
        rc->right = rc->left + toLogicalX(d, maxW);
        rc->bottom = scaleY(d) < 0 ? rc->top - logicalH : rc->top + logicalH;
        return logicalH;
    }

    int y = s.top;
    if (single) {
        if (fmt & DT_VCENTER)
            y = s.top + (s.bottom - s.top - totalH) / 2;
        else if (fmt & DT_BOTTOM)
            y = s.bottom - totalH;
    }
    QRectF clip(s.left, s.top, s.right - s.left, s.bottom - s.top);
    const QRectF* clipP = (fmt & DT_NOCLIP) ? nullptr : &clip;
    bool bk = d->st.bkMode == OPAQUE;
    for (const Line& ln : lines) {
        int w = widthOf(ln.chars);
        int x = s.left;
        if (fmt & DT_CENTER)
            x = s.left + (width - w) / 2;
        else if (fmt & DT_RIGHT)
            x = s.right - w;
        if (!ln.chars.empty()) {
            std::vector<int> adv(ln.chars.size());
            for (size_t i = 0; i < adv.size(); ++i) adv[i] = ln.chars[i].adv;
            // DrawText runs horizontally whatever the font's escapement.
            FontObj* fo = font(d->st.font);
            LONG esc = fo ? fo->lf.lfEscapement : 0;
            if (fo) fo->lf.lfEscapement = 0;
            drawRun(d, fi, ln.chars, adv, QPointF(x, y + fi->ascent), bk, nullptr, clipP, ln.underline);
            if (fo) fo->lf.lfEscapement = esc;
        }
        y += lineH;
    }
    if (single && (fmt & (DT_VCENTER | DT_BOTTOM))) return toLogicalY(d, y - s.top);
    return logicalH;
}

int DrawText(HDC hdc, LPCSTR text, int len, LPRECT rc, UINT fmt)
{
    return DrawTextEx(hdc, const_cast<LPSTR>(text), len, rc, fmt & ~DT_MODIFYSTRING, nullptr);
}
