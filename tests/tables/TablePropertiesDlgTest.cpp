// The table properties dialog as a window: the grid mirror of the table, the new-row line,
// border drags at a zoom, context menus and their check marks, alignment, deleting rows and
// columns, the fields, the zoom, export and import, and the editing view's one undo step.
#include "support/CpuTime.h"
#include "support/QtTestApplication.h"
#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Menu.h"
#include "core/XmlHelpers.h"
#include "core/ZipEntry.h"
#include "drawing/DrawObjTypes.h"
#include "platform/zip/ZipArchive.h"
#include "res/resource.h"
#include "tables/DrawTable.h"
#include "tables/DrawTablePropertiesDlg.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableModel.h"
#include "undo/UndoManager.h"

#include "../drawing/DrawTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QApplication>
#include <QMenu>
#include <QTableWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_tables"));

// A table of rows x columns with cell texts "r,c", 100 units wide and 50 high per line.
std::unique_ptr<CDrawTable> MakeTable(int nRows, int nColumns, int nWidth = 100, int nHeight = 50)
{
    auto t = std::make_unique<CDrawTable>(CRect(0, 0, nColumns * nWidth, nRows * nHeight), nRows, nColumns);
    for (int r = 0; r < nRows; ++r) {
        t->SetRowHeight(r, nHeight);
        for (int c = 0; c < nColumns; ++c) {
            CString text;
            text.Format("%d,%d", r, c);
            t->GetTableModel()->GetCell(r, c)->SetText(text);
        }
    }
    for (int c = 0; c < nColumns; ++c) t->SetColumnWidth(c, nWidth);
    return t;
}

INT_PTR RunModal(CDialog& dlg, const std::function<void()>& act)
{
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        act();
        if (dlg.m_hWnd) dlg.EndDialog(IDCANCEL);
    });
    QTimer::singleShot(60000, &guard, [&] {
        if (dlg.m_hWnd) dlg.EndDialog(IDABORT);
    });
    return dlg.DoModal();
}

LRESULT Notify(CDrawTablePropertiesDlg& dlg, UINT code, int row, int col)
{
    NM_GRIDVIEW nm{};
    nm.hdr.hwndFrom = dlg.GetGrid().GetSafeHwnd();
    nm.hdr.idFrom = IDC_TPD_GRID;
    nm.hdr.code = code;
    nm.iRow = row;
    nm.iColumn = col;
    return dlg.SendMessage(WM_NOTIFY, IDC_TPD_GRID, (LPARAM)&nm);
}

void Focus(CDrawTablePropertiesDlg& dlg, int row, int col) { Notify(dlg, GVN_SELCHANGED, row, col); }

void Command(CDrawTablePropertiesDlg& dlg, int id, WORD code = BN_CLICKED)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)::GetDlgItem(dlg.m_hWnd, id));
}

void SetField(CDrawTablePropertiesDlg& dlg, int id, const char* text)
{
    ::SetDlgItemText(dlg.m_hWnd, id, text);
    Command(dlg, id, EN_CHANGE);
}

bool Enabled(CDrawTablePropertiesDlg& dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, id)); }

class TableDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return m_answer;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_oldBoxes);
        CWnd::DeleteTempMap();
    }

    MessageBoxHandler m_oldBoxes;
    std::vector<std::string> m_boxes;
    int m_answer = IDYES;
};

// The table dialog that Edit() shows; a failure (and the window cancelled) when it is not ours.
CDrawTablePropertiesDlg* ShownDialog()
{
    HWND shown = ::FindWindow(nullptr, "Tabellen-Eigenschaften");
    auto* dlg = dynamic_cast<CDrawTablePropertiesDlg*>(CWnd::FromHandlePermanent(shown));
    if (!dlg) {
        ADD_FAILURE() << "no dialog";
        if (shown) ::SendMessage(shown, WM_COMMAND, IDCANCEL, 0);
    }
    return dlg;
}

// The popup menu a step opens, as read on the loop's next turn: the ids it offers and its corner.
struct OfferedMenu
{
    std::vector<UINT> ids;
    QPoint at{-1, -1};
    bool looked = false;
    bool Offers(UINT id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

// Reads the popup menu shown on the loop's next turn into the record, and closes it.
void ReadMenuThenClose(OfferedMenu& offered)
{
    offered = OfferedMenu();
    QTimer::singleShot(0, [&offered] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            offered.at = menu->geometry().topLeft();
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) offered.ids.push_back(a->data().toUInt());
            menu->close();
        }
        offered.looked = true;
    });
}

} // namespace

