// The comment and camera fields of a picture file (EXIF of JPEG and TIFF files, read with libexif).
#pragma once

#include "platform/base/Win32Types.h"

#include <cstddef>

// Field types as the callers number them.
#define IMG_CMNT_DESCRIPTION 3
#define IMG_CMNT_MAKE 5
#define IMG_CMNT_MODEL 6
#define IMG_CMNT_EXIFVERSION 21
#define IMG_CMNT_DATETIME 22
#define IMG_CMNT_EXPOSURETIME 24
#define IMG_CMNT_FLASH 32
#define IMG_CMNT_FOCALLENGTH 33
#define IMG_CMNT_XRESOLUTION 167
#define IMG_CMNT_YRESOLUTION 168

// Copies one field's value into the buffer and gives the number of bytes copied (at most
// bufferSize); 0 when the file has no such field, a negative code when it cannot be read. Text
// fields come as their text, numbers as decimal text ("1/125", "5.8", "72"), the version as its
// four characters ("0230"), the flash field as its 16-bit value, low byte first (bit 0: fired).
int ImgReadFileComment(const char* path, int type, BYTE* buffer, size_t bufferSize);
// The same from a file's bytes in memory.
int ImgReadMemoryComment(const void* data, size_t size, int type, BYTE* buffer, size_t bufferSize);
