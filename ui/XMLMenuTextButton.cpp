#include "ui/XMLMenuTextButton.h"

#include "platform/gdi/DC.h"
#include "platform/user/Menu.h"
#include "ui/OwnerDrawMenu.h"
#include "ui/SkinKeys.h"
#include "ui/SkinMenu.h"
#include "ui/XMLUIManager.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr LONG kTextMargin = 10; // between an item's edges and its text

// A command of the menu for the parent. Below 100 lie the dialog results (IDOK, IDCANCEL, ...),
// which would end a dialog that holds the button, and from 0xE000 the class library's and the
// system's own commands; between 8000 and 0x8000 lie control and string ids, no commands.
bool passedOn(UINT id) { return (id >= 100 && id <= 8000) || (id >= 0x8000 && id <= 0xDFFF); }
} // namespace

IMPLEMENT_DYNAMIC(CXMLMenuTextButton, CXMLTextBitmapButton)

BEGIN_MESSAGE_MAP(CXMLMenuTextButton, CXMLTextBitmapButton)
    ON_WM_CREATE()
    ON_WM_LBUTTONUP()
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CXMLMenuTextButton* CXMLMenuTextButton::CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild)
{
    return Make<CXMLMenuTextButton>(pParent, pElement, bChild, BS_OWNERDRAW);
}

int CXMLMenuTextButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLTextBitmapButton::OnCreate(lpCreateStruct) == -1) return -1;
    m_strMenuName = SkinStringKey(m_pElement, "menuid");
    CString look = SkinStringKey(m_pElement, "menures");
    if (CXMLUIManager* ui = CXMLUIManager::GetInstance()) m_pSkinMenu = dynamic_cast<CSkinMenu*>(ui->FindMenu(look));
    return 0;
}

// The click opens the menu; the button reports no click of its own.
void CXMLMenuTextButton::OnLButtonUp(UINT, CPoint)
{
    COwnerDrawMenu menu;
    if (m_strMenuName.IsEmpty() || !menu.LoadMenu(m_strMenuName)) return;
    HMENU sub = ::GetSubMenu(menu.m_hMenu, 0);
    if (!sub) return;
    COwnerDrawMenu popup;
    popup.Attach(sub);
    // Without the skin's look the menu keeps the platform's drawing.
    if (m_pSkinMenu) popup.MakeOwnerDraw();
    RECT rc;
    GetWindowRect(&rc);
    ::ReleaseCapture(); // the open menu takes the mouse
    m_hOpenMenu = sub;
    ::TrackPopupMenu(sub, TPM_LEFTALIGN, rc.left, rc.bottom, 0, m_hWnd, nullptr);
    m_hOpenMenu = nullptr;
    popup.Detach();
    menu.DestroyMenu();
}

void CXMLMenuTextButton::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS->CtlType == ODT_MENU && m_pSkinMenu) {
        MENUITEMINFO mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE;
        ::GetMenuItemInfo(m_hOpenMenu, lpMIS->itemID, FALSE, &mii);
        lpMIS->itemHeight =
            UINT((mii.fType & MFT_SEPARATOR) ? m_pSkinMenu->GetSeparatorHeight() : m_pSkinMenu->GetItemHeight());
        // Wide enough for the item's text as it is drawn, with the margins on both sides.
        char text[256] = {0};
        ::GetMenuString(m_hOpenMenu, lpMIS->itemID, text, sizeof text, MF_BYCOMMAND);
        LONG width = 0;
        if (HDC dc = ::GetDC(m_hWnd)) {
            HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT)); // the menu's font
            const char* tab = std::strchr(text, '\t');
            RECT label{0, 0, 0, 0}, keys{0, 0, 0, 0};
            ::DrawText(dc, text, tab ? int(tab - text) : -1, &label, DT_SINGLELINE | DT_CALCRECT);
            if (tab) ::DrawText(dc, tab + 1, -1, &keys, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
            width = (label.right - label.left) + (tab ? 24 + keys.right - keys.left : 0);
            ::SelectObject(dc, oldFont);
            ::ReleaseDC(m_hWnd, dc);
        }
        lpMIS->itemWidth = UINT(std::max<LONG>(88, width + 2 * kTextMargin));
    }
    CXMLTextBitmapButton::OnMeasureItem(nIDCtl, lpMIS);
}

void CXMLMenuTextButton::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS->CtlType != ODT_MENU || !m_pSkinMenu) {
        CXMLTextBitmapButton::OnDrawItem(nIDCtl, lpDIS);
        return;
    }
    MENUITEMINFO mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    ::GetMenuItemInfo(m_hOpenMenu, lpDIS->itemID, FALSE, &mii);
    bool separator = (mii.fType & MFT_SEPARATOR) != 0;
    m_pSkinMenu->SetState(separator ? 2 : (lpDIS->itemState & ODS_SELECTED) ? 1 : 0);
    const RECT& item = lpDIS->rcItem;
    RECT at0{0, 0, item.right - item.left, item.bottom - item.top};
    SIZE design = m_pSkinMenu->GetDesignSize();
    if (design.cx == 0 && design.cy == 0) m_pSkinMenu->SetDesignSize({at0.right, at0.bottom});
    m_pSkinMenu->Resize(at0.right, at0.bottom);
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    POINT old;
    ::SetWindowOrgEx(lpDIS->hDC, -item.left, -item.top, &old);
    m_pSkinMenu->Draw(dc, at0);
    ::SetWindowOrgEx(lpDIS->hDC, old.x, old.y, nullptr);
    if (separator) return;
    char text[256] = {0};
    HMENU from = lpDIS->itemData ? ((CMenu*)lpDIS->itemData)->m_hMenu : m_hOpenMenu;
    ::GetMenuString(from, lpDIS->itemID, text, sizeof text, MF_BYCOMMAND);
    // "Label\tShortcut": the label at the left, the shortcut at the right.
    RECT rcText = item;
    rcText.left += kTextMargin;
    rcText.right -= kTextMargin;
    char* tab = std::strchr(text, '\t');
    if (tab) *tab = 0;
    int mode = ::SetBkMode(lpDIS->hDC, TRANSPARENT);
    ::DrawText(lpDIS->hDC, text, -1, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (tab) ::DrawText(lpDIS->hDC, tab + 1, -1, &rcText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    ::SetBkMode(lpDIS->hDC, mode);
}

BOOL CXMLMenuTextButton::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    if (lParam == 0 && passedOn(id)) {
        ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, id, 0);
        return TRUE;
    }
    return CXMLTextBitmapButton::OnCommand(wParam, lParam);
}
