/*
 * Places a round text holding a prompt string from the resources, sized by the drag through
 * ObjectPlacing. A normal release then opens the object's properties.
 */
#include "editor/RoundTextTool.h"

#include "drawing/DrawRoundText.h"
#include "res/resource.h"
#include "editor/ObjectPlacing.h"
#include "editor/TemplatesView.h"

namespace {

CString promptText()
{
    CString s;
    s.LoadString(IDS_TEXT_DEFAULT);
    return s;
}

} // namespace

void CRoundTextTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    CDrawTool::OnLButtonDown(pView, nFlags, point);
    const CPoint pt = ObjectPlacing::PagePoint(pView, point);
    ObjectPlacing::BeginPlacing(pView, new CDrawRoundText(CRect(pt, pt), promptText()), point);
}

void CRoundTextTool::OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ObjectPlacing::EndPlacing(pView, nFlags, point);
    // Runs after EndPlacing, so the dialog opens once the drag is over. EndGesture ends the
    // placing without opening it.
    pView->RunObjectProperties();
}

void CRoundTextTool::OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ObjectPlacing::TrackPlacing(pView, nFlags, point);
}

void CRoundTextTool::EndGesture(CTemplatesView* pView) { ObjectPlacing::EndPlacingGesture(pView); }
