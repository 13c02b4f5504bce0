/*
 * Builds the scan dialogs from static templates and runs them modally with a pointer to a struct
 * on the caller's stack. The dialog procedure keeps that pointer in DWLP_USER, fills the controls
 * from it at WM_INITDIALOG and writes the choice back on OK. One procedure serves the settings, a
 * second the device list and both picture lists. The entry functions hand a result out only after
 * IDOK. Without a widget application they open no dialog and answer with a default.
 */
#include "platform/acquire/ScanDialogs.h"

#include "platform/user/DialogApi.h"
#include "platform/user/WinUser.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The cast gives null for a missing application object and also for a plain QCoreApplication or
// QGuiApplication, so a console run counts as having no window system even on a desktop.
bool haveWindowSystem() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The order matters: a mnemonic in a Static moves the focus to the next control that can take it,
// so a label has to stand directly before its field. The resolution is a CBS_DROPDOWN so that a
// number can be typed, which a range needs because the list then holds just its two ends. The mode
// can only be picked, and without CBS_SORT its row is its index in ScanOptions::modes.
const DialogItemTemplate kOptionItems[] = {
    {"Static", "&Auflösung (dpi):", 0, IDC_STATIC, kChild, 0, 7, 9, 70, 8, 0},
    {"ComboBox", "", 0, IDC_SCAN_RESOLUTION, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 0, 80, 7, 90, 120, 0},
    {"Static", "&Farbmodus:", 0, IDC_STATIC, kChild, 0, 7, 27, 70, 8, 0},
    {"ComboBox", "", 0, IDC_SCAN_MODE, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 80, 25, 90, 80, 0},
    {"Static", "Bereich in mm: &links", 0, IDC_STATIC, kChild, 0, 7, 45, 70, 8, 0},
    {"Edit", "", 0, IDC_SCAN_LEFT, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 80, 43, 40, 12, 0},
    {"Static", "&oben", 0, IDC_STATIC, kChild, 0, 125, 45, 20, 8, 0},
    {"Edit", "", 0, IDC_SCAN_TOP, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 145, 43, 40, 12, 0},
    {"Static", "&rechts", 0, IDC_STATIC, kChild, 0, 57, 61, 20, 8, 0},
    {"Edit", "", 0, IDC_SCAN_RIGHT, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 80, 59, 40, 12, 0},
    {"Static", "&unten", 0, IDC_STATIC, kChild, 0, 125, 61, 20, 8, 0},
    {"Edit", "", 0, IDC_SCAN_BOTTOM, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 145, 59, 40, 12, 0},
    {"Button", "OK", 0, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 80, 80, 50, 14, 0},
    {"Button", "Abbrechen", 0, IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 135, 80, 50, 14, 0},
};
// The item count follows the array, but the size does not: the buttons end at 80 + 14 = 94, and a
// margin of 7 gives the height of 101. A row added lower down needs a larger height here.
const DialogTemplate kOptionsTemplate{kDialogStyle,
                                      0,
                                      0,
                                      0,
                                      192,
                                      101,
                                      "Scannereinstellungen",
                                      nullptr,
                                      0,
                                      nullptr,
                                      8,
                                      400,
                                      0,
                                      0,
                                      "MS Shell Dlg",
                                      FALSE,
                                      0,
                                      UINT(std::size(kOptionItems)),
                                      kOptionItems};

// Without LBS_SORT the rows keep the order of the names, so a row number serves as the device
// index. LBS_NOTIFY makes the list send the LBN_DBLCLK that listProc treats as OK.
const DialogItemTemplate kDeviceItems[] = {
    {"ListBox", "", 0, IDC_SCAN_LIST, kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 7, 7, 178, 80, 0},
    {"Button", "OK", 0, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 80, 92, 50, 14, 0},
    {"Button", "Abbrechen", 0, IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 135, 92, 50, 14, 0},
};
const DialogTemplate kDeviceTemplate{kDialogStyle,
                                     0,
                                     0,
                                     0,
                                     192,
                                     113,
                                     "Gerät auswählen",
                                     nullptr,
                                     0,
                                     nullptr,
                                     8,
                                     400,
                                     0,
                                     0,
                                     "MS Shell Dlg",
                                     FALSE,
                                     0,
                                     UINT(std::size(kDeviceItems)),
                                     kDeviceItems};

