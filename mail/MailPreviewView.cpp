/*
 * Paints the document's rendered page and lays it out anew on each update. OnUpdate copies the
 * document's zoom and works out the margins; OnDraw relies on both, so a change of zoom or
 * rendering has to arrive through UpdateAllViews. The page commands only set the document's
 * current page, and the repaint comes back the same way.
 */
#include "mail/MailPreviewView.h"

#include "mail/MailPreviewDocument.h"
#include "platform/gdi/DC.h"
#include "ui/PreviewLayout.h"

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
    PreparePreviewDC(pDC, m_zoom);
}

void CMailPreviewView::LogicalToDeviceRect(CRect& rect) { PreviewLogicalToDevice(*this, rect); }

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
    m_zoom = PreviewScale(doc->GetZoom());
    m_margins = LayOutPreviewPage(*this, doc->GetRenderedSize(), m_zoom, GetFitArea(), CSize(10, 10));
    Invalidate(TRUE);
}

void CMailPreviewView::OnDraw(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    // The clip box is in logical units; a copy is converted because the painting needs both forms.
    CRect device = clip;
    LogicalToDeviceRect(device);
    CMailPreviewDocument* doc = GetPreviewDocument();
    // With no rendering, as after a failed one, the clip is filled with the background colour.
    if (!doc || !doc->GetMemDC() || device.IsRectEmpty()) {
        pDC->FillSolidRect(&clip, ::GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    PaintPreviewPage(*this, pDC, clip, device, doc->GetMemDC(), doc->GetRenderedSize(), m_zoom, m_margins);
}

// Reports the background as erased, so Windows does not paint it first and cause flicker; OnDraw
// covers the clip itself.
BOOL CMailPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CMailPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Has the whole view repainted, not just the strip that scrolls in.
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
    // With 5 pages this asks for index 4; with none it asks for −1, which SetCurrentPage ignores.
    if (CMailPreviewDocument* doc = GetPreviewDocument()) doc->SetCurrentPage(doc->GetPageCount() - 1);
}

// The numbers equal ID_MAIL_FRONT_BACK, ID_MAIL_FIRST_PAGE and ID_MAIL_LAST_PAGE of the frame's
// header and have to change with them.
BEGIN_MESSAGE_MAP(CMailPreviewView, CScrollView)
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_COMMAND(32936, OnFrontBack)
    ON_COMMAND(32931, OnFirstPage)
    ON_COMMAND(32934, OnLastPage)
END_MESSAGE_MAP()
