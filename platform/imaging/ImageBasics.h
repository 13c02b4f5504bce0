// The toolkit's kernel: creating, filling and freeing bitmaps, packed DIBs, the alpha plane,
// colour counts, regions and the status callback.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/imaging/ToolkitBitmap.h"

// Called during long operations with the percentage done. Returning a negative value cancels:
// the operation then fails with IMG_ERR_USER_ABORT and leaves its bitmap as it was.
typedef int (*ImgStatusCallback)(int percent, void* userData);

// Installs the calling thread's status callback (null removes it); returns the one it replaces
// and, through previousUserData, that one's user data.
ImgStatusCallback ImgSetStatusCallback(ImgStatusCallback callback, void* userData, void** previousUserData = nullptr);
ImgStatusCallback ImgGetStatusCallback(void** userData = nullptr);

// A new bitmap of the size and depth (1, 4, 8, 16, 24, 32), all pixels zero. Without a palette,
// 1 bit gets black and white, 4 bits the 16 standard colours and 8 bits a 6x6x6 cube with greys.
int ImgCreate(ToolkitBitmap* bitmap, LONG width, LONG height, int bitsPerPixel, int order = IMG_ORDER_BGR,
              const RGBQUAD* palette = nullptr, int paletteCount = 0);
// Paints every pixel of the region (the whole bitmap without one) in the colour; paletted
// bitmaps take the nearest palette entry. A 32-bit bitmap gets opaque pixels.
int ImgFill(ToolkitBitmap* bitmap, COLORREF colour);
int ImgFreeBitmap(ToolkitBitmap* bitmap);
int ImgCopyBitmap(ToolkitBitmap* destination, const ToolkitBitmap* source);
// memcpy, a large block in pieces on the row pool's threads (the new pages are touched there too).
void ImgCopyBytes(void* destination, const void* source, size_t bytes);

// Packed DIB in a new movable global block the caller frees: BITMAPINFOHEADER, colour table
// (or the three masks of a 5-6-5 bitmap), bottom-up rows aligned to four bytes. Null on failure.
HGLOBAL ImgToPackedDib(const ToolkitBitmap* bitmap);
// The packed DIB of ImgToPackedDib in a block from std::malloc that the caller frees with
// std::free; its size in *bytes. The bitmap is used up (left empty): a bitmap the toolkit made
// becomes the DIB where it lies, without a copy.
BYTE* ImgDetachPackedDib(ToolkitBitmap* bitmap, size_t* bytes);
// A bitmap over the pixels of a bottom-up 24-bit packed DIB with a 40-byte header and no colour
// table, without a copy: what ImgFromPackedDib would make of it, sharing the DIB's memory (which
// must outlive the view). IMG_ERR_FORMAT_NOT_SUPPORTED for any other layout.
int ImgViewPackedDib(ToolkitBitmap* view, BYTE* dib, size_t size);
// Rewrites the 40-byte header of the DIB a view shows as ImgToPackedDib writes it for the view.
int ImgUpdateViewHeader(const ToolkitBitmap* view, BYTE* dib);
// The reverse, from a packed DIB of any header kind; bitsPerPixel 0 keeps the DIB's depth.
int ImgFromPackedDib(ToolkitBitmap* bitmap, const void* dib, size_t size, int bitsPerPixel = 0,
                     int order = IMG_ORDER_BGR);

// The alpha channel of a 32-bit bitmap as an 8-bit grey bitmap (0 transparent, 255 opaque).
int ImgGetAlpha(const ToolkitBitmap* bitmap, ToolkitBitmap* alpha);
// Replaces the alpha channel of a 32-bit bitmap by an 8-bit grey bitmap of the same size.
int ImgSetAlpha(ToolkitBitmap* bitmap, const ToolkitBitmap* alpha);

// Number of distinct colours (alpha not counted).
int ImgCountColours(const ToolkitBitmap* bitmap, DWORD* count);

// Regions: the one mode is IMG_REGION_SET, which replaces any region the bitmap had.
#define IMG_REGION_SET 1
int ImgSetRectRegion(ToolkitBitmap* bitmap, const RECT* rect, int mode = IMG_REGION_SET);
int ImgSetEllipseRegion(ToolkitBitmap* bitmap, const RECT* rect, int mode = IMG_REGION_SET);
int ImgFreeRegion(ToolkitBitmap* bitmap);
