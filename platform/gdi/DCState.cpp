// Device-context state: creation, attributes, object selection, SaveDC/RestoreDC, mapping modes, clipping.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace gdi {

namespace {
// Keeps the state behind each HDC in a DcObj: a current DcState, a stack of saved copies, and the
// surface that drawing lands on. API calls turn the handle into a DcObj with dc() and then read or
// change the current state, so SaveDC and RestoreDC only have to copy that struct and adjust
// reference counts. Coordinates pass through three spaces: logical units, device units, and
// surface pixels, which are device units minus offX()/offY(). The clip region is stored in device
// units and the system clip in surface pixels; effectiveClip brings them together for visibility
// tests. The screen size and depth held here are process-wide and feed screen DCs and some device
// caps.
int g_screenW = 1920, g_screenH = 1080, g_screenBits = 32;
// Stays null until GdiSetCreateDCHandler runs; until then CreateDC and CreateIC can only produce
// display DCs.
GdiCreateDCHandler g_createDC = nullptr;

// The 1x1 monochrome bitmap that every new memory DC starts with. It is built once and shared, and
// the stock flag is what lets SelectObject accept it while another DC is also using it.
HBITMAP defaultBitmap()
{
    static HBITMAP h = [] {
        HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr);
        bitmap(b)->stock = true;
        return b;
    }();
    return h;
}

// Takes one reference per selected object, so each DcState copy owns its own set. The clip region
// is held by value and needs no count. A surface DC has no bitmap, so its bitmap handle is passed
// on as null.
void retainState(const DcState& s)
{
    for (HGDIOBJ h : {HGDIOBJ(s.pen), HGDIOBJ(s.brush), HGDIOBJ(s.font), HGDIOBJ(s.palette), HGDIOBJ(s.bitmap)})
        retain(h);
}

// Exact counterpart of retainState: call it once for each retained copy that is dropped, and with
// the same handles, or the counts drift.
void releaseState(const DcState& s)
{
    for (HGDIOBJ h : {HGDIOBJ(s.pen), HGDIOBJ(s.brush), HGDIOBJ(s.font), HGDIOBJ(s.palette), HGDIOBJ(s.bitmap)})
        release(h);
}

// Marks which DC holds a bitmap, looking at the current and every saved state.
void updateBitmapOwner(DcObj* d, HBITMAP h)
{
    BitmapObj* b = bitmap(h);
    if (!b) return;
    // Saved states count as holders too. If bitmap A is selected, SaveDC is called and bitmap B is
    // then selected, A still belongs to this DC because RestoreDC can bring it back.
    bool held = d->st.bitmap == h;
    for (auto& s : d->saved) held = held || s.bitmap == h;
    if (held)
        b->selectedInto = HDC(static_cast<Object*>(d));
    else if (b->selectedInto == HDC(static_cast<Object*>(d)))
        b->selectedInto = nullptr;
}

// Meant for a newly made DcObj: the old state is overwritten without releasing its references. The
// final retainState balances the release done later by SelectObject, RestoreDC or DeleteDC.
void initState(DcObj* d)
{
    d->st = DcState{};
    d->st.pen = HPEN(GetStockObject(BLACK_PEN));
    d->st.brush = HBRUSH(GetStockObject(WHITE_BRUSH));
    d->st.font = HFONT(GetStockObject(SYSTEM_FONT));
    d->st.palette = HPALETTE(GetStockObject(DEFAULT_PALETTE));
    // Only memory DCs draw into a selected bitmap; a surface DC leaves this field null.
    if (d->kind == Kind::MemDC) d->st.bitmap = defaultBitmap();
    retainState(d->st);
}

// Replaces the surface and its metrics but leaves the selected objects, attributes, saved states
// and system clip alone, so it serves both creation and a later change of surface.
void setSurface(DcObj* d, const GdiSurfaceDesc& desc)
{
    d->desc = desc;
    // Defaults cascade, so the order matters: the physical size falls back to the resolution just
    // filled in. A width of 800 with horzRes and physicalWidth both 0 ends up as 800 in all three.
    if (d->desc.horzRes <= 0) d->desc.horzRes = desc.width;
    if (d->desc.vertRes <= 0) d->desc.vertRes = desc.height;
    if (d->desc.physicalWidth <= 0) d->desc.physicalWidth = d->desc.horzRes;
    if (d->desc.physicalHeight <= 0) d->desc.physicalHeight = d->desc.vertRes;
    d->dpiX = desc.dpiX > 0 ? desc.dpiX : 96;
    d->dpiY = desc.dpiY > 0 ? desc.dpiY : 96;
    d->surf = Surface{};
    d->surf.row0 = static_cast<uint8_t*>(desc.pixels);
    // Without pixels the surface size is forced to 0, while desc keeps the nominal size for
    // GetDeviceCaps.
    d->surf.width = desc.pixels ? desc.width : 0;
    d->surf.height = desc.pixels ? desc.height : 0;
    d->surf.stride = desc.stride;
    d->surf.bpp = 32;
}

