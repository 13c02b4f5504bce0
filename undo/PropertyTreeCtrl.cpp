/*
 * Runs a tree of property items shown in a list pane, with an optional info pane below it. Items
 * hang under a hidden root in child and sibling links; a second chain, m_pNextVisible, links the
 * rows on display and serves hit tests and visibility checks. Inserting and deleting alter the
 * tree, notify the target window, then update the scroll range and redraw. The four fonts are
 * shared by all controls and live as long as at least one control exists.
 */
#include "undo/PropertyTreeCtrl.h"

#include "platform/gdi/DC.h"
#include "platform/user/PaintDC.h"
#include "platform/user/WinUser.h"

#include <cstdlib>
#include <cstring>

BEGIN_MESSAGE_MAP(CPropertyTreeCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr UINT kListPaneId = 30000;
constexpr UINT kInfoPaneId = 65535;
constexpr int kInfoHeight = 70;

int g_nControls = 0;
HFONT g_fonts[4] = {nullptr, nullptr, nullptr, nullptr}; // normal, bold, italic, bold italic

// Enumeration callback: lParam carries the address of a bool, and returning 0 ends the enumeration
// at the first match.
int CALLBACK findTahoma(const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    if (CString(lf->lfFaceName).CompareNoCase("Tahoma") == 0) {
        *reinterpret_cast<bool*>(lParam) = true;
        return 0;
    }
    return 1;
}

} // namespace

void CPropertyTreeCtrl::createFonts()
{
    deleteFonts();
    NONCLIENTMETRICS ncm;
    std::memset(&ncm, 0, sizeof ncm);
    // Windows needs the structure's size filled in before the call.
    ncm.cbSize = sizeof ncm;
    ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    LOGFONT lf = ncm.lfMenuFont;
    HDC screen = ::GetDC(nullptr);
    TEXTMETRIC tm;
    std::memset(&tm, 0, sizeof tm);
    ::GetTextMetrics(screen, &tm);
    lf.lfCharSet = tm.tmCharSet;
    // Only character sets 0 to 2 (ANSI, default, symbol) get a fixed face; others keep the menu
    // font's face.
    if (lf.lfCharSet <= SYMBOL_CHARSET) {
        bool tahoma = false;
        LOGFONT all;
        std::memset(&all, 0, sizeof all);
        all.lfCharSet = DEFAULT_CHARSET;
        ::EnumFontFamiliesEx(screen, &all, findTahoma, reinterpret_cast<LPARAM>(&tahoma), 0);
        std::strcpy(lf.lfFaceName, tahoma ? "Arial" : "MS Sans Serif");
    }
    ::ReleaseDC(nullptr, screen);
    // A positive height asks for a cell height, internal leading included.
    lf.lfHeight = 14;
    const LONG menuWeight = lf.lfWeight;
    const BYTE menuItalic = lf.lfItalic;
    // The order must match FontFor. The first two kinds keep the menu font's italic flag, and the
    // italic kind uses weight 400 whatever the menu weight is.
    const struct
    {
        LONG weight;
        BYTE italic;
    } kinds[4] = {{menuWeight, menuItalic}, {700, menuItalic}, {400, 1}, {700, 1}};
    for (int i = 0; i < 4; ++i) {
        lf.lfWeight = kinds[i].weight;
        lf.lfItalic = kinds[i].italic;
        g_fonts[i] = ::CreateFontIndirect(&lf);
    }
}

void CPropertyTreeCtrl::deleteFonts()
{
    for (HFONT& f : g_fonts)
        if (f) {
            ::DeleteObject(f);
            f = nullptr;
        }
}

HFONT CPropertyTreeCtrl::GetNormalFont() { return g_fonts[0]; }
HFONT CPropertyTreeCtrl::GetBoldFont() { return g_fonts[1]; }
HFONT CPropertyTreeCtrl::GetItalicFont() { return g_fonts[2]; }
HFONT CPropertyTreeCtrl::GetBoldItalicFont() { return g_fonts[3]; }
// Bold counts 1 and italic 2, so bold italic gives index 3.
HFONT CPropertyTreeCtrl::FontFor(bool bBold, bool bItalic) { return g_fonts[(bBold ? 1 : 0) + (bItalic ? 2 : 0)]; }

