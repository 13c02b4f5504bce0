// Enhanced metafile records.
#include "platform/gdi/MetafilePlayer.h"

#include <algorithm>
#include <cmath>

namespace gdi::mf {

namespace {
// These numbers are stored in the metafile itself, so they are fixed by the format and must not be
// renumbered. The seven 16-bit point records are their 32-bit forms plus 83: EMR_POLYGON is 3 and
// EMR_POLYGON16 is 86.
enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_SETBRUSHORGEX = 13,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETSTRETCHBLTMODE = 21,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_OFFSETCLIPRGN = 26,
    EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_SELECTPALETTE = 48,
    EMR_CREATEPALETTE = 49,
    EMR_REALIZEPALETTE = 52,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_SETARCDIRECTION = 57,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_FLATTENPATH = 65,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_GDICOMMENT = 70,
    EMR_FILLRGN = 71,
    EMR_FRAMERGN = 72,
    EMR_INVERTRGN = 73,
    EMR_PAINTRGN = 74,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_SETDIBITSTODEVICE = 80,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
};
constexpr uint32_t kGdiComment = 0x43494447; // "GDIC"
constexpr uint32_t kMultiFormats = 0x40000004;
// Text option: the spacing array then holds 8 bytes per character, an x and a y step, instead of
// 4.
constexpr uint32_t kEtoPdy = 0x2000;

// Reads `count` points at `off`, as signed 16-bit or 32-bit pairs. On false, `out` is left as it
// was; a count of zero succeeds with an empty list.
bool points(Bytes r, size_t off, uint64_t count, bool small, std::vector<POINT>& out)
{
    size_t each = small ? 4 : 8;
    // The division comes first so that the product cannot wrap where size_t is 32 bits: 0x40000000
    // small points times 4 would become 0 and pass has(). It also bounds the allocation below by
    // the record's own size.
    if (count > r.size() / each || !r.has(off, size_t(count) * each)) return false;
    out.resize(size_t(count));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = small ? POINT{r.i16(off + 4 * i), r.i16(off + 4 * i + 2)}
                       : POINT{r.i32(off + 8 * i), r.i32(off + 8 * i + 4)};
    return true;
}

// Floats come straight from file bits, so they can be NaN or infinite, and one such value would
// spread to the coordinates mapped through the matrix.
bool finite(const XFORM& x)
{
    for (float v : {x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy})
        if (!std::isfinite(v)) return false;
    return true;
}

// The DIB of a bitmap record: false when its parts lie outside the record.
bool recordDib(Bytes r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits, UINT usage, Dib& dib,
               bool& usable)
{
    // Two kinds of failure are kept apart. Parts outside the record return false, which ends
    // playback; a bitmap that readDib cannot use returns true with `usable` false, so the caller
    // can pass over it and carry on.
    if (!r.has(offBmi, cbBmi) || !r.has(offBits, cbBits)) return false;
    usable = readDib(r.sub(offBmi, cbBmi), r.sub(offBits, cbBits), usage, dib);
    return true;
}
} // namespace

bool Player::playEmf(Bytes emf, const RECT& dest)
{
    // The rectangle is in the caller's logical units, so its corners are converted with the
    // mapping now on the DC, before begin() and the records run.
    POINT p[2] = {{dest.left, dest.top}, {dest.right, dest.bottom}};
    if (!LPtoDP(hdc_, p, 2)) return false;
    return playEmfDevice(emf, p[0].x, p[0].y, p[1].x, p[1].y);
}

