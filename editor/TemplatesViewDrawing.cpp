// The editing view's drawing: page, grid, rulers, invalidation and coordinates.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

namespace {

constexpr COLORREF kDeskColor = RGB(197, 196, 195);

constexpr COLORREF kGridColor = RGB(132, 130, 132);

// UpdateRulerMarkers draws with R2_NOTXORPEN, so this colour appears as given on white and comes
// out mixed with whatever else lies beneath.
constexpr COLORREF kMarkerColor = RGB(100, 0, 200);

// Set by DrawPage once it has painted the rulers, read and cleared by UpdateRulerMarkers: a fresh
// ruler has painted over the old mouse markers, which changes how often they have to be redrawn.
bool g_bRulersDrawn = false;

// Scroll position at the last marker drawing. If it differs now, the old markers have moved on
// screen and cannot be erased by drawing over them.
CPoint g_ptMarkerScroll(0, 0);

} // namespace

// ---- invalidation ----------------------------------------------------------------------------

void CTemplatesView::InvalidateObject(CDrawObj* pObj)
{
    if (!pObj || !GetSafeHwnd()) return;
    CRect b = pObj->GetRotatedPositionRect();
    b.NormalizeRect();
    // Objects keep page coordinates; the view's logical coordinates start one margin further out.
    b.OffsetRect(m_margins.left, m_margins.top);
    // Half the border lies outside the rectangle. It is rounded and 2 units are added: a width of
    // 5 gives trunc(2.5 + 0.5) + 2 = 5.
    const int m = int(std::trunc(pObj->GetBorderWidth() / 2.0 + 0.5)) + 2;
    b.InflateRect(m, m);
    LogicalToClient(b);

    if (IsSelected(pObj)) {
        // The reach around a handle is given in logical units and is scaled with the zoom, because
        // the box is built before the conversion to pixels.
        auto invalidateAround = [&](CPoint p, int l, int t, int r, int bo) {
            CRect h(p.x - l, p.y - t, p.x + r, p.y + bo);
            h.OffsetRect(m_margins.left, m_margins.top);
            LogicalToClient(h);
            InvalidateRect(&h, FALSE);
        };
        const int count = pObj->GetHandleCount();
        for (int n = 1; n < count; ++n) invalidateAround(pObj->GetHandle(n), 3, 3, 7, 7);
        auto* rect = dynamic_cast<CDrawRect*>(pObj);
        if (rect && rect->IsRoundRectangle()) invalidateAround(pObj->GetHandle(10), 20, 20, 20, 20);
        if (!pObj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) invalidateAround(pObj->GetHandle(9), 20, 20, 20, 20);
    }

    int textMargin = 0;
    if (auto* text = dynamic_cast<CDrawText*>(pObj))
        textMargin = std::abs(text->GetFontPointSize() / 2);
    else if (auto* field = dynamic_cast<CDrawUserData*>(pObj))
        textMargin = std::abs(field->GetFontPointSize() / 2);
    // b has been in client pixels since LogicalToClient, so this margin is added in pixels and
    // does not scale with the zoom.
    b.InflateRect(textMargin, textMargin);

    ViewGeometry::SnapToPeriod(b, m_nZoom);
    InvalidateRect(&b, FALSE);
}

// Without a list in the hint, OnUpdate falls back to m_selection.
void CTemplatesView::InvalidateSelection() { OnUpdate(nullptr, kHintObjects, nullptr); }

void CTemplatesView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    if (!GetSafeHwnd()) return;
    // A hint of any other class casts to null and is treated like a missing one: the selection is
    // used.
    CDrawObjList* list = pHint ? dynamic_cast<CDrawObjList*>(pHint) : nullptr;
    CDrawObjList& objects = list ? *list : m_selection;
    switch (lHint) {
    case kHintAll: Invalidate(FALSE); break;
    case kHintObjects:
        for (POSITION pos = objects.GetHeadPosition(); pos;) InvalidateObject(objects.GetNext(pos));
        break;
    case kHintSelectionArea: {
        CRect area(0, 0, 0, 0);
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = objects.GetNext(pos);
            if (!IsSelected(obj)) continue;
            CRect r = obj->GetPosition();
            r.NormalizeRect();
            // An empty area means that nothing has been gathered yet, so the first rectangle is
            // taken as it is.
            if (area.IsRectEmpty())
                area = r;
            else
                area.UnionRect(&area, &r);
        }
        if (area.IsRectEmpty()) break;
        area.OffsetRect(m_margins.left, m_margins.top);
        LogicalToClient(area);
        InvalidateRect(&area, TRUE);
        break;
    }
    default: break;
    }
}