TEST_F(TableDialog, GridMirrorsTheTableWithHeadingsAndTheNewRowLine)
{
    auto table = MakeTable(3, 2, 40, 20);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    RunModal(dlg, [&] {
        CTableGridCtrl& grid = dlg.GetGrid();
        ASSERT_EQ(grid.GetRowCount(), 5);
        ASSERT_EQ(grid.GetColumnCount(), 3);
        EXPECT_EQ(grid.GetItemText(4, 0), "*");
        EXPECT_EQ(grid.GetItemText(0, 2), "2");
        EXPECT_EQ(grid.GetItemText(3, 0), "3");
        EXPECT_EQ(grid.GetItemText(2, 2), "1,1");
        EXPECT_EQ(grid.GetItemCell(2, 2), table->GetTableModel()->GetCell(1, 1));
        EXPECT_EQ(grid.GetItemCell(4, 1), nullptr);
        EXPECT_EQ(grid.GetItemFormat(4, 1), UINT(DT_CENTER | DT_VCENTER | DT_WORDBREAK));
        EXPECT_EQ(grid.GetItemBkColour(1, 1), RGB(255, 255, 255));
        // A small table in the best view is shown at its page size: the zoom stays at 1.
        EXPECT_EQ(dlg.GetZoom(), 1.0);
        EXPECT_EQ(grid.GetColumnWidth(1), 40);
        EXPECT_EQ(grid.GetRowHeight(1), 20);
        EXPECT_EQ(grid.GetRowHeight(0), 15);
        EXPECT_EQ(grid.GetColumnWidth(0), 15);

        // Focus on a data cell fills the fields; on a heading or the new-row line it locks them.
        Focus(dlg, 2, 1);
        CString text;
        dlg.GetDlgItemText(IDC_TPD_TEXT, text);
        EXPECT_EQ(text, "1,0");
        EXPECT_EQ(::GetDlgItemInt(dlg.m_hWnd, IDC_TPD_WIDTH, nullptr, FALSE), 40u);
        EXPECT_TRUE(Enabled(dlg, IDC_TPD_HEIGHT));
        struct Case
        {
            int row, col;
            bool readOnly;
        } cases[] = {{0, 1, true}, {2, 0, true}, {4, 2, false}};
        for (const Case& c : cases) {
            Focus(dlg, c.row, c.col);
            dlg.GetDlgItemText(IDC_TPD_TEXT, text);
            EXPECT_EQ(text, "") << c.row << "," << c.col;
            EXPECT_EQ((::GetWindowLong(::GetDlgItem(dlg.m_hWnd, IDC_TPD_TEXT), GWL_STYLE) & ES_READONLY) != 0,
                      c.readOnly);
            EXPECT_FALSE(Enabled(dlg, IDC_TPD_WIDTH));
            EXPECT_FALSE(Enabled(dlg, IDC_TPD_HEIGHT_SPIN));
        }
        // The dialog's own writes into the fields on the new-row line are no user changes.
        EXPECT_EQ(dlg.m_nRowCount, 3);
        int width = 0;
        table->GetColumnWidth(1, &width);
        EXPECT_EQ(width, 40);
    });
    int rows = 0;
    table->GetRowCount(&rows);
    EXPECT_EQ(rows, 3);
}

TEST_F(TableDialog, TypingIntoTheNewRowLineAppendsARowAndTheObjectGrows)
{
    for (bool throughTextBox : {false, true}) {
        auto table = MakeTable(3, 2);
        CDrawTablePropertiesDlg dlg(table.get(), nullptr);
        RunModal(dlg, [&] {
            CTableGridCtrl& grid = dlg.GetGrid();
            if (throughTextBox) {
                Focus(dlg, 4, 2);
                SetField(dlg, IDC_TPD_TEXT, "neu");
                EXPECT_TRUE(Enabled(dlg, IDC_TPD_WIDTH));
            } else {
                grid.SetItemText(4, 2, "neu");
                Notify(dlg, GVN_ENDLABELEDIT, 4, 2);
            }
            EXPECT_EQ(dlg.m_nRowCount, 4);
            ASSERT_EQ(grid.GetRowCount(), 6);
            EXPECT_EQ(grid.GetItemText(4, 0), "4");
            EXPECT_EQ(grid.GetItemText(5, 0), "*");
            EXPECT_EQ(grid.GetItemCell(4, 2), table->GetTableModel()->GetCell(3, 1));
        });
        EXPECT_EQ(table->GetTableModel()->GetCell(3, 1)->GetText(), "neu") << throughTextBox;
        // 150 by the new total 217 (a new row is 67 high) over 150.
        EXPECT_EQ(table->GetPosition().Height(), 217) << throughTextBox;
    }
}

// Tab in a cell's editor takes the text and edits the next data cell, wrapping to the first data
// column of the next row; Shift+Tab goes back the same way. Past the last cell (the new-row
// line's last column) the keyboard goes on to the text box, before the first to the dialog's last
// button.
TEST_F(TableDialog, TabAndShiftTabEditTheNextDataCell)
{
    auto table = MakeTable(3, 3);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    RunModal(dlg, [&] {
        CTableGridCtrl& grid = dlg.GetGrid();
        auto* view = qobject_cast<QTableWidget*>(NativeOf(grid.m_hWnd));
        ASSERT_NE(view, nullptr);
        auto editor = [&]() -> QWidget* {
            QWidget* w = QApplication::focusWidget();
            return w && view->viewport()->isAncestorOf(w) ? w : nullptr;
        };
        struct Step
        {
            const char* what;
            int key; // 0: a double click on the cell
            const char* typed;
            int row, col; // the cell edited afterwards
        } steps[] = {
            {"the first data cell", 0, nullptr, 1, 1},
            {"Tab goes along the row", Qt::Key_Tab, "A", 1, 2},
            {"and on", Qt::Key_Tab, "B", 1, 3},
            {"from the last column to the next row", Qt::Key_Tab, "C", 2, 1},
            {"Shift+Tab back to the last column", Qt::Key_Backtab, "D", 1, 3},
            {"and back along the row", Qt::Key_Backtab, "E", 1, 2},
            {"the new-row line's last cell", 0, nullptr, 4, 3},
            {"text there appends a row, Tab edits the new line", Qt::Key_Tab, "F", 5, 1},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            if (!s.key) {
                if (QWidget* open = editor()) PressKey(open, Qt::Key_Escape);
                DoubleClick(view->viewport(), view->visualRect(view->model()->index(s.row, s.col)).center());
            } else {
                ASSERT_NE(editor(), nullptr);
                TypeInto(editor(), s.typed);
                PressKey(editor(), s.key, s.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            }
            ASSERT_TRUE(PumpUntil([&] { return editor() != nullptr; }));
            int row = -1, col = -1;
            grid.GetFocusCell(row, col);
            EXPECT_EQ(row, s.row);
            EXPECT_EQ(col, s.col);
            EXPECT_EQ(dlg.GetFocusRow(), s.row);
            EXPECT_EQ(dlg.GetFocusColumn(), s.col);
            EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
        }
        EXPECT_EQ(dlg.m_nRowCount, 4);
        // Past the last cell, with nothing typed: the text box; nothing appended.
        for (int tab = 0; tab < 3; ++tab) PressKey(editor(), Qt::Key_Tab);
        ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == dlg.GetDlgItem(IDC_TPD_TEXT)->m_hWnd; }));
        EXPECT_EQ(dlg.m_nRowCount, 4);
        // Before the first cell: back round to the last button.
        DoubleClick(view->viewport(), view->visualRect(view->model()->index(1, 1)).center());
        ASSERT_TRUE(PumpUntil([&] { return editor() != nullptr; }));
        PressKey(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == dlg.GetDlgItem(IDCANCEL)->m_hWnd; }));
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    });
    const CTableModel* model = table->GetTableModel();
    EXPECT_EQ(model->GetCell(0, 0)->GetText(), "A");
    EXPECT_EQ(model->GetCell(0, 1)->GetText(), "B");
    EXPECT_EQ(model->GetCell(0, 2)->GetText(), "E");
    EXPECT_EQ(model->GetCell(1, 0)->GetText(), "D");
    EXPECT_EQ(model->GetCell(1, 1)->GetText(), "1,1");
    EXPECT_EQ(model->GetCell(3, 2)->GetText(), "F");
}

