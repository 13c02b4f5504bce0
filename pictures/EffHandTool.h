// Tool 8 of the picture editor: dragging scrolls the view.
#pragma once

#include "pictures/EffTool.h"

// Holds the drag state and the cursor of the scrolling tool, and serves as a base for tools that
// drag alike under another id.
class CEffHandTool : public CEffTool
{
public:
    CEffHandTool() : CEffTool(kHandTool) {}

    void InitTool() override;
    void Activate() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point) override;
    bool IsDragging() const { return m_bDragging; }

protected:
    // Lets a derived tool supply its own id and cursor resource.
    CEffHandTool(int nId, int nCursor) : CEffTool(nId), m_nCursorId(nCursor) {}

    HCURSOR m_hCursor = nullptr;
    CPoint m_ptStart{0, 0}; // window pixels
    CPoint m_ptStartScroll{0, 0};
    bool m_bDragging = false;

private:
    // Must be set before InitTool, which loads this resource just once.
    int m_nCursorId = 1001;
};