CPropertyTreeCtrl::CPropertyTreeCtrl()
{
    // The first control creates the shared fonts; the destructor of the last one deletes them.
    if (g_nControls++ == 0) createFonts();
    m_info.SetOwner(this);
    m_list.SetOwner(this);
}

CPropertyTreeCtrl::~CPropertyTreeCtrl()
{
    // Items and their data go without notifications; the window may already be gone.
    m_pFirstVisible = m_pLastVisible = nullptr;
    m_pFocus = nullptr;
    while (CPropertyTreeItem* c = m_root.m_pChild) {
        // Unlinked before deletion, so the root never points at a freed item.
        m_root.m_pChild = c->m_pSibling;
        deleteTree(c, true, false);
    }
    if (m_list.GetSafeHwnd()) m_list.DestroyWindow();
    if (m_info.GetSafeHwnd()) m_info.DestroyWindow();
    if (GetSafeHwnd()) DestroyWindow();
    if (--g_nControls == 0) deleteFonts();
}

BOOL CPropertyTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nFlags, UINT nID)
{
    m_nFlags = nFlags;
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::Create(cls, "", dwStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

int CPropertyTreeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from here makes the creation of the window fail.
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CRect rc;
    GetClientRect(&rc);
    if (!m_info.Create("", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, rc, this, kInfoPaneId)) return -1;
    // CS_DBLCLKS lets the list receive double-click messages.
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!m_list.Create(cls, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, rc, this, kListPaneId)) return -1;
    // The info pane is created in either case and just hidden without PTS_SHOWINFO.
    if (!(m_nFlags & PTS_SHOWINFO)) m_info.ShowWindow(SW_HIDE);
    layout(rc.Width(), rc.Height());
    return 0;
}

void CPropertyTreeCtrl::layout(int cx, int cy)
{
    if (cx < 1 || cy < 1 || !m_list.GetSafeHwnd()) return;
    if (m_nFlags & PTS_SHOWINFO) {
        // With a height of 300 the info pane starts at 230 and the list gets the 230 pixels above
        // it.
        m_info.MoveWindow(0, cy - kInfoHeight, cx, kInfoHeight);
        m_list.MoveWindow(0, 0, cx, cy - kInfoHeight);
    } else {
        m_list.MoveWindow(0, 0, cx, cy);
    }
    RedrawNow();
}

void CPropertyTreeCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    layout(cx, cy);
}

void CPropertyTreeCtrl::OnEnable(BOOL) { RedrawNow(); }

void CPropertyTreeCtrl::OnSysColorChange()
{
    // Replaces the shared fonts for every control, so a font handle must not be kept across this
    // message.
    createFonts();
    RedrawNow();
}

// Reports the background as erased, which avoids flicker.
BOOL CPropertyTreeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CPropertyTreeCtrl::OnPaint()
{
    // Constructing the CPaintDC validates the update region; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    m_list.RedrawNow();
    m_info.RedrawNow();
}

void CPropertyTreeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    RedrawNow();
}

void CPropertyTreeCtrl::RedrawNow()
{
    if (m_list.GetSafeHwnd()) m_list.RedrawNow();
    if (m_info.GetSafeHwnd()) m_info.RedrawNow();
}

// Without a window the control counts as enabled.
bool CPropertyTreeCtrl::enabledNow() const { return !GetSafeHwnd() || IsWindowEnabled(); }

LRESULT CPropertyTreeCtrl::Notify(int nCode, CPropertyTreeItem* pItem)
{
    if (!GetSafeHwnd() || !(m_nFlags & PTS_NOTIFY) || !m_pNotify || !m_pNotify->GetSafeHwnd()) return 0;
    // The structure lives on the stack and SendMessage waits for the handler, so the handler must
    // not keep its address.
    NMPROPTREE nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.hdr.code = UINT(nCode);
    nm.pItem = pItem;
    return m_pNotify->SendMessage(WM_NOTIFY, WPARAM(nm.hdr.idFrom), reinterpret_cast<LPARAM>(&nm));
}