TEST_F(TableDialog, TextFromTheGridAndTheTextBoxKeepsItsBlankLines)
{
    auto table = MakeTable(1, 2);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    RunModal(dlg, [&] {
        dlg.GetGrid().SetItemText(1, 1, "a\n\nb");
        Notify(dlg, GVN_ENDLABELEDIT, 1, 1);
        Focus(dlg, 1, 2);
        SetField(dlg, IDC_TPD_TEXT, "c\r\n\r\nd\re");
    });
    EXPECT_EQ(table->GetTableModel()->GetCell(0, 0)->GetText(), "a\r\n\r\nb");
    EXPECT_EQ(table->GetTableModel()->GetCell(0, 1)->GetText(), "c\r\n\r\nd\r\ne");
}

TEST_F(TableDialog, BorderDragsSizeTheTableAtTheZoom)
{
    auto table = MakeTable(2, 3);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    RunModal(dlg, [&] {
        CTableGridCtrl& grid = dlg.GetGrid();
        // "50%": half the sizes, and the same choice again changes nothing.
        ::SendDlgItemMessage(dlg.m_hWnd, IDC_TPD_ZOOM, CB_SETCURSEL, 5, 0);
        Command(dlg, IDC_TPD_ZOOM, CBN_SELCHANGE);
        EXPECT_EQ(dlg.GetZoom(), 0.5);
        EXPECT_EQ(grid.GetColumnWidth(2), 50);
        EXPECT_EQ(grid.GetRowHeight(1), 25);
        Command(dlg, IDC_TPD_ZOOM, CBN_SELCHANGE);
        EXPECT_EQ(grid.GetColumnWidth(2), 50);
        // A column border dragged to 100 grid pixels.
        Notify(dlg, GVN_COLUMNRESIZEBEGIN, -1, 2);
        grid.SetColumnWidth(2, 100);
        Notify(dlg, GVN_COLUMNRESIZEEND, -1, 2);
        // A row border dragged to 40.
        Notify(dlg, GVN_ROWRESIZEBEGIN, 1, -1);
        grid.SetRowHeight(1, 40);
        Notify(dlg, GVN_ROWRESIZEEND, 1, -1);
        // A drag that ends where it began changes nothing.
        Notify(dlg, GVN_COLUMNRESIZEBEGIN, -1, 1);
        Notify(dlg, GVN_COLUMNRESIZEEND, -1, 1);
    });
    int width = 0, height = 0, first = 0;
    table->GetColumnWidth(1, &width);
    table->GetColumnWidth(0, &first);
    table->GetRowHeight(0, &height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(first, 100);
    EXPECT_EQ(height, 80);
    EXPECT_EQ(table->GetPosition().Width(), 400);  // 300 by 400/300
    EXPECT_EQ(table->GetPosition().Height(), 130); // 100 by 130/100
}

// A right click on the grid opens the menu of the cell under the pointer: a heading takes its
// whole column, a data cell keeps the selection it is in.
TEST_F(TableDialog, ARightClickOnTheGridOpensTheMenuOfTheCellUnderThePointer)
{
    auto table = MakeTable(3, 3);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    RunModal(dlg, [&] {
        CTableGridCtrl& grid = dlg.GetGrid();
        auto* view = qobject_cast<QTableWidget*>(NativeOf(grid.m_hWnd));
        ASSERT_NE(view, nullptr);
        // The menu that opens, read and closed.
        OfferedMenu offered;
        auto rightClick = [&](int row, int col) {
            ReadMenuThenClose(offered);
            const QRect cell = view->visualRect(view->model()->index(row, col));
            Click(view->viewport(), cell.center(), Qt::RightButton);
            PumpFor(5);
        };
        rightClick(0, 2);
        EXPECT_TRUE(offered.Offers(ID_TBL_COLUMN_INSERT));
        const CCellRange column = grid.GetSelectedCellRange();
        EXPECT_EQ(column.minRow, 0);
        EXPECT_EQ(column.maxRow, 4);
        EXPECT_EQ(column.minCol, 2);
        EXPECT_EQ(column.maxCol, 2);
        grid.SetSelectedRange(1, 1, 2, 2);
        rightClick(2, 2);
        EXPECT_TRUE(offered.Offers(ID_TBL_CELL_PROPERTIES));
        const CCellRange cells = grid.GetSelectedCellRange();
        EXPECT_EQ(cells.minRow, 1);
        EXPECT_EQ(cells.maxRow, 2);
        EXPECT_EQ(cells.minCol, 1);
        EXPECT_EQ(cells.maxCol, 2);
        rightClick(0, 0); // the corner: none
        EXPECT_TRUE(offered.ids.empty());
    });
}

// The Menu key and Shift+F10 on the grid with the focus open the menu of the focus cell (the one
// the user clicked last), at that cell, whatever cell the mouse pointer is over.
TEST_F(TableDialog, TheMenuKeyOnTheGridOpensTheMenuOfTheFocusCellAtThatCell)
{
    auto table = MakeTable(3, 3);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    RunModal(dlg, [&] {
        CTableGridCtrl& grid = dlg.GetGrid();
        auto* view = qobject_cast<QTableWidget*>(NativeOf(grid.m_hWnd));
        ASSERT_NE(view, nullptr);
        auto cellOnScreen = [&](int row, int col) {
            const QRect r = view->visualRect(view->model()->index(row, col));
            return QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
        };
        struct
        {
            int row, col; // clicked, so the focus cell
            int key;
            Qt::KeyboardModifiers mods;
            UINT offered; // 0: no menu
        } cases[] = {
            {2, 2, Qt::Key_Menu, Qt::NoModifier, ID_TBL_CELL_PROPERTIES},
            {1, 3, Qt::Key_F10, Qt::ShiftModifier, ID_TBL_CELL_PROPERTIES},
            {0, 1, Qt::Key_Menu, Qt::NoModifier, ID_TBL_COLUMN_INSERT},
            {3, 0, Qt::Key_F10, Qt::ShiftModifier, ID_TBL_ROW_INSERT},
            {4, 1, Qt::Key_Menu, Qt::NoModifier, 0}, // the new-row line
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
            const QRect cell = cellOnScreen(c.row, c.col);
            Click(view->viewport(), view->viewport()->mapFromGlobal(cell.center()));
            int row = -1, col = -1;
            grid.GetFocusCell(row, col);
            ASSERT_EQ(row, c.row);
            ASSERT_EQ(col, c.col);
            ASSERT_EQ(::GetFocus(), grid.m_hWnd);
            // The pointer rests on another cell.
            SendMouse(grid.m_hWnd, QEvent::MouseMove, view->mapFromGlobal(cellOnScreen(1, 1).center()), false);
            OfferedMenu offered;
            ReadMenuThenClose(offered);
            PressKey(view, c.key, c.mods);
            PumpUntil([&] { return offered.looked; });
            if (!c.offered) {
                EXPECT_TRUE(offered.ids.empty());
                continue;
            }
            EXPECT_TRUE(offered.Offers(c.offered));
            EXPECT_TRUE(cell.contains(offered.at)) << offered.at.x() << "," << offered.at.y();
        }
    });
}

TEST_F(TableDialog, ContextMenusSelectAndMarkTheCommonAlignment)
{
    auto table = MakeTable(3, 3);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    RunModal(dlg, [&] {
        CTableGridCtrl& grid = dlg.GetGrid();
        auto checked = [](HMENU m, UINT id) { return (::GetMenuState(m, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
        // A column heading: the whole column, the column menu, no marks.
        HMENU menu = dlg.MakeContextMenu(0, 2);
        ASSERT_NE(menu, nullptr);
        const CCellRange column = grid.GetSelectedCellRange();
        EXPECT_EQ(column.minRow, 0);
        EXPECT_EQ(column.maxRow, 4);
        EXPECT_EQ(column.minCol, 2);
        EXPECT_EQ(column.maxCol, 2);
        EXPECT_NE(::GetMenuState(menu, ID_TBL_COLUMN_INSERT, MF_BYCOMMAND), UINT(-1));
        for (UINT id : {ID_TBL_COLUMN_LEFT, ID_TBL_COLUMN_CENTER, ID_TBL_COLUMN_RIGHT}) EXPECT_FALSE(checked(menu, id));
        ::DestroyMenu(menu);
        // Data cells all centred both ways: both "Zentriert" marked; one right-aligned: vertical only.
        grid.SetSelectedRange(1, 1, 2, 2);
        menu = dlg.MakeContextMenu(1, 1);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(checked(menu, ID_TBL_CELL_CENTER));
        EXPECT_TRUE(checked(menu, ID_TBL_CELL_VCENTER));
        ::DestroyMenu(menu);
        table->GetTableModel()->GetCell(1, 1)->SetHAlign(2);
        menu = dlg.MakeContextMenu(1, 1);
        EXPECT_FALSE(checked(menu, ID_TBL_CELL_CENTER));
        EXPECT_FALSE(checked(menu, ID_TBL_CELL_RIGHT));
        EXPECT_TRUE(checked(menu, ID_TBL_CELL_VCENTER));
        ::DestroyMenu(menu);
        // The corner and the new-row line open none.
        EXPECT_EQ(dlg.MakeContextMenu(0, 0), nullptr);
        EXPECT_EQ(dlg.MakeContextMenu(4, 1), nullptr);
        // Alignment reaches the selected cells and their grid formats.
        dlg.SendMessage(WM_COMMAND, ID_TBL_CELL_BOTTOM);
        dlg.SendMessage(WM_COMMAND, ID_TBL_CELL_LEFT);
        EXPECT_EQ(grid.GetItemFormat(2, 2), UINT(DT_LEFT | DT_BOTTOM | DT_WORDBREAK));
        // A row heading selects the whole row.
        menu = dlg.MakeContextMenu(3, 0);
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(::GetMenuState(menu, ID_TBL_ROW_INSERT, MF_BYCOMMAND), UINT(-1));
        ::DestroyMenu(menu);
        dlg.SendMessage(WM_COMMAND, ID_TBL_ROW_TOP);
    });
    const CTableModel* m = table->GetTableModel();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(m->GetCell(r, c)->GetHAlign(), 0);
            EXPECT_EQ(m->GetCell(r, c)->GetVAlign(), 8);
        }
    EXPECT_EQ(m->GetCell(2, 2)->GetHAlign(), 1);
    EXPECT_EQ(m->GetCell(2, 0)->GetVAlign(), 0);
    EXPECT_EQ(m->GetCell(0, 2)->GetVAlign(), 4);
}

TEST_F(TableDialog, RowsGoBottomUpAndColumnsDownToOne)
{
    auto table = MakeTable(4, 3);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    RunModal(dlg, [&] {
        CTableGridCtrl& grid = dlg.GetGrid();
        // Not every data column: no message, nothing deleted.
        grid.SetSelectedRange(2, 1, 3, 2);
        Command(dlg, IDC_TPD_ROW_DELETE);
        EXPECT_TRUE(m_boxes.empty());
        // Whole grid rows 2 and 3; No keeps them, Yes deletes them.
        grid.SetSelectedRange(2, 0, 3, 3);
        m_answer = IDNO;
        Command(dlg, IDC_TPD_ROW_DELETE);
        EXPECT_EQ(dlg.m_nRowCount, 4);
        m_answer = IDYES;
        dlg.SendMessage(WM_COMMAND, ID_TBL_ROW_DELETE);
        EXPECT_EQ(dlg.m_nRowCount, 2);
        EXPECT_EQ(grid.GetRowCount(), 4);
        EXPECT_EQ(grid.GetItemText(2, 1), "3,0");
        // Every column: two are announced and deleted, one stays.
        grid.SetSelectedRange(0, 1, grid.GetRowCount() - 1, 3);
        Command(dlg, IDC_TPD_COLUMN_DELETE);
        EXPECT_EQ(dlg.m_nColumnCount, 1);
        grid.SetSelectedRange(0, 1, grid.GetRowCount() - 1, 1);
        Command(dlg, IDC_TPD_COLUMN_DELETE);
    });
    ASSERT_EQ(m_boxes.size(), 3u);
    EXPECT_EQ(m_boxes[1], "You are about to delete 2 row(s). Are you sure?");
    EXPECT_EQ(m_boxes[2], "You are about to delete 2 column(s). Are you sure?");
    int rows = 0, columns = 0;
    table->GetRowCount(&rows);
    table->GetColumnCount(&columns);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 1);
    // Taken from the last: the first column is the one left.
    EXPECT_EQ(table->GetTableModel()->GetCell(0, 0)->GetText(), "0,0");
    EXPECT_EQ(table->GetTableModel()->GetCell(1, 0)->GetText(), "3,0");
    EXPECT_EQ(table->GetPosition().Height(), 100);
    EXPECT_EQ(table->GetPosition().Width(), 100);
}

TEST_F(TableDialog, InsertAppendSizesAndRotation)
{
    auto table = MakeTable(2, 2);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    RunModal(dlg, [&] {
        CTableGridCtrl& grid = dlg.GetGrid();
        Focus(dlg, 2, 2);
        dlg.SendMessage(WM_COMMAND, ID_TBL_ROW_INSERT);
        dlg.SendMessage(WM_COMMAND, ID_TBL_COLUMN_INSERT);
        Command(dlg, IDC_TPD_COLUMN_ADD);
        Command(dlg, IDC_TPD_ROW_ADD);
        EXPECT_EQ(dlg.m_nRowCount, 4);
        EXPECT_EQ(dlg.m_nColumnCount, 4);
        ASSERT_EQ(grid.GetRowCount(), 6);
        ASSERT_EQ(grid.GetColumnCount(), 5);
        EXPECT_EQ(grid.GetItemText(3, 1), "1,0");
        EXPECT_EQ(grid.GetItemText(3, 3), "1,1");
        EXPECT_EQ(grid.GetItemText(5, 0), "*");
        EXPECT_EQ(grid.GetItemCell(5, 4), nullptr);
        // Sizes of the focus cell's lines; an emptied field changes nothing.
        Focus(dlg, 1, 1);
        SetField(dlg, IDC_TPD_HEIGHT, "");
        SetField(dlg, IDC_TPD_WIDTH, "250");
        // The preview off still turns the table.
        ::CheckDlgButton(dlg.m_hWnd, IDC_TPD_PREVIEW, BST_UNCHECKED);
        Command(dlg, IDC_TPD_PREVIEW);
        SetField(dlg, IDC_TPD_ANGLE, "450");
    });
    int width = 0, height = 0;
    table->GetColumnWidth(0, &width);
    table->GetRowHeight(0, &height);
    EXPECT_EQ(width, 250);
    EXPECT_EQ(height, 50);
    EXPECT_EQ(table->GetAngle(), 450);
    EXPECT_EQ(table->GetTableModel()->GetCell(1, 0)->GetText(), CTableCellObject().GetText());
}

TEST_F(TableDialog, ExportAndImportThroughTheDialogs)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvik_table_dialog";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "tabelle.txt").string();
    std::vector<std::string> asked;
    std::string answer = path;
    const FileDialogHandler oldFiles = SetFileDialogHandler([&](const FileDialogRequest& r) {
        asked.push_back(r.save ? "save" : "open");
        return std::optional<FileDialogAnswer>(FileDialogAnswer{{answer}, 0});
    });
    auto table = MakeTable(2, 2);
    table->GetTableModel()->GetCell(1, 1)->SetText("x\r\n\r\ny");
    auto other = MakeTable(1, 1);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    CDrawTablePropertiesDlg importer(other.get(), nullptr);
    // The options dialog: ";" and '"' (the defaults), OK.
    auto confirmOptions = [] {
        QTimer::singleShot(50, [] {
            if (HWND options = ::FindWindow(nullptr, "Export / Import")) ::SendMessage(options, WM_COMMAND, IDOK, 0);
        });
    };
    RunModal(dlg, [&] {
        confirmOptions();
        Command(dlg, IDC_TPD_EXPORT);
        // A folder that is not there: the failure is reported.
        answer = (dir / "fehlt" / "t.txt").string();
        confirmOptions();
        Command(dlg, IDC_TPD_EXPORT);
        answer = path;
    });
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(m_boxes.size(), 1u);
    RunModal(importer, [&] {
        confirmOptions();
        Command(importer, IDC_TPD_IMPORT);
        EXPECT_EQ(importer.GetGrid().GetRowCount(), 4);
        EXPECT_EQ(importer.GetGrid().GetItemText(2, 2), "x\r\n\r\ny");
    });
    SetFileDialogHandler(oldFiles);
    EXPECT_EQ(asked, (std::vector<std::string>{"save", "save", "open"}));
    EXPECT_EQ(other->GetTableModel()->GetCell(1, 1)->GetText(), "x\r\n\r\ny");
    // 1 x 1 of 100 x 50 became 2 x 2 of the model's defaults.
    EXPECT_EQ(other->GetPosition().Width(), 100 * 2 * CTableModel::kDefaultWidth / 100);
    std::filesystem::remove_all(dir);
}

// At the size limit every way of adding a line in the dialog is refused with the limit's
// message, and the table and its grid stay as they were.
TEST_F(TableDialog, AddingLinesBeyondTheSizeLimitIsRefusedWithAMessage)
{
    CString limitText, format;
    format.LoadString(IDS_TABLE_TOO_LARGE);
    limitText.Format(format.GetString(), TableLimits::kMaxRows, TableLimits::kMaxColumns, int(TableLimits::kMaxCells));
    ASSERT_NE(limitText.str().find("zu gro"), std::string::npos);
    using Act = std::function<void(CDrawTablePropertiesDlg&)>;
    struct Case
    {
        int rows, columns;
        std::vector<Act> acts; // insert, append, type into the new-row line
    } cases[] = {
        {TableLimits::kMaxRows,
         1,
         {[](auto& d) { Focus(d, 1, 1), d.SendMessage(WM_COMMAND, ID_TBL_ROW_INSERT); },
          [](auto& d) { Command(d, IDC_TPD_ROW_ADD); },
          [](auto& d) {
              d.GetGrid().SetItemText(TableLimits::kMaxRows + 1, 1, "neu");
              Notify(d, GVN_ENDLABELEDIT, TableLimits::kMaxRows + 1, 1);
          }}},
        {1,
         TableLimits::kMaxColumns,
         {[](auto& d) { Focus(d, 1, 1), d.SendMessage(WM_COMMAND, ID_TBL_COLUMN_INSERT); },
          [](auto& d) { Command(d, IDC_TPD_COLUMN_ADD); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        m_boxes.clear();
        auto table = MakeTable(c.rows, c.columns, 20, 10);
        const CRect before = table->GetPosition();
        CDrawTablePropertiesDlg dlg(table.get(), nullptr);
        RunModal(dlg, [&] {
            for (size_t i = 0; i < c.acts.size(); ++i) {
                c.acts[i](dlg);
                EXPECT_EQ(m_boxes.size(), i + 1) << i;
                EXPECT_EQ(dlg.m_nRowCount, c.rows) << i;
                EXPECT_EQ(dlg.m_nColumnCount, c.columns) << i;
                EXPECT_EQ(dlg.GetGrid().GetRowCount(), c.rows + 2) << i;
                EXPECT_EQ(dlg.GetGrid().GetItemText(c.rows + 1, 1), "") << i;
            }
        });
        for (const std::string& box : m_boxes) EXPECT_EQ(box, limitText.str());
        EXPECT_EQ(table->GetTableModel()->GetRowCount(), c.rows);
        EXPECT_EQ(table->GetTableModel()->GetColumnCount(), c.columns);
        EXPECT_EQ(table->GetPosition(), before);
    }
}

// A text that would make a table beyond the limit (a first line of 1,000 separators, then 5,000
// short lines: five million cells) is refused before anything is made: the limit's message, the
// table as it was, and the peak memory of the process grows by less than 64 MiB.
TEST_F(TableDialog, ImportBeyondTheSizeLimitIsRefusedBeforeAnythingIsMade)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvik_table_limit_import";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "liste.txt").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(1000, ';') << "\r\n";
        for (int i = 0; i < 5000; ++i) out << "z;\r\n";
    }
    ASSERT_LT(std::filesystem::file_size(path), 25000u);
    const FileDialogHandler oldFiles = SetFileDialogHandler(
        [&](const FileDialogRequest&) { return std::optional<FileDialogAnswer>(FileDialogAnswer{{path}, 0}); });
    auto peak = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
        return 0L;
    };
    auto table = MakeTable(2, 3);
    const CRect before = table->GetPosition();
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    // The kernel's peak counter is approximate (per-thread counts are folded in late): a measured
    // growth may come out a little below zero, so only its bound is checked.
    long growth = 0;
    bool measured = false;
    RunModal(dlg, [&] {
        QTimer::singleShot(50, [] {
            if (HWND options = ::FindWindow(nullptr, "Export / Import")) ::SendMessage(options, WM_COMMAND, IDOK, 0);
        });
        // The peak starts again from what the process holds now.
        ASSERT_TRUE(bool(std::ofstream("/proc/self/clear_refs") << "5"));
        const long start = peak();
        Command(dlg, IDC_TPD_IMPORT);
        growth = peak() - start;
        measured = true;
        EXPECT_EQ(dlg.GetGrid().GetRowCount(), 4);
        EXPECT_EQ(dlg.GetGrid().GetItemText(2, 3), "1,2");
    });
    SetFileDialogHandler(oldFiles);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("zu gro"), std::string::npos) << m_boxes[0];
    EXPECT_TRUE(measured);
    EXPECT_LT(growth, 64) << "MiB";
    EXPECT_EQ(table->GetTableModel()->GetRowCount(), 2);
    EXPECT_EQ(table->GetTableModel()->GetColumnCount(), 3);
    EXPECT_EQ(table->GetTableModel()->GetCell(1, 2)->GetText(), "1,2");
    EXPECT_EQ(table->GetPosition(), before);
}

