// The printer adjustment dialog, the turn-over dialog and the progress window as the user meets
// them.
#include "PrintTestKit.h"

#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "print/PrintDlg.h"
#include "print/PrintManager.h"
#include "print/PrintVersoDlg.h"
#include "print/PrinterAdjustDlg.h"
#include "res/resource.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using namespace printkit;

// Runs the dialog with act called once it is up.
template <class D> INT_PTR RunWith(D& dlg, std::function<void(HWND)> act)
{
    // DoModal blocks, so act is queued beforehand and runs from the dialog's own event loop. It
    // gets the handle only after the wait for a visible window.
    QTimer::singleShot(0, [&dlg, act] {
        PumpUntil([&] { return dlg.GetSafeHwnd() && ::IsWindowVisible(dlg.GetSafeHwnd()); });
        act(dlg.GetSafeHwnd());
    });
    return dlg.DoModal();
}

QString EditText(HWND dlg, int id)
{
    // The cast gives null when the control is no line edit; the caller then compares against an
    // empty text instead of reading through a null pointer.
    auto* edit = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(dlg, id)));
    return edit ? edit->text() : QString();
}

void Type(HWND dlg, int id, const char* text)
{
    auto* edit = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(dlg, id)));
    // ASSERT_NE returns from this helper only, which is why it is void; the calling test goes on
    // with the failure recorded.
    ASSERT_NE(edit, nullptr);
    ::SetFocus(::GetDlgItem(dlg, id));
    // With the old text selected, typing replaces it: "12" over "10" gives "12".
    edit->selectAll();
    TypeInto(edit, QString::fromUtf8(text));
}

// Gives each test an application with a registry key, a DC on the "PDF" printer and a print
// manager. The dialogs are not handed the manager, yet the tests read the resulting offsets from
// it, so it has to exist while a dialog runs.
class PrinterAdjustTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegCloseStore();
        app = std::make_unique<CWinApp>("Orvik Drucktest");
        app->SetRegistryKey("Ostravel");
        // The first call, without a buffer, returns the size in bytes, which may exceed
        // sizeof(DEVMODE) because of private driver data. The second call fills the buffer.
        std::vector<BYTE> dm(
            size_t(DocumentProperties(nullptr, nullptr, const_cast<LPSTR>("PDF"), nullptr, nullptr, 0)));
        DocumentProperties(nullptr, nullptr, const_cast<LPSTR>("PDF"), reinterpret_cast<DEVMODE*>(dm.data()), nullptr,
                           DM_OUT_BUFFER);
        ASSERT_TRUE(dc.CreateDC("WINSPOOL", "PDF", nullptr, dm.data()));
    }
    void TearDown() override
    {
        dc.DeleteDC();
        app.reset();
        RegCloseStore();
    }
    std::unique_ptr<CWinApp> app;
    CDC dc;
    CPrintManager manager;
};

