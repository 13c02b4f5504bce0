// The frame-line style chooser of the border and table pages: twelve fixed cells, each a pen
// style and width (or "None"), one of them selected. It sends nothing; the owner reads the
// selected cell.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/Wnd.h"

struct LineStyleCell
{
    LOGPEN pen;
    CRect rect;
};

class CLineStylePicker : public CWnd
{
public:
    static constexpr int kCells = 12;

    CLineStylePicker();
    ~CLineStylePicker() override = default;

    void SetColor(const COLORREF& color);
    // The first cell with this style and width; cell 0 when none has them. No repaint.
    void SelectStyle(UINT style, int width);
    // Null when the selection lies outside the cells.
    LineStyleCell* GetSelectedCell();
    const LineStyleCell& Cell(int i) const { return m_cells[i]; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    LineStyleCell m_cells[kCells];
    int m_nSelected = 0;
};
