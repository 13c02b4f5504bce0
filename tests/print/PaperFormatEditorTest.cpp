// The paper-format editor on the spooler's "PDF" printer: opening, navigation, new and delete,
// typing and spins, writing the category's file, the sheet preview's geometry, the test print,
// and the print dialog's "Druck-Format" adopting the edited list.
#include "PrintTestKit.h"

#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "print/PaperFormat.h"
#include "print/PaperFormatCatalog.h"
#include "print/PaperFormatEditorDlg.h"
#include "print/PaperPreviewWnd.h"
#include "print/PrintManager.h"
#include "print/PrintSetupDlg.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using namespace printkit;
namespace fs = std::filesystem;

// After the orientation come columns, rows, top margin, left margin, column gap, row gap, width
// and height, in centimetres. The top margin stands before the left one: the first record starts 1
// cm down and 1.5 cm in. The records differ in description, so a test can tell from that text
// which one is shown.
const char kFormats[] = "Karten;A;A-1;A4;Hoch;2;5;1;1.5;0.5;0;9;5;0;0;Rechteck;Nein;File;A4;Eins;\n"
                        "Karten;A;A-2;A4;quer;2;2;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Zwei;\n"
                        "Etiketten;B;B-1;A4;Hoch;3;8;1;1;1;0;6;3;0;0;Ellipse;Ja;File;A4;Drei;\n"
                        "Etiketten;B;B-2;A5;Hoch;1;2;1;1;1;0;6;3;0;0;Rechteck;Nein;File;A5;Vier;\n";

// The using lines make inherited members public so that the tests can read the combo boxes;
// behaviour is unchanged.
struct Editor : CPaperFormatEditorDlg
{
    using CPaperFormatEditorDlg::CPaperFormatEditorDlg;
    using CPaperFormatEditorDlg::m_comboContour;
    using CPaperFormatEditorDlg::m_comboOrientation;
    using CPaperFormatEditorDlg::m_comboShape;
};