// Reads the globals at call time, so a later GdiSetScreenSize does not alter the resolution of
// screen DCs that already exist.
GdiSurfaceDesc screenDesc()
{
    GdiSurfaceDesc s;
    s.width = g_screenW;
    s.height = g_screenH;
    s.bitsPixel = g_screenBits;
    return s;
}

// Everything a region in device coordinates can cover when no clip region is selected.
QRect deviceBounds(DcObj* d)
{
    Surface* t = d->target();
    int w = t ? t->width : 0, h = t ? t->height : 0;
    // A surface may be just one band of a larger page, so the bounds reach to the page's physical
    // size. A 600-row surface at offset 1200 on a page 3000 high gives max(1800, 3000) = 3000. A
    // memory DC is bounded by its bitmap alone.
    if (d->kind == Kind::DC) {
        w = std::max(w + d->offX(), d->desc.physicalWidth);
        h = std::max(h + d->offY(), d->desc.physicalHeight);
    }
    return QRect(0, 0, w, h);
}

int regionType(const QRegion& r)
{
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Computes the return code of the clipping calls from the clip region cut to the device bounds.
// Without a clip region the bounds themselves are classified. The system clip plays no part in
// this result.
int clipResult(DcObj* d) { return regionType(d->st.clip ? *d->st.clip & deviceBounds(d) : QRegion(deviceBounds(d))); }
} // namespace

DcObj::~DcObj() = default;

// Picks where pixels go: the selected bitmap for a memory DC, the attached surface otherwise. Null
// means there is nothing to draw on, and callers have to test for it.
Surface* DcObj::target()
{
    if (kind == Kind::MemDC) {
        BitmapObj* b = bitmap(st.bitmap);
        return b && b->s.row0 ? &b->s : nullptr;
    }
    return surf.row0 ? &surf : nullptr;
}

// The area that may really be drawn, in surface pixels: the surface rectangle cut by the system
// clip and the DC's own clip. With no target it is empty, so nothing counts as visible.
QRegion effectiveClip(DcObj* d)
{
    Surface* t = d->target();
    if (!t) return QRegion();
    QRegion r(0, 0, t->width, t->height);
    if (d->systemClip) r &= *d->systemClip;
    // The DC's clip is in device units and is shifted here on each use, whereas the system clip
    // was already shifted when it was set.
    if (d->st.clip) r &= d->st.clip->translated(-d->offX(), -d->offY());
    return r;
}

// Device units per logical unit, negative when the axis is flipped. The window extent is the
// divisor and DPtoLP divides by the result, so neither extent may be 0; the extent setters refuse
// zeros to keep this true.
double scaleX(const DcObj* d) { return double(d->st.vpExt.cx) / double(d->st.winExt.cx); }
double scaleY(const DcObj* d) { return double(d->st.vpExt.cy) / double(d->st.winExt.cy); }

// Maps a logical point to unrounded surface coordinates: subtract the window origin, scale, add
// the viewport origin, then remove the surface offset. In MM_LOENGLISH at 96 dpi with zero origins
// and offset, (100, -100) becomes (96, 96), because the y scale is -0.96.
void lpToSurface(const DcObj* d, double x, double y, double& sx, double& sy)
{
    const DcState& s = d->st;
    sx = (x - s.winOrg.x) * scaleX(d) + s.vpOrg.x - d->offX();
    sy = (y - s.winOrg.y) * scaleY(d) + s.vpOrg.y - d->offY();
}

POINT lpToSurfacePt(const DcObj* d, int x, int y)
{
    double sx, sy;
    lpToSurface(d, x, y, sx, sy);
    // Rounds halves upwards for both signs: 2.5 gives 3 and -2.5 gives -2. Rounding this way does
    // not depend on the sign, so shifting a shape by whole pixels never changes its size.
    return POINT{LONG(std::floor(sx + 0.5)), LONG(std::floor(sy + 0.5))};
}

RECT lpToSurfaceRect(const DcObj* d, int l, int t, int r, int b)
{
    POINT a = lpToSurfacePt(d, l, t), c = lpToSurfacePt(d, r, b);
    // A negative scale swaps the edges, so they are sorted again here. Callers can rely on left <=
    // right and top <= bottom in any mapping mode.
    return RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// Reports a changed area, given in surface pixels, to the surface's callback. Memory DCs, DCs
// without pixels and areas wholly outside the surface report nothing.
void notifyChanged(DcObj* d, const QRect& r)
{
    if (d->kind != Kind::DC || !d->desc.onChanged || !d->surf.row0) return;
    QRect c = r & QRect(0, 0, d->surf.width, d->surf.height);
    if (c.isEmpty()) return;
    // QRect's right() and bottom() name the last pixel inside, while RECT ends one past it. A
    // QRect 10 wide at 0 has right() 9 and becomes a RECT with right 10.
    RECT rc{c.left(), c.top(), c.right() + 1, c.bottom() + 1};
    d->desc.onChanged(d->desc.context, rc);
}

} // namespace gdi

