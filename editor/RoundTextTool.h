// The text-on-a-curve tool (id 9): places a round text with a prompt text, then opens its
// properties.
#pragma once

#include "editor/DrawTool.h"

class CRoundTextTool : public CDrawTool
{
public:
    CRoundTextTool() : CDrawTool(kRoundTextTool) {}

    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void EndGesture(CTemplatesView* pView) override;
};