TEST_F(TableDialog, OkIsOneUndoStepAndCancelRestores)
{
    CUndoManager undo;
    auto table = MakeTable(2, 2);
    {
        CDrawTablePropertiesDlg probe(table.get(), nullptr);
        EXPECT_EQ(RunModal(probe, [] {}), IDCANCEL);
    }
    // Any end but OK brings the table back as it was.
    QObject guard;
    auto editAndEnd = [&](int endWith) {
        QTimer::singleShot(0, &guard, [&, endWith] {
            CDrawTablePropertiesDlg* dlg = ShownDialog();
            if (!dlg) return;
            Command(*dlg, IDC_TPD_ROW_ADD);
            Focus(*dlg, 1, 1);
            SetField(*dlg, IDC_TPD_TEXT, "geändert");
            SetField(*dlg, IDC_TPD_ANGLE, "900");
            dlg->SendMessage(WM_COMMAND, endWith);
        });
        return CDrawTablePropertiesDlg::Edit(table.get(), nullptr);
    };
    EXPECT_EQ(editAndEnd(IDCANCEL), IDCANCEL);
    int rows = 0;
    table->GetRowCount(&rows);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(table->GetTableModel()->GetCell(0, 0)->GetText(), "0,0");
    EXPECT_EQ(table->GetPosition().Height(), 100);
    EXPECT_FALSE(undo.CanUndo());

    EXPECT_EQ(table->GetAngle(), 0);

    EXPECT_EQ(editAndEnd(IDOK), IDOK);
    table->GetRowCount(&rows);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(table->GetTableModel()->GetCell(0, 0)->GetText(), "geändert");
    EXPECT_EQ(table->GetPosition().Height(), 167); // two rows of 50 and a new one of 67
    EXPECT_EQ(table->GetAngle(), 900);
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    // Undo takes back model, size and rotation together; redo brings them again.
    undo.Undo(1);
    table->GetRowCount(&rows);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(table->GetTableModel()->GetCell(0, 0)->GetText(), "0,0");
    EXPECT_EQ(table->GetPosition().Height(), 100);
    EXPECT_EQ(table->GetAngle(), 0);
    undo.Redo(1);
    table->GetRowCount(&rows);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(table->GetPosition().Height(), 167);
    EXPECT_EQ(table->GetAngle(), 900);
}

