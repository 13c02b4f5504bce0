#include "editor/ZoomTool.h"

#include "editor/TemplatesView.h"
#include "editor/ViewGeometry.h"

void CZoomTool::LoadCursors()
{
    m_hPlus = LoadProgramCursor("CURSOR_ZOOM_PLUS");
    m_hMinus = LoadProgramCursor("CURSOR_ZOOM_MINUS");
}

HCURSOR CZoomTool::GetCursor()
{
    HCURSOR c = m_nMode == 0 ? m_hPlus : m_hMinus;
    return c ? c : CDrawTool::GetCursor();
}

void CZoomTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ::SetCursor(GetCursor());
    CDrawTool::OnLButtonDown(pView, nFlags, point);
}

void CZoomTool::OnLButtonUp(CTemplatesView* pView, UINT, const CPoint&)
{
    ::ReleaseCapture();
    const int zoom = m_nMode == 0 ? ViewGeometry::ZoomIn(pView->GetZoom()) : ViewGeometry::ZoomOut(pView->GetZoom());
    pView->ApplyZoom(zoom);
}

void CZoomTool::OnMouseMove(CTemplatesView*, UINT, const CPoint&) { ::SetCursor(GetCursor()); }

void CZoomTool::followShift()
{
    m_nMode = IsKeyHeld(VK_SHIFT) ? 1 : 0;
    ::SetCursor(GetCursor());
}

void CZoomTool::OnKeyDown(CTemplatesView* pView, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CDrawTool::OnKeyDown(pView, nChar, nRepCnt, nFlags);
    followShift();
}

void CZoomTool::OnKeyUp(CTemplatesView* pView, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CDrawTool::OnKeyUp(pView, nChar, nRepCnt, nFlags);
    followShift();
}
