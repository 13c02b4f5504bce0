// The object table: handle registry, stock objects, pens, brushes, fonts, palettes, system colours, GetObject.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace gdi {

namespace {
// The mutex and the set are function-local statics, so they exist from their first use, even when
// a static initialiser elsewhere enrols an object.
std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}
std::unordered_set<Object*>& registry()
{
    static std::unordered_set<Object*> r;
    return r;
}
// Called once the object has left the registry but before its memory goes: the hook can still
// compare the handle, but a look-up of it fails.
void (*g_destroyHook)(HGDIOBJ) = nullptr;

// Handles each thread found lately, valid while no other thread has removed an object from the
// registry since: every drawing call looks up its DC, pen and brush, and the shared table locks.
// A page's objects keep their own pens and brushes, so the cache holds some hundred handles; a
// removal elsewhere retires all of them at once by moving the thread's epoch on.
std::atomic<uint64_t> g_removals{0};
constexpr uintptr_t kLookupSlots = 1024;
struct LookupSlot
{
    Object* object = nullptr;
    uint64_t epoch = 0; // valid while equal to the cache's
};
// The epoch starts at 1 and the slots at 0, so a slot never filled cannot match. The removals
// field is the value of g_removals this cache was last brought level with.
struct LookupCache
{
    LookupSlot slot[kLookupSlots] = {};
    uint64_t removals = 0;
    uint64_t epoch = 1;
};

// The shift drops the low four address bits, which hardly differ between heap blocks. Handle
// 0x5010 gives 0x501 = 1281, so slot 257. Handles 16 KiB apart share a slot; the later one
// replaces the earlier, which costs a trip to the shared table and nothing else.
LookupSlot& slotOf(LookupCache& c, const void* h)
{
    return c.slot[(reinterpret_cast<uintptr_t>(h) >> 4) % kLookupSlots];
}
// The program links this library at start, so its thread data may sit in the static block, reached
// without a call on every look-up.
__attribute__((tls_model("initial-exec"))) thread_local LookupCache t_lookup;

// Unregisters, tells the hook, then frees, in that order, so no new look-up can find the object
// while it is being torn down. Neither the stock flag nor the selection count is checked here;
// release and DeleteObject do that before they call.
void destroy(Object* o)
{
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        registry().erase(o);
        // The removing thread's own cache stays valid without the object when it was current.
        const uint64_t before = g_removals.fetch_add(1, std::memory_order_release);
        LookupCache& c = t_lookup;
        // If the count goes from 7 to 8 and this cache stood at 7, it moves to 8 and keeps its
        // epoch; other threads still at 7 drop their slots on their next look-up. A cache already
        // behind is left behind, so that its next look-up starts a new epoch.
        if (c.removals == before) {
            c.removals = before + 1;
            LookupSlot& slot = slotOf(c, o);
            // The slot may belong to another handle with the same index, which stays valid.
            if (slot.object == o) slot.object = nullptr;
        }
    }
    // Runs after the lock is released: the mutex is not recursive, so a hook that looked up a
    // handle not in the cache would otherwise block itself.
    if (g_destroyHook) g_destroyHook(o);
    delete o;
}
} // namespace

namespace {
// A handle the thread's cache does not know: the shared table, under its lock.
[[gnu::noinline]] Object* lookupShared(HGDIOBJ h, LookupSlot& slot, uint64_t removals, uint64_t epoch)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    auto it = registry().find(static_cast<Object*>(h));
    // An unknown handle is only compared as an address and never read through, so a stale or
    // foreign value yields null. Misses are not cached; each one takes the lock again.
    if (it == registry().end()) return nullptr;
    // Taken under the lock: a removal since the count was read shows on the next look-up.
    if (g_removals.load(std::memory_order_relaxed) == removals) slot = {*it, epoch};
    return *it;
}
} // namespace

