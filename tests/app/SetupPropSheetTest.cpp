// The settings sheet run modally without a display: its pages, the number checks of the project
// page, the undo limit, the defaults, the notice switch, the TWAIN source and the holidays slot.
#include "../project/UserDataFixture.h"

#include "app/SetupPropSheet.h"
#include "support/WindowTestKit.h"
#include "core/TwainAcquire.h"
#include "platform/user/CommonControls.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"
#include "res/resource.h"
#include "tests/platform/acquire/AcquireSandbox.h"
#include "ui/ColorPicker.h"
#include "ui/XMLUIManager.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>

namespace {

// A command without any effect of its own that just records its state. The number in its name lets
// a test see which steps are left in the undo list.
struct Step : CCommand
{
    explicit Step(int n) { m_strName.Format("Schritt %d", n); }
    bool Execute() override
    {
        m_nState = stateDone;
        return true;
    }
    bool Undo() override
    {
        m_nState = stateUndone;
        return true;
    }
};

// Runs the settings sheet against a UI manager and an undo manager of its own. The sheet is handed
// neither, yet the tests read the outcome of OK from these two objects.
struct SetupPropSheetTest : UserDataFixture
{
    CXMLUIManager ui;
    CUndoManager undo;

    // Runs the sheet on the page; act sees it shown and ends it with the button it answers.
    INT_PTR Run(UINT page, const std::function<int(CSetupPropSheet&)>& act)
    {
        CSetupPropSheet sheet("Einstellungen", nullptr, page);
        // DoModal blocks, so the work is queued beforehand and runs from the sheet's own event
        // loop. Capturing by reference works because sheet and act outlive that loop.
        QTimer::singleShot(0, [&] {
            const int button = act(sheet);
            // The callback may have closed the sheet already, so the handle is tested before the
            // button is sent.
            if (::IsWindow(sheet.m_hWnd))
                ::SendMessage(sheet.m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                              (LPARAM)::GetDlgItem(sheet.m_hWnd, button));
            // A refused OK leaves the sheet open: it is cancelled then.
            if (::IsWindow(sheet.m_hWnd) && ::IsWindowVisible(sheet.m_hWnd))
                ::SendMessage(sheet.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                              (LPARAM)::GetDlgItem(sheet.m_hWnd, IDCANCEL));
        });
        // The result tells how the sheet ended: an accepted OK gives IDOK, while a refused one
        // ends through the second message and gives IDCANCEL.
        return sheet.DoModal();
    }
    // Reads what the field shows at the moment, which can differ from the setting in force until
    // OK.
    static std::string Text(CWnd& page, int id)
    {
        CString s;
        page.GetDlgItemText(id, s);
        return s.str();
    }
    static void Apply(CSetupPropSheet& sheet)
    {
        ::SendMessage(sheet.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), 0);
    }
};

TEST_F(SetupPropSheetTest, PagesAndTheirCaptions)
{
    Run(0, [&](CSetupPropSheet& sheet) {
        EXPECT_EQ(sheet.GetPageCount(), 4);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        const char* captions[] = {"Twain Einstellungen", "Interface Einstellungen", "Projekt-Modus Einstellungen",
                                  "Holidays settings"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sheet.GetPage(i)->GetTitle(), captions[i]);
        // The help button may be missing or merely hidden; both count as not offered.
        EXPECT_FALSE(::GetDlgItem(sheet.m_hWnd, IDHELP) && ::IsWindowVisible(::GetDlgItem(sheet.m_hWnd, IDHELP)));
        EXPECT_TRUE(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW));
        return IDCANCEL;
    });
    // The calendars' "Holidays Manager" opens the sheet on the holidays page.
    CSetupPropSheet::InstallAsHolidaysManager();
    // Starts at a value no page has, so a sheet that never opened cannot pass the check below.
    int shownAt = -1;
    // Queued before OpenHolidaysManager, which returns only once the sheet is closed. The test has
    // no reference to this sheet and finds it by its caption.
    QTimer::singleShot(0, [&] {
        HWND sheet = ::FindWindow(nullptr, "Einstellungen");
        ASSERT_NE(sheet, nullptr);
        if (auto* s = dynamic_cast<CSetupPropSheet*>(CWnd::FromHandle(sheet))) shownAt = s->GetActiveIndex();
        ::SendMessage(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(sheet, IDCANCEL));
    });
    OpenHolidaysManager(nullptr);
    // The opener is global, so it is cleared again and later tests do not open the sheet through
    // it.
    SetHolidaysManagerOpener({});
    EXPECT_EQ(shownAt, CSetupPropSheet::kHolidaysPage);
}

