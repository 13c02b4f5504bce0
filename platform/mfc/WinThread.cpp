/*
 * Starts threads and ties each to its CWinThread object. AfxBeginThread creates the object and
 * startThread starts it suspended, sets the priority and then lets it run; threadEntry, on the new
 * thread, calls either the worker function or the InitInstance and Run path and finally Delete.
 * The object is shared by the starting and the started thread, so the order of these steps decides
 * when it may still be touched.
 */
#include "platform/mfc/WinThread.h"

#include <atomic>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {
// Atomic because one thread may install the loop while others read it in Run.
std::atomic<AFX_THREAD_MESSAGE_LOOP> g_messageLoop{nullptr};
thread_local CWinThread* t_currentThread = nullptr;
} // namespace

void AfxSetThreadMessageLoop(AFX_THREAD_MESSAGE_LOOP pfnLoop) { g_messageLoop = pfnLoop; }

CWinThread* AfxGetThread() { return t_currentThread; }

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{}

CWinThread::~CWinThread()
{
    // Closing the handle does not stop the thread.
    if (m_hThread) ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // Started suspended so that the handle and id are in place before the thread can end.
    DWORD id = 0;
    HANDLE h = ::CreateThread(lpSecurityAttrs, nStackSize, threadEntry, this, CREATE_SUSPENDED, &id);
    if (!h) return FALSE;
    m_hThread = h;
    m_nThreadID = id;
    // Once resumed, the thread may end and delete this object, so the call uses the local handle
    // and no member is read afterwards.
    if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(h);
    return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

// FALSE sends a class that does not override this straight to ExitInstance without Run.
BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::Run()
{
    if (AFX_THREAD_MESSAGE_LOOP loop = g_messageLoop) return loop(this);
    return ExitInstance();
}

int CWinThread::ExitInstance() { return 0; }

void CWinThread::Delete()
{
    // After this the object may be gone; callers must not touch it again.
    if (m_bAutoDelete) delete this;
}

DWORD WINAPI CWinThread::threadEntry(LPVOID p)
{
    auto* self = static_cast<CWinThread*>(p);
    t_currentThread = self;
    UINT code;
    if (self->m_pfnThreadProc)
        code = self->m_pfnThreadProc(self->m_pThreadParams);
    else if (self->InitInstance())
        code = (UINT)self->Run();
    else
        code = (UINT)self->ExitInstance();
    // Cleared before Delete so that AfxGetThread cannot return a deleted object; the exit code is
    // already in a local.
    t_currentThread = nullptr;
    self->Delete();
    return code;
}

static CWinThread* startThread(CWinThread* t, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                               LPSECURITY_ATTRIBUTES sa)
{
    // Suspended whatever the caller asked, so that the priority is in place before the thread runs
    // its first instruction.
    if (!t->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, sa)) {
        t->Delete();
        return nullptr;
    }
    t->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED)) t->ResumeThread();
    return t;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pfnThreadProc) return nullptr;
    return startThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // The check comes before creation and is what makes the static_cast below valid.
    if (!pThreadClass || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return nullptr;
    CObject* obj = pThreadClass->CreateObject();
    if (!obj) return nullptr;
    return startThread(static_cast<CWinThread*>(obj), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}
