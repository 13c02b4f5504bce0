// The design generator's notice: a small self-drawn window over the wizard view that explains the
// mode, with a close button "x" and the check box "Diese Meldung nicht mehr anzeigen", which
// writes "wizard_warning" (section "Settings") at once: 1 means the notice is not shown again.
// The object deletes itself with its window.
#pragma once

#include "platform/gdi/Font.h"
#include "platform/mfc/Collections.h"
#include "platform/user/Button.h"
#include "platform/user/Wnd.h"
#include "ui/FlatCheckBox.h"

class CDesignGeneratorPopupWnd : public CWnd
{
public:
    enum { kCloseButton = 1000, kCheckBox = 1001 };

    CDesignGeneratorPopupWnd();
    ~CDesignGeneratorPopupWnd() override;

    void SetTipText(const CString& strTitle, const CString& strText, BOOL bRedraw);
    // Each at least 3.
    void SetMargins(int nHorizontal, int nVertical);
    // At least 2.
    void SetLineSpace(int nSpace);
    // Lays the notice out at the point, owned by the parent, and shows it without activating it;
    // nStyle 1 adds an inner frame. False when the window cannot be made.
    virtual BOOL Show(CPoint point, CWnd* pParent, UINT nStyle, UINT nDelay, BOOL bCenterHorizontally);

    // What the design generator's group does each time it is shown: unless "wizard_warning" is 1,
    // the notice in *ppSlot is replaced by a new one over the view, centred over its owner. The
    // slot is emptied when the notice goes.
    static void ShowForWizardView(CWnd* pView, CDesignGeneratorPopupWnd** ppSlot);
    // Destroys the notice of the slot, if any (the group is hidden).
    static void RemoveNotice(CDesignGeneratorPopupWnd** ppSlot);

    const CStringArray& GetLines() const { return m_lines; }
    const CRect& GetLayoutRect() const { return m_rcWindow; }
    int GetTextTop() const;

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnClose();
    afx_msg void OnCheckBox();
    DECLARE_MESSAGE_MAP()

private:
    CStringArray m_lines;
    CRect m_rcWindow;
    CRect m_rcShadow;
    CWnd* m_pParent = nullptr;
    COLORREF m_crBackground = RGB(197, 196, 195);
    COLORREF m_crText;
    CString m_strTitle;
    CString m_strText;
    UINT m_nDelay = 0;
    UINT m_nTimerId = 1;
    UINT m_nStyle = 0;
    int m_nLineSpace = 18;
    int m_nHorzMargin = 20;
    int m_nVertMargin = 10;
    CButton m_closeButton;
    CFlatCheckBox m_checkBox;
    CFont m_font;
    CFont m_boldFont;
    CDesignGeneratorPopupWnd** m_ppSlot = nullptr;
};
