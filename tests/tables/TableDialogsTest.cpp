// The table cell sheet (backups follow each applied change; Cancel brings back the last applied
// state) and the export/import options dialog, as windows.
#include "support/QtTestApplication.h"
#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "tables/DrawTable.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableCellPropertySheet.h"
#include "tables/model/TableExportImportDlg.h"
#include "tables/model/TableModel.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the table cell sheet and the export/import dialog as real modal windows and operates them
// by messages. RunModal queues the test's actions, which run inside the modal loop, and returns
// the dialog's result; the checks then look at the cells, the backups or the chosen options. In
// the sheet tests Apply refreshes the backups, while putting them back after Cancel is the work of
// FinishEdit, called once the sheet is gone. The timers need a Qt application, so it is registered
// here as a test environment before any test starts.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_tables"));

// DoModal blocks until the dialog ends, so the actions have to be queued beforehand, and they must
// close the dialog themselves.
template <class D> INT_PTR RunModal(D& dlg, const std::function<void()>& act)
{
    // Both timers are bound to this object. Its end on return cancels the one-minute timer, which
    // would otherwise fire later with a reference to a dialog that is gone.
    QObject guard;
    QTimer::singleShot(0, &guard, [&] { act(); });
    // Ends a dialog that the actions left open. IDABORT differs from the IDOK and IDCANCEL the
    // tests expect.
    QTimer::singleShot(60000, &guard, [&] {
        if (dlg.m_hWnd) dlg.EndDialog(IDABORT);
    });
    return dlg.DoModal();
}

// Sends what a button sends its parent when clicked. The button itself isn't touched, so a check
// box has to be ticked separately.
void Click(HWND dlg, int id)
{
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, id));
}

// Ticks "Fett" on the text page and applies.
void BoldAndApply(CTableCellPropertySheet& sheet)
{
    CTextPropertyPage& page = sheet.GetTextPage();
    ASSERT_TRUE(page.m_hWnd);
    ::CheckDlgButton(page.m_hWnd, IDC_FP_STYLE_BOLD, BST_CHECKED);
    // Setting the tick sends no notification; the page hears of the change only through this
    // click.
    Click(page.m_hWnd, IDC_FP_STYLE_BOLD);
    ::SendMessage(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW), BM_CLICK, 0, 0);
}

} // namespace

TEST(TableCellSheet, BackupsFollowEveryApplyAndCancelKeepsIt)
{
    CDrawTable table(CRect(0, 0, 400, 200), 1, 2);
    CTableModel* model = table.GetTableModel();
    CTableCellPropertySheet::CellList edited = {model->GetCell(0, 0), model->GetCell(0, 1)};
    std::unique_ptr<CTableCellObject> b0(edited[0]->CloneCell()), b1(edited[1]->CloneCell());
    // Backups pair with the edited cells by index. The list holds plain pointers; b0 and b1 own
    // the copies.
    CTableCellPropertySheet::CellList backups = {b0.get(), b1.get()};
    CTableCellPropertySheet sheet(&edited, &backups, &table, true, nullptr);
    RunModal(sheet, [&] {
        BoldAndApply(sheet);
        ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
    });
    // 700 is FW_BOLD. FinishEdit isn't called here, so the backups can only have become bold
    // through Apply.
    for (CTableCellObject* c : {edited[0], edited[1], b0.get(), b1.get()}) EXPECT_EQ(c->GetLogFont()->lfWeight, 700);
    // A shorter backup list: only the pairs present are copied.
    backups.pop_back();
    edited[1]->SetText("neu");
    // The sheet was given the list's address and so sees it shortened. The second cell has no
    // partner now, and b1 keeps its old text.
    sheet.OnCellsApplied(0, 0);
    EXPECT_EQ(b0->GetText(), edited[0]->GetText());
    EXPECT_NE(b1->GetText(), CString("neu"));
}

TEST(TableCellSheet, CancelRestoresTheLastAppliedState)
{
    CDrawTable table(CRect(0, 0, 400, 200), 1, 2);
    CTableModel* model = table.GetTableModel();
    const CTableCellPropertySheet::CellList cells = {model->GetCell(0, 0), model->GetCell(0, 1)};
    const CString text = cells[0]->GetText();
    // One complete edit that ends with Cancel: back up, run the sheet, then finish with its
    // result. The inner block destroys the sheet before FinishEdit gets the lists the sheet points
    // to.
    auto edit = [&](const std::function<void(CTableCellPropertySheet&)>& act) {
        CTableCellPropertySheet::CellList edited = cells, backups = CTableCellPropertySheet::MakeBackups(cells);
        INT_PTR result;
        {
            CTableCellPropertySheet sheet(&edited, &backups, &table, true, nullptr);
            result = RunModal(sheet, [&] {
                act(sheet);
                ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
            });
        }
        CTableCellPropertySheet::FinishEdit(result, edited, backups);
        return result;
    };
    // A change that was never applied goes with Cancel (made here in the cell, as a page would).
    EXPECT_EQ(edit([&](CTableCellPropertySheet&) { cells[0]->SetText("unbestätigt"); }), IDCANCEL);
    EXPECT_EQ(cells[0]->GetText(), text);
    // An applied one stays, and a later unapplied one goes.
    edit([&](CTableCellPropertySheet& sheet) {
        // The order matters: Apply takes the bold font into the backups, and the text set
        // afterwards exists only in the cell. Cancel thus brings back bold with the old text.
        BoldAndApply(sheet);
        cells[1]->SetText("danach");
    });
    EXPECT_EQ(cells[0]->GetLogFont()->lfWeight, 700);
    EXPECT_EQ(cells[1]->GetLogFont()->lfWeight, 700);
    EXPECT_EQ(cells[1]->GetText(), text);
}