// Opening the dialog and pressing OK costs time in proportion to the cells: a table ten times
// the cells takes well under a hundred times as long (what work per cell over all cells gives).
// The better of two runs each, so that a busy moment of the machine does not count.
TEST_F(TableDialog, OpeningAndConfirmingLargeTablesStaysLinearInTheCells)
{
    QObject guard;
    // Opens the dialog on a fresh table through the editing view's path, checks the far corner
    // of the grid and presses OK; the CPU seconds from the call to the end of the undo step.
    auto openAndConfirm = [&](int nRows, int nColumns) {
        CUndoManager undo;
        // Built through the model: the table's own line setters lay all cells out each time.
        auto table = std::make_unique<CDrawTable>(CRect(0, 0, nColumns * 20, nRows * 10), nRows, nColumns);
        CTableModel* model = table->GetTableModel();
        for (int r = 0; r < nRows; ++r)
            for (int c = 0; c < nColumns; ++c)
                model->GetCell(r, c)->SetText((std::to_string(r) + "," + std::to_string(c)).c_str());
        QTimer::singleShot(0, &guard, [&] {
            CDrawTablePropertiesDlg* dlg = ShownDialog();
            if (!dlg) return;
            CString corner;
            corner.Format("%d,%d", nRows - 1, nColumns - 1);
            EXPECT_EQ(dlg->GetGrid().GetItemText(nRows, nColumns), corner);
            EXPECT_EQ(dlg->GetGrid().GetItemText(nRows + 1, 0), "*");
            dlg->SendMessage(WM_COMMAND, IDOK);
        });
        const double seconds = CpuSecondsOf(
            CpuClock::Process, [&] { EXPECT_EQ(CDrawTablePropertiesDlg::Edit(table.get(), nullptr), IDOK); });
        EXPECT_EQ(undo.GetUndoCount(), 1u);
        EXPECT_EQ(table->GetTableModel()->GetCell(nRows - 1, nColumns - 1)->GetText(), CString(
            (std::to_string(nRows - 1) + "," + std::to_string(nColumns - 1)).c_str()));
        return seconds;
    };
    // Twenty times the rows, of narrow and of wide tables: well under forty times the CPU time,
    // where a cost in the square of the cells would be near four hundred times.
    struct Case
    {
        int smallRows, rows, columns;
    } cases[] = {{250, 5000, 18}, {15, 300, 300}};
    for (const Case& c : cases) {
        const SmallAndLarge t =
            FastestInTurns([&](int nRows) { return openAndConfirm(nRows, c.columns); }, c.smallRows, c.rows, 2);
        EXPECT_LT(t.large, 40 * t.small) << c.smallRows << " and " << c.rows << " rows of " << c.columns
                                         << " columns: " << t.small << " s, " << t.large << " s";
    }
}

