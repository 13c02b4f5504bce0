#include "platform/grid/GridCtrl.h"

#include "platform/user/controls/ControlInternal.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <memory>
#include <vector>

struct CGridCtrl::Model
{
    std::vector<std::vector<std::unique_ptr<CGridCellBase>>> rows;
    int columns = 0;
    int fixedRows = 0;
    int fixedColumns = 0;
    std::vector<int> heights;
    std::vector<int> widths;
    int focusRow = -1, focusColumn = -1;

    void Resize(int nRows, int nCols)
    {
        rows.resize(size_t(nRows));
        for (auto& r : rows) {
            size_t old = r.size();
            r.resize(size_t(nCols));
            for (size_t c = old; c < r.size(); ++c) r[c] = std::make_unique<CGridCellBase>();
        }
        columns = nCols;
        heights.resize(size_t(nRows), kDefaultHeight);
        widths.resize(size_t(nCols), kDefaultWidth);
    }
    static constexpr int kDefaultHeight = 20;
    static constexpr int kDefaultWidth = 80;
};

namespace {

Qt::Alignment AlignmentOf(UINT format)
{
    Qt::Alignment a = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    a |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

// The grid's window: a Qt table that shows the grid object's cells and hands edits back.
class GridControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    void create(const CREATESTRUCT&) override
    {
        auto* t = new QTableWidget;
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        // Rows and columns take the sizes the grid sets, however small.
        t->horizontalHeader()->setMinimumSectionSize(1);
        t->verticalHeader()->setMinimumSectionSize(1);
        t->setWordWrap(false);
        t->setDragEnabled(false);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(t, &QTableWidget::itemChanged, t, [this](QTableWidgetItem* item) { edited(item); });
        QObject::connect(t, &QTableWidget::itemSelectionChanged, t, [this] { selectionChanged(); });
        QObject::connect(t, &QTableWidget::currentCellChanged, t, [this](int row, int col, int, int) {
            if (!model || quiet()) return;
            model->focusRow = row;
            model->focusColumn = col;
            NM_GRIDVIEW nm{};
            nm.iRow = row;
            nm.iColumn = col;
            notify(GVN_SELCHANGED, &nm.hdr);
        });
        setNative(t);
    }

    UINT dlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    QTableWidget* table() const { return qobject_cast<QTableWidget*>(m_native.data()); }

    void syncAll(const CGridCtrl& grid)
    {
        QTableWidget* t = table();
        if (!t || !model) return;
        Quiet q(this);
        t->setRowCount(int(model->rows.size()));
        t->setColumnCount(model->columns);
        for (int r = 0; r < int(model->rows.size()); ++r) {
            t->setRowHeight(r, model->heights[size_t(r)]);
            for (int c = 0; c < model->columns; ++c) syncCell(grid, r, c);
        }
        for (int c = 0; c < model->columns; ++c) t->setColumnWidth(c, model->widths[size_t(c)]);
        syncBehaviour(grid);
    }

    void syncBehaviour(const CGridCtrl& grid)
    {
        QTableWidget* t = table();
        if (!t) return;
        t->setSelectionMode(grid.IsSelectable() ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::NoSelection);
        t->setEditTriggers(grid.IsEditable() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                   QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                             : QAbstractItemView::NoEditTriggers);
        t->setStyleSheet(QString("QTableWidget::item { padding: %1px; }").arg(grid.GetDefCellMargin()));
    }

    void syncCell(const CGridCtrl& grid, int r, int c)
    {
        QTableWidget* t = table();
        if (!t || !model) return;
        Quiet q(this);
        const CGridCellBase* cell = model->rows[size_t(r)][size_t(c)].get();
        QTableWidgetItem* item = t->item(r, c);
        if (!item) {
            item = new QTableWidgetItem;
            t->setItem(r, c, item);
        }
        QString text = QtText(cell->GetText());
        item->setText(text);
        item->setTextAlignment(AlignmentOf(cell->GetFormat()));
        item->setToolTip(grid.GetTitleTips() ? text : QString());
        bool fixed = r < model->fixedRows || c < model->fixedColumns;
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        if (!fixed) flags |= Qt::ItemIsSelectable;
        if (!fixed && !(cell->GetState() & GVIS_READONLY)) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        item->setSelected(!fixed && (cell->GetState() & GVIS_SELECTED));
        const COLORREF back = cell->GetBackClr();
        item->setBackground(fixed                 ? QBrush(SysQColor(COLOR_BTNFACE))
                            : back != CLR_DEFAULT ? QBrush(QColor(GetRValue(back), GetGValue(back), GetBValue(back)))
                                                  : QBrush());
    }

    // The user's selection becomes the cells' selected state.
    void selectionChanged()
    {
        QTableWidget* t = table();
        if (!t || !model || quiet()) return;
        for (int r = 0; r < t->rowCount() && r < int(model->rows.size()); ++r)
            for (int c = 0; c < t->columnCount() && c < model->columns; ++c) {
                const QTableWidgetItem* item = t->item(r, c);
                CGridCellBase* cell = model->rows[size_t(r)][size_t(c)].get();
                if (!item || !cell) continue;
                const UINT state = cell->GetState();
                cell->SetState(item->isSelected() ? state | GVIS_SELECTED : state & ~UINT(GVIS_SELECTED));
            }
    }

    void edited(QTableWidgetItem* item)
    {
        if (!model || quiet()) return;
        int r = item->row(), c = item->column();
        if (r < 0 || c < 0 || r >= int(model->rows.size()) || c >= model->columns) return;
        model->rows[size_t(r)][size_t(c)]->SetText(Utf8Of(item->text()).c_str());
        {
            Quiet q(this);
            item->setToolTip(titleTips ? item->text() : QString());
        }
        NM_GRIDVIEW nm{};
        nm.iRow = r;
        nm.iColumn = c;
        notify(GVN_ENDLABELEDIT, &nm.hdr);
    }

    CGridCtrl::Model* model = nullptr;
    bool titleTips = true;
};

GridControl* GridOf(HWND hwnd) { return hwnd ? dynamic_cast<GridControl*>(FindControl(hwnd)) : nullptr; }

} // namespace

