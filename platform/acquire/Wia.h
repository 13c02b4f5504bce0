// The WIA device manager over SANE scanners and libgphoto2 cameras: devices listed with their kind
// and name, a device opened as a root item whose child items are its pictures (a camera's files,
// or the one page a scanner delivers), and the transfer of an item as the bytes of a picture file.
#pragma once

#include "platform/base/ComStorage.h"
#include "platform/base/Unknown.h"
#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <cstring>
#include <vector>

inline bool IsEqualGUID(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

extern const CLSID CLSID_WiaDevMgr;       // {a1f4e726-8cf1-11d1-bf92-0060081ed811}
extern const IID IID_IWiaDevMgr;          // {5eb2502a-8cf1-11d1-bf92-0060081ed811}
extern const IID IID_IWiaItem;            // {4db1ad10-3391-11d2-9a33-00c04fa36145}
extern const IID IID_IWiaPropertyStorage; // {98b5e8a0-29cc-491a-aac0-e6db4fdcceb6}
extern const IID IID_IWiaDataTransfer;    // {a6cef998-a5b0-11d2-a08f-00c04f72dc3c}
extern const IID IID_IWiaDataCallback;    // {a558a866-a5b0-11d2-a08f-00c04f72dc3c}
extern const GUID WiaImgFmt_MEMORYBMP;
extern const GUID WiaImgFmt_BMP;
extern const GUID WiaImgFmt_JPEG;
extern const GUID WiaImgFmt_PNG;
extern const GUID WiaImgFmt_GIF;
extern const GUID WiaImgFmt_TIFF;

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_ALL 0x17

#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define WIA_S_NO_DEVICE_AVAILABLE ((HRESULT)0x80210015L)
#define WIA_ERROR_OFFLINE ((HRESULT)0x80210005L)
#define WIA_ERROR_INVALID_IMAGE ((HRESULT)0x80210006L)

#define StiDeviceTypeDefault 0
#define StiDeviceTypeScanner 1
#define StiDeviceTypeDigitalCamera 2

#define WIA_DEVICE_DIALOG_SINGLE_IMAGE 0x00000002

#define WiaItemTypeFile 0x00000002
#define WiaItemTypeFolder 0x00000004
#define WiaItemTypeRoot 0x00000008
#define WiaItemTypeImage 0x00000010
#define WiaItemTypeDevice 0x00000040
#define WiaItemTypeTransfer 0x00002000

// Properties of root and image items.
#define WIA_DIP_DEV_TYPE 5
#define WIA_DPS_DOCUMENT_HANDLING_SELECT 3088
#define WIA_DPS_PAGES 3096
#define WIA_IPA_PREFERRED_FORMAT 4105
#define WIA_IPA_FORMAT 4106
#define WIA_IPA_TYMED 4108
#define WIA_IPA_BUFFER_SIZE 4118
#define WIA_IPA_FIRST 4098
#define WIA_DPS_FIRST 3074
#define TYMED_CALLBACK 128
#define FEEDER 0x001

// Messages of a banded transfer, and the progress states they carry.
#define IT_MSG_DATA_HEADER 1
#define IT_MSG_DATA 2
#define IT_MSG_STATUS 3
#define IT_MSG_TERMINATION 4
#define IT_MSG_NEW_PAGE 5
#define IT_STATUS_TRANSFER_FROM_DEVICE 1
#define IT_STATUS_PROCESSING_DATA 2
#define IT_STATUS_TRANSFER_TO_CLIENT 4

struct WIA_DATA_CALLBACK_HEADER
{
    LONG lSize;
    GUID guidFormatID;
    LONG lBufferSize;
    LONG lPageCount;
};

struct WIA_DATA_TRANSFER_INFO
{
    ULONG ulSize;
    ULONG ulSection;
    ULONG ulBufferSize;
    BOOL bDoubleBuffer;
    ULONG ulReserved1;
    ULONG ulReserved2;
    ULONG ulReserved3;
};

struct IWiaPropertyStorage : IUnknown
{
    // Unknown properties read as VT_EMPTY and make the result S_FALSE.
    virtual HRESULT ReadMultiple(ULONG cpspec, const PROPSPEC* rgpspec, PROPVARIANT* rgpropvar) = 0;
    // A property the item does not have, cannot change or not to that value gives E_INVALIDARG.
    virtual HRESULT WriteMultiple(ULONG cpspec, const PROPSPEC* rgpspec, const PROPVARIANT* rgpropvar,
                                  PROPID propidNameFirst) = 0;

protected:
    ~IWiaPropertyStorage() = default;
};

struct IWiaDataCallback : IUnknown
{
    virtual HRESULT BandedDataCallback(LONG lMessage, LONG lStatus, LONG lPercentComplete, LONG lOffset, LONG lLength,
                                       LONG lReserved, LONG lResLength, BYTE* pbBuffer) = 0;

protected:
    ~IWiaDataCallback() = default;
};

struct IWiaDataTransfer : IUnknown
{
    // The picture in bands of at most the info's buffer size, in the format and with the transfer
    // type (TYMED_CALLBACK) set on the item: a header message, data messages, a termination. A
    // failure or S_FALSE of the callback ends the transfer with that result.
    virtual HRESULT idtGetBandedData(WIA_DATA_TRANSFER_INFO* pWiaDataTransInfo, IWiaDataCallback* pCallback) = 0;

protected:
    ~IWiaDataTransfer() = default;
};

struct WiaDeviceInfo
{
    CString id;    // "scanner:<SANE device>" or "camera:<port>|<model>"
    CString name;  // for the user: vendor and model, or the camera's model
    LONG type = 0; // StiDeviceTypeScanner or StiDeviceTypeDigitalCamera
};

struct IWiaItem : IUnknown
{
    virtual HRESULT GetItemType(LONG* plItemType) = 0;
    virtual HRESULT GetName(CString* pName) = 0;
    // The child items, each with a reference the caller releases.
    virtual HRESULT EnumChildItems(std::vector<IWiaItem*>& items) = 0;
    // Lets the user choose pictures of a root item (WIA_DEVICE_DIALOG_SINGLE_IMAGE: one); the
    // chosen items come with a reference each. S_FALSE when the user cancelled.
    virtual HRESULT DeviceDlg(HWND hwndParent, LONG lFlags, LONG lIntent, std::vector<IWiaItem*>& items) = 0;
    // The picture of an image item as the bytes of a picture file, and its format (a scanned page
    // is a BMP file). A device that fails, goes away or delivers a damaged picture gives a failure
    // and no bytes.
    virtual HRESULT Transfer(std::vector<BYTE>& bytes, GUID* pFormat) = 0;
    // The same into a file; a failure leaves no file behind.
    virtual HRESULT TransferToFile(const char* pszPath, GUID* pFormat) = 0;

protected:
    ~IWiaItem() = default;
};

struct IWiaDevMgr : IUnknown
{
    virtual HRESULT EnumDevices(std::vector<WiaDeviceInfo>& devices) = 0;
    virtual HRESULT CreateDevice(const char* pszDeviceId, IWiaItem** ppRoot) = 0;
    // Lets the user choose a device of the given type (StiDeviceTypeDefault: any) and opens it.
    // WIA_S_NO_DEVICE_AVAILABLE when there is none, S_FALSE when the user cancelled.
    virtual HRESULT SelectDeviceDlg(HWND hwndParent, LONG lDeviceType, LONG lFlags, CString* pDeviceId,
                                    IWiaItem** ppRoot) = 0;

protected:
    ~IWiaDevMgr() = default;
};

// Creates the device manager (CLSID_WiaDevMgr with IID_IWiaDevMgr or IID_IUnknown).
HRESULT WiaCreateInstance(const CLSID& rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, const IID& riid, void** ppv);

// The choice dialogs: ours (ScanDialogs.h) unless others are set. The device dialog gets the
// devices and answers the index of the chosen one (S_FALSE: cancelled); the picture dialog gets
// the root's image items and answers the indexes of the chosen ones. With none set (null) the only
// device (or the first) is taken, and every picture (with WIA_DEVICE_DIALOG_SINGLE_IMAGE the first).
typedef HRESULT (*WIASELECTDEVICEPROC)(HWND hwndParent, const std::vector<WiaDeviceInfo>& devices, int* pChosen);
typedef HRESULT (*WIASELECTITEMSPROC)(HWND hwndParent, LONG lFlags, const std::vector<CString>& names,
                                      std::vector<int>& chosen);
void WiaSetDialogs(WIASELECTDEVICEPROC pfnDevice, WIASELECTITEMSPROC pfnItems);
