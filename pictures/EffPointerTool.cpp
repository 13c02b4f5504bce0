/*
 * Passes mouse input on to the selection tool, which keeps the drag state, and drops it when that
 * tool is not found.
 */
#include "pictures/EffPointerTool.h"

#include "pictures/EffQuickHandTool.h"
#include "pictures/EffSelectTool.h"
#include "platform/user/WinUser.h"

void CEffPointerTool::OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point)
{
    if (CEffSelectTool* select = CEffSelectTool::Get()) select->OnLButtonDown(pView, nFlags, point);
}

void CEffPointerTool::OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point)
{
    if (CEffSelectTool* select = CEffSelectTool::Get()) select->OnMouseMove(pView, nFlags, point);
}

void CEffPointerTool::OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point)
{
    if (CEffSelectTool* select = CEffSelectTool::Get()) select->OnLButtonUp(pView, nFlags, point);
}

void CEffPointerTool::OnKeyDown(CPictureView*, UINT nChar, UINT, UINT)
{
    // A held key repeats. Lending again while the quick hand is current would store the hand as
    // its own previous tool, and letting go would lead to the pointer instead.
    if (nChar != VK_SPACE || GetCurrentToolId() == kQuickHandTool) return;
    if (auto* hand = dynamic_cast<CEffQuickHandTool*>(FindTool(kQuickHandTool))) hand->Lend();
}
