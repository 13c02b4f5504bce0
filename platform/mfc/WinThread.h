// CWinThread: a thread of the class library. A worker thread runs its function; a thread
// class derived from CWinThread runs InitInstance, then Run, then ExitInstance.
// With m_bAutoDelete (the default) the object deletes itself, and closes m_hThread, when the
// thread ends; keep the handle valid by clearing m_bAutoDelete before resuming the thread.
#pragma once

#include "platform/base/Sync.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/CmdTarget.h"

class CWnd;
class CWinThread;
struct MSG;

typedef UINT (*AFX_THREADPROC)(LPVOID);

// The window system installs the message loop that CWinThread::Run runs on a
// user-interface thread; until then Run only calls ExitInstance.
typedef int (*AFX_THREAD_MESSAGE_LOOP)(CWinThread* pThread);
void AfxSetThreadMessageLoop(AFX_THREAD_MESSAGE_LOOP pfnLoop);

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread();
    int GetThreadPriority();
    BOOL SetThreadPriority(int nPriority);
    operator HANDLE() const { return m_hThread; }

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    virtual void Delete();

    // The message loop's parts (the window system defines them).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Called while the queue is empty, with a count from 0, until it returns FALSE.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PumpMessage();
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd();

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

private:
    static DWORD WINAPI threadEntry(LPVOID pThis);
};

// Null when the thread cannot be created, or when pThreadClass is no creatable CWinThread class.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// The CWinThread object of the calling thread, or null for a thread not started through it.
CWinThread* AfxGetThread();
