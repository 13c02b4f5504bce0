// List boxes on QListWidget and combo boxes on QComboBox: strings with item data, sorting, finding,
// selection notifications, owner-drawn items.
#include "platform/user/controls/ControlInternal.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// Item data is kept in the model under its own role as a qulonglong. insertItem and the
// SETITEMDATA cases write it and itemData reads it back, so they must agree on role and type.
constexpr int kDataRole = Qt::UserRole + 1;

// Expects rows already in caseless order and returns the first row that compares greater, so a new
// item lands after its equals: "pear" into "apple", "Pear", "plum" gives 2. An empty model gives
// 0.
int sortedPosition(QAbstractItemModel* m, const QString& s)
{
    int n = m->rowCount();
    for (int i = 0; i < n; ++i)
        if (QString::compare(m->index(i, 0).data().toString(), s, Qt::CaseInsensitive) > 0) return i;
    return n;
}

// Prefix or exact search without case, starting after `after` and wrapping round.
int findString(QAbstractItemModel* m, int after, const QString& s, bool exact)
{
    int n = m->rowCount();
    if (n == 0) return -1;
    // The row `after` is itself tested last: with 3 rows and after = 1 the order is 2, 0, 1. For
    // after = 2 the start is 3, which the modulo below turns into 0. Values out of range start at
    // row 0.
    int start = (after < -1 || after >= n) ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        QString t = m->index(i, 0).data().toString();
        bool hit = exact ? QString::compare(t, s, Qt::CaseInsensitive) == 0 : t.startsWith(s, Qt::CaseInsensitive);
        if (hit) return i;
    }
    // -1 is also the value of LB_ERR and CB_ERR, so the message handlers return it unchanged.
    return -1;
}

// The text of an item; owner-drawn lists without strings keep only data.
std::string itemText(QAbstractItemModel* m, int row) { return ItemText(m->index(row, 0)); }

// Inserts one item; returns its index. withStrings: lParam is the text, else the item data.
int insertItem(QAbstractItemModel* m, int at, LPARAM lParam, bool withStrings, bool sorted)
{
    // Without strings lParam is an arbitrary value and must not be read as a pointer.
    QString text = withStrings ? QtText((const char*)lParam) : QString();
    int n = m->rowCount();
    // Sorting applies when no position was asked for, which is why the add messages pass -1.
    if (sorted && withStrings && at < 0) at = sortedPosition(m, text);
    // A negative or too large position appends: at = 9 in a list of 3 becomes 3.
    if (at < 0 || at > n) at = n;
    if (!m->insertRows(at, 1)) return -1;
    QModelIndex ix = m->index(at, 0);
    SetItemText(m, ix, withStrings ? (const char*)lParam : "");
    // An item with strings starts with data 0 until a SETITEMDATA message sets it; one without
    // strings has lParam as its data from the start.
    m->setData(ix, QVariant::fromValue<qulonglong>(withStrings ? 0 : (qulonglong)(ULONG_PTR)lParam), kDataRole);
    return at;
}

// A combo box's text: the chosen item's as it was given, or the edit field's.
std::string fieldText(QComboBox* c, QAbstractItemModel* m)
{
    // The item's text counts as long as the edit field still shows it. If "Red" is chosen and the
    // user types on to "Redd", the two differ and the field's text is taken, although the current
    // index may still point at "Red".
    const int cur = c->currentIndex();
    QLineEdit* e = c->lineEdit();
    if (cur >= 0 && (!e || m->index(cur, 0).data().toString() == e->text())) return itemText(m, cur);
    return e ? GivenText(e, e->text()) : Utf8Of(c->currentText());
}

// A row out of range reads as 0, so the owner-draw delegates can ask for a row without checking it
// first.
ULONG_PTR itemData(QAbstractItemModel* m, int row)
{
    if (row < 0 || row >= m->rowCount()) return 0;
    return (ULONG_PTR)m->index(row, 0).data(kDataRole).toULongLong();
}

