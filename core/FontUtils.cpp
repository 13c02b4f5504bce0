/*
 * Compares LOGFONT records field by field, so bytes after the end of a face name do not count.
 */
#include "core/FontUtils.h"

#include <cstring>

bool LogFontEquals(const LOGFONT& a, const LOGFONT& b)
{
    // The length limit keeps the comparison inside the array even when a face name fills it
    // without a terminator.
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

bool LogFontDiffers(const LOGFONT& a, const LOGFONT& b) { return !LogFontEquals(a, b); }