// A row inserted on top moves every line of the grid below it; the grid is shown again in time
// in proportion to its cells, not to their square: twenty times the rows stay well under forty
// times the CPU time.
TEST_F(TableDialog, InsertingARowOnTopOfALargeTableStaysLinearInTheCells)
{
    auto insertOnTop = [&](int nRows) {
        auto table = std::make_unique<CDrawTable>(CRect(0, 0, 18 * 20, nRows * 10), nRows, 18);
        table->GetTableModel()->GetCell(0, 0)->SetText("oben");
        CDrawTablePropertiesDlg dlg(table.get(), nullptr);
        double seconds = 0;
        RunModal(dlg, [&] {
            Focus(dlg, 1, 1);
            seconds = CpuSecondsOf(CpuClock::Process, [&] { dlg.SendMessage(WM_COMMAND, ID_TBL_ROW_INSERT); });
            EXPECT_EQ(dlg.GetGrid().GetRowCount(), nRows + 3);
            EXPECT_EQ(dlg.GetGrid().GetItemCell(1, 1), table->GetTableModel()->GetCell(0, 0));
            EXPECT_EQ(dlg.GetGrid().GetItemText(2, 1), "oben");
            EXPECT_EQ(dlg.GetGrid().GetItemText(nRows + 1, 0), CString(std::to_string(nRows + 1).c_str()));
        });
        return seconds;
    };
    const SmallAndLarge t = FastestInTurns(insertOnTop, 200, 4000, 2);
    EXPECT_LT(t.large, 40 * t.small) << "200 rows: " << t.small << " s, 4000 rows: " << t.large << " s";
}