using namespace gdi;

// ---- creation ----------------------------------------------------------------------
HDC CreateSurfaceDC(const GdiSurfaceDesc& desc)
{
    // Rows hold 4 bytes per pixel, so a width of 100 needs a stride of at least 400. Null pixels
    // skip these checks and give a DC that answers queries but has no target.
    if (desc.pixels && (desc.width <= 0 || desc.height <= 0 || desc.stride < desc.width * 4)) return nullptr;
    auto* d = new DcObj(Kind::DC);
    setSurface(d, desc);
    initState(d);
    return HDC(enroll(d));
}

BOOL GdiSetSurface(HDC hdc, const GdiSurfaceDesc& desc)
{
    DcObj* d = dc(hdc);
    // Uses the same pixel checks as CreateSurfaceDC, and they run before anything is changed, so a
    // refused call leaves the old surface attached.
    if (!d || d->kind != Kind::DC ||
        (desc.pixels && (desc.width <= 0 || desc.height <= 0 || desc.stride < desc.width * 4)))
        return FALSE;
    setSurface(d, desc);
    return TRUE;
}

// Sets a clip that lives outside DcState, so neither SaveDC/RestoreDC nor SelectClipRgn affects
// it. A null region removes it.
BOOL GdiSetSystemClip(HDC hdc, HRGN rgn)
{
    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    if (!rgn) {
        d->systemClip.reset();
        return TRUE;
    }
    RegionObj* r = region(rgn);
    if (!r) return FALSE;
    // Takes the region in device units and stores a shifted copy in surface pixels, using the
    // offset in force now. Later changes to the offset do not convert it again, and the caller's
    // region object is not kept.
    d->systemClip = r->rgn.translated(-d->offX(), -d->offY());
    return TRUE;
}

HDC GdiCreateScreenDC()
{
    HDC h = CreateSurfaceDC(screenDesc());
    if (DcObj* d = dc(h)) d->screenOnly = true;
    return h;
}

void GdiSetCreateDCHandler(GdiCreateDCHandler handler) { g_createDC = handler; }

// Ignores the whole request unless both values are positive. DCs created afterwards pick up the
// size, while DESKTOPHORZRES and DESKTOPVERTRES reflect it at once on existing non-printer DCs.
void GdiSetScreenSize(int width, int height)
{
    if (width > 0 && height > 0) {
        g_screenW = width;
        g_screenH = height;
    }
}

void GdiSetScreenDepth(int bitsPerPixel)
{
    if (bitsPerPixel > 0) g_screenBits = bitsPerPixel;
}

HDC CreateCompatibleDC(HDC hdc)
{
    DcObj* ref = hdc ? dc(hdc) : nullptr;
    // Null means "compatible with the screen", but a non-null handle that is not a DC is an error
    // and does not fall back to the screen.
    if (hdc && !ref) return nullptr;
    auto* d = new DcObj(Kind::MemDC);
    GdiSurfaceDesc caps = ref ? ref->desc : screenDesc();
    // Only the metrics are inherited, such as dpi, resolution and technology. Pixels, callback and
    // band offset belong to the reference DC's surface; a memory DC draws into its selected bitmap
    // instead.
    caps.pixels = nullptr;
    caps.onChanged = nullptr;
    caps.bandOrigin = {0, 0};
    setSurface(d, caps);
    d->desc.width = caps.width;
    d->desc.height = caps.height;
    initState(d);
    return HDC(enroll(d));
}

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devMode)
{
    // The display is recognised by driver name, ignoring case, or by device name when the driver
    // is null. A non-null driver with another name goes to the handler even if the device is
    // "DISPLAY".
    if ((driver && strcasecmp(driver, "DISPLAY") == 0) || (!driver && device && strcasecmp(device, "DISPLAY") == 0))
        return GdiCreateScreenDC();
    return g_createDC ? g_createDC(driver, device, port, devMode, FALSE) : nullptr;
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devMode)
{
    if ((driver && strcasecmp(driver, "DISPLAY") == 0) || (!driver && device && strcasecmp(device, "DISPLAY") == 0))
        return GdiCreateScreenDC();
    // The last argument is the only difference from CreateDC: TRUE tells the handler that an
    // information context is wanted.
    return g_createDC ? g_createDC(driver, device, port, devMode, TRUE) : nullptr;
}

