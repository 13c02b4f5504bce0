/*
 * Copies picture content from a chosen source place in two phases. The first click only stores the
 * source, the next press fixes the offset and starts the stroke, and releasing it clears both
 * flags. The cursor shows which phase is active.
 */
#include "pictures/EffCloneTool.h"

#include "editor/DrawTool.h"
#include "editor/PictureView.h"
#include "pictures/EffProject.h"
#include "plugins/common/PictureInfo.h"
#include "platform/user/WinUser.h"

void CEffCloneTool::InitTool()
{
    if (!m_hNoSource) m_hNoSource = CDrawTool::LoadProgramCursor(MAKEINTRESOURCE(803));
    if (!m_hSource) m_hSource = CDrawTool::LoadProgramCursor(MAKEINTRESOURCE(1010));
}

HCURSOR CEffCloneTool::GetCursor()
{
    HCURSOR c = m_bSourceSet ? m_hSource : m_hNoSource;
    return c ? c : CEffTool::GetCursor();
}

void CEffCloneTool::Activate() { ::SetCursor(GetCursor()); }

void CEffCloneTool::OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point)
{
    if (!Project(pView)) return;
    // Source and offset in picture pixels, so that the stroke copies from the place clicked at
    // every zoom.
    const CPoint p = ToPicture(pView, point);
    // This click returns before the base handler and without raising m_bPainting. OnLButtonUp
    // therefore ignores its release, and the source survives until the stroke.
    if (!m_bSourceSet) {
        m_ptSource = p;
        m_bSourceSet = true;
        ::SetCursor(GetCursor());
        return;
    }
    // The offset stays fixed for the whole stroke. Source (100,80) and press (160,90) give
    // (-60,-10), so painting at (170,95) refers to (110,85).
    m_ptOffset = m_ptSource - p;
    m_bPainting = true;
    CEffTool::OnLButtonDown(pView, nFlags, point);
}

void CEffCloneTool::OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point)
{
    CEffTool::OnMouseMove(pView, nFlags, point);
    ::SetCursor(GetCursor());
    CEffProject* project = Project(pView);
    if (!m_bPainting || !project || !project->GetPreview()) return;
    project->GetPreview()->CloneStamp(project->GetPicture(), CSize(m_ptOffset.x, m_ptOffset.y), ToPicture(pView, point),
                                      m_nOpacity);
    RepaintSquare(pView, point);
}

void CEffCloneTool::OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point)
{
    if (!m_bPainting) return;
    CEffTool::OnLButtonUp(pView, nFlags, point);
    // The next stroke needs a new source.
    m_bPainting = false;
    m_bSourceSet = false;
    ::SetCursor(GetCursor());
}
