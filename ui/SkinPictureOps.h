// Drawing a skin picture and taking a window shape from it, through the picture holder's own
// drawing and region operations.
#pragma once

#include "platform/base/Win32Types.h"

class CPictureInfo;

// The picture stretched into the rectangle with SRCCOPY, without resampling.
void DrawSkinPicture(HDC hdc, const CPictureInfo& picture, const RECT& rc);

// The picture stretched to width x height; the region of its pixels whose colour lies outside
// key .. key + tolerance in some of red, green and blue. Null when the picture cannot be drawn.
HRGN CreateSkinPictureRegion(const CPictureInfo& picture, int width, int height, COLORREF key, COLORREF tolerance);
