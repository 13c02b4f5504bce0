// The editing view's zoom, scrolling, size and the page shown.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

// Keeps the zoom, margins, rulers and scroll size in step, and switches the page shown. Zoom
// messages, ZoomIn and ZoomOut all end in ApplyZoom, which stores the clamped value through
// SetZoom and then calls UpdateScrollSizes. That order matters, because the margins and sizes are
// computed from m_nZoom. SetZoom replaces zero or a negative value with 100 and updates the zoom
// combo only if the main group is showing this view. Page switches go through the history together
// with clearing the selection.
void CTemplatesView::SetZoom(int nZoom)
{
    m_nZoom = nZoom > 0 ? nZoom : 100;
    CEditTplProjGroupWnd* group = CEditTplProjGroupWnd::GetMainGroup();
    if (group && group->GetTemplatesView() == this) group->SyncZoomCombo();
}

void CTemplatesView::OnSize(UINT nType, int cx, int cy)
{
    CXMLScrollView::OnSize(nType, cx, cy);
    // The view's own bars are hidden again after each resize, and the frame's bars are brought up
    // to date instead.
    ShowScrollBar(SB_BOTH, FALSE);
    UpdateFrameScrollBars();
}

void CTemplatesView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    g_bHScrolled = true;
    CXMLScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTemplatesView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    g_bVScrolled = true;
    CXMLScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CTemplatesView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    // A call without bDoScroll is just a query and must not set the flags. A scroll by (0, 20)
    // marks the vertical direction alone.
    if (bDoScroll && sizeScroll.cx) g_bHScrolled = true;
    if (bDoScroll && sizeScroll.cy) g_bVScrolled = true;
    return CXMLScrollView::OnScrollBy(sizeScroll, bDoScroll);
}

// ---- zoom and scrolling ----------------------------------------------------------------------

LRESULT CTemplatesView::OnZoomMsg(WPARAM wParam, LPARAM lParam) { return OnZoomMessage(wParam, lParam); }

// A non-zero wParam is an entry of the zoom list; otherwise lParam holds the zoom itself and is
// clamped. The whole-page value is no percentage, so it is replaced by one computed from the page
// and window sizes before ApplyZoom.
LRESULT CTemplatesView::OnZoomMessage(WPARAM wParam, LPARAM lParam)
{
    CXmlProject* project = GetProject();
    if (!project) return 0;
    int z = 0;
    if (wParam != 0) {
        z = ViewGeometry::ZoomListEntry(int(wParam));
        if (z == 0) return 0; // no such entry
    } else {
        z = ViewGeometry::ClampZoom(int(lParam));
    }
    if (z == ViewGeometry::kWholePage) {
        CRect window;
        GetWindowRect(&window);
        z = ViewGeometry::WholePageZoom(project->GetPageSize(), window.Size());
    }
    ApplyZoom(z);
    return 0;
}

void CTemplatesView::ZoomIn()
{
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ApplyZoom(ViewGeometry::ZoomIn(m_nZoom));
    ::SetCursor(old);
}

void CTemplatesView::ZoomOut()
{
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ApplyZoom(ViewGeometry::ZoomOut(m_nZoom));
    ::SetCursor(old);
}

void CTemplatesView::ApplyZoom(int nZoom)
{
    CXmlProject* project = GetProject();
    if (!project) return;
    if (GetSafeHwnd()) SetScrollSizes(MM_TEXT, project->GetPageSize());
    SetZoom(ViewGeometry::ClampZoom(nZoom));
    UpdateScrollSizes();
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTemplatesView::UpdateScrollSizes()
{
    CXmlProject* project = GetProject();
    if (!project || m_nZoom <= 0) return;
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&client);
    // The client size in unzoomed units: 800 pixels at zoom 50 show 1600 units. AxisMargins needs
    // it in the same units as the page.
    const int wv = int(client.Width() * 100.0 / m_nZoom), hv = int(client.Height() * 100.0 / m_nZoom);
    const CSize page = project->GetPageSize();
    int left = 100, right = 100, top = 100, bottom = 100;
    ViewGeometry::AxisMargins(page.cx, wv, left, right);
    ViewGeometry::AxisMargins(page.cy, hv, top, bottom);
    m_margins = CRect(left, top, right, bottom);
    const int cx = page.cx + left + right, cy = page.cy + top + bottom;
    if (auto* frame = GetSafeHwnd() ? dynamic_cast<CXMLScrollViewFrame*>(GetParent()) : nullptr) {
        // Margins are unzoomed but the ruler origin is in pixels, so a left margin of 100 at zoom
        // 50 puts it at 50.
        frame->SetRulerOrigin(left * m_nZoom / 100, top * m_nZoom / 100);
        frame->SetRulerZoom(m_nZoom / 100.0, m_nZoom / 100.0);
        const int length = ViewGeometry::RulerStep(m_nZoom);
        frame->SetRulerLengths(length, length);
    }
    SetContentSize(cx, cy);
}

void CTemplatesView::SetContentSize(int cx, int cy)
{
    if (!GetSafeHwnd()) return;
    // The product is formed in 64 bits: a width of 3,000,000 at zoom 800 would overflow an int
    // before the division by 100.
    SetVirtualSize(int(cx * (long long)m_nZoom / 100), int(cy * (long long)m_nZoom / 100));
}

namespace {

void showPage(CTemplatesView* pView, int nIndex)
{
    CXmlProject* project = pView->GetProject();
    CUndoManager* undo = pView->GetUndoManager();
    // Checked before EndGesture, so asking for the current page or one that does not exist leaves
    // a running drag alone.
    if (!project || !undo || project->GetCurrentPageIndex() == nIndex || !project->GetPage(nIndex)) return;
    // A gesture stays on its page: a drag is committed and a polygon finished there first.
    pView->EndGesture();
    const bool opened = undo->BeginGroup();
    // The selected objects belong to the page being left, so they are released in the same history
    // group as the page change.
    pView->SelectNone(false);
    undo->AddCommand(new CChangePageCommand(project, nIndex));
    if (opened) undo->EndGroup();
    if (pView->GetSafeHwnd()) pView->Invalidate(TRUE);
}

} // namespace

void CTemplatesView::ShowFrontPage() { showPage(this, 0); }

// Does nothing in a project without a second page.
void CTemplatesView::ShowBackPage() { showPage(this, 1); }
