#include "ui/SkinPictureOps.h"

#include "platform/gdi/Gdi.h"
#include "plugins/common/PictureInfo.h"

#include <algorithm>
#include <vector>

void DrawSkinPicture(HDC hdc, const CPictureInfo& picture, const RECT& rc)
{
    if (!picture.IsValid()) return;
    const BITMAPINFOHEADER* bih = picture.GetHeader();
    LONG h = bih->biHeight < 0 ? -bih->biHeight : bih->biHeight;
    int old = SetStretchBltMode(hdc, COLORONCOLOR);
    StretchDIBits(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0, 0, bih->biWidth, h,
                  picture.GetBits(), (const BITMAPINFO*)bih, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(hdc, old);
}

HRGN CreateSkinPictureRegion(const CPictureInfo& picture, int width, int height, COLORREF key, COLORREF tolerance)
{
    if (!picture.IsValid() || width <= 0 || height <= 0) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return nullptr;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;  // top-down: row y is row y of the window
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section || !bits) {
        if (section) DeleteObject(section);
        DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ oldBmp = SelectObject(dc, section);
    RECT all{0, 0, width, height};
    DrawSkinPicture(dc, picture, all);
    GdiFlush();

    auto lo = [](COLORREF c, int shift) { return int((c >> shift) & 0xFF); };
    auto hi = [&](int shift) { return std::min(255, lo(key, shift) + lo(tolerance, shift)); };
    const int rLo = lo(key, 0), gLo = lo(key, 8), bLo = lo(key, 16);
    const int rHi = hi(0), gHi = hi(8), bHi = hi(16);

    std::vector<RECT> rects;
    RECT bound{INT32_MAX, INT32_MAX, 0, 0};
    const DWORD* px = static_cast<const DWORD*>(bits);
    for (int y = 0; y < height; ++y) {
        const DWORD* row = px + size_t(y) * size_t(width);
        int x = 0;
        while (x < width) {
            auto keyed = [&](DWORD p) {
                int b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
                return r >= rLo && r <= rHi && g >= gLo && g <= gHi && b >= bLo && b <= bHi;
            };
            while (x < width && keyed(row[x])) ++x;
            int x0 = x;
            while (x < width && !keyed(row[x])) ++x;
            if (x > x0) {
                rects.push_back({x0, y, x, y + 1});
                bound.left = std::min<LONG>(bound.left, x0);
                bound.top = std::min<LONG>(bound.top, y);
                bound.right = std::max<LONG>(bound.right, x);
                bound.bottom = std::max<LONG>(bound.bottom, y + 1);
            }
        }
    }
    SelectObject(dc, oldBmp);
    DeleteObject(section);
    DeleteDC(dc);

    if (rects.empty()) return CreateRectRgn(0, 0, 0, 0);
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* hdr = reinterpret_cast<RGNDATAHEADER*>(data.data());
    hdr->dwSize = sizeof(RGNDATAHEADER);
    hdr->iType = RDH_RECTANGLES;
    hdr->nCount = DWORD(rects.size());
    hdr->nRgnSize = 0;
    hdr->rcBound = bound;
    std::copy(rects.begin(), rects.end(), reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER)));
    return ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}
