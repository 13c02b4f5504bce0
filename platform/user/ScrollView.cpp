/*
 * Scrolls a view over a larger area by keeping one position, m_pos, the area's point at the view's
 * upper left corner. Scroll messages go through OnScroll and scrollOne, the wheel through
 * OnScrollBy, and both end in ScrollToPosition, which limits the target, moves the picture and
 * sets the bars. A new size of the area or the window goes through updateBars instead, and
 * OnPrepareDC shifts the drawing by the same position.
 */
#include "platform/user/ScrollView.h"

#include "platform/gdi/DC.h"
#include "platform/user/Controls.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

CScrollView::CScrollView() = default;

// May be called before the window exists: the sizes are kept, and updateBars does its work on a
// later call, such as from OnSize.
void CScrollView::SetScrollSizes(int mode, SIZE total, const SIZE& page, const SIZE& line)
{
    m_nMapMode = mode;
    m_total = total;
    m_page = page;
    m_line = line;
    RECT rc{0, 0, 0, 0};
    if (m_hWnd) GetClientRect(&rc);
    // Defaults: a tenth of the area per page, a tenth of a page per line.
    if (m_page.cx == 0) m_page.cx = std::max<LONG>(1, m_total.cx / 10);
    // Axes are treated separately, and at least 1 keeps small areas scrollable: a height of 1000
    // gives pages of 100 and lines of 10, a height of 5 gives 1 and 1.
    if (m_page.cy == 0) m_page.cy = std::max<LONG>(1, m_total.cy / 10);
    if (m_line.cx == 0) m_line.cx = std::max<LONG>(1, m_page.cx / 10);
    if (m_line.cy == 0) m_line.cy = std::max<LONG>(1, m_page.cy / 10);
    updateBars();
}

void CScrollView::updateBars()
{
    if (!m_hWnd) return;
    RECT rc;
    GetClientRect(&rc);
    // The position stays where the whole area still fills the view.
    m_pos.x = std::max<LONG>(0, std::min<LONG>(m_pos.x, m_total.cx - rc.right));
    // With a height of 1000 and a view of 300 the position ends at 700; a view of 1200 would give
    // -200 and so 0.
    m_pos.y = std::max<LONG>(0, std::min<LONG>(m_pos.y, m_total.cy - rc.bottom));
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    // The range is inclusive, hence the - 1: 0 to 999 with a page of 300 lets the thumb reach 999
    // - 300 + 1 = 700, the same limit as for m_pos.
    si.nMax = std::max<LONG>(0, m_total.cx - 1);
    si.nPage = (UINT)rc.right;
    si.nPos = m_pos.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = std::max<LONG>(0, m_total.cy - 1);
    si.nPage = (UINT)rc.bottom;
    si.nPos = m_pos.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CScrollView::ScrollToPosition(POINT pt)
{
    RECT rc;
    GetClientRect(&rc);
    CPoint to(std::max<LONG>(0, std::min<LONG>(pt.x, m_total.cx - rc.right)),
              std::max<LONG>(0, std::min<LONG>(pt.y, m_total.cy - rc.bottom)));
    if (to == m_pos) return;
    // Old minus new, since the picture moves against the position: going from 0 to 30 shifts it by
    // -30. m_pos is set before the window scrolls, so that what is drawn from then on uses the new
    // position.
    CPoint d = m_pos - to;
    m_pos = to;
    // Only what comes into view is drawn again.
    ScrollWindow(d.x, d.y);
    ::SetScrollPos(m_hWnd, SB_HORZ, m_pos.x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, m_pos.y, TRUE);
}

void CScrollView::OnPrepareDC(CDC* pDC, void* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    pDC->SetMapMode(m_nMapMode);
    // At position 200 the area's row 200 lands on the view's row 0 in MM_TEXT.
    pDC->SetViewportOrg(-m_pos.x, -m_pos.y);
}

// Gives the wanted position without limiting it: SB_BOTTOM returns the whole size and SB_LINEUP at
// 0 a negative value. ScrollToPosition brings both back into range.
int CScrollView::scrollOne(int bar, UINT code, UINT pos)
{
    LONG cur = bar == SB_HORZ ? m_pos.x : m_pos.y;
    LONG page = bar == SB_HORZ ? m_page.cx : m_page.cy;
    LONG line = bar == SB_HORZ ? m_line.cx : m_line.cy;
    LONG total = bar == SB_HORZ ? m_total.cx : m_total.cy;
    switch (code) {
    case SB_LINEUP: return cur - line;
    case SB_LINEDOWN: return cur + line;
    case SB_PAGEUP: return cur - page;
    case SB_PAGEDOWN: return cur + page;
    case SB_TOP: return 0;
    case SB_BOTTOM: return total;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The 16-bit position of the message, or the full one the bar keeps.
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        // A thumb at 70000 arrives in the message as 4464, its low 16 bits, so above 0xFFFF the
        // bar's own value is taken.
        if (::GetScrollInfo(m_hWnd, bar, &si) && si.nTrackPos > 0xFFFF) return si.nTrackPos;
        return (int)pos;
    }
    default: return cur;
    }
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // One code per axis in the two bytes, with 0xFF for an axis that stays put; OnHScroll and
    // OnVScroll fill the other byte with it.
    UINT hCode = LOBYTE(nScrollCode), vCode = HIBYTE(nScrollCode);
    CPoint to = m_pos;
    if (hCode != 0xFF) to.x = scrollOne(SB_HORZ, hCode, nPos);
    if (vCode != 0xFF) to.y = scrollOne(SB_VERT, vCode, nPos);
    CPoint before = m_pos;
    if (bDoScroll) ScrollToPosition(to);
    return m_pos != before;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    CPoint before = m_pos;
    updateBars();
    // updateBars changes the position without moving the picture, as when a view at its lower end
    // grows, so everything is drawn again.
    if (before != m_pos) Invalidate();
}

