// The print dialog's "Eigenschaften" sheet over the spooler's "PDF" printer, and its
// "Druck-Format" button running the paper-format editor and adopting the edited list.
#include "PrintTestKit.h"

#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "print/PaperFormat.h"
#include "print/PrintManager.h"
#include "print/PrintSetupDlg.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using namespace printkit;
namespace fs = std::filesystem;

// The first two lines share "A" in their second field and are the ones the dialog offers; the "B"
// line tests that other groups stay out. The sixth and seventh fields give columns and rows, so
// 2;5 is described as "Karten 10" and 2;3 as "Karten 6". The lines end in a bare \n, while the
// editor writes \r\n.
const char kFormats[] = "Karten;A;A-1;A4;Hoch;2;5;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Karten 10;\n"
                        "Karten;A;A-2;A4;Hoch;2;3;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Karten 6;\n"
                        "Karten;B;B-1;A4;Hoch;3;8;1;1;1;0;6;3;0;0;Rechteck;Nein;File;A4;Etiketten;\n";

// Answers the next "Eigenschaften" sheet: each named combo box set to the item with that text,
// then OK (or Cancel).
void AnswerProperties(std::vector<std::pair<const char*, const char*>> choices, bool ok)
{
    // The sheet blocks its caller in a modal loop, so the answer must be queued before the call
    // that opens it. The choices are captured by copy because this function has returned by the
    // time the timer fires; the text pointers inside must still be valid then, as string literals
    // are.
    QTimer::singleShot(0, [choices, ok] {
        QDialog* sheet = nullptr;
        PumpUntil([&] {
            sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return sheet && sheet->objectName() == "printerProperties";
        });
        ASSERT_NE(sheet, nullptr);
        for (const auto& [name, text] : choices) {
            auto* combo = sheet->findChild<QComboBox*>(name);
            ASSERT_NE(combo, nullptr) << name;
            // findText gives -1 for a missing item, and setCurrentIndex(-1) would quietly clear
            // the box, so a renamed item has to fail here.
            const int i = combo->findText(QString::fromUtf8(text));
            ASSERT_GE(i, 0) << text;
            combo->setCurrentIndex(i);
        }
        ok ? sheet->accept() : sheet->reject();
    });
}

// Makes protected members of the dialog reachable, so that a test can read the list box directly
// instead of through messages.
struct Dlg : CPrintSetupDlg
{
    using CPrintSetupDlg::m_listPaperFormats;
    using CPrintSetupDlg::m_pSelPrinter;
};