// The tabs are the blue strip with white captions; a click on one still turns the page.
TEST_F(SetupPropSheetTest, TheTabsAreTheBlueStripWithWhiteCaptions)
{
    Run(0, [&](CSetupPropSheet& sheet) {
        CTabCtrl* tabs = sheet.GetTabControl();
        EXPECT_NE(tabs, nullptr);
        // The callback returns an int, where the fatal ASSERT macros do not compile. A failed
        // EXPECT followed by a return of IDCANCEL stops here instead and still closes the sheet.
        if (!tabs) return IDCANCEL;
        // The permanent lookup makes no temporary wrapper, so it finds an object only if the
        // control was really attached to a CXMLTabCtrl.
        EXPECT_NE(dynamic_cast<CXMLTabCtrl*>(CWnd::FromHandlePermanent(tabs->m_hWnd)), nullptr);
        QWidget* strip = WidgetOf(tabs->m_hWnd);
        EXPECT_NE(strip, nullptr);
        if (!strip) return IDCANCEL;
        // Lets pending layout and paint events run before the strip is taken as a picture.
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        const QImage image = strip->grab().toImage();
        for (int tab = 0; tab < tabs->GetItemCount(); ++tab) {
            RECT r;
            EXPECT_TRUE(tabs->GetItemRect(tab, &r));
            // A tab the strip scrolls out of sight shows nothing.
            if (r.right > image.width() - 40) continue;
            // The blue must match exactly, since it is a flat fill. White is anything above 180 in
            // all three channels, because the smoothed edges of letters blend into the blue.
            int blue = 0, white = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const QRgb c = image.pixel(x, y);
                    blue += c == qRgb(0, 97, 188);
                    white += qRed(c) > 180 && qGreen(c) > 180 && qBlue(c) > 180;
                }
            // More than half the tab has to be blue: one of 100 x 20 pixels has 2000, so at least
            // 1001 must match. The caption covers far less, so 10 light pixels are enough to show
            // that it is there.
            const int area = (r.right - r.left) * (r.bottom - r.top);
            EXPECT_GT(blue, area / 2) << tab;
            EXPECT_GT(white, 10) << tab;
        }
        // SetCurSel sends no notification, just as in Win32, so TCN_SELCHANGE is sent to the sheet
        // by hand; a user's click would bring it about.
        tabs->SetCurSel(2);
        NMHDR nm{tabs->m_hWnd, (UINT_PTR)AFX_IDC_TAB_CONTROL, (UINT)TCN_SELCHANGE};
        ::SendMessage(sheet.m_hWnd, WM_NOTIFY, AFX_IDC_TAB_CONTROL, (LPARAM)&nm);
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        return IDCANCEL;
    });
}