// Plays into a device-space box. True means that the header was valid, begin() and the records
// succeeded, and an EMR_EOF record was reached. What was drawn before a failure stays on the DC.
bool Player::playEmfDevice(Bytes emf, double l, double t, double r, double b)
{
    // 88 bytes cover the header fields read below, the last of them at offset 84.
    if (!emf.has(0, 88) || emf.u32(0) != EMR_HEADER || emf.u32(40) != kEmfSignature) return false;
    uint32_t hsize = emf.u32(4);
    if (hsize < 88 || hsize % 4 || !emf.has(0, hsize)) return false;
    emf_ = true;
    int32_t devW = emf.i32(72), devH = emf.i32(76), mmW = emf.i32(80), mmH = emf.i32(84);
    // Pixels per millimetre of the device the picture was recorded on. If one of the four sizes is
    // not positive, the members keep their earlier values.
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
        refPxPerMmX_ = double(devW) / mmW;
        refPxPerMmY_ = double(devH) / mmH;
    }
    // The frame is in hundredths of a millimetre. With 1920 pixels over 480 mm the scale is 4, so
    // a frame edge at 10000 (100 mm) falls at pixel 400.
    double fl = emf.i32(24) * refPxPerMmX_ / 100, ft = emf.i32(28) * refPxPerMmY_ / 100;
    double fr = emf.i32(32) * refPxPerMmX_ / 100, fb = emf.i32(36) * refPxPerMmY_ / 100;
    if (fr == fl || fb == ft) { // no frame: the bounds, inclusive
        // Bounds of 0 to 99 include pixel 99, so one is added to give a width of 100.
        fl = emf.i32(8), ft = emf.i32(12), fr = emf.i32(16) + 1.0, fb = emf.i32(20) + 1.0;
    }
    // Records name their objects by index into this table. It is rebuilt for each file from the
    // header's count, with at least one slot.
    objs_.assign(std::max<size_t>(emf.u16(56), 1), Obj{});
    if (!begin(l, t, r, b, fl, ft, fr, fb)) return false;
    bool ok = true, eof = false;
    size_t off = hsize;
    while (off < emf.size()) {
        if (!emf.has(off, 8)) {
            ok = false;
            break;
        }
        uint32_t type = emf.u32(off), size = emf.u32(off + 4);
        // A size below 8 cannot hold the type and size fields, and a size of 0 would keep the loop
        // on the same record for good.
        if (size < 8 || size % 4 || !emf.has(off, size)) {
            ok = false;
            break;
        }
        // Bytes after the end record are ignored. Running out of data without meeting one leaves
        // eof false, and the call then fails.
        if (type == EMR_EOF) {
            eof = true;
            break;
        }
        if (!emfRecord(type, emf.sub(off, size))) {
            ok = false;
            break;
        }
        off += size;
    }
    // The loop leaves by break, not return, so that finish() runs after a bad record too, once
    // begin() has succeeded.
    finish();
    return ok && eof;
}

