/*
 * Runs the shared gesture for placing a new object, from press to release. BeginPlacing opens an
 * undo group and sets the drag state in CDrawTool, TrackPlacing forwards the moves to the select
 * tool, and one of the End functions finishes. Because the group stays open between these calls,
 * adding, selecting and sizing the object can become one undo step.
 */
#include "editor/ObjectPlacing.h"

#include "drawing/DrawObj.h"
#include "editor/DrawTool.h"
#include "editor/SelectTool.h"
#include "editor/TemplatesView.h"
#include "project/XmlPage.h"
#include "undo/AddObjectCommand.h"
#include "undo/ChangePositionCommand.h"
#include "undo/SelectCommand.h"
#include "undo/UndoManager.h"

namespace ObjectPlacing {

// With a page offset of (20, 10), the view point (120, 60) becomes (100, 50).
CPoint PagePoint(CTemplatesView* pView, const CPoint& point) { return point - pView->GetPageOffset(); }

bool BeginPlacing(CTemplatesView* pView, CDrawObj* pObj, const CPoint& point)
{
    CXmlPage* page = pView->GetPage();
    CUndoManager* undo = pView->GetUndoManager();
    if (!page || !undo) {
        delete pObj;
        return false;
    }
    // The group must open before the selection is emptied and the object added, so that undoing it
    // covers these steps.
    undo->BeginGroup();
    pView->SelectNone(true);
    undo->AddCommand(new CAddObjectCommand(page, pObj), true);
    undo->AddCommand(new CSelectCommand(pObj, false), true);
    pView->SetSelectMode(CSelectTool::kModeSize);
    CDrawTool::s_nDragHandle = 1;
    // This is the view point as received, not the page point used for the object's position.
    CDrawTool::s_dragPoint = point;
    return true;
}

void TrackPlacing(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    if (CSelectTool* select = CSelectTool::Get()) select->OnMouseMove(pView, nFlags, point);
}

void EndPlacing(CTemplatesView* pView, UINT nFlags, const CPoint& point, bool bPressOnClick)
{
    CSelectTool* select = CSelectTool::Get();
    if (!select) return;
    if (bPressOnClick && point == CDrawTool::s_pressPoint) select->OnLButtonDown(pView, nFlags, point);
    select->OnLButtonUp(pView, nFlags, point);
    CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
}

// Unlike EndPlacing it never runs the select tool's press, and it uses the last recorded point
// because there is no release.
void EndPlacingGesture(CTemplatesView* pView)
{
    CSelectTool* select = CSelectTool::Get();
    if (!select) return;
    select->OnLButtonUp(pView, 0, CDrawTool::s_lastPoint);
    CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
}

void EndTablePlacing(CTemplatesView* pView, UINT nFlags, const CPoint& point, const CRuntimeClass* pClass,
                     bool bByRelease)
{
    CSelectTool* select = CSelectTool::Get();
    CUndoManager* undo = pView->GetUndoManager();
    if (!select || !undo) return;
    if (bByRelease && point == CDrawTool::s_pressPoint) select->OnLButtonDown(pView, nFlags, point);
    CDrawObj* obj = pView->GetFirstSelected();
    if (obj && obj->IsKindOf(pClass)) {
        if (obj->IsTrackingShown()) {
            obj->DrawTracking(pView);
            obj->SetTrackingShown(false);
            pView->InvalidateObject(obj);
            CRect track = obj->GetTrackRect(), position = obj->GetPosition();
            // A drag up or to the left leaves the edges swapped: (100, 80, 40, 20) becomes (40,
            // 20, 100, 80). Both rectangles are normalized so that the comparison sees real
            // changes only.
            track.NormalizeRect();
            position.NormalizeRect();
            if (track != position) {
                // The content is resized first because it may refuse; only an accepted size
                // becomes a position command.
                if (!obj->ResizeContent(track)) {
                    undo->CancelGroup();
                    // An early end has no button release to follow, so the capture is given up
                    // here.
                    if (!bByRelease) ::ReleaseCapture();
                    return;
                }
                undo->AddCommand(new CChangePositionCommand(obj, track.left, track.top, track.right, track.bottom));
            }
        }
        obj->LoadResources();
        // The group is closed before the properties open below, so their changes are not added to
        // it.
        undo->EndGroup();
    }
    select->OnLButtonUp(pView, nFlags, point);
    CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
    if (bByRelease) pView->RunObjectProperties();
}

} // namespace ObjectPlacing
