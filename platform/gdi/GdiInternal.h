// Internal objects of the GDI engine; only platform/gdi/ includes this.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace gdi {

enum class Kind : uint8_t {
    Pen = OBJ_PEN,
    Brush = OBJ_BRUSH,
    Font = OBJ_FONT,
    Bitmap = OBJ_BITMAP,
    Region = OBJ_REGION,
    Palette = OBJ_PAL,
    DC = OBJ_DC,
    MemDC = OBJ_MEMDC
};

struct Object
{
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
    bool pendingDelete = false; // DeleteObject while selected: freed when the last DC lets go
    int selected = 0;           // DCs (and saved DC states) holding it
};

// Pixels in any DIB layout. Row 0 is the top row; bottom-up layouts have a negative stride.
struct Surface
{
    uint8_t* row0 = nullptr;
    ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    int bpp = 32;                      // 1, 4, 8, 16, 24, 32
    bool rgb565 = false;               // 16 bpp: 5-6-5 instead of 5-5-5
    uint32_t masks[3] = {0, 0, 0};     // 16/32 bpp with other bit fields (read only); 0: standard
    const uint32_t* palette = nullptr; // BGRX entries for 1/4/8 bpp
    int paletteSize = 0;
    uint8_t* row(int y) const { return row0 + y * stride; }
    bool direct32() const { return bpp == 32 && masks[0] == 0; }
};

