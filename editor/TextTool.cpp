#include "editor/TextTool.h"

#include "drawing/DrawText.h"
#include "editor/ObjectPlacing.h"
#include "editor/TemplatesView.h"

void CTextTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    CDrawTool::OnLButtonDown(pView, nFlags, point);
    const CPoint pt = ObjectPlacing::PagePoint(pView, point);
    ObjectPlacing::BeginPlacing(pView, new CDrawText(CRect(pt, pt)), point);
}

void CTextTool::OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ObjectPlacing::EndPlacing(pView, nFlags, point);
    pView->RunObjectProperties();
}

void CTextTool::OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ObjectPlacing::TrackPlacing(pView, nFlags, point);
}

void CTextTool::EndGesture(CTemplatesView* pView) { ObjectPlacing::EndPlacingGesture(pView); }
