/*
 * Draws the document's page bitmap in a scrolling window and turns the preview's commands into
 * calls on the document or messages to the frame and the dialog around it. OnUpdate is the hub: it
 * derives the scale and the page's margin from the document's zoom and bitmap size, and painting,
 * the print area and the position text read these two until the next update. The rulers belong to
 * the frame, so the view reaches them only by messages, with 0 for the horizontal and 1 for the
 * vertical one. Moving between sheets changes the document first and then the page text.
 */
#include "print/PreviewView.h"

#include "platform/gdi/DC.h"
#include "platform/user/Controls.h"
#include "platform/user/MessageMap.h"
#include "print/PreviewDocument.h"
#include "print/PreviewWndFrame.h"
#include "res/resource.h"
#include "ui/PreviewLayout.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

CPreviewView::CPreviewView() = default;
CPreviewView::~CPreviewView() = default;

// Null when there is no document or one of another class, so callers test the result before they
// use it.
CPreviewDocument* CPreviewView::GetPreviewDocument() const
{
    CDocument* doc = GetDocument();
    return doc && doc->IsKindOf(RUNTIME_CLASS(CPreviewDocument)) ? static_cast<CPreviewDocument*>(doc) : nullptr;
}

BOOL CPreviewView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CScrollView::PreCreateWindow(cs);
}

void CPreviewView::OnPrepareDC(CDC* pDC, void* pInfo)
{
    if (!GetDocument()) return;
    // The base class goes first; PreparePreviewDC then applies the preview's scale to the context
    // it leaves.
    CScrollView::OnPrepareDC(pDC, pInfo);
    PreparePreviewDC(pDC, m_nScale);
}

void CPreviewView::LogicalToDevice(CRect& rect) { PreviewLogicalToDevice(*this, rect); }

CRect CPreviewView::GetLayoutRoom() const
{
    CRect r;
    GetClientRect(&r);
    const CSize total = GetTotalSize();
    if (total.cx > r.Width()) r.right += ::GetSystemMetrics(SM_CXVSCROLL);
    if (total.cy > r.Height()) r.bottom += ::GetSystemMetrics(SM_CYHSCROLL);
    return r;
}

int CPreviewView::TickStep(int nZoom)
{
    // A zoom of zero or less would divide by zero below; it gets the smallest step instead.
    if (nZoom <= 0) return 10;
    // 25 pixels turned into tenths of a millimetre and cut to whole millimetres. Zoom 37 gives 67,
    // cut to 60, a tick every 6 mm; zoom 500 gives 5, cut to 0 and raised to 10.
    return std::max(10, (int(25.0 / (nZoom / 100.0)) / 10) * 10);
}

