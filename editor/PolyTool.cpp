/*
 * Builds a polygon over several presses, so its state outlives a single press and release. The
 * first press adds the object to the page through the undo manager, and later presses append
 * vertices to that object directly. Since the page owns the polygon and can lose it between
 * presses, stillDrawn checks the stored pointers before they are used for drawing on. Each way of
 * ending clears them before the tool changes.
 */
#include "editor/PolyTool.h"

#include "drawing/DrawPoly.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/SelectTool.h"
#include "editor/TemplatesView.h"
#include "project/XmlPage.h"
#include "undo/AddObjectCommand.h"
#include "undo/SelectCommand.h"
#include "undo/UndoManager.h"

bool CPolyTool::stillDrawn(CTemplatesView* pView) const
{
    // The stored page is called only once it matches the view's current page, and the polygon is
    // only looked up, never dereferenced.
    return m_pPoly && pView && m_pPage && pView->GetPage() == m_pPage && m_pPage->IndexOfObject(m_pPoly) >= 0;
}

void CPolyTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    CDrawTool::OnLButtonDown(pView, nFlags, point);
    const CPoint pt = point - pView->GetPageOffset();
    if (m_pPoly && !stillDrawn(pView)) {
        // Deleted, undone or on another page meanwhile: never continued.
        m_pPoly = nullptr;
        m_pPage = nullptr;
    }
    if (!m_pPoly) {
        CXmlPage* page = pView->GetPage();
        CUndoManager* undo = pView->GetUndoManager();
        // Without a page or undo manager, or inside a group that is already open, the press
        // creates nothing.
        if (!page || !undo || undo->IsGroupOpen()) return;
        auto* poly = new CDrawPoly(CRect(pt, pt));
        // The polygon's addition is its one undo step from the first press on; the vertices that
        // follow belong to the object.
        undo->BeginGroup();
        pView->SelectNone(true);
        undo->AddCommand(new CAddObjectCommand(page, poly));
        undo->AddCommand(new CSelectCommand(poly, false));
        undo->EndGroup();
        if (page->IndexOfObject(poly) < 0) return; // not added: the command that failed freed it
        m_pPoly = poly;
        m_pPage = page;
        m_pPoly->AddPoint(pt, pView);
    } else if (m_pPoly->GetPointCount() > 0 && CPoint(m_pPoly->GetPoints()[0]) == pt) {
        CDrawPoly* poly = m_pPoly;
        m_pPoly = nullptr;
        m_pPage = nullptr;
        ::ReleaseCapture();
        poly->RemoveLastPoint(pView);
        if (poly->GetPointCount() >= 2) pView->InvalidateObject(poly);
        SetCurrentToolId(kSelectTool);
        return;
    } else {
        // Later vertices go in one unit to the right: a press at (50, 60) stores (51, 60).
        // EndPolygon relies on this offset to recognise a repeat.
        m_pPoly->AddPoint(CPoint(pt.x + 1, pt.y), pView);
    }
    pView->SetSelectMode(CSelectTool::kModeSize);
    s_nDragHandle = m_pPoly->GetHandleCount();
    s_dragPoint = m_pPoly->GetPointCount() > 1 ? CPoint(pt.x + 1, pt.y) : pt;
}

void CPolyTool::OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    if (!stillDrawn(pView) || !(nFlags & MK_LBUTTON)) {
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
    const bool drawn = stillDrawn(pView);
    // Kept in a local because EndPolygon clears m_pPoly, and the redraw still needs the object.
    CDrawPoly* poly = m_pPoly;
    EndPolygon(drawn ? pView : nullptr);
    if (drawn) pView->InvalidateObject(poly);
    SetCurrentToolId(kSelectTool);
}

void CPolyTool::EndGesture(CTemplatesView* pView)
{
    if (m_pPoly) FinishPolygon(pView);
}

void CPolyTool::EndPolygon(CTemplatesView* pView)
{
    // With no view given, the main templates view serves for the check; a polygon no longer on its
    // page is forgotten without being touched.
    CDrawPoly* poly = stillDrawn(pView ? pView : CEditTplProjGroupWnd::GetMainTemplatesView()) ? m_pPoly : nullptr;
    m_pPoly = nullptr;
    m_pPage = nullptr;
    ::ReleaseCapture();
    if (!poly) return;
    const int n = poly->GetPointCount();
    // Drops the last vertex if it equals the one before or lies one unit to its right, as (51, 60)
    // after (50, 60). Two points or fewer are left alone.
    if (n > 2) {
        const POINT* p = poly->GetPoints();
        const POINT& last = p[n - 1];
        const POINT& prev = p[n - 2];
        if ((last.x == prev.x && last.y == prev.y) || (last.y == prev.y && last.x == prev.x + 1))
            poly->RemoveLastPoint(pView);
    }
}

void CPolyTool::OnDeactivate()
{
    // A polygon in progress is never continued after another tool was chosen: it may have been
    // deleted or undone meanwhile.
    if (m_pPoly) EndPolygon(CEditTplProjGroupWnd::GetMainTemplatesView());
}
