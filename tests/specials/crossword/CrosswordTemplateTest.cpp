// The data set's crossword template: read as a project, it holds thirty entries with umlauts
// and ß, a generated grid and the crossword's two formatted tables on one page. Under Xvfb
// with ORVIK_SCREENSHOT_CROSSWORD=<prefix> it is shown in the real main window, and the
// sheet's pages over it (<prefix>-editor.png, -format.png, -format3.png, -generate.png), and its
// clue table at 20 % and 100 % (-zoom20.png, -zoom20-clues.png, -zoom100.png).
#include "app/MainApp.h"
#include "app/MainWnd.h"
#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawTestSupport.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/user/PropertySheet.h"
#include "platform/zip/ZipArchive.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/DataManager.h"
#include "specials/crossword/CrosswordGrid.h"
#include "specials/crossword/CrosswordItem.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "specials/crossword/DrawCrosswordsPropertySheet.h"
#include "support/StandardSkinFixture.h"
#include "support/WindowTestKit.h"
#include "tables/crossword/DrawCrosswordsTable.h"
#include "tables/model/TableBackground.h"
#include "ui/SkinManager.h"
#include "ui/XMLUIManager.h"
#include "undo/UndoManager.h"

#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads one stored page into a fresh project and checks it first as plain objects, then as a user
// meets it in the main window. LoadTemplate feeds both: the first test owns the project itself,
// while CrosswordMainWindow makes it the application's current project and opens it for editing.
// The window tests act through the view's commands and judge them by the number of objects on the
// page and of steps in the undo list. CrosswordScreenshot adds a gate on an environment variable,
// so its picture tests run only on request.
const fs::path kTemplate =
    fs::path(ORVIK_DATASET_DIR) / "Templates" / "kreuzwortraetsel" / "blanko1" / "raetsel" / "tpl0.tkr";

// A project of the category holding the template's first page (the project file names an
// installed project type, which this program does not set up).
CXmlProject* LoadTemplate(CCategory& category)
{
    // Every failure ends in null, so callers have to test the result before use. On success the
    // project is the caller's to keep or to hand on.
    CZipArchive zip;
    if (!zip.Open(kTemplate.string().c_str(), CZipArchive::zipOpenReadOnly)) return nullptr;
    // A missing or unopenable entry does not return at once: text stays empty, the archive is
    // still closed, and the failure shows below as a page that is not found.
    const ZIP_INDEX_TYPE index = zip.FindFile("index.xml");
    std::string text;
    if (index != ZIP_FILE_INDEX_NOT_FOUND && zip.OpenFile(index)) {
        char buffer[4096];
        // The buffer is not null-terminated, so exactly n bytes are appended. With full reads, an
        // entry of 10000 bytes arrives as 4096, 4096 and 1808, and the following 0 ends the loop.
        for (DWORD n; (n = zip.ReadFile(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        zip.CloseFile();
    }
    zip.Close();
    // Only the last link of this chain is tested. Unreadable XML, a missing root, a missing
    // "pages" and a missing "page" all have to come out as a null first.
    XmlDocumentRef doc = ParseXml(text);
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    XmlElementRef pages = XmlFindChild(root, "pages");
    XmlElementRef first = XmlFindChild(pages, "page");
    if (!first) return nullptr;
    category.SetSize(CSize(2100, 2970));
    CXmlProject* project = category.CreateProject();
    // The new project already has its page 0, which is filled here instead of another being added;
    // that is why the test can expect a page count of exactly 1.
    project->GetPage(0)->ReadXml(first);
    project->GetPage(0)->LoadResources();
    return project;
}

} // namespace

TEST(CrosswordTemplate, HoldsAGeneratedPuzzleWithItsTables)
{
    // Checked ahead of the load and with the path in the message, since LoadTemplate answers null
    // alike for a missing file and for one it cannot make sense of.
    ASSERT_TRUE(fs::is_regular_file(kTemplate)) << kTemplate;
    // Declared before the project that is created from it: locals are destroyed in reverse order,
    // so the project goes first.
    CCategory category;
    std::unique_ptr<CXmlProject> project(LoadTemplate(category));
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->GetPageCount(), 1);
    CDrawObjList& objects = project->GetPage(0)->GetObjectList();
    CDrawCrosswords* crosswords = nullptr;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* c = dynamic_cast<CDrawCrosswords*>(objects.GetNext(pos))) crosswords = c;
    ASSERT_NE(crosswords, nullptr);
    CCrosswordModel* model = crosswords->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetTotalItemCount(), 30);
    EXPECT_EQ(model->GetRows(), 15);
    ASSERT_NE(model->GetCurrentGrid(), nullptr);
    // Flags gathered over all hints, as no single one has to hold both. The search compares bytes,
    // so a hit also shows that the text kept the encoding of the literals. A hint whose only
    // special letter is "ä" sets neither flag.
    bool sharp = false, umlaut = false;
    CCrosswordItemList& items = model->GetItemList(true);
    for (POSITION pos = items.GetHeadPosition(); pos;) {
        const std::string hint = items.GetNext(pos)->GetHint().GetString();
        sharp = sharp || hint.find("ß") != std::string::npos;
        umlaut = umlaut || hint.find("ü") != std::string::npos || hint.find("ö") != std::string::npos;
    }
    EXPECT_TRUE(sharp && umlaut);
    // Both tables are on the page, each once, and the formatting survived the round trip.
    ASSERT_TRUE(crosswords->GetHintsTable() && crosswords->GetDefsTable());
    // The crossword keeps pointers to its tables; finding the same pointers in the page's list
    // shows that they lead to the page's own objects and not to copies.
    EXPECT_NE(objects.Find(crosswords->GetHintsTable()), nullptr);
    EXPECT_NE(objects.Find(crosswords->GetDefsTable()), nullptr);
    // The crossword, its two tables and one further object, which is the one left over when the
    // crossword is cut in a later test.
    EXPECT_EQ(objects.GetCount(), 4);
    EXPECT_EQ(model->GetLockedCellBackground()->GetColor(), RGB(44, 62, 80));
    // A negative lfHeight gives the character height, here 28 units, where a positive one would
    // give the cell height.
    EXPECT_EQ(model->GetDefsFont().lfHeight, -28);
    // Starts at 0 so that a call which reports nothing fails the check. The bound is a loose one
    // for the 30 entries.
    int rows = 0;
    crosswords->GetDefsTable()->GetRowCount(&rows);
    EXPECT_GT(rows, 20);
}

