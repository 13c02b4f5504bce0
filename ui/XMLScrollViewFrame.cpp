#include "ui/XMLScrollViewFrame.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Rect.h"
#include "ui/XMLRulerWnd.h"
#include "ui/XMLScrollView.h"
#include "ui/XMLScrollbar.h"
#include "ui/XMLUIManager.h"

IMPLEMENT_DYNCREATE(CXMLScrollViewFrame, CXMLDibWnd)

BEGIN_MESSAGE_MAP(CXMLScrollViewFrame, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CRect CXMLScrollViewFrame::rectInClient(CWnd* w) const
{
    CRect rc;
    w->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
}

int CXMLScrollViewFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    ModifyStyle(0, WS_CLIPSIBLINGS);
    for (CWnd* c : m_children) {
        if (auto* r = dynamic_cast<CXMLRulerWnd*>(c))
            (r->IsVertical() ? m_pVRuler : m_pHRuler) = r;
        else if (auto* b = dynamic_cast<CXMLScrollbar*>(c))
            (b->IsVertical() ? m_pVBar : m_pHBar) = b;
        else if (auto* v = dynamic_cast<CXMLScrollView*>(c)) {
            m_pView = v;
            m_ptView = rectInClient(v).TopLeft();
        }
    }
    SetRulersVisible(false);
    return 0;
}

CWnd* CXMLScrollViewFrame::CreateCustomChild(IXMLElement* pElement)
{
    if (!pElement || XmlGetTagName(pElement).CompareNoCase("scrollview") != 0) return nullptr;
    CString cls;
    XmlGetStringAttribute(pElement, "class", cls);
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    auto* view = dynamic_cast<CXMLScrollView*>(ui ? ui->CreateViewByClass(cls) : nullptr);
    if (!view) return nullptr;
    view->SetXMLNode(XmlElementRef::Share(pElement));
    view->SetDesignSize(m_designSize);
    CString title;
    GetWindowText(title);
    RECT rc;
    GetClientRect(&rc);
    if (!view->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rc, this, UINT(GetDlgCtrlID()))) {
        if (CXMLScrollView::IsAlive(view)) delete view; // a created and destroyed view has gone already
        return nullptr;
    }
    return view;
}

void CXMLScrollViewFrame::SetRulersVisible(bool bShow)
{
    if (bShow == m_bRulersShown) return;
    m_bRulersShown = bShow;
    for (CXMLRulerWnd* r : {m_pHRuler, m_pVRuler})
        if (r) r->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    layoutView();
}

void CXMLScrollViewFrame::OnSize(UINT nType, int cx, int cy)
{
    CXMLDibWnd::OnSize(nType, cx, cy);
    layoutView();
}

void CXMLScrollViewFrame::layoutView()
{
    if (!m_pView) return;
    CRect rc;
    GetClientRect(&rc);
    auto clientW = [](CWnd* w) {
        CRect r;
        w->GetClientRect(&r);
        return r.Width();
    };
    auto clientH = [](CWnd* w) {
        CRect r;
        w->GetClientRect(&r);
        return r.Height();
    };
    int top = m_bRulersShown && m_pHRuler ? clientH(m_pHRuler) : 0;
    int left = m_bRulersShown && m_pVRuler ? clientW(m_pVRuler) : 0;
    int bottom = m_pHBar && m_pHBar->IsWindowVisible() ? clientH(m_pHBar) : 0;
    int right = m_pVBar && m_pVBar->IsWindowVisible() ? clientW(m_pVBar) : 0;
    m_pView->SetWindowPos(nullptr, left, top, rc.Width() - left - right, rc.Height() - top - bottom,
                          SWP_NOZORDER | SWP_NOACTIVATE);
    m_ptView = {left, top};
}

void CXMLScrollViewFrame::SetRulerOrigin(int x, int y)
{
    m_ptRulerOrigin = {x, y};
    updateRulerOffsets();
}

void CXMLScrollViewFrame::SetRulerLengths(int nHorizontal, int nVertical)
{
    if (m_pHRuler) m_pHRuler->SetStep(nHorizontal);
    if (m_pVRuler) m_pVRuler->SetStep(nVertical);
}

void CXMLScrollViewFrame::SetRulerZoom(double dHorizontal, double dVertical)
{
    if (m_pHRuler) m_pHRuler->SetScale(dHorizontal);
    if (m_pVRuler) m_pVRuler->SetScale(dVertical);
}

void CXMLScrollViewFrame::SetRulerScroll(int x, int y)
{
    if (m_pHRuler) m_pHRuler->SetOffset(x);
    if (m_pVRuler) m_pVRuler->SetOffset(y);
}

void CXMLScrollViewFrame::UpdateScrollBars(int nHRange, int nVRange, POINT* pScrollPos)
{
    POINT pos = pScrollPos ? *pScrollPos : POINT{0, 0};
    auto update = [](CXMLScrollbar* b, int range, int p) {
        if (!b) return;
        b->ShowWindow(range >= 1 ? SW_SHOW : SW_HIDE);
        b->SetRange(0, range);
        b->SetPos(p);
    };
    update(m_pVBar, nVRange, pos.y);
    update(m_pHBar, nHRange, pos.x);
    layoutView();
    updateRulerOffsets();
}

void CXMLScrollViewFrame::updateRulerOffsets()
{
    if (!m_pView) return;
    CRect view = rectInClient(m_pView);
    if (m_pVRuler) m_pVRuler->SetOrigin(m_ptRulerOrigin.y - rectInClient(m_pVRuler).top + view.top);
    if (m_pHRuler) m_pHRuler->SetOrigin(m_ptRulerOrigin.x - rectInClient(m_pHRuler).left + view.left);
}

void CXMLScrollViewFrame::ShowMousePos(POINT* pPoint)
{
    if (!pPoint) return;
    if (m_pVRuler) m_pVRuler->SetMarker(pPoint->y - rectInClient(m_pVRuler).top + m_ptView.y, false);
    if (m_pHRuler) m_pHRuler->SetMarker(pPoint->x - rectInClient(m_pHRuler).left + m_ptView.x, false);
}

void CXMLScrollViewFrame::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    Default();
    if (m_pView) m_pView->SendMessage(WM_HSCROLL, MAKELONG(nSBCode, nPos), 0);
}

void CXMLScrollViewFrame::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    Default();
    if (m_pView) m_pView->SendMessage(WM_VSCROLL, MAKELONG(nSBCode, nPos), 0);
}
