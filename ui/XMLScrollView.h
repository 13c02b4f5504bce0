// The base of the scrolling views: the class library's scroll view with a skin's zones and a
// tooltip. It never shows native scroll bars: it scrolls through its frame's skinned scroll bars,
// steps 5 pixels per code 6/7 and hands its scroll position and the mouse to the frame's rulers.
// Drawing goes through OnPrepareDC, so the zones and a subclass's content are painted at the
// scrolled position. A subclass turns its zoom into SetVirtualSize.
#pragma once

#include "platform/user/ScrollView.h"
#include "platform/user/ToolTipCtrl.h"
#include "ui/XMLZoneSet.h"

#include <vector>

class CDC;
class CXMLScrollViewFrame;

class CXMLScrollView : public CScrollView, public CXMLZoneSet
{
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
    // The zones that meet the clip box, at the scrolled position OnPrepareDC gives the DC.
    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The wheel's scrolling moves the rulers and the frame's scroll bars along.
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

    // Scrolls to (x, y) within the scroll range and moves the rulers.
    void ScrollTo(int x, int y);
    void Show(bool bShow) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

    static constexpr int kStep = 5;

protected:
    CXMLScrollViewFrame* frame() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    std::vector<CWnd*> m_children; // not owned
    CToolTipCtrl m_toolTip;

private:
    void scroll(bool bVertical, UINT nCode, UINT nPos);
};