TEST_F(PrinterAdjustTest, DistancesAreShownAndStoredPerPrinter)
{
    // Stored values are hundredths of a millimetre and the manager gets whole millimetres: "10,26"
    // is saved as 1026 and reaches the manager as 10, while a stored 1150 is shown as "11,5" and
    // becomes 12. A missing or zero entry counts as 10 mm. Null for a typed text leaves that edit
    // as shown.
    struct Case
    {
        const char* printer;
        int storedX, storedY; // -1: none
        const char* shownX;
        const char* typedX;
        const char* typedY;
        int savedX, savedY;
        float managerX, managerY;
    } cases[] = {
        {"Laser", -1, -1, "10", nullptr, nullptr, 1000, 1000, 10, 10},
        {"Laser", 0, 0, "10", nullptr, nullptr, 1000, 1000, 10, 10},
        {"Laser", 1000, 1000, "10", "10,26", nullptr, 1026, 1000, 10, 10},
        {"Laser", 1000, 1000, "10", "12", "8.0", 1200, 800, 12, 8},
        {"\\\\server\\Tinte", 1150, 900, "11,5", nullptr, nullptr, 1150, 900, 12, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        const CString section = CString(c.printer);
        CString escaped = section;
        // A backslash separates registry keys, so a network printer's name is stored with slashes:
        // "\\server\Tinte" becomes "//server/Tinte". The dialog gets the unchanged name and must
        // arrive at the same section.
        escaped.Replace('\\', '/');
        // Entries stay in the profile from case to case, so the "Laser" case with -1 has to run
        // before the others that use that section.
        if (c.storedX >= 0) {
            app->WriteProfileInt(escaped, "PrintOffsetX", c.storedX);
            app->WriteProfileInt(escaped, "PrintOffsetY", c.storedY);
        }
        // Cleared in each round, so the offsets checked below can only come from this dialog and
        // not from the case before.
        manager.SetPrintOffsets(0, 0);
        CPrinterAdjustDlg dlg(&dc, section);
        QString shownX, normalX;
        const INT_PTR result = RunWith(dlg, [&](HWND h) {
            // The edits are read while the window exists; after DoModal only these copies are left
            // to check.
            shownX = EditText(h, IDC_ADJUST_OFFSET_X);
            CString normal;
            dlg.GetDlgItemText(IDC_ADJUST_NORMAL_X, normal);
            normalX = QString::fromUtf8(normal.GetString());
            if (c.typedX) Type(h, IDC_ADJUST_OFFSET_X, c.typedX);
            if (c.typedY) Type(h, IDC_ADJUST_OFFSET_Y, c.typedY);
            PressKey(NativeOf(::GetDlgItem(h, IDC_ADJUST_OFFSET_X)), Qt::Key_Return);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shownX.toStdString(), c.shownX);
        EXPECT_EQ(normalX.toStdString(), "10,00");
        EXPECT_EQ(int(app->GetProfileInt(escaped, "PrintOffsetX", -1)), c.savedX);
        EXPECT_EQ(int(app->GetProfileInt(escaped, "PrintOffsetY", -1)), c.savedY);
        EXPECT_EQ(manager.GetPrintOffsetX(), c.managerX);
        EXPECT_EQ(manager.GetPrintOffsetY(), c.managerY);
    }
}

TEST_F(PrinterAdjustTest, NoNumberKeepsTheDialogAndStoresNothing)
{
    std::vector<std::string> boxes;
    // The handler refers to the local boxes, so the old one is restored before the test ends.
    auto old = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    CPrinterAdjustDlg dlg(&dc, "Laser2");
    bool stayed = false;
    const INT_PTR result = RunWith(dlg, [&](HWND h) {
        Type(h, IDC_ADJUST_OFFSET_X, "zehn");
        // Return acts as OK here. The text is no number, so one message appears and the dialog
        // remains open until Escape ends it with IDCANCEL.
        PressKey(NativeOf(::GetDlgItem(h, IDC_ADJUST_OFFSET_X)), Qt::Key_Return);
        stayed = ::IsWindowVisible(h);
        PressKey(NativeOf(::GetDlgItem(h, IDC_ADJUST_OFFSET_X)), Qt::Key_Escape);
    });
    SetMessageBoxHandler(old);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxes.size(), 1u);
    // The default of -1 comes back only if no entry was written; no other test here uses the
    // section "Laser2".
    EXPECT_EQ(int(app->GetProfileInt("Laser2", "PrintOffsetX", -1)), -1);
    // Without a DC the dialog closes at once.
    CPrinterAdjustDlg none(nullptr, "Laser2");
    EXPECT_EQ(none.DoModal(), IDCANCEL);
}

// The test page: the reference lines 10 mm from the left and the top paper edge.
TEST_F(PrinterAdjustTest, TestPageLinesLieTenMillimetresFromTheEdges)
{
    const std::string file = WorkFolder() + "/testpage.pdf";
    // Without this, a page left by an earlier run could be read in place of the new one.
    std::filesystem::remove(file);
    SpoolerSetPdfTarget(file);
    ASSERT_TRUE(CPrinterAdjustDlg::PrintTestPage(&dc, 100, 100));
    const Raster page = RasterPage(file, 1);
    ASSERT_TRUE(page.ok());
    auto dark = [&](double x, double y) { return (page.at(page.px(x), page.px(y)) & 0xFFFFFF) < 0x808080; };
    // The horizontal line runs at y = 10 mm from x = 10 to 60 mm, the vertical one at x = 10 mm.
    const int y10 = page.px(10), x10 = page.px(10);
    // 10 mm at 300 dpi is 118.11 pixels, so the line may land one pixel off; the rows and columns
    // 117 to 119 are tried. Both probes, at 30 and 55 mm, must be dark in the same row or column,
    // which a stray spot or a slanted line would not give. The factor 25.4 / 300 turns pixels back
    // into the millimetres that dark takes.
    bool horizontal = false, vertical = false;
    for (int d = -1; d <= 1; ++d) {
        horizontal |= dark(30, (y10 + d) * 25.4 / 300) && dark(55, (y10 + d) * 25.4 / 300);
        vertical |= dark((x10 + d) * 25.4 / 300, 30) && dark((x10 + d) * 25.4 / 300, 55);
    }
    EXPECT_TRUE(horizontal);
    EXPECT_TRUE(vertical);
    // 9.5 mm is about six pixels before the line, so a line that is too thick or shifted towards
    // the edge fails here.
    EXPECT_FALSE(dark(30, 9.5));
    EXPECT_FALSE(dark(9.5, 30));
}

TEST(PrintDialogs, VersoDialogAnswersOkAndCancelAndShowsItsPicture)
{
    for (int answer : {IDOK, IDCANCEL}) {
        CPrintVersoDlg dlg;
        CRect ok;
        COLORREF sign = 0;
        const INT_PTR result = RunWith(dlg, [&](HWND h) {
            ::InvalidateRect(h, nullptr, TRUE);
            // Lets the repaint requested above happen before the pixel is read.
            PumpFor(50);
            sign = WindowPixel(h, 25, 55); // the yellow warning sign of the picture
            ::GetWindowRect(::GetDlgItem(h, IDOK), &ok);
            POINT p = {0, 0};
            ::ScreenToClient(h, &p);
            // ScreenToClient turns (0, 0) into the negated screen position of the client area.
            // With that area at (300, 200), p is (-300, -200), and a button at screen (702, 210)
            // moves to (402, 10), wherever the dialog was placed.
            ok.OffsetRect(p.x, p.y);
            // The buttons' control ids are also the dialog's results, so answer serves for both.
            Click(NativeOf(::GetDlgItem(h, answer)));
        });
        EXPECT_EQ(result, answer);
        EXPECT_EQ(ok, CRect(402, 10, 480, 35));
        EXPECT_EQ(sign, RGB(255, 210, 0));
    }
}

TEST(PrintDialogs, EscInTheProgressWindowCancelsAndEnterDoesNothing)
{
    // Both rounds use the same dialog object, so state left by the first round would show up in
    // the second.
    CPrintDlg& dlg = ThePrintDlg();
    RecordingOwner main;
    for (int round = 0; round < 2; ++round) { // a second job makes the window again
        ::EnableWindow(main.hwnd(), FALSE);   // as the job disables the main window
        ASSERT_TRUE(dlg.Create(CPrintDlg::IDD, &main));
        dlg.ShowWindow(SW_SHOW);
        // In the second round this also proves that creating the window clears the cancel of the
        // first.
        EXPECT_FALSE(dlg.IsCancelled());
        dlg.SetStatusText("Es wird gedruckt...");
        PressKey(dlg.GetSafeHwnd(), Qt::Key_Return);
        EXPECT_TRUE(::IsWindowVisible(dlg.GetSafeHwnd()));
        EXPECT_FALSE(dlg.IsCancelled());
        PressKey(dlg.GetSafeHwnd(), Qt::Key_Escape);
        EXPECT_TRUE(dlg.IsCancelled());
        EXPECT_FALSE(::IsWindowVisible(dlg.GetSafeHwnd()));
        EXPECT_FALSE(::IsWindowEnabled(main.hwnd())) << "the job, not Esc, enables the main window";
        // A zero result tells the spooler to stop the job. The function is given no dialog, so it
        // has to find the cancel by itself.
        EXPECT_FALSE(CPrintManager::AbortProc(nullptr, 0));
        // Esc only hides the window; it has to be destroyed before the next round can create it
        // again.
        dlg.DestroyWindow();
    }
}

} // namespace

