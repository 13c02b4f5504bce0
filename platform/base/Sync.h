// Kernel objects (events, threads), waits, critical sections, interlocked operations and the
// clock. A HANDLE of a kernel object names one open reference to a kind-tagged object;
// CloseHandle and the waits accept any kind, and a closed or unknown handle fails cleanly.
#pragma once

#include "platform/base/Win32Types.h"

#include <memory>

#define MAXIMUM_WAIT_OBJECTS 64
#define STILL_ACTIVE 259
#define CREATE_SUSPENDED 0x00000004
#define EVENT_ALL_ACCESS 0x1F0003
#define EVENT_MODIFY_STATE 0x0002
#define SYNCHRONIZE 0x00100000L
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_TIME_CRITICAL 15

// ---- kernel objects ---------------------------------------------------------
// Other parts of the platform add kinds of their own (change notifications ...) by deriving
// from KernelObject; state changes are made under KernelObject::Lock() and announced with
// KernelObject::NotifyAll().
class KernelObject
{
public:
    enum Kind { kindEvent, kindThread, kindOther };
    explicit KernelObject(Kind kind) : m_kind(kind) {}
    virtual ~KernelObject() = default;
    Kind GetKind() const { return m_kind; }

    // Called with the lock held.
    virtual bool IsSignaled() const = 0;
    virtual void OnWaitSatisfied() {}

    static void Lock();
    static void Unlock();
    static void NotifyAll();

private:
    Kind m_kind;
};

HANDLE CreateKernelHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> GetKernelObject(HANDLE h); // null for a closed or unknown handle

BOOL CloseHandle(HANDLE hObject);

// ---- events -----------------------------------------------------------------
// A named event is shared within the process: creating an existing name opens it (the last
// error is then ERROR_ALREADY_EXISTS and the arguments other than the name are ignored).
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCTSTR lpName);
HANDLE OpenEvent(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCTSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);

// ---- waits ------------------------------------------------------------------
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);

// ---- threads ----------------------------------------------------------------
typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);

// The handle is signalled when the thread has ended.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId);
// Returns the previous suspend count, or (DWORD)-1 for a handle that is no thread.
DWORD ResumeThread(HANDLE hThread);
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
// Priorities are recorded but not applied.
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
int GetThreadPriority(HANDLE hThread);
DWORD GetThreadId(HANDLE hThread);
DWORD GetCurrentThreadId();
void Sleep(DWORD dwMilliseconds);

// ---- critical sections ------------------------------------------------------
// Recursive: the owning thread may enter again and leaves as often as it entered.
struct CRITICAL_SECTION
{
    void* impl;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

// ---- interlocked ------------------------------------------------------------
inline LONG InterlockedIncrement(LONG volatile* p) { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedDecrement(LONG volatile* p) { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchange(LONG volatile* p, LONG v) { return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchangeAdd(LONG volatile* p, LONG v) { return __atomic_fetch_add(p, v, __ATOMIC_SEQ_CST); }
inline LONG InterlockedCompareExchange(LONG volatile* p, LONG exchange, LONG comparand)
{
    __atomic_compare_exchange_n(p, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
inline PVOID InterlockedExchangePointer(PVOID volatile* p, PVOID v)
{
    return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST);
}

// ---- clock ------------------------------------------------------------------
// Milliseconds since an arbitrary start (the system's boot), wrapping after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