// Builds the surroundings the dialog needs: an application with a registry key, a data folder
// holding Karten.txt, and a project whose category points at that file. Message boxes are answered
// by a handler and recorded, so no test waits for a user.
class PrintSetupEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegCloseStore();
        // The old value is saved before it is replaced. hadXdg tells a variable that was unset
        // from one that was set but empty, and TearDown needs that to put back the right state.
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) oldXdg = xdg, hadXdg = true;
        // Set before the application and the data manager exist, so that the data folder they work
        // out lies in the test's own folder, apart from the one the other tests of the program
        // use.
        setenv("XDG_DATA_HOME", (WorkFolder() + "/xdg-setup-editing").c_str(), 1);
        app = std::make_unique<CWinApp>("Orvik Druckdialog Bearbeiten");
        app->SetRegistryKey("Ostravel");
        data = std::make_unique<CDataManager>();
        data->LoadSettings();
        folder = std::string(data->GetDataFolder().GetString()) + "/Masse";
        fs::create_directories(folder);
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // complete file is on disk before the manager and the project are set up.
        std::ofstream(folder + "/Karten.txt", std::ios::binary) << kFormats;
        manager = std::make_unique<CPrintManager>();
        manager->SetCrtPrinter("PDF");
        type = std::make_unique<CPrjType>("");
        // Matches the size 8.5;5.4 in the format lines at a hundred units to one: 8.5 is 850 and
        // 5.4 is 540.
        category.SetSize(CSize(850, 540));
        category.SetId(9);
        category.SetPrjType(type.get());
        // Relative to the data folder and with backslashes; it names the same file that was
        // written above through "/Masse" and "/Karten.txt".
        category.SetPrintFile("\\Masse\\Karten.txt");
        project = std::make_unique<CXmlProject>(nullptr, &category);
        manager->SetProject(project.get());
        manager->SetPrjType(type.get());
        // Answers Yes to whatever is asked and keeps the text, so that a test can demand silence
        // or look for one message. The handler captures this fixture, so it must be taken out
        // again before the fixture goes.
        oldBox = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDYES;
        });
    }
    void TearDown() override
    {
        // The fixture's handler goes first, so that nothing torn down below can call into it.
        SetMessageBoxHandler(oldBox);
        manager.reset();
        data.reset();
        app.reset();
        RegCloseStore();
        if (hadXdg)
            setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    // Shows the dialog and runs act inside its modal loop, once the window is visible. DoModal
    // returns only when the dialog has ended, so act has to end it on every path. Holding dlg by
    // reference is fine because this call outlasts the loop.
    INT_PTR Run(Dlg& dlg, std::function<void(HWND)> act)
    {
        dlg.ShowSideSelection(false);
        dlg.SetProject(project.get());
        QTimer::singleShot(0, [&dlg, act] {
            PumpUntil([&] { return dlg.GetSafeHwnd() && ::IsWindowVisible(dlg.GetSafeHwnd()); });
            act(dlg.GetSafeHwnd());
        });
        return dlg.DoModal();
    }
    // Sends the notification a clicked button would send. SendMessage returns only after the
    // handler has, so when the button opens a modal window, this call lasts until that window
    // closes; its answer must be queued beforehand.
    static void Press(HWND dlg, int id)
    {
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(dlg, id)));
    }

    // TearDown releases the manager, the data manager and the application itself. The other
    // members go in reverse order of declaration, so the project ends before the category and the
    // type it was given as plain pointers.
    std::unique_ptr<CWinApp> app;
    std::unique_ptr<CDataManager> data;
    std::unique_ptr<CPrintManager> manager;
    std::unique_ptr<CPrjType> type;
    CCategory category;
    std::unique_ptr<CXmlProject> project;
    std::string folder, oldXdg;
    bool hadXdg = false;
    std::vector<std::string> boxes;
    MessageBoxHandler oldBox;
};

