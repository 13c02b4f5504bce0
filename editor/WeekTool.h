// The week calendar tool (id 18): places the object sized by the drag, lays it out, then opens its
// properties.
#pragma once

#include "editor/DrawTool.h"

class CWeekTool : public CDrawTool
{
public:
    CWeekTool() : CDrawTool(kWeekTool) {}

    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void EndGesture(CTemplatesView* pView) override;
};
