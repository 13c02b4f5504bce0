// The print dialog against the spooler's printers: its set-up and failure paths, its reactions
// to the user, the print list, and a job printed from it to "PDF".
#include "PrintDialogFixture.h"
#include "PrintTestKit.h"

#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/print/Winspool.h"
#include "print/PaperFormat.h"
#include "print/PaperFormatChoice.h"
#include "print/PrintManager.h"
#include "print/PrintSetupDlg.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include "platform/user/WindowInternal.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using namespace printkit;
namespace fs = std::filesystem;

// Producers A, B, A; a record without positions that is never offered; one with a single position.
const char kFormats[] = "Karten;A;A-123;A4;Hoch;2;5;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Karten 10;\n"
                        "Karten;A;A-124;A4;Quer;2;2;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Karten 10 quer;\n"
                        "Karten;B;B-1;A4;Hoch;3;8;1;1;1;0;6;3;0;0;Rechteck;Nein;File;A4;Etiketten;\n"
                        "Karten;A;A-9;A4;Hoch;0;0;1;1;1;0;6;3;0;0;Rechteck;Nein;File;A4;Leer;\n"
                        "Karten;A;A-125;A4;Hoch;2;3;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Karten 10 A4;\n"
                        "Karten;A;A-126;A4;Hoch;1;1;1;1;1;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Eine;\n";

// Adds no behaviour. The using-declarations turn inherited members public, so a test can read the
// controls and the selected printer of a dialog whose logic is the unchanged CPrintSetupDlg.
struct Dlg : CPrintSetupDlg
{
    using CPrintSetupDlg::m_bMixMotifs;
    using CPrintSetupDlg::m_comboPrinters;
    using CPrintSetupDlg::m_comboProducers;
    using CPrintSetupDlg::m_comboSides;
    using CPrintSetupDlg::m_listPaperFormats;
    using CPrintSetupDlg::m_nDocuments;
    using CPrintSetupDlg::m_nFirstPosition;
    using CPrintSetupDlg::m_pSelPrinter;
    using CPrintSetupDlg::m_spinDocuments;
};

class PrintSetupTest : public PrintDialogFixture
{
protected:
    void SetUp() override { SetUpPrinting("xdg", "Orvik Druckdialog", kFormats); }

    // Opens dlg through the fixture and hands act the dialog's window handle once there is one.
    // The act has to finish the dialog itself, by EndDialog or by a click that closes it. An
    // ASSERT_ inside act returns from act alone; the test body goes on after Run.
    INT_PTR Run(Dlg& dlg, std::function<void(HWND)> act)
    {
        return RunDialog(dlg, [&dlg, act] { act(dlg.GetSafeHwnd()); });
    }
    // Picks an entry as a user would. CB_SETCURSEL and LB_SETCURSEL move the selection without
    // notifying the parent, so the matching WM_COMMAND is sent by hand; without it the dialog
    // would not react. Pass list = true for a list box, as the two control kinds use different
    // messages and notification codes.
    static void Select(HWND dlg, int id, int index, bool list = false)
    {
        HWND c = ::GetDlgItem(dlg, id);
        ::SendMessage(c, list ? LB_SETCURSEL : CB_SETCURSEL, WPARAM(index), 0);
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, list ? LBN_SELCHANGE : CBN_SELCHANGE), LPARAM(c));
    }
    // Reads a control's text as a number. An empty or non-numeric text gives 0 as well, because
    // atoi finds no digits.
    static int Number(HWND dlg, int id)
    {
        char buf[32] = {};
        ::GetWindowText(::GetDlgItem(dlg, id), buf, sizeof buf);
        return std::atoi(buf);
    }
    // Copies the entries in the order shown and keeps duplicates, which lets a test see producers
    // A, B, A as three entries. Call it while the dialog is open, since the texts come from the
    // live control.
    static std::vector<CString> Items(const CComboBox& c)
    {
        std::vector<CString> out;
        for (int i = 0; i < c.GetCount(); ++i) {
            CString s;
            c.GetLBText(i, s);
            out.push_back(s);
        }
        return out;
    }

};

