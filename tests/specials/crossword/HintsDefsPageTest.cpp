// The questions page in a sheet of its own: adding and removing entries, in-place edits and their
// refusals, the size fields and the checks on apply, with the message boxes intercepted.
#include "support/QtTestApplication.h"
#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/user/PropertySheet.h"
#include "res/resource.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/HintsDefsPropertyPage.h"
#include "tables/PageMessages.h"

#include <QAbstractScrollArea>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Works the questions page by direct calls, by the message for a finished edit and by real mouse
// input, then compares its list with the model and with the reports the sheet counted. HintsPage
// replaces the message box by a handler that stores each text and returns m_answer, so a test sets
// the reply before the step that asks. The counters run on through a test, and each expectation is
// therefore a total since SetUp.
class CountingSheet : public CPropertySheet
{
public:
    CountingSheet() : CPropertySheet("Kreuzworträtsel") {}
    int changed = 0, applied = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAGE_CHANGED && wParam == CHintsDefsPropertyPage::kPageNumber) ++changed;
        if (message == WM_PAGE_APPLIED && wParam == CHintsDefsPropertyPage::kPageNumber) ++applied;
        return CPropertySheet::WindowProc(message, wParam, lParam);
    }
};

class HintsPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler points to this fixture, so the former one, kept in m_old, has to be put back
        // before the fixture dies. TearDown does that last, after the sheet is gone, so that a box
        // shown on closing is still caught.
        m_old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return m_answer;
        });
        // The texts matter: one pair without a number and one with 1 make 2 the next free number.
        m_model.AddItem("Antwort", "Frage");
        m_model.AddItem("Antwort1", "Frage1");
        m_page.SetModel(&m_model);
        m_sheet.AddPage(&m_page);
        ASSERT_TRUE(m_sheet.Create());
        m_sheet.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_page.m_hWnd);
    }
    void TearDown() override
    {
        PumpFor(20);
        m_sheet.DestroyWindow();
        CWnd::DeleteTempMap();
        SetMessageBoxHandler(m_old);
    }
    std::vector<std::string> Column(int c)
    {
        std::vector<std::string> out;
        for (int i = 0; i < m_page.GetList().GetItemCount(); ++i)
            out.push_back(m_page.GetList().GetItemText(i, c).str());
        return out;
    }
    // Sends the page the message for a finished in-place edit and returns its verdict, nonzero for
    // taken. The column is in the low word and the row in the high word: row 1, column 2 gives
    // 0x00010002.
    LRESULT Edit(int row, int column, const char* text)
    {
        return m_page.SendMessage(WM_ITEM_EDITED, MAKELONG(column, row), (LPARAM)text);
    }
    // Expected texts come from the string resources, so the tests name a message by its id and not
    // by its wording.
    static std::string Message(UINT id)
    {
        CString s;
        s.LoadString(id);
        return s.str();
    }

    MessageBoxHandler m_old;
    std::vector<std::string> m_boxes;
    // Read when a box is shown, not when the handler is installed, so it can be changed in the
    // middle of a test.
    int m_answer = IDOK;
    CCrosswordModel m_model;
    CHintsDefsPropertyPage m_page;
    CountingSheet m_sheet;
};

} // namespace

TEST_F(HintsPage, AddingNumbersThePairAfterTheTakenOnes)
{
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Antwort", "Antwort1"}));
    m_page.OnAdd();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(1).back(), "Antwort2");
    EXPECT_EQ(Column(2).back(), "Frage2");
    EXPECT_EQ(m_model.GetTotalItemCount(), 3);
    // Adding an entry also brings a crossword into the model, which had none after SetUp; both
    // together count as one change.
    EXPECT_EQ(m_model.GetGridCount(), 1);
    EXPECT_EQ(m_model.GetCurrentGridIndex(), 0);
    EXPECT_EQ(m_sheet.changed, 1);

    // Removing the middle row selects the one that moved up and renumbers.
    m_page.GetList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    m_page.OnRemove();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Antwort", "Antwort2"}));
    // The first column gives the place in the list and closes up, while "Antwort2" keeps the
    // number in its text.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(m_page.GetList().GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(m_model.GetTotalItemCount(), 2);
    // One row is never removed.
    m_page.OnRemove();
    // One row is left by now. It is selected here so that the next two removals have a target and
    // still do nothing.
    m_page.GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    m_page.OnRemove();
    m_page.OnRemove();
    EXPECT_EQ(m_page.GetList().GetItemCount(), 1);
    EXPECT_EQ(m_model.GetTotalItemCount(), 1);
}