// Appends the item as the last child of its parent, or of the root when none is given. The control
// takes ownership and later calls delete on it, so the item must come from new.
CPropertyTreeItem* CPropertyTreeCtrl::InsertItem(CPropertyTreeItem* pItem, CPropertyTreeItem* pParent)
{
    if (!pItem) return nullptr;
    if (!pParent) pParent = &m_root;
    pItem->m_nID = ++m_nLastID;
    pItem->m_pParent = pParent;
    pItem->m_pOwner = this;
    pItem->m_pSibling = nullptr;
    // Walking the address of each link makes an empty child list and a filled one the same case.
    CPropertyTreeItem** link = &pParent->m_pChild;
    while (*link) link = &(*link)->m_pSibling;
    *link = pItem;
    Notify(PTN_INSERTITEM, pItem);
    m_list.UpdateScrollRange();
    RedrawNow();
    return pItem;
}

// Deletes an item and all below it; a parent is notified before its children. Item data is
// released with std::free, so it must come from malloc when bFreeData is set.
void CPropertyTreeCtrl::deleteTree(CPropertyTreeItem* pItem, bool bFreeData, bool bNotify)
{
    if (bFreeData && pItem->m_dwData) {
        std::free(reinterpret_cast<void*>(pItem->m_dwData));
        pItem->m_dwData = 0;
    }
    // The data is already freed and zeroed here, so a handler cannot read it. A null item reports
    // the deletion of the whole tree.
    if (bNotify) Notify(PTN_DELETEITEM, pItem == &m_root ? nullptr : pItem);
    while (CPropertyTreeItem* c = pItem->m_pChild) {
        pItem->m_pChild = c->m_pSibling;
        c->m_pSibling = nullptr;
        deleteTree(c, bFreeData, bNotify);
    }
    // The root is a member of the control, not a heap object, and stays for later inserts.
    if (pItem == &m_root) return;
    if (m_pFocus == pItem) m_pFocus = nullptr;
    pItem->OnDelete();
    delete pItem;
}

void CPropertyTreeCtrl::DeleteItem(CPropertyTreeItem* pItem, bool bFreeData)
{
    // The chain may lead through items about to be freed, so it is dropped before any handler
    // runs.
    m_pFirstVisible = m_pLastVisible = nullptr;
    if (!pItem) pItem = &m_root;
    if (pItem != &m_root && pItem->m_pParent) {
        CPropertyTreeItem** link = &pItem->m_pParent->m_pChild;
        while (*link && *link != pItem) link = &(*link)->m_pSibling;
        if (*link) *link = pItem->m_pSibling;
        pItem->m_pSibling = nullptr;
    }
    deleteTree(pItem, bFreeData, true);
    m_list.UpdateScrollRange();
    RedrawNow();
}

namespace {

CPropertyTreeItem* findBelow(CPropertyTreeItem* pItem, int nID)
{
    // Searches depth first and returns the first match; the starting item itself is not tested.
    for (CPropertyTreeItem* c = pItem->GetChild(); c; c = c->GetSibling()) {
        if (c->GetID() == nID) return c;
        if (CPropertyTreeItem* f = findBelow(c, nID)) return f;
    }
    return nullptr;
}

void selectTree(CPropertyTreeItem* pItem, bool bSelect)
{
    pItem->Select(bSelect);
    for (CPropertyTreeItem* c = pItem->GetChild(); c; c = c->GetSibling()) selectTree(c, bSelect);
}

} // namespace

CPropertyTreeItem* CPropertyTreeCtrl::FindItem(int nID) const
{
    return findBelow(const_cast<CPropertyTreeItem*>(&m_root), nID);
}

void CPropertyTreeCtrl::SelectItems(CPropertyTreeItem* pItem, bool bSelect)
{
    if (pItem) {
        selectTree(pItem, bSelect);
        return;
    }
    // Null means all items; the root itself is left out.
    for (CPropertyTreeItem* c = m_root.m_pChild; c; c = c->m_pSibling) selectTree(c, bSelect);
}

void CPropertyTreeCtrl::SetFocusedItem(CPropertyTreeItem* pItem)
{
    m_pFocus = pItem;
    if (pItem) EnsureVisible(pItem);
    RedrawNow();
}

bool CPropertyTreeCtrl::IsItemVisible(const CPropertyTreeItem* pItem) const
{
    // Tests membership in the chain, not whether the row lies fully inside the pane.
    for (CPropertyTreeItem* v = m_pFirstVisible; v; v = v->m_pNextVisible)
        if (v == pItem) return true;
    return false;
}

