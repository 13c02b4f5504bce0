/*
 * Shows the current project's picture zoomed, inside margins and with an optional grid and rulers,
 * and passes mouse and keys to the current tool. Points live in three systems: client pixels,
 * logical pixels (client plus scroll position) and picture units (logical less the margin, divided
 * by the zoom). A zoom change therefore runs through RecalcLayout, which derives margins, rulers
 * and scroll extent from the zoom, before any point is converted again. Painting goes from OnDraw
 * to DrawArea, which draws background, picture, grid and rulers in that order. The project comes
 * from a lookup function shared by all views, and the ruler markers share one state.
 */
#include "editor/PictureView.h"

#include "editor/GridSpacingDlg.h"
#include "core/PicturePluginManager.h"
#include "pictures/EffProject.h"
#include "pictures/EffTool.h"
#include "pictures/PreviewSaveFileDlg.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Exception.h"
#include "plugins/common/PictureInfo.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/Profile.h"
#include "platform/user/ClientDC.h"
#include "platform/user/CmdUI.h"
#include "ui/XMLScrollViewFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

IMPLEMENT_DYNCREATE(CPictureView, CXMLScrollView)

BEGIN_MESSAGE_MAP(CPictureView, CXMLScrollView)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_MESSAGE(WM_SETZOOM, OnSetZoom)
    ON_COMMAND(32771, OnToggleGrid)
    ON_UPDATE_COMMAND_UI(32771, OnUpdateToggleGrid)
    ON_COMMAND(32817, OnEditGridSpacing)
    ON_COMMAND(32811, OnIgnored)
    ON_COMMAND(32812, OnIgnored)
    ON_COMMAND(32813, OnIgnored)
    ON_COMMAND(32816, OnIgnored)
    ON_COMMAND(32820, OnIgnored)
    ON_UPDATE_COMMAND_UI(32811, OnUpdateIgnored)
    ON_UPDATE_COMMAND_UI(32812, OnUpdateIgnored)
    ON_UPDATE_COMMAND_UI(32813, OnUpdateIgnored)
    ON_UPDATE_COMMAND_UI(32816, OnUpdateIgnored)
    ON_UPDATE_COMMAND_UI(32820, OnUpdateIgnored)
END_MESSAGE_MAP()

namespace {

const char kSettings[] = "Settings";
// Distance between two ruler ticks in screen pixels, the same at every zoom; the labels change
// instead.
constexpr int kRulerTick = 25;

// Both hooks may be null. Without a lookup GetProject returns null, and the view then paints plain
// background.
CPictureView::ProjectLookup g_projectLookup = nullptr;
CPictureView::ZoomSync g_zoomSync = nullptr;

// The ruler markers' memory, one for all picture views.
struct MarkerState
{
    // The client point of the previous mouse move, where the marker lines were last drawn.
    CPoint last{0, 0};
    CPoint lastScroll{0, 0};
    // Set by the scroll handlers and read at the next mouse move, to tell which ruler strip has to
    // be repainted.
    bool scrolledH = false;
    bool scrolledV = false;
    // Set when DrawArea has painted the rulers, cleared by TrackRulerMarker.
    bool rulersRepainted = false;
} g_marker;

// Greatest common divisor, never 0, so that callers can divide by it. Zero is dealt with before
// the loop, because subtracting 0 would never bring the two values together.
int gcdBySubtraction(int a, int b)
{
    a = std::abs(a);
    b = std::abs(b);
    if (a == 0) return b ? b : 1;
    if (b == 0) return a;
    while (a != b) {
        if (a > b)
            a -= b;
        else
            b -= a;
    }
    return a;
}

} // namespace

void CPictureView::SetProjectLookup(ProjectLookup fn) { g_projectLookup = fn; }

CPictureView::ProjectLookup CPictureView::GetProjectLookup() { return g_projectLookup; }
void CPictureView::SetZoomSync(ZoomSync fn) { g_zoomSync = fn; }

CPictureView::CPictureView()
{
    // A stored spacing outside 1 to 1000 falls back to 100.
    int spacing = int(ProfileGetInt(kSettings, "Grid", 100));
    m_nGridSpacing = spacing >= 1 && spacing <= 1000 ? spacing : 100;
}

