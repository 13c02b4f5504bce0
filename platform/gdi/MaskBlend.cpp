// Blending a picture through a mask, combining a masked pair and copying kept pixels straight into
// a DC's 32-bit pixels; on a recording DC the calls are kept, with copies of their rows, for the
// bands they are played onto.
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/GdiSurface.h"

#include <QRegion>

#include <cstring>
#include <memory>
#include <vector>

using namespace gdi;

namespace {

bool keepsLeftAndTop(const DcObj* d) { return scaleX(d) > 0 && scaleY(d) > 0; }

// The DC's 32-bit pixels when its mapping keeps left left and top top; else null.
Surface* plainSurface(HDC hdc, DcObj*& d)
{
    d = dc(hdc);
    Surface* t = d ? d->target() : nullptr;
    if (!t || !t->direct32() || !keepsLeftAndTop(d)) return nullptr;
    return t;
}

template <class T> std::shared_ptr<const std::vector<T>> rowsCopy(const T* p, int w, int h)
{
    return std::make_shared<const std::vector<T>>(p, p + size_t(w) * size_t(h));
}

// Runs row(o, i, n) for every run of n pixels of the w x h block at logical (x, y) inside the DC's
// clip: o the surface's pixels, i the index of the first into the block's rows.
template <class Row> void eachRun(DcObj* d, Surface* t, int x, int y, int w, int h, Row row)
{
    const POINT at = lpToSurfacePt(d, x, y);
    const QRegion clip = effectiveClip(d) & QRect(at.x, at.y, w, h);
    for (const QRect& r : clip)
        for (int yy = r.top(); yy <= r.bottom(); ++yy)
            row(reinterpret_cast<uint32_t*>(t->row(yy)) + r.left(),
                size_t(yy - at.y) * size_t(w) + size_t(r.left() - at.x), r.width());
    notifyChanged(d, clip.boundingRect());
}

} // namespace

BOOL GdiIsPlainSurface(HDC hdc)
{
    DcObj* d = dc(hdc);
    if (d && recordingActive(hdc)) return !d->inPath && keepsLeftAndTop(d);
    return plainSurface(hdc, d) != nullptr;
}

BOOL GdiCombineMaskedPair(HDC hdc, int x, int y, int w, int h, const DWORD* mask, const DWORD* image)
{
    if (w <= 0 || h <= 0 || !mask || !image) return FALSE;
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        auto m = rowsCopy(mask, w, h), i = rowsCopy(image, w, h);
        rec_.keep([=](HDC t) { GdiCombineMaskedPair(t, x, y, w, h, m->data(), i->data()); });
    }
    DcObj* d = nullptr;
    Surface* t = plainSurface(hdc, d);
    if (!t) return rec_.active();
    eachRun(d, t, x, y, w, h, [&](uint32_t* o, size_t at, int n) {
        const DWORD* m = mask + at;
        const DWORD* i = image + at;
        for (int k = 0; k < n; ++k) o[k] = (o[k] | (m[k] & 0xFFFFFF)) & (i[k] & 0xFFFFFF);
    });
    return TRUE;
}

BOOL GdiCombinePackedPair(HDC hdc, int x, int y, int w, int h, const DWORD* pair)
{
    if (w <= 0 || h <= 0 || !pair) return FALSE;
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        auto p = rowsCopy(pair, w, h);
        rec_.keep([=](HDC t) { GdiCombinePackedPair(t, x, y, w, h, p->data()); });
    }
    DcObj* d = nullptr;
    Surface* t = plainSurface(hdc, d);
    if (!t) return rec_.active();
    eachRun(d, t, x, y, w, h, [&](uint32_t* o, size_t at, int n) {
        const DWORD* p = pair + at;
        for (int k = 0; k < n; ++k) {
            // The fourth byte's top bit spread over the pixel gives back the mask.
            const uint32_t mask = uint32_t(int32_t(p[k]) >> 31);
            o[k] = (o[k] | mask) & p[k] & 0xFFFFFF;
        }
    });
    return TRUE;
}

BOOL GdiCopyPixels(HDC hdc, int x, int y, int w, int h, const DWORD* pixels)
{
    if (w <= 0 || h <= 0 || !pixels) return FALSE;
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        auto p = rowsCopy(pixels, w, h);
        rec_.keep([=](HDC t) { GdiCopyPixels(t, x, y, w, h, p->data()); });
    }
    DcObj* d = nullptr;
    Surface* t = plainSurface(hdc, d);
    if (!t) return rec_.active();
    eachRun(d, t, x, y, w, h,
            [&](uint32_t* o, size_t at, int n) { std::memcpy(o, pixels + at, size_t(n) * sizeof(uint32_t)); });
    return TRUE;
}

BOOL GdiBlendThroughMask(HDC hdc, int x, int y, int w, int h, const DWORD* picture, const BYTE* mask)
{
    if (w <= 0 || h <= 0 || !picture || !mask) return FALSE;
    gdi::RecordScope rec_(hdc);
    if (rec_.active()) {
        auto p = rowsCopy(picture, w, h);
        auto m = rowsCopy(mask, w, h);
        rec_.keep([=](HDC t) { GdiBlendThroughMask(t, x, y, w, h, p->data(), m->data()); });
    }
    DcObj* d = nullptr;
    Surface* t = plainSurface(hdc, d);
    if (!t) return rec_.active();
    eachRun(d, t, x, y, w, h, [&](uint32_t* o, size_t at, int n) {
        const DWORD* p = picture + at;
        const BYTE* m = mask + at;
        for (int i = 0; i < n;) {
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
    });
    return TRUE;
}
