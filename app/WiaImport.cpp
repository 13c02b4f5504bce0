/*
 * Takes pictures from a WIA device: the root item comes from the caller or the device dialog, the
 * image dialog yields the chosen items, and each of these is set up through its property storage
 * and then transferred. The transfer runs on a worker thread while the calling thread keeps
 * dispatching messages, so the progress dialog stays alive. Received data goes to a
 * CWiaDataCallback, which is handed the caller's count and stream array. References sit in Held
 * guards, so an early return gives them up too. The property readers serve the transfer setup, and
 * WiaFileExtension stands apart from it.
 */
#include "app/WiaImport.h"

#include "app/WiaProgressDlg.h"
#include "core/Log.h"
#include "platform/user/WinUser.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// Holds one reference and gives it up on every way out.
template <class T> struct Held
{
    T* p = nullptr;
    Held() = default;
    // Takes over the reference the caller passes and adds none, so an object whose count starts at
    // zero needs an AddRef right afterwards.
    explicit Held(T* q) : p(q) {}
    // A copy would release the same reference twice.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (p) p->Release();
    }
};

// Any failure comes back as E_NOINTERFACE, whatever the object answered. The holder must be empty
// on entry, since its pointer is overwritten without a Release.
template <class I> HRESULT Ask(IUnknown* from, const IID& iid, Held<I>& out)
{
    void* pv = nullptr;
    const HRESULT hr = from->QueryInterface(iid, &pv);
    if (FAILED(hr) || !pv) return E_NOINTERFACE;
    out.p = static_cast<I*>(pv);
    return S_OK;
}

HRESULT WriteLong(IWiaPropertyStorage* storage, PROPID id, LONG value, PROPID first)
{
    PROPSPEC spec;
    spec.propid = id;
    PROPVARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return storage->WriteMultiple(1, &spec, &v, first);
}

// One property; a property the storage does not have is a failure, and its variant is cleared.
HRESULT ReadOne(IWiaPropertyStorage* storage, const PROPSPEC* spec, PROPVARIANT& v)
{
    // ReadMultiple answers S_FALSE for a property that does not exist, which FAILED would let
    // through; here it becomes E_FAIL. After S_OK the caller owns the variant and must clear it.
    const HRESULT hr = storage->ReadMultiple(1, spec, &v);
    if (hr == S_OK) return S_OK;
    PropVariantClear(&v);
    return FAILED(hr) ? hr : E_FAIL;
}

// Runs the step on a worker thread while the user-interface thread dispatches its messages.
HRESULT RunPumping(const std::function<HRESULT()>& step)
{
    // The worker stores the result before it sets this flag, so a loop that sees true also finds
    // the result complete. The lambda refers to locals of this function, which is valid because
    // the thread is joined before they go.
    std::atomic<bool> done{false};
    HRESULT result = E_FAIL;
    std::thread worker([&] {
        result = step();
        done = true;
    });
    while (!done) {
        MSG msg;
        // Empties the whole queue on each round. The progress texts posted by the worker and the
        // click on Cancel are handled here; without this loop the dialog would freeze and a cancel
        // would never be counted.
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        // Keeps the wait from using a full processor core, at the price of noticing messages and
        // the end some milliseconds late.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();
    return result;
}

} // namespace

// The target is written only on success, so a caller's default survives a failed read.
HRESULT WiaReadLongProperty(IWiaPropertyStorage* storage, const PROPSPEC* spec, LONG* value)
{
    if (!storage || !spec || !value) return E_POINTER;
    PROPVARIANT v;
    const HRESULT hr = ReadOne(storage, spec, v);
    if (hr != S_OK) return hr;
    HRESULT result = S_OK;
    switch (v.vt) {
    case VT_I1: *value = LONG(v.cVal); break;
    case VT_I2: *value = LONG(v.iVal); break;
    case VT_UI1: *value = LONG(v.bVal); break;
    case VT_UI2: *value = LONG(v.uiVal); break;
    // The 32-bit types share the same storage, so an unsigned value above 0x7FFFFFFF arrives as a
    // negative number.
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT: *value = v.lVal; break;
    // The conversion cuts off the fraction, so adding a half first rounds values from zero up:
    // 149.6 becomes 150.1 and then 150.
    case VT_R4: *value = LONG(double(v.fltVal) + 0.5); break;
    case VT_R8: *value = LONG(v.dblVal + 0.5); break;
    default: result = E_FAIL; break;
    }
    PropVariantClear(&v);
    return result;
}

