// The text tool (id 7): places a text box sized by the drag, then opens its properties.
#pragma once

#include "editor/DrawTool.h"

class CTextTool : public CDrawTool
{
public:
    CTextTool() : CDrawTool(kTextTool) {}

    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void EndGesture(CTemplatesView* pView) override;
};
