// Helpers shared by the drawing, scaling and pixel code.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/gdi/Gdi.h"
#include "quorvane/Quorvane.h"

// StretchDIBits of a packed DIB (bits behind its header and table), DIB_RGB_COLORS.
int DibStretch(HDC hdc, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc,
               const BITMAPINFOHEADER* pbi, DWORD rop);
// True while SetDibStretchProc has put another stretch in place of StretchDIBits.
bool DibStretchReplaced();
// The source y that StretchDIBits wants for picture rows top .. bottom (top row 0).
int DibSourceY(const BITMAPINFOHEADER* pbi, int top, int bottom);

// Sets a stretch mode for a scope and restores the previous one on every path.
class StretchModeScope
{
public:
    StretchModeScope(HDC hdc, int mode);
    ~StretchModeScope();
    StretchModeScope(const StretchModeScope&) = delete;
    StretchModeScope& operator=(const StretchModeScope&) = delete;

private:
    HDC m_hdc;
    int m_old;
};

// Resample of the loaded resampler; null when it is missing, fails or gives an empty picture.
// Release the result with FreeResampled.
BITMAPINFOHEADER* ResampleDib(const BITMAPINFOHEADER* pbi, LONG width, LONG height);
void FreeResampled(BITMAPINFOHEADER* pbi);
// ResampleInto of the loaded resampler, when the Resample in use is that library's own; else null.
ResampleIntoProc GetResampleIntoProc();