HRESULT WiaReadGuidProperty(IWiaPropertyStorage* storage, const PROPSPEC* spec, GUID* value)
{
    if (!storage || !spec || !value) return E_POINTER;
    PROPVARIANT v;
    const HRESULT hr = ReadOne(storage, spec, v);
    if (hr != S_OK) return hr;
    HRESULT result = E_FAIL;
    if (v.vt == VT_CLSID && v.puuid) {
        *value = *v.puuid;
        result = S_OK;
    } else if ((v.vt == VT_BSTR || v.vt == VT_LPWSTR) && v.pwszVal) {
        result = CLSIDFromString(v.pwszVal, value);
    } else if (v.vt == VT_LPSTR && v.pszVal) {
        // A GUID in braces has 38 characters (32 digits, 4 hyphens, 2 braces), and the 39th
        // element stays zero as the terminator. Longer text is cut there. The BYTE cast keeps
        // characters above 127 from being sign-extended.
        WCHAR wide[39] = {};
        for (int i = 0; i < 38 && v.pszVal[i]; ++i) wide[i] = WCHAR(BYTE(v.pszVal[i]));
        result = CLSIDFromString(wide, value);
    }
    PropVariantClear(&v);
    return result;
}

HRESULT WiaGetImage(HWND parent, LONG deviceType, LONG flags, LONG intent, IWiaDevMgr* suppliedManager,
                    IWiaItem* suppliedRoot, WiaProgressCallback progress, void* progressParam, GUID* pFormat,
                    LONG* plCount, IStream*** pppStream)
{
    WriteLog("WIA: on XP system\n");
    if (!plCount || !pppStream) return E_POINTER;
    *plCount = 0;
    *pppStream = nullptr;

    Held<IWiaItem> root;
    if (suppliedRoot) {
        // The guard releases what it holds, so it needs a reference of its own; the caller's stays
        // untouched.
        suppliedRoot->AddRef();
        root.p = suppliedRoot;
    } else {
        Held<IWiaDevMgr> manager;
        if (suppliedManager) {
            suppliedManager->AddRef();
            manager.p = suppliedManager;
        } else {
            void* pv = nullptr;
            const HRESULT hr = WiaCreateInstance(CLSID_WiaDevMgr, nullptr, CLSCTX_ALL, IID_IWiaDevMgr, &pv);
            if (FAILED(hr)) return hr;
            manager.p = static_cast<IWiaDevMgr*>(pv);
        }
        WriteLog("1. Display the device selection common dialog\n");
        const HRESULT hr = manager.p->SelectDeviceDlg(parent, deviceType, 0, nullptr, &root.p);
        // S_FALSE, the user's cancel, counts as a success code and has to be tested separately, or
        // the code would go on without a device.
        if (FAILED(hr) || hr == S_FALSE) return hr;
        if (!root.p) return E_FAIL;
    }

    WriteLog("WIA: Device selected\n");
    WriteLog("WIA: Display the image selection common dialog\n");
    std::vector<IWiaItem*> chosen;
    HRESULT hr = root.p->DeviceDlg(parent, flags, intent, chosen);
    // The chosen items are given up on every way out.
    struct Items
    {
        // Refers to the vector instead of copying it, and stands before the result check so that
        // items delivered along with a failure are released too.
        std::vector<IWiaItem*>& v;
        ~Items()
        {
            for (IWiaItem* i : v)
                if (i) i->Release();
        }
    } items{chosen};
    if (FAILED(hr) || hr == S_FALSE) {
        WriteLog("WIA: Error:  Failed image selection dialog\n");
        return hr;
    }

    // When several images are allowed and a scanner has its feeder selected, a page count of 0
    // asks for all the pages in it. The device type is in the high word: 0x00010001 gives 1, a
    // scanner. A device without these properties just skips the step.
    if (!(flags & WIA_DEVICE_DIALOG_SINGLE_IMAGE)) {
        Held<IWiaPropertyStorage> rootProps;
        if (FAILED(Ask(root.p, IID_IWiaPropertyStorage, rootProps))) return E_NOINTERFACE;
        PROPSPEC spec;
        spec.propid = WIA_DIP_DEV_TYPE;
        LONG type = 0;
        if (SUCCEEDED(WiaReadLongProperty(rootProps.p, &spec, &type)) && HIWORD(type) == StiDeviceTypeScanner) {
            spec.propid = WIA_DPS_DOCUMENT_HANDLING_SELECT;
            LONG handling = 0;
            if (SUCCEEDED(WiaReadLongProperty(rootProps.p, &spec, &handling)) && (handling & FEEDER))
                WriteLong(rootProps.p, WIA_DPS_PAGES, 0, WIA_DPS_FIRST);
        }
    }

    // Declared before the callback and therefore destroyed after it, since the callback is given
    // this dialog as a plain pointer.
    Held<CWiaProgressDlg> dialog;
    if (!progress) {
        progress = WiaDefaultProgressCallback;
        dialog.p = new CWiaProgressDlg(parent);
        // The dialog's count starts at zero; this makes it one, and the guard's Release then
        // deletes the object.
        dialog.p->AddRef();
        progressParam = dialog.p;
    }

    WriteLog("WIA: Create the data callback interface\n");
    Held<CWiaDataCallback> callback(new CWiaDataCallback(progress, progressParam, plCount, pppStream));
    callback.p->AddRef();

    WriteLog("WIA: plCount = %d\n", (int)*plCount);
    WriteLog("WIA: Start the transfer of the selected items count = %d\n", (int)chosen.size());
    GUID localFormat = GUID_NULL;
    // With a caller's GUID this works both ways: a set format is used as it is, while GUID_NULL is
    // replaced by the format found below, which the caller can read afterwards.
    GUID* format = pFormat ? pFormat : &localFormat;
    for (IWiaItem* item : chosen) {
        if (!item) continue;
        Held<IWiaPropertyStorage> props;
        if (FAILED(Ask(item, IID_IWiaPropertyStorage, props))) {
            WriteLog("WIA: Error: Failed the transfer of the selected items - WiaPropertyStorage\n");
            return E_NOINTERFACE;
        }
        Held<IWiaDataTransfer> transfer;
        if (FAILED(Ask(item, IID_IWiaDataTransfer, transfer))) {
            WriteLog("WIA: Error: Failed the transfer of the selected items - IWiaDataTransfer\n");
            return E_NOINTERFACE;
        }
        WriteLog("WIA: Set the transfer type\n");
        // idtGetBandedData delivers through a callback, so the item has to be switched to that
        // transfer type first.
        hr = WriteLong(props.p, WIA_IPA_TYMED, TYMED_CALLBACK, WIA_IPA_FIRST);
        if (FAILED(hr)) {
            WriteLog("WIA: Error: Failed to set the transfer type\n");
            return hr;
        }
        // The first item's preferred format serves every item of the call.
        if (IsEqualGUID(*format, GUID_NULL)) {
            PROPSPEC spec;
            spec.propid = WIA_IPA_PREFERRED_FORMAT;
            hr = WiaReadGuidProperty(props.p, &spec, format);
            if (FAILED(hr)) {
                WriteLog("WIA: Error: Failed to read the preferred format\n");
                return hr;
            }
        }
        WriteLog("WIA: Set the transfer format\n");
        {
            PROPSPEC spec;
            spec.propid = WIA_IPA_FORMAT;
            PROPVARIANT v;
            // PropVariantClear frees the GUID as task memory, so the variant needs its own
            // allocated copy; pointing it at the format itself would free memory that was never
            // allocated that way.
            v.puuid = static_cast<CLSID*>(CoTaskMemAlloc(sizeof(CLSID)));
            if (!v.puuid) return E_OUTOFMEMORY;
            *v.puuid = *format;
            v.vt = VT_CLSID;
            hr = props.p->WriteMultiple(1, &spec, &v, WIA_IPA_FIRST);
            PropVariantClear(&v);
            if (FAILED(hr)) {
                WriteLog("WIA: Error: Failed to set the transfer format\n");
                return hr;
            }
        }
        WriteLog("WIA: Read the transfer buffer size from the device, default to 64K\n");
        LONG bufferSize = 0;
        {
            PROPSPEC spec;
            spec.propid = WIA_IPA_BUFFER_SIZE;
            // A missing, zero or negative size falls back to 65536, which makes the doubled size
            // below 131072.
            if (FAILED(WiaReadLongProperty(props.p, &spec, &bufferSize)) || bufferSize <= 0) bufferSize = 65536;
        }
        WriteLog("WIA: Choose double buffered transfer for better performance\n");
        WIA_DATA_TRANSFER_INFO info{};
        info.ulSize = sizeof info;
        info.ulBufferSize = ULONG(bufferSize) * 2;
        info.bDoubleBuffer = TRUE;
        WriteLog("WIA: Start the transfer\n");
        // Plain pointers are enough for the worker, because the guards in this frame outlive the
        // call, which returns only after the thread has ended.
        IWiaDataTransfer* t = transfer.p;
        CWiaDataCallback* cb = callback.p;
        hr = RunPumping([t, cb, &info] { return t->idtGetBandedData(&info, cb); });
        // A cancel or an error ends the loop, so the remaining items are not transferred.
        if (FAILED(hr) || hr == S_FALSE) {
            WriteLog("WIA: Error: idtGetBandedData() failed\n");
            return hr;
        }
    }
    return S_OK;
}

// The format GUID decides before the bytes do: data declared as JPEG gets "jpg" even if it starts
// with "BM". Each signature test checks the size first, so short or null data is never read past
// its end.
CString WiaFileExtension(const GUID& format, const BYTE* pData, size_t nSize)
{
    if (IsEqualGUID(format, WiaImgFmt_JPEG)) return "jpg";
    if (IsEqualGUID(format, WiaImgFmt_BMP) || IsEqualGUID(format, WiaImgFmt_MEMORYBMP)) return "bmp";
    if (IsEqualGUID(format, WiaImgFmt_PNG)) return "png";
    if (pData && nSize >= 2 && pData[0] == 'B' && pData[1] == 'M') return "bmp";
    if (pData && nSize >= 3 && pData[0] == 0xFF && pData[1] == 0xD8 && pData[2] == 0xFF) return "jpg";
    if (pData && nSize >= 8 && std::memcmp(pData, "\x89PNG\r\n\x1a\n", 8) == 0) return "png";
    return CString();
}
