/*
 * Fills whatever lies under a click with the tool's colour, and shows through the cursor what the
 * pointer is over. Press and move both turn the view point into a page point, hit-test the page
 * and pass the result through CursorIdFor and cursorOf. The press then builds commands for the
 * undo manager and never writes a colour directly, so a fill can be undone. LoadCursors supplies
 * the cursor handles that both paths share.
 */
#include "editor/FillColorTool.h"

#include "core/RectFunctions.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "editor/TemplatesView.h"
#include "project/XmlPage.h"
#include "resources/Outline.h"
#include "specials/counter/DrawCounter.h"
#include "undo/BackgroundColorCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/OutlineRegionColorCommand.h"
#include "undo/SetFillCommand.h"
#include "undo/UndoManager.h"

CFillColorTool& TheFillColorTool()
{
    // The program's tools live as long as the program; without them a spare one serves.
    static CFillColorTool* tool = dynamic_cast<CFillColorTool*>(CDrawTool::FindTool(CDrawTool::kFillColorTool));
    return *tool;
}

void CFillColorTool::LoadCursors()
{
    m_hRegion = LoadProgramCursor(MAKEINTRESOURCE(653));
    m_hNoFill = LoadProgramCursor(MAKEINTRESOURCE(1003));
    m_hPage = LoadProgramCursor(MAKEINTRESOURCE(1004));
    m_hText = LoadProgramCursor(MAKEINTRESOURCE(1005));
    m_hRect = LoadProgramCursor(MAKEINTRESOURCE(1006));
    m_hEllipse = LoadProgramCursor(MAKEINTRESOURCE(1008));
    m_hPoly = LoadProgramCursor(MAKEINTRESOURCE(1009));
}

// Until LoadCursors has run, or when its load failed, the handle is null and the base tool's
// cursor serves.
HCURSOR CFillColorTool::GetCursor() { return m_hRegion ? m_hRegion : CDrawTool::GetCursor(); }

// Turns an id from CursorIdFor into a handle from LoadCursors. An id has to be known to all three
// methods: one without a case here shows the no-fill cursor, and a null handle shows the system
// cross.
HCURSOR CFillColorTool::cursorOf(int nId)
{
    HCURSOR c = nullptr;
    switch (nId) {
    case 653: c = m_hRegion; break;
    case 1004: c = m_hPage; break;
    case 1005: c = m_hText; break;
    case 1006: c = m_hRect; break;
    case 1008: c = m_hEllipse; break;
    case 1009: c = m_hPoly; break;
    default: c = m_hNoFill; break;
    }
    return c ? c : ::LoadCursor(nullptr, IDC_CROSS);
}

namespace {

bool outlineHasContour(CDrawOutline* pOutline) { return pOutline->GetOutline() && pOutline->GetOutline()->IsLoaded(); }

bool isTextLike(CDrawObj* pObj)
{
    return pObj->IsKindOf(RUNTIME_CLASS(CDrawText)) || pObj->IsKindOf(RUNTIME_CLASS(CDrawUserData)) ||
           pObj->IsKindOf(RUNTIME_CLASS(CDrawCounter));
}

} // namespace

// Press and hover are judged differently. A hover needs the point to lie in the shape, while a
// press skips that test: a pressed line gives 1003 and a pressed ellipse 1008, wherever the hit
// was. No object means the page itself, 1004.
int CFillColorTool::CursorIdFor(CDrawObj* pObj, const CPoint& pt, bool bPress)
{
    if (!pObj) return 1004;
    if (auto* outline = dynamic_cast<CDrawOutline*>(pObj)) {
        if (bPress) return outlineHasContour(outline) ? 653 : 1003;
        if (pObj->IsPointInShape(pt)) return 653;
    } else if (auto* rect = dynamic_cast<CDrawRect*>(pObj)) {
        if (bPress) return rect->IsLine() ? 1003 : rect->IsEllipse() ? 1008 : 1006;
        if (pObj->IsPointInShape(pt)) return rect->IsEllipse() ? 1008 : 1006;
    } else if (pObj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
        if (bPress || pObj->IsPointInShape(pt)) return 1009;
    } else if (isTextLike(pObj)) {
        if (bPress || pObj->IsPointInShape(pt)) return 1005;
    }
    return 1003;
}

void CFillColorTool::OnLButtonDown(CTemplatesView* pView, UINT, const CPoint& point)
{
    CXmlPage* page = pView->GetPage();
    CUndoManager* undo = pView->GetUndoManager();
    if (!page || !undo) return;
    const CPoint pt = point - pView->GetPageOffset();
    CDrawObj* hit = page->HitTest(pt);
    ::SetCursor(cursorOf(CursorIdFor(hit, pt, true)));
    if (!hit) {
        // With no background and the colour already set, a click would change nothing, so it
        // leaves no undo step. A page with a background gets the command even when the colours
        // match.
        if (page->HasBackground() || page->GetColor() != m_crColor) {
            undo->AddCommand(new CBackgroundColorCommand(page, m_crColor));
            pView->Invalidate(TRUE);
        }
        return;
    }
    if (auto* outline = dynamic_cast<CDrawOutline*>(hit)) {
        if (!outlineHasContour(outline)) return;
        // The region is looked up by a point relative to the outline's top left corner, and
        // normalizing makes left and top the smaller edges. A click at (130, 90) on an outline at
        // (100, 50) gives (30, 40).
        const CRect pos = NormalizedRect(outline->GetPosition());
        undo->AddCommand(new COutlineRegionColorCommand(outline->GetOutline(), pt.x - pos.left, pt.y - pos.top,
                                                        COutlineAreaState{m_crColor, true}));
        pView->InvalidateObject(hit);
        return;
    }
    auto* rect = dynamic_cast<CDrawRect*>(hit);
    if ((rect && !rect->IsLine()) || hit->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
        // Colour and fill flag belong to one undo step. The group is closed below only if this
        // call opened it, so one that was already open stays open for its owner.
        const bool opened = undo->BeginGroup();
        undo->AddCommand(new CFillColorCommand(hit, m_crColor));
        if (!hit->IsFilled()) undo->AddCommand(new CSetFillCommand(hit, true));
        if (opened) undo->EndGroup();
        pView->InvalidateObject(hit);
        return;
    }
    // Text-like objects take the colour without a fill flag. Lines and other kinds reach this
    // point too and stay unchanged.
    if (isTextLike(hit)) {
        undo->AddCommand(new CFillColorCommand(hit, m_crColor));
        pView->InvalidateObject(hit);
    }
}

void CFillColorTool::OnMouseMove(CTemplatesView* pView, UINT, const CPoint& point)
{
    CXmlPage* page = pView->GetPage();
    if (!page) return;
    const CPoint pt = point - pView->GetPageOffset();
    ::SetCursor(cursorOf(CursorIdFor(page->HitTest(pt), pt, false)));
}
