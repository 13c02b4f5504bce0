/*
 * Edits a table in place through a grid that mirrors its cells. Grid row 0 and column 0 are
 * headings, table cell (r, c) sits at grid (r + 1, c + 1), and a last line marked * turns into a
 * table row when it is filled. Edit keeps a clone, runs the dialog, then makes the outcome one
 * undo step or copies the clone back. Handlers change the table at once, lay the grid out again
 * and rescale the object's rectangle by the ratio of the new to the old total, so the old total
 * has to be read before the change.
 */
#include "tables/DrawTablePropertiesDlg.h"

#include "core/RectFunctions.h"
#include "editor/TemplatesView.h"
#include "platform/base/MessageBox.h"
#include "platform/user/DataExchange.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Menu.h"
#include "res/resource.h"
#include "tables/DrawTable.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableCellPropertySheet.h"
#include "tables/model/TableExportImportDlg.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableModel.h"
#include "undo/ChangePositionCommand.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/TableModelCommand.h"
#include "undo/UndoManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string>

// The context menu commands arrive here too, because the popup is tracked with the dialog as its
// owner; that is how a menu item and a button can share one handler.
IMPLEMENT_DYNCREATE(CDrawTablePropertiesDlg, CDialog)

BEGIN_MESSAGE_MAP(CDrawTablePropertiesDlg, CDialog)
    ON_WM_CONTEXTMENU()
    ON_COMMAND_RANGE(ID_TBL_CELL_LEFT, ID_TBL_CELL_BOTTOM, OnAlign)
    ON_COMMAND_RANGE(ID_TBL_ROW_TOP, ID_TBL_COLUMN_RIGHT, OnAlign)
    ON_COMMAND(ID_TBL_ROW_INSERT, OnInsertRow)
    ON_COMMAND(ID_TBL_COLUMN_INSERT, OnInsertColumn)
    ON_COMMAND(ID_TBL_ROW_DELETE, OnDeleteRows)
    ON_BN_CLICKED(IDC_TPD_ROW_DELETE, OnDeleteRows)
    ON_COMMAND(ID_TBL_COLUMN_DELETE, OnDeleteColumns)
    ON_BN_CLICKED(IDC_TPD_COLUMN_DELETE, OnDeleteColumns)
    ON_BN_CLICKED(IDC_TPD_ROW_ADD, OnAppendRow)
    ON_BN_CLICKED(IDC_TPD_COLUMN_ADD, OnAppendColumn)
    ON_COMMAND(ID_TBL_CELL_PROPERTIES, OnCellProperties)
    ON_COMMAND(ID_TBL_ROW_PROPERTIES, OnCellProperties)
    ON_COMMAND(ID_TBL_COLUMN_PROPERTIES, OnCellProperties)
    ON_BN_CLICKED(IDC_TPD_PROPERTIES, OnCellProperties)
    ON_EN_CHANGE(IDC_TPD_TEXT, OnTextChange)
    ON_EN_CHANGE(IDC_TPD_HEIGHT, OnHeightChange)
    ON_EN_CHANGE(IDC_TPD_WIDTH, OnWidthChange)
    ON_EN_CHANGE(IDC_TPD_ANGLE, OnAngleChange)
    ON_BN_CLICKED(IDC_TPD_PREVIEW, OnPreview)
    ON_CBN_SELCHANGE(IDC_TPD_ZOOM, OnZoomChange)
    ON_BN_CLICKED(IDC_TPD_EXPORT, OnExport)
    ON_BN_CLICKED(IDC_TPD_IMPORT, OnImport)
END_MESSAGE_MAP()

namespace {

// Height of heading row 0 and width of heading column 0 in grid pixels. LayoutGrid sizes lines
// from 1 on, so the headings keep this size, and BestZoom subtracts it unscaled.
constexpr int kHeaderSize = 15;
constexpr UINT kFormatWordBreak = DT_WORDBREAK;
constexpr UINT kHeaderFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// Rounds halves up for values from zero on (2.5 gives 3). The cast cuts toward zero, so negative
// values come out differently; LayoutGrid uses lround for font heights, which may be negative.
int Rnd(double x) { return int(x + 0.5); }

// An extent scaled by the ratio of the new to the old total, kept within the coordinate range.
int ScaledExtent(int nExtent, int nTotal, int nOldTotal)
{
    // Calculated in double, so the product cannot overflow an int: an extent of 400 with a total
    // going from 200 to 250 gives 500.5, cut to 500. The clamp comes before the cast because
    // converting a double outside the int range is undefined, and half the range leaves room to
    // add the left or top edge. The old total must not be 0; the callers test that.
    const double v = double(nExtent) * nTotal / nOldTotal + 0.5;
    return int(std::clamp(v, double(INT_MIN / 2), double(INT_MAX / 2)));
}

// The cell alignments are stored as DrawText flag values, so they can be combined as they are:
// centred (1) and bottom (8) give 9, which is DT_CENTER | DT_BOTTOM.
UINT CellFormat(const CTableCellObject* pCell) { return UINT(pCell->GetHAlign()) | UINT(pCell->GetVAlign()); }

// The model's totals; 0 without a model.
int TotalHeight(const CDrawTable* pTable)
{
    const CTableModel* m = pTable ? pTable->GetTableModel() : nullptr;
    return m ? m->GetTotalRowHeight() : 0;
}

int TotalWidth(const CDrawTable* pTable)
{
    const CTableModel* m = pTable ? pTable->GetTableModel() : nullptr;
    return m ? m->GetTotalColumnWidth() : 0;
}

// The alignment commands: which alignment and which value.
struct AlignCommand
{
    UINT id;
    bool horizontal;
    int value;
};
// Read in both directions: OnAlign looks up the value for a command id, and MakeContextMenu checks
// the items whose value equals the common alignment. An id that the loaded menu does not contain
// does no harm there, as CheckMenuItem then changes nothing.
constexpr AlignCommand kAlignCommands[] = {
    {ID_TBL_CELL_LEFT, true, 0},     {ID_TBL_COLUMN_LEFT, true, 0},  {ID_TBL_CELL_CENTER, true, 1},
    {ID_TBL_COLUMN_CENTER, true, 1}, {ID_TBL_CELL_RIGHT, true, 2},   {ID_TBL_COLUMN_RIGHT, true, 2},
    {ID_TBL_CELL_TOP, false, 0},     {ID_TBL_ROW_TOP, false, 0},     {ID_TBL_CELL_VCENTER, false, 4},
    {ID_TBL_ROW_VCENTER, false, 4},  {ID_TBL_CELL_BOTTOM, false, 8}, {ID_TBL_ROW_BOTTOM, false, 8},
};

} // namespace