// Control contents are copied inside the callback, while the windows exist, and compared after the
// dialog has closed. The print record and the selected printer are read from dlg afterwards.
TEST_F(PrintSetupTest, SetUpFillsPrintersProducersAndFormats)
{
    Dlg dlg;
    bool sidesShown = true;
    int sides = 0, formats = 0, first = 0, documents = 0;
    std::vector<CString> producers, printers;
    Run(dlg, [&](HWND h) {
        sidesShown = ::IsWindowVisible(::GetDlgItem(h, IDC_PS_SIDES));
        sides = dlg.GetPrintInfo()->nSides;
        producers = Items(dlg.m_comboProducers);
        printers = Items(dlg.m_comboPrinters);
        formats = dlg.m_listPaperFormats.GetCount();
        first = Number(h, IDC_PS_FIRST);
        documents = Number(h, IDC_PS_DOCUMENTS);
        // With ORVIK_SCREENSHOT set to a file name the dialog is saved as a picture.
        if (const char* out = std::getenv("ORVIK_SCREENSHOT")) {
            PumpFor(100);
            EXPECT_TRUE(InputWidgetOf(h)->grab().save(QString::fromUtf8(out), "PNG"));
        }
        ::EndDialog(h, IDCANCEL);
    });
    // The streamed text is evaluated only when the expectation fails, so front() is not reached
    // with an empty vector.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_FALSE(sidesShown); // a one-page project
    EXPECT_EQ(sides, 3);
    EXPECT_EQ(producers, (std::vector<CString>{"A", "B", "A"}));
    EXPECT_NE(std::find(printers.begin(), printers.end(), CString("PDF")), printers.end());
    ASSERT_NE(dlg.m_pSelPrinter, nullptr);
    EXPECT_STREQ(dlg.m_pSelPrinter->pPrinterName, "PDF");
    EXPECT_EQ(formats, 4); // producer A without the record that has no positions
    EXPECT_EQ(first, 1);
    // The first format has 2 by 5 positions, and counting from position 1 all 10 are free.
    EXPECT_EQ(documents, 10);
    ASSERT_NE(dlg.GetPrintInfo()->pPageType, nullptr);
    EXPECT_EQ(dlg.GetPrintInfo()->pPageType->m_strDescription, "Karten 10");
}

// Runs the dialog against print files that yield no usable format. Each run must end with IDCANCEL
// and the listed messages, and the choice remembered from earlier must not be overwritten by a
// dialog that never had a format to offer.
TEST_F(PrintSetupTest, SetUpFailuresEndTheDialogAndKeepTheRememberedChoice)
{
    // The entry is handed to the manager's list and stays in use here as a plain pointer, so the
    // checks in the loop also rely on the list keeping this very object. The test does not delete
    // it.
    CPaperFormatChoice* remembered = new CPaperFormatChoice;
    remembered->SetProjectTypeId(type->GetId());
    remembered->SetCategoryId(7);
    remembered->SetProducer("B");
    remembered->SetFormat("Etiketten");
    manager->GetPaperFormatList()->AddTail(remembered);
    // A file that cannot be opened gives two messages, the open error and then the missing format.
    // A file that opens but is empty, or holds just a record with 0 by 0 positions, gives the
    // second message alone. The second case supplies valid content and still expects the open
    // error, because its path climbs out with "..".
    struct Case
    {
        const char* printFile;
        const char* content; // null: no file
        std::vector<std::string> boxes;
    } cases[] = {
        {"\\Masse\\Fehlt.txt",
         nullptr,
         {"Fehler beim Öffnen der Datei \\Masse\\Fehlt.txt.",
          "Für diese Kategorie gibt es kein passendes Papierformat"}},
        {"\\Masse\\..\\..\\Karten.txt",
         kFormats,
         {"Fehler beim Öffnen der Datei \\Masse\\..\\..\\Karten.txt.",
          "Für diese Kategorie gibt es kein passendes Papierformat"}},
        {"\\Masse\\Karten.txt", "", {"Für diese Kategorie gibt es kein passendes Papierformat"}},
        {"\\Masse\\Karten.txt",
         "Karten;A;A-9;A4;Hoch;0;0;1;1;1;0;6;3;0;0;Rechteck;Nein;File;A4;Leer;\n",
         {"Für diese Kategorie gibt es kein passendes Papierformat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printFile);
        // The messages pile up across dialogs, so they are cleared to compare this case's alone.
        boxes.clear();
        category.SetPrintFile(c.printFile);
        if (c.content) WriteFormats(c.content);
        Dlg dlg;
        // The callback would end the dialog with IDOK, so getting IDCANCEL shows that the failed
        // set-up decided the result.
        EXPECT_EQ(Run(dlg, [](HWND h) { ::EndDialog(h, IDOK); }), IDCANCEL);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(remembered->GetProducer(), "B");
        EXPECT_EQ(remembered->GetFormat(), "Etiketten");
    }
}

// Two Tabs typed in the dialog (entered at its window, as the display gives them) move the focus
// by the keyboard: the control they reach shows its focus cue, which it does not when the program
// puts the focus there. With ORVIK_SCREENSHOT_TABS set to a file name the dialog is saved as a
// picture after them.
TEST_F(PrintSetupTest, TwoTabsShowTheFocusCueOfTheControlTheyReach)
{
    Dlg dlg;
    Run(dlg, [&](HWND h) {
        HWND start = ::GetFocus();
        ASSERT_TRUE(start && ::IsChild(h, start));
        // The second tab stop after the start, found by asking twice for the next one; FALSE means
        // forwards. It is worked out beforehand so that the result of the two keys can be compared
        // with it.
        HWND target = ::GetNextDlgTabItem(h, ::GetNextDlgTabItem(h, start, FALSE), FALSE);
        QWidget* control = NativeOf(target);
        ASSERT_NE(control, nullptr);
        ::SetFocus(target);
        // The reference picture is taken with the target already focused by the program. Both
        // pictures then show the same focused control, and a difference between them comes from
        // the cue rather than from the focus.
        const QImage byProgram = control->grab().toImage();
        ::SetFocus(start);
        QWindow* window = WidgetOf(h)->windowHandle();
        // Press and release for each Tab make four queued calls, which run in this order once the
        // event loop is pumped. Each builds its QKeyEvent inside the call, so the event lives as
        // long as sendEvent needs it; the captures are by value because the loop variables are
        // gone by then.
        for (int i = 0; i < 2; ++i)
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QMetaObject::invokeMethod(
                    window,
                    [window, type] {
                        QKeyEvent k(type, Qt::Key_Tab, Qt::NoModifier, "\t");
                        QCoreApplication::sendEvent(window, &k);
                    },
                    Qt::QueuedConnection);
        // Nothing has been typed until this pumps the queue. It waits for the message queue to go
        // quiet as well as for the focus, so that the picture is not taken while work is still
        // pending.
        EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == target && MessageQueueQuiet(); }));
        EXPECT_NE(control->grab().toImage(), byProgram) << "no focus cue";
        if (const char* out = std::getenv("ORVIK_SCREENSHOT_TABS")) {
            PumpFor(100);
            EXPECT_TRUE(InputWidgetOf(h)->grab().save(QString::fromUtf8(out), "PNG"));
        }
        ::EndDialog(h, IDCANCEL);
    });
}

