// The skinned scroll bar: a step button at each end (ids 1001 and 1002) and a thumb on a track.
// It reports to its parent with WM_HSCROLL/WM_VSCROLL and three codes only: 5 with the position
// in the high word, 6 one step back and 7 one step forward.
#pragma once

#include "ui/XMLDibWnd.h"

// The thumb's message to its scroll bar or slider while it is dragged; wParam = position.
#define WM_XMLSLIDER_DRAGGED (WM_USER + 212)

class CXMLSliderButton;

class CXMLScrollbar : public CXMLDibWnd
{
    DECLARE_DYNCREATE(CXMLScrollbar)
public:
    CXMLScrollbar() = default;

    // A range with maximum < minimum is stored, but the thumb keeps its old range and positions
    // are kept inside the last valid range.
    void SetRange(int nMin, int nMax);
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = m_nMin;
        nMax = m_nMax;
    }
    // Both keep the position inside the range.
    void SetPos(int nPos);
    void SetPosNotify(int nPos);
    int GetPos() const { return m_nPos; }
    bool IsVertical() const { return m_bVertical; }
    void SetSliderNotify(bool bNotify);
    void SetPair(int a, int b)
    {
        m_pair[0] = a;
        m_pair[1] = b;
    }
    void GetPair(int& a, int& b) const
    {
        a = m_pair[0];
        b = m_pair[1];
    }

    CWnd* GetDecrementButton() const { return m_pDec; }
    CWnd* GetIncrementButton() const { return m_pInc; }
    CXMLSliderButton* GetThumb() const { return m_pThumb; }
    // The thumb's smallest and largest left (top) coordinate.
    void GetPixelRange(int& nMin, int& nMax) const
    {
        nMin = m_nMinPixel;
        nMax = m_nMaxPixel;
    }

    bool LayoutFromDll(SIZE* pParentDesign, SIZE* pParentNew) override;
    CObject* CreateChild(IXMLElement* pElement, bool bChild) override;

protected:
    // The thumb of a "sliderbutton" element and the step button of a "timerbmpbutton" element;
    // null when the element makes none.
    virtual CXMLSliderButton* CreateThumb(IXMLElement* pElement);
    virtual CWnd* CreateStepButton(IXMLElement* pElement);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnThumbDragged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int length(CWnd* w) const;
    void updatePixelRange(int nOwnLength);
    int clamp(int nPos) const;
    UINT scrollMessage() const { return m_bVertical ? WM_VSCROLL : WM_HSCROLL; }

    CWnd* m_pDec = nullptr;
    CWnd* m_pInc = nullptr;
    CXMLSliderButton* m_pThumb = nullptr;
    bool m_bVertical = false;
    int m_pair[2] = {5, 5};
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    int m_nMinPixel = 0;
    int m_nMaxPixel = 0;
    // The range the position is kept in: the last one with maximum >= minimum.
    int m_nValidMin = 0;
    int m_nValidMax = 100;
};
