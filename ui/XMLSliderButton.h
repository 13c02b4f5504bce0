// The thumb of a skinned slider or scroll bar: dragged along a track in its parent, it maps its
// left (or top) coordinate to a value and reports it.
#pragma once

#include "ui/XMLBitmapButton.h"

class CXMLSliderButton : public CXMLBitmapButton
{
    DECLARE_DYNAMIC(CXMLSliderButton)
public:
    static CXMLSliderButton* CreateFromXML(CWnd* pParent, IXMLElement* pElement);

    // Ignored when maximum < minimum.
    void SetRange(int nMin, int nMax);
    void SetPixelRange(int nMinPixel, int nMaxPixel);
    int GetPos() const { return m_nPos; }
    // Clamped into the range; moves the thumb, no notification.
    void SetPos(int nPos);
    // Outside the range only the stored position is clamped; inside the thumb moves and the
    // parent's parent gets a scroll message.
    void SetPosAndNotify(int nPos);
    void SetVertical(bool b) { m_bVertical = b; }
    void SetNotifyWhileDragging(bool b) { m_bNotifyWhileDragging = b; }
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = m_nMin;
        nMax = m_nMax;
    }
    void GetPixelRange(int& nMinPixel, int& nMaxPixel) const
    {
        nMinPixel = m_nMinPixel;
        nMaxPixel = m_nMaxPixel;
    }
    bool IsVertical() const { return m_bVertical; }

    int ValueFromPixel(int c) const;
    int PixelFromValue(int value) const;

protected:
    void moveTo(int c);
    int thumbCoord() const; // left (top) in the parent
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    bool m_bVertical = false;
    bool m_bNotifyWhileDragging = true;
    int m_nPos = 0;
    int m_nMax = -1;
    int m_nMin = -1;
    int m_nMaxPixel = 500;
    int m_nMinPixel = 0;
    CPoint m_ptPress{0, 0};
    bool m_bDragging = false;
};