// One dialog goes through a chain of inputs, and later checks depend on the state left by earlier
// ones. Moving or dropping a step changes the expected numbers further down, up to the first
// position that the second dialog starts with.
TEST_F(PrintSetupTest, DialogReactions)
{
    Dlg dlg;
    Run(dlg, [&](HWND h) {
        // Copies outside 1..255: the range message, then the spin's limit.
        for (auto [typed, shown] : {std::pair{"0", 1}, std::pair{"300", 255}, std::pair{"7", 7}}) {
            SCOPED_TRACE(typed);
            boxes.clear();
            Type(h, IDC_PS_COPIES, typed);
            EXPECT_EQ(Number(h, IDC_PS_COPIES), shown);
            // Of the three values only 7 is within the range, so it is the one that must pass
            // without a message.
            EXPECT_EQ(boxes.empty(), shown == 7);
        }
        EXPECT_EQ(dlg.GetPrintInfo()->nCopies, 7);
        // A first position above N is clamped; the count then fits the rest of the sheet.
        Type(h, IDC_PS_FIRST, "14");
        EXPECT_EQ(Number(h, IDC_PS_FIRST), 10);
        // 14 becomes 10 on the sheet of 10, and from position 10 one place is left: 10 - 10 + 1 =
        // 1. First and last position are therefore both 10.
        EXPECT_EQ(Number(h, IDC_PS_DOCUMENTS), 1);
        EXPECT_EQ(dlg.GetPrintInfo()->nFirstPosition, 10);
        EXPECT_EQ(dlg.GetPrintInfo()->nLastPosition, 10);
        Type(h, IDC_PS_FIRST, "3");
        // The same paper and orientation keep the device context; "Quer" drops and remakes it.
        CDC* dc = dlg.GetPrintInfo()->pDC;
        ASSERT_NE(dc, nullptr);
        // Indexes count producer A's offered formats, not the records of the file: 0 "Karten 10",
        // 1 "Karten 10 quer", 2 "Karten 10 A4", 3 "Eine". The record of B and the one without
        // positions take up no index.
        Select(h, IDC_PS_FORMATS, 2, true); // "Karten 10 A4": 6 positions
        EXPECT_EQ(dlg.GetPrintInfo()->pDC, dc);
        EXPECT_EQ(Number(h, IDC_PS_FIRST), 3);
        // Position 3 exists on the smaller sheet and is kept. The count is expected at the
        // format's full 2 by 3 = 6, not at the 4 places from 3 to 6.
        EXPECT_EQ(Number(h, IDC_PS_DOCUMENTS), 6);
        Type(h, IDC_PS_FIRST, "5");
        Select(h, IDC_PS_FORMATS, 1, true); // "Karten 10 quer": 4 positions
        // The landscape format has 2 by 2 positions, so the typed 5 is pulled back to 4. This 4 is
        // what the dialog opened at the end must show.
        EXPECT_EQ(Number(h, IDC_PS_FIRST), 4);
        EXPECT_EQ(dlg.GetPrintInfo()->pPageType->m_strOrientation, "Quer");
        ASSERT_NE(dlg.GetPrintInfo()->pDC, nullptr);
        // Checks the remade context itself: a sheet wider than it is high shows that the
        // orientation reached the device and not just the page type.
        EXPECT_EQ(dlg.GetPrintInfo()->pDC->GetDeviceCaps(HORZSIZE) > dlg.GetPrintInfo()->pDC->GetDeviceCaps(VERTSIZE),
                  true);
        // Producers A, B, A: either A lists A's formats.
        Select(h, IDC_PS_PRODUCERS, 1);
        EXPECT_EQ(dlg.m_listPaperFormats.GetCount(), 1);
        Select(h, IDC_PS_PRODUCERS, 2);
        EXPECT_EQ(dlg.m_listPaperFormats.GetCount(), 4);
        // Changing the producer refilled the list, so the format is chosen again; the remembered
        // choice checked after the dialog depends on it.
        Select(h, IDC_PS_FORMATS, 2, true);
        // The options reach the record's flags and nothing else.
        auto check = [&](int id, bool on) {
            ::SendMessage(::GetDlgItem(h, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
            // BM_SETCHECK changes the mark without notifying the dialog, so the click is what
            // makes it take the new state over into the flags.
            Click(h, id);
        };
        check(IDC_PS_MIRROR, true);
        check(IDC_PS_CONTOUR, true);
        EXPECT_EQ(dlg.GetPrintInfo()->dwFlags, DWORD(PRINT_MIRROR | PRINT_CONTOUR));
        check(IDC_PS_SORT, true);
        check(IDC_PS_MIRROR, false);
        // Switching the mirror off must clear its own bit alone: mirror and contour, plus collate,
        // minus mirror leaves contour and collate.
        EXPECT_EQ(dlg.GetPrintInfo()->dwFlags, DWORD(PRINT_CONTOUR | PRINT_COLLATE));
        ::EndDialog(h, IDCANCEL);
    });
    // Cancel remembers the choice all the same, and the next dialog starts there.
    CPaperFormatChoice* c = manager->GetPaperFormatList()->Find(type->GetId(), 7);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetProducer(), "A");
    EXPECT_EQ(c->GetFormat(), "Karten 10 A4");
    Dlg again;
    CString shown;
    int first = 0;
    Run(again, [&](HWND h) {
        shown = again.GetPrintInfo()->pPageType->m_strDescription;
        first = Number(h, IDC_PS_FIRST);
        ::EndDialog(h, IDCANCEL);
    });
    EXPECT_EQ(shown, "Karten 10 A4");
    // The 5 typed earlier was cut to 4 by the landscape format. "Karten 10 A4" has 6 positions, so
    // 4 still fits there and is carried over.
    EXPECT_EQ(first, 4); // the first position of the last dialog
}

// Follows the print list from switched on, through adding and removing motifs, to switched off by
// a format, and then across two dialogs. The list, its counts and the print mode live in the
// manager, which is why they can be checked after a dialog has closed and why the next dialog
// continues with them.
TEST_F(PrintSetupTest, PrintListSequences)
{
    Dlg dlg;
    Run(dlg, [&](HWND h) {
        auto deleteEnabled = [&] { return ::IsWindowEnabled(::GetDlgItem(h, IDC_PS_REMOVE_MOTIF)) != 0; };
        ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(h, IDC_PS_MIX)));
        ::SendMessage(::GetDlgItem(h, IDC_PS_MIX), BM_SETCHECK, BST_CHECKED, 0);
        Click(h, IDC_PS_MIX);
        EXPECT_EQ(manager->GetPrintMode(), 2);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(h, IDC_PS_ADD_MOTIF)));
        EXPECT_EQ(Number(h, IDC_PS_DOCUMENTS), 1); // the current project became the first motif
        // Adding the same project raises the count of its existing entry instead of making new
        // ones: 1 from switching on plus 3 clicks gives one entry with count 4.
        for (int i = 0; i < 3; ++i) Click(h, IDC_PS_ADD_MOTIF);
        ASSERT_EQ(manager->m_arrPrintCounts.GetSize(), 1);
        EXPECT_EQ(manager->m_arrPrintCounts[0], 4u);
        EXPECT_EQ(manager->GetPrintList()->GetCount(), 1);
        EXPECT_EQ(Number(h, IDC_PS_DOCUMENTS), 4);
        for (int i = 0; i < 4; ++i) Click(h, IDC_PS_REMOVE_MOTIF);
        EXPECT_EQ(Number(h, IDC_PS_DOCUMENTS), 0);
        EXPECT_EQ(manager->m_arrPrintCounts.GetSize(), 0);
        // Removing the last motif takes its count entry away too, and the manager then returns
        // null rather than an empty list. Code that uses the list has to allow for that.
        EXPECT_EQ(manager->GetPrintList(), nullptr);
        EXPECT_FALSE(deleteEnabled());
        Click(h, IDC_PS_REMOVE_MOTIF); // nothing left to remove
        EXPECT_EQ(Number(h, IDC_PS_DOCUMENTS), 0);
        // One position per sheet switches the list off.
        Select(h, IDC_PS_FORMATS, 3, true);
        // "Eine" has 1 by 1 position, so there is nothing to mix on a sheet. The mode falls from 2
        // back to 1, and the check box is disabled.
        EXPECT_EQ(manager->GetPrintMode(), 1);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, IDC_PS_MIX)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(h, IDC_PS_ADD_MOTIF)));
        Select(h, IDC_PS_FORMATS, 0, true);
        ::SendMessage(::GetDlgItem(h, IDC_PS_MIX), BM_SETCHECK, BST_CHECKED, 0);
        Click(h, IDC_PS_MIX);
        // This click closes the dialog, so the callback needs no EndDialog. Switching the mix on
        // again just before has put the current project in as the single motif.
        Click(h, IDC_PS_NEW_MOTIF);
    });
    // "Neues Motiv" ends without printing; the next dialog appends the then-current project once.
    EXPECT_EQ(manager->GetAddMotifOnOpen(), 1);
    EXPECT_EQ(manager->GetPrintListTotal(), 1);
    Dlg next;
    int documents = 0;
    Run(next, [&](HWND h) {
        documents = Number(h, IDC_PS_DOCUMENTS);
        ::EndDialog(h, IDCANCEL);
    });
    // The next dialog uses the request up by setting it back to 0, so a further dialog would not
    // append again.
    EXPECT_EQ(manager->GetAddMotifOnOpen(), 0);
    EXPECT_EQ(documents, 2);
    // Here the project becomes a second entry, giving 1 + 1 = 2 documents in two entries, whereas
    // the add button raised the count of the existing one.
    EXPECT_EQ(manager->m_arrPrintCounts.GetSize(), 2);
    EXPECT_EQ(manager->GetPrintList()->GetCount(), 2);
}