BOOL DeleteDC(HDC hdc)
{
    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    // Collects the bitmaps of all states first, since the saved stack is about to be emptied and
    // each one may still be marked as selected into this DC.
    std::vector<HBITMAP> bitmaps{d->st.bitmap};
    for (auto& s : d->saved) bitmaps.push_back(s.bitmap);
    // These copies keep the handles alive for releaseState, which runs after the DcObj has been
    // destroyed.
    DcState cur = d->st;
    std::vector<DcState> saved = std::move(d->saved);
    d->saved.clear();
    // With the current bitmap null and the stack empty, updateBitmapOwner finds no holder and
    // clears the mark, so the bitmaps can be selected into another DC.
    d->st.bitmap = nullptr;
    for (HBITMAP b : bitmaps) updateBitmapOwner(d, b);
    destroyObject(d);
    releaseState(cur);
    for (auto& s : saved) releaseState(s);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    DcObj* d = dc(hdc);
    if (!d) return 0;
    const GdiSurfaceDesc& c = d->desc;
    bool printer = c.technology == DT_RASPRINTER;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    // A memory DC made from a printer DC still answers as a printer, which also keeps the
    // printer-only caps below working for it.
    case TECHNOLOGY: return d->kind == Kind::MemDC && !printer ? DT_RASDISPLAY : c.technology;
    case HORZRES: return c.horzRes;
    case VERTRES: return c.vertRes;
    // Pixels to millimetres through 25.4 mm per inch: 1920 pixels at 96 dpi give 508.
    case HORZSIZE: return int(std::lround(c.horzRes * 25.4 / d->dpiX));
    case VERTSIZE: return int(std::lround(c.vertRes * 25.4 / d->dpiY));
    case LOGPIXELSX: return d->dpiX;
    case LOGPIXELSY: return d->dpiY;
    case BITSPIXEL: {
        // A memory DC reports the depth of its selected bitmap. The stock 1x1 bitmap is skipped,
        // so a fresh memory DC reports the depth inherited from its reference rather than 1.
        if (d->kind == Kind::MemDC)
            if (BitmapObj* b = bitmap(d->st.bitmap); b && !b->stock) return b->s.bpp;
        return c.bitsPixel;
    }
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case ASPECTX:
    case ASPECTY: return 36;
    // Diagonal of the 36 by 36 aspect above: the square root of 2592 is about 50.9, rounded to 51.
    case ASPECTXY: return 51;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    // Page size and margins are meaningful only for printers; other devices answer 0.
    case PHYSICALWIDTH: return printer ? c.physicalWidth : 0;
    case PHYSICALHEIGHT: return printer ? c.physicalHeight : 0;
    case PHYSICALOFFSETX: return printer ? c.physicalOffsetX : 0;
    case PHYSICALOFFSETY: return printer ? c.physicalOffsetY : 0;
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    case VREFRESH: return printer ? 0 : 60;
    case DESKTOPHORZRES: return printer ? 0 : g_screenW;
    case DESKTOPVERTRES: return printer ? 0 : g_screenH;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (printer ? RC_BANDING : 0);
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7FFF;
    case CLIPCAPS: return 1;
    default: return 0;
    }
}

// ---- selection -------------------------------------------------------------------------
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    DcObj* d = dc(hdc);
    Object* o = lookup(h);
    if (!d || !o) return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
    case Kind::Pen: slot = reinterpret_cast<HGDIOBJ*>(&d->st.pen); break;
    case Kind::Brush: slot = reinterpret_cast<HGDIOBJ*>(&d->st.brush); break;
    case Kind::Font: slot = reinterpret_cast<HGDIOBJ*>(&d->st.font); break;
    // Regions are copied into the clip rather than held, so the result is a region type code cast
    // to a handle, not a previous object.
    case Kind::Region: return HGDIOBJ(intptr_t(SelectClipRgn(hdc, HRGN(h))));
    case Kind::Bitmap: {
        if (d->kind != Kind::MemDC) return nullptr;
        auto* b = static_cast<BitmapObj*>(o);
        if (b->selectedInto && b->selectedInto != hdc && !b->stock)
            return nullptr; // a bitmap is selected into one DC at a time
        slot = reinterpret_cast<HGDIOBJ*>(&d->st.bitmap);
        break;
    }
    default: return nullptr;
    }
    HGDIOBJ old = *slot;
    // Reselecting the same object changes neither the counts nor the bitmap ownership.
    if (old == h) return old;
    retain(h);
    *slot = h;
    if (o->kind == Kind::Bitmap) {
        // Both calls need the slot to hold the new handle already: the first marks the new bitmap,
        // the second frees the old one unless a saved state still uses it. The old reference is
        // dropped only after that.
        updateBitmapOwner(d, HBITMAP(h));
        updateBitmapOwner(d, HBITMAP(old));
    }
    release(old);
    return old;
}

// Returns the handle without adding a reference, so it belongs to the DC's state and the caller
// gains no ownership.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    DcObj* d = dc(hdc);
    if (!d) return nullptr;
    switch (type) {
    case OBJ_PEN: return d->st.pen;
    case OBJ_BRUSH: return d->st.brush;
    case OBJ_FONT: return d->st.font;
    case OBJ_PAL: return d->st.palette;
    case OBJ_BITMAP: return d->st.bitmap;
    default: return nullptr;
    }
}

// Works like SelectObject for the palette slot; the unnamed flag has no effect.
HPALETTE SelectPalette(HDC hdc, HPALETTE hp, BOOL)
{
    DcObj* d = dc(hdc);
    if (!d || !palette(hp)) return nullptr;
    HPALETTE old = d->st.palette;
    if (old != hp) {
        retain(hp);
        d->st.palette = hp;
        release(old);
    }
    return old;
}