// The sheet writes its choice into the device mode; Cancel leaves the buffer as it was.
TEST(PrinterProperties, SheetWritesTheChoiceIntoTheDeviceMode)
{
    HANDLE h = nullptr;
    char name[] = "PDF";
    ASSERT_TRUE(OpenPrinter(name, &h, nullptr));
    // With no output buffer and mode 0 the call only returns the number of bytes needed. That may
    // be more than sizeof(DEVMODE), because a driver can append private data, hence a byte buffer.
    const LONG size = DocumentProperties(nullptr, h, name, nullptr, nullptr, 0);
    std::vector<BYTE> buffer(static_cast<size_t>(size), 0);
    auto* dm = reinterpret_cast<DEVMODE*>(buffer.data());
    ASSERT_EQ(DocumentProperties(nullptr, h, name, dm, nullptr, DM_OUT_BUFFER), IDOK);
    // A copy of the whole buffer, so that the comparison after Cancel also covers bytes behind the
    // public fields.
    const std::vector<BYTE> defaults = buffer;

    // Other values are chosen before Cancel too; otherwise an unchanged buffer would not show that
    // the choice was thrown away.
    AnswerProperties({{"paper", "A4"}, {"orientation", "Querformat"}, {"resolution", "600 dpi"}}, false);
    EXPECT_EQ(DocumentProperties(nullptr, h, name, dm, dm, DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER), IDCANCEL);
    EXPECT_EQ(buffer, defaults);

    AnswerProperties(
        {{"paper", "A5"}, {"orientation", "Querformat"}, {"resolution", "600 dpi"}, {"color", "Graustufen"}}, true);
    ASSERT_EQ(DocumentProperties(nullptr, h, name, dm, dm, DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER), IDOK);
    ClosePrinter(h);
    EXPECT_EQ(dm->dmPaperSize, 11); // A5
    EXPECT_STREQ(dm->dmFormName, "A5");
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dm->dmPrintQuality, 600);
    EXPECT_EQ(dm->dmYResolution, 600);
    EXPECT_EQ(dm->dmColor, DMCOLOR_MONOCHROME);

    // The DC follows it: A5 landscape at 600 dpi, and a red page comes out grey.
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("Orvik PDF", "PDF", nullptr, dm));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    // A5 is 148 x 210 mm, and landscape puts the 210 mm across: 210 * 600 / 25.4 is 4960.6,
    // rounded to 4961 pixels.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), int(std::lround(210 * 600 / 25.4)));
    const std::string out = WorkFolder() + "/gray.pdf";
    SpoolerSetPdfTarget(out);
    DOCINFO di{sizeof(DOCINFO), "Doc", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc.GetSafeHdc(), &di), 0);
    ASSERT_GT(StartPage(dc.GetSafeHdc()), 0);
    // 1200 pixels at 600 dpi are a two-inch square. The page is read back at 100 dpi, where pixel
    // (50,50) lies half an inch in, well inside the square.
    dc.FillSolidRect(0, 0, 1200, 1200, RGB(255, 0, 0));
    EndPage(dc.GetSafeHdc());
    EndDoc(dc.GetSafeHdc());
    SpoolerSetPdfTarget("");
    const Raster page = RasterPage(out, 1, 100);
    ASSERT_TRUE(page.ok());
    const uint32_t c = page.at(50, 50);
    EXPECT_EQ((c >> 16) & 0xFF, (c >> 8) & 0xFF) << std::hex << c;
    EXPECT_EQ((c >> 8) & 0xFF, c & 0xFF) << std::hex << c;
    // Equal channels alone would also hold for a blank white page or for a pixel outside the
    // raster; the upper bound shows that something was drawn.
    EXPECT_LT(c & 0xFF, 0xF0);
}

// "MAX_RESOLUTION" caps the job's DC; after "Eigenschaften" ended with OK the DC is the sheet's,
// uncapped; Cancel keeps the capped one.
TEST_F(PrintSetupEditingTest, PropertiesGiveAnUncappedDC)
{
    // Written before the dialog is made. 300 lies below the 1200 dpi chosen on the sheet, so the
    // two sources of the resolution cannot be confused.
    app->WriteProfileInt("Settings", "MAX_RESOLUTION", 300);
    Dlg dlg;
    int capped = 0, afterCancel = 0, afterOk = 0;
    Run(dlg, [&](HWND h) {
        // A change in the dialog makes the job's DC.
        auto* copies = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(h, IDC_PS_COPIES)));
        ::SetFocus(::GetDlgItem(h, IDC_PS_COPIES));
        // Selecting everything makes the typed "2" replace the old count instead of being added to
        // it.
        copies->selectAll();
        TypeInto(copies, "2");
        // Without a DC the steps below would dereference null. The dialog is ended before
        // returning, or DoModal would never come back.
        if (!dlg.GetPrintInfo()->pDC) {
            ADD_FAILURE() << "no DC";
            ::EndDialog(h, IDCANCEL);
            return;
        }
        capped = dlg.GetPrintInfo()->pDC->GetDeviceCaps(LOGPIXELSX);
        // 1200 dpi is chosen in the cancelled round as well, so the 300 read afterwards shows a
        // discarded choice. Cancel has to come first, while the capped DC is still in place.
        AnswerProperties({{"resolution", "1200 dpi"}}, false);
        Press(h, IDC_PS_PROPERTIES);
        afterCancel = dlg.GetPrintInfo()->pDC->GetDeviceCaps(LOGPIXELSX);
        AnswerProperties({{"resolution", "1200 dpi"}}, true);
        Press(h, IDC_PS_PROPERTIES);
        afterOk = dlg.GetPrintInfo()->pDC->GetDeviceCaps(LOGPIXELSX);
        ::EndDialog(h, IDCANCEL);
    });
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty vector.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(capped, 300);
    EXPECT_EQ(afterCancel, 300);
    EXPECT_EQ(afterOk, 1200);
}

