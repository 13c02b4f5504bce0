/*
 * Brightens the preview picture on every press of the left button, wherever in the picture it
 * falls. The change is made to the preview itself, so presses add up: two ask for 80 in all.
 */
#include "pictures/EffLightenTool.h"

#include "editor/DrawTool.h"
#include "editor/PictureView.h"
#include "pictures/EffProject.h"
#include "plugins/common/PictureInfo.h"
#include "platform/user/WinUser.h"

void CEffLightenTool::InitTool()
{
    if (!m_hCursor) m_hCursor = CDrawTool::LoadProgramCursor(MAKEINTRESOURCE(653));
}

HCURSOR CEffLightenTool::GetCursor() { return m_hCursor ? m_hCursor : CEffTool::GetCursor(); }

void CEffLightenTool::Activate() { ::SetCursor(GetCursor()); }

void CEffLightenTool::OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point)
{
    CEffTool::OnLButtonDown(pView, nFlags, point);
    ::SetCursor(GetCursor());
    CEffProject* project = Project(pView);
    if (!project || !project->GetPreview()) return;
    project->GetPreview()->AddBrightness(kAmount);
    if (pView->GetSafeHwnd()) {
        // The background is not erased, and UpdateWindow repaints at once.
        pView->Invalidate(FALSE);
        pView->UpdateWindow();
    }
}
