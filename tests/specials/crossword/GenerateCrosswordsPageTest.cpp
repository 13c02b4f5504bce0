// The generation page in a sheet of its own, shown without a modal loop.
#include "support/QtTestApplication.h"
#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/base/Utf8.h"
#include "platform/user/PropertySheet.h"
#include "platform/user/WindowInternal.h"
#include "res/resource.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/GenerateCrosswordsPropertyPage.h"
#include "tables/PageMessages.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Presses the page's buttons and compares three views of the result: the combo box and preview of
// the page, the grids in the model, and the reports that reach the sheet. The fixture links model,
// page and sheet before the sheet is created, and the tests outside it build the same chain by
// hand for an empty model and for a picture. This variable exists for its initialiser: the Qt
// environment has to be registered before the tests are run, and googletest owns it from then on.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_crossword"));

// A sheet that counts what its pages report.
class CountingSheet : public CPropertySheet
{
public:
    CountingSheet() : CPropertySheet("Kreuzworträtsel") {}
    // Never reset, so each expectation is the total since the sheet was made.
    int changed = 0, applied = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // wParam names the reporting page; reports from any other page are left out of the count.
        // The message still goes on to the base class, so that counting changes nothing in how the
        // sheet works.
        if (message == WM_PAGE_CHANGED && wParam == CGenerateCrosswordsPropertyPage::kPageNumber) ++changed;
        if (message == WM_PAGE_APPLIED && wParam == CGenerateCrosswordsPropertyPage::kPageNumber) ++applied;
        return CPropertySheet::WindowProc(message, wParam, lParam);
    }
};

class GeneratePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Rows and columns differ so that a mix-up of the two shows in the checks.
        m_model.SetRows(6);
        m_model.SetColumns(8);
        // The answers include ß, an umlaut, a space and a hyphen, for the comparison of letters in
        // the preview.
        for (const char* hint : {"straße", "Öl", "a b", "E-Mail", "Maß"}) m_model.AddItem(hint, "Frage");
        m_page.SetModel(&m_model);
        m_sheet.AddPage(&m_page);
        ASSERT_TRUE(m_sheet.Create());
        m_sheet.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_page.m_hWnd);
    }
    void TearDown() override
    {
        // Lets waiting messages be handled while their windows still exist.
        PumpFor(20);
        m_sheet.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> out;
        CComboBox& list = m_page.GetCrosswordList();
        for (int i = 0; i < list.GetCount(); ++i) {
            CString s;
            list.GetLBText(i, s);
            out.push_back(s.str());
        }
        return out;
    }
    // Sends what a real button sends: the id in the low word, BN_CLICKED in the high word and the
    // button's handle. SendMessage returns only after the page has handled it, so results can be
    // checked on the next line.
    void Press(int id)
    {
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(m_page.m_hWnd, id));
    }

    // Declared in order of use: destruction runs backwards, so the sheet goes before its page and
    // the page before its model.
    CCrosswordModel m_model;
    CGenerateCrosswordsPropertyPage m_page;
    CountingSheet m_sheet;
};

} // namespace

TEST_F(GeneratePage, WithoutGridsShowsBlackSquaresOfTheModelsSize)
{
    CGridCtrl& preview = m_page.GetPreview();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_page.GetCrosswordList().GetCurSel(), -1);
    // One more than the model's 6 rows and 8 columns, for the header row and column. Headers count
    // from 1, so (0, 8) reads "8" and (6, 0) reads "6".
    EXPECT_EQ(preview.GetRowCount(), 7);
    EXPECT_EQ(preview.GetColumnCount(), 9);
    EXPECT_EQ(preview.GetItemText(0, 8), CString("8"));
    EXPECT_EQ(preview.GetItemText(6, 0), CString("6"));
    EXPECT_EQ(preview.GetItemBkColour(3, 3), RGB(0, 0, 0));
    EXPECT_FALSE(preview.IsEditable());
    // Filling the page for the first time is not a change by the user and must not be reported as
    // one.
    EXPECT_EQ(m_sheet.changed, 0);
}