// Finds the object of a handle, from the thread's cache when possible. The pointer is not a
// reference: it is good only until the object is destroyed, and retain is what holds off a
// DeleteObject.
Object* lookup(HGDIOBJ h)
{
    if (!h) return nullptr;
    LookupCache& c = t_lookup;
    const uint64_t removals = g_removals.load(std::memory_order_acquire);
    // One step of the epoch retires all the slots without writing to them.
    if (c.removals != removals) {
        ++c.epoch;
        c.removals = removals;
    }
    LookupSlot& slot = slotOf(c, h);
    // The address check catches another handle in the same slot, the epoch check a slot filled
    // before the latest removal was noticed.
    if (slot.object == h && slot.epoch == c.epoch) return slot.object;
    return lookupShared(h, slot, removals, c.epoch);
}

// Takes over an object made with new; destroy deletes it later. The handle is the object's own
// address. This locks the registry, so it must not be called with that mutex held.
HGDIOBJ enroll(Object* o)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().insert(o);
    // A new pen or brush is selected right away: known here from the start.
    LookupCache& c = t_lookup;
    // Skipped when the cache is behind, since the next look-up would move the epoch on and retire
    // the entry anyway. A relaxed read is enough because the count changes only under the lock
    // held here.
    if (c.removals == g_removals.load(std::memory_order_relaxed)) slotOf(c, o) = {o, c.epoch};
    return o;
}

// The kind is checked before the cast, so a pen or a dead handle gives null instead of a wrongly
// typed object.
DcObj* dc(HDC h)
{
    Object* o = lookup(h);
    return o && (o->kind == Kind::DC || o->kind == Kind::MemDC) ? static_cast<DcObj*>(o) : nullptr;
}

void retain(HGDIOBJ h)
{
    if (Object* o = lookup(h)) ++o->selected;
}

// Undoes one retain and carries out a delayed deletion. A pen retained twice and then deleted
// survives the first release (2 to 1) and is destroyed by the second. The test for more than zero
// keeps an unpaired call from taking the count below zero.
void release(HGDIOBJ h)
{
    Object* o = lookup(h);
    if (!o) return;
    if (o->selected > 0) --o->selected;
    if (o->selected == 0 && o->pendingDelete && !o->stock) destroy(o);
}

// Destroys at once, without regard to selection or the stock flag; the caller must have settled
// both.
void destroyObject(Object* o) { destroy(o); }

} // namespace gdi

using namespace gdi;

// There is one hook: a later call replaces it and null turns it off. The pointer is not
// synchronized, so set it before other threads destroy objects.
void GdiSetDestroyHook(void (*hook)(HGDIOBJ)) { g_destroyHook = hook; }