// Plays one record. `r` starts at the record's type field, so offsets count from there and the
// payload begins at 8. False means malformed and stops playback; a record that is merely unusable
// or unknown returns true.
bool Player::emfRecord(uint32_t type, Bytes r)
{
    auto need = [&](size_t n) { return r.has(0, n); };
    // Shared by the single-figure point records: the count is at 24 and the points at 28. The
    // bounds at 8 to 23 are not read.
    auto pointRecord = [&](bool small, auto draw) {
        std::vector<POINT> pts;
        if (!need(28) || !points(r, 28, r.u32(24), small, pts)) return false;
        draw(pts);
        return true;
    };
    // Layout: figure count at 24, total points at 28, one length per figure from 32, then the
    // points of the figures in one run.
    auto polyPolyRecord = [&](bool small, bool closed) {
        if (!need(32)) return false;
        uint32_t polys = r.u32(24), total = r.u32(28);
        if (polys > r.size() / 4 || !r.has(32, size_t(polys) * 4)) return false;
        std::vector<int> counts(polys);
        uint64_t sum = 0;
        for (uint32_t i = 0; i < polys; ++i) {
            uint32_t c = r.u32(32 + 4 * size_t(i));
            // The sum is 64-bit so that large lengths cannot wrap round to a small total. The
            // clamp below just keeps the int conversion in range.
            sum += c;
            counts[i] = int(std::min<uint32_t>(c, INT32_MAX));
        }
        std::vector<POINT> pts;
        // Lengths of 3 and 4 with a total of 6 are refused, since the second figure would run past
        // the points. A sum below the total is accepted.
        if (sum > total || !points(r, 32 + size_t(polys) * 4, total, small, pts)) return false;
        polyPoly(pts, counts, closed);
        return true;
    };
    // Does no length check itself, so need() or has() must have covered its 16 bytes first.
    auto rectAt = [&](size_t off) { return RECT{r.i32(off), r.i32(off + 4), r.i32(off + 8), r.i32(off + 12)}; };

    switch (type) {
    case EMR_HEADER: return true;
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16: return pointRecord(type == EMR_POLYBEZIER16, [&](auto& p) { bezier(p, false); });
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16: return pointRecord(type == EMR_POLYBEZIERTO16, [&](auto& p) { bezier(p, true); });
    case EMR_POLYGON:
    case EMR_POLYGON16: return pointRecord(type == EMR_POLYGON16, [&](auto& p) { poly(p, true); });
    case EMR_POLYLINE:
    case EMR_POLYLINE16: return pointRecord(type == EMR_POLYLINE16, [&](auto& p) { poly(p, false); });
    case EMR_POLYLINETO:
    case EMR_POLYLINETO16:
        return pointRecord(type == EMR_POLYLINETO16, [&](auto& p) {
            for (const POINT& q : p) lineTo(q.x, q.y);
        });
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYLINE16: return polyPolyRecord(type == EMR_POLYPOLYLINE16, false);
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16: return polyPolyRecord(type == EMR_POLYPOLYGON16, true);
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_MOVETOEX:
    case EMR_LINETO:
    case EMR_OFFSETCLIPRGN:
    // These records share one layout, two signed values at 8 and 12. The brush origin is
    // length-checked with the rest but has no effect on playback.
    case EMR_SETBRUSHORGEX: {
        if (!need(16)) return false;
        double x = r.i32(8), y = r.i32(12);
        switch (type) {
        case EMR_SETWINDOWEXTEX: setWindowExt(x, y); break;
        case EMR_SETWINDOWORGEX: setWindowOrg(x, y); break;
        case EMR_SETVIEWPORTEXTEX: setViewportExt(x, y); break;
        case EMR_SETVIEWPORTORGEX: setViewportOrg(x, y); break;
        case EMR_MOVETOEX: moveTo(x, y); break;
        case EMR_LINETO: lineTo(x, y); break;
        case EMR_OFFSETCLIPRGN: offsetClip(x, y); break;
        default: break;
        }
        return true;
    }
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
        if (!need(24)) return false;
        // Doubles keep fractions and avoid 32-bit overflow in the product. An extent of 100 scaled
        // by 3/2 becomes 150.
        double xn = r.i32(8), xd = r.i32(12), yn = r.i32(16), yd = r.i32(20);
        // A zero divisor drops the record and leaves the extents alone; it does not end playback.
        if (xd == 0 || yd == 0) return true;
        if (type == EMR_SCALEVIEWPORTEXTEX)
            setViewportExt(ps_.vex * xn / xd, ps_.vey * yn / yd);
        else
            setWindowExt(ps_.wex * xn / xd, ps_.wey * yn / yd);
        return true;
    }
    case EMR_SETPIXELV:
        if (!need(20)) return false;
        setPixel(r.i32(8), r.i32(12), r.u32(16));
        return true;
    case EMR_SETMAPMODE:
    case EMR_SETBKMODE:
    case EMR_SETPOLYFILLMODE:
    case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR:
    case EMR_SETARCDIRECTION:
    case EMR_RESTOREDC:
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
    case EMR_SELECTCLIPPATH:
    case EMR_SELECTPALETTE: {
        if (!need(12)) return false;
        uint32_t v = r.u32(8);
        switch (type) {
        case EMR_SETMAPMODE: setMapMode(int(v)); break;
        case EMR_SETBKMODE: SetBkMode(hdc_, int(v)); break;
        case EMR_SETPOLYFILLMODE: SetPolyFillMode(hdc_, int(v)); break;
        case EMR_SETROP2: SetROP2(hdc_, int(v)); break;
        case EMR_SETSTRETCHBLTMODE: SetStretchBltMode(hdc_, int(v)); break;
        case EMR_SETTEXTALIGN: SetTextAlign(hdc_, v); break;
        // The top byte of a COLORREF can mark a palette index or palette match; masking it leaves
        // plain red, green and blue.
        case EMR_SETTEXTCOLOR: SetTextColor(hdc_, v & 0x00FFFFFF); break;
        case EMR_SETBKCOLOR: SetBkColor(hdc_, v & 0x00FFFFFF); break;
        case EMR_SETARCDIRECTION: SetArcDirection(hdc_, int(v)); break;
        // Read as signed, because a negative value counts back from the latest save: -1 restores
        // that one.
        case EMR_RESTOREDC: restoreDC(int32_t(v)); break;
        case EMR_SELECTOBJECT: return selectObject(v, true);
        case EMR_DELETEOBJECT: return deleteObject(v);
        // The conditional covers the whole test: a stock object (high bit set) or an index inside
        // the table is selected, and anything else fails the record.
        case EMR_SELECTPALETTE: return (v & 0x80000000u) || v < objs_.size() ? selectObject(v, true) : false;
        case EMR_SELECTCLIPPATH:
            // SelectClipPath with RGN_COPY would replace the entire clip, so when hasCallerClip_
            // is set the path is turned into a region and handed to selectClip() instead.
            // PathToRegion gives ownership of the region, hence the delete; if it returns null the
            // clip stays as it is.
            if (v == RGN_COPY && hasCallerClip_) {
                HRGN rg = PathToRegion(hdc_);
                if (rg) {
                    selectClip(rg, RGN_COPY);
                    DeleteObject(rg);
                }
            } else {
                SelectClipPath(hdc_, int(v));
            }
            break;
        default: break;
        }
        return true;
    }
    case EMR_SAVEDC: saveDC(); return true;
    case EMR_REALIZEPALETTE: RealizePalette(hdc_); return true;
    case EMR_EXCLUDECLIPRECT:
    case EMR_INTERSECTCLIPRECT: {
        if (!need(24)) return false;
        RECT c = rectAt(8);
        clipRect(c.left, c.top, c.right, c.bottom, type == EMR_EXCLUDECLIPRECT);
        return true;
    }
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
        // The modify record has a mode word at 32 after the six floats; the set record lacks it
        // and is given mode 4 below.
        if (!need(type == EMR_SETWORLDTRANSFORM ? 32 : 36)) return false;
        XFORM x{r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28)};
        if (!finite(x)) return true;
        Affine m{x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy};
        uint32_t mode = type == EMR_SETWORLDTRANSFORM ? 4 : r.u32(32);
        switch (mode) {
        case 1: ps_.world = Affine{}; break;          // identity
        // Order matters here. With a scale by 2 and a move by 10, x = 5 becomes 20 if the scale
        // comes first and 30 if the move does.
        case 2: ps_.world = m.then(ps_.world); break; // left multiply
        case 3: ps_.world = ps_.world.then(m); break; // right multiply
        case 4: ps_.world = m; break;                 // set
        default: return true;
        }
        // The matrix was written directly, so the change is flagged here. An unknown mode or a
        // non-finite matrix has already returned without touching it.
        dirty_ = true;
        return true;
    }
    case EMR_CREATEPEN: {
        if (!need(28)) return false;
        Obj o;
        o.type = ObjType::Pen;
        // Keeps the style, cap, join and type bits and drops others the file may carry.
        o.penStyle = r.u32(12) & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK);
        // A negative width becomes 0. The y half of the stored width, at 20, is not read.
        o.penWidth = r.i32(16) < 0 ? 0 : r.i32(16);
        o.penColor = r.u32(24) & 0xFFFFFF;
        return setObject(r.u32(8), std::move(o));
    }
    case EMR_EXTCREATEPEN: {
        if (!need(52)) return false;
        Obj o;
        o.type = ObjType::Pen;
        uint32_t style = r.u32(28);
        o.penStyle = style;
        o.geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
        // A pen that is not geometric gets width 0, whatever the record says.
        o.penWidth = o.geometric ? r.u32(32) : 0;
        o.penColor = r.u32(40) & 0xFFFFFF;
        // Hatched is kept; other brush styles, patterns among them, fall back to solid in the pen
        // colour.
        o.penBrush = LOGBRUSH{r.u32(36) == BS_HATCHED ? UINT(BS_HATCHED) : UINT(BS_SOLID), o.penColor, r.u32(44)};
        uint32_t n = r.u32(48);
        if ((style & PS_STYLE_MASK) == PS_USERSTYLE) {
            // Dash lengths are read for user styles alone. More than 16, the ExtCreatePen limit,
            // counts as malformed.
            if (n > 16 || !r.has(52, size_t(n) * 4)) return false;
            for (uint32_t i = 0; i < n; ++i) o.penDashes.push_back(r.u32(52 + 4 * i));
        }
        // PS_COSMETIC is zero, so clearing the type bits makes such a pen plainly cosmetic.
        if (!o.geometric) o.penStyle &= ~PS_TYPE_MASK;
        return setObject(r.u32(8), std::move(o));
    }
    case EMR_CREATEBRUSHINDIRECT: {
        if (!need(24)) return false;
        return setObject(r.u32(8), brushObject(LOGBRUSH{r.u32(12), r.u32(16) & 0xFFFFFF, r.u32(20)}));
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        if (!need(32)) return false;
        Dib dib;
        bool usable = false;
        // A usage value other than DIB_PAL_COLORS is treated as RGB.
        UINT usage = r.u32(12) == DIB_PAL_COLORS ? DIB_PAL_COLORS : DIB_RGB_COLORS;
        if (!recordDib(r, r.u32(16), r.u32(20), r.u32(24), r.u32(28), usage, dib, usable)) return false;
        // An unusable bitmap does not fail the record here: patternBrushObject() gets null in its
        // place and its result still goes to setObject().
        return setObject(r.u32(8), patternBrushObject(usable ? &dib : nullptr, usage));
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        // The face name starts at 40 and has room for 32 UTF-16 units, so 40 + 64 = 104 bytes
        // cover the reads below.
        if (!need(104)) return false;
        const LONG metrics[5] = {r.i32(12), r.i32(16), r.i32(20), r.i32(24), r.i32(28)};
        // A name that fills its field has no terminator, so the scan also stops at 32.
        size_t len = 0;
        while (len < 32 && r.u16(40 + 2 * len)) ++len;
        return setObject(r.u32(8), fontObject(metrics, r.data() + 32, utf16ToUtf8(r, 40, len)));
    }
    case EMR_CREATEPALETTE: {
        if (!need(16)) return false;
        uint32_t n = r.u16(14);
        if (!r.has(16, size_t(n) * 4)) return false;
        return setObject(r.u32(8), paletteObject(r.data() + 12, n, 0));
    }
    case EMR_ELLIPSE:
    case EMR_RECTANGLE: {
        if (!need(24)) return false;
        RECT b = rectAt(8);
        if (type == EMR_ELLIPSE)
            ellipse(b.left, b.top, b.right, b.bottom);
        else
            rectangle(b.left, b.top, b.right, b.bottom);
        return true;
    }
    case EMR_ROUNDRECT: {
        if (!need(32)) return false;
        RECT b = rectAt(8);
        roundRect(b.left, b.top, b.right, b.bottom, r.i32(24), r.i32(28));
        return true;
    }
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE: {
        if (!need(40)) return false;
        RECT b = rectAt(8);
        int kind = type == EMR_ARC ? 0 : type == EMR_ARCTO ? 1 : type == EMR_CHORD ? 2 : 3;
        arc(kind, b.left, b.top, b.right, b.bottom, r.i32(24), r.i32(28), r.i32(32), r.i32(36));
        return true;
    }
    case EMR_ANGLEARC: {
        if (!need(28)) return false;
        double cx = r.i32(8), cy = r.i32(12), rad = r.u32(16);
        double a0 = r.f32(20), sw = r.f32(24);
        // Checked before the clamp, which lets NaN through; converting NaN to int below would be
        // undefined.
        if (!std::isfinite(a0) || !std::isfinite(sw)) return true;
        // Ten turns either way is the limit, which bounds the loop at 721 segments.
        sw = std::clamp(sw, -3600.0, 3600.0);
        // The arc is drawn as chords of at most 5 degrees: a sweep of 90 gives 90 / 5 + 1 = 19
        // segments. The lineTo() for i = 0 joins the current position to the start of the arc.
        int n = std::max(2, int(std::fabs(sw) / 5) + 1);
        for (int i = 0; i <= n; ++i) {
            double a = (a0 + sw * i / n) * M_PI / 180;
            // The sine is subtracted because y grows downwards, so positive angles run
            // anticlockwise.
            lineTo(cx + rad * std::cos(a), cy - rad * std::sin(a));
        }
        return true;
    }
    case EMR_BEGINPATH:
        BeginPath(hdc_);
        // Used as a flag in this function: begin sets it to 1 however often it comes, and end or
        // abort clears it.
        pathDepth_ = 1;
        return true;
    case EMR_ENDPATH:
        EndPath(hdc_);
        pathDepth_ = 0;
        return true;
    case EMR_ABORTPATH:
        AbortPath(hdc_);
        pathDepth_ = 0;
        return true;
    case EMR_CLOSEFIGURE: CloseFigure(hdc_); return true;
    case EMR_FLATTENPATH: FlattenPath(hdc_); return true;
    case EMR_FILLPATH:
        // realize() runs first because FillPath paints with whatever brush the DC holds at that
        // moment. The two stroke cases below follow the same order.
        realize();
        FillPath(hdc_);
        return true;
    case EMR_STROKEPATH:
        realize();
        StrokePath(hdc_);
        return true;
    case EMR_STROKEANDFILLPATH:
        realize();
        StrokeAndFillPath(hdc_);
        return true;
    case EMR_EXTSELECTCLIPRGN: {
        if (!need(16)) return false;
        uint32_t cb = r.u32(8), mode = r.u32(12);
        if (!r.has(16, cb)) return false;
        // No region data is a valid form: a null region goes to selectClip() with the mode. Data
        // that is present but yields no region fails the record.
        if (cb == 0) {
            selectClip(nullptr, int(mode));
            return true;
        }
        HRGN rg = regionFromData(r.sub(16, cb));
        if (!rg) return false;
        selectClip(rg, int(mode));
        // The region is still owned here after selectClip(), so it is deleted here.
        DeleteObject(rg);
        return true;
    }
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN: {
        // The data follows the fixed fields: 28 with none extra, 32 after a brush index, 40 after
        // a brush index and two frame sizes.
        size_t at = type == EMR_FILLRGN ? 32 : type == EMR_FRAMERGN ? 40 : 28;
        if (!need(at)) return false;
        uint32_t cb = r.u32(24);
        if (!r.has(at, cb)) return false;
        HRGN rg = regionFromData(r.sub(at, cb));
        if (!rg) return false;
        HBRUSH br = nullptr;
        bool ok = true;
        if (type == EMR_FILLRGN || type == EMR_FRAMERGN) {
            uint32_t ih = r.u32(28);
            // A set high bit means a stock object, numbered by the low 31 bits; otherwise this is
            // an index into objs_.
            if (ih & 0x80000000u)
                br = HBRUSH(GetStockObject(int(ih & 0x7FFFFFFF)));
            else if (ih < objs_.size() && objs_[ih].type == ObjType::Brush)
                br = HBRUSH(objs_[ih].handle);
            else
                ok = ih < objs_.size();
        }
        if (type == EMR_FILLRGN && br)
            FillRgn(hdc_, rg, br);
        else if (type == EMR_FRAMERGN && br)
            FrameRgn(hdc_, rg, br, std::max(1, int(std::lround(r.i32(32) * std::fabs(playback_.a)))),
                     std::max(1, int(std::lround(r.i32(36) * std::fabs(playback_.d)))));
        else if (type == EMR_INVERTRGN)
            InvertRgn(hdc_, rg);
        else if (type == EMR_PAINTRGN)
            PaintRgn(hdc_, rg);
        DeleteObject(rg);
        return ok;
    }
    case EMR_BITBLT:
    case EMR_STRETCHBLT: {
        // The stretch form adds a source width and height at 100 and 104.
        if (!need(type == EMR_BITBLT ? 100 : 108)) return false;
        double x = r.i32(24), y = r.i32(28), cx = r.i32(32), cy = r.i32(36);
        DWORD rop = r.u32(40);
        // Without bitmap info there is no source, so the raster operation is applied to the
        // destination rectangle as a pattern fill.
        if (r.u32(88) == 0) {
            patBlt(x, y, cx, cy, rop);
            return true;
        }
        Dib dib;
        bool usable = false;
        if (!recordDib(r, r.u32(84), r.u32(88), r.u32(92), r.u32(96), r.u32(80), dib, usable)) return false;
        // A plain blit has no source size of its own and copies one to one, so it borrows the
        // destination size.
        int sw = type == EMR_BITBLT ? int(cx) : r.i32(100), sh = type == EMR_BITBLT ? int(cy) : r.i32(104);
        if (usable) dibBlt(x, y, cx, cy, r.i32(44), r.i32(48), sw, sh, dib, r.u32(80), rop, true);
        return true;
    }
    case EMR_STRETCHDIBITS: {
        if (!need(80)) return false;
        Dib dib;
        bool usable = false;
        if (!recordDib(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60), r.u32(64), dib, usable)) return false;
        if (usable)
            dibBlt(r.i32(24), r.i32(28), r.i32(72), r.i32(76), r.i32(32), r.i32(36), r.i32(40), r.i32(44), dib,
                   r.u32(64), r.u32(68), false);
        return true;
    }
    case EMR_SETDIBITSTODEVICE: {
        if (!need(76)) return false;
        uint32_t offBmi = r.u32(48), cbBmi = r.u32(52), offBits = r.u32(56), cbBits = r.u32(60);
        // Same range test as recordDib(), repeated because the header must be edited before
        // readDib() sees it.
        if (!r.has(offBmi, cbBmi) || !r.has(offBits, cbBits)) return false;
        // The bits hold only the scan lines from the start line on: describe just those.
        std::vector<uint8_t> info(r.data() + offBmi, r.data() + offBmi + cbBmi);
        uint32_t start = r.u32(68), scans = r.u32(72);
        // Patches the height at offset 8 of a 40-byte or longer header, keeping its sign, since
        // negative means top-down rows. A scan count of 0 or above 65536 leaves the stored height
        // in place.
        if (info.size() >= 40 && scans > 0 && scans <= 65536) {
            int32_t h;
            std::memcpy(&h, info.data() + 8, 4);
            h = h < 0 ? -int32_t(scans) : int32_t(scans);
            std::memcpy(info.data() + 8, &h, 4);
        }
        Dib dib;
        if (readDib(Bytes(info.data(), info.size()), r.sub(offBits, cbBits), r.u32(64), dib)) {
            int32_t cx = r.i32(40), cy = r.i32(44);
            // The source row is made relative to the first stored line: row 50 with a start line
            // of 40 becomes 10. The 64-bit step is needed because signed minus unsigned 32-bit
            // would wrap when the start line is larger. Both sizes are the same, so nothing is
            // stretched.
            dibBlt(r.i32(24), r.i32(28), cx, cy, r.i32(32), int(int64_t(r.i32(36)) - start), cx, cy, dib, r.u32(64),
                   SRCCOPY, false);
        }
        return true;
    }
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: {
        if (!need(76)) return false;
        double x = r.i32(36), y = r.i32(40);
        uint32_t n = r.u32(44), offStr = r.u32(48), options = r.u32(52), offDx = r.u32(72);
        size_t width = type == EMR_EXTTEXTOUTW ? 2 : 1;
        // Comparing n with the record size first keeps the doubled length from wrapping where
        // size_t is 32 bits.
        if (n > r.size() || !r.has(offStr, size_t(n) * width)) return false;
        std::string s = type == EMR_EXTTEXTOUTW ? utf16ToUtf8(r, offStr, n) : ansiToUtf8(r.data() + offStr, n);
        std::vector<int> dx;
        // An offset of 0 means no spacing array, and dx stays empty. Otherwise it has one entry
        // per character unit of the record, which need not match the byte length of the UTF-8
        // string. In the paired form just the x step is taken.
        if (offDx) {
            size_t step = (options & kEtoPdy) ? 8 : 4;
            if (!r.has(offDx, size_t(n) * step)) return false;
            for (uint32_t i = 0; i < n; ++i) dx.push_back(r.i32(offDx + step * i));
        }
        RECT rc = rectAt(56);
        // The rectangle is passed on just when the options call for filling or clipping with it.
        bool useRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        text(x, y, options, useRect ? &rc : nullptr, s, dx);
        return true;
    }
    case EMR_GDICOMMENT: {
        if (!need(12)) return false;
        uint32_t cb = r.u32(8);
        if (!r.has(12, cb)) return false;
        // Comments of other kinds are valid and skipped. The test for 28 bytes makes the record at
        // least 40 long, enough for the output rectangle at 20 and the format count at 36.
        if (cb < 28 || r.u32(12) != kGdiComment || r.u32(16) != kMultiFormats) return true;
        uint32_t formats = r.u32(36);
        if (formats > r.size() / 16 || !r.has(40, size_t(formats) * 16)) return false;
        for (uint32_t i = 0; i < formats; ++i) {
            size_t f = 40 + 16 * size_t(i);
            // The first entry that is an enhanced metafile is played and ends the search; entries
            // in other formats are passed over.
            if (r.u32(f) != kEmfSignature) continue;
            uint32_t size = r.u32(f + 8), at = r.u32(f + 12);
            // Data offsets count from the comment's payload, which starts at 12: an offset of 100
            // is byte 112 of the record.
            if (!r.has(size_t(12) + at, size)) return false;
            // An embedded metafile can itself hold such a comment, so the depth limit stops
            // endless recursion.
            if (depth_ + 1 > kMaxNesting) return false;
            RECT out = rectAt(20);
            double l, t, rr, b;
            // The corners are converted with this player's mapping, because the nested one takes a
            // device-space box.
            toDevice(out.left, out.top, l, t);
            toDevice(out.right, out.bottom, rr, b);
            // A separate player on the same DC has its own object table and mapping state, so its
            // records cannot disturb the indexes used here. If it fails, this record fails too.
            Player nested(hdc_, depth_ + 1);
            return nested.playEmfDevice(r.sub(size_t(12) + at, size), l, t, rr, b);
        }
        return true;
    }
    default: return true; // records the engine has no use for are skipped
    }
}

} // namespace gdi::mf
