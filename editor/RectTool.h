// The shape tools (ids 2 line, 3 rectangle, 4 round rectangle, 5 ellipse): one class that tells
// the shapes apart by its id. A press places the shape with no size, the drag sizes it.
#pragma once

#include "editor/DrawTool.h"

class CRectTool : public CDrawTool
{
public:
    explicit CRectTool(int nId) : CDrawTool(nId) {}

    // The shape code of CDrawRect for a tool id: 3 line, 1 round rectangle, 2 ellipse, else 0.
    static int ShapeOf(int nToolId);

    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void EndGesture(CTemplatesView* pView) override;
};
