#include "platform/user/ControlBar.h"

#include "platform/gdi/DC.h"
#include "platform/user/FrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CFrameWnd* CControlBar::GetParentFrame() const
{
    CWnd* p = GetParent();
    return p && p->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(p) : nullptr;
}

BOOL CControlBar::createBar(CWnd* parent, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & 0xFFFF;
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    RECT r{0, 0, 0, 0};
    if (!CWnd::Create(cls, nullptr, (dwStyle & 0xFFFF0000) | WS_CHILD | WS_CLIPSIBLINGS, r, parent, nID)) return FALSE;
    // The bar gets its place once it is filled (its panes, its buttons): from the frame's layout
    // that follows its creation, else from the one asked for here.
    if (CFrameWnd* f = GetParentFrame()) {
        f->AddControlBar(this);
        PostMessage(WM_RECALCPARENT);
    }
    return TRUE;
}

LRESULT CControlBar::OnRecalcParent(WPARAM, LPARAM)
{
    if (CFrameWnd* f = GetParentFrame()) f->RecalcLayout();
    return 0;
}

void CControlBar::OnDestroy()
{
    if (CFrameWnd* f = GetParentFrame()) f->RemoveControlBar(this);
    CWnd::OnDestroy();
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    RECT rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_RECALCPARENT, OnRecalcParent)
END_MESSAGE_MAP()