// ---- coordinates -----------------------------------------------------------------------------

void CTemplatesView::LogicalToClient(CPoint& pt)
{
    const CPoint scroll = GetScrollPosition();
    // Scroll positions are pixels, so the zoom is applied before the scroll is subtracted;
    // ClientToLogical reverses both steps in the opposite order.
    pt.x = ViewGeometry::ViewToPixel(pt.x, m_nZoom) - scroll.x;
    pt.y = ViewGeometry::ViewToPixel(pt.y, m_nZoom) - scroll.y;
}

void CTemplatesView::LogicalToClient(CRect& rc)
{
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    LogicalToClient(a);
    LogicalToClient(b);
    rc = CRect(a, b);
    rc.NormalizeRect();
}

void CTemplatesView::ClientToLogical(CPoint& pt)
{
    const CPoint scroll = GetScrollPosition();
    pt.x = ViewGeometry::PixelToView(pt.x + scroll.x, m_nZoom);
    pt.y = ViewGeometry::PixelToView(pt.y + scroll.y, m_nZoom);
}

void CTemplatesView::ClientToLogical(CRect& rc)
{
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    ClientToLogical(a);
    ClientToLogical(b);
    // Not normalized, unlike in LogicalToClient: a rectangle with swapped corners keeps its
    // direction.
    rc = CRect(a, b);
}

void CTemplatesView::OnPrepareDC(CDC* pDC, void*)
{
    if (!pDC) return;
    // The order matters: extents are ignored under MM_TEXT, and in isotropic mode the window
    // extent has to be set before the viewport extent. With a zoom of 50 and a scroll of 30,
    // logical x 200 lands on pixel 200 * 50 / 100 - 30 = 70.
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(100, 100);
    pDC->SetViewportExt(m_nZoom, m_nZoom);
    POINT scroll = GetScrollPosition();
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
}

// Reports the background as erased, which avoids flicker; DrawPage fills the desk colour itself.
BOOL CTemplatesView::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- painting --------------------------------------------------------------------------------

void CTemplatesView::OnDraw(CDC* pDC)
{
    CRect clip;
    // The clip box comes back in logical units under the mapping of pDC, which is what DrawPage
    // expects.
    pDC->GetClipBox(&clip);
    clip.InflateRect(3, 3);
    clip.left = std::max(0, int(clip.left));
    clip.top = std::max(0, int(clip.top));
    DrawPage(pDC, clip);
}

