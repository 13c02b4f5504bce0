/*
 * Checks the Windows-style events, threads, critical sections and interlocked operations, together
 * with the MFC classes built over them. Tests observe state mostly through waits: a zero timeout
 * polls an object, while a longer one bounds how long a broken signal can hold up the run. Data
 * handed to a thread lives in the test that starts it, so the test waits for the thread before
 * reading plain results. Events carry the signals between the two sides, and handles are closed
 * once the waiting is over.
 */
#include "platform/base/Sync.h"
#include "platform/base/LastError.h"
#include "platform/mfc/CriticalSection.h"
#include "platform/mfc/Event.h"
#include "platform/mfc/SingleLock.h"
#include "platform/mfc/WinThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(Events, ManualAndAutoReset)
{
    HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE automatic = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    ASSERT_TRUE(manual && automatic);

    EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_TIMEOUT);
    SetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_OBJECT_0); // stays set
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_TIMEOUT);

    EXPECT_EQ(WaitForSingleObject(automatic, 0), (DWORD)WAIT_OBJECT_0); // initially set
    EXPECT_EQ(WaitForSingleObject(automatic, 0), (DWORD)WAIT_TIMEOUT);  // the wait reset it

    DWORD start = GetTickCount();
    EXPECT_EQ(WaitForSingleObject(automatic, 60), (DWORD)WAIT_TIMEOUT);
    // Five milliseconds of slack allow for the coarseness of the tick counter. The unsigned
    // subtraction stays right even if the counter wraps between the two readings.
    EXPECT_GE(GetTickCount() - start, 55u);

    EXPECT_TRUE(CloseHandle(manual));
    EXPECT_TRUE(CloseHandle(automatic));
}

TEST(Events, ClosedAndBadHandlesFailCleanly)
{
    HANDLE ev = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(ev));
    // The handle value is stale from here on; closing, waiting and setting must notice that and
    // report failure.
    EXPECT_FALSE(CloseHandle(ev));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(ev, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(ev));
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(0, nullptr, FALSE, 0), WAIT_FAILED);

    // This handle is valid but of the wrong kind, a different case from the closed and null
    // handles above.
    HANDLE thread = CreateThread(
        nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr);
    EXPECT_FALSE(SetEvent(thread)); // not an event
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

TEST(Events, NamedEventsAreSharedWithinTheProcess)
{
    const char* name = "Stop the image list creation!";
    HANDLE a = CreateEvent(nullptr, TRUE, FALSE, name);
    // The creation itself has to reset the error to success, because callers tell a new event from
    // an existing one by this value alone.
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SUCCESS);
    HANDLE b = CreateEvent(nullptr, FALSE, TRUE, name); // opens the first; its arguments do not apply
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    HANDLE c = OpenEvent(EVENT_ALL_ACCESS, FALSE, name);
    ASSERT_TRUE(a && b && c);
    // The two handles differ although they name one event, so closing one leaves the other usable.
    EXPECT_NE(a, b);

    // A timeout shows that the TRUE initial state passed for b was ignored; the event keeps the
    // unset state given for a.
    EXPECT_EQ(WaitForSingleObject(b, 0), (DWORD)WAIT_TIMEOUT);
    SetEvent(a);
    EXPECT_EQ(WaitForSingleObject(b, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(c, 0), (DWORD)WAIT_OBJECT_0); // manual reset, as created

    CloseHandle(a);
    ResetEvent(c); // still open through the other handles
    EXPECT_EQ(WaitForSingleObject(b, 0), (DWORD)WAIT_TIMEOUT);
    CloseHandle(b);
    CloseHandle(c);

    // Once every handle is closed the name is free again.
    EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, name), nullptr);
    // The same arguments that were ignored for b count now: the event starts set, which the wait
    // below confirms.
    HANDLE fresh = CreateEvent(nullptr, FALSE, TRUE, name);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SUCCESS);
    EXPECT_EQ(WaitForSingleObject(fresh, 0), (DWORD)WAIT_OBJECT_0);
    CloseHandle(fresh);
}

