// New 24-bit pictures from a CPictureInfo: true-colour copies, stretched and scaled copies,
// cut-outs, mirrored copies, thumbnails and elliptic masks.
#include "core/DibDraw.h"
#include "core/DibDrawInternal.h"
#include "plugins/common/PictureInfo.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/RowPool.h"
#include "platform/gdi/DC.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

LONG absHeight(const BITMAPINFOHEADER* pbi) { return pbi->biHeight < 0 ? -pbi->biHeight : pbi->biHeight; }

BITMAPINFOHEADER trueColorHeader(LONG w, LONG h)
{
    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof(BITMAPINFOHEADER);
    bi.biWidth = w;
    bi.biHeight = h;
    bi.biPlanes = 1;
    bi.biBitCount = 24;
    bi.biCompression = BI_RGB;
    bi.biSizeImage = (DWORD)DibImageSize(w, h, 24);
    return bi;
}

// A 24-bit bottom-up DIB section selected into a memory DC compatible with the screen; Take copies
// header and bits into a new picture.
class TrueColorCanvas
{
public:
    TrueColorCanvas(LONG w, LONG h) : m_header(trueColorHeader(w, h))
    {
        if (w <= 0 || h <= 0 || (long long)w * h > (long long)INT_MAX / 3) return;
        if (!m_dc.CreateCompatibleDC(nullptr)) return;
        m_bitmap = ::CreateDIBSection(m_dc, (const BITMAPINFO*)&m_header, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        if (!m_bitmap) return;
        m_old = ::SelectObject(m_dc, m_bitmap);
        ::SetStretchBltMode(m_dc, COLORONCOLOR);
    }
    ~TrueColorCanvas()
    {
        if (m_bitmap) {
            ::SelectObject(m_dc, m_old);
            ::DeleteObject(m_bitmap);
        }
    }
    TrueColorCanvas(const TrueColorCanvas&) = delete;
    TrueColorCanvas& operator=(const TrueColorCanvas&) = delete;

    bool ok() const { return m_bits != nullptr; }
    CDC* dc() { return &m_dc; }
    HDC hdc() const { return m_dc.GetSafeHdc(); }
    const BITMAPINFOHEADER& header() const { return m_header; }

    CPictureInfo* Take() const
    {
        auto* pic = new CPictureInfo;
        TakeInto(*pic);
        return pic;
    }
    void TakeInto(CPictureInfo& pic) const
    {
        BYTE* p = pic.Alloc(sizeof(BITMAPINFOHEADER) + m_header.biSizeImage);
        std::memcpy(p, &m_header, sizeof m_header);
        std::memcpy(p + sizeof m_header, m_bits, m_header.biSizeImage);
    }
    void Fill(COLORREF cr)
    {
        RECT rc{0, 0, m_header.biWidth, m_header.biHeight};
        HBRUSH brush = ::CreateSolidBrush(cr);
        ::FillRect(m_dc, &rc, brush);
        ::DeleteObject(brush);
    }

private:
    BITMAPINFOHEADER m_header;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

bool usable(const CPictureInfo& pic) { return pic.GetData() && (int)pic.GetSize() >= 1; }

// 24 bits, 40-byte header, uncompressed and bottom-up: the layout the row operations read.
bool plainTrueColor(const BITMAPINFOHEADER* pbi)
{
    return pbi->biSize == sizeof(BITMAPINFOHEADER) && pbi->biBitCount == 24 && pbi->biCompression == BI_RGB &&
           pbi->biHeight > 0;
}

// Source column (as a byte offset) and top-down source row for each destination column and row.
struct NearestMaps
{
    std::vector<size_t> columns;
    std::vector<LONG> rows;
};

// One nearest span: destination [d0, d1) showing source [s0, s0 + sn), sampling pixel centres as
// the system's COLORONCOLOR stretching does.
template <typename T> void mapSpan(std::vector<T>& map, LONG d0, LONG d1, LONG s0, LONG sn, T unit)
{
    const LONG dn = d1 - d0;
    for (LONG i = 0; i < dn; ++i) map[(size_t)(d0 + i)] = (T)(s0 + (LONG)std::floor((i + 0.5) * sn / dn)) * unit;
}

NearestMaps wholeMaps(LONG sw, LONG sh, LONG w, LONG h)
{
    NearestMaps m{std::vector<size_t>((size_t)w), std::vector<LONG>((size_t)h)};
    mapSpan<size_t>(m.columns, 0, w, 0, sw, 3);
    mapSpan<LONG>(m.rows, 0, h, 0, sh, 1);
    return m;
}

// The maps of DrawDibTiled's tiles, each tile a nearest stretch of its own, when every tile
// has pixels on both sides (else the tiles draw what the maps cannot say).
bool tiledMaps(LONG sw, LONG sh, LONG w, LONG h, NearestMaps& m)
{
    const int tile = 600, nx = w / tile + 1, ny = h / tile + 1;
    if (sw < nx || sh < ny) return false;
    auto at = [](double v) { return (LONG)v; }; // towards zero, as the tiles round
    m.columns.assign((size_t)w, 0);
    m.rows.assign((size_t)h, 0);
    for (int i = 0; i < nx; ++i) {
        const LONG x0 = at((double)i * w / nx + 0.5), x1 = at((double)(i + 1) * w / nx + 0.5);
        const LONG s0 = at((double)i * sw / nx + 0.5), s1 = at((double)(i + 1) * sw / nx + 0.5);
        if (x1 > x0) mapSpan<size_t>(m.columns, x0, x1, s0, s1 - s0, 3);
    }
    for (int j = 0; j < ny; ++j) {
        const LONG y0 = at((double)j * h / ny + 0.5), y1 = at((double)(j + 1) * h / ny + 0.5);
        const LONG s0 = at((double)j * sh / ny + 0.5), s1 = at((double)(j + 1) * sh / ny + 0.5);
        if (y1 > y0) mapSpan<LONG>(m.rows, y0, y1, s0, s1 - s0, 1);
    }
    return true;
}

// Nearest pixels of a 24-bit picture straight into a new block by the maps; large pictures are
// split into row bands over the row pool, each band writing its own rows.
CPictureInfo* nearest24(const CPictureInfo& pic, LONG w, LONG h, const NearestMaps& m)
{
    const BITMAPINFOHEADER* pbi = pic.GetHeader();
    const LONG sw = pbi->biWidth, sh = absHeight(pbi);
    const size_t srcStride = DibStride((DWORD)sw, 24), dstStride = DibStride((DWORD)w, 24);
    if ((ULONGLONG)pic.GetSize() < DibHeaderTableSize(pbi) + (ULONGLONG)srcStride * sh) return nullptr;
    BITMAPINFOHEADER bi = trueColorHeader(w, h);
    auto* out = new CPictureInfo;
    BYTE* p = out->Alloc(sizeof bi + bi.biSizeImage);
    std::memcpy(p, &bi, sizeof bi);
    BYTE* dst = p + sizeof bi;
    const BYTE* src = pic.GetBits();
    const size_t* columns = m.columns.data();
    // Pixels move as four bytes (the fourth is overwritten by the next pixel) but the row's last,
    // and those showing the last source pixel where the source rows have no padding.
    LONG wide = w - 1;
    if (srcStride == (size_t)sw * 3)
        while (wide > 0 && columns[(size_t)wide - 1] == (size_t)(sw - 1) * 3) --wide;
    const bool bottomUp = pbi->biHeight > 0;
    const LONG* rows = m.rows.data();
    // The rows of a band, from values of its own: stores through byte pointers could alias
    // anything the loop reads from memory.
    auto rowsOf = [](LONG first, LONG last, const LONG* rows, const size_t* columns, const BYTE* src, BYTE* dst, LONG w,
                     LONG h, LONG wide, LONG sh, size_t srcStride, size_t dstStride, bool bottomUp) {
        const size_t pad = dstStride - (size_t)w * 3;
        LONG previous = -1;
        for (LONG j = first; j < last; ++j) { // j: row from the top
            const LONG k = rows[(size_t)j];
            BYTE* row = dst + (size_t)(h - 1 - j) * dstStride;
            if (k == previous) {
                std::memcpy(row, row + dstStride, dstStride);
                continue;
            }
            previous = k;
            const BYTE* __restrict from = src + (size_t)(bottomUp ? sh - 1 - k : k) * srcStride;
            BYTE* __restrict to = row;
            LONG i = 0;
            for (; i < wide; ++i, to += 3) std::memcpy(to, from + columns[(size_t)i], 4);
            for (; i < w; ++i, to += 3) {
                const BYTE* q = from + columns[(size_t)i];
                to[0] = q[0];
                to[1] = q[1];
                to[2] = q[2];
            }
            if (pad) std::memset(to, 0, pad);
        }
    };
    auto band = [&](LONG first, LONG last) {
        rowsOf(first, last, rows, columns, src, dst, w, h, wide, sh, srcStride, dstStride, bottomUp);
    };
    CRowPool::Shared().Run(0, h, w, 0, band);
    return out;
}

CPictureInfo* stretched(const CPictureInfo& pic, LONG w, LONG h, bool tiled)
{
    if (!usable(pic)) return nullptr;
    const BITMAPINFOHEADER* hdr = pic.GetHeader();
    if (w > 0 && h > 0 && (long long)w * h <= (long long)INT_MAX / 3 && hdr->biBitCount == 24 &&
        hdr->biCompression == BI_RGB && hdr->biWidth > 0 && hdr->biHeight != 0) {
        const LONG sw = hdr->biWidth, sh = absHeight(hdr);
        NearestMaps maps;
        if (!tiled) return nearest24(pic, w, h, wholeMaps(sw, sh, w, h));
        // A replaced stretch (a device's own) must see every tile.
        if (!DibStretchReplaced() && tiledMaps(sw, sh, w, h, maps)) return nearest24(pic, w, h, maps);
    }
    TrueColorCanvas canvas(w, h);
    if (!canvas.ok()) return nullptr;
    const BITMAPINFOHEADER* pbi = pic.GetHeader();
    if (tiled) {
        if (DrawDibTiled(canvas.dc(), 0, 0, w, h, pbi, SRCCOPY, FALSE) == 0) return nullptr;
    } else if (DibStretch(canvas.hdc(), 0, 0, w, h, 0, 0, pbi->biWidth, absHeight(pbi), pbi, SRCCOPY) ==
               (int)GDI_ERROR) {
        return nullptr;
    }
    return canvas.Take();
}

// The resampler's result as a new picture; null when it is missing or fails.
CPictureInfo* resampled(const CPictureInfo& pic, LONG w, LONG h)
{
    const BITMAPINFOHEADER* pbi = pic.GetHeader();
    std::unique_ptr<CPictureInfo> trueColor;
    if (pbi->biBitCount != 24 || pbi->biCompression != BI_RGB) {
        trueColor.reset(pic.ToTrueColor());
        if (!trueColor) return nullptr;
        pbi = trueColor->GetHeader();
    }
    if (w <= 0 || h <= 0) return nullptr;
    if (ResampleIntoProc into = GetResampleIntoProc()) {
        // The library writes straight into the new picture's block.
        auto* source = const_cast<BITMAPINFOHEADER*>(pbi);
        const SIZE_T bytes = into(source, (UINT)w, (UINT)h, nullptr, 0);
        if (bytes == 0 || bytes > 0xFFFFFFFFu) return nullptr;
        BYTE* block = CPictureInfo::AllocBlock((DWORD)bytes);
        if (into(source, (UINT)w, (UINT)h, block, bytes) != bytes) {
            CPictureInfo::FreeBlock(block);
            return nullptr;
        }
        auto* result = new CPictureInfo;
        if (!result->AttachOutside(block, (DWORD)bytes)) { // the block is released
            delete result;
            return nullptr;
        }
        return result;
    }
    BITMAPINFOHEADER* out = ResampleDib(pbi, w, h);
    if (!out) return nullptr;
    auto* result = new CPictureInfo;
    if (!result->CopyOutside(out, GlobalSize(GlobalHandle(out)))) {
        delete result;
        result = nullptr;
    }
    FreeResampled(out);
    return result;
}

} // namespace

CPictureInfo* CPictureInfo::ToTrueColor() const
{
    if (!usable(*this)) return nullptr;
    const BITMAPINFOHEADER* pbi = GetHeader();
    const LONG w = pbi->biWidth, h = absHeight(pbi);
    if (plainTrueColor(pbi) && m_dwSize >= DibHeaderTableSize(pbi) + (DWORD)DibImageSize(w, h, 24)) {
        // Already in the wanted layout: header normalised, rows copied.
        BITMAPINFOHEADER bi = trueColorHeader(w, h);
        bi.biXPelsPerMeter = pbi->biXPelsPerMeter;
        bi.biYPelsPerMeter = pbi->biYPelsPerMeter;
        auto* pic = new CPictureInfo;
        BYTE* p = pic->Alloc(sizeof bi + bi.biSizeImage);
        std::memcpy(p, &bi, sizeof bi);
        std::memcpy(p + sizeof bi, GetBits(), bi.biSizeImage);
        return pic;
    }
    return stretched(*this, w, h, false);
}

CPictureInfo* CPictureInfo::StretchTo(LONG nWidth, LONG nHeight, BOOL bTiled) const
{
    return stretched(*this, nWidth, nHeight, bTiled);
}

CPictureInfo* CPictureInfo::Scale(SIZE size, BOOL bResample) const
{
    if (!usable(*this)) return nullptr;
    const BITMAPINFOHEADER* pbi = GetHeader();
    if (size.cx == pbi->biWidth && size.cy == absHeight(pbi)) return Clone();
    if (bResample) return resampled(*this, size.cx, size.cy);
    return stretched(*this, size.cx, size.cy, false);
}

CPictureInfo* CPictureInfo::Crop(const RECT& rect) const
{
    if (!usable(*this)) return nullptr;
    const BITMAPINFOHEADER* pbi = GetHeader();
    const LONG w = pbi->biWidth, h = absHeight(pbi);
    if (rect.left < 0 || rect.top < 0 || rect.right > w || rect.bottom > h || rect.left >= rect.right ||
        rect.top >= rect.bottom)
        return nullptr;
    std::unique_ptr<CPictureInfo> trueColor;
    const CPictureInfo* src = this;
    if (!plainTrueColor(pbi)) {
        trueColor.reset(ToTrueColor());
        if (!trueColor) return nullptr;
        src = trueColor.get();
    }
    const LONG cw = rect.right - rect.left, ch = rect.bottom - rect.top;
    const DWORD srcStride = DibStride((DWORD)w, 24), dstStride = DibStride((DWORD)cw, 24);
    if ((ULONGLONG)src->GetSize() < DibHeaderTableSize(src->GetHeader()) + (ULONGLONG)srcStride * h) return nullptr;
    BITMAPINFOHEADER bi = trueColorHeader(cw, ch);
    auto* pic = new CPictureInfo;
    BYTE* p = pic->Alloc(sizeof bi + bi.biSizeImage);
    std::memcpy(p, &bi, sizeof bi);
    BYTE* dst = p + sizeof bi;
    // The lowest new row is picture row rect.bottom - 1, memory row h - rect.bottom.
    const BYTE* from = src->GetBits() + (size_t)(h - rect.bottom) * srcStride + (size_t)rect.left * 3;
    for (LONG y = 0; y < ch; ++y) {
        BYTE* row = dst + (size_t)y * dstStride;
        std::memcpy(row, from + (size_t)y * srcStride, (size_t)cw * 3);
        std::memset(row + cw * 3, 0, dstStride - cw * 3);
    }
    return pic;
}

CPictureInfo* CPictureInfo::Mirror(int nMode) const
{
    if (!usable(*this)) return nullptr;
    const BITMAPINFOHEADER* pbi = GetHeader();
    const LONG w = pbi->biWidth, h = absHeight(pbi);
    TrueColorCanvas canvas(w, h);
    if (!canvas.ok()) return nullptr;
    int n = nMode == 1 ? DibStretch(canvas.hdc(), w - 1, 0, -w, h, 0, 0, w, h, pbi, SRCCOPY)
                       : DibStretch(canvas.hdc(), w - 1, h - 1, -w, -h, 0, 0, w, h, pbi, SRCCOPY);
    return n == (int)GDI_ERROR ? nullptr : canvas.Take();
}

BOOL CPictureInfo::CreateThumbnail(SIZE size, COLORREF crBackground, const CPictureInfo* pSource)
{
    TrueColorCanvas canvas(size.cx, size.cy);
    if (!canvas.ok()) return FALSE;
    canvas.Fill(crBackground);
    if (pSource && pSource->IsValid() && pSource->GetWidth() > 0 && pSource->GetHeight() != 0) {
        const double sw = pSource->GetWidth(), sh = std::abs(pSource->GetHeight());
        const double s = std::min(size.cx / sw, size.cy / sh);
        RECT rc{(LONG)((size.cx - sw * s) / 2), (LONG)((size.cy - sh * s) / 2), (LONG)((sw * s + size.cx) / 2),
                (LONG)((sh * s + size.cy) / 2)};
        if (!pSource->Draw(canvas.dc(), rc, SRCCOPY, FALSE)) return FALSE;
    }
    canvas.TakeInto(*this);
    return TRUE;
}

BOOL CPictureInfo::CreateEllipseMask(LONG nWidth, LONG nHeight, COLORREF crOutside, COLORREF crInside)
{
    TrueColorCanvas canvas(nWidth, nHeight);
    if (!canvas.ok()) return FALSE;
    canvas.Fill(crOutside);
    HRGN ellipse = ::CreateEllipticRgn(0, 0, nWidth, nHeight);
    ::SelectClipRgn(canvas.hdc(), ellipse);
    canvas.Fill(crInside);
    ::SelectClipRgn(canvas.hdc(), nullptr);
    ::DeleteObject(ellipse);
    canvas.TakeInto(*this);
    return TRUE;
}
