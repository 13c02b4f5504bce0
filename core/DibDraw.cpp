// Drawing packed DIBs: CPictureInfo::Draw, DrawPart, DrawSection, CreateBitmap, tiled and banded
// transfers, print output, and the resampler pointer.
#include "core/DibDraw.h"

#include "core/DibDrawInternal.h"
#include "plugins/common/PictureInfo.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/Module.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Palette.h"
#include "platform/user/WinUser.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Process-wide state of the resampler and the stretch function. g_pfnResample is set by
// SetResampleProc or filled on first use from g_hResampleModule; a null g_pfnStretch stands for
// the system's StretchDIBits.
std::atomic<HMODULE> g_hResampleModule{nullptr};
std::atomic<ResampleProc> g_pfnResample{nullptr};
std::atomic<DibStretchProc> g_pfnStretch{nullptr};

// Callers add 0.5 first, which rounds values from zero upwards to the nearest: 2.6 becomes 3.1 and
// then 3.
int toInt(double v) { return (int)v; } // towards zero

LONG absHeight(const BITMAPINFOHEADER* pbi) { return pbi->biHeight < 0 ? -pbi->biHeight : pbi->biHeight; }

} // namespace

int DibStretch(HDC hdc, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc,
               const BITMAPINFOHEADER* pbi, DWORD rop)
{
    // Loaded once into a local, so the null test and the call see the same pointer even if another
    // thread exchanges it in between.
    DibStretchProc pfn = g_pfnStretch.load(std::memory_order_relaxed);
    return (pfn ? pfn : &::StretchDIBits)(hdc, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, DibPixelsPtr(pbi),
                                          (const BITMAPINFO*)pbi, DIB_RGB_COLORS, rop);
}

int DibSourceY(const BITMAPINFOHEADER* pbi, int top, int bottom)
{
    // Bottom-up rows are counted from the lowest row, top-down rows from the top.
    return pbi->biHeight < 0 ? top : pbi->biHeight - bottom;
}

StretchModeScope::StretchModeScope(HDC hdc, int mode) : m_hdc(hdc), m_old(::SetStretchBltMode(hdc, mode)) {}
StretchModeScope::~StretchModeScope()
{
    // Zero means that setting the mode failed, so there is nothing to restore.
    if (m_old) ::SetStretchBltMode(m_hdc, m_old);
}

// Returns the previous function, so that the caller can put it back.
DibStretchProc SetDibStretchProc(DibStretchProc pfn) { return g_pfnStretch.exchange(pfn); }
bool DibStretchReplaced() { return g_pfnStretch.load(std::memory_order_relaxed) != nullptr; }

// ---- the resampler ----

void SetResampleModule(HMODULE hModule) { g_hResampleModule = hModule; }
HMODULE GetResampleModule() { return g_hResampleModule; }
void SetResampleProc(ResampleProc pfn) { g_pfnResample = pfn; }

ResampleProc GetResampleProc()
{
    ResampleProc pfn = g_pfnResample;
    // A stored function wins over the module. After SetResampleModule it stays in use until
    // SetResampleProc replaces or clears it.
    if (pfn) return pfn;
    HMODULE h = g_hResampleModule;
    if (!h) return nullptr;
    pfn = (ResampleProc)GetProcAddress(h, kResampleExportName);
    if (pfn) g_pfnResample = pfn;
    return pfn;
}

BITMAPINFOHEADER* ResampleDib(const BITMAPINFOHEADER* pbi, LONG width, LONG height)
{
    ResampleProc pfn = GetResampleProc();
    if (!pfn || width <= 0 || height <= 0) return nullptr;
    BITMAPINFOHEADER* out = pfn(const_cast<BITMAPINFOHEADER*>(pbi), (UINT)width, (UINT)height, false);
    // An empty result is released here, so callers have a single failure value to test and nothing
    // to free after it.
    if (out && (out->biWidth == 0 || out->biHeight == 0)) {
        FreeResampled(out);
        return nullptr;
    }
    return out;
}

ResampleIntoProc GetResampleIntoProc()
{
    const HMODULE h = g_hResampleModule;
    const ResampleProc pfn = GetResampleProc();
    // SetResampleProc may have stored a function from elsewhere. The second entry point is offered
    // only if the stored one is this module's own export, so that both belong to the same
    // resampler.
    if (!h || !pfn || (ResampleProc)GetProcAddress(h, kResampleExportName) != pfn) return nullptr;
    return (ResampleIntoProc)GetProcAddress(h, kResampleIntoExportName);
}

