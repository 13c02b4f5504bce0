// Owner-drawn controls: a reflected WM_DRAWITEM or WM_MEASUREITEM goes to the control's own
// DrawItem/MeasureItem. Their base versions only set baseDraw, which hands the message back
// (FALSE) so that the owner's own handler draws.
#pragma once

#include "platform/user/WinUser.h"

template <class Draw, class Measure>
BOOL ReflectOwnerDraw(bool& baseDraw, UINT message, LPARAM lParam, LRESULT* pResult, Draw draw, Measure measure)
{
    baseDraw = false;
    if (message == WM_DRAWITEM)
        draw((LPDRAWITEMSTRUCT)lParam);
    else
        measure((LPMEASUREITEMSTRUCT)lParam);
    if (baseDraw) return FALSE;
    if (pResult) *pResult = TRUE;
    return TRUE;
}
