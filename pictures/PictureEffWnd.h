// One sample of the picture-effects strip: the picture reduced with the effect at one level, or a
// red-eye colour swatch, drawn into the inner area of its skin; a click applies its value.
#pragma once

#include "platform/mfc/Rect.h"
#include "ui/XMLDibWnd.h"

class CPictureInfo;

class CPictureEffWnd : public CXMLDibWnd
{
public:
    CPictureEffWnd() = default;
    ~CPictureEffWnd() override;

    float GetValue() const { return m_fValue; }
    void SetValue(float fValue) { m_fValue = fValue; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool bSelected) { m_bSelected = bSelected; }
    CPictureInfo* GetPicture() const { return m_pPicture; }
    // Takes the picture; the one held before is deleted.
    void SetPicture(CPictureInfo* pPicture);
    CRect GetInnerArea() const { return m_rcInner; }
    bool IsHover() const { return m_bHover; }

    // Registers the class "pictureeffwnd" with the UI manager's window factory.
    static void Register();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    float m_fValue = 0;
    bool m_bSelected = false;
    CPictureInfo* m_pPicture = nullptr; // owned
    CRect m_rcInner{0, 0, 0, 0};
    bool m_bTracking = false;
    bool m_bHover = false;
};

// Sends a key to the picture view of the picture editor, where there is one.
void ForwardKeyToPictureView(UINT nChar, UINT nRepCnt, UINT nFlags);
