// The zoom tool (id 14): each click zooms the view in by one step, or out while Shift is held.
#pragma once

#include "editor/DrawTool.h"

class CZoomTool : public CDrawTool
{
public:
    CZoomTool() : CDrawTool(kZoomTool) {}

    void LoadCursors() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnKeyDown(CTemplatesView* pView, UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(CTemplatesView* pView, UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // 0 zoom in, 1 zoom out.
    int GetMode() const { return m_nMode; }

private:
    void followShift();

    HCURSOR m_hPlus = nullptr, m_hMinus = nullptr;
    int m_nMode = 0;
};
