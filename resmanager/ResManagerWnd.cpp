/*
 * Builds the resource manager's window and acts as the switchboard between its panes. An outer
 * splitter holds the album tree on the left and, on the right, a view whose inner splitter holds
 * the thumbnail list above the details. Panes do not call each other here: they send private
 * messages, which OnWndMsg picks out and route turns into calls on the pane concerned. The pane
 * getters look the views up anew and may return null, so callers test the result. A timer keeps
 * the bars' command states current.
 */
#include "resmanager/ResManagerWnd.h"

#include "platform/user/CmdUI.h"
#include "platform/user/ControlBar.h"
#include "platform/user/ProgressCtrl.h"
#include "platform/user/StandardControls.h"
#include "platform/user/Static.h"
#include "resmanager/AlbumsView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerDetailsView.h"
#include "resmanager/ResManagerMessages.h"
#include "resmanager/ResManagerSplitterView.h"
#include "resources/AlbumObjectRef.h"
#include "resources/DataManager.h"
#include "res/resource.h"
#include "resources/ResType.h"

IMPLEMENT_DYNCREATE(CResManagerWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CResManagerWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_COMMAND(ID_RM_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_RM_SAVE, OnUpdateSave)
    ON_COMMAND(ID_RM_NEW, OnNew)
    ON_UPDATE_COMMAND_UI(ID_RM_NEW, OnUpdateNew)
END_MESSAGE_MAP()

namespace {
// The sheet's modal loop has no idle time: the bars follow their commands' state at this pace.
constexpr UINT_PTR kBarStateTimer = 1;
// In milliseconds, so about five updates a second.
constexpr UINT kBarStatePeriod = 200;
} // namespace

int CResManagerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class calls OnCreateClient in here, so the panes exist before the bars are made.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (!m_statusBar.Create(this)) return -1;
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
    if (!m_statusBar.SetIndicators(panes, 2)) return -1;
    // The progress pane takes a quarter of the screen width, 480 pixels on a screen 1920 wide; the
    // text pane stretches over what is left.
    m_statusBar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, GetSystemMetrics(SM_CXSCREEN) / 4);
    m_statusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    // Changing the panes moves their rectangles without necessarily resizing the bar, so the
    // controls are placed again by hand.
    m_statusBar.PlaceControls();
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, kManagerBarStyle) ||
        !m_toolBar.LoadToolBar(IDR_RESMGR_MAINBAR) || !m_sortBar.Build(this))
        return -1;
    LoadAccelTable(MAKEINTRESOURCE(IDR_RESMGR_MAINBAR));
    RecalcLayout();
    // Gives commands an active view to go to from the start.
    if (CAlbumsView* tree = GetAlbumsView()) SetActiveView(tree, FALSE);
    SetTimer(kBarStateTimer, kBarStatePeriod, nullptr);
    return 0;
}

void CResManagerWnd::OnTimer(UINT_PTR nIDEvent)
{
    // Only the bars show commands' states: the panes and their controls need not hear of it.
    if (nIDEvent == kBarStateTimer) {
        // TRUE as the first argument also disables buttons whose command has no handler.
        for (CWnd* bar :
             {static_cast<CWnd*>(&m_toolBar), static_cast<CWnd*>(&m_sortBar), static_cast<CWnd*>(&m_statusBar)})
            if (bar->GetSafeHwnd()) bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    } else
        CFrameWnd::OnTimer(nIDEvent);
}

// "Speichern" belongs to the details view, whichever pane is active.
void CResManagerWnd::OnSave()
{
    if (CResManagerDetailsView* details = GetDetailsView()) details->OnSave();
}

void CResManagerWnd::OnUpdateSave(CCmdUI* pCmdUI)
{
    CResManagerDetailsView* details = GetDetailsView();
    // Without a details view there is nothing to save, and the command is disabled.
    pCmdUI->Enable(details && details->IsPanelModified());
}

// "Neu" makes a new entry in the thumbnail list from any pane: the tree and the list handle it
// themselves, from the details view (a field of a panel, say) it comes here.
void CResManagerWnd::OnNew() { toList(ID_RM_NEW); }

