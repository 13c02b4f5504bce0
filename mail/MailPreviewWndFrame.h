// The frame of the mail preview, a child window of the mail preview page: the zoom bar above the
// preview view; it turns zoom choices into the document's zoom and keeps the page buttons.
#pragma once

#include "mail/MailPreviewZoomBar.h"
#include "platform/Afx.h"
#include "platform/user/FrameWnd.h"
#include "ui/PreviewZoomBox.h"

// wParam 0, lParam a zoom percentage, kZoomBestFit or kZoomActualSize; 0, or -1 when nothing
// changed.
#define MPM_SET_ZOOM (WM_USER + 1)
// wParam the current page, lParam the page count; 0.
#define MPM_PAGE_INFO (WM_USER + 2)

constexpr int kZoomBestFit = kPreviewBestFit;
constexpr int kZoomActualSize = kPreviewActualSize;

#define ID_MAIL_FIRST_PAGE 32931
#define ID_MAIL_PREVIOUS_PAGE 32932
#define ID_MAIL_LAST_PAGE 32934
#define ID_MAIL_NEXT_PAGE 32935
#define ID_MAIL_FRONT_BACK 32936
#define IDR_MAIL_PREVIEW_BAR 731

class CMailPreviewView;

class CMailPreviewWndFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMailPreviewWndFrame)
public:
    CMailPreviewWndFrame();
    ~CMailPreviewWndFrame() override;

    CMailPreviewView* GetPreviewView() const;
    CMailPreviewZoomBar& GetZoomBar() { return m_zoomBar; }
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg LRESULT OnSetZoom(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPageInfo(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdatePageCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CRect BestFitArea() const;
    CMailPreviewZoomBar m_zoomBar;
    CView* m_view = nullptr;
    bool m_backEnabled = false;    // first and previous page
    bool m_forwardEnabled = false; // next and last page
};
