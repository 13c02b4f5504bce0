/*
 * Frames the preview view with a toolbar holding the zoom list, a status bar of three panes and
 * two rulers, and carries values between them. A zoom choice is turned into pixels per centimetre
 * and stored in the document, which then updates the preview. The view's ruler messages come back
 * here and are passed to the ruler that wParam names. The rulers have no place in the standard
 * frame layout, so LayoutRulers cuts their strips out of the view after each layout.
 */
#include "print/PreviewWndFrame.h"

#include "platform/gdi/DC.h"
#include "platform/user/MessageMap.h"
#include "print/PreviewDocument.h"
#include "print/PreviewView.h"
#include "print/PrintInfo.h"
#include "project/Category.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "ui/PreviewZoomBox.h"
#include "ui/XMLRulerWnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPreviewWndFrame, CFrameWnd)

CPreviewWndFrame::CPreviewWndFrame() = default;
CPreviewWndFrame::~CPreviewWndFrame() = default;

// Null until OnCreateClient has made the view, and also for a view of another class or without a
// window; callers must test it.
CPreviewView* CPreviewWndFrame::GetPreviewView() const
{
    return m_pPreviewView && ::IsWindow(m_pPreviewView->GetSafeHwnd()) &&
                   m_pPreviewView->IsKindOf(RUNTIME_CLASS(CPreviewView))
               ? static_cast<CPreviewView*>(m_pPreviewView)
               : nullptr;
}

int CPreviewWndFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base class creates the client area and with it the view, so the steps below can rely on
    // OnCreateClient having run. Returning -1 here or below makes the window's creation fail.
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(panes, 3))
        return -1;
    // The panes start with no width; OnSize shares out the real one.
    for (int i = 0; i < 3; ++i) m_wndStatusBar.SetPaneInfo(i, ID_SEPARATOR, SBPS_NORMAL, 0);

    if (!m_wndZoomBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_LIST,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC | CBRS_BORDER_BOTTOM,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndZoomBar.LoadToolBar(IDR_PREVIEW_BAR))
        return -1;
    // Positions count below: the separator at 4 becomes the place of the zoom list, and 12 is the
    // full-screen button that gets a text.
    const UINT buttons[] = {ID_PREVIEW_PRINT,     ID_PREVIEW_PRINTAREA, ID_PREVIEW_RULERS, ID_SEPARATOR,
                            ID_SEPARATOR,         ID_SEPARATOR,         ID_PREVIEW_BEGIN,  ID_PREVIEW_PREV,
                            ID_PREVIEW_NEXT,      ID_PREVIEW_END,       ID_SEPARATOR,      ID_PREVIEW_SIDE,
                            ID_PREVIEW_FULLSCREEN};
    m_wndZoomBar.SetButtons(buttons, 13);
    for (int i = 0; i < 13; ++i) {
        const UINT id = m_wndZoomBar.GetItemID(i);
        if (id == ID_SEPARATOR) continue;
        UINT style = TBBS_BUTTON;
        if (id == ID_PREVIEW_PRINTAREA || id == ID_PREVIEW_RULERS || id == ID_PREVIEW_SIDE) style = TBBS_CHECKBOX;
        int image = 0;
        // The image strip has no pictures for separators, so a button's image is the number of
        // real buttons before it: 3 for ID_PREVIEW_BEGIN at position 6, 8 for the last. This must
        // run before position 4 gets its own ID, or the zoom list would count as a button.
        for (int k = 0; k < i; ++k) image += m_wndZoomBar.GetItemID(k) != ID_SEPARATOR ? 1 : 0;
        m_wndZoomBar.SetButtonInfo(i, id, style | TBBS_AUTOSIZE, image);
    }
    // For a separator the last argument is a width, which here keeps 100 pixels free for the zoom
    // list.
    m_wndZoomBar.SetButtonInfo(4, IDC_PREVIEW_ZOOM, TBBS_SEPARATOR, 100);
    CString full;
    full.LoadString(IDS_PREVIEW_FULLSCREEN);
    m_wndZoomBar.SetButtonText(12, full);

    if (!CreatePreviewZoomBox(m_wndZoomBar, 4, IDC_PREVIEW_ZOOM, m_wndZoomBar.m_comboZoom, m_wndZoomBar.m_fontZoom)) {
        // Needed on this path because it skips OnPreviewRulers, which otherwise does the layout.
        RecalcLayout();
        return 0; // the frame works without zoom list and rulers
    }

    CRect client;
    GetClientRect(&client);
    auto makeRuler = [this](bool vertical, const CRect& rect, UINT id) -> CPreviewRulerWnd* {
        auto* ruler = new CPreviewRulerWnd;
        ruler->SetVertical(vertical);
        if (!ruler->Create(nullptr, "", WS_CHILD | WS_CLIPSIBLINGS, rect, this, id)) {
            // A failed Create may already have destroyed the ruler object, so it is deleted only
            // if it is still alive.
            if (CXMLDibWnd::IsAlive(ruler)) delete ruler;
            return nullptr;
        }
        return ruler;
    };
    // Both rulers are created hidden and these rectangles are provisional; LayoutRulers gives them
    // their final place once they are shown.
    m_pHorzRuler =
        makeRuler(false, CRect(client.left, client.top, client.right, client.top + ::GetSystemMetrics(SM_CYHSCROLL)),
                  kPreviewHorzRulerId);
    m_pVertRuler =
        makeRuler(true, CRect(client.right - ::GetSystemMetrics(SM_CXVSCROLL), client.top, client.right, client.bottom),
                  kPreviewVertRulerId);
    ModifyStyle(0, WS_CLIPSIBLINGS);
    OnPreviewRulers(0, 0);
    return 0;
}

