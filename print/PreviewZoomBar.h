// The print preview's toolbar: the preview commands and, over a 100-pixel separator, the zoom
// list. A zoom chosen in the list goes to the frame as WM_PREVIEW_ZOOM. The buttons keep the
// states the frame and their own clicks give them; idle updates leave them alone.
#pragma once

#include "platform/gdi/Font.h"
#include "platform/user/ComboBox.h"
#include "platform/user/ToolBar.h"

#define IDC_PREVIEW_ZOOM 65521

class CPreviewZoomBar : public CToolBar
{
public:
    CPreviewZoomBar();
    ~CPreviewZoomBar() override;

    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
    // Enables or disables the button of a command; false when there is none.
    bool EnableButton(UINT nID, bool bEnable);
    bool IsButtonEnabled(UINT nID) const;
    // Presses or releases a check-box button.
    bool CheckButton(UINT nID, bool bChecked);
    bool IsButtonChecked(UINT nID) const;

    CFont m_fontZoom;
    CComboBox m_comboZoom;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnSelchangeZoom();
    DECLARE_MESSAGE_MAP()
};
