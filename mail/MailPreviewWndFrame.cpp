/*
 * Hosts the zoom bar and the preview view and mediates between them and the document by two
 * messages. MPM_SET_ZOOM turns a choice in the box into a plain percentage, stores it in the
 * document and has the page rendered again. MPM_PAGE_INFO sets two flags from the page position,
 * and both the buttons and the idle update follow these flags.
 */
#include "mail/MailPreviewWndFrame.h"

#include "mail/MailPreviewDocument.h"
#include "mail/MailPreviewView.h"
#include "platform/user/CmdUI.h"
#include "ui/PreviewZoomBox.h"

IMPLEMENT_DYNCREATE(CMailPreviewWndFrame, CFrameWnd)

CMailPreviewWndFrame::CMailPreviewWndFrame() = default;
CMailPreviewWndFrame::~CMailPreviewWndFrame() = default;

CMailPreviewView* CMailPreviewWndFrame::GetPreviewView() const { return dynamic_cast<CMailPreviewView*>(m_view); }

int CMailPreviewWndFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (!m_zoomBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS |
                                CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                            CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_zoomBar.LoadToolBar(IDR_MAIL_PREVIEW_BAR))
        return -1;
    // Turns the first button into a gap 100 pixels wide, over which the zoom box is then created.
    m_zoomBar.SetButtonInfo(0, IDC_MAIL_ZOOM_BOX, TBBS_SEPARATOR, 100);
    if (!CreatePreviewZoomBox(m_zoomBar, 0, IDC_MAIL_ZOOM_BOX, m_zoomBar.m_zoomBox, m_zoomBar.m_font)) return -1;
    // The bar was added after the base class had created the view, so the view has to be fitted in
    // below it.
    RecalcLayout();
    return 0;
}

BOOL CMailPreviewWndFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    CWnd* view = CreateView(pContext, AFX_IDW_PANE_FIRST);
    m_view = dynamic_cast<CView*>(view);
    if (!m_view) return FALSE;
    SetActiveView(m_view);
    return TRUE;
}

// Where the page is fitted: the view's visible area.
CRect CMailPreviewWndFrame::BestFitArea() const
{
    CRect r(0, 0, 0, 0);
    CMailPreviewView* view = GetPreviewView();
    if (!view) return r;
    return view->GetFitArea();
}

LRESULT CMailPreviewWndFrame::OnSetZoom(WPARAM, LPARAM lParam)
{
    const int value = int(lParam);
    CMailPreviewView* view = GetPreviewView();
    CMailPreviewDocument* doc = view ? view->GetPreviewDocument() : nullptr;
    if (value == 0 || !doc) return -1;
    int zoom = value;
    if (value == kZoomBestFit) {
        const CSize picture = doc->GetPictureSize();
        // No page has been rendered yet, and the division below would be by zero.
        if (picture.cx == 0 || picture.cy == 0) return -1;
        const CRect r = BestFitArea();
        // The 20 is the view's margin of 10 pixels on both sides. An area of 420 x 320 and a
        // picture of 800 x 1000 give 0.5 and 0.3, so the zoom is 30. The full picture size is
        // used, not the rendered one, which already depends on the last zoom.
        const double fx = double(r.Width() - 20) / picture.cx, fy = double(r.Height() - 20) / picture.cy;
        zoom = int(100 * (fx < fy ? fx : fy));
    } else if (value == kZoomActualSize) {
        zoom = 100;
    }
    // A window too small for the page gives no zoom, not a negative one.
    if (zoom <= 0) return -1;
    doc->SetZoom(zoom);
    doc->Refresh();
    return 0;
}

LRESULT CMailPreviewWndFrame::OnPageInfo(WPARAM wParam, LPARAM lParam)
{
    const int current = int(wParam), count = int(lParam);
    // Of 3 pages, index 0 allows only forward, 1 both ways and 2 only back; with one page or none
    // both stay off.
    m_backEnabled = count > 1 && current != 0;
    m_forwardEnabled = count > 1 && current != count - 1;
    for (UINT id : {ID_MAIL_FIRST_PAGE, ID_MAIL_PREVIOUS_PAGE, ID_MAIL_NEXT_PAGE, ID_MAIL_LAST_PAGE}) {
        const int i = m_zoomBar.CommandToIndex(id);
        if (i < 0) continue;
        const bool on = (id == ID_MAIL_FIRST_PAGE || id == ID_MAIL_PREVIOUS_PAGE) ? m_backEnabled : m_forwardEnabled;
        const UINT style = m_zoomBar.GetButtonStyle(i);
        m_zoomBar.SetButtonStyle(i, on ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED));
    }
    return 0;
}

// The idle update keeps the buttons as the last page information left them.
void CMailPreviewWndFrame::OnUpdatePageCommand(CCmdUI* pCmdUI)
{
    const UINT id = pCmdUI->m_nID;
    pCmdUI->Enable((id == ID_MAIL_FIRST_PAGE || id == ID_MAIL_PREVIOUS_PAGE) ? m_backEnabled : m_forwardEnabled);
}

// The update range runs from 32931 to 32935 and so takes in the last-page command, 32934; the four
// page commands have to stay inside it.
BEGIN_MESSAGE_MAP(CMailPreviewWndFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(MPM_SET_ZOOM, OnSetZoom)
    ON_MESSAGE(MPM_PAGE_INFO, OnPageInfo)
    ON_UPDATE_COMMAND_UI_RANGE(ID_MAIL_FIRST_PAGE, ID_MAIL_NEXT_PAGE, OnUpdatePageCommand)
END_MESSAGE_MAP()
