/*
 * Turns mouse presses, moves and releases into selecting, moving, resizing and rotating page
 * objects. A press opens an undo group and stores the chosen gesture as the view's select mode,
 * moves shift the objects' pending track state, and the release records the differences from the
 * committed state as undo commands and closes the group. The press, last and drag points and the
 * drag handle carry the gesture between the calls, so a press must come before a captured move or
 * a release. Points arrive in view units, except in the double click, which gets window pixels.
 */
#include "editor/SelectTool.h"

#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "editor/TemplatesView.h"
#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/WinUser.h"
#include "project/XmlPage.h"
#include "resources/Outline.h"
#include "undo/BackgroundColorCommand.h"
#include "undo/ChangePositionCommand.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/ChangeRoundnessCommand.h"
#include "undo/OutlineRegionsCommand.h"
#include "undo/SelectCommand.h"
#include "undo/UndoManager.h"
#include "undo/UnselectCommand.h"

#include <memory>

// Null when the tool list has no tool with this id or holds one of another class there.
CSelectTool* CSelectTool::Get() { return dynamic_cast<CSelectTool*>(FindTool(kSelectTool)); }

void CSelectTool::ApplyCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// DrawFocusRect inverts pixels, so drawing the same band a second time removes it; callers must
// repeat exactly the two points used last. The rectangle is normalised because a drag may go up or
// left: (80,60) to (30,20) becomes 30,20,80,60.
void CSelectTool::DrawBand(CTemplatesView* pView, const CPoint& a, const CPoint& b)
{
    if (!pView->GetSafeHwnd()) return;
    CRect r(a, b);
    r.NormalizeRect();
    pView->LogicalToClient(r);
    CClientDC dc(pView);
    dc.DrawFocusRect(&r);
}

namespace {

// Takes the page's offset off a view point: with the default margins of 100, (150,130) in the view
// is (50,30) on the page.
CPoint pagePoint(CTemplatesView* pView, const CPoint& point) { return point - pView->GetPageOffset(); }

// Unselect commands for the whole selection, executed at once, undone by selecting again.
void unselectAllNow(CTemplatesView* pView, CUndoManager* pUndo)
{
    // The commands run at once and change the selection, so the loop walks a copy of the list.
    CDrawObjList objects;
    objects.AddTail(&pView->GetSelection());
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        pUndo->AddCommand(new CUnselectCommand(objects.GetNext(pos), true), true);
}

// A group's handle move on a copy: taken over only when every member keeps its minimum size.
void moveGroupHandle(CDrawGroup* pGroup, int nHandle, CPoint pt, CTemplatesView* pView, bool bKeep)
{
    std::unique_ptr<CDrawGroup> copy(dynamic_cast<CDrawGroup*>(pGroup->Clone()));
    if (!copy) return;
    // The copy starts from the pending track rectangle, not the committed position, so that
    // successive moves build on each other.
    copy->SetTrackRect(pGroup->GetTrackRect());
    copy->MoveHandleTo(nHandle, pt, nullptr, bKeep);
    if (!copy->IsTrackSizeValid()) return;
    // The first DrawTracking needs the old track state and the second the new one, so the copy's
    // state is taken over between them.
    if (pGroup->IsTrackingShown()) pGroup->DrawTracking(pView);
    pGroup->CopyTrackStateFrom(copy.get());
    pGroup->DrawTracking(pView);
}

// Descends into nested groups and records a command for each outline object that has outline data;
// one without is skipped.
void addOutlineRegions(CDrawObj* pObj, CUndoManager* pUndo)
{
    if (auto* outline = dynamic_cast<CDrawOutline*>(pObj)) {
        if (outline->GetOutline()) pUndo->AddCommand(new COutlineRegionsCommand(outline->GetOutline()));
    } else if (auto* group = dynamic_cast<CDrawGroup*>(pObj)) {
        CDrawObjList& members = group->GetObjects();
        for (POSITION pos = members.GetHeadPosition(); pos;) addOutlineRegions(members.GetNext(pos), pUndo);
    }
}

// Groups are searched at any depth, and the first outline object found ends the search, even one
// without outline data.
bool holdsOutline(CDrawObj* pObj)
{
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawOutline))) return true;
    if (auto* group = dynamic_cast<CDrawGroup*>(pObj)) {
        CDrawObjList& members = group->GetObjects();
        for (POSITION pos = members.GetHeadPosition(); pos;)
            if (holdsOutline(members.GetNext(pos))) return true;
    }
    return false;
}

} // namespace

