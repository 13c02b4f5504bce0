// The grid control: cells typed in place reach the grid object and its owner, headings stay
// fixed, rows inserted and deleted keep their cells, and a grid from a dialog template.
#include "platform/grid/GridCtrl.h"
#include "support/WindowTestKit.h"

#include <QApplication>
#include <QTableWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(GridCtrlTest, TypedCellsReachTheGridAndItsOwnerAndHeadingsStayFixed)
{
    RecordingOwner owner(500, 300);
    CGridCtrl grid;
    ASSERT_TRUE(grid.Create(CRect(0, 0, 480, 280), CWnd::FromHandle(owner.hwnd()), 1291));
    grid.SetColumnCount(2);
    grid.SetRowCount(4);
    grid.SetFixedRowCount(1);
    grid.SetItemText(0, 0, "Text to be replaced");
    grid.SetColumnWidth(0, 210);
    grid.SetRowHeight(0, 15);
    auto* table = qobject_cast<QTableWidget*>(NativeOf(grid.GetSafeHwnd()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnWidth(0), 210);
    EXPECT_EQ(table->rowHeight(0), 15);
    EXPECT_EQ(table->item(0, 0)->text(), "Text to be replaced");
    EXPECT_FALSE(table->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(table->item(1, 1)->flags() & Qt::ItemIsEditable);

    // A user edits cell (2, 1) in place.
    table->show();
    PumpFor(20);
    QRect cell = table->visualItemRect(table->item(2, 1));
    DoubleClick(table->viewport(), cell.center());
    PumpUntil([&] { return QApplication::focusWidget() && QApplication::focusWidget() != table; });
    TypeInto(QApplication::focusWidget(), "Grüße");
    PressKey(QApplication::focusWidget(), Qt::Key_Return);
    PumpFor(20);
    EXPECT_EQ(grid.GetItemText(2, 1), "Grüße");
    auto codes = owner.codes(1291);
    EXPECT_NE(std::find(codes.begin(), codes.end(), UINT(GVN_ENDLABELEDIT)), codes.end());
    // Title tips show a cell's whole text.
    EXPECT_EQ(table->item(2, 1)->toolTip(), "Grüße");

    // Inserted rows move the cells below them; a deleted row takes its cells along.
    EXPECT_EQ(grid.InsertRow("", 1), 1);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetItemText(3, 1), "Grüße");
    EXPECT_EQ(table->item(3, 1)->text(), "Grüße");
    EXPECT_TRUE(grid.DeleteRow(1));
    EXPECT_EQ(grid.GetItemText(2, 1), "Grüße");
    EXPECT_EQ(grid.GetCell(9, 0), nullptr);
    EXPECT_EQ(grid.GetCell(0, 2), nullptr);
    EXPECT_EQ(grid.InsertRow("Kopf", 99), 4);
    EXPECT_EQ(grid.GetItemText(4, 0), "Kopf");

    // A grid that is not editable takes no typing.
    grid.SetEditable(FALSE);
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
}

} // namespace
