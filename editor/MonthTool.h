// The month calendar tool (id 17; no command chooses it): places the object sized by the drag, lays it out, then opens its
// properties.
#pragma once

#include "editor/DrawTool.h"

class CMonthTool : public CDrawTool
{
public:
    CMonthTool() : CDrawTool(kMonthTool) {}

    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void EndGesture(CTemplatesView* pView) override;
};
