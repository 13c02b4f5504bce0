/*
 * Drives an editable list control through clicks and direct calls and checks what its in-place
 * choice box reports to the parent. The fixture builds one row, Name and Blau, with column 1
 * editable and the choices Rot and Blau carrying the values 11 and 22. Its parent handler keeps
 * the text and value of the last LVN_ENDLABELEDIT for the tests to compare. The box finishes
 * closing in pending events, so tests pump before they look for it or open another.
 */
#include "support/WindowTestKit.h"

#include "ui/EditableListCtrl.h"
#include "ui/InPlaceEdit.h"

#include <gtest/gtest.h>

#include <string>

void PumpFor(int ms);

namespace {

struct EditableListFixture : ::testing::Test
{
    RecordingOwner parent;
    CEditableListCtrl list;
    // The dash means that no report came, which keeps it apart from "(null)", a report without
    // text.
    std::string notifiedText = "-";
    LPARAM notifiedValue = -1;

    void SetUp() override
    {
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, RECT{0, 0, 300, 200}, &parent, 70));
        list.InsertColumn(0, "Feld", LVCFMT_LEFT, 100);
        list.InsertColumn(1, "Wert", LVCFMT_LEFT, 100);
        list.InsertItem(0, "Name");
        list.SetItemText(0, 1, "Blau");
        list.m_choices.Add("Rot");
        list.m_choices.Add("Blau");
        list.m_choiceData.Add(11);
        list.m_choiceData.Add(22);
        list.m_editableColumns.Add(1);
        parent.onNotify = [this](NMHDR* h) -> LRESULT {
            if (h->code != LVN_ENDLABELEDIT) return 0;
            auto* di = reinterpret_cast<LV_DISPINFO*>(h);
            notifiedText = di->item.pszText ? di->item.pszText : "(null)";
            notifiedValue = di->item.lParam;
            return 0;
        };
    }
    // Pending view updates run while the list still exists.
    void TearDown() override { PumpFor(20); }
    POINT cell() const
    {
        RECT r;
        list.GetItemRect(0, &r, LVIR_BOUNDS);
        // Column 0 is 100 wide, so 150 to the right of the row's left edge falls in column 1.
        return POINT{r.left + 150, r.top + 3};
    }
    void click() { list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell().x, cell().y)); }
    CInPlaceEdit* box()
    {
        // Looks the box up by its control id each time, so a closed box gives null instead of a
        // stale pointer.
        return static_cast<CInPlaceEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(list.GetSafeHwnd(), 1000)));
    }
};

} // namespace

TEST_F(EditableListFixture, FirstClickSelectsSecondOpensTheBoxOnTheCellsChoice)
{
    int col = -1;
    EXPECT_EQ(list.HitTestEx(CPoint(cell()), &col), 0);
    EXPECT_EQ(col, 1);
    click();
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(list.GetItemState(0, LVIS_FOCUSED) & LVIS_FOCUSED);
    click();
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->GetCurSel(), 1);
}

TEST_F(EditableListFixture, LosingTheFocusReportsTheChoiceAndTheCellTakesIt)
{
    CInPlaceEdit* b = list.EditSubLabel(0, 1, &list.m_choices, &list.m_choiceData, 1);
    ASSERT_NE(b, nullptr);
    // Changing from index 1 to 0 makes the expected report Rot with 11, the entries at index 0 of
    // both arrays.
    b->SetCurSel(0);
    list.SetFocus();
    EXPECT_EQ(notifiedText, "Rot");
    EXPECT_EQ(notifiedValue, 11);
    EXPECT_EQ(list.GetItemText(0, 1), CString("Rot"));
    PumpFor(20);
    EXPECT_EQ(box(), nullptr); // closed itself
}

TEST_F(EditableListFixture, EscapeReportsNoTextAndNoSelectionReportsNothing)
{
    CInPlaceEdit* b = list.EditSubLabel(0, 1, &list.m_choices, &list.m_choiceData, 0);
    ASSERT_NE(b, nullptr);
    b->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(notifiedText, "(null)");
    EXPECT_EQ(list.GetItemText(0, 1), CString("Blau"));
    PumpFor(20);

    notifiedText = "-";
    b = list.EditSubLabel(0, 1, &list.m_choices, &list.m_choiceData, -1);
    ASSERT_NE(b, nullptr);
    list.SetFocus();
    EXPECT_EQ(notifiedText, "-");
    PumpFor(20);
}

TEST_F(EditableListFixture, MissingColumnsCannotBeEdited)
{
    EXPECT_EQ(list.EditSubLabel(0, 5, &list.m_choices, &list.m_choiceData, 0), nullptr);
}
