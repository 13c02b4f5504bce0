/*
 * Makes the view's own window a tree view control and lets a CTreeCtrl member share its handle.
 * The handle is set on creation, refreshed on each access and cleared when the window goes.
 */
#include "platform/user/TreeView.h"

IMPLEMENT_DYNCREATE(CTreeView, CView)

CTreeView::CTreeView() { m_ctrl.m_bTemporary = true; }

CTreeCtrl& CTreeView::GetTreeCtrl() const
{
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
}

BOOL CTreeView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Set before the base call, since CView registers a plain window class when it finds none.
    cs.lpszClass = WC_TREEVIEW;
    return CView::PreCreateWindow(cs);
}

int CTreeView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    m_ctrl.m_hWnd = m_hWnd;
    return 0;
}

// The control draws itself.
void CTreeView::OnPaint() { Default(); }
// OnPaint above does not go through CView::OnPaint, so WM_PAINT never leads here.
void CTreeView::OnDraw(CDC*) {}

void CTreeView::OnNcDestroy()
{
    // Cleared first, because the base handler ends in PostNcDestroy, where CView deletes the
    // object.
    m_ctrl.m_hWnd = nullptr;
    CView::OnNcDestroy();
}

BEGIN_MESSAGE_MAP(CTreeView, CView)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()
