/*
 * Renders the shape drawing at a requested size, turns the picture into a region and keeps it for
 * later lookups by exactly that size.
 */
#include "project/ShapeMetafile.h"

#include "plugins/common/PictureInfo.h"

CShapeMetafile::~CShapeMetafile()
{
    for (Slot& s : m_slots) {
        if (s.region) DeleteObject(s.region);
        s.region = nullptr;
    }
    m_nFilled = 0;
}

BOOL CShapeMetafile::RenderBitmap(SIZE size, COLORREF crBackground)
{
    HRGN region = nullptr;
    if (CPictureInfo* picture = RenderToPicture(size, crBackground)) {
        // Pixels up to 16 above the background in every channel still count as background.
        region = picture->CreateRegion(crBackground, RGB(16, 16, 16));
        delete picture;
    }
    int at = 0;
    if (m_nFilled < kSlots) at = m_nFilled++;
    Slot& slot = m_slots[at];
    // A fourth rendering finds m_nFilled at 3 and reuses slot 0, so a handle obtained earlier from
    // that slot is no longer valid.
    if (slot.region) DeleteObject(slot.region);
    slot.region = region;
    slot.size = size;
    return TRUE;
}

HRGN CShapeMetafile::GetBitmap(SIZE size) const
{
    for (const Slot& s : m_slots)
        if (s.region && s.size.cx == size.cx && s.size.cy == size.cy) return s.region;
    return nullptr;
}
