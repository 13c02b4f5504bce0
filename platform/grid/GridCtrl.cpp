/*
 * Keeps a grid of cells in memory and shows it through a Qt table that acts as a Windows-style
 * control. The model belongs to the grid object and exists with or without a window, so cells can
 * be filled first and shown later. Changes by the program go to the model first, then to the table
 * through syncCell or syncAll. User actions come back through Qt signals and the event filter,
 * which update the model and notify the owner. Quiet separates the two directions: the signal
 * handlers return early while quiet() holds. While SetRedraw has frozen the grid, LiveGrid and
 * ApplyToWindow mark the model stale instead of syncing, and the last thaw brings the window up to
 * date.
 */
#include "platform/grid/GridCtrl.h"

#include "platform/user/DialogApi.h"
#include "platform/user/controls/ControlInternal.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// The grid's data, owned by CGridCtrl and only pointed to by its window. Fixed rows and columns
// are the leading ones: with fixedRows 1 and fixedColumns 1, cells (0,5) and (5,0) are fixed while
// (1,1) is a data cell.
struct CGridCtrl::Model
{
    // Indexed as rows[r][c], with the same number of cells, columns, in every row. The cells are
    // held by pointer, so inserting a row or column moves the pointers and not the cells, and an
    // address got from GetCell holds until that cell is removed.
    std::vector<std::vector<std::unique_ptr<CGridCellBase>>> rows;
    // Kept apart from rows because a grid may have columns while it has no rows yet.
    int columns = 0;
    int fixedRows = 0;
    int fixedColumns = 0;
    // Pixel sizes, one height per row and one width per column. Whatever adds or removes a line
    // has to change these together with rows, since they are indexed without further checks.
    std::vector<int> heights;
    std::vector<int> widths;
    // Both are -1 while no cell has the focus.
    int focusRow = -1, focusColumn = -1;
    // Fallback values, not patterns for new cells: syncCell asks defaultCell for a background and
    // GetItemMargin asks either one for a margin when the cell itself has none.
    CGridCellBase defaultCell, fixedCell;
    // The line whose border the user drags; -1 for none.
    int resizeColumn = -1, resizeRow = -1;
    // How far the pointer was from the dragged border when it took it.
    int resizeGrab = 0;
    // Nesting of SetRedraw(FALSE); while above 0 the window waits, and stale says that it
    // has to be brought up to date when drawing is allowed again.
    int frozen = 0;
    bool stale = false;

    // Existing cells inside the new size keep their contents, cut-off cells are destroyed, and new
    // places get fresh cells. Going from 2x3 to 3x4 adds one cell to rows 0 and 1 and four to row
    // 2. The fixed counts are not touched, so callers have to keep them within the new size.
    void Resize(int nRows, int nCols)
    {
        rows.resize(size_t(nRows));
        for (auto& r : rows) {
            size_t old = r.size();
            r.resize(size_t(nCols));
            // A resized row holds null pointers from its old length on; filling them here lets the
            // rest of the code use a cell without testing it.
            for (size_t c = old; c < r.size(); ++c) r[c] = std::make_unique<CGridCellBase>();
        }
        if (nRows == 0) columns = 0;
        columns = nCols;
        heights.resize(size_t(nRows), kDefaultHeight);
        widths.resize(size_t(nCols), kDefaultWidth);
    }
    static constexpr int kDefaultHeight = 20;
    static constexpr int kDefaultWidth = 80;
};

