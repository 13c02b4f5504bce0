// CSplitterWnd: a static splitter of rows and columns of panes, resized by dragging its bars.
#pragma once

#include "platform/user/View.h"

#include <vector>

// Call CreateStatic first, then CreateView for each cell: CreateView checks its indices against
// the grid and makes the panes children of this window.
class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);
    CWnd* GetPane(int row, int col) const;
    // Row 1, column 2 is AFX_IDW_PANE_FIRST + 18. The factor 16 must stay at least as large as the
    // column limit in CreateStatic.
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_cols; }
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    virtual void RecalcLayout();
    void PostNcDestroy() override;

    // Thickness of a bar in pixels, shared by layout, hit testing and painting.
    static constexpr int kBar = 6;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    struct Info
    {
        // ideal is what was asked for, min the lower bound for it, and cur what the last layout
        // gave; cur can be below min when space runs out.
        int ideal = 0, min = 0, cur = 0;
    };
    int barAt(CPoint pt, bool& vertical) const;
    void layoutOne(std::vector<Info>& v, int total);
    int m_rows = 0, m_cols = 0;
    std::vector<Info> m_rowInfo, m_colInfo;
    // Index of the pane before the bar being dragged, -1 when there is no drag; m_dragVertical
    // tells whether it indexes columns or rows.
    int m_dragBar = -1;
    bool m_dragVertical = false;
};
