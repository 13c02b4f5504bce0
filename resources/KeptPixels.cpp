/*
 * Draws a part of a page by way of cached pixels. Draw builds a key from the sources, the geometry
 * and the mapping; when it differs from m_key, the render callback fills a memory bitmap for each
 * layer and the pixels go into m_layers. Either way the kept pixels are then copied or combined
 * onto the device. m_valid is set last, so a failed rendering leaves nothing that a later call
 * could take for a match.
 */
#include "resources/KeptPixels.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"

#include <algorithm>
#include <cstdint>

namespace {

CRect deviceRect(HDC hdc, const CRect& r)
{
    POINT p[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ::LPtoDP(hdc, p, 2);
    return CRect(p[0].x, p[0].y, p[1].x, p[1].y);
}

// Counts a rectangle from the origin's top left corner: left 130 against an origin left of 100
// becomes 30.
CRect relativeTo(CRect r, const CRect& origin)
{
    r.OffsetRect(-origin.left, -origin.top);
    return r;
}

} // namespace

bool CKeptPixels::Key::operator==(const Key& o) const
{
    return sources == o.sources && layers == o.layers && whole == o.whole && part == o.part &&
           deviceWhole == o.deviceWhole && devicePart == o.devicePart && windowExt.cx == o.windowExt.cx &&
           windowExt.cy == o.windowExt.cy && viewportExt.cx == o.viewportExt.cx && viewportExt.cy == o.viewportExt.cy &&
           stretchMode == o.stretchMode;
}

void CKeptPixels::Clear()
{
    m_valid = false;
    m_packed = false;
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    for (auto& l : m_layers) std::vector<DWORD>().swap(l);
}

bool CKeptPixels::Draw(HDC hdc, const CRect& rcWhole, const CRect& rcPart, const Sources& sources, int nLayers,
                       const Render& render)
{
    if (nLayers < 1 || nLayers > 2 || !GdiIsPlainSurface(hdc)) return false;
    const CRect device = deviceRect(hdc, rcPart), deviceWhole = deviceRect(hdc, rcWhole);
    const LONG w = device.Width(), h = device.Height();
    if (w <= 0 || h <= 0) return true;
    // Multiplied in 64 bits so that large sides cannot overflow; 2048 by 2048 is exactly the limit
    // and is still kept.
    if (int64_t(w) * h > (int64_t(1) << 22)) return false;
    Key key;
    key.sources = sources;
    key.layers = nLayers;
    // Positions are stored relative to the whole, so a picture that has only moved on the page can
    // still match its key.
    key.whole = relativeTo(rcWhole, rcWhole);
    key.part = relativeTo(rcPart, rcWhole);
    key.deviceWhole = relativeTo(deviceWhole, deviceWhole);
    key.devicePart = relativeTo(device, deviceWhole);
    ::GetWindowExtEx(hdc, &key.windowExt);
    ::GetViewportExtEx(hdc, &key.viewportExt);
    key.stretchMode = ::GetStretchBltMode(hdc);
    if (!m_valid || !(key == m_key)) {
        Clear();
        // Each layer drawn by the device onto a section of the part's pixels, under the same
        // mapping moved by whole pixels: the mask onto black and the image onto white, so that
        // combining them leaves the pixels the transfers do not reach.
        BITMAPINFO bmi = TopDownBitmapInfo(w, h);
        HDC mem = ::CreateCompatibleDC(hdc);
        if (!mem) return false;
        // With a viewport origin of 50 and the part starting at device pixel 300, the memory DC
        // gets the origin -250, so the part begins at its pixel 0.
        POINT windowOrg{0, 0}, viewportOrg{0, 0};
        ::GetWindowOrgEx(hdc, &windowOrg);
        ::GetViewportOrgEx(hdc, &viewportOrg);
        ::SetMapMode(mem, MM_ANISOTROPIC);
        ::SetWindowExtEx(mem, key.windowExt.cx, key.windowExt.cy, nullptr);
        ::SetViewportExtEx(mem, key.viewportExt.cx, key.viewportExt.cy, nullptr);
        ::SetWindowOrgEx(mem, windowOrg.x, windowOrg.y, nullptr);
        ::SetViewportOrgEx(mem, viewportOrg.x - device.left, viewportOrg.y - device.top, nullptr);
        ::SetStretchBltMode(mem, key.stretchMode);
        bool ok = true;
        for (int i = 0; i < nLayers && ok; ++i) {
            void* bits = nullptr;
            HBITMAP section = ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
            ok = section && bits;
            if (ok) {
                auto* px = static_cast<DWORD*>(bits);
                const bool mask = nLayers == 2 && i == 0;
                std::fill(px, px + size_t(w) * size_t(h), mask ? DWORD(0) : DWORD(0xFFFFFF));
                HGDIOBJ old = ::SelectObject(mem, section);
                render(mem, i);
                ::GdiFlush();
                // The flush has to come before this, since drawing may still be batched when the
                // section's bits are read directly.
                m_layers[i].resize(size_t(w) * size_t(h));
                // The fourth byte is cleared because the black and white test and the packing
                // below rely on it being zero.
                std::transform(px, px + size_t(w) * size_t(h), m_layers[i].begin(),
                               [](DWORD v) { return v & 0xFFFFFF; });
                ::SelectObject(mem, old);
            }
            // The section is deleted only after the old bitmap has been selected back into the DC.
            if (section) ::DeleteObject(section);
        }
        ::DeleteDC(mem);
        if (!ok) {
            Clear();
            return false;
        }
        // A mask of black and white alone goes into the image's fourth byte.
        m_packed = nLayers == 2 &&
                   std::all_of(m_layers[0].begin(), m_layers[0].end(), [](DWORD m) { return m == 0 || m == 0xFFFFFF; });
        if (m_packed) {
            // A white mask pixel over image 0x123456 becomes 0xFF123456 and a black one leaves
            // 0x00123456, so one array carries both layers.
            for (size_t k = 0, n = m_layers[1].size(); k < n; ++k)
                if (m_layers[0][k]) m_layers[1][k] |= 0xFF000000u;
            std::vector<DWORD>().swap(m_layers[0]);
        }
        m_key = key;
        m_valid = true;
    }
    if (m_packed) return GdiCombinePackedPair(hdc, rcPart.left, rcPart.top, w, h, m_layers[1].data()) != FALSE;
    if (nLayers == 1) return GdiCopyPixels(hdc, rcPart.left, rcPart.top, w, h, m_layers[0].data()) != FALSE;
    return GdiCombineMaskedPair(hdc, rcPart.left, rcPart.top, w, h, m_layers[0].data(), m_layers[1].data()) != FALSE;
}