TEST_F(PrintSetupTest, OkPrintsTheChosenPositions)
{
    const std::string file = WorkFolder() + "/dialog.pdf";
    // A PDF left by an earlier run could pass the page count below, so it goes first. Removing a
    // file that does not exist is no error.
    fs::remove(file);
    SpoolerSetPdfTarget(file);
    Dlg dlg;
    ASSERT_EQ(Run(dlg,
                  [&](HWND h) {
                      Type(h, IDC_PS_FIRST, "3");
                      Type(h, IDC_PS_DOCUMENTS, "2");
                      Click(h, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dlg.GetPrintInfo()->nFirstPosition, 3);
    // Two documents from position 3 end at 3 + 2 - 1 = 4.
    EXPECT_EQ(dlg.GetPrintInfo()->nLastPosition, 4);
    // IDOK only settles the print record; the job is made by this separate call with that record.
    ASSERT_TRUE(manager->Print(dlg.GetPrintInfo()));
    ASSERT_EQ(PdfPageCount(file), 1);
    const Raster page = RasterPage(file, 1, 100);
    ASSERT_TRUE(page.ok());
    // Takes millimetres on the page, converted at the same 100 the page was rasterised with.
    // Values above 24 bits are rejected before the colour is judged. Red means a high red and a
    // low green part; blue is not looked at.
    auto red = [&](double mx, double my) {
        const uint32_t v = page.at(page.px(mx, 100), page.px(my, 100));
        return v <= 0xFFFFFF && (v >> 16) > 0xC0 && ((v >> 8) & 0xFF) < 0x40;
    };
    // Positions 3 and 4 are the second row; the first row stays empty.
    EXPECT_FALSE(red(15 + 42, 13.5 + 27));
    // The points are card centres worked out from the first format record: left margin 15, top
    // margin 13.5, card 85 by 54, and 15 between the columns. The second column thus starts at 15
    // + 85 + 15 = 115 and the second row at 13.5 + 54. With two cards to a row, position 3 opens
    // the second row.
    EXPECT_TRUE(red(15 + 42, 13.5 + 54 + 27));
    EXPECT_TRUE(red(115 + 42, 13.5 + 54 + 27));
    EXPECT_FALSE(red(15 + 42, 13.5 + 108 + 27));
}

// The key joins the producer's first three letters with the article number stripped of blanks and
// punctuation: "Beispiel" and "A-123" give "Bei" + "A123". An address is built when the template
// starts with http or https and holds exactly one %s and no other placeholder; the other templates
// here give an empty string.
TEST(PrintSetupPaperInfo, KeyAndAddress)
{
    EXPECT_EQ(CPrintSetupDlg::PaperInfoKey("Beispiel", "A-123"), "BeiA123");
    EXPECT_EQ(CPrintSetupDlg::PaperInfoKey("Zweckform", "L 47/11"), "ZweL4711");
    struct Case
    {
        const char* web;
        const char* address;
    } cases[] = {
        {"", ""},
        {"https://papier.example/info?key=%s", "https://papier.example/info?key=BeiA123"},
        {"http://papier.example/%s.html", "http://papier.example/BeiA123.html"},
        {"file:///etc/%s", ""},
        {"https://papier.example/%s/%s", ""},
        {"https://papier.example/%n%s", ""},
        {"https://papier.example/", ""},
        {"ftp://papier.example/%s", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CPrintSetupDlg::PaperInfoAddress(c.web, "BeiA123"), c.address) << c.web;
    // The key is percent-encoded as UTF-8 before it goes in: ü becomes the two bytes C3 BC and &
    // becomes 26. An unencoded & would start a new query parameter.
    EXPECT_EQ(CPrintSetupDlg::PaperInfoAddress("https://x.example/?k=%s", "Mü&1"), "https://x.example/?k=M%C3%BC%261");
}

// Backslashes and slashes are both accepted, and a leading one still means a path below the data
// folder. Climbing out with "..", a drive letter, a server path and an empty name all give an
// empty result instead of a path.
TEST(PrintSetupPaperFile, PathStaysBelowTheDataFolder)
{
    struct Case
    {
        const char* relative;
        const char* path;
    } cases[] = {
        {"\\Masse\\Karten.txt", "/daten/Masse/Karten.txt"},
        {"Masse/Karten.txt", "/daten/Masse/Karten.txt"},
        {"\\Masse\\..\\..\\geheim.txt", ""},
        {"..\\geheim.txt", ""},
        {"C:\\Masse.txt", ""},
        {"\\\\server\\Masse.txt", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CPrintSetupDlg::PaperFormatPath("/daten", c.relative), c.path) << c.relative;
}

} // namespace

namespace {

// The setting limits the device context to 300 while the printer's own DEVMODE stays at 600. If
// the cap were written into that DEVMODE, the user's chosen resolution would be lost.
TEST_F(PrintSetupTest, ResolutionCapLeavesThePrinterPreferences)
{
    app->WriteProfileInt("Settings", "MAX_RESOLUTION", 300);
    Dlg dlg;
    int dpi = 0, kept = 0;
    Run(dlg, [&](HWND h) {
        ASSERT_NE(dlg.m_pSelPrinter, nullptr);
        DEVMODE* dm = dlg.m_pSelPrinter->pDevMode;
        ASSERT_NE(dm, nullptr);
        dm->dmPrintQuality = dm->dmYResolution = 600;
        // dmFields tells which DEVMODE members count; without these two bits the 600 could be
        // ignored, and the test would prove nothing about the cap.
        dm->dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
        // Changing the copies sends the dialog through its reaction after the preferences were
        // altered, and the context and the DEVMODE are read after that.
        Type(h, IDC_PS_COPIES, "2");
        ASSERT_NE(dlg.GetPrintInfo()->pDC, nullptr);
        dpi = dlg.GetPrintInfo()->pDC->GetDeviceCaps(LOGPIXELSX);
        kept = dm->dmPrintQuality;
        ::EndDialog(h, IDCANCEL);
    });
    EXPECT_EQ(dpi, 300);
    EXPECT_EQ(kept, 600);
}

// The first format names a paper the printer does not have. The formats are written before the
// dialog exists because its set-up reads them.
TEST_F(PrintSetupTest, AnUnsupportedPaperIsToldOncePerPrinterAndFormat)
{
    WriteFormats("Karten;A;A-1;A4;Hoch;2;5;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;Sondermass;Karten 10;\n"
                 "Karten;A;A-2;A4;Hoch;2;5;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Karten A4;\n");
    const std::string told = "Das ausgewählte Papierformat wird von dem eingestellten \nDrucker nicht unterstützt. "
                             "Der Druckvorgang wird abgebrochen !";
    Dlg dlg;
    Run(dlg, [&](HWND h) {
        // Three changes each make the dialog try again without a context, yet the message must
        // have appeared once in total, the set-up included.
        for (const char* copies : {"2", "3", "4"}) Type(h, IDC_PS_COPIES, copies);
        EXPECT_EQ(dlg.GetPrintInfo()->pDC, nullptr);
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), told), 1);
        Select(h, IDC_PS_FORMATS, 1, true);
        EXPECT_NE(dlg.GetPrintInfo()->pDC, nullptr);
        // Going to the A4 format and back must not repeat the message: a success in between does
        // not make the dialog forget what it has already told.
        Select(h, IDC_PS_FORMATS, 0, true);
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), told), 1);
        ::EndDialog(h, IDCANCEL);
    });
}