void CPreviewView::OnUpdate(CView*, LPARAM, CObject*)
{
    CPreviewDocument* doc = GetPreviewDocument();
    if (!doc) return;
    const int zoom = doc->GetZoom();
    // The scale must be set before the layout, which takes it as an argument.
    m_nScale = PreviewScale(zoom);
    m_rectPageMargin = LayOutPreviewPage(*this, doc->GetBitmapSize(), m_nScale, GetLayoutRoom(), CSize(25, 20));
    // The side button is pressed while the back is shown.
    if (auto* frame = dynamic_cast<CPreviewWndFrame*>(GetParentFrame()))
        frame->GetZoomBar().CheckButton(ID_PREVIEW_SIDE, doc->GetPage() == 1);
    if (CFrameWnd* frame = GetParentFrame()) {
        double scale = zoom / 100.0;
        const int tick = TickStep(zoom);
        // Read after the layout, so that a position changed by it is the one the rulers get.
        const CPoint pos = GetScrollPosition();
        for (WPARAM ruler : {WPARAM(0), WPARAM(1)}) {
            // The message carries the address of a local variable. That holds because SendMessage
            // returns only after the frame has read the value; a posted message would find it
            // gone.
            frame->SendMessage(WM_RULER_SCALE, ruler, LPARAM(&scale));
            frame->SendMessage(WM_RULER_TICK, ruler, tick);
        }
        frame->SendMessage(WM_RULER_ORIGIN, 0, m_rectPageMargin.left);
        frame->SendMessage(WM_RULER_ORIGIN, 1, m_rectPageMargin.top);
        frame->SendMessage(WM_RULER_SCROLL, 0, pos.x);
        frame->SendMessage(WM_RULER_SCROLL, 1, pos.y);
    }
    Invalidate(TRUE);
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    CRect dev = clip;
    // The clip box is in logical units; dev is the same area in device units, and the painting
    // needs both.
    LogicalToDevice(dev);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    CPreviewDocument* doc = GetPreviewDocument();
    CDC* page = doc ? doc->GetMemDC() : nullptr;
    // The whole clip is filled because OnEraseBkgnd leaves the old pixels standing. A null page
    // also covers a missing print record, so the flags below are read only when there is one.
    if (!page) {
        pDC->FillSolidRect(&clip, shadow);
        return;
    }
    if (dev.IsRectEmpty()) return;
    // The sheet as it comes out of the printer: mirrored, or turned by half a turn.
    const DWORD flags = doc->GetPrintInfo()->dwFlags;
    // A factor of -1 flips an axis. Mirroring alone gives -1, 1 and half a turn -1, -1; with both
    // flags the horizontal flips cancel out and 1, -1 remains.
    int sx = 1, sy = 1;
    if (flags & PRINT_MIRROR) sx = -sx;
    if (flags & PRINT_ROTATE) {
        sx = -sx;
        sy = -sy;
    }
    if (!PaintPreviewPage(*this, pDC, clip, dev, page, doc->GetBitmapSize(), m_nScale, m_rectPageMargin, sx, sy))
        return;
    // Comes last, because the lines are combined with the page pixels already on the screen.
    if (doc->IsPrintAreaShown()) DrawPrintArea(pDC);
}

