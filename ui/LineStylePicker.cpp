#include "ui/LineStylePicker.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/user/PaintDC.h"

BEGIN_MESSAGE_MAP(CLineStylePicker, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CLineStylePicker::CLineStylePicker()
{
    static const struct
    {
        UINT style;
        int width;
    } kTable[kCells] = {{PS_NULL, 0},    {PS_SOLID, 1},      {PS_DASH, 1},       {PS_DOT, 1},
                        {PS_DASHDOT, 1}, {PS_DASHDOTDOT, 1}, {PS_SOLID, 2},      {PS_DASH, 2},
                        {PS_DOT, 2},     {PS_DASHDOT, 2},    {PS_DASHDOTDOT, 2}, {PS_SOLID, 3}};
    for (int i = 0; i < kCells; ++i) {
        LineStyleCell& c = m_cells[i];
        c.pen.lopnStyle = kTable[i].style;
        c.pen.lopnWidth.x = kTable[i].width;
        c.pen.lopnWidth.y = 0;
        c.pen.lopnColor = 0;
        int col = i / 6, row = i % 6;
        c.rect = CRect(10 + 50 * col, 20 + 20 * row, 50 + 50 * col, 40 + 20 * row);
    }
}

void CLineStylePicker::SetColor(const COLORREF& color)
{
    for (LineStyleCell& c : m_cells) c.pen.lopnColor = color;
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CLineStylePicker::SelectStyle(UINT style, int width)
{
    m_nSelected = 0;
    for (int i = 0; i < kCells; ++i)
        if (m_cells[i].pen.lopnStyle == style && m_cells[i].pen.lopnWidth.x == width) {
            m_nSelected = i;
            return;
        }
}

LineStyleCell* CLineStylePicker::GetSelectedCell()
{
    return m_nSelected >= 0 && m_nSelected < kCells ? &m_cells[m_nSelected] : nullptr;
}

void CLineStylePicker::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    HGDIOBJ oldBrush = dc.SelectObject(::GetStockObject(WHITE_BRUSH));
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    for (int i = 0; i < kCells; ++i) {
        LineStyleCell& c = m_cells[i];
        if (i == m_nSelected) {
            CPen dotted;
            dotted.CreatePen(PS_DOT, 1, RGB(0, 0, 0));
            CPen* old = dc.SelectObject(&dotted);
            dc.Rectangle(&c.rect);
            dc.SelectObject(old);
        }
        if (c.pen.lopnStyle == PS_NULL) {
            COLORREF oldText = dc.SetTextColor(c.pen.lopnColor);
            CRect r = c.rect;
            dc.DrawText(CString("None"), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            dc.SetTextColor(oldText);
            continue;
        }
        LOGPEN lp = c.pen;
        lp.lopnWidth.x = 1;
        CPen pen;
        pen.CreatePenIndirect(&lp);
        CPen* old = dc.SelectObject(&pen);
        int mid = (c.rect.top + c.rect.bottom) / 2;
        for (int k = 0; k < c.pen.lopnWidth.x; ++k) {
            dc.MoveTo(c.rect.left, mid + k);
            dc.LineTo(c.rect.right, mid + k);
        }
        dc.SelectObject(old);
    }
    dc.SelectObject(oldBrush);
}

void CLineStylePicker::OnLButtonDown(UINT nFlags, CPoint point)
{
    for (int i = 0; i < kCells; ++i)
        if (m_cells[i].rect.PtInRect(point)) {
            m_nSelected = i;
            Invalidate(TRUE);
            UpdateWindow();
            break;
        }
    CWnd::OnLButtonDown(nFlags, point);
}