void CTemplatesView::DrawPage(CDC* pDC, const CRect& rcView, bool bBuffered)
{
    if (!pDC) return;
    CRect R = rcView;
    CRect pixels = rcView;
    LogicalToClient(pixels);
    CDC mem;
    CBitmap bitmap;
    CBitmap* oldBitmap = nullptr;
    CDC* dc = pDC;
    // If the buffer is not wanted or cannot be created, dc stays pDC and everything is drawn
    // directly. The bitmap is made from pDC because a new memory DC holds a monochrome one.
    if (bBuffered && pixels.Width() > 0 && pixels.Height() > 0 && mem.CreateCompatibleDC(pDC) &&
        bitmap.CreateCompatibleBitmap(pDC, pixels.Width(), pixels.Height())) {
        OnPrepareDC(&mem);
        oldBitmap = mem.SelectObject(&bitmap);
        CPoint org = mem.GetViewportOrg();
        // Moves the top left pixel of the area to the bitmap's (0, 0): with a scroll of 10 and
        // pixels.left of 40 the origin goes from -10 to -50.
        mem.SetViewportOrg(org.x - pixels.left, org.y - pixels.top);
        mem.SetBrushOrg(pixels.left % 8, pixels.top % 8);
        mem.IntersectClipRect(&R);
        dc = &mem;
    }

    dc->FillSolidRect(&R, kDeskColor);
    const bool wait = R.Width() > 200 || R.Height() > 200;
    HCURSOR oldCursor = wait ? ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)) : nullptr;

    // From here logical (0, 0) is the page corner, and R is shifted to match. The old origin has
    // to be back before DrawGrid and DrawRulers, which add the margins themselves.
    const CPoint oldWindowOrg = dc->SetWindowOrg(-m_margins.left, -m_margins.top);
    R.OffsetRect(-m_margins.left, -m_margins.top);

    if (CXmlProject* project = GetProject()) {
        const CSize size = project->GetPageSize();
        CRect paper(0, 0, size.cx, size.cy);
        CXMLUIManager* ui = CXMLUIManager::GetInstance();
        dc->FillSolidRect(&paper, ui ? ui->GetBackgroundColor() : RGB(255, 255, 255));

        CPen black(PS_SOLID, 2, RGB(0, 0, 0)), shadow(PS_SOLID, 2, RGB(0x88, 0x88, 0x88));
        CPen* oldPen = dc->SelectObject(&black);
        dc->MoveTo(-1, -2);
        dc->LineTo(-1, size.cy + 1);
        dc->LineTo(size.cx + 1, size.cy + 1);
        dc->LineTo(size.cx + 1, -3);
        dc->LineTo(-3, -2);
        dc->SelectObject(&shadow);
        dc->MoveTo(1, size.cy + 3);
        dc->LineTo(size.cx + 3, size.cy + 3);
        dc->LineTo(size.cx + 3, 1);
        // The local pens must not be selected any more when they are destroyed.
        dc->SelectObject(oldPen);

        CCategory* category = project->GetCategory();
        HRGN shape = nullptr;
        CPoint shift(0, 0);
        if (category && category->GetShape()) {
            const CSize vpExt = dc->GetViewportExt(), winExt = dc->GetWindowExt();
            // Page size in device pixels: 800 units at a zoom of 50 give 800 * 50 / 100 = 400. The
            // shape is rendered for a pixel size that has none yet.
            const SIZE px{winExt.cx ? size.cx * vpExt.cx / winExt.cx : 0,
                          winExt.cy ? size.cy * vpExt.cy / winExt.cy : 0};
            if (!category->HasShapeBitmap(px)) category->RenderShape(px, RGB(255, 255, 255));
            shape = category->GetShape()->GetBitmap(px);
            if (shape) {
                const CPoint vpOrg = dc->GetViewportOrg(), winOrg = dc->GetWindowOrg();
                // Clip regions are in device pixels and ignore the mapping, so the region is moved
                // to where the page corner lies. With a left margin of 100, a zoom of 50 and a
                // viewport origin of -10, the shift is -10 + 50 = 40.
                shift = CPoint(vpOrg.x - (winExt.cx ? winOrg.x * vpExt.cx / winExt.cx : 0),
                               vpOrg.y - (winExt.cy ? winOrg.y * vpExt.cy / winExt.cy : 0));
                ::OffsetRgn(shape, shift.x, shift.y);
                dc->SelectClipRgn(CRgn::FromHandle(shape));
            }
        }
        if (CXmlPage* page = project->GetCurrentPage()) page->DrawClipped(dc, R);
        // SelectClipRgn used a copy, so the shape's own region can be moved back; otherwise the
        // shift would add up with each painting.
        if (shape) {
            ::OffsetRgn(shape, -shift.x, -shift.y);
            dc->SelectClipRgn(nullptr);
            // Removing the shape clip also removed the buffer's own, which is set again in page
            // coordinates.
            if (dc == &mem) mem.IntersectClipRect(CRect(R.left, R.top, R.right, R.bottom));
        }
        // Trackers and the contour come after the clip is lifted, so parts outside the shape stay
        // visible.
        for (POSITION pos = m_selection.GetHeadPosition(); pos;) m_selection.GetNext(pos)->DrawTracker(dc, 1);
        if (category && !category->GetContourPath().IsEmpty()) {
            const CSize c = category->GetSize();
            category->DrawContour(dc, CRect(0, 0, c.cx, c.cy));
        }
    }
    if (wait) ::SetCursor(oldCursor);
    dc->SetWindowOrg(oldWindowOrg.x, oldWindowOrg.y);

    if (m_bShowGrid) DrawGrid(dc);
    if (m_bShowRulers) {
        DrawRulers(dc);
        g_bRulersDrawn = true;
    }

    if (dc == &mem) {
        // Both contexts go to plain pixels with zero origins, so the buffer is copied one to one
        // to its client position.
        pDC->SetViewportOrg(0, 0);
        pDC->SetMapMode(MM_TEXT);
        mem.SetViewportOrg(0, 0);
        mem.SetWindowOrg(0, 0);
        mem.SetMapMode(MM_TEXT);
        mem.SelectClipRgn(nullptr);
        pDC->BitBlt(pixels.left, pixels.top, pixels.Width(), pixels.Height(), &mem, 0, 0, SRCCOPY);
        mem.SelectObject(oldBitmap);
        // The caller's mapping is the view's again.
        OnPrepareDC(pDC);
    }
}

