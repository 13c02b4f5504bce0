/*
 * Checks a picker of line styles laid out in two columns of cells: choosing by style and width,
 * choosing by click, and the colours drawn. The fixture creates a 110 by 150 picker under a
 * recording parent; tests select through SelectStyle or mouse messages and read the outcome as a
 * cell index or as window pixels.
 */
#include "support/WindowTestKit.h"
#include "UiTestSupport.h"

#include "ui/LineStylePicker.h"

#include <gtest/gtest.h>

namespace {

struct PickerFixture : ::testing::Test
{
    RecordingOwner parent;
    CLineStylePicker picker;
    void SetUp() override
    {
        ASSERT_TRUE(picker.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 110, 150}, &parent, 7));
    }
    int Selected()
    {
        LineStyleCell* c = picker.GetSelectedCell();
        // The pointer difference gives the index because the cells lie next to each other in
        // memory; -1 means that no cell is selected.
        return c ? int(c - &picker.Cell(0)) : -1;
    }
    bool HasPixel(const RECT& r, COLORREF c)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (WindowPixel(picker.m_hWnd, x, y) == c) return true;
        return false;
    }
};

TEST_F(PickerFixture, SelectStyleTakesTheFirstMatchingCellOrCellZero)
{
    EXPECT_EQ(Selected(), 0);
    const struct
    {
        UINT style;
        int width;
        int cell;
    } cases[] = {{PS_SOLID, 3, 11}, {PS_DASHDOTDOT, 1, 5}, {PS_DOT, 2, 8},
                 {PS_SOLID, 4, 0},  {PS_DASH, 3, 0},       {PS_NULL, 0, 0}};
    for (const auto& c : cases) {
        // Resets the selection, so a case does not lean on the one before. Solid with width 4, for
        // example, matches no cell and has to end at 0.
        picker.SelectStyle(PS_SOLID, 1);
        picker.SelectStyle(c.style, c.width);
        EXPECT_EQ(Selected(), c.cell) << c.style << "/" << c.width;
    }
    LineStyleCell* cell = picker.GetSelectedCell();
    EXPECT_EQ(cell->pen.lopnStyle, UINT(PS_NULL));
    EXPECT_EQ(cell->pen.lopnColor, COLORREF(0));
}

TEST_F(PickerFixture, AClickSelectsTheCellUnderItAndTheGapChangesNothing)
{
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 125)); // right column, row 6
    EXPECT_EQ(Selected(), 11);
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(55, 50)); // between the columns
    EXPECT_EQ(Selected(), 11);
    // The margin at the corner belongs to no cell either, so cell 11 stays selected.
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(Selected(), 11);
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 45));
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(parent.got.empty()); // no notification
}

TEST_F(PickerFixture, LinesAndTheNoneCaptionAreDrawnInTheCellColour)
{
    const COLORREF red = RGB(200, 0, 0);
    picker.SetColor(red);
    for (int i = 0; i < CLineStylePicker::kCells; ++i) EXPECT_EQ(picker.Cell(i).pen.lopnColor, red);
    // the solid three-pixel line of cell 11: rows 130..132, nothing above or below
    EXPECT_EQ(WindowPixel(picker.m_hWnd, 80, 129), RGB(255, 255, 255));
    for (int y = 130; y <= 132; ++y) EXPECT_EQ(WindowPixel(picker.m_hWnd, 80, y), red) << y;
    EXPECT_EQ(WindowPixel(picker.m_hWnd, 80, 133), RGB(255, 255, 255));
    // Searches the caption's whole area, since where its glyph pixels fall depends on the font.
    EXPECT_TRUE(HasPixel(RECT{11, 21, 49, 39}, red)); // "None"
    EXPECT_EQ(WindowPixel(picker.m_hWnd, 105, 5), RGB(255, 255, 255));
}

} // namespace