// A true-colour device: realizing maps nothing.
UINT RealizePalette(HDC hdc) { return dc(hdc) ? 0 : GDI_ERROR; }

COLORREF GetNearestColor(HDC hdc, COLORREF c)
{
    if (!dc(hdc)) return CLR_INVALID;
    // The high byte tells how the colour is coded: 0x01000003 means entry 3 of the selected
    // palette. An index past the end gives 0, which is black.
    if ((c >> 24) == 1) { // PALETTEINDEX
        PaletteObj* p = palette(dc(hdc)->st.palette);
        UINT i = c & 0xFFFF;
        if (p && i < p->entries.size()) return RGB(p->entries[i].peRed, p->entries[i].peGreen, p->entries[i].peBlue);
        return 0;
    }
    // Any other high byte is dropped, so a PALETTERGB value such as 0x02112233 becomes 0x00112233.
    return c & 0xFFFFFF;
}

UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, PALETTEENTRY* out)
{
    return GetPaletteEntries(HPALETTE(GetStockObject(DEFAULT_PALETTE)), start, count, out);
}

// ---- SaveDC / RestoreDC ------------------------------------------------------------------
int SaveDC(HDC hdc)
{
    DcObj* d = dc(hdc);
    if (!d) return 0;
    // The copy shares its handles with the current state, so it needs references of its own. The
    // new stack size is returned and serves as the 1-based level for RestoreDC.
    d->saved.push_back(d->st);
    retainState(d->st);
    return int(d->saved.size());
}

BOOL RestoreDC(HDC hdc, int n)
{
    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    int count = int(d->saved.size());
    // Negative values count back from the top: with three saved states, -1 gives 3 and -3 gives 1.
    // Zero, or anything outside 1 to 3, fails without touching the state.
    int target = n < 0 ? count + n + 1 : n; // 1-based index of the state to restore
    if (target < 1 || target > count) return FALSE;
    HBITMAP oldBitmap = d->st.bitmap;
    releaseState(d->st);
    // The saved state's references pass to the current one, so this entry is not released. Only
    // the levels above it are, and the target is then popped with them: restoring level 1 of 3
    // releases levels 3 and 2 and leaves the stack empty.
    d->st = d->saved[size_t(target - 1)];
    for (int i = count - 1; i >= target; --i) releaseState(d->saved[size_t(i)]);
    d->saved.resize(size_t(target - 1));
    // Runs after the stack has been cut, so the former bitmap stays marked only if a remaining
    // state still holds it.
    updateBitmapOwner(d, oldBitmap);
    updateBitmapOwner(d, d->st.bitmap);
    return TRUE;
}

BOOL GdiFlush() { return TRUE; }

// ---- attributes ----------------------------------------------------------------------------
#define DC_ATTR(Type, Set, Get, field, fail)                                                                           \
    Type Set(HDC hdc, Type v)                                                                                          \
    {                                                                                                                  \
        DcObj* d = dc(hdc);                                                                                            \
        if (!d) return fail;                                                                                           \
        Type old = d->st.field;                                                                                        \
        d->st.field = v;                                                                                               \
        return old;                                                                                                    \
    }                                                                                                                  \
    Type Get(HDC hdc)                                                                                                  \
    {                                                                                                                  \
        DcObj* d = dc(hdc);                                                                                            \
        return d ? d->st.field : fail;                                                                                 \
    }

// Each line makes a setter returning the previous value and a getter; values are stored unchecked.
// The last argument is the answer for a bad handle. It cannot be 0, since 0 is a valid result
// here: black, left/top alignment or no extra spacing.
DC_ATTR(COLORREF, SetTextColor, GetTextColor, textColor, CLR_INVALID)
DC_ATTR(COLORREF, SetBkColor, GetBkColor, bkColor, CLR_INVALID)
DC_ATTR(COLORREF, SetDCBrushColor, GetDCBrushColor, dcBrushColor, CLR_INVALID)
DC_ATTR(COLORREF, SetDCPenColor, GetDCPenColor, dcPenColor, CLR_INVALID)
DC_ATTR(UINT, SetTextAlign, GetTextAlign, textAlign, GDI_ERROR)
DC_ATTR(int, SetTextCharacterExtra, GetTextCharacterExtra, charExtra, int(0x80000000))
#undef DC_ATTR

#define DC_MODE(Set, Get, field, lo, hi)                                                                               \
    int Set(HDC hdc, int v)                                                                                            \
    {                                                                                                                  \
        DcObj* d = dc(hdc);                                                                                            \
        if (!d || v < lo || v > hi) return 0;                                                                          \
        int old = d->st.field;                                                                                         \
        d->st.field = v;                                                                                               \
        return old;                                                                                                    \
    }                                                                                                                  \
    int Get(HDC hdc)                                                                                                   \
    {                                                                                                                  \
        DcObj* d = dc(hdc);                                                                                            \
        return d ? d->st.field : 0;                                                                                    \
    }