CDrawTablePropertiesDlg::CDrawTablePropertiesDlg(CDrawTable* pTable, CTemplatesView* pView)
    : CDialog(IDD_TABLE_PROPERTIES, pView), m_pView(pView), m_pTable(pTable)
{
    // Set before the dialog exists, so that the first data exchange in OnInitDialog puts the
    // table's own angle into the field.
    if (pTable) m_nAngle = pTable->GetAngle();
}

// Runs the dialog on the live table. On OK the table is first put back to its state from before
// and the changes are then applied as commands, so that undo has the old state to return to; on
// any other result the clone is copied back.
INT_PTR CDrawTablePropertiesDlg::Edit(CDrawTable* pTable, CTemplatesView* pView)
{
    if (!pTable || !pTable->GetTableModel()) return IDCANCEL;
    // The clone serves both endings: it supplies the old model, position and angle after OK and
    // the whole content after a cancel.
    std::unique_ptr<CDrawObj> saved(pTable->Clone());
    auto* before = dynamic_cast<CDrawTable*>(saved.get());
    if (!before) return IDCANCEL;
    const bool hasView = pView && pView->m_hWnd && ::IsWindow(pView->m_hWnd);
    INT_PTR result;
    {
        // The inner scope destroys the dialog, and with it the grid whose items hold pointers to
        // the model's cells, before the model changes hands below.
        CDrawTablePropertiesDlg dlg(pTable, pView);
        result = dlg.DoModal();
    }
    if (result == IDOK) {
        // The edited model goes to the command as it is, and the copy from before takes its place
        // until the command swaps them: the cells are not copied again.
        CTableModel* edited = pTable->DetachTableModel();
        // The edited model has been detached by now, so SetTableModel, which deletes the model it
        // replaces, does not destroy it.
        pTable->SetTableModel(before->DetachTableModel());
        // The size that followed the model and the rotation go into the same step, so that undo
        // brings back the whole table and not a model in a rectangle made for another.
        const CRect position = pTable->GetPosition();
        // Position and angle are read here, before the next two statements overwrite them with the
        // old values; the commands below need the edited ones.
        const int angle = pTable->GetAngle();
        pTable->SetPosition(before->GetPosition());
        pTable->SetAngle(before->GetAngle());
        std::vector<CCommand*> commands;
        // The model command is made even when no cell was changed, while position and angle get a
        // command when they differ from the clone's.
        if (edited) commands.push_back(new CTableModelCommand(pTable, edited));
        if (position != before->GetPosition())
            commands.push_back(
                new CChangePositionCommand(pTable, position.left, position.top, position.right, position.bottom));
        if (angle != before->GetAngle()) commands.push_back(new CChangeRotationCommand(pTable, angle));
        // A view without an undo manager of its own falls back on the global one.
        CUndoManager* undo = hasView ? pView->GetUndoManager() : g_pUndoManager;
        if (!undo) undo = g_pUndoManager;
        if (undo && !commands.empty()) {
            // The group makes one undo step of up to three commands. Passing true is what applies
            // each change, since the table holds its old state at this point.
            undo->BeginGroup();
            for (CCommand* command : commands) undo->AddCommand(command, true);
            undo->EndGroup();
        } else {
            // Without an undo manager the commands still have to run, as the table was set back
            // above. No one keeps them afterwards, so they are deleted here.
            for (CCommand* command : commands) {
                command->Execute();
                delete command;
            }
        }
        if (hasView) {
            pView->InvalidateObject(pTable);
            pView->SetModified();
        }
    } else {
        // Invalidated before and after the copy, because the edited rectangle and the restored one
        // may cover different parts of the page.
        if (hasView) pView->InvalidateObject(pTable);
        pTable->CopyFrom(before);
        if (hasView) pView->InvalidateObject(pTable);
    }
    return result;
}

void CDrawTablePropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TPD_WIDTH_SPIN, m_widthSpin);
    DDX_Control(pDX, IDC_TPD_HEIGHT_SPIN, m_heightSpin);
    DDX_Control(pDX, IDC_TPD_TEXT, m_textBox);
    DDX_Control(pDX, IDC_TPD_ANGLE_SPIN, m_angleSpin);
    DDX_GridControl(pDX, IDC_TPD_GRID, m_grid);
    DDX_Text(pDX, IDC_TPD_ANGLE, m_nAngle);
    // The range check has to follow the exchange of the angle directly, since a failed check puts
    // the focus on the control exchanged last.
    DDV_MinMaxInt(pDX, m_nAngle, 0, 3600);
    DDX_Check(pDX, IDC_TPD_PREVIEW, m_bPreview);
    // The text and size fields are a display of the focus cell. Their change handlers write to the
    // table as the user types, so nothing has to be stored from these members when the dialog
    // closes.
    DDX_Text(pDX, IDC_TPD_TEXT, m_strCellText);
    DDX_Text(pDX, IDC_TPD_HEIGHT, m_nCellHeight);
    DDX_Text(pDX, IDC_TPD_WIDTH, m_nCellWidth);
    DDX_CBIndex(pDX, IDC_TPD_ZOOM, m_nZoomIndex);
}

