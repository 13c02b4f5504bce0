/*
 * Handles painting, scrolling, mouse and keyboard for the list, while the item tree, focus, scroll
 * position and divider live in the owning control. paint rebuilds the control's chain of visible
 * items by drawing the tree, and the key handling and column fitting walk that chain, so a change
 * of expansion must be redrawn before they are used. Moving the focus to an item selects it,
 * notifies the target and then calls SetFocusedItem. Expanding or collapsing asks the target
 * first, then updates the scroll range and redraws.
 */
#include "undo/PropertyTreeListPane.h"

#include "undo/PropertyTreeCtrl.h"

#include "platform/gdi/DC.h"
#include "platform/user/PaintDC.h"
#include "platform/user/WinUser.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPropertyTreeListPane, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_VSCROLL()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr int kLine = 21;

// The refresh hook of every item below one.
void refreshAll(CPropertyTreeItem* pItem)
{
    for (CPropertyTreeItem* c = pItem->GetChild(); c; c = c->GetSibling()) {
        c->OnRefresh();
        refreshAll(c);
    }
}

} // namespace

// The platform's own cursors; nothing is loaded from another program's files.
CPropertyTreeListPane::CPropertyTreeListPane()
    : m_hDividerCursor(::LoadCursor(nullptr, IDC_SIZEWE)), m_hHandCursor(::LoadCursor(nullptr, IDC_HAND))
{}

CPropertyTreeListPane::~CPropertyTreeListPane() = default;

bool CPropertyTreeListPane::enabled() const { return IsWindowEnabled() && (!m_pOwner || m_pOwner->enabledNow()); }

void CPropertyTreeListPane::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (!m_pOwner) return;
    // The scroll range goes first: it may reset the scroll position and re-clamps the divider, so
    // the refresh hooks and the drawing meet the new values.
    UpdateScrollRange();
    refreshAll(m_pOwner->GetRootItem());
    RedrawNow();
}

BOOL CPropertyTreeListPane::OnEraseBkgnd(CDC*) { return TRUE; }

void CPropertyTreeListPane::OnPaint()
{
    CPaintDC dc(this);
    paint(dc.GetSafeHdc());
}

void CPropertyTreeListPane::RedrawNow()
{
    if (!GetSafeHwnd()) return;
    HDC hdc = ::GetDC(m_hWnd);
    paint(hdc);
    ::ReleaseDC(m_hWnd, hdc);
}

void CPropertyTreeListPane::clearTextRects(CPropertyTreeItem* pItem)
{
    // Goes through collapsed branches too. Draw sets this rectangle only for a drawn row with a
    // non-blank label, so without the clearing other rows would keep one from an earlier drawing.
    for (CPropertyTreeItem* c = pItem->m_pChild; c; c = c->m_pSibling) {
        c->m_rcText = RECT{0, 0, 0, 0};
        clearTextRects(c);
    }
}

void CPropertyTreeListPane::paint(HDC target)
{
    if (!m_pOwner) return;
    CPropertyTreeCtrl& ctrl = *m_pOwner;
    ctrl.m_pFirstVisible = ctrl.m_pLastVisible = nullptr;
    CRect rc;
    GetClientRect(&rc);
    if (rc.Width() <= 0 || rc.Height() <= 0) return;

    CDC mem;
    mem.Attach(::CreateCompatibleDC(target));
    HBITMAP bmp = ::CreateCompatibleBitmap(target, rc.Width(), rc.Height());
    HGDIOBJ oldBmp = ::SelectObject(mem.GetSafeHdc(), bmp);
    HDC hdc = mem.GetSafeHdc();

    // Every item's text rectangle is rebuilt by the drawing below.
    clearTextRects(ctrl.GetRootItem());

    const bool on = enabled();
    mem.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    CRect inner = rc;
    inner.DeflateRect(2, 2);
    if (on) mem.FillSolidRect(&inner, ctrl.GetBackColor());
    RECT margin{0, 0, 16, rc.Height()};
    mem.FillSolidRect(&margin,
                      ((ctrl.GetFlags() & PTS_COLORMARGIN) || !on) ? ctrl.GetBackColor() : ::GetSysColor(COLOR_WINDOW));

    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    int y = 0;
    // y counts from the top of the whole list; Draw takes off the scroll position itself.
    for (CPropertyTreeItem* c = ctrl.GetRootItem()->GetChild(); c; c = c->GetSibling()) y += c->Draw(&mem, rc, 0, y);
    ::RestoreDC(hdc, saved);

    HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = ::SelectObject(hdc, shadow);
    ::MoveToEx(hdc, 16, 0, nullptr);
    ::LineTo(hdc, 16, rc.Height());
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(shadow);
    RECT edge = rc;
    ::DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
    // The band goes into the fresh bitmap, so the one from the previous mouse move needs no
    // undoing.
    if (m_bDragging) {
        // A 4-pixel band inverted through an 8 by 8 checkerboard.
        static const WORD kChecker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, kChecker);
        HBRUSH brush = ::CreatePatternBrush(pattern);
        HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
        ::PatBlt(hdc, m_nDragPos - 2, 0, 4, rc.Height(), PATINVERT);
        ::SelectObject(hdc, oldBrush);
        ::DeleteObject(brush);
        ::DeleteObject(pattern);
    }

    ::BitBlt(target, 0, 0, rc.Width(), rc.Height(), hdc, 0, 0, SRCCOPY);
    ::SelectObject(hdc, oldBmp);
    ::DeleteObject(bmp);
}

