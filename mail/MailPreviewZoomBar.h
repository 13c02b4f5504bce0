// The bar of the mail preview: the zoom box over its first entry, the first-page and last-page
// buttons. A zoom chosen in the box goes to the frame as MPM_SET_ZOOM.
#pragma once

#include "platform/Afx.h"
#include "platform/gdi/Font.h"
#include "platform/user/ComboBox.h"
#include "platform/user/ToolBar.h"

#define IDC_MAIL_ZOOM_BOX 65521

class CMailPreviewZoomBar : public CToolBar
{
public:
    CMailPreviewZoomBar();
    ~CMailPreviewZoomBar() override;

    CFont m_font;
    CComboBox m_zoomBox;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnZoomSelChange();
    DECLARE_MESSAGE_MAP()
};
