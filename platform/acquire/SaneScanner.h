// A scanner reached through SANE: the devices present, one device opened by name, the options a
// small settings dialog shows (resolution, colour mode, scan area) and the scan of one page.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <vector>

struct ScanDeviceInfo
{
    CString name; // the device's name, by which it is opened
    CString vendor;
    CString model;
    CString type; // "flatbed scanner", "virtual device", ...
};

struct ScanOptions
{
    int resolution = 0;           // dots per inch; 0 when the device has no such option
    std::vector<int> resolutions; // the values offered, or the lowest and highest of a range
    bool resolutionIsRange = false;
    CString mode; // as the device names it: "Color", "Gray", "Lineart", ...
    std::vector<CString> modes;
    bool hasArea = false; // scan area, in millimetres from the top left corner
    double left = 0, top = 0, right = 0, bottom = 0;
    double maxRight = 0, maxBottom = 0;
};

enum class ScanResult { Ok, NoDevice, Cancelled, Failed, Damaged, TooLarge };

class CSaneScanner
{
public:
    CSaneScanner() = default;
    ~CSaneScanner();
    CSaneScanner(const CSaneScanner&) = delete;
    CSaneScanner& operator=(const CSaneScanner&) = delete;

    // The local devices SANE knows now; false when SANE cannot be started. Any thread may list;
    // listings run one after the other.
    static bool ListDevices(std::vector<ScanDeviceInfo>& devices);
    // True when SANE can be started.
    static bool IsAvailable();

    bool Open(const char* name);
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }
    const CString& GetName() const { return m_name; }

    bool GetOptions(ScanOptions& options) const;
    // Sets resolution, mode and area where they differ from the device's current values; an
    // option the device does not have is left out. False when the device refuses a value.
    bool SetOptions(const ScanOptions& options);
    // The size of the picture the current options give; a height of -1 when the device cannot
    // know it before scanning.
    bool GetPictureSize(int& width, int& height) const;

    // Scans one page into a new global block holding a bottom-up 24-bit packed DIB. A device
    // that fails or disappears, a short or inconsistent picture, or one too large gives no block.
    ScanResult Scan(HGLOBAL* dib);

private:
    void* m_handle = nullptr;
    CString m_name;
};
