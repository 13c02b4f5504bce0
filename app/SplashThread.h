// The splash window's thread. Windows live on the user-interface thread, so this "thread" runs
// there too: the UI manager starts it, lets its window take its messages and paint while
// start-up goes on, and has it close the window at the end of start-up.
#pragma once

#include "ui/XMLUIManager.h"

class CSplashWnd;

class CSplashThread : public CSplashThreadBase
{
public:
    // The skin's custom window "splashwnd", created by CSplashWnd::Create; FALSE when the skin
    // gives none or it cannot be created.
    BOOL InitInstance() override;
    // Allows the close and sends the window WM_CLOSE; it destroys itself and its owner.
    void HideSplash() override;

private:
    CSplashWnd* m_pSplashWnd = nullptr;
    HWND m_hSplash = nullptr; // tells whether the window (and so the object) is still there
};