// With ORVIK_SCREENSHOT_SETUP set to a file name the sheet, opened on its holidays page and run
// under Xvfb, is kept as a picture: the four captions whole in two rows, the chosen tab raised.
TEST_F(SetupPropSheetTest, Screenshot)
{
    const char* out = std::getenv("ORVIK_SCREENSHOT_SETUP");
    // Skipped and not passed, so an ordinary run shows that no picture was taken.
    if (!out) GTEST_SKIP() << "ORVIK_SCREENSHOT_SETUP not set";
    bool saved = false;
    Run(CSetupPropSheet::kHolidaysPage, [&](CSetupPropSheet& sheet) {
        ::SetFocus(sheet.GetTabControl()->m_hWnd);
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        QWidget* top = WidgetOf(sheet.m_hWnd);
        // Stays false if there is no widget or the file cannot be written, and the check after the
        // run then fails.
        saved = top && top->grab().save(QString::fromUtf8(out), "PNG");
        return IDCANCEL;
    });
    EXPECT_TRUE(saved);
}

TEST_F(SetupPropSheetTest, ProjectPageChecksItsNumbers)
{
    // The rows stand on the edges of both ranges: 1 and 50 steps pass while 0 and 51 fail, and a
    // grid of 1 and 1000 passes while 0 and 1001 fail. Each refused row has just one bad field, so
    // the refusal can be traced to it; a word and an empty field count as bad too.
    struct Case
    {
        const char* steps;
        const char* grid;
        bool accepted;
    } cases[] = {{"50", "1", true},  {"1", "1000", true},   {"51", "100", false},   {"0", "100", false},
                 {"20", "0", false}, {"20", "1001", false}, {"zwei", "100", false}, {"20", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.steps) + " / " + c.grid);
        // Set again for each row, because an accepted row changes both values and the callback
        // expects to find 20 and 100.
        ui.SetGridSpacing(100);
        undo.SetMaxSteps(20);
        messages.clear();
        const INT_PTR result = Run(2, [&](CSetupPropSheet& sheet) {
            CWnd& page = sheet.GetEditProjPage();
            EXPECT_EQ(Text(page, IDC_SETUP_UNDO_STEPS), "20");
            EXPECT_EQ(Text(page, IDC_SETUP_GRID), "100");
            page.SetDlgItemText(IDC_SETUP_UNDO_STEPS, c.steps);
            page.SetDlgItemText(IDC_SETUP_GRID, c.grid);
            return IDOK;
        });
        // A refused OK leaves the sheet open, and Run then cancels it, so IDCANCEL here stands for
        // the refusal.
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(messages.size(), c.accepted ? 0u : 1u);
        // After a refusal neither value may have changed, not even the one whose field was valid.
        EXPECT_EQ((int)undo.GetMaxSteps(), c.accepted ? atoi(c.steps) : 20);
        EXPECT_EQ(ui.GetGridSpacing(), c.accepted ? atoi(c.grid) : 100);
        if (c.accepted) {
            EXPECT_EQ((int)ProfileGetInt("Settings", "UndoSteps", 0), atoi(c.steps));
        }
    }
}

// Opening the project page marks nothing: "Übernehmen" stays disabled until the user types into a
// field.
TEST_F(SetupPropSheetTest, ProjectPageIsUnchangedUntilTheUserTypes)
{
    // Starts on another page, so that turning to the project page happens while the button is
    // being watched.
    Run(0, [&](CSetupPropSheet& sheet) {
        HWND apply = ::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW);
        CTabCtrl* tabs = sheet.GetTabControl();
        EXPECT_NE(tabs, nullptr);
        if (!tabs) return IDCANCEL;
        RECT r{};
        EXPECT_TRUE(tabs->GetItemRect(2, &r));
        ClickAt(tabs->m_hWnd, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        EXPECT_TRUE(PumpUntil([&] { return sheet.GetActiveIndex() == 2; }));
        // Leaves time for change messages that arrive late; checked at once, the button could
        // still be disabled and the test would pass too early.
        PumpFor(20);
        EXPECT_FALSE(::IsWindowEnabled(apply));
        // The whole text of this field is selected before typing, so the 5 replaces the old number
        // instead of being added to it.
        HWND grid = ::GetDlgItem(sheet.GetEditProjPage().m_hWnd, IDC_SETUP_GRID);
        ::SetFocus(grid);
        ::SendMessage(grid, EM_SETSEL, 0, -1);
        TypeInto(grid, "5");
        // The button is enabled only after the typed key has been processed, so the test waits for
        // it and does not look just once.
        EXPECT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(apply) != FALSE; }));
        EXPECT_EQ(Text(sheet.GetEditProjPage(), IDC_SETUP_GRID), "5");
        return IDCANCEL;
    });
}

