/*
 * Picks a colour on a left click: the base class handles the click first, then the current
 * picture's pixel under the cursor is read and stored. The tool buttons are updated last, when the
 * new colour is already set.
 */
#include "pictures/EffPipetteTool.h"

#include "editor/DrawTool.h"
#include "editor/EditPictureGroupWnd.h"
#include "editor/PictureView.h"
#include "pictures/EffProject.h"
#include "platform/user/WinUser.h"

void CEffPipetteTool::InitTool()
{
    if (!m_hCursor) m_hCursor = CDrawTool::LoadProgramCursor(MAKEINTRESOURCE(655));
}

HCURSOR CEffPipetteTool::GetCursor() { return m_hCursor ? m_hCursor : CEffTool::GetCursor(); }

void CEffPipetteTool::Activate() { ::SetCursor(GetCursor()); }

void CEffPipetteTool::OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point)
{
    CEffTool::OnLButtonDown(pView, nFlags, point);
    ::SetCursor(GetCursor());
    CEffProject* project = Project(pView);
    // Without a project white is picked; a project without a picture gives 0, which is black.
    SetPickedColor(project ? project->GetPixelColor(ToPicture(pView, point)) : RGB(255, 255, 255));
    if (CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup()) group->UpdateToolButtons();
}
