// List views: items with sub-items in columns over a Qt item model, shown as a report (QTreeView)
// or as icons and lists (QListView); item states, image lists, label editing, owner and custom
// draw, and the LVN_ notifications.
#include "platform/user/controls/ControlInternal.h"

#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <memory>

namespace {

// Item data sits on column 0 of the row, under roles above Qt::UserRole so that Qt's own text,
// font and colour roles stay free. The role after kStateRole is in use as well: setText marks
// callback cells with it, so a new role must start at kStateRole + 2.
constexpr int kParamRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kStateRole = Qt::UserRole + 3; // the states Qt does not keep: cut, drop-highlighted

// A list view that tells how it draws an item (Qt keeps the option to the view).
class ItemListView : public QListView
{
public:
    using QListView::initViewItemOption;
};

// Qt holds the selection and focus, the model holds texts, data and the cut and drop states, and
// m_told holds what the owner last heard. Changes from the user and from messages alike end in
// touched, which compares the live state with m_told and sends LVN_ITEMCHANGED for the difference.
class ListViewControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    // Read from the style bits at each call, while the view's class is picked once, in create.
    // Code that needs a QTreeView asks report() for it and must cope with null.
    UINT viewType() const { return style() & LVS_TYPEMASK; }

    // Order matters here: the model goes into the view before the selection signals are connected,
    // because setModel gives the view a new selection model, and the delegate exists before
    // measureRows writes the row height into it.
    void create(const CREATESTRUCT&) override
    {
        // One column from the start, even before any LVM_INSERTCOLUMN, since column 0 holds the
        // items and their data in each view type.
        m_model = new QStandardItemModel(0, 1);
        QAbstractItemView* v;
        DWORD st = style();
        if (viewType() == LVS_REPORT) {
            auto* t = new QTreeView;
            t->setRootIsDecorated(false);
            // The tree may then take one row's height for all of them, which keeps long lists
            // quick; rows must therefore not differ in height.
            t->setUniformRowHeights(true);
            t->setItemsExpandable(false);
            t->setAllColumnsShowFocus(true);
            t->header()->setVisible(!(st & LVS_NOCOLUMNHEADER));
            t->header()->setSectionsClickable(!(st & LVS_NOSORTHEADER));
            // Otherwise the last column would grow to fill the view, and LVM_GETCOLUMNWIDTH would
            // not give back the width that was set.
            t->header()->setStretchLastSection(false);
            QObject::connect(t->header(), &QHeaderView::sectionClicked, [this](int col) {
                NMLISTVIEW nm{};
                // A column click belongs to no item, so the item is -1 and the column travels in
                // iSubItem.
                nm.iItem = -1;
                nm.iSubItem = col;
                notify(LVN_COLUMNCLICK, &nm.hdr);
            });
            v = t;
        } else {
            auto* l = new ItemListView;
            l->setViewMode(viewType() == LVS_ICON ? QListView::IconMode : QListView::ListMode);
            // With wrapping on, items run down to the bottom edge and go on in a new column to the
            // right.
            if (viewType() == LVS_LIST) l->setFlow(QListView::TopToBottom);
            l->setWrapping(viewType() != LVS_REPORT);
            l->setResizeMode(QListView::Adjust);
            l->setMovement(QListView::Static);
            v = l;
        }
        // The view owns the model from here on and deletes it with itself; m_model is a plain
        // pointer that must not be used after the view is gone.
        m_model->setParent(v);
        v->setModel(m_model);
        v->setFrameShape(QFrame::NoFrame);
        v->setSelectionMode((st & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        // A click on the selected label edits it; F2 is the owner's to map (the system's control
        // starts no edit on it).
        v->setEditTriggers((st & LVS_EDITLABELS) ? QAbstractItemView::SelectedClicked
                                                 : QAbstractItemView::NoEditTriggers);
        v->setFocusPolicy(Qt::StrongFocus);
        m_delegate = new ItemViewDelegate(v);
        m_delegate->owner = hwnd();
        // The delegate reaches back into this object through these callbacks, with the row of the
        // index; imageOf then decides by view type which image list serves.
        m_delegate->image = [this](const QModelIndex& ix) { return imageOf(ix.row()); };
        m_delegate->beginEdit = [this](const QModelIndex& ix) { return beginEdit(ix.row()); };
        m_delegate->endEdit = [this](const QModelIndex& ix, const QString* t) { return endEdit(ix.row(), t); };
        m_delegate->customDraw = [this](QPainter* p, QStyleOptionViewItem& o, const QModelIndex& ix) {
            return customDraw(p, o, ix);
        };
        // The callback is installed for owner-drawn lists alone, and the style is looked at once,
        // on creation.
        if (st & LVS_OWNERDRAWFIXED) {
            m_delegate->ownerDraw = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& ix) {
                return ownerDraw(p, o, ix);
            };
        }
        v->setItemDelegate(m_delegate);
        if (st & LVS_OWNERDRAWFIXED) measureRows(v);
        // selectionChanged gives just the rows that differ, in two sets; selectionMoved joins them
        // so that one user action leads to one pass over the rows.
        QObject::connect(
            v->selectionModel(), &QItemSelectionModel::selectionChanged,
            [this](const QItemSelection& sel, const QItemSelection& desel) { selectionMoved(sel, desel); });
        // A click moves the focus first and the selection next: the owner hears of both at once.
        QObject::connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged,
                         [this, v](const QModelIndex& now, const QModelIndex& before) {
                             // The rows wait in m_pending. If a selection change follows at once,
                             // its call to touched takes them along, and the queued call then
                             // finds no difference left to tell. A missing row comes in as -1 and
                             // is dropped by valid().
                             m_pending.push_back(now.row());
                             m_pending.push_back(before.row());
                             // the control may be gone before the queued call runs; the view may outlive it
                             QTimer::singleShot(0, v, [this, alive = std::weak_ptr<int>(m_alive)] {
                                 if (!alive.expired()) touched({});
                             });
                         });
        QObject::connect(v, &QAbstractItemView::clicked,
                         [this](const QModelIndex& ix) { activate(NM_CLICK, ix.row()); });
        QObject::connect(v, &QAbstractItemView::doubleClicked,
                         [this](const QModelIndex& ix) { activate(NM_DBLCLK, ix.row()); });
        // Each paint asks first whether the owner wants to hear of every item.
        new EventWatcher(v->viewport(), QEvent::Paint, [this] {
            // The answer holds for the whole paint: customDraw reads m_customItems for each cell
            // and stays out of the way when the owner did not ask for CDRF_NOTIFYITEMDRAW.
            NMCUSTOMDRAW cd{};
            cd.dwDrawStage = CDDS_PREPAINT;
            m_customItems = (notify(NM_CUSTOMDRAW, &cd.hdr) & CDRF_NOTIFYITEMDRAW) != 0;
        });
        setNative(v);
        // Scroll bars come and go as the rows need them, and the style says they may be there;
        // the frame is worked out again so that an owner who takes them away is heard.
        SetWindowLongPtr(hwnd(), GWL_STYLE, (LONG_PTR)(style() | WS_VSCROLL | WS_HSCROLL));
        SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    // The owner of owner-drawn rows gives their one height, on creation and on a font change.
    void measureRows(QAbstractItemView* v)
    {
        // The view comes in as a parameter because create calls this before setNative. The owner
        // finds a proposal already filled in, the font height plus 2 (18 for a font 16 high), and
        // may leave it or overwrite it.
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_LISTVIEW;
        mis.CtlID = (UINT)id();
        mis.itemHeight = (UINT)v->fontMetrics().height() + 2;
        SendMessage(parent(), WM_MEASUREITEM, (WPARAM)mis.CtlID, (LPARAM)&mis);
        // A height of 0 from the owner becomes 1, so a row never collapses to nothing; the layout
        // is then redone with the new height.
        m_delegate->rowHeight = (int)std::max<UINT>(1, mis.itemHeight);
        v->doItemsLayout();
    }

    QAbstractItemView* view() const { return qobject_cast<QAbstractItemView*>(m_native.data()); }
    QTreeView* report() const { return qobject_cast<QTreeView*>(m_native.data()); }
    int count() const { return m_model ? m_model->rowCount() : 0; }
    bool valid(int i) const { return i >= 0 && i < count(); }
    QModelIndex ix(int row, int col = 0) const { return m_model->index(row, col); }

    // ---- states ----
    UINT stateOf(int row) const
    {
        // A row out of range has no state, which lets callers pass the -1 of a missed hit test.
        if (!valid(row)) return 0;
        // Two sources make up the answer: cut and drop-highlighted come from the model, selected
        // and focused from the selection model, which is the one place where they are kept.
        UINT s = (UINT)ix(row).data(kStateRole).toUInt() & (LVIS_CUT | LVIS_DROPHILITED);
        if (view()->selectionModel()->isRowSelected(row, QModelIndex())) s |= LVIS_SELECTED;
        if (view()->selectionModel()->currentIndex().row() == row) s |= LVIS_FOCUSED;
        return s;
    }

    // The owner hears of every item whose state changed, from the states last told.
    void touched(std::vector<int> rows)
    {
        // While rows are being inserted, removed or sorted, Qt's signals carry row numbers that
        // m_told does not match yet, so nothing may be compared or told.
        if (m_inserting) return;
        // Inside a batch the rows are just collected; whoever opened the batch calls touched again
        // after closing it.
        if (m_batching) {
            m_pending.insert(m_pending.end(), rows.begin(), rows.end());
            return;
        }
        // Rows left over from focus moves and batches join in, then sorting and unique bring each
        // row down to one entry. Rows {5} with {2, 5} pending become {2, 5}.
        rows.insert(rows.end(), m_pending.begin(), m_pending.end());
        m_pending.clear();
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (int r : rows) {
            // Checked again on each turn, since the owner may delete items while it handles the
            // notification for an earlier row.
            if (!valid(r)) continue;
            UINT now = stateOf(r);
            UINT& before = m_told[r];
            if (now == before) continue;
            NMLISTVIEW nm{};
            nm.iItem = r;
            nm.uNewState = now;
            nm.uOldState = before;
            nm.uChanged = LVIF_STATE;
            nm.lParam = (LPARAM)ix(r).data(kParamRole).toLongLong();
            // Recorded before the notification goes out: the owner may change states or delete
            // items from its handler, which calls back into this code, and the reference into
            // m_told must not be used after that.
            before = now;
            notify(LVN_ITEMCHANGED, &nm.hdr);
        }
    }

    void selectionMoved(const QItemSelection& sel, const QItemSelection& desel)
    {
        std::vector<int> rows;
        // Rows that lost the selection and rows that gained it are treated alike, because touched
        // works out the new state itself. A row comes up once for each column in the range sets,
        // hence the unique below.
        for (const QItemSelection* s : {&desel, &sel})
            for (const QItemSelectionRange& r : *s)
                for (int i = r.top(); i <= r.bottom(); ++i) rows.push_back(i);
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        touched(rows);
    }

    // One change of the program's: each item changed is told once, with its final state.
    void setState(int row, UINT state, UINT mask)
    {
        // When single selection moves from row 2 to row 5, clearing puts 2 into m_pending and
        // selecting puts 5 there; touched then tells 2 as deselected and 5 as selected. Without
        // the batch the signals would tell each step as it happened.
        if (!valid(row)) return;
        // A call inside a batch opened elsewhere leaves the flag alone and tells nothing itself,
        // or it would end the outer batch too early.
        bool outer = !m_batching;
        m_batching = true;
        setStateNow(row, state, mask);
        if (!outer) return;
        m_batching = false;
        touched({row});
    }

    void setStateNow(int row, UINT state, UINT mask)
    {
        QItemSelectionModel* sm = view()->selectionModel();
        // Qt has no such states, so no signal will report them: this branch stores them, tells the
        // owner at once and brings m_told up to date so that touched does not repeat them.
        if (mask & (LVIS_CUT | LVIS_DROPHILITED)) {
            UINT keep = (UINT)ix(row).data(kStateRole).toUInt();
            // Bits outside the mask survive. With 4 (cut) stored, a state of 8 and a mask of 8
            // (drop-highlighted) give (4 & ~8) | 8 = 12; a state of 0 with mask 4 would clear the
            // cut bit and leave the rest.
            keep = (keep & ~(mask & (LVIS_CUT | LVIS_DROPHILITED))) | (state & mask & (LVIS_CUT | LVIS_DROPHILITED));
            m_model->setData(ix(row), keep, kStateRole);
            UINT& told = m_told[row];
            UINT before = told;
            // The selected and focused bits stay as last told, so a change of those in the same
            // call is still seen as a difference by touched.
            told = (told & ~(LVIS_CUT | LVIS_DROPHILITED)) | keep;
            if (told != before) {
                NMLISTVIEW nm{};
                nm.iItem = row;
                nm.uNewState = told;
                nm.uOldState = before;
                nm.uChanged = LVIF_STATE;
                notify(LVN_ITEMCHANGED, &nm.hdr);
            }
        }
        if (mask & LVIS_SELECTED) {
            // A select command given by code is not held to the view's selection mode, so the old
            // selection has to go first for LVS_SINGLESEL.
            if ((state & LVIS_SELECTED) && (style() & LVS_SINGLESEL)) sm->clearSelection();
            // The Rows flag takes in every column. stateOf asks isRowSelected, which is true only
            // when the whole row is selected.
            sm->select(ix(row),
                       ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                           QItemSelectionModel::Rows);
        }
        if (mask & LVIS_FOCUSED) {
            // NoUpdate moves the focus and leaves the selection as it is; the two are separate
            // bits for the owner. Taking the focus away from a row that does not have it changes
            // nothing.
            if (state & LVIS_FOCUSED)
                sm->setCurrentIndex(ix(row), QItemSelectionModel::NoUpdate);
            else if (sm->currentIndex().row() == row)
                sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }

    LRESULT activate(UINT code, int row)
    {
        // The position is that of the last button press, or for NM_RCLICK of the release, which
        // the caller stores first. Row -1, a click beside the items, is still told, with lParam 0.
        NMITEMACTIVATE nm{};
        nm.iItem = row;
        nm.ptAction = m_lastPoint;
        if (valid(row)) nm.lParam = (LPARAM)ix(row).data(kParamRole).toLongLong();
        return notify(code, &nm.hdr);
    }

    // The right button selects as the system's list does: the item under it alone unless it is
    // selected already (then the selection stays for the menu); beside the items the selection
    // goes. With Ctrl or Shift only the focus moves.
    void rightPress(WPARAM keys)
    {
        ::SetFocus(m_hwnd);
        // Uses the point the button message has just stored in m_lastPoint, so this must run after
        // that.
        LVHITTESTINFO hi{m_lastPoint, 0, -1, 0};
        const int item = hitTest(&hi, false);
        if (item >= 0 && ((keys & (MK_CONTROL | MK_SHIFT)) || (stateOf(item) & LVIS_SELECTED))) {
            // The selection stays whole, so that a menu opened on one of several selected items
            // acts on them all.
            setState(item, LVIS_FOCUSED, LVIS_FOCUSED);
            return;
        }
        if (keys & (MK_CONTROL | MK_SHIFT)) return;
        std::vector<int> rows;
        // Deselecting the old rows and selecting the new one form one batch, so the owner hears of
        // final states and not of a moment with nothing selected. An item that is both in the old
        // set and clicked does not get here: the test above has returned.
        m_batching = true;
        for (const QModelIndex& s : view()->selectionModel()->selectedRows()) rows.push_back(s.row());
        for (int r : rows) setStateNow(r, 0, LVIS_SELECTED);
        if (item >= 0) {
            setStateNow(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            rows.push_back(item);
        }
        m_batching = false;
        touched(rows);
    }

    // ---- images ----
    QImage imageOf(int row) const
    {
        // The icon view draws from the normal list, every other type from the small one. No list,
        // a bad row or an item that was given no image yields a null picture, which itemRect takes
        // as zero width or height.
        HIMAGELIST il = viewType() == LVS_ICON ? m_normal : m_small;
        if (!il || !valid(row)) return QImage();
        QVariant v = ix(row).data(kImageRole);
        return v.isValid() ? ImageListPicture(il, v.toInt()) : QImage();
    }

    // ---- editing ----
    bool beginEdit(int row)
    {
        // An edit a click on the label asked for starts after the double-click time, and not at
        // all when the focus has left the list meanwhile (the owner opened a box of its own).
        if (!m_editAsked && ::GetFocus() != hwnd()) return false;
        // Zero from LVN_BEGINLABELEDIT lets the edit start, anything else stops it. The text is a
        // local copy that lives until notify returns, so the owner must not keep the pointer.
        NMLVDISPINFO di{};
        di.item.mask = LVIF_TEXT | LVIF_PARAM;
        di.item.iItem = row;
        std::string t = ItemText(ix(row));
        di.item.pszText = t.data();
        di.item.lParam = (LPARAM)ix(row).data(kParamRole).toLongLong();
        return notify(LVN_BEGINLABELEDIT, &di.hdr) == 0;
    }

    bool endEdit(int row, const QString* text)
    {
        // A null text means the edit was given up. The owner is told of it with a null pszText,
        // and the result is false whatever it answers; otherwise a nonzero answer accepts the new
        // text.
        NMLVDISPINFO di{};
        di.item.mask = LVIF_TEXT | LVIF_PARAM;
        di.item.iItem = row;
        di.item.lParam = (LPARAM)ix(row).data(kParamRole).toLongLong();
        std::string t = text ? Utf8Of(*text) : std::string();
        di.item.pszText = text ? t.data() : nullptr;
        di.item.cchTextMax = (int)t.size();
        return notify(LVN_ENDLABELEDIT, &di.hdr) != 0 && text;
    }

    // ---- drawing ----
    bool ownerDraw(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index)
    {
        // Returning true for the other columns tells the delegate that the cell is done, so
        // nothing is painted over what the owner drew across the row.
        if (index.column() != 0) return true; // the owner draws the whole row with the first column
        QRect row = o.rect;
        // In a report the cell is as wide as its column, so the row is stretched from 0 to the
        // full viewport width; in the other views the item's own rectangle is the row.
        if (QTreeView* t = report()) row = QRect(0, o.rect.top(), t->viewport()->width(), o.rect.height());
        // The owner draws in the control's client coordinates, where GetItemRect puts the row.
        const QRect client = row.translated(view()->viewport()->pos());
        DrawThroughDC(p, row, [&](HDC hdc, const RECT&) {
            // Shifts the origin so that client coordinates land inside the row's picture: for a
            // row whose client top is 40, drawing at y 45 comes out at y 5.
            SetViewportOrgEx(hdc, -client.left(), -client.top(), nullptr);
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_LISTVIEW;
            dis.CtlID = (UINT)id();
            dis.itemID = (UINT)index.row();
            dis.itemAction = ODA_DRAWENTIRE;
            if (o.state & QStyle::State_Selected) dis.itemState |= ODS_SELECTED;
            if (o.state & QStyle::State_HasFocus) dis.itemState |= ODS_FOCUS;
            dis.hwndItem = m_hwnd;
            dis.hDC = hdc;
            // QRect's right and bottom are the last pixels inside, those of a RECT lie one past
            // them, hence the + 1. A row from 40 with height 18 has bottom() 57 and goes out as
            // 58.
            dis.rcItem = RECT{client.left(), client.top(), client.right() + 1, client.bottom() + 1};
            dis.itemData = (ULONG_PTR)index.data(kParamRole).toLongLong();
            SendMessage(parent(), WM_DRAWITEM, (WPARAM)id(), (LPARAM)&dis);
        });
        return true;
    }

    bool customDraw(QPainter* p, QStyleOptionViewItem& o, const QModelIndex& index)
    {
        // Returning true means the cell is finished, false that the default drawing goes on,
        // perhaps with colours changed in the option.
        if (!m_customItems) return false;
        bool skip = false;
        COLORREF text = CLR_DEFAULT, back = CLR_DEFAULT;
        DrawThroughDC(p, o.rect, [&](HDC hdc, const RECT& rc) {
            NMLVCUSTOMDRAW cd{};
            // Column 0 stands for the item itself; further columns are sent as sub-items with
            // their number in iSubItem. The lParam is the item's in both cases.
            cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | (index.column() ? CDDS_SUBITEM : 0);
            cd.nmcd.hdc = hdc;
            cd.nmcd.rc = rc;
            cd.nmcd.dwItemSpec = (DWORD_PTR)index.row();
            cd.nmcd.uItemState = (o.state & QStyle::State_Selected) ? CDIS_SELECTED : 0;
            cd.nmcd.lItemlParam = (LPARAM)ix(index.row()).data(kParamRole).toLongLong();
            cd.iSubItem = index.column();
            // CLR_DEFAULT goes in as a marker: a colour that still has this value afterwards was
            // not set by the owner, and the palette stays untouched.
            cd.clrText = CLR_DEFAULT;
            cd.clrTextBk = CLR_DEFAULT;
            skip = notify(NM_CUSTOMDRAW, &cd.nmcd.hdr) & CDRF_SKIPDEFAULT;
            text = cd.clrText;
            back = cd.clrTextBk;
        });
        if (skip) return true;
        // Nothing drawn over the image yet: the default drawing goes on with the colours.
        if (text != CLR_DEFAULT) o.palette.setColor(QPalette::Text, QtColor(text));
        // The background goes into the option's brush for this one cell; the view's palette, which
        // LVM_SETBKCOLOR changes, is not affected.
        if (back != CLR_DEFAULT) o.backgroundBrush = QBrush(QtColor(back));
        return false;
    }

    // ---- items ----
    void setText(int row, int col, const char* text)
    {
        if (!valid(row) || col < 0) return;
        // A sub-item may be given text before its column was inserted; the model grows to hold it,
        // while m_columns goes on counting inserted columns.
        if (col >= m_model->columnCount()) m_model->setColumnCount(col + 1);
        // LPSTR_TEXTCALLBACK is a marker and no real string, so it is compared as a pointer before
        // anything reads the text.
        if (text == LPSTR_TEXTCALLBACK) {
            SetItemText(m_model, ix(row, col), dispText(row, col).c_str());
            // The mark makes textOf ask the owner anew at each read. The text stored above is the
            // owner's answer at this moment, and it is what sorted insertion and LVM_FINDITEM
            // compare.
            m_model->setData(ix(row, col), true, kStateRole + 1);
        } else {
            SetItemText(m_model, ix(row, col), text);
        }
    }

    // The owner's text for a callback item, as it gives it.
    std::string dispText(int row, int col)
    {
        // The owner may either fill the buffer or point pszText at a string of its own; both are
        // read back through the pointer. The result is copied into a std::string before the buffer
        // goes away.
        char buf[260] = {0};
        NMLVDISPINFO di{};
        di.item.mask = LVIF_TEXT;
        di.item.iItem = row;
        di.item.iSubItem = col;
        di.item.pszText = buf;
        di.item.cchTextMax = sizeof buf;
        notify(LVN_GETDISPINFO, &di.hdr);
        return di.item.pszText ? di.item.pszText : buf;
    }

    std::string textOf(int row, int col)
    {
        // A column the model does not have reads as no text; reading does not make the model grow
        // as setText does.
        if (!valid(row) || col < 0 || col >= m_model->columnCount()) return {};
        if (ix(row, col).data(kStateRole + 1).toBool()) return dispText(row, col);
        return ItemText(ix(row, col));
    }

    int insertItem(const LVITEM& it)
    {
        // Positions outside the list are pulled to its ends: with 3 items, 100 becomes 3 and -5
        // becomes 0.
        int at = std::max(0, std::min(it.iItem, count()));
        if (style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
            // A callback item has no text of its own yet, so it is placed as if its text were
            // empty.
            QString t = (it.mask & LVIF_TEXT) && it.pszText != LPSTR_TEXTCALLBACK ? QtText(it.pszText) : QString();
            bool up = style() & LVS_SORTASCENDING;
            at = 0;
            while (at < count()) {
                int c = QString::compare(ix(at).data().toString(), t, Qt::CaseInsensitive);
                // Stops at the first item that must come after the new one, so an equal text goes
                // behind those already there. Ascending, "b" put into "a", "b", "c" lands at 2.
                // The search trusts the present order and does not restore one.
                if (up ? c > 0 : c < 0) break;
                ++at;
            }
        }
        m_inserting = true;
        m_model->insertRow(at);
        // States told so far move with their items.
        std::map<int, UINT> moved;
        // Keys from the new row upwards go up by one: inserting at 1 turns the keys 0, 1, 2 into
        // 0, 2, 3. Without this the neighbours would be compared with each other's states and
        // reported as changed.
        for (auto& [r, s] : m_told) moved[r >= at ? r + 1 : r] = s;
        m_told.swap(moved);
        m_inserting = false;
        if (it.mask & LVIF_TEXT) setText(at, 0, it.pszText);
        if (it.mask & LVIF_PARAM) m_model->setData(ix(at), QVariant::fromValue<qlonglong>(it.lParam), kParamRole);
        if (it.mask & LVIF_IMAGE) m_model->setData(ix(at), it.iImage, kImageRole);
        // Sent when text, data and image are in place, so the owner can read the item back from
        // its handler. The state follows afterwards, and so LVN_ITEMCHANGED never comes before
        // LVN_INSERTITEM.
        NMLISTVIEW nm{};
        nm.iItem = at;
        notify(LVN_INSERTITEM, &nm.hdr);
        if (it.mask & LVIF_STATE) setState(at, it.state, it.stateMask);
        return at;
    }

    bool deleteItem(int row)
    {
        if (!valid(row)) return false;
        // Sent while the row still exists and with its lParam, so that the owner can look the item
        // up and release what belongs to it.
        NMLISTVIEW nm{};
        nm.iItem = row;
        nm.lParam = (LPARAM)ix(row).data(kParamRole).toLongLong();
        notify(LVN_DELETEITEM, &nm.hdr);
        m_inserting = true;
        m_model->removeRow(row);
        std::map<int, UINT> moved;
        // The entry of the removed row is dropped and later ones move down by one: removing row 1
        // turns the keys 0, 1, 2 into 0, 1, the last being the old 2.
        for (auto& [r, s] : m_told)
            if (r != row) moved[r > row ? r - 1 : r] = s;
        m_told.swap(moved);
        m_inserting = false;
        return true;
    }

    RECT itemRect(int row, int col, int code)
    {
        QAbstractItemView* v = view();
        // Column -1 stands for the item as a whole: it starts from column 0 here and, for
        // LVIR_BOUNDS in a report, takes in all the other columns below.
        QRect r = v->visualRect(ix(row, std::max(0, col)));
        if (code == LVIR_BOUNDS && col <= 0 && report()) {
            for (int c = 1; c < m_model->columnCount(); ++c) r = r.united(v->visualRect(ix(row, c)));
        }
        QImage img = imageOf(row);
        auto* icons = dynamic_cast<ItemListView*>(v);
        // In the icon view the delegate works out both parts, with the option the view itself
        // would draw with. In the other views the picture stands to the left with a gap of 2: for
        // a cell at 0 and an image 16 wide, the icon part ends at 18 and the label starts there.
        if (icons && viewType() == LVS_ICON && (code == LVIR_ICON || code == LVIR_LABEL)) {
            // The picture stands above its label.
            QStyleOptionViewItem o;
            icons->initViewItemOption(&o);
            o.rect = r;
            if (code == LVIR_LABEL)
                r = m_delegate->labelRect(o, ix(row));
            else if (img.isNull())
                r.setHeight(0);
            else
                r = m_delegate->elementRect(o, ix(row), QStyle::SE_ItemViewItemDecoration);
        } else if (code == LVIR_ICON)
            r.setWidth(img.isNull() ? 0 : img.width() + 2);
        else if (code == LVIR_LABEL && !img.isNull())
            r.setLeft(r.left() + img.width() + 2);
        // visualRect counts from the viewport, callers from the control's client area; hitTest
        // takes the same offset off again.
        QPoint off = v->viewport()->pos();
        r.translate(off);
        return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }

    int hitTest(LVHITTESTINFO* hi, bool sub)
    {
        QAbstractItemView* v = view();
        // The point is changed into a local copy; hi->pt keeps client coordinates, which the icon
        // test below compares with itemRect's result.
        QPoint p = QPoint(hi->pt.x, hi->pt.y) - v->viewport()->pos();
        QModelIndex i = v->indexAt(p);
        hi->iItem = i.isValid() ? i.row() : -1;
        hi->iSubItem = i.isValid() ? i.column() : 0;
        // On an item the label is assumed first and the icon rectangle may then correct it. Beside
        // the items iItem is -1, which is also the return value.
        hi->flags = i.isValid() ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
        if (i.isValid()) {
            RECT icon = itemRect(i.row(), 0, LVIR_ICON);
            if (PtInRect(&icon, hi->pt)) hi->flags = LVHT_ONITEMICON;
        }
        (void)sub;
        return hi->iItem;
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        QAbstractItemView* v = view();
        // Every case below uses the view, so without one the message goes straight to the base.
        if (!v) return ControlImpl::proc(msg, wParam, lParam);
        // Most list messages carry the item or column in wParam. The cast keeps a -1, which some
        // cases take as "all items" or "start before the first".
        int i = (int)(INT_PTR)wParam;
        switch (msg) {
        case LVM_GETITEMCOUNT: return count();
        case LVM_INSERTITEM: return lParam ? insertItem(*(LVITEM*)lParam) : -1;
        case LVM_SETITEM: {
            auto* it = (LVITEM*)lParam;
            if (!it || !valid(it->iItem)) return FALSE;
            if (it->mask & LVIF_TEXT) setText(it->iItem, it->iSubItem, it->pszText);
            // Data, image and state belong to the item, not to a cell, so they are ignored when a
            // sub-item is addressed; its text has been set above.
            if (it->iSubItem == 0) {
                if (it->mask & LVIF_PARAM)
                    m_model->setData(ix(it->iItem), QVariant::fromValue<qlonglong>(it->lParam), kParamRole);
                if (it->mask & LVIF_IMAGE) m_model->setData(ix(it->iItem), it->iImage, kImageRole);
                if (it->mask & LVIF_STATE) setState(it->iItem, it->state, it->stateMask);
            }
            return TRUE;
        }
        case LVM_GETITEM: {
            auto* it = (LVITEM*)lParam;
            if (!it || !valid(it->iItem)) return FALSE;
            if ((it->mask & LVIF_TEXT) && it->pszText && it->cchTextMax > 0)
                CopyOut(textOf(it->iItem, it->iSubItem), it->pszText, it->cchTextMax);
            if (it->mask & LVIF_PARAM) it->lParam = (LPARAM)ix(it->iItem).data(kParamRole).toLongLong();
            if (it->mask & LVIF_IMAGE) {
                QVariant im = ix(it->iItem).data(kImageRole);
                // An item that never got an image answers -1, which cannot be mistaken for the
                // first picture at index 0.
                it->iImage = im.isValid() ? im.toInt() : -1;
            }
            if (it->mask & LVIF_STATE) it->state = stateOf(it->iItem) & it->stateMask;
            return TRUE;
        }
        case LVM_SETITEMTEXT: {
            auto* it = (LVITEM*)lParam;
            if (!it || !valid(i)) return FALSE;
            setText(i, it->iSubItem, it->pszText);
            return TRUE;
        }
        case LVM_GETITEMTEXT: {
            auto* it = (LVITEM*)lParam;
            if (!it || !valid(i)) return 0;
            return CopyOut(textOf(i, it->iSubItem), it->pszText, it->cchTextMax);
        }
        case LVM_SETITEMSTATE: {
            auto* it = (LVITEM*)lParam;
            if (!it) return FALSE;
            // Index -1 means every item. Each goes through setState on its own and is told before
            // the next one changes.
            if (i == -1)
                for (int r = 0; r < count(); ++r) setState(r, it->state, it->stateMask);
            else if (!valid(i))
                return FALSE;
            else
                setState(i, it->state, it->stateMask);
            return TRUE;
        }
        case LVM_GETITEMSTATE: return valid(i) ? (LRESULT)(stateOf(i) & (UINT)lParam) : 0;
        case LVM_DELETEITEM: return deleteItem(i);
        case LVM_DELETEALLITEMS: {
            NMLISTVIEW nm{};
            nm.iItem = -1;
            // A nonzero answer spares the owner one LVN_DELETEITEM for each row. Rows go from the
            // end in both ways, so no later keys of m_told have to move.
            bool quietly = notify(LVN_DELETEALLITEMS, &nm.hdr) != 0;
            while (count() > 0) {
                if (quietly) {
                    m_inserting = true;
                    m_model->removeRow(count() - 1);
                    m_inserting = false;
                } else {
                    deleteItem(count() - 1);
                }
            }
            m_told.clear();
            return TRUE;
        }
        case LVM_GETNEXTITEM: {
            UINT flags = LOWORD(lParam);
            // The search starts after the given row, so -1 begins at row 0. Flags given together
            // must all hold; without flags the next row is the answer.
            for (int r = i + 1; r < count(); ++r) {
                UINT s = stateOf(r);
                if ((flags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) continue;
                if ((flags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) continue;
                return r;
            }
            return -1;
        }
        case LVM_FINDITEM: {
            auto* fi = (LVFINDINFO*)lParam;
            if (!fi) return -1;
            for (int r = i + 1; r < count(); ++r) {
                // Here the criteria are alternatives: with both flags set, a row matches by its
                // data or by its whole text without regard to case. The start row itself is left
                // out.
                if ((fi->flags & LVFI_PARAM) && (LPARAM)ix(r).data(kParamRole).toLongLong() == fi->lParam) return r;
                if ((fi->flags & LVFI_STRING) && fi->psz &&
                    QString::compare(ix(r).data().toString(), QtText(fi->psz), Qt::CaseInsensitive) == 0)
                    return r;
            }
            return -1;
        }
        case LVM_GETSELECTEDCOUNT: return (LRESULT)v->selectionModel()->selectedRows().size();
        case LVM_GETSELECTIONMARK: return v->selectionModel()->currentIndex().row();
        case LVM_SETSELECTIONMARK: {
            int old = v->selectionModel()->currentIndex().row();
            setState((int)lParam, LVIS_FOCUSED, LVIS_FOCUSED);
            return old;
        }
        case LVM_INSERTCOLUMN: {
            auto* c = (LVCOLUMN*)lParam;
            if (!c) return -1;
            // The first column is there from the start: it holds the items themselves.
            int at = std::max(0, std::min(i, m_columns));
            if (m_columns > 0 && m_columns >= m_model->columnCount())
                m_model->insertColumn(at);
            else if (m_columns > 0)
                m_model->insertColumn(at);
            ++m_columns;
            if (c->mask & LVCF_TEXT) m_model->setHeaderData(at, Qt::Horizontal, QtText(c->pszText));
            if (c->mask & LVCF_FMT) {
                // The low two bits of fmt hold the alignment. Qt wants it with a vertical part for
                // the header, while m_align keeps the plain value for LVM_GETCOLUMN.
                int a = (c->fmt & 3) == LVCFMT_RIGHT    ? Qt::AlignRight
                        : (c->fmt & 3) == LVCFMT_CENTER ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
                m_model->setHeaderData(at, Qt::Horizontal, a | Qt::AlignVCenter, Qt::TextAlignmentRole);
                m_align[at] = a;
            }
            if (QTreeView* t = report(); t && (c->mask & LVCF_WIDTH)) t->setColumnWidth(at, c->cx);
            return at;
        }
        case LVM_SETCOLUMN: {
            auto* c = (LVCOLUMN*)lParam;
            if (!c || i < 0 || i >= m_model->columnCount()) return FALSE;
            if (c->mask & LVCF_TEXT) m_model->setHeaderData(i, Qt::Horizontal, QtText(c->pszText));
            if (QTreeView* t = report(); t && (c->mask & LVCF_WIDTH)) t->setColumnWidth(i, c->cx);
            return TRUE;
        }
        case LVM_GETCOLUMN: {
            auto* c = (LVCOLUMN*)lParam;
            // The upper bound is what ends HeaderControl's counting, so an index past the last
            // column must go on answering FALSE.
            if (!c || i < 0 || i >= std::max(1, m_columns)) return FALSE;
            if ((c->mask & LVCF_TEXT) && c->pszText)
                CopyOut(Utf8Of(m_model->headerData(i, Qt::Horizontal).toString()), c->pszText, c->cchTextMax);
            if (c->mask & LVCF_WIDTH) c->cx = report() ? report()->columnWidth(i) : 0;
            if (c->mask & LVCF_FMT)
                c->fmt = m_align.count(i) && m_align[i] == Qt::AlignRight ? LVCFMT_RIGHT : LVCFMT_LEFT;
            if (c->mask & LVCF_SUBITEM) c->iSubItem = i;
            return TRUE;
        }
        case LVM_DELETECOLUMN:
            if (i < 0 || i >= m_model->columnCount()) return FALSE;
            m_model->removeColumn(i);
            m_columns = std::max(0, m_columns - 1);
            // The items live in column 0, so the model is never left without a column.
            if (m_model->columnCount() == 0) m_model->setColumnCount(1);
            return TRUE;
        case LVM_GETCOLUMNWIDTH: return report() ? report()->columnWidth(i) : v->sizeHintForColumn(0);
        case LVM_SETCOLUMNWIDTH: {
            QTreeView* t = report();
            if (!t) return FALSE;
            // Read as a signed 16-bit value because the LVSCW_ codes are negative. Both of them
            // size the column to its contents.
            int w = (short)LOWORD(lParam);
            if (w == LVSCW_AUTOSIZE || w == LVSCW_AUTOSIZE_USEHEADER)
                t->resizeColumnToContents(i);
            else
                t->setColumnWidth(i, w);
            return TRUE;
        }
        case LVM_GETHEADER: {
            // The report view's header: a child window that answers for the columns; it is shown
            // while the list shows its column headers.
            if (viewType() != LVS_REPORT) return 0;
            // Made at the first request and kept; a header that has been destroyed since is made
            // again. It has no size of its own, and its parent must be this list, where
            // HeaderControl sends its questions.
            if (!m_header || !::IsWindow(m_header)) {
                const DWORD visible = (style() & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE;
                m_header = ::CreateWindowEx(0, WC_HEADER, "", WS_CHILD | visible, 0, 0, 0, 0, m_hwnd, nullptr, nullptr,
                                            nullptr);
            }
            return (LRESULT)m_header;
        }
        case LVM_GETITEMRECT: {
            // On entry left holds the LVIR_ code for the part wanted; it is read before the result
            // overwrites the rectangle.
            auto* r = (RECT*)lParam;
            if (!r || !valid(i)) return FALSE;
            *r = itemRect(i, -1, r->left);
            return TRUE;
        }
        case LVM_CREATEDRAGIMAGE: {
            // The item's image; its top-left corner in client coordinates goes to lParam.
            if (!valid(i)) return 0;
            // The new image list is handed to the caller and not remembered here. Without a
            // picture to give, lParam is left as it was.
            HIMAGELIST drag = ImageListOfPicture(imageOf(i));
            if (drag && lParam) {
                const RECT r = itemRect(i, -1, LVIR_ICON);
                *(POINT*)lParam = POINT{r.left, r.top};
            }
            return (LRESULT)drag;
        }
        case LVM_GETSUBITEMRECT: {
            // On entry top carries the column and left the LVIR_ code; both are read before the
            // rectangle is overwritten.
            auto* r = (RECT*)lParam;
            if (!r || !valid(i)) return FALSE;
            *r = itemRect(i, r->top, r->left);
            return TRUE;
        }
        case LVM_HITTEST: return lParam ? hitTest((LVHITTESTINFO*)lParam, false) : -1;
        case LVM_SUBITEMHITTEST: return lParam ? hitTest((LVHITTESTINFO*)lParam, true) : -1;
        case LVM_ENSUREVISIBLE:
            if (!valid(i)) return FALSE;
            v->scrollTo(ix(i), QAbstractItemView::EnsureVisible);
            return TRUE;
        case LVM_SCROLL:
            v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->value() + (int)wParam);
            if (QTreeView* t = report()) {
                // The distance comes in pixels and the report's vertical bar is moved by rows: 48
                // with rows 16 high moves it by 3, and less than one row moves nothing. An empty
                // list counts with 16, and a height of 0 is not divided by.
                int rowH = count() ? t->visualRect(ix(0)).height() : 16;
                v->verticalScrollBar()->setValue(v->verticalScrollBar()->value() + (rowH ? (int)lParam / rowH : 0));
            } else {
                v->verticalScrollBar()->setValue(v->verticalScrollBar()->value() + (int)lParam);
            }
            return TRUE;
        case LVM_GETTOPINDEX: {
            // A point just inside the top left corner stands for the first visible item; with
            // nothing there the answer is 0.
            QModelIndex top = v->indexAt(QPoint(2, 2));
            return top.isValid() ? top.row() : 0;
        }
        case LVM_GETCOUNTPERPAGE: {
            // Whole rows only, by integer division: a viewport of 200 with rows of 18 gives 11. An
            // empty list has no row to measure and uses the font height plus 4.
            int rowH = count() ? v->visualRect(ix(0)).height() : v->fontMetrics().height() + 4;
            return rowH > 0 ? v->viewport()->height() / rowH : 0;
        }
        case LVM_REDRAWITEMS: v->viewport()->update(); return TRUE;
        case LVM_SETIMAGELIST: {
            HIMAGELIST old = wParam == LVSIL_NORMAL ? m_normal : m_small;
            (wParam == LVSIL_NORMAL ? m_normal : m_small) = (HIMAGELIST)lParam;
            int cx = 0, cy = 0;
            if (ImageList_GetIconSize((HIMAGELIST)lParam, &cx, &cy)) v->setIconSize(QSize(cx, cy));
            v->viewport()->update();
            return (LRESULT)old;
        }
        case LVM_GETIMAGELIST: return (LRESULT)(wParam == LVSIL_NORMAL ? m_normal : m_small);
        case LVM_EDITLABEL:
            if (!valid(i)) return 0;
            v->setFocus();
            v->selectionModel()->setCurrentIndex(ix(i), QItemSelectionModel::NoUpdate);
            // Set around edit() so that beginEdit skips its focus test, which is meant for edits
            // that start late after a click. It must be down again at once, or a later click would
            // pass too.
            m_editAsked = true;
            v->edit(ix(i));
            m_editAsked = false;
            return 0;
        case LVM_GETEDITCONTROL: return (LRESULT)m_delegate->editHwnd();
        case LVM_SETICONSPACING: {
            auto* l = qobject_cast<QListView*>(view());
            DWORD old = MAKELONG((WORD)m_spacing.width(), (WORD)m_spacing.height());
            // Read as signed so that -1 can ask for the system's spacing. The spacing is
            // remembered in every view type but becomes a grid in the icon view alone.
            int cx = (short)LOWORD(lParam), cy = (short)HIWORD(lParam);
            m_spacing = QSize(cx < 0 ? GetSystemMetrics(SM_CXICONSPACING) : cx,
                              cy < 0 ? GetSystemMetrics(SM_CYICONSPACING) : cy);
            if (l && viewType() == LVS_ICON) l->setGridSize(m_spacing);
            return (LRESULT)old;
        }
        case LVM_ARRANGE:
            if (auto* l = qobject_cast<QListView*>(view())) l->doItemsLayout();
            return TRUE;
        case LVM_SORTITEMS: return sortItems((PFNLVCOMPARE)lParam, (LPARAM)wParam);
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            DWORD old = m_exStyle;
            // A mask of 0 means all bits. With 0x21 set, a mask of 0x20 and a value of 0 leave
            // 0x01; the same value with mask 0 clears everything.
            DWORD mask = wParam ? (DWORD)wParam : 0xFFFFFFFF;
            m_exStyle = (m_exStyle & ~mask) | ((DWORD)lParam & mask);
            if (QTreeView* t = report()) t->setAllColumnsShowFocus(true);
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE: return m_exStyle;
        case LVM_SETBKCOLOR:
        case LVM_SETTEXTBKCOLOR:
        case LVM_SETTEXTCOLOR: {
            QPalette pal = v->palette();
            QColor c = QtColor((COLORREF)lParam);
            if ((COLORREF)lParam == CLR_NONE) c = SysQColor(COLOR_WINDOW);
            // Both background messages write the palette's Base colour, so the later one counts,
            // and LVM_GETBKCOLOR reads it back from there.
            pal.setColor(msg == LVM_SETTEXTCOLOR ? QPalette::Text : QPalette::Base, c);
            v->setPalette(pal);
            return TRUE;
        }
        case LVM_GETBKCOLOR: {
            QColor c = v->palette().color(QPalette::Base);
            return RGB(c.red(), c.green(), c.blue());
        }
        case LVM_SETITEMCOUNT: return TRUE;
        case WM_STYLECHANGED:
            // The list shows its scroll bars as it needs them, which its style reports; an owner
            // that takes the style bits away (to draw bars of its own) hides them.
            if (wParam == (WPARAM)GWL_STYLE) {
                const auto* ss = reinterpret_cast<const STYLESTRUCT*>(lParam);
                auto policy = [ss](DWORD bit) {
                    return (ss->styleNew & bit) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
                };
                // The exclusive or leaves the bits that really changed, so a change of other style
                // bits does not touch the scroll bar policies.
                if ((ss->styleOld ^ ss->styleNew) & WS_VSCROLL) v->setVerticalScrollBarPolicy(policy(WS_VSCROLL));
                if ((ss->styleOld ^ ss->styleNew) & WS_HSCROLL) v->setHorizontalScrollBarPolicy(policy(WS_HSCROLL));
            }
            break;
        case WM_NOTIFY: break;
        case WM_SETFONT: {
            // The base handles the font first, because measureRows offers the owner a height taken
            // from the view's font.
            LRESULT r = ControlImpl::proc(msg, wParam, lParam);
            if (style() & LVS_OWNERDRAWFIXED) measureRows(v);
            return r;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: {
            // Each press starts a new drag candidate and is the point later notifications carry. A
            // left press goes on to the base; a right press is dealt with here completely and ends
            // at the return.
            m_lastPoint = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            m_dragFrom = m_lastPoint;
            m_dragButton = msg == WM_LBUTTONDOWN ? 1 : 2;
            m_dragStarted = false;
            if (msg != WM_LBUTTONDOWN) {
                m_rightPressed = true;
                rightPress(wParam);
                return 0;
            }
            break;
        }
        case WM_MOUSEMOVE:
            // A drag needs a press seen by this list, a button still held and a move past the drag
            // distance. What counts is the item under the press, not the one the pointer has
            // reached meanwhile.
            if (m_dragButton && !m_dragStarted && (wParam & (MK_LBUTTON | MK_RBUTTON))) {
                if (PastDragDistance(m_dragFrom, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
                    LVHITTESTINFO hi{m_dragFrom, 0, -1, 0};
                    if (hitTest(&hi, false) >= 0) {
                        // Raised before the owner is told: moves that arrive while its handler
                        // runs must be swallowed and must not start a second drag.
                        m_dragStarted = true;
                        NMLISTVIEW nm{};
                        nm.iItem = hi.iItem;
                        nm.ptAction = m_dragFrom;
                        nm.lParam = (LPARAM)ix(hi.iItem).data(kParamRole).toLongLong();
                        notify(m_dragButton == 1 ? LVN_BEGINDRAG : LVN_BEGINRDRAG, &nm.hdr);
                        // The owner runs the drag; the view does not select along the way.
                        return 0;
                    }
                }
            }
            if (m_dragStarted) return 0;
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            m_dragButton = 0;
            const bool rightClick = msg == WM_RBUTTONUP && m_rightPressed;
            if (msg == WM_RBUTTONUP) m_rightPressed = false;
            // The release that ends a drag is swallowed, so that it counts neither as a click nor
            // as a request for the context menu.
            if (m_dragStarted) {
                m_dragStarted = false;
                return 0;
            }
            if (rightClick) {
                // A right click the list saw from its press: NM_RCLICK, and the context menu
                // unless the owner took the click. (Without the press, DefWindowProc asks.)
                const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                m_lastPoint = at;
                LVHITTESTINFO hi{at, 0, -1, 0};
                hitTest(&hi, false);
                // The owner may destroy the list while it handles NM_RCLICK, so the handle is
                // copied first and no member is read afterwards.
                const HWND self = m_hwnd;
                ContextMenuUnlessTaken(self, activate(NM_RCLICK, hi.iItem), at);
                return 0;
            }
            break;
        }
        case WM_KEYDOWN: {
            NMLVKEYDOWN kd{};
            kd.wVKey = (WORD)wParam;
            // The owner hears of the key first, then the base gets it; the answer to the
            // notification does not hold the key back.
            notify(LVN_KEYDOWN, &kd.hdr);
            break;
        }
        case WM_SETFOCUS:
            ControlImpl::proc(msg, wParam, lParam);
            notify(NM_SETFOCUS);
            return 0;
        case WM_KILLFOCUS: notify(NM_KILLFOCUS); return 0;
        default: break;
        }
        return ControlImpl::proc(msg, wParam, lParam);
    }

    bool takesWheel() const override { return true; }
    UINT dlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

private:
    QStandardItemModel* m_model = nullptr;
    ItemViewDelegate* m_delegate = nullptr;
    // Items keep their states, data and texts; the order follows the comparison (stable).
    BOOL sortItems(PFNLVCOMPARE compare, LPARAM data)
    {
        // Items are compared by their lParam values, not by row or text; equal ones keep their
        // order. With the data 30, 10, 20 sorted upwards, the new rows 0, 1, 2 come from the old
        // rows 1, 2, 0.
        if (!compare) return FALSE;
        QItemSelectionModel* sm = view()->selectionModel();
        // A snapshot taken before anything moves. Selection and focus belong to Qt's indexes,
        // which are lost when rows are taken out, so they are put back by hand from here.
        struct Row
        {
            int from;
            LPARAM param;
            bool selected;
            bool current;
            UINT told;
        };
        std::vector<Row> rows;
        int current = sm->currentIndex().row();
        for (int r = 0; r < count(); ++r)
            rows.push_back(Row{r, (LPARAM)ix(r).data(kParamRole).toLongLong(), sm->isRowSelected(r, QModelIndex()),
                               r == current, m_told.count(r) ? m_told[r] : 0});
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const Row& a, const Row& b) { return compare(a.param, b.param, data) < 0; });
        // Up until the new m_told is in place; the signals from taking, adding and selecting rows
        // would otherwise be told as state changes.
        m_inserting = true;
        {
            Quiet q(this);
            std::vector<QList<QStandardItem*>> all((size_t)count());
            // Taken from the end so that the lower row numbers stay right. takeRow hands the items
            // over to this code, and appendRow gives them back to the model, so every row taken
            // must be appended again.
            for (int r = count() - 1; r >= 0; --r) all[(size_t)r] = m_model->takeRow(r);
            std::map<int, UINT> told;
            for (size_t k = 0; k < rows.size(); ++k) {
                m_model->appendRow(all[(size_t)rows[k].from]);
                told[(int)k] = rows[k].told;
            }
            sm->clearSelection();
            for (size_t k = 0; k < rows.size(); ++k) {
                if (rows[k].selected) sm->select(ix((int)k), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                if (rows[k].current) sm->setCurrentIndex(ix((int)k), QItemSelectionModel::NoUpdate);
            }
            m_told.swap(told);
        }
        m_inserting = false;
        // Rows noted during the sort carry numbers from before or halfway through it, so they are
        // thrown away and a queued touched finds nothing.
        m_pending.clear();
        view()->viewport()->update();
        return TRUE;
    }

    // The state last told to the owner, by row; a row without an entry counts as 0. Whatever
    // shifts rows must shift these keys with them.
    std::map<int, UINT> m_told;
    QSize m_spacing{75, 75};
    std::vector<int> m_pending;
    // Dies with this object, which is how a queued call finds out, through its weak_ptr, that it
    // must not touch the control any more.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_batching = false;
    bool m_editAsked = false; // inside LVM_EDITLABEL
    std::map<int, int> m_align;
    // Columns inserted by the owner. The model's own count can differ: it starts at 1 and grows
    // when a sub-item gets text.
    int m_columns = 0;
    // Up during any change of the rows themselves, removal and sorting included; touched stays
    // silent meanwhile.
    bool m_inserting = false;
    bool m_customItems = false;
    HIMAGELIST m_normal = nullptr, m_small = nullptr;
    DWORD m_exStyle = 0;
    POINT m_lastPoint{0, 0};
    POINT m_dragFrom{0, 0};
    // 0 for none, 1 for left, 2 for right; it picks between LVN_BEGINDRAG and LVN_BEGINRDRAG.
    int m_dragButton = 0;
    bool m_dragStarted = false;
    // Set by a right press on the list and cleared by the release, so that a release whose press
    // went elsewhere does not become NM_RCLICK.
    bool m_rightPressed = false;
    HWND m_header = nullptr;
};

// The header of a report list: its item count is the list's column count.
class HeaderControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == HDM_GETITEMCOUNT) {
            const HWND list = parent();
            if (!list) return -1;
            // Keeps no count of its own but asks the list for column 0, 1, 2 and so on until it
            // answers FALSE; with three inserted columns the fourth question ends it at 3. Asking
            // for the width alone spares a text buffer.
            int n = 0;
            LVCOLUMN c{};
            c.mask = LVCF_WIDTH;
            while (::SendMessage(list, LVM_GETCOLUMN, (WPARAM)n, (LPARAM)&c)) ++n;
            return n;
        }
        return ControlImpl::proc(msg, wParam, lParam);
    }
};

} // namespace

void RegisterListViewClass()
{
    // CS_DBLCLKS is needed for the system to send double-click messages, among them the
    // WM_RBUTTONDBLCLK that the list treats as another right press.
    RegisterControlClass(WC_LISTVIEW, &ControlWndProc<ListViewControl>, CS_DBLCLKS, nullptr);
    RegisterControlClass(WC_HEADER, &ControlWndProc<HeaderControl>, 0, nullptr);
}
