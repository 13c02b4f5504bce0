#include "mail/MailPreviewZoomBar.h"

#include "mail/MailPreviewWndFrame.h"

CMailPreviewZoomBar::CMailPreviewZoomBar() = default;
CMailPreviewZoomBar::~CMailPreviewZoomBar() = default;

void CMailPreviewZoomBar::OnDestroy()
{
    CToolBar::OnDestroy();
    m_font.DeleteObject();
}

// Without a selection the box stands for "100%", else for its first entry.
void CMailPreviewZoomBar::OnZoomSelChange()
{
    int entry = m_zoomBox.GetCurSel();
    if (entry < 0) {
        for (int i = 0; i < m_zoomBox.GetCount() && entry < 0; ++i) {
            CString text;
            m_zoomBox.GetLBText(i, text);
            if (text.Left(4).CompareNoCase("100%") == 0) entry = i;
        }
    }
    if (entry < 0 && m_zoomBox.GetCount() > 0) entry = 0;
    if (entry < 0) return;
    if (CWnd* parent = GetParent()) parent->SendMessage(MPM_SET_ZOOM, 0, LPARAM(m_zoomBox.GetItemData(entry)));
}

BEGIN_MESSAGE_MAP(CMailPreviewZoomBar, CToolBar)
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_MAIL_ZOOM_BOX, OnZoomSelChange)
END_MESSAGE_MAP()
