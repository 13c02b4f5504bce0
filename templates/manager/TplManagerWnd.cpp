/*
 * Builds the manager's frame, with the tree on the left and the list and details on the right, and
 * relays between the panes. A view sends the frame a private message; the frame finds the target
 * pane and calls a method on it or sends it a command, so the sender needs no pointer to the
 * receiver. Objects travel as pointers in lParam. Handlers check that the pane or control exists
 * and otherwise return a fallback value.
 */
#include "templates/manager/TplManagerWnd.h"

#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/manager/TplManagerDetailsView.h"
#include "templates/manager/TplManagerListView.h"
#include "templates/manager/TplManagerMessages.h"
#include "templates/manager/TplManagerSplitterView.h"
#include "templates/manager/TplManagerTreeView.h"

#include <vector>

IMPLEMENT_DYNCREATE(CTplManagerWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CTplManagerWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TM_FRAME_SETTINGS, OnFrameSettings)
    ON_MESSAGE(WM_TPLMGR_THUMBSETTINGS, OnThumbSettings)
    ON_MESSAGE(WM_TPLMGR_FILLSORTMODES, OnFillSortModes)
    ON_MESSAGE(WM_TPLMGR_GETSORTMODE, OnGetSortMode)
    ON_MESSAGE(WM_TPLMGR_SORTASCENDING, OnSortAscending)
    ON_MESSAGE(WM_TPLMGR_SORTDESCENDING, OnSortDescending)
    ON_MESSAGE(WM_TPLMGR_UPDATEPREVIEWS, OnUpdatePreviews)
    ON_MESSAGE(WM_TPLMGR_IMPORT, OnImport)
    ON_MESSAGE(WM_TPLMGR_TREE_SELECTCHILD, OnTreeSelectChild)
    ON_MESSAGE(WM_TPLMGR_TREE_UPDATECHILD, OnTreeUpdateChild)
    ON_MESSAGE(WM_TPLMGR_TREE_REMOVECHILD, OnTreeRemoveChild)
    ON_MESSAGE(WM_TPLMGR_TREE_RESORT, OnTreeResort)
    ON_MESSAGE(WM_TPLMGR_TREE_SELECTPARENT, OnTreeSelectParent)
    ON_MESSAGE(WM_TPLMGR_THUMBS_SHOW, OnThumbsShow)
    ON_MESSAGE(WM_TPLMGR_THUMBS_NEW, OnThumbsNew)
    ON_MESSAGE(WM_TPLMGR_THUMBS_UPDATEITEM, OnThumbsUpdateItem)
    ON_MESSAGE(WM_TPLMGR_PROGRESS_BEGIN, OnProgressBegin)
    ON_MESSAGE(WM_TPLMGR_PROGRESS_ADVANCE, OnProgressAdvance)
    ON_MESSAGE(WM_TPLMGR_INFOTEXT, OnInfoText)
    ON_MESSAGE(WM_TPLMGR_SHOWDETAILS, OnShowDetails)
END_MESSAGE_MAP()

BOOL CTplManagerWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!m_splitter.CreateStatic(this, 1, 2)) return FALSE;
    int cx = lpcs->cx;
    int left = TreeWidthFor(cx);
    if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(CTplManagerTreeView), CSize(left, 100), pContext) ||
        !m_splitter.CreateView(0, 1, RUNTIME_CLASS(CTplManagerSplitterView), CSize(cx - left, 100), pContext)) {
        // Destroying the half-built splitter clears its window handle, so the pane getters answer
        // null again.
        m_splitter.DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

int CTplManagerWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base class calls OnCreateClient, so the views are created here, before the bars. A
    // message that a view sends in the meantime finds no status bar controls and no sort box,
    // which the handlers allow for.
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    // A null indicator array makes two panes without texts of their own; the bar's controls cover
    // them.
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(nullptr, 2))
        return -1;
    // The text takes what the progress control leaves: a count of thousands of templates fits.
    m_statusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    m_statusBar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 150);
    if (!m_mainBar.CreateEx(this, TBSTYLE_FLAT, kManagerBarStyle) ||
        !m_mainBar.LoadToolBar(IDR_TPLMGR_MAINBAR))
        return -1;
    if (!m_sortBar.Build(this)) return -1;
    LoadAccelTable(MAKEINTRESOURCE(IDR_TPLMGR_MAINBAR));
    // The bars were added after the client area was created, so the space has to be divided again.
    RecalcLayout();
    SetActiveView(GetTreeView(), FALSE);
    return 0;
}

