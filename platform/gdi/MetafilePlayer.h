// The WMF/EMF record player (internal to platform/gdi/).
//
// A metafile is played onto a DC of the engine by converting every coordinate itself: the
// metafile's own mapping (mapping mode, window and viewport, world transform) takes a logical
// point to the metafile's device space, and the playback transform takes that space from the
// picture's frame onto the destination rectangle in device pixels. The destination DC is set to
// plain pixel coordinates while the records play and restored afterwards. Shapes that the
// combined transform turns or shears become polygons and Bezier paths.
//
// Metafiles are outside input: every read is bounds-checked, counts are checked against their
// record, and a record that does not fit ends the playback with a failure.
#pragma once

#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace gdi::mf {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr int kMaxNesting = 8;
constexpr int64_t kMaxDibPixels = int64_t(1) << 25;

// Little-endian reads over a bounded byte range.
class Bytes
{
public:
    Bytes() = default;
    Bytes(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    size_t size() const { return n_; }
    const uint8_t* data() const { return p_; }
    bool has(size_t off, size_t len) const { return off <= n_ && len <= n_ - off; }
    uint16_t u16(size_t off) const
    {
        uint16_t v;
        std::memcpy(&v, p_ + off, 2);
        return v;
    }
    int16_t i16(size_t off) const { return int16_t(u16(off)); }
    uint32_t u32(size_t off) const
    {
        uint32_t v;
        std::memcpy(&v, p_ + off, 4);
        return v;
    }
    int32_t i32(size_t off) const { return int32_t(u32(off)); }
    float f32(size_t off) const
    {
        float v;
        std::memcpy(&v, p_ + off, 4);
        return v;
    }
    Bytes sub(size_t off, size_t len) const { return Bytes(p_ + off, len); }

private:
    const uint8_t* p_ = nullptr;
    size_t n_ = 0;
};

// x' = a x + c y + e, y' = b x + d y + f
struct Affine
{
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    void apply(double x, double y, double& ox, double& oy) const
    {
        ox = a * x + c * y + e;
        oy = b * x + d * y + f;
    }
    // This transform followed by n.
    Affine then(const Affine& n) const
    {
        return Affine{a * n.a + b * n.c, a * n.b + b * n.d,       c * n.a + d * n.c,
                      c * n.b + d * n.d, e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
    }
    double det() const { return a * d - b * c; }
    bool axisAligned() const { return b == 0 && c == 0; }
};

// A validated DIB from a record: an aligned copy of the header and colour table, and the bits.
struct Dib
{
    std::vector<uint32_t> info; // BITMAPINFO, 4-byte aligned
    std::vector<uint32_t> bitsCopy;
    const void* bits = nullptr;
    int width = 0, height = 0; // height > 0: bottom-up
    size_t infoBytes = 0;      // header and colour table
    size_t bitsBytes = 0;
    const BITMAPINFO* bmi() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};
// Checks header, colour table and bit count against the bytes the record gives.
bool readDib(Bytes info, Bytes bits, UINT usage, Dib& out);
// A pattern brush from a validated DIB; null when the engine cannot take it.
HBRUSH dibPatternBrush(const Dib& dib, UINT usage);

// Text of a metafile as UTF-8: Windows-1252 (WMF, EMR_EXTTEXTOUTA) or UTF-16 (EMF).
std::string ansiToUtf8(const uint8_t* p, size_t n);
std::string utf16ToUtf8(Bytes b, size_t off, size_t chars);

enum class ObjType : uint8_t { None, Pen, Brush, Font, Palette, Region };

struct Obj
{
    ObjType type = ObjType::None;
    // Pens in logical units.
    UINT penStyle = PS_SOLID;
    double penWidth = 0;
    COLORREF penColor = 0;
    bool geometric = false;
    LOGBRUSH penBrush{};
    std::vector<DWORD> penDashes;
    // Fonts in logical units.
    LOGFONT font{};
    HGDIOBJ handle = nullptr;    // brushes, palettes, regions (regions in logical units of WMF)
    std::vector<POINT> rgnRects; // WMF regions: rectangles as (left, top), (right, bottom) pairs
    // Realized forms of pens and fonts for the scale they were made at.
    HGDIOBJ realized = nullptr;
    double realizedScaleX = 0, realizedScaleY = 0, realizedAngle = 0;
};

struct PageState
{
    int mapMode = MM_TEXT;
    double wox = 0, woy = 0, wex = 1, wey = 1;
    double vox = 0, voy = 0, vex = 1, vey = 1;
    Affine world;
    int pen = -1, brush = -1, font = -1; // object table entries; -1: a stock object
    HGDIOBJ stockPen = nullptr, stockBrush = nullptr, stockFont = nullptr;
};

// Object records as both metafile forms give them.
// A brush of the logical brush; styles other than solid, hollow and hatched become solid.
Obj brushObject(LOGBRUSH lb);
// A pattern brush of the DIB (null: none usable); grey when the engine cannot make it.
Obj patternBrushObject(const Dib* dib, UINT usage);
// A font: height, width, escapement, orientation and weight, the eight bytes from italic to
// pitch and family, and the face name.
Obj fontObject(const LONG (&metrics)[5], const uint8_t* flags, const std::string& face);
// A palette of n entries from the LOGPALETTE image (version, count, entries); a version other
// than 0 replaces the image's.
Obj paletteObject(const uint8_t* image, size_t n, WORD version);

class Player
{
public:
    Player(HDC hdc, int depth) : hdc_(hdc), depth_(depth) {}
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Plays an EMF (whole byte image) into the destination rectangle (logical units of the DC).
    bool playEmf(Bytes emf, const RECT& dest);
    // Plays a WMF (18-byte header first) so that the frame (its logical units) fills the
    // destination rectangle.
    bool playWmfFramed(Bytes wmf, const RECT& dest, double fl, double ft, double fr, double fb);
    // Plays an EMF into a rectangle already in device pixels (nested pictures).
    bool playEmfDevice(Bytes emf, double l, double t, double r, double b);

private:
    bool begin(double dl, double dt, double dr, double db, double fl, double ft, double fr, double fb);
    void finish();
    bool emfRecord(uint32_t type, Bytes r);
    bool wmfRecord(uint16_t fn, Bytes r);