// Sets up a data folder of its own with one format file, a category that names this file, and the
// "PDF" printer. Message boxes are recorded and answered by a handler, so none of them waits for a
// user.
class PaperFormatEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegCloseStore();
        // hadXdg tells a variable that was not set from one that was set but empty; TearDown
        // unsets it in the first case and restores it in the second.
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) oldXdg = xdg, hadXdg = true;
        // Has to happen before the data manager loads its settings, because the data folder is
        // asked for right after that.
        setenv("XDG_DATA_HOME", (WorkFolder() + "/xdg-editor").c_str(), 1);
        app = std::make_unique<CWinApp>("Orvik Papierformate");
        app->SetRegistryKey("Ostravel");
        data = std::make_unique<CDataManager>();
        data->LoadSettings();
        folder = std::string(data->GetDataFolder().GetString()) + "/Masse";
        fs::create_directories(folder);
        std::ofstream(File(), std::ios::binary) << kFormats;
        manager = std::make_unique<CPrintManager>();
        type = std::make_unique<CPrjType>("");
        category.SetSize(CSize(900, 500));
        category.SetId(3);
        category.SetPrjType(type.get());
        // Relative to the data folder and written with backslashes; it names the same file as
        // File().
        category.SetPrintFile("\\Masse\\Karten.txt");
        project = std::make_unique<CXmlProject>(nullptr, &category);
        manager->SetProject(project.get());
        DWORD needed = 0, count = 0;
        EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
        store.assign(needed, 0);
        ASSERT_TRUE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, store.data(), needed, &needed, &count));
        pdf = &reinterpret_cast<PRINTER_INFO_2*>(store.data())[count - 1];
        ASSERT_STREQ(pdf->pPrinterName, "PDF");
        ASSERT_TRUE(list.ReadFile(File().c_str()));
        // The handler reads answer at the moment a box comes up, so a test can switch between yes
        // and no while the dialog is running.
        oldBox = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return answer;
        });
        owner = std::make_unique<RecordingOwner>(300, 200);
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is taken out before anything is torn down.
        SetMessageBoxHandler(oldBox);
        owner.reset();
        // The manager was handed a bare pointer to the project, so it goes first, while the
        // project is still alive.
        manager.reset();
        data.reset();
        app.reset();
        RegCloseStore();
        // Later tests find the data folder where they left it.
        if (hadXdg)
            setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    std::string File() const { return folder + "/Karten.txt"; }
    std::string FileText() const
    {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts from 0 and returns the list's own record, not a copy. Tests clone it for the job and
    // use the pointer itself to see what the editor changed.
    CPaperFormat* At(int i) const { return list.GetAt(list.FindIndex(i)); }

    // Runs the dialog modally and lets act work on it from inside. DoModal blocks, so act is
    // queued beforehand on a zero timer that fires in the dialog's own event loop. act has to
    // close the dialog, or DoModal does not return.
    INT_PTR Run(Editor& dlg, std::function<void(HWND)> act)
    {
        // Shared with the timer because the timer can outlive this call: a dialog that refuses to
        // open returns from DoModal before the timer has fired.
        auto alive = std::make_shared<bool>(true);
        QTimer::singleShot(0, [&dlg, act, alive] {
            // The flag is tested before dlg is touched. Once Run has returned, the dialog may be
            // destroyed, and the captured reference must not be used.
            if (!PumpUntil([&] { return !*alive || (dlg.GetSafeHwnd() && ::IsWindowVisible(dlg.GetSafeHwnd())); }))
                return;
            if (*alive) act(dlg.GetSafeHwnd());
        });
        const INT_PTR result = dlg.DoModal();
        *alive = false;
        return result;
    }
    static void Press(HWND dlg, int id)
    {
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(dlg, id)));
    }
    // Replaces the field's whole text through real key input, so the dialog sees the same change
    // notifications as with a user. The ASSERT leaves only this helper; the calling test goes on.
    static void Type(HWND dlg, int id, const char* text)
    {
        auto* edit = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(dlg, id)));
        ASSERT_NE(edit, nullptr);
        ::SetFocus(::GetDlgItem(dlg, id));
        edit->selectAll();
        TypeInto(edit, QString::fromUtf8(text));
    }
    // With id 0 the text is that of the window itself, which for a dialog is its caption. Texts
    // beyond 255 characters are cut.
    static CString Text(HWND h, int id = 0)
    {
        char buf[256] = {};
        ::GetWindowText(id ? ::GetDlgItem(h, id) : h, buf, sizeof buf);
        return CString(buf);
    }

    std::unique_ptr<CWinApp> app;
    std::unique_ptr<CDataManager> data;
    std::unique_ptr<CPrintManager> manager;
    std::unique_ptr<CPrjType> type;
    // Declared before the project that points to it, so it is destroyed after it.
    CCategory category;
    std::unique_ptr<CXmlProject> project;
    std::unique_ptr<RecordingOwner> owner;
    std::string folder, oldXdg;
    bool hadXdg = false;
    std::vector<BYTE> store;
    PRINTER_INFO_2* pdf = nullptr;
    CPaperFormatCatalog list;
    std::vector<std::string> boxes;
    // Yes by default, so deletions go through unless a test says otherwise.
    int answer = IDYES;
    MessageBoxHandler oldBox;
};

