#include "ui/XMLScrollView.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"
#include "platform/user/Controls.h"
#include "platform/user/PaintDC.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLScrollViewFrame.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNCREATE(CXMLScrollView, CScrollView)

BEGIN_MESSAGE_MAP(CXMLScrollView, CScrollView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {
std::set<const CXMLScrollView*> g_alive; // user-interface thread only
} // namespace

CXMLScrollView::CXMLScrollView() { g_alive.insert(this); }
CXMLScrollView::~CXMLScrollView() { g_alive.erase(this); }
bool CXMLScrollView::IsAlive(const CXMLScrollView* p) { return g_alive.count(p) != 0; }

CXMLScrollViewFrame* CXMLScrollView::frame() const { return dynamic_cast<CXMLScrollViewFrame*>(GetParent()); }

int CXMLScrollView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CScrollView::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_toolTip.Create(this, WS_VISIBLE)) m_toolTip.Activate(TRUE);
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

void CXMLScrollView::OnDraw(CDC* pDC)
{
    RECT clip{0, 0, 0, 0};
    pDC->GetClipBox(&clip);
    Draw(pDC, clip);
}

BOOL CXMLScrollView::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.GetSafeHwnd() && m_toolTip.GetToolCount() > 0) m_toolTip.RelayEvent(pMsg);
    return CScrollView::PreTranslateMessage(pMsg);
}

void CXMLScrollView::OnSize(UINT nType, int cx, int cy)
{
    // A larger window may leave the position beyond the new range; the class library's handling
    // keeps it inside.
    CScrollView::OnSize(nType, cx, cy);
    ShowScrollBar(SB_BOTH, FALSE);
}

void CXMLScrollView::ScrollTo(int x, int y)
{
    ScrollToPosition(POINT{x, y});
    if (CXMLScrollViewFrame* f = frame()) f->SetRulerScroll(x, y);
}

BOOL CXMLScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    if (!CScrollView::OnScrollBy(sizeScroll, bDoScroll)) return FALSE;
    if (!bDoScroll) return TRUE;
    const CPoint pos = GetScrollPosition();
    if (CXMLScrollViewFrame* f = frame()) f->SetRulerScroll(pos.x, pos.y);
    UpdateFrameScrollBars();
    return TRUE;
}

// Only the three codes of the skinned scroll bars move the view: the native bars are hidden, so
// nothing else scrolls it.
void CXMLScrollView::scroll(bool bVertical, UINT nCode, UINT nPos)
{
    CPoint pos = GetScrollPosition();
    int cur = bVertical ? pos.y : pos.x;
    int to;
    switch (nCode) {
    case SB_THUMBTRACK: to = int(nPos); break;
    case SB_TOP: to = cur - kStep; break;
    case SB_BOTTOM: to = cur + kStep; break;
    default: return;
    }
    if (bVertical)
        ScrollTo(pos.x, to);
    else
        ScrollTo(to, pos.y);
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
    CScrollView::OnMouseMove(nFlags, point);
}

void CXMLScrollView::UpdateFrameScrollBars()
{
    RECT rc;
    GetClientRect(&rc);
    CSize total = GetTotalSize();
    int h = std::max(0, int(total.cx - rc.right)), v = std::max(0, int(total.cy - rc.bottom));
    if (CXMLScrollViewFrame* f = frame()) {
        POINT pos = GetScrollPosition();
        f->UpdateScrollBars(h, v, &pos);
    }
}

void CXMLScrollView::SetVirtualSize(int cx, int cy)
{
    CPoint before = GetScrollPosition();
    SetScrollSizes(MM_TEXT, SIZE{cx, cy});
    ShowScrollBar(SB_BOTH, FALSE);
    if (GetScrollPosition() != before) Invalidate(); // the position was pulled into the new range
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
