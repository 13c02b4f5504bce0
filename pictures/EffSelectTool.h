// Tool 3 of the picture editor: the region an effect applies to. Mode 0 is the whole picture,
// 1 a rectangle, 2 an ellipse; in modes 1 and 2 the rectangle is dragged by its inside and its
// eight handles, and a marching outline shows it while the tool is active.
#pragma once

#include "pictures/EffTool.h"

class CDC;

class CEffSelectTool : public CEffTool
{
public:
    static constexpr UINT kOutlinePeriod = 100; // ms
    static constexpr int kFirstTimerId = 100;

    CEffSelectTool();
    ~CEffSelectTool() override;

    // The selection tool of the tool list, or null.
    static CEffSelectTool* Get();

    int GetMode() const { return m_nMode; }
    // Changing the mode while active restarts the outline timer.
    void SetMode(int nMode);
    // The whole picture in mode 0, the selection in modes 1 and 2, empty otherwise.
    void GetSelectionRect(CRect& rc) const;
    const CRect& GetSelection() const { return m_rcSelection; }
    void SetSelectionRect(const CRect& rc) { m_rcSelection = rc; }
    void SetWholeRect(const CRect& rc) { m_rcWhole = rc; }
    const CRect& GetTrackRect() const { return m_rcTrack; }
    void SetTrackRect(const CRect& rc) { m_rcTrack = rc; }
    int GetFrameWidth() const { return m_nFrameWidth; }
    // Starts or stops the outline timer; the same state again does nothing.
    void SetActive(bool bActive);
    bool IsActive() const { return m_bActive; }
    UINT_PTR GetTimerId() const { return m_nTimerId; }
    int GetDraggedHandle() const { return m_nDragHandle; }

    // Handles 1 (top left) to 8 (left centre) clockwise; 0 the inside, -1 nothing (picture pixels).
    int HitTestHandle(int x, int y) const;
    CPoint GetHandlePoint(int nHandle) const;
    CRect GetHandleRect(int nHandle) const;
    HCURSOR GetHandleCursor(int nHandle) const;
    // The tracking rectangle with the handle (or, for 0, the whole rectangle) moved to the point.
    void MoveHandleTo(int nHandle, int x, int y);
    // The tracking rectangle on the view's window, XOR, so that drawing it twice takes it away.
    void DrawTrackFrame(CPictureView* pView) const;
    // One step of the marching outline onto the view's window.
    void OnOutlineTimer();
    // The outline of the selection (window pixels) with a stripe phase onto a device context.
    void DrawOutline(CDC* pDC, CPictureView* pView, int nPhase) const;
    static int GetStripePhase() { return s_nPhase; }

    void Activate() override;
    void OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point) override;

private:
    void StartTimer();
    void StopTimer();
    // A rectangle of picture pixels in window pixels of the view.
    static CRect ToWindow(CPictureView* pView, const CRect& rc);

    int m_nDragHandle = -1;
    CPoint m_ptDragOffset{0, 0};
    CRect m_rcWhole{0, 0, 0, 0};
    CRect m_rcSelection{100, 100, 200, 200};
    CRect m_rcTrack{100, 100, 200, 200};
    int m_nMode = 0;
    UINT_PTR m_nTimerId = kFirstTimerId;
    bool m_bTimerRunning = false;
    int m_nFrameWidth = 2;
    bool m_bActive = false;
    static int s_nPhase;
};
