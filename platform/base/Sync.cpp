/*
 * Implements Win32 events, threads, waits, critical sections and tick counts on the C++ standard
 * library. A handle is the address of a HandleRecord that shares ownership of a KernelObject;
 * functions look it up in the table of live records under one mutex, then read or change the
 * object. Changes that can end a wait notify the one condition variable, and waiters test their
 * own objects again. The mutex is not recursive, so code that holds it must use lookup and
 * addHandle, not the public functions that lock it. Critical sections stand apart, each with its
 * own recursive mutex.
 */
#include "platform/base/Sync.h"
#include "platform/base/LastError.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// One lock and one condition for every kernel object keep waits on several objects simple.
// They are never destroyed: threads may still use them while the process exits.
std::mutex& kernelMutex()
{
    static std::mutex* m = new std::mutex;
    return *m;
}

std::condition_variable& kernelCondition()
{
    static std::condition_variable* c = new std::condition_variable;
    return *c;
}

// One record per handle; several may point at one object, as when a named event is created twice,
// and each is closed on its own.
struct HandleRecord
{
    std::shared_ptr<KernelObject> object;
};

struct Tables
{
    std::unordered_set<HandleRecord*> handles;
    // Weak, so a name does not keep its event alive; an expired entry stays until CreateEvent
    // replaces it.
    std::unordered_map<std::string, std::weak_ptr<KernelObject>> names;
};

Tables& tables()
{
    static Tables* t = new Tables;
    return *t;
}

class EventObject : public KernelObject
{
public:
    EventObject(bool manualReset, bool initial) : KernelObject(kindEvent), m_manual(manualReset), m_signaled(initial) {}
    bool IsSignaled() const override { return m_signaled; }
    // Runs under the lock as the wait succeeds, so an auto-reset event lets one waiter through per
    // signal; others that wake find it unset.
    void OnWaitSatisfied() override
    {
        if (!m_manual) m_signaled = false;
    }
    bool m_manual;
    bool m_signaled;
};

class ThreadObject : public KernelObject
{
public:
    ThreadObject() : KernelObject(kindThread) {}
    bool IsSignaled() const override { return m_ended; }
    // Never cleared once set, so an ended thread stays signaled for later waits.
    bool m_ended = false;
    DWORD m_exitCode = STILL_ACTIVE;
    DWORD m_id = 0;
    DWORD m_suspendCount = 0;
    int m_priority = THREAD_PRIORITY_NORMAL;
};

// Starts at 1 because 0 in t_threadId means no id yet.
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

// Caller holds the lock.
std::shared_ptr<KernelObject> lookup(HANDLE h)
{
    auto* rec = static_cast<HandleRecord*>(h);
    auto& t = tables();
    // Membership is tested before rec is read, so the freed record of a closed handle is not
    // touched.
    if (!rec || t.handles.find(rec) == t.handles.end()) return nullptr;
    return rec->object;
}

HANDLE addHandle(std::shared_ptr<KernelObject> object)
{
    auto* rec = new HandleRecord{std::move(object)};
    tables().handles.insert(rec);
    return rec;
}

// The kind tag stands in for a dynamic cast, so T and kind must match at the call. Caller holds
// the lock.
template <class T> std::shared_ptr<T> lookupAs(HANDLE h, KernelObject::Kind kind)
{
    auto obj = lookup(h);
    if (!obj || obj->GetKind() != kind) return nullptr;
    return std::static_pointer_cast<T>(obj);
}

} // namespace

void KernelObject::Lock() { kernelMutex().lock(); }
void KernelObject::Unlock() { kernelMutex().unlock(); }
void KernelObject::NotifyAll() { kernelCondition().notify_all(); }

HANDLE CreateKernelHandle(std::shared_ptr<KernelObject> object)
{
    if (!object) return nullptr;
    std::lock_guard<std::mutex> lock(kernelMutex());
    return addHandle(std::move(object));
}

std::shared_ptr<KernelObject> GetKernelObject(HANDLE h)
{
    std::lock_guard<std::mutex> lock(kernelMutex());
    return lookup(h);
}

