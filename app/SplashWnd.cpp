/*
 * Creates a hidden owner window and the visible splash owned by it, which keeps the splash off the
 * taskbar. The splash is created at 0,0 and centred while WM_CREATE is handled, before it shows. A
 * close request takes effect only after AllowClose.
 */
#include "app/SplashWnd.h"

#include "core/XmlHelpers.h"

BEGIN_MESSAGE_MAP(CSplashWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd() = default;

CSplashWnd::~CSplashWnd()
{
    // The owner may never have been created, or may be gone already.
    if (m_wndOwner.GetSafeHwnd()) m_wndOwner.DestroyWindow();
}

BOOL CSplashWnd::Create()
{
    LPCTSTR ownerClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    if (!ownerClass) return FALSE;
    if (!m_wndOwner.CreateEx(0, ownerClass, "splash", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr))
        return FALSE;
    int width = 0, height = 0;
    XmlGetIntAttribute(m_pElement, "width", width);
    XmlGetIntAttribute(m_pElement, "height", height);
    LPCTSTR splashClass = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!splashClass) return FALSE;
    return CreateEx(0, splashClass, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, m_wndOwner.m_hWnd, nullptr);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes CreateEx fail, and Create with it.
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CenterWindow();
    return 0;
}

void CSplashWnd::OnClose()
{
    // Alt+F4 and the desktop's close requests end here until start-up allows the close.
    if (m_bMayClose) DestroyWindow();
}
