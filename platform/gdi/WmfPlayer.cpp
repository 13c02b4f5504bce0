// Windows metafile records. Parameters follow the record header in reverse order of the call's.
#include "platform/gdi/MetafilePlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gdi::mf {

namespace {
// The type is 16 bits wide to match the function word at byte 4 of a record, so the values can be
// used directly as case labels. A value with no case of its own, such as META_ESCAPE, falls to the
// default branch in both wmfFrame and wmfRecord and is passed over.
enum : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_REALIZEPALETTE = 0x0035,
    META_SETPALENTRIES = 0x0037,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETRELABS = 0x0105,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETSTRETCHBLTMODE = 0x0107,
    META_SETTEXTCHAREXTRA = 0x0108,
    META_RESTOREDC = 0x0127,
    META_INVERTREGION = 0x012A,
    META_PAINTREGION = 0x012B,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_OFFSETWINDOWORG = 0x020F,
    META_OFFSETVIEWPORTORG = 0x0211,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_OFFSETCLIPRGN = 0x0220,
    META_FILLREGION = 0x0228,
    META_SELECTPALETTE = 0x0234,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_SCALEVIEWPORTEXT = 0x0412,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_FRAMEREGION = 0x0429,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_ESCAPE = 0x0626,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
};

// The records of a WMF after its header: calls f(function, record) until the end record.
template <class F> void eachRecord(Bytes wmf, F f)
{
    if (!wmf.has(0, 18)) return;
    // The header gives its own length in 16-bit words, so a value of 9 puts the first record at
    // byte 18.
    size_t off = size_t(wmf.u16(2)) * 2;
    while (wmf.has(off, 6)) {
        // Record sizes also count 16-bit words. Widening to 64 bits before doubling keeps a size
        // of 0x80000000 or more from wrapping to a small number.
        uint64_t size = uint64_t(wmf.u32(off)) * 2;
        uint16_t fn = wmf.u16(off + 4);
        // A record is at least its 6-byte header. Without that test a size of zero would leave
        // `off` where it is and the loop would never end. A record that runs past the data ends
        // the walk quietly, just as the end record does.
        if (size < 6 || !wmf.has(off, size_t(size)) || fn == META_EOF) return;
        if (!f(fn, wmf.sub(off, size_t(size)))) return;
        off += size_t(size);
    }
}
} // namespace

// Works out the frame without drawing, in one pass over the records. The first window origin and
// extent win; if there is no extent, the bounding box of the coordinates gathered by `see` is used
// instead. False means that no frame with both a width and a height was found, and the outputs may
// have been written even then.
bool wmfFrame(Bytes wmf, double& l, double& t, double& r, double& b)
{
    bool haveOrg = false, haveExt = false;
    double ox = 0, oy = 0, ex = 0, ey = 0;
    // The box starts inside out, with minimum above maximum, so the first point seen sets all four
    // sides, and minX > maxX later means that no point was seen.
    double minX = std::numeric_limits<double>::max(), minY = minX, maxX = -minX, maxY = -minX;
    auto see = [&](double x, double y) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    };
    eachRecord(wmf, [&](uint16_t fn, Bytes rec) {
        size_t params = (rec.size() - 6) / 2;
        auto p = [&](size_t i) { return double(rec.i16(6 + 2 * i)); };
        switch (fn) {
        case META_SETWINDOWORG:
            // Later origins are ignored because a picture may move its window while drawing; only
            // the first one describes the whole. Parameter 0 is y and parameter 1 is x.
            if (params >= 2 && !haveOrg) haveOrg = true, oy = p(0), ox = p(1);
            break;
        case META_SETWINDOWEXT:
            if (params >= 2 && !haveExt) haveExt = true, ey = p(0), ex = p(1);
            break;
        case META_MOVETO:
        case META_LINETO:
            if (params >= 2) see(p(1), p(0));
            break;
        case META_RECTANGLE:
        case META_ELLIPSE:
        case META_ROUNDRECT:
        case META_ARC:
        case META_PIE:
        case META_CHORD: {
            // `at` skips what precedes the box in the reversed parameters: two words of corner
            // size for a rounded rectangle, four words of radial end points for arcs, pies and
            // chords, nothing for the rest. From there the order is bottom, right, top, left.
            size_t at = fn == META_ROUNDRECT ? 2 : (fn == META_RECTANGLE || fn == META_ELLIPSE) ? 0 : 4;
            if (params >= at + 4) see(p(at + 3), p(at + 2)), see(p(at + 1), p(at));
            break;
        }
        case META_POLYGON:
        case META_POLYLINE:
            // The stored point count is not relied on alone: the second loop condition stops
            // before a pair that the record does not hold. With 5 parameters, i = 1 reads p(3) and
            // p(4), and i = 2 is refused because 6 is not below 5.
            if (params >= 1)
                for (size_t i = 0; i < size_t(rec.u16(6)) && 2 + 2 * i < params; ++i) see(p(1 + 2 * i), p(2 + 2 * i));
            break;
        default: break;
        }
        return true;
    });
    if (haveExt) {
        // An origin that was never set counts as 0,0. Origin 10,20 with extent 100,50 gives the
        // frame 10,20 to 110,70. A negative extent is kept, so r may be less than l and b less
        // than t; only a zero extent is refused.
        l = ox, t = oy, r = ox + ex, b = oy + ey;
        return ex != 0 && ey != 0;
    }
    // Nothing seen, or points all on one vertical or horizontal line, leaves no area to scale
    // from.
    if (minX > maxX || minX == maxX || minY == maxY) return false;
    l = minX, t = minY, r = maxX, b = maxY;
    return true;
}