TEST_F(SetupPropSheetTest, LowerUndoLimitDropsTheOldestSteps)
{
    for (int i = 1; i <= 12; ++i) undo.AddCommand(new Step(i));
    ASSERT_EQ(undo.GetUndoCount(), 12u);
    // No command is added after the limit is lowered, so the list has to be shortened by OK
    // itself.
    Run(2, [&](CSetupPropSheet& sheet) {
        sheet.GetEditProjPage().SetDlgItemText(IDC_SETUP_UNDO_STEPS, "5");
        return IDOK;
    });
    // Fatal, because the head and tail read below exist only in a list that is not empty.
    ASSERT_EQ(undo.GetUndoCount(), 5u);
    // The newest five stay, the oldest is "Schritt 8".
    EXPECT_EQ(undo.GetUndoList().GetTail()->GetName(), "Schritt 12");
    // The head is the oldest step: 12 - 5 + 1 = 8.
    EXPECT_EQ(undo.GetUndoList().GetHead()->GetName(), "Schritt 8");
}

TEST_F(SetupPropSheetTest, DefaultsAreShownOnlyOnYesAndAppliedOnlyByOk)
{
    // The cast gives null if the control is missing or of another class, and the callback checks
    // for that before it reads the colour.
    auto pickerOf = [](CSetupPropSheet& sheet) {
        return dynamic_cast<CColorPicker*>(
            CWnd::FromHandle(::GetDlgItem(sheet.GetEditProjPage().m_hWnd, IDC_SETUP_BACKGROUND)));
    };
    // All three values differ from the defaults of white, 100 and 20, so a reset can be told from
    // no change.
    ui.SetBackgroundColor(RGB(10, 20, 30));
    ui.SetGridSpacing(250);
    undo.SetMaxSteps(7);
    // The order counts: the first two rows must leave the settings alone, and each following row
    // relies on finding them so. The only row that changes them is the last.
    struct Case
    {
        int answer;
        int button;
        COLORREF colour;
        int grid;
        UINT steps;
    } cases[] = {{IDNO, IDOK, RGB(10, 20, 30), 250, 7},
                 {IDYES, IDCANCEL, RGB(10, 20, 30), 250, 7},
                 {IDYES, IDOK, RGB(255, 255, 255), 100, 20}};
    for (const Case& c : cases) {
        // The answer is laid down before the sheet runs, as the question comes up in the middle of
        // the callback.
        answers = {c.answer};
        Run(2, [&](CSetupPropSheet& sheet) {
            CWnd& page = sheet.GetEditProjPage();
            CColorPicker* picker = pickerOf(sheet);
            EXPECT_TRUE(picker);
            if (picker) {
                EXPECT_EQ(picker->GetColor(), RGB(10, 20, 30));
            }
            page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SETUP_DEFAULTS, BN_CLICKED),
                             (LPARAM)::GetDlgItem(page.m_hWnd, IDC_SETUP_DEFAULTS));
            // Read before the sheet is closed: after yes the fields show the defaults at once,
            // although nothing has been applied yet.
            EXPECT_EQ(Text(page, IDC_SETUP_GRID), c.answer == IDYES ? "100" : "250");
            EXPECT_EQ(Text(page, IDC_SETUP_UNDO_STEPS), c.answer == IDYES ? "20" : "7");
            return c.button;
        });
        // The messages are not cleared between rows, so only the newest is compared.
        EXPECT_EQ(messages.back(), "Zurück zu den Standardeinstellungen?");
        EXPECT_EQ(ui.GetBackgroundColor(), c.colour);
        EXPECT_EQ(ui.GetGridSpacing(), c.grid);
        EXPECT_EQ(undo.GetMaxSteps(), c.steps);
    }
}

