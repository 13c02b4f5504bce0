// A check box drawn from a strip of six box images, with its caption in Tahoma on a flat grey
// background. The six state images are rendered at each paint, so a state change is one copy.
#pragma once

#include "platform/user/Button.h"

class CFlatCheckBox : public CButton
{
public:
    // Images of the strip and of the rendered states.
    enum { Ticked, Unticked, TickedPressed, UntickedPressed, TickedDisabled, UntickedDisabled, StateCount };

    CFlatCheckBox(int nBitmapId, int nBoxSize);
    ~CFlatCheckBox() override;

    // Before the window is created.
    void SetText(const CString& text) { m_strCaption = text; }
    void SetBkColor(COLORREF color) { m_crBackground = color; }
    int GetState() const { return m_nState; }
    bool IsTicked() const { return m_bTicked; }
    bool IsBoxRight() const { return m_bBoxRight; }
    const RECT& GetFocusRect() const { return m_rcFocus; }

    void PreSubclassWindow() override;
    // Made owner-drawn from the start, so no standard check box is made under it.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT) override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void SetState(int nState);
    void SetUp();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void RenderImages();
    void ReleaseImages();
    int BandTop() const;
    void ToggleFocusRect(CDC* pDC);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnGetCheck(WPARAM, LPARAM);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM);
    DECLARE_MESSAGE_MAP()

    int PressedImage() const { return m_bTicked ? TickedPressed : UntickedPressed; }
    int PlainImage() const { return m_bTicked ? Ticked : Unticked; }

    bool m_bBoxRight = false;
    bool m_bDisabled = false;
    bool m_bTicked = false;
    int m_nState = Unticked;
    int m_nBoxSize;
    int m_nBitmapId;
    COLORREF m_crBackground = RGB(197, 196, 195);
    HBRUSH m_hBackground = nullptr;
    HBITMAP m_hStrip = nullptr;
    HBITMAP m_hImages[StateCount] = {};
    bool m_bMouseInside = false;
    bool m_bSpaceDown = false;
    bool m_bMouseDown = false;
    HFONT m_hFont = nullptr;
    CString m_strCaption;
    int m_nImageHeight = 0;
    bool m_bRenderPending = true;
    bool m_bHasFocus = false;
    bool m_bSetUp = false;
    RECT m_rcFocus = {0, 0, 0, 0};
};