TEST(Events, WaitForMultiple)
{
    HANDLE h[3];
    for (HANDLE& x : h) x = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), (DWORD)WAIT_TIMEOUT);
    SetEvent(h[2]);
    SetEvent(h[1]);
    // The successful wait resets h[1], an auto-reset event, and leaves h[2] set; that is why the
    // next wait returns index 2.
    EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), WAIT_OBJECT_0 + 1); // the lowest set one
    EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), WAIT_OBJECT_0 + 2);

    SetEvent(h[0]);
    SetEvent(h[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, h, TRUE, 20), (DWORD)WAIT_TIMEOUT); // all: h[2] is missing
    // Waiting for all must take the events together or not at all. Had the failed wait consumed
    // h[0], this poll would time out.
    EXPECT_EQ(WaitForSingleObject(h[0], 0), (DWORD)WAIT_OBJECT_0);          // and nothing was taken
    SetEvent(h[0]);
    SetEvent(h[2]);
    EXPECT_EQ(WaitForMultipleObjects(3, h, TRUE, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), (DWORD)WAIT_TIMEOUT); // all three were taken
    for (HANDLE x : h) CloseHandle(x);
}

// Passed by pointer to workerMain, so it must outlive the thread. The flag is atomic because the
// test reads it while the thread may be running; the thread id is plain and is read after the
// thread has ended.
struct Worker
{
    HANDLE go;
    std::atomic<int> ran{0};
    DWORD threadId = 0;
};

// Records that it ran, then blocks until the test sets the event. Its return value becomes the
// thread's exit code.
DWORD WINAPI workerMain(LPVOID p)
{
    auto* w = static_cast<Worker*>(p);
    w->threadId = GetCurrentThreadId();
    w->ran = 1;
    WaitForSingleObject(w->go, INFINITE);
    return 42;
}

TEST(Threads, SuspendedStartAndWaitingForTheEnd)
{
    Worker w;
    w.go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    DWORD id = 0;
    HANDLE t = CreateThread(nullptr, 0, workerMain, &w, CREATE_SUSPENDED, &id);
    ASSERT_NE(t, nullptr);
    // Gives a thread that wrongly ignores CREATE_SUSPENDED time to show itself through the flag.
    Sleep(30);
    EXPECT_EQ(w.ran.load(), 0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, (DWORD)STILL_ACTIVE);

    // ResumeThread returns the suspend count from before the call: 1 for the thread created
    // suspended, and 0 further down, where nothing is suspended any more.
    EXPECT_EQ(ResumeThread(t), 1u);
    EXPECT_EQ(WaitForSingleObject(t, 30), (DWORD)WAIT_TIMEOUT); // blocked on the event
    SetEvent(w.go);
    EXPECT_EQ(WaitForSingleObject(t, 5000), (DWORD)WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(w.threadId, id);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(GetCurrentThreadId(), GetCurrentThreadId());
    EXPECT_EQ(ResumeThread(t), 0u);
    CloseHandle(t);
    CloseHandle(w.go);
}

UINT workerProc(LPVOID p)
{
    InterlockedIncrement(static_cast<LONG*>(p));
    return 7;
}

TEST(Threads, AfxBeginThreadWorker)
{
    LONG counter = 0;
    // Started suspended so that m_bAutoDelete can be cleared before the thread runs. Otherwise the
    // object could delete itself at the end of the thread, while the test still uses its handle.
    CWinThread* t = AfxBeginThread(workerProc, &counter, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    t->m_bAutoDelete = FALSE;
    EXPECT_NE(t->m_hThread, nullptr);
    EXPECT_EQ(GetThreadId(t->m_hThread), t->m_nThreadID);
    t->ResumeThread();
    EXPECT_EQ(WaitForSingleObject(*t, 5000), (DWORD)WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(t->m_hThread, &code);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(counter, 1);
    // With automatic deletion off, the test owns the object and frees it after its last use.
    delete t;
}

// Set by CTestThread's destructor, which makes the deletion visible to the test. It has to be
// created before the thread starts.
HANDLE g_threadGone = nullptr;

// A thread class whose InitInstance succeeds only if AfxGetThread finds this very object on the
// new thread. Run then calls ExitInstance and would end with code 3 + 5 = 8.
class CTestThread : public CWinThread
{
    DECLARE_DYNCREATE(CTestThread)
public:
    ~CTestThread() override { SetEvent(g_threadGone); }
    BOOL InitInstance() override { return AfxGetThread() == this; }
    int Run() override { return ExitInstance() + 5; }
    int ExitInstance() override { return 3; }
};
IMPLEMENT_DYNCREATE(CTestThread, CWinThread)

TEST(Threads, ThreadClassByRuntimeClassDeletesItself)
{
    g_threadGone = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    CWinThread* t = AfxBeginThread(RUNTIME_CLASS(CTestThread));
    ASSERT_NE(t, nullptr);
    // The object deletes itself, so t must not be touched from here on; the test waits on the
    // event instead of on the thread.
    EXPECT_EQ(WaitForSingleObject(g_threadGone, 5000), (DWORD)WAIT_OBJECT_0);
    CloseHandle(g_threadGone);

    EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CObject)), nullptr); // not a thread class
}