// The template open in the real main window on the default skin.
struct CrosswordMainWindow : StandardSkinFixture
{
    // A fatal failure inside a helper only leaves that helper, hence the ASSERT_NO_FATAL_FAILURE
    // wrappers that stop SetUp as well. The project must be current before page editing is
    // entered. When a step fails, googletest skips the test body but still runs TearDown.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadStandardSkin("Papyrel Crossword"));
        undo = std::make_unique<CUndoManager>();
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(true));
        main->MoveWindow(0, 0, 1280, 1000);
        CXmlProject* project = LoadTemplate(category);
        ASSERT_NE(project, nullptr);
        app.SetCurrentProject(project);
        view = EnterPageEditing();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // Dropped by hand, because as a member the undo manager would otherwise outlive the page
        // editing that is left next.
        undo.reset();
        LeavePageEditing();
    }

    // Finds a crossword by its place among the crosswords of the page, or null if there are too
    // few. nSkip is counted down only at a crossword, since the null test comes first: with nSkip
    // 1 the first one compares 1 with 0 and is passed over, the second compares 0 with 0 and is
    // returned.
    CDrawCrosswords* Crosswords(int nSkip = 0)
    {
        for (POSITION pos = Page()->GetObjectList().GetHeadPosition(); pos;)
            if (auto* c = dynamic_cast<CDrawCrosswords*>(Page()->GetObjectList().GetNext(pos)); c && nSkip-- == 0)
                return c;
        return nullptr;
    }

    // A member and not a local of SetUp, because the project made from it stays in use for the
    // whole test.
    CCategory category;
    std::unique_ptr<CUndoManager> undo;
    CTemplatesView* view = nullptr;
};

