/*
 * Ties CMenu objects to menu handles and refreshes popup items from their command handlers. Two
 * maps share the work: one holds objects that were attached to a handle and destroy its menu with
 * themselves, the other holds wrappers made on demand that only borrow it. Lookups try the
 * attached objects first. When a menu is destroyed, ForgetMenuObjects must run for its handle so
 * that neither map keeps an entry for it.
 */
#include "platform/user/Menu.h"

#include "platform/user/Wnd.h"
#include "platform/user/WindowInternal.h"

#include <unordered_map>

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

std::unordered_map<HMENU, CMenu*>& permanent()
{
    static std::unordered_map<HMENU, CMenu*> m;
    return m;
}
// Objects made for handles only; they go with their menu, the rest at the end.
struct TempMap
{
    std::unordered_map<HMENU, CMenu*> map;
    // Deleting a wrapper leaves its menu alive, because the destructor returns early for temporary
    // objects.
    ~TempMap()
    {
        for (auto& [h, p] : map) delete p;
    }
};
std::unordered_map<HMENU, CMenu*>& temporary()
{
    static TempMap m;
    return m.map;
}

// Menu items as a command-UI element.
class CMenuCmdUI : public CCmdUI
{
public:
    HMENU menu = nullptr;
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        ::EnableMenuItem(menu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    }
    void SetCheck(int check) override
    {
        ::CheckMenuItem(menu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetRadio(BOOL on) override
    {
        MENUITEMINFO mii{sizeof mii, MIIM_FTYPE, 0, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr};
        ::GetMenuItemInfo(menu, m_nIndex, TRUE, &mii);
        // The type is read first and written back with one more bit, so the item's other type bits
        // survive.
        mii.fType |= MFT_RADIOCHECK;
        ::SetMenuItemInfo(menu, m_nIndex, TRUE, &mii);
        SetCheck(on);
    }
    void SetText(LPCTSTR text) override
    {
        // ModifyMenu rebuilds the state from its flags, so the grayed and checked bits are read
        // and passed back in.
        UINT state = ::GetMenuState(menu, m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED);
        ::ModifyMenu(menu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
    }
};

} // namespace

void ForgetMenuObjects(HMENU h)
{
    auto t = temporary().find(h);
    if (t != temporary().end()) {
        delete t->second;
        temporary().erase(t);
    }
    // Detach, not destroy: the menu is already going, and the object's destructor must not destroy
    // it again.
    if (CMenu* p = CMenu::FromHandlePermanent(h)) p->Detach();
}

CMenu::~CMenu()
{
    if (m_temporary) return;
    DestroyMenu();
}

CMenu* CMenu::FromHandlePermanent(HMENU h)
{
    auto it = permanent().find(h);
    return it == permanent().end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU h)
{
    if (!h) return nullptr;
    if (CMenu* p = FromHandlePermanent(h)) return p;
    // The lookup inserts a null slot for a new handle, which is filled below; later calls return
    // the same wrapper.
    CMenu*& t = temporary()[h];
    if (!t) {
        t = new CMenu;
        t->m_temporary = true;
        t->m_hMenu = h;
    }
    return t;
}

void CMenu::DeleteTempMap()
{
    std::unordered_map<HMENU, CMenu*> m;
    // The map is emptied before the deletes, so no lookup can return a wrapper that is being
    // deleted.
    m.swap(temporary());
    for (auto& [h, p] : m) delete p;
}

BOOL CMenu::Attach(HMENU h)
{
    if (!h || m_hMenu) return FALSE;
    m_hMenu = h;
    permanent()[h] = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    // Another object may be registered for this handle, as when this one is a temporary wrapper;
    // that entry stays.
    if (h && FromHandlePermanent(h) == this) permanent().erase(h);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu) return FALSE;
    // Detach runs first, so ForgetMenuObjects no longer finds an attached object. A temporary
    // wrapper is itself deleted during this call and must not be used afterwards.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& s, UINT nFlags) const
{
    // The first call only measures. For "&Open" it gives 5, and the second call gets room for 6
    // with the terminator.
    int n = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    char* b = s.GetBufferSetLength(n);
    ::GetMenuString(m_hMenu, nIDItem, b, n + 1, nFlags);
    s.ReleaseBuffer(n);
    return n;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void UpdateMenuCommandUI(HMENU hPopup, CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    int n = ::GetMenuItemCount(hPopup);
    CMenuCmdUI ui;
    ui.menu = hPopup;
    ui.m_pMenu = CMenu::FromHandle(hPopup);
    // An unknown handle gives a count of -1, which becomes 0 here and also skips the loop.
    ui.m_nIndexMax = (UINT)std::max(0, n);
    for (int i = 0; i < n; ++i) {
        UINT id = ::GetMenuItemID(hPopup, i);
        if (id == 0 || id == (UINT)-1) continue; // separators and popups
        ui.m_nIndex = (UINT)i;
        ui.m_nID = id;
        ui.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}
