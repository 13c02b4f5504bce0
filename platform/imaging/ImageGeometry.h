// The toolkit's geometric operations and combining. Each works in place and, on failure or
// cancel, leaves the bitmap as it was.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/imaging/ToolkitBitmap.h"

#define IMG_RESIZE_NEAREST 0x0000
#define IMG_RESIZE_BILINEAR 0x0002 // area-weighted when shrinking
#define IMG_RESIZE_BICUBIC 0x0004
int ImgResize(ToolkitBitmap* bitmap, LONG width, LONG height, DWORD flags);

// Angle in hundredths of a degree, positive turning clockwise as the picture is seen.
#define IMG_ROTATE_RESIZE 0x0001   // grow the canvas to hold the whole turned picture
#define IMG_ROTATE_RESAMPLE 0x0002 // bilinear instead of nearest pixel
int ImgRotate(ToolkitBitmap* bitmap, LONG angle, DWORD flags, COLORREF fill);

int ImgFlip(ToolkitBitmap* bitmap);   // top to bottom
int ImgMirror(ToolkitBitmap* bitmap); // left to right
// Keeps the rectangle (memory-order rows) clipped to the bitmap; an empty result fails.
int ImgTrim(ToolkitBitmap* bitmap, LONG left, LONG top, LONG width, LONG height);

// Combine flags: the operation in the low byte, modifiers above it.
#define IMG_COMBINE_COPY 0x0000
#define IMG_COMBINE_OR 0x0001
#define IMG_COMBINE_AND 0x0002
#define IMG_COMBINE_XOR 0x0003
#define IMG_COMBINE_ADD 0x0004      // saturating
#define IMG_COMBINE_SUBTRACT 0x0005 // destination minus source, saturating
#define IMG_COMBINE_MULTIPLY 0x0006
#define IMG_COMBINE_AVERAGE 0x0007
#define IMG_COMBINE_SRC_INVERT 0x0100
#define IMG_COMBINE_DST_INVERT 0x0200
#define IMG_COMBINE_RES_INVERT 0x0400
// Combines the source rectangle at (srcLeft, srcTop) into the destination at (dstLeft, dstTop),
// channel by channel (the source is taken to the destination's colours first); clipped to both
// bitmaps. Paletted destinations are combined in colour and mapped back to their palette.
int ImgCombine(ToolkitBitmap* destination, LONG dstLeft, LONG dstTop, LONG width, LONG height,
               const ToolkitBitmap* source, LONG srcLeft, LONG srcTop, DWORD flags);