namespace {

// DT_LEFT and DT_TOP are zero and cannot be tested as bits, so they are what remains when no other
// flag is set. DT_CENTER wins over DT_RIGHT, and DT_VCENTER over DT_BOTTOM. For example DT_RIGHT |
// DT_VCENTER gives AlignRight with AlignVCenter.
Qt::Alignment AlignmentOf(UINT format)
{
    Qt::Alignment a = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    a |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

class GridControl;

// The grid's Qt table. Tab and Shift+Tab in a cell's editor end the edit and go on to the next
// or previous data cell, past the fixed rows and columns, and edit it.
class GridTable : public QTableWidget
{
public:
    explicit GridTable(GridControl* control) : m_control(control) {}

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    GridControl* m_control;
};

// Paints a cell as Qt does and then the edge lines the grid object asks for; tells the owner
// when an edit begins (a negative answer refuses it).
class GridDelegate : public QStyledItemDelegate
{
public:
    GridDelegate(GridControl* control, QObject* parent) : QStyledItemDelegate(parent), m_control(control) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // A cell's editor is open.
    bool editing() const { return !m_editor.isNull(); }

private:
    GridControl* m_control;
    // Mutable because Qt's createEditor and destroyEditor are const. It is what editing() reports,
    // and through it dlgCode decides who gets the keys.
    mutable QPointer<QWidget> m_editor;
};

// The grid's window: a Qt table that shows the grid object's cells and hands edits back.
class GridControl : public ControlImpl, public QObject
{
public:
    using ControlImpl::ControlImpl;

    // Builds the table and connects its signals. No model is attached at this point, and the
    // handlers return while model is null; ApplyToWindow attaches it and fills the table.
    void create(const CREATESTRUCT&) override
    {
        auto* t = new GridTable(this);
        t->setItemDelegate(new GridDelegate(this, t));
        // Mouse events of a Qt item view arrive at its viewport, not at the table itself, so the
        // filter for border drags has to sit there.
        t->viewport()->installEventFilter(this);
        // Without tracking, Qt reports moves only while a button is down, and the cursor could not
        // change when the pointer merely passes over a border.
        t->viewport()->setMouseTracking(true);
        QObject::connect(t, &QTableWidget::itemSelectionChanged, t, [this] { selectionFromTable(); });
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        // Rows and columns take the sizes the grid sets, however small.
        t->horizontalHeader()->setMinimumSectionSize(1);
        t->verticalHeader()->setMinimumSectionSize(1);
        t->setWordWrap(false);
        t->setDragEnabled(false);
        // Editing stays off until syncBehaviour sets the triggers from the grid's own setting.
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(t, &QTableWidget::itemChanged, t, [this](QTableWidgetItem* item) { edited(item); });
        QObject::connect(t, &QTableWidget::itemSelectionChanged, t, [this] { selectionChanged(); });
        // A move of the current cell by the user, or by tabFrom, is recorded as the focus cell
        // before the owner is told, so GetFocusCell already gives the new place inside the
        // notification.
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

    // While a cell is edited its keys are the grid's: Return takes the text, Escape drops it and
    // Tab moves on, none of them reaching the dialog's buttons or navigation.
    UINT dlgCode() const override
    {
        // The editing state lives in the delegate, so it is asked for at each call; with no table
        // the control claims only arrows and characters.
        QTableWidget* t = table();
        auto* d = t ? dynamic_cast<GridDelegate*>(t->itemDelegate()) : nullptr;
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (d && d->editing() ? DLGC_WANTALLKEYS : 0);
    }
    bool takesWheel() const override { return true; }

    // The user's selection reaches the cells' selected state.
    void selectionFromTable()
    {
        QTableWidget* t = table();
        if (!t || !model || quiet()) return;
        for (auto& row : model->rows)
            for (auto& cell : row) cell->SetSelected(false);
        for (const QModelIndex& i : t->selectionModel()->selectedIndexes())
            if (CGridCellBase* cell = grid ? grid->GetCell(i.row(), i.column()) : nullptr) cell->SetSelected(true);
    }

    // A drag of a column border starts in the fixed rows, of a row border in the fixed columns.
    bool eventFilter(QObject*, QEvent* e) override
    {
        QTableWidget* t = table();
        if (!t || !model || !grid) return false;
        const auto type = e->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint at = me->position().toPoint();
        if (type == QEvent::MouseMove && (model->resizeColumn >= 0 || model->resizeRow >= 0)) {
            // The grab offset keeps the border at the same distance from the pointer. If column 0
            // starts at 0 with width 80 and is pressed at x 78, the grab is 2; moving to x 100
            // gives 100 + 2 - 0 = 102. The width stops at 1, so dragging past the column's left
            // edge cannot make it zero or negative.
            if (model->resizeColumn >= 0)
                grid->SetColumnWidth(
                    model->resizeColumn,
                    std::max(1, at.x() + model->resizeGrab - t->columnViewportPosition(model->resizeColumn)));
            else
                grid->SetRowHeight(model->resizeRow,
                                   std::max(1, at.y() + model->resizeGrab - t->rowViewportPosition(model->resizeRow)));
            return true;
        }
        if (type == QEvent::MouseButtonRelease && (model->resizeColumn >= 0 || model->resizeRow >= 0)) {
            grid->EndResize();
            return true;
        }
        int column = -1, row = -1;
        const int atRow = t->rowAt(at.y()), atColumn = t->columnAt(at.x());
        constexpr int kSlack = 3;
        // Borders are measured at a column's right edge and match within 3 pixels either side. The
        // search does not stop at the first match, so of several borders close together the last
        // one is taken.
        if (atRow >= 0 && atRow < model->fixedRows && grid->GetColumnResize())
            for (int c = 0; c < model->columns; ++c)
                if (std::abs(t->columnViewportPosition(c) + t->columnWidth(c) - at.x()) <= kSlack) column = c;
        // A column border has priority: in the corner where fixed rows and fixed columns meet, a
        // row border is looked for only if no column border was near.
        if (column < 0 && atColumn >= 0 && atColumn < model->fixedColumns && grid->GetRowResize())
            for (int r = 0; r < int(model->rows.size()); ++r)
                if (std::abs(t->rowViewportPosition(r) + t->rowHeight(r) - at.y()) <= kSlack) row = r;
        // The move is passed on after the cursor is set, because the table still needs it, for
        // example to extend a selection.
        if (type == QEvent::MouseMove) {
            t->viewport()->setCursor(column >= 0 ? Qt::SplitHCursor : row >= 0 ? Qt::SplitVCursor : Qt::ArrowCursor);
            return false;
        }
        if (type != QEvent::MouseButtonPress || me->button() != Qt::LeftButton || (column < 0 && row < 0)) return false;
        if (column >= 0) {
            // The grab is stored before the drag begins, as the next mouse move already computes
            // with it.
            model->resizeGrab = t->columnViewportPosition(column) + t->columnWidth(column) - at.x();
            grid->BeginColumnResize(column);
        } else {
            model->resizeGrab = t->rowViewportPosition(row) + t->rowHeight(row) - at.y();
            grid->BeginRowResize(row);
        }
        return true;
    }

    // Tab from the cell's editor: the next data cell along the row, else the first data column
    // of the next row (Shift+Tab the same way back), is made the focus cell and edited. Past the
    // last data cell, or before the first, the keyboard goes on to the dialog's next or previous
    // control.
    void tabFrom(int row, int column, bool forward)
    {
        QTableWidget* t = table();
        if (!t || !model) return;
        const int rows = int(model->rows.size()), columns = model->columns;
        const int firstRow = model->fixedRows, firstColumn = model->fixedColumns;
        if (forward) {
            if (column + 1 < columns)
                ++column;
            else if (row + 1 < rows) {
                ++row;
                column = firstColumn;
            } else
                row = -1;
        } else {
            if (column > firstColumn)
                --column;
            else if (row > firstRow) {
                --row;
                column = columns - 1;
            } else
                row = -1;
        }
        if (row < firstRow || column < firstColumn || column >= columns) {
            // For WM_NEXTDLGCTL a last argument of FALSE means a relative move: 0 goes to the next
            // control and 1 to the previous one.
            SendMessage(ControlImpl::parent(), WM_NEXTDLGCTL, forward ? 0 : 1, FALSE);
            return;
        }
        // Done without Quiet on purpose: the currentCellChanged handler then records the focus
        // cell and tells the owner, as for any move by the user. A read-only cell gets the focus
        // but no editor.
        t->setCurrentCell(row, column);
        if (QTableWidgetItem* item = t->item(row, column); item && (item->flags() & Qt::ItemIsEditable))
            t->editItem(item);
    }

    // A row or column of -1 means that the event concerns a whole line, as the resize
    // notifications do. The structure lives on the stack, so its address is good only during the
    // call.
    void notifyCell(UINT code, int row, int col) const
    {
        NM_GRIDVIEW nm{};
        nm.iRow = row;
        nm.iColumn = col;
        notify(code, &nm.hdr);
    }

    // The same message as notifyCell, for events where the owner's answer matters; createEditor
    // uses it to let the owner refuse an edit.
    LRESULT notifyCellResult(UINT code, int row, int col) const
    {
        NM_GRIDVIEW nm{};
        nm.iRow = row;
        nm.iColumn = col;
        return notify(code, &nm.hdr);
    }

    // Null when the control has no table widget, which is why callers test the result before using
    // it.
    QTableWidget* table() const { return qobject_cast<QTableWidget*>(m_native.data()); }

    // Rebuilds the whole table from the model. The row and column counts come first, because sizes
    // and items can only be set on lines that the table already has.
    void syncAll(const CGridCtrl& grid)
    {
        QTableWidget* t = table();
        if (!t || !model) return;
        Quiet q(this);
        // One pass with the window's painting and the per-item change signals held back: the
        // view is repainted once at the end instead of locating every cell it is told of.
        const bool updates = t->updatesEnabled();
        t->setUpdatesEnabled(false);
        t->setRowCount(int(model->rows.size()));
        t->setColumnCount(model->columns);
        for (int r = 0; r < int(model->rows.size()); ++r) t->setRowHeight(r, model->heights[size_t(r)]);
        for (int c = 0; c < model->columns; ++c) t->setColumnWidth(c, model->widths[size_t(c)]);
        {
            // The blocker covers only the cells. The headers and the view must hear the signals
            // from setRowCount and setColumnCount above, or they would keep the old shape.
            const QSignalBlocker blocker(t->model());
            for (int r = 0; r < int(model->rows.size()); ++r)
                for (int c = 0; c < model->columns; ++c) syncCell(grid, r, c, true);
        }
        syncBehaviour(grid);
        // Painting is switched on again only if it was on before, so a caller's own hold on
        // updates survives.
        if (updates) t->setUpdatesEnabled(true);
        // With the model's signals blocked the view has not heard that any cell changed, so it is
        // told to repaint here.
        t->viewport()->update();
    }

    // Applies the settings that hold for the table as a whole. The edit triggers only open the
    // way: syncCell still decides cell by cell through the item's editable flag. A margin of 3
    // gives every item a padding of 3px.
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

    // Brings one cell to its item. A detached item is taken out of the table while it is set
    // and put back: no change signal per value, and the table learns the item's place anew
    // (after lines were inserted it would otherwise look each item up among all of them).
    void syncCell(const CGridCtrl& grid, int r, int c, bool detach = false)
    {
        QTableWidget* t = table();
        if (!t || !model) return;
        Quiet q(this);
        const CGridCellBase* cell = model->rows[size_t(r)][size_t(c)].get();
        // takeItem hands ownership of the item to this function, and setItem near the end gives it
        // back to the table; a return in between would lose the item and leave the place empty.
        QTableWidgetItem* item = detach ? t->takeItem(r, c) : t->item(r, c);
        if (!item) {
            item = new QTableWidgetItem;
            if (!detach) t->setItem(r, c, item);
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
        const COLORREF back = cell->GetBackClr();
        const COLORREF defBack = model->defaultCell.GetBackClr();
        // The first match wins: a fixed cell has the button face colour whatever its own colour
        // is, then comes the cell's own colour, then the default cell's, and last an empty brush.
        // The empty brush also removes a colour that an earlier sync left on the item.
        item->setBackground(fixed                    ? QBrush(SysQColor(COLOR_BTNFACE))
                            : back != CLR_DEFAULT    ? QBrush(QtColor(back))
                            : defBack != CLR_DEFAULT ? QBrush(QtColor(defBack))
                                                     : QBrush());
        const COLORREF fore = cell->GetTextClr();
        item->setForeground(fore != CLR_DEFAULT ? QBrush(QtColor(fore)) : QBrush());
        if (const LOGFONT* lf = cell->GetFont()) {
            // Cells share a few fonts: the last one made is kept.
            if (!m_hasFont || std::memcmp(lf, &m_lastLogFont, sizeof(LOGFONT)) != 0) {
                // The font handle is needed only for the conversion to a QFont and is released
                // straight after it, so the cache holds no system handle.
                HFONT h = CreateFontIndirect(lf);
                m_lastFont = QtFontOf(h);
                DeleteObject(h);
                m_lastLogFont = *lf;
                m_hasFont = true;
            }
            item->setFont(m_lastFont);
        } else {
            // Set even without a font of its own, because the item may still carry one from an
            // earlier sync.
            item->setFont(QFont());
        }
        if (detach) t->setItem(r, c, item);
        // Only a change of the selected state goes to the selection.
        if (QItemSelectionModel* selection = t->selectionModel()) {
            const QModelIndex index = t->model()->index(r, c);
            // A fixed cell counts as not selected here even if its state says otherwise, since its
            // item is not selectable.
            const bool wanted = !fixed && cell->IsSelected();
            if (selection->isSelected(index) != wanted)
                selection->select(index, wanted ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
        }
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
                // Only the selected bit is changed; the other bits, such as GVIS_READONLY, are
                // carried over from the state just read.
                cell->SetState(item->isSelected() ? state | GVIS_SELECTED : state & ~UINT(GVIS_SELECTED));
            }
    }

    // Runs when an item changes outside Quiet, which is how a finished edit arrives. The text is
    // stored in the cell before the owner is notified, so the owner reads the new text from the
    // grid.
    void edited(QTableWidgetItem* item)
    {
        if (!model || quiet()) return;
        int r = item->row(), c = item->column();
        if (r < 0 || c < 0 || r >= int(model->rows.size()) || c >= model->columns) return;
        model->rows[size_t(r)][size_t(c)]->SetText(Utf8Of(item->text()).c_str());
        {
            // Setting the tooltip raises itemChanged again; without Quiet this handler would call
            // itself and notify the owner more than once.
            Quiet q(this);
            item->setToolTip(titleTips ? item->text() : QString());
        }
        notifyCell(GVN_ENDLABELEDIT, r, c);
    }

    // Neither pointer is owned. ApplyToWindow sets both and the grid's destructor clears them, so
    // code run from the window has to test them first.
    CGridCtrl::Model* model = nullptr;
    CGridCtrl* grid = nullptr;
    // The window's copy of the grid's setting, used by edited, and renewed by ApplyToWindow.
    bool titleTips = true;

private:
    // Holds the description that m_lastFont was made from; it means nothing until m_hasFont is
    // true.
    LOGFONT m_lastLogFont{};
    QFont m_lastFont;
    bool m_hasFont = false;
};

// The edges are drawn after Qt's own painting, so they lie over the cell's background and
// selection. Sides 0 to 3 are left, top, right and bottom.
void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(p, opt, index);
    GridCellEdge edges[4];
    if (!m_control->grid || !m_control->grid->GetCellEdges(index.row(), index.column(), edges)) return;
    const QRect r = opt.rect;
    for (int side = 0; side < 4; ++side) {
        // The thickness is limited to the cell: top and bottom lines, the odd sides, by its
        // height, left and right lines by its width.
        const int n = std::min(edges[side].lines, side % 2 ? r.height() : r.width());
        if (n <= 0) continue;
        const QColor colour = QtColor(edges[side].colour);
        switch (side) {
        case 0: p->fillRect(QRect(r.left(), r.top(), n, r.height()), colour); break;
        case 1: p->fillRect(QRect(r.left(), r.top(), r.width(), n), colour); break;
        // QRect::right() is the last pixel inside the rectangle, hence the + 1. With left 10,
        // width 80 and n 2, right() is 89 and the line starts at 88, covering pixels 88 and 89.
        case 2: p->fillRect(QRect(r.right() + 1 - n, r.top(), n, r.height()), colour); break;
        default: p->fillRect(QRect(r.left(), r.bottom() + 1 - n, r.width(), n), colour); break;
        }
    }
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& index) const
{
    // The owner is asked before any widget exists; returning null makes Qt open no editor.
    if (m_control->notifyCellResult(GVN_BEGINLABELEDIT, index.row(), index.column()) < 0) return nullptr;
    m_editor = QStyledItemDelegate::createEditor(parent, opt, index);
    return m_editor;
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Cleared at once because Qt deletes the editor later, from its event loop, and until then
    // editing() would still report an open editor.
    if (editor == m_editor) m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// Only the two hints that stand for Tab and Shift+Tab are handled here; the others, such as those
// for Return and Escape, go to Qt unchanged.
void GridTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    if (!forward && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    // The text is in the cell already (and the owner told): the edit ends where it was.
    const QPersistentModelIndex from = currentIndex();
    // NoHint keeps Qt from moving to a cell by its own rules, which know nothing of fixed rows and
    // columns. The persistent index follows its cell if lines are inserted or removed meanwhile,
    // and turns invalid if the cell goes.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (from.isValid()) m_control->tabFrom(from.row(), from.column(), forward);
}

// Null for no window and also for a window of another kind, so one test at the caller covers both.
GridControl* GridOf(HWND hwnd) { return hwnd ? dynamic_cast<GridControl*>(FindControl(hwnd)) : nullptr; }

// The window to bring a change to now; null while drawing is held back (the window is then
// brought up to date as a whole when it is allowed again).
GridControl* LiveGrid(const CGridCtrl& grid)
{
    if (grid.GetModel()->frozen > 0) {
        grid.GetModel()->stale = true;
        return nullptr;
    }
    return GridOf(grid.GetSafeHwnd());
}

} // namespace

BOOL CGridCtrl::RegisterWindowClass()
{
    RegisterControlClass(GRIDCTRL_CLASSNAME, &ControlWndProc<GridControl>, CS_DBLCLKS, nullptr);
    return TRUE;
}

// The fixed counts are limited to the real size: 2 rows with 5 fixed rows asked for gives 2 fixed
// rows. Negative sizes count as 0.
CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols) : m_pModel(new Model)
{
    RegisterWindowClass();
    m_pModel->Resize(std::max(0, nRows), std::max(0, nCols));
    m_pModel->fixedRows = std::clamp(nFixedRows, 0, std::max(0, nRows));
    m_pModel->fixedColumns = std::clamp(nFixedCols, 0, std::max(0, nCols));
}

CGridCtrl::~CGridCtrl()
{
    // The window is cut off before the model is deleted, because table signals and mouse events
    // may still arrive afterwards and test these pointers for null.
    if (GridControl* g = GridOf(m_hWnd)) {
        g->model = nullptr;
        g->grid = nullptr;
    }
    delete m_pModel;
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    if (!CWnd::Create(GRIDCTRL_CLASSNAME, "", dwStyle, rect, pParentWnd, nID)) return FALSE;
    ApplyToWindow();
    return TRUE;
}

// Attaches the model to the window and brings the whole window up to date. The pointers are set
// even while the grid is frozen, so that user events find the model; only the costly sync waits.
void CGridCtrl::ApplyToWindow() const
{
    if (GridControl* g = GridOf(m_hWnd)) {
        g->model = m_pModel;
        g->grid = const_cast<CGridCtrl*>(this);
        g->titleTips = m_bTitleTips;
        if (m_pModel->frozen > 0)
            m_pModel->stale = true;
        else
            g->syncAll(*this);
    }
}

// Attaches the control only on the first load pass, while it has no window yet. Refresh then shows
// whatever was put into the grid before the dialog existed.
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
    // The fixed count is at least 0, so this also refuses a negative row count.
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

// Asking for more fixed rows than there are makes the grid grow: 2 rows with SetFixedRowCount(3)
// become 3 rows, all of them fixed. The rows are added before the count is stored, to keep it
// within the grid.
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

// A position outside 0 to the row count, such as -1, appends. Returns the place used, or -1 when
// there are no columns, because the heading needs a cell in column 0.
int CGridCtrl::InsertRow(LPCTSTR lpszHeading, int nRow)
{
    if (m_pModel->columns <= 0) return -1;
    if (nRow < 0 || nRow > GetRowCount()) nRow = GetRowCount();
    std::vector<std::unique_ptr<CGridCellBase>> cells;
    for (int c = 0; c < m_pModel->columns; ++c) cells.push_back(std::make_unique<CGridCellBase>());
    cells[0]->SetText(lpszHeading);
    m_pModel->rows.insert(m_pModel->rows.begin() + nRow, std::move(cells));
    // The new row takes the height of the row it pushes down; at the end there is none and the
    // default is used.
    m_pModel->heights.insert(m_pModel->heights.begin() + nRow, nRow < int(m_pModel->heights.size())
                                                                   ? m_pModel->heights[size_t(nRow)]
                                                                   : Model::kDefaultHeight);
    // Inserting above a fixed row makes the new row fixed too, and the rows below keep their kind.
    // With fixedRows 1, inserting at 0 raises it to 2, while inserting at 1 adds a data row.
    if (nRow < m_pModel->fixedRows) ++m_pModel->fixedRows;
    // The model is complete by now, as syncCell reads the new row, its height and the fixed counts
    // from it. Only the new row needs a sync, since the table moves the others along.
    if (GridControl* g = LiveGrid(*this); g && g->table()) {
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
    // Removing a fixed row lowers the count; otherwise the first data row would move up and become
    // fixed.
    if (nRow < m_pModel->fixedRows) --m_pModel->fixedRows;
    if (GridControl* g = LiveGrid(*this); g && g->table()) {
        ControlImpl::Quiet q(g);
        g->table()->removeRow(nRow);
    }
    return TRUE;
}

// Cutting the grid down to its fixed rows leaves the headings, the columns and their widths as
// they were.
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
    // The model takes the size even while the window is frozen or absent; the next full sync
    // applies it.
    m_pModel->heights[size_t(nRow)] = nHeight;
    if (GridControl* g = LiveGrid(*this); g && g->table()) g->table()->setRowHeight(nRow, nHeight);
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
    if (GridControl* g = LiveGrid(*this); g && g->table()) g->table()->setColumnWidth(nCol, nWidth);
    return TRUE;
}

// The bounds check that the per-cell getters and setters rely on. The cell stays owned by the
// grid, and changing it through the pointer does not update the window; RedrawRow or Refresh does.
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
    // syncCell works under Quiet, so a text set by the program does not send the owner
    // GVN_ENDLABELEDIT.
    if (GridControl* g = LiveGrid(*this)) g->syncCell(*this, nRow, nCol);
    return TRUE;
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT nState)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetState(nState);
    if (GridControl* g = LiveGrid(*this)) g->syncCell(*this, nRow, nCol);
    return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    const CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetState() : 0;
}

