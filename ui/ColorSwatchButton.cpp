#include "ui/ColorSwatchButton.h"

#include "platform/gdi/DC.h"

void CColorSwatchButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const RECT& rc = lpDrawItemStruct->rcItem;
    pDC->FillSolidRect(&rc, m_color);

    const COLORREF white = RGB(255, 255, 255), light = RGB(223, 223, 223), black = RGB(0, 0, 0),
                   grey = RGB(128, 128, 128);
    bool pressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    COLORREF outerTL = pressed ? black : white, innerTL = pressed ? grey : light;
    COLORREF outerBR = pressed ? white : black, innerBR = pressed ? light : grey;
    int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    // one-pixel lines as solid fills: top and left, then right and bottom
    pDC->FillSolidRect(l, t, r - 1 - l, 1, outerTL);
    pDC->FillSolidRect(l, t, 1, b - 1 - t, outerTL);
    pDC->FillSolidRect(l + 1, t + 1, r - 3 - l, 1, innerTL);
    pDC->FillSolidRect(l + 1, t + 1, 1, b - 3 - t, innerTL);
    pDC->FillSolidRect(r - 1, t, 1, b - t, outerBR);
    pDC->FillSolidRect(l, b - 1, r - l, 1, outerBR);
    pDC->FillSolidRect(r - 2, t + 1, 1, b - 2 - t, innerBR);
    pDC->FillSolidRect(l + 1, b - 2, r - 2 - l, 1, innerBR);
}