DC_MODE(SetBkMode, GetBkMode, bkMode, TRANSPARENT, OPAQUE)
DC_MODE(SetROP2, GetROP2, rop2, R2_BLACK, R2_WHITE)
DC_MODE(SetStretchBltMode, GetStretchBltMode, stretchMode, BLACKONWHITE, HALFTONE)
DC_MODE(SetPolyFillMode, GetPolyFillMode, polyFillMode, ALTERNATE, WINDING)
DC_MODE(SetArcDirection, GetArcDirection, arcDirection, AD_COUNTERCLOCKWISE, AD_CLOCKWISE)
DC_MODE(SetGraphicsMode, GetGraphicsMode, graphicsMode, GM_COMPATIBLE, GM_ADVANCED)
#undef DC_MODE

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    // The previous origin is optional for the caller here, whereas GetBrushOrgEx requires its
    // output pointer.
    if (old) *old = d->st.brushOrg;
    d->st.brushOrg = {x, y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT out)
{
    DcObj* d = dc(hdc);
    if (!d || !out) return FALSE;
    *out = d->st.brushOrg;
    return TRUE;
}

// ---- mapping modes ----------------------------------------------------------------------------
namespace {
// Makes one inch of logical units cover one inch of pixels. The negative y extent makes y grow
// upwards. The dpi is read when the mode is set, so a later dpi change takes effect only on the
// next SetMapMode.
void metricExtents(DcObj* d, int unitsPerInch)
{
    d->st.winExt = {unitsPerInch, unitsPerInch};
    d->st.vpExt = {d->dpiX, -d->dpiY};
}

// Gives both axes the same scale by shrinking the viewport extent of the larger one, keeping its
// sign. Window 100x100 with viewport 200x100 has scales 2 and 1, so the viewport becomes 100x100.
// The requested size is overwritten, so the order of window and viewport calls can change the
// result.
void adjustIsotropic(DcObj* d)
{
    if (d->st.mapMode != MM_ISOTROPIC) return;
    DcState& s = d->st;
    double xs = std::fabs(double(s.vpExt.cx) / s.winExt.cx), ys = std::fabs(double(s.vpExt.cy) / s.winExt.cy);
    if (xs > ys) {
        long v = std::lround(std::fabs(double(s.winExt.cx)) * ys);
        s.vpExt.cx = LONG(s.vpExt.cx < 0 ? -v : v);
    } else if (ys > xs) {
        long v = std::lround(std::fabs(double(s.winExt.cy)) * xs);
        s.vpExt.cy = LONG(s.vpExt.cy < 0 ? -v : v);
    }
    // Rounding can bring an extent down to 0, which would make DPtoLP divide by zero.
    if (s.vpExt.cx == 0) s.vpExt.cx = 1;
    if (s.vpExt.cy == 0) s.vpExt.cy = 1;
}

// Only these two modes let the caller choose extents. In the others the extent setters and scalers
// report success and fill in the old size, but change nothing.
bool scalable(DcObj* d) { return d->st.mapMode == MM_ISOTROPIC || d->st.mapMode == MM_ANISOTROPIC; }
} // namespace

int SetMapMode(HDC hdc, int mode)
{
    DcObj* d = dc(hdc);
    if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    int old = d->st.mapMode;
    // Only the mode and extents change; window and viewport origins survive a change of mode.
    d->st.mapMode = mode;
    switch (mode) {
    case MM_TEXT: d->st.winExt = d->st.vpExt = {1, 1}; break;
    // Units per inch: 254 gives 0.1 mm units, 2540 gives 0.01 mm, 100 and 1000 are fractions of an
    // inch, and 1440 is a twentieth of a point.
    case MM_LOMETRIC: metricExtents(d, 254); break;
    case MM_HIMETRIC: metricExtents(d, 2540); break;
    case MM_LOENGLISH: metricExtents(d, 100); break;
    case MM_HIENGLISH: metricExtents(d, 1000); break;
    case MM_TWIPS: metricExtents(d, 1440); break;
    case MM_ISOTROPIC:
        // Coming from MM_ANISOTROPIC, the caller's extents are kept and only evened out; from
        // other modes they restart at 0.1 mm units.
        if (old != MM_ANISOTROPIC) metricExtents(d, 254);
        adjustIsotropic(d);
        break;
    // MM_ANISOTROPIC starts with whatever extents the previous mode left, for instance 1:1 after
    // MM_TEXT.
    default: break;
    }
    return old;
}

int GetMapMode(HDC hdc)
{
    DcObj* d = dc(hdc);
    return d ? d->st.mapMode : 0;
}