// ---- list boxes ------------------------------------------------------------------------------------
class ListBoxControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    // Decides how lParam is read when an item is added and what LB_GETTEXT writes out: a string,
    // or a bare ULONG_PTR for owner-drawn lists without LBS_HASSTRINGS.
    bool withStrings() const
    {
        return !(style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style() & LBS_HASSTRINGS);
    }
    bool multi() const { return style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

    void create(const CREATESTRUCT&) override
    {
        auto* l = new QListWidget;
        l->setFrameShape(QFrame::NoFrame);
        // With uniform sizes Qt takes one item's size for the whole list, which would be wrong
        // where the owner measures items one by one.
        l->setUniformItemSizes(!(style() & LBS_OWNERDRAWVARIABLE));
        DWORD st = style();
        // The order of the tests matters when several style bits are set: LBS_NOSEL wins over
        // LBS_EXTENDEDSEL, and that over LBS_MULTIPLESEL.
        l->setSelectionMode((st & LBS_NOSEL)         ? QAbstractItemView::NoSelection
                            : (st & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                            : (st & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                     : QAbstractItemView::SingleSelection);
        l->setVerticalScrollBarPolicy((st & WS_VSCROLL)
                                          ? ((st & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded)
                                          : Qt::ScrollBarAlwaysOff);
        l->setHorizontalScrollBarPolicy((st & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (st & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
            // The delegate is given a lookup by row instead of the data, so a later LB_SETITEMDATA
            // or a shift of rows shows in the next call.
            m_delegate = new OwnerDrawDelegate(
                m_hwnd, ODT_LISTBOX, [l](int row) { return itemData(l->model(), row); }, st & LBS_OWNERDRAWVARIABLE, l);
            l->setItemDelegate(m_delegate);
        }
        QObject::connect(l, &QListWidget::itemSelectionChanged, [this] {
            if (style() & LBS_NOTIFY) command(LBN_SELCHANGE);
        });
        QObject::connect(l, &QListWidget::itemDoubleClicked, [this] {
            if (style() & LBS_NOTIFY) command(LBN_DBLCLK);
        });
        l->setFocusPolicy(Qt::StrongFocus);
        setNative(l);
    }

    QListWidget* list() const { return qobject_cast<QListWidget*>(m_native.data()); }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // A message can come while no list widget is set; the base class then handles it alone.
        QListWidget* l = list();
        if (!l) return ControlImpl::proc(msg, wParam, lParam);
        QAbstractItemModel* m = l->model();
        int n = l->count();
        // The cast keeps the sign, so a wParam of -1 arrives as -1. LB_GETSELITEMS uses the same
        // value as the capacity of its array.
        int i = (int)(INT_PTR)wParam;
        switch (msg) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            Quiet q(this);
            // LB_INSERTSTRING keeps the position it was given even in a list with LBS_SORT; with
            // -1 it appends.
            return insertItem(m, msg == LB_ADDSTRING ? -1 : i, lParam, withStrings(),
                              (style() & LBS_SORT) && msg == LB_ADDSTRING);
        }
        case LB_DELETESTRING: {
            if (i < 0 || i >= n) return LB_ERR;
            Quiet q(this);
            // takeItem hands the item over to the caller, so without the delete it would leak.
            delete l->takeItem(i);
            return l->count();
        }
        case LB_RESETCONTENT: {
            Quiet q(this);
            l->clear();
            return 0;
        }
        case LB_GETCOUNT: return n;
        case LB_GETTEXT: {
            if (i < 0 || i >= n) return LB_ERR;
            // The caller's buffer receives a ULONG_PTR here, not characters, and must have room
            // for it. LB_GETTEXTLEN reports the same size.
            if (!withStrings()) {
                *(ULONG_PTR*)lParam = itemData(m, i);
                return sizeof(ULONG_PTR);
            }
            std::string s = itemText(m, i);
            // The message carries no buffer size: the caller must provide LB_GETTEXTLEN plus one
            // byte. "Red" writes 4 bytes and returns 3.
            memcpy((char*)lParam, s.c_str(), s.size() + 1);
            return (LRESULT)s.size();
        }
        case LB_GETTEXTLEN:
            if (i < 0 || i >= n) return LB_ERR;
            return withStrings() ? (LRESULT)itemText(m, i).size() : (LRESULT)sizeof(ULONG_PTR);
        case LB_GETITEMDATA: return (i < 0 || i >= n) ? LB_ERR : (LRESULT)itemData(m, i);
        case LB_SETITEMDATA:
            if (i < 0 || i >= n) return LB_ERR;
            m->setData(m->index(i, 0), QVariant::fromValue<qulonglong>((qulonglong)lParam), kDataRole);
            return 0;
        case LB_GETCURSEL: {
            // A list with multiple selection answers with the current row, selected or not; a
            // single-selection list answers with the selected row, or LB_ERR when there is none.
            if (multi()) return l->currentRow();
            auto sel = l->selectedItems();
            return sel.isEmpty() ? LB_ERR : l->row(sel.front());
        }
        case LB_SETCURSEL: {
            Quiet q(this);
            if (i < 0 || i >= n) {
                l->clearSelection();
                l->setCurrentRow(-1);
                return i == -1 ? 0 : LB_ERR;
            }
            // ClearAndSelect drops other selected rows, so one row remains selected in the
            // multiple-selection modes too.
            l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
            l->scrollToItem(l->item(i));
            return i;
        }
        case LB_SETSEL: {
            Quiet q(this);
            // Here lParam names the row and wParam says whether to select it; row -1 applies the
            // change to the whole list.
            int at = (int)(INT_PTR)lParam;
            for (int k = 0; k < n; ++k)
                if (at == -1 || k == at) l->item(k)->setSelected(wParam != 0);
            return (at >= n) ? LB_ERR : 0;
        }
        case LB_GETSEL: return (i < 0 || i >= n) ? LB_ERR : l->item(i)->isSelected();
        case LB_GETSELCOUNT: return multi() ? (LRESULT)l->selectedItems().size() : LB_ERR;
        case LB_GETSELITEMS: {
            int k = 0;
            // Rows are written in ascending order until the array is full. With rows 1, 4 and 6
            // selected and room for 2, it gets 1 and 4 and the result is 2.
            for (int r = 0; r < n && k < i; ++r)
                if (l->item(r)->isSelected()) ((int*)lParam)[k++] = r;
            return k;
        }
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT: return findString(m, i, QtText((const char*)lParam), msg == LB_FINDSTRINGEXACT);
        case LB_SELECTSTRING: {
            int f = findString(m, i, QtText((const char*)lParam), false);
            // Going through LB_SETCURSEL gives the found row the same selecting and scrolling as a
            // direct request. When nothing matches, the selection stays as it was.
            if (f >= 0) proc(LB_SETCURSEL, (WPARAM)f, 0);
            return f;
        }
        case LB_GETTOPINDEX: {
            // The row under a point just inside the top left corner is the top one; an empty list
            // has no row there and gives 0.
            QModelIndex ix = l->indexAt(QPoint(1, 1));
            return ix.isValid() ? ix.row() : 0;
        }
        case LB_SETTOPINDEX:
            if (i < 0 || i >= n) return LB_ERR;
            l->scrollToItem(l->item(i), QAbstractItemView::PositionAtTop);
            return 0;
        case LB_GETCARETINDEX: return l->currentRow();
        case LB_SETCARETINDEX: {
            Quiet q(this);
            // NoUpdate moves the current row without changing which rows are selected.
            l->setCurrentRow(i, QItemSelectionModel::NoUpdate);
            return 0;
        }
        case LB_SETITEMHEIGHT:
            if (m_delegate) m_delegate->fixedHeight = LOWORD(lParam);
            // The view keeps the positions it has worked out, so a new height needs a fresh layout
            // to show.
            l->doItemsLayout();
            return 0;
        case LB_GETITEMHEIGHT:
            if (m_delegate) return m_delegate->measure(i);
            // Without a delegate row 0 stands for the rest; an empty list has no row to measure,
            // so the font gives the height.
            return n ? l->visualItemRect(l->item(0)).height() : l->fontMetrics().height() + 2;
        case LB_GETITEMRECT: {
            if (i < 0 || i >= n) return LB_ERR;
            // QRect's right() and bottom() lie inside the rectangle while a RECT ends one past it,
            // hence the + 1 below: left 0 and width 100 give right() = 99 and a RECT right of 100.
            QRect r = l->visualItemRect(l->item(i));
            *(RECT*)lParam = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            return 1;
        }
        case LB_ITEMFROMPOINT: {
            QModelIndex ix = l->indexAt(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            // The high word tells hit (0) from miss (1). A miss names the last row: 1 over 4 in a
            // list of 5, and 1 over 0 in an empty one.
            return ix.isValid() ? MAKELONG(ix.row(), 0) : MAKELONG(n ? n - 1 : 0, 1);
        }
        case LB_SETHORIZONTALEXTENT: m_extent = (int)wParam; return 0;
        case LB_GETHORIZONTALEXTENT: return m_extent;
        case WM_SETFOCUS:
            ControlImpl::proc(msg, wParam, lParam);
            if (style() & LBS_NOTIFY) command(LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (style() & LBS_NOTIFY) command(LBN_KILLFOCUS);
            return 0;
        default: return ControlImpl::proc(msg, wParam, lParam);
        }
    }

    bool takesWheel() const override { return true; }
    UINT dlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

private:
    // Null unless the list is owner-drawn, so the height messages test it to tell the two cases
    // apart.
    OwnerDrawDelegate* m_delegate = nullptr;
    int m_extent = 0;
};

// ---- combo boxes ------------------------------------------------------------------------------------
class ComboControl;

// Splits the closing of the list in two: hidePopup marks the close as pending, and finishClose
// reports it to the control. The "activated" handler, a zero timer, CB_SHOWDROPDOWN and the next
// showPopup can each finish it; the first to come does so and the rest find nothing pending.
class ComboWidget : public QComboBox
{
public:
    explicit ComboWidget(ComboControl* c) : m_c(c) {}
    void showPopup() override;
    void hidePopup() override;
    // Set by ComboControl::popupShown and cleared in hidePopup, so it turns false before the owner
    // is told of the close.
    bool open = false;
    // Once detached the widget may outlive its control: hidePopup and finishClose test the pointer
    // before they report.
    void detach() { m_c = nullptr; }
    // The owner hears of a closed list once a pick from it is the selection.
    bool closing() const { return m_closing; }
    void finishClose();
    // Return or Escape pressed in the open list, while that key is being handled: the list
    // closes before the key reaches the window.
    int listKey() const { return m_listKey; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ComboControl* m_c;
    bool m_closing = false;
    // VK_RETURN or VK_ESCAPE while such a key is being handled, otherwise 0.
    int m_listKey = 0;
};

class ComboControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;
    ~ComboControl() override
    {
        // The widget goes later; what it still signals (an edited field losing the focus is
        // "activated") must not reach this control.
        if (ComboWidget* c = combo()) {
            c->detach();
            QObject::disconnect(c, nullptr, nullptr, nullptr);
            // The disconnect above covers signals sent by the combo box itself. textEdited is sent
            // by its line edit, and that connection also holds `this`.
            if (QLineEdit* e = c->lineEdit()) QObject::disconnect(e, &QLineEdit::textEdited, nullptr, nullptr);
        }
    }

    // The low two style bits form one number and not two flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2,
    // CBS_DROPDOWNLIST 3. Testing a single bit would mix them up.
    UINT kind() const { return style() & 3; }
    bool withStrings() const
    {
        return !(style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (style() & CBS_HASSTRINGS);
    }

    void create(const CREATESTRUCT& cs) override
    {
        auto* c = new ComboWidget(this);
        // A CBS_DROPDOWNLIST gets no line edit, so the null checks on lineEdit() further down are
        // what separates it from the editable kinds.
        c->setEditable(kind() != CBS_DROPDOWNLIST);
        // By default QComboBox adds typed text as a new item on Return; the item list must change
        // through messages alone.
        c->setInsertPolicy(QComboBox::NoInsert);
        // A height of 120 gives (120 - 20) / 16 = 6 rows. Small heights, for which the division
        // gives 0 or less, still show one row.
        c->setMaxVisibleItems(std::max(1, (cs.cy - 20) / 16));
        c->setFrame(true);
        // The template's height is that of the open list; the field keeps its own.
        if (style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
            m_delegate = new OwnerDrawDelegate(
                m_hwnd, ODT_COMBOBOX, [c](int row) { return itemData(c->model(), row); },
                style() & CBS_OWNERDRAWVARIABLE, c);
            c->setItemDelegate(m_delegate);
        }
        // CBN_SELCHANGE goes first. If the pick came from a list that is just closing, finishClose
        // then adds CBN_SELENDOK and CBN_CLOSEUP; if the list was not open, CBN_SELENDOK follows
        // at once. While the list is still open neither is sent, as its close will report it.
        QObject::connect(c, QOverload<int>::of(&QComboBox::activated), [this](int) {
            command(CBN_SELCHANGE);
            if (combo()->closing())
                combo()->finishClose();
            else if (!combo()->open)
                command(CBN_SELENDOK);
        });
        if (QLineEdit* e = c->lineEdit()) {
            // textEdited fires for the user's edits and not for setText, so WM_SETTEXT raises no
            // edit notifications here.
            QObject::connect(e, &QLineEdit::textEdited, [this] {
                command(CBN_EDITUPDATE);
                command(CBN_EDITCHANGE);
            });
        }
        c->setFocusPolicy(Qt::StrongFocus);
        c->setCurrentIndex(-1);
        setNative(c);
        // Both heights must be known before layoutField: it sizes the window to fieldHeight(),
        // which falls back on this size hint.
        m_fieldHeight = c->sizeHint().height();
        m_droppedHeight = cs.cy;
        layoutField();
    }

    // A height set with CB_SETITEMHEIGHT gains 6 pixels: 18 makes a window of 24. CB_GETITEMHEIGHT
    // takes the same 6 off the size hint, so the two must change together.
    int fieldHeight() const { return m_itemFieldHeight > 0 ? m_itemFieldHeight + 6 : m_fieldHeight; }

    // The window is as high as the selection field; the list opens as a popup of its own and the
    // height the owner gives is kept as the open list's.
    void layoutField()
    {
        if (!m_native || kind() == CBS_SIMPLE) return;
        RECT rc;
        GetWindowRect(m_hwnd, &rc);
        // The height asked for here equals fieldHeight(), which the WM_WINDOWPOSCHANGING case does
        // not mistake for a new height of the open list.
        if (rc.bottom - rc.top != fieldHeight())
            SetWindowPos(m_hwnd, nullptr, 0, 0, rc.right - rc.left, fieldHeight(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    ComboWidget* combo() const { return static_cast<ComboWidget*>(m_native.data()); }

    void popupShown()
    {
        // Set before the notification, so an owner that sends CB_GETDROPPEDSTATE while handling
        // CBN_DROPDOWN is told the list is open.
        combo()->open = true;
        command(CBN_DROPDOWN);
    }
    void popupClosed()
    {
        command(CBN_SELENDOK);
        command(CBN_CLOSEUP);
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Handled ahead of the widget check, so it holds even when no combo box widget is set yet.
        if (msg == WM_NCCALCSIZE && kind() != CBS_SIMPLE) {
            // The scroll bar styles of a drop-down combo box belong to its list, not its field.
            RECT before = *reinterpret_cast<RECT*>(lParam);
            LRESULT r = ControlImpl::proc(msg, wParam, lParam);
            RECT& rc = *reinterpret_cast<RECT*>(lParam);
            // Gives back the strip taken for the scroll bar, but not past the original edge. With
            // a bar of 17 and a right edge of 100 that the base class moved to 81, the result is
            // 98.
            if (style() & WS_VSCROLL)
                rc.right = std::min<LONG>(rc.right + GetSystemMetrics(SM_CXVSCROLL), before.right);
            if (style() & WS_HSCROLL)
                rc.bottom = std::min<LONG>(rc.bottom + GetSystemMetrics(SM_CYHSCROLL), before.bottom);
            return r;
        }
        ComboWidget* c = combo();
        if (!c) return ControlImpl::proc(msg, wParam, lParam);
        QAbstractItemModel* m = c->model();
        int n = c->count();
        int i = (int)(INT_PTR)wParam;
        switch (msg) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            Quiet q(this);
            // Qt makes the first item added to an empty combo box current; the index from before
            // tells whether that has to be undone.
            int cur = c->currentIndex();
            int at = insertItem(m, msg == CB_ADDSTRING ? -1 : i, lParam, withStrings(),
                                (style() & CBS_SORT) && msg == CB_ADDSTRING);
            // Adding keeps the field as it was: no item becomes selected by it.
            if (cur < 0 && c->currentIndex() >= 0) c->setCurrentIndex(-1);
            return at;
        }
        case CB_DELETESTRING: {
            if (i < 0 || i >= n) return CB_ERR;
            Quiet q(this);
            c->removeItem(i);
            return c->count();
        }
        case CB_RESETCONTENT: {
            Quiet q(this);
            c->clear();
            if (c->lineEdit()) c->lineEdit()->clear();
            return CB_OKAY;
        }
        case CB_GETCOUNT: return n;
        case CB_GETCURSEL: return c->currentIndex();
        case CB_SETCURSEL: {
            Quiet q(this);
            if (i < 0 || i >= n) {
                c->setCurrentIndex(-1);
                if (c->lineEdit()) c->lineEdit()->clear();
                return CB_ERR;
            }
            c->setCurrentIndex(i);
            return i;
        }
        case CB_GETLBTEXT: {
            if (i < 0 || i >= n) return CB_ERR;
            if (!withStrings()) {
                *(ULONG_PTR*)lParam = itemData(m, i);
                return sizeof(ULONG_PTR);
            }
            std::string s = itemText(m, i);
            memcpy((char*)lParam, s.c_str(), s.size() + 1);
            return (LRESULT)s.size();
        }
        case CB_GETLBTEXTLEN:
            if (i < 0 || i >= n) return CB_ERR;
            return withStrings() ? (LRESULT)itemText(m, i).size() : (LRESULT)sizeof(ULONG_PTR);
        case CB_GETITEMDATA: return (i < 0 || i >= n) ? CB_ERR : (LRESULT)itemData(m, i);
        case CB_SETITEMDATA:
            if (i < 0 || i >= n) return CB_ERR;
            m->setData(m->index(i, 0), QVariant::fromValue<qulonglong>((qulonglong)lParam), kDataRole);
            return CB_OKAY;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT: return findString(m, i, QtText((const char*)lParam), msg == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING: {
            int f = findString(m, i, QtText((const char*)lParam), false);
            if (f >= 0) proc(CB_SETCURSEL, (WPARAM)f, 0);
            return f;
        }
        case CB_SHOWDROPDOWN:
            if (wParam) {
                c->showPopup();
            } else {
                // hidePopup leaves the close pending. Finishing it here means the owner has been
                // notified when the message returns, without waiting for the timer; with no list
                // open, finishClose does nothing.
                c->hidePopup();
                c->finishClose();
            }
            return TRUE;
        case CB_GETDROPPEDSTATE: return c->open;
        case WM_GETDLGCODE: {
            // Return and Escape in the open list close the list, not the dialog.
            UINT code = dlgCode();
            const auto* m = (const MSG*)lParam;
            // The list may already have closed while the key that closed it is still on its way,
            // so `open` alone is not enough; listKey() covers that gap. A null lParam, meaning no
            // message to judge, adds nothing.
            if ((c->open || c->listKey() == (int)wParam) && m &&
                (m->message == WM_KEYDOWN || m->message == WM_CHAR) && (wParam == VK_RETURN || wParam == VK_ESCAPE))
                code |= DLGC_WANTMESSAGE;
            return code;
        }
        case CB_SETITEMHEIGHT:
            // Index -1 means the selection field. Other indexes set the one height the delegate
            // holds, whichever row was named.
            if (i == -1) {
                m_itemFieldHeight = (int)lParam;
                layoutField();
            } else if (m_delegate) {
                m_delegate->fixedHeight = (int)lParam;
            }
            return 0;
        case CB_GETITEMHEIGHT:
            if (i == -1) return m_itemFieldHeight > 0 ? m_itemFieldHeight : m_fieldHeight - 6;
            if (m_delegate) return m_delegate->measure(i);
            return c->fontMetrics().height() + 2;
        case CB_SETHORIZONTALEXTENT: m_extent = (int)wParam; return 0;
        case CB_GETHORIZONTALEXTENT: return m_extent;
        case CB_SETDROPPEDWIDTH: c->view()->setMinimumWidth((int)wParam); return (LRESULT)wParam;
        // The list is reported at least as wide as the field, even when a smaller width was set.
        case CB_GETDROPPEDWIDTH: return std::max(c->view()->minimumWidth(), c->width());
        case CB_LIMITTEXT:
            // A limit of 0 asks for the largest one, here 32767 characters.
            if (c->lineEdit()) c->lineEdit()->setMaxLength(wParam ? (int)wParam : 32767);
            return TRUE;
        case CB_GETEDITSEL: {
            QLineEdit* e = c->lineEdit();
            // With "cd" selected in "abcdef" the result is 2 and 4; without a selection both ends
            // are the cursor position. The pointers, when given, receive the values uncut, while
            // the return value has 16 bits for each.
            int a = e ? (e->hasSelectedText() ? e->selectionStart() : e->cursorPosition()) : 0;
            int b = e ? a + (int)e->selectedText().size() : 0;
            if (wParam) *(DWORD*)wParam = (DWORD)a;
            if (lParam) *(DWORD*)lParam = (DWORD)b;
            return MAKELRESULT((WORD)a, (WORD)b);
        }
        case CB_SETEDITSEL:
            if (QLineEdit* e = c->lineEdit()) {
                // The casts to short turn 0xFFFF into -1. An end of -1 or past the text means its
                // end, and a start of -1 collapses the selection there: for 5 characters, (0, -1)
                // selects from 0 to 5 and (-1, -1) puts the cursor at 5.
                int a = (short)LOWORD(lParam), b = (short)HIWORD(lParam);
                int len = (int)e->text().size();
                if (b < 0 || b > len) b = len;
                if (a < 0) a = b;
                e->setSelection(a, b - a);
                return TRUE;
            }
            return CB_ERR;
        case CB_SETEXTENDEDUI:
        case CB_GETEXTENDEDUI: return 0;
        case WM_SETTEXT: {
            DefWindowProc(m_hwnd, msg, wParam, lParam);
            Quiet q(this);
            QString t = QtText((const char*)lParam);
            if (c->lineEdit())
                c->lineEdit()->setText(GiveText(c->lineEdit(), (const char*)lParam));
            else {
                // A drop-down list can show only its own items, so the text has to match one,
                // apart from case; otherwise the selection stays and CB_ERR is returned.
                int f = findString(m, -1, t, true);
                if (f < 0) return CB_ERR;
                c->setCurrentIndex(f);
            }
            return TRUE;
        }
        case WM_GETTEXT:
            // WM_GETTEXTLENGTH below uses the same fieldText, so the length and the copied text
            // agree.
            return CopyOut(fieldText(c, m), (char*)lParam, (int)wParam);
        case WM_GETTEXTLENGTH: return (LRESULT)fieldText(c, m).size();
        case WM_WINDOWPOSCHANGING: {
            auto* wp = (WINDOWPOS*)lParam;
            if (m_native && kind() != CBS_SIMPLE && !(wp->flags & SWP_NOSIZE)) {
                // A resize sets the height of the open list, not of the window: with a field of
                // 24, a request for 200 is remembered as 200 and cy becomes 24. The changed
                // WINDOWPOS then goes on to the base class.
                if (wp->cy != fieldHeight()) m_droppedHeight = wp->cy;
                wp->cy = fieldHeight();
            }
            break;
        }
        case CB_GETDROPPEDCONTROLRECT: {
            RECT rc;
            GetWindowRect(m_hwnd, &rc);
            // A field from 100 to 124 with a remembered height of 200 gives a bottom of 300; the
            // result is not lower than the field itself.
            rc.bottom = rc.top + std::max<int>(m_droppedHeight, rc.bottom - rc.top);
            *(RECT*)lParam = rc;
            return TRUE;
        }
        case WM_SETFOCUS:
            ControlImpl::proc(msg, wParam, lParam);
            command(CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS: command(CBN_KILLFOCUS); return 0;
        default: break;
        }
        return ControlImpl::proc(msg, wParam, lParam);
    }

    bool takesWheel() const override { return true; }
    UINT dlgCode() const override
    {
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (kind() != CBS_DROPDOWNLIST ? DLGC_HASSETSEL : 0);
    }

private:
    OwnerDrawDelegate* m_delegate = nullptr;
    int m_fieldHeight = 20;
    // -1 means no height was set, so fieldHeight() uses the size hint.
    int m_itemFieldHeight = -1;
    int m_droppedHeight = 0;
    int m_extent = 0;
};

// A close still pending is reported first, or the owner would hear of it after the next
// CBN_DROPDOWN. popupShown comes before the base call so that an owner filling the list on
// CBN_DROPDOWN has done so before it appears. Installing the filter again on a later opening moves
// it to the front, not adds a second one.
void ComboWidget::showPopup()
{
    finishClose();
    if (m_c) m_c->popupShown();
    QComboBox::showPopup();
    // Ahead of the list's own handling, which closes it on Return and Escape.
    if (view()) view()->installEventFilter(this);
}

bool ComboWidget::eventFilter(QObject* o, QEvent* e)
{
    // Qt closes the list when the key is offered as a shortcut, before the key itself comes.
    if (o == view() && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && open) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const int vk = key == Qt::Key_Escape ? VK_ESCAPE : (key == Qt::Key_Return || key == Qt::Key_Enter) ? VK_RETURN : 0;
        if (vk) {
            m_listKey = vk;
            // The zero timer fires once control is back in the event loop, so the key stays noted
            // for as long as its own handling lasts.
            QTimer::singleShot(0, this, [this] { m_listKey = 0; });
        }
    }
    // The key is just noted and still passed on; Qt goes on to close the list.
    return QComboBox::eventFilter(o, e);
}

void ComboWidget::hidePopup()
{
    QComboBox::hidePopup();
    // hidePopup can be called with no list open; stopping here keeps that from being reported as a
    // close.
    if (!m_c || !open) return;
    open = false;
    // Qt hides the list before it makes the item picked there current (then "activated" comes,
    // which finishes the close); as on the system, the owner hears of the close with the pick
    // already the selection. A close without a pick is told once the event is over.
    m_closing = true;
    // With `this` as context the call is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, [this] { finishClose(); });
}

void ComboWidget::finishClose()
{
    if (!m_closing) return;
    // Cleared before the notifications, so an owner that shows or hides the list from its handler
    // does not get the same close twice.
    m_closing = false;
    if (m_c) m_c->popupClosed();
}

} // namespace

void RegisterListBoxClass()
{
    // CS_DBLCLKS is what makes the system send double-click messages to windows of the class.
    RegisterControlClass(WC_LISTBOX, &ControlWndProc<ListBoxControl>, CS_DBLCLKS | CS_PARENTDC, nullptr);
}

void RegisterComboBoxClass()
{
    RegisterControlClass(WC_COMBOBOX, &ControlWndProc<ComboControl>, CS_DBLCLKS | CS_PARENTDC, nullptr);
}