// Plays the records into `dest`, with the frame fl, ft, fr, fb mapped onto it. True needs both
// that each record was accepted and that the end record was reached, so data that simply stops
// after a good record returns false although its drawing was done.
bool Player::playWmfFramed(Bytes wmf, const RECT& dest, double fl, double ft, double fr, double fb)
{
    if (!wmf.has(0, 18)) return false;
    uint16_t type = wmf.u16(0), hwords = wmf.u16(2);
    if ((type != 1 && type != 2) || hwords != 9) return false;
    // `dest` arrives in logical units of hdc_, while begin() is handed device units, so both
    // corners are converted under the mapping in force before playing starts.
    POINT p[2] = {{dest.left, dest.top}, {dest.right, dest.bottom}};
    if (!LPtoDP(hdc_, p, 2)) return false;
    emf_ = false;
    // Window and viewport both start as the frame, so logical and viewport units agree one to one
    // until a record changes them. The frame itself is tied to the device rectangle by the begin()
    // call below.
    ps_.wox = ps_.vox = fl;
    ps_.woy = ps_.voy = ft;
    ps_.wex = ps_.vex = fr - fl;
    ps_.wey = ps_.vey = fb - ft;
    ps_.mapMode = MM_ANISOTROPIC;
    // The header's object count fixes the table size. wmfRecord checks object indexes against
    // objs_.size(), so the table has to be in place before the first record is played.
    objs_.assign(wmf.u16(10), Obj{});
    if (!begin(p[0].x, p[0].y, p[1].x, p[1].y, fl, ft, fr, fb)) return false;
    bool ok = true, eof = false;
    size_t off = 18;
    while (off < wmf.size()) {
        if (!wmf.has(off, 6)) {
            ok = false;
            break;
        }
        uint64_t size = uint64_t(wmf.u32(off)) * 2;
        // Unlike eachRecord, this loop tells a damaged record from a proper end, because the
        // result has to report it.
        uint16_t fn = wmf.u16(off + 4);
        if (size < 6 || !wmf.has(off, size_t(size))) {
            ok = false;
            break;
        }
        if (fn == META_EOF) {
            eof = true;
            break;
        }
        if (!wmfRecord(fn, wmf.sub(off, size_t(size)))) {
            ok = false;
            break;
        }
        off += size_t(size);
    }
    // Reached after a failed record too, so a begin() that succeeded is matched by finish(). The
    // early returns above all happen before begin() has succeeded.
    finish();
    return ok && eof;
}