BOOL CPreviewWndFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    m_pPreviewView = dynamic_cast<CView*>(CreateView(pContext, AFX_IDW_PANE_FIRST));
    // The active view is the one that gets the toolbar's commands.
    SetActiveView(GetPreviewView());
    return TRUE;
}

void CPreviewWndFrame::OnDestroy()
{
    CFrameWnd::OnDestroy();
    // Child windows still exist while their parent handles WM_DESTROY, so the rulers are destroyed
    // by hand. The pointers are cleared so that later calls find no ruler.
    for (CPreviewRulerWnd** ruler : {&m_pHorzRuler, &m_pVertRuler}) {
        if (*ruler && ::IsWindow((*ruler)->GetSafeHwnd())) (*ruler)->DestroyWindow();
        *ruler = nullptr;
    }
}

void CPreviewWndFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    LayoutRulers();
    // A size message can arrive before OnCreate has made the status bar. The last pane takes what
    // the division leaves: a width of 1000 gives 333, 333 and 334.
    if (::IsWindow(m_wndStatusBar.GetSafeHwnd())) {
        m_wndStatusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NORMAL, cx / 3);
        m_wndStatusBar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, cx / 3);
        m_wndStatusBar.SetPaneInfo(2, ID_SEPARATOR, SBPS_NORMAL, cx - 2 * (cx / 3));
    }
}

// Keeps the address of the host's pointer, not the record, so UpdatePrintInfo picks up a record
// the host has exchanged since. The side button is enabled only for a category with a back;
// without a project it stays as it is.
void CPreviewWndFrame::SetPrintInfoSource(PrintInfo** ppPrintInfo)
{
    m_ppPrintInfo = ppPrintInfo;
    const PrintInfo* info = GetHostPrintInfo();
    if (info && info->pProject) {
        const CCategory* category = info->pProject->GetCategory();
        EnableSideButton(category && category->IsVerso());
    }
}

void CPreviewWndFrame::UpdatePrintInfo(bool bForce)
{
    CPreviewView* view = GetPreviewView();
    if (!m_ppPrintInfo || !view || !view->GetPreviewDocument()) return;
    view->GetPreviewDocument()->UpdatePrintInfo(*m_ppPrintInfo, bForce);
}

void CPreviewWndFrame::SetPageText(LPCTSTR text)
{
    if (::IsWindow(m_wndStatusBar.GetSafeHwnd())) {
        m_wndStatusBar.SetPaneText(1, text);
        // Paints the pane at once instead of waiting for the message queue to run empty.
        m_wndStatusBar.UpdateWindow();
    }
}

void CPreviewWndFrame::SetPositionText(LPCTSTR text)
{
    if (::IsWindow(m_wndStatusBar.GetSafeHwnd())) {
        m_wndStatusBar.SetPaneText(2, text);
        m_wndStatusBar.UpdateWindow();
    }
}

