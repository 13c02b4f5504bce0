/*
 * Lays out a grid of child windows with bars between them and lets the user drag the bars.
 * CreateStatic fixes the grid and makes the window, then CreateView fills the cells one by one.
 * Row and column sizes are kept as ideal, minimum and current values: callers and drags change the
 * ideal, RecalcLayout turns it into current sizes and moves the panes. Hit testing and painting
 * both walk the current sizes, so they agree with the last layout.
 */
#include "platform/user/SplitterWnd.h"

#include "platform/gdi/DC.h"
#include "platform/user/PaintDC.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

CSplitterWnd::CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT nID)
{
    // The limit of 16 columns comes from IdFromRowCol, which gives a row 16 ids; with a 17th,
    // column 16 of row 0 would share its id with column 0 of row 1.
    if (rows < 1 || cols < 1 || rows > 16 || cols > 16) return FALSE;
    m_rows = rows;
    m_cols = cols;
    // Sized before the window is created, because a WM_SIZE runs the layout, and layoutOne calls
    // back() on these vectors, which must not be empty.
    m_rowInfo.assign((size_t)rows, Info{});
    m_colInfo.assign((size_t)cols, Info{});
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    RECT r{0, 0, 0, 0};
    if (parent) parent->GetClientRect(&r);
    return CWnd::Create(cls, nullptr, style | WS_CHILD | WS_CLIPCHILDREN, r, parent, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* viewClass, SIZE init, CCreateContext* ctx)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols || !viewClass) return FALSE;
    // The size belongs to the whole column and row, so the last view created in a column sets its
    // ideal width.
    m_colInfo[(size_t)col].ideal = init.cx;
    m_rowInfo[(size_t)row].ideal = init.cy;
    CObject* o = viewClass->CreateObject();
    auto* w = dynamic_cast<CWnd*>(o);
    // Covers both a failed CreateObject and a class that is not a window; deleting null does
    // nothing.
    if (!w) {
        delete o;
        return FALSE;
    }
    CCreateContext local;
    if (!ctx) ctx = &local;
    // The caller's context is only borrowed: its view class is replaced for this one Create and
    // put back afterwards, whether or not it succeeded.
    CRuntimeClass* saved = ctx->m_pNewViewClass;
    ctx->m_pNewViewClass = viewClass;
    RECT r{0, 0, 0, 0};
    BOOL ok =
        w->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, r, this, (UINT)IdFromRowCol(row, col), ctx);
    ctx->m_pNewViewClass = saved;
    if (ok) RecalcLayout();
    return ok;
}

// Panes are found by child id, not by stored pointer, so a window given the same id takes over the
// cell.
CWnd* CSplitterWnd::GetPane(int row, int col) const { return GetDlgItem(IdFromRowCol(row, col)); }

// Only stores the values; the panes move at the next RecalcLayout.
void CSplitterWnd::SetColumnInfo(int col, int ideal, int min)
{
    if (col < 0 || col >= m_cols) return;
    m_colInfo[(size_t)col].ideal = ideal;
    m_colInfo[(size_t)col].min = min;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int min)
{
    if (row < 0 || row >= m_rows) return;
    m_rowInfo[(size_t)row].ideal = ideal;
    m_rowInfo[(size_t)row].min = min;
}

void CSplitterWnd::GetColumnInfo(int col, int& cur, int& min) const
{
    if (col < 0 || col >= m_cols) return;
    cur = m_colInfo[(size_t)col].cur;
    min = m_colInfo[(size_t)col].min;
}

void CSplitterWnd::GetRowInfo(int row, int& cur, int& min) const
{
    if (row < 0 || row >= m_rows) return;
    cur = m_rowInfo[(size_t)row].cur;
    min = m_rowInfo[(size_t)row].min;
}

