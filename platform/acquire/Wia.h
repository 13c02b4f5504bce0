// The WIA device manager over SANE scanners and libgphoto2 cameras: devices listed with their kind
// and name, a device opened as a root item whose child items are its pictures (a camera's files,
// or the one page a scanner delivers), and the transfer of an item as the bytes of a picture file.
#pragma once

#include "platform/base/Unknown.h"
#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <cstring>
#include <vector>


inline bool IsEqualGUID(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

extern const IID IID_IUnknown;
extern const CLSID CLSID_WiaDevMgr; // {a1f4e726-8cf1-11d1-bf92-0060081ed811}
extern const IID IID_IWiaDevMgr;    // {5eb2502a-8cf1-11d1-bf92-0060081ed811}
extern const IID IID_IWiaItem;      // {4db1ad10-3391-11d2-9a33-00c04fa36145}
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
