/*
 * Drags the page under the pointer. The press records the pointer and scroll position, each move
 * computes a new position with ScrollFor, and release or an early end stops the drag.
 */
#include "editor/HandTool.h"

#include "editor/TemplatesView.h"

#include <algorithm>

void CHandTool::LoadCursors() { m_hCursor = LoadProgramCursor(MAKEINTRESOURCE(1002)); }

HCURSOR CHandTool::GetCursor() { return m_hCursor ? m_hCursor : CDrawTool::GetCursor(); }

void CHandTool::ApplyCursor() { ::SetCursor(GetCursor()); }

// The page follows the pointer, so the scroll position moves the opposite way: at zoom 200 an
// offset of 50 lowers 300 to 200.
CPoint CHandTool::ScrollFor(CPoint scrollAtPress, CPoint offset, int nZoom, CSize total, CSize client)
{
    const int dx = int(offset.x * nZoom / 100.0), dy = int(offset.y * nZoom / 100.0);
    CPoint p(scrollAtPress.x - dx, scrollAtPress.y - dy);
    // The outer max comes last on purpose: when the client area is larger than the page, the upper
    // limit is negative and the result is still 0.
    p.x = std::max(0, std::min(p.x, int(total.cx - client.cx)));
    p.y = std::max(0, std::min(p.y, int(total.cy - client.cy)));
    return p;
}

void CHandTool::OnLButtonDown(CTemplatesView* pView, UINT, const CPoint& point)
{
    // Capture keeps the moves and the release coming when the pointer leaves the view.
    if (pView->GetSafeHwnd()) pView->SetCapture();
    ApplyCursor();
    m_ptPress = point;
    m_ptScroll = pView->GetScrollPosition();
    m_bDragging = true;
}

void CHandTool::OnMouseMove(CTemplatesView* pView, UINT, const CPoint& point)
{
    ApplyCursor();
    if (!m_bDragging) return;
    CRect client;
    pView->GetClientRect(&client);
    const CPoint to = ScrollFor(m_ptScroll, point - m_ptPress, pView->GetZoom(), pView->GetTotalSize(), client.Size());
    pView->ScrollTo(to.x, to.y);
    m_ptScroll = to;
    pView->UpdateFrameScrollBars();
}

void CHandTool::OnLButtonUp(CTemplatesView*, UINT, const CPoint&)
{
    ::ReleaseCapture();
    m_bDragging = false;
}

void CHandTool::EndGesture(CTemplatesView*)
{
    ::ReleaseCapture();
    m_bDragging = false;
}
