// The polygon tool (id 6): the first click puts a polygon with its first vertex on the page as
// one undo step, each further click adds a vertex, and a double click or a click on the first
// vertex ends it.
#pragma once

#include "editor/DrawTool.h"

class CDrawPoly;
class CXmlPage;

class CPolyTool : public CDrawTool
{
public:
    CPolyTool() : CDrawTool(kPolyTool) {}

    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonDblClk(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView*, UINT, const CPoint&) override {}
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnDeactivate() override;
    // A polygon being drawn is finished as its double click finishes it.
    void EndGesture(CTemplatesView* pView) override;
    bool IsGestureOpen() const override { return m_pPoly != nullptr; }

    // Releases the capture, drops a trailing repeat of the last vertex and forgets the polygon.
    void EndPolygon(CTemplatesView* pView = nullptr);
    // Ends the polygon being drawn as its double click does, back to the select tool.
    void FinishPolygon(CTemplatesView* pView);
    CDrawPoly* GetPolygon() const { return m_pPoly; }

private:
    // The polygon is still the one the press began: on the page it was drawn on, which still
    // holds it (it was neither deleted nor its addition undone). Compares pointers only.
    bool stillDrawn(CTemplatesView* pView) const;

    CDrawPoly* m_pPoly = nullptr; // belongs to the page
    CXmlPage* m_pPage = nullptr;  // the page it was drawn on
};
