/*
 * Turns a click into removal of colour from whatever lies under it, and shows by the cursor
 * whether the target can be erased. Button presses and mouse moves hit-test the page in the same
 * way and pass the result to Handles. Most changes are handed to the view's undo manager as
 * commands.
 */
#include "editor/EraserTool.h"

#include "drawing/DrawOutline.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "editor/TemplatesView.h"
#include "project/XmlPage.h"
#include "undo/BackgroundColorCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/SetFillCommand.h"
#include "undo/UndoManager.h"

void CEraserTool::LoadCursors()
{
    m_hEraser = LoadProgramCursor(MAKEINTRESOURCE(654));
    m_hNone = LoadProgramCursor(MAKEINTRESOURCE(1007));
}

HCURSOR CEraserTool::GetCursor() { return m_hEraser ? m_hEraser : CDrawTool::GetCursor(); }

void CEraserTool::show(bool bHandled)
{
    HCURSOR c = bHandled ? m_hEraser : m_hNone;
    ::SetCursor(c ? c : ::LoadCursor(nullptr, IDC_CROSS));
}

bool CEraserTool::Handles(CDrawObj* pObj)
{
    // Null stands for the bare page. The kinds listed here have to match the branches in
    // OnLButtonDown, or the cursor would promise something the click does not do.
    return !pObj || pObj->IsKindOf(RUNTIME_CLASS(CDrawText)) || pObj->IsKindOf(RUNTIME_CLASS(CDrawOutline)) ||
           pObj->IsKindOf(RUNTIME_CLASS(CDrawRect)) || pObj->IsKindOf(RUNTIME_CLASS(CDrawPoly));
}

void CEraserTool::OnLButtonDown(CTemplatesView* pView, UINT, const CPoint& point)
{
    CXmlPage* page = pView->GetPage();
    CUndoManager* undo = pView->GetUndoManager();
    if (!page || !undo) return;
    // Hit testing works in page coordinates: a click at (150, 120) with a page offset of (50, 20)
    // tests (100, 100).
    const CPoint pt = point - pView->GetPageOffset();
    CDrawObj* hit = page->HitTest(pt);
    show(Handles(hit));
    if (!hit) {
        undo->AddCommand(new CBackgroundColorCommand(page, RGB(255, 255, 255)));
        pView->Invalidate(TRUE);
    } else if (hit->IsKindOf(RUNTIME_CLASS(CDrawText))) {
        // Text goes back to black rather than losing its colour.
        undo->AddCommand(new CFillColorCommand(hit, RGB(0, 0, 0)));
        pView->InvalidateObject(hit);
    } else if (auto* outline = dynamic_cast<CDrawOutline*>(hit)) {
        if (outline->ClearAreaColorAt(pt)) {
            // No undo step for this; the page still counts as changed.
            page->SetModified(true);
            pView->InvalidateObject(hit);
        }
    } else if (hit->IsKindOf(RUNTIME_CLASS(CDrawRect)) || hit->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
        // An unfilled shape gets no command, which keeps empty steps out of the undo history.
        if (hit->IsFilled()) undo->AddCommand(new CSetFillCommand(hit, false));
        pView->InvalidateObject(hit);
    }
}

void CEraserTool::OnMouseMove(CTemplatesView* pView, UINT, const CPoint& point)
{
    CXmlPage* page = pView->GetPage();
    if (!page) return;
    show(Handles(page->HitTest(point - pView->GetPageOffset())));
}
