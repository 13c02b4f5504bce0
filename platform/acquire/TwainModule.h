// The imaging toolkit's TWAIN module, over SANE: sources are SANE devices by name, the current
// source is chosen through a properties record, and an acquisition scans one page at the
// device's resolution into a 24-bit packed DIB. Every call answers 1 on success.
#pragma once

#include "platform/acquire/SaneScanner.h"
#include "platform/base/Win32Types.h"

#define TWAIN_SUCCESS 1
#define TWAIN_FAILURE 0

// Acquisition flags: the source's settings dialog is shown before the scan, modally.
#define TWAIN_SHOW_USER_INTERFACE 0x0001
#define TWAIN_MODAL_USER_INTERFACE 0x0002

// Applying a properties record: select the source named in it.
#define TWAIN_PROPERTIES_SOURCE 32

// The properties record: its size in the first 32-bit field, the application's name and the
// source's name as zero-terminated UTF-8 text fields.
constexpr int kTwainPropertiesSize = 220;
constexpr int kTwainAppNameOffset = 76;
constexpr int kTwainAppNameLength = 36;
constexpr int kTwainSourceNameOffset = 112;
constexpr int kTwainSourceNameLength = 108;

// Called once per source with its name and the caller's value; 0 stops the enumeration.
typedef int (*TWAINSOURCEPROC)(const char* pszName, void* pUserData);

// Our settings dialog for a source (resolution, colour mode, area). It gets the device's current
// options and changes them; FALSE cancels the acquisition.
typedef BOOL (*TWAINOPTIONSDIALOGPROC)(HWND hOwner, const char* pszSource, ScanOptions* pOptions);

int TwainIsAvailable(HWND hOwner);
int TwainEnumSources(HWND hOwner, TWAINSOURCEPROC pfnCallback, void* pUserData);
int TwainGetProperties(BYTE* pRecord);
int TwainSetProperties(HWND hOwner, const BYTE* pRecord, DWORD dwFlags);
// A new global block with the packed DIB on success; the caller frees it.
int TwainAcquireDib(HWND hOwner, HGLOBAL* phDib, DWORD dwFlags);
int TwainClose(HWND hOwner);

// The current source's name; empty when none has been chosen (the first device is then used).
CString TwainGetCurrentSource();
// The dialog shown when an acquisition asks for the source's user interface: ScanOptionsDialog
// (ScanDialogs.h) unless another is set; with none (null) the acquisition runs with the device's
// own settings.
void TwainSetOptionsDialog(TWAINOPTIONSDIALOGPROC pfnDialog);
// Result of the last acquisition, for callers that want to tell failures apart.
ScanResult TwainGetLastScanResult();

// Copies UTF-8 text into a zero-terminated field of the given length, cut at a character
// boundary when it is longer.
void TwainCopyTextField(BYTE* pField, int nFieldLength, const char* pszText);
