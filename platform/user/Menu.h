// Menus and accelerators: menus built in code or from the resource templates, popup menus shown
// with TrackPopupMenu (owner-drawn items drawn by their owner), the class library's CMenu, the
// command-UI update of a popup, and accelerator tables.
#pragma once

#include "platform/mfc/String.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/user/Resource.h"
#include "platform/user/WinUser.h"

class CWnd;

// Several of these values share a bit, such as MF_APPEND with MF_OWNERDRAW and MF_CHANGE with
// MF_HILITE, so a bit has a meaning only in the context of the call that takes it.
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
// Zero, so it cannot be tested for: a call works by command whenever MF_BYPOSITION is absent.
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
// Zero as well: an item is enabled by the absence of MF_GRAYED and MF_DISABLED.
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_HELP MF_RIGHTJUSTIFY

// Type and state names reuse the MF_ values, which lets InsertMenuItem merge fType and fState into
// one flags word.
#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
// Both bits at once, MF_GRAYED (1) and MF_DISABLED (2).
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
// Selects the type and the text together; MIIM_FTYPE and MIIM_STRING select them one at a time.
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

// Carries item properties in and out. Only the members selected by fMask are read or written, so
// the mask must be set before each call.
struct MENUITEMINFO
{
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;
    // On a query with no buffer, or with 0 here, this receives the length of the text.
    UINT cch;
    HBITMAP hbmpItem;
};
typedef MENUITEMINFO* LPMENUITEMINFO;
typedef const MENUITEMINFO* LPCMENUITEMINFO;

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
// Left and top alignment are zero, the defaults when no other alignment bit is given.
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define TPM_RECURSE 0x0001L

struct TPMPARAMS
{
    UINT cbSize;
    RECT rcExclude;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the popups below it too and detaches CMenu objects from each handle; FALSE for an
// unknown handle.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
// Builds a menu from a template; each popup is a menu of its own, destroyed with its parent.
HMENU LoadMenuIndirect(const MenuTemplate* lpMenuTemplate);
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
// Adds at the end whatever position flag is passed. With MF_POPUP, uIDNewItem is the handle of the
// popup.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// Inserts before the item named by uPosition. If that item is not found, the new one goes at the
// end and the call still succeeds.
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// Takes the item out but leaves its popup alive, so the caller still has to destroy that popup or
// insert it elsewhere.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
// Takes the item out and destroys its popup with everything below it.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
// Returns the earlier MF_CHECKED bit, 0 or 8, or (DWORD)-1 when there is no such item.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
// The result is not a plain success flag: it holds the earlier grayed and disabled bits, so 0
// means the item was enabled, and -1 means it was not found.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
HMENU GetSubMenu(HMENU hMenu, int nPos);
int GetMenuItemCount(HMENU hMenu);
// Gives (UINT)-1 for an item that opens a popup and for a position out of range.
UINT GetMenuItemID(HMENU hMenu, int nPos);
// For a popup item the number of its entries is added from bit 8 upward, where it overlaps type
// bits such as MF_OWNERDRAW; test MF_POPUP first.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// Without a buffer it returns the text length, not counting the terminator.
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii);
BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFO lpmii);
BOOL InsertMenuItem(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmi);
BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
BOOL DrawMenuBar(HWND hWnd);
// Shows a popup menu at a screen point and waits until the user picks an item or closes it.
// With TPM_RETURNCMD the chosen id comes back (0 for none); else the owner gets WM_COMMAND for it.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, TPMPARAMS* lptpm);
BOOL EndMenu();

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// With a null destination it returns the number of entries, so a caller can size its array first.
int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries);
// A key that an entry of the table names becomes WM_COMMAND (HIWORD 1) to hWnd; TRUE then.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

// A menu handle as an object. An object filled through Attach owns its menu and destroys it in the
// destructor; one obtained from FromHandle for a handle with no such object only borrows it.
class CMenu : public CObject
{
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    ~CMenu() override;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // May create a temporary wrapper, owned by the library; do not delete it or keep it past
    // DeleteTempMap or the end of the menu.
    static CMenu* FromHandle(HMENU hMenu);
    // Finds only objects set by Attach and never creates one.
    static CMenu* FromHandlePermanent(HMENU hMenu);
    static void DeleteTempMap();
    // Fails on a null handle or when this object already holds a menu.
    BOOL Attach(HMENU hMenu);
    // Gives up ownership: the caller must destroy the returned menu.
    HMENU Detach();

    // The leading :: is needed here and below, since the plain name would find the member function
    // instead of the API.
    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL LoadMenu(LPCTSTR lpszResourceName) { return Attach(::LoadMenu(nullptr, lpszResourceName)); }
    BOOL LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }
    BOOL LoadMenuIndirect(const MenuTemplate* t) { return Attach(::LoadMenuIndirect(t)); }
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr)
    {
        return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr)
    {
        return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr)
    {
        return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    BOOL CheckMenuRadioItem(UINT a, UINT b, UINT c, UINT f) { return ::CheckMenuRadioItem(m_hMenu, a, b, c, f); }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
    // The result comes from FromHandle, so it is usually a borrowed wrapper; it is null when the
    // item has no popup.
    CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
    // The API's -1 for an unknown menu turns into the largest UINT here.
    UINT GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
    {
        return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
    }
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpmii, BOOL fByPos = FALSE)
    {
        return ::GetMenuItemInfo(m_hMenu, uItem, fByPos, lpmii);
    }
    BOOL SetMenuItemInfo(UINT uItem, LPCMENUITEMINFO lpmii, BOOL fByPos = FALSE)
    {
        return ::SetMenuItemInfo(m_hMenu, uItem, fByPos, lpmii);
    }
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Owner-drawn items of this menu that the owner window did not draw.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

private:
    // Set only by FromHandle; it stops the destructor from destroying a menu that the object does
    // not own.
    bool m_temporary = false;
};

// Asks the command target (the frame, a view, the dialog) about each item of a popup through
// ON_UPDATE_COMMAND_UI: enabled, checked, text. Items of commands without a handler are disabled
// when bDisableIfNoHandler is set. Called for WM_INITMENUPOPUP.
void UpdateMenuCommandUI(HMENU hPopup, CCmdTarget* pTarget, BOOL bDisableIfNoHandler = TRUE);
