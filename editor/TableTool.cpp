/*
 * Places a new table by a drag, starting from a one-unit rectangle with a one-cell model, and asks
 * for its rows and columns at the release. The release works on the first selected object, gives
 * it a model of the chosen size, and only then ends the placing and opens the properties.
 */
#include "editor/TableTool.h"

#include "editor/ObjectPlacing.h"
#include "editor/TableSizeDlg.h"
#include "editor/TemplatesView.h"
#include "tables/DrawTable.h"
#include "tables/model/TableModel.h"

void CTableTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    CDrawTool::OnLButtonDown(pView, nFlags, point);
    const CPoint pt = ObjectPlacing::PagePoint(pView, point);
    auto* obj = new CDrawTable;
    obj->SetPosition(CRect(pt.x, pt.y, pt.x + 1, pt.y + 1));
    auto* model = new CTableModel(1, 1);
    model->Create();
    obj->SetTableModel(model);
    ObjectPlacing::BeginPlacing(pView, obj, point);
}

void CTableTool::OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    // A click without a drag first gives the select tool a press at the same point, before the
    // placing ends.
    if (point == s_pressPoint)
        if (CDrawTool* select = FindTool(kSelectTool)) select->OnLButtonDown(pView, nFlags, point);
    if (auto* table = dynamic_cast<CDrawTable*>(pView->GetFirstSelected())) {
        // The drawn table gets its columns and rows before the select tool commits its rectangle.
        CTableSizeDlg dlg(pView);
        if (dlg.DoModal() == IDOK) {
            auto* model = new CTableModel(dlg.m_nRows, dlg.m_nColumns);
            model->Create();
            table->SetTableModel(model);
        }
        // CommitTracks skips objects whose tracking is not shown, so the flag is set even if no
        // move has set it.
        table->SetTrackingShown(true);
    }
    ObjectPlacing::EndPlacing(pView, nFlags, point, false);
    pView->RunObjectProperties();
}

void CTableTool::OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ObjectPlacing::TrackPlacing(pView, nFlags, point);
}

// Given up before its release, the table keeps its one row and column.
void CTableTool::EndGesture(CTemplatesView* pView)
{
    if (auto* table = dynamic_cast<CDrawTable*>(pView->GetFirstSelected())) table->SetTrackingShown(true);
    ObjectPlacing::EndPlacingGesture(pView);
}