// Every channel of x times a / 255, rounded as QPainter's source-over blending rounds it, so that a
// layer blended with it gives the pixels QPainter gives painting straight onto the surface.
inline uint32_t byteMul(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xFF00FF) * a;
    t = ((t + ((t >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
    x = ((x >> 8) & 0xFF00FF) * a;
    x = (x + ((x >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
    return x | t;
}

// The premultiplied pixel v of alpha a over the opaque surface pixel d, the top byte left clear.
inline uint32_t overOpaque(uint32_t v, uint32_t a, uint32_t d)
{
    return ((v & 0xFFFFFF) + byteMul(d, 255 - a)) & 0xFFFFFF;
}

inline uint32_t colorToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF pixelToColor(uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

struct PenObj : Object
{
    PenObj() : Object(Kind::Pen) {}
    UINT style = PS_SOLID; // full style with type, cap and join bits
    int width = 1;
    COLORREF color = 0;
    bool dcPen = false;
    std::vector<DWORD> userStyle;
    int baseStyle() const { return int(style & PS_STYLE_MASK); }
};

struct BrushObj : Object
{
    BrushObj() : Object(Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    bool dcBrush = false;
    // Pattern brushes: the tile as BGRX; mono tiles take the DC's text and background colours.
    std::vector<uint32_t> tile;
    int tileW = 0, tileH = 0;
    bool monoTile = false; // tile holds 0 (text colour) / 1 (background colour)
    HBITMAP patternBitmap = nullptr;
};

struct FontObj : Object
{
    FontObj() : Object(Kind::Font) {}
    LOGFONT lf{};
};

struct PaletteObj : Object
{
    PaletteObj() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct RegionObj : Object
{
    RegionObj() : Object(Kind::Region) {}
    QRegion rgn;
};

struct BitmapObj : Object
{
    BitmapObj() : Object(Kind::Bitmap) {}
    Surface s;
    std::vector<uint8_t> storage; // the bits (a DIB section's bits are handed to the caller)
    std::vector<uint32_t> colors; // colour table (BGRX)
    bool dibSection = false;
    bool mono = false;      // 1-bpp device bitmap: blits map it through text/background colours
    BITMAPINFOHEADER bih{}; // DIB sections: the header as created
    DWORD bitfields[3] = {0, 0, 0};
    int dibStride = 0; // bytes per stored row
    SIZE dimension = {0, 0};
    HDC selectedInto = nullptr;
};

struct DcState
{
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    HBITMAP bitmap = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    COLORREF dcBrushColor = 0xFFFFFF;
    COLORREF dcPenColor = 0;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    int graphicsMode = GM_COMPATIBLE;
    UINT textAlign = 0;
    int charExtra = 0;
    POINT brushOrg = {0, 0};
    POINT curPos = {0, 0};
    int mapMode = MM_TEXT;
    POINT winOrg = {0, 0}, vpOrg = {0, 0};
    SIZE winExt = {1, 1}, vpExt = {1, 1};
    std::optional<QRegion> clip; // device coordinates
};

struct DcObj : Object
{
    explicit DcObj(Kind k) : Object(k) {}
    ~DcObj() override;
    DcState st;
    std::vector<DcState> saved;
    GdiSurfaceDesc desc{};             // surface DCs
    Surface surf;                      // surface DCs: the pixels
    bool screenOnly = false;           // a screen DC without pixels
    std::optional<QRegion> systemClip; // surface coordinates
    // Path under construction / finished.
    bool inPath = false;
    bool hasPath = false;
    QPainterPath path; // device coordinates
    bool figureOpen = false;
    // Device characteristics.
    int dpiX = 96, dpiY = 96;

    // The pixels drawing goes to.
    Surface* target();
    // Device coordinates of the surface's top-left pixel (a printer band's origin).
    int offX() const { return desc.bandOrigin.x; }
    int offY() const { return desc.bandOrigin.y; }
};

// ---- handle registry ----
Object* lookup(HGDIOBJ h);
template <class T> T* get(HGDIOBJ h, Kind k)
{
    Object* o = lookup(h);
    return o && o->kind == k ? static_cast<T*>(o) : nullptr;
}
inline PenObj* pen(HGDIOBJ h) { return get<PenObj>(h, Kind::Pen); }
inline BrushObj* brush(HGDIOBJ h) { return get<BrushObj>(h, Kind::Brush); }
inline FontObj* font(HGDIOBJ h) { return get<FontObj>(h, Kind::Font); }
inline RegionObj* region(HGDIOBJ h) { return get<RegionObj>(h, Kind::Region); }
inline PaletteObj* palette(HGDIOBJ h) { return get<PaletteObj>(h, Kind::Palette); }
inline BitmapObj* bitmap(HGDIOBJ h) { return get<BitmapObj>(h, Kind::Bitmap); }
DcObj* dc(HDC h);
HGDIOBJ enroll(Object* o);
// Selection bookkeeping: a pending-delete object is freed when released for the last time.
void retain(HGDIOBJ h);
void release(HGDIOBJ h);
void destroyObject(Object* o);

// ---- clipping and coordinates (DCState.cpp) ----
// The region drawing may touch, in surface pixels.
QRegion effectiveClip(DcObj* d);
// Logical -> surface pixel coordinates (double, unrounded) and rounded.
void lpToSurface(const DcObj* d, double x, double y, double& sx, double& sy);
POINT lpToSurfacePt(const DcObj* d, int x, int y);
RECT lpToSurfaceRect(const DcObj* d, int l, int t, int r, int b); // normalised
double scaleX(const DcObj* d);
double scaleY(const DcObj* d);
void notifyChanged(DcObj* d, const QRect& r);

// ---- pixel rows (PixelRows.cpp) ----
void readRow(const Surface& s, int y, int x, int n, uint32_t* out);
// Writes n pixels; for indexed layouts `orig` (what readRow gave) lets unchanged pixels keep their index.
void writeRow(const Surface& s, int y, int x, int n, const uint32_t* in, const uint32_t* orig = nullptr);
int nearestIndex(const uint32_t* pal, int count, uint32_t px);
// Parses a packed DIB header; fills a surface view over bits (decoding RLE into `scratch`).
bool dibView(const BITMAPINFO* bmi, const void* bits, UINT usage, DcObj* d, Surface& out, std::vector<uint32_t>& colors,
             std::vector<uint8_t>& scratch, bool& bottomUp);

// ---- raster operations (Raster.cpp) ----
struct Pattern
{
    bool none = false; // null brush
    uint32_t solid = 0;
    const uint32_t* tile = nullptr;
    std::vector<uint32_t> tileStore;
    std::vector<uint8_t> opaque; // per tile pixel: 0 = leave destination (transparent hatch background)
    int tw = 0, th = 0;
    int ox = 0, oy = 0; // brush origin in surface pixels
    bool hasMask = false;
};
bool realizeBrush(DcObj* d, HBRUSH h, Pattern& p);
void fillRegionRop(DcObj* d, const QRegion& area, const Pattern& p, uint8_t rop3);
uint8_t rop2ToRop3(int rop2);

// Pixels whose centres lie inside the path, under its fill rule (Regions.cpp).
// Work and result are kept within `limit` (by default the coordinate range regions hold).
constexpr int kMaxRegionCoord = 1 << 27;
QRegion regionFromPath(const QPainterPath& path, const QRect& limit = QRect());

// ---- shapes (Shapes.cpp) ----
// QPainter draws a shape or text into a transparent layer over its bounds; the layer is then
// combined with the destination under the clip: blended (text) or through the mix mode (shapes).
class Layer
{
public:
    // With whole the layer covers the bounds on the surface, not only their clipped part: a clip
    // cutting a line moves the pixels QPainter lights for it.
    Layer(DcObj* d, const QRectF& bounds, bool whole = false);
    ~Layer();
    bool empty() const { return box_.isEmpty(); }
    QPainter& painter() { return *painter_; }
    QPoint origin() const { return box_.topLeft(); }
    void combine(bool blend, int rop2);

private:
    DcObj* d_;
    QRect box_;
    QRegion clip_;
    QImage* image_ = nullptr;
    QPainter* painter_ = nullptr;
    bool shared_ = false;
};

// Whether every pixel of the box has a clear top byte, which QPainter sets on what it paints.
bool topBytesClear(const Surface& s, const QRect& box);

// The direct route beside the layer: on a plain 32-bit surface (a bitmap only where its top bytes
// are clear) under a clip of one rectangle, QPainter paints straight onto the surface with that
// clip. Painting in source-over mode gives the pixels a layer blended onto the surface gives,
// without clearing and combining one. Elsewhere the painter stays inactive and the caller takes a
// Layer.
class DirectPaint
{
public:
    enum Options : unsigned {
        // The caller changes nothing of the painter's state but paints through the clip of the
        // DC: no save and restore, and the clip is set only when it differs from the last.
        kKeepsState = 1,
        // Under a clip of several rectangles too, for drawing whose pixels a clip only keeps or
        // drops (smoothed text), not moves.
        kAnyClip = 2,
    };
    DirectPaint(DcObj* d, const QRectF& bounds, unsigned options = 0);
    ~DirectPaint(); // clears the top bytes QPainter set in a bitmap and reports what changed
    DirectPaint(const DirectPaint&) = delete;
    DirectPaint& operator=(const DirectPaint&) = delete;
    // Whether the call is settled here: painted directly, or clipped away entirely.
    bool taken() const { return painter_ || clippedAway_; }
    QPainter* painter() { return painter_; }
    QRect box() const { return box_; } // the clip, in surface pixels (its bounds under several rectangles)
    bool oneRect() const { return oneRect_; }

private:
    DcObj* d_;
    QRect box_;
    QPainter* painter_ = nullptr;
    bool clippedAway_ = false;
    bool settle_ = false;
    bool oneRect_ = true;
    bool saved_ = false;
};

} // namespace gdi

// The class library's wrappers drop their temporary objects when a handle goes.
void GdiSetDestroyHook(void (*hook)(HGDIOBJ));
// The temporary CDC of a DC handle that goes (the destroy hook calls it for every handle).
void GdiDropTemporaryDC(HGDIOBJ h);

// ---- page recording (Recording.cpp) ----
namespace gdi {
// A call kept for playback; it runs against the DC it is played onto.
using Replay = std::function<void(HDC)>;
extern int g_recordingDCs;
// Whether drawing calls on the DC are being recorded.
bool recordingActive(HDC hdc);

// Opened at the start of each public drawing call: when the call comes from outside (not from
// another drawing call) and the DC records, the scope keeps the call with the DC's state.
class RecordScope
{
public:
    explicit RecordScope(HDC hdc);
    ~RecordScope();
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;
    bool active() const { return active_; }
    void keep(Replay call);
    // Keeps a GDI object alive for as long as the recording (brushes and regions passed in).
    void hold(HGDIOBJ h);
    // A copy of the source DC's pixels in (x, y, w, h) as a memory DC the recording owns.
    HDC copySource(HDC src, int x, int y, int w, int h);

private:
    HDC hdc_;
    bool active_ = false;
};
// A packed DIB copied for playback: the header with its colour table, then the bits.
struct DibCopy
{
    std::vector<uint8_t> bytes;
    size_t header = 0;
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
    const void* bits() const { return bytes.data() + header; }
};
// lines 0: the whole picture. Null for a header that does not describe a picture.
std::shared_ptr<DibCopy> copyDib(const BITMAPINFO* bmi, UINT usage, const void* bits, UINT lines);
// A copy of the region the recording keeps (null for a bad handle).
HRGN copyRegion(RecordScope& scope, HRGN rgn);
} // namespace gdi
