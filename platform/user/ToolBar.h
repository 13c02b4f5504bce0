// CToolBar: a row of picture buttons along the top of a frame; a click sends the button's
// command to the frame, and the buttons follow the commands' CCmdUI state.
#pragma once

#include "platform/user/ControlBar.h"

#include <string>
#include <vector>

#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_CHECKED 0x0100
#define TBBS_INDETERMINATE 0x0200
#define TBBS_DISABLED 0x0400
#define TBBS_PRESSED 0x0800
#define TBBS_AUTOSIZE 0x0010
#define TBSTYLE_FLAT 0x0800
// Button texts beside the images instead of below them.
#define TBSTYLE_LIST 0x1000

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = 0xE800);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = 0xE800);
    // The buttons' pictures: a strip of images of the image size; light grey is transparent.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // The bar's resource: its buttons (from a TOOLBAR resource) and its picture strip under the
    // same id. Without a TOOLBAR resource only the 16 x 15 pictures are loaded and the buttons are
    // set afterwards with SetButtons.
    BOOL LoadToolBar(UINT nIDResource);
    // Buttons by command id; ID_SEPARATOR (0) makes a gap. Pictures go to buttons in order.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // Gives an entry a new id and style; for a separator the width is its width in pixels (room
    // for a control placed over it), for a button the index of its image.
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    // A button's text, drawn beside its image; an auto-size button grows to hold it.
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;
    int GetCount() const { return (int)m_buttons.size(); }
    int CalcHeight() const override { return m_sizeButton.cy + 6; }
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNeedText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Button
    {
        UINT id = 0;
        UINT style = 0;
        int image = -1;
        int width = 0; // separators: 0 for the standard gap
        std::string text;
        int textWidth = 0;
        // A separator widened to hold a control of the bar (the control has the separator's id).
        bool holdsControl() const;
    };
    int buttonAt(CPoint pt) const;
    int itemWidth(int i) const;
    void redraw(int i);
    void addTools();
    void addControlTool(HWND control);
    std::vector<Button> m_buttons;
    SIZE m_sizeButton{23, 22};
    SIZE m_sizeImage{16, 15};
    HIMAGELIST m_images = nullptr;
    HWND m_tip = nullptr;
    int m_pressed = -1;
    int m_hot = -1;
    bool m_tracking = false;
    DWORD m_dwCtrlStyle = 0;
};
