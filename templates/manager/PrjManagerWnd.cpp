/*
 * Builds the frame in a fixed order: the base OnCreate comes first and leads to OnCreateClient,
 * which fills the splitter, then the status bar and toolbar are added and the layout is computed
 * around them.
 */
#include "templates/manager/PrjManagerWnd.h"

#include "res/resource.h"
#include "templates/manager/PrjManagerListView.h"
#include "templates/manager/PrjManagerTreeView.h"
#include "ui/SortModeBar.h"

IMPLEMENT_DYNCREATE(CPrjManagerWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CPrjManagerWnd, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CPrjManagerWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!m_splitter.CreateStatic(this, 1, 2)) return FALSE;
    // A width of 900 gives the tree 901 / 3 = 300 and leaves 600 to the list.
    int left = TreeWidthFor(lpcs->cx);
    if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(CPrjManagerTreeView), CSize(left, 100), pContext) ||
        !m_splitter.CreateView(0, 1, RUNTIME_CLASS(CPrjManagerListView), CSize(lpcs->cx - left, 100), pContext)) {
        // The first pane may already exist when the second fails, so the whole splitter goes.
        m_splitter.DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

int CPrjManagerWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(nullptr, 1))
        return -1;
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, kManagerBarStyle) ||
        !m_toolBar.LoadToolBar(IDR_PRJMGR_BAR))
        return -1;
    RecalcLayout();
    return 0;
}