void FreeResampled(BITMAPINFOHEADER* pbi)
{
    if (!pbi) return;
    // The resampler's result is treated as the address of a locked global block; null is accepted.
    HGLOBAL h = GlobalHandle(pbi);
    GlobalUnlock(h);
    GlobalFree(h);
}

// ---- tiles and bands ----

int DrawDibTiled(CDC* pDC, int left, int top, int right, int bottom, const BITMAPINFOHEADER* pDib, DWORD dwRop,
                 BOOL bSingle)
{
    if (!pDib || !pDC) return 0;
    HDC hdc = pDC->GetSafeHdc();
    const LONG srcW = pDib->biWidth, srcH = absHeight(pDib);
    if (bSingle) {
        int n = DibStretch(hdc, left, top, right - left, bottom - top, 0, 0, srcW, srcH, pDib, dwRop);
        // GDI_ERROR is turned into 0, the failure value of these functions.
        return n == (int)GDI_ERROR ? 0 : n;
    }
    const int W = right - left, H = bottom - top;
    const bool topDown = pDib->biHeight < 0;
    // The tile limits tried are 600, 300, 200, 150 and 120 pixels.
    for (int divisor = 1; divisor <= 5; ++divisor) {
        const int tile = 600 / divisor;
        // The absolute size is used because a mirrored rectangle has a negative W or H. The + 1
        // keeps at least one tile: 599 pixels give one tile, 600 give two of 300.
        const int nx = std::abs(W) / tile + 1, ny = std::abs(H) / tile + 1;
        int total = 0;
        bool any = false, failed = false;
        for (int i = 0; i < nx; ++i) {
            // Both edges are computed from the tile index, not by adding up widths, so each tile
            // starts exactly where its neighbour ends and rounding leaves no gap. A 333 pixel wide
            // source in two tiles is split into 0 to 167 and 167 to 333.
            const int x0 = toInt((double)i * W / nx + left + 0.5), x1 = toInt((double)(i + 1) * W / nx + left + 0.5);
            const int sx0 = toInt((double)i * srcW / nx + 0.5), sx1 = toInt((double)(i + 1) * srcW / nx + 0.5);
            for (int j = 0; j < ny; ++j) {
                const int y0 = toInt((double)j * H / ny + top + 0.5), y1 = toInt((double)(j + 1) * H / ny + top + 0.5);
                const int rowTop = toInt((double)j * srcH / ny + 0.5),
                          rowBottom = toInt((double)(j + 1) * srcH / ny + 0.5);
                // The j-th tile from the top needs its rows counted from the bottom in a bottom-up
                // DIB: of 100 rows in two tiles, the upper one starts at 100 - 50 = 50.
                const int sy = topDown ? rowTop : srcH - rowBottom;
                int n = DibStretch(hdc, x0, y0, x1 - x0, y1 - y0, sx0, sy, sx1 - sx0, rowBottom - rowTop, pDib, dwRop);
                if (n == (int)GDI_ERROR) {
                    // Starting again is possible only while nothing has been drawn. Later it would
                    // apply dwRop a second time to finished tiles, which shows with an operation
                    // such as XOR.
                    if (!any) goto nextDivisor; // the device refused the first tile: smaller ones
                    failed = true;              // the rest is still drawn, the call fails
                    continue;
                }
                any = true;
                total += n;
            }
        }
        // The first tile size the device accepts decides the result. A total of 0 lines reads as
        // failure to callers, even without an error.
        return failed ? 0 : total;
    nextDivisor:;
    }
    return 0;
}

