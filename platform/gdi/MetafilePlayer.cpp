// The player's coordinates, state, objects and drawing, shared by the WMF and EMF records.
#include "platform/gdi/MetafilePlayer.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <cmath>

namespace gdi::mf {

namespace {
// 1 << 26 is 67,108,864, so the difference of two clamped coordinates, at most 134,217,728, still
// fits a 32-bit int when a width or height is computed.
constexpr double kLimit = double(1 << 26); // device coordinates are kept well inside int range

LONG clampCoord(double v)
{
    // NaN is the one value unequal to itself. It has to be caught before the conversion, because
    // turning NaN into an integer is undefined.
    if (!(v == v)) return 0;
    return LONG(std::floor(std::clamp(v, -kLimit, kLimit) + 0.5));
}

// Points of an elliptic arc in logical units, counterclockwise as seen with y pointing down.
void arcPoints(double l, double t, double r, double b, double xs, double ys, double xe, double ye, bool full,
               std::vector<std::pair<double, double>>& out)
{
    double cx = (l + r) / 2, cy = (t + b) / 2, rx = std::fabs(r - l) / 2, ry = std::fabs(b - t) / 2;
    // The angles are those of the ellipse's parameter, (x - cx) / rx against -(y - cy) / ry, with
    // both sides multiplied by rx * ry so that a zero radius divides nothing.
    double a0 = std::atan2(-(ys - cy) * rx, (xs - cx) * ry);
    double a1 = std::atan2(-(ye - cy) * rx, (xe - cx) * ry);
    // Full turns are added until the sweep is positive: a start at 90 degrees and an end at 0 give
    // -90, then 270. Equal start and end points therefore give a whole ellipse.
    double sweep = full ? 2 * M_PI : a1 - a0;
    while (sweep <= 0) sweep += 2 * M_PI;
    // Sixteen segments per radian, so a quarter turn gets 25 and a full turn 100. The loop
    // includes both ends and emits n + 1 points.
    int n = std::max(8, int(sweep * 16));
    for (int i = 0; i <= n; ++i) {
        double a = a0 + sweep * i / n;
        out.emplace_back(cx + rx * std::cos(a), cy - ry * std::sin(a));
    }
}
} // namespace

// The bytes are read as Windows-1252 whatever character set the selected font names.
std::string ansiToUtf8(const uint8_t* p, size_t n) { return Windows1252ToUtf8(std::string_view((const char*)p, n)); }

// off counts bytes and chars counts UTF-16 units, so a surrogate pair uses up two of chars and
// yields one character.
std::string utf16ToUtf8(Bytes b, size_t off, size_t chars)
{
    std::string out;
    out.reserve(chars);
    for (size_t i = 0; i < chars; ++i) {
        uint32_t c = b.u16(off + 2 * i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < chars) {
            uint32_t lo = b.u16(off + 2 * (i + 1));
            if (lo >= 0xDC00 && lo < 0xE000) {
                // For example D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate
                // without its partner skips this step and is appended as it stands.
                c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                ++i;
            }
        }
        Utf8Append(out, c);
    }
    return out;
}

// Checks a bitmap's header, table and bits against the bytes present before anything is copied or
// drawn. out gets its own copy of the header and table, but out.bits may point straight into the
// caller's bytes, which must then outlive it.
bool readDib(Bytes info, Bytes bits, UINT usage, Dib& out)
{
    if (!info.has(0, 4)) return false;
    uint32_t hsize = info.u32(0);
    int64_t w, h;
    int bpp;
    uint32_t comp = BI_RGB, used = 0;
    // The 12-byte core header has unsigned 16-bit sizes and no compression or colour count, so
    // comp and used keep their defaults and the height is positive.
    if (hsize == sizeof(BITMAPCOREHEADER) && info.has(0, 12)) {
        w = info.u16(4);
        h = info.u16(6);
        bpp = info.u16(10);
    } else if (hsize >= sizeof(BITMAPINFOHEADER) && hsize <= sizeof(BITMAPV5HEADER) && info.has(0, hsize)) {
        w = info.i32(4);
        h = info.i32(8);
        bpp = info.u16(14);
        comp = info.u32(16);
        used = info.u32(32);
    } else {
        return false;
    }
    // INT32_MIN is refused because its absolute value does not fit an int, and dibBlt takes
    // std::abs of the height. The product is formed in 64 bits, so large sizes cannot wrap past
    // the limit.
    if (w <= 0 || h == 0 || h == INT32_MIN || w * std::llabs(h) > kMaxDibPixels) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    bool rle = comp == BI_RLE8 || comp == BI_RLE4;
    if (comp != BI_RGB && comp != BI_BITFIELDS && !rle) return false;
    size_t entries = 0;
    // No declared count means a full table, and a larger one is cut to what the depth can index:
    // at 4 bits per pixel, 0 and 300 both give 16 while 5 stays 5.
    if (bpp <= 8) entries = std::min<size_t>(used ? used : (1u << bpp), size_t(1) << bpp);
    // A table entry is a 2-byte palette index, a 3-byte triple after a core header or a 4-byte
    // quad otherwise. An 8-bit picture with a 40-byte header and a full table has 40 + 1024 = 1064
    // info bytes.
    size_t tableBytes = entries * (usage == DIB_PAL_COLORS ? 2 : (hsize == 12 ? 3 : 4));
    // After a 40-byte header the three colour masks follow as 12 bytes. Longer headers hold the
    // masks within themselves and add nothing here.
    if (comp == BI_BITFIELDS && hsize == sizeof(BITMAPINFOHEADER)) tableBytes = 12;
    size_t infoBytes = hsize + tableBytes;
    if (!info.has(0, infoBytes)) return false;
    // The engine reads a full table for the bit depth when none is declared; give it one.
    size_t alloc = std::max<size_t>(infoBytes, hsize + 256 * 4) + 16;
    out.info.assign((alloc + 3) / 4, 0);
    std::memcpy(out.info.data(), info.data(), infoBytes);
    if (hsize >= sizeof(BITMAPINFOHEADER)) // the table as read, for every reader of the copy
        reinterpret_cast<BITMAPINFOHEADER*>(out.info.data())->biClrUsed = DWORD(bpp <= 8 ? entries : 0);
    out.infoBytes = infoBytes;
    out.bitsBytes = bits.size();
    int64_t absH = std::llabs(h);
    if (rle) {
        // Compressed rows vary in length, so no size can be worked out from the width. Only an
        // empty record or a top-down one, which RLE does not allow, can be refused here.
        if (h < 0 || hsize == 12 || bits.size() == 0) return false;
        // The decoder trusts the declared size: never let it reach past the record.
        auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(out.info.data());
        if (bih->biSizeImage == 0 || bih->biSizeImage > bits.size()) bih->biSizeImage = DWORD(bits.size());
    } else {
        // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, which round up to 96 bits
        // or 12 bytes.
        int64_t stride = ((w * bpp + 31) / 32) * 4;
        if (int64_t(bits.size()) < stride * absH) return false;
    }
    out.width = int(w);
    out.height = int(h);
    // Bits that do not start on a 4-byte boundary move to a word vector owned by out, so readers
    // may fetch whole words.
    if (reinterpret_cast<uintptr_t>(bits.data()) % 4) {
        out.bitsCopy.assign((bits.size() + 3) / 4, 0);
        std::memcpy(out.bitsCopy.data(), bits.data(), bits.size());
        out.bits = out.bitsCopy.data();
    } else {
        out.bits = bits.data();
    }
    return true;
}

HBRUSH dibPatternBrush(const Dib& dib, UINT usage)
{
    const auto* bih = reinterpret_cast<const BITMAPINFOHEADER*>(dib.info.data());
    // Other header sizes give null, which patternBrushObject turns into its grey brush.
    if (bih->biSize != sizeof(BITMAPINFOHEADER)) return nullptr;
    std::vector<uint32_t> block((dib.infoBytes + dib.bitsBytes + 3) / 4 + 1, 0);
    auto* p = reinterpret_cast<uint8_t*>(block.data());
    std::memcpy(p, dib.info.data(), dib.infoBytes);
    // A packed DIB has its bits directly after the table. They go at infoBytes, not at the end of
    // the padded copy, which is where a reader working from the biClrUsed set by readDib looks for
    // them.
    std::memcpy(p + dib.infoBytes, dib.bits, dib.bitsBytes);
    return CreateDIBPatternBrushPt(block.data(), usage);
}

Obj brushObject(LOGBRUSH lb)
{
    // Pattern and other styles would need lbHatch to be a handle or pointer, which a number from a
    // record cannot be. They become a solid brush in the same colour.
    if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
    Obj o;
    o.type = ObjType::Brush;
    o.handle = CreateBrushIndirect(&lb);
    return o;
}

Obj patternBrushObject(const Dib* dib, UINT usage)
{
    Obj o;
    o.type = ObjType::Brush;
    if (dib) o.handle = dibPatternBrush(*dib, usage);
    // A missing or refused bitmap still yields a brush, solid mid-grey, so that the record's table
    // slot is filled and can be selected.
    if (!o.handle) {
        LOGBRUSH lb{BS_SOLID, 0x808080, 0};
        o.handle = CreateBrushIndirect(&lb);
    }
    return o;
}

// Only the logical font is stored, in the picture's units. The handle is made by
// selectRealizedFont, because the pixel size depends on the mapping in force when text is drawn.
// metrics holds five values and flags eight bytes, both in LOGFONT order.
Obj fontObject(const LONG (&metrics)[5], const uint8_t* flags, const std::string& face)
{
    Obj o;
    o.type = ObjType::Font;
    LOGFONT& lf = o.font;
    lf.lfHeight = metrics[0];
    lf.lfWidth = metrics[1];
    lf.lfEscapement = metrics[2];
    lf.lfOrientation = metrics[3];
    lf.lfWeight = metrics[4];
    lf.lfItalic = flags[0];
    lf.lfUnderline = flags[1];
    lf.lfStrikeOut = flags[2];
    lf.lfCharSet = flags[3];
    lf.lfOutPrecision = flags[4];
    lf.lfClipPrecision = flags[5];
    lf.lfQuality = flags[6];
    lf.lfPitchAndFamily = flags[7];
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return o;
}

// image must hold the 4-byte palette header and n entries of 4 bytes. CreatePalette takes its
// count from that header, so n must not be smaller than it. A zero version keeps the one in the
// image.
Obj paletteObject(const uint8_t* image, size_t n, WORD version)
{
    std::vector<uint32_t> buf(1 + std::max<size_t>(n, 1));
    std::memcpy(buf.data(), image, 4 + 4 * n);
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    if (version) lp->palVersion = version;
    Obj o;
    o.type = ObjType::Palette;
    o.handle = CreatePalette(lp);
    return o;
}

// ---- lifetime -------------------------------------------------------------------------------
Player::~Player() { finish(); }

// Maps the frame (fl to fr, ft to fb) onto the device rectangle (dl to dr, dt to db) and gives the
// DC a known starting state. An empty frame is refused since its extents are divisors. Once it
// succeeds, finish must run, and the destructor sees to that.
bool Player::begin(double dl, double dt, double dr, double db, double fl, double ft, double fr, double fb)
{
    if (fr == fl || fb == ft || !(dl == dl) || !(dt == dt) || !(dr == dr) || !(db == db)) return false;
    // The saved level is kept as a number: restoreDC counts the picture's own levels from it, and
    // finish returns to it however many saves the picture left open.
    baseSave_ = SaveDC(hdc_);
    if (!baseSave_) return false;
    begun_ = true;
    callerClip_ = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 only when a clip region is set. The copy lets selectClip keep a
    // picture's clip within the caller's.
    hasCallerClip_ = GetClipRgn(hdc_, callerClip_) == 1;
    // The DC's page mapping becomes one to one, so that GDI calls get pixels and the picture's
    // mapping is applied once, by this class.
    SetMapMode(hdc_, MM_TEXT);
    SetWindowOrgEx(hdc_, 0, 0, nullptr);
    SetViewportOrgEx(hdc_, 0, 0, nullptr);
    // From here on the defaults of a fresh DC replace whatever the caller had selected, since a
    // picture relies on them until its records say otherwise.
    SelectObject(hdc_, GetStockObject(BLACK_PEN));
    SelectObject(hdc_, GetStockObject(WHITE_BRUSH));
    SelectObject(hdc_, GetStockObject(SYSTEM_FONT));
    SetTextColor(hdc_, 0);
    SetBkColor(hdc_, 0xFFFFFF);
    SetBkMode(hdc_, OPAQUE);
    SetROP2(hdc_, R2_COPYPEN);
    SetPolyFillMode(hdc_, ALTERNATE);
    SetTextAlign(hdc_, TA_LEFT | TA_TOP);
    SetArcDirection(hdc_, AD_COUNTERCLOCKWISE);
    MoveToEx(hdc_, 0, 0, nullptr);
    double sx = (dr - dl) / (fr - fl), sy = (db - dt) / (fb - ft);
    // With a frame from 100 to 300 and a target from 50 to 150, the scale is 0.5 and the offset 50
    // - 100 * 0.5 = 0, so 100 lands on 50 and 300 on 150. A target with its edges swapped gives a
    // negative scale and mirrors the picture.
    playback_ = Affine{sx, 0, 0, sy, dl - fl * sx, dt - ft * sy};
    dirty_ = true;
    return true;
}

void Player::finish()
{
    // Clearing the flag makes a second call harmless, as when the destructor follows an explicit
    // finish.
    if (!begun_) return;
    begun_ = false;
    if (inPath()) AbortPath(hdc_);
    // The restore comes before the deletions: it takes the picture's pens, brushes and fonts out
    // of the DC, and GDI does not delete a pen or brush that is still selected.
    RestoreDC(hdc_, baseSave_);
    for (Obj& o : objs_) dropObject(o);
    for (HGDIOBJ h : graveyard_) DeleteObject(h);
    graveyard_.clear();
    DeleteObject(callerClip_);
    callerClip_ = nullptr;
}

// ---- coordinates --------------------------------------------------------------------------------
void Player::updateTransform()
{
    // Setters only mark the mapping dirty; it is rebuilt on the next use, so a run of window and
    // viewport records costs one rebuild.
    if (!dirty_) return;
    dirty_ = false;
    const PageState& s = ps_;
    double sx = 1, sy = 1;
    auto metric = [&](double mmPerUnit) {
        sx = refPxPerMmX_ * mmPerUnit;
        // The metric modes count y upwards while pixels count down, hence the minus sign.
        sy = -refPxPerMmY_ * mmPerUnit;
    };
    int mode = s.mapMode;
    if (!emf_ && mode != MM_ISOTROPIC) mode = MM_ANISOTROPIC; // a WMF's window always maps onto its frame
    switch (mode) {
    case MM_LOMETRIC: metric(0.1); break;
    case MM_HIMETRIC: metric(0.01); break;
    case MM_LOENGLISH: metric(0.254); break;
    case MM_HIENGLISH: metric(0.0254); break;
    case MM_TWIPS: metric(25.4 / 1440); break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        sx = s.vex / s.wex;
        sy = s.vey / s.wey;
        if (mode == MM_ISOTROPIC) {
            // Both axes take the smaller scale and keep their own signs: 0.2 and -0.5 become 0.2
            // and -0.2.
            double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    default: break;
    }
    // The offset puts the window origin on the viewport origin: with scale 0.2, window origin 100
    // and viewport origin 10 it is -10, and x = 100 maps to 10.
    Affine page{sx, 0, 0, sy, s.vox - s.wox * sx, s.voy - s.woy * sy};
    // The order matters: world transform first, then window to viewport, then frame to target
    // rectangle.
    total_ = s.world.then(page).then(playback_);
}

void Player::toDevice(double x, double y, double& dx, double& dy)
{
    updateTransform();
    total_.apply(x, y, dx, dy);
}

POINT Player::dev(double x, double y)
{
    double dx, dy;
    toDevice(x, y, dx, dy);
    return POINT{clampCoord(dx), clampCoord(dy)};
}

// The length of one logical x unit in pixels, which a turn does not change. It reads total_ as it
// stands, so updateTransform must have run since the last change.
double Player::scaleX() const { return std::hypot(total_.a, total_.b); }
double Player::scaleY() const { return std::hypot(total_.c, total_.d); }

void Player::setMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
    ps_.mapMode = mode;
    dirty_ = true;
}

void Player::setWindowExt(double x, double y)
{
    // A zero extent is ignored and the old one kept, because updateTransform divides by the window
    // extents.
    if (x == 0 || y == 0) return;
    ps_.wex = x;
    ps_.wey = y;
    dirty_ = true;
}

void Player::setViewportExt(double x, double y)
{
    if (x == 0 || y == 0) return;
    ps_.vex = x;
    ps_.vey = y;
    dirty_ = true;
}

void Player::saveDC()
{
    // The state is pushed only if the DC was saved too, so that entry i of saved_ matches DC level
    // baseSave_ + 1 + i, which restoreDC relies on.
    if (SaveDC(hdc_)) {
        saved_.push_back(ps_);
    }
}

bool Player::restoreDC(int n)
{
    int count = int(saved_.size());
    // A negative n counts back from the newest save and a positive one names a level. With three
    // saves, -1 gives k = 1 and uses saved_[2], while 1 gives k = 3 and uses saved_[0]. Zero gives
    // k = 4 and is refused, so a picture cannot restore past its own first save.
    int k = n < 0 ? -n : count - n + 1; // levels to go back
    if (k < 1 || k > count) return false;
    if (!RestoreDC(hdc_, baseSave_ + count - k + 1)) return false;
    ps_ = saved_[size_t(count - k)];
    saved_.resize(size_t(count - k));
    dirty_ = true;
    // The DC brought back the objects it held; fonts and pens follow the restored scale.
    for (Obj& o : objs_) o.realizedScaleX = o.realizedScaleY = -1;
    return true;
}

// ---- objects ---------------------------------------------------------------------------------------
void Player::dropObject(Obj& o)
{
    // Handles are set aside, not deleted, because the DC or one of its saved levels may still have
    // them selected. finish deletes them after the final restore.
    if (o.handle) graveyard_.push_back(o.handle);
    if (o.realized) graveyard_.push_back(o.realized);
    o = Obj{};
}

int Player::addObject(Obj o)
{
    // The lowest free slot is taken because WMF records never state an index: later select and
    // delete records count on this numbering.
    for (size_t i = 0; i < objs_.size(); ++i)
        if (objs_[i].type == ObjType::None) {
            objs_[i] = std::move(o);
            return int(i);
        }
    objs_.push_back(std::move(o));
    return int(objs_.size() - 1);
}

bool Player::setObject(uint32_t index, Obj o)
{
    // Slot 0 stands for the picture itself in an EMF, and the table does not grow here. The
    // refused object is dropped so that its handle still gets deleted.
    if (index == 0 || index >= objs_.size()) {
        dropObject(o);
        return false;
    }
    dropObject(objs_[index]);
    objs_[index] = std::move(o);
    return true;
}

bool Player::selectObject(uint32_t index, bool emf)
{
    // The high bit marks a stock object: 0x80000007 is stock object 7, BLACK_PEN. The index -1
    // then makes the realize functions leave the DC's selection alone.
    if (emf && (index & 0x80000000u)) {
        int stock = int(index & 0x7FFFFFFF);
        HGDIOBJ h = GetStockObject(stock);
        if (!h) return true; // an unknown stock object is skipped
        switch (GetObjectType(h)) {
        case OBJ_PEN:
            ps_.pen = -1;
            ps_.stockPen = h;
            break;
        case OBJ_BRUSH:
            ps_.brush = -1;
            ps_.stockBrush = h;
            break;
        case OBJ_FONT:
            ps_.font = -1;
            ps_.stockFont = h;
            break;
        case OBJ_PAL: return true;
        default: break;
        }
        SelectObject(hdc_, h);
        return true;
    }
    if (index >= objs_.size() || (emf && index == 0)) return false;
    Obj& o = objs_[index];
    switch (o.type) {
    case ObjType::None: return true; // nothing there: skipped
    case ObjType::Pen:
        ps_.pen = int(index);
        // Without this reset selectRealizedPen would return early when the scale is unchanged, and
        // the DC would keep the pen selected before. The font case below needs it for the same
        // reason.
        o.realizedScaleX = -1;
        selectRealizedPen();
        return true;
    case ObjType::Font:
        ps_.font = int(index);
        o.realizedScaleX = -1;
        selectRealizedFont();
        return true;
    case ObjType::Brush:
        ps_.brush = int(index);
        SelectObject(hdc_, o.handle);
        return true;
    case ObjType::Palette: SelectPalette(hdc_, HPALETTE(o.handle), FALSE); return true;
    case ObjType::Region: {
        HRGN r = deviceRegion(o);
        selectClip(r, RGN_COPY);
        // Clip selection copies the region, so the temporary one is deleted at once.
        DeleteObject(r);
        return true;
    }
    }
    return true;
}

bool Player::deleteObject(uint32_t index)
{
    if (index >= objs_.size() || (index == 0 && emf_)) return false;
    // An object may be deleted while selected. The -2 stops realize from taking up whatever is
    // stored in the slot next, while the DC goes on drawing with the old handle, which dropObject
    // keeps alive.
    if (ps_.pen == int(index)) ps_.pen = -2;
    if (ps_.brush == int(index)) ps_.brush = -2;
    if (ps_.font == int(index)) ps_.font = -2;
    dropObject(objs_[index]);
    return true;
}

void Player::selectRealizedPen()
{
    if (ps_.pen < 0 || size_t(ps_.pen) >= objs_.size() || objs_[size_t(ps_.pen)].type != ObjType::Pen) return;
    Obj& o = objs_[size_t(ps_.pen)];
    updateTransform();
    // A pen has one width for both axes, so it gets the geometric mean of the scales: scales of 2
    // and 8 give 4, and a width of 3 becomes 12 pixels.
    double s = std::sqrt(std::fabs(total_.det()));
    if (o.realized && o.realizedScaleX == s) return;
    // Zero or less stays 0, the thinnest pen. Other widths stay at 1 pixel or more, so that
    // shrinking cannot lose a line.
    int w = o.penWidth <= 0 ? 0 : int(std::clamp(std::lround(o.penWidth * s), 1L, 1L << 16));
    HGDIOBJ h;
    if (o.geometric || !o.penDashes.empty()) {
        std::vector<DWORD> dashes;
        for (DWORD d : o.penDashes) dashes.push_back(DWORD(std::clamp(std::lround(d * s), 1L, 1L << 16)));
        LOGBRUSH lb = o.penBrush;
        h = ExtCreatePen(o.penStyle, DWORD(std::max(w, 1)), &lb, DWORD(dashes.size()),
                         dashes.empty() ? nullptr : dashes.data());
        if (!h) h = CreatePen(int(o.penStyle & PS_STYLE_MASK), w, o.penColor);
    } else {
        h = CreatePen(int(o.penStyle & PS_STYLE_MASK), w, o.penColor);
    }
    if (!h) return;
    SelectObject(hdc_, h);
    // The replaced pen may belong to a saved DC level, so it is set aside like a dropped one.
    if (o.realized) graveyard_.push_back(o.realized);
    o.realized = h;
    o.realizedScaleX = s;
}

void Player::selectRealizedFont()
{
    if (ps_.font < 0 || size_t(ps_.font) >= objs_.size() || objs_[size_t(ps_.font)].type != ObjType::Font) return;
    Obj& o = objs_[size_t(ps_.font)];
    updateTransform();
    double sx = scaleX(), sy = scaleY();
    // The direction of the x axis in tenths of a degree, counterclockwise; b is negated because
    // pixels count y downwards. With a = 0.7 and b = -0.7 the text rises at 450.
    double angle = axisAligned() ? 0 : std::atan2(-total_.b, total_.a) * 1800 / M_PI;
    if (o.realized && o.realizedScaleX == sx && o.realizedScaleY == sy && o.realizedAngle == angle) return;
    LOGFONT lf = o.font;
    auto scale = [](LONG v, double k) {
        // Zero asks for the default size and must stay zero, while other values must not round to
        // it: 1 at scale 0.2 stays 1. The sign survives, since a negative height measures the
        // character and not the cell.
        if (v == 0) return LONG(0);
        long r = std::clamp(std::lround(v * k), -(1L << 20), 1L << 20);
        return LONG(r == 0 ? (v < 0 ? -1 : 1) : r);
    };
    lf.lfHeight = scale(lf.lfHeight, sy);
    lf.lfWidth = scale(lf.lfWidth, sx);
    // The engine turns text against a flipped mapping; here the mapping is plain pixels.
    bool flipped = total_.det() < 0;
    long esc = (flipped ? -lf.lfEscapement : lf.lfEscapement) + std::lround(angle);
    long ori = (flipped ? -lf.lfOrientation : lf.lfOrientation) + std::lround(angle);
    lf.lfEscapement = LONG(esc % 3600);
    lf.lfOrientation = LONG(ori % 3600);
    HFONT h = CreateFontIndirect(&lf);
    if (!h) return;
    SelectObject(hdc_, h);
    if (o.realized) graveyard_.push_back(o.realized);
    o.realized = h;
    o.realizedScaleX = sx;
    o.realizedScaleY = sy;
    o.realizedAngle = angle;
}

void Player::realize()
{
    // Drawing calls that use the pen or font come through here first, so a mapping changed since
    // selection gives them a new size. If nothing changed, both calls return early.
    updateTransform();
    selectRealizedPen();
    selectRealizedFont();
}

// ---- drawing ---------------------------------------------------------------------------------------
void Player::moveTo(double x, double y)
{
    // The DC holds the current position in pixels, so a later change of mapping does not move it.
    POINT p = dev(x, y);
    MoveToEx(hdc_, p.x, p.y, nullptr);
}

void Player::lineTo(double x, double y)
{
    realize();
    POINT p = dev(x, y);
    LineTo(hdc_, p.x, p.y);
}

void Player::poly(const std::vector<POINT>& logical, bool closed)
{
    realize();
    std::vector<POINT> d(logical.size());
    for (size_t i = 0; i < d.size(); ++i) d[i] = dev(logical[i].x, logical[i].y);
    if (closed)
        Polygon(hdc_, d.data(), int(d.size()));
    else
        Polyline(hdc_, d.data(), int(d.size()));
}

// counts gives the points of each figure in turn and must not add up to more than pts holds, since
// GDI walks the array by these counts.
void Player::polyPoly(const std::vector<POINT>& pts, const std::vector<int>& counts, bool closed)
{
    realize();
    std::vector<POINT> d(pts.size());
    for (size_t i = 0; i < d.size(); ++i) d[i] = dev(pts[i].x, pts[i].y);
    if (closed) {
        PolyPolygon(hdc_, d.data(), counts.data(), int(counts.size()));
    } else {
        std::vector<DWORD> c(counts.begin(), counts.end());
        PolyPolyline(hdc_, d.data(), c.data(), DWORD(c.size()));
    }
}

void Player::bezier(const std::vector<POINT>& pts, bool to)
{
    realize();
    std::vector<POINT> d(pts.size());
    // Converting the control points is enough, because an affine mapping of a Bezier curve is the
    // curve of the mapped points.
    for (size_t i = 0; i < d.size(); ++i) d[i] = dev(pts[i].x, pts[i].y);
    if (to)
        PolyBezierTo(hdc_, d.data(), DWORD(d.size()));
    else
        PolyBezier(hdc_, d.data(), DWORD(d.size()));
}

namespace {
RECT normRect(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
} // namespace

void Player::rectangle(double l, double t, double r, double b)
{
    realize();
    if (axisAligned()) {
        RECT d = normRect(dev(l, t), dev(r, b));
        Rectangle(hdc_, d.left, d.top, d.right, d.bottom);
        return;
    }
    // GDI's Rectangle cannot be turned, so the four corners are mapped one by one and drawn as a
    // polygon.
    POINT p[4] = {dev(l, t), dev(r, t), dev(r, b), dev(l, b)};
    Polygon(hdc_, p, 4);
}

void Player::roundRect(double l, double t, double r, double b, double w, double h)
{
    realize();
    if (axisAligned()) {
        RECT d = normRect(dev(l, t), dev(r, b));
        RoundRect(hdc_, d.left, d.top, d.right, d.bottom, clampCoord(std::fabs(w * total_.a)),
                  clampCoord(std::fabs(h * total_.d)));
        return;
    }
    // Turned: the outline as a polygon through the four corner arcs.
    double rx = std::min(std::fabs(w), std::fabs(r - l)) / 2, ry = std::min(std::fabs(h), std::fabs(b - t)) / 2;
    double x0 = std::min(l, r), x1 = std::max(l, r), y0 = std::min(t, b), y1 = std::max(t, b);
    std::vector<POINT> pts;
    // Each row is an arc's centre and starting angle, beginning at the top right and going
    // counterclockwise. Nine points per corner make 36, and Polygon joins the arcs with the
    // straight sides.
    const double cs[4][3] = {{x1 - rx, y0 + ry, 0},
                             {x0 + rx, y0 + ry, M_PI / 2},
                             {x0 + rx, y1 - ry, M_PI},
                             {x1 - rx, y1 - ry, 3 * M_PI / 2}};
    for (const auto& c : cs)
        for (int i = 0; i <= 8; ++i) {
            double a = c[2] + M_PI / 2 * i / 8;
            pts.push_back(dev(c[0] + rx * std::cos(a), c[1] - ry * std::sin(a)));
        }
    Polygon(hdc_, pts.data(), int(pts.size()));
}

void Player::ellipse(double l, double t, double r, double b)
{
    realize();
    if (axisAligned()) {
        RECT d = normRect(dev(l, t), dev(r, b));
        Ellipse(hdc_, d.left, d.top, d.right, d.bottom);
        return;
    }
    std::vector<std::pair<double, double>> a;
    arcPoints(l, t, r, b, r, (t + b) / 2, r, (t + b) / 2, true, a);
    std::vector<POINT> pts;
    for (auto& p : a) pts.push_back(dev(p.first, p.second));
    Polygon(hdc_, pts.data(), int(pts.size()));
}

// kind: 0 arc, 1 arc-to, 2 chord, 3 pie
void Player::arc(int kind, double l, double t, double r, double b, double xs, double ys, double xe, double ye)
{
    realize();
    updateTransform();
    bool clockwise = GetArcDirection(hdc_) == AD_CLOCKWISE;
    if (axisAligned() && kind != 1) {
        RECT d = normRect(dev(l, t), dev(r, b));
        POINT s = dev(xs, ys), e = dev(xe, ye);
        // GDI sweeps in pixel space in the DC's arc direction. Mirroring one axis reverses the
        // sense of the sweep, so exchanging the ends selects the same part of the ellipse.
        if (total_.det() < 0) // a mirrored picture runs its arcs the other way round
            std::swap(s, e);
        switch (kind) {
        case 0: Arc(hdc_, d.left, d.top, d.right, d.bottom, s.x, s.y, e.x, e.y); break;
        case 2: Chord(hdc_, d.left, d.top, d.right, d.bottom, s.x, s.y, e.x, e.y); break;
        default: Pie(hdc_, d.left, d.top, d.right, d.bottom, s.x, s.y, e.x, e.y); break;
        }
        return;
    }
    std::vector<std::pair<double, double>> a;
    // arcPoints only runs counterclockwise. A clockwise arc from start to end covers the same
    // points as a counterclockwise one from end to start, so it is built that way and then
    // reversed.
    if (clockwise)
        arcPoints(l, t, r, b, xe, ye, xs, ys, false, a);
    else
        arcPoints(l, t, r, b, xs, ys, xe, ye, false, a);
    if (clockwise) std::reverse(a.begin(), a.end());
    std::vector<POINT> pts;
    // With the centre as first point, the closing of the polygon draws both straight sides of the
    // pie.
    if (kind == 3) pts.push_back(dev((l + r) / 2, (t + b) / 2));
    for (auto& p : a) pts.push_back(dev(p.first, p.second));
    if (kind == 1) {
        // The first LineTo joins the current position to the arc's start, and the last leaves the
        // position at its end.
        for (POINT q : pts) LineTo(hdc_, q.x, q.y);
    } else if (kind == 0) {
        Polyline(hdc_, pts.data(), int(pts.size()));
    } else {
        Polygon(hdc_, pts.data(), int(pts.size()));
    }
}

void Player::text(double x, double y, UINT options, const RECT* rc, const std::string& utf8, const std::vector<int>& dx)
{
    realize();
    POINT p = dev(x, y);
    RECT d{};
    if (rc) d = normRect(dev(rc->left, rc->top), dev(rc->right, rc->bottom));
    std::vector<INT> bytesDx;
    if (!dx.empty()) {
        // One advance per character, given to the character's first byte, scaled without drift.
        double sx = scaleX();
        bytesDx.assign(utf8.size(), 0);
        double sum = 0;
        long placed = 0;
        size_t ch = 0;
        for (size_t i = 0; i < utf8.size(); ++i) {
            // UTF-8 continuation bytes keep a zero advance and do not count as characters.
            if ((uint8_t(utf8[i]) & 0xC0) == 0x80) continue;
            sum += ch < dx.size() ? dx[ch] : 0;
            ++ch;
            // The running sum is rounded, not each advance: three advances of 10 at scale 0.25 end
            // at 3, 5 and 8, giving 3, 2 and 3. Rounding each 2.5 would reach 9.
            long at = std::lround(sum * sx);
            bytesDx[i] = INT(std::clamp(at - placed, -(1L << 20), 1L << 20));
            placed = at;
        }
    }
    ExtTextOut(hdc_, p.x, p.y, options & (ETO_OPAQUE | ETO_CLIPPED), rc ? &d : nullptr, utf8.data(), UINT(utf8.size()),
               bytesDx.empty() ? nullptr : bytesDx.data());
}

namespace {
// One axis of a blit: the destination interval reduced to what can be seen, and the source
// interval that feeds it. False when the picture would need an absurd number of pixels.
bool clipAxis(double& d0, double& d1, double& s0, double& s1, double v0, double v1)
{
    bool mirror = d1 < d0;
    double lo = std::min(d0, d1), hi = std::max(d0, d1);
    // Intervals of up to 16384 pixels pass unchanged. Beyond this the caller must give s0 < s1,
    // while d0 > d1 marks a mirrored axis.
    if (hi - lo <= 16384) return true;
    double k = (s1 - s0) / (hi - lo);
    double a0 = std::max(lo, v0), a1 = std::min(hi, v1);
    if (a0 >= a1) {
        // Nothing is visible: the empty interval makes dibBlt stop before it draws.
        d0 = d1 = lo;
        return true;
    }
    double sa, sb;
    if (!mirror) {
        // The source widens to whole pixels. With 64 source pixels over 0 to 65536 and 1500 to
        // 3000 visible, k is 1/1024 and pixels 1 to 3 are needed.
        sa = std::floor(s0 + (a0 - lo) * k);
        sb = std::ceil(s0 + (a1 - lo) * k);
    } else {
        sa = std::floor(s1 - (a1 - lo) * k);
        sb = std::ceil(s1 - (a0 - lo) * k);
    }
    sa = std::max(sa, s0);
    sb = std::min(sb, s1);
    // The destination is recomputed from the rounded source to keep the scale exact: pixels 1 to 3
    // above cover 1024 to 3072, a little more than is visible.
    double n0 = mirror ? lo + (s1 - sb) / k : lo + (sa - s0) / k;
    double n1 = mirror ? lo + (s1 - sa) / k : lo + (sb - s0) / k;
    if (n1 - n0 > 65536) return false;
    s0 = sa;
    s1 = sb;
    d0 = mirror ? n1 : n0;
    d1 = mirror ? n0 : n1;
    return true;
}
} // namespace

bool Player::dibBlt(double x, double y, double cx, double cy, int xs, int ys, int cxs, int cys, const Dib& dib,
                    UINT usage, DWORD rop, bool topDownSource)
{
    updateTransform();
    double x0, y0, x1, y1;
    toDevice(x, y, x0, y0);
    toDevice(x + cx, y + cy, x1, y1);
    if (!axisAligned()) { // turned pictures are drawn into their bounds
        double ax, ay, bx, by;
        toDevice(x + cx, y, ax, ay);
        toDevice(x, y + cy, bx, by);
        double l = std::min({x0, x1, ax, bx}), r = std::max({x0, x1, ax, bx});
        double t = std::min({y0, y1, ay, by}), b = std::max({y0, y1, ay, by});
        x0 = l, x1 = r, y0 = t, y1 = b;
    }
    if (cxs == 0 || cys == 0) return true;
    // Source rectangle in top-down pixel rows.
    int H = std::abs(dib.height);
    double sx0 = xs, sx1 = double(xs) + cxs;
    // Rows of a bottom-up DIB are counted from the bottom unless the caller says otherwise: with H
    // = 100, ys = 10 and cys = 20 the rows from the top are 70 to 90.
    double sy0 = topDownSource || dib.height < 0 ? ys : double(H) - ys - cys;
    double sy1 = sy0 + cys;
    bool flipX = sx1 < sx0, flipY = sy1 < sy0;
    // The source is made ascending and the destination ends are swapped with it, so any mirroring
    // is carried by the destination alone, as clipAxis expects.
    if (flipX) std::swap(sx0, sx1), std::swap(x0, x1);
    if (flipY) std::swap(sy0, sy1), std::swap(y0, y1);
    RECT box;
    GetClipBox(hdc_, &box);
    if (!clipAxis(x0, x1, sx0, sx1, box.left, box.right) || !clipAxis(y0, y1, sy0, sy1, box.top, box.bottom))
        return true; // nothing sensible to draw
    LONG dl = clampCoord(x0), dt = clampCoord(y0), dr = clampCoord(x1), db = clampCoord(y1);
    if (dl == dr || dt == db || sx1 <= sx0 || sy1 <= sy0) return true;
    int isx = int(sx0), iw = int(sx1 - sx0), ih = int(sy1 - sy0);
    // The inverse of the count above: 100 - 70 - 20 = 10.
    int isy = dib.height < 0 ? int(sy0) : H - int(sy0) - ih; // back to the call's row counting
    // A negative width or height here tells StretchDIBits to mirror the picture.
    StretchDIBits(hdc_, dl, dt, dr - dl, db - dt, isx, isy, iw, ih, dib.bits, dib.bmi(), usage, rop);
    return true;
}

void Player::patBlt(double x, double y, double cx, double cy, DWORD rop)
{
    POINT a = dev(x, y), b = dev(x + cx, y + cy);
    // PatBlt gets a rectangle with ascending edges, also when the extents are negative or the
    // mapping is mirrored. No realize is needed, as brushes do not depend on the scale.
    RECT d = normRect(a, b);
    PatBlt(hdc_, d.left, d.top, d.right - d.left, d.bottom - d.top, rop);
}

void Player::setPixel(double x, double y, COLORREF c)
{
    POINT p = dev(x, y);
    SetPixelV(hdc_, p.x, p.y, c);
}

// ---- clipping --------------------------------------------------------------------------------------
void Player::clipRect(double l, double t, double r, double b, bool exclude)
{
    updateTransform();
    if (axisAligned()) {
        RECT d = normRect(dev(l, t), dev(r, b));
        if (exclude)
            ExcludeClipRect(hdc_, d.left, d.top, d.right, d.bottom);
        else
            IntersectClipRect(hdc_, d.left, d.top, d.right, d.bottom);
        return;
    }
    POINT p[4] = {dev(l, t), dev(r, t), dev(r, b), dev(l, b)};
    // A turned rectangle can only be clipped as a polygon region. The DC copies it, so it is
    // deleted below.
    HRGN rg = CreatePolygonRgn(p, 4, ALTERNATE);
    ExtSelectClipRgn(hdc_, rg, exclude ? RGN_DIFF : RGN_AND);
    DeleteObject(rg);
}

void Player::selectClip(HRGN rgn, int mode)
{
    if (!rgn) {
        // Clearing the clip goes back to the caller's region, not to an unclipped DC. A null
        // region with another mode changes nothing.
        if (mode == RGN_COPY) SelectClipRgn(hdc_, hasCallerClip_ ? callerClip_ : nullptr);
        return;
    }
    if (mode == RGN_COPY && hasCallerClip_) {
        HRGN both = CreateRectRgn(0, 0, 0, 0);
        // A picture's new clip is cut to the caller's, so it cannot open up areas the caller had
        // closed.
        CombineRgn(both, rgn, callerClip_, RGN_AND);
        SelectClipRgn(hdc_, both);
        DeleteObject(both);
        return;
    }
    ExtSelectClipRgn(hdc_, rgn, mode);
}

void Player::offsetClip(double dx, double dy)
{
    updateTransform();
    // A shift is a distance, so only the linear part of the mapping applies, without the offsets e
    // and f.
    double ox = total_.a * dx + total_.c * dy, oy = total_.b * dx + total_.d * dy;
    OffsetClipRgn(hdc_, clampCoord(ox), clampCoord(oy));
}

HRGN Player::regionFromData(Bytes data)
{
    if (!data.has(0, 32) || data.u32(0) != 32 || data.u32(4) != RDH_RECTANGLES) return nullptr;
    uint32_t n = data.u32(8);
    // The count is widened first: 0x10000000 rectangles times 16 would wrap to 0 in 32 bits and
    // pass the check.
    if (uint64_t(n) * 16 > data.size() - 32) return nullptr;
    std::vector<uint32_t> buf(8 + size_t(n) * 4);
    std::memcpy(buf.data(), data.data(), 32 + size_t(n) * 16);
    // Region data is already in the picture's device units, so only playback_ applies, not the
    // window or world mapping. The caller owns the region returned, which may be null.
    XFORM xf{float(playback_.a), 0, 0, float(playback_.d), float(playback_.e), float(playback_.f)};
    return ExtCreateRegion(&xf, DWORD(buf.size() * 4), reinterpret_cast<const RGNDATA*>(buf.data()));
}

// Maps the stored corner pairs with the mapping in force at the time of the call, so one object
// can give different regions. The caller deletes the result.
HRGN Player::deviceRegion(const Obj& o)
{
    size_t n = o.rgnRects.size() / 2;
    std::vector<uint32_t> buf(8 + n * 4, 0);
    auto* hdr = reinterpret_cast<RGNDATAHEADER*>(buf.data());
    hdr->dwSize = 32;
    hdr->iType = RDH_RECTANGLES;
    hdr->nCount = DWORD(n);
    auto* rects = reinterpret_cast<RECT*>(buf.data() + 8);
    for (size_t i = 0; i < n; ++i)
        rects[i] = normRect(dev(o.rgnRects[2 * i].x, o.rgnRects[2 * i].y),
                            dev(o.rgnRects[2 * i + 1].x, o.rgnRects[2 * i + 1].y));
    HRGN r = ExtCreateRegion(nullptr, DWORD(buf.size() * 4), reinterpret_cast<const RGNDATA*>(buf.data()));
    // The fallback is an empty region and not null, because selectClip would take null with
    // RGN_COPY as a reset to the caller's clip.
    return r ? r : CreateRectRgn(0, 0, 0, 0);
}

} // namespace gdi::mf