void CPropertyTreeListPane::UpdateScrollRange()
{
    if (!m_pOwner || !GetSafeHwnd()) return;
    CPropertyTreeCtrl& ctrl = *m_pOwner;
    CRect rc;
    GetClientRect(&rc);
    const int total = ctrl.totalHeight(ctrl.GetRootItem());
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = total;
    // For a pane 100 high nPage is 101, so a total of 100, which just fits, is below it and sends
    // the list back to position 0. For a longer list SIF_POS is left out and no position is set
    // here.
    si.nPage = UINT(rc.Height() + 1);
    if (total < int(si.nPage)) {
        ctrl.m_nScrollPos = 0;
        si.fMask |= SIF_POS;
        si.nPos = 0;
    }
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    ctrl.SetColumn(ctrl.GetColumn());
}

void CPropertyTreeListPane::ScrollBy(UINT nSBCode, int nTrackPos)
{
    if (!m_pOwner) return;
    CPropertyTreeCtrl& ctrl = *m_pOwner;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    ::GetScrollInfo(m_hWnd, SB_VERT, &si);
    int pos = ctrl.m_nScrollPos;
    const int page = int(si.nPage);
    switch (nSBCode) {
    case SB_LINEDOWN: pos += kLine; break;
    case SB_LINEUP: pos -= kLine; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = nTrackPos; break;
    default: break;
    }
    // The order of the limits matters. With nMax 210 and page 101, a line down from 100 gives 121
    // and is cut to 109. With nMax 50 the upper limit is -51, so the zero limit has to come last.
    pos = std::max(pos, si.nMin);
    if (pos >= si.nMax - page) pos = si.nMax - page;
    pos = std::max(pos, 0); // a list shorter than its pane stays at the top
    ctrl.m_nScrollPos = pos;
    si.fMask = SIF_POS;
    si.nPos = pos;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    RedrawNow();
}

void CPropertyTreeListPane::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    int track = int(nPos);
    // WM_VSCROLL carries the thumb position in 16 bits, so 70000 would arrive as 4464;
    // SIF_TRACKPOS gives all 32 bits. If the query fails, the message's value is used.
    if (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        if (::GetScrollInfo(m_hWnd, SB_VERT, &si)) track = si.nTrackPos;
    }
    ScrollBy(nSBCode, track);
}

BOOL CPropertyTreeListPane::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (!m_pOwner) return FALSE;
    CRect rc;
    GetClientRect(&rc);
    if (m_pOwner->totalHeight(m_pOwner->GetRootItem()) <= rc.Height()) return FALSE;
    SetFocus();
    ScrollBy(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    return TRUE;
}

