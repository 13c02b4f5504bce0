// The playlist sheet run modally: the titles page's grid (typing far below, moving, deleting,
// their messages), the MP3 import over a folder tree with a link loop, the format page, and the
// undo steps that OK and Apply record.
#include "Mp3Fixtures.h"
#include "platform/base/MessageBox.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/CdTrack.h"
#include "specials/playlist/DrawPlayList.h"
#include "specials/playlist/DrawPlayListPropertySheet.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The tracks are "Lied 1" to "Lied n" of 3:00 each, with neither artist nor record title, so the
// tests can tell imported texts from those set here. BuildTable comes last because it lays out the
// record.
std::unique_ptr<CDrawPlayList> MakePlayList(int nTracks)
{
    auto p = std::make_unique<CDrawPlayList>(CRect(0, 0, 1000, 1000), 1, 1);
    auto* rec = new CCdTitleObject;
    for (int i = 1; i <= nTracks; ++i) {
        auto* t = new CCdTrack;
        t->SetTitle(CString(("Lied " + std::to_string(i)).c_str()));
        t->SetLength("3:00");
        rec->AddTail(t);
    }
    p->SetCdTitle(rec);
    p->BuildTable();
    return p;
}

// GetNext returns the current track and moves pos on; pos becomes null after the last one, which
// ends the loop.
std::vector<std::string> Titles(const CDrawPlayList& p)
{
    std::vector<std::string> out;
    const CCdTitleObject* rec = p.GetCdTitle();
    for (POSITION pos = rec->GetHeadPosition(); pos;) out.push_back(rec->GetNext(pos)->GetTitle().str());
    return out;
}

// Runs the sheet with its message boxes caught in m_boxes. No test passes m_undo to the sheet; the
// steps that OK and Apply record are expected to turn up in it all the same.
class PlayListSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Answering IDOK at once keeps a box from waiting for a click that nobody makes. The
        // former handler is kept for TearDown.
        m_oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The handler holds this, so it must be gone before the fixture is. Events still queued
        // are then worked off here rather than in the next test.
        SetMessageBoxHandler(m_oldBoxes);
        QCoreApplication::processEvents();
    }
    // DoModal does not return while the sheet is open, so act is queued first and runs inside the
    // modal loop. If it leaves the sheet open, the second timer ends it after 60 s with IDABORT
    // instead of hanging the run. Both timers hang on guard and die with it, so a late one cannot
    // reach a sheet that is gone.
    static INT_PTR Run(CPropertySheet& sheet, const std::function<void()>& act)
    {
        QObject guard;
        QTimer::singleShot(0, &guard, [&] { act(); });
        QTimer::singleShot(60000, &guard, [&] {
            if (sheet.m_hWnd) sheet.EndDialog(IDABORT);
        });
        return sheet.DoModal();
    }
    // SendMessage returns after the click has been handled, so checks behind it see the result.
    static void Ok(CPropertySheet& sheet) { ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDOK), BM_CLICK, 0, 0); }

    CUndoManager m_undo;
    MessageBoxHandler m_oldBoxes;
    std::vector<std::string> m_boxes;
};

} // namespace

TEST_F(PlayListSheet, OkAtOnceRecordsNothing)
{
    auto p = MakePlayList(3);
    // The sheet works on the clone and gets the original as its second argument. The clone is
    // declared before the sheet and so outlives it.
    std::unique_ptr<CDrawObj> clone(p->Clone());
    CDrawPlayListPropertySheet sheet(static_cast<CDrawPlayList*>(clone.get()), p.get(), nullptr);
    EXPECT_EQ(Run(sheet, [&] { Ok(sheet); }), IDOK);
    EXPECT_FALSE(m_undo.CanUndo());
}

