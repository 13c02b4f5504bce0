// Tree views on QTreeWidget: items are handles to the widget's items; selection, expanding,
// label editing and dragging tell the owner with TVN_ notifications.
#include "platform/user/controls/ControlInternal.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

#include <unordered_set>

namespace {

// Item data lives on column 0 under roles above Qt::UserRole, out of the way of Qt's own roles.
// kStateRole holds drop highlight, bold and overlay bits; selected and expanded are asked of the
// widget when needed.
constexpr int kParamRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelImageRole = Qt::UserRole + 3;
constexpr int kStateRole = Qt::UserRole + 4;

// Messages arrive in proc and act on the QTreeWidget, while the widget's signals come back through
// selectionChanged and expandedByUser, which turn them into notifications. Qt signals after the
// change has happened, so a refusal by the owner is carried out by undoing it, with m_reverting
// raised to ignore the signals of the undo. A handle is the item's address and counts only while
// it is in m_items.
class TreeViewControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    void create(const CREATESTRUCT&) override
    {
        auto* t = new QTreeWidget;
        t->setHeaderHidden(true);
        t->setColumnCount(1);
        t->setFrameShape(QFrame::NoFrame);
        DWORD st = style();
        t->setRootIsDecorated(st & TVS_LINESATROOT);
        // A click on the selected label edits it; F2 is the owner's to map (the system's control
        // starts no edit on it).
        t->setEditTriggers((st & TVS_EDITLABELS) ? QAbstractItemView::SelectedClicked
                                                 : QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setFocusPolicy(Qt::StrongFocus);
        m_delegate = new ItemViewDelegate(t);
        m_delegate->owner = hwnd();
        // Gives the delegate the picture for a row, from the selected or the normal image role.
        // The overlay index sits in bits 8 to 11 of the state, so 0x0200 means overlay 2. An item
        // with no image set, or a tree with no image list, gets an empty picture.
        m_delegate->image = [this](const QModelIndex& ix) {
            QTreeWidgetItem* it = tree()->itemFromIndex(ix);
            if (!it || !m_images) return QImage();
            bool sel = it->isSelected();
            QVariant v = it->data(0, sel ? kSelImageRole : kImageRole);
            const int overlay = int((it->data(0, kStateRole).toUInt() & TVIS_OVERLAYMASK) >> 8);
            return v.isValid() ? ImageListPicture(m_images, v.toInt(), overlay) : QImage();
        };
        m_delegate->beginEdit = [this](const QModelIndex& ix) {
            return labelEdit(TVN_BEGINLABELEDIT, tree()->itemFromIndex(ix), nullptr);
        };
        // The owner is asked first, so it hears of the end of a cancelled edit too. A null text
        // means cancelled and makes the result false whatever the owner answers.
        m_delegate->endEdit = [this](const QModelIndex& ix, const QString* text) {
            return labelEdit(TVN_ENDLABELEDIT, tree()->itemFromIndex(ix), text) && text;
        };
        t->setItemDelegate(m_delegate);
        QObject::connect(t, &QTreeWidget::currentItemChanged,
                         [this](QTreeWidgetItem* now, QTreeWidgetItem* before) { selectionChanged(now, before); });
        QObject::connect(t, &QTreeWidget::itemExpanded,
                         [this](QTreeWidgetItem* it) { expandedByUser(it, TVE_EXPAND); });
        QObject::connect(t, &QTreeWidget::itemCollapsed,
                         [this](QTreeWidgetItem* it) { expandedByUser(it, TVE_COLLAPSE); });
        QObject::connect(t, &QTreeWidget::itemClicked, [this] { notify(NM_CLICK); });
        QObject::connect(t, &QTreeWidget::itemDoubleClicked, [this] { notify(NM_DBLCLK); });
        setNative(t);
    }

