// Pictures from a WIA device: the transfer of one item off the user-interface thread with the
// progress dialog, and the file extension its bytes are saved with.
#pragma once

#include "platform/acquire/Wia.h"
#include "platform/mfc/String.h"

#include <vector>

// "jpg", "bmp" or "png" for the three WIA formats; for any other format the one the bytes start
// with (a BMP, JPEG or PNG file); empty when neither says, and such bytes are not saved.
CString WiaFileExtension(const GUID& format, const BYTE* pData, size_t nSize);
// Transfers the item on a worker thread while the progress dialog shows; the messages of the
// user-interface thread keep flowing. S_FALSE (no bytes) when the user cancelled.
HRESULT WiaTransferWithProgress(IWiaItem* pItem, HWND hParent, std::vector<BYTE>& bytes, GUID* pFormat);
