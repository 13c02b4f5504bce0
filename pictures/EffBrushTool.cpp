/*
 * Paints with the picked colour while the left button is held. Pressing only raises m_bPainting;
 * the painting itself happens in OnMouseMove, so a click without movement leaves the preview as it
 * was. Each move passes the current picture as source and changes the preview.
 */
#include "pictures/EffBrushTool.h"

#include "editor/DrawTool.h"
#include "editor/PictureView.h"
#include "pictures/EffProject.h"
#include "plugins/common/PictureInfo.h"
#include "platform/user/WinUser.h"

void CEffBrushTool::InitTool()
{
    // The cursor is loaded once; if that fails, GetCursor falls back to the base tool's cursor.
    if (!m_hCursor) m_hCursor = CDrawTool::LoadProgramCursor(MAKEINTRESOURCE(804));
}

HCURSOR CEffBrushTool::GetCursor() { return m_hCursor ? m_hCursor : CEffTool::GetCursor(); }

void CEffBrushTool::Activate() { ::SetCursor(GetCursor()); }

void CEffBrushTool::OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point)
{
    CEffTool::OnLButtonDown(pView, nFlags, point);
    ::SetCursor(GetCursor());
    m_bPainting = true;
}

void CEffBrushTool::OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point)
{
    CEffTool::OnMouseMove(pView, nFlags, point);
    ::SetCursor(GetCursor());
    CEffProject* project = Project(pView);
    if (!m_bPainting || !project || !project->GetPreview()) return;
    const CPoint p = ToPicture(pView, point);
    // The picked colour at the tool's opacity over the current picture.
    project->GetPreview()->ColorBrush(project->GetPicture(), p, GetPickedColor(), 100 - m_nOpacity);
    RepaintSquare(pView, point);
}

void CEffBrushTool::OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point)
{
    CEffTool::OnLButtonUp(pView, nFlags, point);
    m_bPainting = false;
}
