// Menus as records behind HMENU handles; popups shown as QMenu; accelerator tables.
#include "platform/user/Menu.h"

#include "platform/user/controls/ControlInternal.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QWidgetAction>

#include <memory>
#include <set>
#include <unordered_map>

namespace {

// One entry of a menu. A non-null sub makes it a popup item, which a search by command does not
// match.
struct MenuItem
{
    // For a popup item this is normally its popup's handle cut to UINT, unless the template gave
    // an id.
    UINT id = 0;
    UINT type = MFT_STRING;
    UINT state = 0;
    std::string text;
    HMENU sub = nullptr;
    // The application's value, handed back in owner-draw messages. For an item inserted with
    // MF_OWNERDRAW it is the text pointer itself, not a copy, so what it points to must outlive
    // the item if the owner reads it.
    ULONG_PTR data = 0;
};

struct MenuRecord
{
    bool popup = false;
    std::vector<MenuItem> items;
    UINT defaultItem = (UINT)-1;
};

// Owns the records, so erasing an entry frees the menu's items. Popups are separate entries here,
// linked only by the handle in their parent's item.
std::unordered_map<HMENU, std::unique_ptr<MenuRecord>>& menus()
{
    static std::unordered_map<HMENU, std::unique_ptr<MenuRecord>> m;
    return m;
}
// Handles run 0x70010, 0x70014, 0x70018 and so on. The counter does not go back when a menu is
// destroyed, so a stale handle finds no record instead of a newer menu.
uintptr_t g_nextMenu = 0x70010;
// The popup now on screen, for EndMenu. QPointer turns null by itself if the QMenu is deleted.
QPointer<QMenu> g_tracking;

// Handles are looked up, never dereferenced, so an unknown or destroyed one gives null. The
// pointer stays good while other menus come and go, but not after this menu is destroyed.
MenuRecord* recordOf(HMENU h)
{
    auto it = menus().find(h);
    return it == menus().end() ? nullptr : it->second.get();
}

HMENU newMenu(bool popup)
{
    HMENU h = (HMENU)g_nextMenu;
    g_nextMenu += 4;
    auto r = std::make_unique<MenuRecord>();
    r->popup = popup;
    menus()[h] = std::move(r);
    return h;
}

// The item by command (searching popups too) or by position; the menu holding it in *owner.
MenuItem* findItem(HMENU h, UINT item, bool byPosition, HMENU* owner = nullptr, size_t* index = nullptr)
{
    // The result points into the items vector, so an insert or erase in that menu makes it
    // invalid. Callers that change the vector use the owner and index instead.
    MenuRecord* r = recordOf(h);
    if (!r) return nullptr;
    if (byPosition) {
        if (item >= r->items.size()) return nullptr;
        if (owner) *owner = h;
        if (index) *index = item;
        return &r->items[item];
    }
    // The menu's own items are checked before any popup is searched. If a popup at position 0 and
    // a plain item at position 1 both offer command 101, the plain item is found.
    for (size_t i = 0; i < r->items.size(); ++i) {
        MenuItem& it = r->items[i];
        if (!it.sub && !(it.type & MFT_SEPARATOR) && it.id == item) {
            if (owner) *owner = h;
            if (index) *index = i;
            return &it;
        }
    }
    for (MenuItem& it : r->items)
        if (it.sub)
            if (MenuItem* f = findItem(it.sub, item, false, owner, index)) return f;
    return nullptr;
}

// Splits one flags word into type and state, replacing both. With MF_POPUP, idOrSub is a menu
// handle; otherwise it is a command id.
void fillItem(MenuItem& it, UINT flags, UINT_PTR idOrSub, LPCSTR text)
{
    it.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY);
    it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_HILITE);
    if (flags & MF_POPUP) {
        it.sub = (HMENU)idOrSub;
        it.id = (UINT)(UINT_PTR)idOrSub;
    } else {
        it.sub = nullptr;
        it.id = (UINT)idOrSub;
    }
    if (flags & MF_OWNERDRAW) {
        // The item keeps its text, so that the owner can draw it.
        it.data = (ULONG_PTR)text;
    } else if (!(flags & (MF_SEPARATOR | MF_BITMAP))) {
        // Copied, so the caller's buffer may go away; null becomes an empty text.
        it.text = text ? text : "";
    }
}