// The order of the tests sets their priority: the handles of the selection come first, then the
// object under the pointer, then the rubber band. A handle lying over another object therefore
// still sizes the selected one.
void CSelectTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    CUndoManager* undo = pView->GetUndoManager();
    CXmlPage* page = pView->GetPage();
    if (!undo || !page) return;
    undo->BeginGroup();
    const CPoint pt = pagePoint(pView, point);
    const bool shift = (nFlags & kFlagShift) != 0;
    pView->SetSelectMode(kModeNone);
    s_nDragHandle = 0;

    CDrawObj* first = pView->GetFirstSelected();
    if (first && !first->IsKindOf(RUNTIME_CLASS(CDrawPoly)) && !first->IsLocked()) {
        // The hit square reaches 10 units each way: a handle at (200,50) takes x from 190 to 209
        // and y from 40 to 59, as PtInRect leaves out the right and bottom edges.
        const CPoint h = first->GetHandle(9);
        const CRect hit(h.x - kHandleHalf, h.y - kHandleHalf, h.x + kHandleHalf, h.y + kHandleHalf);
        if (hit.PtInRect(pt)) pView->SetRotating(true);
    }
    // A count of one guarantees that first is not null.
    if (pView->GetSelectedCount() == 1 && !first->IsLocked()) {
        s_nDragHandle = first->HitTest(pt, pView);
        if (s_nDragHandle != 0) pView->SetSelectMode(kModeSize);
    }
    if (pView->GetSelectMode() == kModeNone) {
        if (CDrawObj* hit = page->HitTest(pt)) {
            pView->SetSelectMode(kModeMove);
            // Pressing an object that is already selected leaves the selection alone, so that a
            // drag moves all of it.
            if (!pView->IsSelected(hit)) {
                if (!shift) unselectAllNow(pView, undo);
                undo->AddCommand(new CSelectCommand(hit, shift), true);
            }
        }
    }
    if (pView->GetSelectMode() == kModeNone) {
        // Shift keeps the old selection, to which the release adds what the band meets.
        if (!shift) unselectAllNow(pView, undo);
        pView->SetSelectMode(kModeRubberBand);
        DrawBand(pView, point, point);
    }
    s_dragPoint = point;
    CDrawTool::OnLButtonDown(pView, nFlags, point);
}

void CSelectTool::OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    // Placing tools size their new object through this method too; the cursor is then not changed
    // here.
    const bool selectCurrent = GetCurrentToolId() == kSelectTool;
    const bool captured = pView->GetSafeHwnd() && ::GetCapture() == pView->GetSafeHwnd();
    if (!captured) {
        CDrawObj* only = pView->GetSelectedCount() == 1 ? pView->GetFirstSelected() : nullptr;
        const int handle = only && !only->IsLocked() ? only->HitTest(pagePoint(pView, point), pView) : 0;
        if (selectCurrent && handle != 0)
            ::SetCursor(only->GetHandleCursor(handle));
        else if (selectCurrent)
            CDrawTool::OnMouseMove(pView, nFlags, point);
        return;
    }
    const int mode = pView->GetSelectMode();
    if (mode == kModeRubberBand) {
        // The first call removes the band drawn last, so s_lastPoint must still hold the previous
        // point here.
        DrawBand(pView, s_pressPoint, s_lastPoint);
        DrawBand(pView, s_pressPoint, point);
        CDrawTool::OnMouseMove(pView, nFlags, point);
        return;
    }
    // This is the step since the last move, not since the press, because the track rectangle
    // already holds the earlier steps. A press at (100,100) with moves to (105,100) and (112,103)
    // gives steps of 5,0 and 7,3, together 12,3.
    const CPoint delta = point - s_dragPoint;
    const bool keep = (nFlags & kFlagShift) != 0;
    CDrawObjList& selection = pView->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = selection.GetNext(pos);
        if (mode == kModeMove) {
            CRect r = obj->GetTrackRect();
            r.OffsetRect(delta);
            // A zero step does not turn tracking on, and CommitTracks passes over objects without
            // tracking, so a plain click records no move.
            if (delta != CPoint(0, 0) && !obj->IsLocked()) {
                obj->TrackTo(r, pView);
                obj->SetTrackingShown(true);
            }
        } else if (s_nDragHandle != 0) {
            const CPoint pt = pagePoint(pView, point);
            if (auto* group = dynamic_cast<CDrawGroup*>(obj))
                moveGroupHandle(group, s_nDragHandle, pt, pView, keep);
            else
                obj->MoveHandleTo(s_nDragHandle, pt, pView, keep);
            obj->SetTrackingShown(true);
        }
    }
    s_dragPoint = point;
    if (mode == kModeSize && selectCurrent) {
        s_lastPoint = point;
        if (CDrawObj* first = pView->GetFirstSelected()) ::SetCursor(first->GetHandleCursor(s_nDragHandle));
    } else {
        s_lastPoint = point;
        if (selectCurrent) CDrawTool::OnMouseMove(pView, nFlags, point);
    }
}

