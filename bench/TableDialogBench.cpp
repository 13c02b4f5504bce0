// The table properties dialog on large tables: opened through the editing view's path and
// confirmed (to the end of the undo step), for tables of 250 and 5,000 rows of 18 columns and of
// 15 and 300 rows of 300 columns, and a row inserted on top of a grid of 200 and of 4,000 rows of
// 18 columns. Prints the best of a few rounds, small and large in turns, and what one cell costs,
// which stays the same when the dialog is linear in the cells. Run with QT_QPA_PLATFORM=offscreen.
#include "BenchProcess.h"
#include "platform/base/MessageBox.h"
#include "platform/grid/GridCtrl.h"
#include "res/resource.h"
#include "tables/DrawTable.h"
#include "tables/DrawTablePropertiesDlg.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "undo/UndoManager.h"

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

const int kRounds = 3;

std::unique_ptr<CDrawTable> MakeTable(int nRows, int nColumns)
{
    auto table = std::make_unique<CDrawTable>(CRect(0, 0, nColumns * 20, nRows * 10), nRows, nColumns);
    CTableModel* model = table->GetTableModel();
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nColumns; ++c)
            model->GetCell(r, c)->SetText((std::to_string(r) + "," + std::to_string(c)).c_str());
    return table;
}

// Edit() on a fresh table, confirmed with OK as soon as it shows; false when it did not end so.
bool OpenAndConfirm(int nRows, int nColumns)
{
    CUndoManager undo;
    auto table = MakeTable(nRows, nColumns);
    QObject guard;
    QTimer::singleShot(0, &guard, [] {
        if (HWND shown = ::FindWindow(nullptr, "Tabellen-Eigenschaften")) ::SendMessage(shown, WM_COMMAND, IDOK, 0);
    });
    return CDrawTablePropertiesDlg::Edit(table.get(), nullptr) == IDOK && undo.GetUndoCount() == 1;
}

// The milliseconds of a row inserted on top of a table of nRows x 18 in the dialog, with the
// first cell selected; -1 when the grid did not grow by the row.
double InsertOnTop(int nRows)
{
    auto table = MakeTable(nRows, 18);
    CDrawTablePropertiesDlg dlg(table.get(), nullptr);
    double ms = -1;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        NM_GRIDVIEW nm{};
        nm.hdr.hwndFrom = dlg.GetGrid().GetSafeHwnd();
        nm.hdr.idFrom = IDC_TPD_GRID;
        nm.hdr.code = GVN_SELCHANGED;
        nm.iRow = 1;
        nm.iColumn = 1;
        dlg.SendMessage(WM_NOTIFY, IDC_TPD_GRID, (LPARAM)&nm);
        const auto t0 = std::chrono::steady_clock::now();
        dlg.SendMessage(WM_COMMAND, ID_TBL_ROW_INSERT);
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (dlg.GetGrid().GetRowCount() == nRows + 3) ms = took;
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    return ms;
}

void Print(const char* what, int smallCells, int largeCells, std::pair<double, double> ms)
{
    std::printf("%-36s %12.1f %12.1f %10.3f %10.3f\n", what, ms.first, ms.second, 1000 * ms.first / smallCells,
                1000 * ms.second / largeCells);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDYES; });
    std::printf("%-36s %12s %12s %10s %10s\n", "", "small ms", "large ms", "us/cell", "us/cell");
    const auto narrow =
        bench::BestOfTurns([] { return OpenAndConfirm(250, 18); }, [] { return OpenAndConfirm(5000, 18); }, kRounds);
    Print("open+OK 250 / 5000 rows x 18", 250 * 18, 5000 * 18, narrow);
    const auto wide =
        bench::BestOfTurns([] { return OpenAndConfirm(15, 300); }, [] { return OpenAndConfirm(300, 300); }, kRounds);
    Print("open+OK 15 / 300 rows x 300", 15 * 300, 300 * 300, wide);
    std::pair<double, double> insert{1e300, 1e300};
    for (int round = 0; round < kRounds; ++round) {
        insert.first = std::min(insert.first, InsertOnTop(200));
        insert.second = std::min(insert.second, InsertOnTop(4000));
    }
    Print("row inserted on top 200 / 4000 x 18", 200 * 18, 4000 * 18, insert);
    return narrow.first < 0 || narrow.second < 0 || wide.first < 0 || wide.second < 0 || insert.first < 0 ||
                   insert.second < 0
               ? 1
               : 0;
}