TEST_F(SetupPropSheetTest, NoticeSwitchWritesWizardWarning)
{
    // The box is the reverse of the stored number: 0 shows it ticked, and clicking the tick away
    // writes 1. The last row clicks nothing and must keep its 0.
    struct Case
    {
        int stored;
        bool ticked;
        int click;
        int written;
    } cases[] = {{0, true, 1, 1}, {1, false, 1, 0}, {0, true, 0, 0}};
    for (const Case& c : cases) {
        ProfileWriteInt("Settings", "wizard_warning", c.stored);
        Run(1, [&](CSetupPropSheet& sheet) {
            CWnd& page = sheet.GetInterfacePage();
            EXPECT_EQ(::IsDlgButtonChecked(page.m_hWnd, IDC_SETUP_WIZARD_NOTICE) == BST_CHECKED, c.ticked);
            if (c.click) {
                ::SendMessage(::GetDlgItem(page.m_hWnd, IDC_SETUP_WIZARD_NOTICE), BM_CLICK, 0, 0);
                // A click has to count as a change, so the apply button is checked before OK ends
                // the sheet.
                EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW)));
            }
            return IDOK;
        });
        // The fallback of -1 keeps a missing entry from passing as a stored 0.
        EXPECT_EQ((int)ProfileGetInt("Settings", "wizard_warning", -1), c.written);
    }
}

struct SetupTwainTest : SetupPropSheetTest
{
    AcquireSandbox sandbox;
    // The devices are cleared away first and the base class comes last, in the reverse order of
    // the set-up.
    void TearDown() override
    {
        g_TwainSourceList.RemoveAll();
        sandbox.Remove();
        SetupPropSheetTest::TearDown();
    }
    void Start(int devices)
    {
        sandbox.Create(devices);
        // Forgets sources listed earlier, so that the next listing comes from the devices just
        // created.
        g_TwainSourceList.RemoveAll();
    }
};

TEST_F(SetupTwainTest, SourceChosenWithoutRegardToCase)
{
    Start(2);
    CTwainAcquire twain;
    // Differs from the device's name in case only. The sheet must still select that device, and OK
    // replaces the typed form with the device's own spelling.
    twain.SetSourceName("TEST:1");
    Run(0, [&](CSetupPropSheet& sheet) {
        CSetupTwainPage& page = sheet.GetTwainPage();
        HWND list = ::GetDlgItem(page.m_hWnd, IDC_SETUP_TWAIN_LIST);
        EXPECT_EQ(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(page.GetSelectedSource(), "test:1");
        // Selecting the stored source while the page opens is not a change by the user.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW)));
        return IDOK;
    });
    EXPECT_EQ(twain.GetSourceName(), "test:1");
    // OK stores the name even though the apply button was never enabled.
    EXPECT_EQ(ProfileGetString("Settings", "TwainSource", ""), "test:1");
}

TEST_F(SetupTwainTest, NoSourceChangesNothing)
{
    Start(0);
    CTwainAcquire twain;
    // A name that matches no device, so it can only survive if OK leaves it alone.
    twain.SetSourceName("alt");
    Run(0, [&](CSetupPropSheet& sheet) {
        EXPECT_EQ(
            ::SendMessage(::GetDlgItem(sheet.GetTwainPage().m_hWnd, IDC_SETUP_TWAIN_LIST), LVM_GETITEMCOUNT, 0, 0), 0);
        return IDOK;
    });
    EXPECT_EQ(twain.GetSourceName(), "alt");
    // The fallback comes back, which shows that no entry was written, not even an empty one.
    EXPECT_EQ(ProfileGetString("Settings", "TwainSource", "keine"), "keine");
}

} // namespace