// Shows changes made directly on the cells of a row, for instance through GetCell.
void CGridCtrl::RedrawRow(int nRow)
{
    if (GridControl* g = LiveGrid(*this))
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
    if (GridControl* g = LiveGrid(*this)) g->syncCell(*this, nRow, nCol);
    return TRUE;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetBackClr(cr);
    if (GridControl* g = LiveGrid(*this)) g->syncCell(*this, nRow, nCol);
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
    // The model is set here because the table's own signal is ignored under Quiet. That also means
    // the owner gets no GVN_SELCHANGED for a move made by the program.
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
    // Tooltips are stored in each item, so changing this setting needs a full sync and not just
    // syncBehaviour.
    ApplyToWindow();
}

// No window update is needed: the event filter asks for these settings whenever it looks for a
// border.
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
    // While frozen, the call above has only marked the model stale, and drawing now would show the
    // old contents.
    if (m_hWnd && m_pModel->frozen == 0)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Calls nest. After two calls with FALSE, the first TRUE lowers frozen from 2 to 1 and returns;
// the second reaches 0 and refreshes, but only if something changed meanwhile. A surplus TRUE is
// ignored, so the count cannot go below 0.
void CGridCtrl::SetRedraw(BOOL bAllowDraw)
{
    if (!bAllowDraw) {
        ++m_pModel->frozen;
        return;
    }
    if (m_pModel->frozen == 0 || --m_pModel->frozen > 0 || !m_pModel->stale) return;
    m_pModel->stale = false;
    Refresh();
}