    QTreeWidget* tree() const { return qobject_cast<QTreeWidget*>(m_native.data()); }
    // Looks the address up without dereferencing it, so null, TVI_ROOT and handles of deleted
    // items all come out as nullptr. Handles that arrive in messages must pass through here before
    // use.
    QTreeWidgetItem* item(HTREEITEM h) const
    {
        auto* it = (QTreeWidgetItem*)h;
        return m_items.count(it) ? it : nullptr;
    }
    static HTREEITEM handle(QTreeWidgetItem* it) { return (HTREEITEM)it; }

    // Copies just the fields that the mask names and leaves tv.mask to the caller. A null item,
    // such as the old one when nothing was selected, sets hItem to null and leaves the rest as it
    // was. Text is not handled here; TVM_GETITEM copies it separately.
    void fill(TVITEM& tv, QTreeWidgetItem* it, UINT mask)
    {
        tv.hItem = handle(it);
        if (!it) return;
        if (mask & TVIF_PARAM) tv.lParam = (LPARAM)it->data(0, kParamRole).toLongLong();
        if (mask & TVIF_STATE) tv.state = stateOf(it);
        if (mask & TVIF_IMAGE) tv.iImage = it->data(0, kImageRole).toInt();
        if (mask & TVIF_SELECTEDIMAGE) tv.iSelectedImage = it->data(0, kSelImageRole).toInt();
        if (mask & TVIF_CHILDREN)
            tv.cChildren = it->childCount() > 0 || it->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
    }

    UINT stateOf(QTreeWidgetItem* it) const
    {
        // Only these bits come from the stored value; the other two below reflect the widget at
        // this moment, so they cannot go stale when the user clicks.
        UINT s = (UINT)it->data(0, kStateRole).toUInt() & (TVIS_DROPHILITED | TVIS_BOLD | TVIS_OVERLAYMASK);
        // Qt keeps the current item and the selection apart; either one is enough to report
        // TVIS_SELECTED.
        if (it->isSelected() || tree()->currentItem() == it) s |= TVIS_SELECTED;
        if (it->isExpanded()) s |= TVIS_EXPANDED;
        return s;
    }

    // Runs when Qt has already moved the current item. It sends TVN_SELCHANGING, and then either
    // puts the old item back or sends TVN_SELCHANGED. Both items may be null.
    void selectionChanged(QTreeWidgetItem* now, QTreeWidgetItem* before)
    {
        // This is the nested signal from the setCurrentItem(before) below; reporting it would ask
        // the owner again about its own refusal.
        if (m_reverting) return;
        NMTREEVIEW nm{};
        // m_byKey is up only while WM_KEYDOWN is being handled, so it tells a move made with the
        // arrow keys from one made with the mouse.
        nm.action = m_quiet ? TVC_UNKNOWN : (m_byKey ? TVC_BYKEYBOARD : TVC_BYMOUSE);
        fill(nm.itemOld, before, TVIF_PARAM | TVIF_STATE | TVIF_HANDLE);
        fill(nm.itemNew, now, TVIF_PARAM | TVIF_STATE | TVIF_HANDLE);
        nm.itemOld.mask = nm.itemNew.mask = TVIF_PARAM | TVIF_STATE | TVIF_HANDLE;
        // The flag is lowered while the owner's handlers run and must be put back on both ways
        // out, or the caller's remaining work would run with the wrong value.
        bool wasQuiet = m_quiet;
        m_quiet = false;
        if (notify(TVN_SELCHANGING, &nm.hdr)) {
            // Refused: the old item stays selected.
            m_reverting = true;
            tree()->setCurrentItem(before);
            m_reverting = false;
            m_quiet = wasQuiet;
            return;
        }
        notify(TVN_SELCHANGED, &nm.hdr);
        m_quiet = wasQuiet;
    }