CPictureView::~CPictureView() = default;

CEffProject* CPictureView::GetProject() const { return g_projectLookup ? g_projectLookup() : nullptr; }

// ---- maths ----

int CPictureView::ZoomUnit(int nZoom)
{
    // The smallest number of screen pixels that matches a whole number of picture units. At 75
    // percent the divisor is 25 and the unit 3, since 3 pixels show exactly 4 units; at 100
    // percent it is 1.
    if (nZoom < 1) return 1;
    return nZoom / gcdBySubtraction(nZoom, 100);
}

// Widens a rectangle to multiples of the unit. The top and left move first, as the height and
// width are then measured from the moved edges: with unit 3, top 10 and bottom 20 become 9 and 21.
void CPictureView::SnapOut(CRect& rc, int nUnit)
{
    if (nUnit <= 1) return;
    rc.top -= rc.top % nUnit;
    if (int h = rc.Height() % nUnit) rc.bottom += nUnit - h;
    rc.left -= rc.left % nUnit;
    if (int w = rc.Width() % nUnit) rc.right += nUnit - w;
}

// Goes to the next multiple of kZoomStep, also from a zoom in between. At the limit the result
// equals the input, which ZoomIn takes as the sign to beep.
int CPictureView::ZoomInStep(int nZoom) { return std::min(nZoom / kZoomStep * kZoomStep + kZoomStep, kMaxZoom); }

// Rounds down first and then takes a step off, so a zoom between two multiples moves by more than
// one step.
int CPictureView::ZoomOutStep(int nZoom) { return std::max(nZoom / kZoomStep * kZoomStep - kZoomStep, kMinZoom); }

// Fits the picture plus 200 units in each direction and takes the tighter side. A picture of 1800
// by 1000 in a window of 1000 by 900 gives 50 and 75, so 50, which is then rounded down to a step.
// The added 200 also keeps the divisor above zero for an empty picture.
int CPictureView::BestViewZoom(CSize picture, CSize window)
{
    double sx = picture.cx + 200.0, sy = picture.cy + 200.0;
    int zx = int(window.cx / sx * 100), zy = int(window.cy / sy * 100);
    return std::max(std::min(zx, zy) / kZoomStep * kZoomStep, kMinZoom);
}

int CPictureView::RulerLength(int nZoom)
{
    // The units covered by 25 pixels, cut down to tens and at least 10: 50 at 50 percent, 20 at
    // 100 percent, and 10 at 400 percent, where the division leaves 6.
    int n = int(25 / (nZoom / 100.0)) / 10 * 10;
    return n ? n : 10;
}

int CPictureView::ZoomListEntry(int nEntry)
{
    static const int kList[] = {kBestViewZoom, 10,  20,  30,  40,  50,  60,  70,  80,  90,  100,
                                110,           120, 130, 140, 150, 175, 200, 225, 250, 300, 400};
    // An index outside the table gives 0, which is not an entry of its own, instead of reading
    // past the end.
    if (nEntry < 0 || nEntry >= int(std::size(kList))) return 0;
    return kList[nEntry];
}

// Centres the picture if at least 100 pixels remain on both sides, else uses margins of 100 and
// lets the view scroll. A picture of 1000 at 75 percent in 1001 pixels covers 750 and leaves 125
// on each side. The leading margin is then cut to a multiple of the zoom unit, here 123, so that
// the picture starts on the same raster SnapOut uses.
void CPictureView::Margins(int nPicture, int nZoom, int nClient, int& nBefore, int& nAfter)
{
    int extent = nPicture * nZoom / 100;
    if (nClient - 200 < extent)
        nBefore = nAfter = 100;
    else
        nBefore = nAfter = (nClient - extent) / 2;
    nBefore -= nBefore % ZoomUnit(nZoom);
}

// ---- zoom and layout ----

void CPictureView::SetZoom(int nZoom)
{
    // An unchanged zoom needs no new layout, and a zoom below 1 would end up as a divisor of zero
    // or less.
    if (nZoom == m_nZoom || nZoom < 1) return;
    m_nZoom = nZoom;
    RecalcLayout();
}

