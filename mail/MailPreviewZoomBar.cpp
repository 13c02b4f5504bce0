/*
 * Passes the zoom chosen in the box to the parent frame as MPM_SET_ZOOM; a negative result from
 * the box is dropped. The font is freed after the base class has handled the window's destruction.
 */
#include "mail/MailPreviewZoomBar.h"

#include "mail/MailPreviewWndFrame.h"
#include "ui/PreviewZoomBox.h"

CMailPreviewZoomBar::CMailPreviewZoomBar() = default;
CMailPreviewZoomBar::~CMailPreviewZoomBar() = default;

void CMailPreviewZoomBar::OnDestroy()
{
    CToolBar::OnDestroy();
    m_font.DeleteObject();
}

void CMailPreviewZoomBar::OnZoomSelChange()
{
    const int zoom = PreviewZoomOfBox(m_zoomBox);
    if (zoom < 0) return;
    if (CWnd* parent = GetParent()) parent->SendMessage(MPM_SET_ZOOM, 0, LPARAM(zoom));
}

BEGIN_MESSAGE_MAP(CMailPreviewZoomBar, CToolBar)
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_MAIL_ZOOM_BOX, OnZoomSelChange)
END_MESSAGE_MAP()