TEST_F(PaperFormatEditorTest, OpeningFindsTheJobsFormatOrStartsAtTheHead)
{
    struct Case
    {
        const char* name;
        int equalTo; // the record the job's format is a copy of; -1 none of them
        const char* caption;
        const char* description;
    } cases[] = {
        {"third record", 2, "Papierformat 3 von 4", "Drei"},
        {"equal to none", -1, "Papierformat 1 von 4", "Eins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The job's format is a clone, so the editor can find its record only by comparing
        // contents, not by pointer. In the second case a changed description is enough to match
        // none, and the editor falls back to the head.
        std::unique_ptr<CPaperFormat> job(c.equalTo >= 0 ? At(c.equalTo)->Clone() : At(0)->Clone());
        if (c.equalTo < 0) job->m_strDescription = "Anders";
        Editor dlg(&list, job.get(), pdf, owner.get());
        CString caption, group, description;
        Run(dlg, [&](HWND h) {
            caption = Text(h);
            group = Text(h, IDC_PFE_NAV_GROUP);
            description = Text(h, IDC_PFE_DESCRIPTION);
            ::EndDialog(h, IDCANCEL);
        });
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(group, c.caption);
        EXPECT_EQ(description, c.description);
        // Always a record of the list, never the job's own.
        EXPECT_NE(list.Find(dlg.GetCurrentFormat()), nullptr);
    }
    // Two equal records: the first becomes current.
    list.AddTail(At(1)->Clone());
    std::unique_ptr<CPaperFormat> job(At(1)->Clone());
    Editor dlg(&list, job.get(), pdf, owner.get());
    Run(dlg, [&](HWND h) { ::EndDialog(h, IDCANCEL); });
    // The copy at the tail has the same contents, so only the pointer shows that the first of the
    // two was taken.
    EXPECT_EQ(dlg.GetCurrentFormat(), At(1));
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // Without a format of the job the dialog says so and never opens.
    Editor none(&list, nullptr, pdf, owner.get());
    bool shown = false;
    // The dialog gives up before it has a window, so act must not run; the alive flag in Run sees
    // to that when the timer fires later.
    EXPECT_EQ(Run(none, [&](HWND) { shown = true; }), IDCANCEL);
    EXPECT_FALSE(shown);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Für diese Kategorie gibt es kein passendes Papierformat");
    // Four records from the file and the clone added above; the refused dialog changed nothing.
    EXPECT_EQ(list.GetCount(), 5);
}

TEST_F(PaperFormatEditorTest, NavigationNewAndDelete)
{
    std::unique_ptr<CPaperFormat> job(At(0)->Clone());
    Editor dlg(&list, job.get(), pdf, owner.get());
    struct Step
    {
        int button;
        const char* caption;
        const char* description;
    };
    // The steps build on each other, so their order matters. After the new record is deleted four
    // are left; deleting the first of these leaves three, and "Zwei" moves up to place 1.
    const Step steps[] = {
        {IDC_PFE_PREVIOUS, "Papierformat 4 von 4", "Vier"}, // wraps to the tail
        {IDC_PFE_NEXT, "Papierformat 1 von 4", "Eins"},     // and back to the head
        {IDC_PFE_LAST, "Papierformat 4 von 4", "Vier"},
        {IDC_PFE_FIRST, "Papierformat 1 von 4", "Eins"},
        {IDC_PFE_NEW, "Papierformat 5 von 5", "Beschreibung"},
        {IDC_PFE_DELETE, "Papierformat 4 von 4", "Vier"}, // the last goes: the new last
        {IDC_PFE_FIRST, "Papierformat 1 von 4", "Eins"},
        {IDC_PFE_DELETE, "Papierformat 1 von 3", "Zwei"}, // the successor
    };
    std::vector<std::pair<CString, CString>> seen;
    CString orientation, shape, contour, top, width;
    Run(dlg, [&](HWND h) {
        for (const Step& s : steps) {
            Press(h, s.button);
            seen.emplace_back(Text(h), Text(h, IDC_PFE_DESCRIPTION));
            if (s.button == IDC_PFE_NEW) {
                // Read right after the button, since the next step deletes this record and its
                // default values with it.
                orientation = Text(h, IDC_PFE_ORIENTATION);
                dlg.m_comboShape.GetLBText(dlg.m_comboShape.GetCurSel(), shape);
                dlg.m_comboContour.GetLBText(dlg.m_comboContour.GetCurSel(), contour);
                top = Text(h, IDC_PFE_TOP_MARGIN);
                width = Text(h, IDC_PFE_PRINT_WIDTH);
            }
        }
        ::EndDialog(h, IDCANCEL);
    });
    // If the dialog had not opened, seen would be empty and the loop below would pass without
    // checking anything.
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].first, steps[i].caption);
        EXPECT_EQ(seen[i].second, steps[i].description);
    }
    EXPECT_EQ(orientation, "Hoch");
    EXPECT_EQ(shape, "Rechteck");
    EXPECT_EQ(contour, "Nein");
    EXPECT_EQ(top, "5");
    EXPECT_EQ(width, "9");
    // One question for each of the two deletions, and no other box from the remaining steps.
    EXPECT_EQ(boxes, std::vector<std::string>(2, "Soll dieser Eintrag wirklich gelöscht werden?"));
    EXPECT_EQ(list.GetCount(), 3);
}