// Works like InsertRow turned sideways, except that it also works on an empty grid, which is how
// the first column can be made. The heading goes into row 0 and is dropped if there are no rows.
int CGridCtrl::InsertColumn(LPCTSTR lpszHeading, int nCol)
{
    if (nCol < 0 || nCol > GetColumnCount()) nCol = GetColumnCount();
    for (auto& row : m_pModel->rows) row.insert(row.begin() + nCol, std::make_unique<CGridCellBase>());
    ++m_pModel->columns;
    m_pModel->widths.insert(m_pModel->widths.begin() + nCol, nCol < int(m_pModel->widths.size())
                                                                 ? m_pModel->widths[size_t(nCol)]
                                                                 : Model::kDefaultWidth);
    if (nCol < m_pModel->fixedColumns) ++m_pModel->fixedColumns;
    if (!m_pModel->rows.empty()) m_pModel->rows[0][size_t(nCol)]->SetText(lpszHeading);
    if (GridControl* g = LiveGrid(*this); g && g->table()) {
        ControlImpl::Quiet q(g);
        g->table()->insertColumn(nCol);
        g->table()->setColumnWidth(nCol, m_pModel->widths[size_t(nCol)]);
        for (int r = 0; r < GetRowCount(); ++r) g->syncCell(*this, r, nCol);
    }
    return nCol;
}