TEST_F(PlayListSheet, TitlesGridEditsBecomeOneStep)
{
    auto p = MakePlayList(3);
    std::unique_ptr<CDrawObj> clone(p->Clone());
    CDrawPlayListPropertySheet sheet(static_cast<CDrawPlayList*>(clone.get()), p.get(), nullptr);
    // A failed ASSERT leaves this lambda, not the test. Ok is then never reached, Run's timer ends
    // the sheet, and the check of result fails as well.
    const INT_PTR result = Run(sheet, [&] {
        CPlayListObjectPropertyPage& page = sheet.GetTitlesPage();
        CGridCtrl& grid = page.GetGrid();
        ASSERT_EQ(grid.GetRowCount(), 100);
        // Row 0 holds the headings, so track n stands in row n.
        EXPECT_EQ(grid.GetItemText(0, 1).str(), "Liedtitel");
        EXPECT_EQ(grid.GetColumnWidth(2), 0); // one artist: the column is hidden
        // Typed into row 50 while row 4 is the first empty one: the text moves up.
        grid.SetItemText(50, 1, "Neues Lied");
        // SetItemText just places the text; EndEdit, called as at the end of typing, moves it up
        // to the first empty row.
        page.EndEdit(50);
        EXPECT_EQ(grid.GetItemText(4, 1).str(), "Neues Lied");
        EXPECT_EQ(grid.GetItemText(50, 1).str(), "");
        // The selection follows the text to row 4. It is cleared next, because the buttons are to
        // be tried with no row selected.
        EXPECT_TRUE(page.IsRowSelected(4));
        page.SelectRow(4, false);
        // Without a selected row the buttons say so and change nothing.
        page.OnDelete();
        page.OnUp();
        page.OnDown();
        ASSERT_EQ(m_boxes.size(), 3u);
        EXPECT_NE(m_boxes[0].find("keine vollständige Zeile"), std::string::npos);
        EXPECT_NE(m_boxes[1].find("noch keine Zeile"), std::string::npos);
        EXPECT_EQ(m_boxes[2], m_boxes[1]);
        // Row 1 cannot go up; row 3 goes up, row 1 goes down; an empty row stays.
        page.SelectRow(1, true);
        page.OnUp();
        EXPECT_EQ(grid.GetItemText(1, 1).str(), "Lied 1");
        page.SelectRow(1, false);
        page.SelectRow(3, true);
        // The rows are now Lied 1, Lied 3, Lied 2, Neues Lied, and the selection has moved along
        // with Lied 3.
        page.OnUp();
        EXPECT_EQ(grid.GetItemText(2, 1).str(), "Lied 3");
        EXPECT_TRUE(page.IsRowSelected(2));
        page.SelectRow(2, false);
        page.SelectRow(1, true);
        // This gives Lied 3, Lied 1, Lied 2, Neues Lied.
        page.OnDown();
        EXPECT_EQ(grid.GetItemText(2, 1).str(), "Lied 1");
        page.SelectRow(2, false);
        // Deleting row 3 ("Lied 2") renumbers the rest.
        page.SelectRow(3, true);
        page.OnDelete();
        EXPECT_EQ(grid.GetItemText(3, 1).str(), "Neues Lied");
        Ok(sheet);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Titles(*p), (std::vector<std::string>{"Lied 3", "Lied 1", "Neues Lied"}));
    ASSERT_TRUE(m_undo.CanUndo());
    // A single undo takes back the typing, both moves and the deletion together.
    m_undo.Undo(1);
    EXPECT_FALSE(m_undo.CanUndo());
    EXPECT_EQ(Titles(*p), (std::vector<std::string>{"Lied 1", "Lied 2", "Lied 3"}));
}

TEST_F(PlayListSheet, ImportReadsSubfoldersOnceAndTakesCommonTexts)
{
    const fs::path root = fs::temp_directory_path() / ("plimport_" + std::to_string(::getpid()));
    // Clears what a run that broke off under the same process id may have left; extra files would
    // shift the rows.
    fs::remove_all(root);
    fs::create_directories(root / "CD2");
    const std::string frames = Mp3Fixtures::Frames(0xFFFB9000, 417, 269);
    // The two tags differ in the title and agree in artist and album, which makes the latter two
    // the common texts checked at the end.
    const Mp3Fixtures::Tags tags{"Erstes", "Die Band", "Best of", 0};
    const Mp3Fixtures::Tags other{"Zweites", "Die Band", "Best of", 0};
    Mp3Fixtures::WriteFile((root / "a.mp3").string(), frames);
    Mp3Fixtures::AddTags((root / "a.mp3").string(), &tags, nullptr);
    // The upper-case extension must be accepted too.
    Mp3Fixtures::WriteFile((root / "CD2" / "b.MP3").string(), frames);
    Mp3Fixtures::AddTags((root / "CD2" / "b.MP3").string(), &other, nullptr);
    Mp3Fixtures::WriteFile((root / "CD2" / "ohne Tag.mp3").string(), frames);
    // Points back to the root, so a walk that follows links without remembering folders would read
    // the same files again.
    fs::create_directory_symlink(root, root / "CD2" / "zurück");

    auto p = MakePlayList(1);
    std::unique_ptr<CDrawObj> clone(p->Clone());
    CDrawPlayListPropertySheet sheet(static_cast<CDrawPlayList*>(clone.get()), p.get(), nullptr);
    Run(sheet, [&] {
        CPlayListObjectPropertyPage& page = sheet.GetTitlesPage();
        page.ImportFolder(CString(root.string().c_str()), true);
        CGridCtrl& grid = page.GetGrid();
        // Row 1 keeps "Lied 1", so the three files fill rows 2 to 4 and row 5 stays the first
        // empty one. The file without a tag gets its file name as title and no artist.
        EXPECT_EQ(grid.GetItemText(2, 1).str(), "Erstes");
        EXPECT_EQ(grid.GetItemText(2, 3).str(), "0:07");
        EXPECT_EQ(grid.GetItemText(3, 1).str(), "Zweites");
        EXPECT_EQ(grid.GetItemText(4, 1).str(), "ohne Tag");
        EXPECT_EQ(grid.GetItemText(4, 2).str(), "");
        EXPECT_EQ(page.FirstEmptyRow(), 5); // the loop read nothing twice
        // With ORVIK_SCREENSHOT set to a file name the sheet is saved as a picture (under Xvfb
        // for the desktop's look).
        if (const char* out = std::getenv("ORVIK_SCREENSHOT")) {
            // The window needs several rounds of events before it is fully painted, and it must be
            // grabbed before Ok closes it.
            for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Titel-Liste")) {
                    EXPECT_TRUE(w->grab().save(QString::fromUtf8(out), "PNG"));
                }
        }
        Ok(sheet);
    });
    // The texts all tagged files share go to the record, which had none; the untagged file does
    // not stand in the way.
    EXPECT_EQ(p->GetCdTitle()->GetTitle().str(), "Best of");
    EXPECT_EQ(p->GetCdTitle()->GetSubtitle().str(), "Die Band");
    EXPECT_EQ(p->GetCdTitle()->GetTrackCount(), 4);
    // The link itself is removed and not followed, so the loop does no harm here.
    fs::remove_all(root);
}

