// Device-dependent bitmaps from the program's bitmap resources and from BMP entries of zip archives.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

class CBitmap;
class CDC;
class CZipArchive;

// The bitmap resource lpszName of the program, as a bitmap compatible with pDC (the screen when
// null). On success the bitmap object's earlier picture is deleted; otherwise it is left as it was.
BOOL LoadBitmapResource(CBitmap* pBitmap, LPCTSTR lpszName, CDC* pDC);
// As above; nWidth and nHeight receive the picture's size (they may be set on failure too).
BOOL LoadBitmapResourceSize(CBitmap* pBitmap, LPCTSTR lpszName, CDC* pDC, int& nWidth, int& nHeight);
// A new bitmap (the caller deletes it) from a BMP entry of an open archive; null when the archive
// is closed or the entry is missing or damaged.
CBitmap* LoadBitmapFromZipEntry(const CString& strName, CZipArchive& archive);
