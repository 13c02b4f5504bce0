// The scrolling view of the print preview: the document's page bitmap centred on grey at the
// chosen zoom, turned as the sheet comes out of the printer, optionally with the printer's
// printable area; it owns the preview's commands and keeps the rulers and the position text in
// step. Painting copies only the invalid area from the bitmap; it never renders.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/ScrollView.h"

class CPreviewDocument;

class CPreviewView : public CScrollView
{
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    CPreviewDocument* GetPreviewDocument() const;
    int GetScale() const { return m_nScale; }
    CRect GetPageMargin() const { return m_rectPageMargin; }
    // The client rectangle widened and heightened for the scroll bars the area needs.
    CRect GetLayoutRoom() const;
    // The ruler tick interval in tenths of a millimetre for a zoom (pixels per centimetre): a
    // tick every 25 pixels or more, never closer than a millimetre.
    static int TickStep(int nZoom);
    // The status text of the pointer at a client point: millimetres from the page's corner.
    CString PositionText(CPoint point) const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;

protected:
    void LogicalToDevice(CRect& rect);
    void DrawPrintArea(CDC* pDC);
    void ShowSheet(int nSheet);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnPreviewPrint();
    afx_msg void OnFirstSheet();
    afx_msg void OnPrevSheet();
    afx_msg void OnNextSheet();
    afx_msg void OnLastSheet();
    afx_msg void OnToggleSide();
    afx_msg void OnTogglePrintArea();
    afx_msg void OnToggleRulers();
    afx_msg void OnFullScreen();
    DECLARE_MESSAGE_MAP()

    int m_nScale = 0;
    CRect m_rectPageMargin{0, 0, 0, 0};
};
