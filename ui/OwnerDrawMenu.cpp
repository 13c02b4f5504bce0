#include "ui/OwnerDrawMenu.h"

void COwnerDrawMenu::MakeOwnerDraw(CMenu* pMenu)
{
    if (!pMenu || !pMenu->m_hMenu) return;
    HMENU h = pMenu->m_hMenu;
    for (int i = 0, n = ::GetMenuItemCount(h); i < n; ++i) {
        if (::GetSubMenu(h, i)) continue;
        UINT id = ::GetMenuItemID(h, i);
        MENUITEMINFO mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE;
        ::GetMenuItemInfo(h, UINT(i), TRUE, &mii); // by position: separators share id 0
        UINT flags = MF_BYPOSITION | MF_OWNERDRAW;
        if (mii.fType & MFT_SEPARATOR) flags |= MF_SEPARATOR;
        ::ModifyMenu(h, UINT(i), flags, id, (LPCSTR)pMenu);
    }
}
