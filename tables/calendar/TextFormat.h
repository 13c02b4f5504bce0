// The text format of one kind of calendar cell: font, text colour, alignment, effects and the
// cell's background colour (0xFF000000 for none). Its 80 bytes are stored as they stand.
#pragma once

#include "platform/gdi/Gdi.h"

#include <cstring>

struct CTextFormat
{
    LOGFONT font;
    COLORREF textColor;
    int nHAlign; // 0, 1 or 2
    int nVAlign; // 0, 4 or 8
    DWORD dwEffect;
    COLORREF backColor;

    bool operator==(const CTextFormat& other) const { return std::memcmp(this, &other, sizeof(CTextFormat)) == 0; }
    bool operator!=(const CTextFormat& other) const { return !(*this == other); }
};
static_assert(sizeof(CTextFormat) == 80);

// The earlier name, kept for code written against it.
using CCellTextFormat = CTextFormat;