#define ORG_FN(Set, Get, Offset, field)                                                                                \
    BOOL Set(HDC hdc, int x, int y, LPPOINT old)                                                                       \
    {                                                                                                                  \
        DcObj* d = dc(hdc);                                                                                            \
        if (!d) return FALSE;                                                                                          \
        if (old) *old = d->st.field;                                                                                   \
        d->st.field = {x, y};                                                                                          \
        return TRUE;                                                                                                   \
    }                                                                                                                  \
    BOOL Get(HDC hdc, LPPOINT out)                                                                                     \
    {                                                                                                                  \
        DcObj* d = dc(hdc);                                                                                            \
        if (!d || !out) return FALSE;                                                                                  \
        *out = d->st.field;                                                                                            \
        return TRUE;                                                                                                   \
    }                                                                                                                  \
    BOOL Offset(HDC hdc, int dx, int dy, LPPOINT old)                                                                  \
    {                                                                                                                  \
        DcObj* d = dc(hdc);                                                                                            \
        if (!d) return FALSE;                                                                                          \
        if (old) *old = d->st.field;                                                                                   \
        d->st.field.x += dx;                                                                                           \
        d->st.field.y += dy;                                                                                           \
        return TRUE;                                                                                                   \
    }

// Origins can be set and moved in every mapping mode, unlike extents. The window origin is in
// logical units and the viewport origin in device units.
ORG_FN(SetWindowOrgEx, GetWindowOrgEx, OffsetWindowOrgEx, winOrg)
ORG_FN(SetViewportOrgEx, GetViewportOrgEx, OffsetViewportOrgEx, vpOrg)
#undef ORG_FN

#define EXT_FN(Set, Get, Scale, field)                                                                                 \
    BOOL Set(HDC hdc, int x, int y, LPSIZE old)                                                                        \
    {                                                                                                                  \
        DcObj* d = dc(hdc);                                                                                            \
        if (!d) return FALSE;                                                                                          \
        if (old) *old = d->st.field;                                                                                   \
        if (!scalable(d)) return TRUE;                                                                                 \
        if (x == 0 || y == 0) return FALSE;                                                                            \
        d->st.field = {x, y};                                                                                          \
        adjustIsotropic(d);                                                                                            \
        return TRUE;                                                                                                   \
    }                                                                                                                  \
    BOOL Get(HDC hdc, LPSIZE out)                                                                                      \
    {                                                                                                                  \
        DcObj* d = dc(hdc);                                                                                            \
        if (!d || !out) return FALSE;                                                                                  \
        *out = d->st.field;                                                                                            \
        return TRUE;                                                                                                   \
    }                                                                                                                  \
    BOOL Scale(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE old)                                                    \
    {                                                                                                                  \
        DcObj* d = dc(hdc);                                                                                            \
        if (!d || xd == 0 || yd == 0) return FALSE;                                                                    \
        if (old) *old = d->st.field;                                                                                   \
        if (!scalable(d)) return TRUE;                                                                                 \
        int nx = MulDiv(d->st.field.cx, xn, xd), ny = MulDiv(d->st.field.cy, yn, yd);                                  \
        if (nx == 0 || ny == 0) return FALSE;                                                                          \
        d->st.field = {nx, ny};                                                                                        \
        adjustIsotropic(d);                                                                                            \
        return TRUE;                                                                                                   \
    }

EXT_FN(SetWindowExtEx, GetWindowExtEx, ScaleWindowExtEx, winExt)
EXT_FN(SetViewportExtEx, GetViewportExtEx, ScaleViewportExtEx, vpExt)
#undef EXT_FN

BOOL LPtoDP(HDC hdc, LPPOINT pts, int count)
{
    DcObj* d = dc(hdc);
    // A null array is accepted only together with a count of 0.
    if (!d || (!pts && count)) return FALSE;
    for (int i = 0; i < count; ++i) {
        double sx, sy;
        lpToSurface(d, pts[i].x, pts[i].y, sx, sy);
        // lpToSurface has already taken the surface offset away, so it is added back to reach
        // device units. It is a whole number, so rounding first gives the same point.
        pts[i] = {LONG(std::floor(sx + 0.5)) + d->offX(), LONG(std::floor(sy + 0.5)) + d->offY()};
    }
    return TRUE;
}

// Inverse of LPtoDP, rounded to the nearest unit. In MM_LOENGLISH at 96 dpi with zero origins,
// device (96, 96) gives logical (100, -100). Points are converted in place.
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count)
{
    DcObj* d = dc(hdc);
    if (!d || (!pts && count)) return FALSE;
    const DcState& s = d->st;
    for (int i = 0; i < count; ++i) {
        double x = (pts[i].x - s.vpOrg.x) / scaleX(d) + s.winOrg.x;
        double y = (pts[i].y - s.vpOrg.y) / scaleY(d) + s.winOrg.y;
        pts[i] = {LONG(std::floor(x + 0.5)), LONG(std::floor(y + 0.5))};
    }
    return TRUE;
}