// Every pane but the last gets its ideal size (at least its minimum); the last takes the rest.
void CSplitterWnd::layoutOne(std::vector<Info>& v, int total)
{
    // With a total of 300 and three panes of ideal 100, 80 and anything, two bars leave 288, so
    // the panes get 100, 80 and 108. With a total of 100 only 88 is left: the first pane gets 88
    // and the others 0, even below their minimum.
    int left = total - kBar * ((int)v.size() - 1);
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        int want = std::max(v[i].ideal, v[i].min);
        v[i].cur = std::max(0, std::min(want, left));
        left -= v[i].cur;
    }
    v.back().cur = std::max(0, left);
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd) return;
    RECT rc;
    GetClientRect(&rc);
    layoutOne(m_colInfo, rc.right);
    layoutOne(m_rowInfo, rc.bottom);
    int y = 0;
    for (int r = 0; r < m_rows; ++r) {
        int x = 0;
        for (int c = 0; c < m_cols; ++c) {
            // Cells without a window are skipped but keep their space, so the layout can run while
            // the views are still being created.
            if (CWnd* p = GetPane(r, c)) p->MoveWindow(x, y, m_colInfo[(size_t)c].cur, m_rowInfo[(size_t)r].cur);
            x += m_colInfo[(size_t)c].cur + kBar;
        }
        y += m_rowInfo[(size_t)r].cur + kBar;
    }
    Invalidate();
}

// Returns the index of the pane before the bar, or -1 with vertical left untouched. A first column
// 100 wide puts its bar at x 100 to 105. Columns are tried first, so where two bars cross the
// column bar wins.
int CSplitterWnd::barAt(CPoint pt, bool& vertical) const
{
    int x = 0;
    for (int c = 0; c + 1 < m_cols; ++c) {
        x += m_colInfo[(size_t)c].cur;
        if (pt.x >= x && pt.x < x + kBar) {
            vertical = true;
            return c;
        }
        x += kBar;
    }
    int y = 0;
    for (int r = 0; r + 1 < m_rows; ++r) {
        y += m_rowInfo[(size_t)r].cur;
        if (pt.y >= y && pt.y < y + kBar) {
            vertical = false;
            return r;
        }
        y += kBar;
    }
    return -1;
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint pt)
{
    m_dragBar = barAt(pt, m_dragVertical);
    // With the capture, moves keep coming here when the mouse passes over a pane, which is a
    // window of its own.
    if (m_dragBar >= 0) SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT, CPoint pt)
{
    if (m_dragBar < 0 || GetCapture() != this) return;
    // The pane before the bar takes the mouse's place, the panes after follow.
    std::vector<Info>& v = m_dragVertical ? m_colInfo : m_rowInfo;
    int start = 0;
    for (int i = 0; i < m_dragBar; ++i) start += v[(size_t)i].cur + kBar;
    // Half the bar is taken off to keep it centred under the mouse. For bar 1 after a first column
    // of 100, start is 106; a mouse at 200 gives 91, and the bar then covers 197 to 202.
    int size = (m_dragVertical ? pt.x : pt.y) - start - kBar / 2;
    // The ideal size is changed, not the current one, so the dragged position survives later
    // resizes; layoutOne cuts it to the space there is.
    v[(size_t)m_dragBar].ideal = std::max(v[(size_t)m_dragBar].min, size);
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint)
{
    if (GetCapture() == this) ReleaseCapture();
    m_dragBar = -1;
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(&pt);
    bool vertical = false;
    // The bars' cursor is set here and TRUE ends the handling; otherwise the base class would
    // choose the cursor.
    if (nHitTest == HTCLIENT && barAt(CPoint(pt), vertical) >= 0) {
        ::SetCursor(LoadCursor(nullptr, vertical ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    int x = 0;
    for (int c = 0; c + 1 < m_cols; ++c) {
        x += m_colInfo[(size_t)c].cur;
        // Only the edges are drawn; the bar's face is the window background, from the class brush
        // given in CreateStatic.
        RECT b{x, 0, x + kBar, rc.bottom};
        ::DrawEdge(dc.m_hDC, &b, EDGE_RAISED, BF_LEFT | BF_RIGHT);
        x += kBar;
    }
    int y = 0;
    for (int r = 0; r + 1 < m_rows; ++r) {
        y += m_rowInfo[(size_t)r].cur;
        RECT b{0, y, rc.right, y + kBar};
        ::DrawEdge(dc.m_hDC, &b, EDGE_RAISED, BF_TOP | BF_BOTTOM);
        y += kBar;
    }
}

// Empty, so destroying the window does not delete the object here; its lifetime is left to its
// owner.
void CSplitterWnd::PostNcDestroy() {}

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_PAINT()
END_MESSAGE_MAP()
