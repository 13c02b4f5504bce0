/*
 * Runs a view whose own window is the list control: the window class is swapped before creation,
 * and m_ctrl borrows the view's handle until the window is destroyed.
 */
#include "platform/user/ListView.h"

IMPLEMENT_DYNCREATE(CListView, CView)

CListView::CListView() { m_ctrl.m_bTemporary = true; }

CListCtrl& CListView::GetListCtrl() const
{
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
}

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Set before the base call, which works on this same structure.
    cs.lpszClass = WC_LISTVIEW;
    return CView::PreCreateWindow(cs);
}

int CListView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    m_ctrl.m_hWnd = m_hWnd;
    return 0;
}

// The control draws itself.
void CListView::OnPaint() { Default(); }
void CListView::OnDraw(CDC*) {}

void CListView::OnNcDestroy()
{
    m_ctrl.m_hWnd = nullptr;
    CView::OnNcDestroy();
}

BEGIN_MESSAGE_MAP(CListView, CView)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()
