// 3-D edges and frame controls in the classic colours.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>

namespace {
// Paints a half-open rectangle: r and b lie just past the last pixel. An empty or inverted one is
// dropped, so callers may pass what remains of a tiny control. The system owns the brush, so it is
// not deleted.
void strip(HDC hdc, int l, int t, int r, int b, int color)
{
    if (r <= l || b <= t) return;
    RECT rc{l, t, r, b};
    FillRect(hdc, &rc, GetSysColorBrush(color));
}

// One border ring: top/left in `tl`, bottom/right in `br`.
void ring(HDC hdc, RECT& rc, UINT flags, int tl, int br)
{
    // Order decides the corners: bottom runs full width over the left strip, and right overwrites
    // the end of the top strip, so both shared corners take `br`.
    if (flags & BF_TOP) strip(hdc, rc.left, rc.top, rc.right, rc.top + 1, tl);
    if (flags & BF_LEFT) strip(hdc, rc.left, rc.top, rc.left + 1, rc.bottom, tl);
    if (flags & BF_BOTTOM) strip(hdc, rc.left, rc.bottom - 1, rc.right, rc.bottom, br);
    if (flags & BF_RIGHT) strip(hdc, rc.right - 1, rc.top, rc.right, rc.bottom - (flags & BF_BOTTOM ? 1 : 0), br);
    // Shrinks just the sides that were drawn, after painting, because the strips need the original
    // box. With BF_RECT, 0,0,10,10 becomes 1,1,9,9, ready for an inner ring.
    if (flags & BF_LEFT) rc.left++;
    if (flags & BF_TOP) rc.top++;
    if (flags & BF_RIGHT) rc.right--;
    if (flags & BF_BOTTOM) rc.bottom--;
}
} // namespace

BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags)
{
    if (!gdi::dc(hdc) || !rc) return FALSE;
    RECT r = *rc;
    bool flat = flags & (BF_FLAT | BF_MONO);
    UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    if (flat) {
        // BF_MONO wins when both flat flags are given.
        int c = (flags & BF_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW;
        if (outer) ring(hdc, r, flags, c, c);
        if (inner)
            ring(hdc, r, flags, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE,
                 (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
    } else {
        // The raised bit is tested first, so it wins if both are set. The inner ring below lands
        // one pixel further in because ring() has shrunk r.
        if (outer & BDR_RAISEDOUTER)
            ring(hdc, r, flags, (flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW);
        else if (outer & BDR_SUNKENOUTER)
            ring(hdc, r, flags, (flags & BF_SOFT) ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        if (inner & BDR_RAISEDINNER)
            ring(hdc, r, flags, (flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
        else if (inner & BDR_SUNKENINNER)
            ring(hdc, r, flags, (flags & BF_SOFT) ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    }
    if (flags & BF_MIDDLE)
        strip(hdc, r.left, r.top, r.right, r.bottom, flat && (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
    // Without BF_ADJUST the caller's rectangle is untouched. EDGE_RAISED with BF_RECT turns 16 by
    // 16 into 12 by 12.
    if (flags & BF_ADJUST) *rc = r;
    return TRUE;
}

namespace {
// A filled arrow triangle pointing in `dir` (0 up, 1 down, 2 left, 3 right), centred in r.
void arrow(HDC hdc, const RECT& r, int dir, int color, int shift)
{
    int w = r.right - r.left, h = r.bottom - r.top;
    // A 16 by 16 box gives (16 - 4) / 3 = 4, so the rows are 1, 3, 5 and 7 pixels wide. The floor
    // of 2 keeps a shape in tiny boxes.
    int size = std::max(2, (std::min(w, h) - 4) / 3); // half the base
    int cx = r.left + w / 2 + shift, cy = r.top + h / 2 + shift;
    HBRUSH br = GetSysColorBrush(color);
    for (int i = 0; i < size; ++i) {
        RECT line;
        switch (dir) {
        case 0: line = {cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1}; break;
        case 1: line = {cx - (size - 1 - i), cy - size / 2 + i, cx + (size - 1 - i) + 1, cy - size / 2 + i + 1}; break;
        case 2: line = {cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1}; break;
        default: line = {cx - size / 2 + i, cy - (size - 1 - i), cx - size / 2 + i + 1, cy + (size - 1 - i) + 1}; break;
        }
        FillRect(hdc, &line, br);
    }
}
} // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT rc, UINT type, UINT state)
{
    if (!gdi::dc(hdc) || !rc) return FALSE;
    RECT r = *rc;
    bool pushed = state & DFCS_PUSHED, inactive = state & DFCS_INACTIVE;
    switch (type) {
    case DFC_SCROLL: {
        if (pushed && !(state & DFCS_FLAT))
            DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_MIDDLE | BF_ADJUST);
        else
            DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0));
        int kind = int(state & 0xFF);
        // A kind other than up, left or right gets the down arrow.
        int dir = kind == DFCS_SCROLLUP ? 0 : kind == DFCS_SCROLLLEFT ? 2 : kind == DFCS_SCROLLRIGHT ? 3 : 1;
        int shift = pushed ? 1 : 0;
        if (inactive) {
            // The highlight goes first, one pixel down and right, so that the shadow arrow covers
            // it and leaves an etched rim.
            arrow(hdc, r, dir, COLOR_BTNHIGHLIGHT, shift + 1);
            arrow(hdc, r, dir, COLOR_BTNSHADOW, shift);
        } else {
            arrow(hdc, r, dir, COLOR_BTNTEXT, shift);
        }
        return TRUE;
    }
    case DFC_BUTTON: {
        UINT kind = state & 0x1F;
        if (kind == DFCS_BUTTONPUSH) {
            DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
            return TRUE;
        }
        DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillRect(hdc, &r, GetSysColorBrush(inactive || pushed ? COLOR_BTNFACE : COLOR_WINDOW));
        if (state & DFCS_CHECKED) {
            // The mark is a filled square: a 13 by 13 box leaves 9 by 9 inside the edge and a 5 by
            // 5 mark.
            RECT mark{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
            FillRect(hdc, &mark, GetSysColorBrush(inactive ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
        }
        return TRUE;
    }
    default: DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE); return TRUE;
    }
}
