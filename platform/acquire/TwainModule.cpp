/*
 * Lists scanners, remembers which one is chosen, and scans a page from it into a memory block.
 * TwainSetProperties stores a name in g_currentSource once it matches a listed device;
 * TwainAcquireDib reads that name, opens the device, optionally runs the options dialog, and
 * scans. No call has to come first: with no name stored, the first listed device serves.
 * TwainAcquireDib leaves its outcome in g_lastResult, so TwainGetLastScanResult has to be read
 * before the next acquisition replaces it.
 */
#include "platform/acquire/TwainModule.h"

#include "platform/acquire/ScanDialogs.h"

#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// The current source is set and read by the program's callers on workers (a call that timed out
// may still end later) as well as on the interface thread: only under its lock.
std::mutex g_sourceMutex;
std::string g_currentSource;

std::string CurrentSource()
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    return g_currentSource;
}

void SetCurrentSource(std::string name)
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_currentSource = std::move(name);
}
TWAINOPTIONSDIALOGPROC g_optionsDialog = ScanOptionsDialog;
ScanResult g_lastResult = ScanResult::Ok;

// Reads up to the first zero byte, or the full length when there is none, so an unterminated field
// never makes it read past the end.
std::string FieldText(const BYTE* field, int length)
{
    const void* end = std::memchr(field, 0, static_cast<size_t>(length));
    const size_t n = end ? static_cast<size_t>(static_cast<const BYTE*>(end) - field) : static_cast<size_t>(length);
    return std::string(reinterpret_cast<const char*>(field), n);
}

} // namespace

void TwainCopyTextField(BYTE* field, int length, const char* text)
{
    if (!field || length <= 0) return;
    std::memset(field, 0, static_cast<size_t>(length));
    if (!text) return;
    // One byte is held back for the terminator the memset has already written: a 108-byte field
    // takes at most 107 bytes of text.
    const size_t n = Utf8CutLength(text, static_cast<size_t>(length - 1));
    std::memcpy(field, text, n);
}

int TwainIsAvailable(HWND)
{
    std::vector<ScanDeviceInfo> devices;
    return CSaneScanner::ListDevices(devices) && !devices.empty() ? TWAIN_SUCCESS : TWAIN_FAILURE;
}

int TwainEnumSources(HWND, TWAINSOURCEPROC callback, void* userData)
{
    if (!callback) return TWAIN_FAILURE;
    std::vector<ScanDeviceInfo> devices;
    if (!CSaneScanner::ListDevices(devices)) return TWAIN_FAILURE;
    for (const ScanDeviceInfo& d : devices)
        if (callback(d.name.GetString(), userData) == 0) break;
    return TWAIN_SUCCESS;
}

int TwainGetProperties(BYTE* record)
{
    if (!record) return TWAIN_FAILURE;
    DWORD size = 0;
    // Copied out rather than read through a DWORD pointer, since a BYTE record need not be
    // aligned. A record stating fewer than 220 bytes is refused before any field is touched.
    std::memcpy(&size, record, sizeof size);
    if (size < static_cast<DWORD>(kTwainPropertiesSize)) return TWAIN_FAILURE;
    TwainCopyTextField(record + kTwainSourceNameOffset, kTwainSourceNameLength, CurrentSource().c_str());
    return TWAIN_SUCCESS;
}

int TwainSetProperties(HWND, const BYTE* record, DWORD flags)
{
    if (!record) return TWAIN_FAILURE;
    DWORD size = 0;
    std::memcpy(&size, record, sizeof size);
    if (size < static_cast<DWORD>(kTwainPropertiesSize)) return TWAIN_FAILURE;
    // Without the flag the record's source name is ignored and the call still succeeds.
    if (!(flags & TWAIN_PROPERTIES_SOURCE)) return TWAIN_SUCCESS;
    const std::string name = FieldText(record + kTwainSourceNameOffset, kTwainSourceNameLength);
    std::vector<ScanDeviceInfo> devices;
    if (!CSaneScanner::ListDevices(devices)) return TWAIN_FAILURE;
    for (const ScanDeviceInfo& d : devices) {
        if (name == d.name.GetString()) {
            SetCurrentSource(name);
            return TWAIN_SUCCESS;
        }
    }
    return TWAIN_FAILURE; // an unknown source leaves the current one
}

int TwainAcquireDib(HWND owner, HGLOBAL* dib, DWORD flags)
{
    if (!dib) return TWAIN_FAILURE;
    *dib = nullptr;
    // A private copy, so a source change on another thread cannot alter the name halfway through
    // this acquisition.
    std::string source = CurrentSource();
    if (source.empty()) {
        std::vector<ScanDeviceInfo> devices;
        if (!CSaneScanner::ListDevices(devices) || devices.empty()) {
            g_lastResult = ScanResult::NoDevice;
            return TWAIN_FAILURE;
        }
        // The fallback is not stored as current, so the next acquisition picks the first device
        // afresh.
        source = devices.front().name.GetString();
    }
    CSaneScanner scanner;
    if (!scanner.Open(source.c_str())) {
        g_lastResult = ScanResult::NoDevice;
        return TWAIN_FAILURE;
    }
    if ((flags & TWAIN_SHOW_USER_INTERFACE) && g_optionsDialog) {
        ScanOptions options;
        scanner.GetOptions(options);
        // The dialog edits a local copy; the device gets the options only after it is accepted.
        if (!g_optionsDialog(owner, source.c_str(), &options)) {
            g_lastResult = ScanResult::Cancelled;
            return TWAIN_FAILURE;
        }
        if (!scanner.SetOptions(options)) {
            g_lastResult = ScanResult::Failed;
            return TWAIN_FAILURE;
        }
    }
    g_lastResult = scanner.Scan(dib);
    return g_lastResult == ScanResult::Ok ? TWAIN_SUCCESS : TWAIN_FAILURE;
}

int TwainClose(HWND)
{
    // The empty name is the "none chosen" state, which sends TwainAcquireDib back to the first
    // device.
    SetCurrentSource(std::string());
    return TWAIN_SUCCESS;
}

CString TwainGetCurrentSource() { return CString(CurrentSource().c_str()); }
void TwainSetOptionsDialog(TWAINOPTIONSDIALOGPROC dialog) { g_optionsDialog = dialog; }
ScanResult TwainGetLastScanResult() { return g_lastResult; }