// Draws four dotted lines at the edges of the printable area and writes each margin outside the
// page beside its line. The area is held in bitmap pixels, so it is first enlarged like the page
// and then moved to where the page lies in the window.
void CPreviewView::DrawPrintArea(CDC* pDC)
{
    CPreviewDocument* doc = GetPreviewDocument();
    CRect p = doc->GetPrintArea();
    // Up to scale 100 the area is used as it stands. Above that it grows with the scale: at 250
    // the factor is 2.5, and a left edge of 40 becomes 100.
    const double f = std::max(1.0, m_nScale / 100.0);
    if (f > 1) {
        p.left = int(p.left * f + 0.5);
        p.top = int(p.top * f + 0.5);
        p.right = int(p.right * f + 0.5);
        p.bottom = int(p.bottom * f + 0.5);
    }
    // Keeps the area relative to the page, so that p minus q is the page's corner in the window.
    // With q.left 100, margin 25 and scroll 10, p.left is 115 and pageLeft 15.
    const CRect q = p;
    const CPoint scroll = GetScrollPosition();
    p.OffsetRect(m_rectPageMargin.left - scroll.x, m_rectPageMargin.top - scroll.y);
    const CSize size = doc->GetBitmapSize();
    const int pageLeft = p.left - q.left, pageTop = p.top - q.top;
    const int pageRight = p.right + int(size.cx * f + 0.5) - q.right;
    const int pageBottom = p.bottom + int(size.cy * f + 0.5) - q.bottom;
    CRect client;
    GetClientRect(&client);

    LOGFONT lf{};
    lf.lfHeight = -10;
    strcpy(lf.lfFaceName, "Arial");
    HFONT font = ::CreateFontIndirect(&lf);
    // GDI draws dotted pens only at width 1. Pen and font are selected out again at the end before
    // they are deleted, since a pen still selected into a context cannot be deleted.
    HPEN pen = ::CreatePen(PS_DOT, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HDC dc = pDC->GetSafeHdc();
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    // XOR mixes the pen with the pixels beneath instead of covering them, so drawing a line a
    // second time on the same pixels would erase it.
    const int oldRop = ::SetROP2(dc, R2_XORPEN);
    const int oldBk = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldText = ::SetTextColor(dc, RGB(255, 255, 255));
    auto line = [dc](int x0, int y0, int x1, int y1) {
        ::MoveToEx(dc, x0, y0, nullptr);
        ::LineTo(dc, x1, y1);
    };
    // The lines span the whole client area, not just the page, so they also meet the labels beside
    // it.
    line(p.left, client.top, p.left, client.bottom);
    line(p.right, client.top, p.right, client.bottom);
    line(client.left, p.top, client.right, p.top);
    line(client.left, p.bottom, client.right, p.bottom);
    struct Label
    {
        CString text;
        UINT align;
        int kind; // 0 left, 1 top, 2 right, 3 bottom margin
    };
    CString left, top, right, bottom;
    left.Format("%s mm", doc->GetLeftMargin().GetString());
    // The top and bottom margins stand left and right of the page, where room is narrow, so their
    // unit goes on a second line.
    top.Format("%s\nmm", doc->GetTopMargin().GetString());
    right.Format("%s mm", doc->GetRightMargin().GetString());
    bottom.Format("%s\nmm", doc->GetBottomMargin().GetString());
    const Label labels[] = {{left, DT_RIGHT, 0}, {top, DT_LEFT, 1}, {right, DT_LEFT, 2}, {bottom, DT_RIGHT, 3}};
    for (const Label& l : labels) {
        // DT_CALCRECT only measures the text. With p.left 115, pageTop 40 and a left label of 30
        // by 12, the text goes to 116, 28, 146, 40, right above the page.
        RECT m{0, 0, 0, 0};
        ::DrawText(dc, l.text, l.text.GetLength(), &m, l.align | DT_CALCRECT);
        const int w = m.right - m.left, h = m.bottom - m.top;
        RECT at{};
        switch (l.kind) {
        case 0: at = {p.left + 1, pageTop - h, p.left + 1 + w, pageTop}; break;
        case 1: at = {pageLeft - 1 - w, p.top, pageLeft - 1, p.top + h}; break;
        case 2: at = {p.right - 1 - w, pageBottom, p.right - 1, pageBottom + h}; break;
        default: at = {pageRight + 1, p.bottom - h, pageRight + 1 + w, p.bottom}; break;
        }
        ::DrawText(dc, l.text, l.text.GetLength(), &at, l.align);
    }
    ::SetTextColor(dc, oldText);
    ::SetBkMode(dc, oldBk);
    ::SetROP2(dc, oldRop);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(pen);
    ::DeleteObject(font);
}

// Reports the background as erased, which avoids flicker but leaves OnDraw to cover the whole clip
// area.
BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    Invalidate(TRUE);
    CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
    // Sent after the base class has scrolled, so the ruler gets the new position and not the old
    // one.
    if (CFrameWnd* frame = GetParentFrame()) frame->SendMessage(WM_RULER_SCROLL, 0, GetScrollPosition().x);
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    Invalidate(TRUE);
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
    if (CFrameWnd* frame = GetParentFrame()) frame->SendMessage(WM_RULER_SCROLL, 1, GetScrollPosition().y);
}

// Zoom is in pixels per centimetre, hence the factor 10 for millimetres: at zoom 50 with margin 25
// and no scrolling, x 125 gives 20.00. Points left of or above the page give negative values. The
// text is empty without a document or a positive zoom, and OnMouseMove then leaves the old one
// standing.
CString CPreviewView::PositionText(CPoint point) const
{
    CString text;
    const CPreviewDocument* doc = GetPreviewDocument();
    const int zoom = doc ? doc->GetZoom() : 0;
    if (zoom <= 0) return text;
    const CPoint scroll = GetScrollPosition();
    text.Format("%.02f x %.02f mm", (point.x + scroll.x - m_rectPageMargin.left) * 10.0 / zoom,
                (point.y + scroll.y - m_rectPageMargin.top) * 10.0 / zoom);
    return text;
}

void CPreviewView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (auto* frame = dynamic_cast<CPreviewWndFrame*>(GetParentFrame())) {
        frame->SendMessage(WM_RULER_MARKER, 0, point.x);
        frame->SendMessage(WM_RULER_MARKER, 1, point.y);
        const CString text = PositionText(point);
        if (!text.IsEmpty()) frame->SetPositionText(text);
    }
    CScrollView::OnMouseMove(nFlags, point);
}

void CPreviewView::OnPreviewPrint()
{
    if (!GetDocument()) return;
    CFrameWnd* frame = GetParentFrame();
    CWnd* dialog = frame ? frame->GetParent() : nullptr;
    if (!dialog) return;
    CWnd* button = dialog->GetDlgItem(IDOK);
    // Sends what a click on the dialog's OK button would send, so printing takes the same path;
    // the handle is null if the dialog has no such button.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(button ? button->GetSafeHwnd() : nullptr));
}

