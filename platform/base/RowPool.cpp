/*
 * Runs a row range as numbered bands that threads claim from a shared counter. Run decides whether
 * the work is worth splitting, claims the pool through m_busy, publishes a Job on its own stack
 * and wakes helpers through one event each. It then takes bands itself and waits on m_finished
 * before the Job goes out of scope. Helpers sleep in WorkerMain between jobs and are reused.
 */
#include "platform/base/RowPool.h"

#include "platform/base/Sync.h"

#include <algorithm>
#include <exception>
#include <thread>

struct CRowPool::Job
{
    LONG begin, end, grain, bands;
    const std::function<void(LONG, LONG)>* body;
    LONG volatile next = 0;
    LONG volatile done = 0;
    LONG volatile stop = 0;
    LONG volatile failed = 0;
    // Written by the thread that first sets failed and read by Run after the helpers have
    // finished, so it needs no lock.
    std::exception_ptr error;

    // Runs the next band; false when none is left.
    bool RunBand()
    {
        if (stop) return false;
        // The increment gives each band number to one thread. next runs past bands, because a
        // thread still asking at the end gets a number too high and stops.
        const LONG band = InterlockedIncrement(&next) - 1;
        if (band >= bands) return false;
        const LONG first = begin + band * grain, last = std::min(end, first + grain);
        try {
            (*body)(first, last);
        } catch (...) {
            // The first failure stops the job and goes to the caller.
            if (InterlockedExchange(&failed, 1) == 0) error = std::current_exception();
            InterlockedExchange(&stop, 1);
            return false;
        }
        InterlockedExchangeAdd(&done, last - first);
        return true;
    }
};

namespace {
struct WorkerStart
{
    CRowPool* pool;
    HANDLE wake;
};
} // namespace

CRowPool& CRowPool::Shared()
{
    // Never destroyed: the workers wait on it until the process ends.
    static CRowPool* pool = new CRowPool;
    return *pool;
}

CRowPool::CRowPool()
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    m_limit = (int)std::min<unsigned>(cores, kMaxThreads);
}

void CRowPool::SetThreadLimit(int nThreads) { m_limit = std::clamp(nThreads, 1, kMaxThreads); }

DWORD WINAPI CRowPool::WorkerMain(LPVOID pParam)
{
    // Copy and free the start block, which StartWorkers handed over when CreateThread succeeded.
    const WorkerStart start = *static_cast<WorkerStart*>(pParam);
    delete static_cast<WorkerStart*>(pParam);
    CRowPool& pool = *start.pool;
    for (;;) {
        if (WaitForSingleObject(start.wake, INFINITE) != WAIT_OBJECT_0) return 1;
        Job* job = pool.m_pJob;
        while (job->RunBand()) {}
        // The last helper out wakes Run. The job must not be touched after the decrement, since
        // Run may return and its stack frame vanish.
        if (InterlockedDecrement(&pool.m_running) == 0) SetEvent(pool.m_finished);
    }
    return 0;
}

// Called with the pool held busy.
bool CRowPool::StartWorkers(int nWanted)
{
    if (!m_finished) m_finished = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    if (!m_finished) return false;
    while (m_started < nWanted) {
        // Auto-reset, so one SetEvent releases one round of work.
        HANDLE wake = CreateEvent(nullptr, FALSE, FALSE, nullptr);
        if (!wake) break;
        auto* start = new WorkerStart{this, wake};
        HANDLE thread = CreateThread(nullptr, 0, WorkerMain, start, 0, nullptr);
        if (!thread) {
            delete start;
            CloseHandle(wake);
            break;
        }
        CloseHandle(thread);
        m_wake[m_started++] = wake;
    }
    return m_started > 0;
}

bool CRowPool::Run(LONG begin, LONG end, int64_t pixelsPerRow, LONG grain, const std::function<void(LONG, LONG)>& body,
                   const std::function<bool(LONG)>& progress)
{
    if (end <= begin) return true;
    const LONG rows = end - begin;
    const int64_t work = (int64_t)rows * std::max<int64_t>(pixelsPerRow, 1);
    // One thread per kSplitThreshold pixels: 2000 rows of 1000 pixels give 2000000 / 262144 = 7
    // threads, if the limit allows.
    int threads = (int)std::min<int64_t>(m_limit, std::max<int64_t>(work / kSplitThreshold, 1));
    threads = std::min<int>(threads, rows);
    const bool split = threads > 1 && InterlockedCompareExchange(&m_busy, 1, 0) == 0;
    if (split && !StartWorkers(threads - 1)) {
        InterlockedExchange(&m_busy, 0);
        return Run(begin, end, 0, grain, body, progress);
    }
    if (grain == 0)
        grain = split ? std::max<LONG>(1, rows / (threads * 4)) : rows;
    else if (grain < 0)
        grain = split ? std::max<LONG>(-grain, rows / (threads * 4)) : rows;
    Job job;
    job.begin = begin;
    job.end = end;
    job.grain = grain;
    // Rounded up: 1000 rows on 4 threads give a grain of 1000 / 16 = 62 and 17 bands, the last
    // with 8 rows.
    job.bands = (rows + grain - 1) / grain;
    job.body = &body;
    if (!split) {
        while (job.RunBand())
            if (progress && !progress(job.done)) return false;
        if (job.error) std::rethrow_exception(job.error);
        return true;
    }
    const int helpers = std::min(threads - 1, m_started);
    m_pJob = &job;
    // The count must stand before the first wake, or a quick helper would decrement a stale value.
    InterlockedExchange(&m_running, helpers);
    for (int i = 0; i < helpers; ++i) SetEvent(m_wake[i]);
    bool ok = true;
    while (job.RunBand())
        if (progress && !progress(job.done)) {
            InterlockedExchange(&job.stop, 1);
            ok = false;
        }
    WaitForSingleObject(m_finished, INFINITE);
    m_pJob = nullptr;
    InterlockedExchange(&m_busy, 0);
    if (job.error) std::rethrow_exception(job.error);
    // The last bands may have ended on a helper: the caller hears of them too.
    if (ok && progress && !progress(job.done)) ok = false;
    return ok && job.done == rows;
}