BOOL CDrawTablePropertiesDlg::OnInitDialog()
{
    // The zoom list is filled before the base class call, which runs the data exchange and selects
    // an entry by index; in an empty list there would be nothing to select.
    if (HWND box = ::GetDlgItem(m_hWnd, IDC_TPD_ZOOM)) {
        ::SendMessage(box, CB_ADDSTRING, 0, (LPARAM) "Beste Ansicht");
        // The steps of ten tie the index to the factor: entry 0 is the best fit and entry i stands
        // for i * 10 percent, which OnZoomChange turns back with index / 10.0.
        for (int percent = 10; percent <= 120; percent += 10) {
            CString item;
            item.Format("%d%%", percent);
            ::SendMessage(box, CB_ADDSTRING, 0, (LPARAM)item.GetString());
        }
    }
    // Filling the edit fields sends EN_CHANGE like typing does. The flag makes the change handlers
    // ignore these messages, which would otherwise write the fields' initial values into the
    // table.
    m_bWriting = true;
    CDialog::OnInitDialog();
    m_bWriting = false;
    if (!m_pTable || !m_pTable->GetTableModel()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_angleSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_TPD_ANGLE));
    m_angleSpin.SetRange32(0, 3600);
    m_heightSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_TPD_HEIGHT));
    // The spin button reaches down to 0, but OnHeightChange ignores 0, so the row keeps its last
    // valid height; the width works the same way.
    m_heightSpin.SetRange32(0, 2100);
    m_widthSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_TPD_WIDTH));
    m_widthSpin.SetRange32(0, 2970);
    m_grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(RGB(255, 255, 255));
    m_grid.SetDefCellMargin(0);
    // Index 0 makes the layout inside FillGrid calculate the best zoom, which also gives m_dZoom a
    // value above 0 before a resize divides by it.
    m_nZoomIndex = 0;
    FillGrid();
    return TRUE;
}

// ---- the grid mirror ---------------------------------------------------------------------------

void CDrawTablePropertiesDlg::FillItem(int nGridRow, int nGridCol, CTableCellObject* pCell)
{
    if (!pCell) {
        FillNewRowItem(nGridRow, nGridCol);
        return;
    }
    m_grid.SetItemText(nGridRow, nGridCol, pCell->GetText());
    m_grid.SetItemBkColour(nGridRow, nGridCol, RGB(255, 255, 255));
    m_grid.SetItemFgColour(nGridRow, nGridCol, pCell->GetFillColor());
    // The item keeps a plain pointer to the cell, which the model owns. Whoever deletes cells has
    // to clear the item data or fill the grid again.
    m_grid.SetItemData(nGridRow, nGridCol, reinterpret_cast<LPARAM>(pCell));
    m_grid.SetItemFormat(nGridRow, nGridCol, CellFormat(pCell) | kFormatWordBreak);
}

void CDrawTablePropertiesDlg::FillNewRowItem(int nGridRow, int nGridCol)
{
    m_grid.SetItemText(nGridRow, nGridCol, "");
    m_grid.SetItemBkColour(nGridRow, nGridCol, RGB(255, 255, 255));
    m_grid.SetItemFgColour(nGridRow, nGridCol, 0);
    // Without a cell pointer the item counts as part of the new-row line: the handlers get null
    // from GetItemCell and take the path that appends a table row.
    m_grid.SetItemData(nGridRow, nGridCol, 0);
    m_grid.SetItemFont(nGridRow, nGridCol, nullptr);
    m_grid.SetItemFormat(nGridRow, nGridCol, DT_CENTER | DT_VCENTER | kFormatWordBreak);
}

void CDrawTablePropertiesDlg::AppendNewRowLine()
{
    const int line = m_grid.InsertRow("*", -1);
    if (line < 0) return;
    // Starts at 1 because column 0 holds the star given to InsertRow.
    for (int c = 1; c < m_grid.GetColumnCount(); ++c) FillNewRowItem(line, c);
}