TEST_F(HintsPage, EditsAreCheckedBeforeTheyAreTaken)
{
    // The cases run in order on the same page and build on each other: the third changes row 0,
    // and the fourth is refused for row 1 because both texts read ÄÖÜÄÖÜßÄÖÜ in capitals. The last
    // two, a row that does not exist and the number column, are refused without a message.
    const struct
    {
        int row, column;
        const char* text;
        LRESULT taken;
        UINT message; // 0: none
    } cases[] = {
        {0, 1, "", 0, IDS_CROSSWORD_EMPTY_TEXT},
        {0, 1, "elfbuchstab", 0, IDS_CROSSWORD_ANSWER_TOO_LONG}, // 11 letters in 10 x 10
        {0, 1, "ÄÖÜäöüßÄÖÜ", 1, 0},                              // 10 characters, 20 bytes
        {1, 1, "äöüäöüßäöü", 0, 0},                              // the same answer in other capitals
        {1, 2, "Neue Frage", 1, 0},
        {5, 1, "Zeile", 0, 0},
        {0, 0, "7", 0, 0},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that a box can only come from the edit under test.
        m_boxes.clear();
        EXPECT_EQ(Edit(c.row, c.column, c.text), c.taken) << c.text;
        if (c.message)
            EXPECT_EQ(m_boxes, std::vector<std::string>{Message(c.message)}) << c.text;
        else
            EXPECT_TRUE(m_boxes.empty()) << c.text;
    }
    CCrosswordItemList& items = m_model.GetItemList(false);
    // The answer is stored as it was typed; capitals are ignored only in the comparison.
    EXPECT_EQ(items.GetHead()->GetHint(), CString("ÄÖÜäöüßÄÖÜ"));
    EXPECT_EQ(items.GetTail()->GetHint(), CString("Antwort1"));
    EXPECT_EQ(items.GetTail()->GetDefinition(), CString("Neue Frage"));
    // Two of the seven cases were taken, and a refused edit reports no change.
    EXPECT_EQ(m_sheet.changed, 2);
    // Eleven letters fit once the puzzle has eleven columns.
    m_model.SetColumns(11);
    // The same text was refused at 10 x 10. The rows are still 10, so one side that is long enough
    // will do.
    EXPECT_EQ(Edit(1, 1, "elfbuchstab"), 1);
}

TEST_F(HintsPage, SizeChangeAsksBeforeDroppingTheCrossword)
{
    // Generated directly in the model, so the sheet has counted no change when the fields are
    // edited.
    int index = -1;
    ASSERT_TRUE(m_model.Generate(index));
    m_model.SetCurrentGridIndex(index);
    m_answer = IDNO;
    m_page.SetDlgItemInt(IDC_CW_ROWS, 12);
    EXPECT_EQ(m_boxes, std::vector<std::string>{Message(IDS_CROSSWORD_SIZE_CHANGED)});
    // After "No" the field itself goes back to 10, so page and model agree again and the crossword
    // stays.
    EXPECT_EQ(m_page.GetDlgItemInt(IDC_CW_ROWS), 10u);
    EXPECT_EQ(m_model.GetRows(), 10);
    EXPECT_EQ(m_model.GetGridCount(), 1);
    m_answer = IDYES;
    m_page.SetDlgItemInt(IDC_CW_COLUMNS, 14);
    EXPECT_EQ(m_model.GetColumns(), 14);
    EXPECT_EQ(m_model.GetGridCount(), 1);
    // Column 13 is the fourteenth, so the current grid has the new width.
    EXPECT_EQ(m_model.GetCurrentGrid()->GetCell(0, 13) != nullptr, true);
    // Only the accepted change is reported; the one answered with "No" leaves no trace.
    EXPECT_EQ(m_sheet.changed, 1);
}

TEST_F(HintsPage, ApplyRefusesWithoutEntriesOrCrossword)
{
    // SetUp has made entries but no crossword, so this is the first thing that apply can object
    // to.
    EXPECT_FALSE(m_page.OnApply());
    EXPECT_EQ(m_boxes, std::vector<std::string>{Message(IDS_CROSSWORD_NO_GRID)});
    int index = -1;
    ASSERT_TRUE(m_model.Generate(index));
    m_boxes.clear();
    EXPECT_TRUE(m_page.OnApply());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_sheet.applied, 1);
    m_model.GetItemList(true).DeleteAll();
    EXPECT_FALSE(m_page.OnApply());
    // The list was emptied before the successful apply, which showed nothing, so this single text
    // belongs to the last refusal.
    EXPECT_EQ(m_boxes, std::vector<std::string>{Message(IDS_CROSSWORD_NO_ITEMS)});
}

// A click on an answer cell, pressed and released as the mouse does, leaves its editor open with
// the cell's text; what is typed there becomes the answer when the editor loses the focus.
TEST_F(HintsPage, AClickOnAnAnswerOpensItsEditorWithTheAnswer)
{
    CListCtrl& list = m_page.GetList();
    // Gives the list time for its layout before a cell's rectangle is asked for.
    PumpFor(20);
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_LABEL, cell));
    auto* view = qobject_cast<QAbstractScrollArea*>(NativeOf(list.m_hWnd));
    ASSERT_NE(view, nullptr);
    // The rectangle counts from the list's own corner, the click from its viewport's. With the
    // viewport at (0, 24), a centre of (120, 36) becomes (120, 12).
    Click(view->viewport(), QPoint(cell.CenterPoint().x, cell.CenterPoint().y) - view->viewport()->pos());
    PumpFor(50);
    CEdit* edit = list.GetEditControl();
    ASSERT_NE(edit, nullptr) << "no editor after the click";
    char text[64] = "";
    ::GetWindowText(edit->m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "Antwort");
    // Return and Escape belong to the editor, not to the sheet's buttons.
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        // The message is only offered to the sheet and never dispatched, so the editor stays open.
        // FALSE means that the sheet did not claim the key for its default or cancel button.
        MSG msg{};
        msg.hwnd = edit->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        EXPECT_FALSE(IsDialogMessage(m_sheet.m_hWnd, &msg)) << key;
    }
    ::SetWindowText(edit->m_hWnd, "Brücke");
    // Moving the focus to the list is what ends the edit and hands over the new text.
    list.SetFocus();
    PumpFor(50);
    // Only the clicked row has changed, and no row was added.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Brücke", "Antwort1"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2"}));
}