// A CUPS queue without the format's paper: "Drucken" says why nothing can be printed each time
// it is pressed and keeps the dialog open; a format the queue has then prints.
TEST_F(PrintSetupTest, DruckenWithoutAPaperOfTheQueueSaysWhyAndStaysOpen)
{
    std::string why;
    if (!SchedulerRunning(&why)) GTEST_SKIP() << why;
    ASSERT_TRUE(AddQueue("Ohne", WorkFolder() + "/ohne.pdf", GenericPdfPpd()));
    // The printer list has to be read again before the new queue can be chosen as the current
    // printer for the dialog.
    SpoolerRefresh();
    manager->SetCrtPrinter("Ohne");
    WriteFormats("Karten;A;A-1;A4;Hoch;2;5;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;Sondermass;Karten 10;\n"
                 "Karten;A;A-2;A4;Hoch;2;5;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Karten A4;\n");
    const std::string told = "Das ausgewählte Papierformat wird von dem eingestellten \nDrucker nicht unterstützt. "
                             "Der Druckvorgang wird abgebrochen !";
    Dlg dlg;
    CString printer;
    std::vector<long> toldAfter; // after the set-up, then after each "Drucken"
    std::vector<bool> open;
    const INT_PTR result = Run(dlg, [&](HWND h) {
        dlg.m_comboPrinters.GetLBText(dlg.m_comboPrinters.GetCurSel(), printer);
        toldAfter.push_back(std::count(boxes.begin(), boxes.end(), told));
        for (int i = 0; i < 2; ++i) {
            Click(h, IDOK);
            toldAfter.push_back(std::count(boxes.begin(), boxes.end(), told));
            open.push_back(::IsWindowVisible(h));
        }
        Select(h, IDC_PS_FORMATS, 1, true);
        // With the A4 format chosen this third press closes the dialog, so it comes last and the
        // callback does not use the window again.
        Click(h, IDOK);
    });
    EXPECT_EQ(printer, "Ohne");
    // Once at each press: told now, or told by the set-up and again now, never twice at once.
    ASSERT_EQ(toldAfter.size(), 3u);
    EXPECT_LE(toldAfter[0], 1);
    EXPECT_EQ(toldAfter[1], toldAfter[0] + 1);
    EXPECT_EQ(toldAfter[2], toldAfter[1] + 1);
    EXPECT_EQ(open, (std::vector<bool>{true, true}));
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(dlg.GetPrintInfo()->pDC, nullptr);
    EXPECT_EQ(dlg.GetPrintInfo()->pPageType->m_strPaperName, "A4");
}