// LBS_EXTENDEDSEL turns on the multiple selection that LB_SETSEL, LB_GETSELCOUNT and
// LB_GETSELITEMS depend on. The single form below takes its buttons from here by position, so they
// must stay at indexes 1 and 2.
const DialogItemTemplate kPictureItems[] = {
    {"ListBox", "", 0, IDC_SCAN_LIST, kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL, 0, 7,
     7, 178, 80, 0},
    {"Button", "OK", 0, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 80, 92, 50, 14, 0},
    {"Button", "Abbrechen", 0, IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 135, 92, 50, 14, 0},
};
// The single-picture form: the same with a list of one selection.
const DialogItemTemplate kPictureItemsSingle[] = {
    {"ListBox", "", 0, IDC_SCAN_LIST, kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 7, 7, 178, 80, 0},
    kPictureItems[1],
    kPictureItems[2],
};
const DialogTemplate kPictureTemplate{kDialogStyle,
                                      0,
                                      0,
                                      0,
                                      192,
                                      113,
                                      "Bilder auswählen",
                                      nullptr,
                                      0,
                                      nullptr,
                                      8,
                                      400,
                                      0,
                                      0,
                                      "MS Shell Dlg",
                                      FALSE,
                                      0,
                                      UINT(std::size(kPictureItems)),
                                      kPictureItems};
const DialogTemplate kPictureTemplateSingle{kDialogStyle,
                                            0,
                                            0,
                                            0,
                                            192,
                                            113,
                                            "Bild auswählen",
                                            nullptr,
                                            0,
                                            nullptr,
                                            8,
                                            400,
                                            0,
                                            0,
                                            "MS Shell Dlg",
                                            FALSE,
                                            0,
                                            UINT(std::size(kPictureItemsSingle)),
                                            kPictureItemsSingle};

std::string itemText(HWND dlg, int id)
{
    char buf[64] = {0};
    GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
}

// A millimetre value written with a point or a comma; false for anything else.
bool parseMillimetres(const std::string& s, double& v)
{
    std::string t = s;
    // In the C locale strtod reads only a point as the decimal sign. "215,9" becomes 215.9, while
    // "12mm" stops at the m and is refused below.
    std::replace(t.begin(), t.end(), ',', '.');
    if (t.empty()) return false;
    char* end = nullptr;
    v = std::strtod(t.c_str(), &end); // the program never changes the number locale
    while (end && *end == ' ') ++end;
    return end && *end == 0;
}

void setMillimetres(HWND dlg, int id, double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    std::replace(s.begin(), s.end(), '.', ',');
    SetDlgItemText(dlg, id, s.c_str());
}

void complain(HWND dlg, int id, const char* text)
{
    MessageBox(dlg, text, "Scannereinstellungen", MB_OK | MB_ICONEXCLAMATION);
    // Set after the message box has closed, because the box holds the focus while it is open.
    SetFocus(GetDlgItem(dlg, id));
}

