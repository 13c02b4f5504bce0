/*
 * Creates the skin's splash window and later closes it, using the window handle to tell whether it
 * still exists.
 */
#include "app/SplashThread.h"

#include "app/SplashWnd.h"

BOOL CSplashThread::InitInstance()
{
    if (!m_pUIManager) return FALSE;
    CXMLDibWnd* wnd = m_pUIManager->CreateCustomWindow("splashwnd", nullptr);
    auto* splash = dynamic_cast<CSplashWnd*>(wnd);
    if (!splash) {
        delete wnd;
        return FALSE;
    }
    if (!splash->Create()) {
        // A failed creation may already have deleted the object, hence the test.
        if (CXMLDibWnd::IsAlive(splash)) delete splash;
        return FALSE;
    }
    m_pSplashWnd = splash;
    m_hSplash = splash->m_hWnd;
    m_pMainWnd = splash;
    return TRUE;
}

void CSplashThread::HideSplash()
{
    if (!m_hSplash || !::IsWindow(m_hSplash)) return;
    // Has to come first, since CSplashWnd::OnClose ignores WM_CLOSE until then.
    m_pSplashWnd->AllowClose();
    ::SendMessage(m_hSplash, WM_CLOSE, 0, 0);
    m_pSplashWnd = nullptr;
    m_pMainWnd = nullptr;
    m_hSplash = nullptr;
}
