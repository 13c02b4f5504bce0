// CScrollView: a view over a larger area, scrolled by its scroll messages; drawing is shifted by
// the position in OnPrepareDC.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/View.h"

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();

    static const SIZE sizeDefault;
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const { return m_pos; }
    CSize GetTotalSize() const { return m_total; }
    void ScrollToPosition(POINT pt);
    void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) override;
    // Scrolls by a scroll code; TRUE when the position changed.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    // Scrolls by a distance in pixels, kept inside the area; TRUE when the position changed.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

    int m_nMapMode = MM_TEXT;
    CSize m_total{0, 0};
    CSize m_page{0, 0};
    CSize m_line{0, 0};
    CPoint m_pos{0, 0};

private:
    void updateBars();
    int scrollOne(int bar, UINT code, UINT pos);
};