CTplManagerTreeView* CTplManagerWnd::GetTreeView() const
{
    return dynamic_cast<CTplManagerTreeView*>(m_splitter.m_hWnd ? m_splitter.GetPane(0, 0) : nullptr);
}

CTplManagerSplitterView* CTplManagerWnd::GetSplitterView() const
{
    return dynamic_cast<CTplManagerSplitterView*>(m_splitter.m_hWnd ? m_splitter.GetPane(0, 1) : nullptr);
}

// The list sits in the nested splitter, so the lookup takes two steps, and either can answer null.
CTplManagerListView* CTplManagerWnd::GetListView() const
{
    CTplManagerSplitterView* v = GetSplitterView();
    return v ? v->GetListView() : nullptr;
}

CTplManagerDetailsView* CTplManagerWnd::GetDetailsView() const
{
    CTplManagerSplitterView* v = GetSplitterView();
    return v ? v->GetDetailsView() : nullptr;
}

BOOL CTplManagerWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    HWND focus = ::GetFocus();
    // The order matters: the list and the details view are descendants of the splitter view, so
    // IsChild is true for it as well. If it came first, it would take the commands meant for them.
    std::vector<CWnd*> views{GetTreeView(), GetListView(), GetDetailsView(), GetSplitterView()};
    // Commands go to the view that holds the focus, itself or through a child such as a label's
    // edit control. If it does not handle them, the frame's own message map is tried through CWnd,
    // because CFrameWnd's routing would first go to the active view, which may be another one.
    // Without a focused view, that usual routing applies.
    for (CWnd* v : views)
        if (v && v->m_hWnd && focus && (focus == v->m_hWnd || ::IsChild(v->m_hWnd, focus)))
            return v->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) || CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CTplManagerWnd::SendToList(UINT nID)
{
    CTplManagerListView* list = GetListView();
    // With an lParam of 0 this looks like a menu command, so the list handles it through its own
    // command map, and the call returns only when that is done.
    return list ? list->SendMessage(WM_COMMAND, nID, 0) : 0;
}

// Sends the frame its own private message, so the command takes the same path as a request from a
// view.
void CTplManagerWnd::OnFrameSettings() { SendMessage(WM_TPLMGR_THUMBSETTINGS, 0, 0); }
LRESULT CTplManagerWnd::OnThumbSettings(WPARAM, LPARAM) { return SendToList(ID_TM_SETTINGS); }
LRESULT CTplManagerWnd::OnSortAscending(WPARAM, LPARAM) { return SendToList(ID_TM_SORT_ASCENDING); }
LRESULT CTplManagerWnd::OnSortDescending(WPARAM, LPARAM) { return SendToList(ID_TM_SORT_DESCENDING); }
LRESULT CTplManagerWnd::OnUpdatePreviews(WPARAM, LPARAM) { return SendToList(ID_TM_UPDATE_PREVIEWS); }
LRESULT CTplManagerWnd::OnImport(WPARAM, LPARAM) { return SendToList(ID_TM_IMPORT); }
LRESULT CTplManagerWnd::OnThumbsNew(WPARAM, LPARAM) { return SendToList(ID_TM_NEW); }

LRESULT CTplManagerWnd::OnFillSortModes(WPARAM, LPARAM lParam)
{
    std::vector<CSortMode> modes;
    // The modes are fetched before the box is touched; on failure the old entries stay.
    if (!g_pDataManager || !g_pDataManager->GetSortModes((CObject*)lParam, modes)) return 1;
    CComboBox& box = m_sortBar.GetCombo();
    if (!box.m_hWnd) return 1;
    box.ResetContent();
    for (const CSortMode& m : modes) {
        int i = box.AddString(m.strCaption);
        // The mode travels as item data, so it can be read without relying on the entry's
        // position. A negative index means the string was not added.
        if (i >= 0) box.SetItemData(i, (DWORD_PTR)m.nMode);
    }
    // Selecting by code sends no selection-change notification.
    if (box.GetCount() > 0) box.SetCurSel(0);
    return 0;
}