TEST(TableGrid, BorderPensBecomeZoomedLines)
{
    CTableCellObject cell;
    cell.SetBorderPen(CTableCellObject::kLeft, LOGPEN{PS_SOLID, {3, 0}, RGB(255, 0, 0)});
    cell.SetBorderPen(CTableCellObject::kTop, LOGPEN{PS_SOLID, {0, 0}, RGB(0, 255, 0)});
    cell.SetBorderPen(CTableCellObject::kBottom, LOGPEN{PS_DOT, {5, 0}, RGB(0, 0, 255)});
    CTableGridCtrl grid(2, 2, 1, 1);
    grid.SetItemData(1, 1, reinterpret_cast<LPARAM>(&cell));
    GridCellEdge edges[4];
    EXPECT_FALSE(grid.GetCellEdges(0, 1, edges));
    struct Case
    {
        double zoom;
        int left, top, right, bottom;
    } cases[] = {{1.0, 3, 0, 0, 5}, {0.5, 2, 0, 0, 3}, {0.1, 0, 0, 0, 1}, {2.0, 6, 0, 0, 10}};
    for (const Case& c : cases) {
        grid.SetZoom(c.zoom);
        ASSERT_TRUE(grid.GetCellEdges(1, 1, edges));
        EXPECT_EQ(edges[0].lines, c.left) << c.zoom;
        EXPECT_EQ(edges[1].lines, c.top) << c.zoom;
        EXPECT_EQ(edges[2].lines, c.right) << c.zoom; // PS_NULL
        EXPECT_EQ(edges[3].lines, c.bottom) << c.zoom;
        EXPECT_EQ(edges[0].colour, RGB(255, 0, 0));
    }
}

