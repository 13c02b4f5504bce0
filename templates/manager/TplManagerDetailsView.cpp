/*
 * Keeps four info panels and shows at most one of them in a scrolling pane. When the kind changes,
 * ShowPanel lets the old panel save its edits, swaps the windows and calls LayoutScrollBars, which
 * sets the scroll ranges and returns both positions to 0; Scroll later shifts the panel by those
 * positions. What is on show is held in m_pShown, m_nKind and m_sizePanel, which have to change
 * together. Save goes to the shown panel, and the other menu commands are passed to the parent
 * frame as messages.
 */
#include "templates/manager/TplManagerDetailsView.h"

#include "platform/user/CmdUI.h"
#include "platform/user/FrameWnd.h"
#include "res/resource.h"
#include "templates/manager/TplManagerMessages.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTplManagerDetailsView, CView)

namespace {
constexpr UINT kHorzBarId = 1, kVertBarId = 2;
}

BEGIN_MESSAGE_MAP(CTplManagerDetailsView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_COMMAND(ID_TM_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_TM_SAVE, OnUpdateSave)
    ON_COMMAND(ID_TM_SETTINGS, OnSettings)
    ON_COMMAND(ID_TM_SORT_ASCENDING, OnSortAscending)
    ON_COMMAND(ID_TM_SORT_DESCENDING, OnSortDescending)
    ON_COMMAND(ID_TM_UPDATE_PREVIEWS, OnUpdatePreviews)
    ON_COMMAND(ID_TM_IMPORT, OnImport)
END_MESSAGE_MAP()

// The scroll bars are child controls of the view, so that they show and take clicks; the panel
// moves below them as they scroll.
BOOL CTplManagerDetailsView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~(WS_HSCROLL | WS_VSCROLL);
    return CView::PreCreateWindow(cs);
}

int CTplManagerDetailsView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1) return -1;
    const CRect none(0, 0, 0, 0);
    if (!m_barHorz.Create(WS_CHILD | SBS_HORZ, none, this, kHorzBarId) ||
        !m_barVert.Create(WS_CHILD | SBS_VERT, none, this, kVertBarId))
        return -1;
    return 0;
}

CTplInfoPanelBase* CTplManagerDetailsView::GetPanel(int nKind)
{
    switch (nKind) {
    case kTplPanelAlbum: return &m_namePanel;
    case kTplPanelFamily: return &m_familyPanel;
    case kTplPanelTemplate: return &m_templatePanel;
    case kTplPanelCategory: return &m_categoryPanel;
    default: return nullptr;
    }
}

LRESULT CTplManagerDetailsView::ShowPanel(int nKind, LPARAM object, BOOL bKeep)
{
    if (nKind == m_nKind) {
        // A panel whose edits could not be saved stays on its object.
        if (m_pShown && m_pShown->m_hWnd) m_pShown->SetObject(object, bKeep);
        return 0;
    }
    if (m_pShown && m_pShown->m_hWnd) {
        // Passing no object makes the old panel save its edits, unless bKeep is set. When that
        // fails it stays on show and the new object is not taken; the result is still 0, because
        // nonzero stands for a window that could not be made.
        if (!m_pShown->SetObject(0, bKeep)) return 0;
        m_pShown->ShowWindow(SW_HIDE);
    }
    // Reset before the new panel is tried, so that a failed creation or an unknown kind leaves an
    // empty pane and no stale pointer.
    m_pShown = nullptr;
    m_nKind = 0;
    m_sizePanel = CSize(0, 0);
    if (CTplInfoPanelBase* panel = GetPanel(nKind)) {
        // A panel's window is made when it is first needed and afterwards only hidden and shown
        // again.
        if (!panel->m_hWnd && !panel->CreatePanel(this)) {
            LayoutScrollBars();
            return 1;
        }
        // Layout may have stretched the panel at its last showing, so it goes back to the size it
        // was made with.
        CSize size = panel->GetInitialSize();
        panel->MoveWindow(0, 0, size.cx, size.cy);
        panel->ShowWindow(SW_SHOW);
        panel->SetObject(object, bKeep);
        m_pShown = panel;
        m_nKind = nKind;
        m_sizePanel = size;
    }
    LayoutScrollBars();
    return 0;
}

