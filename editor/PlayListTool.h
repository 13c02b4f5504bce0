// The CD playlist tool (id 15): places the object sized by the drag, lays it out, then opens its
// properties.
#pragma once

#include "editor/DrawTool.h"

class CPlayListTool : public CDrawTool
{
public:
    CPlayListTool() : CDrawTool(kPlayListTool) {}

    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void EndGesture(CTemplatesView* pView) override;
};