BOOL CloseHandle(HANDLE h)
{
    std::shared_ptr<KernelObject> last; // released outside the lock
    {
        std::lock_guard<std::mutex> lock(kernelMutex());
        auto* rec = static_cast<HandleRecord*>(h);
        auto& t = tables();
        if (!rec || t.handles.erase(rec) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Moved out so that a destructor run by the last reference does not execute under the
        // lock, where taking it again would deadlock.
        last = std::move(rec->object);
        delete rec;
    }
    return TRUE;
}

// ---- events -----------------------------------------------------------------

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCTSTR lpName)
{
    std::lock_guard<std::mutex> lock(kernelMutex());
    auto& t = tables();
    if (lpName && *lpName) {
        auto it = t.names.find(lpName);
        if (it != t.names.end()) {
            // A live event of that name is shared: the caller gets a new handle, and bManualReset
            // and bInitialState are ignored.
            if (auto existing = it->second.lock()) {
                if (existing->GetKind() != KernelObject::kindEvent) {
                    SetLastError(ERROR_INVALID_HANDLE);
                    return nullptr;
                }
                SetLastError(ERROR_ALREADY_EXISTS);
                return addHandle(existing);
            }
        }
    }
    auto ev = std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE);
    if (lpName && *lpName) t.names[lpName] = ev;
    SetLastError(ERROR_SUCCESS);
    return addHandle(ev);
}

