#include "mail/MailPreviewView.h"

#include "mail/MailPreviewDocument.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"

IMPLEMENT_DYNCREATE(CMailPreviewView, CScrollView)

CMailPreviewView::CMailPreviewView() = default;
CMailPreviewView::~CMailPreviewView() = default;

CMailPreviewDocument* CMailPreviewView::GetPreviewDocument() const
{
    return dynamic_cast<CMailPreviewDocument*>(GetDocument());
}

BOOL CMailPreviewView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CScrollView::PreCreateWindow(cs);
}

void CMailPreviewView::OnPrepareDC(CDC* pDC, void* pInfo)
{
    if (!GetDocument()) return;
    CScrollView::OnPrepareDC(pDC, pInfo);
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(100, 100);
    pDC->SetViewportExt(m_zoom, m_zoom);
}

void CMailPreviewView::LogicalToDeviceRect(CRect& rect)
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.LPtoDP(&rect);
    rect.NormalizeRect();
}

// The scroll bars keep their room whether they are needed or not, so the page is fitted into
// what shows between them.
CRect CMailPreviewView::GetFitArea() const
{
    CRect r;
    GetClientRect(&r);
    return r;
}

void CMailPreviewView::OnUpdate(CView*, LPARAM, CObject*)
{
    CMailPreviewDocument* doc = GetPreviewDocument();
    if (!doc) return;
    const CRect r = GetFitArea();
    m_zoom = doc->GetZoom() > 100 ? doc->GetZoom() : 100;
    const CSize rendered = doc->GetRenderedSize();
    const CSize s(int(rendered.cx * (m_zoom / 100.0)), int(rendered.cy * (m_zoom / 100.0)));
    if (s.cx > r.Width() - 20)
        m_margins.left = m_margins.right = 10;
    else
        m_margins.left = m_margins.right = (r.Width() - s.cx) / 2;
    if (s.cy > r.Height() - 20)
        m_margins.top = m_margins.bottom = 10;
    else
        m_margins.top = m_margins.bottom = (r.Height() - s.cy) / 2;
    SetScrollSizes(MM_TEXT, CSize(s.cx + m_margins.left + m_margins.right, s.cy + m_margins.top + m_margins.bottom));
    Invalidate(TRUE);
}

void CMailPreviewView::OnDraw(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    CRect device = clip;
    LogicalToDeviceRect(device);
    CMailPreviewDocument* doc = GetPreviewDocument();
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    if (!doc || !doc->GetMemDC() || device.IsRectEmpty()) {
        pDC->FillSolidRect(&clip, shadow);
        return;
    }
    // Drawn into a buffer of the clip box's size and copied at once, so that nothing flickers.
    CDC buffer;
    if (!buffer.CreateCompatibleDC(pDC)) return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, device.Width(), device.Height())) {
        buffer.DeleteDC();
        return;
    }
    OnPrepareDC(&buffer);
    buffer.OffsetViewportOrg(-device.left, -device.top);
    CBitmap* oldBitmap = buffer.SelectObject(&bitmap);
    buffer.SetBrushOrg(device.left % 8, device.top % 8);
    buffer.IntersectClipRect(&clip);
    buffer.FillSolidRect(&clip, shadow);

    const double s = m_zoom / 100.0;
    const int dx = int(m_margins.left / s), dy = int(m_margins.top / s);
    const POINT oldOrg = buffer.SetWindowOrg(-dx, -dy);
    CRect e = clip;
    e.OffsetRect(-dx, -dy);
    const CSize rendered = doc->GetRenderedSize();
    const int x = e.left > 0 ? e.left : 0, y = e.top > 0 ? e.top : 0;
    const int w = std::min<int>(rendered.cx, e.right - x), h = std::min<int>(rendered.cy, e.bottom - y);
    if (w > 0 && h > 0) {
        const int oldMode = buffer.SetStretchBltMode(COLORONCOLOR);
        buffer.StretchBlt(x, y, w, h, doc->GetMemDC(), x, y, w, h, SRCCOPY);
        buffer.SetStretchBltMode(oldMode);
    }
    buffer.SetWindowOrg(oldOrg);

    buffer.SetViewportOrg(0, 0);
    buffer.SetWindowOrg(0, 0);
    buffer.SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    pDC->SetMapMode(MM_TEXT);
    pDC->BitBlt(device.left, device.top, device.Width(), device.Height(), &buffer, 0, 0, SRCCOPY);
    buffer.SelectObject(oldBitmap);
    bitmap.DeleteObject();
    buffer.DeleteDC();
}

BOOL CMailPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CMailPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    Invalidate(TRUE);
    CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CMailPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    Invalidate(TRUE);
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
}

// The preview shows the pages as they are mailed; there is no back side to turn to.
void CMailPreviewView::OnFrontBack() {}

void CMailPreviewView::OnFirstPage()
{
    if (CMailPreviewDocument* doc = GetPreviewDocument()) doc->SetCurrentPage(0);
}

void CMailPreviewView::OnLastPage()
{
    if (CMailPreviewDocument* doc = GetPreviewDocument()) doc->SetCurrentPage(doc->GetPageCount() - 1);
}

BEGIN_MESSAGE_MAP(CMailPreviewView, CScrollView)
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_COMMAND(32936, OnFrontBack)
    ON_COMMAND(32931, OnFirstPage)
    ON_COMMAND(32934, OnLastPage)
END_MESSAGE_MAP()
