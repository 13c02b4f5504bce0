// Blending a picture through a mask, combining a masked pair and copying kept pixels straight into
// a DC's 32-bit pixels.
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/GdiSurface.h"

#include <QRegion>

#include <cstring>

using namespace gdi;

namespace {

// The DC's 32-bit pixels when its mapping keeps left left and top top and nothing records; else
// null.
Surface* plainSurface(HDC hdc, DcObj*& d)
{
    d = recordingActive(hdc) ? nullptr : dc(hdc);
    Surface* t = d ? d->target() : nullptr;
    if (!t || !t->direct32() || scaleX(d) <= 0 || scaleY(d) <= 0) return nullptr;
    return t;
}

} // namespace

BOOL GdiIsPlainSurface(HDC hdc)
{
    DcObj* d = nullptr;
    return plainSurface(hdc, d) != nullptr;
}

BOOL GdiCombineMaskedPair(HDC hdc, int x, int y, int w, int h, const DWORD* mask, const DWORD* image)
{
    if (w <= 0 || h <= 0 || !mask || !image) return FALSE;
    DcObj* d = nullptr;
    Surface* t = plainSurface(hdc, d);
    if (!t) return FALSE;
    const POINT at = lpToSurfacePt(d, x, y);
    const QRegion clip = effectiveClip(d) & QRect(at.x, at.y, w, h);
    for (const QRect& r : clip) {
        for (int yy = r.top(); yy <= r.bottom(); ++yy) {
            const size_t row = size_t(yy - at.y) * size_t(w) + size_t(r.left() - at.x);
            const DWORD* m = mask + row;
            const DWORD* i = image + row;
            auto* o = reinterpret_cast<uint32_t*>(t->row(yy)) + r.left();
            for (int k = 0, n = r.width(); k < n; ++k) o[k] = (o[k] | (m[k] & 0xFFFFFF)) & (i[k] & 0xFFFFFF);
        }
    }
    notifyChanged(d, clip.boundingRect());
    return TRUE;
}

BOOL GdiCombinePackedPair(HDC hdc, int x, int y, int w, int h, const DWORD* pair)
{
    if (w <= 0 || h <= 0 || !pair) return FALSE;
    DcObj* d = nullptr;
    Surface* t = plainSurface(hdc, d);
    if (!t) return FALSE;
    const POINT at = lpToSurfacePt(d, x, y);
    const QRegion clip = effectiveClip(d) & QRect(at.x, at.y, w, h);
    for (const QRect& r : clip) {
        for (int yy = r.top(); yy <= r.bottom(); ++yy) {
            const DWORD* p = pair + size_t(yy - at.y) * size_t(w) + size_t(r.left() - at.x);
            auto* o = reinterpret_cast<uint32_t*>(t->row(yy)) + r.left();
            for (int k = 0, n = r.width(); k < n; ++k) {
                // The fourth byte's top bit spread over the pixel gives back the mask.
                const uint32_t mask = uint32_t(int32_t(p[k]) >> 31);
                o[k] = (o[k] | mask) & p[k] & 0xFFFFFF;
            }
        }
    }
    notifyChanged(d, clip.boundingRect());
    return TRUE;
}

BOOL GdiCopyPixels(HDC hdc, int x, int y, int w, int h, const DWORD* pixels)
{
    if (w <= 0 || h <= 0 || !pixels) return FALSE;
    DcObj* d = nullptr;
    Surface* t = plainSurface(hdc, d);
    if (!t) return FALSE;
    const POINT at = lpToSurfacePt(d, x, y);
    const QRegion clip = effectiveClip(d) & QRect(at.x, at.y, w, h);
    for (const QRect& r : clip) {
        for (int yy = r.top(); yy <= r.bottom(); ++yy) {
            const DWORD* p = pixels + size_t(yy - at.y) * size_t(w) + size_t(r.left() - at.x);
            std::memcpy(reinterpret_cast<uint32_t*>(t->row(yy)) + r.left(), p, size_t(r.width()) * sizeof(uint32_t));
        }
    }
    notifyChanged(d, clip.boundingRect());
    return TRUE;
}

BOOL GdiBlendThroughMask(HDC hdc, int x, int y, int w, int h, const DWORD* picture, const BYTE* mask)
{
    if (w <= 0 || h <= 0 || !picture || !mask) return FALSE;
    DcObj* d = nullptr;
    Surface* t = plainSurface(hdc, d);
    if (!t) return FALSE;
    const POINT at = lpToSurfacePt(d, x, y);
    const QRegion clip = effectiveClip(d) & QRect(at.x, at.y, w, h);
    for (const QRect& r : clip) {
        for (int yy = r.top(); yy <= r.bottom(); ++yy) {
            const size_t row = size_t(yy - at.y) * size_t(w) + size_t(r.left() - at.x);
            const DWORD* p = picture + row;
            const BYTE* m = mask + row;
            auto* o = reinterpret_cast<uint32_t*>(t->row(yy)) + r.left();
            for (int i = 0, n = r.width(); i < n;) {
                const int k = m[i];
                if (k == 255) {
                    // Opaque runs are copied whole.
                    int j = i + 1;
                    while (j < n && m[j] == 255) ++j;
                    std::memcpy(o + i, p + i, size_t(j - i) * sizeof(uint32_t));
                    i = j;
                    continue;
                }
                if (k == 0) {
                    // Hidden runs leave the page as it is.
                    while (++i < n && m[i] == 0) {}
                    continue;
                }
                const uint32_t bg = o[i], v = p[i];
                const int b[3] = {int(bg & 0xFF), int((bg >> 8) & 0xFF), int((bg >> 16) & 0xFF)};
                const int c[3] = {int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)};
                o[i++] = uint32_t(BYTE(b[0] + (c[0] - b[0]) * k / 255)) |
                         uint32_t(BYTE(b[1] + (c[1] - b[1]) * k / 255)) << 8 |
                         uint32_t(BYTE(b[2] + (c[2] - b[2]) * k / 255)) << 16;
            }
        }
    }
    notifyChanged(d, clip.boundingRect());
    return TRUE;
}