void CTemplatesView::DrawGrid(CDC* pDC)
{
    CXmlProject* project = GetProject();
    if (!project) return;
    const CSize size = project->GetPageSize();
    const CRect P(m_margins.left, m_margins.top, m_margins.left + size.cx, m_margins.top + size.cy);
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    const int s = ui ? ui->GetGridSpacing() : 100;
    // Keeps the gaps of the dotted pen from being filled with the background colour.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CPen dotted(PS_DOT, 1, kGridColor), solid(PS_SOLID, 1, kGridColor);
    CPen* oldPen = pDC->SelectObject(&dotted);
    // A spacing below one unit draws the frame only.
    if (s >= 1) {
        // Lines count from the page edge, not from the view's origin; the far edge is left to the
        // frame. A width of 250 with a spacing of 100 gives lines at 0, 100 and 200.
        for (int x = P.left; x < P.right; x += s) {
            pDC->MoveTo(x, P.top);
            pDC->LineTo(x, P.bottom);
        }
        for (int y = P.top; y < P.bottom; y += s) {
            pDC->MoveTo(P.left, y);
            pDC->LineTo(P.right, y);
        }
    }
    pDC->SelectObject(&solid);
    pDC->MoveTo(P.left, P.top);
    pDC->LineTo(P.right, P.top);
    pDC->LineTo(P.right, P.bottom);
    pDC->LineTo(P.left, P.bottom);
    pDC->LineTo(P.left, P.top);
    pDC->SelectObject(oldPen);
    pDC->SetBkMode(oldMode);
}

void CTemplatesView::DrawRulers(CDC* pDC)
{
    // Pixels of the content; the viewport origin keeps the scrolling (and a buffer's offset).
    const int oldMap = pDC->SetMapMode(MM_TEXT);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    const int oldBk = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    const CPoint scroll = GetScrollPosition();
    // Adding the scroll cancels the viewport origin, so the rulers stay at the window's top and
    // left edges while their ticks move with the page.
    const int sx = scroll.x, sy = scroll.y;
    const CSize total = GetTotalSize();
    // The total size is in pixels and is turned back into logical units: 1000 pixels at a zoom of
    // 50 are 2000 units.
    const int maxX = int(total.cx * 100LL / m_nZoom), maxY = int(total.cy * 100LL / m_nZoom);
    const int t = ViewGeometry::RulerStep(m_nZoom);
    auto tickLength = [](int i) { return i % 4 == 0 ? 15 : i % 2 == 0 ? 10 : 5; };
    auto label = [&](int px, int py, int value) {
        CString text;
        text.Format("%d", value);
        pDC->TextOut(px, py, text);
    };
    auto horizontal = [&](int x, int i) {
        const int px = int(x * (long long)m_nZoom / 100);
        pDC->MoveTo(px, sy);
        pDC->LineTo(px, sy + tickLength(i));
        // Every fourth tick is a long one with a number, a tenth of its distance in units: a step
        // of 50 gives 4 * 50 / 10 = 20.
        if (i % 4 == 0) label(px - 7, sy + 17, i * t / 10);
    };
    auto vertical = [&](int y, int i) {
        const int py = int(y * (long long)m_nZoom / 100);
        pDC->MoveTo(sx, py);
        pDC->LineTo(sx + tickLength(i), py);
        if (i % 4 == 0) label(sx + 17, py - 7, i * t / 10);
    };
    for (int i = 0, x = m_margins.left; x <= maxX; ++i, x += t) horizontal(x, i);
    // Runs from the page edge outwards with i still counting up, so numbers before the page are
    // positive too.
    for (int i = 1, x = m_margins.left - t; x >= 100; ++i, x -= t) horizontal(x, i);
    for (int i = 0, y = m_margins.top; y <= maxY; ++i, y += t) vertical(y, i);
    for (int i = 1, y = m_margins.top - t; y >= 100; ++i, y -= t) vertical(y, i);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldBk);
    pDC->SelectObject(oldPen);
    pDC->SetMapMode(oldMap);
    // Changing the map mode replaced the extents, so the zoom has to be set again; the origins
    // were not touched.
    if (oldMap == MM_ISOTROPIC) {
        pDC->SetWindowExt(100, 100);
        pDC->SetViewportExt(m_nZoom, m_nZoom);
    }
}

