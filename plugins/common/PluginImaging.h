// What the picture plug-ins share between the picture holder and the imaging toolkit's bitmap.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/imaging/ToolkitBitmap.h"

class CPictureInfo;

// A new holder with the bitmap as a packed DIB; null when it cannot be made or is not sound.
CPictureInfo* PluginPictureFromBitmap(const ToolkitBitmap& bitmap);
// The same, using the bitmap up (it is left empty): a bitmap the toolkit made becomes the
// holder's block without a copy.
CPictureInfo* PluginTakePicture(ToolkitBitmap& bitmap);
// The held picture as a toolkit bitmap. A holder that is empty or not a sound packed DIB gives
// IMG_ERR_FILE_FORMAT and leaves the bitmap alone.
int PluginBitmapFromPicture(const CPictureInfo* pPicture, ToolkitBitmap& bitmap);
// A bitmap over the held picture's own pixels when a view can show them (ImgViewPackedDib), else
// the copy of PluginBitmapFromPicture; for reading only, and not beyond the holder's life.
int PluginViewPicture(const CPictureInfo* pPicture, ToolkitBitmap& bitmap);
// Replaces *ppAlpha (deleting what it held) by pNew, when pNew is not null.
void PluginStoreAlpha(CPictureInfo*& pAlpha, CPictureInfo* pNew);