// ---- stock objects -------------------------------------------------------------------
namespace {
LOGFONT stockFont(LONG height, LONG weight, const char* face, BYTE pitch)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitch;
    // The structure starts zeroed and the last byte is never written, so a long name is cut but
    // still terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Builds the object for one stock index, or null for an index that has none. The caller sets the
// stock flag and enrols the result.
Object* makeStock(int i)
{
    auto solidBrush = [](COLORREF c, UINT style = BS_SOLID) {
        auto* b = new BrushObj;
        b->style = style;
        b->color = c;
        return b;
    };
    auto solidPen = [](COLORREF c, UINT style = PS_SOLID) {
        auto* p = new PenObj;
        p->style = style;
        p->color = c;
        return p;
    };
    auto fontObj = [](const LOGFONT& lf) {
        auto* f = new FontObj;
        f->lf = lf;
        return f;
    };
    switch (i) {
    case WHITE_BRUSH: return solidBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return solidBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return solidBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return solidBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return solidBrush(RGB(0, 0, 0));
    case NULL_BRUSH: return solidBrush(0, BS_NULL);
    case WHITE_PEN: return solidPen(RGB(255, 255, 255));
    case BLACK_PEN: return solidPen(0);
    case NULL_PEN: return solidPen(0, PS_NULL);
    case OEM_FIXED_FONT: return fontObj(stockFont(12, FW_NORMAL, "Terminal", FIXED_PITCH | FF_MODERN));
    case ANSI_FIXED_FONT: return fontObj(stockFont(12, FW_NORMAL, "Courier", FIXED_PITCH | FF_MODERN));
    case ANSI_VAR_FONT: return fontObj(stockFont(12, FW_NORMAL, "MS Sans Serif", VARIABLE_PITCH | FF_SWISS));
    case SYSTEM_FONT: return fontObj(stockFont(16, FW_BOLD, "System", VARIABLE_PITCH | FF_SWISS));
    case DEVICE_DEFAULT_FONT: return fontObj(stockFont(16, FW_BOLD, "System", VARIABLE_PITCH | FF_SWISS));
    case SYSTEM_FIXED_FONT: return fontObj(stockFont(16, FW_NORMAL, "Fixedsys", FIXED_PITCH | FF_MODERN));
    case DEFAULT_GUI_FONT: return fontObj(stockFont(-11, FW_NORMAL, "MS Shell Dlg", VARIABLE_PITCH | FF_SWISS));
    case DEFAULT_PALETTE: {
        static const BYTE sys[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                        {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                        {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                        {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                        {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        auto* p = new PaletteObj;
        for (auto& e : sys) p->entries.push_back({e[0], e[1], e[2], 0});
        return p;
    }
    // Differs from WHITE_BRUSH only in the flag; DC_PEN stands to BLACK_PEN in the same way.
    case DC_BRUSH: {
        auto* b = solidBrush(RGB(255, 255, 255));
        b->dcBrush = true;
        return b;
    }
    case DC_PEN: {
        auto* p = solidPen(0);
        p->dcPen = true;
        return p;
    }
    default: return nullptr;
    }
}
} // namespace

// The first call makes the whole set under call_once, whatever index it asks for. The stock flag
// is set before enrolment, so no other thread can look up one of these objects while it still
// counts as deletable.
HGDIOBJ GetStockObject(int i)
{
    static Object* stock[DC_PEN + 1] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        for (int k = 0; k <= DC_PEN; ++k) {
            stock[k] = makeStock(k);
            if (stock[k]) {
                stock[k]->stock = true;
                enroll(stock[k]);
            }
        }
    });
    return i >= 0 && i <= DC_PEN ? stock[i] : nullptr;
}

// The Kind value is handed out as it is, so its numbering is part of what callers see; 0 means an
// unknown handle.
int GetObjectType(HGDIOBJ h)
{
    Object* o = lookup(h);
    return o ? int(o->kind) : 0;
}

BOOL DeleteObject(HGDIOBJ h)
{
    Object* o = lookup(h);
    // DCs are refused here and reported as a failure, whereas a stock object below reports success
    // and is left alone.
    if (!o || o->kind == Kind::DC || o->kind == Kind::MemDC) return FALSE;
    if (o->stock) return TRUE;
    if (o->selected > 0) {
        o->pendingDelete = true; // still drawn with; goes when deselected
        return TRUE;
    }
    destroyObject(o);
    return TRUE;
}

// Changes nothing in the object; the result only tells whether the handle is known.
BOOL UnrealizeObject(HGDIOBJ h) { return lookup(h) != nullptr; }

// ---- pens ----------------------------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color)
{
    int base = style & PS_STYLE_MASK;
    // Refuses the styles above PS_INSIDEFRAME, such as PS_USERSTYLE, which need ExtCreatePen.
    if (base > PS_INSIDEFRAME) return nullptr;
    auto* p = new PenObj;
    p->style = UINT(style);
    p->width = width < 0 ? 0 : width;
    // Keeps the 24 colour bits and the two bits above them that mark PALETTEINDEX and PALETTERGB
    // values.
    p->color = color & 0x03FFFFFF;
    // Wide styled pens draw solid, as on the original platform.
    if (p->width > 1 && base >= PS_DASH && base <= PS_DASHDOTDOT) p->style = (p->style & ~PS_STYLE_MASK) | PS_SOLID;
    return HPEN(enroll(p));
}

HPEN CreatePenIndirect(const LOGPEN* lp)
{
    return lp ? CreatePen(int(lp->lopnStyle), int(lp->lopnWidth.x), lp->lopnColor) : nullptr;
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD styleCount, const DWORD* styles)
{
    if (!lb) return nullptr;
    auto* p = new PenObj;
    p->style = style;
    bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    // A cosmetic pen is one pixel wide whatever width was passed.
    p->width = geometric ? int(width) : 1;
    p->color = lb->lbColor;
    // At most 16 dash lengths are copied, so a count of 20 keeps the first 16. The caller's array
    // is not needed afterwards.
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE && styles)
        p->userStyle.assign(styles, styles + std::min<DWORD>(styleCount, 16));
    // A hollow brush makes an invisible pen: only the style bits change, while type, cap and join
    // bits stay.
    if (lb->lbStyle == BS_NULL) p->style = (p->style & ~PS_STYLE_MASK) | PS_NULL;
    return HPEN(enroll(p));
}

// ---- brushes ---------------------------------------------------------------------------
HBRUSH CreateSolidBrush(COLORREF color)
{
    // The style is left at BrushObj's default, which therefore has to mean a solid brush;
    // GetSysColorBrush relies on the same.
    auto* b = new BrushObj;
    b->color = color & 0x03FFFFFF;
    return HBRUSH(enroll(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto* b = new BrushObj;
    b->style = BS_HATCHED;
    b->hatch = hatch;
    b->color = color & 0x03FFFFFF;
    return HBRUSH(enroll(b));
}

// Copies the bitmap's pixels into the brush, so the bitmap may be changed or deleted afterwards
// without affecting it.
HBRUSH CreatePatternBrush(HBITMAP hbm)
{
    BitmapObj* bm = bitmap(hbm);
    if (!bm || bm->s.width <= 0 || bm->s.height <= 0) return nullptr;
    auto* b = new BrushObj;
    b->style = BS_PATTERN;
    b->tileW = bm->s.width;
    b->tileH = bm->s.height;
    b->tile.resize(size_t(b->tileW) * b->tileH);
    b->monoTile = bm->mono;
    for (int y = 0; y < b->tileH; ++y) {
        uint32_t* out = &b->tile[size_t(y) * b->tileW];
        readRow(bm->s, y, 0, b->tileW, out);
        // A monochrome tile stores 0 for black and 1 for anything else in place of colours;
        // monoTile tells readers which form they have.
        if (bm->mono)
            for (int x = 0; x < b->tileW; ++x) out[x] = (out[x] & 0xFFFFFF) ? 1 : 0;
    }
    return HBRUSH(enroll(b));
}

// Expects header, colour table and bits in one block. No length is passed, so the caller must have
// checked that the block is large enough. The pixels are copied, and the block can be freed
// afterwards.
HBRUSH CreateDIBPatternBrushPt(const void* packed, UINT usage)
{
    if (!packed) return nullptr;
    auto* bmi = static_cast<const BITMAPINFO*>(packed);
    if (bmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
    const auto& h = bmi->bmiHeader;
    size_t colors = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? (1u << h.biBitCount) : 0);
    // a table never holds more colours than the depth can index (at most 256)
    colors = std::min<size_t>(colors, h.biBitCount <= 8 ? (1u << h.biBitCount) : 256);
    if (h.biCompression == BI_BITFIELDS) colors = 3;
    // An 8-bit image with a 40-byte header and biClrUsed 0 has 256 colours, so its bits start at
    // 40 + 1024 = 1064. With DIB_PAL_COLORS the entries are 2-byte indices and the bits start at
    // 552.
    const uint8_t* bits = static_cast<const uint8_t*>(packed) + h.biSize + colors * (usage == DIB_PAL_COLORS ? 2 : 4);
    Surface s;
    std::vector<uint32_t> cols;
    std::vector<uint8_t> scratch;
    bool bottomUp = false;
    if (!dibView(bmi, bits, usage, nullptr, s, cols, scratch, bottomUp)) return nullptr;
    auto* b = new BrushObj;
    b->style = BS_DIBPATTERNPT;
    b->tileW = s.width;
    b->tileH = s.height;
    b->tile.resize(size_t(s.width) * s.height);
    for (int y = 0; y < s.height; ++y) readRow(s, y, 0, s.width, &b->tile[size_t(y) * s.width]);
    return HBRUSH(enroll(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb) return nullptr;
    // The style decides what lbHatch holds: a hatch number, a bitmap handle or a pointer to a
    // packed DIB. In the last case lbColor carries the colour usage.
    switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    // This is the shared stock brush, not a new one; a caller that deletes it as its own gets TRUE
    // and does no harm.
    case BS_NULL: return HBRUSH(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8: return CreatePatternBrush(HBITMAP(lb->lbHatch));
    case BS_DIBPATTERNPT: return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(lb->lbHatch), UINT(lb->lbColor));
    default: return nullptr;
    }
}

// ---- fonts ------------------------------------------------------------------------------
HFONT CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf) return nullptr;
    auto* f = new FontObj;
    f->lf = *lf;
    // The caller's face name may fill the whole array without a terminator.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return HFONT(enroll(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR face)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = BYTE(italic);
    lf.lfUnderline = BYTE(underline);
    lf.lfStrikeOut = BYTE(strikeOut);
    lf.lfCharSet = BYTE(charSet);
    lf.lfOutPrecision = BYTE(outPrecision);
    lf.lfClipPrecision = BYTE(clipPrecision);
    lf.lfQuality = BYTE(quality);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// ---- palettes -----------------------------------------------------------------------------
HPALETTE CreatePalette(const LOGPALETTE* lp)
{
    if (!lp || lp->palNumEntries == 0) return nullptr;
    auto* p = new PaletteObj;
    // Reads as many entries as the header states, so the caller's block must really hold them.
    p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    return HPALETTE(enroll(p));
}

HPALETTE CreateHalftonePalette(HDC)
{
    std::vector<uint8_t> buf(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 216;
    // Walks a 6 x 6 x 6 colour cube in steps of 51, red fastest and blue slowest. Entry 7 is (51,
    // 51, 0) and entry 215 is (255, 255, 255).
    for (int i = 0; i < 216; ++i)
        lp->palPalEntry[i] = {BYTE((i % 6) * 51), BYTE(((i / 6) % 6) * 51), BYTE((i / 36) * 51), 0};
    return CreatePalette(lp);
}

UINT GetPaletteEntries(HPALETTE hp, UINT start, UINT count, PALETTEENTRY* out)
{
    PaletteObj* p = palette(hp);
    if (!p) return 0;
    // Without a buffer the answer is the size of the whole palette; start and count are ignored.
    if (!out) return UINT(p->entries.size());
    UINT n = 0;
    // Stops at the end of the palette: of 216 entries, start 210 with count 20 gives 6, and a
    // start past the end gives 0.
    for (UINT i = start; i < p->entries.size() && n < count; ++i, ++n) out[n] = p->entries[i];
    return n;
}

// Overwrites existing entries only. The palette never grows, and the result tells how many were
// taken.
UINT SetPaletteEntries(HPALETTE hp, UINT start, UINT count, const PALETTEENTRY* in)
{
    PaletteObj* p = palette(hp);
    if (!p || !in) return 0;
    UINT n = 0;
    for (UINT i = start; i < p->entries.size() && n < count; ++i, ++n) p->entries[i] = in[n];
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE hp, COLORREF c)
{
    PaletteObj* p = palette(hp);
    if (!p || p->entries.empty()) return CLR_INVALID;
    UINT best = 0;
    // Above the largest possible distance, 3 x 255 x 255 = 195075, so the first entry is always
    // taken. The strict comparison below lets the lowest index win a tie.
    int bestD = 1 << 30;
    for (UINT i = 0; i < p->entries.size(); ++i) {
        const auto& e = p->entries[i];
        int dr = e.peRed - int(GetRValue(c)), dg = e.peGreen - int(GetGValue(c)), db = e.peBlue - int(GetBValue(c));
        int dist = dr * dr + dg * dg + db * db;
        if (dist < bestD) {
            bestD = dist;
            best = i;
        }
    }
    return best;
}

// ---- system colours -----------------------------------------------------------------------
namespace {
// The position is the COLOR_ index, so the order is fixed: entry 5 is the window background and
// entry 24 the tooltip background.
const COLORREF kSysColors[31] = {RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128),
                                 RGB(212, 208, 200), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
                                 RGB(0, 0, 0),       RGB(255, 255, 255), RGB(212, 208, 200), RGB(212, 208, 200),
                                 RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255), RGB(212, 208, 200),
                                 RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
                                 RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),
                                 RGB(255, 255, 225), RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240),
                                 RGB(192, 192, 192), RGB(10, 36, 106),   RGB(212, 208, 200)};
}