    // Sends TVN_ITEMEXPANDING and TVN_ITEMEXPANDED for a change that the widget has already made.
    // Changes made by the control's own code under Quiet, and the undoing of a refused one, are
    // left unreported.
    void expandedByUser(QTreeWidgetItem* it, UINT action)
    {
        if (m_quiet || m_reverting) return;
        NMTREEVIEW nm{};
        nm.action = action;
        fill(nm.itemNew, it, TVIF_PARAM | TVIF_STATE | TVIF_HANDLE);
        nm.itemNew.mask = TVIF_PARAM | TVIF_STATE | TVIF_HANDLE;
        if (notify(TVN_ITEMEXPANDING, &nm.hdr)) {
            m_reverting = true;
            // Flips the item back to what it was: a refused TVE_EXPAND gives setExpanded(false), a
            // refused TVE_COLLAPSE gives setExpanded(true).
            it->setExpanded(action != TVE_EXPAND);
            m_reverting = false;
            return;
        }
        notify(TVN_ITEMEXPANDED, &nm.hdr);
    }

    // Asks the owner about the start or end of a label edit and returns true for "go ahead". The
    // two codes answer in opposite senses: zero permits the start, while nonzero accepts the new
    // text at the end.
    bool labelEdit(UINT code, QTreeWidgetItem* it, const QString* text)
    {
        if (!it) return false;
        NMTVDISPINFO di{};
        di.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_HANDLE;
        di.item.hItem = handle(it);
        di.item.lParam = (LPARAM)it->data(0, kParamRole).toLongLong();
        // pszText points into this string, so it has to stay alive until notify returns. At the
        // start it holds the present label, at the end the typed text; a cancelled edit passes a
        // null pszText instead.
        std::string t = code == TVN_BEGINLABELEDIT ? ItemText(it) : text ? Utf8Of(*text) : std::string();
        di.item.pszText = (code == TVN_BEGINLABELEDIT || text) ? t.data() : nullptr;
        LRESULT r = notify(code, &di.hdr);
        return code == TVN_BEGINLABELEDIT ? r == 0 : r != 0;
    }

