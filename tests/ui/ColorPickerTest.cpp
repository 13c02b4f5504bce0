/*
 * Opens the popup of the colour picker, moves through its cells by key and mouse, and checks both
 * the picker's colour and the messages its owner gets. The popup reports to the owner while it is
 * open, but the picker takes a new colour only when the popup ends with a choice; a cancel brings
 * back the colour it started with. The fixture opens the popup through the owner and finds it as
 * the window that holds the mouse capture. For the custom entry, a handler answers in place of the
 * colour dialog.
 */
#include "support/WindowTestKit.h"

#include "platform/user/ColorDialog.h"
#include "ui/ColorDialogHost.h"
#include "ui/ColorPicker.h"
#include "ui/ColorPopup.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QEvent>

namespace {

class Picker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            picker.Create(WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 120, 40}, &parent, 41));
        // Red is cell 16 of the table, the chosen cell that the tests start from.
        picker.SetColor(RGB(255, 0, 0));
    }
    // Opens the popup the way a click does, with the notification going to the parent and from
    // there back to the picker. The notes are cleared first, so the first one afterwards is this
    // very click. The result is null when no popup has taken the capture.
    CColorPopup* Open()
    {
        parent.got.clear();
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(41, BN_CLICKED), (LPARAM)picker.m_hWnd);
        return dynamic_cast<CColorPopup*>(CWnd::GetCapture());
    }
    // The parent is declared before the picker, so the picker is destroyed first, while its parent
    // still exists.
    RecordingOwner parent;
    CColorPicker picker;
};

TEST_F(Picker, ClickOpensThePopupOnTheChosenCellAndEscapeReportsTheInitialColour)
{
    // The default entry exists only when it has a text; the key steps below count on it.
    picker.SetDefaultText("Automatisch");
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(picker.IsActive());
    EXPECT_EQ(popup->GetChosenCell(), 16); // red
    // The test's own click, then the drop-down report; no click notification of the picker's.
    ASSERT_EQ(parent.Messages(), (std::vector<UINT>{WM_COMMAND, WM_CP_DROPDOWN}));
    EXPECT_EQ(parent.got[1].wParam, RGB(255, 0, 0));
    EXPECT_EQ(parent.got[1].lParam, 41);

    // Down goes from the custom entry to the default entry and on to cell 0, Up takes the same way
    // back and then reaches 39, the last colour. The two special entries thus close the circle
    // between the last cell and the first.
    popup->SendMessage(WM_KEYDOWN, VK_RIGHT); // no hot cell: lands on the custom entry
    EXPECT_EQ(popup->GetHotCell(), CELL_DIALOG);
    popup->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(popup->GetHotCell(), CELL_DEFAULT);
    popup->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(popup->GetHotCell(), 0);
    popup->SendMessage(WM_KEYDOWN, VK_LEFT); // column 0 of row 0: the default entry
    EXPECT_EQ(popup->GetHotCell(), CELL_DEFAULT);
    popup->SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(popup->GetHotCell(), CELL_DIALOG);
    popup->SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(popup->GetHotCell(), 39);
    popup->SendMessage(WM_KEYDOWN, VK_ESCAPE);

    EXPECT_FALSE(picker.IsActive());
    EXPECT_EQ(picker.GetColor(), RGB(255, 0, 0));
    std::vector<UINT> m = parent.Messages();
    ASSERT_GE(m.size(), 3u);
    // The popup first reports that it has closed and then how it ended, so the result is the last
    // message.
    EXPECT_EQ(m[m.size() - 2], (UINT)WM_CP_CLOSEUP);
    EXPECT_EQ(m.back(), (UINT)WM_CP_SELENDCANCEL);
    EXPECT_EQ(parent.got.back().wParam, RGB(255, 0, 0));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(Picker, MouseOverACellMakesItHotAndReleaseChoosesIt)
{
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetChosenCell(), 16);
    CRect cell;
    ASSERT_TRUE(popup->GetCellRect(13, &cell)); // blue
    // With eight cells in a row, cell 13 is in row 1 at column 5, since 13 = 1 * 8 + 5.
    EXPECT_EQ(cell.left, 5 * popup->GetCellSize() + popup->GetMargin());
    CPoint mid = cell.CenterPoint();
    popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(mid.x, mid.y));
    EXPECT_EQ(popup->GetHotCell(), 13);
    // Hovering already reports the colour under the mouse, so an owner can show a preview.
    EXPECT_EQ(parent.got.back().message, (UINT)WM_CP_SELCHANGE);
    EXPECT_EQ(parent.got.back().wParam, RGB(0, 0, 255));
    EXPECT_EQ(picker.GetColor(), RGB(255, 0, 0)); // changes only at the end
    popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(mid.x, mid.y));
    EXPECT_EQ(picker.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(parent.got.back().message, (UINT)WM_CP_SELENDOK);
}

TEST_F(Picker, PopupClosesAsACancelWhenItLosesTheFocus)
{
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The handle is kept because the popup object may no longer be used once the focus is gone.
    HWND h = popup->m_hWnd;
    // Makes a cell hot first, to show that losing the focus does not choose it.
    popup->SendMessage(WM_KEYDOWN, VK_DOWN);
    parent.SetFocus();
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_FALSE(picker.IsActive());
    EXPECT_EQ(parent.got.back().message, (UINT)WM_CP_SELENDCANCEL);
    EXPECT_EQ(picker.GetColor(), RGB(255, 0, 0));
}

