/*
 * Places a CDrawRect whose shape code comes from the tool id, and leaves the drag, release and
 * early end to ObjectPlacing.
 */
#include "editor/RectTool.h"

#include "drawing/DrawRect.h"
#include "editor/ObjectPlacing.h"

int CRectTool::ShapeOf(int nToolId)
{
    switch (nToolId) {
    case kLineTool: return 3;
    case kRoundRectTool: return 1;
    case kEllipseTool: return 2;
    default: return 0;
    }
}

void CRectTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    CDrawTool::OnLButtonDown(pView, nFlags, point);
    const CPoint pt = ObjectPlacing::PagePoint(pView, point);
    // Both corners are the press point, so the object starts with no size; its shape is set before
    // BeginPlacing receives it.
    auto* obj = new CDrawRect(CRect(pt, pt));
    obj->SetShape(ShapeOf(m_nId));
    ObjectPlacing::BeginPlacing(pView, obj, point);
}

void CRectTool::OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ObjectPlacing::EndPlacing(pView, nFlags, point);
}

void CRectTool::OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ObjectPlacing::TrackPlacing(pView, nFlags, point);
}

void CRectTool::EndGesture(CTemplatesView* pView) { ObjectPlacing::EndPlacingGesture(pView); }
