// The grid control: cells typed in place reach the grid object and its owner, headings stay
// fixed, rows inserted and deleted keep their cells, and a grid from a dialog template.
#include "platform/grid/GridCtrl.h"
#include "support/WindowTestKit.h"

#include "platform/user/DataExchange.h"
#include "platform/user/Dialog.h"
#include "platform/user/DialogApi.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTableWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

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

TEST(GridCtrlTest, NotificationCodesAreTheGridControlsOwn)
{
    EXPECT_EQ(int(GVN_BEGINLABELEDIT), -105);
    EXPECT_EQ(int(GVN_ENDLABELEDIT), -106);
    EXPECT_EQ(int(GVN_SELCHANGED), -101);
}

// A grid of 4 x 3 with a heading row and column: rows 20 high, columns 80 wide.
// The resize notifications among what the owner got.
std::vector<UINT> ResizeCodes(const RecordingOwner& owner)
{
    std::vector<UINT> codes;
    for (UINT c : owner.codes(1291))
        if (c >= GVN_COLUMNRESIZEBEGIN && c <= GVN_ROWRESIZEEND) codes.push_back(c);
    return codes;
}

struct HeadedGrid
{
    HeadedGrid() : owner(500, 300)
    {
        EXPECT_TRUE(grid.Create(CRect(0, 0, 480, 280), CWnd::FromHandle(owner.hwnd()), 1291));
        grid.SetRowCount(4);
        grid.SetColumnCount(3);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        table = qobject_cast<QTableWidget*>(NativeOf(grid.GetSafeHwnd()));
        table->show();
        PumpFor(20);
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(at), table->viewport()->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &e);
    }
    RecordingOwner owner;
    CGridCtrl grid;
    QTableWidget* table = nullptr;
};

