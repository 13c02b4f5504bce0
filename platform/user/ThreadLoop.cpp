// The message loop of a user-interface thread: idle processing, pre-translation, dispatch.
#include "platform/mfc/WinApp.h"
#include "platform/mfc/WinThread.h"
#include "platform/user/ControlBar.h"
#include "platform/user/Wnd.h"
#include "platform/user/WindowInternal.h"

#include <QCoreApplication>

namespace {

thread_local CWinThread* t_loopThread = nullptr;

CWinThread* currentThread()
{
    if (t_loopThread) return t_loopThread;
    if (CWinThread* t = AfxGetThread()) return t;
    return AfxGetApp();
}

BOOL preTranslate(MSG* pMsg)
{
    CWinThread* t = currentThread();
    return t ? t->PreTranslateMessage(pMsg) : CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

int runLoop(CWinThread* t)
{
    // Without the window system nothing can ever arrive.
    if (!QCoreApplication::instance()) return t->ExitInstance();
    CWinThread* saved = t_loopThread;
    t_loopThread = t;
    BOOL idle = TRUE;
    LONG count = 0;
    MSG m;
    for (;;) {
        while (idle && !::PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE))
            if (!t->OnIdle(count++)) idle = FALSE;
        do {
            if (!t->PumpMessage()) {
                t_loopThread = saved;
                return t->ExitInstance();
            }
            if (t->IsIdleMessage(&m)) {
                idle = TRUE;
                count = 0;
            }
        } while (::PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    }
}

struct Install
{
    Install()
    {
        AfxSetThreadMessageLoop(&runLoop);
        SetPreTranslateHook(&preTranslate);
    }
} g_install;

} // namespace

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd) {
        // A thread message: the thread's own map.
        AFX_MSGCALL call{pMsg->message, pMsg->wParam, pMsg->lParam, 0, 0, 0, nullptr};
        return DispatchToMap(AfxWindowMessage, pMsg->message, 0, 0, call);
    }
    CWnd* main = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(main ? main->m_hWnd : nullptr, pMsg)) return TRUE;
    // A message for another top-level window still passes the main window.
    if (main && main->m_hWnd && ::GetAncestor(pMsg->hwnd, GA_ROOT) != main->m_hWnd &&
        !::IsChild(main->m_hWnd, pMsg->hwnd))
        return main->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // Tool bars and status bars follow their commands' state.
        if (CWnd* main = GetMainWnd(); main && main->m_hWnd)
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        return TRUE;
    }
    // Objects made for handles only, and widgets of destroyed windows, go now.
    CWnd::DeleteTempMap();
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    MSG m;
    if (!::GetMessage(&m, nullptr, 0, 0)) return FALSE;
    if (!PreTranslateMessage(&m)) {
        ::TranslateMessage(&m);
        ::DispatchMessage(&m);
    }
    return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Paints and mouse moves do not end the idle time.
    return pMsg->message != WM_PAINT && pMsg->message != WM_MOUSEMOVE && pMsg->message != WM_NCMOUSEMOVE;
}

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

CWnd* AfxGetMainWnd()
{
    CWinThread* t = currentThread();
    return t ? t->GetMainWnd() : nullptr;
}