BOOL CGridCtrl::RegisterWindowClass()
{
    RegisterControlClass(GRIDCTRL_CLASSNAME, &ControlWndProc<GridControl>, CS_DBLCLKS, nullptr);
    return TRUE;
}

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols) : m_pModel(new Model)
{
    RegisterWindowClass();
    m_pModel->Resize(std::max(0, nRows), std::max(0, nCols));
    m_pModel->fixedRows = std::clamp(nFixedRows, 0, std::max(0, nRows));
    m_pModel->fixedColumns = std::clamp(nFixedCols, 0, std::max(0, nCols));
}

CGridCtrl::~CGridCtrl()
{
    if (GridControl* g = GridOf(m_hWnd)) g->model = nullptr;
    delete m_pModel;
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    if (!CWnd::Create(GRIDCTRL_CLASSNAME, "", dwStyle, rect, pParentWnd, nID)) return FALSE;
    ApplyToWindow();
    return TRUE;
}

void CGridCtrl::ApplyToWindow() const
{
    if (GridControl* g = GridOf(m_hWnd)) {
        g->model = m_pModel;
        g->titleTips = m_bTitleTips;
        g->syncAll(*this);
    }
}

void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl)
{
    if (!rControl.GetSafeHwnd() && !pDX->m_bSaveAndValidate) {
        DDX_Control(pDX, nIDC, rControl);
        rControl.Refresh();
    }
}

int CGridCtrl::GetRowCount() const { return int(m_pModel->rows.size()); }
int CGridCtrl::GetColumnCount() const { return m_pModel->columns; }
int CGridCtrl::GetFixedRowCount() const { return m_pModel->fixedRows; }
int CGridCtrl::GetFixedColumnCount() const { return m_pModel->fixedColumns; }

BOOL CGridCtrl::SetRowCount(int nRows)
{
    if (nRows < m_pModel->fixedRows) return FALSE;
    m_pModel->Resize(nRows, m_pModel->columns);
    ApplyToWindow();
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols)
{
    if (nCols < m_pModel->fixedColumns) return FALSE;
    m_pModel->Resize(GetRowCount(), nCols);
    ApplyToWindow();
    return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    if (nFixedRows < 0) return FALSE;
    if (nFixedRows > GetRowCount()) m_pModel->Resize(nFixedRows, m_pModel->columns);
    m_pModel->fixedRows = nFixedRows;
    ApplyToWindow();
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    if (nFixedCols < 0) return FALSE;
    if (nFixedCols > GetColumnCount()) m_pModel->Resize(GetRowCount(), nFixedCols);
    m_pModel->fixedColumns = nFixedCols;
    ApplyToWindow();
    return TRUE;
}

int CGridCtrl::InsertRow(LPCTSTR lpszHeading, int nRow)
{
    if (m_pModel->columns <= 0) return -1;
    if (nRow < 0 || nRow > GetRowCount()) nRow = GetRowCount();
    std::vector<std::unique_ptr<CGridCellBase>> cells;
    for (int c = 0; c < m_pModel->columns; ++c) cells.push_back(std::make_unique<CGridCellBase>());
    cells[0]->SetText(lpszHeading);
    m_pModel->rows.insert(m_pModel->rows.begin() + nRow, std::move(cells));
    m_pModel->heights.insert(m_pModel->heights.begin() + nRow, nRow < int(m_pModel->heights.size())
                                                                   ? m_pModel->heights[size_t(nRow)]
                                                                   : Model::kDefaultHeight);
    if (nRow < m_pModel->fixedRows) ++m_pModel->fixedRows;
    if (GridControl* g = GridOf(m_hWnd); g && g->table()) {
        ControlImpl::Quiet q(g);
        g->table()->insertRow(nRow);
        g->table()->setRowHeight(nRow, m_pModel->heights[size_t(nRow)]);
        for (int c = 0; c < m_pModel->columns; ++c) g->syncCell(*this, nRow, c);
    }
    return nRow;
}

