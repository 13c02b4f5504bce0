// The base of the scrolling views. It never shows native scroll bars: it scrolls through its
// frame's skinned scroll bars, steps 5 pixels per code 6/7 and hands its scroll position and the
// mouse to the frame's rulers. A subclass turns its zoom into SetVirtualSize.
#pragma once

#include "platform/user/Wnd.h"
#include "ui/XMLZoneSet.h"

#include <vector>

class CDC;
class CXMLScrollViewFrame;

class CXMLScrollView : public CWnd, public CXMLZoneSet {
    DECLARE_DYNCREATE(CXMLScrollView)
public:
    CXMLScrollView();
    ~CXMLScrollView() override;
    // Whether a view object still exists (a failed creation may have deleted it).
    static bool IsAlive(const CXMLScrollView* p);

    virtual bool OnParentResized(SIZE* pDesign, SIZE* pNew);
    virtual void UpdateFrameScrollBars();
    virtual void SetVirtualSize(int cx, int cy);
    virtual bool CreateChildren();
    virtual CWnd* CreateChild(IXMLElement*, bool) { return nullptr; }
    virtual void OnDraw(CDC* pDC);

    // Scrolls to (x, y) within the scroll range and moves the rulers.
    void ScrollTo(int x, int y);
    POINT GetScrollPosition() const { return m_ptScroll; }
    SIZE GetTotalSize() const { return m_sizeTotal; }
    void Show(bool bShow) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }

    static constexpr int kStep = 5;

protected:
    CXMLScrollViewFrame* frame() const;
    void PostNcDestroy() override { delete this; }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    std::vector<CWnd*> m_children;  // not owned

private:
    void scroll(bool bVertical, UINT nCode, UINT nPos);

    SIZE m_sizeTotal{0, 0};
    POINT m_ptScroll{0, 0};
};