BOOL CGridCtrl::DeleteColumn(int nCol)
{
    if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    for (auto& row : m_pModel->rows) row.erase(row.begin() + nCol);
    --m_pModel->columns;
    m_pModel->widths.erase(m_pModel->widths.begin() + nCol);
    // As with rows, the fixed count shrinks along with the fixed part, so that no data column
    // becomes fixed.
    if (nCol < m_pModel->fixedColumns) --m_pModel->fixedColumns;
    if (GridControl* g = LiveGrid(*this); g && g->table()) {
        ControlImpl::Quiet q(g);
        g->table()->removeColumn(nCol);
    }
    return TRUE;
}

BOOL CGridCtrl::DeleteAllItems()
{
    m_pModel->rows.clear();
    m_pModel->heights.clear();
    m_pModel->widths.clear();
    m_pModel->columns = m_pModel->fixedRows = m_pModel->fixedColumns = 0;
    // With no cells left, the focus goes back to none.
    m_pModel->focusRow = m_pModel->focusColumn = -1;
    ApplyToWindow();
    return TRUE;
}

namespace {

// Shared path of the setters that change one cell's look: find the cell, let f change it, then
// sync it. f is not run for a place outside the grid, and the result is then FALSE.
template <class F> BOOL ChangeCell(CGridCtrl& grid, int nRow, int nCol, F f)
{
    CGridCellBase* cell = grid.GetCell(nRow, nCol);
    if (!cell) return FALSE;
    f(*cell);
    if (GridControl* g = LiveGrid(grid)) g->syncCell(grid, nRow, nCol);
    return TRUE;
}

} // namespace

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr)
{
    return ChangeCell(*this, nRow, nCol, [&](CGridCellBase& c) { c.SetTextClr(cr); });
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetTextClr() : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemFont(int nRow, int nCol, const LOGFONT* pFont)
{
    return ChangeCell(*this, nRow, nCol, [&](CGridCellBase& c) { c.SetFont(pFont); });
}

const LOGFONT* CGridCtrl::GetItemFont(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetFont() : nullptr;
}

// The data value is not shown anywhere, so the window is neither synced nor marked stale.
BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetData(lParam);
    return TRUE;
}

LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetData() : 0;
}

// Looks in three places, a negative margin meaning not set: the cell, then the default cell of its
// kind, then the grid's margin. With -1 in a fixed cell, 4 in fixedCell and 2 in m_nMargin the
// result is 4; with -1 in fixedCell too it is 2. A place outside the grid gives 0.
int CGridCtrl::GetItemMargin(int nRow, int nCol) const
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return 0;
    if (cell->GetMargin() >= 0) return cell->GetMargin();
    const bool fixed = nRow < m_pModel->fixedRows || nCol < m_pModel->fixedColumns;
    const int own = fixed ? m_pModel->fixedCell.GetMargin() : m_pModel->defaultCell.GetMargin();
    return own >= 0 ? own : m_nMargin;
}

// Fixed rows and fixed columns share one default cell. The pointer leads into the model, and a
// change made through it reaches the window at the next Refresh.
CGridCellBase* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol)
{
    return bFixedRow || bFixedCol ? &m_pModel->fixedCell : &m_pModel->defaultCell;
}

int CGridCtrl::GetDefCellHeight() const { return Model::kDefaultHeight; }

// Gives the smallest rectangle around the selected cells, which may contain unselected ones: with
// (1,2) and (4,0) selected it spans rows 1 to 4 and columns 0 to 2. With nothing selected the
// range stays invalid.
CCellRange CGridCtrl::GetSelectedCellRange() const
{
    CCellRange range;
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c) {
            if (!m_pModel->rows[size_t(r)][size_t(c)]->IsSelected()) continue;
            if (!range.IsValid()) {
                range = {r, c, r, c};
                continue;
            }
            range.minRow = std::min(range.minRow, r);
            range.minCol = std::min(range.minCol, c);
            range.maxRow = std::max(range.maxRow, r);
            range.maxCol = std::max(range.maxCol, c);
        }
    return range;
}