BOOL CPropertyTreeListPane::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT || !m_pOwner) return CWnd::OnSetCursor(pWnd, nHitTest, message);
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    const int hit = m_pOwner->HitTest(pt);
    HCURSOR c = hit == HTPT_COLUMN ? m_hDividerCursor : hit == HTPT_EXPAND ? m_hHandCursor : nullptr;
    ::SetCursor(c ? c : ::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CPropertyTreeListPane::dropHiddenFocus()
{
    CPropertyTreeCtrl& ctrl = *m_pOwner;
    CPropertyTreeItem* focus = ctrl.GetFocusedItem();
    if (!focus || ctrl.IsItemVisible(focus)) return;
    focus->Select(false);
    // Cleared before the notification, so a target that asks for the focused item gets null.
    ctrl.m_pFocus = nullptr;
    ctrl.Notify(PTN_SELCHANGE, nullptr);
    ctrl.RedrawNow();
}

void CPropertyTreeListPane::toggle(CPropertyTreeItem* pItem)
{
    // A childless item ends the test before Notify, so the target is asked only about items that
    // can open or close; a non-zero answer leaves everything as it was.
    if (!pItem || !pItem->GetChild() || m_pOwner->Notify(PTN_ITEMEXPANDING, pItem) != 0) return;
    pItem->Expand(!pItem->IsExpanded());
    UpdateScrollRange();
    RedrawNow();
    // Comes after the redraw, which rebuilds the visible list without the rows of a collapsed
    // branch.
    dropHiddenFocus();
}

void CPropertyTreeListPane::moveFocus(CPropertyTreeItem* pItem)
{
    CPropertyTreeCtrl& ctrl = *m_pOwner;
    // Null comes from stepping past either end of the list, so Down on the last row changes
    // nothing and sends nothing.
    if (!pItem || pItem == ctrl.GetFocusedItem()) return;
    ctrl.SelectItems(nullptr, false);
    pItem->Select(true);
    // During the notification pItem is already selected, but GetFocusedItem still returns the old
    // item.
    ctrl.Notify(PTN_SELCHANGE, pItem);
    ctrl.SetFocusedItem(pItem);
}

void CPropertyTreeListPane::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    if (!m_pOwner || !enabled()) return;
    CPropertyTreeCtrl& ctrl = *m_pOwner;
    SetFocus();
    const int hit = ctrl.HitTest(point);
    CPropertyTreeItem* item = ctrl.ItemAt(point);
    if (hit == HTPT_COLUMN) {
        if (ctrl.Notify(PTN_COLUMNCLICK, nullptr) != 0) return;
        m_bDragging = true;
        SetCapture();
        m_nDragPos = ctrl.GetColumn();
        RedrawNow();
        return;
    }
    if (hit == HTPT_EXPAND) {
        toggle(item);
        return;
    }
    if (!item) {
        ctrl.SelectItems(nullptr, false);
        ctrl.m_pFocus = nullptr;
        ctrl.Notify(PTN_SELCHANGE, nullptr);
        ctrl.RedrawNow();
        return;
    }
    ctrl.SelectItems(nullptr, false);
    item->Select(true);
    // Clicking the focused row again sends no PTN_SELCHANGE, but a click on its value can still
    // activate it. PTN_ITEMBUTTONCLICK goes out only for value clicks below the top level, since
    // && stops at the first false test.
    if (item != ctrl.GetFocusedItem()) ctrl.Notify(PTN_SELCHANGE, item);
    if (hit == HTPT_VALUE && !item->IsTopLevel() && ctrl.Notify(PTN_ITEMBUTTONCLICK, item) == 0) item->OnActivate();
    ctrl.SetFocusedItem(item);
}

void CPropertyTreeListPane::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    if (!m_bDragging) return;
    m_nDragPos = point.x;
    RedrawNow();
}

void CPropertyTreeListPane::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    if (!m_bDragging || !m_pOwner) return;
    m_bDragging = false;
    ::ReleaseCapture();
    CRect rc;
    GetClientRect(&rc);
    // In a pane 300 wide, a release at 290 gives 275 and one at 10 gives 41. Below a width of 66
    // the upper limit is under 41, and 41 wins because max is applied last.
    m_pOwner->SetColumn(std::max(41, std::min<int>(point.x, rc.Width() - 25)));
    refreshAll(m_pOwner->GetRootItem());
    RedrawNow();
}