void CScrollView::OnHScroll(UINT code, UINT pos, CScrollBar*) { OnScroll(MAKEWORD(code, 0xFF), pos); }
void CScrollView::OnVScroll(UINT code, UINT pos, CScrollBar*) { OnScroll(MAKEWORD(0xFF, code), pos); }

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    RECT rc;
    GetClientRect(&rc);
    // Limited here as well, so that the answer is right even when bDoScroll is FALSE and nothing
    // moves.
    const CPoint to(std::max<LONG>(0, std::min<LONG>(m_pos.x + sizeScroll.cx, m_total.cx - rc.right)),
                    std::max<LONG>(0, std::min<LONG>(m_pos.y + sizeScroll.cy, m_total.cy - rc.bottom)));
    if (to == m_pos) return FALSE;
    if (bDoScroll) ScrollToPosition(to);
    return TRUE;
}

// Three lines a notch, at most a page: downwards when there is height to scroll, else sideways.
// With Shift or Ctrl the wheel is not for scrolling and goes on to the parent.
BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (nFlags & (MK_SHIFT | MK_CONTROL)) return CView::OnMouseWheel(nFlags, zDelta, pt);
    RECT rc;
    GetClientRect(&rc);
    const bool down = m_total.cy > rc.bottom;
    if (!down && m_total.cx <= rc.right) return FALSE;
    const LONG line = down ? m_line.cy : m_line.cx, page = down ? m_page.cy : m_page.cx;
    // Turning the wheel forwards gives a positive zDelta and must lower the position, hence the
    // minus. One notch of 120 with lines of 20 gives -60, cut to -50 by a page of 50.
    LONG by = (LONG)MulDiv(-zDelta, 3, WHEEL_DELTA) * line;
    by = std::max(-page, std::min(page, by));
    if (!OnScrollBy(down ? CSize(0, by) : CSize(by, 0))) return FALSE;
    // Paints the uncovered strip at once instead of waiting for the next paint message.
    UpdateWindow();
    return TRUE;
}

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()
