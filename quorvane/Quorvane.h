// The resampling library. The program loads it by file name and binds Resample by the name the
// C++ ABI gives it; both names are here so loader and library cannot drift apart.
#pragma once

#include "platform/base/Win32Types.h"

inline constexpr char kQuorvaneFileName[] = "libquorvane.so";
inline constexpr char kResampleExportName[] = "_Z8ResampleP16BITMAPINFOHEADERjjb";
inline constexpr char kResampleIntoExportName[] = "_Z12ResampleIntoP16BITMAPINFOHEADERjjPvm";

// Scales a packed DIB (24 or 32 bits per pixel, uncompressed) to width x height: area
// averaging where it shrinks, Catmull-Rom where it enlarges, each axis on its own. Returns
// the header of a new packed DIB in a locked global memory block that the caller unlocks and
// frees, or null for a picture it cannot scale or a size it cannot hold. The last argument is
// reserved and ignored.
typedef BITMAPINFOHEADER* (*ResampleProc)(BITMAPINFOHEADER* source, UINT width, UINT height, bool reserved);

__attribute__((visibility("default"))) BITMAPINFOHEADER* Resample(BITMAPINFOHEADER* source, UINT width, UINT height,
                                                                  bool reserved);

// Resample into a block of the caller's, so that a result kept in a block of its own needs no
// copy: with block null, the bytes the packed DIB of width x height takes (header and rows), 0
// when Resample would refuse; else writes the same bytes Resample returns into block and returns
// their number, 0 when block holds fewer or the picture cannot be scaled.
typedef SIZE_T (*ResampleIntoProc)(BITMAPINFOHEADER* source, UINT width, UINT height, void* block, SIZE_T blockSize);

__attribute__((visibility("default"))) SIZE_T ResampleInto(BITMAPINFOHEADER* source, UINT width, UINT height,
                                                           void* block, SIZE_T blockSize);
