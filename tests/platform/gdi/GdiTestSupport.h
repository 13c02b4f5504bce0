// Small helpers for the GDI tests: a memory DC over a 32-bit DIB section with its bits at hand.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"

#include <cstdint>
#include <vector>

// Gives a test a white or filled memory DC whose pixels can be read straight from memory. The
// constructor selects a DIB section into the DC, so whatever GDI draws through dc lands in bits,
// where At, Extent and Snapshot look at it. The destructor takes the bitmap out of the DC before
// deleting it, since a selected bitmap cannot be deleted.
struct Canvas
{
    HDC dc = nullptr;
    HBITMAP bm = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t* bits = nullptr;
    int w = 0, h = 0;

    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : w(width), h(height)
    {
        BITMAPINFO bmi = TopDownBitmapInfo(w, h); // top-down: bits[y * w + x]
        dc = CreateCompatibleDC(nullptr);
        void* p = nullptr;
        bm = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        old = SelectObject(dc, bm);
        Fill(fill);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    void Fill(COLORREF c)
    {
        for (int i = 0; i < w * h; ++i) bits[i] = Px(c);
    }
    // COLORREF keeps red in the low byte, the DIB keeps blue there, so red and blue change places:
    // RGB(255, 0, 0) is 0x0000FF as a COLORREF and 0xFF0000 here.
    static uint32_t Px(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
    COLORREF At(int x, int y) const
    {
        uint32_t v = bits[y * w + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Bounding box of pixels that differ from `bg`; empty RECT when none.
    RECT Extent(COLORREF bg) const
    {
        RECT r{w, h, 0, 0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (At(x, y) != bg) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        // A pixel found makes right at least 1, so 0 means none was.
        return r.right ? r : RECT{0, 0, 0, 0};
    }
    std::vector<uint32_t> Snapshot() const { return std::vector<uint32_t>(bits, bits + w * h); }
};

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