TEST_F(PlayListSheet, FormatPageKeepsPictureAndUntouchedWeight)
{
    auto p = MakePlayList(2);
    CCdTitleObject* rec = p->GetCdTitle();
    rec->GetBackground()->SetType(1);
    // No such file exists. The page must carry type and path through unchanged without being able
    // to load the picture.
    rec->GetBackground()->SetFilePath("/nowhere/bild.jpg");
    LOGFONT lf = rec->GetFont();
    // 600 lies between normal (400) and bold (700), so a page that wrote back a plain bold choice
    // would change it.
    lf.lfWeight = 600;
    // Heights are in tenths of a millimetre: 12 points are 4.23 mm, hence -42, and 13 points are
    // 4.59 mm, hence -46 after the change.
    lf.lfHeight = -42;
    rec->SetFont(lf);
    std::unique_ptr<CDrawObj> clone(p->Clone());
    auto* copy = static_cast<CDrawPlayList*>(clone.get());
    CDrawPlayListPropertySheet sheet(copy, p.get(), nullptr);
    Run(sheet, [&] {
        // The format page has to be the active one before its controls are used; the assertion
        // below makes sure that its window exists.
        sheet.SetActivePage(1);
        CPlayListTablePropertyPage& page = sheet.GetFormatPage();
        ASSERT_TRUE(page.m_hWnd);
        EXPECT_EQ(copy->GetCdTitle()->GetBackground()->GetType(), 1);
        CString size;
        page.GetSizeList().GetWindowText(size);
        EXPECT_EQ(size.str(), "12");
        // Style: no play-time column; size 13 inserted once between 12 and 14.
        ::CheckDlgButton(page.m_hWnd, IDC_PL_SHOW_TIME, BST_UNCHECKED);
        // CheckDlgButton sends no notification, so the handler is called by hand.
        page.OnChange();
        ::SetWindowText(::GetDlgItem(page.m_hWnd, IDC_FP_SIZE), "13");
        page.OnChange();
        ::SendMessage(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW), BM_CLICK, 0, 0);

        const int at = page.GetSizeList().FindStringExact(-1, "13");
        EXPECT_GE(at, 0);
        Ok(sheet);
    });
    // Style 15 without the play-time bit 8 is 7.
    EXPECT_EQ(p->GetStyle(), 7u);
    EXPECT_EQ(p->GetCdTitle()->GetFont().lfHeight, -46);
    EXPECT_EQ(p->GetCdTitle()->GetFont().lfWeight, 600);
    EXPECT_EQ(p->GetCdTitle()->GetBackground()->GetType(), 1);
    EXPECT_EQ(p->GetCdTitle()->GetBackground()->GetFilePath().str(), "/nowhere/bild.jpg");
    ASSERT_TRUE(m_undo.CanUndo());
    m_undo.Undo(1);
    EXPECT_FALSE(m_undo.CanUndo()); // Apply, then OK without further changes: one step
    EXPECT_EQ(p->GetStyle(), 15u);
    EXPECT_EQ(p->GetCdTitle()->GetFont().lfHeight, -42);
}

TEST_F(PlayListSheet, NoRecordCancelsTheSheet)
{
    auto p = MakePlayList(0);
    // Built without a rectangle and never given a record, so Open must refuse it without showing
    // anything.
    CDrawPlayList empty;
    EXPECT_EQ(CDrawPlayListPropertySheet::Open(&empty, nullptr), IDCANCEL);
    CDrawPlayList copy(CRect(0, 0, 10, 10), 1, 1);
    CDrawPlayListPropertySheet sheet(&copy, p.get(), nullptr);
    // Nothing clicks here. IDCANCEL therefore shows that the sheet closed itself, as the timer
    // would have given IDABORT.
    EXPECT_EQ(Run(sheet, [] {}), IDCANCEL);
}
