/*
 * Builds a toolbar of move and sort buttons with a drop-down list between them. Build creates the
 * buttons first, widens a separator to make room, puts the list at that spot and then gives it a
 * font. GetSelectedMode answers with the item data of the chosen entry.
 */
#include "ui/SortModeBar.h"

#include "platform/user/StatusBar.h"
#include "platform/user/View.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CSortModeBar, CToolBar)

BEGIN_MESSAGE_MAP(CSortModeBar, CToolBar)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CSortModeBar::Build(CWnd* pParent, UINT nResource, UINT nBoxId)
{
    if (!CreateEx(pParent, TBSTYLE_FLAT, kManagerBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR + 1) ||
        !LoadToolBar(nResource))
        return FALSE;
    static const UINT ids[] = {ID_TM_MOVE_TOP, ID_TM_MOVE_UP, ID_TM_MOVE_DOWN,      ID_TM_MOVE_BOTTOM,    ID_SEPARATOR,
                               ID_SEPARATOR,   ID_SEPARATOR,  ID_TM_SORT_ASCENDING, ID_TM_SORT_DESCENDING};
    if (!SetButtons(ids, 9)) return FALSE;
    // For a separator the last argument is its width in pixels; it is set before GetItemRect so
    // that the rectangle has the room for the list.
    SetButtonInfo(5, nBoxId, TBBS_SEPARATOR, 100);
    CRect rc;
    GetItemRect(5, &rc);
    // The height of a drop-down list's rectangle includes its opened part, so this does not make
    // the bar taller.
    rc.bottom = rc.top + 500;
    if (!m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, rc, this, nBoxId))
        return FALSE;
    m_pFont = new CFont;
    BOOL made =
        GetSystemMetrics(SM_DBCSENABLED)
            ? m_pFont->Attach(GetStockObject(SYSTEM_FONT))
            : m_pFont->CreateFont(-12, 0, 0, 0, 100, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    if (made)
        m_combo.SetFont(m_pFont);
    else {
        // Without a font the list keeps its default one, and Build still succeeds.
        delete m_pFont;
        m_pFont = nullptr;
    }
    return TRUE;
}

int CSortModeBar::GetSelectedMode() const
{
    if (!m_combo.GetSafeHwnd()) return 0;
    const int i = m_combo.GetCurSel();
    // No selection is reported as a negative index and answers 0, like a missing window.
    return i < 0 ? 0 : int(m_combo.GetItemData(i));
}

void CSortModeBar::OnDestroy()
{
    CToolBar::OnDestroy();
    // SetFont does not take ownership, so the bar frees the font itself.
    delete m_pFont;
    m_pFont = nullptr;
}
