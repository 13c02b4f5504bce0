// A menu whose items are measured and drawn by the window that owns the open menu.
#pragma once

#include "platform/user/Menu.h"

class COwnerDrawMenu : public CMenu
{
public:
    // Every item but sub-menu entries becomes owner-drawn (separators stay separators), with
    // this menu object as item data.
    static void MakeOwnerDraw(CMenu* pMenu);
    void MakeOwnerDraw() { MakeOwnerDraw(this); }

    int GetItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetItemId(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    BOOL GetItemInfo(UINT nItem, MENUITEMINFO* pInfo, BOOL bByPosition) const
    {
        return ::GetMenuItemInfo(m_hMenu, nItem, bByPosition, pInfo);
    }
    BOOL ChangeItem(UINT nPos, UINT nFlags, UINT_PTR nId, LPCTSTR lpszItem)
    {
        return ::ModifyMenu(m_hMenu, nPos, nFlags, nId, lpszItem);
    }

    void MeasureItem(LPMEASUREITEMSTRUCT) override {}
    void DrawItem(LPDRAWITEMSTRUCT) override {}
};
