/*
 * Samples a page colour by redrawing a small patch around the click off screen, then reading its
 * middle pixel. The press stores the colour in the fill tool, and the release makes that tool
 * current.
 */
#include "editor/PipetteTool.h"

#include "editor/FillColorTool.h"
#include "editor/TemplatesView.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"

void CPipetteTool::LoadCursors() { m_hCursor = LoadProgramCursor(MAKEINTRESOURCE(655)); }

HCURSOR CPipetteTool::GetCursor() { return m_hCursor ? m_hCursor : CDrawTool::GetCursor(); }

COLORREF CPipetteTool::ColorAt(CTemplatesView* pView, const CPoint& point)
{
    if (!pView->GetSafeHwnd()) return RGB(255, 255, 255);
    CPoint p = point;
    pView->LogicalToClient(p);
    CRect square(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
    CClientDC screen(pView);
    CDC mem;
    CBitmap bitmap;
    if (!mem.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, 10, 10)) return RGB(255, 255, 255);
    CBitmap* old = mem.SelectObject(&bitmap);
    pView->OnPrepareDC(&mem);
    // The square's top-left corner lands on the bitmap's top-left.
    const CPoint scroll = pView->GetScrollPosition();
    // Shifts the drawing so the clicked client pixel falls on (5, 5): with no scroll and p.x =
    // 200, square.left is 195 and 200 lands on 5.
    mem.SetViewportOrg(-scroll.x - square.left, -scroll.y - square.top);
    CRect logical = square;
    pView->ClientToLogical(logical);
    pView->DrawPage(&mem, logical, false);
    // GetPixel takes logical coordinates, so the origin goes back to zero before (5, 5) is read.
    mem.SetViewportOrg(0, 0);
    const COLORREF color = mem.GetPixel(5, 5);
    // The bitmap must leave the context before both are destroyed at return.
    mem.SelectObject(old);
    return color == CLR_INVALID ? RGB(255, 255, 255) : color;
}

void CPipetteTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    ::SetCursor(GetCursor());
    CDrawTool::OnLButtonDown(pView, nFlags, point);
    const COLORREF color = ColorAt(pView, point);
    if (auto* fill = dynamic_cast<CFillColorTool*>(FindTool(kFillColorTool))) fill->SetColor(color);
    NotifyToolChanged();
}

void CPipetteTool::OnLButtonUp(CTemplatesView*, UINT, const CPoint&)
{
    ::ReleaseCapture();
    SetCurrentToolId(kFillColorTool);
}

void CPipetteTool::OnMouseMove(CTemplatesView*, UINT, const CPoint&) { ::SetCursor(GetCursor()); }