// "Druck-Format": OK adopts the edited list and reselects the edited format; Cancel keeps the
// dialog's list.
TEST_F(PrintSetupEditingTest, PrintFormatAdoptsTheEditedList)
{
    Dlg dlg;
    std::vector<CString> afterCancel, afterOk;
    CString selected, jobFormat;
    // Reads the list box afresh at each call, so the same lambda shows its state after Cancel and
    // after OK.
    auto formats = [&] {
        std::vector<CString> out;
        for (int i = 0; i < dlg.m_listPaperFormats.GetCount(); ++i) {
            CString s;
            dlg.m_listPaperFormats.GetText(i, s);
            out.push_back(s);
        }
        return out;
    };
    // Answers the editor: types a new description for the shown format and ends with OK or Cancel.
    auto answerEditor = [](bool ok) {
        // Takes ok by value, since answerEditor has returned before the timer fires.
        QTimer::singleShot(0, [ok] {
            HWND editor = nullptr;
            PumpUntil([&] {
                // The print dialog may still be the active window when the timer fires. Only a
                // window that has the description field counts as the editor.
                editor = ::GetDlgItem(::GetActiveWindow(), IDC_PFE_DESCRIPTION) ? ::GetActiveWindow() : nullptr;
                return editor != nullptr;
            });
            ASSERT_NE(editor, nullptr);
            auto* edit = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(editor, IDC_PFE_DESCRIPTION)));
            ASSERT_NE(edit, nullptr);
            ::SetFocus(::GetDlgItem(editor, IDC_PFE_DESCRIPTION));
            edit->selectAll();
            TypeInto(edit, QString::fromUtf8("Karten sechs"));
            // The new text is typed in both rounds, so Cancel really has an edit to discard.
            Press(editor, ok ? IDOK : IDCANCEL);
        });
    };
    // LB_SETCURSEL moves the selection without notifying the parent, so LBN_SELCHANGE is sent by
    // hand; without it the dialog would not learn that the second format was chosen.
    Run(dlg, [&](HWND h) {
        ::SendMessage(::GetDlgItem(h, IDC_PS_FORMATS), LB_SETCURSEL, 1, 0);
        ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_PS_FORMATS, LBN_SELCHANGE),
                      LPARAM(::GetDlgItem(h, IDC_PS_FORMATS)));
        // The Cancel round runs first, so that it is checked against the file's original
        // descriptions and the OK round starts from them.
        answerEditor(false);
        Press(h, IDC_PS_PRINT_FORMAT);
        afterCancel = formats();
        answerEditor(true);
        Press(h, IDC_PS_PRINT_FORMAT);
        afterOk = formats();
        const int sel = dlg.m_listPaperFormats.GetCurSel();
        // GetCurSel gives a negative value when nothing is selected; selected then stays empty and
        // the comparison below fails with a readable text.
        if (sel >= 0) dlg.m_listPaperFormats.GetText(sel, selected);
        jobFormat = dlg.GetPrintInfo()->pPageType ? dlg.GetPrintInfo()->pPageType->m_strDescription : CString();
        ::EndDialog(h, IDCANCEL);
    });
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // Two of the three lines of kFormats: "Etiketten" has "B" in its second field and is not
    // offered.
    EXPECT_EQ(afterCancel, (std::vector<CString>{"Karten 10", "Karten 6"}));
    EXPECT_EQ(afterOk, (std::vector<CString>{"Karten 10", "Karten sechs"}));
    EXPECT_EQ(selected, "Karten sechs");
    EXPECT_EQ(jobFormat, "Karten sechs");
    std::ifstream in(folder + "/Karten.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The file is read in binary mode so that the \r survives. The fixture wrote bare \n, so
    // finding \r\n shows that the editor rewrote the line.
    EXPECT_NE(text.str().find(";A4;Karten sechs;\r\n"), std::string::npos) << text.str();
}