void CResManagerWnd::OnUpdateNew(CCmdUI* pCmdUI)
{
    CObjectsView* list = GetObjectsView();
    // Asks the list's own update handler for the state. If the list does not handle the query,
    // nothing has set the state, so the command is disabled here.
    if (!list || !list->OnCmdMsg(ID_RM_NEW, (int)CN_UPDATE_COMMAND_UI, pCmdUI, nullptr)) pCmdUI->Enable(FALSE);
}

BOOL CResManagerWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // AFX_IDW_PANE_FIRST lets the frame's RecalcLayout give the splitter the area the bars leave
    // free.
    if (!m_splitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    const int tree = TreeWidth(lpcs->cx);
    if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(CAlbumsView), CSize(tree, 100), pContext) ||
        !m_splitter.CreateView(0, 1, RUNTIME_CLASS(CResManagerSplitterView), CSize(lpcs->cx - tree, 100), pContext)) {
        // Either view may have failed, so the half-built splitter is taken down. Returning FALSE
        // makes the creation of the frame fail as well.
        m_splitter.DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

CAlbumsView* CResManagerWnd::GetAlbumsView() const
{
    // Null before the splitter has a window; the getters can be reached while the frame is still
    // being built.
    return m_splitter.GetSafeHwnd() ? dynamic_cast<CAlbumsView*>(m_splitter.GetPane(0, 0)) : nullptr;
}

CObjectsView* CResManagerWnd::GetObjectsView() const
{
    // Two steps: the right pane of the outer splitter, then the top row of the inner one. The
    // inner window is tested too, as the view can exist before its splitter.
    auto* right = m_splitter.GetSafeHwnd() ? dynamic_cast<CResManagerSplitterView*>(m_splitter.GetPane(0, 1)) : nullptr;
    return right && right->GetSplitter().GetSafeHwnd() ? dynamic_cast<CObjectsView*>(right->GetSplitter().GetPane(0, 0))
                                                       : nullptr;
}

CResManagerDetailsView* CResManagerWnd::GetDetailsView() const
{
    // The same path as in GetObjectsView, ending in the lower row.
    auto* right = m_splitter.GetSafeHwnd() ? dynamic_cast<CResManagerSplitterView*>(m_splitter.GetPane(0, 1)) : nullptr;
    return right && right->GetSplitter().GetSafeHwnd()
               ? dynamic_cast<CResManagerDetailsView*>(right->GetSplitter().GetPane(1, 0))
               : nullptr;
}

POSITION CResManagerWnd::FindResType(CResType* pType) const
{
    for (POSITION pos = m_resTypes.GetHeadPosition(); pos;) {
        // GetNext moves pos on to the following entry, so the position of the current one is kept
        // first. Types are compared with IsSameType, so a different object for the same type also
        // matches.
        POSITION at = pos;
        if (m_resTypes.GetNext(pos)->IsSameType(pType)) return at;
    }
    return nullptr;
}

// Adds a type once: for one already listed its position comes back and the tree gets no second
// branch. The list holds bare pointers, so the type must outlive its entry.
POSITION CResManagerWnd::AddResType(CResType* pType)
{
    if (!pType) return nullptr;
    if (POSITION at = FindResType(pType)) return at;
    POSITION at = m_resTypes.AddTail(pType);
    if (CAlbumsView* tree = GetAlbumsView()) tree->AddResTypeBranch(pType);
    return at;
}

void CResManagerWnd::RemoveResType(CResType* pType)
{
    // Takes the entry out of the list only; the type is not deleted and the tree's branch is not
    // touched here.
    if (POSITION at = FindResType(pType)) m_resTypes.RemoveAt(at);
}

// Returns true if no label was being edited in the tree or the list. An open label editor gets an
// Escape key, the result is false and the details view stays as it is. Otherwise the details view
// is emptied, with pending edits kept and not discarded.
bool CResManagerWnd::CancelEditing()
{
    bool editing = false;
    if (CAlbumsView* tree = GetAlbumsView())
        if (CEdit* edit = tree->GetTreeCtrl().GetEditControl(); edit && edit->GetSafeHwnd()) {
            edit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
            editing = true;
        }
    if (CObjectsView* list = GetObjectsView())
        if (CEdit* edit = list->GetListCtrl().GetEditControl(); edit && edit->GetSafeHwnd()) {
            edit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
            editing = true;
        }
    if (!editing)
        if (CResManagerDetailsView* details = GetDetailsView()) details->ShowDetails(0, nullptr, false);
    return !editing;
}

LRESULT CResManagerWnd::toList(UINT nCommand)
{
    CObjectsView* list = GetObjectsView();
    if (!list) return RMR_FAILED;
    // Sent like a menu command, with no control handle. The success code says that the list was
    // there, not that the command did anything.
    list->SendMessage(WM_COMMAND, nCommand, 0);
    return RMR_SUCCESS;
}

BOOL CResManagerWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The accepted ranges follow the groups of the RMM_ values: 1 to 7, 101 to 106, 201 to 203,
    // 301 and 402 to 407 above WM_USER. A new message outside them would go to the base class and
    // not reach route, so this test must grow with the enum.
    if ((message > WM_USER && message <= WM_USER + 7) || (message > WM_USER + 100 && message <= WM_USER + 106) ||
        (message > WM_USER + 200 && message <= WM_USER + 203) || message == RMM_SHOW_DETAILS ||
        (message >= RMM_FILL_SORT_MODES && message <= RMM_VIEW_INTERNET)) {
        LRESULT r = route(message, wParam, lParam);
        if (pResult) *pResult = r;
        // A new list changes what the commands act on: the bars follow at once.
        if (message == RMM_SHOW_RES_TYPE || message == RMM_SHOW_ALBUM)
            SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        // TRUE marks the message as handled even if the result is an error code, which the sender
        // reads from pResult.
        return TRUE;
    }
    return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

// Where both are checked, a missing pane gives RMR_FAILED before a missing object gives
// RMR_NO_ARGUMENT. The pointers in lParam are cast unchecked, so the sender must pass the type
// that belongs to the message.
LRESULT CResManagerWnd::route(UINT message, WPARAM wParam, LPARAM lParam)
{
    CAlbumsView* tree = GetAlbumsView();
    CObjectsView* list = GetObjectsView();
    CResManagerDetailsView* details = GetDetailsView();
    switch (message) {
    case RMM_SHOW_RES_TYPE:
        if (!list) return RMR_FAILED;
        return lParam ? list->ShowResType(reinterpret_cast<CResType*>(lParam)) : RMR_NO_ARGUMENT;
    case RMM_SHOW_ALBUM:
        if (!list) return RMR_FAILED;
        return lParam ? list->ShowAlbum(reinterpret_cast<COVAlbum*>(lParam)) : RMR_NO_ARGUMENT;
    case RMM_NEW: return toList(ID_RM_NEW);
    case RMM_ALBUM_TEXT_CHANGED:
        return list ? list->RefreshAlbumLabel(reinterpret_cast<COVAlbum*>(lParam)) : RMR_FAILED;
    case RMM_OBJECT_TEXT_CHANGED:
        return list ? list->RefreshObjectLabel(reinterpret_cast<COVObj*>(lParam)) : RMR_FAILED;
    case RMM_SET_VIEW_FLAG:
        if (!list) return RMR_FAILED;
        list->SetDragSuppressed(wParam != 0);
        return RMR_SUCCESS;
    case RMM_CANCEL_VIEW_DRAG: return list ? list->CancelDrag() : RMR_FAILED;
    case RMM_SELECT_ALBUM:
        if (!tree) return RMR_FAILED;
        return lParam ? tree->SelectAlbum(reinterpret_cast<COVAlbum*>(lParam)) : RMR_NO_ARGUMENT;
    case RMM_ALBUM_UPDATED:
        if (!tree) return RMR_FAILED;
        return lParam ? tree->UpdateAlbumItem(reinterpret_cast<COVAlbum*>(lParam)) : RMR_NO_ARGUMENT;
    case RMM_ALBUM_REMOVED:
        if (!tree) return RMR_FAILED;
        return lParam ? tree->RemoveAlbumItem(reinterpret_cast<COVAlbum*>(lParam)) : RMR_NO_ARGUMENT;
    case RMM_TREE_DRAG_OVER:
        // The point is packed as x in the low and y in the high word. The casts to short keep
        // negative coordinates: 0xFFFB becomes -5, not 65531.
        return tree ? LRESULT(tree->TrackDragOver(CPoint(short(LOWORD(wParam)), short(HIWORD(wParam))), lParam != 0))
                    : 0;
    case RMM_TREE_DROP: return tree ? LRESULT(tree->EndDragOver()) : 0;
    case RMM_SORT_ALBUM_ITEMS: return tree ? tree->SortAlbums(reinterpret_cast<CResType*>(lParam)) : RMR_FAILED;
    case RMM_PROGRESS_SETUP: {
        CProgressCtrl* bar = m_statusBar.GetProgressBar();
        if (!bar) return RMR_FAILED;
        // wParam holds the lower and upper limit, lParam the step and the show command. The words
        // 0 and 50 with 1 and 1 give a visible bar from 0 to 50 in steps of 1; a high word of 0 in
        // lParam hides it. The limits end at 65535.
        bar->SetRange32(LOWORD(wParam), HIWORD(wParam));
        bar->SetPos(LOWORD(wParam));
        bar->SetStep(LOWORD(lParam));
        bar->ShowWindow(HIWORD(lParam));
        return RMR_SUCCESS;
    }
    case RMM_PROGRESS_ADVANCE: {
        CProgressCtrl* bar = m_statusBar.GetProgressBar();
        // StepIt returns the position before the step, so -1 can be told from a result of this
        // bar.
        return bar ? bar->StepIt() : -1;
    }
    case RMM_BAR_TEXT: {
        CString text;
        // A null pointer clears the field. Formatting through "%s" keeps percent signs in the text
        // from being read as format codes.
        if (lParam) text.Format("%s", reinterpret_cast<LPCTSTR>(lParam));
        if (CStatic* field = m_statusBar.GetTextField()) field->SetWindowText(text);
        return RMR_SUCCESS;
    }
    case RMM_SHOW_DETAILS:
        if (!details) {
            // A record is the receiver's once sent: without a details view it ends here.
            if (HIWORD(wParam) >= 2 && HIWORD(wParam) <= 4) delete reinterpret_cast<AlbumObjectRef*>(lParam);
            return RMR_FAILED;
        }
        // The high word is the kind, the low word the discard flag: 2 and 1 show a record in the
        // details panel and drop pending edits. From here on the view answers for the record.
        return details->ShowDetails(HIWORD(wParam), reinterpret_cast<void*>(lParam), LOWORD(wParam) != 0);
    case RMM_FILL_SORT_MODES: {
        if (!lParam) return RMR_NO_ARGUMENT;
        std::vector<CSortMode> modes;
        if (!g_pDataManager || !g_pDataManager->GetSortModes(reinterpret_cast<CObject*>(lParam), modes))
            return RMR_FAILED;
        CComboBox& box = m_sortBar.GetCombo();
        // The modes were found, so a sort bar without its box does not count as a failure.
        if (!box.GetSafeHwnd()) return RMR_SUCCESS;
        box.ResetContent();
        for (const CSortMode& m : modes) {
            const int at = box.AddString(m.strCaption);
            // The mode number is stored with the entry, because the position in the box need not
            // equal it.
            box.SetItemData(at, DWORD_PTR(m.nMode));
        }
        // Selecting by code sends no selection-change notice, so filling the box does not itself
        // start a sort.
        if (box.GetCount() > 0) box.SetCurSel(0);
        return RMR_SUCCESS;
    }
    case RMM_GET_SORT_MODE: return m_sortBar.GetSelectedMode();
    // The sort, settings and internet requests end in the list as ordinary commands, whichever
    // pane they came from.
    case RMM_SORT_ASCENDING: return toList(ID_RM_SORT_ASCENDING);
    case RMM_SORT_DESCENDING: return toList(ID_RM_SORT_DESCENDING);
    case RMM_VIEW_SETTINGS: return toList(ID_RM_SETTINGS);
    case RMM_VIEW_INTERNET: return toList(ID_RM_INTERNET);
    default: return RMR_FAILED;
    }
}