TEST_F(PaperFormatEditorTest, DeletingTheOnlyRecordLeavesEmptyFieldsAndTheLastSheet)
{
    while (list.GetCount() > 1) delete list.RemoveTail();
    std::unique_ptr<CPaperFormat> job(At(0)->Clone());
    Editor dlg(&list, job.get(), pdf, owner.get());
    CString caption, description, columns;
    int orientation = 0;
    bool keptSheet = false;
    Run(dlg, [&](HWND h) {
        // Takes effect for the next box, as the handler reads the member at each call.
        answer = IDNO;
        Press(h, IDC_PFE_DELETE); // "Nein" keeps it
        answer = IDYES;
        Press(h, IDC_PFE_DELETE);
        Press(h, IDC_PFE_NEXT); // does nothing on an empty list
        caption = Text(h);
        description = Text(h, IDC_PFE_DESCRIPTION);
        columns = Text(h, IDC_PFE_COLUMNS);
        orientation = dlg.m_comboOrientation.GetCurSel();
        // The preview exists only while the dialog is open, so the sheet is checked here and just
        // the result is carried out.
        keptSheet = dlg.GetPreview() && dlg.GetPreview()->GetSheetDC();
        ::EndDialog(h, IDCANCEL);
    });
    EXPECT_EQ(caption, "Papierformat 0 von 0");
    EXPECT_EQ(description, "");
    EXPECT_EQ(columns, "0");
    // -1 is the combo box's value for no selection.
    EXPECT_EQ(orientation, -1);
    EXPECT_TRUE(keptSheet);
    EXPECT_EQ(dlg.GetCurrentFormat(), nullptr);
    EXPECT_TRUE(list.IsEmpty());
    // The question answered with no, the question answered with yes, and then the message about
    // the paper format, which comes up once no record is left.
    ASSERT_EQ(boxes.size(), 3u);
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // message and leaves its end open.
    EXPECT_EQ(boxes[2].rfind("Das ausgewählte Papierformat", 0), 0u);
}

TEST_F(PaperFormatEditorTest, TypingSpinsAndCombos)
{
    std::unique_ptr<CPaperFormat> job(At(1)->Clone());
    Editor dlg(&list, job.get(), pdf, owner.get());
    CString shownOrientation, afterSpin, afterTyping;
    int spinAfterTyping = 0;
    Run(dlg, [&](HWND h) {
        // "quer" in the file shows as "Quer".
        shownOrientation = Text(h, IDC_PFE_ORIENTATION);
        // One click up on the left margin's spin: 1,5 gives 1,6.
        HWND spin = ::GetDlgItem(h, IDC_PFE_LEFT_MARGIN_SPIN);
        CRect r;
        ::GetClientRect(spin, &r);
        ::SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.Width() / 2, 1));
        ::SendMessage(spin, WM_LBUTTONUP, 0, MAKELPARAM(r.Width() / 2, 1));
        afterSpin = Text(h, IDC_PFE_LEFT_MARGIN);
        Type(h, IDC_PFE_TOP_MARGIN, "2,34");
        afterTyping = Text(h, IDC_PFE_TOP_MARGIN);
        // The spin counts tenths of a centimetre as whole numbers: 2,34 is 23.4 tenths and becomes
        // 23. The record must keep 2.34 all the same, so the rounded position must not be written
        // back.
        spinAfterTyping = int(::SendMessage(::GetDlgItem(h, IDC_PFE_TOP_MARGIN_SPIN), UDM_GETPOS32, 0, 0));
        // A description typed and left by "Weiter ->" never reaches the record.
        Type(h, IDC_PFE_DESCRIPTION, "Vergessen");
        Press(h, IDC_PFE_NEXT);
        ::EndDialog(h, IDCANCEL);
    });
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(shownOrientation, "Quer");
    EXPECT_EQ(afterSpin, "1,6");
    // The dialog was left with cancel, yet the list's record has the new value: margins go into
    // the record as they are changed, and cancelling does not take them back.
    EXPECT_FLOAT_EQ(At(1)->m_fLeftMargin, 1.6f);
    EXPECT_EQ(afterTyping, "2,34");
    EXPECT_FLOAT_EQ(At(1)->m_fTopMargin, 2.34f);
    EXPECT_EQ(spinAfterTyping, 23);
    EXPECT_EQ(At(1)->m_strDescription, "Zwei");
    EXPECT_EQ(At(1)->m_strOrientation, "Quer"); // saved as the item shows it
}

