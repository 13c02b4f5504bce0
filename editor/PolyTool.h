// The polygon tool (id 6): the first click puts a polygon with its first vertex on the page,
// each further click adds a vertex, and a double click or a click on the first vertex ends it.
// The polygon's addition becomes one undo step once it has two vertices; a polygon ended with
// fewer leaves the page again without a step.
#pragma once

#include "editor/DrawTool.h"

class CDrawPoly;

class CPolyTool : public CDrawTool
{
public:
    CPolyTool() : CDrawTool(kPolyTool) {}

    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonDblClk(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView*, UINT, const CPoint&) override {}
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnDeactivate() override;

    // Releases the capture, drops a trailing repeat of the last vertex and forgets the polygon.
    void EndPolygon(CTemplatesView* pView = nullptr);
    // Ends the polygon being drawn as its double click does, back to the select tool.
    void FinishPolygon(CTemplatesView* pView);
    CDrawPoly* GetPolygon() const { return m_pPoly; }

private:
    // The polygon's addition is still an open undo group until its second vertex.
    void settle(CTemplatesView* pView);

    CDrawPoly* m_pPoly = nullptr; // belongs to the page
    bool m_bGroupOpen = false;
};