void CPropertyTreeListPane::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDblClk(nFlags, point);
    if (!m_pOwner || !enabled()) return;
    CPropertyTreeCtrl& ctrl = *m_pOwner;
    const int hit = ctrl.HitTest(point);
    if (hit == HTPT_COLUMN) {
        CRect rc;
        GetClientRect(&rc);
        // The chain holds rows scrolled out of view as well, so they count too. A widest right
        // edge of 120 puts the divider at 125, if the pane is wide enough.
        int widest = 0;
        for (CPropertyTreeItem* v = ctrl.GetFirstVisible(); v; v = v->GetNextVisible())
            if (!v->IsTopLevel() && v->GetParent()->IsExpanded())
                widest = std::max<int>(widest, v->GetTextRect().right);
        ctrl.SetColumn(std::min<int>(widest + 5, rc.Width() - 25));
        refreshAll(ctrl.GetRootItem());
        RedrawNow();
        return;
    }
    // The second press of a double click comes here instead of to OnLButtonDown, so two quick
    // clicks on an expand box toggle it twice. On a value below the top level that second press
    // does nothing.
    CPropertyTreeItem* item = ctrl.ItemAt(point);
    if (!item || !item->GetChild() || (hit == HTPT_VALUE && !item->IsTopLevel())) return;
    if (hit != HTPT_EXPAND) {
        ctrl.SelectItems(nullptr, false);
        item->Select(true);
        if (item != ctrl.GetFocusedItem()) ctrl.Notify(PTN_SELCHANGE, item);
        ctrl.SetFocusedItem(item);
    }
    toggle(item);
}

CPropertyTreeItem* CPropertyTreeListPane::lastVisible() const
{
    CPropertyTreeItem* last = nullptr;
    for (CPropertyTreeItem* v = m_pOwner->GetFirstVisible(); v; v = v->GetNextVisible()) last = v;
    return last;
}

CPropertyTreeItem* CPropertyTreeListPane::previousVisible(CPropertyTreeItem* pItem) const
{
    CPropertyTreeItem* prev = nullptr;
    for (CPropertyTreeItem* v = m_pOwner->GetFirstVisible(); v; v = v->GetNextVisible()) {
        if (v == pItem) return prev;
        prev = v;
    }
    return nullptr;
}

void CPropertyTreeListPane::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_pOwner || !enabled()) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    CPropertyTreeCtrl& ctrl = *m_pOwner;
    CPropertyTreeItem* focus = ctrl.GetFocusedItem();
    auto down = [&] { moveFocus(focus ? focus->GetNextVisible() : ctrl.GetFirstVisible()); };
    auto up = [&] { moveFocus(focus ? previousVisible(focus) : lastVisible()); };
    switch (nChar) {
    case VK_DOWN: down(); break;
    case VK_UP: up(); break;
    case VK_HOME: moveFocus(ctrl.GetFirstVisible()); break;
    case VK_END: moveFocus(lastVisible()); break;
    case VK_RIGHT:
        if (!focus) break;
        // Here the target is asked before the children are looked at, so it hears of childless and
        // already open items too. If it refuses, or there is nothing to open, the key moves down a
        // row.
        if (ctrl.Notify(PTN_ITEMEXPANDING, focus) == 0 && focus->GetChild() && !focus->IsExpanded()) {
            focus->Expand(true);
            UpdateScrollRange();
            RedrawNow();
        } else {
            down();
        }
        break;
    case VK_LEFT:
        if (!focus) break;
        if (ctrl.Notify(PTN_ITEMEXPANDING, focus) == 0 && focus->GetChild() && focus->IsExpanded()) {
            focus->Expand(false);
            UpdateScrollRange();
            RedrawNow();
            dropHiddenFocus();
        } else {
            up();
        }
        break;
    case VK_TAB:
        if (::GetKeyState(VK_SHIFT) < 0)
            up();
        else
            down();
        // The focus is read again because up or down may have changed it. At either end of the
        // list it stays put, and the same item is activated again.
        if (CPropertyTreeItem* f = ctrl.GetFocusedItem(); f && !f->IsTopLevel()) f->OnActivate();
        break;
    case VK_RETURN:
        if (focus && !focus->IsTopLevel()) focus->OnActivate();
        break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); break;
    }
}

// Makes the dialog manager pass Tab, Enter and the arrows on to OnKeyDown rather than act on them
// itself.
UINT CPropertyTreeListPane::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS; }

void CPropertyTreeListPane::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    RedrawNow();
}
