// The frame of the print preview, a child window of the print dialog over its group box
// "Vorschau": the zoom bar, the preview view, two millimetre rulers shown on demand and a status
// bar with the sheet and the pointer's position. It routes the preview's private messages
// between the view, the toolbar, the rulers and the dialog.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/StatusBar.h"
#include "print/PreviewZoomBar.h"
#include "ui/PreviewZoomBox.h"

struct PrintInfo;
class CPreviewRulerWnd;
class CPreviewView;

// wParam 0, lParam the zoom choice (kPreviewBestFit, kPreviewActualSize or a percentage);
// -1 when the choice or the zoom it gives is 0.
#define WM_PREVIEW_ZOOM (WM_USER + 1)
// wParam the sheet (from 0), lParam the sheet count: the navigation buttons follow.
#define WM_PREVIEW_SHEET (WM_USER + 2)
// The ruler messages: wParam 0 the horizontal, 1 the vertical ruler.
#define WM_RULER_MARKER (WM_USER + 3) // lParam the pointer in view client pixels
#define WM_RULER_SCALE (WM_USER + 4)  // lParam the address of a double: pixels per tenth of a mm
#define WM_RULER_ORIGIN (WM_USER + 5) // lParam pixels from the view's edge to the page's edge
#define WM_RULER_TICK (WM_USER + 6)   // lParam the tick interval in tenths of a millimetre
#define WM_RULER_SCROLL (WM_USER + 7) // lParam the scroll position in pixels
// Shows or hides the rulers as the document's flag says.
#define WM_PREVIEW_RULERS (WM_USER + 8)
// To the print dialog: full screen on or off.
#define WM_PREVIEW_FULLSCREEN (WM_USER + 9)

// The sheet buttons share their ids with the other previews' page buttons.
#define ID_PREVIEW_BEGIN 32931
#define ID_PREVIEW_PREV 32932
#define ID_PREVIEW_END 32934
#define ID_PREVIEW_NEXT 32935

constexpr UINT kPreviewHorzRulerId = 10000;
constexpr UINT kPreviewVertRulerId = 10001;

class CPreviewWndFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CPreviewWndFrame)
public:
    CPreviewWndFrame();
    ~CPreviewWndFrame() override;

    CPreviewView* GetPreviewView() const;
    void SetPrintInfoSource(PrintInfo** ppPrintInfo);
    PrintInfo* GetHostPrintInfo() const { return m_ppPrintInfo ? *m_ppPrintInfo : nullptr; }
    void UpdatePrintInfo(bool bForce);
    void SetPageText(LPCTSTR lpszText);
    void SetPositionText(LPCTSTR lpszText);
    void EnableSideButton(bool bEnable);
    void LayoutRulers();
    CPreviewZoomBar& GetZoomBar() { return m_wndZoomBar; }
    CStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CPreviewRulerWnd* GetRuler(int nRuler) const
    {
        return nRuler == 0 ? m_pHorzRuler : nRuler == 1 ? m_pVertRuler : nullptr;
    }
    // The zoom item selected in the zoom list, or 0 when none is.
    int GetZoomChoice() const;

    // The percentage a zoom choice gives for paper (tenths of a millimetre) in room (pixels) at
    // the screen's resolution; 0 for no choice or a page that does not fit at all.
    static int ZoomPercent(int nChoice, CSize sizePaper, CRect rectRoom, int nDpiX, int nDpiY);

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnPreviewZoom(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPreviewSheet(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRulerMarker(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRulerScale(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRulerOrigin(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRulerTick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRulerScroll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPreviewRulers(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CPreviewZoomBar m_wndZoomBar;
    CPreviewRulerWnd* m_pHorzRuler = nullptr;
    CPreviewRulerWnd* m_pVertRuler = nullptr;
    PrintInfo** m_ppPrintInfo = nullptr;
    CView* m_pPreviewView = nullptr;
    CStatusBar m_wndStatusBar;
};
