// The skinned window that holds one scrolling view, up to two rulers and up to two skinned scroll
// bars; it places the view between them and keeps the rulers in step with the view.
#pragma once

#include "ui/XMLDibWnd.h"

class CXMLRulerWnd;
class CXMLScrollbar;
class CXMLScrollView;

class CXMLScrollViewFrame : public CXMLDibWnd
{
    DECLARE_DYNCREATE(CXMLScrollViewFrame)
public:
    CXMLScrollViewFrame() = default;

    CXMLScrollView* GetView() const { return m_pView; }
    CXMLScrollbar* GetHScrollBar() const { return m_pHBar; }
    CXMLScrollbar* GetVScrollBar() const { return m_pVBar; }
    CXMLRulerWnd* GetHRuler() const { return m_pHRuler; }
    CXMLRulerWnd* GetVRuler() const { return m_pVRuler; }

    void SetRulersVisible(bool bShow);
    bool AreRulersVisible() const { return m_bRulersShown; }
    void SetRulerOrigin(int x, int y);
    void SetRulerLengths(int nHorizontal, int nVertical);
    void SetRulerZoom(double dHorizontal, double dVertical);
    void SetRulerScroll(int x, int y);
    void UpdateScrollBars(int nHRange, int nVRange, POINT* pScrollPos);
    // The point in the view's client coordinates.
    void ShowMousePos(POINT* pPoint);

    CWnd* CreateCustomChild(IXMLElement* pElement) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void layoutView();
    void updateRulerOffsets();
    CRect rectInClient(CWnd* w) const;

    CXMLRulerWnd* m_pHRuler = nullptr;
    CXMLRulerWnd* m_pVRuler = nullptr;
    CXMLScrollbar* m_pHBar = nullptr;
    CXMLScrollbar* m_pVBar = nullptr;
    CXMLScrollView* m_pView = nullptr;
    bool m_bRulersShown = true;
    POINT m_ptRulerOrigin{0, 0};
    POINT m_ptView{0, 0};
};
