#include "ui/XMLScrollView.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"
#include "platform/user/Controls.h"
#include "platform/user/PaintDC.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLScrollViewFrame.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNCREATE(CXMLScrollView, CWnd)

BEGIN_MESSAGE_MAP(CXMLScrollView, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {
std::set<const CXMLScrollView*> g_alive;  // user-interface thread only
} // namespace

CXMLScrollView::CXMLScrollView() { g_alive.insert(this); }
CXMLScrollView::~CXMLScrollView() { g_alive.erase(this); }
bool CXMLScrollView::IsAlive(const CXMLScrollView* p) { return g_alive.count(p) != 0; }

CXMLScrollViewFrame* CXMLScrollView::frame() const { return dynamic_cast<CXMLScrollViewFrame*>(GetParent()); }

int CXMLScrollView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_pElement) {
        LoadZones();
        CreateChildren();
    }
    return 0;
}

bool CXMLScrollView::CreateChildren()
{
    XmlForEachChild(m_pElement, [this](IXMLElement* e) { CreateChild(e, true); });
    return true;
}

BOOL CXMLScrollView::OnEraseBkgnd(CDC*) { return TRUE; }

void CXMLScrollView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CXMLScrollView::OnDraw(CDC* pDC)
{
    RECT clip{0, 0, 0, 0};
    pDC->GetClipBox(&clip);
    Draw(pDC, clip);
}

void CXMLScrollView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A larger window may leave the position beyond the new range.
    ScrollTo(m_ptScroll.x, m_ptScroll.y);
}

void CXMLScrollView::ScrollTo(int x, int y)
{
    RECT rc;
    GetClientRect(&rc);
    POINT to{std::clamp(x, 0, std::max(0, int(m_sizeTotal.cx - rc.right))),
             std::clamp(y, 0, std::max(0, int(m_sizeTotal.cy - rc.bottom)))};
    if (to.x != m_ptScroll.x || to.y != m_ptScroll.y) {
        int dx = m_ptScroll.x - to.x, dy = m_ptScroll.y - to.y;
        m_ptScroll = to;
        ScrollWindow(dx, dy);  // only the uncovered strip is repainted
    }
    if (CXMLScrollViewFrame* f = frame()) f->SetRulerScroll(x, y);
}

void CXMLScrollView::scroll(bool bVertical, UINT nCode, UINT nPos)
{
    int cur = bVertical ? m_ptScroll.y : m_ptScroll.x;
    int to;
    switch (nCode) {
    case SB_THUMBTRACK: to = int(nPos); break;
    case SB_TOP: to = cur - kStep; break;
    case SB_BOTTOM: to = cur + kStep; break;
    default: return;
    }
    if (bVertical)
        ScrollTo(m_ptScroll.x, to);
    else
        ScrollTo(to, m_ptScroll.y);
    if (nCode != SB_THUMBTRACK) UpdateFrameScrollBars();
}

void CXMLScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { scroll(false, nSBCode, nPos); }
void CXMLScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { scroll(true, nSBCode, nPos); }

void CXMLScrollView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (CXMLScrollViewFrame* f = frame()) {
        POINT pt = point;
        f->ShowMousePos(&pt);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CXMLScrollView::UpdateFrameScrollBars()
{
    RECT rc;
    GetClientRect(&rc);
    int h = std::max(0, int(m_sizeTotal.cx - rc.right)), v = std::max(0, int(m_sizeTotal.cy - rc.bottom));
    if (CXMLScrollViewFrame* f = frame()) {
        POINT pos = m_ptScroll;
        f->UpdateScrollBars(h, v, &pos);
    }
}

void CXMLScrollView::SetVirtualSize(int cx, int cy)
{
    m_sizeTotal = {cx, cy};
    ScrollTo(m_ptScroll.x, m_ptScroll.y);
    UpdateFrameScrollBars();
    RECT rc;
    GetWindowRect(&rc);
    Resize(std::max(cx, int(rc.right - rc.left)), std::max(cy, int(rc.bottom - rc.top)));
}

bool CXMLScrollView::OnParentResized(SIZE*, SIZE* pNew)
{
    if (pNew) SetWindowPos(nullptr, 0, 0, pNew->cx, pNew->cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}