// Reads the dialog into the options; false (with a message, the options unchanged) for bad input.
bool readOptions(HWND dlg, ScanOptions& o)
{
    ScanOptions next = o;
    // The same condition under which optionsProc enables the field. A device without a resolution
    // has an empty field, which would otherwise block OK.
    if (!o.resolutions.empty() || o.resolution > 0) {
        const std::string r = itemText(dlg, IDC_SCAN_RESOLUTION);
        char* end = nullptr;
        const long dpi = std::strtol(r.c_str(), &end, 10);
        // Without a list the limits are 1 and 100000. In a range from 75 to 600 the value 200
        // passes; in a list of 75, 150 and 300 it lies within the limits but is refused because it
        // is not listed.
        const int lo = o.resolutions.empty() ? 1 : *std::min_element(o.resolutions.begin(), o.resolutions.end());
        const int hi = o.resolutions.empty() ? 100000 : *std::max_element(o.resolutions.begin(), o.resolutions.end());
        const bool listed = o.resolutionIsRange || o.resolutions.empty() ||
                            std::find(o.resolutions.begin(), o.resolutions.end(), int(dpi)) != o.resolutions.end();
        // A character left at end refuses input such as "300 dpi". The limits are compared with
        // the long value, so a number that int(dpi) would cut short is refused too.
        if (r.empty() || !end || *end || dpi < lo || dpi > hi || !listed) {
            char msg[160];
            std::snprintf(msg, sizeof msg,
                          "Bitte geben Sie eine Auflösung zwischen %d und %d dpi an, die das Gerät anbietet.", lo, hi);
            complain(dlg, IDC_SCAN_RESOLUTION, msg);
            return false;
        }
        next.resolution = int(dpi);
    }
    if (!o.modes.empty()) {
        // The result is -1 when no row is selected, as when the current mode is not among those
        // offered; the old mode then stays.
        const int sel = (int)SendDlgItemMessage(dlg, IDC_SCAN_MODE, CB_GETCURSEL, 0, 0);
        if (sel >= 0 && sel < int(o.modes.size())) next.mode = o.modes[size_t(sel)];
    }
    if (o.hasArea) {
        double v[4];
        const int ids[4] = {IDC_SCAN_LEFT, IDC_SCAN_TOP, IDC_SCAN_RIGHT, IDC_SCAN_BOTTOM};
        for (int i = 0; i < 4; ++i)
            if (!parseMillimetres(itemText(dlg, ids[i]), v[i]) || v[i] < 0) {
                complain(dlg, ids[i], "Bitte geben Sie den Bereich als Millimeter ab der linken oberen Ecke an.");
                return false;
            }
        // The fields show one decimal, so an untouched edge can read above the real limit: a
        // maxRight of 215.872 appears as "215,9". The 0.05 lets it pass, and std::min below brings
        // it back to 215.872.
        if (v[2] <= v[0] || v[3] <= v[1] || v[2] > o.maxRight + 0.05 || v[3] > o.maxBottom + 0.05) {
            char msg[200];
            std::snprintf(
                msg, sizeof msg,
                "Der Bereich muss innerhalb der Vorlage liegen (höchstens %.0f × %.0f mm), rechts von links und "
                "unten von oben.",
                o.maxRight, o.maxBottom);
            complain(dlg, IDC_SCAN_RIGHT, msg);
            return false;
        }
        next.left = v[0], next.top = v[1];
        next.right = std::min(v[2], o.maxRight), next.bottom = std::min(v[3], o.maxBottom);
    }
    o = next;
    return true;
}

INT_PTR optionsProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, hence the test of o at IDOK.
    auto* o = reinterpret_cast<ScanOptions*>(GetWindowLongPtr(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        o = reinterpret_cast<ScanOptions*>(lParam);
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        char buf[16];
        for (int r : o->resolutions) {
            std::snprintf(buf, sizeof buf, "%d", r);
            SendDlgItemMessage(dlg, IDC_SCAN_RESOLUTION, CB_ADDSTRING, 0, (LPARAM)buf);
        }
        // The current value goes into the edit part even when it is not a row of the list, such as
        // 300 in a range from 75 to 600.
        std::snprintf(buf, sizeof buf, "%d", o->resolution);
        SetDlgItemText(dlg, IDC_SCAN_RESOLUTION, o->resolution > 0 ? buf : "");
        EnableWindow(GetDlgItem(dlg, IDC_SCAN_RESOLUTION), o->resolution > 0 || !o->resolutions.empty());
        for (size_t i = 0; i < o->modes.size(); ++i) {
            SendDlgItemMessage(dlg, IDC_SCAN_MODE, CB_ADDSTRING, 0, (LPARAM)o->modes[i].GetString());
            if (o->modes[i] == o->mode) SendDlgItemMessage(dlg, IDC_SCAN_MODE, CB_SETCURSEL, i, 0);
        }
        EnableWindow(GetDlgItem(dlg, IDC_SCAN_MODE), !o->modes.empty());
        const int ids[4] = {IDC_SCAN_LEFT, IDC_SCAN_TOP, IDC_SCAN_RIGHT, IDC_SCAN_BOTTOM};
        const double v[4] = {o->left, o->top, o->right, o->bottom};
        for (int i = 0; i < 4; ++i) {
            if (o->hasArea) setMillimetres(dlg, ids[i], v[i]);
            EnableWindow(GetDlgItem(dlg, ids[i]), o->hasArea);
        }
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // Refused input keeps the dialog open, with the focus in the field named by complain.
            if (o && readOptions(dlg, *o)) EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        break;
    default: break;
    }
    return FALSE;
}

// Carries the request into listProc and the answer back. The names must outlive the dialog,
// multiple must match the list style of the template, and chosen holds row numbers that are also
// indexes into names.
struct ListChoice
{
    const std::vector<CString>* names;
    bool multiple;
    std::vector<int> chosen;
};

