// The four moon-phase pictures the calendar objects show in their day cells ("moon_new" to
// "moon_3rd_quarter" with their masks, from the program's bitmaps), upright and turned by the
// object's angle.
#pragma once

#include "core/MaskedPicture.h"
#include "platform/mfc/Rect.h"

class CDC;

class CMoonIcons
{
public:
    // Loads the four pictures anew; one that is missing stays empty.
    void Load();
    bool IsLoaded() const { return m_bLoaded; }
    // Turns the upright pictures by an angle in tenths of a degree; none are turned at 0.
    void Rotate(int nAngle);
    // The icon of a phase (0 to 3, others clamped), turned or not.
    const CMaskedPicture& Get(int nPhase, bool bRotated) const;
    CMaskedPicture& Get(int nPhase, bool bRotated)
    {
        return const_cast<CMaskedPicture&>(static_cast<const CMoonIcons*>(this)->Get(nPhase, bRotated));
    }

    // Paints a day cell's icon in a quarter of the cell, where the display setting puts it:
    // 1 the middle, 2 top left, 3 top right, 4 bottom left, 5 bottom right; any other nothing.
    static void DrawInCell(CDC* pDC, const CRect& cell, const CMaskedPicture* pIcon, int nDisplay);

private:
    CMaskedPicture m_moons[4];
    CMaskedPicture m_rotated[4];
    bool m_bLoaded = false;
};