// Builds the mirror from nothing, for the start of the dialog and after an import. Smaller changes
// patch the lines concerned and call LayoutGrid instead.
void CDrawTablePropertiesDlg::FillGrid()
{
    if (!m_pTable) {
        m_grid.DeleteAllItems();
        return;
    }
    // The grid's window takes the whole fill at once.
    m_grid.SetRedraw(FALSE);
    m_grid.DeleteAllItems();
    // Set to 0 first, so that the counts are defined even when the table cannot supply them.
    m_nColumnCount = m_nRowCount = 0;
    m_pTable->GetColumnCount(&m_nColumnCount);
    m_pTable->GetRowCount(&m_nRowCount);
    // One line more for the headings and one for the new-row line: a table of 3 rows and 4 columns
    // gets a grid of 5 rows and 5 columns.
    m_grid.SetRowCount(m_nRowCount + 2);
    m_grid.SetColumnCount(m_nColumnCount + 1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetRowHeight(0, kHeaderSize);
    m_grid.SetColumnWidth(0, kHeaderSize);
    const CTableModel* model = m_pTable->GetTableModel();
    for (int r = 0; r < m_nRowCount; ++r)
        for (int c = 0; c < m_nColumnCount; ++c)
            if (CTableCellObject* cell = model ? model->GetCell(r, c) : nullptr) FillItem(r + 1, c + 1, cell);
    m_grid.SetItemText(m_nRowCount + 1, 0, "*");
    for (int c = 1; c <= m_nColumnCount; ++c) FillNewRowItem(m_nRowCount + 1, c);
    // The old focus may lie outside the new grid, so it is dropped; UpdateCellControls below then
    // empties and disables the fields.
    m_nFocusRow = m_nFocusColumn = -1;
    LayoutGrid();
    m_grid.SetRedraw(TRUE);
    UpdateCellControls();
}

double CDrawTablePropertiesDlg::BestZoom() const
{
    CRect client;
    if (m_grid.GetSafeHwnd()) ::GetClientRect(m_grid.GetSafeHwnd(), &client);
    const int totalW = TotalWidth(m_pTable), totalH = TotalHeight(m_pTable);
    // An empty table or a grid without an area gives 1.0, which also keeps the divisions below
    // away from zero.
    if (totalW <= 0 || totalH <= 0 || client.IsRectEmpty()) return 1.0;
    // The headings are not zoomed, so they come off before dividing: a client width of 615 leaves
    // 600, and a total width of 1200 then gives 0.5.
    const double sx = double(client.Width() - kHeaderSize) / totalW;
    // Also leaves room for the new-row line, which keeps the grid's default height. The smaller
    // factor wins so that both directions fit, and the upper limit of 1.0 keeps small tables from
    // being enlarged.
    const double sy = double(client.Height() - m_grid.GetDefCellHeight() - kHeaderSize) / totalH;
    // A grid smaller than its headings still shows the cells, however small.
    return std::clamp(std::min(sx, sy), 0.01, 1.0);
}

// Brings headings, texts, colours, formats, fonts and line sizes into step with the table. It
// relies on m_nRowCount and the item pointers, so callers update both before calling it.
void CDrawTablePropertiesDlg::LayoutGrid()
{
    if (!m_pTable) return;
    // In the best view each change of the table's size changes the factor as well, so it is
    // calculated again on every layout.
    if (m_nZoomIndex == 0) {
        m_dZoom = BestZoom();
        m_grid.SetZoom(m_dZoom);
    }
    m_grid.SetRedraw(FALSE);
    HDC hdc = ::GetDC(m_grid.GetSafeHwnd());
    std::map<std::string, LONG> widths;
    // Stops at the last table row, so the new-row line keeps its star, and a line that has just
    // become a table row receives its number here.
    for (int r = 0; r <= m_nRowCount && r < m_grid.GetRowCount(); ++r) {
        for (int c = 0; c < m_grid.GetColumnCount(); ++c) {
            if (r == 0 && c == 0) continue;
            CString heading;
            if (r == 0 || c == 0) {
                heading.Format("%d", r == 0 ? c : r);
                m_grid.SetItemText(r, c, heading);
                m_grid.SetItemFormat(r, c, kHeaderFormat);
                m_grid.SetItemData(r, c, 0);
                continue;
            }
            CTableCellObject* cell = m_grid.GetItemCell(r, c);
            if (!cell) continue;
            m_grid.SetItemText(r, c, cell->GetText());
            m_grid.SetItemFgColour(r, c, cell->GetFillColor());
            m_grid.SetItemFormat(r, c, CellFormat(cell));
            LOGFONT lf = *cell->GetLogFont();
            // A width of 0 lets GDI choose the natural character width, which is the one to
            // measure and then zoom.
            lf.lfWidth = 0;
            // Cells share a few fonts: each is measured once.
            const std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
            auto known = widths.find(key);
            if (known == widths.end()) {
                // Stays zero when the font cannot be created. The width below is then 0 too, and
                // GDI again picks the natural width.
                TEXTMETRIC tm{};
                if (HFONT font = ::CreateFontIndirect(&lf)) {
                    HGDIOBJ old = hdc ? ::SelectObject(hdc, font) : nullptr;
                    if (hdc) ::GetTextMetrics(hdc, &tm);
                    if (old) ::SelectObject(hdc, old);
                    ::DeleteObject(font);
                }
                known = widths.emplace(key, tm.tmAveCharWidth).first;
            }
            // Height and width are zoomed by the same factor, so that text wraps in the grid much
            // as it does at full size: height -40 with an average width of 18 becomes -20 and 9 at
            // zoom 0.5.
            lf.lfHeight = LONG(std::lround(lf.lfHeight * m_dZoom));
            lf.lfWidth = Rnd(known->second * m_dZoom);
            m_grid.SetItemFont(r, c, &lf);
        }
    }
    if (hdc) ::ReleaseDC(m_grid.GetSafeHwnd(), hdc);
    // Each line once, with the margin of its last cell.
    const int lastRow = std::min(m_nRowCount, m_grid.GetRowCount() - 1), lastColumn = m_grid.GetColumnCount() - 1;
    // The grid's row height includes the cell margin, so it is added after zooming: a height of 50
    // at zoom 0.5 with a margin of 4 gives 29. The resize notifications subtract the margin again
    // before they convert back.
    for (int r = 1; r <= lastRow && lastColumn >= 1; ++r) {
        int height = 0;
        if (m_pTable->GetRowHeight(r - 1, &height))
            m_grid.SetRowHeight(r, Rnd(height * m_dZoom) + m_grid.GetItemMargin(r, lastColumn));
    }
    for (int c = 1; c <= lastColumn && lastRow >= 1; ++c) {
        int width = 0;
        if (m_pTable->GetColumnWidth(c - 1, &width))
            m_grid.SetColumnWidth(c, Rnd(width * m_dZoom) + m_grid.GetItemMargin(lastRow, c));
    }
    m_grid.Refresh();
    m_grid.SetRedraw(TRUE);
}

// Tells three cases apart: without a focus cell the text is empty and read-only; on the new-row
// line text may be typed but the sizes are disabled; on a table cell text and sizes can both be
// edited.
void CDrawTablePropertiesDlg::UpdateCellControls()
{
    const int sizeControls[] = {IDC_TPD_WIDTH_SPIN, IDC_TPD_WIDTH, IDC_TPD_HEIGHT_SPIN, IDC_TPD_HEIGHT};
    bool enableSizes = false;
    bool editable = false;
    if (m_nFocusRow < 1 || m_nFocusColumn < 1 || !m_grid.GetCell(m_nFocusRow, m_nFocusColumn)) {
        m_strCellText.Empty();
        m_nCellWidth = m_nCellHeight = 0;
    } else {
        m_strCellText = m_grid.GetItemText(m_nFocusRow, m_nFocusColumn);
        editable = true;
        if (!m_grid.GetItemCell(m_nFocusRow, m_nFocusColumn)) {
            m_nCellWidth = m_nCellHeight = 0;
        } else {
            if (!m_pTable->GetColumnWidth(m_nFocusColumn - 1, &m_nCellWidth)) m_nCellWidth = 0;
            if (!m_pTable->GetRowHeight(m_nFocusRow - 1, &m_nCellHeight)) m_nCellHeight = 0;
            enableSizes = true;
        }
    }
    // The members are set even without a window; just the controls need one.
    if (!m_hWnd) return;
    m_textBox.SetReadOnly(!editable);
    for (int id : sizeControls)
        if (HWND h = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(h, enableSizes);
    // Without the flag, writing the fields would run the change handlers and set the same text and
    // sizes on the table again.
    m_bWriting = true;
    UpdateData(FALSE);
    m_bWriting = false;
}

// ---- shared rules ------------------------------------------------------------------------------

void CDrawTablePropertiesDlg::InvalidateTable()
{
    // With the preview switched off the page is left alone while the user edits; Edit invalidates
    // the object once the dialog has closed.
    if (m_bPreview && m_pView && m_pView->m_hWnd && ::IsWindow(m_pView->m_hWnd)) m_pView->InvalidateObject(m_pTable);
}

// Expects the total from before the change. The rectangle is scaled by the ratio and not by the
// difference, because it need not have the model's size: a rectangle 400 high over rows totalling
// 200 becomes 500 high when they grow to 250. An old total of 0 gives no ratio and leaves the
// rectangle as it is.
void CDrawTablePropertiesDlg::FollowHeight(int nOldTotal)
{
    const int total = TotalHeight(m_pTable);
    if (total != nOldTotal && nOldTotal > 0) {
        // Called before the rectangle changes as well as after it, so that a table that shrinks
        // also has the area it gives up repainted.
        InvalidateTable();
        CRect pos = m_pTable->GetPosition();
        pos.NormalizeRect();
        pos.bottom = pos.top + ScaledExtent(pos.Height(), total, nOldTotal);
        m_pTable->SetPosition(pos);
    }
    InvalidateTable();
}

void CDrawTablePropertiesDlg::FollowWidth(int nOldTotal)
{
    const int total = TotalWidth(m_pTable);
    if (total != nOldTotal && nOldTotal > 0) {
        InvalidateTable();
        CRect pos = m_pTable->GetPosition();
        pos.NormalizeRect();
        pos.right = pos.left + ScaledExtent(pos.Width(), total, nOldTotal);
        m_pTable->SetPosition(pos);
    }
    InvalidateTable();
}

// ---- grid notifications ------------------------------------------------------------------------

bool CDrawTablePropertiesDlg::TakeNewRowLine(int nColumn, const CString* pText)
{
    if (!m_pTable->CanAddRow()) {
        // The line stays the empty new-row line.
        TableLimits::Report();
        if (nColumn >= 1 && nColumn < m_grid.GetColumnCount()) FillNewRowItem(m_nRowCount + 1, nColumn);
        m_grid.Refresh();
        return false;
    }
    const int oldTotal = TotalHeight(m_pTable);
    if (!m_pTable->AppendRow(nullptr)) return false;
    const int line = m_nRowCount + 1;
    const CTableModel* model = m_pTable->GetTableModel();
    // The text goes into the cell before the line is filled, because FillItem copies the cell's
    // text to the grid and would wipe what was typed.
    if (pText && nColumn >= 1)
        if (CTableCellObject* cell = model->GetCell(m_nRowCount, nColumn - 1))
            cell->SetText(CTableCellObject::CellTextOf(*pText));
    for (int c = 1; c < m_grid.GetColumnCount(); ++c) FillItem(line, c, model->GetCell(m_nRowCount, c - 1));
    // Raised before LayoutGrid, which gives numbers, fonts and heights to lines up to this count.
    ++m_nRowCount;
    m_grid.SetItemText(line, 0, "");
    AppendNewRowLine();
    LayoutGrid();
    FollowHeight(oldTotal);
    return true;
}

BOOL CDrawTablePropertiesDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr || hdr->idFrom != IDC_TPD_GRID || !m_pTable) return CDialog::OnNotify(wParam, lParam, pResult);
    auto* nm = reinterpret_cast<NM_GRIDVIEW*>(hdr);
    *pResult = 0;
    const int r = nm->iRow, c = nm->iColumn;
    switch (hdr->code) {
    case GVN_BEGINLABELEDIT:
        // Editing inside the grid starts by showing the item's text in the text box; the flag
        // keeps OnTextChange from taking that for typing.
        m_strCellText = m_grid.GetItemText(r, c);
        m_bWriting = true;
        UpdateData(FALSE);
        m_bWriting = false;
        return TRUE;
    case GVN_ENDLABELEDIT:
        if (CTableCellObject* cell = m_grid.GetItemCell(r, c)) {
            const CString text = CTableCellObject::CellTextOf(m_grid.GetItemText(r, c));
            // Compared after CellTextOf, in the form the cell stores, so that ending an edit
            // without a change causes no repaint.
            if (text != cell->GetText()) {
                cell->SetText(text);
                InvalidateTable();
            }
        } else if (r == m_nRowCount + 1 && c >= 1) {
            const CString text = m_grid.GetItemText(r, c);
            TakeNewRowLine(c, &text);
        }
        return TRUE;
    case GVN_SELCHANGED:
        m_nFocusRow = r;
        m_nFocusColumn = c;
        UpdateCellControls();
        return TRUE;
    case GVN_COLUMNRESIZEBEGIN:
        // Remembers the width without its margin, so that the end of the drag can tell whether the
        // line really moved.
        m_nResizeStartWidth = m_grid.GetColumnWidth(c) - m_grid.GetItemMargin(1, c);
        return TRUE;
    case GVN_COLUMNRESIZEEND: {
        const int width = m_grid.GetColumnWidth(c) - m_grid.GetItemMargin(1, c);
        // An unmoved divider must not be converted back, as the zoom loses digits: a width of 101
        // at zoom 0.1 is shown as 10 and would return as 100.
        if (c >= 1 && width != m_nResizeStartWidth) {
            const int oldTotal = TotalWidth(m_pTable);
            // At least 1, since a column dragged shut would otherwise get width 0.
            m_pTable->SetColumnWidth(c - 1, std::max(1, Rnd(width / m_dZoom)));
            UpdateCellControls();
            LayoutGrid();
            FollowWidth(oldTotal);
        }
        return TRUE;
    }
    case GVN_ROWRESIZEBEGIN: m_nResizeStartHeight = m_grid.GetRowHeight(r) - m_grid.GetItemMargin(r, 1); return TRUE;
    case GVN_ROWRESIZEEND: {
        const int height = m_grid.GetRowHeight(r) - m_grid.GetItemMargin(r, 1);
        // The upper limit leaves out the new-row line, which has no table row to resize.
        if (r >= 1 && r <= m_nRowCount && height != m_nResizeStartHeight) {
            const int oldTotal = TotalHeight(m_pTable);
            m_pTable->SetRowHeight(r - 1, std::max(1, Rnd(height / m_dZoom)));
            UpdateCellControls();
            LayoutGrid();
            FollowHeight(oldTotal);
        }
        return TRUE;
    }
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

// ---- context menus and alignment ---------------------------------------------------------------

HMENU CDrawTablePropertiesDlg::MakeContextMenu(int nRow, int nCol)
{
    if (nRow < 0 || nCol < 0 || (nRow == 0 && nCol == 0) || !m_grid.GetCell(nRow, nCol)) return nullptr;
    UINT menuId;
    if (nRow == 0) {
        menuId = IDR_TABLE_COLUMN_MENU;
    } else if (nCol == 0 && nRow <= m_nRowCount) {
        menuId = IDR_TABLE_ROW_MENU;
    } else if (nRow <= m_nRowCount) {
        menuId = IDR_TABLE_CELL_MENU;
    } else {
        return nullptr;
    }
    m_nFocusRow = nRow;
    m_nFocusColumn = nCol;
    if (menuId == IDR_TABLE_COLUMN_MENU) m_grid.SetSelectedRange(0, nCol, m_grid.GetRowCount() - 1, nCol);
    if (menuId == IDR_TABLE_ROW_MENU) m_grid.SetSelectedRange(nRow, 0, nRow, m_grid.GetColumnCount() - 1);

    // The common alignment of the selected cells, -1 for none.
    int h = -1, v = -1;
    const CCellRange range = m_grid.GetSelectedCellRange();
    if (range.IsValid() && (m_grid.GetItemState(range.minRow, range.minCol) & GVIS_SELECTED))
        if (const CTableCellObject* first = m_grid.GetItemCell(range.minRow, range.minCol)) {
            h = first->GetHAlign();
            v = first->GetVAlign();
        }
    // One differing cell sets the value to -1, which equals no value in the command table, so a
    // mixed selection shows no check mark in that direction.
    for (const CTableCellObject* cell : SelectedCells()) {
        if (cell->GetHAlign() != h) h = -1;
        if (cell->GetVAlign() != v) v = -1;
    }
    HMENU menu = ::LoadMenu(nullptr, MAKEINTRESOURCE(menuId));
    if (!menu) return nullptr;
    for (const AlignCommand& a : kAlignCommands) {
        const int common = a.horizontal ? h : v;
        ::CheckMenuItem(menu, a.id, MF_BYCOMMAND | (common == a.value ? MF_CHECKED : MF_UNCHECKED));
    }
    return menu;
}

void CDrawTablePropertiesDlg::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (!pWnd || pWnd->GetSafeHwnd() != m_grid.GetSafeHwnd()) return;
    CCellID cell;
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: the focus cell's menu, at that cell.
        m_grid.GetFocusCell(cell.row, cell.col);
        CRect rc, client;
        if (!m_grid.GetCellRect(cell.row, cell.col, &rc)) return;
        m_grid.GetClientRect(&client);
        point = ShownMiddle(rc, client);
        m_grid.ClientToScreen(&point);
    } else {
        CPoint client = point;
        ::ScreenToClient(m_grid.GetSafeHwnd(), &client);
        cell = m_grid.GetCellFromPt(client);
    }
    HMENU menu = MakeContextMenu(cell.row, cell.col);
    if (!menu) return;
    // MakeContextMenu has moved the focus, so the text and size fields have to follow before a
    // command uses them.
    UpdateCellControls();
    // A menu resource is loaded as a menu bar, while TrackPopupMenu needs a popup, hence the first
    // submenu. Destroying the bar destroys the submenu with it.
    if (HMENU popup = ::GetSubMenu(menu, 0))
        ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

std::vector<CTableCellObject*> CDrawTablePropertiesDlg::SelectedCells() const
{
    std::vector<CTableCellObject*> cells;
    const CCellRange range = m_grid.GetSelectedCellRange();
    if (!range.IsValid()) return cells;
    // The range is the rectangle around the selection and may contain unselected cells, so each
    // state is tested. Headings and the new-row line have no cell and drop out.
    for (int r = range.minRow; r <= range.maxRow; ++r)
        for (int c = range.minCol; c <= range.maxCol; ++c)
            if (m_grid.GetItemState(r, c) & GVIS_SELECTED)
                if (CTableCellObject* cell = m_grid.GetItemCell(r, c)) cells.push_back(cell);
    return cells;
}

void CDrawTablePropertiesDlg::OnAlign(UINT nID)
{
    const AlignCommand* command = nullptr;
    for (const AlignCommand& a : kAlignCommands)
        if (a.id == nID) command = &a;
    // The message map passes whole ranges of ids; one that the table does not list is ignored.
    if (!command) return;
    const CCellRange range = m_grid.GetSelectedCellRange();
    if (!range.IsValid()) return;
    for (int r = range.minRow; r <= range.maxRow; ++r)
        for (int c = range.minCol; c <= range.maxCol; ++c) {
            CTableCellObject* cell = m_grid.GetItemCell(r, c);
            if (!cell || !(m_grid.GetItemState(r, c) & GVIS_SELECTED)) continue;
            if (command->horizontal)
                cell->SetHAlign(command->value);
            else
                cell->SetVAlign(command->value);
            m_grid.SetItemFormat(r, c, CellFormat(cell) | kFormatWordBreak);
        }
    m_grid.Refresh();
    InvalidateTable();
}

// ---- rows and columns --------------------------------------------------------------------------

void CDrawTablePropertiesDlg::OnInsertRow()
{
    if (!m_pTable) return;
    if (m_nFocusRow < 1 || m_nFocusRow > m_nRowCount) return;
    // Asked beforehand so that the user gets the limit message; a refusal by InsertRow below ends
    // without one.
    if (!m_pTable->CanAddRow()) {
        TableLimits::Report();
        return;
    }
    const int oldTotal = TotalHeight(m_pTable);
    // The new row goes in front of the focus row and takes over its index: with the focus on grid
    // row 3 it becomes model row 2, shown on grid row 3, and the focus then stands on the new row.
    if (!m_pTable->InsertRow(m_nFocusRow - 1, nullptr)) return;
    const int line = m_grid.InsertRow("", m_nFocusRow);
    const CTableModel* model = m_pTable->GetTableModel();
    for (int c = 1; c < m_grid.GetColumnCount(); ++c) FillItem(line, c, model->GetCell(m_nFocusRow - 1, c - 1));
    ++m_nRowCount;
    LayoutGrid();
    FollowHeight(oldTotal);
}

void CDrawTablePropertiesDlg::OnInsertColumn()
{
    if (!m_pTable) return;
    if (m_nFocusColumn < 1 || m_nFocusColumn > m_nColumnCount) return;
    if (!m_pTable->CanAddColumn()) {
        TableLimits::Report();
        return;
    }
    const int oldTotal = TotalWidth(m_pTable);
    if (!m_pTable->InsertColumn(m_nFocusColumn - 1)) return;
    const int column = m_grid.InsertColumn("", m_nFocusColumn);
    const CTableModel* model = m_pTable->GetTableModel();
    for (int r = 0; r < m_nRowCount; ++r) FillItem(r + 1, column, model->GetCell(r, m_nFocusColumn - 1));
    // The new-row line runs across all columns and needs an empty item in the new one too.
    FillNewRowItem(m_nRowCount + 1, column);
    ++m_nColumnCount;
    LayoutGrid();
    FollowWidth(oldTotal);
}

void CDrawTablePropertiesDlg::OnAppendRow()
{
    if (m_pTable) TakeNewRowLine(-1, nullptr);
}

void CDrawTablePropertiesDlg::OnAppendColumn()
{
    if (!m_pTable) return;
    if (!m_pTable->CanAddColumn()) {
        TableLimits::Report();
        return;
    }
    const int oldTotal = TotalWidth(m_pTable);
    if (!m_pTable->AppendColumn()) return;
    const int column = m_grid.InsertColumn("", -1);
    const CTableModel* model = m_pTable->GetTableModel();
    // m_nColumnCount still holds the old count here, which is the index of the appended column; it
    // is raised after the line has been filled.
    for (int r = 0; r < m_nRowCount; ++r) FillItem(r + 1, column, model->GetCell(r, m_nColumnCount));
    FillNewRowItem(m_nRowCount + 1, column);
    ++m_nColumnCount;
    LayoutGrid();
    FollowWidth(oldTotal);
}

void CDrawTablePropertiesDlg::OnDeleteRows()
{
    if (!m_pTable) return;
    const CCellRange range = m_grid.GetSelectedCellRange();
    // Deletes whole rows: the selection has to reach from the first cell column, or the heading,
    // to the last column. The clamping below then drops the heading row and the new-row line.
    if (!range.IsValid() || range.minCol > 1 || range.maxCol < m_grid.GetColumnCount() - 1) return;
    std::vector<int> rows;
    for (int r = std::max(range.minRow, 1); r <= std::min(range.maxRow, m_nRowCount); ++r) rows.push_back(r);
    if (rows.empty()) return;
    CString question;
    question.LoadString(IDS_TABLE_DELETE_ROWS);
    // Formats from a copy, because the string would otherwise be overwritten while it serves as
    // its own format.
    question.Format(CString(question).GetString(), int(rows.size()));
    if (MessageBox(question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    const int oldTotal = TotalHeight(m_pTable);
    // From the bottom up, so that the rows still to be deleted keep their indices. A row the table
    // refuses to delete stays in the grid as well.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (!m_pTable->DeleteRow(*it - 1)) continue;
        // The items lose their cell pointers before the grid handles the line, as the cells went
        // with the model's row.
        for (int c = 0; c < m_grid.GetColumnCount(); ++c) m_grid.SetItemData(*it, c, 0);
        --m_nRowCount;
        m_grid.DeleteRow(*it);
    }
    if (m_nFocusRow >= m_grid.GetRowCount()) m_nFocusRow = m_nFocusColumn = -1;
    LayoutGrid();
    FollowHeight(oldTotal);
    UpdateCellControls();
}

void CDrawTablePropertiesDlg::OnDeleteColumns()
{
    // Unlike the rows, at least one column has to remain.
    if (!m_pTable || m_nColumnCount <= 1) return;
    const CCellRange range = m_grid.GetSelectedCellRange();
    if (!range.IsValid() || range.minRow > 1 || range.maxRow < m_grid.GetRowCount() - 1) return;
    std::vector<int> columns;
    for (int c = std::max(range.minCol, 1); c <= std::min(range.maxCol, m_nColumnCount); ++c) columns.push_back(c);
    if (columns.empty()) return;
    CString question;
    question.LoadString(IDS_TABLE_DELETE_COLUMNS);
    // The question names the number that can really go: with all 4 columns selected it says 3, and
    // the loop below deletes columns 4, 3 and 2 and stops before column 1.
    question.Format(CString(question).GetString(), std::min(int(columns.size()), m_nColumnCount - 1));
    if (MessageBox(question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    const int oldTotal = TotalWidth(m_pTable);
    for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
        if (m_nColumnCount <= 1 || !m_pTable->DeleteColumn(*it - 1)) break;
        for (int r = 1; r < m_grid.GetRowCount(); ++r) m_grid.SetItemData(r, *it, 0);
        --m_nColumnCount;
        m_grid.DeleteColumn(*it);
    }
    if (m_nFocusColumn >= m_grid.GetColumnCount()) m_nFocusRow = m_nFocusColumn = -1;
    LayoutGrid();
    FollowWidth(oldTotal);
    UpdateCellControls();
}

// ---- the fields ---------------------------------------------------------------------------------

void CDrawTablePropertiesDlg::OnTextChange()
{
    if (m_bWriting || !m_pTable) return;
    // Reads this one field instead of running the whole data exchange, which would also check the
    // angle field while the user is typing elsewhere.
    GetDlgItemText(IDC_TPD_TEXT, m_strCellText);
    if (m_nFocusRow < 1 || m_nFocusColumn < 1 || !m_grid.GetCell(m_nFocusRow, m_nFocusColumn)) return;
    if (CTableCellObject* cell = m_grid.GetItemCell(m_nFocusRow, m_nFocusColumn)) {
        cell->SetText(CTableCellObject::CellTextOf(m_strCellText));
        m_grid.SetItemText(m_nFocusRow, m_nFocusColumn, m_strCellText);
        // The first character typed on the new-row line makes it a table row; later ones find a
        // cell and take the branch above.
        InvalidateTable();
    } else if (m_nFocusRow == m_nRowCount + 1 && TakeNewRowLine(m_nFocusColumn, &m_strCellText)) {
        // The line is a table row now: its sizes can be set (the text box keeps what is typed).
        m_pTable->GetColumnWidth(m_nFocusColumn - 1, &m_nCellWidth);
        m_pTable->GetRowHeight(m_nFocusRow - 1, &m_nCellHeight);
        // Writes the two size fields alone, since a full UpdateData would also set the text box
        // again and move the caret while the user types.
        m_bWriting = true;
        ::SetDlgItemInt(m_hWnd, IDC_TPD_WIDTH, UINT(m_nCellWidth), FALSE);
        ::SetDlgItemInt(m_hWnd, IDC_TPD_HEIGHT, UINT(m_nCellHeight), FALSE);
        m_bWriting = false;
        for (int id : {IDC_TPD_WIDTH_SPIN, IDC_TPD_WIDTH, IDC_TPD_HEIGHT_SPIN, IDC_TPD_HEIGHT})
            if (HWND h = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(h, TRUE);
    }
}

void CDrawTablePropertiesDlg::OnHeightChange()
{
    if (m_bWriting || !m_pTable || m_nFocusRow < 1 || m_nFocusRow > m_nRowCount) return;
    BOOL ok = FALSE;
    // Read as unsigned, so a text with a minus sign fails and ok stays false. Each valid value on
    // the way is applied at once: typing 120 sets the row to 1, 12 and then 120.
    const int value = int(::GetDlgItemInt(m_hWnd, IDC_TPD_HEIGHT, &ok, FALSE));
    // An emptied field or 0 while the user types a new value leaves the row as it is.
    if (!ok || value < 1 || value > 2100) return;
    m_nCellHeight = value;
    const int oldTotal = TotalHeight(m_pTable);
    m_pTable->SetRowHeight(m_nFocusRow - 1, m_nCellHeight);
    LayoutGrid();
    FollowHeight(oldTotal);
}

void CDrawTablePropertiesDlg::OnWidthChange()
{
    if (m_bWriting || !m_pTable || m_nFocusColumn < 1 || m_nFocusColumn > m_nColumnCount) return;
    BOOL ok = FALSE;
    const int value = int(::GetDlgItemInt(m_hWnd, IDC_TPD_WIDTH, &ok, FALSE));
    if (!ok || value < 1 || value > 2970) return;
    m_nCellWidth = value;
    const int oldTotal = TotalWidth(m_pTable);
    m_pTable->SetColumnWidth(m_nFocusColumn - 1, m_nCellWidth);
    LayoutGrid();
    FollowWidth(oldTotal);
}

void CDrawTablePropertiesDlg::OnAngleChange()
{
    if (m_bWriting || !m_pTable) return;
    BOOL ok = FALSE;
    const int value = int(::GetDlgItemInt(m_hWnd, IDC_TPD_ANGLE, &ok, FALSE));
    // Out of range it is refused with the range message when the dialog's data are taken.
    if (!ok || value < 0 || value > 3600) return;
    m_nAngle = value;
    // Marks the area at the old angle before the turn; the second call marks the one at the new
    // angle.
    InvalidateTable();
    m_pTable->SetAngle(m_nAngle);
    InvalidateTable();
}

void CDrawTablePropertiesDlg::OnPreview()
{
    // The flag is set first because InvalidateTable depends on it: switching the preview on
    // repaints the table with the edits made so far, switching it off requests no repaint.
    m_bPreview = ::IsDlgButtonChecked(m_hWnd, IDC_TPD_PREVIEW) == BST_CHECKED;
    InvalidateTable();
}

void CDrawTablePropertiesDlg::OnZoomChange()
{
    const int index = int(::SendDlgItemMessage(m_hWnd, IDC_TPD_ZOOM, CB_GETCURSEL, 0, 0));
    if (index < 0) return;
    // Stored even when the factor stays the same, because index 0 also decides whether later
    // layouts calculate the best fit again.
    m_nZoomIndex = index;
    const double factor = index == 0 ? BestZoom() : index / 10.0;
    if (factor == m_dZoom) return;
    m_dZoom = factor;
    m_grid.SetZoom(m_dZoom);
    LayoutGrid();
}

void CDrawTablePropertiesDlg::OnCellProperties()
{
    // Serves cell, row and column commands alike, as the menu for a heading has already selected
    // its whole line.
    const std::vector<CTableCellObject*> cells = SelectedCells();
    if (cells.empty() || !m_pTable) return;
    CTableCellPropertySheet::Edit(cells, m_pTable, m_pView, this, m_bPreview != FALSE);
    // Enough to show the edits, as the layout reads text, colour, format and font from the cells
    // again.
    LayoutGrid();
}

// ---- export and import ---------------------------------------------------------------------------

void CDrawTablePropertiesDlg::OnExport()
{
    if (!m_pTable || !m_pTable->GetTableModel()) return;
    CString filter;
    filter.LoadString(IDS_TABLE_TEXT_FILTER);
    CFileDialog file(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this, 76);
    if (file.DoModal() != IDOK) return;
    CTableExportImportDlg options(this);
    if (options.DoModal() != IDOK) return;
    // GetQualifier hands over an array that the caller has to free; the smart pointer does so on
    // every way out.
    std::unique_ptr<char[]> qualifier(options.GetQualifier());
    // The model reports a failed write itself.
    m_pTable->GetTableModel()->ExportText(file.GetPathName(), options.GetSeparator(), qualifier.get());
}

void CDrawTablePropertiesDlg::OnImport()
{
    if (!m_pTable || !m_pTable->GetTableModel()) return;
    CString filter;
    filter.LoadString(IDS_TABLE_TEXT_FILTER);
    CFileDialog file(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, filter, this, 76);
    if (file.DoModal() != IDOK) return;
    CTableExportImportDlg options(this);
    if (options.DoModal() != IDOK) return;
    std::unique_ptr<char[]> qualifier(options.GetQualifier());
    // The import may change the object's rectangle, so the old area is marked before it and the
    // new one at the end.
    InvalidateTable();
    if (!ImportText(m_pTable, file.GetPathName(), options.GetSeparator(), qualifier.get())) return;
    // Filled from nothing, because the counts and the cell pointers in the grid date from before
    // the import.
    FillGrid();
    InvalidateTable();
}

// Works on the table alone, without the grid or the dialog's members. Both directions are rescaled
// in one rectangle by the rule of FollowHeight and FollowWidth; false leaves position and
// backgrounds untouched.
bool CDrawTablePropertiesDlg::ImportText(CDrawTable* pTable, const CString& strPath, char cSeparator,
                                         const char* pQualifier)
{
    if (!pTable || !pTable->GetTableModel()) return false;
    const int oldWidth = TotalWidth(pTable), oldHeight = TotalHeight(pTable);
    if (!pTable->GetTableModel()->ImportText(strPath, cSeparator, pQualifier)) return false;
    // Forced for all picture backgrounds and not just the dirty ones, because the import may have
    // changed the rectangles they cover.
    pTable->PrepareBackgrounds(true);
    CRect pos = pTable->GetPosition();
    pos.NormalizeRect();
    if (const int width = TotalWidth(pTable); width != oldWidth && oldWidth > 0)
        pos.right = pos.left + ScaledExtent(pos.Width(), width, oldWidth);
    if (const int height = TotalHeight(pTable); height != oldHeight && oldHeight > 0)
        pos.bottom = pos.top + ScaledExtent(pos.Height(), height, oldHeight);
    pTable->SetPosition(pos);
    return true;
}