INT_PTR listProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* c = reinterpret_cast<ListChoice*>(GetWindowLongPtr(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        c = reinterpret_cast<ListChoice*>(lParam);
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        for (const CString& n : *c->names)
            SendDlgItemMessage(dlg, IDC_SCAN_LIST, LB_ADDSTRING, 0, (LPARAM)n.GetString());
        // A multiple list starts with every row selected, so OK alone takes all pictures; a single
        // list starts on its first row.
        if (c->multiple)
            for (size_t i = 0; i < c->names->size(); ++i)
                SendDlgItemMessage(dlg, IDC_SCAN_LIST, LB_SETSEL, TRUE, LPARAM(i));
        else
            SendDlgItemMessage(dlg, IDC_SCAN_LIST, LB_SETCURSEL, 0, 0);
        return TRUE;
    case WM_COMMAND:
        // A double click is turned into the OK command and runs the same code below.
        if (LOWORD(wParam) == IDC_SCAN_LIST && HIWORD(wParam) == LBN_DBLCLK) wParam = IDOK;
        if (LOWORD(wParam) == IDOK) {
            c->chosen.clear();
            if (c->multiple) {
                // The count comes first because it sizes the buffer that LB_GETSELITEMS fills.
                // Zero or the negative LB_ERR leaves chosen empty.
                const int n = (int)SendDlgItemMessage(dlg, IDC_SCAN_LIST, LB_GETSELCOUNT, 0, 0);
                if (n > 0) {
                    c->chosen.resize(size_t(n));
                    SendDlgItemMessage(dlg, IDC_SCAN_LIST, LB_GETSELITEMS, n, (LPARAM)c->chosen.data());
                }
            } else if (int i = (int)SendDlgItemMessage(dlg, IDC_SCAN_LIST, LB_GETCURSEL, 0, 0); i >= 0) {
                c->chosen.push_back(i);
            }
            // OK with nothing selected ends like a cancel, so IDOK comes with at least one index.
            EndDialog(dlg, c->chosen.empty() ? IDCANCEL : IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        break;
    default: break;
    }
    return FALSE;
}

} // namespace

BOOL ScanOptionsDialog(HWND hOwner, const char*, ScanOptions* pOptions)
{
    if (!pOptions) return FALSE;
    if (!haveWindowSystem()) return TRUE;
    // The dialog edits this copy. Its address stays valid because the modal call returns only
    // after the dialog has ended.
    ScanOptions edited = *pOptions;
    if (DialogBoxIndirectParam(nullptr, &kOptionsTemplate, hOwner, optionsProc, (LPARAM)&edited) != IDOK) return FALSE;
    *pOptions = edited;
    return TRUE;
}

// S_FALSE is a success code, so SUCCEEDED also holds for a cancelled choice; callers have to
// compare with S_OK. The index is written only in that case.
HRESULT WiaSelectDeviceDialog(HWND hOwner, const std::vector<WiaDeviceInfo>& devices, int* pChosen)
{
    if (!pChosen || devices.empty()) return S_FALSE;
    if (!haveWindowSystem()) {
        *pChosen = 0;
        return S_OK;
    }
    std::vector<CString> names;
    // Row i must stay device i, so no device may be skipped or reordered here.
    for (const WiaDeviceInfo& d : devices) names.push_back(d.name);
    ListChoice c{&names, false, {}};
    if (DialogBoxIndirectParam(nullptr, &kDeviceTemplate, hOwner, listProc, (LPARAM)&c) != IDOK || c.chosen.empty())
        return S_FALSE;
    *pChosen = c.chosen.front();
    return S_OK;
}

HRESULT WiaSelectPicturesDialog(HWND hOwner, LONG lFlags, const std::vector<CString>& names, std::vector<int>& chosen)
{
    const bool single = (lFlags & WIA_DEVICE_DIALOG_SINGLE_IMAGE) != 0;
    // Cleared before the first return, so S_FALSE comes with an empty list.
    chosen.clear();
    if (names.empty()) return S_FALSE;
    if (!haveWindowSystem()) {
        // Three names give 0, 1 and 2, or just 0 with the single-image flag.
        for (int i = 0; i < (single ? 1 : int(names.size())); ++i) chosen.push_back(i);
        return S_OK;
    }
    // This flag and the template below both follow single. If they disagreed, listProc would send
    // multiple-selection messages to a single-selection list, or the reverse.
    ListChoice c{&names, !single, {}};
    if (DialogBoxIndirectParam(nullptr, single ? &kPictureTemplateSingle : &kPictureTemplate, hOwner, listProc,
                               (LPARAM)&c) != IDOK ||
        c.chosen.empty())
        return S_FALSE;
    chosen = c.chosen;
    return S_OK;
}