TEST(TableCellSheet, BorderAndBackgroundPagesReachTheCells)
{
    CDrawTable table(CRect(0, 0, 400, 200), 1, 2);
    CTableModel* model = table.GetTableModel();
    const CTableCellPropertySheet::CellList cells = {model->GetCell(0, 0), model->GetCell(0, 1)};
    const LOGPEN pen{PS_SOLID, {2, 0}, RGB(1, 2, 3)};
    for (CTableCellObject* c : cells)
        for (int side = 1; side <= 4; ++side) c->SetBorderPen(side, pen);
    cells[0]->GetBackground()->SetColor(RGB(255, 0, 0));
    cells[1]->GetBackground()->SetColor(RGB(0, 255, 0));
    // Cancel has to come first: it must leave the solid pens in place, and the OK round then
    // removes them from the same cells.
    for (int end : {IDCANCEL, IDOK}) {
        CTableCellPropertySheet::CellList edited = cells, backups = CTableCellPropertySheet::MakeBackups(cells);
        INT_PTR result;
        {
            CTableCellPropertySheet sheet(&edited, &backups, &table, true, nullptr);
            result = RunModal(sheet, [&] {
                EXPECT_EQ(sheet.GetPageCount(), 3);
                sheet.SetActivePage(1);
                // A failed assertion leaves only this lambda, without the closing click; the timer
                // in RunModal then ends the dialog.
                ASSERT_TRUE(sheet.GetBorderPage().m_hWnd);
                Click(sheet.GetBorderPage().m_hWnd, IDC_BP_NONE);
                // The page is opened but not changed, while the two cells differ in colour, so OK
                // would show if it wrote one colour to both.
                sheet.SetActivePage(2);
                ASSERT_TRUE(sheet.GetBackgroundPage().m_hWnd);
                ::SendMessage(::GetDlgItem(sheet.m_hWnd, end), BM_CLICK, 0, 0);
            });
        }
        CTableCellPropertySheet::FinishEdit(result, edited, backups);
        const UINT style = end == IDOK ? PS_NULL : PS_SOLID;
        for (CTableCellObject* c : cells)
            for (int side = 1; side <= 4; ++side) EXPECT_EQ(c->GetBorderPen(side).lopnStyle, style) << end;
        // The untouched background page keeps each cell's own colour.
        EXPECT_EQ(cells[0]->GetBackground()->GetColor(), RGB(255, 0, 0)) << end;
        EXPECT_EQ(cells[1]->GetBackground()->GetColor(), RGB(0, 255, 0)) << end;
    }
    CWnd::DeleteTempMap(); // the pages' temporary control objects (no idle time here)
}

TEST(TableExportImport, SeparatorAndQualifierChoices)
{
    std::vector<std::string> boxes;
    const MessageBoxHandler old = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    struct Case
    {
        // Radio button ids run from 1339 to 1343, the last being the free choice that reads the
        // text field.
        int radio;
        const char* other;
        // Index in the combo box: 0 is the double quote, 1 the single quote, 2 none.
        int qualifier;
        char separator;
        char quote; // 0 for none
    } cases[] = {{1339, "", 0, ',', '"'},
                 {1340, "", 1, ';', '\''},
                 {1341, "", 2, '\t', 0},
                 {1342, "", 0, ' ', '"'},
                 {1343, "|x", 2, '|', 0}};
    for (const Case& c : cases) {
        CTableExportImportDlg dlg;
        const INT_PTR result = RunModal(dlg, [&] {
            ::CheckRadioButton(dlg.m_hWnd, 1339, 1343, c.radio);
            ::SetDlgItemText(dlg.m_hWnd, IDC_TEI_OTHER_TEXT, c.other);
            ::SendDlgItemMessage(dlg.m_hWnd, IDC_TEI_QUALIFIER, CB_SETCURSEL, (WPARAM)c.qualifier, 0);
            Click(dlg.m_hWnd, IDOK);
        });
        EXPECT_EQ(result, IDOK) << c.radio;
        EXPECT_EQ(dlg.GetSeparator(), c.separator) << c.radio;
        // The caller owns the returned array; null means no qualifier.
        std::unique_ptr<char[]> q(dlg.GetQualifier());
        if (c.quote)
            EXPECT_TRUE(q && q[0] == c.quote) << c.radio;
        else
            EXPECT_EQ(q, nullptr) << c.radio;
    }
    EXPECT_TRUE(boxes.empty());
    // "Anderer" without a character: the message, and the dialog stays until cancelled.
    CTableExportImportDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        ::CheckRadioButton(dlg.m_hWnd, 1339, 1343, 1343);
        Click(dlg.m_hWnd, IDOK);
        // The click is handled before it returns, so a window still there means that OK was
        // refused.
        EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
        Click(dlg.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "You have to choose a delimiter!");
    SetMessageBoxHandler(old);
}
