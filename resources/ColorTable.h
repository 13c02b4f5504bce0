// The program's table of named colours, shown by the colour album and the colour picker.
#pragma once

#include "platform/base/Win32Types.h"

struct NamedColor {
    const char* name;
    COLORREF color;
};

constexpr int kNamedColorCount = 40;
extern const NamedColor g_NamedColors[kNamedColorCount];
