// The template manager's status bar: a text over pane 0 and a progress control over pane 1.
#pragma once

#include "platform/gdi/Font.h"
#include "platform/user/ProgressCtrl.h"
#include "platform/user/Static.h"
#include "platform/user/StatusBar.h"

class CTplManagerStatusBar : public CStatusBar
{
    DECLARE_DYNAMIC(CTplManagerStatusBar)
public:
    CStatic* GetTextCtrl() const { return m_pText; }
    CProgressCtrl* GetProgressCtrl() const { return m_pProgress; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
    void PlaceControls();

    CFont* m_pFont = nullptr;
    CStatic* m_pText = nullptr;
    CProgressCtrl* m_pProgress = nullptr;
};