// Replaces the selection: cells outside the range lose their selected state, and an invalid range
// leaves the table with none selected.
void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
{
    const CCellRange range{nMinRow, nMinCol, nMaxRow, nMaxCol};
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c)
            m_pModel->rows[size_t(r)][size_t(c)]->SetSelected(range.InRange(r, c));
    if (GridControl* g = LiveGrid(*this); g && g->table()) {
        // Without Quiet the table's selection signals would rewrite the cell states just set, and
        // selected fixed cells, which the table cannot select, would lose theirs.
        ControlImpl::Quiet q(g);
        QTableWidget* t = g->table();
        t->clearSelection();
        if (range.IsValid())
            t->setRangeSelected(QTableWidgetSelectionRange(
                                    std::max(nMinRow, m_pModel->fixedRows), std::max(nMinCol, m_pModel->fixedColumns),
                                    std::min(nMaxRow, GetRowCount() - 1), std::min(nMaxCol, GetColumnCount() - 1)),
                                true);
    }
}

// Takes a point relative to the table widget and gives an invalid id when no cell is there. With a
// window the table answers, so scrolling counts; without one the stored sizes are added up from
// the top left corner.
CCellID CGridCtrl::GetCellFromPt(CPoint pt) const
{
    if (GridControl* g = GridOf(m_hWnd); g && g->table()) {
        QTableWidget* t = g->table();
        const QPoint at = t->viewport()->mapFrom(t, QPoint(pt.x, pt.y));
        if (!t->viewport()->rect().contains(at)) return {};
        const int r = t->rowAt(at.y()), c = t->columnAt(at.x());
        if (r < 0 || c < 0) return {};
        return {r, c};
    }
    CCellID id;
    // Each line covers its start but not its end: with two columns of 80, x 80 belongs to column
    // 1. The offset is advanced before the index, so the size added is that of the line just
    // tested.
    for (int r = 0, y = 0; r < GetRowCount(); y += m_pModel->heights[size_t(r)], ++r)
        if (pt.y >= y && pt.y < y + m_pModel->heights[size_t(r)]) id.row = r;
    for (int c = 0, x = 0; c < GetColumnCount(); x += m_pModel->widths[size_t(c)], ++c)
        if (pt.x >= x && pt.x < x + m_pModel->widths[size_t(c)]) id.col = c;
    // A point that hits only a row or only a column gives an id with both parts unset.
    return id.IsValid() ? id : CCellID{};
}