// Stores the zoom and reports it through the hook, but leaves the layout alone; the caller has to
// run RecalcLayout, as OnSetZoom does.
void CPictureView::ApplyZoom(int nZoom)
{
    if (nZoom < 1) return;
    m_nZoom = nZoom;
    if (g_zoomSync) g_zoomSync(this, nZoom);
}

void CPictureView::ZoomIn(CPoint ptClient)
{
    int z = ZoomInStep(m_nZoom);
    if (z == m_nZoom) {
        MessageBeep(0xFFFF);
        return;
    }
    SetRedraw(FALSE);
    // The picture point under the mouse is taken with the old zoom and margins, so this has to
    // come before SetZoom. Afterwards it is converted back and the view scrolls by the difference.
    // With margins of 100 and no scrolling, client 300 is unit 200 at 100 percent; at 200 percent
    // that unit lies at 500, and scrolling to 200 puts it back at 300.
    CPoint p = ptClient;
    DeviceToLogical(p);
    ClientToDoc(p);
    SetZoom(z);
    DocToClientPoint(p);
    ScrollTo(p.x - ptClient.x, p.y - ptClient.y);
    // Nothing was painted while redraw was off, so the whole view is invalidated once it is on
    // again.
    SetRedraw(TRUE);
    Invalidate(TRUE);
}

