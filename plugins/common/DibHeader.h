// Measuring packed DIBs: a header of the info family (40, 108 or 124 bytes), its colour table and
// the pixel rows in one block. The header functions further down also understand the 12-byte core
// header and are meant for pictures arriving from devices.
#pragma once

#include "platform/base/Win32Types.h"

class CPalette;

// Colours of the table: 0 at 16 bits and more, else biClrUsed or 2^biBitCount.
DWORD DibColorCount(const BITMAPINFOHEADER* pbi);
// Bytes of the colour table (0 at 24 bits and more).
DWORD DibColorTableSize(const BITMAPINFOHEADER* pbi);
// biSize plus the colour table, plus the three masks behind a 40-byte header with bit fields:
// the offset of the pixel bits in the block.
DWORD DibHeaderTableSize(const BITMAPINFOHEADER* pbi);
BYTE* DibPixelsPtr(BITMAPINFOHEADER* pbi);
const BYTE* DibPixelsPtr(const BITMAPINFOHEADER* pbi);
// ((width * bpp + 31) / 32) * 4 * height.
LONG DibImageSize(LONG nWidth, LONG nHeight, int nBitsPerPixel);
// Fills in biSizeImage when it is 0.
void DibEnsureImageSize(BITMAPINFOHEADER* pbi);
// A new palette with one entry per colour of the table, each with the flags byte; null for
// pictures without a colour table. The caller deletes it.
CPalette* DibCreatePalette(const BITMAPINFOHEADER* pbi, BYTE flags);

// Checks a packed DIB that comes from outside (file, archive, zip entry, scratch record, plug-in,
// clipboard) before anything reads it: a 40-, 108- or 124-byte header, width above 0, height not
// 0, 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed or bit fields (16 and 32 bits), no more
// colours than the depth holds, and header, table and rows within nSize bytes.
BOOL DibCheckBlock(const void* pBlock, SIZE_T nSize);
// The same for a header and table held apart from the bits (nInfoBytes for header and table,
// nBitsBytes for the rows). Answers the offset of the bits (header and table) or 0 when refused.
DWORD DibCheckParts(const void* pHeader, SIZE_T nInfoBytes, SIZE_T nBitsBytes);

// ---- headers of any kind ----
// biSize when it is 12, 40, 108 or 124, else 0.
DWORD DibHeaderSize(const void* pHeader);
// Bytes of one row: ((width * bpp + 31) & ~31) / 8.
DWORD DibStride(DWORD nWidth, DWORD nBitsPerPixel);
// Bytes of the whole packed block the header describes; 0 when it cannot be told.
DWORD DibTotalSize(const void* pHeader);
// Offset of the pixel bits from the start of the header; 0 when it cannot be told.
DWORD DibBitsOffset(const void* pHeader);
// Fills in a height of 0 from the number of bytes received; false for an unknown header or a
// zero stride.
BOOL DibCompleteHeader(void* pHeader, DWORD nTotalBytes, BOOL bTopDown);
BOOL DibFillFileHeader(const void* pHeader, BITMAPFILEHEADER* pFileHeader);