// Cut, copy and paste take the crossword with both its tables, as one undo step each.
TEST_F(CrosswordMainWindow, CutCopyAndPasteTakeTheWholeCrossword)
{
    CDrawCrosswords* original = Crosswords();
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(Page()->GetObjectList().GetCount(), 4);
    // Only one table is selected, yet the cut has to take three objects: 4 - 3 leaves 1.
    view->Select(original->GetDefsTable(), false);
    view->OnEditCut();
    EXPECT_EQ(Page()->GetObjectList().GetCount(), 1);
    // A single step must bring back all three; had the cut been recorded object by object, the
    // count would stay below 4.
    undo->Undo(1);
    ASSERT_EQ(Page()->GetObjectList().GetCount(), 4);
    // Reads through the pointer taken before the cut, so undo has to put back the very same
    // objects, with the table's link to its crossword intact.
    EXPECT_EQ(original->GetDefsTable()->GetCrosswords(), original);

    // This time the other table leads. The paste adds a whole second crossword: 4 + 3 = 7.
    view->Select(original->GetHintsTable(), false);
    view->OnEditCopy();
    view->OnEditPaste();
    ASSERT_EQ(Page()->GetObjectList().GetCount(), 7);
    // Relies on pasted objects standing behind the original in the page's list.
    CDrawCrosswords* pasted = Crosswords(1);
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->GetModel(), nullptr);
    EXPECT_EQ(pasted->GetModel()->GetTotalItemCount(), 30);
    ASSERT_NE(pasted->GetModel()->GetCurrentGrid(), nullptr);
    ASSERT_TRUE(pasted->GetHintsTable() && pasted->GetDefsTable());
    EXPECT_NE(Page()->GetObjectList().Find(pasted->GetHintsTable()), nullptr);
    // The copy is shifted so that it does not cover its source: a table at (100, 300) is pasted at
    // (120, 320).
    EXPECT_EQ(pasted->GetHintsTable()->GetPosition().TopLeft(),
              original->GetHintsTable()->GetPosition().TopLeft() + CPoint(20, 20));
    // From here on the pasted objects are only counted, as undo has taken them off the page.
    undo->Undo(1);
    EXPECT_EQ(Page()->GetObjectList().GetCount(), 4);
    undo->Redo(1);
    EXPECT_EQ(Page()->GetObjectList().GetCount(), 7);
}

// The properties command on either table opens the crossword's sheet on its format page; the
// sheet closed with Cancel records nothing.
TEST_F(CrosswordMainWindow, PropertiesOfATableOpenTheSheetOnItsPage)
{
    CDrawCrosswords* crosswords = Crosswords();
    ASSERT_NE(crosswords, nullptr);
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "grid" : "clues");
        // Without this the table of the first pass could still be selected in the second.
        view->SelectNone(false);
        // The two branches have different pointer types; casting one to the base lets the other
        // convert to it.
        view->Select(grid ? static_cast<CDrawObj*>(crosswords->GetHintsTable()) : crosswords->GetDefsTable(), false);
        // Matches neither expected index, so a sheet that was never found fails the check below.
        int page = -1;
        // Runs from timers because the command below does not return while the sheet is up. It is
        // a std::function so that it can schedule itself again: 101 looks at 50 ms intervals,
        // about five seconds. It is captured by reference, so the sheet has to be answered within
        // this pass of the loop.
        std::function<void(int)> answer = [&](int nTries) {
            HWND hwnd = ::FindWindow(nullptr, "Titel-Liste");
            auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd));
            if (!sheet || !::IsWindowVisible(hwnd)) {
                if (nTries > 0) QTimer::singleShot(50, [&answer, nTries] { answer(nTries - 1); });
                return;
            }
            // The page is read before the sheet is told to end.
            page = sheet->GetActiveIndex();
            sheet->EndDialog(IDCANCEL);
        };
        QTimer::singleShot(50, [&answer] { answer(100); });
        const INT_PTR steps = undo->GetUndoList().GetCount();
        view->RunObjectProperties();
        EXPECT_EQ(page, grid ? 2 : 3);
        EXPECT_EQ(undo->GetUndoList().GetCount(), steps);
    }
    EXPECT_EQ(Page()->GetObjectList().GetCount(), 4);
}

struct CrosswordScreenshot : CrosswordMainWindow
{
    void SetUp() override
    {
        // The skip leaves SetUp before the base opens anything, so a normal run builds no window
        // here, and googletest does not run the test body.
        prefix = std::getenv("ORVIK_SCREENSHOT_CROSSWORD");
        if (!prefix) GTEST_SKIP() << "ORVIK_SCREENSHOT_CROSSWORD not set";
        CrosswordMainWindow::SetUp();
    }
    const char* prefix = nullptr;
};

