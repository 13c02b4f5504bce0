// Pixel operations of CPictureInfo: reading pixels, the editor's brushes, brightness, the
// labelling of mask areas, picture regions from a transparent colour, and row blends.
#include "core/DibPixels.h"

#include "plugins/common/PictureInfo.h"

#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The rows of a 24- or 32-bit uncompressed picture, addressed with row 0 at the top.
struct Rows
{
    // Start of the pixel bytes in memory, which is the lowest row of a bottom-up picture. The
    // memory stays the picture's, so the picture must outlive this view.
    BYTE* bits = nullptr;
    // Bytes from one row to the next, padding included.
    size_t stride = 0;
    LONG w = 0, h = 0;
    int bytes = 0;
    bool bottomUp = true;

    // In a bottom-up picture of 100 rows, y = 0 is the 100th row in memory. Neither this nor at()
    // checks its arguments; callers test inside() first or loop within w and h.
    BYTE* row(LONG y) const { return bits + (size_t)(bottomUp ? h - 1 - y : y) * stride; }
    BYTE* at(LONG x, LONG y) const { return row(y) + (size_t)x * bytes; }
    bool inside(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Fills r and answers true only if the format fits and the data holds each row completely. After
// false, r may be partly filled and must not be used.
bool rowsOf(const CPictureInfo* pic, Rows& r, bool allow32 = false)
{
    // Sizes above INT_MAX turn negative in the cast and are refused like empty ones.
    if (!pic || !pic->GetData() || (int)pic->GetSize() <= 0) return false;
    const BITMAPINFOHEADER* pbi = pic->GetHeader();
    if (pbi->biCompression != BI_RGB || !(pbi->biBitCount == 24 || (allow32 && pbi->biBitCount == 32))) return false;
    if (pbi->biWidth <= 0 || pbi->biHeight == 0) return false;
    r.w = pbi->biWidth;
    r.h = pbi->biHeight < 0 ? -pbi->biHeight : pbi->biHeight;
    r.bottomUp = pbi->biHeight > 0;
    r.bytes = pbi->biBitCount / 8;
    r.stride = DibStride((DWORD)r.w, pbi->biBitCount);
    // Computed in 64 bits, so a huge height in the header cannot wrap round and pass the test.
    if ((ULONGLONG)pic->GetSize() < DibHeaderTableSize(pbi) + (ULONGLONG)r.stride * r.h) return false;
    r.bits = pic->GetBits();
    return true;
}

BYTE clampByte(int v) { return (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v); }

// Both ends are included, which makes a brush of 10 x 10 pixels reaching one pixel further left
// and up than right and down.
constexpr int kBrushLow = -5, kBrushHigh = 4;

} // namespace

COLORREF CPictureInfo::GetPixel(POINT point) const
{
    Rows r;
    // Black is also 0, so the result alone does not tell a point outside from a black pixel.
    if (!rowsOf(this, r) || !r.inside(point.x, point.y)) return 0;
    const BYTE* p = r.at(point.x, point.y);
    // Pixels are stored blue, green, red.
    return RGB(p[2], p[1], p[0]);
}

// Mixes the pixels at the offset into those under the brush. Both are read from pSource and only
// the result goes into this picture, so with a separate pSource, repeated strokes over one place
// do not add up.
void CPictureInfo::CloneStamp(const CPictureInfo* pSource, SIZE offset, POINT point, int nPercent)
{
    Rows r, s;
    if (!rowsOf(this, r) || !rowsOf(pSource, s) || s.w != r.w || s.h != r.h) return;
    // The brush point and the point it copies from must both lie inside; nearer the edge, single
    // pixels are left out in the loop.
    if (!r.inside(point.x, point.y) || !r.inside(point.x + offset.cx, point.y + offset.cy)) return;
    const double p = nPercent / 100.0;
    for (LONG dy = kBrushLow; dy <= kBrushHigh; ++dy)
        for (LONG dx = kBrushLow; dx <= kBrushHigh; ++dx) {
            const LONG ax = point.x + dx, ay = point.y + dy, bx = ax + offset.cx, by = ay + offset.cy;
            if (!r.inside(ax, ay) || !r.inside(bx, by)) continue;
            const BYTE* a = s.at(ax, ay);
            const BYTE* b = s.at(bx, by);
            BYTE* d = r.at(ax, ay);
            // nPercent is the share of the pixel at the offset: 200 there, 100 here and 25 percent
            // give 50 + 75 = 125. A share from 0 to 100 keeps the sum within a byte, as nothing is
            // clamped.
            for (int k = 0; k < 3; ++k) d[k] = (BYTE)(int)(b[k] * p + a[k] * (1 - p));
        }
}

void CPictureInfo::ColorBrush(const CPictureInfo* pSource, POINT point, COLORREF cr, int nPercent)
{
    Rows r, s;
    if (!rowsOf(this, r) || !rowsOf(pSource, s) || s.w != r.w || s.h != r.h || !r.inside(point.x, point.y)) return;
    const double p = nPercent / 100.0;
    // In the byte order of the pixels, so that the loop can use one index for both.
    const BYTE colour[3] = {GetBValue(cr), GetGValue(cr), GetRValue(cr)};
    for (LONG dy = kBrushLow; dy <= kBrushHigh; ++dy)
        for (LONG dx = kBrushLow; dx <= kBrushHigh; ++dx) {
            const LONG ax = point.x + dx, ay = point.y + dy;
            if (!r.inside(ax, ay)) continue;
            const BYTE* a = s.at(ax, ay);
            BYTE* d = r.at(ax, ay);
            // Here nPercent is the share of the source picture, so 100 leaves it as it was. A
            // source of 100, a colour of 200 and 25 percent give 25 + 150 = 175.
            for (int k = 0; k < 3; ++k) d[k] = (BYTE)(int)(a[k] * p + colour[k] * (1 - p));
        }
}

void CPictureInfo::AddBrightness(int nAmount)
{
    Rows r;
    if (!rowsOf(this, r)) return;
    BYTE table[256];
    // Clamping happens once per value: with an amount of 60, 220 becomes 255 instead of wrapping
    // to 24.
    for (int v = 0; v < 256; ++v) table[v] = clampByte(v + nAmount);
    const size_t n = (size_t)r.w * 3;
    for (LONG y = 0; y < r.h; ++y) {
        // Rows are taken in memory order, since their direction does not matter here; the padding
        // behind n bytes is left alone.
        BYTE* p = r.bits + (size_t)y * r.stride;
        for (size_t i = 0; i < n; ++i) p[i] = table[p[i]];
    }
}

// ---- mask areas ----

void DeleteMaskRuns(MaskRun** table, int nTableSize)
{
    if (!table) return;
    for (int i = 0; i < nTableSize; ++i) {
        for (MaskRun* r = table[i]; r;) {
            // The link has to be read before its run is deleted.
            MaskRun* next = r->pNext;
            delete r;
            r = next;
        }
        // With the head cleared, a second call on the same table finds nothing to delete.
        table[i] = nullptr;
    }
}

// Splits an 8-bit mask into connected areas in one pass, starting at the lowest row. table[label]
// heads the list of an area's horizontal runs. Pixels connect to left, right, upper and lower
// neighbours of equal value, not diagonally. New runs are linked in front of what the table holds,
// so it must come in with null entries.
BOOL CPictureInfo::LabelMaskAreas(MaskRun** table, int nTableSize, int nBackgroundLabel, int& nFirstLabel) const
{
    if (!table || nBackgroundLabel < 0 || nBackgroundLabel >= nTableSize || !m_pData || (int)m_dwSize <= 0)
        return FALSE;
    const BITMAPINFOHEADER* pbi = GetHeader();
    if (pbi->biBitCount != 8 || pbi->biCompression != BI_RGB || pbi->biWidth <= 0 || pbi->biHeight == 0) return FALSE;
    const LONG w = pbi->biWidth, h = pbi->biHeight < 0 ? -pbi->biHeight : pbi->biHeight;
    const size_t stride = DibStride((DWORD)w, 8);
    if ((ULONGLONG)m_dwSize < DibHeaderTableSize(pbi) + (ULONGLONG)stride * h) return FALSE;
    const BYTE* bits = GetBits();
    // Rows counted from the lowest.
    auto row = [&](LONG y) { return bits + (size_t)(pbi->biHeight > 0 ? y : h - 1 - y) * stride; };

    // The value of the lowest left pixel; the first different value found after it becomes the
    // background. In a picture of a single value, other stays 0: a mask full of 0 is then all
    // background, and one full of 255 is a single area.
    const BYTE first = row(0)[0];
    BYTE other = 0;
    for (LONG y = 0, found = 0; y < h && !found; ++y) {
        const BYTE* p = row(y);
        for (LONG x = 0; x < w; ++x)
            if (p[x] != first) {
                other = p[x];
                found = 1;
                break;
            }
    }

    // Area labels start at 2, which leaves 0 and 1 for the background. A larger background label
    // could be given to an area as well.
    int next = 2;
    bool full = false;
    // Every pixel of the second value, whatever its value, is background.
    auto labelFor = [&](BYTE v) {
        // Background pixels share one label whether they touch or not, so they need no merging.
        if (v == other) return nBackgroundLabel;
        // Labels freed by merging are not used again. The table has to hold the labels given out
        // on the way, which can be more than the areas left at the end.
        if (next >= nTableSize) {
            full = true;
            return -1;
        }
        return next++;
    };
    // Labels of the row below and of the current row; older rows are not needed again.
    std::vector<int> prev((size_t)w), cur((size_t)w);
    MaskRun* current = nullptr;
    // Puts a new run at the head of its label's list and remembers it in current, which the
    // following equal pixels make longer.
    auto push = [&](int label, LONG x, LONG y) { current = table[label] = new MaskRun(table[label], x, y); };

    for (LONG y = 0; y < h && !full; ++y) {
        const BYTE* p = row(y);
        const BYTE* below = y > 0 ? row(y - 1) : nullptr;
        for (LONG x = 0; x < w; ++x) {
            const BYTE v = p[x];
            if (x > 0 && v == p[x - 1]) {
                const int a = cur[(size_t)x - 1];
                cur[(size_t)x] = a;
                ++current->rc.right;
                // The run carries label a, but the equal pixel below belongs to another area. In a
                // U shape, the two legs start as 2 and 3; the row that joins them begins with 2
                // and meets 3 above the second leg.
                if (below && v == below[x] && prev[(size_t)x] != a) {
                    // Two areas meet: label b joins a.
                    const int b = prev[(size_t)x];
                    MaskRun* last = nullptr;
                    // Finds the last run of b and renames b's pixels in the two label rows.
                    // Without that, later pixels would pick up a label whose list is empty.
                    for (MaskRun* r = table[b]; r; r = r->pNext) {
                        last = r;
                        if (r->rc.top == y)
                            std::fill(cur.begin() + r->rc.left, cur.begin() + r->rc.right, a);
                        else if (r->rc.top == y - 1)
                            std::fill(prev.begin() + r->rc.left, prev.begin() + r->rc.right, a);
                    }
                    if (last) {
                        // Hangs b's whole list in front of a's. No run is copied, so current still
                        // points to the run being extended.
                        last->pNext = table[a];
                        table[a] = table[b];
                        table[b] = nullptr;
                    }
                    // Keeps the caller's label for the first pixel valid after its area has been
                    // renamed.
                    if (nFirstLabel == b) nFirstLabel = a;
                }
            } else {
                const int label = below && v == below[x] ? prev[(size_t)x] : labelFor(v);
                // The table is full: this leaves the row, and the full flag ends the outer loop.
                if (label < 0) break;
                cur[(size_t)x] = label;
                push(label, x, y);
            }
            if (x == 0 && y == 0) nFirstLabel = cur[0];
        }
        std::swap(prev, cur);
    }
    if (full) {
        // More areas than the table holds: nothing is handed out.
        DeleteMaskRuns(table, std::min(next, nTableSize));
        // If the background label lies among the entries just emptied, this finds a null head and
        // does nothing.
        DeleteMaskRuns(table + nBackgroundLabel, 1);
        return FALSE;
    }
    return TRUE;
}

// ---- regions ----

namespace {

// Gathers rectangles and joins them to a region in blocks of up to 2000. The region stays the
// caller's, and the last block reaches it only through a final Flush.
class RegionBuilder
{
public:
    explicit RegionBuilder(HRGN result) : m_result(result) { m_rects.reserve(kBlock); }

