/*
 * Loads up to four bitmaps for a button and paints the one that fits the item state handed to
 * DrawItem. The up picture is the required one: LoadBitmaps gives up without it, SizeToContent
 * measures it, and DrawItem falls back to it when a state has no picture of its own.
 */
#include "platform/user/BitmapButton.h"

#include "platform/gdi/DC.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

BOOL CBitmapButton::LoadBitmaps(LPCTSTR up, LPCTSTR sel, LPCTSTR focus, LPCTSTR disabled)
{
    // Emptying all four first keeps a picture from an earlier load from lingering when this call
    // leaves it out.
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    if (!up || !m_bitmap.LoadBitmap(up)) return FALSE;
    BOOL all = TRUE;
    if (sel && !m_bitmapSel.LoadBitmap(sel)) all = FALSE;
    if (focus && !m_bitmapFocus.LoadBitmap(focus)) all = FALSE;
    if (disabled && !m_bitmapDisabled.LoadBitmap(disabled)) all = FALSE;
    return all;
}

BOOL CBitmapButton::LoadBitmaps(UINT up, UINT sel, UINT focus, UINT disabled)
{
    return LoadBitmaps(MAKEINTRESOURCE(up), sel ? MAKEINTRESOURCE(sel) : nullptr,
                       focus ? MAKEINTRESOURCE(focus) : nullptr, disabled ? MAKEINTRESOURCE(disabled) : nullptr);
}

void CBitmapButton::SizeToContent()
{
    BITMAP bm{};
    if (!m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&bm)) return;
    SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CBitmap* pick = &m_bitmap;
    // The order ranks the states: a pressed button that also has the focus shows the pressed
    // picture.
    if ((dis->itemState & ODS_SELECTED) && m_bitmapSel.GetSafeHandle())
        pick = &m_bitmapSel;
    else if ((dis->itemState & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle())
        pick = &m_bitmapFocus;
    else if ((dis->itemState & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
        pick = &m_bitmapDisabled;
    if (!pick->GetSafeHandle()) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    CDC mem;
    mem.CreateCompatibleDC(dc);
    CBitmap* old = mem.SelectObject(pick);
    const RECT& r = dis->rcItem;
    dc->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &mem, 0, 0, SRCCOPY);
    // The old bitmap goes back in before mem is destroyed, so the member bitmap is not left
    // selected in it.
    mem.SelectObject(old);
}
