/*
 * Paints the pane that shows the control's focused item, or a hint or nothing when no item is
 * focused. WM_PAINT and RedrawNow both go through paint, which reads the focused item, flags,
 * colour and enabled state from the owner afresh, so no text is kept here. The picture is built in
 * a memory bitmap and copied in one step; as it covers the whole client area, background erasing
 * is suppressed.
 */
#include "undo/PropertyTreeInfoPane.h"

#include "undo/PropertyTreeCtrl.h"

#include "platform/gdi/DC.h"
#include "platform/user/PaintDC.h"

BEGIN_MESSAGE_MAP(CPropertyTreeInfoPane, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CPropertyTreeInfoPane::OnEraseBkgnd(CDC*) { return TRUE; }

void CPropertyTreeInfoPane::OnPaint()
{
    CPaintDC dc(this);
    paint(dc.GetSafeHdc());
}

void CPropertyTreeInfoPane::RedrawNow()
{
    // Draws at once rather than through WM_PAINT; a pane that is hidden or not yet created is
    // skipped.
    if (!GetSafeHwnd() || !IsWindowVisible()) return;
    HDC hdc = ::GetDC(m_hWnd);
    paint(hdc);
    ::ReleaseDC(m_hWnd, hdc);
}

void CPropertyTreeInfoPane::paint(HDC target)
{
    if (!m_pOwner) return;
    CRect rc;
    GetClientRect(&rc);
    if (rc.Width() <= 0 || rc.Height() <= 0) return;
    HDC hdc = ::CreateCompatibleDC(target);
    HBITMAP bmp = ::CreateCompatibleBitmap(target, rc.Width(), rc.Height());
    HGDIOBJ oldBmp = ::SelectObject(hdc, bmp);
    CDC dc;
    dc.Attach(hdc);
    dc.FillSolidRect(&rc, m_pOwner->GetBackColor());
    RECT edge = rc;
    ::DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
    CRect inner = rc;
    inner.DeflateRect(4, 4);

    CString title, text;
    if (CPropertyTreeItem* f = m_pOwner->GetFocusedItem()) {
        title = f->GetLabel();
        text = f->GetDescription();
    } else if (m_pOwner->GetFlags() & PTS_INFOHINT) {
        title = "No Item Selected";
        text = "Select an item to see its description.";
    }
    const bool on = m_pOwner->IsWindowEnabled();
    ::SetTextColor(hdc, ::GetSysColor(on ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    ::SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(hdc, CPropertyTreeCtrl::GetBoldFont());
    RECT rcTitle = inner;
    ::DrawText(hdc, title, title.GetLength(), &rcTitle, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);
    // Only the height is wanted: an empty title is measured as "X", so the description keeps its
    // place. With a title 16 pixels high the text starts at 4 + 16 = 20.
    RECT rcMeasure = inner;
    ::DrawText(hdc, title.IsEmpty() ? "X" : (LPCTSTR)title, title.IsEmpty() ? 1 : title.GetLength(), &rcMeasure,
               DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX | DT_CALCRECT);
    ::SelectObject(hdc, CPropertyTreeCtrl::GetNormalFont());
    RECT rcText = inner;
    rcText.top += rcMeasure.bottom - rcMeasure.top;
    ::DrawText(hdc, text, text.GetLength(), &rcText, DT_WORDBREAK | DT_LEFT | DT_TOP | DT_NOPREFIX);
    ::SelectObject(hdc, oldFont);
    ::BitBlt(target, 0, 0, rc.Width(), rc.Height(), hdc, 0, 0, SRCCOPY);
    ::SelectObject(hdc, oldBmp);
    ::DeleteObject(bmp);
}