    void Add(const RECT& rc)
    {
        m_rects.push_back(rc);
        m_bounds.left = std::min(m_bounds.left, rc.left);
        m_bounds.top = std::min(m_bounds.top, rc.top);
        m_bounds.right = std::max(m_bounds.right, rc.right);
        m_bounds.bottom = std::max(m_bounds.bottom, rc.bottom);
        if (m_rects.size() == kBlock) Flush();
    }
    // Combining is slow for many small regions: rectangles are gathered in blocks first.
    void Flush()
    {
        if (m_rects.empty()) return;
        // ExtCreateRegion expects the header and the rectangles in one piece, with the bounds
        // covering all of them.
        std::vector<BYTE> data(sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT));
        RGNDATAHEADER hdr{sizeof(RGNDATAHEADER), RDH_RECTANGLES, (DWORD)m_rects.size(), 0, m_bounds};
        std::memcpy(data.data(), &hdr, sizeof hdr);
        std::memcpy(data.data() + sizeof hdr, m_rects.data(), m_rects.size() * sizeof(RECT));
        if (HRGN part = ::ExtCreateRegion(nullptr, (DWORD)data.size(), (const RGNDATA*)data.data())) {
            ::CombineRgn(m_result, m_result, part, RGN_OR);
            ::DeleteObject(part);
        }
        m_rects.clear();
        // The bounds belong to one block and start afresh with the next.
        m_bounds = kEmpty;
    }

private:
    static constexpr size_t kBlock = 2000;
    // Turned inside out, so that the first rectangle sets all four sides. The zeros on the right
    // and bottom suit coordinates that are not negative.
    static constexpr RECT kEmpty{0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
    HRGN m_result;
    std::vector<RECT> m_rects;
    RECT m_bounds = kEmpty;
};

} // namespace

// Builds the region of the pixels that are not transparent. A pixel is transparent when each of
// its three channels lies between the base value and base plus tolerance. The caller owns the
// region; a fully transparent picture gives an empty one, not null.
HRGN CPictureInfo::CreateRegion(COLORREF crBase, COLORREF crTolerance) const
{
    if (!m_pData || (int)m_dwSize <= 0) return nullptr;
    Rows r;
    // Other depths are first drawn into a 32-bit picture.
    std::unique_ptr<CPictureInfo> converted;
    if (!rowsOf(this, r, true)) {
        const BITMAPINFOHEADER* pbi = GetHeader();
        const LONG w = pbi->biWidth, h = pbi->biHeight < 0 ? -pbi->biHeight : pbi->biHeight;
        if (w <= 0 || h <= 0) return nullptr;
        BITMAPINFOHEADER bi{sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, (DWORD)DibImageSize(w, h, 32), 0, 0, 0, 0};
        converted.reset(new CPictureInfo);
        // A 32-bit uncompressed picture has no colour table and its rows need no padding, so the
        // pixels follow the header directly.
        BYTE* p = converted->Alloc(sizeof bi + bi.biSizeImage);
        std::memcpy(p, &bi, sizeof bi);
        HDC mem = ::CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        HBITMAP section =
            mem ? ::CreateDIBSection(mem, (const BITMAPINFO*)&bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
        if (!section) {
            if (mem) ::DeleteDC(mem);
            return nullptr;
        }
        HGDIOBJ old = ::SelectObject(mem, section);
        ::SetStretchBltMode(mem, COLORONCOLOR);
        int n =
            ::StretchDIBits(mem, 0, 0, w, h, 0, 0, w, h, GetBits(), (const BITMAPINFO*)pbi, DIB_RGB_COLORS, SRCCOPY);
        // The bits belong to the section and vanish with it, so they are copied before it is
        // deleted.
        std::memcpy(p + sizeof bi, bits, bi.biSizeImage);
        ::SelectObject(mem, old);
        ::DeleteObject(section);
        ::DeleteDC(mem);
        // Tested only after the clean-up, so failure leaves no GDI object behind. On success r
        // points into converted, which therefore lives to the end of the function.
        if (n == (int)GDI_ERROR || !rowsOf(converted.get(), r, true)) return nullptr;
    }

    // Each byte against the range of its own channel.
    bool inB[256], inG[256], inR[256];
    auto range = [](bool* in, int lo, int tol) {
        // The tolerance reaches upwards only: base 200 with tolerance 20 covers 200 to 220, and
        // base 250 stops at 255.
        const int hi = std::min(255, lo + tol);
        for (int v = 0; v < 256; ++v) in[v] = v >= lo && v <= hi;
    };
    range(inB, GetBValue(crBase), GetBValue(crTolerance));
    range(inG, GetGValue(crBase), GetGValue(crTolerance));
    range(inR, GetRValue(crBase), GetRValue(crTolerance));

    HRGN result = ::CreateRectRgn(0, 0, 0, 0);
    if (!result) return nullptr;
    RegionBuilder builder(result);
    // Rows with the same runs as the row above extend its rectangles downwards.
    std::vector<std::pair<LONG, LONG>> pending, runs;
    LONG pendingTop = 0;
    auto flushPending = [&](LONG bottom) {
        // The pending runs share one top row, and bottom is the first row that no longer belongs
        // to them.
        for (auto [x0, x1] : pending) builder.Add(RECT{x0, pendingTop, x1, bottom});
    };
    const int bytes = r.bytes;
    for (LONG y = 0; y < r.h; ++y) {
        const BYTE* p = r.row(y);
        runs.clear();
        LONG x = 0;
        while (x < r.w) {
            // Skips transparent pixels; the loop after it then collects the run up to the next
            // transparent one. A fourth byte per pixel is stepped over unread.
            while (x < r.w) {
                const BYTE* q = p + (size_t)x * bytes;
                if (!(inB[q[0]] && inG[q[1]] && inR[q[2]])) break;
                ++x;
            }
            const LONG x0 = x;
            while (x < r.w) {
                const BYTE* q = p + (size_t)x * bytes;
                if (inB[q[0]] && inG[q[1]] && inR[q[2]]) break;
                ++x;
            }
            // Nothing is added when the row ended while skipping.
            if (x > x0) runs.emplace_back(x0, x);
        }
        // Ten rows that each hold the run 5 to 20 become one rectangle from (5, 0) to (20, 10).
        // The first row is compared with an empty list, so flushing adds nothing there.
        if (runs != pending) {
            flushPending(y);
            pending.swap(runs);
            pendingTop = y;
        }
    }
    // The last group has no differing row after it and is closed by the picture's height; then the
    // builder's unfinished block has to be joined.
    flushPending(r.h);
    builder.Flush();
    return result;
}

// ---- row blend ----

void BlendRowsThroughMask(int nRows, int nWidth, BYTE* pDestination, const BYTE* pSource, const BYTE* pMask)
{
    if (nRows <= 0 || nWidth <= 0 || !pDestination || !pSource || !pMask) return;
    // Destination, source and mask must all have this row length, that of a 24-bit DIB of the same
    // width.
    const size_t stride = DibStride((DWORD)nWidth, 24);
    for (int y = 0; y < nRows; ++y) {
        BYTE* d = pDestination + (size_t)y * stride;
        const BYTE* s = pSource + (size_t)y * stride;
        const BYTE* m = pMask + (size_t)y * stride;
        for (int x = 0; x < nWidth; ++x, d += 3, s += 3, m += 3) {
            // The middle byte of the mask pixel is its weight: 255 keeps the destination and 0
            // takes the source.
            const int k = m[1];
            if (k == 255) continue;
            // With destination 200, source 100 and weight 51, the result is 100 + 100 * 51 / 255 =
            // 120.
            for (int c = 0; c < 3; ++c) d[c] = (BYTE)(s[c] + (d[c] - s[c]) * k / 255);
        }
    }
}

void BlendRowsThroughMaskInto(int nRows, int nWidth, BYTE* pOut, const BYTE* pPicture, const BYTE* pBackground,
                              const BYTE* pMask)
{
    if (nRows <= 0 || nWidth <= 0 || !pOut || !pPicture || !pBackground || !pMask) return;
    // Works on the same row layout as BlendRowsThroughMask, but the result goes to pOut. Each
    // output byte depends only on bytes at the same pixel, so pOut may be one of the two pictures.
    const size_t stride = DibStride((DWORD)nWidth, 24);
    for (int y = 0; y < nRows; ++y) {
        const size_t at = (size_t)y * stride;
        BYTE* o = pOut + at;
        const BYTE* p = pPicture + at;
        const BYTE* b = pBackground + at;
        const BYTE* m = pMask + at;
        for (int x = 0; x < nWidth; ++x, o += 3, p += 3, b += 3, m += 3) {
            const int k = m[1];
            // The two ends are plain copies, which is what the formula would give as well, without
            // its divisions.
            if (k == 255) {
                o[0] = p[0];
                o[1] = p[1];
                o[2] = p[2];
            } else if (k == 0) {
                o[0] = b[0];
                o[1] = b[1];
                o[2] = b[2];
            } else {
                // The difference is signed, so it works in both directions: picture 50, background
                // 200 and weight 102 give 200 - 60 = 140.
                for (int c = 0; c < 3; ++c) o[c] = (BYTE)(b[c] + (p[c] - b[c]) * k / 255);
            }
        }
    }
}