// nSheet counts from 0 and the text from 1: sheet 2 of 5 is shown with the numbers 3 and 5. The
// previous and next commands limit the number before they call this.
void CPreviewView::ShowSheet(int nSheet)
{
    CPreviewDocument* doc = GetPreviewDocument();
    if (!doc) return;
    const int count = doc->GetSheetCount();
    doc->SetSheet(nSheet);
    CString format, text;
    format.LoadString(IDS_PREVIEW_PAGE);
    text.Format(format, nSheet + 1, count);
    if (auto* frame = dynamic_cast<CPreviewWndFrame*>(GetParentFrame())) frame->SetPageText(text);
}

void CPreviewView::OnFirstSheet() { ShowSheet(0); }

void CPreviewView::OnPrevSheet()
{
    if (CPreviewDocument* doc = GetPreviewDocument()) ShowSheet(std::max(doc->GetSheet() - 1, 0));
}

void CPreviewView::OnNextSheet()
{
    if (CPreviewDocument* doc = GetPreviewDocument())
        ShowSheet(std::min(doc->GetSheet() + 1, doc->GetSheetCount() - 1));
}

void CPreviewView::OnLastSheet()
{
    if (CPreviewDocument* doc = GetPreviewDocument()) ShowSheet(doc->GetSheetCount() - 1);
}

void CPreviewView::OnToggleSide()
{
    CPreviewDocument* doc = GetPreviewDocument();
    if (!doc) return;
    doc->SetPage((doc->GetPage() + 1) % 2);
    // With both sides the other side is another page of the preview.
    auto* frame = dynamic_cast<CPreviewWndFrame*>(GetParentFrame());
    if (!frame) return;
    frame->GetZoomBar().CheckButton(ID_PREVIEW_SIDE, doc->GetPage() == 1);
    // Read after SetPage, because turning the side can change which preview page is shown. The
    // frame gets both numbers to set its paging buttons.
    const int sheet = doc->GetSheet(), count = doc->GetSheetCount();
    CString format, text;
    format.LoadString(IDS_PREVIEW_PAGE);
    text.Format(format, sheet + 1, count);
    frame->SetPageText(text);
    frame->SendMessage(WM_PREVIEW_SHEET, WPARAM(sheet), count);
}

void CPreviewView::OnTogglePrintArea()
{
    CPreviewDocument* doc = GetPreviewDocument();
    if (!doc) return;
    doc->ShowPrintArea(!doc->IsPrintAreaShown());
    Invalidate(TRUE);
}

void CPreviewView::OnToggleRulers()
{
    CPreviewDocument* doc = GetPreviewDocument();
    if (!doc) return;
    doc->ShowRulers(!doc->AreRulersShown());
    // The document's flag must be switched first, since the frame's handler reads it there and
    // ignores the message's parameters.
    if (CFrameWnd* frame = GetParentFrame()) frame->SendMessage(WM_PREVIEW_RULERS, 0, 0);
    Invalidate(TRUE);
}

void CPreviewView::OnFullScreen()
{
    if (!GetDocument()) return;
    CFrameWnd* frame = GetParentFrame();
    if (CWnd* dialog = frame ? frame->GetParent() : nullptr) dialog->SendMessage(WM_PREVIEW_FULLSCREEN, 0, 0);
}

// The toolbar belongs to the frame; its commands arrive here because MFC routes them to the active
// view first.
BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_COMMAND(ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(ID_PREVIEW_BEGIN, OnFirstSheet)
    ON_COMMAND(ID_PREVIEW_PREV, OnPrevSheet)
    ON_COMMAND(ID_PREVIEW_NEXT, OnNextSheet)
    ON_COMMAND(ID_PREVIEW_END, OnLastSheet)
    ON_COMMAND(ID_PREVIEW_SIDE, OnToggleSide)
    ON_COMMAND(ID_PREVIEW_PRINTAREA, OnTogglePrintArea)
    ON_COMMAND(ID_PREVIEW_RULERS, OnToggleRulers)
    ON_COMMAND(ID_PREVIEW_FULLSCREEN, OnFullScreen)
END_MESSAGE_MAP()