// Builds the popups recursively, each as its own record, and returns the handle of the new menu.
HMENU buildFromTemplate(const MenuItemTemplate* items, UINT count, bool popup)
{
    HMENU h = newMenu(popup);
    for (UINT i = 0; i < count; ++i) {
        const MenuItemTemplate& t = items[i];
        MenuItem it;
        // A type bit counts whether the template puts it in flags or in type.
        UINT flags = t.flags | t.type;
        if (t.flags & MF_POPUP) {
            it.sub = buildFromTemplate(t.items, t.itemCount, true);
            // An id in the template wins; without one the popup's handle is used, as fillItem
            // does.
            it.id = t.id ? t.id : (UINT)(UINT_PTR)it.sub;
        } else {
            it.id = t.id;
        }
        it.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY |
                           MFT_RADIOCHECK);
        it.state = (t.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) | t.state;
        it.text = t.text ? t.text : "";
        // An entry with no text, popup or id is a separator even if the template does not mark it
        // as one.
        if (it.text.empty() && !it.sub && it.id == 0) it.type |= MFT_SEPARATOR;
        recordOf(h)->items.push_back(std::move(it));
    }
    return h;
}

// Menu texts: "&Datei\tStrg+O" shows the mnemonic and the shortcut text.
QString actionText(const std::string& s)
{
    // No conversion of the markers is needed: Qt menus also read "&" as the mnemonic and a tab as
    // the start of the shortcut text.
    QString q = QtText(s.c_str());
    return q;
}

// The size the owner window (or the menu's CMenu) gives an owner-drawn item.
MEASUREITEMSTRUCT measureOwnerDrawn(HWND owner, HMENU menu, const MenuItem& item)
{
    // 80 by 16 is the size that remains if neither the owner nor a CMenu fills in another.
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 80, 16, item.data};
    // A zero result means that the owner did not handle the message. Only then is the CMenu asked,
    // and only one that is attached to this menu.
    if (!SendMessage(owner, WM_MEASUREITEM, 0, (LPARAM)&mis))
        if (CMenu* m = CMenu::FromHandlePermanent(menu)) m->MeasureItem(&mis);
    return mis;
}

// An owner-drawn item: measured and drawn by the owner window (or the menu's CMenu); as wide as
// the widest owner-drawn item of its menu.
class OwnerDrawnItem : public QWidget
{
public:
    // Copies what it needs from the item instead of keeping a reference, since the record's vector
    // can change while the widget exists.
    OwnerDrawnItem(HWND owner, HMENU menu, const MenuItem& item, UINT width, UINT height, QWidget* parent)
        : QWidget(parent), m_owner(owner), m_menu(menu), m_id(item.id), m_data(item.data),
          m_disabled(item.state & MF_GRAYED)
    {
        setMouseTracking(true);
        // A measured size of 0 is raised to 1, so the widget always has an area.
        setFixedSize((int)std::max<UINT>(1, width), (int)std::max<UINT>(1, height));
    }
    bool selected = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        DrawThroughDC(&p, rect(), [&](HDC hdc, const RECT& rc) {
            // Menu items are drawn with the menu font selected, as owners expect.
            SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_MENU;
            dis.itemID = m_id;
            // The whole item is requested on each paint, also when only the selection changed, so
            // the owner does not have to handle partial drawing.
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = (selected ? ODS_SELECTED : 0) | (m_disabled ? (ODS_GRAYED | ODS_DISABLED) : 0);
            // For menus this member carries the menu handle, not a window.
            dis.hwndItem = (HWND)m_menu;
            dis.hDC = hdc;
            dis.rcItem = rc;
            dis.itemData = m_data;
            // The same order as for measuring: the owner first, then the attached CMenu.
            if (!SendMessage(m_owner, WM_DRAWITEM, 0, (LPARAM)&dis))
                if (CMenu* m = CMenu::FromHandlePermanent(m_menu)) m->DrawItem(&dis);
        });
    }
    void enterEvent(QEnterEvent*) override
    {
        // Hovering stands for selection. The flag must change before the repaint, which reads it
        // for ODS_SELECTED.
        selected = true;
        update();
    }
    void leaveEvent(QEvent*) override
    {
        selected = false;
        update();
    }

private:
    HWND m_owner;
    HMENU m_menu;
    UINT m_id;
    ULONG_PTR m_data;
    bool m_disabled;
};