void CPreviewWndFrame::EnableSideButton(bool bEnable) { m_wndZoomBar.EnableButton(ID_PREVIEW_SIDE, bEnable); }

// 0 stands for no list or no selection, and OnPreviewZoom refuses it. Otherwise the choice is the
// number stored with the list item.
int CPreviewWndFrame::GetZoomChoice() const
{
    const CComboBox& combo = m_wndZoomBar.m_comboZoom;
    if (!::IsWindow(combo.GetSafeHwnd())) return 0;
    const int item = combo.GetCurSel();
    return item < 0 ? 0 : int(combo.GetItemData(item));
}

int CPreviewWndFrame::ZoomPercent(int nChoice, CSize sizePaper, CRect rectRoom, int nDpiX, int nDpiY)
{
    if (nChoice == 0) return 0;
    if (nChoice == kPreviewActualSize) return 100;
    if (nChoice != kPreviewBestFit) return nChoice;
    // The paper is in tenths of a millimetre, 254 to the inch. At 96 dpi a sheet of 2100 by 2970
    // becomes 794 by 1123 pixels.
    const CSize paper(MulDiv(sizePaper.cx, nDpiX, 254), MulDiv(sizePaper.cy, nDpiY, 254));
    if (paper.cx <= 0 || paper.cy <= 0) return 0;
    // 50 and 40 are twice the border of 25 by 20 that the view's OnUpdate hands to the layout. In
    // a room of 850 by 600 the paper above fits 1.007 times across and 0.498 times down, so the
    // result is 49 percent. A room smaller than the borders would give a negative value, which
    // becomes 0.
    const double fx = double(rectRoom.Width() - 50) / paper.cx, fy = double(rectRoom.Height() - 40) / paper.cy;
    return std::max(0, int(std::min(fx, fy) * 100.0));
}

// Answers -1 and leaves the zoom alone when there is no choice, no document or no usable result.
LRESULT CPreviewWndFrame::OnPreviewZoom(WPARAM, LPARAM lParam)
{
    CPreviewView* view = GetPreviewView();
    CPreviewDocument* doc = view ? view->GetPreviewDocument() : nullptr;
    if (lParam == 0 || !doc) return -1;
    HDC dc = ::GetDC(view->GetSafeHwnd());
    const int dpiX = ::GetDeviceCaps(dc, LOGPIXELSX), dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(view->GetSafeHwnd(), dc);
    const int percent = ZoomPercent(int(lParam), doc->GetPaperSize(), view->GetLayoutRoom(), dpiX, dpiY);
    if (percent <= 0) return -1;
    // Turns percent of real size into pixels per centimetre: 100 percent at 96 dpi gives 38. The
    // horizontal resolution serves both axes, since the document holds a single zoom.
    const int zoom = MulDiv(percent, dpiX, 254);
    if (zoom <= 0) return -1;
    doc->SetZoom(zoom);
    // Must follow SetZoom, so that the update works with the new value.
    doc->UpdatePreview();
    return 0;
}

LRESULT CPreviewWndFrame::OnPreviewSheet(WPARAM wParam, LPARAM lParam)
{
    const int sheet = int(wParam), count = int(lParam);
    // Of three sheets, the first allows only forward, the last only back and the middle one both;
    // with fewer than two sheets all four buttons are off.
    const bool back = count >= 2 && sheet != 0, forward = count >= 2 && sheet != count - 1;
    m_wndZoomBar.EnableButton(ID_PREVIEW_BEGIN, back);
    m_wndZoomBar.EnableButton(ID_PREVIEW_PREV, back);
    m_wndZoomBar.EnableButton(ID_PREVIEW_NEXT, forward);
    m_wndZoomBar.EnableButton(ID_PREVIEW_END, forward);
    return 0;
}

LRESULT CPreviewWndFrame::OnRulerMarker(WPARAM wParam, LPARAM lParam)
{
    if (CPreviewRulerWnd* r = GetRuler(int(wParam))) r->SetMarker(int(lParam), false);
    return 0;
}

