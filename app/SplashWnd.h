// The splash window shown while start-up loads plug-ins, types and printers: the skin's window
// class "splashwnd", centred on the screen at the skin's size. The user cannot close it; only
// start-up does, after allowing it.
#pragma once

#include "ui/XMLDibWnd.h"

class CSplashWnd : public CXMLDibWnd
{
public:
    CSplashWnd();
    // Destroys the owner window as well.
    ~CSplashWnd() override;

    using CXMLDibWnd::Create;
    // Creates an invisible owner window and the splash window owned by it, visible, with the
    // "width" and "height" of the window's element; false when either cannot be made.
    BOOL Create();
    void AllowClose() { m_bMayClose = TRUE; }
    CWnd* GetOwnerWindow() { return &m_wndOwner; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

    BOOL m_bMayClose = FALSE;
    CWnd m_wndOwner;
};
