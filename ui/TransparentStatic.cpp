#include "ui/TransparentStatic.h"

#include "platform/gdi/DC.h"
#include "platform/user/PaintDC.h"

IMPLEMENT_DYNAMIC(CTransparentStatic, CStatic)

BEGIN_MESSAGE_MAP(CTransparentStatic, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

UINT CTransparentStatic::TextFormat(DWORD dwStyle)
{
    UINT format = 0;
    if (dwStyle & SS_RIGHT) format |= DT_RIGHT;
    if (dwStyle & SS_CENTER) format |= DT_CENTER;
    if (dwStyle & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
    if (dwStyle & SS_NOPREFIX) format |= DT_NOPREFIX;
    switch (dwStyle & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
    default:
        if (!(dwStyle & SS_CENTERIMAGE) && !(dwStyle & 0x4) && !(dwStyle & 0x8)) format |= DT_WORDBREAK;
    }
    return format;
}

void CTransparentStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CString text;
    GetWindowText(text);
    HGDIOBJ oldFont = nullptr;
    if (HFONT font = (HFONT)SendMessage(WM_GETFONT)) oldFont = dc.SelectObject((HGDIOBJ)font);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &client, TextFormat(GetStyle()));
    if (oldFont) dc.SelectObject(oldFont);
}
