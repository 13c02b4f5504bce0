// The program's one table of named colours, in its order: the colour album lists it and the
// colour picker's popup shows it.
#pragma once

#include "platform/base/Win32Types.h"

struct ColorTableEntry
{
    COLORREF crColor;
    const char* szName;
};

constexpr int kColorTableSize = 40;
extern const ColorTableEntry g_ColorTable[kColorTableSize];
