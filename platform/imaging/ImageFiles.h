// The toolkit's file side: file information, loading, saving and thumbnails.
// Formats read: BMP, JPEG, PNG, PCX, ICO, CUR. Written: BMP, JPEG, PNG, PCX, ICO, CUR. The file
// information also describes WMF and EMF files.
// The toolkit's own compressed format (IMG_FILE_CMP) has no free implementation and is neither
// read nor written: it gives IMG_ERR_FORMAT_NOT_SUPPORTED.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/imaging/ToolkitBitmap.h"

#include <cstdint>

#define IMG_FILE_PCX 1
#define IMG_FILE_CMP 5
#define IMG_FILE_BMP 6
#define IMG_FILE_JPEG 10
#define IMG_FILE_PNG 75
#define IMG_FILE_ICO 91
#define IMG_FILE_CUR 92
// Described by the file information only (through the one metafile reader), at 96 dots per inch.
#define IMG_FILE_WMF 33
#define IMG_FILE_EMF 34

#define IMG_INFO_ALPHA 0x800 // the file has an alpha channel (or an icon mask)

struct ImageFileInfo
{
    int format = 0;
    LONG width = 0;
    LONG height = 0;
    int bitsPerPixel = 0; // as stored in the file
    DWORD flags = 0;
    LONG xResolution = 0; // dots per inch, 0 when the file gives none
    LONG yResolution = 0;
    size_t fileSize = 0;
};

int ImgGetFileInfo(const char* path, ImageFileInfo* info);
int ImgGetMemoryInfo(const void* buffer, size_t size, ImageFileInfo* info);

// Loads at bitsPerPixel 1, 4, 8, 16, 24 or 32, or 0 for the file's own depth (32 when the file has
// alpha). Lower depths are reached with an optimised palette and Floyd-Steinberg dithering.
int ImgLoadFile(const char* path, ToolkitBitmap* bitmap, int bitsPerPixel, int order = IMG_ORDER_BGR,
                ImageFileInfo* info = nullptr);
int ImgLoadMemory(const void* buffer, size_t size, ToolkitBitmap* bitmap, int bitsPerPixel, int order = IMG_ORDER_BGR,
                  ImageFileInfo* info = nullptr);

// Saves in a format at a depth (0 keeps the bitmap's where the format holds it). Depths:
// BMP 1/4/8/16/24/32, JPEG 8 (grey)/24, PNG 1/4/8/24/32, PCX 1/4/8/24, ICO and CUR 1/4/8/24/32
// (at most 256 x 256). The quality factor applies to JPEG only (ImgJpegQualityFromFactor).
// The file is written whole or not at all.
int ImgSaveFile(const char* path, const ToolkitBitmap* bitmap, int format, int bitsPerPixel, int qualityFactor);
// The same into a new movable global block; the flags are accepted for the callers' sake and
// change nothing.
int ImgSaveMemory(HGLOBAL* block, const ToolkitBitmap* bitmap, int format, int bitsPerPixel, int qualityFactor,
                  DWORD flags, size_t* size);

// The toolkit's JPEG quality factor (2 best ... 255 smallest file) as libjpeg's quality 1..100:
//   factor   <=2   10   25   50   100   150   200   >=255
//   quality  100   95   90   80    60    40    25     10
// linear between the points. From quality 90 on, colour is not subsampled.
int ImgJpegQualityFromFactor(int factor);

struct ImgThumbnailOptions
{
    LONG width = 0; // the box the thumbnail fits
    LONG height = 0;
    int bitsPerPixel = 0;           // 0: 24 bits
    DWORD colourReductionFlags = 0; // as for ImgChangeBitsPerPixel, when bitsPerPixel is below 24
    BOOL keepAspect = TRUE;         // FALSE stretches to the box
    BOOL forceSize = FALSE;         // TRUE: exactly the box, the picture centred on the background
    COLORREF background = 0;        // also shows through transparent parts
    BOOL useStamp = FALSE;          // stamps stored in files are not read
    BOOL resample = TRUE;           // FALSE: nearest pixel
};

// JPEG files are decoded at the smallest DCT scale that still covers the box.
int ImgThumbnailFromFile(const char* path, ToolkitBitmap* bitmap, const ImgThumbnailOptions* options);
// The same from a file's bytes in memory.
int ImgThumbnailFromMemory(const void* buffer, size_t size, ToolkitBitmap* bitmap, const ImgThumbnailOptions* options);

// What the decoders of the calling thread produced since the last reset.
struct ImgDecodeStats
{
    int64_t pixels = 0;         // pixels decoded
    int reducedJpegDecodes = 0; // JPEG decodes at a reduced DCT scale
    int splitJpegScans = 0;     // JPEG scans Huffman-decoded on several threads
    int bandedJpegDecodes = 0;  // JPEG decodes in bands of rows on several threads
};
ImgDecodeStats ImgGetDecodeStats();
void ImgResetDecodeStats();
