// The view of picture editing (UI mode 6): the picture-editing project enlarged or reduced by the
// zoom inside a margin, with an optional grid and rulers drawn into the view itself. Painting
// goes through a memory bitmap of the invalid area, snapped to whole picture pixels.
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/mfc/Rect.h"
#include "ui/XMLScrollView.h"

class CDC;
class CEffProject;
class CCmdUI;
class CPictureView;

// The editors' zoom message: wParam 0 and lParam the zoom in percent (or kBestViewZoom), or for
// the picture view a nonzero wParam n picking entry n - 1 of the toolbar's zoom list.
constexpr UINT WM_SETZOOM = 0x542;

class CPictureView : public CXMLScrollView
{
    DECLARE_DYNCREATE(CPictureView)
public:
    static constexpr int kZoomStep = 10;
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 400;
    static constexpr int kBestViewZoom = 100000;
    static constexpr COLORREF kBackground = RGB(197, 196, 195);
    static constexpr COLORREF kGridColor = RGB(132, 130, 132);
    static constexpr COLORREF kMarkerColor = RGB(100, 0, 200);

    CPictureView();
    ~CPictureView() override;

    // Where the view finds the application's picture-editing project, and whom it tells of a new
    // zoom (the group's zoom box). The shell sets both.
    using ProjectLookup = CEffProject* (*)();
    using ZoomSync = void (*)(CPictureView*, int);
    static void SetProjectLookup(ProjectLookup fn);
    static ProjectLookup GetProjectLookup();
    static void SetZoomSync(ZoomSync fn);

    // ---- the maths of the layout, for every zoom ----
    // View-logical units that hold a whole number of picture pixels: zoom / gcd(zoom, 100).
    static int ZoomUnit(int nZoom);
    // Widens the rectangle outward to multiples of the unit.
    static void SnapOut(CRect& rc, int nUnit);
    // One step in or out from the zoom (snapped to the step below first), kept in range.
    static int ZoomInStep(int nZoom);
    static int ZoomOutStep(int nZoom);
    // The zoom that fits a picture of that size with its margins into the window.
    static int BestViewZoom(CSize picture, CSize window);
    // The length the frame rulers mark at the zoom.
    static int RulerLength(int nZoom);
    // The zoom of entry n of the toolbar's zoom list (0 is best view); 0 for no entry.
    static int ZoomListEntry(int nEntry);
    // One direction's margins before and after the picture, for a client extent.
    static void Margins(int nPicture, int nZoom, int nClient, int& nBefore, int& nAfter);

    int GetZoom() const { return m_nZoom; }
    void SetZoom(int nZoom);
    void ApplyZoom(int nZoom);
    void ZoomIn(CPoint ptClient);
    void ZoomOut();
    void RecalcLayout();

    void ClientToDoc(CPoint& pt) const;
    void DocToClient(CRect& rc) const;
    void DocToClientPoint(CPoint& pt) const;
    void DeviceToLogical(CPoint& pt) const;
    void LogicalToDevice(CPoint& pt) const;

    bool IsGridShown() const { return m_bGridShown; }
    bool AreRulersShown() const { return m_bRulersShown; }
    void ToggleGrid();
    void ToggleRulers();
    int GetGridSpacing() const { return m_nGridSpacing; }
    void EditGridSpacing();
    bool IsSelected(const CObject*) const { return false; }
    // Saves a copy of the shown picture through the picture plug-ins, to a file the user picks.
    void SavePictureAs();

    CRect GetMargins() const { return CRect(m_nLeftMargin, m_nTopMargin, m_nRightMargin, m_nBottomMargin); }
    CEffProject* GetProject() const;

    void OnDraw(CDC* pDC) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Draws the snapped area (view-logical) into a device context prepared like the view.
    void DrawArea(CDC* pDC, const CRect& rcBox);
    // The tool's gesture from its press ends as its release would end it; nothing without one.
    // The main window's commands and the loss of the capture call it; the release that follows
    // then does nothing.
    void EndGesture();
    bool IsGestureInProgress() const { return m_pGestureTool != nullptr; }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The ruler markers at a client point, with the old ones taken away (XOR on the window).
    void TrackRulerMarker(CPoint ptClient);

protected:
    void DrawGrid(CDC* pDC);
    void DrawRulers(CDC* pDC);
    void DrawMarkerLines(CDC* pDC, CPoint ptLogical, CPoint scroll, bool bVertical, int nTimes);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnSetZoom(WPARAM wParam, LPARAM lParam);
    afx_msg void OnToggleGrid();
    afx_msg void OnUpdateToggleGrid(CCmdUI* pCmdUI);
    afx_msg void OnEditGridSpacing();
    afx_msg void OnIgnored();
    afx_msg void OnUpdateIgnored(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    int m_nLeftMargin = 100;
    int m_nTopMargin = 100;
    int m_nRightMargin = 100;
    int m_nBottomMargin = 100;
    int m_nGridSpacing = 100;
    int m_nZoom = 40;
    bool m_bGridShown = false;
    bool m_bRulersShown = false;
    // The tool whose press began the gesture in progress, and the last client point it saw.
    class CEffTool* m_pGestureTool = nullptr;
    CPoint m_ptLastClient{0, 0};
};
