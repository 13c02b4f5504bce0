// Comparing font records.
#pragma once

#include "platform/base/Win32Types.h"

// Equal in every field; face names compared as text, letter case counting.
bool LogFontEquals(const LOGFONT& a, const LOGFONT& b);
bool LogFontDiffers(const LOGFONT& a, const LOGFONT& b);