namespace {

// Run under Xvfb with ORVIK_PRINT_SCREENSHOT=<folder>: the turn-over dialog and the progress
// window of a running job, as the user sees them.
TEST(PrintDialogs, Screenshot)
{
    const char* out = std::getenv("ORVIK_PRINT_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_PRINT_SCREENSHOT not set";
    auto grab = [](HWND h, const std::string& file) {
        CRect r;
        ::GetWindowRect(h, &r);
        // Window 0 means the whole screen, cut to the window's rectangle, so the picture includes
        // the frame and anything lying on top.
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, r.left, r.top, r.Width(), r.Height());
        EXPECT_TRUE(shot.save(QString::fromStdString(file), "PNG"));
    };
    CPrintVersoDlg verso;
    RunWith(verso, [&](HWND h) {
        // Half a second for the window to be painted on the screen before it is grabbed.
        PumpFor(500);
        grab(h, std::string(out) + "/verso.png");
        ::EndDialog(h, IDOK);
    });
    CPrintDlg& progress = ThePrintDlg();
    ASSERT_TRUE(progress.Create(CPrintDlg::IDD, nullptr));
    progress.SetStatusText("Es wird gedruckt...");
    progress.GetProgress().SetRange32(0, 10);
    // Position 6 in a range of 0 to 10 shows the bar 60 percent full, as in the middle of a job.
    progress.GetProgress().SetPos(6);
    progress.CenterWindow();
    progress.ShowWindow(SW_SHOW);
    PumpFor(500);
    grab(progress.GetSafeHwnd(), std::string(out) + "/progress.png");
    // The progress dialog is shared with the Esc test, which creates its window anew, so none may
    // be left behind.
    progress.DestroyWindow();
}

} // namespace