// Copies the items of a menu into a QMenu as they are now. Later changes to the record do not
// reach the QMenu, so the owner must have updated the items before this runs.
void fillQMenu(QMenu* q, HMENU h, HWND owner)
{
    MenuRecord* r = recordOf(h);
    if (!r) return;
    // Each owner-drawn item is measured once; all of them are as wide as the widest.
    std::vector<UINT> heights(r->items.size(), 0);
    UINT widest = 0;
    for (size_t i = 0; i < r->items.size(); ++i) {
        const MenuItem& it = r->items[i];
        // Separators and popup items are left to Qt even when marked as owner-drawn; their height
        // stays 0 and is not used.
        if (!(it.type & MFT_OWNERDRAW) || (it.type & MFT_SEPARATOR) || it.sub) continue;
        MEASUREITEMSTRUCT mis = measureOwnerDrawn(owner, h, it);
        heights[i] = mis.itemHeight;
        widest = std::max(widest, mis.itemWidth);
    }
    for (size_t i = 0; i < r->items.size(); ++i) {
        const MenuItem& it = r->items[i];
        if (it.type & MFT_SEPARATOR) {
            q->addSeparator();
            continue;
        }
        if (it.sub) {
            // The submenu stays empty until it is about to open, so popups that are never opened
            // cost the owner no messages.
            QMenu* sub = q->addMenu(actionText(it.text));
            sub->setEnabled(!(it.state & MF_GRAYED));
            // The lambda keeps the handle, not the record, so a popup destroyed in the meantime
            // simply shows nothing.
            HMENU sh = it.sub;
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, sh, owner] {
                // Each opening asks the owner again, as WM_INITMENUPOPUP does.
                sub->clear();
                // Sent before the items are read, so that the owner's changes to checks and texts
                // show in this opening.
                SendMessage(owner, WM_INITMENUPOPUP, (WPARAM)sh, 0);
                fillQMenu(sub, sh, owner);
            });
            continue;
        }
        QAction* a;
        if (it.type & MFT_OWNERDRAW) {
            auto* wa = new QWidgetAction(q);
            // The action takes ownership of the widget, and q owns the action, so both go with the
            // menu.
            wa->setDefaultWidget(new OwnerDrawnItem(owner, h, it, widest, heights[i], q));
            wa->setText(actionText(it.text)); // not shown; what the menu says for tools reading it
            q->addAction(wa);
            a = wa;
        } else {
            a = q->addAction(actionText(it.text));
        }
        // TrackPopupMenuEx reads the chosen command back from here.
        a->setData(QVariant::fromValue<uint>(it.id));
        a->setEnabled(!(it.state & MF_GRAYED));
        if (it.state & MF_CHECKED) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        if (it.state & MF_DEFAULT) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
        }
        UINT id = it.id;
        // With q as the context object the connection ends with the menu. The message carries the
        // id in the low word and the flags in the high word.
        QObject::connect(a, &QAction::hovered, q, [owner, id, h] {
            SendMessage(owner, WM_MENUSELECT, MAKEWPARAM((WORD)id, MF_HILITE), (LPARAM)h);
        });
    }
}

} // namespace

namespace {

// Destroys a menu and the popups below it. A handle without a record ends the recursion.
void destroyTree(HMENU h)
{
    auto it = menus().find(h);
    if (it == menus().end()) return;
    // Runs for each menu of the tree, so CMenu objects attached to popups let go of their handles
    // too.
    ForgetMenuObjects(h);
    // The record is moved out and its entry erased before descending. The items stay readable for
    // the loop, and a handle met a second time is no longer found.
    std::unique_ptr<MenuRecord> r = std::move(it->second);
    menus().erase(it);
    for (MenuItem& m : r->items)
        if (m.sub) destroyTree(m.sub);
}

struct AccelTable
{
    std::vector<ACCEL> entries;
};
// The live tables. An accelerator handle is the table's address, so it must be found here before
// it is dereferenced.
std::set<AccelTable*>& accels()
{
    static std::set<AccelTable*> s;
    return s;
}

} // namespace

HMENU CreateMenu() { return newMenu(false); }
HMENU CreatePopupMenu() { return newMenu(true); }
BOOL IsMenu(HMENU h) { return recordOf(h) != nullptr; }

BOOL DestroyMenu(HMENU h)
{
    if (!recordOf(h)) return FALSE;
    destroyTree(h);
    return TRUE;
}

