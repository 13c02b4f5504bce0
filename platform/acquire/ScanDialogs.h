// The dialogs a scanner's driver and the picture acquisition of the desktop would bring: the scan
// settings of a source (resolution, colour mode, area in millimetres) and the choice of a WIA
// device and of its pictures. They are the acquisition's own dialogs from the start; without a
// window system (no widget application) the settings dialog keeps the device's settings and the
// choice dialogs take the first device and every picture, as without dialogs.
#pragma once

#include "platform/acquire/SaneScanner.h"
#include "platform/acquire/Wia.h"

#include <vector>

// "Scannereinstellungen": FALSE when the user cancels; the options hold the choice otherwise.
BOOL ScanOptionsDialog(HWND hOwner, const char* pszSource, ScanOptions* pOptions);
// "Gerät auswählen": S_OK with the chosen index, S_FALSE when cancelled.
HRESULT WiaSelectDeviceDialog(HWND hOwner, const std::vector<WiaDeviceInfo>& devices, int* pChosen);
// "Bilder auswählen": S_OK with the chosen indexes (one with WIA_DEVICE_DIALOG_SINGLE_IMAGE),
// S_FALSE when cancelled or nothing is chosen.
HRESULT WiaSelectPicturesDialog(HWND hOwner, LONG lFlags, const std::vector<CString>& names, std::vector<int>& chosen);

// Control ids of the dialogs, for the tests that play the user.
enum ScanDialogIds {
    IDC_SCAN_RESOLUTION = 1201,
    IDC_SCAN_MODE = 1202,
    IDC_SCAN_LEFT = 1203,
    IDC_SCAN_TOP = 1204,
    IDC_SCAN_RIGHT = 1205,
    IDC_SCAN_BOTTOM = 1206,
    IDC_SCAN_LIST = 1210,
};
