// Reading and writing the parts of an object's scratch record: 32-bit numbers and picture blocks
// at a running offset, and making sure a record is there and large enough.
#pragma once

#include "platform/base/Win32Types.h"
#include "plugins/common/PictureInfo.h"

#include <functional>

// A record to write nSize bytes into at dwOffset: a new one when hRecord is 0 (bAllocated then
// true), else the existing one when it is large enough. False when neither.
bool ScratchReserve(DWORD& hRecord, DWORD nSize, DWORD dwOffset, bool& bAllocated);
// Frees a record this call made and sets the handle back to 0.
void ScratchDropAllocated(DWORD& hRecord, bool bAllocated);
// Reserves nSize bytes at dwOffset as ScratchReserve does and lets write fill them from a running
// offset. On success dwOffset is moved past what was written; on failure a record this call made
// is freed again.
bool ScratchWriteRecord(DWORD& hRecord, DWORD nSize, DWORD& dwOffset, const std::function<bool(DWORD& at)>& write);
DWORD ScratchRecordSize(DWORD hRecord);
bool ScratchWriteDword(DWORD hRecord, DWORD dwValue, DWORD& dwOffset);
bool ScratchWriteBytes(DWORD hRecord, const void* pBytes, DWORD nCount, DWORD& dwOffset);
// The picture's byte size, then its bytes.
bool ScratchWritePicture(DWORD hRecord, const CPictureInfo& picture, DWORD& dwOffset);
bool ScratchReadBytes(DWORD hRecord, void* pBytes, DWORD nCount, DWORD& dwOffset);
bool ScratchReadDword(DWORD hRecord, DWORD& dwValue, DWORD& dwOffset);
// A new holder with nCount bytes read at the offset; null when the read fails or the bytes are no
// sound picture.
CPictureInfo* ScratchReadPicture(DWORD hRecord, DWORD nCount, DWORD& dwOffset);