TEST(GridCtrlTest, DraggingABorderInTheHeadingsResizesAndTellsTheOwner)
{
    HeadedGrid g;
    ASSERT_NE(g.table, nullptr);
    // The border between columns 1 and 2 in the heading row, taken a pixel left of it and
    // dragged 40 pixels to the right.
    const int border = g.table->columnViewportPosition(1) + g.table->columnWidth(1);
    g.Mouse(QEvent::MouseButtonPress, QPoint(border - 1, 5), Qt::LeftButton, Qt::LeftButton);
    g.Mouse(QEvent::MouseMove, QPoint(border + 39, 5), Qt::NoButton, Qt::LeftButton);
    g.Mouse(QEvent::MouseButtonRelease, QPoint(border + 39, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(g.grid.GetColumnWidth(1), 120);
    EXPECT_EQ(g.table->columnWidth(1), 120);
    EXPECT_EQ(ResizeCodes(g.owner), (std::vector<UINT>{GVN_COLUMNRESIZEBEGIN, GVN_COLUMNRESIZEEND}));
    // A row border in the heading column, dragged up to 1 pixel at least.
    g.owner.got.clear();
    const int bottom = g.table->rowViewportPosition(2) + g.table->rowHeight(2);
    g.Mouse(QEvent::MouseButtonPress, QPoint(5, bottom), Qt::LeftButton, Qt::LeftButton);
    g.Mouse(QEvent::MouseMove, QPoint(5, 0), Qt::NoButton, Qt::LeftButton);
    g.Mouse(QEvent::MouseButtonRelease, QPoint(5, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(g.grid.GetRowHeight(2), 1);
    EXPECT_EQ(ResizeCodes(g.owner), (std::vector<UINT>{GVN_ROWRESIZEBEGIN, GVN_ROWRESIZEEND}));
    // A border between data cells is no handle; nor is any with resizing off.
    g.owner.got.clear();
    g.grid.SetColumnResize(FALSE);
    g.Mouse(QEvent::MouseButtonPress, QPoint(border + 40, 5), Qt::LeftButton, Qt::LeftButton);
    g.Mouse(QEvent::MouseButtonRelease, QPoint(border + 40, 5), Qt::LeftButton, Qt::NoButton);
    const int dataBorder = g.table->rowViewportPosition(3) + 5;
    g.Mouse(QEvent::MouseButtonPress, QPoint(border + 40, dataBorder), Qt::LeftButton, Qt::LeftButton);
    g.Mouse(QEvent::MouseButtonRelease, QPoint(border + 40, dataBorder), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(ResizeCodes(g.owner).empty());
    EXPECT_EQ(g.grid.GetColumnWidth(1), 120);
}

TEST(GridCtrlTest, ColumnsItemsSelectionAndHitTests)
{
    HeadedGrid g;
    ASSERT_NE(g.table, nullptr);
    g.grid.SetItemText(1, 1, "a");
    g.grid.SetItemText(1, 2, "b");
    // Columns go in and out with their cells.
    EXPECT_EQ(g.grid.InsertColumn("neu", 2), 2);
    EXPECT_EQ(g.grid.GetColumnCount(), 4);
    EXPECT_EQ(g.grid.GetItemText(0, 2), "neu");
    EXPECT_EQ(g.grid.GetItemText(1, 3), "b");
    EXPECT_EQ(g.table->item(1, 3)->text(), "b");
    EXPECT_EQ(g.grid.InsertColumn("", -1), 4);
    EXPECT_TRUE(g.grid.DeleteColumn(2));
    EXPECT_EQ(g.grid.GetItemText(1, 2), "b");
    EXPECT_EQ(g.table->columnCount(), 4);
    // Items: colours, font, parameter, margin from the default cell.
    LOGFONT lf{};
    lf.lfHeight = -30;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    g.grid.SetItemFont(1, 1, &lf);
    g.grid.SetItemFgColour(1, 1, RGB(255, 0, 0));
    g.grid.SetItemData(1, 1, 42);
    g.grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(RGB(255, 255, 255));
    g.grid.GetDefaultCell(FALSE, FALSE)->SetMargin(3);
    g.grid.Refresh();
    EXPECT_EQ(g.table->item(1, 1)->font().bold(), true);
    EXPECT_EQ(g.table->item(1, 1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(g.table->item(2, 2)->background().color(), QColor(255, 255, 255));
    EXPECT_EQ(g.grid.GetItemData(1, 1), 42);
    EXPECT_EQ(g.grid.GetItemMargin(2, 2), 3);
    EXPECT_EQ(g.grid.GetItemMargin(0, 2), 0);
    // A selection set in code holds the headings too; the user's replaces it.
    g.grid.SetSelectedRange(0, 2, 3, 2);
    CCellRange range = g.grid.GetSelectedCellRange();
    EXPECT_EQ(range.minRow, 0);
    EXPECT_EQ(range.maxRow, 3);
    EXPECT_EQ(g.grid.GetItemState(0, 2), UINT(GVIS_SELECTED));
    EXPECT_TRUE(g.table->item(2, 2)->isSelected());
    Click(g.table->viewport(), g.table->visualItemRect(g.table->item(3, 3)).center());
    range = g.grid.GetSelectedCellRange();
    EXPECT_EQ(range.minRow, 3);
    EXPECT_EQ(range.minCol, 3);
    EXPECT_EQ(g.grid.GetItemState(0, 2), 0u);
    // Cells under points of the grid's client area, headings included.
    const QPoint inCell = g.table->viewport()->mapTo(g.table, g.table->visualItemRect(g.table->item(2, 1)).center());
    const CCellID hit = g.grid.GetCellFromPt(CPoint(inCell.x(), inCell.y()));
    EXPECT_EQ(hit.row, 2);
    EXPECT_EQ(hit.col, 1);
    const QPoint heading = g.table->viewport()->mapTo(g.table, QPoint(2, 2));
    EXPECT_EQ(g.grid.GetCellFromPt(CPoint(heading.x(), heading.y())).row, 0);
    EXPECT_FALSE(g.grid.GetCellFromPt(CPoint(470, 270)).IsValid());
}

TEST(GridCtrlTest, AnOwnerCanRefuseAnEdit)
{
    HeadedGrid g;
    ASSERT_NE(g.table, nullptr);
    g.owner.onNotify = [](NMHDR* h) -> LRESULT { return h->code == GVN_BEGINLABELEDIT ? -1 : 0; };
    DoubleClick(g.table->viewport(), g.table->visualItemRect(g.table->item(2, 2)).center());
    PumpFor(20);
    EXPECT_EQ(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == g.table, true);
    auto codes = g.owner.codes(1291);
    EXPECT_NE(std::find(codes.begin(), codes.end(), UINT(GVN_BEGINLABELEDIT)), codes.end());
}


// A modal dialog with OK as its default button, Cancel and a grid of pairs; `act` plays the user.
class PairsDialog : public CDialog
{
public:
    PairsDialog()
    {
        static const DialogItemTemplate items[] = {
            {GRIDCTRL_CLASSNAME, "", 0, 1291, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 7, 7, 200, 80, 0},
            {"Button", "OK", 0, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 100, 92, 50, 14, 0},
            {"Button", "Abbrechen", 0, IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 156, 92, 50, 14, 0},
        };
        static DialogTemplate t{};
        t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION;
        t.cx = 214;
        t.cy = 112;
        t.caption = "Texte ändern";
        t.pointSize = 8;
        t.faceName = "MS Sans Serif";
        t.itemCount = 3;
        t.items = items;
        InitModalIndirect(&t);
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_GridControl(pDX, 1291, grid); }
    BOOL OnInitDialog() override
    {
        grid.SetRowCount(3);
        grid.SetColumnCount(2);
        grid.SetFixedRowCount(1);
        CDialog::OnInitDialog();
        grid.SetItemText(1, 0, "Hallo");
        PostMessage(WM_APP + 1);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP + 1) {
            act(*this);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    QTableWidget* Table() const { return qobject_cast<QTableWidget*>(NativeOf(grid.GetSafeHwnd())); }
    // The user opens the cell's editor with a double click.
    QWidget* EditCell(int row, int column)
    {
        QTableWidget* t = Table();
        DoubleClick(t->viewport(), t->visualItemRect(t->item(row, column)).center());
        PumpUntil([&] { return QApplication::focusWidget() && t->viewport()->isAncestorOf(QApplication::focusWidget()); });
        QWidget* editor = QApplication::focusWidget();
        return editor && t->viewport()->isAncestorOf(editor) ? editor : nullptr;
    }

    CGridCtrl grid;
    std::function<void(PairsDialog&)> act;
};

// The keys that end a cell's edit are the grid's while the editor is open: Return takes the text,
// Escape drops it and Tab takes it too; the dialog stays open with the cell's text. With no
// editor open Return is the dialog's default button again.
TEST(GridCtrlTest, KeysThatEndACellsEditStayWithTheGridInADialog)
{
    struct Case
    {
        const char* what;
        int key;
        int row, column;
        const char* typed;
        const char* cell; // the cell's text afterwards
    };
    const Case cases[] = {
        {"Return takes the text", Qt::Key_Return, 1, 1, "Moin", "Moin"},
        {"Escape drops it", Qt::Key_Escape, 1, 0, "Servus", "Hallo"},
        {"Tab takes it", Qt::Key_Tab, 2, 0, "Tschüss", "Tschüss"},
    };
    std::vector<std::string> seen;
    PairsDialog dlg;
    dlg.act = [&](PairsDialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QWidget* editor = d.EditCell(c.row, c.column);
            ASSERT_NE(editor, nullptr);
            TypeInto(editor, c.typed);
            PressKey(editor, c.key);
            EXPECT_TRUE(PumpUntil([&] { return d.grid.GetItemText(c.row, c.column) == CString(c.cell); }))
                << d.grid.GetItemText(c.row, c.column).GetString();
            EXPECT_FALSE(::IsDialogEnded(d.m_hWnd));
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
            seen.push_back(d.grid.GetItemText(c.row, c.column).GetString());
            // Editing ended (Tab may have opened the next cell's editor: Escape leaves it).
            if (QWidget* next = QApplication::focusWidget(); next && d.Table()->viewport()->isAncestorOf(next))
                PressKey(next, Qt::Key_Escape);
            PumpUntil([&] { return QApplication::focusWidget() == d.Table(); });
        }
        // No editor open: Return presses OK.
        PressKey(d.Table(), Qt::Key_Return);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seen, (std::vector<std::string>{"Moin", "Hallo", "Tschüss"}));
}

} // namespace
