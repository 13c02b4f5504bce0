// The resource manager's status bar: a text field over the first pane and a progress bar over
// the second.
#pragma once

#include "platform/user/StatusBar.h"

class CFont;
class CProgressCtrl;
class CStatic;

class CResManagerStatusBar : public CStatusBar
{
public:
    CResManagerStatusBar() = default;
    ~CResManagerStatusBar() override;

    CStatic* GetTextField() const { return m_pText; }
    CProgressCtrl* GetProgressBar() const { return m_pProgress; }
    // Places the two controls over their panes.
    void PlaceControls();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void freeControls();

    CFont* m_pFont = nullptr;
    CStatic* m_pText = nullptr;
    CProgressCtrl* m_pProgress = nullptr;
};
