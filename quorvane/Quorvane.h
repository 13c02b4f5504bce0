// The resampling library. The program loads it by file name and binds Resample by the name the
// C++ ABI gives it; both names are here so loader and library cannot drift apart.
#pragma once

#include "platform/base/Win32Types.h"

inline constexpr char kQuorvaneFileName[] = "libquorvane.so";
inline constexpr char kResampleExportName[] = "_Z8ResampleP16BITMAPINFOHEADERjjb";

// Scales a packed DIB (24 or 32 bits per pixel, uncompressed) to width x height: area
// averaging where it shrinks, Catmull-Rom where it enlarges, each axis on its own. Returns
// the header of a new packed DIB in a locked global memory block that the caller unlocks and
// frees, or null for a picture it cannot scale or a size it cannot hold. The last argument is
// reserved and ignored.
typedef BITMAPINFOHEADER* (*ResampleProc)(BITMAPINFOHEADER* source, UINT width, UINT height, bool reserved);

__attribute__((visibility("default"))) BITMAPINFOHEADER* Resample(BITMAPINFOHEADER* source, UINT width, UINT height,
                                                                  bool reserved);
