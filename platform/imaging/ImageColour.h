// Changing a bitmap's depth: grey, optimised or fixed palettes with Floyd-Steinberg dithering,
// 1 bit, 16 bits (5-5-5 or 5-6-5), 24 and 32 bits.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/imaging/ToolkitBitmap.h"

#define IMG_CRF_FIXEDPALETTE 0x0001     // the standard palette instead of one made for the picture
#define IMG_CRF_OPTIMIZEDPALETTE 0x0004 // a palette made for the picture (median cut); the default
#define IMG_CRF_NODITHER 0x0008         // nearest colour instead of Floyd-Steinberg dithering
#define IMG_CRF_GREY 0x0010             // 8 (or 4) bits: grey levels
#define IMG_CRF_565 0x0020              // 16 bits: 5-6-5 instead of 5-5-5

// Converts source into destination (which may be the same bitmap) at 1, 4, 8, 16, 24 or 32 bits.
// A picture with no more colours than the palette holds keeps its colours exactly. A picture that
// is grey stays grey at 8 bits. The region is kept.
int ImgChangeBitsPerPixel(ToolkitBitmap* destination, const ToolkitBitmap* source, int bitsPerPixel, DWORD flags = 0);