LRESULT CPreviewWndFrame::OnRulerScale(WPARAM wParam, LPARAM lParam)
{
    CPreviewRulerWnd* r = GetRuler(int(wParam));
    // lParam is the address of a double in the sender, valid only during the call, so the value is
    // read here and the pointer is not kept.
    if (r && lParam) r->SetScale(*reinterpret_cast<const double*>(lParam));
    return 0;
}

LRESULT CPreviewWndFrame::OnRulerOrigin(WPARAM wParam, LPARAM lParam)
{
    if (CPreviewRulerWnd* r = GetRuler(int(wParam))) r->SetOrigin(int(lParam));
    return 0;
}

LRESULT CPreviewWndFrame::OnRulerTick(WPARAM wParam, LPARAM lParam)
{
    // A tick closer than a millimetre would never let the ruler's loop advance.
    if (CPreviewRulerWnd* r = GetRuler(int(wParam))) r->SetStep(std::max(int(lParam), 10));
    return 0;
}

LRESULT CPreviewWndFrame::OnRulerScroll(WPARAM wParam, LPARAM lParam)
{
    if (CPreviewRulerWnd* r = GetRuler(int(wParam))) r->SetOffset(int(lParam));
    return 0;
}

// Shows or hides both rulers as the document's flag says. OnCreate also calls it directly, to
// bring the new rulers into their first state.
LRESULT CPreviewWndFrame::OnPreviewRulers(WPARAM, LPARAM)
{
    CPreviewView* view = GetPreviewView();
    if (!view) return 0;
    const bool shown = view->GetPreviewDocument() && view->GetPreviewDocument()->AreRulersShown();
    for (CPreviewRulerWnd* r : {m_pHorzRuler, m_pVertRuler}) {
        if (!r || !::IsWindow(r->GetSafeHwnd())) continue;
        if (shown) {
            r->ShowWindow(SW_SHOW);
            CRect rc;
            r->GetWindowRect(&rc);
            ScreenToClient(&rc);
            r->MoveWindow(&rc);
        } else {
            r->ShowWindow(SW_HIDE);
        }
    }
    // The normal layout must come first, as it gives the view its full area back. LayoutRulers
    // cuts from the view's current rectangle, so without this step the view would shrink again
    // with every call.
    RecalcLayout(TRUE);
    LayoutRulers();
    UpdateWindow();
    return 0;
}

// With both rulers shown, a view at 0, 30 of 400 by 300 and bars of 17, the horizontal ruler gets
// 17, 30 with 383 by 17, the vertical one 0, 47 with 17 by 283, and the view's corner moves to 17,
// 47. The square where the rulers would meet stays free.
void CPreviewWndFrame::LayoutRulers()
{
    CPreviewView* view = GetPreviewView();
    if (!view) return;
    CRect v;
    view->GetWindowRect(&v);
    ScreenToClient(&v);
    CRect n = v;
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    auto visible = [](CWnd* w) { return w && ::IsWindow(w->GetSafeHwnd()) && (w->GetStyle() & WS_VISIBLE); };
    if (visible(m_pHorzRuler)) {
        m_pHorzRuler->SetWindowPos(nullptr, v.left + cx, v.top, v.Width() - cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        n.left += cx;
    }
    if (visible(m_pVertRuler)) {
        m_pVertRuler->SetWindowPos(nullptr, v.left, v.top + cy, cx, v.Height() - cy, SWP_NOZORDER | SWP_NOACTIVATE);
        n.top += cy;
    }
    // With both rulers hidden the rectangles are equal and the view is not moved.
    if (n != v) view->MoveWindow(&n);
    Invalidate(TRUE);
}

BEGIN_MESSAGE_MAP(CPreviewWndFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_MESSAGE(WM_PREVIEW_ZOOM, OnPreviewZoom)
    ON_MESSAGE(WM_PREVIEW_SHEET, OnPreviewSheet)
    ON_MESSAGE(WM_RULER_MARKER, OnRulerMarker)
    ON_MESSAGE(WM_RULER_SCALE, OnRulerScale)
    ON_MESSAGE(WM_RULER_ORIGIN, OnRulerOrigin)
    ON_MESSAGE(WM_RULER_TICK, OnRulerTick)
    ON_MESSAGE(WM_RULER_SCROLL, OnRulerScroll)
    ON_MESSAGE(WM_PREVIEW_RULERS, OnPreviewRulers)
END_MESSAGE_MAP()
