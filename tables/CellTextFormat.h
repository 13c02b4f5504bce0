// The text format of one kind of calendar cell: font, text colour, alignment, effects and the
// cell's background colour.
#pragma once

#include "platform/gdi/Gdi.h"

#include <cstring>

struct CCellTextFormat
{
    LOGFONT font;
    COLORREF textColor;
    int nHAlign; // 0, 1 or 2
    int nVAlign; // 0, 4 or 8
    DWORD dwEffect;
    COLORREF backColor;
};
static_assert(sizeof(CCellTextFormat) == 80);

inline bool operator==(const CCellTextFormat& a, const CCellTextFormat& b)
{
    return std::memcmp(&a, &b, sizeof(CCellTextFormat)) == 0;
}