void CPictureView::ZoomOut()
{
    int z = ZoomOutStep(m_nZoom);
    if (z == m_nZoom) {
        MessageBeep(0xFFFF);
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    // Works like ZoomIn, but the point that stays in place is the middle of the window.
    CPoint centre((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    SetRedraw(FALSE);
    CPoint p = centre;
    DeviceToLogical(p);
    ClientToDoc(p);
    SetZoom(z);
    DocToClientPoint(p);
    ScrollTo(p.x - centre.x, p.y - centre.y);
    SetRedraw(TRUE);
    Invalidate(TRUE);
}

void CPictureView::RecalcLayout()
{
    CEffProject* project = GetProject();
    if (!project) return;
    CSize size = project->GetSize();
    CRect rc(0, 0, 0, 0);
    // Before the window exists the client size counts as empty, so the margins come out of the
    // fixed 100.
    if (GetSafeHwnd()) GetClientRect(&rc);
    Margins(size.cx, m_nZoom, rc.Width(), m_nLeftMargin, m_nRightMargin);
    Margins(size.cy, m_nZoom, rc.Height(), m_nTopMargin, m_nBottomMargin);
    // The scroll extent is the zoomed picture plus both margins: 1000 units at 50 percent with
    // margins of 100 make 700 pixels.
    int cx = size.cx * m_nZoom / 100 + m_nLeftMargin + m_nRightMargin;
    int cy = size.cy * m_nZoom / 100 + m_nTopMargin + m_nBottomMargin;
    if (CXMLScrollViewFrame* f = frame()) {
        f->SetRulerOrigin(m_nLeftMargin, m_nTopMargin);
        f->SetRulerZoom(m_nZoom / 100.0, m_nZoom / 100.0);
        int n = RulerLength(m_nZoom);
        f->SetRulerLengths(n, n);
    }
    if (GetSafeHwnd()) SetVirtualSize(cx, cy);
}

LRESULT CPictureView::OnSetZoom(WPARAM wParam, LPARAM lParam)
{
    // A nonzero wParam is a list position counted from 1, so 1 picks the best-view entry; with
    // wParam 0 the zoom itself is in lParam.
    int zoom = wParam ? ZoomListEntry(int(wParam) - 1) : int(lParam);
    // Every conversion divides by the zoom: a typed value below the smallest zoom is dropped.
    if (zoom != kBestViewZoom && zoom < kMinZoom) return 0;
    CEffProject* project = GetProject();
    CSize size = project ? project->GetSize() : CSize(0, 0);
    if (zoom == kBestViewZoom) {
        CRect rc;
        GetClientRect(&rc);
        zoom = BestViewZoom(size, rc.Size());
    }
    // Without a project the size is 0, so at least 1 by 1 is passed. This is the unzoomed size;
    // RecalcLayout below sets the zoomed extent.
    SetScrollSizes(MM_TEXT, SIZE{std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)});
    // SetZoom would return early for an unchanged zoom. Here the layout is always worked out anew.
    ApplyZoom(zoom);
    RecalcLayout();
    Invalidate(TRUE);
    return 0;
}

// ---- coordinates ----

void CPictureView::ClientToDoc(CPoint& pt) const
{
    pt.x = (pt.x - m_nLeftMargin) * 100 / m_nZoom;
    pt.y = (pt.y - m_nTopMargin) * 100 / m_nZoom;
}

// The result is in logical pixels and still contains the scroll position; LogicalToDevice would
// take it off.
void CPictureView::DocToClient(CRect& rc) const
{
    rc.left = rc.left * m_nZoom / 100 + m_nLeftMargin;
    rc.right = rc.right * m_nZoom / 100 + m_nLeftMargin;
    rc.top = rc.top * m_nZoom / 100 + m_nTopMargin;
    rc.bottom = rc.bottom * m_nZoom / 100 + m_nTopMargin;
}

void CPictureView::DocToClientPoint(CPoint& pt) const
{
    pt.x = pt.x * m_nZoom / 100 + m_nLeftMargin;
    pt.y = pt.y * m_nZoom / 100 + m_nTopMargin;
}

void CPictureView::DeviceToLogical(CPoint& pt) const { pt += GetScrollPosition(); }

void CPictureView::LogicalToDevice(CPoint& pt) const { pt -= GetScrollPosition(); }

// ---- grid and rulers ----

void CPictureView::ToggleGrid()
{
    m_bGridShown = !m_bGridShown;
    // The flag may be switched before the window exists; there is nothing to repaint then.
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CPictureView::ToggleRulers()
{
    m_bRulersShown = !m_bRulersShown;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CPictureView::EditGridSpacing()
{
    CGridSpacingDlg dlg(m_nGridSpacing, nullptr);
    if (dlg.DoModal() != IDOK) return;
    m_nGridSpacing = dlg.GetSpacing();
    // Views constructed later start with this spacing; those already open keep their own.
    ProfileWriteInt(kSettings, "Grid", m_nGridSpacing);
    if (m_bGridShown && GetSafeHwnd()) Invalidate(TRUE);
}

void CPictureView::OnToggleGrid() { ToggleGrid(); }

void CPictureView::OnUpdateToggleGrid(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetProject() != nullptr);
    pCmdUI->SetCheck(m_bGridShown ? 1 : 0);
}

void CPictureView::OnEditGridSpacing() { EditGridSpacing(); }
void CPictureView::OnIgnored() {}
void CPictureView::OnUpdateIgnored(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CPictureView::DrawGrid(CDC* pDC)
{
    CEffProject* project = GetProject();
    if (!project) return;
    CSize size = project->GetSize();
    int left = m_nLeftMargin, top = m_nTopMargin;
    int right = left + int(size.cx * m_nZoom / 100.0 + 0.5);
    int bottom = top + int(size.cy * m_nZoom / 100.0 + 0.5);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    CPen solid(PS_SOLID, 1, kGridColor);
    CPen* oldPen = pDC->SelectObject(&solid);
    // Lines closer than two units would fill the picture: then only the frame is drawn.
    int step = int(m_nGridSpacing * m_nZoom / 100.0);
    if (step >= 2) {
        CRect clip;
        pDC->GetClipBox(&clip);
        // The dots (3 on, 3 off from each line's start) are laid out here, not by the pen, so that
        // a line cut by the repaint area keeps its pattern and repaints join without seams.
        auto dotted = [&](bool vertical, int at, int from, int to) {
            // Only the part of the line inside the repaint area is walked.
            int lo = std::max(from, int(vertical ? clip.top : clip.left));
            int hi = std::min(to, int(vertical ? clip.bottom : clip.right));
            // Starts at the last dash position at or before the area, counted from the line's
            // start. For a line from 100 and an area from 117 that is 112; its dash ends at 115
            // and is skipped, and the next one starts at 118.
            for (int s = from + std::max(0, lo - from) / 6 * 6; s < hi; s += 6) {
                int a = std::max(s, lo), b = std::min({s + 3, hi, to});
                if (a >= b) continue;
                if (vertical) {
                    pDC->MoveTo(at, a);
                    pDC->LineTo(at, b);
                } else {
                    pDC->MoveTo(a, at);
                    pDC->LineTo(b, at);
                }
            }
        };
        // Lines outside the clip are skipped in one jump, not drawn one by one.
        int x0 = left, y0 = top;
        // The last grid line at or before the area: with left 100, step 25 and an area starting at
        // 180, drawing begins at 175.
        if (clip.left > left) x0 = left + (clip.left - left) / step * step;
        if (clip.top > top) y0 = top + (clip.top - top) / step * step;
        int xEnd = std::min(right, int(clip.right) + 1), yEnd = std::min(bottom, int(clip.bottom) + 1);
        for (int x = x0; x < xEnd; x += step) dotted(true, x, top, bottom);
        for (int y = y0; y < yEnd; y += step) dotted(false, y, left, right);
    }
    // The frame is solid and is drawn at every step width.
    pDC->MoveTo(left, top);
    pDC->LineTo(right, top);
    pDC->LineTo(right, bottom);
    pDC->LineTo(left, bottom);
    pDC->LineTo(left, top);
    // The old pen goes back in before the local pen is destroyed, as a pen must not be deleted
    // while selected.
    pDC->SelectObject(oldPen);
    pDC->SetBkMode(oldMode);
}

void CPictureView::DrawRulers(CDC* pDC)
{
    if (!GetProject()) return;
    int oldMap = pDC->SetMapMode(MM_TEXT);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    // Adding the scroll position to the fixed coordinate keeps the rulers at the window's top and
    // left edges while the picture scrolls under them.
    CPoint scroll = GetScrollPosition();
    CSize total = GetTotalSize();
    char label[16];
    CRect clip;
    pDC->GetClipBox(&clip);
    auto tick = [&](bool vertical, int at, int i, int origin) {
        // Ticks and labels beyond the repainted area are left out; they would be clipped away.
        if (vertical ? (at < clip.top - 20 || at > clip.bottom + 20) : (at < clip.left - 20 || at > clip.right + 20))
            return;
        // Every fourth tick is long and labelled, the one halfway between is medium and the odd
        // ones are short.
        int len = i % 4 == 0 ? 15 : (i % 4 == 2 ? 10 : 5);
        // Labels in picture units, so that they read the same at every zoom.
        int value = std::abs(at - origin) * 100 / m_nZoom / 10;
        // For example the fourth tick at 50 percent lies 100 pixels from the origin, which is 200
        // units, and is labelled 20.
        if (vertical) {
            pDC->MoveTo(scroll.x, at);
            pDC->LineTo(scroll.x + len, at);
            if (i % 4 == 0) {
                std::snprintf(label, sizeof label, "%d", value);
                pDC->TextOut(scroll.x + 17, at - 7, label);
            }
        } else {
            pDC->MoveTo(at, scroll.y);
            pDC->LineTo(at, scroll.y + len);
            if (i % 4 == 0) {
                std::snprintf(label, sizeof label, "%d", value);
                pDC->TextOut(at - 7, scroll.y + 17, label);
            }
        }
    };
    // Ticks run outwards from the picture's edge, first to the end of the scroll extent and then
    // back through the margin. The second loop starts at 1 so that the edge itself is not ticked
    // twice. With a margin of 200 it draws at 175, 150, 125 and 100.
    for (int i = 0, x = m_nLeftMargin; x <= total.cx; x = m_nLeftMargin + ++i * kRulerTick)
        tick(false, x, i, m_nLeftMargin);
    for (int i = 1, x = m_nLeftMargin - kRulerTick; x > 99; x = m_nLeftMargin - ++i * kRulerTick)
        tick(false, x, i, m_nLeftMargin);
    for (int i = 0, y = m_nTopMargin; y <= total.cy; y = m_nTopMargin + ++i * kRulerTick)
        tick(true, y, i, m_nTopMargin);
    for (int i = 1, y = m_nTopMargin - kRulerTick; y > 99; y = m_nTopMargin - ++i * kRulerTick)
        tick(true, y, i, m_nTopMargin);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldPen);
    pDC->SetMapMode(oldMap);
}

// Relies on the caller's R2_NOTXORPEN mode, in which a second drawing restores the pixels: an odd
// count toggles the line, an even count leaves the picture as it was.
void CPictureView::DrawMarkerLines(CDC* pDC, CPoint pt, CPoint scroll, bool bVertical, int nTimes)
{
    for (int i = 0; i < nTimes; ++i) {
        if (bVertical) {
            pDC->MoveTo(pt.x, scroll.y);
            pDC->LineTo(pt.x, scroll.y + 20);
        } else {
            pDC->MoveTo(scroll.x, pt.y);
            pDC->LineTo(scroll.x + 20, pt.y);
        }
    }
}

// Moves the marker lines on both rulers to the mouse without a repaint, by drawing over the old
// ones and then drawing the new ones. The old place comes from g_marker.last, so OnMouseMove may
// store the new point only after this call.
void CPictureView::TrackRulerMarker(CPoint ptClient)
{
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    int oldRop = dc.SetROP2(R2_NOTXORPEN);
    int oldMode = dc.SetBkMode(TRANSPARENT);
    CPen pen(PS_DOT, 2, kMarkerColor);
    CPen* oldPen = dc.SelectObject(&pen);
    CPoint now = ptClient, old = g_marker.last;
    DeviceToLogical(now);
    DeviceToLogical(old);
    CPoint scroll = GetScrollPosition();
    // After scrolling, the old lines no longer lie where they were drawn, so they are repainted
    // away instead. A vertical scroll limits that to the left strip, a horizontal one to the top
    // strip; a scroll from elsewhere, such as ZoomIn, repaints the whole client area.
    if (scroll != g_marker.lastScroll) {
        CRect rc;
        GetClientRect(&rc);
        if (g_marker.scrolledV) rc.right = 21;
        if (g_marker.scrolledH) rc.bottom = 21;
        InvalidateRect(&rc, FALSE);
        g_marker.scrolledH = g_marker.scrolledV = false;
    } else {
        int times = 1;
        if (g_marker.rulersRepainted) times += GetFocus() == this ? 2 : 1;
        DrawMarkerLines(&dc, old, scroll, true, times);
        DrawMarkerLines(&dc, old, scroll, false, times);
    }
    DrawMarkerLines(&dc, now, scroll, true, 1);
    DrawMarkerLines(&dc, now, scroll, false, 1);
    g_marker.rulersRepainted = false;
    dc.SelectObject(oldPen);
    dc.SetBkMode(oldMode);
    dc.SetROP2(oldRop);
    g_marker.lastScroll = scroll;
}

// ---- saving ----

void CPictureView::SavePictureAs()
{
    CEffProject* project = GetProject();
    CPicturePluginManager* plugins = g_pPicturePluginManager;
    if (!project || !plugins) return;
    // The dialog and the resizing work on a copy owned here, so the project's picture stays as it
    // is.
    std::unique_ptr<CPictureInfo> copy(project->CloneShownPicture());
    if (!copy) return;
    // A bitmap height can be negative for rows stored from the top down, hence the absolute value.
    const int w = copy->GetWidth(), h = std::abs(int(copy->GetHeight()));
    CString filter = plugins->GetSaveFilter(FALSE);
    CString ext = plugins->GetDefaultSaveExtension();
    CPreviewSaveFileDlg dlg(FALSE, ext, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter, nullptr);
    dlg.SetWidth(w);
    dlg.SetHeight(h);
    // The colours are counted by the plug-ins on a BMP image of the picture.
    DWORD size = 0;
    // The block belongs to this method and is freed right after counting. A negative count is
    // shown as 0.
    if (HGLOBAL block = copy->ToBmpFileHGlobal(size)) {
        dlg.SetColorCount(std::max(0, plugins->CountColorsUsed(block, size, "bmp")));
        GlobalFree(block);
    }
    dlg.SetAspectRatio(h ? double(w) / h : 1.0);
    // A type without depths of its own saves at the picture's.
    if (const BITMAPINFOHEADER* header = copy->GetHeader()) dlg.m_nBitsPerPixel = header->biBitCount;
    if (dlg.DoModal() != IDOK) return;
    CSize out = dlg.GetNewSize(w, h);
    std::unique_ptr<CPictureInfo> resized;
    // Resizing is done only for a changed size. If it yields no picture, the copy is saved at its
    // own size.
    if (out != CSize(w, h)) resized.reset(copy->ResizeLead(out, 0, DWORD(dlg.GetResizeMethod())));
    const CPictureInfo* picture = resized ? resized.get() : copy.get();
    CString path = dlg.GetPathName();
    // A picture that was not written is reported, with the path, in the class library's words.
    if (plugins->SaveFile(picture, path, dlg.m_nBitsPerPixel, dlg.m_nQuality) != 1)
        CFileException(CFileException::genericException, -1, path).ReportError();
}

// ---- painting ----

void CPictureView::DrawArea(CDC* pDC, const CRect& rcBox)
{
    CEffProject* project = GetProject();
    if (!project) {
        pDC->FillSolidRect(rcBox, kBackground);
        return;
    }
    // The background goes round the picture only; the picture covers the rest.
    CSize size = project->GetSize();
    CRect picture(0, 0, size.cx, size.cy);
    DocToClient(picture);
    CRect inner;
    if (!inner.IntersectRect(&picture, &rcBox)) {
        pDC->FillSolidRect(rcBox, kBackground);
    } else {
        // The strips above and below take the full width, those at the sides only the picture's
        // height, so that no pixel is filled twice.
        if (inner.top > rcBox.top)
            pDC->FillSolidRect(CRect(rcBox.left, rcBox.top, rcBox.right, inner.top), kBackground);
        if (inner.bottom < rcBox.bottom)
            pDC->FillSolidRect(CRect(rcBox.left, inner.bottom, rcBox.right, rcBox.bottom), kBackground);
        if (inner.left > rcBox.left)
            pDC->FillSolidRect(CRect(rcBox.left, inner.top, inner.left, inner.bottom), kBackground);
        if (inner.right < rcBox.right)
            pDC->FillSolidRect(CRect(inner.right, inner.top, rcBox.right, inner.bottom), kBackground);
    }
    // Moves the origin to the picture's corner and scales 100 units to m_nZoom pixels, so the
    // project draws in its own units. In MM_ISOTROPIC the window extent has to be set before the
    // viewport extent.
    pDC->OffsetViewportOrg(m_nLeftMargin, m_nTopMargin);
    int oldMap = pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(100, 100);
    pDC->SetViewportExt(m_nZoom, m_nZoom);
    // The repaint box in picture units. Thanks to the snapped box and margin this divides evenly:
    // at 75 percent with margin 123, pixels 126 to 135 become units 4 to 16.
    CRect doc((rcBox.left - m_nLeftMargin) * 100 / m_nZoom, (rcBox.top - m_nTopMargin) * 100 / m_nZoom,
              (rcBox.right - m_nLeftMargin) * 100 / m_nZoom, (rcBox.bottom - m_nTopMargin) * 100 / m_nZoom);
    project->Draw(pDC, doc);
    // The grid and rulers compute in pixels with the margins included, so mapping and origin are
    // put back before they are drawn.
    pDC->SetMapMode(oldMap);
    pDC->OffsetViewportOrg(-m_nLeftMargin, -m_nTopMargin);
    if (m_bGridShown) DrawGrid(pDC);
    if (m_bRulersShown) {
        DrawRulers(pDC);
        g_marker.rulersRepainted = true;
    }
}

void CPictureView::OnDraw(CDC* pDC)
{
    CRect box;
    pDC->GetClipBox(&box);
    // Without whole zoom units the box would be rounded when converted to picture units, and
    // neighbouring repaints could miss a strip between them.
    SnapOut(box, ZoomUnit(m_nZoom));
    // The paint DC draws into the window's backing image, which reaches the screen as a whole after
    // the paint: drawing straight into it shows no half-drawn state and saves a copy of the area.
    DrawArea(pDC, box);
}

// ---- messages ----

BOOL CPictureView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CXMLScrollView::PreCreateWindow(cs);
}

// Reports the background as erased, because DrawArea covers the whole box itself; erasing first
// would only flicker.
BOOL CPictureView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPictureView::OnSize(UINT nType, int cx, int cy)
{
    CXMLScrollView::OnSize(nType, cx, cy);
    UpdateFrameScrollBars();
}

void CPictureView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Noted for TrackRulerMarker, which repaints the top ruler strip at the next mouse move.
    g_marker.scrolledH = true;
    CXMLScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CPictureView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    g_marker.scrolledV = true;
    CXMLScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CPictureView::OnMouseMove(UINT nFlags, CPoint point)
{
    CXMLScrollView::OnMouseMove(nFlags, point);
    if (m_bRulersShown) {
        TrackRulerMarker(point);
        g_marker.last = point;
    }
    // Kept for EndGesture, which has no mouse position of its own.
    m_ptLastClient = point;
    // With the gesture ended, the button still held drags nothing.
    if (!m_pGestureTool) nFlags &= ~UINT(MK_LBUTTON);
    if (CEffTool* tool = CEffTool::FindTool(CEffTool::GetCurrentToolId())) {
        // Tools get logical pixels here, with the scroll position added but margins and zoom still
        // in them.
        CPoint p = point;
        DeviceToLogical(p);
        tool->OnMouseMove(this, nFlags, p);
    }
}

int CPictureView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLScrollView::OnCreate(lpCreateStruct) == -1) return -1;
    CEffTool::InitTools();
    return 0;
}

