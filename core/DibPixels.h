// Pixel-level helpers over 24-bit rows and the runs that the mask-area labelling hands out.
#pragma once

#include "platform/base/Win32Types.h"

// One horizontal run of equal mask pixels: columns left .. right - 1 of memory row top (counted
// from the lowest row); bottom is top - 1. Runs of one label are chained through pNext.
struct MaskRun
{
    DWORD dwReserved = 0;
    MaskRun* pNext = nullptr;
    RECT rc = {};

    MaskRun() = default;
    MaskRun(MaskRun* next, LONG x, LONG row) : pNext(next), rc{x, row, x + 1, row - 1} {}
};

// Deletes every run of table[0 .. nTableSize) and clears the entries.
void DeleteMaskRuns(MaskRun** table, int nTableSize);

// Blends nRows consecutive 24-bit rows of nWidth pixels (each padded to four bytes): every
// destination byte becomes source + (destination - source) * m / 255, m being the mask pixel's
// green byte, so a white mask keeps the destination and a black one takes the source.
void BlendRowsThroughMask(int nRows, int nWidth, BYTE* pDestination, const BYTE* pSource, const BYTE* pMask);
// The same blend written into pOut, leaving both inputs as they are: every output byte becomes
// background + (picture - background) * m / 255. Padding bytes of pOut are not touched.
void BlendRowsThroughMaskInto(int nRows, int nWidth, BYTE* pOut, const BYTE* pPicture, const BYTE* pBackground,
                              const BYTE* pMask);
