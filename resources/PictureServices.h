// Picture services the album objects use: reading picture files into holders, scaling, filled
// pictures and masks, drawing holders into device contexts and blending through a mask, through
// the picture plug-in host and the holder's own operations.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "plugins/common/PictureInfo.h"

// Reads a picture file at nBitsPerPixel (0: the file's own depth). With ppAlpha, the file's alpha
// channel (if any) comes back as an 8-bit grey holder in *ppAlpha, else null there. With
// lpszFormat "bmp" the file is read as a bitmap file whatever its name says. Read through the
// picture plug-in host; without one, through the imaging toolkit. Null on failure.
CPictureInfo* LoadPictureFile(const CString& strPath, int nBitsPerPixel, CPictureInfo** ppAlpha = nullptr,
                              LPCTSTR lpszFormat = nullptr);
// A copy of the picture scaled to the size; bResample picks bilinear over nearest pixels.
CPictureInfo* ScalePicture(const CPictureInfo& source, LONG nWidth, LONG nHeight, BOOL bResample = FALSE);
// A new picture of the size and depth (1 or 24) filled with one colour.
CPictureInfo* CreateFilledPicture(LONG nWidth, LONG nHeight, int nBitsPerPixel, COLORREF crFill);
// A 24-bit mask of the size: white for the inscribed ellipse, black outside.
CPictureInfo* CreateEllipseMask(LONG nWidth, LONG nHeight);
// The picture stretched into the rectangle.
void DrawPicture(HDC hDC, const CRect& rcDest, const CPictureInfo& picture, DWORD dwRop);
// The part of the picture that falls into rcVisible when the whole picture fills rcDest.
void DrawPicturePart(HDC hDC, const CRect& rcDest, const CRect& rcVisible, const CPictureInfo& picture, DWORD dwRop);
// The section of the picture, scaled to sizeWhole, that covers rcPart (relative to the scaled
// picture's top-left corner), as a new 24-bit picture; null when it cannot be made.
CPictureInfo* GetScaledPart(const CPictureInfo& picture, CSize sizeWhole, const CRect& rcPart, BOOL bResample);
// Mixes every pixel of the 24-bit picture with the 24-bit background of the same size:
// background + (picture - background) * m / 255, m the mask pixel's green byte.
void BlendThroughMask(BYTE* pPicture, const BYTE* pBackground, const BYTE* pMask, LONG nWidth, LONG nHeight);
// The bytes per row of a DIB of the width and depth.
inline DWORD DibRowBytes(LONG nWidth, int nBits) { return (DWORD)((((int64_t)nWidth * nBits) + 31) / 32 * 4); }