// A file with lines the dialog cannot use (an empty one, a layout beyond int, one that stops after
// the rows) and a format whose source field (kept, never shown) holds a NUL byte: the lists offer
// the usable formats, the editor opens on the chosen one, and its OK writes every other line and
// every other field as it was.
TEST_F(PrintSetupEditingTest, TheEditorKeepsEveryLineOfTheFile)
{
    // Already ends in \r\n as the editor writes it, so the result can be compared byte for byte.
    const std::string usable = "Karten;A;A-1;A4;Hoch;2;5;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Karten 10;\r\n";
    const char nul[] = "Karten;A;A-2;A4;Hoch;2;3;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;Fi\0le;A4;";
    // Built with an explicit length, because construction from the pointer alone would stop at the
    // NUL after "Fi". The 1 taken off is the literal's own terminator.
    const std::string withNul(nul, sizeof nul - 1);
    // At a hundred units to one, 2e7 becomes 2,000,000,000, which still fits an int, but two of
    // them added do not; 1e9 exceeds it alone. The last line ends after its rows field, with no
    // sizes at all.
    const std::string unusable = "\r\n"
                                 ";;;;;1;1;;;2e7;;2e7;1;\r\n"
                                 ";;;;;1;1;1e9;;;;1;1;\r\n"
                                 "Etiketten;A;4360;A4;Quer;3;8;\r\n";
    // The description of the second format stands apart from the rest, so the expected file at the
    // end differs from this one in that single piece.
    const std::string before = usable + withNul + "Karten 6;\r\n" + unusable;
    std::ofstream(folder + "/Karten.txt", std::ios::binary) << before;
    Dlg dlg;
    std::vector<CString> offered;
    CString caption;
    Run(dlg, [&](HWND h) {
        for (int i = 0; i < dlg.m_listPaperFormats.GetCount(); ++i) {
            CString s;
            dlg.m_listPaperFormats.GetText(i, s);
            offered.push_back(s);
        }
        ::SendMessage(::GetDlgItem(h, IDC_PS_FORMATS), LB_SETCURSEL, 1, 0);
        ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_PS_FORMATS, LBN_SELCHANGE),
                      LPARAM(::GetDlgItem(h, IDC_PS_FORMATS)));
        QTimer::singleShot(0, [&caption] {
            HWND editor = nullptr;
            PumpUntil([&] {
                editor = ::GetDlgItem(::GetActiveWindow(), IDC_PFE_DESCRIPTION) ? ::GetActiveWindow() : nullptr;
                return editor != nullptr;
            });
            ASSERT_NE(editor, nullptr);
            char text[128] = {};
            ::GetWindowText(editor, text, sizeof text);
            // Taken before the steps below, because the caption names the position of the line
            // shown.
            caption = text;
            // Once round the list, past the lines that cannot be used, and back to the chosen one.
            for (int i = 0; i < 6; ++i) Press(editor, IDC_PFE_NEXT);
            auto* edit = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(editor, IDC_PFE_DESCRIPTION)));
            ASSERT_NE(edit, nullptr);
            ::SetFocus(::GetDlgItem(editor, IDC_PFE_DESCRIPTION));
            edit->selectAll();
            TypeInto(edit, QString::fromUtf8("Karten sechs"));
            Press(editor, IDOK);
        });
        Press(h, IDC_PS_PRINT_FORMAT);
        ::EndDialog(h, IDCANCEL);
    });
    // The lines without a paper name have no paper of the printer for the preview to show.
    for (const std::string& box : boxes) EXPECT_EQ(box.rfind("Das ausgewählte Papierformat", 0), 0u) << box;
    EXPECT_EQ(offered, (std::vector<CString>{"Karten 10", "Karten 6"}));
    // The editor counts every line of the file, usable or not: two formats and four unusable lines
    // make six, and the chosen one is the second.
    EXPECT_EQ(caption, "Papierformat 2 von 6");
    std::ifstream in(folder + "/Karten.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Compares the whole file, so a dropped empty line, a reformatted number or a field cut at the
    // NUL would each show up.
    EXPECT_EQ(text.str(), usable + withNul + "Karten sechs;\r\n" + unusable);
}

