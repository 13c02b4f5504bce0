// Tool 4 of the picture editor: a click zooms in about the clicked point, with Shift out; Escape
// returns to the pointer.
#pragma once

#include "pictures/EffTool.h"

class CEffZoomTool : public CEffTool
{
public:
    CEffZoomTool() : CEffTool(kZoomTool) {}

    void InitTool() override;
    void Activate() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnKeyDown(CPictureView* pView, UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(CPictureView* pView, UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // 1 while Shift is held (zoom out), else 0.
    int GetState() const { return m_nState; }

private:
    static bool ShiftHeld();
    void UpdateState();

    HCURSOR m_hZoomIn = nullptr;
    HCURSOR m_hZoomOut = nullptr;
    int m_nState = 0;
};