LRESULT CTplManagerWnd::OnGetSortMode(WPARAM, LPARAM) { return m_sortBar.GetSelectedMode(); }

LRESULT CTplManagerWnd::OnTreeSelectChild(WPARAM, LPARAM lParam)
{
    CTplManagerTreeView* t = GetTreeView();
    // A missing tree answers 1, the same as a tree without a selection.
    return t ? t->SelectChild((CObject*)lParam) : 1;
}

LRESULT CTplManagerWnd::OnTreeUpdateChild(WPARAM, LPARAM lParam)
{
    CTplManagerTreeView* t = GetTreeView();
    return t ? t->UpdateChild((CObject*)lParam) : 1;
}

LRESULT CTplManagerWnd::OnTreeRemoveChild(WPARAM, LPARAM lParam)
{
    CTplManagerTreeView* t = GetTreeView();
    return t ? t->RemoveChild((CObject*)lParam) : 1;
}

LRESULT CTplManagerWnd::OnTreeResort(WPARAM, LPARAM lParam)
{
    CTplManagerTreeView* t = GetTreeView();
    return t ? t->ResortChildren((CObject*)lParam) : 1;
}

LRESULT CTplManagerWnd::OnTreeSelectParent(WPARAM, LPARAM lParam)
{
    CTplManagerTreeView* t = GetTreeView();
    return t ? t->SelectParent((CObject*)lParam) : 1;
}

LRESULT CTplManagerWnd::OnThumbsShow(WPARAM, LPARAM lParam)
{
    CTplManagerListView* l = GetListView();
    // A missing list answers 2 here, unlike the 1 of the neighbouring handlers.
    return l ? l->ShowContents((CObject*)lParam) : 2;
}

LRESULT CTplManagerWnd::OnThumbsUpdateItem(WPARAM, LPARAM lParam)
{
    CTplManagerListView* l = GetListView();
    return l ? l->RefreshItem(lParam) : 1;
}

// The low and high words of wParam are the range's ends; those of lParam are the step and the show
// command. For example, MAKEWPARAM(0, 250) with MAKELPARAM(1, SW_SHOW) starts at 0, runs to 250 in
// steps of 1 and shows the control, while SW_HIDE hides it. Each value has only 16 bits: an upper
// end of 70000 would arrive as 4464.
LRESULT CTplManagerWnd::OnProgressBegin(WPARAM wParam, LPARAM lParam)
{
    CProgressCtrl* p = m_statusBar.GetProgressCtrl();
    if (!p) return 1;
    p->SetRange32((int)LOWORD(wParam), (int)HIWORD(wParam));
    p->SetPos((int)LOWORD(wParam));
    p->SetStep((int)LOWORD(lParam));
    p->ShowWindow((int)HIWORD(lParam));
    return 0;
}

LRESULT CTplManagerWnd::OnProgressAdvance(WPARAM, LPARAM)
{
    CProgressCtrl* p = m_statusBar.GetProgressCtrl();
    // StepIt answers the position before the step, which is not negative for these ranges, so -1
    // can mean that there is no control.
    return p ? p->StepIt() : -1;
}

LRESULT CTplManagerWnd::OnInfoText(WPARAM, LPARAM lParam)
{
    // A null pointer clears the text. The control copies the string, so the sender's buffer has to
    // last only for the call.
    if (CStatic* t = m_statusBar.GetTextCtrl()) t->SetWindowText(lParam ? (LPCTSTR)lParam : "");
    return 0;
}

LRESULT CTplManagerWnd::OnShowDetails(WPARAM wParam, LPARAM lParam)
{
    CTplManagerDetailsView* d = GetDetailsView();
    // The high word is the panel kind and is read as signed, so 0xFFFF arrives as -1 and not
    // 65535. MAKEWPARAM(1, kTplPanelFamily) asks for panel 2 with the last argument true.
    return d ? d->ShowPanel((int)(short)HIWORD(wParam), lParam, LOWORD(wParam) != 0) : 1;
}
