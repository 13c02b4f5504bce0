// Metafiles: enhanced-metafile handles made from EMF or WMF bytes or files, their headers, and
// playback into a rectangle of any DC. A handle made from WMF bytes keeps the WMF and plays it
// with the frame given by its window (or, with a placeable header in front, by the header's box).
#pragma once

#include "platform/gdi/Gdi.h"

#define ENHMETA_SIGNATURE 0x464D4520
#define EMR_HEADER 1
#define EMR_EOF 14

struct ENHMETAHEADER
{
    DWORD iType;
    DWORD nSize;
    RECTL rclBounds;
    RECTL rclFrame;
    DWORD dSignature;
    DWORD nVersion;
    DWORD nBytes;
    DWORD nRecords;
    WORD nHandles;
    WORD sReserved;
    DWORD nDescription;
    DWORD offDescription;
    DWORD nPalEntries;
    SIZEL szlDevice;
    SIZEL szlMillimeters;
    DWORD cbPixelFormat;
    DWORD offPixelFormat;
    DWORD bOpenGL;
    SIZEL szlMicrometers;
};
static_assert(sizeof(ENHMETAHEADER) == 108);
typedef ENHMETAHEADER* LPENHMETAHEADER;

struct METAFILEPICT
{
    LONG mm;
    LONG xExt;
    LONG yExt;
    HMETAFILE hMF;
};
typedef METAFILEPICT* LPMETAFILEPICT;

// WMF bytes (18-byte header first) as an enhanced metafile; null for anything that is not one.
// With mfp, its extents (0.01 mm, MM_ISOTROPIC/MM_ANISOTROPIC) give the picture's frame.
HENHMETAFILE SetWinMetaFileBits(UINT cb, const BYTE* bits, HDC refDC, const METAFILEPICT* mfp);
HENHMETAFILE SetEnhMetaFileBits(UINT cb, const BYTE* bits);
HENHMETAFILE GetEnhMetaFile(LPCSTR path);
#define GetEnhMetaFileA GetEnhMetaFile
// The size of the header; copies min(cb, size) bytes of it when out is set.
UINT GetEnhMetaFileHeader(HENHMETAFILE h, UINT cb, LPENHMETAHEADER out);
// EMF bytes; 0 for a handle that holds a WMF.
UINT GetEnhMetaFileBits(HENHMETAFILE h, UINT cb, LPBYTE out);
// A copy in memory (path null) or written to path.
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE h, LPCSTR path);
#define CopyEnhMetaFileA CopyEnhMetaFile
BOOL DeleteEnhMetaFile(HENHMETAFILE h);
// Plays the picture so that its frame fills rc (logical units; left > right or top > bottom
// mirrors it). False when a record is damaged: what came before it has been drawn.
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE h, const RECT* rc);
