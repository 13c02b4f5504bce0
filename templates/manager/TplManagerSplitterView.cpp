/*
 * Keeps a two-row static splitter filling the view, so that each resize is passed on to both
 * panes. OnCreate makes the panes, and the getters look them up by position each time instead of
 * keeping pointers. The commands handled here go to the parent frame as private messages, and the
 * frame forwards them to the list.
 */
#include "templates/manager/TplManagerSplitterView.h"

#include "platform/user/FrameWnd.h"
#include "res/resource.h"
#include "templates/manager/TplManagerDetailsView.h"
#include "templates/manager/TplManagerListView.h"
#include "templates/manager/TplManagerMessages.h"

IMPLEMENT_DYNCREATE(CTplManagerSplitterView, CView)

BEGIN_MESSAGE_MAP(CTplManagerSplitterView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(ID_TM_SETTINGS, OnSettings)
    ON_COMMAND(ID_TM_UPDATE_PREVIEWS, OnUpdatePreviews)
    ON_COMMAND(ID_TM_IMPORT, OnImport)
END_MESSAGE_MAP()

int CTplManagerSplitterView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    CCreateContext ctx;
    ctx.m_pCurrentDoc = GetDocument();
    ctx.m_pCurrentFrame = GetParentFrame();
    if (!m_splitter.CreateStatic(this, 2, 1) ||
        !m_splitter.CreateView(0, 0, RUNTIME_CLASS(CTplManagerListView), CSize(100, 100), &ctx) ||
        !m_splitter.CreateView(1, 0, RUNTIME_CLASS(CTplManagerDetailsView), CSize(100, 100), &ctx))
        return -1;
    return 0;
}

void CTplManagerSplitterView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnCreate has made the splitter; there is nothing to move then.
    if (!m_splitter.m_hWnd) return;
    m_splitter.MoveWindow(0, 0, cx, cy);
    // A height of 400 gives the list 300, while 120 would give 90 and is raised to 100. SetRowInfo
    // only stores the height; RecalcLayout applies it.
    m_splitter.SetRowInfo(0, ListHeightFor(cy), 0);
    m_splitter.RecalcLayout();
}

CTplManagerListView* CTplManagerSplitterView::GetListView() const
{
    // Null until the splitter window exists, so callers test the result.
    return dynamic_cast<CTplManagerListView*>(m_splitter.m_hWnd ? m_splitter.GetPane(0, 0) : nullptr);
}

CTplManagerDetailsView* CTplManagerSplitterView::GetDetailsView() const
{
    return dynamic_cast<CTplManagerDetailsView*>(m_splitter.m_hWnd ? m_splitter.GetPane(1, 0) : nullptr);
}

void CTplManagerSplitterView::OnSettings() { GetParentFrame()->SendMessage(WM_TPLMGR_THUMBSETTINGS, 0, 0); }
void CTplManagerSplitterView::OnUpdatePreviews() { GetParentFrame()->SendMessage(WM_TPLMGR_UPDATEPREVIEWS, 0, 0); }
void CTplManagerSplitterView::OnImport() { GetParentFrame()->SendMessage(WM_TPLMGR_IMPORT, 0, 0); }