// The top level is built as a menu bar; popups come from the entries marked MF_POPUP.
HMENU LoadMenuIndirect(const MenuTemplate* t) { return t ? buildFromTemplate(t->items, t->itemCount, false) : nullptr; }
HMENU LoadMenu(HINSTANCE hInst, LPCSTR name) { return LoadMenuIndirect(FindMenuTemplate(name, hInst)); }

BOOL InsertMenu(HMENU h, UINT pos, UINT flags, UINT_PTR id, LPCSTR text)
{
    MenuRecord* r = recordOf(h);
    if (!r) return FALSE;
    MenuItem it;
    fillItem(it, flags, id, text);
    if (flags & MF_BYPOSITION) {
        // (UINT)-1 and positions past the end both append: with 3 items, position 7 becomes 3.
        size_t at = pos == (UINT)-1 || pos > r->items.size() ? r->items.size() : pos;
        r->items.insert(r->items.begin() + (ptrdiff_t)at, std::move(it));
        return TRUE;
    }
    HMENU owner = nullptr;
    size_t index = 0;
    // An unknown command is no failure: the item goes to the end of the menu that was passed in.
    if (!findItem(h, pos, false, &owner, &index)) {
        r->items.push_back(std::move(it));
        return TRUE;
    }
    // The command may have been found in a popup, so the insert goes into that popup's record,
    // which need not be r.
    MenuRecord* o = recordOf(owner);
    o->items.insert(o->items.begin() + (ptrdiff_t)index, std::move(it));
    return TRUE;
}

BOOL AppendMenu(HMENU h, UINT flags, UINT_PTR id, LPCSTR text)
{
    // Position (UINT)-1 together with MF_BYPOSITION is what InsertMenu takes as the end.
    return InsertMenu(h, (UINT)-1, (flags & ~MF_BYCOMMAND) | MF_BYPOSITION, id, text);
}

BOOL ModifyMenu(HMENU h, UINT pos, UINT flags, UINT_PTR id, LPCSTR text)
{
    MenuItem* it = findItem(h, pos, flags & MF_BYPOSITION);
    if (!it) return FALSE;
    // Saved first, because fillItem clears the popup when the flags lack MF_POPUP.
    HMENU keepSub = it->sub;
    fillItem(*it, flags, id, text);
    // An owner-drawn popup keeps its popup.
    if (!(flags & MF_POPUP) && keepSub && (flags & MF_BYPOSITION)) {
        it->sub = keepSub;
        it->id = (UINT)(UINT_PTR)keepSub;
    }
    return TRUE;
}

// The item's popup keeps its own record and handle, and can be inserted again.
BOOL RemoveMenu(HMENU h, UINT pos, UINT flags)
{
    HMENU owner = nullptr;
    size_t index = 0;
    if (!findItem(h, pos, flags & MF_BYPOSITION, &owner, &index)) return FALSE;
    MenuRecord* o = recordOf(owner);
    o->items.erase(o->items.begin() + (ptrdiff_t)index);
    return TRUE;
}

BOOL DeleteMenu(HMENU h, UINT pos, UINT flags)
{
    HMENU owner = nullptr;
    size_t index = 0;
    MenuItem* it = findItem(h, pos, flags & MF_BYPOSITION, &owner, &index);
    if (!it) return FALSE;
    // Read before the erase, which leaves the item pointer dangling.
    HMENU sub = it->sub;
    MenuRecord* o = recordOf(owner);
    o->items.erase(o->items.begin() + (ptrdiff_t)index);
    // Destroyed only after its item is gone, so no item of this menu still names the handle.
    if (sub) destroyTree(sub);
    return TRUE;
}