TEST_F(Picker, ColourNotInTheTableMarksTheCustomEntry)
{
    picker.SetColor(RGB(1, 2, 3));
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetChosenCell(), CELL_DIALOG);
    EXPECT_EQ(popup->CellIndex(CELL_DEFAULT, 0), CELL_NONE); // no default entry
    // Row 4, column 7 is 4 * 8 + 7 = 39, the last of the 40 colours; row 5 would begin at 40 and
    // has no cell.
    EXPECT_EQ(popup->CellIndex(4, 7), 39);
    EXPECT_EQ(popup->CellIndex(5, 0), CELL_NONE);
    EXPECT_EQ(popup->CellRow(40), CELL_NONE);
    // Closes the popup before the fixture takes down the picker and its parent.
    popup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
}

// An owner dialog that must stay open while the colour dialog runs.
class CKeptOpenOwner : public RecordingOwner, public CColorDialogHost
{
public:
    // The calls in order; a complete run of the colour dialog leaves TRUE and then FALSE.
    std::vector<BOOL> calls;
    void SetColorDialogOpen(BOOL bOpen) override { calls.push_back(bOpen); }
};

TEST(PickerCustom, CustomOpensTheColourDialogAndItsChoiceReachesTheOwner)
{
    struct Case
    {
        // No value stands for a colour dialog that was cancelled; the picker must then keep its
        // red.
        std::optional<COLORREF> answer;
        UINT endMessage;
        COLORREF color;
    } cases[] = {{RGB(10, 20, 30), WM_CP_SELENDOK, RGB(10, 20, 30)},
                 {std::nullopt, WM_CP_SELENDCANCEL, RGB(255, 0, 0)}};
    for (const Case& c : cases) {
        for (bool keptOpen : {false, true}) {
            SCOPED_TRACE(keptOpen ? "kept-open owner" : "plain owner");
            std::unique_ptr<RecordingOwner> parent(keptOpen ? new CKeptOpenOwner : new RecordingOwner);
            CColorPicker picker;
            ASSERT_TRUE(picker.Create(WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 120, 40},
                                      parent.get(), 41));
            picker.SetColor(RGB(255, 0, 0));
            std::vector<ColorDialogRequest> asked;
            std::vector<BOOL> openWhileAsked;
            // Takes the place of the colour dialog: it notes the request and returns the answer of
            // the case. The owner's calls are copied at this moment, to prove that the flag was
            // set before the dialog came up and cleared only afterwards.
            ColorDialogHandler previous = SetColorDialogHandler([&](ColorDialogRequest& r) {
                asked.push_back(r);
                if (keptOpen) openWhileAsked = static_cast<CKeptOpenOwner*>(parent.get())->calls;
                return c.answer;
            });
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(41, BN_CLICKED), (LPARAM)picker.m_hWnd);
            auto* popup = dynamic_cast<CColorPopup*>(CWnd::GetCapture());
            ASSERT_NE(popup, nullptr);
            HWND popupWnd = popup->m_hWnd;
            // Left along the rows reaches the custom entry.
            while (popup->GetHotCell() != CELL_DIALOG) popup->SendMessage(WM_KEYDOWN, VK_LEFT);
            parent->got.clear();
            // The dialog runs within this call, so when it returns the answer is in and the former
            // handler can be put back.
            popup->SendMessage(WM_KEYDOWN, VK_RETURN);
            SetColorDialogHandler(previous);
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].initial, RGB(255, 0, 0));
            // A kept-open owner has its flag set while the dialog shows, which is the popup's own.
            EXPECT_EQ(asked[0].owner, keptOpen ? popupWnd : parent->m_hWnd);
            if (keptOpen) {
                EXPECT_EQ(openWhileAsked, (std::vector<BOOL>{TRUE}));
                EXPECT_EQ(static_cast<CKeptOpenOwner*>(parent.get())->calls, (std::vector<BOOL>{TRUE, FALSE}));
            }
            EXPECT_EQ(picker.GetColor(), c.color);
            ASSERT_FALSE(parent->got.empty());
            bool ended = false;
            // Searches all the messages, as others may come before or after the one that ends the
            // choice.
            for (const auto& m : parent->got)
                if (m.message == c.endMessage) {
                    ended = true;
                    EXPECT_EQ(m.wParam, c.color);
                }
            EXPECT_TRUE(ended);
        }
    }
}

TEST_F(Picker, RestingOnAColourCellShowsItsName)
{
    CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // One tool for each colour cell; the default and custom entries have none.
    EXPECT_EQ(popup->GetToolTip().GetToolCount(), 40);
    // Two cells in turn, so the text must also change when the mouse moves on from one to the
    // other.
    for (int cell : {13, 0}) {
        CRect rc;
        ASSERT_TRUE(popup->GetCellRect(cell, &rc));
        SendMouse(popup->m_hWnd, QEvent::MouseMove, QPoint(rc.CenterPoint().x, rc.CenterPoint().y), false);
        // The names in the table are UTF-8. The wait allows up to 3 seconds because a tooltip
        // appears only after the mouse has rested for a while.
        QString expected = QString::fromUtf8(CColorPopup::ColorTable[cell].szName);
        EXPECT_TRUE(PumpUntil([&] { return ShownToolTip() == expected; }, 3000)) << cell;
    }
    popup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
}

TEST(ColorTable, NamesAreSpelledRight)
{
    EXPECT_STREQ(CColorPopup::ColorTable[1].szName, "Braun");
    EXPECT_EQ(CColorPopup::ColorCount, 40);
}

} // namespace
