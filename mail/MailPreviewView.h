// The scrolling view of the mail preview: the document's rendered page, centred or with a
// margin of 10 pixels on the button-shadow colour, enlarged by zooms above 100 %.
#pragma once

#include "platform/Afx.h"
#include "platform/user/ScrollView.h"

class CMailPreviewDocument;

class CMailPreviewView : public CScrollView
{
    DECLARE_DYNCREATE(CMailPreviewView)
public:
    CMailPreviewView();
    ~CMailPreviewView() override;

    CMailPreviewDocument* GetPreviewDocument() const;
    int GetDrawZoom() const { return m_zoom; }
    CRect GetMargins() const { return m_margins; }
    void LogicalToDeviceRect(CRect& rect);
    // The area the page is centred and fitted in.
    CRect GetFitArea() const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnFrontBack();
    afx_msg void OnFirstPage();
    afx_msg void OnLastPage();
    DECLARE_MESSAGE_MAP()

private:
    int m_zoom = 0;
    CRect m_margins{0, 0, 0, 0};
};