TEST_F(PaperFormatEditorTest, OkChecksEverythingThenWritesTheFile)
{
    // The file's bytes before any edit; each refused OK must leave exactly these.
    const std::string before = FileText();
    struct Case
    {
        const char* name;
        int field;
        const char* typed;
        const char* told; // the start of the message, empty: written
    } cases[] = {
        {"semicolon", IDC_PFE_DESCRIPTION, "Eins;zwei", "Das Feld darf weder"},
        {"no rows", IDC_PFE_ROWS, "0", "Das Papierformat braucht"},
        {"no width", IDC_PFE_PRINT_WIDTH, "0", "Das Papierformat braucht"},
        {"not a number", IDC_PFE_PRINT_HEIGHT, "fünf", "Bitte geben Sie eine Zahl ein."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // A fresh list for each case, because the editor changes records in place and a bad value
        // would carry over into the next case.
        CPaperFormatCatalog copy;
        ASSERT_TRUE(copy.ReadFile(File().c_str()));
        std::unique_ptr<CPaperFormat> job(At(0)->Clone());
        Editor dlg(&copy, job.get(), pdf, owner.get());
        bool stayed = false;
        Run(dlg, [&](HWND h) {
            Type(h, c.field, c.typed);
            Press(h, IDOK);
            // A refused OK keeps the dialog open so that the user can correct the field.
            stayed = ::IsWindowVisible(h);
            ::EndDialog(h, IDCANCEL);
        });
        EXPECT_TRUE(stayed);
        ASSERT_FALSE(boxes.empty());
        // Typing may bring up boxes of its own before OK does, so the last one is checked and not
        // the number of them.
        EXPECT_EQ(boxes.back().rfind(c.told, 0), 0u) << boxes.back();
        EXPECT_EQ(FileText(), before);
    }

    // A sound edit is written with points and read back equal.
    boxes.clear();
    CPaperFormatCatalog copy;
    ASSERT_TRUE(copy.ReadFile(File().c_str()));
    std::unique_ptr<CPaperFormat> job(At(0)->Clone());
    Editor dlg(&copy, job.get(), pdf, owner.get());
    EXPECT_EQ(Run(dlg,
                  [&](HWND h) {
                      // Typed with a decimal comma, expected in the file as 0.75 with a point.
                      Type(h, IDC_PFE_COLUMN_GAP, "0,75");
                      Type(h, IDC_PFE_PRODUCER, "Neu & Co");
                      Press(h, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    const std::string written = FileText();
    // The record has to end in "\r\n", although the file it was read from had plain line feeds.
    EXPECT_NE(written.find("Karten;Neu & Co;A-1;A4;Hoch;2;5;1;1.5;0.75;0;9;5;0;0;Rechteck;Nein;File;A4;Eins;\r\n"),
              std::string::npos)
        << written;
    CPaperFormatCatalog back;
    ASSERT_TRUE(back.ReadFile(File().c_str()));
    // The loop below stops at the shorter list, so unequal lengths have to be caught here.
    ASSERT_EQ(back.GetCount(), copy.GetCount());
    for (POSITION a = back.GetHeadPosition(), b = copy.GetHeadPosition(); a && b;)
        EXPECT_TRUE(*back.GetNext(a) == *copy.GetNext(b));
    EXPECT_EQ(dlg.GetCurrentFormat(), copy.GetHead());
}

TEST_F(PaperFormatEditorTest, AFileThatCannotBeWrittenIsToldAndKept)
{
    const std::string before = FileText();
    std::unique_ptr<CPaperFormat> job(At(0)->Clone());
    struct Case
    {
        const char* name;
        const char* printFile;
        const char* told;
    } cases[] = {
        {"a folder in the way", "\\Masse\\Ordner", "Fehler beim Öffnen der Datei \\Masse\\Ordner."},
        {"leaves the data folder", "..\\Karten.txt", "Fehler beim Öffnen der Datei ..\\Karten.txt."},
        {"absolute", "/tmp/Karten.txt", "Fehler beim Öffnen der Datei /tmp/Karten.txt."},
    };
    // A folder with the target's name makes opening the file fail without any change to access
    // rights.
    fs::create_directories(folder + "/Ordner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // The editor writes to the category's print file, not to the file the list was read from.
        // That is why the list can be loaded from the good path while saving fails.
        category.SetPrintFile(c.printFile);
        CPaperFormatCatalog copy;
        ASSERT_TRUE(copy.ReadFile(File().c_str()));
        Editor dlg(&copy, job.get(), pdf, owner.get());
        bool stayed = false;
        Run(dlg, [&](HWND h) {
            Press(h, IDC_PFE_NEW);
            Press(h, IDOK);
            stayed = ::IsWindowVisible(h);
            ::EndDialog(h, IDCANCEL);
        });
        EXPECT_TRUE(stayed);
        // Exactly one message, showing the path as the category gives it and not as a resolved
        // file name.
        EXPECT_EQ(boxes, std::vector<std::string>{c.told});
        EXPECT_EQ(FileText(), before);
        EXPECT_TRUE(fs::is_directory(folder + "/Ordner"));
    }
}

TEST_F(PaperFormatEditorTest, PreviewGeometry)
{
    CPaperFormat f;
    f.Parse("Karten;A;A-1;A4;Hoch;2;5;1;1.5;0.5;0;9;5;0;0;Rechteck;Nein;File;A4;Eins;");
    std::vector<CRect> rects = CPaperPreviewWnd::PositionRects(f);
    ASSERT_EQ(rects.size(), 10u);
    // Rectangles are in tenths of a millimetre, so 1 cm is 100, and they run row by row. Index 5
    // in two columns is row 2, column 1: x = 150 + 900 + 50 = 1100 and y = 100 + 2 * 500 = 1100.
    EXPECT_EQ(rects[5], CRect(1100, 1100, 2000, 1600)); // the second of the third row
    f.m_fFoldLeft = 4.5f;
    // The fold of 4.5 cm moves only the left edge, from 150 to 600; the right edge stays at 150 +
    // 900 = 1050.
    EXPECT_EQ(CPaperPreviewWnd::PositionRects(f)[0], CRect(150 + 450, 100, 1050, 600));
    f.m_nRows = 0;
    EXPECT_TRUE(CPaperPreviewWnd::PositionRects(f).empty());
    // Rows and fold are put back because the same format is drawn below.
    f.m_nRows = 5;
    f.m_fFoldLeft = 0;

    struct Case
    {
        const char* orientation;
        // At 0.13 pixels per unit, 2100 by 2970 becomes 273 by 386. In the 400 pixel window that
        // leaves (400 - 273) / 2 = 63 and (400 - 386) / 2 = 7 as the origin, rounded down.
        CSize paper, sheet;
        CPoint origin;
    } cases[] = {
        {"Hoch", CSize(2100, 2970), CSize(273, 386), CPoint(63, 7)},
        {"Quer", CSize(2970, 2100), CSize(386, 273), CPoint(7, 63)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        f.m_strOrientation = c.orientation;
        RecordingOwner host(420, 420);
        CPaperPreviewWnd preview;
        ASSERT_TRUE(preview.Create(nullptr, "Paper format preview window", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 400),
                                   CWnd::FromHandle(host.hwnd()), IDC_PFE_PREVIEW));
        preview.SetPrinter(pdf);
        preview.SetPaperFormat(&f);
        preview.UpdatePreview();
        ASSERT_NE(preview.GetSheetDC(), nullptr);
        EXPECT_EQ(preview.GetPaperSize(), c.paper);
        EXPECT_EQ(preview.GetSheetSize(), c.sheet);
        EXPECT_EQ(preview.GetSheetOrigin(), c.origin);
        // 0.13 pixels per tenth of a millimetre: inside the first position grey, the margin white,
        // the outline black.
        CDC* sheet = preview.GetSheetDC();
        // The first position spans 150 to 1050 across and 100 to 600 down, so (600, 350) lies well
        // inside it; the next probe at x = 75 lies in the left margin.
        EXPECT_EQ(sheet->GetPixel(int(0.13 * 600), int(0.13 * 350)), RGB(192, 192, 192));
        EXPECT_EQ(sheet->GetPixel(int(0.13 * 75), int(0.13 * 350)), RGB(255, 255, 255));
        const int edge = int(0.13 * 150);
        // The edge falls on 0.13 * 150 = 19.5, so the line may be in pixel 19 or 20.
        EXPECT_TRUE(sheet->GetPixel(edge, 45) == RGB(0, 0, 0) || sheet->GetPixel(edge + 1, 45) == RGB(0, 0, 0));
        preview.DestroyWindow();
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // A paper the printer does not have: told, and the window shows the crossed area.
    CPageMapping::SetChooser(nullptr);
    f.m_strPaperName = "Sondermaß";
    RecordingOwner host(420, 420);
    CPaperPreviewWnd preview;
    ASSERT_TRUE(preview.Create(nullptr, "Paper format preview window", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 400),
                               CWnd::FromHandle(host.hwnd()), IDC_PFE_PREVIEW));
    preview.SetPrinter(pdf);
    preview.SetPaperFormat(&f);
    preview.UpdatePreview();
    EXPECT_EQ(preview.GetSheetDC(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Das ausgewählte Papierformat", 0), 0u);
    preview.DestroyWindow();
}

// The outlines on the page at 300 dpi: "PDF" has no margins, so a position starts at its margin,
// 0.7 cm being 69 tenths; calibrated offsets 12/8 move it 2 mm left and 2 mm down.
TEST_F(PaperFormatEditorTest, TestPrintDrawsTheOutlines)
{
    struct Case
    {
        float offX, offY;
        // An offset of 10 is neutral, and so is 0/0. From 10, each step is a millimetre: 12 moves
        // 2 mm left and 8 moves 2 mm down. 2 mm are 23.6 pixels, which comes out as 24 or 23
        // depending on where rounding falls.
        int shiftX, shiftY; // pixels at 300 dpi
    } cases[] = {{0, 0, 0, 0}, {10, 10, 0, 0}, {12, 8, -24, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offX);
        const std::string out = WorkFolder() + "/testprint.pdf";
        // The target has the same name in each round, so an old file would otherwise satisfy the
        // page count.
        std::remove(out.c_str());
        SpoolerSetPdfTarget(out);
        manager->SetPrintOffsets(int(c.offX), int(c.offY));
        std::unique_ptr<CPaperFormat> job(At(0)->Clone());
        Editor dlg(&list, job.get(), pdf, owner.get());
        Run(dlg, [&](HWND h) {
            Type(h, IDC_PFE_LEFT_MARGIN, "0,7");
            Type(h, IDC_PFE_TOP_MARGIN, "2");
            Press(h, IDC_PFE_TEST_PRINT);
            ::EndDialog(h, IDCANCEL);
        });
        SpoolerSetPdfTarget("");
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        ASSERT_EQ(PdfPageCount(out), 1);
        const Raster page = RasterPage(out, 1);
        ASSERT_TRUE(page.ok());
        EXPECT_EQ(page.width, 2480); // A4 portrait at 300 dpi
        // Left edge at 6.9 mm (81.5 px), top at 20 mm (236.2 px), 90 x 50 mm cells with 5 mm gaps.
        const int left = int(std::lround(69 * 300 / 254.0)) + c.shiftX,
                  top = int(std::lround(200 * 300 / 254.0)) + c.shiftY;
        // 295 pixels are 25 mm, half the height of a 50 mm position.
        const int midY = top + 295; // inside the first row
        // An outline is one device pixel, which the rasteriser may spread over two.
        auto line = [&](int x, int y, bool across) {
            // Looks one pixel to either side, across the line's direction, and takes a low colour
            // byte under 0xA0 as part of the outline.
            for (int d = -1; d <= 1; ++d)
                if ((page.at(across ? x + d : x, across ? y : y + d) & 0xFF) < 0xA0) return true;
            return false;
        };
        EXPECT_TRUE(line(left, midY, true));
        EXPECT_TRUE(page.white(left - 3, midY));
        // Five pixels inside the edge the paper is not white: the position is filled, not just
        // outlined.
        EXPECT_FALSE(page.white(left + 5, midY));
        EXPECT_TRUE(line(left + 300, top, false));
        EXPECT_TRUE(page.white(left + 300, top - 3));
        // The first column ends at 69 + 900 = 969 tenths, about pixel 1144. The gap of 50 tenths
        // is 59 pixels wide, so 4 pixels further is clear paper, and the second column starts at
        // 69 + 950.
        const int right = int(std::lround((69 + 900) * 300 / 254.0)) + c.shiftX;
        EXPECT_TRUE(page.white(right + 4, midY));                                             // the column gap
        EXPECT_TRUE(line(int(std::lround((69 + 950) * 300 / 254.0)) + c.shiftX, midY, true)); // second column
    }
    // A paper nobody can map: told, nothing printed.
    CPageMapping::SetChooser(nullptr);
    // No other test here prints to this name, so the file can exist afterwards only if something
    // was printed.
    const std::string out = WorkFolder() + "/none.pdf";
    SpoolerSetPdfTarget(out);
    std::unique_ptr<CPaperFormat> job(At(0)->Clone());
    Editor dlg(&list, job.get(), pdf, owner.get());
    Run(dlg, [&](HWND h) {
        Type(h, IDC_PFE_PAPER_NAME, "Sondermaß");
        // Typing the unknown name may already bring up messages; they are dropped so that the
        // first box left belongs to the test print.
        boxes.clear();
        Press(h, IDC_PFE_TEST_PRINT);
        ::EndDialog(h, IDCANCEL);
    });
    SpoolerSetPdfTarget("");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].rfind("Das ausgewählte Papierformat", 0), 0u);
    EXPECT_FALSE(fs::exists(out));
}

// Lengths beyond any sheet, typed or read from the file: the outline runs on to the paper's edge,
// and nothing is drawn on the side where the values put nothing.
TEST_F(PaperFormatEditorTest, TestPrintOfLengthsBeyondTheSheet)
{
    struct Case
    {
        const char* what;
        const char* line;
        int field; // typed into, when any
        const char* typed;
        // The grey probe lies close to the far edge: 208 of 210 mm across, or 295 of 297 mm down.
        // The white probe lies just before the margin: 13 mm with a left margin of 15, or 18 mm
        // with a top margin of 20.
        double greyX, greyY, whiteX, whiteY; // millimetres from the paper's top-left corner
    } cases[] = {
        {"a width typed", "Karten;A;A-1;A4;Hoch;2;5;1;1.5;0.5;0;9;5;0;0;Rechteck;Nein;File;A4;Eins;",
         IDC_PFE_PRINT_WIDTH, "1e20", 208, 30, 13, 30},
        {"a height read from the file", "Karten;A;A-1;A4;Hoch;1;1;2;1;0;0;9;1e20;0;0;Rechteck;Nein;File;A4;Eins;", 0,
         nullptr, 50, 295, 50, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the fixture's file with this single record, so an extreme length also goes
        // through the file reader.
        std::ofstream(File(), std::ios::binary) << c.line << "\n";
        CPaperFormatCatalog formats;
        ASSERT_TRUE(formats.ReadFile(File().c_str()));
        const std::string out = WorkFolder() + "/beyond.pdf";
        std::remove(out.c_str());
        SpoolerSetPdfTarget(out);
        std::unique_ptr<CPaperFormat> job(formats.GetHead()->Clone());
        Editor dlg(&formats, job.get(), pdf, owner.get());
        Run(dlg, [&](HWND h) {
            if (c.field) Type(h, c.field, c.typed);
            Click(::GetDlgItem(h, IDC_PFE_TEST_PRINT));
            ::EndDialog(h, IDCANCEL);
        });
        SpoolerSetPdfTarget("");
        ASSERT_EQ(PdfPageCount(out), 1);
        const Raster page = RasterPage(out, 1);
        ASSERT_TRUE(page.ok());
        // Neither white nor dark, so the probe has to hit the filled area; a stray outline would
        // not pass for it.
        auto grey = [&](double x, double y) { return !page.white(page.px(x), page.px(y)) && !page.dark(page.px(x), page.px(y)); };
        EXPECT_TRUE(grey(c.greyX, c.greyY)) << "the position reaches the edge";
        EXPECT_TRUE(page.white(page.px(c.whiteX), page.px(c.whiteY))) << "nothing before its margin";
    }
}

// The data folder as the profile names it may end in "\\Data": the file is opened with "/" only.
TEST(PaperFormatFile, PathUsesSlashesOnly)
{
    // Both parts bring backslashes. The one leading the second part serves as the separator, so
    // "Data" and "Templates" are joined by a single slash.
    EXPECT_EQ(CPrintSetupDlg::PaperFormatPath("/home/a/Papyrel CD-Label\\Data", "\\Templates\\karten\\1.txt"),
              "/home/a/Papyrel CD-Label/Data/Templates/karten/1.txt");
}

// With ORVIK_EDITOR_SCREENSHOT set to a file name, the editor with its preview is saved.
TEST_F(PaperFormatEditorTest, Screenshot)
{
    const char* out = std::getenv("ORVIK_EDITOR_SCREENSHOT");
    // An ordinary run skips here, before any dialog is opened.
    if (!out) GTEST_SKIP() << "ORVIK_EDITOR_SCREENSHOT not set";
    std::unique_ptr<CPaperFormat> job(At(0)->Clone());
    Editor dlg(&list, job.get(), pdf, owner.get());
    Run(dlg, [&](HWND h) {
        // Gives the dialog and its preview time to paint before the picture is taken.
        PumpFor(500);
        // Grabs the top-level window, so the preview and all other child controls are in the
        // picture.
        QPixmap shot = InputWidgetOf(h)->window()->grab();
        EXPECT_TRUE(shot.save(QString::fromUtf8(out), "PNG"));
        ::EndDialog(h, IDCANCEL);
    });
}

} // namespace