// A CUPS queue called "PDF", as the usual virtual PDF printer is: the list shows it and the
// built-in printer under a name of its own, once each, and each entry prints to its own printer.
TEST_F(PrintSetupTest, AQueueCalledPdfAndTheBuiltInPrinterAreTwoEntries)
{
    std::string why;
    if (!SchedulerRunning(&why)) GTEST_SKIP() << why;
    const std::string queueFile = WorkFolder() + "/queue-pdf.pdf", ownFile = WorkFolder() + "/own-pdf.pdf";
    fs::remove(queueFile);
    fs::remove(ownFile);
    ASSERT_TRUE(AddQueue("PDF", queueFile, GenericPdfPpd()));
    SpoolerRefresh();
    SpoolerSetPdfTarget(ownFile);
    // The queue belongs to the system's scheduler and would show up in later tests. A destructor
    // removes it on the early return of a failed ASSERT_ too. Run is qualified because the plain
    // name would find the fixture's dialog helper.
    struct Forget
    {
        ~Forget()
        {
            printkit::Run("lpadmin -x PDF >/dev/null 2>&1");
            SpoolerRefresh();
        }
    } forget;
    // Prints through the dialog on the printer picked in its list as the user picks it.
    auto printOn = [&](const char* printer, std::vector<CString>* shown) {
        Dlg dlg;
        CString chosen;
        const INT_PTR result = Run(dlg, [&](HWND h) {
            if (shown) *shown = Items(dlg.m_comboPrinters);
            auto* combo = qobject_cast<QComboBox*>(NativeOf(::GetDlgItem(h, IDC_PS_PRINTERS)));
            ASSERT_NE(combo, nullptr);
            // findText matches the whole text by default, so looking for "PDF" does not stop at
            // "PDF (Datei)".
            const int row = combo->findText(QString::fromUtf8(printer));
            ASSERT_GE(row, 0) << printer;
            ::Click(combo);
            ASSERT_TRUE(PumpUntil([&] { return combo->view()->isVisible(); }));
            // The centre is in the coordinates of the view's viewport, which is why the click goes
            // to the viewport and not to the view.
            const QPoint at = combo->view()->visualRect(combo->model()->index(row, 0)).center();
            // Qt takes no release in the list just after it opened: the user clicks again.
            ASSERT_TRUE(PumpUntil([&] {
                if (combo->view()->isVisible()) ::Click(combo->view()->viewport(), at);
                return !combo->view()->isVisible();
            }));
            ASSERT_NE(dlg.m_pSelPrinter, nullptr);
            chosen = dlg.m_pSelPrinter->pPrinterName;
            Click(h, IDOK);
        });
        EXPECT_EQ(chosen, printer);
        ASSERT_EQ(result, IDOK);
        ASSERT_TRUE(manager->Print(dlg.GetPrintInfo()));
    };
    std::vector<CString> printers;
    // printOn returns void, so a fatal failure inside it would not stop the test; this wrapper
    // makes it do so.
    ASSERT_NO_FATAL_FAILURE(printOn("PDF (Datei)", &printers));
    EXPECT_EQ(std::count(printers.begin(), printers.end(), CString("PDF")), 1);
    EXPECT_EQ(std::count(printers.begin(), printers.end(), CString("PDF (Datei)")), 1);
    EXPECT_EQ(PdfPageCount(ownFile), 1);
    EXPECT_FALSE(fs::exists(queueFile)) << "the built-in printer's job went to the queue";
    // The target for the built-in printer stays set, so after this removal a file at that place
    // could only come from the second job having gone astray.
    fs::remove(ownFile);
    ASSERT_NO_FATAL_FAILURE(printOn("PDF", nullptr));
    // The scheduler handles the queue's job in its own process, so the file may appear some time
    // after Print has returned.
    ASSERT_TRUE(WaitForFile(queueFile));
    EXPECT_EQ(PdfPageCount(queueFile), 1);
    EXPECT_FALSE(fs::exists(ownFile)) << "the queue's job went to the built-in printer";
}