int DrawDibInBands(CDC* pDC, int left, int top, int right, int bottom, const BITMAPINFOHEADER* pDib, int nBandWidth,
                   int nBandHeight)
{
    if (!pDib || !pDC || nBandWidth <= 0 || nBandHeight <= 0) return 0;
    const int W = right - left, H = bottom - top;
    if (W <= 0 || H <= 0) return 0;
    HDC hdc = pDC->GetSafeHdc();
    const LONG srcW = pDib->biWidth, srcH = absHeight(pDib);
    const bool topDown = pDib->biHeight < 0;
    // Rounded up, so that a remainder gets a band of its own: 250 pixels in bands of 100 give
    // heights 100, 100 and 50.
    const int rows = (H + nBandHeight - 1) / nBandHeight, columns = (W + nBandWidth - 1) / nBandWidth;
    int y = top, total = 0;
    bool failed = false;
    double acc = 0;
    for (int r = 0; r < rows; ++r) {
        const int bh = std::min(nBandHeight, H - r * nBandHeight);
        // The source height of a band is kept unrounded and summed in acc, so rounding errors do
        // not pile up down the page. With 100 source rows on 300 pixels in bands of 100, a
        // top-down source starts at 0, 33 and 67, a bottom-up one at 67, 33 and 0.
        const double srcBH = (double)srcH * bh / H;
        const int lines = toInt(srcBH + 0.5);
        const int sy = topDown ? toInt(acc + 0.5) : srcH - toInt(srcBH + acc + 0.5);
        int x = left, srcX = 0;
        for (int c = 0; c < columns; ++c) {
            const int bw = std::min(nBandWidth, W - c * nBandWidth);
            const int sw = toInt((double)srcW * bw / W + 0.5);
            int n = DibStretch(hdc, x, y, bw, bh, srcX, sy, sw, lines, pDib, SRCCOPY);
            // A failed band does not stop the others; it only makes the final answer 0.
            if (n == (int)GDI_ERROR)
                failed = true;
            else
                total += n;
            x += bw;
            srcX += sw;
        }
        y += bh;
        acc += srcBH;
    }
    return failed ? 0 : total;
}

int DrawDibBanded(CDC* pDC, int left, int top, int right, int bottom, const BITMAPINFOHEADER* pDib,
                  BOOL /*bLargeBands*/)
{
    // The device takes the whole rectangle in one transfer; a printer DC limits it to its band.
    return DrawDibInBands(pDC, left, top, right, bottom, pDib, right - left, bottom - top);
}

BOOL RectsDiffer(const RECT& a, const RECT& b)
{
    return a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom;
}

// ---- pictures ----

namespace {

// Shared by Draw and DrawDibResampled. Without a resampler, or when no scaling is needed, the DIB
// is stretched directly; otherwise it is resampled to the target size first and then drawn. A
// failing resampler gives FALSE with no fallback to stretching.
BOOL drawPicture(const CPictureInfo& pic, CDC* pDC, const RECT& rc, DWORD dwRop, BOOL bResample)
{
    if (!pic.GetData() || (int)pic.GetSize() <= 0 || !pDC) return FALSE;
    StretchModeScope mode(pDC->GetSafeHdc(), COLORONCOLOR);
    const BITMAPINFOHEADER* pbi = pic.GetHeader();
    const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
    // The resampler takes positive sizes only. Mirroring is left to the final transfer, which
    // still gets the signed rectangle.
    const LONG aw = std::abs(w), ah = std::abs(h);
    const bool sameSize = aw == pbi->biWidth && ah == absHeight(pbi);
    if (!bResample || sameSize || !GetResampleProc())
        return DrawDibTiled(pDC, rc.left, rc.top, rc.right, rc.bottom, pbi, dwRop, FALSE) != 0;
    std::unique_ptr<CPictureInfo> trueColor;
    // The resampler is handed uncompressed 24-bit pixels. trueColor owns the converted copy and
    // has to outlive the use of pbi below.
    if (pbi->biBitCount != 24 || pbi->biCompression != BI_RGB) {
        trueColor.reset(pic.ToTrueColor());
        if (!trueColor) return FALSE;
        pbi = trueColor->GetHeader();
    }
    BITMAPINFOHEADER* out = ResampleDib(pbi, aw, ah);
    if (!out) return FALSE;
    BOOL ok = DrawDibTiled(pDC, rc.left, rc.top, rc.right, rc.bottom, out, dwRop, FALSE) != 0;
    FreeResampled(out);
    return ok;
}

} // namespace

BOOL CPictureInfo::Draw(CDC* pDC, const RECT& rect, DWORD dwRop, BOOL bResample) const
{
    return drawPicture(*this, pDC, rect, dwRop, bResample);
}

BOOL DrawDibResampled(const CPictureInfo* pPicture, CDC* pDC, const RECT& rect, DWORD dwRop)
{
    return pPicture && drawPicture(*pPicture, pDC, rect, dwRop, TRUE);
}

