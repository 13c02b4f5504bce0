/*
 * Switches toolbar buttons on, off, pressed or released by changing their style bits, and sends a
 * zoom picked in the combo box to the parent window. The style is the one place where a button's
 * state is kept, so the two query methods read it back from there.
 */
#include "print/PreviewZoomBar.h"

#include "platform/user/MessageMap.h"
#include "print/PreviewWndFrame.h"
#include "ui/PreviewZoomBox.h"

CPreviewZoomBar::CPreviewZoomBar() = default;
CPreviewZoomBar::~CPreviewZoomBar() = default;

void CPreviewZoomBar::OnUpdateCmdUI(CCmdTarget*, BOOL) {}

bool CPreviewZoomBar::EnableButton(UINT nID, bool bEnable)
{
    // A negative index means the bar has no button for this command; the style is then left alone.
    const int i = CommandToIndex(nID);
    if (i < 0) return false;
    const UINT style = GetButtonStyle(i);
    SetButtonStyle(i, bEnable ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED));
    return true;
}

bool CPreviewZoomBar::CheckButton(UINT nID, bool bChecked)
{
    const int i = CommandToIndex(nID);
    if (i < 0) return false;
    const UINT style = GetButtonStyle(i);
    const UINT wanted = bChecked ? (style | TBBS_CHECKED) : (style & ~TBBS_CHECKED);
    // The style is set only when it changes, so a repeated call does nothing.
    if (wanted != style) SetButtonStyle(i, wanted);
    return true;
}

bool CPreviewZoomBar::IsButtonChecked(UINT nID) const
{
    const int i = CommandToIndex(nID);
    return i >= 0 && (GetButtonStyle(i) & TBBS_CHECKED);
}

bool CPreviewZoomBar::IsButtonEnabled(UINT nID) const
{
    const int i = CommandToIndex(nID);
    return i >= 0 && !(GetButtonStyle(i) & TBBS_DISABLED);
}

void CPreviewZoomBar::OnDestroy()
{
    CToolBar::OnDestroy();
    m_fontZoom.DeleteObject();
}

void CPreviewZoomBar::OnSelchangeZoom()
{
    const int zoom = PreviewZoomOfBox(m_comboZoom);
    // Below 0 the box gives no zoom to pass on.
    if (zoom < 0) return;
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_PREVIEW_ZOOM, 0, LPARAM(zoom));
}

BEGIN_MESSAGE_MAP(CPreviewZoomBar, CToolBar)
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_PREVIEW_ZOOM, OnSelchangeZoom)
END_MESSAGE_MAP()