// An index out of range gives 0, which cannot be told from a black entry.
DWORD GetSysColor(int index) { return index >= 0 && index < 31 ? kSysColors[index] : 0; }

HBRUSH GetSysColorBrush(int index)
{
    static HBRUSH brushes[31] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < 31; ++i) {
            auto* b = new BrushObj;
            b->color = kSysColors[i];
            // Marked as stock because every caller shares the same brush: DeleteObject then leaves
            // it in place.
            b->stock = true;
            brushes[i] = HBRUSH(enroll(b));
        }
    });
    return index >= 0 && index < 31 ? brushes[index] : nullptr;
}

// ---- GetObject -----------------------------------------------------------------------------
int GetObject(HANDLE h, int cb, LPVOID out)
{
    Object* o = lookup(h);
    if (!o) return 0;
    // A null buffer asks for the size needed. Otherwise the copy is cut to cb bytes and the count
    // copied is returned, 0 when cb is zero or negative.
    auto give = [&](const void* src, int size) {
        if (!out) return size;
        int n = std::min(cb, size);
        if (n <= 0) return 0;
        std::memcpy(out, src, size_t(n));
        return n;
    };
    switch (o->kind) {
    case Kind::Pen: {
        auto* p = static_cast<PenObj*>(o);
        LOGPEN lp{p->style & (PS_STYLE_MASK | PS_TYPE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK), {p->width, 0}, p->color};
        return give(&lp, sizeof lp);
    }
    case Kind::Brush: {
        auto* b = static_cast<BrushObj*>(o);
        LOGBRUSH lb{b->style, b->color, ULONG_PTR(b->hatch)};
        return give(&lb, sizeof lb);
    }
    case Kind::Font: return give(&static_cast<FontObj*>(o)->lf, sizeof(LOGFONT));
    case Kind::Palette: {
        // Only the number of entries is given; the colours come from GetPaletteEntries.
        WORD n = WORD(static_cast<PaletteObj*>(o)->entries.size());
        return give(&n, sizeof n);
    }
    case Kind::Bitmap: {
        auto* b = static_cast<BitmapObj*>(o);
        DIBSECTION ds{};
        ds.dsBm.bmWidth = b->s.width;
        ds.dsBm.bmHeight = b->s.height;
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = WORD(b->s.bpp);
        // A DIB section reports its own stride and bits. Other bitmaps keep a null bmBits and get
        // rows rounded up to 16 bits: 5 pixels at 24 bits are 15 bytes, reported as 16.
        if (b->dibSection) {
            ds.dsBm.bmWidthBytes = b->dibStride;
            // Points into the bitmap's own storage, so it is valid no longer than the bitmap.
            ds.dsBm.bmBits = b->storage.data();
            ds.dsBmih = b->bih;
            ds.dsBmih.biSizeImage = DWORD(b->dibStride) * DWORD(b->s.height);
            std::memcpy(ds.dsBitfields, b->bitfields, sizeof ds.dsBitfields);
            // The long form needs a buffer that can hold all of it. A size query with a null
            // buffer, or a smaller one, falls through to the plain BITMAP.
            if (out && cb >= int(sizeof(DIBSECTION))) return give(&ds, sizeof ds);
        } else {
            // Device bitmaps round rows to 16 bits, as their bits are exchanged.
            ds.dsBm.bmWidthBytes = ((b->s.width * b->s.bpp + 15) / 16) * 2;
        }
        return give(&ds.dsBm, sizeof(BITMAP));
    }
    default: return 0;
    }
}
