// CControlBar: a bar along an edge of its frame (tool bar, status bar), kept in place by the
// frame's RecalcLayout; its items follow the frame's commands through CCmdUI at idle time.
#pragma once

#include "platform/user/Wnd.h"

// Sent to the main window's descendants when the program becomes idle.
#define WM_IDLEUPDATECMDUI 0x0363
// Posted by a new bar: its frame lays out its bars again.
#define WM_RECALCPARENT 0x0368
#define CBRS_TOP 0x2000
#define CBRS_BOTTOM 0x8000
#define CBRS_TOOLTIPS 0x0010
#define CBRS_FLYBY 0x0020
#define CBRS_SIZE_DYNAMIC 0x0040
#define CBRS_GRIPPER 0x0080
#define CBRS_BORDER_BOTTOM 0x0800

class CFrameWnd;

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    DWORD m_dwStyle = CBRS_TOP;
    // The bar's height in its frame.
    virtual int CalcHeight() const = 0;
    // Asks the target about each item (enabled, checked, text).
    virtual void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) = 0;
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetBarStyle() const { return m_dwStyle; }
    CFrameWnd* GetParentFrame() const;

protected:
    BOOL createBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnRecalcParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