// Under Xvfb with ORVIK_SCREENSHOT_TABLE=<file.png>: the dialog over the data set's timetable.
TEST_F(TableDialog, Screenshot)
{
    const char* target = std::getenv("ORVIK_SCREENSHOT_TABLE");
    if (!target) GTEST_SKIP() << "ORVIK_SCREENSHOT_TABLE not set";
    // The first plain table of the timetable template's index.
    const std::string path = ORVIK_DATASET_DIR "/Templates/fotoseiten/blanko1/tabellen/tpl0.tfs";
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly)) << path;
    HGLOBAL block = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(ExtractZipEntry(zip, "index.xml", block, size));
    zip.Close();
    XmlDocumentRef doc(XmlLoadFromMemory(block, size));
    GlobalFree(block);
    ASSERT_TRUE(doc);
    XmlElementRef found;
    std::function<void(IXMLElement*)> walk = [&](IXMLElement* e) {
        CString type;
        if (!found && XmlGetStringAttribute(e, "type", type) && type == "plaintable") {
            e->AddRef();
            found = XmlElementRef(e);
        }
        XmlForEachChild(e, walk);
    };
    XmlElementRef root(XmlGetRoot(doc));
    walk(root.get());
    ASSERT_TRUE(found);
    std::unique_ptr<CDrawObj> object(CreateDrawObjForType("plaintable"));
    auto* table = dynamic_cast<CDrawTable*>(object.get());
    ASSERT_NE(table, nullptr);
    table->ReadXml(found);
    table->LoadResources();
    // The page around the table (its margins are alike on both sides).
    CRect area = table->GetPosition();
    area.NormalizeRect();
    const float sx = 800.0f / float(area.left + area.right), sy = 1000.0f / float(area.top + area.bottom);
    TestSurface surface(800, 1000);
    table->DrawScaled(&surface.dc, sx, sy);
    QImage image(reinterpret_cast<const uchar*>(surface.Pixels().data()), 800, 1000, 4 * 800, QImage::Format_RGB32);
    QLabel label;
    label.setPixmap(QPixmap::fromImage(image.copy()));
    label.setGeometry(0, 0, 800, 1000);
    label.show();
    CDrawTablePropertiesDlg dlg(table, nullptr);
    RunModal(dlg, [&] {
        dlg.SetWindowPos(nullptr, 360, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dlg.GetGrid().SetSelectedRange(3, 2, 3, 3);
        Focus(dlg, 3, 2);
        PumpFor(500);
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->grabWindow(0).save(QString::fromUtf8(target), "PNG"));
    });
}