DWORD CheckMenuItem(HMENU h, UINT id, UINT check)
{
    MenuItem* it = findItem(h, id, check & MF_BYPOSITION);
    if (!it) return (DWORD)-1;
    DWORD old = it->state & MF_CHECKED;
    // Only the check bit is replaced; a grayed item stays grayed.
    it->state = (it->state & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

BOOL CheckMenuRadioItem(HMENU h, UINT first, UINT last, UINT check, UINT flags)
{
    bool any = false;
    // Both ends are included, and numbers that match no item are skipped. With 200 to 202 and
    // check 201, items 200 and 202 lose their mark and 201 gets it. The three numbers are all
    // commands or all positions.
    for (UINT i = first; i <= last; ++i) {
        MenuItem* it = findItem(h, i, flags & MF_BYPOSITION);
        if (!it) continue;
        any = true;
        it->type |= MFT_RADIOCHECK;
        it->state = (it->state & ~MF_CHECKED) | (i == check ? MF_CHECKED : 0);
    }
    return any;
}

// The new state replaces both bits, so MF_ENABLED, which is zero, works by clearing them.
BOOL EnableMenuItem(HMENU h, UINT id, UINT enable)
{
    MenuItem* it = findItem(h, id, enable & MF_BYPOSITION);
    if (!it) return -1;
    UINT old = it->state & (MF_GRAYED | MF_DISABLED);
    it->state = (it->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return (BOOL)old;
}

HMENU GetSubMenu(HMENU h, int pos)
{
    MenuRecord* r = recordOf(h);
    if (!r || pos < 0 || (size_t)pos >= r->items.size()) return nullptr;
    // Null for an item without a popup, the same as for a position out of range.
    return r->items[(size_t)pos].sub;
}

int GetMenuItemCount(HMENU h)
{
    MenuRecord* r = recordOf(h);
    return r ? (int)r->items.size() : -1;
}

UINT GetMenuItemID(HMENU h, int pos)
{
    MenuRecord* r = recordOf(h);
    if (!r || pos < 0 || (size_t)pos >= r->items.size()) return (UINT)-1;
    const MenuItem& it = r->items[(size_t)pos];
    // Callers such as UpdateMenuCommandUI rely on -1 to skip popup items.
    return it.sub ? (UINT)-1 : it.id;
}

UINT GetMenuState(HMENU h, UINT id, UINT flags)
{
    MenuItem* it = findItem(h, id, flags & MF_BYPOSITION);
    if (!it) return (UINT)-1;
    UINT s = it->state | it->type;
    // A popup with 3 entries and no other bits gives 0x310: 3 in the bits from 8 up, plus MF_POPUP
    // (0x10).
    if (it->sub) s |= MF_POPUP | ((UINT)GetMenuItemCount(it->sub) << 8);
    return s;
}

int GetMenuString(HMENU h, UINT id, LPSTR buf, int max, UINT flags)
{
    MenuItem* it = findItem(h, id, flags & MF_BYPOSITION);
    if (!it) return 0;
    // The way to ask for the length; the caller adds one for the terminator.
    if (!buf || max <= 0) return (int)it->text.size();
    return CopyOut(it->text, buf, max);
}

BOOL GetMenuItemInfo(HMENU h, UINT item, BOOL byPos, LPMENUITEMINFO mii)
{
    MenuItem* it = findItem(h, item, byPos);
    if (!it || !mii) return FALSE;
    // MIIM_TYPE is the combined mask, so it is tested here and again for the text.
    if (mii->fMask & (MIIM_FTYPE | MIIM_TYPE)) mii->fType = it->type;
    if (mii->fMask & MIIM_STATE) mii->fState = it->state;
    if (mii->fMask & MIIM_ID) mii->wID = it->id;
    if (mii->fMask & MIIM_SUBMENU) mii->hSubMenu = it->sub;
    if (mii->fMask & MIIM_DATA) mii->dwItemData = it->data;
    if (mii->fMask & (MIIM_STRING | MIIM_TYPE)) {
        if (mii->dwTypeData && mii->cch)
            mii->cch = (UINT)CopyOut(it->text, mii->dwTypeData, (int)mii->cch + 1);
        else
            mii->cch = (UINT)it->text.size();
    }
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU h, UINT item, BOOL byPos, LPCMENUITEMINFO mii)
{
    MenuItem* it = findItem(h, item, byPos);
    if (!it || !mii) return FALSE;
    // Replaces the whole type rather than adding bits; to add one, read the type first, as
    // SetRadio does. It also comes before the text test below, which looks at the new type.
    if (mii->fMask & (MIIM_FTYPE | MIIM_TYPE)) it->type = mii->fType;
    if (mii->fMask & MIIM_STATE) it->state = mii->fState;
    if (mii->fMask & MIIM_ID) it->id = mii->wID;
    if (mii->fMask & MIIM_SUBMENU) it->sub = mii->hSubMenu;
    if (mii->fMask & MIIM_DATA) it->data = mii->dwItemData;
    if ((mii->fMask & (MIIM_STRING | MIIM_TYPE)) && mii->dwTypeData && !(it->type & (MFT_OWNERDRAW | MFT_SEPARATOR)))
        it->text = mii->dwTypeData;
    return TRUE;
}

BOOL InsertMenuItem(HMENU h, UINT item, BOOL byPos, LPCMENUITEMINFO mii)
{
    if (!mii) return FALSE;
    UINT flags = (byPos ? MF_BYPOSITION : MF_BYCOMMAND) | ((mii->fMask & MIIM_FTYPE) ? mii->fType : 0) |
                 ((mii->fMask & MIIM_STATE) ? mii->fState : 0) |
                 ((mii->fMask & MIIM_SUBMENU) && mii->hSubMenu ? MF_POPUP : 0);
    // With a popup the handle travels in the id argument, as fillItem expects.
    UINT_PTR id = (flags & MF_POPUP) ? (UINT_PTR)mii->hSubMenu : mii->wID;
    // An owner-drawn item's data travels in the text argument, because fillItem stores that
    // pointer as the item's data.
    LPCSTR text = (flags & MF_OWNERDRAW) ? (LPCSTR)mii->dwItemData : mii->dwTypeData;
    return InsertMenu(h, item, flags, id, text);
}

BOOL SetMenuDefaultItem(HMENU h, UINT item, UINT byPos)
{
    MenuRecord* r = recordOf(h);
    if (!r) return FALSE;
    // The old default is cleared before the new item is looked up, so an unknown item returns
    // FALSE with the old mark already gone.
    for (MenuItem& it : r->items) it.state &= ~MF_DEFAULT;
    // (UINT)-1 means that no item is to be the default.
    if (item == (UINT)-1) return TRUE;
    MenuItem* it = findItem(h, item, byPos);
    if (!it) return FALSE;
    it->state |= MF_DEFAULT;
    return TRUE;
}

HMENU GetMenu(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    // A child window has no menu, so it gives null like an unknown window.
    return w && !w->isChild() ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU h)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || w->isChild()) return FALSE;
    // Only the handle is stored. The earlier menu is not destroyed; the caller has to do that.
    w->menu = h;
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) { return IsWindow(hwnd); }

// Runs the popup from the owner's update to the result. It blocks in exec until the menu closes.
BOOL TrackPopupMenuEx(HMENU h, UINT flags, int x, int y, HWND owner, TPMPARAMS*)
{
    if (!recordOf(h) || !QApplication::instance()) return FALSE;
    if (!(flags & TPM_NONOTIFY)) {
        // These are sent, not posted, so the owner has finished updating the items before
        // fillQMenu copies them.
        SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessage(owner, WM_INITMENUPOPUP, (WPARAM)h, 0);
    }
    QMenu q;
    fillQMenu(&q, h, owner);
    // The size is needed because Qt places the top left corner. With x 300 and a width of 120,
    // right alignment starts at 180 and centering at 240.
    QSize sz = q.sizeHint();
    QPoint at(x, y);
    if (flags & TPM_RIGHTALIGN)
        at.rx() -= sz.width();
    else if (flags & TPM_CENTERALIGN)
        at.rx() -= sz.width() / 2;
    if (flags & TPM_BOTTOMALIGN)
        at.ry() -= sz.height();
    else if (flags & TPM_VCENTERALIGN)
        at.ry() -= sz.height() / 2;
    // A popup can be opened while another is showing, for example from one of the owner's
    // handlers. Saving the outer one lets EndMenu find it again once the inner one has closed.
    QPointer<QMenu> saved = g_tracking;
    g_tracking = &q;
    QAction* chosen = q.exec(at);
    g_tracking = saved;
    // A menu closed without a choice gives 0, so an item with id 0 looks the same as no choice.
    UINT id = chosen ? chosen->data().toUInt() : 0;
    if (!(flags & TPM_NONOTIFY)) {
        // Flags of 0xFFFF with a null menu tell the owner that the menu has closed.
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    if (flags & TPM_RETURNCMD) return (BOOL)id;
    // Posted, so the command runs after this function has returned and its QMenu is gone, not
    // inside the menu's own call.
    if (id) PostMessage(owner, WM_COMMAND, MAKEWPARAM((WORD)id, 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU h, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    return TrackPopupMenuEx(h, flags, x, y, owner, nullptr);
}

BOOL EndMenu()
{
    if (!g_tracking) return FALSE;
    // Closing the menu makes exec in TrackPopupMenuEx return without a chosen item.
    g_tracking->close();
    return TRUE;
}

// ---- accelerators -------------------------------------------------------------------------------------
HACCEL CreateAcceleratorTable(const ACCEL* a, int n)
{
    if (!a || n <= 0) return nullptr;
    auto* t = new AccelTable;
    // The entries are copied, so the caller's array may go away afterwards.
    t->entries.assign(a, a + n);
    accels().insert(t);
    return (HACCEL)t;
}

HACCEL LoadAccelerators(HINSTANCE hInst, LPCSTR name)
{
    int n = 0;
    const ACCEL* a = FindAcceleratorTable(name, &n, hInst);
    return CreateAcceleratorTable(a, n);
}

BOOL DestroyAcceleratorTable(HACCEL h)
{
    auto* t = (AccelTable*)h;
    // Erasing by address tells whether the table is live before it is touched; a second destroy
    // returns FALSE.
    if (!accels().erase(t)) return FALSE;
    delete t;
    return TRUE;
}

int CopyAcceleratorTable(HACCEL h, ACCEL* out, int n)
{
    auto* t = (AccelTable*)h;
    if (!accels().count(t)) return 0;
    if (!out) return (int)t->entries.size();
    // Copies no more than the destination holds: with 5 entries and room for 3, it copies 3 and
    // returns 3.
    int k = std::min<int>(n, (int)t->entries.size());
    for (int i = 0; i < k; ++i) out[i] = t->entries[(size_t)i];
    return k;
}

namespace {

// A key that an edit field handles itself: every key without Ctrl (plain and with Shift: letters,
// Delete, Backspace, Return, Shift+Ins, Shift+Del), Ctrl with the clipboard and undo letters, with
// Insert and with the keys that move by words, and Ctrl+Alt, which is AltGr typing a character.
bool IsEditFieldKey(UINT vk, bool ctrl, bool alt)
{
    if (!ctrl) return true;
    // With Ctrl held, Alt makes it AltGr, so this must come before the letters are checked.
    if (alt) return true;
    switch (vk) {
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Y':
    case 'Z':
    case VK_INSERT:
    case VK_DELETE:
    case VK_BACK:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END: return true;
    default: return false;
    }
}

} // namespace

// Returns 1 when the key was used up, and the message loop should then not translate or dispatch
// it.
int TranslateAccelerator(HWND hwnd, HACCEL h, LPMSG m)
{
    auto* t = (AccelTable*)h;
    if (!m || !accels().count(t)) return 0;
    // Entries with FVIRTKEY match key-down messages and the others match characters, so both kinds
    // have to get through.
    bool keyDown = m->message == WM_KEYDOWN || m->message == WM_SYSKEYDOWN;
    bool chr = m->message == WM_CHAR || m->message == WM_SYSCHAR;
    if (!keyDown && !chr) return 0;
    // GetKeyState sets the high bit while a key is down, which makes its result negative.
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    // The keys a focused edit field (an edit control, the edit of a combo box, a label being
    // edited) uses itself stay in the field: Delete deletes a character there, Return breaks a
    // line, Ctrl+C copies. Every other key still reaches the table (Ctrl+S saves from a field).
    if ((m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->hwnd && m->hwnd == GetFocus() &&
        (m->message == WM_CHAR || IsEditFieldKey(UINT(m->wParam), ctrl, alt)) &&
        (SendMessage(m->hwnd, WM_GETDLGCODE, m->wParam, (LPARAM)m) & DLGC_HASSETSEL))
        return 0;
    // The first matching entry wins, so the order matters when two entries name the same key.
    for (const ACCEL& a : t->entries) {
        if (a.fVirt & FVIRTKEY) {
            if (!keyDown || a.key != (WORD)m->wParam) continue;
            // All three modifiers must match exactly: an entry for Ctrl+S does not fire on
            // Ctrl+Shift+S.
            if (bool(a.fVirt & FSHIFT) != shift || bool(a.fVirt & FCONTROL) != ctrl || bool(a.fVirt & FALT) != alt)
                continue;
        } else {
            if (!chr || a.key != (WORD)m->wParam) continue;
            // For characters only Alt is checked, and only if the entry asks for it; Shift already
            // shows in the character itself.
            if ((a.fVirt & FALT) && !alt) continue;
        }
        // A disabled window gets no command, but the key still counts as used. The 1 in the high
        // word marks the command as coming from an accelerator; menu choices carry 0.
        if (IsWindowEnabled(hwnd)) SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