TEST_F(GeneratePage, NewAddsNumberedCrosswordsAndDeleteKeepsTheLastOne)
{
    for (int i = 0; i < 3; ++i) Press(IDC_CW_NEW);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Kreuzworträtsel 1", "Kreuzworträtsel 2", "Kreuzworträtsel 3"}));
    // Each new crossword is selected at once, so after three presses the index is 2 in the list
    // and in the model alike.
    EXPECT_EQ(m_page.GetCrosswordList().GetCurSel(), 2);
    EXPECT_EQ(m_model.GetGridCount(), 3);
    EXPECT_EQ(m_model.GetCurrentGridIndex(), 2);
    EXPECT_EQ(m_sheet.changed, 3);

    // The preview shows the letters upper case (ß stays one letter) on white, blanks black.
    const CCrosswordGrid* grid = m_model.GetGrid(2);
    CGridCtrl& preview = m_page.GetPreview();
    int letters = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c) {
            const CCrosswordCell* cell = grid->GetCell(r, c);
            // The header shifts everything by one: cell (0, 0) of the grid is (1, 1) in the
            // preview.
            const CString shown = preview.GetItemText(r + 1, c + 1);
            if (cell->HoldsLetter()) {
                ++letters;
                EXPECT_EQ(shown.str(), Utf8ToUpper(cell->m_strString.str()));
                EXPECT_EQ(preview.GetItemBkColour(r + 1, c + 1), RGB(255, 255, 255));
                // Applies only where the generator placed a ß; otherwise it is passed over.
                if (cell->m_strString == "ß") {
                    EXPECT_EQ(shown, CString("ß"));
                }
            } else {
                EXPECT_TRUE(shown.IsEmpty());
                EXPECT_EQ(preview.GetItemBkColour(r + 1, c + 1), RGB(0, 0, 0));
            }
        }
    // Without this bound a grid with no letters would satisfy every check in the loop.
    EXPECT_GT(letters, 4);

    // Deleting the middle line selects the one that moved up; the numbers stay until refilled.
    m_page.GetCrosswordList().SetCurSel(1);
    Press(IDC_CW_DELETE);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Kreuzworträtsel 1", "Kreuzworträtsel 3"}));
    EXPECT_EQ(m_page.GetCrosswordList().GetCurSel(), 1);
    EXPECT_EQ(m_model.GetCurrentGridIndex(), 1);
    // Deleting the last line selects the new last one; the only crossword is never deleted.
    Press(IDC_CW_DELETE);
    // Index 1 was the last of two, so the selection falls back to 0.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Kreuzworträtsel 1"});
    EXPECT_EQ(m_model.GetCurrentGridIndex(), 0);
    Press(IDC_CW_DELETE);
    EXPECT_EQ(m_model.GetGridCount(), 1);
    // Three additions and two deletions. The refused third deletion reports nothing, or this would
    // be 6.
    EXPECT_EQ(m_sheet.changed, 5);

    // A new size shows on the next activation, with the cells both sizes share.
    m_model.SetRows(3);
    // The model was changed behind the page's back; activation is what makes the preview catch up,
    // to 3 rows and a header.
    ASSERT_TRUE(m_page.OnSetActive());
    EXPECT_EQ(preview.GetRowCount(), 4);
    const CCrosswordGrid* kept = m_model.GetGrid(0);
    // Row 2 is the last one that the old and the new size share, shown in preview row 3.
    for (int c = 0; c < 8; ++c) {
        const CCrosswordCell* cell = kept->GetCell(2, c);
        EXPECT_EQ(preview.GetItemText(3, c + 1).str(), cell->HoldsLetter() ? Utf8ToUpper(cell->m_strString.str()) : "");
    }

    EXPECT_TRUE(m_page.OnApply());
    EXPECT_EQ(m_sheet.applied, 1);
}

TEST(GeneratePageAlone, FailedGenerationAndNoModelChangeNothing)
{
    CCrosswordModel empty;
    CGenerateCrosswordsPropertyPage page;
    // Asked before a model is set and before any window exists: the page has to refuse instead of
    // filling itself.
    EXPECT_FALSE(page.FillPage());
    page.SetModel(&empty);
    CountingSheet sheet;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    // The model has no entries, so nothing can be generated; neither a list line nor a change
    // report may result.
    page.OnNew();
    EXPECT_EQ(page.GetCrosswordList().GetCount(), 0);
    EXPECT_EQ(sheet.changed, 0);
    PumpFor(10);
    sheet.DestroyWindow();
}

// With ORVIK_SCREENSHOT set to a file name the page, on a 10 x 10 crossword of German answers, is
// kept as a picture (run under Xvfb).
TEST(GeneratePageAlone, Screenshot)
{
    const char* out = std::getenv("ORVIK_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_SCREENSHOT not set";
    CCrosswordModel model;
    for (const char* hint : {"Straße", "Bäcker", "Öl", "Übung", "Maß", "Fuß", "Größe", "Käse", "Apfel", "Birne", "Zug",
                             "Haus", "Garten", "Tür", "Brot", "Milch"})
        model.AddItem(hint, "Frage");
    CGenerateCrosswordsPropertyPage page;
    page.SetModel(&model);
    CountingSheet sheet;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    // Made twice, so that the list in the picture has more than one crossword.
    page.OnNew();
    page.OnNew();
    PumpFor(200);
    QWidget* top = WidgetOf(sheet.m_hWnd);
    ASSERT_TRUE(top);
    // The format is given outright, so the picture is a PNG whatever ending the file name has.
    EXPECT_TRUE(top->grab().save(QString::fromUtf8(out), "PNG"));
    sheet.DestroyWindow();
}
