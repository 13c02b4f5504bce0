#include "pictures/EffQuickHandTool.h"

#include "platform/user/WinUser.h"

void CEffQuickHandTool::Lend()
{
    m_nPreviousTool = GetCurrentToolId();
    SelectTool(kQuickHandTool);
    ::SetCursor(GetCursor());
}

void CEffQuickHandTool::OnKeyUp(CPictureView*, UINT nChar, UINT, UINT)
{
    if (nChar != VK_SPACE) return;
    m_bDragging = false;
    // A hand lent by a tool that is gone gives the view to the pointer.
    SelectTool(FindTool(m_nPreviousTool) && m_nPreviousTool != kQuickHandTool ? m_nPreviousTool : kPointerTool);
}
