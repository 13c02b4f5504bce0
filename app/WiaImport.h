// Pictures from a WIA device: the device and picture choice, each chosen item's transfer in bands
// into memory streams behind the progress dialog, the properties it reads, and the file extension
// a picture's bytes are saved with.
#pragma once

#include "pictures/WiaDataCallback.h"
#include "platform/acquire/Wia.h"
#include "platform/mfc/String.h"

#include <vector>

// Lets the user choose a device (unless a root item is given) and its pictures, sets each item's
// transfer type and format and receives it in bands; *plCount and *pppStreams (task memory, one
// reference per stream, freed by the caller with WiaFreeStreams) hold the pictures received.
// Without a progress callback the progress dialog shows, and the transfer runs on a worker thread
// while the user-interface thread's messages flow. S_FALSE when the user cancelled; the pictures
// completed before stay.
HRESULT WiaGetImage(HWND hwndParent, LONG lDeviceType, LONG lFlags, LONG lIntent, IWiaDevMgr* pSuppliedWiaDevMgr,
                    IWiaItem* pSuppliedItemRoot, WiaProgressCallback pfnProgress, void* pProgressParam,
                    GUID* pguidFormat, LONG* plCount, IStream*** pppStream);
// One property as a 32-bit number (integer types as they are, reals rounded) or as a GUID (a
// CLSID, or its text); E_FAIL for a value of another type.
HRESULT WiaReadLongProperty(IWiaPropertyStorage* pStorage, const PROPSPEC* pSpec, LONG* plValue);
HRESULT WiaReadGuidProperty(IWiaPropertyStorage* pStorage, const PROPSPEC* pSpec, GUID* pguidValue);

// "jpg", "bmp" or "png" for the three WIA formats; for any other format the one the bytes start
// with (a BMP, JPEG or PNG file); empty when neither says, and such bytes are not saved.
CString WiaFileExtension(const GUID& format, const BYTE* pData, size_t nSize);
