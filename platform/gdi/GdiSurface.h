// Surface DCs: the one way the window system and printing put a DC over pixels they own.
//
// A surface DC draws onto caller-owned 32-bit BGRX pixels (rows top-down, `stride` bytes apart;
// the fourth byte of each pixel is undefined and must be ignored by readers). It behaves as any
// other DC (mapping modes, clipping, SaveDC, objects, text, blits). The pixels must stay valid
// until the DC is deleted or pointed elsewhere with GdiSetSurface.
//
//   Window backing image:  desc.pixels = image bits, technology DT_RASDISPLAY, dpi 96, and
//                          onChanged set so the widget repaints the rectangle from the image.
//                          For BeginPaint, GdiSetSystemClip(hdc, updateRegion) limits drawing and
//                          GetClipBox to the update region (a clip the system's code cannot widen).
//   Printer band:          desc.pixels = band buffer, technology DT_RASPRINTER, dpi = printer
//                          resolution, physicalWidth/Height = the whole page in device pixels,
//                          physicalOffsetX/Y = unprintable margins, horzRes/vertRes = printable
//                          area. Set bandOrigin to the band's top-left in page pixels: device
//                          coordinates then stay page coordinates and the band shows its slice.
//
// onChanged receives the device rectangle (in surface pixels, clipped to the surface) that a
// drawing call may have changed; it runs after the call, on the calling thread.
#pragma once

#include "platform/gdi/Gdi.h"

class QRegion;

struct GdiSurfaceDesc
{
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // bytes from one row to the next (>= 4 * width)
    int technology = DT_RASDISPLAY;
    int dpiX = 96;
    int dpiY = 96;
    int horzRes = 0;        // 0: width
    int vertRes = 0;        // 0: height
    int physicalWidth = 0;  // 0: horzRes
    int physicalHeight = 0; // 0: vertRes
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    int bitsPixel = 32; // what GetDeviceCaps(BITSPIXEL) answers
    POINT bandOrigin = {0, 0};
    void (*onChanged)(void* context, const RECT& changed) = nullptr;
    void* context = nullptr;
};

// A DC over the described pixels; GetObjectType answers OBJ_DC. Delete it with DeleteDC.
HDC CreateSurfaceDC(const GdiSurfaceDesc& desc);
// Points the DC at new pixels (after a resize, or for the next band), keeping its attributes.
BOOL GdiSetSurface(HDC hdc, const GdiSurfaceDesc& desc);
// Limits every drawing call to rgn (device coordinates; copied). NULL removes the limit.
BOOL GdiSetSystemClip(HDC hdc, HRGN rgn);
// Whether the DC draws onto the pixels of a 32-bit surface, or records, with a mapping that keeps
// left left and top top (any scale): where the calls below draw. They take w x h surface pixels
// whose top-left pixel is the one of logical (x, y), and draw under the DC's clip; a recording
// keeps them with copies of their rows for the bands it is played onto. FALSE (nothing drawn)
// elsewhere.
BOOL GdiIsPlainSurface(HDC hdc);
// Combines a masked pair (top-down 32-bit rows, w pixels apart) straight into the DC's pixels, as
// the mask drawn with SRCPAINT and then the image with SRCAND would: each pixel becomes
// (pixel | mask) & image.
BOOL GdiCombineMaskedPair(HDC hdc, int x, int y, int w, int h, const DWORD* mask, const DWORD* image);
// The same for a pair whose mask is black or white at every pixel, packed into one row of pixels:
// the image's colour with a fourth byte of 0xFF where the mask is white and 0 where it is black.
BOOL GdiCombinePackedPair(HDC hdc, int x, int y, int w, int h, const DWORD* pair);
// Copies top-down 32-bit rows, w pixels apart, into the DC's pixels as they are.
BOOL GdiCopyPixels(HDC hdc, int x, int y, int w, int h, const DWORD* pixels);
// Blends a picture (top-down 32-bit rows, w pixels apart) through a mask of one byte a pixel (the
// same layout) straight into the DC's pixels: background + (picture - background) * m / 255, as a
// copy of the blended picture would leave it.
BOOL GdiBlendThroughMask(HDC hdc, int x, int y, int w, int h, const DWORD* picture, const BYTE* mask);
// Regions as the window system keeps them (window shapes, update and clip areas), in the region's
// own units: its area (empty for none or a bad handle), and the region set to an area.
QRegion GdiRegionArea(HRGN rgn);
BOOL GdiSetRegionArea(HRGN rgn, const QRegion& area);
// A DC with the screen's capabilities and no pixels of its own: measuring, compatible DCs,
// font enumeration. What it draws is lost. The window system hands it out for GetDC(NULL).
HDC GdiCreateScreenDC();
// CreateDC/CreateIC for anything but "DISPLAY" goes to this handler (printing installs one).
typedef HDC (*GdiCreateDCHandler)(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devMode, BOOL infoOnly);
void GdiSetCreateDCHandler(GdiCreateDCHandler handler);
// The screen's size as GetDeviceCaps(HORZRES/VERTRES) of a screen DC reports it.
void GdiSetScreenSize(int width, int height);
// The screen's colour depth as GetDeviceCaps(BITSPIXEL) of a screen DC reports it (32 until set).
void GdiSetScreenDepth(int bitsPerPixel);

// Page recording for printer DCs: while a DC records, every drawing call made on it is kept
// together with the DC's state at that moment (pens, brushes, fonts, mapping, clip, path, current
// position; the objects are kept alive, source pixels and DIB bits copied), and still runs on the
// DC itself. Playing the recording onto another DC (a band surface whose bandOrigin selects its
// slice) runs the calls again there. A recording DC is normally one without pixels.
struct GdiRecording;
BOOL GdiStartRecording(HDC hdc);
// Ends the recording and hands it to the caller (null when the DC was not recording).
GdiRecording* GdiStopRecording(HDC hdc);
// Runs every kept call on hdc, restoring its state afterwards; the abort callback, when given, is
// asked every few calls and stops the playback (FALSE) when it answers false.
BOOL GdiPlayRecording(const GdiRecording* rec, HDC hdc, bool (*keepGoing)(void*) = nullptr, void* context = nullptr);
size_t GdiRecordingSize(const GdiRecording* rec);
void GdiDeleteRecording(GdiRecording* rec);
