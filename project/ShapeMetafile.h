// The metafile whose drawing marks the printable shape of a category (a disc, an oval), with the
// regions of its last renderings at three sizes.
#pragma once

#include "core/Metafile.h"
#include "platform/gdi/Gdi.h"

class CShapeMetafile : public CMetafile
{
public:
    CShapeMetafile() = default;
    ~CShapeMetafile() override;
    CShapeMetafile(const CShapeMetafile&) = delete;
    CShapeMetafile& operator=(const CShapeMetafile&) = delete;

    // Renders the shape at the size on the background colour and keeps the region of every pixel
    // that is not (nearly) the background. The first three sizes fill the three slots; after that
    // every rendering replaces the first slot. Always true.
    BOOL RenderBitmap(SIZE size, COLORREF crBackground);
    BOOL HasBitmap(SIZE size) const { return GetBitmap(size) != nullptr; }
    // The kept region of that size, or null; it stays owned by the cache.
    HRGN GetBitmap(SIZE size) const;
    int GetFillCount() const { return m_nFilled; }

    static const int kSlots = 3;

private:
    struct Slot
    {
        SIZE size{0, 0};
        HRGN region = nullptr;
    };
    Slot m_slots[kSlots];
    int m_nFilled = 0;
};
