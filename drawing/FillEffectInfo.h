// The two-colour gradient description every draw object carries: type 0 none, 1 horizontal,
// 2 vertical; colour 1 at the right (horizontal) or top (vertical) end, colour 2 at the other.
#pragma once

#include "platform/base/Win32Types.h"

class CFillEffectInfo
{
public:
    CFillEffectInfo() = default;
    CFillEffectInfo(int type, COLORREF color1, COLORREF color2) : m_nType(type), m_crColor1(color1), m_crColor2(color2)
    {}

    bool operator==(const CFillEffectInfo& o) const
    {
        return m_nType == o.m_nType && m_crColor1 == o.m_crColor1 && m_crColor2 == o.m_crColor2;
    }
    bool operator!=(const CFillEffectInfo& o) const { return !(*this == o); }

    int m_nType = 0;
    COLORREF m_crColor1 = 0;
    COLORREF m_crColor2 = 0xFFFFFF;
};
static_assert(sizeof(CFillEffectInfo) == 12);