HANDLE OpenEvent(DWORD, BOOL, LPCTSTR lpName)
{
    std::lock_guard<std::mutex> lock(kernelMutex());
    auto& t = tables();
    if (lpName && *lpName) {
        auto it = t.names.find(lpName);
        if (it != t.names.end()) {
            auto existing = it->second.lock();
            if (existing && existing->GetKind() == KernelObject::kindEvent) return addHandle(existing);
        }
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

static BOOL changeEvent(HANDLE h, bool signaled)
{
    std::lock_guard<std::mutex> lock(kernelMutex());
    auto ev = lookupAs<EventObject>(h, KernelObject::kindEvent);
    if (!ev) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    ev->m_signaled = signaled;
    // All waiters share the condition, so waking just one might pick a thread that waits for
    // something else.
    if (signaled) kernelCondition().notify_all();
    return TRUE;
}

BOOL SetEvent(HANDLE h) { return changeEvent(h, true); }
BOOL ResetEvent(HANDLE h) { return changeEvent(h, false); }

// ---- waits ------------------------------------------------------------------

DWORD WaitForSingleObject(HANDLE h, DWORD ms) { return WaitForMultipleObjects(1, &h, FALSE, ms); }

DWORD WaitForMultipleObjects(DWORD n, const HANDLE* handles, BOOL bWaitAll, DWORD ms)
{
    if (n == 0 || n > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::unique_lock<std::mutex> lock(kernelMutex());
    // Holding the objects keeps them valid through the wait if another thread closes a handle.
    std::vector<std::shared_ptr<KernelObject>> objects(n);
    for (DWORD i = 0; i < n; ++i) {
        objects[i] = lookup(handles[i]);
        if (!objects[i]) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
    }
    // Fixed once, so wakes for other objects do not stretch the wait: woken at 20 ms of 50, it
    // sleeps about 30 more. Not used when ms is INFINITE.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (bWaitAll) {
            bool all = true;
            // Nothing is consumed until all are signaled; otherwise an auto-reset event could be
            // used up by a wait that still goes on.
            for (auto& o : objects) all = all && o->IsSignaled();
            if (all) {
                for (auto& o : objects) o->OnWaitSatisfied();
                return WAIT_OBJECT_0;
            }
        } else {
            for (DWORD i = 0; i < n; ++i) {
                if (objects[i]->IsSignaled()) {
                    objects[i]->OnWaitSatisfied();
                    return WAIT_OBJECT_0 + i;
                }
            }
        }
        if (ms == 0) return WAIT_TIMEOUT;
        if (ms == INFINITE) {
            kernelCondition().wait(lock);
        } else if (kernelCondition().wait_until(lock, deadline) == std::cv_status::timeout) {
            ms = 0; // one last look, then time out
        }
    }
}

// ---- threads ----------------------------------------------------------------

DWORD GetCurrentThreadId()
{
    if (t_threadId == 0) t_threadId = g_nextThreadId++;
    return t_threadId;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID param, DWORD flags,
                    LPDWORD lpThreadId)
{
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto th = std::make_shared<ThreadObject>();
    th->m_id = g_nextThreadId++;
    th->m_suspendCount = (flags & CREATE_SUSPENDED) ? 1 : 0;
    HANDLE h = CreateKernelHandle(th);
    try {
        // The lambda's copy of th keeps the object alive after its handle is closed. Being
        // detached, the thread is waited for through m_ended, not joined.
        std::thread([th, start, param] {
            t_threadId = th->m_id;
            {
                std::unique_lock<std::mutex> lock(kernelMutex());
                // A suspended start stops here until ResumeThread brings the count to 0; start
                // then runs without the lock.
                kernelCondition().wait(lock, [&] { return th->m_suspendCount == 0; });
            }
            DWORD code = start(param);
            std::lock_guard<std::mutex> lock(kernelMutex());
            // The code is stored under the same lock as m_ended, so a waiter that sees the end
            // reads the final code, not STILL_ACTIVE.
            th->m_exitCode = code;
            th->m_ended = true;
            kernelCondition().notify_all();
        }).detach();
    } catch (const std::system_error&) {
        CloseHandle(h);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (lpThreadId) *lpThreadId = th->m_id;
    return h;
}

DWORD ResumeThread(HANDLE h)
{
    std::lock_guard<std::mutex> lock(kernelMutex());
    auto th = lookupAs<ThreadObject>(h, KernelObject::kindThread);
    if (!th) {
        SetLastError(ERROR_INVALID_HANDLE);
        return (DWORD)-1;
    }
    DWORD previous = th->m_suspendCount;
    // The first call on a thread created suspended gives 1 and lets it run; a further call gives 0
    // and changes nothing.
    if (previous > 0 && --th->m_suspendCount == 0) kernelCondition().notify_all();
    return previous;
}

BOOL GetExitCodeThread(HANDLE h, LPDWORD lpExitCode)
{
    std::lock_guard<std::mutex> lock(kernelMutex());
    auto th = lookupAs<ThreadObject>(h, KernelObject::kindThread);
    if (!th || !lpExitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *lpExitCode = th->m_exitCode;
    return TRUE;
}

BOOL SetThreadPriority(HANDLE h, int nPriority)
{
    std::lock_guard<std::mutex> lock(kernelMutex());
    auto th = lookupAs<ThreadObject>(h, KernelObject::kindThread);
    if (!th) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    th->m_priority = nPriority;
    return TRUE;
}

int GetThreadPriority(HANDLE h)
{
    std::lock_guard<std::mutex> lock(kernelMutex());
    auto th = lookupAs<ThreadObject>(h, KernelObject::kindThread);
    return th ? th->m_priority : 0x7FFFFFFF;
}

DWORD GetThreadId(HANDLE h)
{
    std::lock_guard<std::mutex> lock(kernelMutex());
    auto th = lookupAs<ThreadObject>(h, KernelObject::kindThread);
    return th ? th->m_id : 0;
}

void Sleep(DWORD ms)
{
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// ---- critical sections ------------------------------------------------------

void InitializeCriticalSection(LPCRITICAL_SECTION cs) { cs->impl = new std::recursive_mutex; }

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD)
{
    InitializeCriticalSection(cs);
    return TRUE;
}

// Recursive: a thread may enter again, and must leave as many times before another gets in.
void EnterCriticalSection(LPCRITICAL_SECTION cs) { static_cast<std::recursive_mutex*>(cs->impl)->lock(); }
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return static_cast<std::recursive_mutex*>(cs->impl)->try_lock(); }
void LeaveCriticalSection(LPCRITICAL_SECTION cs) { static_cast<std::recursive_mutex*>(cs->impl)->unlock(); }

// No thread may hold or wait for the section here; entering it afterwards needs a new
// initialization.
void DeleteCriticalSection(LPCRITICAL_SECTION cs)
{
    delete static_cast<std::recursive_mutex*>(cs->impl);
    cs->impl = nullptr;
}

// ---- clock ------------------------------------------------------------------

ULONGLONG GetTickCount64()
{
    struct timespec ts;
    // Monotonic, so setting the wall clock does not disturb intervals; 12 s and 345678901 ns give
    // 12345 ms.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (ULONGLONG)ts.tv_sec * 1000 + (ULONGLONG)ts.tv_nsec / 1000000;
}

// Wraps after 2^32 ms, about 49.7 days; an unsigned difference still holds across one wrap: 0x10 -
// 0xFFFFFFF0 = 0x20.
DWORD GetTickCount() { return (DWORD)GetTickCount64(); }