// Needs an open undo group. After false that group is already cancelled, so the caller must not
// end it.
bool CSelectTool::CommitTracks(CTemplatesView* pView)
{
    CUndoManager* undo = pView->GetUndoManager();
    CDrawObjList& selection = pView->GetSelection();
    bool redrawAll = false;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = selection.GetNext(pos);
        if (!obj->IsTrackingShown()) continue;
        obj->DrawTracking(pView);
        obj->SetTrackingShown(false);
        pView->InvalidateObject(obj);
        CRect track = obj->GetTrackRect(), position = obj->GetPosition();
        track.NormalizeRect();
        position.NormalizeRect();
        // A polygon goes through even with equal rectangles, since unchanged bounds do not prove
        // that its points stayed where they were.
        if (track != position || obj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
            if (!obj->ResizeContent(track)) {
                undo->CancelGroup();
                // Nothing of the gesture stays: no object keeps a pending track or its outline.
                for (POSITION p = selection.GetHeadPosition(); p;) {
                    CDrawObj* other = selection.GetNext(p);
                    if (other->IsTrackingShown()) {
                        other->DrawTracking(pView);
                        other->SetTrackingShown(false);
                    }
                    // Rectangle and angle return to the object's own values, also for objects this
                    // loop had already handled.
                    other->SetTrackRect(other->GetPosition());
                    other->SetTrackAngle(other->GetAngle());
                    pView->InvalidateObject(other);
                }
                return false;
            }
            // Only a change of size touches the regions: from 0,0,50,30 to 10,10,60,40 is a plain
            // move, while 0,0,80,30 records them. The regions commands go in ahead of the position
            // command.
            if (track.Size() != position.Size() && holdsOutline(obj)) {
                addOutlineRegions(obj, undo);
                redrawAll = true;
            }
            undo->AddCommand(new CChangePositionCommand(obj, track.left, track.top, track.right, track.bottom));
        }
        if (auto* rect = dynamic_cast<CDrawRect*>(obj)) {
            // Tested apart from the rectangle, because the roundness can change while the position
            // stays the same.
            if (rect->GetTrackRoundness() != rect->GetRoundness())
                undo->AddCommand(new CChangeRoundnessCommand(rect, rect->GetRoundness(), rect->GetTrackRoundness()));
        } else if (auto* group = dynamic_cast<CDrawGroup*>(obj)) {
            group->CommitMemberRoundness();
        }
        if (pView->IsRotating() && obj->GetTrackAngle() != obj->GetAngle())
            undo->AddCommand(new CChangeRotationCommand(obj, obj->GetTrackAngle()));
        if (redrawAll)
            pView->Invalidate(FALSE);
        else
            pView->InvalidateObject(obj);
    }
    return true;
}

void CSelectTool::OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    CUndoManager* undo = pView->GetUndoManager();
    if (!undo) {
        CDrawTool::OnLButtonUp(pView, nFlags, point);
        return;
    }
    if (pView->GetSelectMode() == kModeRubberBand) {
        // The point (-1000,-1000) marks a band that was already finished; such a release only
        // closes the group and selects nothing.
        if (s_pressPoint == CPoint(-1000, -1000)) {
            CDrawTool::OnLButtonUp(pView, nFlags, point);
            undo->EndGroup();
            return;
        }
        // The band ends at s_lastPoint rather than at the release point, because that is the
        // corner on screen which the next DrawBand must remove.
        CRect band(s_pressPoint, s_lastPoint);
        band.NormalizeRect();
        DrawBand(pView, band.TopLeft(), band.BottomRight());
        s_pressPoint = CPoint(-1000, -1000);
        // The conversion comes after DrawBand, which takes view units, while SelectInRect expects
        // window pixels. Adding is right even without Shift, as the press has then already emptied
        // the selection.
        pView->LogicalToClient(band);
        pView->SelectInRect(band, true);
    }
    if (!CommitTracks(pView)) {
        ::ReleaseCapture();
        // Leaves before EndGroup, since the group was cancelled.
        return;
    }
    undo->EndGroup();
    pView->InvalidateSelection();
    CDrawTool::OnLButtonUp(pView, nFlags, point);
}

void CSelectTool::OnLButtonDblClk(CTemplatesView* pView, UINT, const CPoint& point)
{
    CXmlPage* page = pView->GetPage();
    CUndoManager* undo = pView->GetUndoManager();
    if (!page || !undo) return;
    // Hit tests need page units, so the window pixels are first turned into view units and then
    // moved by the page's offset.
    CPoint logical = point;
    pView->ClientToLogical(logical);
    CDrawObj* hit = page->HitTest(pagePoint(pView, logical));
    if (!hit) {
        // The button release that follows a double click then finds no rubber band to finish.
        pView->SetSelectMode(kModeNone);
        CColorDialog dlg(page->GetColor(), 0, pView);
        if (dlg.DoModal() != IDOK) return;
        undo->AddCommand(new CBackgroundColorCommand(page, dlg.GetColor()));
        pView->Invalidate(TRUE);
        return;
    }
    if (!pView->IsSelected(hit) || pView->GetSelectedCount() > 1) {
        // BeginGroup tells whether it opened a group here; only then is the group ended below, so
        // one that was already open stays open.
        const bool opened = undo->BeginGroup();
        CDrawObjList objects;
        objects.AddTail(&pView->GetSelection());
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            undo->AddCommand(new CUnselectCommand(objects.GetNext(pos), true));
        undo->AddCommand(new CSelectCommand(hit, false));
        if (opened) undo->EndGroup();
    }
    pView->RunObjectProperties();
}

// Ends the gesture like a release at the last known point, with no keys held.
void CSelectTool::EndGesture(CTemplatesView* pView) { OnLButtonUp(pView, 0, s_lastPoint); }
