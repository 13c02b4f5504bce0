/*
 * Keeps a selection in picture pixels, draws its moving striped outline and lets the mouse move or
 * resize it. Button down hit-tests the handles and copies the selection to m_rcTrack; moves change
 * only that copy, shown as an XOR frame; button up makes it the selection and applies the selected
 * effect. While the tool is active, a timer redraws the outline one phase further on. The mode
 * decides the shape: 0 takes the whole rectangle and allows no drag, 1 is a rectangle and 2 an
 * ellipse.
 */
#include "pictures/EffSelectTool.h"

#include "editor/EditPictureGroupWnd.h"
#include "editor/PictureView.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/user/ClientDC.h"
#include "platform/user/WinUser.h"

int CEffSelectTool::s_nPhase = 0;

namespace {

CPictureView* mainPictureView()
{
    CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup();
    auto* view = group ? dynamic_cast<CPictureView*>(group->GetPictureView()) : nullptr;
    // A view whose window does not exist yet, or no longer does, counts as none, so no DC is asked
    // for it.
    return view && view->GetSafeHwnd() ? view : nullptr;
}

void CALLBACK outlineTick(HWND, UINT, UINT_PTR, DWORD)
{
    // The timer belongs to no window and carries no object pointer, so the tool is looked up again
    // on each tick.
    if (CEffSelectTool* tool = CEffSelectTool::Get()) tool->OnOutlineTimer();
}

} // namespace

CEffSelectTool::CEffSelectTool() : CEffTool(kSelectTool) {}

// The tools outlive the message queue: a running timer goes with the queue.
CEffSelectTool::~CEffSelectTool() = default;

CEffSelectTool* CEffSelectTool::Get() { return dynamic_cast<CEffSelectTool*>(FindTool(kSelectTool)); }

void CEffSelectTool::SetMode(int nMode)
{
    if (nMode == m_nMode) return;
    m_nMode = nMode;
    if (m_bActive) {
        StopTimer();
        StartTimer();
    }
}

void CEffSelectTool::GetSelectionRect(CRect& rc) const
{
    switch (m_nMode) {
    case 0: rc = m_rcWhole; break;
    case 1:
    case 2: rc = m_rcSelection; break;
    // Other modes have no selection, and the caller's rectangle is emptied instead of left as it
    // was.
    default: rc.SetRectEmpty(); break;
    }
}

void CEffSelectTool::SetActive(bool bActive)
{
    if (bActive == m_bActive) return;
    m_bActive = bActive;
    if (bActive)
        StartTimer();
    else
        StopTimer();
}

void CEffSelectTool::StartTimer()
{
    if (m_bTimerRunning) return;
    // Without a window the system picks the timer's id, and KillTimer needs the returned one. A
    // result of 0 is a failure; the flag then stays false and a later start can try again.
    if (UINT_PTR id = ::SetTimer(nullptr, m_nTimerId, kOutlinePeriod, outlineTick)) {
        m_nTimerId = id;
        m_bTimerRunning = true;
    }
}

void CEffSelectTool::StopTimer()
{
    if (!m_bTimerRunning) return;
    ::KillTimer(nullptr, m_nTimerId);
    m_bTimerRunning = false;
}

CPoint CEffSelectTool::GetHandlePoint(int nHandle) const
{
    const CRect& r = m_rcSelection;
    // Integer division drops the half: sides at 10 and 15 give a middle of 12.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    switch (nHandle) {
    case 1: return CPoint(r.left, r.top);
    case 2: return CPoint(cx, r.top);
    case 3: return CPoint(r.right, r.top);
    case 4: return CPoint(r.right, cy);
    case 5: return CPoint(r.right, r.bottom);
    case 6: return CPoint(cx, r.bottom);
    case 7: return CPoint(r.left, r.bottom);
    case 8: return CPoint(r.left, cy);
    default: return CPoint(0, 0);
    }
}

CRect CEffSelectTool::GetHandleRect(int nHandle) const
{
    const CPoint p = GetHandlePoint(nHandle);
    return CRect(p.x - m_nFrameWidth, p.y - m_nFrameWidth, p.x + m_nFrameWidth, p.y + m_nFrameWidth);
}