TEST(Locks, CriticalSectionIsRecursiveAndExcludesOthers)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EnterCriticalSection(&cs);

    // Carries the section to the probing thread and the outcome back. It starts as TRUE, so the
    // first expectation of FALSE fails if the thread never wrote a result.
    struct Probe
    {
        CRITICAL_SECTION* cs;
        BOOL got;
    } probe{&cs, TRUE};
    // The attempt has to come from another thread, since the owner may enter again at will. It
    // leaves the section at once after success, so a probe does not keep it locked.
    auto tryOnce = [](LPVOID p) -> DWORD {
        auto* pr = static_cast<Probe*>(p);
        pr->got = TryEnterCriticalSection(pr->cs);
        if (pr->got) LeaveCriticalSection(pr->cs);
        return 0;
    };
    HANDLE t = CreateThread(nullptr, 0, tryOnce, &probe, 0, nullptr);
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
    EXPECT_FALSE(probe.got);

    LeaveCriticalSection(&cs);
    t = CreateThread(nullptr, 0, tryOnce, &probe, 0, nullptr);
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
    EXPECT_FALSE(probe.got); // entered twice, left once

    LeaveCriticalSection(&cs);
    t = CreateThread(nullptr, 0, tryOnce, &probe, 0, nullptr);
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
    EXPECT_TRUE(probe.got);
    DeleteCriticalSection(&cs);
}

// The plain counter relies on the lock, the interlocked one on atomic increments alone, so an
// error in either mechanism shows up in its own total.
struct Shared
{
    CCriticalSection lock;
    long plain = 0;
    LONG interlocked = 0;
};

DWORD WINAPI hammer(LPVOID p)
{
    auto* s = static_cast<Shared*>(p);
    for (int i = 0; i < 20000; ++i) {
        {
            // The inner braces release the lock before the interlocked increment, which therefore
            // gets no protection from it.
            CSingleLock guard(&s->lock, TRUE);
            ++s->plain;
        }
        InterlockedIncrement(&s->interlocked);
    }
    return 0;
}

TEST(Locks, SingleLockAndInterlockedCountExactly)
{
    Shared s;
    std::vector<HANDLE> threads;
    for (int i = 0; i < 4; ++i) threads.push_back(CreateThread(nullptr, 0, hammer, &s, 0, nullptr));
    // Waits for all four threads before the totals are read: 4 threads times 20000 rounds make
    // 80000.
    EXPECT_EQ(WaitForMultipleObjects(4, threads.data(), TRUE, 20000), (DWORD)WAIT_OBJECT_0);
    for (HANDLE h : threads) CloseHandle(h);
    EXPECT_EQ(s.plain, 80000);
    EXPECT_EQ(s.interlocked, 80000);

    LONG v = 5;
    // The comparand 4 does not match 5, so nothing is stored. The old value comes back in both
    // cases, and the caller detects success by comparing it with the comparand.
    EXPECT_EQ(InterlockedCompareExchange(&v, 9, 4), 5);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(InterlockedCompareExchange(&v, 9, 5), 5);
    EXPECT_EQ(v, 9);
    EXPECT_EQ(InterlockedExchange(&v, 1), 9);
    // Unlike the exchanges, the decrement returns the new value: 1 becomes 0.
    EXPECT_EQ(InterlockedDecrement(&v), 0);
}

TEST(Locks, CEventAndSingleLockTimeout)
{
    // The arguments mean not set at first and manual reset. A successful Lock therefore does not
    // use up the signal, and ResetEvent is needed before the last wait can time out.
    CEvent ev(FALSE, TRUE);
    CSingleLock lock(&ev);
    EXPECT_FALSE(lock.Lock(10));
    EXPECT_FALSE(lock.IsLocked());
    ev.SetEvent();
    EXPECT_TRUE(lock.Lock(0));
    EXPECT_TRUE(lock.IsLocked());
    lock.Unlock();
    ev.ResetEvent();
    EXPECT_EQ(WaitForSingleObject(ev, 0), (DWORD)WAIT_TIMEOUT);
}

} // namespace