void CPictureView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press without the release of the one before ends that one.
    EndGesture();
    SetFocus();
    m_ptLastClient = point;
    if (CEffTool* tool = CEffTool::FindTool(CEffTool::GetCurrentToolId())) {
        // Set before the tool is called, so that a cancel arriving during the call already finds
        // the gesture to end.
        m_pGestureTool = tool;
        CPoint p = point;
        DeviceToLogical(p);
        tool->OnLButtonDown(this, nFlags, p);
    }
}

// The client point goes on unconverted: the zoom tool hands it to ZoomIn. Only the tool whose
// press began the gesture takes the release.
void CPictureView::OnLButtonUp(UINT nFlags, CPoint point)
{
    CEffTool* tool = m_pGestureTool;
    // Cleared before the call: a tool that gives up the mouse capture in its release handler
    // causes WM_CAPTURECHANGED, and EndGesture would otherwise release it a second time.
    m_pGestureTool = nullptr;
    if (tool) tool->OnLButtonUp(this, nFlags, point);
    Default();
}

// Stands in for a release that never arrived, with no keys held and at the last known mouse
// position. Without a running gesture it does nothing, so it may be called at any time.
void CPictureView::EndGesture()
{
    CEffTool* tool = m_pGestureTool;
    if (!tool) return;
    m_pGestureTool = nullptr;
    tool->OnLButtonUp(this, 0, m_ptLastClient);
}

BOOL CPictureView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The capture taken away or a mode cancelled ends the drag, as the release would.
    if (message == WM_CANCELMODE || (message == WM_CAPTURECHANGED && (HWND)lParam != m_hWnd)) EndGesture();
    // The message still takes its normal way after the gesture has ended.
    return CXMLScrollView::OnWndMsg(message, wParam, lParam, pResult);
}

void CPictureView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The tool sees the key first; Default then gives the same message to the standard window
    // procedure in every case.
    if (CEffTool* tool = CEffTool::FindTool(CEffTool::GetCurrentToolId()))
        tool->OnKeyDown(this, nChar, nRepCnt, nFlags);
    Default();
}

void CPictureView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CEffTool* tool = CEffTool::FindTool(CEffTool::GetCurrentToolId())) tool->OnKeyUp(this, nChar, nRepCnt, nFlags);
    Default();
}