// The counterpart of GetCellFromPt, in the same coordinates. Without a window, cell (1,2) at the
// default sizes gives left 160, top 20, right 240 and bottom 40; right and bottom lie just outside
// the cell.
BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) const
{
    if (!pRect || nRow < 0 || nCol < 0 || nRow >= GetRowCount() || nCol >= GetColumnCount()) return FALSE;
    if (GridControl* g = GridOf(m_hWnd); g && g->table()) {
        QTableWidget* t = g->table();
        QRect r = t->visualRect(t->model()->index(nRow, nCol));
        // visualRect counts from the viewport, so the corner is mapped to the table widget to
        // match the points callers pass in.
        r.moveTopLeft(t->viewport()->mapTo(t, r.topLeft()));
        *pRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    int x = 0, y = 0;
    for (int c = 0; c < nCol; ++c) x += m_pModel->widths[size_t(c)];
    for (int r = 0; r < nRow; ++r) y += m_pModel->heights[size_t(r)];
    *pRect = RECT{x, y, x + m_pModel->widths[size_t(nCol)], y + m_pModel->heights[size_t(nRow)]};
    return TRUE;
}

// Starts a drag that the event filter carries on. Clearing resizeRow keeps at most one border in
// hand, which the filter relies on when it chooses between width and height.
void CGridCtrl::BeginColumnResize(int nCol)
{
    if (nCol < 0 || nCol >= GetColumnCount()) return;
    m_pModel->resizeColumn = nCol;
    m_pModel->resizeRow = -1;
    if (GridControl* g = GridOf(m_hWnd)) g->notifyCell(GVN_COLUMNRESIZEBEGIN, -1, nCol);
}

void CGridCtrl::BeginRowResize(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount()) return;
    m_pModel->resizeRow = nRow;
    m_pModel->resizeColumn = -1;
    if (GridControl* g = GridOf(m_hWnd)) g->notifyCell(GVN_ROWRESIZEBEGIN, nRow, -1);
}

void CGridCtrl::EndResize()
{
    const int column = m_pModel->resizeColumn, row = m_pModel->resizeRow;
    // Cleared before the owner is told, so a handler that calls back into the grid finds the drag
    // already over. The copies above still say which line it was; with no drag under way both are
    // -1 and nothing is sent.
    m_pModel->resizeColumn = m_pModel->resizeRow = -1;
    GridControl* g = GridOf(m_hWnd);
    if (!g) return;
    if (column >= 0) g->notifyCell(GVN_COLUMNRESIZEEND, -1, column);
    if (row >= 0) g->notifyCell(GVN_ROWRESIZEEND, row, -1);
}
