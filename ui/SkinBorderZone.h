// A resize hot spot of a skin element; it is never drawn.
#pragma once

#include "platform/user/WinUser.h"
#include "ui/SkinZone.h"

class CSkinBorderZone : public CSkinZone
{
public:
    // 8 the bottom edge, 9 the bottom-right corner; -1 when the element gives none.
    int m_nHotSpot = -1;
    // The hit-test code of a point inside the zone.
    LRESULT GetHitCode() const
    {
        switch (m_nHotSpot) {
        case 8: return HTBOTTOM;
        case 9: return HTBOTTOMRIGHT;
        default: return HTERROR;
        }
    }
};