TEST_F(CrosswordScreenshot, TemplateInTheEditorAndTheFormatPage)
{
    view->SendMessage(0x542, 1, 0);
    CXmlPage* page = app.GetCurrentProject()->GetCurrentPage();
    CDrawCrosswords* crosswords = nullptr;
    for (POSITION pos = page->GetObjectList().GetHeadPosition(); pos;)
        if (auto* c = dynamic_cast<CDrawCrosswords*>(page->GetObjectList().GetNext(pos))) crosswords = c;
    ASSERT_NE(crosswords, nullptr);
    view->Select(crosswords->GetDefsTable(), false);
    PumpFor(300);
    QWidget* w = InputWidgetOf(main->m_hWnd);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->window()->grab().save(QString::fromUtf8(prefix) + "-editor.png"));

    // The sheet is given a clone as well as the original. The inner block ends the sheet before
    // the clone it points to is deleted.
    auto* copy = dynamic_cast<CDrawCrosswords*>(crosswords->Clone());
    {
        CDrawCrosswordsPropertySheet sheet(copy, crosswords, view);
        ASSERT_TRUE(sheet.Create());
        // Indexes 2 and 3 are the pages that the properties command opens for the grid and for the
        // clues.
        sheet.SetActivePage(2);
        sheet.SetWindowPos(nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PumpFor(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        // Window 0 stands for the whole screen, so the picture shows the sheet over the main
        // window, which grabbing one widget would not.
        EXPECT_TRUE(screen->grabWindow(0).save(QString::fromUtf8(prefix) + "-format.png", "PNG"));
        sheet.SetActivePage(3);
        PumpFor(300);
        EXPECT_TRUE(screen->grabWindow(0).save(QString::fromUtf8(prefix) + "-format3.png", "PNG"));
        sheet.SetActivePage(1);
        PumpFor(300);
        EXPECT_TRUE(screen->grabWindow(0).save(QString::fromUtf8(prefix) + "-generate.png", "PNG"));
        sheet.DestroyWindow();
    }
    delete copy;
    CWnd::DeleteTempMap();
}

// The clue table at 20 % (the whole page, and the table enlarged four times from the view's
// pixels) and at 100 % (scrolled to the table's right edge): <prefix>-zoom20.png,
// -zoom20-clues.png, -zoom100.png.
TEST_F(CrosswordScreenshot, ClueTableAtTwentyAndHundredPercent)
{
    CDrawCrosswords* crosswords = Crosswords();
    ASSERT_NE(crosswords, nullptr);
    QWidget* w = InputWidgetOf(main->m_hWnd);
    QWidget* v = InputWidgetOf(view->m_hWnd);
    ASSERT_TRUE(w && v);
    for (const int zoom : {20, 100}) {
        view->SendMessage(0x542, 0, zoom);
        // The file name states the zoom, so the picture is taken only if the view really has it.
        ASSERT_EQ(view->GetZoom(), zoom);
        // The table in view units, past the margin before the page.
        CRect clues = NormalizedRect(crosswords->GetDefsTable()->GetPosition());
        clues.OffsetRect(view->GetMargins().TopLeft());
        // Puts the table's right edge 100 units inside the view: with right at 2100 and a view
        // 1200 wide it scrolls to 1000, which shows 1000 to 2200. The widget's width in pixels
        // serves as view units, which is why this is done at 100 % only.
        if (zoom == 100) view->ScrollTo(clues.right + 100 - v->width(), clues.top - 50);
        view->Invalidate(TRUE);
        PumpFor(300);
        const QString name = QString::fromUtf8(prefix) + "-zoom" + QString::number(zoom);
        ASSERT_TRUE(w->window()->grab().save(name + ".png"));
        if (zoom != 20) continue;
        // A copy, as LogicalToClient converts the rectangle in place to the pixels in which the
        // view's widget is grabbed.
        CRect r = clues;
        view->LogicalToClient(r);
        r.InflateRect(4, 4);
        const QImage table = v->grab().toImage().copy(r.left, r.top, r.Width(), r.Height());
        // Fast scaling repeats pixels without smoothing, so each one stays visible as a 4 x 4
        // block.
        ASSERT_TRUE(
            table.scaled(table.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(name + "-clues.png"));
    }
}