int CEffSelectTool::HitTestHandle(int x, int y) const
{
    // Handles go before the interior and the lowest number wins where they overlap. Inside the
    // selection the result is 0, which means move; outside it is -1.
    for (int n = 1; n <= 8; ++n) {
        const CRect rc = GetHandleRect(n);
        // Both edges count: with m_nFrameWidth 3, a handle at x 50 is hit from 47 to 53.
        if (x >= rc.left && x <= rc.right && y >= rc.top && y <= rc.bottom) return n;
    }
    return m_rcSelection.PtInRect(CPoint(x, y)) ? 0 : -1;
}

HCURSOR CEffSelectTool::GetHandleCursor(int nHandle) const
{
    switch (nHandle) {
    case 0: return ::LoadCursor(nullptr, IDC_SIZEALL);
    case 1:
    case 5: return ::LoadCursor(nullptr, IDC_SIZENWSE);
    case 2:
    case 6: return ::LoadCursor(nullptr, IDC_SIZENS);
    case 3:
    case 7: return ::LoadCursor(nullptr, IDC_SIZENESW);
    case 4:
    case 8: return ::LoadCursor(nullptr, IDC_SIZEWE);
    default: return ::LoadCursor(nullptr, IDC_ARROW);
    }
}

void CEffSelectTool::MoveHandleTo(int nHandle, int x, int y)
{
    // Resizing starts from the untouched selection, so only the sides of the dragged handle differ
    // from it. Dragged past the opposite side, the rectangle is left with swapped sides, which the
    // drawing code normalises in its own copy.
    CRect r = m_rcSelection;
    switch (nHandle) {
    case 0:
        r = m_rcTrack;
        // Moving keeps the size and the grabbed spot under the cursor: with left 20, offset 5 and
        // x 40 the shift is 15, and left becomes 35.
        r.OffsetRect(x - m_ptDragOffset.x - r.left, y - m_ptDragOffset.y - r.top);
        break;
    case 1:
        r.left = x;
        r.top = y;
        break;
    case 2: r.top = y; break;
    case 3:
        r.right = x;
        r.top = y;
        break;
    case 4: r.right = x; break;
    case 5:
        r.right = x;
        r.bottom = y;
        break;
    case 6: r.bottom = y; break;
    case 7:
        r.left = x;
        r.bottom = y;
        break;
    case 8: r.left = x; break;
    default: return;
    }
    m_rcTrack = r;
}

CRect CEffSelectTool::ToWindow(CPictureView* pView, const CRect& rc)
{
    CRect w = rc;
    pView->DocToClient(w);
    const CPoint scroll = pView->GetScrollPosition();
    // The scroll position is taken off after the conversion, in the units DocToClient gives.
    w.OffsetRect(-scroll.x, -scroll.y);
    return w;
}

