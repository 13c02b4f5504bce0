// Drawing packed DIBs onto device contexts: tiled stretching, print output with resolution
// reduction and bands, and the process-wide pointer to the resampling library's Resample.
#pragma once

#include "platform/base/Win32Types.h"
#include "quorvane/Quorvane.h"

class CDC;
class CPictureInfo;

// Draws the whole DIB into the rectangle with StretchDIBits and the DC's stretch mode: in one
// transfer when bSingle, else in tiles of at most 600 pixels that shrink (down to 120) while the
// device refuses the first tile. Answers the scan lines drawn, 0 when a transfer failed.
int DrawDibTiled(CDC* pDC, int left, int top, int right, int bottom, const BITMAPINFOHEADER* pDib, DWORD dwRop,
                 BOOL bSingle);
// CPictureInfo::Draw with resampling: stretched without the resampler, nothing when it fails.
BOOL DrawDibResampled(const CPictureInfo* pPicture, CDC* pDC, const RECT& rect, DWORD dwRop);
// Print output: the part of the picture in rcDraw when the whole is placed into rcPlace, reduced
// to about 300 dpi when that is much smaller than the device needs, area-averaged, in bands.
// nMode is 2 for every caller. False when nothing was drawn.
BOOL DrawDibForOutput(const CPictureInfo* pPicture, CDC* pDC, const RECT& rcPlace, const RECT& rcDraw, int nMode,
                      BOOL bLargeBands);
// The whole DIB into the rectangle with SRCCOPY, band by band. The device takes the whole
// rectangle as one band (a printer DC is itself one band of the page); bLargeBands does not
// change that. Answers the scan lines drawn, 0 when a band failed.
int DrawDibBanded(CDC* pDC, int left, int top, int right, int bottom, const BITMAPINFOHEADER* pDib, BOOL bLargeBands);
// The same with bands of at most nBandWidth x nBandHeight device pixels.
int DrawDibInBands(CDC* pDC, int left, int top, int right, int bottom, const BITMAPINFOHEADER* pDib, int nBandWidth,
                   int nBandHeight);
BOOL RectsDiffer(const RECT& a, const RECT& b);

// ---- the resampler ----
// Start-up stores the module of the resampling library here (null when it was not found) and,
// when it has it, the address of its Resample.
void SetResampleModule(HMODULE hModule);
HMODULE GetResampleModule();
void SetResampleProc(ResampleProc pfn);
// The stored Resample; when empty and the module is known, it is looked up and kept. Null when
// the library is missing or does not export it.
ResampleProc GetResampleProc();

// Every StretchDIBits of the drawing operations goes through this function; tests put their own
// in its place to watch or refuse transfers. Null restores the system's.
typedef int (*DibStretchProc)(HDC hdc, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc,
                              const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop);
DibStretchProc SetDibStretchProc(DibStretchProc pfn);