// ---- clipping ---------------------------------------------------------------------------------
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode)
{
    DcObj* d = dc(hdc);
    if (!d) return ERROR;
    RegionObj* r = region(rgn);
    if (!r) {
        // Only a null handle with RGN_COPY removes the clip; a bad non-null handle, or null with
        // another mode, is an error that leaves the clip as it was.
        if (mode != RGN_COPY || rgn) return ERROR;
        d->st.clip.reset(); // NULL with RGN_COPY: no clip region
        return clipResult(d);
    }
    // No clip region means the whole device area, so RGN_DIFF on an unclipped DC yields everything
    // except the given region.
    QRegion cur = d->st.clip ? *d->st.clip : QRegion(deviceBounds(d));
    switch (mode) {
    case RGN_COPY: d->st.clip = r->rgn; break;
    case RGN_AND: d->st.clip = cur & r->rgn; break;
    case RGN_OR: d->st.clip = cur | r->rgn; break;
    case RGN_XOR: d->st.clip = cur ^ r->rgn; break;
    case RGN_DIFF: d->st.clip = cur - r->rgn; break;
    default: return ERROR;
    }
    return clipResult(d);
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

namespace {
// Converts logical edges to a sorted device rectangle. The surface offset removed by
// lpToSurfaceRect is put back, because the DC's clip is kept in device units.
QRect deviceRectFromLogical(DcObj* d, int l, int t, int r, int b)
{
    RECT s = lpToSurfaceRect(d, l, t, r, b);
    return QRect(s.left + d->offX(), s.top + d->offY(), s.right - s.left, s.bottom - s.top);
}
} // namespace

int IntersectClipRect(HDC hdc, int l, int t, int r, int b)
{
    DcObj* d = dc(hdc);
    if (!d) return ERROR;
    QRect rc = deviceRectFromLogical(d, l, t, r, b);
    // Without a clip the rectangle itself becomes the clip; it is not cut to the device bounds in
    // storage, only in the returned type.
    d->st.clip = d->st.clip ? (*d->st.clip & rc) : QRegion(rc);
    return clipResult(d);
}

int ExcludeClipRect(HDC hdc, int l, int t, int r, int b)
{
    DcObj* d = dc(hdc);
    if (!d) return ERROR;
    QRect rc = deviceRectFromLogical(d, l, t, r, b);
    // Subtraction needs an area to start from, so an unclipped DC begins with the device bounds.
    d->st.clip = (d->st.clip ? *d->st.clip : QRegion(deviceBounds(d))) - rc;
    return clipResult(d);
}

int OffsetClipRgn(HDC hdc, int dx, int dy)
{
    DcObj* d = dc(hdc);
    if (!d) return ERROR;
    // A distance is scaled but not shifted by the origins. In MM_LOENGLISH at 96 dpi, dy = 100
    // moves the clip by -96 device units. An unclipped DC has nothing to move.
    if (d->st.clip) d->st.clip->translate(int(std::lround(dx * scaleX(d))), int(std::lround(dy * scaleY(d))));
    return clipResult(d);
}

// Returns 1 after copying the clip in device units, 0 when no clip is set, leaving the caller's
// region as it was, and -1 for a bad handle. The system clip is not included.
int GetClipRgn(HDC hdc, HRGN rgn)
{
    DcObj* d = dc(hdc);
    RegionObj* r = region(rgn);
    if (!d || !r) return -1;
    if (!d->st.clip) return 0;
    r->rgn = *d->st.clip;
    return 1;
}

int GetClipBox(HDC hdc, LPRECT rc)
{
    DcObj* d = dc(hdc);
    if (!d || !rc) return ERROR;
    QRegion eff;
    if (d->target()) {
        // effectiveClip works in surface pixels, so its result is moved back to device units.
        // Without a target it would be empty, hence the other branch uses only the clip and the
        // device bounds.
        eff = effectiveClip(d).translated(d->offX(), d->offY());
    } else {
        eff = d->st.clip ? *d->st.clip & deviceBounds(d) : QRegion(deviceBounds(d));
    }
    if (eff.isEmpty()) {
        *rc = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    QRect b = eff.boundingRect();
    // The far corner is made exclusive before conversion. DPtoLP may flip an axis, so the corners
    // are sorted again when the result is written.
    POINT p[2] = {{b.left(), b.top()}, {b.right() + 1, b.bottom() + 1}};
    DPtoLP(hdc, p, 2);
    *rc = RECT{std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y)};
    // The type describes the region itself, not the returned box: an L-shaped clip gives one box
    // but COMPLEXREGION.
    return regionType(eff);
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    DcObj* d = dc(hdc);
    if (!d) return FALSE;
    POINT p = lpToSurfacePt(d, x, y);
    // Point and clip are both in surface pixels, so no offset is added. A DC without a target
    // answers FALSE for every point.
    return effectiveClip(d).contains(QPoint(p.x, p.y));
}

BOOL RectVisible(HDC hdc, const RECT* rc)
{
    DcObj* d = dc(hdc);
    if (!d || !rc) return FALSE;
    RECT s = lpToSurfaceRect(d, rc->left, rc->top, rc->right, rc->bottom);
    // Tests against the clip's actual shape, so a rectangle lying wholly in a hole of the region
    // is not visible even though it is inside the clip box.
    return effectiveClip(d).intersects(QRect(s.left, s.top, s.right - s.left, s.bottom - s.top));
}
