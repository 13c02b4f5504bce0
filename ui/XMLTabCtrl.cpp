/*
 * Paints the tabs itself and suppresses the background and frame painting of the standard control.
 */
#include "ui/XMLTabCtrl.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

IMPLEMENT_DYNAMIC(CXMLTabCtrl, CTabCtrl)

BEGIN_MESSAGE_MAP(CXMLTabCtrl, CTabCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

void CXMLTabCtrl::DrawItem(LPDRAWITEMSTRUCT d)
{
    // itemID is unsigned; the value that means no item turns negative in the cast.
    if (!d || int(d->itemID) < 0) return;
    HDC hdc = d->hDC;
    RECT rc = d->rcItem;
    HBRUSH br = CreateSolidBrush(kTabColor);
    FillRect(hdc, &rc, br);
    DeleteObject(br);

    char text[kMaxCaption + 1] = {0};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = kMaxCaption + 1;
    GetItem(int(d->itemID), &item);
    // Ends the text in the buffer whatever GetItem did. A caption is cut after 99 characters.
    text[kMaxCaption] = 0;

    // The captions in the strip's own font, the one its tabs are measured with.
    HFONT font = (HFONT)SendMessage(WM_GETFONT);
    HGDIOBJ oldFont = font ? SelectObject(hdc, font) : nullptr;
    COLORREF old = ::SetTextColor(hdc, RGB(255, 255, 255));
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, old);
    if (oldFont) SelectObject(hdc, oldFont);
}

// TRUE reports the background as erased, so the control does not fill it before the tabs are
// drawn.
BOOL CXMLTabCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// Not calling Default() here is what leaves the frame unpainted.
void CXMLTabCtrl::OnNcPaint() {}
