// The table tool (id 8): places a table sized by the drag, asks for its columns and rows, then
// opens its properties.
#pragma once

#include "editor/DrawTool.h"

class CTableTool : public CDrawTool
{
public:
    CTableTool() : CDrawTool(kTableTool) {}

    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void EndGesture(CTemplatesView* pView) override;
};
