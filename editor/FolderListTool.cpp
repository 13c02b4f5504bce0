/*
 * Places a folder list by dragging. The press builds the object with a minimal table, and
 * ObjectPlacing runs the rest of the gesture.
 */
#include "editor/FolderListTool.h"

#include "specials/folderlist/DrawFolderList.h"
#include "editor/ObjectPlacing.h"
#include "tables/model/TableModel.h"

void CFolderListTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    CDrawTool::OnLButtonDown(pView, nFlags, point);
    const CPoint pt = ObjectPlacing::PagePoint(pView, point);
    auto* obj = new CDrawFolderList;
    // The object starts empty at the press point, in page coordinates; the drag gives it its size.
    obj->SetPosition(CRect(pt, pt));
    auto* model = new CTableModel(1, 1);
    model->Create();
    obj->SetTableModel(model);
    // BeginPlacing takes over the object and deletes it when there is no page or undo manager, so
    // it must not be used after this call.
    ObjectPlacing::BeginPlacing(pView, obj, point);
}

void CFolderListTool::OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ObjectPlacing::EndTablePlacing(pView, nFlags, point, RUNTIME_CLASS(CDrawFolderList));
}

void CFolderListTool::OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ObjectPlacing::TrackPlacing(pView, nFlags, point);
}

void CFolderListTool::EndGesture(CTemplatesView* pView)
{
    // An early end brings no point of its own, so the last recorded one stands in for the release.
    ObjectPlacing::EndTablePlacing(pView, 0, s_lastPoint, RUNTIME_CLASS(CDrawFolderList), false);
}
