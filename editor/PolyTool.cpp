#include "editor/PolyTool.h"

#include "drawing/DrawPoly.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/SelectTool.h"
#include "editor/TemplatesView.h"
#include "project/XmlPage.h"
#include "undo/AddObjectCommand.h"
#include "undo/SelectCommand.h"
#include "undo/UndoManager.h"

void CPolyTool::settle(CTemplatesView* pView)
{
    if (!m_bGroupOpen || !m_pPoly) return;
    CUndoManager* undo = pView ? pView->GetUndoManager() : nullptr;
    if (!undo) return;
    if (m_pPoly->GetPointCount() >= 2) {
        undo->EndGroup();
        m_bGroupOpen = false;
    }
}

void CPolyTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    CDrawTool::OnLButtonDown(pView, nFlags, point);
    const CPoint pt = point - pView->GetPageOffset();
    CXmlPage* page = pView->GetPage();
    CUndoManager* undo = pView->GetUndoManager();
    if (!m_pPoly) {
        if (!page || !undo) return;
        m_pPoly = new CDrawPoly(CRect(pt, pt));
        // The group stays open until the polygon has two vertices, so that a polygon given up
        // before leaves neither the page nor the history changed.
        m_bGroupOpen = undo->BeginGroup();
        pView->SelectNone(true);
        undo->AddCommand(new CAddObjectCommand(page, m_pPoly), true);
        undo->AddCommand(new CSelectCommand(m_pPoly, false), true);
        m_pPoly->AddPoint(pt, pView);
    } else if (m_pPoly->GetPointCount() > 0 && CPoint(m_pPoly->GetPoints()[0]) == pt) {
        ::ReleaseCapture();
        m_pPoly->RemoveLastPoint(pView);
        if (m_pPoly->GetPointCount() >= 2) pView->InvalidateObject(m_pPoly);
        EndPolygon(pView);
        SetCurrentToolId(kSelectTool);
        return;
    } else {
        m_pPoly->AddPoint(CPoint(pt.x + 1, pt.y), pView);
        settle(pView);
    }
    pView->SetSelectMode(CSelectTool::kModeSize);
    s_nDragHandle = m_pPoly->GetHandleCount();
    s_dragPoint = m_pPoly->GetPointCount() > 1 ? CPoint(pt.x + 1, pt.y) : pt;
}

void CPolyTool::OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    if (!m_pPoly || !(nFlags & MK_LBUTTON)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
        if (CSelectTool* select = CSelectTool::Get()) select->OnMouseMove(pView, nFlags, point);
        return;
    }
    s_nDragHandle = m_pPoly->GetHandleCount();
    s_dragPoint = point - pView->GetPageOffset();
    s_lastPoint = point;
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
}

void CPolyTool::OnLButtonDblClk(CTemplatesView* pView, UINT, const CPoint&) { FinishPolygon(pView); }

void CPolyTool::FinishPolygon(CTemplatesView* pView)
{
    CDrawPoly* poly = m_pPoly;
    EndPolygon(pView);
    if (poly && pView->GetPage() && pView->GetPage()->IndexOfObject(poly) >= 0) pView->InvalidateObject(poly);
    SetCurrentToolId(kSelectTool);
}

void CPolyTool::EndPolygon(CTemplatesView* pView)
{
    ::ReleaseCapture();
    if (!m_pPoly) return;
    const int n = m_pPoly->GetPointCount();
    if (n > 2) {
        const POINT* p = m_pPoly->GetPoints();
        const POINT& last = p[n - 1];
        const POINT& prev = p[n - 2];
        if ((last.x == prev.x && last.y == prev.y) || (last.y == prev.y && last.x == prev.x + 1))
            m_pPoly->RemoveLastPoint(pView);
    }
    if (m_bGroupOpen) {
        CUndoManager* undo = g_pUndoManager;
        if (m_pPoly->GetPointCount() >= 2) {
            if (undo) undo->EndGroup();
        } else if (undo) {
            // Fewer than two vertices: the polygon and its selection go again, no step stays.
            if (pView) pView->InvalidateObject(m_pPoly);
            undo->CancelGroup();
        }
        m_bGroupOpen = false;
    }
    m_pPoly = nullptr;
}

void CPolyTool::OnDeactivate()
{
    // A polygon in progress is never continued after another tool was chosen: it may have been
    // deleted or undone meanwhile.
    if (m_pPoly) EndPolygon(CEditTplProjGroupWnd::GetMainTemplatesView());
}