void CEffSelectTool::DrawTrackFrame(CPictureView* pView) const
{
    if (!pView || !pView->GetSafeHwnd()) return;
    CClientDC dc(pView);
    CPen pen(PS_DOT, 0, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    // With XOR a second draw of the same frame removes the first, so calls must come in pairs with
    // m_rcTrack unchanged between them.
    const int oldRop = dc.SetROP2(R2_XORPEN);
    CRect rc = ToWindow(pView, m_rcTrack);
    rc.NormalizeRect();
    dc.Rectangle(&rc);
    dc.SetROP2(oldRop);
    dc.SelectObject(oldBrush);
    // The local pen is destroyed before the DC, so it must be deselected by then.
    dc.SelectObject(oldPen);
}

void CEffSelectTool::DrawOutline(CDC* pDC, CPictureView* pView, int nPhase) const
{
    CBitmap stripes;
    if (!stripes.LoadBitmap(741)) return;
    CBrush brush;
    if (!brush.CreatePatternBrush(&stripes)) return;
    CRect rc;
    GetSelectionRect(rc);
    rc = ToWindow(pView, rc);
    rc.NormalizeRect();
    // Moving the origin makes the stripes travel one pixel per phase and start over after eight:
    // phase 11 gives 3. GDI applies it to a brush selected afterwards, so it is set first.
    const CPoint oldOrg = pDC->SetBrushOrg(nPhase % 8, nPhase % 8);
    if (m_nMode == 2) {
        // A ring of one pixel along the ellipse, filled with the stripes.
        CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
        // ALTERNATE leaves the inner ellipse empty; with WINDING the whole area would be filled.
        const int oldFill = pDC->SetPolyFillMode(ALTERNATE);
        pDC->BeginPath();
        pDC->Ellipse(rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1);
        pDC->Ellipse(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
        pDC->EndPath();
        CBrush* oldBrush = pDC->SelectObject(&brush);
        pDC->FillPath();
        pDC->SelectObject(oldBrush);
        pDC->SetPolyFillMode(oldFill);
        pDC->SelectObject(oldPen);
    } else {
        // The four sides, one pixel to each side of the edge.
        pDC->FillRect(CRect(rc.left - 1, rc.top - 1, rc.right + 1, rc.top + 1), &brush);
        pDC->FillRect(CRect(rc.left - 1, rc.bottom - 1, rc.right + 1, rc.bottom + 1), &brush);
        pDC->FillRect(CRect(rc.left - 1, rc.top - 1, rc.left + 1, rc.bottom + 1), &brush);
        pDC->FillRect(CRect(rc.right - 1, rc.top - 1, rc.right + 1, rc.bottom + 1), &brush);
    }
    if (m_nMode == 1 || m_nMode == 2)
        for (int n = 1; n <= 8; ++n) {
            // Only the handle's point is converted and then inflated in window pixels, so the
            // drawn square keeps its size at any scale: a frame width of 3 gives 8 pixels.
            CRect h = ToWindow(pView, CRect(GetHandlePoint(n), GetHandlePoint(n)));
            h.InflateRect(m_nFrameWidth + 1, m_nFrameWidth + 1);
            pDC->FillRect(&h, &brush);
        }
    pDC->SetBrushOrg(oldOrg.x, oldOrg.y);
}

void CEffSelectTool::OnOutlineTimer()
{
    CPictureView* view = mainPictureView();
    if (!view || !view->GetProject()) return;
    ++s_nPhase;
    CClientDC dc(view);
    // Nothing is erased first: the new stripes cover the old ones in the same place.
    DrawOutline(&dc, view, s_nPhase);
}

void CEffSelectTool::Activate() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

void CEffSelectTool::OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point)
{
    if (m_nMode == 0 || !Project(pView)) return;
    const CPoint p = ToPicture(pView, point);
    m_nDragHandle = HitTestHandle(p.x, p.y);
    // A click outside ends here, before the base class sees it, and the -1 keeps later moves from
    // dragging.
    if (m_nDragHandle < 0) return;
    CEffTool::OnLButtonDown(pView, nFlags, point);
    // Must come before the offset and the first frame, as both read m_rcTrack.
    m_rcTrack = m_rcSelection;
    ::SetCursor(GetHandleCursor(m_nDragHandle));
    if (m_nDragHandle == 0) m_ptDragOffset = CPoint(p.x - m_rcTrack.left, p.y - m_rcTrack.top);
    DrawTrackFrame(pView);
}

void CEffSelectTool::OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point)
{
    if (m_nMode == 0) return;
    CEffTool::OnMouseMove(pView, nFlags, point);
    if (!Project(pView)) return;
    const CPoint p = ToPicture(pView, point);
    if (m_nDragHandle >= 0) {
        ::SetCursor(GetHandleCursor(m_nDragHandle));
        // The old frame is removed while m_rcTrack still holds its place; after MoveHandleTo it
        // could no longer be found.
        DrawTrackFrame(pView);
        MoveHandleTo(m_nDragHandle, p.x, p.y);
        DrawTrackFrame(pView);
    } else if (const int n = HitTestHandle(p.x, p.y); n >= 0) {
        ::SetCursor(GetHandleCursor(n));
    }
}

void CEffSelectTool::OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point)
{
    if (m_nMode == 0) return;
    CEffTool::OnLButtonUp(pView, nFlags, point);
    if (m_nDragHandle < 0) return;
    DrawTrackFrame(pView);
    if (pView && pView->GetSafeHwnd()) {
        // The old outline and handles go with the repaint.
        CRect old = ToWindow(pView, m_rcSelection);
        old.NormalizeRect();
        // The margin takes in the handles, which reach beyond the selection: 14 pixels for a frame
        // width of 3.
        old.InflateRect(4 * m_nFrameWidth + 2, 4 * m_nFrameWidth + 2);
        pView->InvalidateRect(&old, FALSE);
    }
    // Follows the invalidation, which needs the old selection, and precedes the effect, so that
    // the new one is in place when it is applied.
    m_rcSelection = m_rcTrack;
    if (CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup()) group->ApplySelectedEffect();
    m_nDragHandle = -1;
}