void CTemplatesView::OnToggleGrid()
{
    m_bShowGrid = !m_bShowGrid;
    Invalidate(TRUE);
}

void CTemplatesView::OnUpdateToggleGrid(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetProject() != nullptr);
    pCmdUI->SetCheck(m_bShowGrid ? 1 : 0);
}

void CTemplatesView::OnToggleRulers()
{
    m_bShowRulers = !m_bShowRulers;
    Invalidate(TRUE);
}

void CTemplatesView::UpdateRulerMarkers(CPoint ptClient)
{
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    // Drawing the same line twice with this mode restores the pixels, so markers are erased by
    // drawing them again.
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    const int oldBk = dc.SetBkMode(TRANSPARENT);
    CPen pen(PS_DOT, 2, kMarkerColor);
    CPen* oldPen = dc.SelectObject(&pen);
    const CPoint S = GetScrollPosition();
    // Q must be the point where the markers were last drawn. This method does not update
    // g_ptRulerMouse.
    CPoint P = ptClient, Q = g_ptRulerMouse;
    ClientToLogical(P);
    ClientToLogical(Q);
    auto markers = [&](CPoint at, int times) {
        for (int n = 0; n < times; ++n) {
            // Each marker is 20 pixels long at any zoom: with a scroll of 100 and a zoom of 50 it
            // runs from 200 to 240 units.
            dc.MoveTo(at.x, int(S.y * 100LL / m_nZoom));
            dc.LineTo(at.x, int((S.y + 20) * 100LL / m_nZoom));
            dc.MoveTo(int(S.x * 100LL / m_nZoom), at.y);
            dc.LineTo(int((S.x + 20) * 100LL / m_nZoom), at.y);
        }
    };
    if (S != g_ptMarkerScroll) {
        CRect r;
        GetClientRect(&r);
        // A scroll flag narrows the repaint to a strip 21 pixels wide or high; with neither set,
        // the whole client area is repainted.
        if (g_bVScrolled) r.right = std::min(int(r.right), 21);
        if (g_bHScrolled) r.bottom = std::min(int(r.bottom), 21);
        g_bHScrolled = g_bVScrolled = false;
        InvalidateRect(&r, FALSE);
    } else {
        // An odd count toggles the old markers, an even one leaves the screen unchanged.
        int times = 1;
        if (g_bRulersDrawn) times += ::GetFocus() == GetSafeHwnd() ? 2 : 1;
        markers(Q, times);
    }
    markers(P, 1);
    g_bRulersDrawn = false;
    g_ptMarkerScroll = S;
    dc.SelectObject(oldPen);
    dc.SetBkMode(oldBk);
    dc.SetROP2(oldRop);
}

void CTemplatesView::OnGridSpacing()
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    if (!ui) return;
    CGridSpacingDlg dlg(ui->GetGridSpacing(), this);
    if (dlg.DoModal() != IDOK) return;
    // DrawGrid reads the spacing from the manager at each painting, so a hidden grid needs no
    // repaint now.
    ui->SetGridSpacing(dlg.GetSpacing());
    if (m_bShowGrid) Invalidate(TRUE);
}