// OK in the editor while a line that cannot be printed is shown, or with every format deleted:
// the print dialog goes on with a format of the edited list, never with its copy from before.
TEST_F(PrintSetupEditingTest, AfterTheEditorTheJobHoldsAFormatOfTheEditedList)
{
    // This file must never appear. Both cases check it after the dialog has closed, which shows
    // that no job reached the spooler's target.
    const std::string pdf = WorkFolder() + "/not-printed.pdf";
    SpoolerSetPdfTarget(pdf);
    struct Case
    {
        const char* what;
        std::function<void(HWND)> edit; // in the editor, before its OK
        int columns;                    // of the job's format afterwards; 0: none
        const char* told;               // by "Drucken" afterwards, when anything
    } cases[] = {
        {"the line shown cannot be printed",
         [](HWND editor) {
             auto* edit = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(editor, IDC_PFE_COLUMNS)));
             ASSERT_NE(edit, nullptr);
             ::SetFocus(::GetDlgItem(editor, IDC_PFE_COLUMNS));
             edit->selectAll();
             // The first format has two columns in the file. Reading 1 from the job afterwards
             // therefore proves that it holds the edited entry and not the earlier copy.
             TypeInto(edit, "1");
             // Moves to the "Leer" line with 0 columns and 0 rows, so that the editor's OK comes
             // while an unprintable line is shown.
             Click(::GetDlgItem(editor, IDC_PFE_LAST));
         },
         1, nullptr},
        {"every format deleted",
         [](HWND editor) {
             // Three lines from kFormats and the added "Leer" line make four.
             for (int i = 0; i < 4; ++i) Click(::GetDlgItem(editor, IDC_PFE_DELETE));
         },
         0, "Für diese Kategorie gibt es kein passendes Papierformat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, because the editor's OK in the case before has changed the
        // file.
        std::ofstream(folder + "/Karten.txt", std::ios::binary)
            << kFormats << "Karten;A;A-3;A4;Hoch;0;0;1;1;1;0;6;3;0;0;Rechteck;Nein;File;A4;Leer;\n";
        boxes.clear();
        Dlg dlg;
        CString selected;
        // -1 is neither a column count nor the 0 that stands for no format, so a callback that
        // never ran fails in both cases.
        int columns = -1;
        bool stayed = false;
        Run(dlg, [&](HWND h) {
            QTimer::singleShot(0, [&c] {
                HWND editor = nullptr;
                PumpUntil([&] {
                    editor = ::GetDlgItem(::GetActiveWindow(), IDC_PFE_DESCRIPTION) ? ::GetActiveWindow() : nullptr;
                    return editor != nullptr;
                });
                ASSERT_NE(editor, nullptr);
                c.edit(editor);
                Click(::GetDlgItem(editor, IDOK));
            });
            Click(::GetDlgItem(h, IDC_PS_PRINT_FORMAT));
            const int sel = dlg.m_listPaperFormats.GetCurSel();
            if (sel >= 0) dlg.m_listPaperFormats.GetText(sel, selected);
            // Read while the dialog is still open and reduced to a number, so nothing is held
            // through the pointer after the dialog has ended.
            const CPaperFormat* job = dlg.GetPrintInfo()->pPageType;
            columns = job ? job->m_nColumns : 0;
            if (c.told) {
                // Tries to print with no format left. The dialog has to give its message and stay
                // open, so its visibility is read before it is ended below.
                Click(::GetDlgItem(h, IDOK));
                stayed = ::IsWindowVisible(h);
            }
            ::EndDialog(h, IDCANCEL);
        });
        EXPECT_EQ(columns, c.columns);
        if (c.columns) {
            EXPECT_EQ(selected, "Karten 10") << "the format chosen before, as edited";
        }
        if (c.told) {
            EXPECT_TRUE(stayed);
            EXPECT_NE(std::find(boxes.begin(), boxes.end(), std::string(c.told)), boxes.end());
        }
        EXPECT_FALSE(fs::exists(pdf));
    }
    SpoolerSetPdfTarget("");
}

} // namespace