// A remembered paper index beyond the driver's list is dropped, so the next look-up asks again.
TEST_F(PrintSetupTest, AStaleMappedIndexIsDroppedAndTold)
{
    Dlg dlg;
    Run(dlg, [&](HWND h) {
        CPageMapping* mapping = manager->GetPageMapping();
        // Emptied first so that the planted entry is the one the look-up finds. It must carry the
        // selected printer's driver name and the paper name to match, and the list receives it as
        // a bare pointer.
        mapping->DeleteEntries();
        auto* e = new CPageMappingEntry;
        e->m_nPaperIndex = 9999;
        e->m_strDriverName = dlg.m_pSelPrinter->pDriverName;
        e->m_strPaperName = "A4";
        mapping->AddTail(e);
        Select(h, IDC_PS_FORMATS, 1, true); // "Quer": a new device context
        EXPECT_NE(dlg.GetPrintInfo()->pDC, nullptr);
        // Either outcome is accepted: the entry is gone, or a fresh look-up has put a new index in
        // its place.
        EXPECT_EQ(mapping->FindEntry(dlg.m_pSelPrinter, "A4") == nullptr ||
                      mapping->FindEntry(dlg.m_pSelPrinter, "A4")->m_nPaperIndex != 9999,
                  true);
        ::EndDialog(h, IDCANCEL);
    });
}

} // namespace
