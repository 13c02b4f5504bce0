/*
 * Zooms the view when the mouse button is released; Shift is read again at each press, release and
 * key event, and the result picks both the cursor and the direction.
 */
#include "pictures/EffZoomTool.h"

#include "editor/DrawTool.h"
#include "editor/PictureView.h"
#include "platform/user/WinUser.h"

void CEffZoomTool::InitTool()
{
    if (!m_hZoomIn) m_hZoomIn = CDrawTool::LoadProgramCursor("CURSOR_ZOOM_PLUS");
    if (!m_hZoomOut) m_hZoomOut = CDrawTool::LoadProgramCursor("CURSOR_ZOOM_MINUS");
}

// The top bit means the key is down, the lowest only that it was pressed earlier: 0x8000 counts as
// held, 0x0001 does not.
bool CEffZoomTool::ShiftHeld() { return (unsigned short)::GetAsyncKeyState(VK_SHIFT) > 1; }

HCURSOR CEffZoomTool::GetCursor()
{
    HCURSOR c = m_nState ? m_hZoomOut : m_hZoomIn;
    return c ? c : CEffTool::GetCursor();
}

void CEffZoomTool::UpdateState()
{
    m_nState = ShiftHeld() ? 1 : 0;
    ::SetCursor(GetCursor());
}

void CEffZoomTool::Activate() { UpdateState(); }

void CEffZoomTool::OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point)
{
    CEffTool::OnLButtonDown(pView, nFlags, point);
    UpdateState();
}

void CEffZoomTool::OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point)
{
    CEffTool::OnMouseMove(pView, nFlags, point);
    ::SetCursor(GetCursor());
}

void CEffZoomTool::OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point)
{
    CEffTool::OnLButtonUp(pView, nFlags, point);
    // Shift at the moment of release decides, not at the press.
    UpdateState();
    if (!pView) return;
    if (m_nState)
        pView->ZoomOut();
    else
        pView->ZoomIn(point);
}

void CEffZoomTool::OnKeyDown(CPictureView*, UINT nChar, UINT, UINT)
{
    UpdateState();
    if (nChar == VK_ESCAPE) SelectTool(kPointerTool);
}

void CEffZoomTool::OnKeyUp(CPictureView*, UINT, UINT, UINT) { UpdateState(); }