    // Builds the item completely, finds its place among the siblings, and only then puts it in the
    // tree. An unknown parent handle gives nullptr before anything is allocated.
    HTREEITEM insert(const TVINSERTSTRUCT& ins)
    {
        QTreeWidget* t = tree();
        QTreeWidgetItem* parentItem =
            (ins.hParent == TVI_ROOT || !ins.hParent) ? t->invisibleRootItem() : item(ins.hParent);
        if (!parentItem) return nullptr;
        auto* it = new QTreeWidgetItem;
        it->setFlags(it->flags() | Qt::ItemIsEditable);
        const TVITEM& tv = ins.item;
        // A label left out or marked LPSTR_TEXTCALLBACK starts as empty text.
        SetItemText(it, (tv.mask & TVIF_TEXT) && tv.pszText != LPSTR_TEXTCALLBACK ? tv.pszText : "");
        // Read back from the item so that the sorted insert compares the same kind of string as
        // the siblings' labels.
        const QString text = it->text(0);
        if (tv.mask & TVIF_PARAM) it->setData(0, kParamRole, QVariant::fromValue<qlonglong>(tv.lParam));
        if (tv.mask & TVIF_IMAGE) it->setData(0, kImageRole, tv.iImage);
        if (tv.mask & TVIF_SELECTEDIMAGE) it->setData(0, kSelImageRole, tv.iSelectedImage);
        if (tv.mask & TVIF_CHILDREN)
            it->setChildIndicatorPolicy(tv.cChildren ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        // Appending is the default, and it also serves for an hInsertAfter that is unknown or
        // belongs to another parent.
        int at = parentItem->childCount();
        if (ins.hInsertAfter == TVI_FIRST)
            at = 0;
        else if (ins.hInsertAfter == TVI_SORT) {
            // Walks past each sibling that sorts before or equal to the new label, ignoring case.
            // With "alpha", "Beta", "delta" present, a new "beta" stops at "delta" and gets index
            // 2, after its equal. The siblings need to be in order already, since the walk ends at
            // the first greater one.
            at = 0;
            while (at < parentItem->childCount() &&
                   QString::compare(parentItem->child(at)->text(0), text, Qt::CaseInsensitive) <= 0)
                ++at;
        } else if (QTreeWidgetItem* after = item(ins.hInsertAfter);
                   after && after->parent() == (parentItem == t->invisibleRootItem() ? nullptr : parentItem)) {
            // Used only when the sibling really is a child of this parent. Top-level items have a
            // null parent() rather than the invisible root, which is why the condition translates
            // the root to nullptr.
            at = parentItem->indexOfChild(after) + 1;
        }
        {
            Quiet q(this);
            parentItem->insertChild(at, it);
        }
        m_items.insert(it);
        // State comes last because expanding and selecting work through the view, so the item must
        // already be in the tree.
        if (tv.mask & TVIF_STATE) setState(it, tv.state, tv.stateMask);
        return handle(it);
    }

    // Tells the owner of the deletion of a whole subtree, children before their parent, and drops
    // the handles. It frees nothing: the caller deletes the items afterwards, so the owner can
    // still be given each lParam here.
    void forgetTree(QTreeWidgetItem* it)
    {
        for (int i = 0; i < it->childCount(); ++i) forgetTree(it->child(i));
        NMTREEVIEW nm{};
        fill(nm.itemOld, it, TVIF_PARAM | TVIF_HANDLE);
        nm.itemOld.mask = TVIF_PARAM | TVIF_HANDLE;
        notify(TVN_DELETEITEM, &nm.hdr);
        // Erased after the notification, so the handle still resolves while the owner handles
        // TVN_DELETEITEM.
        m_items.erase(it);
    }

    // Changes only the state bits that mask names. Bold, drop highlight and overlay are stored and
    // drawn through font and background; expanded and selected are passed on to the widget.
    void setState(QTreeWidgetItem* it, UINT state, UINT mask)
    {
        Quiet q(this);
        UINT keep = (UINT)it->data(0, kStateRole).toUInt();
        const UINT kept = TVIS_DROPHILITED | TVIS_BOLD | TVIS_OVERLAYMASK;
        // Clears the masked bits, then takes them from state. With bold (0x10) stored, state 0x08
        // and mask 0x08 give 0x18; state 0 with mask 0x10 would then remove bold and leave 0x08.
        keep = (keep & ~(mask & kept)) | (state & mask & kept);
        it->setData(0, kStateRole, keep);
        QFont f = it->font(0);
        f.setBold(keep & TVIS_BOLD);
        it->setFont(0, f);
        // An empty brush removes the highlight and gives the row back its normal background.
        it->setBackground(0, (keep & TVIS_DROPHILITED) ? QBrush(SysQColor(COLOR_HIGHLIGHT)) : QBrush());
        if (mask & TVIS_EXPANDED) it->setExpanded(state & TVIS_EXPANDED);
        if ((mask & TVIS_SELECTED) && (state & TVIS_SELECTED)) tree()->setCurrentItem(it);
    }

    // Finds the item that stands in the given relation to another one, or nullptr if there is
    // none. A null item is accepted: TVGN_CHILD then starts from the root, and the relations that
    // need an item return nullptr.
    QTreeWidgetItem* next(QTreeWidgetItem* it, UINT code) const
    {
        QTreeWidget* t = tree();
        QTreeWidgetItem* root = t->invisibleRootItem();
        // parent() is null for a top-level item, so the invisible root stands in; without that,
        // top-level items would have no sibling list to search.
        auto parentOf = [&](QTreeWidgetItem* i) { return i->parent() ? i->parent() : root; };
        switch (code) {
        case TVGN_ROOT: return root->childCount() ? root->child(0) : nullptr;
        case TVGN_CARET: return t->currentItem();
        case TVGN_CHILD: {
            QTreeWidgetItem* p = it ? it : root;
            return p->childCount() ? p->child(0) : nullptr;
        }
        case TVGN_NEXT: {
            if (!it) return nullptr;
            QTreeWidgetItem* p = parentOf(it);
            int i = p->indexOfChild(it);
            return i + 1 < p->childCount() ? p->child(i + 1) : nullptr;
        }
        case TVGN_PREVIOUS: {
            if (!it) return nullptr;
            QTreeWidgetItem* p = parentOf(it);
            int i = p->indexOfChild(it);
            return i > 0 ? p->child(i - 1) : nullptr;
        }
        case TVGN_PARENT: return it ? it->parent() : nullptr;
        // A point just inside the viewport's top left corner lies on the first row on display; an
        // empty tree gives nullptr.
        case TVGN_FIRSTVISIBLE: return t->itemAt(2, 2);
        case TVGN_NEXTVISIBLE: return it ? t->itemBelow(it) : nullptr;
        case TVGN_PREVIOUSVISIBLE: return it ? t->itemAbove(it) : nullptr;
        case TVGN_DROPHILITE:
            // The highlight is kept only as a state bit on the items, so finding it means looking
            // through them.
            for (QTreeWidgetItem* i : m_items)
                if (i->data(0, kStateRole).toUInt() & TVIS_DROPHILITED) return i;
            return nullptr;
        default: return nullptr;
        }
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        QTreeWidget* t = tree();
        // Messages that come while there is no tree widget go to the base class, since the cases
        // below use t unchecked.
        if (!t) return ControlImpl::proc(msg, wParam, lParam);
        switch (msg) {
        case TVM_INSERTITEM: return lParam ? (LRESULT)insert(*(TVINSERTSTRUCT*)lParam) : 0;
        case TVM_DELETEITEM: {
            HTREEITEM h = (HTREEITEM)lParam;
            Quiet q(this);
            if (h == TVI_ROOT || !h) {
                QTreeWidgetItem* root = t->invisibleRootItem();
                // Owner notifications and the removal from m_items must come before clear(), which
                // frees the items and would leave the set holding dead pointers.
                for (int i = 0; i < root->childCount(); ++i) forgetTree(root->child(i));
                t->clear();
                return TRUE;
            }
            QTreeWidgetItem* it = item(h);
            if (!it) return FALSE;
            forgetTree(it);
            // Deleting a QTreeWidgetItem takes it out of the tree and deletes its children too;
            // forgetTree has already dropped the handles of them all.
            delete it;
            return TRUE;
        }
        case TVM_EXPAND: {
            QTreeWidgetItem* it = item((HTREEITEM)lParam);
            if (!it) return FALSE;
            // Keeps the action and drops the flag bits above it, so 0x4002 is handled as 2, an
            // expand. A value that is neither expand nor collapse toggles the item.
            UINT code = (UINT)wParam & 3;
            bool open = code == TVE_EXPAND ? true : code == TVE_COLLAPSE ? false : !it->isExpanded();
            Quiet q(this);
            it->setExpanded(open);
            return TRUE;
        }
        // Counts items at all depths, including those under collapsed parents.
        case TVM_GETCOUNT: return (LRESULT)m_items.size();
        case TVM_GETNEXTITEM: return (LRESULT)handle(next(item((HTREEITEM)lParam), (UINT)wParam));
        case TVM_SELECTITEM: {
            QTreeWidgetItem* it = item((HTREEITEM)lParam);
            if (wParam == TVGN_CARET) {
                // as a click would, with TVN_SELCHANGING and TVN_SELCHANGED to the owner
                t->setCurrentItem(it);
                if (!it) {
                    // A null item removes the caret, but Qt's selection is separate and has to be
                    // cleared as well.
                    Quiet q(this);
                    t->clearSelection();
                }
                return TRUE;
            }
            if (wParam == TVGN_DROPHILITE) {
                // The old highlight is cleared everywhere first, so this message leaves at most
                // one item marked; a null item just removes it.
                for (QTreeWidgetItem* i : m_items) setState(i, 0, TVIS_DROPHILITED);
                if (it) setState(it, TVIS_DROPHILITED, TVIS_DROPHILITED);
                return TRUE;
            }
            if (wParam == TVGN_FIRSTVISIBLE && it) {
                t->scrollToItem(it, QAbstractItemView::PositionAtTop);
                return TRUE;
            }
            return FALSE;
        }
        case TVM_GETITEM: {
            auto* tv = (TVITEM*)lParam;
            QTreeWidgetItem* it = tv ? item(tv->hItem) : nullptr;
            if (!it) return FALSE;
            if ((tv->mask & TVIF_TEXT) && tv->pszText) CopyOut(ItemText(it), tv->pszText, tv->cchTextMax);
            fill(*tv, it, tv->mask);
            // A zero stateMask is taken as a request for all bits. Otherwise the state is cut down
            // to the mask: 0x32 with mask 0x20 returns 0x20.
            if (tv->mask & TVIF_STATE) tv->state &= tv->stateMask ? tv->stateMask : 0xFFFFFFFF;
            return TRUE;
        }
        case TVM_SETITEM: {
            auto* tv = (TVITEM*)lParam;
            QTreeWidgetItem* it = tv ? item(tv->hItem) : nullptr;
            if (!it) return FALSE;
            Quiet q(this);
            // LPSTR_TEXTCALLBACK is a marker and not a string, so it must not reach SetItemText;
            // the label stays as it is.
            if ((tv->mask & TVIF_TEXT) && tv->pszText != LPSTR_TEXTCALLBACK) SetItemText(it, tv->pszText);
            if (tv->mask & TVIF_PARAM) it->setData(0, kParamRole, QVariant::fromValue<qlonglong>(tv->lParam));
            if (tv->mask & TVIF_IMAGE) it->setData(0, kImageRole, tv->iImage);
            if (tv->mask & TVIF_SELECTEDIMAGE) it->setData(0, kSelImageRole, tv->iSelectedImage);
            if (tv->mask & TVIF_CHILDREN)
                it->setChildIndicatorPolicy(tv->cChildren ? QTreeWidgetItem::ShowIndicator
                                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
            if (tv->mask & TVIF_STATE) setState(it, tv->state, tv->stateMask);
            return TRUE;
        }
        case TVM_GETITEMRECT: {
            auto* r = (RECT*)lParam;
            // The caller passes the item handle in the first bytes of the RECT that receives the
            // answer, so it has to be read before the rectangle is written.
            QTreeWidgetItem* it = r ? item(*(HTREEITEM*)r) : nullptr;
            if (!it) return FALSE;
            QRect q = t->visualItemRect(it);
            // An item inside a collapsed parent has no rectangle.
            if (q.isEmpty()) return FALSE;
            // A zero wParam asks for the whole row, so the rectangle is widened to the full
            // viewport.
            if (!wParam) q = QRect(0, q.top(), t->viewport()->width(), q.height());
            // Moves from viewport to widget coordinates. QRect's right and bottom are inclusive
            // while RECT's are exclusive, hence the +1 below: left 0 and width 100 give right() 99
            // and a RECT right of 100.
            q.translate(t->viewport()->pos());
            *r = RECT{q.left(), q.top(), q.right() + 1, q.bottom() + 1};
            return TRUE;
        }
        case TVM_HITTEST: {
            auto* hi = (TVHITTESTINFO*)lParam;
            if (!hi) return 0;
            // The reverse of the shift in TVM_GETITEMRECT, because itemAt expects viewport
            // coordinates.
            QPoint p = QPoint(hi->pt.x, hi->pt.y) - t->viewport()->pos();
            QTreeWidgetItem* it = t->itemAt(p);
            hi->hItem = handle(it);
            hi->flags = it ? TVHT_ONITEMLABEL : TVHT_NOWHERE;
            return (LRESULT)hi->hItem;
        }
        case TVM_ENSUREVISIBLE: {
            QTreeWidgetItem* it = item((HTREEITEM)lParam);
            if (!it) return FALSE;
            Quiet q(this);
            // Opens each ancestor up to the top level, under Quiet since the user did not expand
            // them.
            for (QTreeWidgetItem* p = it->parent(); p; p = p->parent()) p->setExpanded(true);
            t->scrollToItem(it);
            return TRUE;
        }
        case TVM_SORTCHILDREN: {
            QTreeWidgetItem* it =
                (HTREEITEM)lParam == TVI_ROOT || !lParam ? t->invisibleRootItem() : item((HTREEITEM)lParam);
            if (!it) return FALSE;
            it->sortChildren(0, Qt::AscendingOrder);
            return TRUE;
        }
        case TVM_SORTCHILDRENCB: {
            auto* cb = (const TVSORTCB*)lParam;
            if (!cb || !cb->lpfnCompare) return FALSE;
            QTreeWidgetItem* it = cb->hParent == TVI_ROOT || !cb->hParent ? t->invisibleRootItem() : item(cb->hParent);
            if (!it) return FALSE;
            Quiet q(this);
            QTreeWidgetItem* current = t->currentItem();
            // Which children are open is a property of the view and is lost once they are taken
            // out, so it is noted beforehand.
            std::unordered_set<QTreeWidgetItem*> open;
            for (int i = 0; i < it->childCount(); ++i)
                if (it->child(i)->isExpanded()) open.insert(it->child(i));
            // The items now belong to this list and stay alive, so their handles remain valid
            // through the sort; addChildren must give them back to the parent.
            QList<QTreeWidgetItem*> kids = it->takeChildren();
            // The owner's callback sees only the two lParam values and its own lParam, and a
            // negative result puts the first one ahead. Items that compare equal keep their
            // present order.
            std::stable_sort(kids.begin(), kids.end(), [cb](QTreeWidgetItem* a, QTreeWidgetItem* b) {
                return cb->lpfnCompare((LPARAM)a->data(0, kParamRole).toLongLong(),
                                       (LPARAM)b->data(0, kParamRole).toLongLong(), cb->lParam) < 0;
            });
            // taking the children away folds their subtrees and moves the caret; both are put back
            it->addChildren(kids);
            for (QTreeWidgetItem* k : kids) k->setExpanded(open.count(k) > 0);
            if (current && t->currentItem() != current) t->setCurrentItem(current);
            return TRUE;
        }
        case TVM_EDITLABEL: {
            QTreeWidgetItem* it = item((HTREEITEM)lParam);
            if (!it) return 0;
            t->setFocus();
            t->editItem(it, 0);
            return 0;
        }
        case TVM_ENDEDITLABELNOW: {
            // With no editor open there is nothing to end, and the answer is still TRUE.
            if (QWidget* ed = t->findChild<QLineEdit*>()) {
                if (wParam)
                    QMetaObject::invokeMethod(ed, "close");
                else
                    ed->clearFocus();
            }
            return TRUE;
        }
        case TVM_GETEDITCONTROL: return (LRESULT)m_delegate->editHwnd();
        case TVM_SETIMAGELIST: {
            HIMAGELIST old = m_images;
            if (wParam == TVSIL_NORMAL) m_images = (HIMAGELIST)lParam;
            int cx = 0, cy = 0;
            // Row icons follow the size of the list; when no size can be had, the previous one
            // stays. The former list is returned to the caller, and nothing here frees it.
            if (ImageList_GetIconSize(m_images, &cx, &cy)) t->setIconSize(QSize(cx, cy));
            return (LRESULT)old;
        }
        case TVM_GETIMAGELIST: return (LRESULT)m_images;
        case TVM_GETINDENT: return t->indentation();
        case TVM_SETINDENT: t->setIndentation((int)wParam); return 0;
        case WM_KEYDOWN: {
            NMTVKEYDOWN kd{};
            kd.wVKey = (WORD)wParam;
            // The owner hears of the key before the tree acts on it, so the selection is still the
            // old one at that point.
            notify(TVN_KEYDOWN, &kd.hdr);
            // Raised just for the time the key is processed, so that selectionChanged, called from
            // within, reports TVC_BYKEYBOARD.
            m_byKey = true;
            LRESULT r = ControlImpl::proc(msg, wParam, lParam);
            m_byKey = false;
            return r;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        // With CS_DBLCLKS the second of two quick right presses arrives as this message, and it
        // has to count as a press as well.
        case WM_RBUTTONDBLCLK:
            // Notes where and with which button a drag might begin; beginDrag measures from this
            // point. A left press then goes on to Qt, which does the selecting.
            m_dragFrom = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            m_dragButton = msg == WM_LBUTTONDOWN ? 1 : 2;
            m_dragStarted = false;
            if (msg == WM_LBUTTONDOWN) break;
            // The right button leaves the selection alone; the owner's menu decides.
            m_rightPressed = true;
            ::SetFocus(m_hwnd);
            return 0;
        case WM_MOUSEMOVE:
            // Once the owner has been told of the drag, further moves are kept from Qt so that it
            // does not act on them as well.
            if (m_dragStarted) return 0;
            if (m_dragButton && (wParam & (MK_LBUTTON | MK_RBUTTON)) && !(style() & TVS_DISABLEDRAGDROP) &&
                beginDrag(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
                return 0;
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            // Worked out before the flags are reset below. It is a click only if the press was
            // seen here and did not turn into a drag.
            const bool rightClick = msg == WM_RBUTTONUP && m_rightPressed && !m_dragStarted;
            if (msg == WM_RBUTTONUP) m_rightPressed = false;
            m_dragButton = 0;
            const bool dragged = m_dragStarted;
            m_dragStarted = false;
            // Qt ends its press; the right button was never its.
            if (!rightClick) {
                // The release that ends a right-button drag is dropped, as Qt saw no press to
                // match it. A left release goes on to Qt even after a drag.
                if (msg == WM_RBUTTONUP && dragged) return 0;
                break;
            }
            // NM_RCLICK, and the context menu unless the owner took the click. (Without the
            // press, DefWindowProc asks for the menu.)
            const HWND self = m_hwnd;
            // The window handle was copied to a local first, so this call does not depend on the
            // member once the owner's handler has run.
            ContextMenuUnlessTaken(self, notify(NM_RCLICK), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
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
    // Asks the dialog to leave arrow keys and characters to the tree instead of using them for
    // moving between controls.
    UINT dlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    // A press on an item followed by a move past the drag distance: the owner runs the drag.
    bool beginDrag(POINT at)
    {
        if (!PastDragDistance(m_dragFrom, at)) return false;
        QTreeWidget* t = tree();
        // The item is taken from where the press happened, not from where the pointer is now,
        // which may already be over another row.
        QTreeWidgetItem* it = t->itemAt(QPoint(m_dragFrom.x, m_dragFrom.y) - t->viewport()->pos());
        if (!it) return false;
        // Set before the owner is notified, because it may run its whole drag inside the handler;
        // mouse moves that arrive meanwhile must not begin a second one.
        m_dragStarted = true;
        NMTREEVIEW nm{};
        nm.action = 0;
        fill(nm.itemNew, it, TVIF_PARAM | TVIF_STATE | TVIF_HANDLE);
        nm.itemNew.mask = TVIF_PARAM | TVIF_STATE | TVIF_HANDLE;
        nm.ptDrag = m_dragFrom;
        notify(m_dragButton == 1 ? TVN_BEGINDRAG : TVN_BEGINRDRAG, &nm.hdr);
        return true;
    }

private:
    ItemViewDelegate* m_delegate = nullptr;
    // The items that insert has created and forgetTree has not yet dropped. The widget owns them;
    // this set decides which handles are valid and gives the count.
    std::unordered_set<QTreeWidgetItem*> m_items;
    HIMAGELIST m_images = nullptr;
    bool m_reverting = false;
    bool m_byKey = false;
    POINT m_dragFrom{0, 0};
    // 0 when no press is pending, 1 for the left button, 2 for the right.
    int m_dragButton = 0;
    bool m_dragStarted = false;
    // Set by a right press and cleared by its release, so a release whose press went elsewhere
    // does not count as a click.
    bool m_rightPressed = false;
};

} // namespace

void RegisterTreeViewClass()
{
    RegisterControlClass(WC_TREEVIEW, &ControlWndProc<TreeViewControl>, CS_DBLCLKS, nullptr);
}
