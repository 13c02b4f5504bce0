// The acquisition's own dialogs, played as a user would: the scan settings before a scan through
// SANE's test device, and the choice of a device and of pictures.
#include "platform/acquire/ScanDialogs.h"
#include "platform/acquire/TwainModule.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/user/Controls.h"
#include "platform/user/WinUser.h"

#include "AcquireSandbox.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A widget application for one test; the dialogs run only with one.
struct WindowSystem
{
    WindowSystem()
    {
        // QApplication keeps references to argc and argv for as long as it lives, so they are
        // static.
        static int argc = 1;
        static char name[] = "test_platform_acquire";
        static char* argv[] = {name, nullptr};
        // If an application already exists it is used and app stays empty, so this object neither
        // cleans up nor destroys it.
        if (!QCoreApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    }
    ~WindowSystem()
    {
        // Runs before the member app is destroyed, so timers that WhenShown left to deleteLater
        // are freed while the application still exists.
        if (app) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<QApplication> app;
};

// Plays the user once the dialog with the caption is up: each step runs on the open dialog.
void WhenShown(const char* caption, std::vector<std::function<void(HWND)>> steps)
{
    // Must be called before the dialog opens, since the opening call blocks until the dialog
    // closes. The timer fires inside the dialog's own event loop and does nothing until a visible
    // window has the caption.
    auto* timer = new QTimer;
    auto index = std::make_shared<size_t>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, caption, steps, index] {
        HWND dlg = FindWindow(nullptr, caption);
        if (!dlg || !IsWindowVisible(dlg)) return;
        // One step per tick, so a button press posted by one step can be handled before the next
        // begins. The index moves on before the step runs, so a step that itself pumps messages is
        // not started twice.
        if (*index < steps.size()) steps[(*index)++](dlg);
        if (*index >= steps.size()) timer->deleteLater();
    });
    timer->start(20);
}

// Posted, not sent, so the step returns to the timer before the dialog reacts and perhaps closes.
void Press(HWND dlg, int id) { PostMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

} // namespace

TEST(ScanDialogs, SettingsChosenInTheDialogGiveAPictureOfThatSize)
{
    AcquireSandbox sandbox;
    sandbox.Create(1);
    WindowSystem ws;
    std::vector<std::string> messages;
    // Collects the message texts and answers OK, so no box waits for a user. The handler refers to
    // the local vector, so the previous one must be put back before the test ends.
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        messages.push_back(r.text);
        return IDOK;
    });
    TwainSetOptionsDialog(ScanOptionsDialog);
    WhenShown("Scannereinstellungen",
              {[](HWND d) {
                   SetDlgItemText(d, IDC_SCAN_RESOLUTION, "100");
                   // A start index of -1 searches the list from its beginning.
                   const int colour =
                       (int)SendDlgItemMessage(d, IDC_SCAN_MODE, CB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM) "Color");
                   SendDlgItemMessage(d, IDC_SCAN_MODE, CB_SETCURSEL, colour, 0);
                   SetDlgItemText(d, IDC_SCAN_LEFT, "0");
                   SetDlgItemText(d, IDC_SCAN_TOP, "0");
                   SetDlgItemText(d, IDC_SCAN_RIGHT, "zwanzig"); // refused with a message, the dialog stays
                   SetDlgItemText(d, IDC_SCAN_BOTTOM, "10");
                   Press(d, IDOK);
               },
               [](HWND d) {
                   // Only the refused field is filled in again; the other entries must have
                   // survived the refusal. The decimal comma is accepted.
                   SetDlgItemText(d, IDC_SCAN_RIGHT, "20,0");
                   Press(d, IDOK);
               }});
    HGLOBAL dib = nullptr;
    ASSERT_EQ(TwainAcquireDib(nullptr, &dib, TWAIN_SHOW_USER_INTERFACE | TWAIN_MODAL_USER_INTERFACE), TWAIN_SUCCESS);
    ASSERT_NE(dib, nullptr);
    const auto* b = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    // 20 / 25.4 * 100 is 78.74 and 10 / 25.4 * 100 is 39.37, both cut to whole pixels.
    EXPECT_EQ(b->biWidth, 78);    // 20 mm at 100 dpi
    EXPECT_EQ(b->biHeight, 39);   // 10 mm
    EXPECT_EQ(b->biBitCount, 24); // colour
    GlobalUnlock(dib);
    GlobalFree(dib);
    // Exactly one message: the word in place of a number was refused once, and the corrected value
    // passed silently.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Millimeter"), std::string::npos);

    // Abbrechen cancels the scan.
    WhenShown("Scannereinstellungen", {[](HWND d) { Press(d, IDCANCEL); }});
    EXPECT_EQ(TwainAcquireDib(nullptr, &dib, TWAIN_SHOW_USER_INTERFACE | TWAIN_MODAL_USER_INTERFACE), TWAIN_FAILURE);
    // The return value is a plain failure for a cancel too; only the last scan result tells that
    // the user chose it.
    EXPECT_EQ(TwainGetLastScanResult(), ScanResult::Cancelled);
    SetMessageBoxHandler(previous);
    // The source is closed while the sandbox's configuration still exists.
    TwainClose(nullptr);
    sandbox.Remove();
}

TEST(ScanDialogs, DeviceAndPictureChoices)
{
    WindowSystem ws;
    std::vector<WiaDeviceInfo> devices(2);
    devices[0].name = "Flachbett";
    devices[1].name = "Kamera";
    WhenShown("Gerät auswählen", {[](HWND d) {
                  SendDlgItemMessage(d, IDC_SCAN_LIST, LB_SETCURSEL, 1, 0);
                  Press(d, IDOK);
              }});
    int chosen = -1;
    EXPECT_EQ(WiaSelectDeviceDialog(nullptr, devices, &chosen), S_OK);
    // The choice comes back as a zero-based index into the given devices, and -1 beforehand shows
    // that it was set.
    EXPECT_EQ(chosen, 1);

    const std::vector<CString> names = {"Bild 1", "Bild 2", "Bild 3"};
    // All pictures start chosen; the user leaves out the first.
    WhenShown("Bilder auswählen", {[](HWND d) {
                  // For LB_SETSEL, wParam is the new state and lParam the item, so this deselects
                  // entry 0 and leaves 1 and 2.
                  SendDlgItemMessage(d, IDC_SCAN_LIST, LB_SETSEL, FALSE, 0);
                  Press(d, IDOK);
              }});
    std::vector<int> picks;
    EXPECT_EQ(WiaSelectPicturesDialog(nullptr, 0, names, picks), S_OK);
    EXPECT_EQ(picks, (std::vector<int>{1, 2}));
    // With the single-image flag the caption is in the singular, so the steps must wait for that
    // title. Cancelling gives S_FALSE, which still passes SUCCEEDED, so callers have to compare
    // with S_OK.
    WhenShown("Bild auswählen", {[](HWND d) { Press(d, IDCANCEL); }});
    EXPECT_EQ(WiaSelectPicturesDialog(nullptr, WIA_DEVICE_DIALOG_SINGLE_IMAGE, names, picks), S_FALSE);
}