    // coordinates
    void updateTransform();
    void toDevice(double x, double y, double& dx, double& dy);
    POINT dev(double x, double y);
    double scaleX() const;
    double scaleY() const;
    bool axisAligned() const { return total_.axisAligned(); }

    // state
    void setMapMode(int mode);
    void setWindowOrg(double x, double y)
    {
        ps_.wox = x;
        ps_.woy = y;
        dirty_ = true;
    }
    void setWindowExt(double x, double y);
    void setViewportOrg(double x, double y)
    {
        ps_.vox = x;
        ps_.voy = y;
        dirty_ = true;
    }
    void setViewportExt(double x, double y);
    void saveDC();
    bool restoreDC(int n);

    // objects
    int addObject(Obj o); // WMF: lowest free slot
    bool setObject(uint32_t index, Obj o);
    bool selectObject(uint32_t index, bool emf);
    bool deleteObject(uint32_t index);
    void realize(); // pen and font for the current scale
    void selectRealizedPen();
    void selectRealizedFont();
    void dropObject(Obj& o);

    // drawing
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void poly(const std::vector<POINT>& logical, bool closed);
    void polyPoly(const std::vector<POINT>& pts, const std::vector<int>& counts, bool closed);
    void bezier(const std::vector<POINT>& pts, bool to);
    void rectangle(double l, double t, double r, double b);
    void roundRect(double l, double t, double r, double b, double w, double h);
    void ellipse(double l, double t, double r, double b);
    void arc(int kind, double l, double t, double r, double b, double xs, double ys, double xe, double ye);
    void text(double x, double y, UINT options, const RECT* rc, const std::string& utf8, const std::vector<int>& dx);
    bool dibBlt(double x, double y, double cx, double cy, int xs, int ys, int cxs, int cys, const Dib& dib, UINT usage,
                DWORD rop, bool topDownSource);
    void patBlt(double x, double y, double cx, double cy, DWORD rop);
    void setPixel(double x, double y, COLORREF c);

    // clipping
    void clipRect(double l, double t, double r, double b, bool exclude);
    void selectClip(HRGN deviceRgn, int mode); // NULL with RGN_COPY: back to the clip of the caller
    void offsetClip(double dx, double dy);
    HRGN regionFromData(Bytes data); // RGNDATA in the metafile's device space
    HRGN deviceRegion(const Obj& o); // WMF region object

    bool inPath() const { return pathDepth_ > 0; }

    HDC hdc_;
    int depth_;
    int baseSave_ = 0;
    bool begun_ = false;
    bool emf_ = false;
    PageState ps_;
    std::vector<PageState> saved_;
    Affine playback_; // metafile device space -> destination device pixels
    Affine total_;
    bool dirty_ = true;
    double refPxPerMmX_ = 96 / 25.4, refPxPerMmY_ = 96 / 25.4;
    std::vector<Obj> objs_;
    std::vector<HGDIOBJ> graveyard_;
    HRGN callerClip_ = nullptr;
    bool hasCallerClip_ = false;
    int pathDepth_ = 0;
    // WMF text: the mapping's scale along x and y, realized into fonts; EMF: the same.
};

// The frame of a WMF in its own logical units: its first window origin and extent, else the
// bounds of what it draws. False when it has neither.
bool wmfFrame(Bytes wmf, double& l, double& t, double& r, double& b);

} // namespace gdi::mf
