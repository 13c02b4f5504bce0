// A toolbar button of irregular shape: its window region is the shape, its pictures are bitmap
// resources of the program, and only points in its hit region press it.
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/user/Wnd.h"

class CShapedBitmapButton : public CWnd
{
    DECLARE_DYNAMIC(CShapedBitmapButton)
public:
    ~CShapedBitmapButton() override;

    // The caller keeps its regions; the window gets a copy of the shape.
    void SetShape(HRGN hWindowRgn, HRGN hHitRgn, BOOL bRedraw);
    // Normal, selected, focused and disabled pictures; the last three may be null. False when
    // the normal one, or a named optional one, is missing (the others are still loaded).
    BOOL LoadBitmaps(LPCTSTR lpszNormal, LPCTSTR lpszSelected = nullptr, LPCTSTR lpszFocus = nullptr,
                     LPCTSTR lpszDisabled = nullptr);
    bool HitTest(POINT pt) const;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS);

    // The window that gets the keys pressed on a toolbar button (the project editor's
    // templates view); the main window sets it at start-up.
    using KeyTarget = HWND (*)();
    static void SetKeyTarget(KeyTarget fn);

protected:
    void unpush();
    // The current key message to the key target, when there is one.
    void forwardKey();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnRightPress(CPoint) {}
    DECLARE_MESSAGE_MAP()

    bool m_bPressedInside = false;
    HRGN m_hClipRgn = nullptr; // owned
    HRGN m_hHitRgn = nullptr;  // owned
    CBitmap m_bitmap, m_bitmapSel, m_bitmapFocus, m_bitmapDisabled;
};

// The toolbar's "New" button: also a popup menu on a right click.
class CShapedMenuButton : public CShapedBitmapButton
{
    DECLARE_DYNAMIC(CShapedMenuButton)
public:
    static constexpr int kNewButtonId = 1228;

protected:
    void OnRightPress(CPoint point) override;
    // The right-click menu's choices go on to the main window.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int m_nLeftMenuId = -1;
    int m_nRightMenuId = -1;
};