BOOL CPictureInfo::DrawPart(CDC* pDC, const RECT& rcFull, const RECT& rcPart, DWORD dwRop, BOOL bResizeFirst) const
{
    if (!m_pData || (int)m_dwSize <= 0 || !pDC) return FALSE;
    const BITMAPINFOHEADER* pbi = GetHeader();
    const LONG fullW = rcFull.right - rcFull.left, fullH = rcFull.bottom - rcFull.top;
    if (fullW == 0 || fullH == 0) return FALSE;
    StretchModeScope mode(pDC->GetSafeHdc(), COLORONCOLOR);
    // Two ways to the same part: scale the part's edges back into the picture and stretch that
    // piece, or resize the whole picture to rcFull and cut the part out of it.
    if (!bResizeFirst) {
        // Picture pixels per device pixel. A picture 1000 wide shown 500 wide gives 2, so a part
        // from 100 to 200 reads columns 200 to 400.
        const float fx = (float)pbi->biWidth / fullW, fy = (float)absHeight(pbi) / fullH;
        const int l = toInt((rcPart.left - rcFull.left) * fx + 0.5), r = toInt((rcPart.right - rcFull.left) * fx + 0.5);
        const int t = toInt((rcPart.top - rcFull.top) * fy + 0.5), b = toInt((rcPart.bottom - rcFull.top) * fy + 0.5);
        int n = DibStretch(pDC->GetSafeHdc(), rcPart.left, rcPart.top, rcPart.right - rcPart.left,
                           rcPart.bottom - rcPart.top, l, DibSourceY(pbi, t, b), r - l, b - t, pbi, dwRop);
        return n != (int)GDI_ERROR;
    }
    std::unique_ptr<CPictureInfo> resized(ResizeLead(SIZE{fullW, fullH}, 0, 4));
    if (!resized) return FALSE;
    // The resized picture has its origin at the corner of rcFull, so the part is shifted by that
    // corner before trimming.
    RECT cut{rcPart.left - rcFull.left, rcPart.top - rcFull.top, rcPart.right - rcFull.left,
             rcPart.bottom - rcFull.top};
    std::unique_ptr<CPictureInfo> part(resized->TrimLead(cut, 0));
    if (!part) return FALSE;
    return DrawDibTiled(pDC, rcPart.left, rcPart.top, rcPart.right, rcPart.bottom, part->GetHeader(), dwRop, FALSE) !=
           0;
}

BOOL CPictureInfo::DrawSection(CDC* pDC, const RECT& rcDest, const RECT& rcSource, DWORD dwRop) const
{
    if (!m_pData || (int)m_dwSize <= 0 || !pDC) return FALSE;
    // The target may be mirrored and only must not be empty, while the source has to run left to
    // right and top to bottom. Source rows are counted from the top of the picture.
    if (rcDest.right == rcDest.left || rcDest.bottom == rcDest.top || rcSource.right <= rcSource.left ||
        rcSource.bottom <= rcSource.top)
        return FALSE;
    StretchModeScope mode(pDC->GetSafeHdc(), COLORONCOLOR);
    const BITMAPINFOHEADER* pbi = GetHeader();
    int n = DibStretch(pDC->GetSafeHdc(), rcDest.left, rcDest.top, rcDest.right - rcDest.left,
                       rcDest.bottom - rcDest.top, rcSource.left, DibSourceY(pbi, rcSource.top, rcSource.bottom),
                       rcSource.right - rcSource.left, rcSource.bottom - rcSource.top, pbi, dwRop);
    return n != (int)GDI_ERROR;
}

