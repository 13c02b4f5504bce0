// The rows of the property-tree control: paints them through a memory image, scrolls, and takes
// the mouse and the keyboard.
#pragma once

#include "platform/user/Wnd.h"

class CPropertyTreeCtrl;
class CPropertyTreeItem;

class CPropertyTreeListPane : public CWnd
{
public:
    CPropertyTreeListPane();
    ~CPropertyTreeListPane() override;

    void SetOwner(CPropertyTreeCtrl* pOwner) { m_pOwner = pOwner; }
    // Paints the list now, which also rebuilds the visible list the hit tests and keys use.
    void RedrawNow();
    // Recomputes the scroll range from the expanded tree and clamps the column again.
    void UpdateScrollRange();
    // The scroll algorithm for a scroll-bar request (SB_LINEDOWN ...) and a tracked position.
    void ScrollBy(UINT nSBCode, int nTrackPos);
    bool IsDragging() const { return m_bDragging; }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

private:
    void paint(HDC hdc);
    static void clearTextRects(CPropertyTreeItem* pItem);
    bool enabled() const;
    // Expands or collapses an item with children unless the target refuses (-1108).
    void toggle(CPropertyTreeItem* pItem);
    // Makes the item the only selected and the focused one, telling the target when the focus
    // changed.
    void moveFocus(CPropertyTreeItem* pItem);
    void dropHiddenFocus();
    CPropertyTreeItem* lastVisible() const;
    CPropertyTreeItem* previousVisible(CPropertyTreeItem* pItem) const;

    CPropertyTreeCtrl* m_pOwner = nullptr;
    bool m_bDragging = false;
    HCURSOR m_hDividerCursor = nullptr;
    HCURSOR m_hHandCursor = nullptr;
    int m_nDragPos = -1;
};
