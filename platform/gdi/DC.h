// The class library's device context: a thin owner of an HDC with the drawing members.
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Rgn.h"
#include "platform/mfc/String.h"

// Holds one HDC and deletes it in the destructor, unless Detach has given it up first. A typical
// member passes m_hDC to the global function of the same name; the :: is needed, as the member
// hides that function. The overloads that split a RECT pointer into coordinates read it without a
// null test.
class CDC : public CObject
{
public:
    CDC() = default;
    ~CDC() override;
    // A copy would delete the same handle a second time, and the wrapper maps store the address of
    // a CDC.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    // Set and cleared together with m_hDC. GetTextExtent measures through it when it is set; the
    // other queries here use m_hDC.
    HDC m_hAttribDC = nullptr;
    // Lends the handle to GDI calls; the CDC goes on owning it.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    // Takes ownership, after deleting the DC held so far. Returns FALSE for a null or unknown
    // handle and then keeps the DC it had.
    BOOL Attach(HDC hdc);
    // Hands the handle to the caller, who must delete it from then on.
    HDC Detach();
    // Returns FALSE if there is no handle, so a second call does nothing.
    BOOL DeleteDC();
    // Without a source DC, GDI makes a memory DC that suits the screen. The new DC replaces the
    // one held.
    BOOL CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
    BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devMode)
    {
        return Attach(::CreateDC(driver, device, port, devMode));
    }
    BOOL CreateIC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devMode)
    {
        return Attach(::CreateIC(driver, device, port, devMode));
    }
    // A permanent wrapper if the handle has one, else a temporary kept until the DC is deleted.
    static CDC* PASCAL FromHandle(HDC hdc);

    // ---- state ----
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    BOOL IsPrinting() const { return ::GetDeviceCaps(m_hDC, TECHNOLOGY) == DT_RASPRINTER; }

    // These overloads return the wrapper of the object selected before, which callers keep in
    // order to select it back before destroying their own. Null selects nothing and returns null.
    // The cast is unchecked: it relies on GDI giving back an object of the kind that went in.
    CPen* SelectObject(CPen* p) { return static_cast<CPen*>(selectWrapped(p)); }
    CBrush* SelectObject(CBrush* b) { return static_cast<CBrush*>(selectWrapped(b)); }
    CFont* SelectObject(CFont* f) { return static_cast<CFont*>(selectWrapped(f)); }
    CBitmap* SelectObject(CBitmap* b) { return static_cast<CBitmap*>(selectWrapped(b)); }
    // A region becomes the clip region, so this overload returns the region's complexity and no
    // old object. Null removes the clipping.
    int SelectObject(CRgn* r) { return ::SelectClipRgn(m_hDC, r ? HRGN(*r) : nullptr); }
    HGDIOBJ SelectObject(HGDIOBJ h) { return ::SelectObject(m_hDC, h); }
    CGdiObject* SelectStockObject(int index)
    {
        return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
    }
    // Unlike in the pen and brush overloads of SelectObject, null is passed on to GDI here.
    CPalette* SelectPalette(CPalette* p, BOOL forceBackground)
    {
        return CPalette::FromHandle(::SelectPalette(m_hDC, p ? HPALETTE(*p) : nullptr, forceBackground));
    }
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    // The wrappers from these getters may be temporary and are not the caller's to delete.
    CPen* GetCurrentPen() const { return CPen::FromHandle(HPEN(::GetCurrentObject(m_hDC, OBJ_PEN))); }
    CBrush* GetCurrentBrush() const { return CBrush::FromHandle(HBRUSH(::GetCurrentObject(m_hDC, OBJ_BRUSH))); }
    CFont* GetCurrentFont() const { return CFont::FromHandle(HFONT(::GetCurrentObject(m_hDC, OBJ_FONT))); }
    CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle(HBITMAP(::GetCurrentObject(m_hDC, OBJ_BITMAP))); }
    CPalette* GetCurrentPalette() const { return CPalette::FromHandle(HPALETTE(::GetCurrentObject(m_hDC, OBJ_PAL))); }

    // The setters return the former value, so that a caller can put it back.
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
    int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
    int SetArcDirection(int dir) { return ::SetArcDirection(m_hDC, dir); }
    UINT SetTextAlign(UINT a) { return ::SetTextAlign(m_hDC, a); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    int SetTextCharacterExtra(int e) { return ::SetTextCharacterExtra(m_hDC, e); }
    POINT SetBrushOrg(int x, int y);
    POINT SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }

    // ---- coordinates ----
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    // Origin and extent setters return the old value, or zeros when GDI stores none.
    POINT SetWindowOrg(int x, int y);
    POINT SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    POINT GetWindowOrg() const;
    SIZE SetWindowExt(int x, int y);
    SIZE SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    SIZE GetWindowExt() const;
    POINT SetViewportOrg(int x, int y);
    POINT SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    POINT GetViewportOrg() const;
    POINT OffsetViewportOrg(int dx, int dy);
    POINT OffsetWindowOrg(int dx, int dy);
    SIZE SetViewportExt(int x, int y);
    SIZE SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    SIZE GetViewportExt() const;
    SIZE ScaleViewportExt(int xn, int xd, int yn, int yd);
    SIZE ScaleWindowExt(int xn, int xd, int yn, int yd);
    void LPtoDP(LPPOINT pts, int n = 1) const { ::LPtoDP(m_hDC, pts, n); }
    // A RECT is laid out as two POINTs, (left, top) and (right, bottom). If an axis runs the other
    // way, top can end up greater than bottom.
    void LPtoDP(LPRECT rc) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rc), 2); }
    void LPtoDP(LPSIZE sz) const;
    void DPtoLP(LPPOINT pts, int n = 1) const { ::DPtoLP(m_hDC, pts, n); }
    void DPtoLP(LPRECT rc) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rc), 2); }
    void DPtoLP(LPSIZE sz) const;

    // ---- clipping ----
    int GetClipBox(LPRECT rc) const { return ::GetClipBox(m_hDC, rc); }
    int SelectClipRgn(CRgn* r) { return ::SelectClipRgn(m_hDC, r ? HRGN(*r) : nullptr); }
    // A null region has a meaning only with RGN_COPY, where it resets the clipping.
    int SelectClipRgn(CRgn* r, int mode) { return ::ExtSelectClipRgn(m_hDC, r ? HRGN(*r) : nullptr, mode); }
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(const RECT* rc)
    {
        return ::IntersectClipRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom);
    }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(const RECT* rc) { return ::ExcludeClipRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
    int OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL RectVisible(const RECT* rc) const { return ::RectVisible(m_hDC, rc); }
    // Needs a path already closed by EndPath.
    BOOL SelectClipPath(int mode) { return ::SelectClipPath(m_hDC, mode); }

    // ---- lines and shapes ----
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return ::LineTo(m_hDC, p.x, p.y); }
    POINT GetCurrentPosition() const;
    BOOL Polyline(const POINT* pts, int n) { return ::Polyline(m_hDC, pts, n); }
    BOOL Polygon(const POINT* pts, int n) { return ::Polygon(m_hDC, pts, n); }
    // counts has one entry per polygon and pts holds their points in a row: counts {3, 4} reads 7
    // points.
    BOOL PolyPolygon(const POINT* pts, const INT* counts, int polys)
    {
        return ::PolyPolygon(m_hDC, pts, counts, polys);
    }
    // Takes one start point plus three for each curve: 7 points for two curves.
    BOOL PolyBezier(const POINT* pts, int n) { return ::PolyBezier(m_hDC, pts, DWORD(n)); }
    // Starts at the current position, so two curves take 6 points.
    BOOL PolyBezierTo(const POINT* pts, int n) { return ::PolyBezierTo(m_hDC, pts, DWORD(n)); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(const RECT* rc) { return ::Rectangle(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
    BOOL Rectangle(const RECT& rc) { return Rectangle(&rc); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    // p is the width and height of the corner ellipse, not a position.
    BOOL RoundRect(const RECT* rc, POINT p)
    {
        return ::RoundRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom, p.x, p.y);
    }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(const RECT* rc) { return ::Ellipse(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
    BOOL Ellipse(const RECT& rc) { return Ellipse(&rc); }
    BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
    {
        return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2);
    }
    // s and e need not lie on the ellipse; the arc runs between the lines from its centre through
    // them.
    BOOL Arc(const RECT* rc, POINT s, POINT e)
    {
        return ::Arc(m_hDC, rc->left, rc->top, rc->right, rc->bottom, s.x, s.y, e.x, e.y);
    }
    BOOL Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
    {
        return ::Chord(m_hDC, l, t, r, b, x1, y1, x2, y2);
    }
    BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
    {
        return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2);
    }
    void FillRect(const RECT* rc, CBrush* b) { ::FillRect(m_hDC, rc, b ? HBRUSH(*b) : nullptr); }
    void FillRect(const RECT& rc, CBrush* b) { FillRect(&rc, b); }
    // Fills with the background colour and then puts the old one back, so no brush is created.
    void FillSolidRect(const RECT* rc, COLORREF c);
    void FillSolidRect(const RECT& rc, COLORREF c) { FillSolidRect(&rc, c); }
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
    void FrameRect(const RECT* rc, CBrush* b) { ::FrameRect(m_hDC, rc, b ? HBRUSH(*b) : nullptr); }
    void InvertRect(const RECT* rc) { ::InvertRect(m_hDC, rc); }
    void Draw3dRect(const RECT* rc, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // Drawn by XOR: the same call again removes it.
    void DrawFocusRect(const RECT* rc) { ::DrawFocusRect(m_hDC, rc); }
    // rc is not const because BF_ADJUST in flags shrinks it to the inner area.
    BOOL DrawEdge(LPRECT rc, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rc, edge, flags); }
    BOOL DrawFrameControl(LPRECT rc, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rc, type, state); }
    // Both pointers are dereferenced, so unlike the brush in FillRect neither may be null.
    BOOL FillRgn(CRgn* r, CBrush* b) { return ::FillRgn(m_hDC, *r, *b); }
    BOOL FrameRgn(CRgn* r, CBrush* b, int w, int h) { return ::FrameRgn(m_hDC, *r, *b, w, h); }
    BOOL PaintRgn(CRgn* r) { return ::PaintRgn(m_hDC, *r); }
    BOOL InvertRgn(CRgn* r) { return ::InvertRgn(m_hDC, *r); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
    BOOL SetPixelV(int x, int y, COLORREF c) { return ::SetPixelV(m_hDC, x, y, c); }

    // ---- paths ----
    BOOL BeginPath() { return ::BeginPath(m_hDC); }
    // Ends the recording begun by BeginPath; the stroke, fill and GetPath calls need this first.
    BOOL EndPath() { return ::EndPath(m_hDC); }
    BOOL AbortPath() { return ::AbortPath(m_hDC); }
    BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
    // Stroking or filling uses up the path, so outline and interior together need
    // StrokeAndFillPath.
    BOOL StrokePath() { return ::StrokePath(m_hDC); }
    BOOL FillPath() { return ::FillPath(m_hDC); }
    BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
    BOOL FlattenPath() { return ::FlattenPath(m_hDC); }
    // With n = 0 it returns the number of points, so a caller can size both arrays first.
    int GetPath(LPPOINT pts, LPBYTE types, int n) const { return ::GetPath(m_hDC, pts, types, n); }

    // ---- blits ----
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int xs, int ys, DWORD rop)
    {
        // src may be null for raster operations that read no source, such as PATCOPY.
        return ::BitBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, xs, ys, rop);
    }
    BOOL StretchBlt(int x, int y, int cx, int cy, CDC* src, int xs, int ys, int cxs, int cys, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, xs, ys, cxs, cys, rop);
    }
    BOOL PatBlt(int x, int y, int cx, int cy, DWORD rop) { return ::PatBlt(m_hDC, x, y, cx, cy, rop); }

    // ---- text ----
    BOOL TextOut(int x, int y, LPCSTR s, int n) { return ::TextOut(m_hDC, x, y, s, n); }
    // Passes the stored length, so a null character within the string does not end the text.
    BOOL TextOut(int x, int y, const CString& s) { return ::TextOut(m_hDC, x, y, s.GetString(), s.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rc, LPCSTR s, UINT n, const INT* dx)
    {
        return ::ExtTextOut(m_hDC, x, y, options, rc, s, n, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rc, const CString& s, const INT* dx)
    {
        return ::ExtTextOut(m_hDC, x, y, options, rc, s.GetString(), UINT(s.GetLength()), dx);
    }
    // With n = -1 the text ends at its null character. rc is writable because DT_CALCRECT stores
    // the measured size in it.
    int DrawText(LPCSTR s, int n, LPRECT rc, UINT format) { return ::DrawText(m_hDC, s, n, rc, format); }
    int DrawText(const CString& s, LPRECT rc, UINT format)
    {
        return ::DrawText(m_hDC, s.GetString(), s.GetLength(), rc, format);
    }
    SIZE GetTextExtent(LPCSTR s, int n) const;
    SIZE GetTextExtent(const CString& s) const { return GetTextExtent(s.GetString(), s.GetLength()); }
    // Gives the same result as GetTextExtent, so it too measures through the attribute DC.
    SIZE GetOutputTextExtent(LPCSTR s, int n) const { return GetTextExtent(s, n); }
    SIZE GetOutputTextExtent(const CString& s) const { return GetTextExtent(s); }
    BOOL GetTextExtentExPoint(LPCSTR s, int n, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) const
    {
        return ::GetTextExtentExPoint(m_hDC, s, n, maxExtent, fit, dx, size);
    }
    BOOL GetTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetrics(m_hDC, tm); }
    BOOL GetOutputTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetrics(m_hDC, tm); }
    // Strings follow the structure, so its size varies: a null otm asks for the number of bytes
    // needed.
    UINT GetOutlineTextMetrics(UINT cb, LPOUTLINETEXTMETRIC otm) const
    {
        return ::GetOutlineTextMetrics(m_hDC, cb, otm);
    }
    // w needs last - first + 1 entries, as both ends are included: 32 to 126 takes 95.
    BOOL GetCharWidth(UINT first, UINT last, LPINT w) const { return ::GetCharWidth32(m_hDC, first, last, w); }
    BOOL GetCharABCWidths(UINT first, UINT last, LPABC abc) const
    {
        return ::GetCharABCWidths(m_hDC, first, last, abc);
    }
    int GetTextFace(int cb, LPSTR face) const { return ::GetTextFace(m_hDC, cb, face); }
    // Spares the caller the buffer; the name is read through one of LF_FACESIZE characters.
    int GetTextFace(CString& face) const;

private:
    // Takes the base type so that pens, brushes, fonts and bitmaps share one path.
    CGdiObject* selectWrapped(CGdiObject* o);
};