BOOL CGridCtrl::DeleteRow(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount()) return FALSE;
    m_pModel->rows.erase(m_pModel->rows.begin() + nRow);
    m_pModel->heights.erase(m_pModel->heights.begin() + nRow);
    if (nRow < m_pModel->fixedRows) --m_pModel->fixedRows;
    if (GridControl* g = GridOf(m_hWnd); g && g->table()) {
        ControlImpl::Quiet q(g);
        g->table()->removeRow(nRow);
    }
    return TRUE;
}

BOOL CGridCtrl::DeleteNonFixedRows()
{
    m_pModel->Resize(m_pModel->fixedRows, m_pModel->columns);
    ApplyToWindow();
    return TRUE;
}

int CGridCtrl::GetRowHeight(int nRow) const
{
    return nRow >= 0 && nRow < GetRowCount() ? m_pModel->heights[size_t(nRow)] : -1;
}

BOOL CGridCtrl::SetRowHeight(int nRow, int nHeight)
{
    if (nRow < 0 || nRow >= GetRowCount() || nHeight < 0) return FALSE;
    m_pModel->heights[size_t(nRow)] = nHeight;
    if (GridControl* g = GridOf(m_hWnd); g && g->table()) g->table()->setRowHeight(nRow, nHeight);
    return TRUE;
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? m_pModel->widths[size_t(nCol)] : -1;
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int nWidth)
{
    if (nCol < 0 || nCol >= GetColumnCount() || nWidth < 0) return FALSE;
    m_pModel->widths[size_t(nCol)] = nWidth;
    if (GridControl* g = GridOf(m_hWnd); g && g->table()) g->table()->setColumnWidth(nCol, nWidth);
    return TRUE;
}

CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const
{
    if (nRow < 0 || nRow >= GetRowCount() || nCol < 0 || nCol >= GetColumnCount()) return nullptr;
    return m_pModel->rows[size_t(nRow)][size_t(nCol)].get();
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR lpszText)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetText(lpszText);
    if (GridControl* g = GridOf(m_hWnd)) g->syncCell(*this, nRow, nCol);
    return TRUE;
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT nState)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetState(nState);
    if (GridControl* g = GridOf(m_hWnd)) g->syncCell(*this, nRow, nCol);
    return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    const CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetState() : 0;
}

void CGridCtrl::RedrawRow(int nRow)
{
    if (GridControl* g = GridOf(m_hWnd))
        for (int c = 0; c < GetColumnCount(); ++c) g->syncCell(*this, nRow, c);
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? CString(cell->GetText()) : CString();
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetFormat(nFormat);
    if (GridControl* g = GridOf(m_hWnd)) g->syncCell(*this, nRow, nCol);
    return TRUE;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetBackClr(cr);
    if (GridControl* g = GridOf(m_hWnd)) g->syncCell(*this, nRow, nCol);
    return TRUE;
}

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetBackClr() : CLR_DEFAULT;
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetFormat() : 0;
}

BOOL CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    if (!GetCell(nRow, nCol)) return FALSE;
    m_pModel->focusRow = nRow;
    m_pModel->focusColumn = nCol;
    if (GridControl* g = GridOf(m_hWnd); g && g->table()) {
        ControlImpl::Quiet q(g);
        g->table()->setCurrentCell(nRow, nCol);
    }
    return TRUE;
}

void CGridCtrl::GetFocusCell(int& nRow, int& nCol) const
{
    nRow = m_pModel->focusRow;
    nCol = m_pModel->focusColumn;
}

void CGridCtrl::SetEditable(BOOL bEditable)
{
    m_bEditable = bEditable;
    if (GridControl* g = GridOf(m_hWnd)) g->syncBehaviour(*this);
}

void CGridCtrl::EnableSelection(BOOL bEnable)
{
    m_bSelection = bEnable;
    if (GridControl* g = GridOf(m_hWnd)) g->syncBehaviour(*this);
}

void CGridCtrl::EnableTitleTips(BOOL bEnable)
{
    m_bTitleTips = bEnable;
    ApplyToWindow();
}

void CGridCtrl::SetRowResize(BOOL bResize) { m_bRowResize = bResize; }
void CGridCtrl::SetColumnResize(BOOL bResize) { m_bColumnResize = bResize; }

void CGridCtrl::SetDefCellMargin(int nMargin)
{
    m_nMargin = std::max(0, nMargin);
    if (GridControl* g = GridOf(m_hWnd)) g->syncBehaviour(*this);
}

void CGridCtrl::Refresh()
{
    ApplyToWindow();
    if (m_hWnd) ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