void CTplManagerDetailsView::LayoutScrollBars()
{
    CRect rc;
    GetClientRect(&rc);
    // A bar takes its room from the pane only while it is needed, as a window's own bars do.
    const int cxBar = GetSystemMetrics(SM_CXVSCROLL), cyBar = GetSystemMetrics(SM_CYHSCROLL);
    // Each bar takes room that can make the other one necessary, so the vertical test runs twice.
    // With bars of 16, a 300 x 190 panel in a 290 x 200 pane needs no vertical bar at first; the
    // horizontal bar then leaves a height of 184, and the vertical one is needed too.
    bool vert = m_sizePanel.cy > rc.Height();
    const bool horz = m_sizePanel.cx > rc.Width() - (vert ? cxBar : 0);
    vert = vert || m_sizePanel.cy > rc.Height() - (horz ? cyBar : 0);
    const int cx = std::max(0, rc.Width() - (vert ? cxBar : 0));
    const int cy = std::max(0, rc.Height() - (horz ? cyBar : 0));
    // The panel is made at least as large as the visible area. A bar's range is what exceeds that
    // area, so it is 0 when the panel fits.
    m_sizeTotal = CSize(std::max<int>(cx, m_sizePanel.cx), std::max<int>(cy, m_sizePanel.cy));
    struct
    {
        int nBar;
        CScrollBar& bar;
        bool shown;
        int nMax, nPage;
        CRect place;
    } bars[] = {
        {SB_HORZ, m_barHorz, horz, m_sizeTotal.cx - cx, cx, CRect(0, cy, cx, cy + cyBar)},
        {SB_VERT, m_barVert, vert, m_sizeTotal.cy - cy, cy, CRect(cx, 0, cx + cxBar, cy)},
    };
    for (auto& b : bars) {
        ::SetScrollRange(m_hWnd, b.nBar, 0, b.nMax, FALSE);
        ::SetScrollPos(m_hWnd, b.nBar, 0, FALSE);
        if (!b.bar.GetSafeHwnd()) continue;
        b.bar.SetScrollRange(0, b.nMax, FALSE);
        b.bar.SetScrollPos(0, TRUE);
        b.bar.MoveWindow(&b.place, FALSE);
        b.bar.ShowWindow(b.shown ? SW_SHOW : SW_HIDE);
    }
    // Both positions have just been set to 0, so the panel's corner belongs at the origin.
    if (m_pShown && m_pShown->m_hWnd) m_pShown->MoveWindow(0, 0, m_sizeTotal.cx, m_sizeTotal.cy);
    // the bars lie over the panel
    for (auto& b : bars)
        if (b.shown && b.bar.GetSafeHwnd())
            ::SetWindowPos(b.bar.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CTplManagerDetailsView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    LayoutScrollBars();
}

void CTplManagerDetailsView::Scroll(int nBar, UINT nSBCode, UINT nPos)
{
    int lo = 0, hi = 0;
    ::GetScrollRange(m_hWnd, nBar, &lo, &hi);
    // The position is read from the view's own scroll state; the bar control is only set to match
    // it.
    int pos = ::GetScrollPos(m_hWnd, nBar), next = pos;
    switch (nSBCode) {
    case SB_LINEUP: next = pos - 1; break;
    case SB_LINEDOWN: next = pos + 1; break;
    case SB_PAGEUP: next = pos - 10; break;
    case SB_PAGEDOWN: next = pos + 10; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: next = (int)nPos; break;
    case SB_TOP: next = lo; break;
    case SB_BOTTOM: next = hi; break;
    // Other codes, such as SB_ENDSCROLL at the end of a drag, move nothing.
    default: return;
    }
    // Steps may run past the ends: at position 20 in a range of 0 to 25, a page down asks for 30
    // and gets 25.
    next = std::clamp(next, lo, hi);
    if (next == pos) return;
    ::SetScrollPos(m_hWnd, nBar, next, FALSE);
    if (GetBar(nBar).GetSafeHwnd()) GetBar(nBar).SetScrollPos(next, TRUE);
    // The panel moves under the bars; the bars themselves stay where they are.
    if (m_pShown && m_pShown->m_hWnd)
        m_pShown->MoveWindow(-::GetScrollPos(m_hWnd, SB_HORZ), -::GetScrollPos(m_hWnd, SB_VERT), m_sizeTotal.cx,
                             m_sizeTotal.cy);
}

void CTplManagerDetailsView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { Scroll(SB_HORZ, nSBCode, nPos); }
void CTplManagerDetailsView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { Scroll(SB_VERT, nSBCode, nPos); }

void CTplManagerDetailsView::OnSave()
{
    if (m_pShown && m_pShown->m_hWnd) m_pShown->ApplyChanges(TRUE);
}

void CTplManagerDetailsView::OnUpdateSave(CCmdUI* pCmdUI)
{
    // Compared anew at each update, so Save is enabled only while the shown panel reports a
    // difference.
    pCmdUI->Enable(m_pShown && m_pShown->m_hWnd && m_pShown->IsModified());
}

void CTplManagerDetailsView::SendToFrame(UINT msg)
{
    if (CFrameWnd* f = GetParentFrame()) f->SendMessage(msg, 0, 0);
}

void CTplManagerDetailsView::OnSettings() { SendToFrame(WM_TPLMGR_THUMBSETTINGS); }
void CTplManagerDetailsView::OnSortAscending() { SendToFrame(WM_TPLMGR_SORTASCENDING); }
void CTplManagerDetailsView::OnSortDescending() { SendToFrame(WM_TPLMGR_SORTDESCENDING); }
void CTplManagerDetailsView::OnUpdatePreviews() { SendToFrame(WM_TPLMGR_UPDATEPREVIEWS); }
void CTplManagerDetailsView::OnImport() { SendToFrame(WM_TPLMGR_IMPORT); }
