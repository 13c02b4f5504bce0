/*
 * Scrolls the view along with the mouse while the left button is held. OnLButtonDown records the
 * scroll position and the press point; every drag move scrolls by the distance since the last one
 * and renews both.
 */
#include "pictures/EffHandTool.h"

#include "editor/DrawTool.h"
#include "editor/PictureView.h"
#include "platform/user/WinUser.h"

#include <algorithm>

void CEffHandTool::InitTool()
{
    if (!m_hCursor) m_hCursor = CDrawTool::LoadProgramCursor(MAKEINTRESOURCE(m_nCursorId));
}

HCURSOR CEffHandTool::GetCursor() { return m_hCursor ? m_hCursor : CEffTool::GetCursor(); }

void CEffHandTool::Activate() { ::SetCursor(GetCursor()); }

void CEffHandTool::OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point)
{
    if (!pView) return;
    CEffTool::OnLButtonDown(pView, nFlags, point);
    ::SetCursor(GetCursor());
    m_ptStartScroll = pView->GetScrollPosition();
    // Taking off the scroll position turns the view point into a window point: (250,40) at scroll
    // (200,0) is (50,40).
    m_ptStart = point - m_ptStartScroll;
    m_bDragging = true;
}

void CEffHandTool::OnMouseMove(CPictureView* pView, UINT, CPoint point)
{
    if (!pView) return;
    ::SetCursor(GetCursor());
    if (!m_bDragging) return;
    // The point comes view-logical; the drag is measured on the window.
    const CPoint now = point - pView->GetScrollPosition();
    CRect client(0, 0, 0, 0);
    if (pView->GetSafeHwnd()) pView->GetClientRect(&client);
    const CSize total = pView->GetTotalSize();
    // The scroll runs against the mouse: from 200, moving 50 to the right gives 150. The inner
    // maximum keeps the upper limit from falling below 0, which std::clamp does not allow, when
    // the picture is smaller than the window.
    const int x = std::clamp(m_ptStartScroll.x - (now.x - m_ptStart.x), 0, std::max(0, int(total.cx - client.Width())));
    const int y =
        std::clamp(m_ptStartScroll.y - (now.y - m_ptStart.y), 0, std::max(0, int(total.cy - client.Height())));
    pView->ScrollTo(x, y);
    // Starting afresh from the position reached drops any overshoot at an edge, so dragging back
    // moves the view at once.
    m_ptStartScroll = pView->GetScrollPosition();
    m_ptStart = now;
    pView->UpdateFrameScrollBars();
}

void CEffHandTool::OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point)
{
    CEffTool::OnLButtonUp(pView, nFlags, point);
    m_bDragging = false;
}