CBitmap* CPictureInfo::CreateBitmap() const
{
    if (!m_pData || (int)m_dwSize <= 0) return nullptr;
    const BITMAPINFOHEADER* pbi = GetHeader();
    const LONG w = pbi->biWidth, h = absHeight(pbi);
    HDC screen = ::GetDC(nullptr);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would be monochrome too.
    HBITMAP hbm = ::CreateCompatibleBitmap(screen, w, h);
    HDC mem = ::CreateCompatibleDC(nullptr);
    ::ReleaseDC(nullptr, screen);
    if (!hbm || !mem) {
        if (hbm) ::DeleteObject(hbm);
        if (mem) ::DeleteDC(mem);
        return nullptr;
    }
    // Null when there is no palette to use; the palette steps are then skipped.
    std::unique_ptr<CPalette> palette(DibCreatePalette(pbi, PC_NOCOLLAPSE));
    HGDIOBJ oldBitmap = ::SelectObject(mem, hbm);
    HPALETTE oldPalette = nullptr;
    if (palette) {
        oldPalette = ::SelectPalette(mem, (HPALETTE)*palette, FALSE);
        ::RealizePalette(mem);
    }
    int lines = ::SetDIBitsToDevice(mem, 0, 0, (DWORD)w, (DWORD)h, 0, 0, 0, (UINT)h, DibPixelsPtr(pbi),
                                    (const BITMAPINFO*)pbi, DIB_RGB_COLORS);
    // Everything is selected out before it is released: the palette is deleted at the end of the
    // function, and the bitmap has to be free of the DC before it is deleted or handed on.
    if (palette) ::SelectPalette(mem, oldPalette, FALSE);
    ::SelectObject(mem, oldBitmap);
    ::DeleteDC(mem);
    if (lines <= 0) {
        ::DeleteObject(hbm);
        return nullptr;
    }
    auto* bitmap = new CBitmap;
    // The CBitmap takes over the GDI bitmap, and the caller gets ownership of the CBitmap.
    bitmap->Attach(hbm);
    return bitmap;
}

// ---- print output ----

BOOL DrawDibForOutput(const CPictureInfo* pPicture, CDC* pDC, const RECT& rcPlace, const RECT& rcDraw, int /*nMode*/,
                      BOOL bLargeBands)
{
    if (!pPicture || !pPicture->GetData() || (int)pPicture->GetSize() <= 0 || !pDC) return FALSE;
    const LONG placeW = rcPlace.right - rcPlace.left, placeH = rcPlace.bottom - rcPlace.top;
    const LONG drawW = rcDraw.right - rcDraw.left, drawH = rcDraw.bottom - rcDraw.top;
    if (placeW <= 0 || placeH <= 0 || drawW <= 0 || drawH <= 0) return FALSE;
    const BITMAPINFOHEADER* pbi = pPicture->GetHeader();
    // Picture pixels per device pixel of the whole placement. A picture 3000 wide placed 1500 wide
    // gives 2, so drawing 500 to 1000 takes columns 1000 to 2000.
    const double sx = (double)pbi->biWidth / placeW, sy = (double)absHeight(pbi) / placeH;
    const RECT crop{toInt((rcDraw.left - rcPlace.left) * sx + 0.5), toInt((rcDraw.top - rcPlace.top) * sy + 0.5),
                    toInt((rcDraw.right - rcPlace.left) * sx + 0.5), toInt((rcDraw.bottom - rcPlace.top) * sy + 0.5)};

    std::unique_ptr<CPictureInfo> owned;
    const CPictureInfo* work = pPicture;
    // When everything is drawn, the crop is skipped and work stays the caller's picture, which
    // owned must not hold.
    if (RectsDiffer(rcPlace, rcDraw)) {
        owned.reset(pPicture->Crop(crop));
        if (!owned) return FALSE;
        work = owned.get();
    }
    const LONG wantW = std::min<LONG>(MulDiv(crop.right - crop.left, 300, 254), drawW);
    const LONG wantH = std::min<LONG>(MulDiv(crop.bottom - crop.top, 300, 254), drawH);
    // Resizing starts when either direction falls below three quarters of the device pixels. A
    // crop of 1000 pixels gives a wantW of 1181; for 2400 device pixels that is 0.49, so it is
    // resized, for 1500 it is 0.79 and the width alone does not ask for it. The tests above zero
    // keep out an empty crop.
    if (!((double)wantW / drawW >= 0.75 && (double)wantH / drawH >= 0.75) && wantW > 0 && wantH > 0) {
        // If resizing fails, the unresized picture is drawn instead.
        if (CPictureInfo* reduced = work->ResizeLead(SIZE{wantW, wantH}, 0, 4)) {
            // This frees the cropped picture that work may still point to, so work has to move on
            // right after it.
            owned.reset(reduced);
            work = reduced;
        }
    }
    // HALFTONE averages the source pixels when shrinking, where COLORONCOLOR drops rows and
    // columns.
    StretchModeScope mode(pDC->GetSafeHdc(), HALFTONE);
    return DrawDibBanded(pDC, rcDraw.left, rcDraw.top, rcDraw.right, rcDraw.bottom, work->GetHeader(), bLargeBands) !=
           0;
}