// Plays one record, whose size the caller has checked to be at least 6 bytes. False stops the
// playback and is kept for records too short for their parameters or naming an object outside the
// table; a record that is merely of no use returns true and is skipped.
bool Player::wmfRecord(uint16_t fn, Bytes r)
{
    // Parameters are counted in whole words after the 6-byte header. `need` has to pass before p,
    // u or u32at reads an index, as those three do no counting of their own. p reads signed words
    // for coordinates, u unsigned ones for counts, flags and indexes.
    size_t params = (r.size() - 6) / 2;
    auto need = [&](size_t n) { return params >= n; };
    auto p = [&](size_t i) { return double(r.i16(6 + 2 * i)); };
    auto u = [&](size_t i) { return r.u16(6 + 2 * i); };
    // The low word comes first: words 0x5678, 0x1234 give 0x12345678.
    auto u32at = [&](size_t i) { return uint32_t(u(i)) | (uint32_t(u(i + 1)) << 16); };
    auto pointsAt = [&](size_t first, size_t count, std::vector<POINT>& out) {
        // Testing `count` alone first keeps 2 * count from overflowing, and stops a large false
        // count before any memory is reserved for it.
        if (count > params || first + 2 * count > params) return false;
        out.resize(count);
        for (size_t i = 0; i < count; ++i) out[i] = POINT{LONG(p(first + 2 * i)), LONG(p(first + 2 * i + 1))};
        return true;
    };
    // A DIB that fills the rest of the record from parameter `first` on.
    auto dibAt = [&](size_t first, UINT usage, Dib& dib) {
        // Finds where the pixel bits begin, since the record does not say: they follow the header
        // and its colour table. The subtraction needs `first` to be no more than params, which the
        // callers ensure with `need`.
        Bytes rest = r.sub(6 + 2 * first, r.size() - 6 - 2 * first);
        if (!rest.has(0, 4)) return false;
        uint32_t hsize = rest.u32(0);
        if (hsize > rest.size()) return false;
        // The 12-byte core header keeps its bit count at byte 10, the longer ones at byte 14.
        // Compression and the number of colours used exist only from 40 bytes up, and read as 0
        // otherwise.
        int bpp = hsize == 12 && rest.has(0, 12) ? rest.u16(10) : (rest.has(0, 16) ? rest.u16(14) : 0);
        uint32_t comp = hsize >= 40 && rest.has(0, 20) ? rest.u32(16) : 0;
        uint32_t used = hsize >= 40 && rest.has(0, 36) ? rest.u32(32) : 0;
        // Zero colours used means a full table, and a larger number is cut to what the depth can
        // address: 300 at 8 bits becomes 256. Depths above 8 get no table here.
        size_t entries = bpp <= 8 && bpp > 0 ? std::min<size_t>(used ? used : (1u << bpp), size_t(1) << bpp) : 0;
        // Palette indexes take 2 bytes, core header colours 3 and others 4. A 40-byte header with
        // 8 bits and no count gives 40 + 256 * 4 = 1064 as the start of the bits, or 552 with
        // DIB_PAL_COLORS.
        size_t table = entries * (usage == DIB_PAL_COLORS ? 2 : (hsize == 12 ? 3 : 4));
        // With a 40-byte header the three colour masks follow it as 12 bytes; longer headers hold
        // the masks inside themselves.
        if (comp == BI_BITFIELDS && hsize == 40) table = 12;
        size_t bitsAt = hsize + table;
        if (bitsAt > rest.size()) return false;
        return readDib(rest.sub(0, bitsAt), rest.sub(bitsAt, rest.size() - bitsAt), usage, dib);
    };

    switch (fn) {
    case META_SAVEDC: saveDC(); return true;
    case META_REALIZEPALETTE: RealizePalette(hdc_); return true;
    case META_SETBKMODE:
    case META_SETMAPMODE:
    case META_SETROP2:
    case META_SETPOLYFILLMODE:
    case META_SETSTRETCHBLTMODE:
    case META_SETTEXTALIGN:
    case META_SETTEXTCHAREXTRA:
    case META_RESTOREDC:
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_SELECTPALETTE:
    case META_SELECTCLIPREGION:
    case META_INVERTREGION:
    case META_PAINTREGION: {
        if (!need(1)) return false;
        uint16_t v = u(0);
        switch (fn) {
        case META_SETBKMODE: SetBkMode(hdc_, v); break;
        case META_SETMAPMODE: setMapMode(v); break;
        case META_SETROP2: SetROP2(hdc_, v); break;
        case META_SETPOLYFILLMODE: SetPolyFillMode(hdc_, v); break;
        case META_SETSTRETCHBLTMODE: SetStretchBltMode(hdc_, v); break;
        case META_SETTEXTALIGN: SetTextAlign(hdc_, v); break;
        case META_SETTEXTCHAREXTRA: break;
        // The cast brings back the sign of a relative level: 0xFFFF means -1, the most recently
        // saved state.
        case META_RESTOREDC: restoreDC(int16_t(v)); break;
        case META_SELECTOBJECT:
        case META_SELECTPALETTE: return selectObject(v, false);
        case META_DELETEOBJECT: return deleteObject(v);
        case META_SELECTCLIPREGION:
            if (v >= objs_.size()) return false;
            // A slot that holds something other than a region removes the clipping instead of
            // failing; only an index outside the table is an error.
            if (objs_[v].type == ObjType::Region) return selectObject(v, false);
            selectClip(nullptr, RGN_COPY);
            break;
        default: { // invert and paint a region
            if (v >= objs_.size()) return false;
            if (objs_[v].type != ObjType::Region) break;
            // deviceRegion hands over a region handle that this code must delete after use. The
            // object in the table stays as it is and can be drawn again.
            HRGN rg = deviceRegion(objs_[v]);
            if (fn == META_INVERTREGION)
                InvertRgn(hdc_, rg);
            else
                PaintRgn(hdc_, rg);
            DeleteObject(rg);
        }
        }
        return true;
    }
    case META_FILLREGION:
    case META_FRAMEREGION: {
        if (!need(fn == META_FILLREGION ? 2 : 4)) return false;
        uint16_t rgn = u(0), br = u(1);
        if (rgn >= objs_.size() || br >= objs_.size()) return false;
        // Slots of the wrong type make the record a no-op, so playback goes on. Only the index
        // test above stops it.
        if (objs_[rgn].type != ObjType::Region || objs_[br].type != ObjType::Brush) return true;
        HRGN rg = deviceRegion(objs_[rgn]);
        // The frame's thickness is stored in logical units, height in parameter 2 and width in 3,
        // and is scaled to whole pixels of at least 1. A width of 3 at a scale of 0.1 gives 0.3,
        // rounds to 0 and is raised to 1, so thin frames stay visible.
        if (fn == META_FILLREGION)
            FillRgn(hdc_, rg, HBRUSH(objs_[br].handle));
        else
            FrameRgn(hdc_, rg, HBRUSH(objs_[br].handle), std::max(1, int(std::lround(std::fabs(p(3)) * scaleX()))),
                     std::max(1, int(std::lround(std::fabs(p(2)) * scaleY()))));
        DeleteObject(rg);
        return true;
    }
    case META_SETBKCOLOR:
    case META_SETTEXTCOLOR:
        if (!need(2)) return false;
        // The mask clears the top byte, which in a COLORREF would select a palette form of the
        // colour, and leaves plain RGB.
        if (fn == META_SETBKCOLOR)
            SetBkColor(hdc_, u32at(0) & 0xFFFFFF);
        else
            SetTextColor(hdc_, u32at(0) & 0xFFFFFF);
        return true;
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETWINDOWORG:
    case META_OFFSETVIEWPORTORG:
    case META_LINETO:
    case META_MOVETO:
    case META_OFFSETCLIPRGN: {
        if (!need(2)) return false;
        double y = p(0), x = p(1);
        switch (fn) {
        case META_SETWINDOWORG: setWindowOrg(x, y); break;
        case META_SETWINDOWEXT: setWindowExt(x, y); break;
        case META_SETVIEWPORTORG: setViewportOrg(x, y); break;
        case META_SETVIEWPORTEXT: setViewportExt(x, y); break;
        // Offsets are added to the current origin in ps_ and go through the same setter as an
        // absolute origin.
        case META_OFFSETWINDOWORG: setWindowOrg(ps_.wox + x, ps_.woy + y); break;
        case META_OFFSETVIEWPORTORG: setViewportOrg(ps_.vox + x, ps_.voy + y); break;
        case META_LINETO: lineTo(x, y); break;
        case META_MOVETO: moveTo(x, y); break;
        default: offsetClip(x, y); break;
        }
        return true;
    }
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT: {
        if (!need(4)) return false;
        double yd = p(0), yn = p(1), xd = p(2), xn = p(3);
        // A zero divisor on either axis drops the whole record, so neither extent changes.
        // Otherwise an extent of 100 with xn = 3 and xd = 2 becomes 150.
        if (xd == 0 || yd == 0) return true;
        if (fn == META_SCALEWINDOWEXT)
            setWindowExt(ps_.wex * xn / xd, ps_.wey * yn / yd);
        else
            setViewportExt(ps_.vex * xn / xd, ps_.vey * yn / yd);
        return true;
    }
    case META_CREATEPENINDIRECT: {
        if (!need(5)) return false;
        Obj o;
        o.type = ObjType::Pen;
        // Only the style, end cap and join bits are kept. The width is a point whose x is
        // parameter 1; its y, parameter 2, is not used, and a negative width becomes 0.
        o.penStyle = u(0) & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK);
        o.penWidth = std::max(0.0, p(1));
        o.penColor = u32at(3) & 0xFFFFFF;
        addObject(std::move(o));
        return true;
    }
    case META_CREATEBRUSHINDIRECT: {
        if (!need(4)) return false;
        addObject(brushObject(LOGBRUSH{u(0), u32at(1) & 0xFFFFFF, u(3)}));
        return true;
    }
    case META_DIBCREATEPATTERNBRUSH: {
        if (!need(2)) return false;
        UINT usage = u(1) == DIB_PAL_COLORS ? DIB_PAL_COLORS : DIB_RGB_COLORS;
        Dib dib;
        // A brush is added even when its bitmap can't be read. Later records name objects by their
        // slot in the table, so leaving one out could shift the slots of those created after it.
        bool usable = dibAt(2, usage, dib);
        addObject(patternBrushObject(usable ? &dib : nullptr, usage));
        return true;
    }
    case META_CREATEFONTINDIRECT: {
        if (!need(9)) return false;
        const LONG metrics[5] = {LONG(p(0)), LONG(p(1)), LONG(p(2)), LONG(p(3)), LONG(p(4))};
        // Five metric words end at byte 16, eight single-byte fields follow, and the face name
        // starts at byte 24. need(9) guarantees those 24 bytes, so r.size() - 24 can't wrap. The
        // name may fill its space without a closing zero, hence the limit of 32 bytes or the
        // record's end.
        const uint8_t* b = r.data() + 16;
        size_t avail = std::min<size_t>(32, r.size() - 24), len = 0;
        while (len < avail && b[8 + len]) ++len;
        addObject(fontObject(metrics, b, ansiToUtf8(b + 8, len)));
        return true;
    }
    case META_CREATEPALETTE: {
        if (!need(2)) return false;
        size_t n = u(1);
        // Each palette entry takes 4 bytes, that is two parameters, after the version and count
        // words.
        if (!need(2 + 2 * n)) return false;
        addObject(paletteObject(r.data() + 6, n, 0x300));
        return true;
    }
    case META_CREATEREGION: {
        // Region: 7 words of header, bounds (4), then scans of (count, top, bottom, x pairs, count).
        if (!need(11)) return false;
        size_t scans = u(5);
        Obj o;
        o.type = ObjType::Region;
        size_t at = 11;
        for (size_t s = 0; s < scans; ++s) {
            if (!need(at + 3)) return false;
            size_t count = u(at);
            // `count` is the number of x values, which come in left and right pairs, so an odd one
            // is refused. The extra word in the length test is the count repeated after the scan.
            if (count % 2 || !need(at + 3 + count + 1)) return false;
            double top = p(at + 1), bottom = p(at + 2);
            for (size_t i = 0; i < count; i += 2) {
                // Each pair becomes one rectangle, stored as two points: left-top, then
                // right-bottom. A first scan with count 4 has its x values in parameters 14 to 17
                // and gives two rectangles; the next scan starts at 19.
                o.rgnRects.push_back(POINT{LONG(p(at + 3 + i)), LONG(top)});
                o.rgnRects.push_back(POINT{LONG(p(at + 4 + i)), LONG(bottom)});
            }
            at += 3 + count + 1;
        }
        if (scans == 0) // a region without scans is its bounds
            o.rgnRects = {POINT{LONG(p(7)), LONG(p(8))}, POINT{LONG(p(9)), LONG(p(10))}};
        addObject(std::move(o));
        return true;
    }
    case META_POLYGON:
    case META_POLYLINE: {
        if (!need(1)) return false;
        std::vector<POINT> pts;
        if (!pointsAt(1, u(0), pts)) return false;
        poly(pts, fn == META_POLYGON);
        return true;
    }
    case META_POLYPOLYGON: {
        if (!need(1)) return false;
        size_t polys = u(0);
        if (!need(1 + polys)) return false;
        std::vector<int> counts(polys);
        size_t total = 0;
        // All the counts come before the first point, so their sum is the number of points to read
        // in one go from parameter 1 + polys. pointsAt refuses a sum that the record can't hold.
        for (size_t i = 0; i < polys; ++i) total += counts[i] = u(1 + i);
        std::vector<POINT> pts;
        if (!pointsAt(1 + polys, total, pts)) return false;
        polyPoly(pts, counts, true);
        return true;
    }
    case META_EXCLUDECLIPRECT:
    case META_INTERSECTCLIPRECT:
    case META_RECTANGLE:
    case META_ELLIPSE: {
        if (!need(4)) return false;
        double b = p(0), rr = p(1), t = p(2), l = p(3);
        if (fn == META_RECTANGLE)
            rectangle(l, t, rr, b);
        else if (fn == META_ELLIPSE)
            ellipse(l, t, rr, b);
        else
            clipRect(l, t, rr, b, fn == META_EXCLUDECLIPRECT);
        return true;
    }
    case META_ROUNDRECT:
        if (!need(6)) return false;
        roundRect(p(5), p(4), p(3), p(2), p(1), p(0));
        return true;
    case META_ARC:
    case META_PIE:
    case META_CHORD:
        if (!need(8)) return false;
        // The first argument picks the shape: 0 for an open arc, 2 for a chord, 3 for a pie. The
        // box is in parameters 7 to 4 and the two radial points in 3 to 0.
        arc(fn == META_ARC ? 0 : fn == META_CHORD ? 2 : 3, p(7), p(6), p(5), p(4), p(3), p(2), p(1), p(0));
        return true;
    case META_SETPIXEL:
        if (!need(4)) return false;
        setPixel(p(3), p(2), u32at(0) & 0xFFFFFF);
        return true;
    case META_PATBLT:
        if (!need(6)) return false;
        patBlt(p(5), p(4), p(3), p(2), u32at(0));
        return true;
    case META_TEXTOUT: {
        if (!need(1)) return false;
        // The text is padded to a whole word, and the position follows it. Five characters take 3
        // words, so y is parameter 4 and x is parameter 5.
        size_t n = u(0), words = (n + 1) / 2;
        if (!need(1 + words + 2)) return false;
        std::string s = ansiToUtf8(r.data() + 8, n);
        text(p(1 + words + 1), p(1 + words), 0, nullptr, s, {});
        return true;
    }
    case META_EXTTEXTOUT: {
        if (!need(4)) return false;
        double y = p(0), x = p(1);
        size_t n = u(2);
        UINT options = u(3);
        size_t at = 4;
        RECT rc{};
        // The rectangle is present only when one of these options is set, and moves everything
        // after it by four words. Unlike most coordinates in these records it is stored left, top,
        // right, bottom.
        bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        if (hasRect) {
            if (!need(at + 4)) return false;
            rc = RECT{LONG(p(at)), LONG(p(at + 1)), LONG(p(at + 2)), LONG(p(at + 3))};
            at += 4;
        }
        size_t words = (n + 1) / 2;
        if (!need(at + words)) return false;
        std::string s = ansiToUtf8(r.data() + 6 + 2 * at, n);
        std::vector<int> dx;
        // The character spacing is optional and taken only if there is a value for each of the n
        // bytes; otherwise `dx` stays empty. With a rectangle and n = 3, the text is in parameters
        // 8 and 9 and the spacing in 10 to 12.
        if (need(at + words + n))
            for (size_t i = 0; i < n; ++i) dx.push_back(int(p(at + words + i)));
        text(x, y, options, hasRect ? &rc : nullptr, s, dx);
        return true;
    }
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHDIB: {
        bool stretch = fn != META_DIBBITBLT;
        size_t bare = fn == META_DIBBITBLT ? 9 : 11; // parameters of the form without a bitmap
        size_t withDib = fn == META_DIBBITBLT ? 8 : fn == META_DIBSTRETCHBLT ? 10 : 11;
        // The form without a bitmap is known by its exact length. It has one extra word before the
        // destination, so the destination is read from the end: height, width, y and x are the
        // last four parameters in that order.
        if (fn != META_STRETCHDIB && params == bare) {
            // No bitmap: a pattern operation over the destination.
            patBlt(p(bare - 1), p(bare - 2), p(bare - 3), p(bare - 4), u32at(0));
            return true;
        }
        if (!need(withDib)) return false;
        size_t k = fn == META_STRETCHDIB ? 3 : 2; // after the raster operation (and colour use)
        UINT usage = fn == META_STRETCHDIB && u(2) == DIB_PAL_COLORS ? DIB_PAL_COLORS : DIB_RGB_COLORS;
        double sh, sw, sy, sx, dh, dw, dy, dx;
        if (stretch) {
            sh = p(k), sw = p(k + 1), sy = p(k + 2), sx = p(k + 3), dh = p(k + 4), dw = p(k + 5), dy = p(k + 6),
            dx = p(k + 7);
        } else {
            sy = p(k), sx = p(k + 1), dh = p(k + 2), dw = p(k + 3), dy = p(k + 4), dx = p(k + 5);
            // This record has no source size of its own, so the source takes the destination's
            // size and is not stretched.
            sh = dh, sw = dw;
        }
        Dib dib;
        // A bitmap that can't be read only loses this picture; the record still counts as played.
        if (dibAt(withDib, usage, dib))
            dibBlt(dx, dy, dw, dh, int(sx), int(sy), int(sw), int(sh), dib, usage, u32at(0), fn != META_STRETCHDIB);
        return true;
    }
    case META_SETDIBTODEV: {
        if (!need(9)) return false;
        UINT usage = u(0) == DIB_PAL_COLORS ? DIB_PAL_COLORS : DIB_RGB_COLORS;
        double start = p(2), ys = p(3), xs = p(4), h = p(5), w = p(6), y = p(7), x = p(8);
        Dib dib;
        // The source row is made relative to the first scan the record holds: ys = 15 with start =
        // 10 passes row 5. Width and height serve for both source and destination, so the counts
        // match and nothing is stretched in logical units.
        if (dibAt(9, usage, dib))
            dibBlt(x, y, w, h, int(xs), int(ys - start), int(w), int(h), dib, usage, SRCCOPY, false);
        return true;
    }
    default: return true; // records the engine has no use for are skipped
    }
}

} // namespace gdi::mf