void CPropertyTreeCtrl::addVisible(CPropertyTreeItem* pItem)
{
    pItem->m_pNextVisible = nullptr;
    if (m_pLastVisible)
        m_pLastVisible->m_pNextVisible = pItem;
    else
        m_pFirstVisible = pItem;
    m_pLastVisible = pItem;
}

// Sums the rows below an item without its own height: two rows of 20, the first expanded with one
// child of 20, give 60, or 40 when collapsed.
int CPropertyTreeCtrl::totalHeight(const CPropertyTreeItem* pItem) const
{
    int h = 0;
    for (const CPropertyTreeItem* c = pItem->m_pChild; c; c = c->m_pSibling) {
        h += c->m_nHeight;
        if (c->m_bExpanded) h += totalHeight(c);
    }
    return h;
}

void CPropertyTreeCtrl::EnsureVisible(CPropertyTreeItem* pItem)
{
    if (!pItem || !m_list.GetSafeHwnd()) return;
    if (!IsItemVisible(pItem)) {
        // A row under a collapsed ancestor cannot be shown, so all ancestors are opened, then the
        // list is redrawn and the chain checked again.
        for (CPropertyTreeItem* p = pItem->m_pParent; p && p != &m_root; p = p->m_pParent) p->Expand(true);
        m_list.UpdateScrollRange();
        m_list.RedrawNow();
        if (!IsItemVisible(pItem)) return;
    }
    CRect rc;
    m_list.GetClientRect(&rc);
    const int h = pItem->m_nHeight, y = pItem->m_loc.y, ch = rc.Height();
    // These are the lowest and highest y at which the row fits completely in the pane.
    const int top = m_nScrollPos, bottom = m_nScrollPos + ch - h;
    if (y >= top && y <= bottom) return;
    // With a pane of 200, a row of 20 and y 300, the position asked for is 140, which leaves one
    // row's height below the item.
    m_list.ScrollBy(SB_THUMBTRACK, y < top ? y : y - (ch - h) + h);
}

void CPropertyTreeCtrl::SetNotify(bool bNotify, CWnd* pTarget)
{
    if (bNotify)
        m_nFlags |= PTS_NOTIFY;
    else
        m_nFlags &= ~UINT(PTS_NOTIFY);
    m_pNotify = pTarget;
    if (CWnd::GetSafeHwnd()) {
        CRect rc;
        GetClientRect(&rc);
        layout(rc.Width(), rc.Height());
    }
}

void CPropertyTreeCtrl::SetColumn(int x)
{
    if (m_list.GetSafeHwnd()) {
        CRect rc;
        m_list.GetClientRect(&rc);
        // The right limit is applied before the left one, so in a pane 20 wide x becomes 4 and
        // then 16.
        if (rc.Width() > 0 && rc.Height() > 0 && x > rc.Width() - 16) x = rc.Width() - 16;
    }
    if (x < 16) x = 16;
    m_nColumn = x;
    if (m_list.GetSafeHwnd()) m_list.RedrawNow();
}

CPropertyTreeItem* CPropertyTreeCtrl::ItemAt(CPoint pt) const
{
    // Item positions count from the top of the content, so the scroll position is added to the
    // pane's y.
    const int y = pt.y + m_nScrollPos;
    for (CPropertyTreeItem* v = m_pFirstVisible; v; v = v->m_pNextVisible)
        if (y >= v->m_loc.y && y < v->m_loc.y + v->m_nHeight) return v;
    return nullptr;
}

int CPropertyTreeCtrl::HitTest(CPoint pt) const
{
    CPropertyTreeItem* item = ItemAt(pt);
    if (!item) return HTPT_NOWHERE;
    // With the column at 100, x from 95 to 105 hits the divider and 106 the value. Top-level items
    // have no divider, so there the same range goes on to the tests below.
    if (!item->IsTopLevel() && pt.x >= m_nColumn - 5 && pt.x <= m_nColumn + 5) return HTPT_COLUMN;
    if (pt.x > m_nColumn + 5) return HTPT_VALUE;
    const RECT& box = item->m_rcExpand;
    const int y = pt.y + m_nScrollPos;
    // The box is also in content coordinates, hence the scrolled y; x needs no shift.
    if (pt.x >= box.left && pt.x < box.right && y >= box.top && y < box.bottom) return HTPT_EXPAND;
    return HTPT_LABEL;
}
