/*
 * Keeps one pen and one brush as GDI handles and selects them into a device context for the life
 * of a Selection. Pen and Brush compare the wanted description with the one the kept handle was
 * made from and replace the handle when they differ. Kept handles stay with CDrawTools, so a
 * Selection has to end before its tools are asked for another description or destroyed; a brush
 * made for one draw belongs to the Selection.
 */
#include "drawing/DrawTools.h"

#include <algorithm>

CDrawTools::~CDrawTools()
{
    if (m_pen) ::DeleteObject(m_pen);
    if (m_brush) ::DeleteObject(m_brush);
}

HPEN CDrawTools::Pen(const LOGPEN& lp)
{
    if (m_pen && lp.lopnStyle == m_lp.lopnStyle && lp.lopnWidth.x == m_lp.lopnWidth.x &&
        lp.lopnWidth.y == m_lp.lopnWidth.y && lp.lopnColor == m_lp.lopnColor)
        return m_pen;
    if (m_pen) ::DeleteObject(m_pen);
    LOGPEN copy = lp;
    m_pen = ::CreatePenIndirect(&copy);
    // Stored even when creation fails: the null handle makes the next call try again.
    m_lp = lp;
    return m_pen;
}

HBRUSH CDrawTools::Brush(const LOGBRUSH& lb, bool& owned)
{
    LOGBRUSH copy = lb;
    owned = lb.lbStyle != BS_SOLID && lb.lbStyle != BS_HOLLOW && lb.lbStyle != BS_HATCHED;
    // A pattern's bitmap may change under its handle: made from it on every draw.
    if (owned) return ::CreateBrushIndirect(&copy);
    if (m_brush && lb.lbStyle == m_lb.lbStyle && lb.lbColor == m_lb.lbColor && lb.lbHatch == m_lb.lbHatch)
        return m_brush;
    if (m_brush) ::DeleteObject(m_brush);
    m_brush = ::CreateBrushIndirect(&copy);
    m_lb = lb;
    return m_brush;
}

CDrawTools::Selection::Selection(HDC hdc, CDrawTools& tools, const LOGPEN& lp, const LOGBRUSH& lb, bool filled,
                                 int effectType, int penWidth)
    : m_hdc(hdc)
{
    HGDIOBJ b = ::GetStockObject(NULL_BRUSH);
    if (filled && effectType <= 0) {
        bool mine = false;
        HBRUSH brush = tools.Brush(lb, mine);
        if (!brush) return;
        if (mine) m_owned = brush;
        b = brush;
    }
    // No pen only for a record without width: a width scaled down to 0 still draws one pixel wide.
    HGDIOBJ p = ::GetStockObject(NULL_PEN);
    if (lp.lopnWidth.x != 0) {
        LOGPEN copy = lp;
        copy.lopnWidth.x = std::max(penWidth, 0);
        if (HPEN pen = tools.Pen(copy)) p = pen;
    }
    m_oldBrush = ::SelectObject(hdc, b);
    m_oldPen = ::SelectObject(hdc, p);
    ok = true;
}

CDrawTools::Selection::~Selection()
{
    if (ok) {
        ::SelectObject(m_hdc, m_oldBrush);
        ::SelectObject(m_hdc, m_oldPen);
    }
    // Freed only after the old brush is selected again, since GDI does not delete a selected
    // brush.
    if (m_owned) ::DeleteObject(m_owned);
}
