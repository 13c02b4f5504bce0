/*
 * Presents SANE scanners and gphoto cameras as one tree of reference-counted items and delivers
 * their pictures as file bytes, to memory, to a file or in bands. WiaCreateInstance makes a
 * CWiaDevMgr, which lists devices and turns a device id into a root CWiaItem; the root's children
 * are the pictures, and Transfer on a child fetches the data. Items hold only the names needed to
 * reach a device, which is opened anew for each listing or transfer. The two dialog pointers are
 * shared by the whole program and may be null.
 */
#include "platform/acquire/Wia.h"

#include "platform/acquire/GphotoCamera.h"
#include "platform/acquire/ScanDialogs.h"
#include "platform/acquire/SaneScanner.h"
#include "platform/base/GlobalMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_WiaDevMgr = {0xa1f4e726, 0x8cf1, 0x11d1, {0xbf, 0x92, 0x00, 0x60, 0x08, 0x1e, 0xd8, 0x11}};
const IID IID_IWiaDevMgr = {0x5eb2502a, 0x8cf1, 0x11d1, {0xbf, 0x92, 0x00, 0x60, 0x08, 0x1e, 0xd8, 0x11}};
const IID IID_IWiaItem = {0x4db1ad10, 0x3391, 0x11d2, {0x9a, 0x33, 0x00, 0xc0, 0x4f, 0xa3, 0x61, 0x45}};
const IID IID_IWiaPropertyStorage = {0x98b5e8a0, 0x29cc, 0x491a, {0xaa, 0xc0, 0xe6, 0xdb, 0x4f, 0xdc, 0xce, 0xb6}};
const IID IID_IWiaDataTransfer = {0xa6cef998, 0xa5b0, 0x11d2, {0xa0, 0x8f, 0x00, 0xc0, 0x4f, 0x72, 0xdc, 0x3c}};
const IID IID_IWiaDataCallback = {0xa558a866, 0xa5b0, 0x11d2, {0xa0, 0x8f, 0x00, 0xc0, 0x4f, 0x72, 0xdc, 0x3c}};
const GUID WiaImgFmt_MEMORYBMP = {0xb96b3caa, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID WiaImgFmt_BMP = {0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID WiaImgFmt_JPEG = {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID WiaImgFmt_PNG = {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID WiaImgFmt_GIF = {0xb96b3cb0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID WiaImgFmt_TIFF = {0xb96b3cb1, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

namespace {

WIASELECTDEVICEPROC g_deviceDialog = WiaSelectDeviceDialog;
WIASELECTITEMSPROC g_itemsDialog = WiaSelectPicturesDialog;

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// Goes by the text after the last dot, ignoring case: "IMG_1.JPG" has its dot at 5, leaving "JPG"
// and so JPEG. A name with no dot or an unlisted extension counts as BMP. The result refers to a
// global constant, so callers may keep its address.
const GUID& FormatOfName(const CString& name)
{
    const int dot = name.ReverseFind('.');
    const CString ext = dot >= 0 ? name.Mid(dot + 1) : CString();
    if (Utf8CompareNoCase(ext.GetString(), "jpg") == 0 || Utf8CompareNoCase(ext.GetString(), "jpeg") == 0)
        return WiaImgFmt_JPEG;
    if (Utf8CompareNoCase(ext.GetString(), "png") == 0) return WiaImgFmt_PNG;
    if (Utf8CompareNoCase(ext.GetString(), "gif") == 0) return WiaImgFmt_GIF;
    if (Utf8CompareNoCase(ext.GetString(), "tif") == 0 || Utf8CompareNoCase(ext.GetString(), "tiff") == 0)
        return WiaImgFmt_TIFF;
    return WiaImgFmt_BMP;
}

// memcpy because the BMP header fields written with these sit at offsets such as 2, 6 and 10,
// which are not aligned for a DWORD.
void Put16(BYTE* p, WORD v) { std::memcpy(p, &v, 2); }
void Put32(BYTE* p, DWORD v) { std::memcpy(p, &v, 4); }

// Writes beside the target and renames at the end, so the path never shows a half-written picture
// and a failed write leaves an earlier file there as it was.
HRESULT WriteFileWhole(const char* path, const std::vector<BYTE>& bytes)
{
    if (!path) return E_POINTER;
    const std::string tmp = std::string(path) + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return E_FAIL;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is checked as well because buffered data may only reach the disk there, and a full
    // disk can first show at that point. It stands first in the condition so that the file is
    // closed on the failure path too.
    if (std::fclose(f) != 0 || !written || std::rename(tmp.c_str(), path) != 0) {
        std::remove(tmp.c_str());
        return E_FAIL;
    }
    return S_OK;
}

// The count starts at 1, which belongs to whoever called new; an object handed out straight from
// new needs no AddRef.
template <class Interface> class CRefCounted : public Interface
{
public:
    virtual ~CRefCounted() = default;
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The new count is kept in a local because the object may be gone by the return, and so
        // that only the thread that reached zero deletes.
        const ULONG n = --m_refs;
        if (n == 0) delete this;
        return n;
    }

private:
    std::atomic<ULONG> m_refs{1};
};

// What an item reaches of its device.
struct DeviceLink
{
    WiaDeviceInfo info;
    std::string scanner; // SANE device name
    std::string cameraModel, cameraPort;
};

// Root items answer the device's type, its document handling (flatbed) and the page count; image
// items their transfer type, preferred and chosen format and buffer size.
class CWiaItem final : public CRefCounted<IWiaItem>, public IWiaPropertyStorage, public IWiaDataTransfer
{
public:
    // Both the answer to WIA_IPA_BUFFER_SIZE and the band size used when a transfer names none.
    static constexpr LONG kBufferSize = 65536;
    static constexpr LONG kFlatbed = 0x002;

    // A root item of a device, or an image item (a camera picture, or the scanner's page).
    CWiaItem(const DeviceLink& device, bool root, const CameraPictureInfo* picture = nullptr)
        : m_device(device), m_root(root)
    {
        if (picture) m_picture = *picture;
        // Has to follow the picture assignment, since a camera item's format is derived from the
        // picture's name.
        m_format = PreferredFormat();
    }

    // The three interfaces are separate base subobjects, so the casts give different addresses.
    // IID_IUnknown goes through IWiaItem each time, which keeps one identity pointer per object.
    // Roots refuse the data transfer interface because they have no picture of their own.
    HRESULT QueryInterface(const IID& riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (SameGuid(riid, IID_IUnknown) || SameGuid(riid, IID_IWiaItem))
            *ppv = static_cast<IWiaItem*>(this);
        else if (SameGuid(riid, IID_IWiaPropertyStorage))
            *ppv = static_cast<IWiaPropertyStorage*>(this);
        else if (SameGuid(riid, IID_IWiaDataTransfer) && !m_root)
            *ppv = static_cast<IWiaDataTransfer*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // Overrides AddRef and Release for all three bases at once, so a reference taken through one
    // interface can be released through another. The base template alone covers only IWiaItem.
    ULONG AddRef() override { return CRefCounted::AddRef(); }
    ULONG Release() override { return CRefCounted::Release(); }

    HRESULT ReadMultiple(ULONG count, const PROPSPEC* specs, PROPVARIANT* values) override
    {
        if (count && (!specs || !values)) return E_POINTER;
        HRESULT result = S_OK;
        for (ULONG i = 0; i < count; ++i) {
            PROPVARIANT& v = values[i];
            v = PROPVARIANT();
            if (specs[i].ulKind != PRSPEC_PROPID) {
                result = S_FALSE;
                continue;
            }
            // A case answers by setting VT_I4 with number, or by pointing guid at a format. One
            // that breaks out with neither leaves the value empty and turns the overall result
            // into S_FALSE, while the remaining properties are still read.
            LONG number = 0;
            const GUID* guid = nullptr;
            switch (specs[i].propid) {
            case WIA_DIP_DEV_TYPE:
                if (!m_root) break;
                // The device type sits in the high word, so a scanner (1) reads as 65536 and a
                // camera (2) as 131072; callers shift it back down.
                number = LONG(m_device.info.type) << 16;
                v.vt = VT_I4;
                break;
            case WIA_DPS_DOCUMENT_HANDLING_SELECT:
                if (!m_root || !IsScanner()) break;
                number = kFlatbed;
                v.vt = VT_I4;
                break;
            case WIA_DPS_PAGES:
                if (!m_root || !IsScanner()) break;
                number = m_pages;
                v.vt = VT_I4;
                break;
            case WIA_IPA_TYMED:
                if (m_root) break;
                number = m_tymed;
                v.vt = VT_I4;
                break;
            case WIA_IPA_BUFFER_SIZE:
                if (m_root) break;
                number = kBufferSize;
                v.vt = VT_I4;
                break;
            case WIA_IPA_PREFERRED_FORMAT:
                if (!m_root) guid = &PreferredFormat();
                break;
            case WIA_IPA_FORMAT:
                if (!m_root) guid = &m_format;
                break;
            default: break;
            }
            if (guid) {
                // The value is a copy that the caller frees with CoTaskMemFree or by clearing the
                // PROPVARIANT, so it stays valid after the item is gone.
                v.puuid = static_cast<CLSID*>(CoTaskMemAlloc(sizeof(CLSID)));
                if (!v.puuid) return E_OUTOFMEMORY;
                *v.puuid = *guid;
                v.vt = VT_CLSID;
            } else if (v.vt == VT_I4) {
                v.lVal = number;
            } else {
                result = S_FALSE;
            }
        }
        return result;
    }

    HRESULT WriteMultiple(ULONG count, const PROPSPEC* specs, const PROPVARIANT* values, PROPID) override
    {
        if (count && (!specs || !values)) return E_POINTER;
        // All or nothing: every value is checked before any is taken.
        LONG pages = m_pages, tymed = m_tymed;
        GUID format = m_format;
        for (ULONG i = 0; i < count; ++i) {
            const PROPVARIANT& v = values[i];
            if (specs[i].ulKind != PRSPEC_PROPID) return E_INVALIDARG;
            switch (specs[i].propid) {
            case WIA_DPS_PAGES:
                // Zero is accepted as a page count; only negative values are refused.
                if (!m_root || !IsScanner() || v.vt != VT_I4 || v.lVal < 0) return E_INVALIDARG;
                pages = v.lVal;
                break;
            case WIA_IPA_TYMED:
                if (m_root || v.vt != VT_I4 || v.lVal != TYMED_CALLBACK) return E_INVALIDARG;
                tymed = v.lVal;
                break;
            case WIA_IPA_FORMAT:
                // Keeps m_format within what Transfer can supply, which idtGetBandedData relies on
                // when it labels the data with m_format.
                if (m_root || v.vt != VT_CLSID || !v.puuid || !Offers(*v.puuid)) return E_INVALIDARG;
                format = *v.puuid;
                break;
            default: return E_INVALIDARG;
            }
        }
        m_pages = pages;
        m_tymed = tymed;
        m_format = format;
        return S_OK;
    }

    // The messages go out as status, header, data bands, termination. The whole picture is fetched
    // before the header, because the header has to state its total size.
    HRESULT idtGetBandedData(WIA_DATA_TRANSFER_INFO* info, IWiaDataCallback* callback) override
    {
        if (!info || !callback) return E_POINTER;
        if (m_root || m_tymed != TYMED_CALLBACK) return E_INVALIDARG;
        HRESULT hr =
            callback->BandedDataCallback(IT_MSG_STATUS, IT_STATUS_TRANSFER_FROM_DEVICE, 0, 0, 0, 0, 0, nullptr);
        // S_FALSE here cancels before the device has been opened.
        if (hr != S_OK) return hr;
        std::vector<BYTE> bytes;
        GUID format{};
        hr = Transfer(bytes, &format);
        if (hr != S_OK) return hr;
        // A memory BMP is the DIB alone.
        const bool memoryBmp = SameGuid(m_format, WiaImgFmt_MEMORYBMP);
        // The scanned page comes from Transfer as a BMP file; skipping its 14-byte file header
        // leaves the packed DIB. Other formats are passed on unchanged.
        const size_t skip = memoryBmp && bytes.size() >= 14 ? 14 : 0;
        const size_t total = bytes.size() - skip;
        // Sizes and offsets travel to the callback as LONG, so anything above 2 GB less one byte
        // cannot be described.
        if (total > size_t(0x7FFFFFFF)) return E_OUTOFMEMORY;
        // Lives on this stack frame: the callback has to copy what it needs before returning.
        WIA_DATA_CALLBACK_HEADER header{sizeof(WIA_DATA_CALLBACK_HEADER), m_format, LONG(total), 1};
        hr = callback->BandedDataCallback(IT_MSG_DATA_HEADER, IT_STATUS_TRANSFER_TO_CLIENT, 0, 0, sizeof header, 0, 0,
                                          reinterpret_cast<BYTE*>(&header));
        if (hr != S_OK) return hr;
        // A request of 0 means 65536 bytes, and larger requests are capped at 16 MiB.
        const size_t band = info->ulBufferSize ? std::min<size_t>(info->ulBufferSize, 1 << 24) : size_t(kBufferSize);
        // With 150000 bytes and a band of 65536 this sends 65536, 65536 and 18928 bytes at offsets
        // 0, 65536 and 131072, reporting 43, 87 and 100 percent. Offsets count from after the
        // skipped header. An empty picture sends no band, so the division by total is never
        // reached with zero.
        for (size_t at = 0; at < total; at += band) {
            const size_t n = std::min(band, total - at);
            const LONG percent = LONG((at + n) * 100 / total);
            hr = callback->BandedDataCallback(IT_MSG_DATA, IT_STATUS_TRANSFER_TO_CLIENT, percent, LONG(at), LONG(n), 0,
                                              0, bytes.data() + skip + at);
            if (hr != S_OK) return hr;
        }
        hr = callback->BandedDataCallback(IT_MSG_TERMINATION, IT_STATUS_TRANSFER_TO_CLIENT, 100, 0, 0, 0, 0, nullptr);
        // All data has been delivered by now, so S_FALSE from the last message still counts as
        // success.
        return FAILED(hr) ? hr : S_OK;
    }

    HRESULT GetItemType(LONG* type) override
    {
        if (!type) return E_POINTER;
        *type = m_root ? (WiaItemTypeRoot | WiaItemTypeDevice | WiaItemTypeFolder)
                       : (WiaItemTypeImage | WiaItemTypeFile | WiaItemTypeTransfer);
        return S_OK;
    }

    HRESULT GetName(CString* name) override
    {
        if (!name) return E_POINTER;
        *name = m_root ? m_device.info.name : (IsScanner() ? CString("Scan") : m_picture.name);
        return S_OK;
    }

    // Children are created with a count of 1, and that reference passes to the caller. The list is
    // cleared without releasing what it held, so the caller must have released earlier items.
    HRESULT EnumChildItems(std::vector<IWiaItem*>& items) override
    {
        items.clear();
        if (!m_root) return S_FALSE;
        if (IsScanner()) {
            // The page item is made without contacting the scanner; a missing device shows up only
            // in Transfer. A camera, by contrast, has to be opened here to list its pictures.
            items.push_back(new CWiaItem(m_device, false));
            return S_OK;
        }
        CGphotoCamera camera;
        if (!camera.Open(m_device.cameraModel.c_str(), m_device.cameraPort.c_str())) return WIA_ERROR_OFFLINE;
        std::vector<CameraPictureInfo> pictures;
        if (!camera.ListPictures(pictures)) return WIA_ERROR_OFFLINE;
        for (const CameraPictureInfo& p : pictures) items.push_back(new CWiaItem(m_device, false, &p));
        return S_OK;
    }

    // Gets all children, lets the dialog pick by index, then moves the picked references to the
    // caller and releases the rest. The names are collected in item order, so an index into names
    // is also an index into items.
    HRESULT DeviceDlg(HWND parent, LONG flags, LONG, std::vector<IWiaItem*>& chosen) override
    {
        chosen.clear();
        if (!m_root) return E_INVALIDARG;
        std::vector<IWiaItem*> items;
        HRESULT hr = EnumChildItems(items);
        if (FAILED(hr)) return hr;
        std::vector<int> picks;
        if (g_itemsDialog) {
            std::vector<CString> names;
            for (IWiaItem* it : items) {
                CString n;
                it->GetName(&n);
                names.push_back(n);
            }
            hr = g_itemsDialog(parent, flags, names, picks);
        } else {
            hr = S_OK;
            for (int i = 0; i < static_cast<int>(items.size()); ++i) picks.push_back(i);
        }
        if (hr == S_OK) {
            // Applied after the dialog, so the single-image rule holds even if the dialog returned
            // several; the first pick stays.
            if ((flags & WIA_DEVICE_DIALOG_SINGLE_IMAGE) && picks.size() > 1)
                picks.erase(picks.begin() + 1, picks.end());
            for (int i : picks) {
                // Indexes out of range are ignored. Taken slots are nulled below, so a repeated
                // pick such as 1, 1 yields the item once and the clean-up loop cannot release what
                // the caller now owns.
                if (i < 0 || i >= static_cast<int>(items.size()) || !items[i]) continue;
                chosen.push_back(items[i]);
                items[i] = nullptr;
            }
            // An accepted dialog with no usable pick is reported like a cancellation.
            if (chosen.empty()) hr = S_FALSE;
        }
        // Reached after a cancelled or failed dialog too, so the children are released on those
        // paths as well.
        for (IWiaItem* it : items)
            if (it) it->Release();
        return hr;
    }

    // Opens the device for this one call, so two calls on a scanner item make two scans. Bytes are
    // cleared first, and the scanner path fills them only after a successful scan. The format
    // reported is that of the file: BMP for a scan even when the item is set to memory BMP.
    HRESULT Transfer(std::vector<BYTE>& bytes, GUID* format) override
    {
        bytes.clear();
        if (m_root) return E_INVALIDARG;
        if (IsScanner()) {
            CSaneScanner scanner;
            if (!scanner.Open(m_device.scanner.c_str())) return WIA_ERROR_OFFLINE;
            HGLOBAL dib = nullptr;
            const ScanResult r = scanner.Scan(&dib);
            if (r == ScanResult::Cancelled) return S_FALSE;
            if (r != ScanResult::Ok) return r == ScanResult::TooLarge ? E_OUTOFMEMORY : WIA_ERROR_INVALID_IMAGE;
            const SIZE_T size = GlobalSize(dib);
            const BYTE* p = static_cast<const BYTE*>(GlobalLock(dib));
            // Builds a BMP file by putting the 14-byte file header before the DIB: signature at 0,
            // file size at 2, zeros at 6, pixel offset at 10. That offset is 14 + 40 = 54, since a
            // 24-bit DIB has no colour table between its info header and its pixels.
            bytes.resize(14 + size);
            Put16(bytes.data(), 0x4D42);
            Put32(bytes.data() + 2, static_cast<DWORD>(14 + size));
            Put32(bytes.data() + 6, 0);
            Put32(bytes.data() + 10, 14 + sizeof(BITMAPINFOHEADER));
            std::memcpy(bytes.data() + 14, p, size);
            GlobalUnlock(dib);
            // The block from Scan belongs to this method, which has copied it by now.
            GlobalFree(dib);
            if (format) *format = WiaImgFmt_BMP;
            return S_OK;
        }
        CGphotoCamera camera;
        if (!camera.Open(m_device.cameraModel.c_str(), m_device.cameraPort.c_str())) return WIA_ERROR_OFFLINE;
        if (!camera.Download(m_picture, bytes)) return WIA_ERROR_INVALID_IMAGE;
        if (format) *format = FormatOfName(m_picture.name);
        return S_OK;
    }

    HRESULT TransferToFile(const char* path, GUID* format) override
    {
        if (!path) return E_POINTER;
        std::vector<BYTE> bytes;
        // The picture is complete in memory before the disk is touched, so a device failure
        // creates no file at all. S_FALSE from a cancelled scan is passed on in the same way.
        const HRESULT hr = Transfer(bytes, format);
        if (hr != S_OK) return hr;
        return WriteFileWhole(path, bytes);
    }

private:
    // A non-empty SANE name is the sole mark of a scanner; CreateDevice leaves it empty for
    // cameras.
    bool IsScanner() const { return !m_device.scanner.empty(); }
    const GUID& PreferredFormat() const { return IsScanner() ? WiaImgFmt_MEMORYBMP : FormatOfName(m_picture.name); }
    // A scanner's page as a memory BMP or a BMP file; a camera's picture only as the file it is.
    bool Offers(const GUID& format) const
    {
        if (IsScanner()) return SameGuid(format, WiaImgFmt_MEMORYBMP) || SameGuid(format, WiaImgFmt_BMP);
        return SameGuid(format, PreferredFormat());
    }

    DeviceLink m_device;
    bool m_root;
    CameraPictureInfo m_picture;
    LONG m_pages = 1;
    LONG m_tymed = TYMED_CALLBACK;
    GUID m_format{};
};

// Holds no device list: each call enumerates again, so it sees devices as they are at that moment.
class CWiaDevMgr final : public CRefCounted<IWiaDevMgr>
{
public:
    HRESULT QueryInterface(const IID& riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (!SameGuid(riid, IID_IUnknown) && !SameGuid(riid, IID_IWiaDevMgr)) return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<IWiaDevMgr*>(this);
        return S_OK;
    }

    HRESULT EnumDevices(std::vector<WiaDeviceInfo>& devices) override
    {
        devices.clear();
        std::vector<ScanDeviceInfo> scanners;
        // One failing library does not hide the devices of the other. The result is a failure only
        // when both listings fail, so S_OK may come with an empty list.
        const bool sane = CSaneScanner::ListDevices(scanners);
        for (const ScanDeviceInfo& s : scanners) {
            CString name = s.vendor;
            // Vendor and model are joined by a space, either one stands alone if the other is
            // empty, and the SANE name serves when both are.
            if (!s.model.IsEmpty()) name += name.IsEmpty() ? s.model : " " + s.model;
            if (name.IsEmpty()) name = s.name;
            devices.push_back({"scanner:" + s.name, name, StiDeviceTypeScanner});
        }
        std::vector<CameraDeviceInfo> cameras;
        const bool gphoto = CGphotoCamera::ListCameras(cameras);
        for (const CameraDeviceInfo& c : cameras)
            devices.push_back({"camera:" + c.port + "|" + c.model, c.model, StiDeviceTypeDigitalCamera});
        return sane || gphoto ? S_OK : E_FAIL;
    }

    HRESULT CreateDevice(const char* id, IWiaItem** root) override
    {
        if (!id || !root) return E_POINTER;
        *root = nullptr;
        std::vector<WiaDeviceInfo> devices;
        // The id must match a device present now, so one that was saved earlier and has since been
        // unplugged gives WIA_ERROR_OFFLINE.
        EnumDevices(devices);
        for (const WiaDeviceInfo& d : devices) {
            if (d.id != id) continue;
            DeviceLink link;
            link.info = d;
            const std::string s = id;
            if (d.type == StiDeviceTypeScanner) {
                // Drops the 8 characters of "scanner:", so "scanner:test:0" opens "test:0".
                link.scanner = s.substr(8);
            } else {
                // "camera:" is 7 characters: in "camera:usb:001,004|X" the bar is at 18, giving
                // the 11-character port "usb:001,004" and the model "X". The bar is present
                // because the id equals one built by EnumDevices. The split is at the first bar,
                // so later ones stay in the model. Changing the id layout there means changing
                // these offsets too.
                const size_t bar = s.find('|');
                link.cameraPort = s.substr(7, bar - 7);
                link.cameraModel = s.substr(bar + 1);
            }
            *root = new CWiaItem(link, true);
            return S_OK;
        }
        return WIA_ERROR_OFFLINE;
    }

    HRESULT SelectDeviceDlg(HWND parent, LONG type, LONG, CString* id, IWiaItem** root) override
    {
        if (!root) return E_POINTER;
        *root = nullptr;
        std::vector<WiaDeviceInfo> all;
        EnumDevices(all);
        std::vector<WiaDeviceInfo> devices;
        for (const WiaDeviceInfo& d : all)
            if (type == StiDeviceTypeDefault || d.type == type) devices.push_back(d);
        if (devices.empty()) return WIA_S_NO_DEVICE_AVAILABLE;
        int chosen = 0;
        // A single match is taken without asking, as index 0; the same index is used when no
        // dialog is set.
        if (g_deviceDialog && devices.size() > 1) {
            const HRESULT hr = g_deviceDialog(parent, devices, &chosen);
            if (hr != S_OK) return hr;
            // An index outside the list is treated as a cancellation, which protects the lookups
            // below.
            if (chosen < 0 || chosen >= static_cast<int>(devices.size())) return S_FALSE;
        }
        // Stored before the device is opened, so the caller has the id even if CreateDevice then
        // finds the device gone.
        if (id) *id = devices[chosen].id;
        return CreateDevice(devices[chosen].id.GetString(), root);
    }
};

} // namespace

HRESULT WiaCreateInstance(const CLSID& rclsid, IUnknown* outer, DWORD ctx, const IID& riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Either server bit is enough, and CLSCTX_ALL contains both.
    if (!SameGuid(rclsid, CLSID_WiaDevMgr) || !(ctx & (CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER)))
        return REGDB_E_CLASSNOTREG;
    if (outer) return CLASS_E_NOAGGREGATION;
    CWiaDevMgr* mgr = new CWiaDevMgr;
    const HRESULT hr = mgr->QueryInterface(riid, ppv);
    // Drops the reference from new. After a successful query the caller's reference keeps the
    // manager alive; after a refused one this deletes it.
    mgr->Release();
    return hr;
}

void WiaSetDialogs(WIASELECTDEVICEPROC pfnDevice, WIASELECTITEMSPROC pfnItems)
{
    // Both pointers are replaced together, null included, so changing one dialog means passing the
    // other again.
    g_deviceDialog = pfnDevice;
    g_itemsDialog = pfnItems;
}
