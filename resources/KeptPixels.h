// The pixels a device's own transfers leave for a picture, or for a masked pair, drawn into one
// part of a page, kept at the device's scale for the next draw of the same part. A later draw
// copies them, or combines the pair, straight into the page's 32-bit pixels in one pass.
#pragma once

#include "platform/mfc/Rect.h"

#include <functional>
#include <vector>

class CKeptPixels
{
public:
    // What the pixels are drawn from: up to two holders with their data blocks; the owner drops
    // the kept pixels whenever a holder may change in place.
    struct Sources
    {
        const void* first = nullptr;
        const void* firstData = nullptr;
        const void* second = nullptr;
        const void* secondData = nullptr;
        bool operator==(const Sources&) const = default;
    };
    // Draws layer 0 (and 1) on a DC with the device's mapping over pixels of the part alone.
    using Render = std::function<void(HDC hdc, int nLayer)>;

    // Draws the part rcPart (logical, inside what the layers cover) of hdc: one layer copied, or
    // two combined as a mask with SRCPAINT and an image with SRCAND would leave them. The layers
    // are drawn anew when the sources, the part, its place within rcWhole or the device's
    // mapping or stretch mode changed. False (nothing drawn) where hdc is no plain 32-bit
    // surface or the part is too large to keep (above four million pixels).
    bool Draw(HDC hdc, const CRect& rcWhole, const CRect& rcPart, const Sources& sources, int nLayers,
              const Render& render);
    void Clear();

private:
    struct Key
    {
        Sources sources;
        int layers = 0;
        CRect whole{0, 0, 0, 0}, part{0, 0, 0, 0};             // logical, the part relative to the whole
        CRect deviceWhole{0, 0, 0, 0}, devicePart{0, 0, 0, 0}; // likewise in device pixels
        SIZE windowExt{0, 0}, viewportExt{0, 0};
        int stretchMode = 0;
        bool operator==(const Key&) const;
    };
    Key m_key;
    bool m_valid = false;
    // Two layers whose mask is black and white alone are kept packed in the second.
    bool m_packed = false;
    std::vector<DWORD> m_layers[2];
};
